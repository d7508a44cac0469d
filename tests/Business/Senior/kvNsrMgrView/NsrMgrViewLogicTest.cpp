// The staff list view's logic over a scratch installation: search, tabs,
// paging, counters and tip, cells, the identity tip and the download offer.
#include <algorithm>

#include "NsrMgrViewTestUtil.h"
#include "f_ColumnSetIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_UserConfigIntf.h"

namespace kv::test {
namespace {

class NsrMgrViewLogic : public NsrViewFixture {};

std::string NameOf(IBusinessObject* row) { return Supports<INsrItem>(row)->GetXM(); }

TEST_F(NsrMgrViewLogic, FirstLoadShowsThePageCountersAndTheUnsubmittedCount) {
    StorePersons(3, {{"SBZT", "0"}});
    StorePersons(2, {{"SBZT", "2"}}, false, 4);
    auto logic = NewLogic();
    logic->FirstLoad();
    EXPECT_EQ(logic->PageRows().size(), 5u);
    EXPECT_EQ(logic->PageInfo(), "1/1");
    EXPECT_EQ(logic->RecCount(), "共5条记录");
    EXPECT_EQ(logic->ZRS(), "5");
    EXPECT_TRUE(logic->TipBar().CountShown);
    EXPECT_EQ(logic->TipBar().Count, " 3 ");
    EXPECT_EQ(logic->TipBar().Tips1, "只有“报送成功”的纳税人才能进行扣缴申报操作，当前有");
    EXPECT_TRUE(logic->ExportEnabled());
    EXPECT_TRUE(logic->EditEnabled());
    EXPECT_TRUE(Shown("ShowChoice").empty()) << "staff stored: no download offer";
}

TEST_F(NsrMgrViewLogic, TheTipHidesTheCountWhenEveryNormalPersonIsSubmitted) {
    StorePersons(2, {{"SBZT", "2"}});
    StorePersons(1, {{"SBZT", "0"}, {"NSRZT", "1"}}, false, 3);  // abnormal: not counted
    auto logic = NewLogic();
    logic->FirstLoad();
    EXPECT_FALSE(logic->TipBar().CountShown);
    EXPECT_EQ(logic->TipBar().Tips1, "只有“报送成功”的纳税人才能进行扣缴申报操作，请及时进行【报送】。");
}

TEST_F(NsrMgrViewLogic, CrossedUpdateDatesAreRefusedBeforeTheQuery) {
    StorePersons(2);
    auto logic = NewLogic();
    logic->Search().GXSJ_Q = "2024-02-01";
    logic->Search().GXSJ_Z = "2024-01-01";
    EXPECT_FALSE(logic->LoadData(false));
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"[更新时间]起始日期不能大于终止日期。"});
    EXPECT_TRUE(logic->PageRows().empty());
    EXPECT_EQ(logic->RecCount(), "共0条记录");
}

TEST_F(NsrMgrViewLogic, SearchCriteriaReachTheQuery) {
    StorePersons(3, {{"SBZT", "0"}, {"RZZT", "2"}});
    StorePersons(2, {{"SBZT", "3"}, {"RZZT", "3"}}, false, 4);
    auto logic = NewLogic();
    logic->Search().SBZT = "报送失败";
    ASSERT_TRUE(logic->LoadData(false));
    EXPECT_EQ(logic->PageRows().size(), 2u);
    logic->ClearQueryCondition();
    logic->Search().XM = " 人员2 ";
    logic->LoadData(false);
    ASSERT_EQ(logic->PageRows().size(), 1u);
    EXPECT_EQ(NameOf(logic->PageRows()[0]), "人员2");
    IPtr<INsrQueryCondition> c = manager_->GetQueryCondition();
    EXPECT_EQ(c->GetSBZT(), "-1");
    EXPECT_EQ(c->GetRZZT(), "-1");
    EXPECT_EQ(c->GetNSRZT(), -1);
    EXPECT_EQ(c->GetSFGY(), -1);
    EXPECT_EQ(c->GetSFCJLSGL(), 255);
    EXPECT_TRUE(c->GetHasAdvOption());
}

