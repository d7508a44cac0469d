// The award filing's records: a new head's defaults, the person count,
// deep copies and their comparison, emptiness, and the checks of a person
// and of an achievement.
#include "KJCGBATestEnv.h"

namespace kv::test {
namespace {

class KJCGBARecords : public KJCGBATest {
protected:
    std::string Check(IARU_YHBA_KJCGBAHJRYItem& person) {
        std::string msg = "left over";
        return person.Verify(msg) == 0 ? (msg.empty() ? "" : "passed with " + msg) : msg;
    }
};

TEST_F(KJCGBARecords, ANewHeadCarriesTheAgentTheMonthAndFreshNumbers) {
    GetGlobalKjywrInfo()->SetLXDZ("北京市朝阳区");
    GetGlobalKjywrInfo()->SetLXDH("010-1");
    IPtr<IARU_YHBA_KJCGBASBInfo> head = mgr_->NewSBInfo();
    EXPECT_EQ(head->GetKJYWRID(), kYHBAAgent);
    EXPECT_EQ(head->GetSDYF(), "202402");
    EXPECT_EQ(head->GetSBLX(), 0);
    EXPECT_EQ(head->GetSBZT(), 0);
    EXPECT_EQ(head->GetLXDZ(), "北京市朝阳区");
    EXPECT_EQ(head->GetLXDH(), "010-1");
    EXPECT_TRUE(head->GetBABH().empty() && head->GetYBLSH().empty() && head->GetFKXX().empty());
    const std::string prefix = std::string("SB0698_") + kYHBAAgentCode + "_";
    ASSERT_EQ(head->GetWYSBH().rfind(prefix, 0), 0u) << head->GetWYSBH();
    EXPECT_EQ(head->GetWYSBH().size(), prefix.size() + 17 + 5);
    EXPECT_EQ(head->GetWYSBH().substr(head->GetWYSBH().size() - 5), "_0_01");
    EXPECT_EQ(head->GetSBJLH().size(), 19u);
    EXPECT_EQ(head->GetSBJLH().substr(0, 2), "DR");
    EXPECT_LT(std::abs(head->GetBASJ().Value - Now().Value), 1.0 / 24);
    EXPECT_EQ(head->GetHJRYItems()->GetCount(), 0);
    EXPECT_EQ(head->GetJBQKItems()->GetCount(), 0);
    // Two heads made at once never share their numbers.
    IPtr<IARU_YHBA_KJCGBASBInfo> next = mgr_->NewSBInfo();
    EXPECT_NE(next->GetWYSBH(), head->GetWYSBH());
    EXPECT_NE(next->GetSBJLH(), head->GetSBJLH());
    // The published order of the head's values.
    std::string names;
    for (int i = 0; i < head->GetPropCount(); ++i) names += head->GetPropName(i) + " ";
    EXPECT_EQ(names, "KJYWRID SBJLH WYSBH SDYF LXDZ LXDH LXR BABH BARS BASJ SBZT SBLX FKXX YBLSH ");
}

TEST_F(KJCGBARecords, ThePersonCountCountsDistinctStaffRecords) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = AwardHead(*mgr_, {Staff("P1").get(), Staff("P1").get(), Staff("P2").get()});
    EXPECT_EQ(head->GetBARS(), 2);
    IPtr<IARU_YHBA_KJCGBASBInfo> two = AwardHead(*mgr_, {Staff("P1").get(), Staff("P1").get()});
    EXPECT_EQ(two->GetBARS(), 1);
    IPtr<IARU_YHBA_KJCGBASBInfo> none = mgr_->NewSBInfo();
    none->SetBARS(5);
    EXPECT_EQ(none->GetBARS(), 0);
    EXPECT_EQ(none->GetPropAsTextByName("BARS"), "0");
}

TEST_F(KJCGBARecords, APersonsChecksRunInOrder) {
    struct TCase {
        const char* Name;
        void (*Change)(IARU_YHBA_KJCGBAHJRYItem&);
        const char* Message;
    } cases[] = {
        {"valid", [](IARU_YHBA_KJCGBAHJRYItem&) {}, ""},
        {"ratio 100%", [](IARU_YHBA_KJCGBAHJRYItem& p) { p.SetCZBL(1); }, ""},
        {"negative amounts", [](IARU_YHBA_KJCGBAHJRYItem& p) {
             p.SetGFSL(-3);
             p.SetCZBL(-0.5);
             p.SetHJJE(Amount("-1"));
         }, ""},
        {"awarded now", [](IARU_YHBA_KJCGBAHJRYItem& p) { p.SetHJSJ(Now()); }, ""},
        {"no name", [](IARU_YHBA_KJCGBAHJRYItem& p) { p.SetNsr(nullptr); }, "姓名不能为空"},
        {"no number", [](IARU_YHBA_KJCGBAHJRYItem& p) { p.GetNsr()->SetZZHM(""); }, "证件号码不能为空。"},
        {"not in the register", [](IARU_YHBA_KJCGBAHJRYItem& p) { p.GetNsr()->SetZZHM("110105194912319999"); },
         "人员信息不存在。"},
        {"no position", [](IARU_YHBA_KJCGBAHJRYItem& p) { p.SetZW(""); }, "职务不能为空。"},
        {"no award time", [](IARU_YHBA_KJCGBAHJRYItem& p) { p.SetHJSJ(TDateTime(kEmptyDate)); }, "获奖时间不能为空。"},
        {"awarded tomorrow", [](IARU_YHBA_KJCGBAHJRYItem& p) { p.SetHJSJ(TDateTime(Now().Value + 1)); },
         "获奖时间不能大于当前时间。"},
        {"no shares", [](IARU_YHBA_KJCGBAHJRYItem& p) { p.SetGFSL(0); }, "股份数量不能为空。"},
        {"no ratio", [](IARU_YHBA_KJCGBAHJRYItem& p) { p.SetCZBL(0); }, "出资比例不能为空。"},
        {"ratio over 100%", [](IARU_YHBA_KJCGBAHJRYItem& p) { p.SetCZBL(1.0000001); }, "出资比例不能大于100%。"},
        {"no unit", [](IARU_YHBA_KJCGBAHJRYItem& p) { p.SetSJDWMC(""); }, "涉及单位不能为空。"},
        {"no amount", [](IARU_YHBA_KJCGBAHJRYItem& p) { p.SetHJJE(Currency()); }, "获奖金额不能为空。"},
        {"first failure only", [](IARU_YHBA_KJCGBAHJRYItem& p) {
             p.SetZW("");
             p.SetHJJE(Currency());
         }, "职务不能为空。"},
    };
    for (const TCase& c : cases) {
        IPtr<IARU_YHBA_KJCGBAHJRYItem> person = AwardPerson(*mgr_, Staff("P1").get());
        c.Change(*person);
        EXPECT_EQ(Check(*person), c.Message) << c.Name;
    }
}

TEST_F(KJCGBARecords, AnAchievementNeedsItsNameAndDescription) {
    std::string msg = "kept";
    EXPECT_EQ(Achievement(*mgr_)->Verify(msg), 0);
    EXPECT_EQ(msg, "kept");
    EXPECT_EQ(Achievement(*mgr_, "", "")->Verify(msg), -1);
    EXPECT_EQ(msg, "科技成果名称不能空。");
    EXPECT_EQ(Achievement(*mgr_, "电池", "")->Verify(msg), -1);
    EXPECT_EQ(msg, "基本情况说明不能空。");
}

TEST_F(KJCGBARecords, EmptinessLooksAtEveryValueAndTheStaffRecord) {
    IPtr<IARU_YHBA_KJCGBAHJRYItem> person = mgr_->NewHJRYItem();
    EXPECT_TRUE(person->IsEmpty());
    person->SetZW("x");
    EXPECT_FALSE(person->IsEmpty());
    IPtr<IARU_YHBA_KJCGBAHJRYItem> named = mgr_->NewHJRYItem();
    named->GetNsr()->SetXM("张三");
    EXPECT_FALSE(named->IsEmpty());
    IPtr<IARU_YHBA_KJCGBAJBQKItem> a = mgr_->NewJBQKItem();
    EXPECT_TRUE(a->IsEmpty());
    a->SetJBQKSM("x");
    EXPECT_FALSE(a->IsEmpty());
}

TEST_F(KJCGBARecords, ACopyIsDeepAndComparesEqualUntilAStaffRecordDiffers) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = AwardHead(*mgr_, {Staff("P1").get(), Staff("P2").get()}, 2);
    IPtr<IARU_YHBA_KJCGBASBInfo> copy = mgr_->NewSBInfo();
    copy->AssignFromInfo(head.get());
    EXPECT_TRUE(copy->SameAs(head.get()));
    EXPECT_TRUE(head->SameAs(copy.get()));
    EXPECT_FALSE(head->SameAs(nullptr));
    ASSERT_EQ(copy->GetHJRYItems()->GetCount(), 2);
    ASSERT_EQ(copy->GetJBQKItems()->GetCount(), 2);
    // New records and staff records, never the source's.
    EXPECT_NE(copy->GetHJRYItems()->GetHJRYItem(0).get(), head->GetHJRYItems()->GetHJRYItem(0).get());
    EXPECT_NE(copy->GetHJRYItems()->GetHJRYItem(0)->GetNsr().get(), head->GetHJRYItems()->GetHJRYItem(0)->GetNsr().get());
    EXPECT_NE(copy->GetJBQKItems()->GetJBQKItem(0).get(), head->GetJBQKItems()->GetJBQKItem(0).get());
    EXPECT_EQ(copy->GetHJRYItems()->GetHJRYItem(1)->GetNsr()->GetXM(), "李四");

