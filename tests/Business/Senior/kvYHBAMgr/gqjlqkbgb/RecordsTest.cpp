// The equity-incentive report's records: the defaults of a new report,
// the checks of a row and of a head, the person count and the copies.
#include "GQJLQKBGBTestEnv.h"

namespace kv::test {
namespace {

using GQJLQKBGBRecords = GQJLQKBGBTest;

std::string Check(IARU_YHBA_GQJLQKBGBSBInfo& head) {
    std::string msg;
    const int result = head.Verify(msg);
    EXPECT_EQ(result == 0, msg.empty()) << msg;
    return msg;
}

TEST_F(GQJLQKBGBRecords, ANewReportBelongsToTheAgentAndWantsTheSubjectCompanysProvince) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = manager_->NewSBInfo();
    EXPECT_EQ(head->GetKJYWRID(), kYHBAAgent);
    EXPECT_EQ(head->GetSSQYMC(), "实施股份有限公司");
    EXPECT_EQ(head->GetSSQYNSRSBH(), kYHBAAgentCode);
    EXPECT_EQ(head->GetSSQYGJ(), "156");
    EXPECT_EQ(head->GetBDQYGJ(), "156");
    EXPECT_EQ(head->GetSSQYBDQYGX(), -1);
    EXPECT_EQ(head->GetGQJLXS(), -1);
    EXPECT_EQ(head->GetSBZT(), 0);
    EXPECT_EQ(head->GetItems()->GetCount(), 0);
    EXPECT_EQ(head->GetWYSBH().rfind(std::string("SB06999_") + kYHBAAgentCode + "_", 0), 0u) << head->GetWYSBH();
    EXPECT_EQ(head->GetWYSBH().substr(head->GetWYSBH().size() - 5), "_0_01");
    EXPECT_NE(manager_->NewSBInfo()->GetWYSBH(), head->GetWYSBH());
    EXPECT_EQ(Check(*head), "[股权激励计划标的企业基本情况]-[单位所在省（市）]不能为空。");
    EXPECT_EQ(Check(*ValidReport(*manager_)), "");
}

TEST_F(GQJLQKBGBRecords, CompaniesAbroadNeedNoProvinceNorNumberAndOtherNeedsItsText) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = ValidReport(*manager_);
    head->SetBDQYGJ("840");
    head->SetBDQYSHENG("");
    head->SetBDQYNSRSBH("");
    head->SetSSQYGJ("840");
    head->SetSSQYNSRSBH("");
    EXPECT_EQ(Check(*head), "");
    head->SetSSQYGJ("156");
    EXPECT_EQ(Check(*head), "[股权激励计划实施企业基本情况]-[纳税人识别号]不能为空。");
    head->SetSSQYNSRSBH(kYHBAAgentCode);
    head->SetSSQYBDQYGX(9);
    EXPECT_EQ(Check(*head), "[股权激励计划实施企业是标的企业的]-[其他]内容不能为空。");
    head->SetSSQYBDQYGX(1);
    EXPECT_EQ(Check(*head), "");
    head->SetGQJLXS(9);
    EXPECT_EQ(Check(*head), "[股权激励形式]-[其他形式]内容不能为空。");
    head->SetGQJLXSBZ("虚拟股权");
    head->SetJDSSGQJLJHRQ(TDateTime());
    EXPECT_EQ(Check(*head), "[决定实施股权激励计划日期]不能为空。");
    head->SetJDSSGQJLJHRQ(Day(2020, 1, 1));
    head->GetItems()->Clear();
    EXPECT_EQ(Check(*head), "请补充[被激励对象基本情况]明细数据。");
}

TEST_F(GQJLQKBGBRecords, ARowsDatesSharesAndPriceAreChecked) {
    const TDateTime today = Today();
    struct TCase {
        TDateTime Granted, Vesting;
        double Shares;
        const char* Price;
        const char* Msg;
    } cases[] = {
        {Day(2015, 6, 10), Day(2025, 6, 10), 1000, "2.5", ""},
        {Day(2015, 6, 10), Day(2025, 6, 11), 1000, "2.5", "[可行权日]不能大于[授予日]+10年。"},
        {Day(2016, 2, 29), Day(2026, 2, 28), 1000, "2.5", ""},
        {Day(2016, 2, 29), Day(2026, 3, 1), 1000, "2.5", "[可行权日]不能大于[授予日]+10年。"},
        {today, TDateTime(today.Value + 30), 1000, "2.5", ""},
        {TDateTime(today.Value + 1), TDateTime(today.Value + 30), 1000, "2.5", "[授予日]不能大于系统当前日期。"},
        {Day(2020, 6, 10), Day(2020, 6, 9), 1000, "2.5", "[授予日]不能大于[可行权日]。"},
        {Day(2020, 6, 10), Day(2022, 6, 10), 1000, "0", ""},
        {Day(2020, 6, 10), Day(2022, 6, 10), 1000, "-0.01", "[授予（行权）价格]不可小于0.00。"},
        {Day(2020, 6, 10), Day(2022, 6, 10), 0, "2.5", "[授予股数]需大于0.00。"},
        {TDateTime(), Day(2022, 6, 10), 1000, "2.5", "[授予日]未填写。"},
        {Day(2020, 6, 10), TDateTime(), 1000, "2.5", "[可行权日]未填写。"},
    };
    for (const TCase& c : cases) {
        IPtr<IARU_YHBA_BJLDXJBQKItem> row = RecipientRow(*manager_, "P1", c.Granted, c.Vesting);
        row->SetSYGS(c.Shares);
        row->SetSYJG(Amount(c.Price));
        std::string msg = "stale";
        EXPECT_EQ(row->Verify(msg), *c.Msg ? -1 : 0) << c.Msg;
        EXPECT_EQ(msg, c.Msg);
    }
}