TEST_F(NsrMgrViewLogic, PageSizeIsCappedAndAppliedOnLeaving) {
    StorePersons(5);
    auto logic = NewLogic();
    logic->FirstLoad();
    EXPECT_EQ(logic->PageSizeTyped("20000"), "1000");
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"每页最多显示10000条！"});
    EXPECT_EQ(logic->PageSizeTyped("10000"), "10000");

    logic->PageSizeLeft("2");
    EXPECT_EQ(manager_->GetPageInfo()->GetPageSize(), 2);
    EXPECT_EQ(GetGlobalSubAppInfo()->ReadUserIniValue("SysConfig", "PageSize", ""), "2");
    EXPECT_EQ(logic->PageInfo(), "1/3");
    logic->NextPage();
    EXPECT_EQ(logic->PageInfo(), "2/3");
    ASSERT_EQ(logic->PageRows().size(), 2u);
    EXPECT_EQ(NameOf(logic->PageRows()[0]), "人员3");
    logic->NextPage();
    logic->NextPage();
    EXPECT_EQ(logic->PageInfo(), "3/3") << "the paging keeps within bounds";
    EXPECT_EQ(logic->PageRows().size(), 1u);

    for (const char* bad : {"0", "x", ""}) {
        logic->PageSizeLeft("2");
        logic->PageSizeLeft(bad);
        EXPECT_EQ(manager_->GetPageInfo()->GetPageSize(), 1000) << bad;
    }
}

TEST_F(NsrMgrViewLogic, TheForeignTabLoadsItsLayoutAndKeepsTheTextInputs) {
    StorePersons(2);
    StorePersons(1, {}, true, 3);
    auto logic = NewLogic();
    logic->FirstLoad();
    EXPECT_EQ(logic->PageRows().size(), 2u);
    EXPECT_EQ(logic->Lists().ZZLX, (std::vector<std::string>{"－请选择－", "居民身份证"}));
    logic->Search().XM = "人员";
    logic->SwitchTab(true);
    EXPECT_EQ(logic->LayoutName(), "NSRJCXXB_WJR");
    EXPECT_EQ(manager_->GetQueryCondition()->GetSFWJR(), 1);
    EXPECT_EQ(logic->Search().XM, "人员");
    ASSERT_EQ(logic->PageRows().size(), 1u);
    EXPECT_EQ(NameOf(logic->PageRows()[0]), "人员3");
    ASSERT_GT(logic->Columns()->Count(), 3);
    EXPECT_EQ(logic->Columns()->GetItem(2)->GetPropName(), "WJR_XM") << "the foreign layout";
    EXPECT_GT(logic->Lists().ZZLX.size(), 5u);
    EXPECT_TRUE(logic->ExportEnabled()) << "both tabs count for the export";
    logic->SwitchTab(false);
    EXPECT_EQ(logic->LayoutName(), "NSRJCXXB_ZGJ");
    EXPECT_EQ(logic->PageRows().size(), 2u);
}

TEST_F(NsrMgrViewLogic, HideNsrKeepsAbnormalStaffHiddenAfterStartAndReset) {
    StorePersons(2);
    StorePersons(1, {{"NSRZT", "1"}}, false, 3);
    GetGlobalUserConfig()->SetHideNsr(true);
    auto logic = NewLogic();
    EXPECT_EQ(logic->Search().NSRZT, "正常");
    logic->FirstLoad();
    EXPECT_EQ(logic->PageRows().size(), 2u);
    logic->Search().NSRZT = "－请选择－";
    logic->ClearQueryCondition();
    EXPECT_EQ(logic->Search().NSRZT, "正常");
    GetGlobalUserConfig()->SetHideNsr(false);
    logic->ClearQueryCondition();
    EXPECT_EQ(logic->Search().NSRZT, "－请选择－");
}

