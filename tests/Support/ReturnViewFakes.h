// What the tests of the return views share: services answering from fields
// and writing down what they were asked (the return's own schedules added
// by each return's fake), the texts the scripted UI showed, and a fixture
// with the offscreen application, the scripted UI, a scratch installation
// and the fake put in as the module's services.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HostApi.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_ReturnFilingServices.h"
#include "f_ReturnMainLogic.h"
#include "f_ReturnViewServices.h"
#include "f_VarConstIntf.h"

namespace kv::test {

// An income kind, a schedule or the donations, as the configuration names them.
inline TReturnReport Report(const std::string& name, const std::string& code,
                            TReturnReportKind kind = TReturnReportKind::Income, bool enabled = true) {
    return {name, code, enabled, kind, nullptr};
}

inline TReturnKindFigures Figures(int persons, double sre, double ynse = 0, double ybtse = 0) {
    TReturnKindFigures f;
    f.Persons = persons;
    f.SRE = Currency::FromDouble(sre);
    f.YNSE = Currency::FromDouble(ynse);
    f.YBTSE = Currency::FromDouble(ybtse);
    return f;
}

template <class Services>
class TFakeReturnServices : public Services {
public:
    std::string Month = "202403";
    IPtr<IARU_DeclareInfo> Record = New<TARU_DeclareInfo>();
    bool Declared = false;
    std::vector<TReturnCategory> Kinds, Schedules;
    std::map<std::string, TReturnKindFigures> Figures;  // by report name
    int SaveResult = 0;
    std::string SaveError;
    int Pension = 0;
    std::string PensionMessage;
    bool ReliefOk = true, EquityOk = true;
    std::string ReliefError, EquityError;
    TReturnEquityState Equity;
    TDonationScheduleSummary Donations;
    bool Check22 = false;
    bool RunOk = true;
    std::string RefusalText;

    // What was asked.
    std::vector<std::string> Calls, MenuCodes, Runs, Opened;

    std::string IncomeMonth() override { return Month; }
    IPtr<IARU_DeclareInfo> DeclareRecord() override { return Record; }
    bool IsDeclared() override { return Declared; }
    void ReInitDeclare() override { Calls.push_back("ReInitDeclare"); }
    std::vector<TReturnCategory> TaxItemCategories() override { return Kinds; }
    std::vector<TReturnCategory> ScheduleCategories() override { return Schedules; }
    TReturnKindFigures KindFigures(const TReturnReport& report) override {
        auto it = Figures.find(report.Name);
        if (it != Figures.end()) return it->second;
        TReturnKindFigures none;
        none.Caption = report.Name;
        return none;
    }
    int SaveEmptyKind(const TReturnReport& report, const std::string& params, std::string& error) override {
        Calls.push_back("Save:" + report.Name + "|" + params);
        error = SaveError;
        return SaveResult;
    }
    int CheckPensionRows(std::string& message) override {
        message = PensionMessage;
        return Pension;
    }
    bool LoadRelief(const std::string& sdyf, bool force, std::string& error) override {
        Calls.push_back("LoadRelief:" + sdyf + (force ? "|FORCEUPDATE" : ""));
        error = ReliefError;
        return ReliefOk;
    }
    bool LoadEquity(std::string& error) override {
        Calls.push_back("LoadEquity");
        error = EquityError;
        return EquityOk;
    }
    TReturnEquityState EquityState() override { return Equity; }
    TDonationScheduleSummary LoadDonations(const std::string& sdyf) override {
        Calls.push_back("LoadDonations:" + sdyf);
        return Donations;
    }
    bool CheckCode(const std::string& code) override { return code == "22" && Check22; }
    std::string MenuEntry(const std::string& menuCode) override {
        MenuCodes.push_back(menuCode);
        return "M9" + menuCode;
    }
    bool RunFunction(const std::string& entry, std::string& params) override {
        Runs.push_back(entry + "|" + params);
        if (!RunOk) GetBaseFuncs()->SetParamValue(params, "ExecuteMsg", RefusalText);
        return RunOk;
    }
    void FunctionOpened(const std::string& entry) override { Opened.push_back(entry); }
    std::string SubAppCode() override { return "M9"; }

    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& c : Calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

// Filing services answering from fields and writing down the calls that
// change the return; each return's fake adds its own checks, the filing
// and the feedback.
template <class Services>
class TFakeReturnFilingServices : public Services {
public:
    std::string Month = "202403";
    IPtr<IARU_DeclareInfo> Record = New<TARU_DeclareInfo>();
    bool Declared = false, InPeriod = true, FailData = false, DonationsOk = true;
    std::vector<TReturnCategory> Kinds;
    std::map<std::string, TReturnKindFigures> Figures;
    int Pay = 0, DeclareResult = 0;
    std::string Agent;
    IPtr<IErrorInfo> Error = NewModuleErrorInfo();
    std::vector<std::string> Calls, Runs;

