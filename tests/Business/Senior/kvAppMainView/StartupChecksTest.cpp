// The home page's chores after the first show against the loopback
// simulator: the undeclared and unpaid warning (NQ004), the running
// marker, and the once-only warnings.
#include <sys/wait.h>
#include <unistd.h>

#include "NetTestUtil.h"
#include "TaxSimNotices.h"
#include "f_HomePageStartup.h"
#include "f_NamedEvent.h"
#include "f_AppMainEntries.h"
#include "f_ShellClock.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

using namespace kv::appmain;

class StartupChecks : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        taxsim::RegisterNoticeHandlers(sim_);
        Actions("[NQ004]\nJSONUrl=/dkdj/NQ004\n");
        Cloud();
        Today(2019, 10, 15);
        hub_->GetKjywrInfo()->SetKJYWRID(7);
        IPtr<ISystemBusinessInfo> months = hub_->GetSystemBusinessInfo();
        months->SetSDYF("201909");
        months->SetKJYF("201910");
    }
    void TearDown() override {
        SetShellClock(nullptr);
        NetTest::TearDown();
    }
    void Today(int y, int m, int d) {
        SetShellClock([=] { return EncodeDateTime(y, m, d, 10, 0, 0); });
    }
    void Period(const taxsim::json& due, const taxsim::json& payable) {
        int status = 0;
        sim_.Control("period", {{"djxh", kDjxh}, {"skssqq", "2019-09-01"}, {"ysbxxlb", due}, {"yjsxxlb", payable}},
                     true, &status);
        ASSERT_EQ(status, 200);
    }
    int Queries() {
        int n = 0;
        for (const taxsim::TReceived& r : sim_.Received()) n += r.Path == "/dkdj/NQ004";
        return n;
    }
    void ForgetToday() {
        GetGlobalSubAppInfo()->EraseUserSection("ShowUndeclareTips7");
    }
};

TEST_F(StartupChecks, AnUnfiledItemAndATaxOfOneCentWarnOfBoth) {
    Period({{{"zspmDm", "101060100"}}, {{"zspmDm", "101060200"}}}, {{{"zspmDm", "101060100"}, {"ybtye", 0.01}}});
    EXPECT_EQ(THomePageStartup::UndeclaredWarning(), kUndeclaredAndUnpaid);
    ASSERT_EQ(Queries(), 1);
    EXPECT_EQ(BodyOf(sim_.Received().back()),
              (taxsim::json{{"skssqq", "2019-09-01"}, {"skssqz", "2019-09-30"}, {"cxlxDm", "0"}}));
    EXPECT_EQ(THomePageStartup::UndeclaredWarning(), "") << "the same day: not again";
    EXPECT_EQ(Queries(), 1);
}

TEST_F(StartupChecks, EachCaseHasItsOwnLine) {
    struct TCase {
        taxsim::json Due, Payable;
        std::string Expected;
    };
    const TCase cases[] = {
        {taxsim::json::array(), {{{"zspmDm", "101060100"}, {"ybtye", "12.50"}}}, kUnpaidOnly},
        {{{{"zspmDm", "101060200"}}}, {{{"zspmDm", "101060100"}, {"ybtye", "0"}}}, kUndeclaredOnly},
        {taxsim::json::array(), taxsim::json::array(), ""},
    };
    for (const TCase& c : cases) {
        ForgetToday();
        Period(c.Due, c.Payable);
        EXPECT_EQ(THomePageStartup::UndeclaredWarning(), c.Expected) << c.Due.dump() << c.Payable.dump();
    }
    EXPECT_EQ(Queries(), 3);
}

TEST_F(StartupChecks, TheWithholdingMonthIsAskedOnlyFromThe12th) {
    hub_->GetSystemBusinessInfo()->SetSDYF("201910");
    Today(2019, 10, 11);
    EXPECT_EQ(THomePageStartup::UndeclaredWarning(), "");
    EXPECT_EQ(Queries(), 0);
    Today(2019, 10, 12);
    THomePageStartup::UndeclaredWarning();
    EXPECT_EQ(Queries(), 1);
}