TEST_F(NsrMgrViewLogic, CellsShowTheirStatesAndAnswerClicks) {
    StorePersons(1, {{"SBZT", "3"}, {"FKXX", "'证件号码与姓名不符'"}, {"RZZT", "1"}, {"YHZH_YZZT", "3"}});
    StorePersons(1, {{"SBZT", "2"}, {"RZZT", "3"}, {"YHZH_YZZT", "1"}}, false, 2);
    StorePersons(1, {{"SBZT", "2"}, {"RZZT", "2"}, {"YHZH_YZZT", "0"}}, false, 3);
    int modified = 0;
    auto logic = NewLogic();
    logic->OnModify = [&](INsrItem*) { ++modified; };
    logic->FirstLoad();
    ASSERT_EQ(logic->PageRows().size(), 3u);
    IPtr<INsrItem> failed = Supports<INsrItem>(logic->PageRows()[0]);
    IPtr<INsrItem> pending = Supports<INsrItem>(logic->PageRows()[1]);
    IPtr<INsrItem> done = Supports<INsrItem>(logic->PageRows()[2]);
    EXPECT_EQ(logic->CellText(failed.get(), "SBZT"), "报送失败");
    EXPECT_EQ(logic->CellText(failed.get(), "SFBMD"), "否") << "a yes/no column";

    struct Case {
        INsrItem* item;
        const char* prop;
        int32_t color;
        bool link;
    } cases[] = {
        {failed.get(), "SBZT", 0x0000FF, true},     {done.get(), "SBZT", 0x333333, true},
        {failed.get(), "XM", 0xF48542, true},       {failed.get(), "RZZT", 0xF48542, true},
        {done.get(), "RZZT", 0x333333, false},      {failed.get(), "YHZH_YZZT", 0xF48542, true},
        {done.get(), "YHZH_YZZT", 0x333333, false}, {done.get(), "ZZHM", 0x333333, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logic->CellColor(c.item, c.prop), c.color) << c.prop;
        EXPECT_EQ(logic->IsLinkCell(c.item, c.prop), c.link) << c.prop;
    }

    kvhost::ClearUIRecords();
    logic->ClickCell(done.get(), "SBZT");
    EXPECT_TRUE(Shown("ShowInfo").empty()) << "submitted: nothing to explain";
    logic->ClickCell(failed.get(), "SBZT");
    logic->ClickCell(failed.get(), "RZZT");
    logic->ClickCell(pending.get(), "RZZT");
    logic->ClickCell(failed.get(), "YHZH_YZZT");
    logic->ClickCell(pending.get(), "YHZH_YZZT");
    EXPECT_EQ(Shown("ShowInfo"),
              (std::vector<std::string>{
                  "证件号码与姓名不符", "等待验证结果，请稍后通过【更多操作】功能进行【状态更新】。",
                  "如核实身份信息准确无误，则请该人员前往办税服务厅进行现场身份核验，并在核验通过后，通过【更多操作】"
                  "功能进行【状态更新】。",
                  "可能不是纳税人本人正确的卡号，或其他原因。此状态不影响扣缴申报业务。",
                  "等待验证结果，请稍后通过【更多操作】功能进行【状态更新】。"}));
    logic->ClickCell(done.get(), "XM");
    logic->DoubleClick(done.get());
    EXPECT_EQ(modified, 2);
}

TEST_F(NsrMgrViewLogic, TheIdentityTipShowsOnceADayPerAgentAfterItWasTicked) {
    StorePersons(1, {{"RZZT", "3"}});
    auto logic = NewLogic();
    kvhost::QueueUIAnswer("");
    logic->FirstLoad();
    EXPECT_EQ(Shown("ShowWithCheck").size(), 1u);
    kvhost::QueueUIAnswer("checked");
    logic->ShowRYDJTips();
    EXPECT_EQ(Shown("ShowWithCheck").size(), 2u);
    EXPECT_EQ(GetGlobalUserConfig()->ReadValue("ShowRYDJTips202104", "IsShowRYDJTips7", ""), "2026-12-18");
    logic->ShowRYDJTips();
    EXPECT_EQ(Shown("ShowWithCheck").size(), 2u) << "ticked today";
    GetGlobalKjywrInfo()->SetKJYWRID(8);
    logic->ShowRYDJTips();
    GetGlobalKjywrInfo()->SetKJYWRID(kAgent);
    EXPECT_EQ(Shown("ShowWithCheck").size(), 3u) << "another agent";
    today_ = EncodeDate(2026, 12, 19);
    logic->ShowRYDJTips();
    EXPECT_EQ(Shown("ShowWithCheck").size(), 4u) << "the next day";
}

TEST_F(NsrMgrViewLogic, NoIdentityTipWithoutAFailedNormalPerson) {
    StorePersons(1, {{"RZZT", "3"}, {"NSRZT", "1"}});
    StorePersons(1, {{"RZZT", "2"}}, false, 2);
    auto logic = NewLogic();
    logic->FirstLoad();
    EXPECT_TRUE(Shown("ShowWithCheck").empty());
}

TEST_F(NsrMgrViewLogic, AHeaderClickOnPageOneSortsTheWholeResultWithProgress) {
    StorePersons(1500);
    auto logic = NewLogic();
    logic->FirstLoad();
    ASSERT_EQ(logic->PageInfo(), "1/2");
    kvhost::ClearUIRecords();
    logic->HeaderClick("ZZHM", false);
    EXPECT_EQ(Supports<INsrItem>(logic->PageRows().front())->GetZZHM(), "Z001500") << "all 1,500 sorted";
    EXPECT_EQ(logic->PageRows().size(), 1000u);
    EXPECT_EQ(logic->PageInfo(), "1/2");
    bool progress = false;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        progress = progress || r.Text.find("正在排序，请稍候...") != std::string::npos;
    EXPECT_TRUE(progress);
    std::string field;
    int direction = 0;
    ASSERT_TRUE(GetColumnSetManager()->GetCurrentSort("NSRJCXXB_ZGJ", field, direction));
    EXPECT_EQ(field, "ZZHM");
    EXPECT_EQ(direction, 2);
    logic->HeaderClick("XM", true);
    ASSERT_TRUE(GetColumnSetManager()->GetCurrentSort("NSRJCXXB_ZGJ", field, direction));
    EXPECT_EQ(field, "XM") << "one column sorts at a time";
}

