// What the FJM view tests share: services answering from fields and
// writing down what they were asked, and a fixture with the offscreen
// application, the scripted UI and a scratch installation.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HostApi.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_FJMViewServices.h"
#include "f_VarConstIntf.h"

namespace kv::test {

// An income kind, a schedule or the donations, as the configuration names them.
inline TFJMReport Report(const std::string& name, const std::string& code,
                         TFJMReportKind kind = TFJMReportKind::Income, bool enabled = true) {
    return {name, code, enabled, kind, nullptr};
}

inline TFJMKindFigures Figures(int persons, double sre, double ynse = 0, double ybtse = 0) {
    TFJMKindFigures f;
    f.Persons = persons;
    f.SRE = Currency::FromDouble(sre);
    f.YNSE = Currency::FromDouble(ynse);
    f.YBTSE = Currency::FromDouble(ybtse);
    return f;
}

class TFakeFJMServices : public TFJMViewServices {
public:
    std::string Month = "202403";
    IPtr<IARU_DeclareInfo> Record = New<TARU_DeclareInfo>();
    bool Declared = false;
    std::vector<TFJMCategory> Kinds = {
        {"劳务报酬所得", "LWBC", {Report("劳务报酬所得", "300-09-02-05-00")}},
        {"利息股息红利所得", "LGH", {Report("利息股息红利所得", "300-09-02-08-00")}},
    };
    std::vector<TFJMCategory> Schedules = {
        {"减免事项附报表", "JMSX", {Report("减免事项附报表", "300-09-02-14-00", TFJMReportKind::Relief)}},
        {"个人股东股权转让信息表", "GQZR", {Report("个人股东股权转让信息表", "300-09-02-15-00", TFJMReportKind::Equity)}},
        {"捐赠扣除明细表", "JZKC", {Report("捐赠扣除明细表", "300-19-01-00-00", TFJMReportKind::Donation)}},
    };
    std::map<std::string, TFJMKindFigures> Figures;  // by report name
    int SaveResult = 0;
    std::string SaveError;
    int Pension = 0;
    std::string PensionMessage;
    bool ReliefOk = true, EquityOk = true;
    std::string ReliefError, EquityError;
    TFJMReliefLists Relief;
    TFJMEquityState Equity;
    TDonationScheduleSummary Donations;
    int AuthorExemptions = 0;
    int AuthorSave = 0;
    bool Check22 = false;
    bool RunOk = true;
    std::string RefusalText;

    // What was asked.
    std::vector<std::string> Calls, MenuCodes, Runs, Opened;

    std::string IncomeMonth() override { return Month; }
    IPtr<IARU_DeclareInfo> DeclareRecord() override { return Record; }
    bool IsDeclared() override { return Declared; }
    void ReInitDeclare() override { Calls.push_back("ReInitDeclare"); }
    std::vector<TFJMCategory> TaxItemCategories() override { return Kinds; }
    std::vector<TFJMCategory> ScheduleCategories() override { return Schedules; }
    TFJMKindFigures KindFigures(const TFJMReport& report) override {
        auto it = Figures.find(report.Name);
        if (it != Figures.end()) return it->second;
        TFJMKindFigures none;
        none.Caption = report.Name;
        return none;
    }
    int SaveEmptyKind(const TFJMReport& report, const std::string& params, std::string& error) override {
        Calls.push_back("Save:" + report.Name + "|" + params);
        error = SaveError;
        return SaveResult;
    }
    int CheckPensionRows(std::string& message) override {
        message = PensionMessage;
        return Pension;
    }
    bool LoadRelief(const std::string& sdyf, std::string& error) override {
        Calls.push_back("LoadRelief:" + sdyf);
        error = ReliefError;
        return ReliefOk;
    }
    TFJMReliefLists ReliefLists() override { return Relief; }
    bool LoadEquity(std::string& error) override {
        Calls.push_back("LoadEquity");
        error = EquityError;
        return EquityOk;
    }
    TFJMEquityState EquityState() override { return Equity; }
    TDonationScheduleSummary LoadDonations(const std::string& sdyf) override {
        Calls.push_back("LoadDonations:" + sdyf);
        return Donations;
    }
    int PendingAuthorExemptions(const std::string&) override { return AuthorExemptions; }
    int SaveAuthorExemptions(std::string& error) override {
        Calls.push_back("SaveGCSD");
        error = "库已锁定";
        return AuthorSave;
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

class FJMViewFixture : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        kvhost::ClearUIRecords();
        SetFJMViewServices(services_);
    }
    void TearDown() override { SetFJMViewServices(nullptr); }

    std::shared_ptr<TFakeFJMServices> services_ = std::make_shared<TFakeFJMServices>();
};

}  // namespace kv::test
