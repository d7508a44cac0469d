// The cash-reward filings as stored: the written forms, replacing and
// deleting a filing, failed statements leaving nothing, lists stored all
// or none, renumbering, and loading the current agent's month.
#include "KJCGZHXJTestEnv.h"
#include "f_ARU_YHBA_KJCGZHXJManager.h"

namespace kv::test {
namespace {

class KJCGZHXJStorage : public KJCGZHXJTest {
protected:
    std::string Count(const char* table, const std::string& wysbh) {
        return install_->Value(FormatSQL("SELECT count(*) FROM %s WHERE WYSBH=%q", {std::string(table), wysbh}));
    }
    std::string Stored(const std::string& wysbh) {
        return Count("ARU_KJCGZHXJJLBASBB", wysbh) + "," + Count("ARU_KJCGZHXJJLBAMXB", wysbh);
    }
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfos> Load() {
        IPtr<IARU_YHBA_KJCGZHXJJLBASBInfos> heads;
        EXPECT_EQ(mgr_->LoadObjects(heads, nullptr), 0) << Error();
        return heads;
    }
    void Refuse(const char* table, const std::string& when) {
        install_->Exec(std::string("CREATE TRIGGER refuse BEFORE INSERT ON ") + table + " WHEN " + when +
                       " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
};

TEST_F(KJCGZHXJStorage, AFilingIsStoredInItsFormsAndLoadsBack) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {Staff("P1").get(), Staff("P2").get()});
    head->SetQDZHSRJE(Amount("100"));
    head->SetKJYWRLXBZ("备注");
    head->SetBABH("BA1");
    head->SetYBLSH("Y1");
    head->SetFKXX("反馈");
    head->SetSBZT(2);
    head->GetItems()->GetXJJLItem(0)->SetXJJLJE(Amount("100"));
    head->GetItems()->GetXJJLItem(1)->SetXJJLJE(Amount("2.345"));
    ASSERT_EQ(mgr_->SaveObject(head.get(), ""), 0) << Error();
    EXPECT_EQ(install_->Value(FormatSQL("SELECT QDZHSRJE || '|' || KJYWRID || '|' || SBZT || '|' || ZHFS FROM "
                                        "ARU_KJCGZHXJJLBASBB WHERE WYSBH=%q",
                                        {head->GetWYSBH()})),
              "100|7|2|1");
    EXPECT_EQ(install_->Value(FormatSQL("SELECT group_concat(NSRID || ':' || XJJLJE || ':' || XJJLHQSJ, ';') FROM "
                                        "ARU_KJCGZHXJJLBAMXB WHERE WYSBH=%q",
                                        {head->GetWYSBH()})),
              "P1:100:2024-01-15;P2:2.35:2024-01-15");

    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfos> heads = Load();
    ASSERT_EQ(heads->GetCount(), 1);
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> loaded = heads->GetSBInfo(0);
    for (int i = 0; i < head->GetPropCount(); ++i)
        EXPECT_EQ(loaded->GetPropAsText(i), head->GetPropAsText(i)) << head->GetPropName(i);
    ASSERT_EQ(loaded->GetItemCount(), 2);
    IPtr<IARU_YHBA_KJCGZHXJJLBAItem> row = loaded->GetItems()->GetXJJLItem(1);
    EXPECT_EQ(row->GetNsr()->GetXM(), "李四");
    EXPECT_EQ(row->GetXJJLJE(), Amount("2.35"));
    EXPECT_EQ(row->GetWYSBH(), head->GetWYSBH());

    // Stored again, the filing replaces its rows.
    loaded->GetItems()->Delete(1);
    ASSERT_EQ(mgr_->SaveObject(loaded.get(), "SAVETYPE=UPDATE;"), 0) << Error();
    EXPECT_EQ(Stored(head->GetWYSBH()), "1,1");
}

TEST_F(KJCGZHXJStorage, DeletingRemovesOnlyItsOwnFiling) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> never = RewardHead(*mgr_, {Staff("P1").get()});
    EXPECT_EQ(mgr_->SaveObject(never.get(), "SAVETYPE=DELETE;"), 0) << Error();
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {Staff("P1").get()});
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> alone = RewardHead(*mgr_, {});
    ASSERT_EQ(mgr_->SaveObjects(Heads(*mgr_, {head, alone}).get()), 0) << Error();
    EXPECT_EQ(Stored(alone->GetWYSBH()), "1,0");
    ASSERT_EQ(mgr_->SaveObject(head.get(), "SAVETYPE=DELETE;"), 0) << Error();
    EXPECT_EQ(Stored(head->GetWYSBH()), "0,0");
    EXPECT_EQ(Stored(alone->GetWYSBH()), "1,0");
    EXPECT_EQ(mgr_->SaveObject(nullptr, ""), -1);
}

TEST_F(KJCGZHXJStorage, AFailedStatementLeavesNothingOfTheCall) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {Staff("P1").get(), Staff("P2").get()});
    ASSERT_EQ(mgr_->SaveObject(head.get(), ""), 0) << Error();
    head->GetItems()->GetXJJLItem(1)->SetXJJLHQSJ("坏");
    Refuse("ARU_KJCGZHXJJLBAMXB", "NEW.XJJLHQSJ='坏'");
    EXPECT_EQ(mgr_->SaveObject(head.get(), ""), -1);
    EXPECT_EQ(Code(), 1000002);
    EXPECT_EQ(Error(), "执行数据库操作失败，请联系主管税务机关。");
    // The filing stored before is kept whole.
    EXPECT_EQ(Stored(head->GetWYSBH()), "1,2");
    EXPECT_EQ(install_->Value(FormatSQL("SELECT count(*) FROM ARU_KJCGZHXJJLBAMXB WHERE XJJLHQSJ='坏'", {})), "0");
}

