// The notices of the year: the phase of the income month on a day, the
// shown-once marks per agent and year, and "立即核对".
#include <filesystem>

#include "HostApi.h"
#include "Jcfy6wTestUtil.h"
#include "f_Jcfy6wTempCode.h"

namespace kv::test {
namespace {

class Jcfy6wTips : public Jcfy6wFixture {
protected:
    void SetUp() override {
        Jcfy6wFixture::SetUp();
        GetGlobalUserConfig()->EraseSection(TJcfyTipsLogic::kLocalSection);
        GetGlobalUserConfig()->EraseSection(TJcfyTipsLogic::kRemoteSection);
        kvhost::ClearRecentLogLines();
    }
    void TearDown() override {
        GetGlobalKjywrInfo()->SetKJYWRID(kAgent);
        Jcfy6wFixture::TearDown();
    }
    // The notices shown for the month on the day.
    std::vector<TJcfyNotice> Tips(const std::string& month, const std::string& today) {
        std::vector<TJcfyNotice> shown;
        TJcfyTipsLogic(manager_.get(), FixedClock(today), [&](TJcfyNotice n) { shown.push_back(n); })
            .ShowJcfyTips(month);
        return shown;
    }
    using N = TJcfyNotice;
};

TEST_F(Jcfy6wTips, ThePhaseOfTheMonthOnTheDayDecidesTheNotice) {
    struct Case {
        const char* Month;
        const char* Today;
        int Flag;
        bool Found;
        std::vector<TJcfyNotice> Shown;
        std::vector<std::string> Calls;
    } cases[] = {
        {"202201", "2021-11-30", 0, true, {}, {}},
        {"202201", "2021-12-01", 0, true, {N::Tip1}, {"PreYearHasMatchedData"}},
        {"202201", "2022-01-15", 0, false, {N::Tip1Empty}, {"PreYearHasMatchedData"}},
        {"202201", "2022-01-20", 0, true, {N::Tip1}, {"QueryArchiveFlag", "PreYearHasMatchedData"}},
        {"202201", "2022-01-20", 3, true, {N::Tip2Empty}, {"QueryArchiveFlag", "LoadData"}},
        {"202201", "2022-01-20", -1, true, {}, {"QueryArchiveFlag"}},
        {"202201", "2022-01-20", 5, true, {}, {"QueryArchiveFlag"}},
        {"202201", "2023-03-01", 0, true, {N::Tip2Empty}, {"LoadData"}},
        {"202202", "2022-01-10", 0, true, {}, {}},
        {"202001", "2020-01-10", 0, true, {}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        manager_->ArchiveFlag = c.Flag;
        manager_->PreYearFound = c.Found;
        EXPECT_EQ(Tips(c.Month, c.Today), c.Shown) << c.Month << " on " << c.Today << " flag " << c.Flag;
        EXPECT_EQ(manager_->Calls, c.Calls) << c.Month << " on " << c.Today << " flag " << c.Flag;
    }
}

TEST_F(Jcfy6wTips, AnUnknownArchiveFlagIsLoggedAndAFailedQueryShown) {
    manager_->ArchiveFlag = 5;
    Tips("202201", "2022-01-20");
    bool logged = false;
    for (const std::string& line : kvhost::RecentLogLines())
        logged |= line.find("[ShowJcfyTips] Now: 2022-01-20 ASDYF: 202201 QueryArchiveFlag返回未知的结果。") !=
                  std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(Shown("ShowInfo").empty());
    manager_->ArchiveFlag = -1;
    Tips("202201", "2022-01-20");
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"税务局端服务忙"}));
}

