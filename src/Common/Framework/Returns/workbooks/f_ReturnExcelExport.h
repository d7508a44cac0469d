// What the Excel exporters of the returns share: the error information, the
// target file, the caption, the progress view and its steps; the export
// folder made afresh and the record checked before a layout's own work; and
// the export managers' run of an exporter made for one call.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_HallWorkbooks.h"
#include "f_UIIntf.h"

namespace kv {

class TReturnExcelExport {
public:
    virtual ~TReturnExcelExport() = default;
    TReturnExcelExport(const TReturnExcelExport&) = delete;
    TReturnExcelExport& operator=(const TReturnExcelExport&) = delete;

    IPtr<IErrorInfo> GetLastError() const { return FError; }

protected:
    TReturnExcelExport();
    // Traced as "<baseClass>.ExportExcel:[caption]": the folder emptied and
    // made, then without a record "参数异常。" (logged under the base class),
    // else the layout's DoExportExcel; 0 or -1.
    int Run(const char* baseClass, const std::string& folder, bool hasRecord, const std::string& fileName,
            IProgressView* progress, const std::string& caption);
    virtual int DoExportExcel() = 0;
    virtual const char* ClassName() const = 0;
    // Logs "[" + class.method + "]" and the message, records it as 1000001; -1.
    int Failed(const char* method, const std::exception& e);
    // The next step with "正在导出[n/maximum]，请稍等".
    void StepProgress(int maximum);

    IPtr<IErrorInfo> FError;
    std::string FFileName, FCaption;
    IPtr<IProgressView> FProgress;
    int FPosition = 0;
};

// The exporter made for one call over the record that current() gives,
// one export of a return at a time; its failure copied into error.
template <class TExporter, class TRecord>
int RunReturnExporter(IErrorInfo& error, const char* trace, const std::function<IPtr<TRecord>()>& current,
                      const std::string& fileName, const std::string& caption, IProgressView* progress) {
    KV_TRACE(trace);
    const hall::TExportTurn turn(error);
    if (!turn.Granted()) return -1;
    try {
        IPtr<TRecord> record = current();
        TExporter exporter;
        const int result = exporter.ExportExcel(record.get(), fileName, progress, caption);
        if (result != 0) error.Assign(exporter.GetLastError().get());
        return result;
    } catch (const std::exception& e) {
        LogMethodError(trace, e);
        error.SetError(1000001, std::string("[") + trace + "]" + e.what());
        return -1;
    }
}

}  // namespace kv
