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

// The records of the scripted UI of one kind, their texts in order.
inline std::vector<std::string> Shown(const std::string& kind) {
    std::vector<std::string> texts;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Kind == kind) texts.push_back(r.Text);
    return texts;
}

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