TEST_F(GQJLQKBGBRecords, ARowNeedsAPersonOfTheRegister) {
    IPtr<IARU_YHBA_BJLDXJBQKItem> row = RecipientRow(*manager_, "P1");
    std::string msg;
    row->GetNsr()->SetZZHM("110105194912319999");
    EXPECT_EQ(row->Verify(msg), -1);
    EXPECT_EQ(msg, "人员信息不存在。");
    row->GetNsr()->SetZZHM("");
    row->Verify(msg);
    EXPECT_EQ(msg, "[证件号码]不能为空。");
    row->GetNsr()->SetXM("");
    row->Verify(msg);
    EXPECT_EQ(msg, "[姓名]不能为空。");
}

TEST_F(GQJLQKBGBRecords, TheHeadNamesTheFirstFaultyRowAndRepeatedPersons) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = ValidReport(*manager_, {"P1", "P2", "P1"});
    EXPECT_EQ(Check(*head), "[被激励对象基本情况]明细行3：该被激励对象重复，请修改。");
    EXPECT_EQ(head->CountPersons(), 2);
    head->GetItems()->Delete(2);
    head->GetItems()->GetBJLDXJBQKItem(1)->GetNsr()->SetZRRDZDAH("");
    EXPECT_EQ(Check(*head), "[被激励对象基本情况]明细行2：请在人员信息采集菜单中完成人员报送。");
    head->GetItems()->GetBJLDXJBQKItem(1)->SetSYGS(0);
    EXPECT_EQ(Check(*head), "[被激励对象基本情况]明细行2：[授予股数]需大于0.00。");
}

TEST_F(GQJLQKBGBRecords, TwoRowsOfOnePersonRepeatEvenWithOtherGrants) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = ValidReport(*manager_, {"P1", "P1"});
    head->GetItems()->GetBJLDXJBQKItem(1)->SetSYGS(5);
    EXPECT_EQ(Check(*head), "[被激励对象基本情况]明细行2：该被激励对象重复，请修改。");
}

TEST_F(GQJLQKBGBRecords, ACopiedReportHasRowsOfItsOwn) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> source = ValidReport(*manager_, {"P1", "P2"});
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> copy = manager_->NewSBInfo();
    copy->AssignFrom(source.get());
    EXPECT_EQ(copy->GetWYSBH(), source->GetWYSBH());
    ASSERT_EQ(copy->GetItems()->GetCount(), 2);
    IPtr<IARU_YHBA_BJLDXJBQKItem> a = source->GetItems()->GetBJLDXJBQKItem(1);
    IPtr<IARU_YHBA_BJLDXJBQKItem> b = copy->GetItems()->GetBJLDXJBQKItem(1);
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a->GetNsr().get(), b->GetNsr().get());
    EXPECT_EQ(b->GetNsr()->GetZRRDZDAH(), "A2");
    EXPECT_EQ(b->GetSYJG(), a->GetSYJG());
    b->SetSYGS(7);
    b->GetNsr()->SetXM("改名");
    EXPECT_EQ(a->GetSYGS(), 1000);
    EXPECT_EQ(a->GetNsr()->GetXM(), "李四");
}

TEST_F(GQJLQKBGBRecords, TheConditionStartsOpenAndTheStatesHaveNames) {
    IPtr<IARU_YHBA_BJLDXJBQKQueryCondition> c = manager_->NewQueryCondition();
    EXPECT_EQ(c->GetSBZT(), -1);
    c->SetQYMC("x");
    c->SetSBZT(2);
    c->Reset();
    EXPECT_EQ(c->GetQYMC(), "");
    EXPECT_EQ(c->GetSBZT(), -1);
    const char* names[] = {"未申报", "申报处理中", "申报成功", "申报失败", "作废"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(manager_->GetSBZTText(k), names[k]);
        EXPECT_EQ(manager_->GetSBZTCode(names[k]), k);
    }
    EXPECT_EQ(manager_->GetSBZTText(5), "");
    EXPECT_EQ(manager_->GetSBZTCode("全部"), -1);
}

}  // namespace
}  // namespace kv::test
