// The stored reports: saving a head with exactly its rows, loading them
// back, deleting reports and single persons, and the roll-back of a
// failing statement.
#include "PYCJTestEnv.h"

namespace kv::test {
namespace {

class PYCJStorage : public PYCJTest {
protected:
    // A stored head of the staff records in the state given.
    IPtr<IARU_YHBA_PYCJBGBSBInfo> Stored(std::initializer_list<const char*> nsrids, int32_t sbzt = 0,
                                         int32_t sblx = 0, const char* year = "2024") {
        IPtr<IARU_YHBA_PYCJBGBSBInfo> head = PYCJHead(*mgr_, {}, year);
        for (const char* id : nsrids) head->GetDetails()->AddDetailItem(PYCJRow(*mgr_, *head, Staff(id).get()).get());
        head->SetSBZT(sbzt);
        head->SetSBLX(sblx);
        EXPECT_EQ(mgr_->SaveObject(head.get(), nullptr), 0) << Error();
        return head;
    }
    // The head as stored, with its rows.
    IPtr<IARU_YHBA_PYCJBGBSBInfo> Reloaded(IARU_YHBA_PYCJBGBSBInfo& head) {
        IPtr<IARU_YHBA_PYCJQueryCondition> condition = mgr_->NewQueryCondition();
        condition->SetWYSBH(head.GetWYSBH());
        condition->SetLoadDetails(true);
        IPtr<IARU_YHBA_PYCJBGBSBInfos> heads;
        EXPECT_EQ(mgr_->LoadObjects(heads, condition.get(), nullptr), 0) << Error();
        return heads && heads->GetCount() == 1 ? heads->GetSBInfo(0) : nullptr;
    }
    std::string Ids(IARU_YHBA_PYCJBGBSBInfo& head) {
        return Value(FormatSQL("SELECT group_concat(ID) FROM ARU_PYCJ_MXB WHERE WYSBH = %q", {head.GetWYSBH()}));
    }
    void FailOn(const char* table, const char* event) {
        install_->Exec(Format("CREATE TRIGGER refuse_%s BEFORE %s ON %s BEGIN SELECT RAISE(ABORT, 'refused'); END",
                              {std::string(event), std::string(event), std::string(table)}));
    }
};

TEST_F(PYCJStorage, AHeadIsStoredWithExactlyItsRows) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> head = Stored({"P1", "P1", "P2"});
    EXPECT_EQ(HeadValue(*head, "KJYWRID || '|' || PCSSND || '|' || BARS || '|' || SBZT || '|' || SBLX"),
              "7|2024|2|0|0");
    EXPECT_EQ(HeadValue(*head, "BASJ"), FormatDateTime("yyyy-mm-dd hh:nn:ss", head->GetBASJ()));
    // The head object keeps its own count.
    EXPECT_EQ(head->GetBARS(), 0);
    EXPECT_EQ(RowCount(*head), "3");
    EXPECT_EQ(Value(FormatSQL("SELECT NSRID || '|' || PQQXQ || '|' || PQQXZ || '|' || JNWSR || '|' || ZW FROM "
                              "ARU_PYCJ_MXB WHERE WYSBH = %q ORDER BY ID LIMIT 1",
                              {head->GetWYSBH()})),
              "P1|2023-07-01|2025-06-30|800|1");

    const std::string first = Ids(*head);
    ASSERT_EQ(mgr_->SaveObject(head.get(), nullptr), 0) << Error();
    EXPECT_EQ(RowCount(*head), "3");
    EXPECT_NE(Ids(*head), first);
    EXPECT_EQ(HeadValue(*head, "BARS"), "2");

    IPtr<IARU_YHBA_PYCJBGBSBInfo> loaded = Reloaded(*head);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetBARS(), 2);
    EXPECT_EQ(loaded->GetPCSSND(), "2024");
    IPtr<IARU_YHBA_PYCJDetailItems> rows = loaded->GetDetails();
    ASSERT_EQ(rows->GetCount(), 3);
    IPtr<IARU_YHBA_PYCJDetailItem> row = rows->GetDetailItem(0);
    EXPECT_GT(row->GetID(), 0);
    EXPECT_EQ(row->GetNsr().get(), Staff("P1").get());
    EXPECT_EQ(row->GetJNWSR(), Amount("800"));
    EXPECT_EQ(IsoDate(row->GetPQQXZ()), "2025-06-30");
    EXPECT_EQ(row->GetJWGZDWMC(), "某某美国有限公司");
    EXPECT_EQ(rows->GetDetailItem(2)->GetNsr().get(), Staff("P2").get());

