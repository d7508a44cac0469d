// The shell's start: the service library, the service configuration, the
// start event another process waits for, the day log and the service centre.
#include <fstream>
#include <regex>

#include "ShellTestEnv.h"
#include "f_BaseFuncsIntf.h"
#include "f_DayLog.h"
#include "f_NamedEvent.h"

namespace kv::test {
namespace {

using appmain::StartEventFolder;

std::string DayLogText() {
    const std::string file = appmain::DayLogFile(GetPlatformManager()->GetRootPath(), Now());
    std::error_code ec;
    return std::filesystem::exists(file, ec) ? GbkToUtf8(LoadStringFromFile(file)) : std::string();
}

TEST_F(ShellTest, ASecondStartFindsTheServiceLibraryStarted) {
    EXPECT_TRUE(InitSubApp(0, 0));
    EXPECT_TRUE(InitSubApp(0, 0));
    EXPECT_EQ(kvhost::ServiceFactoryInitCount(), 1);
    EXPECT_EQ(kvhost::ServiceFactoryProduct(), "ARUKHD");
    EXPECT_EQ(GetServiceFactory()->GetAppName(), "ARUKHD");
    // The splash screen is opened and closed again by each start.
    const std::vector<std::string> calls = kestrune::RecordedCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SplashStatus|正在初始化系统..."), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "CloseSplash"), 2);
    EXPECT_EQ(GetBaseFuncs()->RunState()->GetValue("app.state"), "0");
}

TEST_F(ShellTest, AMissingServiceConfigurationStopsTheStart) {
    std::filesystem::remove(moduleFolder_ + "ServiceConfig.app");
    EXPECT_FALSE(InitSubApp(0, 0));
    EXPECT_NE(DayLogText().find("basic init failed!"), std::string::npos);
    const std::vector<std::string> shown = UIShown("ShowInfo");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("ServiceConfig.app"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("不存在"), std::string::npos) << shown[0];
}

TEST_F(ShellTest, AServiceConfigurationNamingAMissingServiceStopsTheStart) {
    SaveStringToFile("[HostServices]\nINowhere={0F0F0F0F-1111-2222-3333-444455556666}\n", moduleFolder_ + "ServiceConfig.app");
    EXPECT_FALSE(InitSubApp(0, 0));
    const std::vector<std::string> shown = UIShown("ShowInfo");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("INowhere"), std::string::npos) << shown[0];
}

TEST_F(ShellTest, TheStartEventIsSeenByAnotherProcessUntilTheExit) {
    const auto signalled = [] { return TNamedEvent(appmain::kStartEventName, StartEventFolder()).IsSignalled(); };
    ASSERT_TRUE(InitSubApp(0, 0));
    EXPECT_TRUE(InAnotherProcess(signalled));
    EXPECT_TRUE(FreeDLLProc(0, 0));
    EXPECT_FALSE(InAnotherProcess(signalled));
    EXPECT_FALSE(appmain::HoldsStartEvent());
}

TEST_F(ShellTest, TheExitLeavesNoStartEventWhereTheInstallationWasRemoved) {
    ASSERT_TRUE(InitSubApp(0, 0));
    ASSERT_TRUE(appmain::HoldsStartEvent());
    const std::string file = TNamedEvent(appmain::kStartEventName, StartEventFolder()).FileName();
    std::filesystem::remove(file);
    appmain::CloseStartEvent();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(appmain::HoldsStartEvent());
}

TEST_F(ShellTest, OnlyTheHostProgramOpensTheStartEvent) {
    struct TCase {
        const char* Program;
        bool Opens;
    };
    const TCase cases[] = {{"/opt/x/DrovaneARU", true},   {"drovanearu2", true}, {"DrovaneARU.exe", false},
                           {"/opt/x/DrovaneARU3", false}, {"ShellTest", false}};
    const std::vector<std::string> before = kvhost::StartArguments();
    for (const TCase& c : cases) {
        kvhost::SetStartArguments({c.Program, "STARTTYPE=1"});
        ASSERT_TRUE(InitSubApp(0, 0));
        EXPECT_EQ(appmain::HoldsStartEvent(), c.Opens) << c.Program;
        appmain::CloseStartEvent();
    }
    kvhost::SetStartArguments(before);
}

TEST_F(ShellTest, TheDayLogAppendsOneLinePerText) {
    appmain::WriteDayLog("x");
    appmain::WriteDayLog("");
    appmain::WriteDayLog("第二行");
    const std::string text = DayLogText();
    const std::regex line(R"(\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\]\[信息\]  x\r\n)"
                          R"(\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\]\[信息\]  第二行\r\n)");
    EXPECT_TRUE(std::regex_search(text, line)) << text;
    EXPECT_NE(appmain::DayLogFile("/r/", EncodeDate(2026, 3, 9)).find("/r/AppModules/ARUKHD/Logs/日志_2026-03.LOG"),
              std::string::npos);
}

struct TCentreCase {
    const char* Area;
    bool Hall;
    bool ProgramThere;
    bool Starts;
};

class ServiceCentreTest : public ShellTest, public ::testing::WithParamInterface<TCentreCase> {};

TEST_P(ServiceCentreTest, StartsOnlyInTheAreasItServes) {
    const TCentreCase& c = GetParam();
    install_->SetPlatformValue("AreaCode", c.Area);
    const std::string program = IncludeTrailingPathDelimiter(GetPlatformManager()->GetSubAppPath("M9")) +
                                "Startup/kvServiceCenter/kvfwzxDrainage";
    // The cases share the suite's installation: each lays out its own files.
    std::error_code ec;
    std::filesystem::remove(program, ec);
    std::filesystem::remove(AppFolder() + "Data/Tessmarin", ec);
    if (c.ProgramThere) MakeFile(program);
    if (c.Hall) MakeFile(AppFolder() + "Data/Tessmarin");
    appmain::ExecuteKVFuWuZhongXin();
    if (!c.Starts) {
        EXPECT_TRUE(started_.empty());
        return;
    }
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_[0].Program, program);
    EXPECT_EQ(started_[0].Args, (std::vector<std::string>{"ChannelId=dkdj;AreaCode=440000;Mode=start"}));
}

INSTANTIATE_TEST_SUITE_P(Areas, ServiceCentreTest,
                         ::testing::Values(TCentreCase{"440100", false, true, true},
                                           TCentreCase{"441900", false, true, true},
                                           TCentreCase{"440300", false, true, false},
                                           TCentreCase{"110000", false, true, false},
                                           TCentreCase{"440100", true, true, false},
                                           TCentreCase{"440100", false, false, false}));

}  // namespace
}  // namespace kv::test
