// What the FLSD view tests share: services answering from fields and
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
#include "f_FLSDViewServices.h"
#include "f_VarConstIntf.h"

namespace kv::test {

// An income kind, a schedule or the donations, as the configuration names them.
inline TFLSDReport Report(const std::string& name, const std::string& code,
                         TFLSDReportKind kind = TFLSDReportKind::Income, bool enabled = true) {
    return {name, code, enabled, kind, nullptr};
}

inline TFLSDKindFigures Figures(int persons, double sre, double ynse = 0, double ybtse = 0) {
    TFLSDKindFigures f;
    f.Persons = persons;
    f.SRE = Currency::FromDouble(sre);
    f.YNSE = Currency::FromDouble(ynse);
    f.YBTSE = Currency::FromDouble(ybtse);
    return f;
}

class TFakeFLSDServices : public TFLSDViewServices {
public:
    std::string Month = "202403";
    IPtr<IARU_DeclareInfo> Record = New<TARU_DeclareInfo>();
    bool Declared = false;
    std::vector<TFLSDCategory> Kinds = {
        {"利息股息红利所得", "LXGXHL", {Report("利息股息红利所得", "300-05-02-01-00")}},
        {"财产租赁所得", "CCZL", {Report("财产租赁所得", "300-05-02-02-00")}},
        {"财产转让所得", "CCZR", {Report("财产转让所得", "300-05-02-03-00")}},
        {"偶然所得", "ORSD", {Report("偶然所得", "300-05-02-06-00")}},
    };
    std::vector<TFLSDCategory> Schedules = {
        {"减免事项附报表", "JMSX", {Report("减免事项附报表", "300-05-03-01-00", TFLSDReportKind::Relief)}},
        {"个人股东股权转让信息表", "GQZR", {Report("个人股东股权转让信息表", "300-05-03-02-00", TFLSDReportKind::Equity)}},
        {"捐赠情况附表", "JZQK", {Report("捐赠情况附表", "300-05-03-03-00", TFLSDReportKind::Gifts)}},
        {"捐赠扣除附表", "JZKC", {Report("捐赠扣除附表", "300-19-01-00-00", TFLSDReportKind::Donation)}},
    };
    std::map<std::string, TFLSDKindFigures> Figures;  // by report name
    int SaveResult = 0;
    std::string SaveError;
    int Pension = 0;
    std::string PensionMessage;
    bool ReliefOk = true, EquityOk = true;
    std::string ReliefError, EquityError;
    TFLSDReliefLists Relief;
    TFLSDEquityState Equity;
    TDonationScheduleSummary Donations;
    TFLSDGiftState Gifts;
    int InvalidRelief = 0, ClearResult = 0;
    bool Check22 = false;
    bool RunOk = true;
    std::string RefusalText;

    // What was asked.
    std::vector<std::string> Calls, MenuCodes, Runs, Opened;

    std::string IncomeMonth() override { return Month; }
    IPtr<IARU_DeclareInfo> DeclareRecord() override { return Record; }
    bool IsDeclared() override { return Declared; }
    void ReInitDeclare() override { Calls.push_back("ReInitDeclare"); }
    std::vector<TFLSDCategory> TaxItemCategories() override { return Kinds; }
    std::vector<TFLSDCategory> ScheduleCategories() override { return Schedules; }
    TFLSDKindFigures KindFigures(const TFLSDReport& report) override {
        auto it = Figures.find(report.Name);
        if (it != Figures.end()) return it->second;
        TFLSDKindFigures none;
        none.Caption = report.Name;
        return none;
    }
    int SaveEmptyKind(const TFLSDReport& report, const std::string& params, std::string& error) override {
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
    TFLSDReliefLists ReliefLists() override { return Relief; }
    int InvalidReliefCount() override { return InvalidRelief; }
    int ClearInvalidRelief(IPtr<IErrorInfo>& error) override {
        Calls.push_back("ClearRelief");
        if (ClearResult != 0) {
            error = New<TErrorInfo>();
            error->SetError(1, "库已锁定");
        } else {
            InvalidRelief = 0;
        }
        return ClearResult;
    }
    bool LoadGifts(const std::string& sdyf, bool force, std::string&) override {
        Calls.push_back("LoadGifts:" + sdyf + (force ? "|FORCEUPDATE" : ""));
        return true;
    }
    TFLSDGiftState GiftState() override { return Gifts; }
    bool LoadEquity(std::string& error) override {
        Calls.push_back("LoadEquity");
        error = EquityError;
        return EquityOk;
    }
    TFLSDEquityState EquityState() override { return Equity; }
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

class FLSDViewFixture : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        kvhost::ClearUIRecords();
        SetFLSDViewServices(services_);
    }
    void TearDown() override { SetFLSDViewServices(nullptr); }

    std::shared_ptr<TFakeFLSDServices> services_ = std::make_shared<TFakeFLSDServices>();
};

}  // namespace kv::test