TEST_F(Jcfy6wTips, EachAgentSeesTheNoticeOfAPhaseOnceAYear) {
    EXPECT_EQ(Tips("202201", "2021-12-05"), (std::vector<TJcfyNotice>{N::Tip1}));
    EXPECT_EQ(GetGlobalUserConfig()->ReadValue("JcfyLocal", "7_2022", "0"), "1");
    EXPECT_TRUE(Tips("202201", "2022-01-02").empty()) << "the second opening shows nothing";
    GetGlobalKjywrInfo()->SetKJYWRID(8);
    EXPECT_EQ(Tips("202201", "2022-01-02"), (std::vector<TJcfyNotice>{N::Tip1})) << "another agent has its own mark";
    GetGlobalKjywrInfo()->SetKJYWRID(kAgent);
    manager_->StoredRows = {{"P1", 1}};
    EXPECT_EQ(Tips("202201", "2023-02-01"), (std::vector<TJcfyNotice>{N::Tip2Diff})) << "the remote phase has its own";
    EXPECT_TRUE(Tips("202201", "2023-02-02").empty());
}

TEST_F(Jcfy6wTips, AFailedCheckOfLastYearLeavesTheLocalMarkButAFailedLoadSetsTheRemoteOne) {
    manager_->Results["PreYearHasMatchedData"] = -1;
    EXPECT_TRUE(Tips("202201", "2022-01-02").empty());
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"税务局端服务忙"}));
    EXPECT_FALSE(TJcfyTipsLogic::Marked("JcfyLocal", "2022")) << "the notice comes again next time";
    manager_->Results = {{"LoadData", -1}};
    EXPECT_EQ(Tips("202201", "2023-02-01"), (std::vector<TJcfyNotice>{N::Tip2Empty}));
    EXPECT_TRUE(TJcfyTipsLogic::Marked("JcfyRemote", "2022"));
}

TEST_F(Jcfy6wTips, TheCheckShowsBothListsInOrderAndSavesTheEligibleOnes) {
    manager_->NoKczzRows = {{"P1", 1}};
    manager_->NeedRows = {{"P2", 1}, {"P3", 1}};
    manager_->Refused = {"P3"};
    TJcfyTipsLogic(manager_.get(), FixedClock("2023-02-01"), nullptr).CheckAgainstAuthority();
    const std::vector<std::string> windows = Shown("ShowResultText");
    ASSERT_GE(windows.size(), 2u);
    EXPECT_EQ(windows[0].rfind("不符合政策名单|根据税务局端上年度的综合所得申报表信息，以下1位", 0), 0u) << windows[0];
    EXPECT_NE(windows[0].find("===================不符合政策名单====================\r\n"
                              "姓名【张三】证件类型【居民身份证】证件号码【110105194912310001】"),
              std::string::npos);
    EXPECT_EQ(windows[1].rfind("符合政策但未确认名单|根据税务局端上年度的综合所得申报表信息，以下2位", 0), 0u);
    EXPECT_NE(windows[1].find("姓名【王五】"), std::string::npos);
    EXPECT_EQ(manager_->Saved, (std::vector<TJcfyRows>{{{"P2", 1}, {"P3", 1}}}));
    EXPECT_EQ(windows.size(), 2u);
    // The result file of the refused person, shown by its lines.
    const std::vector<std::string> files = Shown("ShowResultDialog");
    ASSERT_EQ(files.size(), 1u) << "the refused person's result file";
    EXPECT_EQ(files[0].rfind("提示|", 0), 0u) << files[0];
    EXPECT_EQ(files[0].substr(files[0].size() - 7), "|关闭");
    EXPECT_TRUE(Shown("ShowInfo").empty()) << "no agreement after lists came back";
}

TEST_F(Jcfy6wTips, TheAgreementComesOnlyWhenBothChecksFoundNothing) {
    TJcfyTipsLogic(manager_.get(), FixedClock("2023-02-01"), nullptr).CheckAgainstAuthority();
    ASSERT_EQ(Shown("ShowInfo").size(), 1u);
    EXPECT_EQ(Shown("ShowInfo")[0].rfind("您之前确认的纳税人名单与税务局端生成的名单一致。", 0), 0u);
    kvhost::ClearUIRecords();
    manager_->Results["DownloadNoKczz"] = -1;
    TJcfyTipsLogic(manager_.get(), FixedClock("2023-02-01"), nullptr).CheckAgainstAuthority();
    EXPECT_EQ(manager_->Calls.back(), "DownloadNeedConfirmed") << "the second check runs after a failed first";
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"税务局端服务忙"}));
}

}  // namespace
}  // namespace kv::test