    copy->GetHJRYItems()->GetHJRYItem(1)->GetNsr()->SetNSRID("P3");
    EXPECT_FALSE(copy->SameAs(head.get()));
    copy->AssignFromInfo(head.get());
    EXPECT_TRUE(copy->SameAs(head.get()));
    copy->GetJBQKItems()->GetJBQKItem(1)->SetJBQKSM("改");
    EXPECT_FALSE(copy->SameAs(head.get()));
    copy->AssignFromInfo(head.get());
    copy->GetJBQKItems()->Delete(1);
    EXPECT_FALSE(copy->SameAs(head.get()));

    // A head copied onto itself keeps its children.
    head->AssignFromInfo(head.get());
    EXPECT_EQ(head->GetHJRYItems()->GetCount(), 2);
}

TEST_F(KJCGBARecords, ListsFindTheirRecordsByIdentity) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = AwardHead(*mgr_, {Staff("P1").get()});
    IPtr<IARU_YHBA_KJCGBAHJRYItems> persons = head->GetHJRYItems();
    EXPECT_EQ(persons->IndexOfHJRYItem(persons->GetHJRYItem(0).get()), 0);
    EXPECT_EQ(persons->IndexOfHJRYItem(AwardPerson(*mgr_, Staff("P1").get()).get()), -1);
    EXPECT_FALSE(persons->GetHJRYItem(1));
    IPtr<IARU_YHBA_KJCGBASBInfos> heads = Heads(*mgr_, {head});
    EXPECT_EQ(heads->IndexOfSBInfo(head.get()), 0);
    EXPECT_FALSE(heads->GetSBInfo(-1));
    EXPECT_EQ(head->GetJBQKItems()->IndexOfJBQKItem(head->GetJBQKItems()->GetJBQKItem(0).get()), 0);
}

TEST_F(KJCGBARecords, StatusTextsAndCodes) {
    const char* texts[] = {"未申报", "申报处理中", "申报成功", "申报失败"};
    for (int code = 0; code < 4; ++code) {
        std::string text;
        mgr_->GetSBZTText(code, text);
        EXPECT_EQ(text, texts[code]);
        EXPECT_EQ(mgr_->GetSBZTCode(texts[code]), code);
    }
    std::string text = "x";
    mgr_->GetSBZTText(4, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(mgr_->GetSBZTCode("已申报"), 0);
    EXPECT_EQ(mgr_->PrintObject(nullptr), 0);
}

}  // namespace
}  // namespace kv::test
