// A print engine that records what a filing's print handed it: the report
// files and flags, the data set's fields and records and the parameters in
// the order they were given; it answers with the refusal when one is set.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Platform/PlatformManager.h"
#include "f_BaseFuncsIntf.h"
#include "f_ServiceIntf.h"

namespace kv::test {

struct TPrinted {
    std::string Template, Description, Printer;
    int Flag1 = -1, Flag2 = -1;
    std::vector<std::string> Fields;
    std::vector<std::map<std::string, std::string>> Records;
    std::vector<std::string> ParamNames;
    std::map<std::string, std::string> Params;
    int ExtraCount = -1;
};

class TPrintRecorder {
public:
    TPrintRecorder() {
        kvhost::TPlatformHooks hooks;
        hooks.PrintReport = [this](const kvhost::TPrintJob& job, std::string& error) {
            ++Calls;
            Record(job);
            error = Refusal;
            return Refusal.empty();
        };
        kvhost::SetPlatformHooks(std::move(hooks));
    }
    ~TPrintRecorder() { kvhost::SetPlatformHooks({}); }
    TPrintRecorder(const TPrintRecorder&) = delete;
    TPrintRecorder& operator=(const TPrintRecorder&) = delete;

    int Calls = 0;
    std::string Refusal;
    TPrinted Printed;

private:
    void Record(const kvhost::TPrintJob& job) {
        Printed = TPrinted();
        Printed.Template = job.TemplateFile;
        Printed.Description = job.DataFile;
        Printed.Printer = job.PrinterFile;
        Printed.Flag1 = job.Copies;
        Printed.Flag2 = job.Flags;
        for (int f = 0; f < job.Table->FieldCount(); ++f) Printed.Fields.push_back(job.Table->FieldName(f));
        for (int r = 0; r < job.Table->RecordCount(); ++r) {
            auto& record = Printed.Records.emplace_back();
            for (const std::string& f : Printed.Fields) record[f] = job.Table->FieldText(r, f);
        }
        for (int i = 0; i < job.Params->Count(); ++i) {
            const std::string name = job.Params->GetName(i);
            Printed.ParamNames.push_back(name);
            Printed.Params[name] = job.Params->GetValue(name);
        }
        Printed.ExtraCount = job.Pictures ? job.Pictures->Count() : -1;
    }
};

}  // namespace kv::test
