// What the schedule view tests share: a reduction schedule, an insurance
// schedule and a reduction copy answering from fields and writing down what
// they were asked, the lines they hold, and a schedule view opened through
// the view entry, shown and loaded.
#pragma once

#include <QThread>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "YKYJViewTestUtil.h"
#include "f_InsuranceScheduleLogic.h"
#include "f_ReductionEditLogic.h"
#include "f_ReductionScheduleLogic.h"
#include "f_ViewMessages.h"
#include "f_YKYJViewManager.h"

namespace kv::test {

// What both scripted schedules answer and write down alike.
struct TScriptedScheduleBase {
    int InitResult = 0, Invalid = 0, ClearResult = 0, ImportResult = 0, ImportEntries = 0, SaveResult = 0,
        ExportResult = 0;
    IPtr<IErrorInfo> Error = NewModuleErrorInfo();
    std::vector<std::string> Log;

    int Logged(const std::string& call, int result) {
        Log.push_back(call);
        return result;
    }
    int Imported(const std::string& fileName, int& entries) {
        entries = ImportEntries;
        return Logged("Import:" + fileName, ImportResult);
    }
};

class TScriptedReductions : public TReductionSchedule, public TScriptedScheduleBase {
public:
    std::vector<TReductionLine> Reductions, Exemptions;
    std::vector<IPtr<IInterface>> Summaries;  // of the reductions, by line
    bool Exempt = true;
    std::string Agent = "宁波/演示";

    int Init(const std::string& sdyf) override { return Logged("Init:" + sdyf, InitResult); }
    IPtr<IErrorInfo> LastError() override { return Error; }
    int InvalidCount() override { return Invalid; }
    int ClearZeroList() override { return Logged("ClearZeroList", ClearResult); }
    std::vector<TReductionLine> Lines(TReductionTab tab) override {
        return tab == TReductionTab::Reductions ? Reductions : Exemptions;
    }
    IPtr<IInterface> Summary(TReductionTab, int index) override {
        return index >= 0 && index < int(Summaries.size()) ? Summaries[size_t(index)] : nullptr;
    }
    bool ExemptionsEnabled() override { return Exempt; }
    std::string AgentName() override { return Agent; }
    int ExportTemplate(const std::string& fileName) override { return Logged("Template:" + fileName, 0); }
    int Import(const std::string& fileName, int& entries) override { return Imported(fileName, entries); }
    int SaveImported() override { return Logged("SaveImported", SaveResult); }
    int Export(IExportInfo* info) override { return Logged("Export:" + info->GetFileName(), ExportResult); }
};

class TScriptedInsurance : public TInsuranceSchedule, public TScriptedScheduleBase {
public:
    std::vector<TInsurancePerson> Lines;
    std::vector<IPtr<IInterface>> Entries;  // the person entries, by line
    int Filled = 0;
    Currency Total;

    int Init(const std::string& sdyf, bool carry) override {
        return Logged("Init:" + sdyf + (carry ? ":carry" : ""), InitResult);
    }
    IPtr<IErrorInfo> LastError() override { return Error; }
    int InvalidCount() override { return Invalid; }
    int ClearZeroList() override { return Logged("ClearZeroList", ClearResult); }
    std::vector<TInsurancePerson> Persons() override { return Lines; }
    int FilledPersons() override { return Filled; }
    Currency DeductionTotal() override { return Total; }
    int Import(const std::string& fileName, int& entries) override { return Imported(fileName, entries); }
    int SaveImported() override { return Logged("SaveImported", SaveResult); }
    int Export(IExportInfo* info) override { return Logged("Export:" + info->GetFileName(), ExportResult); }
    IPtr<IInterface> Entry(int index) override {
        return index >= 0 && index < int(Entries.size()) ? Entries[size_t(index)] : nullptr;
    }
};

// A summary's copy whose rows are kept per summary in Stored; the
// dictionary knows one matter M1 with one property X1.
class TScriptedReductionCopy : public TReductionEditSource {
public:
    std::map<IInterface*, std::vector<TReductionDetail>> Stored;
    std::vector<TReductionDetail> Rows;
    IInterface* Current = nullptr;
    int JMFS = 0, Verdict = 0, Saves = 0;
    IPtr<IErrorInfo> Error = NewModuleErrorInfo();

    bool Load(IInterface* summary) override {
        if (!summary) return false;
        Current = summary;
        Rows = Stored[summary];
        return true;
    }
    int Kind() override { return JMFS; }
    std::string PersonName() override { return "张三"; }
    std::string DocumentTypeName() override { return "居民身份证"; }
    std::string DocumentNumber() override { return "110101199001011234"; }
    std::string ItemName() override { return "正常工资薪金所得"; }
    Currency Total() override { return Currency(100); }
    int RowCount() override { return int(Rows.size()); }
    TReductionDetail Row(int row) override { return Rows[size_t(row)]; }
    void SetRow(int row, const TReductionDetail& d) override { Rows[size_t(row)] = d; }
    void AddRow() override { Rows.push_back({"", "", Currency(), kDefaultDetailTag}); }
    void DeleteRow(int row) override { Rows.erase(Rows.begin() + row); }
    std::string MatterName(const std::string& code) override { return code == "M1" ? "残疾、孤老人员和烈属" : ""; }
    std::string MatterCode(const std::string& name) override { return name == "残疾、孤老人员和烈属" ? "M1" : ""; }
    std::string PropertyName(const std::string& matter, const std::string& code) override {
        return matter == "M1" && code == "X1" ? "残疾人减征" : "";
    }
    std::string PropertyCode(const std::string& matter, const std::string& name) override {
        return matter == "M1" && name == "残疾人减征" ? "X1" : "";
    }
    std::string Matters() override { return "残疾、孤老人员和烈属"; }
    std::string Properties(const std::string& matter) override { return matter == "M1" ? "残疾人减征" : ""; }
    int Verify() override { return Verdict; }
    int Save() override {
        ++Saves;
        Stored[Current] = Rows;
        return 0;
    }
    IPtr<IErrorInfo> LastError() override { return Error; }
};

// A line of the reduction schedule; without a person it has no staff record.
inline TReductionLine ReductionLine(const char* nsrid, const char* gh, const char* xm, double jmje, int state,
                                    bool person = true) {
    TReductionLine l;
    l.HasPerson = person;
    l.NSRID = nsrid;
    if (person) {
        l.GH = gh;
        l.XM = xm;
        l.ZZLX = "居民身份证";
        l.ZZHM = std::string("11010119900101") + gh;
    }
    l.SDXM = "正常工资薪金";
    l.JMJE = Currency::FromDouble(jmje);
    l.State = state;
    return l;
}

// A schedule view opened through the view entry as the host opens it,
// shown and given its first load; nil when the code made no such view.
template <class View>
std::unique_ptr<View> OpenScheduleView(const char* code, const char* params, QWidget* host = nullptr) {
    std::unique_ptr<View> view(qobject_cast<View*>(WidgetOf(InternalViewCenter(host, code, params))));
    if (!view) return view;
    view->setParent(nullptr);
    view->resize(1100, 600);
    view->show();
    for (int i = 0; i < 5; ++i) {
        QThread::msleep(15);  // the view loads on its start timer
        ProcessPostedEvents();
    }
    return view;
}

}  // namespace kv::test