    // Without rows the report is not kept.
    head->GetDetails()->Clear();
    ASSERT_EQ(mgr_->SaveObject(head.get(), nullptr), 0) << Error();
    EXPECT_EQ(HeadValue(*head, "count(*)"), "0");
    EXPECT_EQ(RowCount(*head), "0");
}

TEST_F(PYCJStorage, AFailingSaveLeavesTheStoredReport) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> head = Stored({"P1"});
    head->GetDetails()->AddDetailItem(PYCJRow(*mgr_, *head, nullptr).get());
    EXPECT_EQ(mgr_->SaveObject(head.get(), nullptr), -1);
    EXPECT_EQ(Code(), 1);
    EXPECT_EQ(Error(), "请选择纳税人。");
    EXPECT_EQ(RowCount(*head), "1");

    head->GetDetails()->Delete(1);
    head->GetDetails()->AddDetailItem(PYCJRow(*mgr_, *head, Staff("P2").get()).get());
    FailOn("ARU_PYCJ_SBB", "INSERT");
    EXPECT_EQ(mgr_->SaveObject(head.get(), nullptr), -1);
    EXPECT_EQ(Error(), "执行数据库操作失败，请联系主管税务机关。");
    EXPECT_EQ(RowCount(*head), "1");
    EXPECT_EQ(HeadValue(*head, "BARS"), "1");
    EXPECT_EQ(mgr_->SaveObject(nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "参数异常。");
}

TEST_F(PYCJStorage, ReportsAreListedByYearAndFoundByNumber) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> older = PYCJHead(*mgr_, {Staff("P1").get()});
    older->SetBASJ(TDateTime(EncodeDate(2024, 3, 1)));
    ASSERT_EQ(mgr_->SaveObject(older.get(), nullptr), 0) << Error();
    IPtr<IARU_YHBA_PYCJBGBSBInfo> newer = Stored({"P2"});
    Stored({"P1"}, 0, 0, "2023");

    IPtr<IARU_YHBA_PYCJQueryCondition> condition = mgr_->NewQueryCondition();
    condition->SetPCSSND("2024");
    IPtr<IARU_YHBA_PYCJBGBSBInfos> heads;
    ASSERT_EQ(mgr_->LoadObjects(heads, condition.get(), nullptr), 0) << Error();
    ASSERT_EQ(heads->GetCount(), 2);
    EXPECT_EQ(heads->GetSBInfo(0)->GetWYSBH(), newer->GetWYSBH());
    EXPECT_EQ(heads->GetSBInfo(1)->GetWYSBH(), older->GetWYSBH());
    EXPECT_EQ(heads->GetSBInfo(0)->GetDetails()->GetCount(), 0);
    condition->SetPCSSND("2019");
    ASSERT_EQ(mgr_->LoadObjects(heads, condition.get(), nullptr), 0);
    EXPECT_EQ(heads->GetCount(), 0);

    // Another agent's report is found by its number alone.
    GetGlobalKjywrInfo()->SetKJYWRID(8);
    IPtr<IARU_YHBA_PYCJBGBSBInfo> found;
    ASSERT_EQ(mgr_->LoadObject(older->GetWYSBH(), found, nullptr), 0) << Error();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetKJYWRID(), kYHBAAgent);
    EXPECT_EQ(IsoDate(found->GetBASJ()), "2024-03-01");
    EXPECT_EQ(found->GetDetails()->GetCount(), 0);
    ASSERT_EQ(mgr_->LoadObject("none", found, nullptr), 0);
    EXPECT_FALSE(found);
}

TEST_F(PYCJStorage, OnlyReportsNotFiledAreDeleted) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> one = Stored({"P1"});
    ASSERT_EQ(mgr_->DeleteObjects(Heads(*mgr_, {one}).get(), nullptr), 0) << Error();
    EXPECT_EQ(Code(), 1);
    EXPECT_EQ(Error(), "删除成功。");
    EXPECT_EQ(HeadValue(*one, "count(*)"), "0");
    EXPECT_EQ(RowCount(*one), "0");

    IPtr<IARU_YHBA_PYCJBGBSBInfo> a = Stored({"P1"}), b = Stored({"P2"});
    ASSERT_EQ(mgr_->DeleteObjects(Heads(*mgr_, {a, b}).get(), nullptr), 0) << Error();
    const std::string rule(51, '=');
    EXPECT_EQ(PYCJResultLines(*mgr_->GetLastError()),
              (std::vector<std::string>{rule, "共需删除【2】条记录，成功【2】条，失败【0】条：", rule}));

    IPtr<IARU_YHBA_PYCJBGBSBInfo> voided = Stored({"P1"}, 4), correction = Stored({"P1"}, 0, 1),
                                  failed = Stored({"P2"}, 3);
    ASSERT_EQ(mgr_->DeleteObjects(Heads(*mgr_, {voided, correction, failed}).get(), nullptr), 0) << Error();
    EXPECT_EQ(PYCJResultLines(*mgr_->GetLastError()),
              (std::vector<std::string>{
                  rule, "共需删除【3】条记录，成功【1】条，失败【2】条：", rule,
                  "备案时间为" + PYCJTime(*voided) + "的记录已申报，不可删除。",
                  "备案时间为" + PYCJTime(*correction) + "的记录当前为更正申报，不可删除。"}));
    EXPECT_EQ(HeadValue(*voided, "count(*)"), "1");
    EXPECT_EQ(HeadValue(*correction, "count(*)"), "1");
    EXPECT_EQ(HeadValue(*failed, "count(*)"), "0");
    EXPECT_EQ(mgr_->DeleteObjects(mgr_->NewSBInfos().get(), nullptr), 0);
}