    std::string IncomeMonth() override { return Month; }
    IPtr<IARU_DeclareInfo> ReloadRecord() override { return Record; }
    IPtr<IARU_DeclareInfo> NormalOfAmend(IARU_DeclareInfo*) override { return nullptr; }
    bool IsDeclared() override { return Declared; }
    int LoadPersons(const std::string&, IPtr<IStringList>& persons) override {
        persons = GetListService()->NewStringList();
        persons->Add("P1");
        return 0;
    }
    int StartAmend(IARU_DeclareInfo*) override { return Asked("StartAmend", 0); }
    int RevokeAmend(IARU_DeclareInfo*) override { return Asked("RevokeAmend", 0); }
    int InvalidDeclare(IARU_DeclareInfo*) override { return Asked("InvalidDeclare", 0); }
    int PaymentResult(IARU_DeclareInfo*) override { return Asked("PaymentResult", 0); }
    IPtr<IErrorInfo> DeclareError() override { return Error; }
    std::vector<TReturnCategory> TaxItemCategories() override { return Kinds; }
    TReturnKindFigures KindFigures(const TReturnReport& r) override {
        auto it = Figures.find(r.Name);
        return it != Figures.end() ? it->second : TReturnKindFigures{};
    }
    bool DonationsCanDeclare(const std::string&, std::string&) override { return DonationsOk; }
    IPtr<IInvitationList> NewInvitationList() override { return nullptr; }
    int FillInvitations(IInvitationList*, const std::string&, IStringList*, const std::string&, std::string&) override {
        return 0;
    }
    bool HasDeclareFailData(IStringList*) override { return FailData; }
    int ExportHall(const std::string& target, const std::string&, std::string&) override {
        SaveStringToFile("zip", target);
        return Asked("Hall:" + target, 0);
    }
    int ExportStandard(const std::string& target, std::string&) override {
        SaveStringToFile("xlsx", target);
        return Asked("Standard:" + target, 0);
    }
    bool InDeclarePeriod() override { return InPeriod; }
    std::string BusinessMonth() override { return Month; }
    int PayType() override { return Pay; }
    std::string AgentName() override { return Agent; }
    std::string AgentExemptFlag() override { return "0"; }
    bool RunFunction(const std::string& code, const std::string& params) override {
        Runs.push_back(code + "|" + params);
        return true;
    }

    int Asked(const std::string& what, int result) {
        Calls.push_back(what);
        return result;
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& c : Calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

// The records of the scripted UI of one kind, their texts in order.
inline std::vector<std::string> Shown(const std::string& kind) {
    std::vector<std::string> texts;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Kind == kind) texts.push_back(r.Text);
    return texts;
}

// A main window that writes down what its logic asked of it.
template <class Host = TReturnMainHost>
class TRecordingMainHost : public Host {
public:
    std::vector<std::pair<uint32_t, intptr_t>> Posted;
    int Entered = 0;
    TWindowHandle Handle() override { return 4242; }
    void EnterFilingStep() override { ++Entered; }
    void PostToSelf(uint32_t msg, intptr_t wparam) override { Posted.push_back({msg, wparam}); }
};

// A main logic over the fixture Base's fake services and a recording host,
// with its grids read as text.
template <class Base, class Logic, class Host>
class ReturnMainLogicFixture : public Base {
protected:
    std::vector<std::string> Row(int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < Logic::kIncomeColumns; ++c) cells.push_back(logic_.IncomeCell(row, c));
        return cells;
    }
    int RowOf(const std::string& name) {
        for (int i = 0; i < int(logic_.IncomeRows().size()); ++i)
            if (logic_.IncomeCell(i, 0) == name) return i;
        return -1;
    }
    int ScheduleRowOf(TReturnReportKind kind) {
        for (int i = 0; i < int(logic_.ScheduleRows().size()); ++i)
            if (logic_.ScheduleRows()[i].Kind == kind) return i;
        return -1;
    }
    // A parameter of a recorded run ("entry|params").
    static std::string Param(const std::string& run, const char* key) {
        return GetBaseFuncs()->GetParamValue(run.substr(run.find('|') + 1), key);
    }

    Host host_;
    Logic logic_{host_};
};

// Fake is put in through Install for each test and taken out after it.
template <class Fake, class Services, void (*Install)(std::shared_ptr<Services>)>
class ReturnViewFixture : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        kvhost::ClearUIRecords();
        Install(services_);
    }
    void TearDown() override { Install(nullptr); }

    std::shared_ptr<Fake> services_ = std::make_shared<Fake>();
};

}  // namespace kv::test