TEST_F(NsrMgrViewLogic, AHeaderClickOnPageTwoSortsThatPageOnly) {
    StorePersons(1500);
    auto logic = NewLogic();
    logic->FirstLoad();
    logic->NextPage();
    auto numbers = [&] {
        std::vector<std::string> out;
        for (IBusinessObject* row : logic->PageRows()) out.push_back(Supports<INsrItem>(row)->GetZZHM());
        return out;
    };
    std::vector<std::string> expected = numbers();
    std::sort(expected.rbegin(), expected.rend());
    kvhost::ClearUIRecords();
    logic->HeaderClick("ZZHM", false);
    ASSERT_EQ(logic->PageRows().size(), 500u);
    EXPECT_EQ(numbers(), expected) << "the same 500 persons, in order";
    EXPECT_EQ(logic->PageInfo(), "2/2");
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        EXPECT_EQ(r.Text.find("正在排序"), std::string::npos) << "no progress for a page";
}

// ---- the download offer after a first start without staff

TEST_F(NsrMgrViewLogic, WithoutARealNameLoginTheOfferIsToLogInAgain) {
    calls_.LoginKind = 0;
    auto logic = NewLogic();
    kvhost::QueueUIAnswer("2");
    logic->FirstLoad();
    ASSERT_EQ(Shown("ShowChoice").size(), 1u);
    EXPECT_EQ(Shown("ShowChoice")[0],
              "人员信息下载提示|当前还未采集人员信息，如果您已开通【Vexlo数据下载】功能，可以切换实名方式登录后，"
              "从税务局端下载之前报送的人员信息。|;重新登录;取消");
    EXPECT_EQ(calls_.Relogins, 1);
    kvhost::QueueUIAnswer("3");
    logic->OfferStaffDownload();
    EXPECT_EQ(calls_.Relogins, 1) << "cancelled";
}

TEST_F(NsrMgrViewLogic, TheFunctionStateDecidesTheOffer) {
    struct Case {
        bool authorized;
        std::string state;
        bool ok;
        std::string shown;
    } cases[] = {
        {false, "02", true,
         "当前还未采集人员信息，如需从税务局端下载之前报送的人员信息，请授予办税权限并前往办税服务厅开通【Vexlo数据下载】功能。"},
        {true, "02", false, "查询失败"},
        {true, "01", true,
         "当前未采集人员信息，如需从税务局端下载之前报送的人员信息，请前往办税服务厅开通【Vexlo数据下载】功能，"
         "并在使用期限内及时下载。"},
        {true, "03", true,
         "您之前开通的【Vexlo数据下载】功能已过期，如需从税务局端下载之前报送的人员信息，请前往办税服务厅重新开通，"
         "并在使用期限内及时下载。"},
    };
    auto logic = NewLogic();
    for (const Case& c : cases) {
        kvhost::ClearUIRecords();
        calls_.Authorized = c.authorized, calls_.State = c.state, calls_.StateOk = c.ok;
        logic->OfferStaffDownload();
        EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{c.shown}) << c.state;
        EXPECT_TRUE(Shown("ShowChoice").empty());
    }
    EXPECT_EQ(calls_.SmsSent, 0);
}

TEST_F(NsrMgrViewLogic, AnOpenFunctionAsksAndSendsTheCode) {
    auto logic = NewLogic();
    kvhost::QueueUIAnswer("3");
    logic->OfferStaffDownload();
    ASSERT_EQ(Shown("ShowChoice").size(), 1u);
    EXPECT_NE(Shown("ShowChoice")[0].find("|;下载;取消"), std::string::npos);
    EXPECT_EQ(calls_.SmsSent, 0) << "cancelled";

    calls_.CodeGiven = false;
    kvhost::QueueUIAnswer("2");
    logic->OfferStaffDownload();
    EXPECT_EQ(calls_.SmsSent, 1);
    EXPECT_EQ(calls_.SmsKind, "0");
    EXPECT_TRUE(Shown("ShowInfo").empty()) << "the code dialog cancelled";
}

TEST_F(NsrMgrViewLogic, NoOfferWithStaffOrByDepartment) {
    calls_.LoginKind = 0;
    GetGlobalKjywrInfo()->SetFBMSBSFQY(true);
    auto logic = NewLogic();
    logic->FirstLoad();
    EXPECT_TRUE(Shown("ShowChoice").empty());
    GetGlobalKjywrInfo()->SetFBMSBSFQY(false);
}

}  // namespace
}  // namespace kv::test
