// What the YKYJ view tests share: services answering from fields and
// writing down what they were asked, and a fixture with the offscreen
// application, the scripted UI and a scratch installation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HostApi.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_VarConstIntf.h"
#include "f_YKYJViewServices.h"

namespace kv::test {

class TFakeYKYJServices : public TYKYJViewServices {
public:
    std::string Month = "202103";
    TYKYJDeclareState Declare;
    bool Declared = false;
    int LaterDeclared = 0;
    std::vector<TYKYJScheduleState> Schedules = std::vector<TYKYJScheduleState>(5);
    TYKYJCleanResult Reductions, Health, Pension, Donations;
    int AuthorExemptions = 0;
    bool CreateOk = true;
    std::string CreateError;
    int Uncalculated = 0;
    int WageRows = 0;
    Currency WageDeductions;
    bool DeductionData = false;
    int Report = 1;
    bool Check22 = false;
    bool RunOk = true;

    // What was asked.
    std::vector<std::string> MenuCodes, Runs, Calls;

    std::string IncomeMonth() override { return Month; }
    TYKYJDeclareState DeclareState() override { return Declare; }
    bool IsMonthDeclared() override { return Declared; }
    int IsLaterMonthDeclared() override { return LaterDeclared; }
    std::vector<TYKYJScheduleState> ScheduleStates(const std::string&) override { return Schedules; }
    TYKYJCleanResult CleanReductionSchedule(const std::string&) override { return Asked("CleanJMXX", Reductions); }
    TYKYJCleanResult CleanHealthSchedule(const std::string&) override { return Asked("CleanSYJKBX", Health); }
    TYKYJCleanResult CleanPensionSchedule(const std::string&) override { return Asked("CleanSYYLBX", Pension); }
    TYKYJCleanResult CleanDonations(const std::string&) override { return Asked("CleanJZ", Donations); }
    int MissingAuthorExemptions(const std::string&) override { return AuthorExemptions; }
    bool CreateAuthorExemptionLines(const std::string&, std::string& error) override {
        Calls.push_back("CreateGCSD");
        error = CreateError;
        return CreateOk;
    }
    int UncalculatedPersons() override { return Uncalculated; }
    int WageRowCount() override { return WageRows; }
    Currency WageSpecialDeductionTotal() override { return WageDeductions; }
    bool HasSpecialDeductionData(const std::string& year) override {
        Calls.push_back("HasZXFJKC:" + year);
        return DeductionData;
    }
    int ShowSpecialDeductionReport() override {
        Calls.push_back("ZxfjkcTS");
        return Report;
    }
    bool PlatformCheck(const std::string& code) override { return code == "22" && Check22; }
    std::string MenuEntry(const std::string& menuCode) override {
        MenuCodes.push_back(menuCode);
        return "M9" + menuCode;
    }
    bool RunFunction(const std::string& entry, std::string& params) override {
        Runs.push_back(entry + "|" + params);
        return RunOk;
    }

private:
    TYKYJCleanResult Asked(const char* what, const TYKYJCleanResult& r) {
        Calls.push_back(what);
        return r;
    }
};

// The records of the scripted UI of one kind, their texts in order.
inline std::vector<std::string> Shown(const std::string& kind) {
    std::vector<std::string> texts;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Kind == kind) texts.push_back(r.Text);
    return texts;
}

// Agent 7 in month 202103 of a started hub.
class YKYJViewFixture : public ViewTest {
protected:
    static constexpr int kAgent = 7;
    static void SetUpTestSuite() {
        ViewTest::SetUpTestSuite();
        install_->InitHub();
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        GetGlobalSystemBusinessInfo()->SetKJYF("202104");
    }
    void SetUp() override {
        ViewTest::SetUp();
        kvhost::ClearUIRecords();
        SetYKYJViewServices(services_);
    }
    void TearDown() override { SetYKYJViewServices(nullptr); }

    std::shared_ptr<TFakeYKYJServices> services_ = std::make_shared<TFakeYKYJServices>();
};

}  // namespace kv::test