TEST_F(KJCGZHXJStorage, AListIsStoredWhollyOrNotAtAll) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> first = RewardHead(*mgr_, {Staff("P1").get()});
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> second = RewardHead(*mgr_, {Staff("P2").get()});
    Refuse("ARU_KJCGZHXJJLBASBB", FormatSQL("NEW.WYSBH=%q", {second->GetWYSBH()}));
    EXPECT_EQ(mgr_->SaveObjects(Heads(*mgr_, {first, second}).get()), -1);
    EXPECT_EQ(Code(), 1000002);
    EXPECT_EQ(Stored(first->GetWYSBH()), "0,0");
    EXPECT_EQ(Stored(second->GetWYSBH()), "0,0");
    EXPECT_EQ(mgr_->SaveObjects(nullptr), -1);
    EXPECT_EQ(mgr_->SaveObjects(mgr_->NewSBInfos().get()), 0);
}

TEST_F(KJCGZHXJStorage, ANewNumberLeavesTheRecordNumbersAndStatus) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {Staff("P1").get(), Staff("P2").get()});
    head->SetYBLSH("Y1");
    head->SetSBZT(3);
    ASSERT_EQ(mgr_->SaveObject(head.get(), ""), 0) << Error();
    const std::string former = head->GetWYSBH(), sbjlh = head->GetSBJLH();
    auto* impl = dynamic_cast<TARU_YHBA_KJCGZHXJJLBAManager*>(mgr_.get());
    ASSERT_TRUE(impl);
    ASSERT_EQ(impl->ChangeWYSBH(*head), 0) << Error();
    EXPECT_EQ(Stored(former), "0,0");
    EXPECT_NE(head->GetWYSBH(), former);
    for (int i = 0; i < head->GetItemCount(); ++i)
        EXPECT_EQ(head->GetItems()->GetXJJLItem(i)->GetWYSBH(), head->GetWYSBH());
    EXPECT_EQ(head->GetSBJLH(), sbjlh);
    EXPECT_EQ(head->GetYBLSH(), "Y1");
    EXPECT_EQ(head->GetSBZT(), 3);
}

TEST_F(KJCGZHXJStorage, OnlyTheCurrentAgentsMonthLoads) {
    EXPECT_EQ(Load()->GetCount(), 0);
    install_->Exec(
        "INSERT INTO ARU_KJCGZHXJJLBASBB (KJYWRID, WYSBH, SDYF, SBJLH, SBZT, QDZHSRJE) VALUES (7, 'A', '202402', "
        "'DR1', 2, 12.5), (7, 'B', '202401', 'DR2', 0, 1), (8, 'C', '202402', 'DR3', 0, 1)");
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfos> heads = mgr_->NewSBInfos();
    heads->AddSBInfo(mgr_->NewSBInfo().get());
    ASSERT_EQ(mgr_->LoadObjects(heads, nullptr), 0) << Error();
    ASSERT_EQ(heads->GetCount(), 1);
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = heads->GetSBInfo(0);
    EXPECT_EQ(head->GetWYSBH(), "A");
    EXPECT_EQ(head->GetSBJLH(), "DR1");
    EXPECT_EQ(head->GetSBZT(), 2);
    EXPECT_EQ(head->GetQDZHSRJE(), Amount("12.5"));
    EXPECT_EQ(head->GetBASJ(), "");
}

TEST_F(KJCGZHXJStorage, AFailedQueryLeavesOutTheHeadWhoseRowsWereNotRead) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {Staff("P1").get()});
    ASSERT_EQ(mgr_->SaveObject(head.get(), ""), 0) << Error();
    install_->Exec("DROP TABLE ARU_KJCGZHXJJLBAMXB");
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfos> heads;
    EXPECT_EQ(mgr_->LoadObjects(heads, nullptr), -1);
    EXPECT_EQ(Code(), 1000002);
    EXPECT_EQ(Error(), "执行数据库操作失败，请联系主管税务机关。");
    ASSERT_TRUE(heads);
    EXPECT_EQ(heads->GetCount(), 0);
}

TEST_F(KJCGZHXJStorage, APersonWhoLeftTheRegisterKeepsTheLinkAndFailsTheCheck) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {Staff("P1").get()});
    ASSERT_EQ(mgr_->SaveObject(head.get(), ""), 0) << Error();
    install_->Exec("UPDATE ARU_KJCGZHXJJLBAMXB SET NSRID='GONE'");
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> loaded = Load()->GetSBInfo(0);
    ASSERT_TRUE(loaded);
    IPtr<IARU_YHBA_KJCGZHXJJLBAItem> row = loaded->GetItems()->GetXJJLItem(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetNsr()->GetXM(), "");
    EXPECT_EQ(row->GetNsr()->GetNSRID(), "GONE");
    EXPECT_EQ(mgr_->VerifyObject(loaded.get()), -1);
    EXPECT_EQ(Error(), "序号【1】:姓名不能为空\r\n");
    ASSERT_EQ(mgr_->SaveObject(loaded.get(), ""), 0) << Error();
    EXPECT_EQ(install_->Value("SELECT NSRID FROM ARU_KJCGZHXJJLBAMXB"), "GONE");
}

}  // namespace
}  // namespace kv::test