TEST_F(PYCJStorage, AFailingDeleteRollsBackTheWholeCall) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> a = Stored({"P1"}), b = Stored({"P2"});
    install_->Exec(FormatSQL("CREATE TRIGGER refuse BEFORE DELETE ON ARU_PYCJ_SBB WHEN old.WYSBH = %q BEGIN SELECT "
                             "RAISE(ABORT, 'refused'); END",
                             {b->GetWYSBH()}));
    EXPECT_EQ(mgr_->DeleteObjects(Heads(*mgr_, {a, b}).get(), nullptr), -1);
    EXPECT_EQ(Error(), "执行数据库操作失败，请联系主管税务机关。");
    EXPECT_EQ(HeadValue(*a, "count(*)"), "1");
    EXPECT_EQ(RowCount(*a), "1");
}

TEST_F(PYCJStorage, OneReportIsDeletedWithTheSameGuards) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> filed = Stored({"P1"}, 2), open = Stored({"P2"});
    EXPECT_EQ(mgr_->DeleteObject(filed.get()), -1);
    EXPECT_EQ(Error(), "备案时间为" + PYCJTime(*filed) + "的记录已申报，不可删除。");
    EXPECT_EQ(HeadValue(*filed, "count(*)"), "1");
    EXPECT_EQ(mgr_->DeleteObject(open.get()), 0) << Error();
    EXPECT_EQ(Error(), "删除成功。");
    EXPECT_EQ(HeadValue(*open, "count(*)"), "0");
    EXPECT_EQ(mgr_->DeleteObject(nullptr), -1);
}

TEST_F(PYCJStorage, FiledPersonsStayWhenPersonsAreDeleted) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> head = Stored({"P1", "P2"});
    install_->Exec(FormatSQL("UPDATE ARU_PYCJ_MXB SET SBCS = 1 WHERE NSRID = 'P2' AND WYSBH = %q", {head->GetWYSBH()}));
    IPtr<IARU_YHBA_PYCJBGBSBInfo> loaded = Reloaded(*head);
    ASSERT_TRUE(loaded);
    IPtr<IARU_YHBA_PYCJDetailItems> rows = loaded->GetDetails();
    rows->AddDetailItem(PYCJRow(*mgr_, *head, Staff("P1").get()).get());  // never stored: ID -1
    ASSERT_EQ(mgr_->DeleteDetails(loaded.get(), rows.get(), nullptr), 0) << Error();
    EXPECT_EQ(PYCJResultLines(*mgr_->GetLastError()),
              (std::vector<std::string>{"姓名[李四]证件类型[居民身份证]证件号码[110105194912310041]已申报，不可删除。"}));
    EXPECT_EQ(RowCount(*head), "1");
    EXPECT_EQ(HeadValue(*head, "BARS"), "1");
    // The rows in memory stay.
    EXPECT_EQ(rows->GetCount(), 3);

    install_->Exec("UPDATE ARU_PYCJ_MXB SET SBCS = 0");
    loaded = Reloaded(*head);
    ASSERT_EQ(mgr_->DeleteDetails(loaded.get(), loaded->GetDetails().get(), nullptr), 0) << Error();
    EXPECT_EQ(Code(), 1);
    EXPECT_EQ(Error(), "删除数据成功。");
    EXPECT_EQ(HeadValue(*head, "count(*)"), "0");
    EXPECT_EQ(mgr_->DeleteDetails(head.get(), mgr_->NewDetailItems().get(), nullptr), -1);
    EXPECT_EQ(Error(), "参数异常。");
}

}  // namespace
}  // namespace kv::test