TEST_F(StartupChecks, AFailedQueryStoresNothingAndIsAskedAgain) {
    Period({{{"zspmDm", "101060200"}}}, taxsim::json::array());
    sim_.InjectFault(taxsim::TFault::Fail, 1);
    EXPECT_EQ(THomePageStartup::UndeclaredWarning(), "");
    EXPECT_EQ(GetGlobalSubAppInfo()->ReadUserIniValue("ShowUndeclareTips7", "201909", ""), "");
    EXPECT_EQ(THomePageStartup::UndeclaredWarning(), kUndeclaredOnly);
    EXPECT_EQ(GetGlobalSubAppInfo()->ReadUserIniValue("ShowUndeclareTips7", "201909", ""), "2019-10-15");
}

TEST_F(StartupChecks, TheSimulatorRefusesAPeriodThatIsNoWholeMonth) {
    IPtr<INetManager> cloud = Cloud();
    IPtr<INetInfo> request = cloud->NewNetInfo("NQ004");
    request->SetReqText(R"({"skssqq":"2019-09-01","skssqz":"2019-09-29","cxlxDm":"0"})");
    EXPECT_NE(cloud->HttpPost(request.get()), 0);
    EXPECT_EQ(request->GetErrorCode(), taxsim::kBadPeriodQuery);
}

TEST_F(StartupChecks, TheRunningMarkerIsSeenByAnotherProcess) {
    THomePageStartup::SignalRunning();
    THomePageStartup::WritePID();
    const std::string folder = GetPlatformManager()->GetCommonFilesRoot();
    const std::string file = IncludeTrailingPathDelimiter(folder) + kMarkerFile;
    EXPECT_EQ(GetBaseFuncs()->ReadIniString(file, "info", "pid", ""), IntToStr(::getpid()));
    EXPECT_EQ(GetBaseFuncs()->ReadIniString(file, "info", "ver", ""), "2019");
    EXPECT_NE(file.find("Common/dkdjinfo.ini"), std::string::npos);
    const std::string events = appmain::StartEventFolder();
    const pid_t pid = fork();
    if (pid == 0) _exit(TNamedEvent(kRunningEvent, events).IsSignalled() ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(StartupChecks, TheWhiteListWarningShowsOncePerAgent) {
    hub_->GetKjywrInfo()->SetSFMYBMDBZ("0");
    THomePageStartup::ShowNotWhiteListEnterpriseTips();
    THomePageStartup::ShowNotWhiteListEnterpriseTips();
    EXPECT_EQ(Asked("ShowInfo"), 1);
    hub_->GetKjywrInfo()->SetKJYWRBM("330201000002");
    THomePageStartup::ShowNotWhiteListEnterpriseTips();
    EXPECT_EQ(Asked("ShowInfo"), 2) << "another agent";
    hub_->GetKjywrInfo()->SetSFMYBMDBZ("1");
    hub_->GetKjywrInfo()->SetKJYWRBM("330201000003");
    THomePageStartup::ShowNotWhiteListEnterpriseTips();
    EXPECT_EQ(Asked("ShowInfo"), 2);
}

TEST_F(StartupChecks, TheNavigationIsPublishedOnlyWhenItChanged) {
    IPtr<IRunState> run = GetBaseFuncs()->RunState();
    ASSERT_TRUE(run);
    if (run->IsDisabled()) GTEST_SKIP() << "the installation keeps no run state";
    std::string key = "-";
    EXPECT_TRUE(THomePageStartup::PublishNavigation(key));
    const taxsim::json nav = taxsim::json::parse(run->GetValue("Nav"));
    EXPECT_EQ(nav["openMode"], "1");
    EXPECT_TRUE(nav.contains("cpVer") && nav.contains("module") && nav.contains("position"));
    run->SetValue("Nav", "untouched");
    EXPECT_FALSE(THomePageStartup::PublishNavigation(key)) << "the same module and position";
    EXPECT_EQ(run->GetValue("Nav"), "untouched");
}

}  // namespace
}  // namespace kv::test
