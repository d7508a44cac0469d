// The award filings as stored: the written forms, replacing and deleting a
// filing, lists saved all or none, loading the current agent's month, and
// the checks of a whole filing.
#include "KJCGBATestEnv.h"

namespace kv::test {
namespace {

class KJCGBAStorage : public KJCGBATest {
protected:
    std::string Count(const char* table, const std::string& wysbh) {
        return install_->Value(FormatSQL("SELECT count(*) FROM %s WHERE WYSBH=%q", {std::string(table), wysbh}));
    }
    IPtr<IARU_YHBA_KJCGBASBInfos> Load() {
        IPtr<IARU_YHBA_KJCGBASBInfos> heads;
        EXPECT_EQ(mgr_->LoadObjects(heads, nullptr), 0) << mgr_->GetLastError()->GetErrorMsg();
        return heads;
    }
};

TEST_F(KJCGBAStorage, AFilingIsStoredInItsFormsAndLoadsBack) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = AwardHead(*mgr_, {Staff("P1").get(), Staff("P2").get()}, 2);
    IPtr<IARU_YHBA_KJCGBAHJRYItem> first = head->GetHJRYItems()->GetHJRYItem(0);
    first->SetHJJE(Amount("2.345"));
    first->SetGFSL(2.0 / 3);
    first->SetCZBL(1.0 / 3);
    head->GetHJRYItems()->GetHJRYItem(1)->SetHJSJ(TDateTime(kEmptyDate));
    head->SetBABH("BA1");
    ASSERT_EQ(mgr_->SaveObject(head.get(), ""), 0) << Error();
    const std::string key = FormatSQL("WYSBH=%q AND NSRID='P1'", {head->GetWYSBH()});
    EXPECT_EQ(install_->Value("SELECT HJJE || '|' || GFSL || '|' || CZBL || '|' || HJSJ FROM ARU_KJCGBA_HJRYB WHERE " +
                              key),
              "2.35|0.666667|0.333333|2024-01-15");
    EXPECT_EQ(install_->Value(FormatSQL("SELECT BARS || '|' || KJYWRID || '|' || BASJ FROM ARU_KJCGBASBB WHERE WYSBH=%q",
                                        {head->GetWYSBH()})),
              "2|7|" + FormatDateTime("yyyy-mm-dd hh:nn:ss", head->GetBASJ()));

    IPtr<IARU_YHBA_KJCGBASBInfos> heads = Load();
    ASSERT_EQ(heads->GetCount(), 1);
    IPtr<IARU_YHBA_KJCGBASBInfo> loaded = heads->GetSBInfo(0);
    EXPECT_EQ(loaded->GetWYSBH(), head->GetWYSBH());
    EXPECT_EQ(loaded->GetSBJLH(), head->GetSBJLH());
    EXPECT_EQ(loaded->GetBABH(), "BA1");
    EXPECT_EQ(loaded->GetLXR(), "王会计");
    ASSERT_EQ(loaded->GetHJRYItems()->GetCount(), 2);
    ASSERT_EQ(loaded->GetJBQKItems()->GetCount(), 2);
    IPtr<IARU_YHBA_KJCGBAHJRYItem> person = loaded->GetHJRYItems()->GetHJRYItem(0);
    EXPECT_EQ(person->GetNsr()->GetXM(), "张三");
    EXPECT_EQ(person->GetHJJE(), Amount("2.35"));
    EXPECT_DOUBLE_EQ(person->GetGFSL(), 0.666667);
    EXPECT_EQ(IsoDate(person->GetHJSJ()), "2024-01-15");
    EXPECT_EQ(loaded->GetHJRYItems()->GetHJRYItem(1)->GetHJSJ().Value, kEmptyDate);
    EXPECT_EQ(loaded->GetJBQKItems()->GetJBQKItem(1)->GetKJCGMC(), "一种电池");

    // Stored again, the filing replaces its rows.
    loaded->GetHJRYItems()->Delete(1);
    ASSERT_EQ(mgr_->SaveObject(loaded.get(), "SAVETYPE=UPDATE;"), 0) << Error();
    EXPECT_EQ(Count("ARU_KJCGBA_HJRYB", head->GetWYSBH()), "1");
    EXPECT_EQ(Count("ARU_KJCGBASBB", head->GetWYSBH()), "1");
}

TEST_F(KJCGBAStorage, DeletingRemovesTheHeadAndItsChildrenOnly) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = AwardHead(*mgr_, {Staff("P1").get()});
    IPtr<IARU_YHBA_KJCGBASBInfo> other = AwardHead(*mgr_, {Staff("P2").get()});
    ASSERT_EQ(mgr_->SaveObjects(Heads(*mgr_, {head, other}).get(), "SAVETYPE=INSERT;", nullptr), 0) << Error();
    ASSERT_EQ(mgr_->SaveObject(head.get(), "SAVETYPE=DELETE;"), 0) << Error();
    for (const char* table : {"ARU_KJCGBASBB", "ARU_KJCGBA_HJRYB", "ARU_KJCGBA_JBQKB"}) {
        EXPECT_EQ(Count(table, head->GetWYSBH()), "0") << table;
        EXPECT_EQ(Count(table, other->GetWYSBH()), "1") << table;
    }
    EXPECT_EQ(mgr_->SaveObject(nullptr, ""), -1);
}

TEST_F(KJCGBAStorage, AChildOfAnotherNumberIsNotFoundOnReload) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = AwardHead(*mgr_, {Staff("P1").get(), Staff("P2").get()});
    head->GetHJRYItems()->GetHJRYItem(1)->SetWYSBH("ELSEWHERE");
    ASSERT_EQ(mgr_->SaveObject(head.get(), ""), 0) << Error();
    EXPECT_EQ(Count("ARU_KJCGBA_HJRYB", "ELSEWHERE"), "1");
    IPtr<IARU_YHBA_KJCGBASBInfos> heads = Load();
    ASSERT_EQ(heads->GetCount(), 1);
    EXPECT_EQ(heads->GetSBInfo(0)->GetHJRYItems()->GetCount(), 1);
}

TEST_F(KJCGBAStorage, AListIsStoredWhollyOrNotAtAll) {
    EXPECT_EQ(mgr_->SaveObjects(mgr_->NewSBInfos().get(), "", nullptr), -1);
    EXPECT_EQ(mgr_->SaveObjects(nullptr, "", nullptr), -1);
    IPtr<IARU_YHBA_KJCGBASBInfo> first = AwardHead(*mgr_, {Staff("P1").get()});
    IPtr<IARU_YHBA_KJCGBASBInfo> second = AwardHead(*mgr_, {Staff("P2").get()});
    install_->Exec(FormatSQL("CREATE TRIGGER refuse BEFORE INSERT ON ARU_KJCGBASBB WHEN NEW.WYSBH=%q "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                             {second->GetWYSBH()}));
    EXPECT_EQ(mgr_->SaveObjects(Heads(*mgr_, {first, second}).get(), "", nullptr), -1);
    EXPECT_EQ(mgr_->GetLastError()->GetErrorCode(), 1000002);
    EXPECT_EQ(Error(), "执行数据库操作失败，请联系主管税务机关。");
    for (const auto& head : {first, second})
        for (const char* table : {"ARU_KJCGBASBB", "ARU_KJCGBA_HJRYB", "ARU_KJCGBA_JBQKB"})
            EXPECT_EQ(Count(table, head->GetWYSBH()), "0") << table;
    // A failed replacement keeps the stored filing.
    ASSERT_EQ(mgr_->SaveObject(first.get(), ""), 0) << Error();
    second->SetWYSBH(first->GetWYSBH());
    second->GetHJRYItems()->GetHJRYItem(0)->SetWYSBH(first->GetWYSBH());
    second->GetJBQKItems()->GetJBQKItem(0)->SetWYSBH(first->GetWYSBH());
    second->GetJBQKItems()->GetJBQKItem(0)->SetKJCGMC("坏");
    install_->Exec("DROP TRIGGER refuse");
    install_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON ARU_KJCGBA_JBQKB WHEN NEW.KJCGMC='坏' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(mgr_->SaveObject(second.get(), ""), -1);
    EXPECT_EQ(Count("ARU_KJCGBA_JBQKB", first->GetWYSBH()), "1");
    EXPECT_EQ(install_->Value(FormatSQL("SELECT NSRID FROM ARU_KJCGBA_HJRYB WHERE WYSBH=%q", {first->GetWYSBH()})),
              "P1");
}

TEST_F(KJCGBAStorage, OnlyTheCurrentAgentsMonthLoads) {
    EXPECT_EQ(Load()->GetCount(), 0);
    install_->Exec(
        "INSERT INTO ARU_KJCGBASBB (KJYWRID, WYSBH, SDYF, SBJLH, SBZT, BASJ) VALUES (7, 'A', '202402', 'DR1', 2, "
        "'2024-02-03 10:11:12'), (7, 'B', '202401', 'DR2', 0, NULL), (8, 'C', '202402', 'DR3', 0, NULL)");
    IPtr<IARU_YHBA_KJCGBASBInfos> heads = mgr_->NewSBInfos();
    heads->AddSBInfo(mgr_->NewSBInfo().get());
    ASSERT_EQ(mgr_->LoadObjects(heads, nullptr), 0);
    ASSERT_EQ(heads->GetCount(), 1);
    EXPECT_EQ(heads->GetSBInfo(0)->GetWYSBH(), "A");
    EXPECT_EQ(heads->GetSBInfo(0)->GetSBZT(), 2);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", heads->GetSBInfo(0)->GetBASJ()), "2024-02-03 10:11:12");
}

TEST_F(KJCGBAStorage, APersonWhoLeftTheRegisterKeepsTheLinkAndFailsTheCheck) {
    install_->Exec(
        "INSERT INTO ARU_KJCGBASBB (KJYWRID, WYSBH, SDYF, SBJLH, LXDZ, LXR, LXDH) VALUES (7, 'A', '202402', 'DR1', "
        "'地址', '王', '010')");
    install_->Exec(
        "INSERT INTO ARU_KJCGBA_HJRYB (KJYWRID, WYSBH, NSRID, ZW, HJSJ, GFSL, CZBL, SJDWMC, HJJE) VALUES "
        "(7, 'A', 'GONE', '工程师', '2024-01-15', 10, 0.5, '单位', 100)");
    install_->Exec("INSERT INTO ARU_KJCGBA_JBQKB (KJYWRID, WYSBH, KJCGMC, JBQKSM) VALUES (7, 'A', '电池', '专利')");
    IPtr<IARU_YHBA_KJCGBASBInfo> head = Load()->GetSBInfo(0);
    ASSERT_TRUE(head);
    IPtr<IARU_YHBA_KJCGBAHJRYItem> person = head->GetHJRYItems()->GetHJRYItem(0);
    ASSERT_TRUE(person);
    EXPECT_EQ(person->GetNsr()->GetXM(), "");
    EXPECT_EQ(person->GetNsr()->GetNSRID(), "GONE");
    EXPECT_EQ(mgr_->VerifyObject(head.get()), -1);
    EXPECT_EQ(Error(), "序号【1】:姓名不能为空\r\n");
    ASSERT_EQ(mgr_->SaveObject(head.get(), ""), 0) << Error();
    EXPECT_EQ(install_->Value("SELECT NSRID FROM ARU_KJCGBA_HJRYB WHERE WYSBH='A'"), "GONE");
}

TEST_F(KJCGBAStorage, AFilingsCheckReportsEveryFailedRecord) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = AwardHead(*mgr_, {Staff("P1").get(), Staff("P2").get(), Staff("P3").get()});
    EXPECT_EQ(mgr_->VerifyObject(head.get()), 0) << Error();
    head->GetHJRYItems()->GetHJRYItem(0)->SetZW("");
    head->GetHJRYItems()->GetHJRYItem(2)->SetHJJE(Currency());
    head->GetJBQKItems()->GetJBQKItem(0)->SetKJCGMC("");
    EXPECT_EQ(mgr_->VerifyObject(head.get()), -1);
    EXPECT_EQ(Error(), "序号【1】:职务不能为空。\r\n序号【3】:获奖金额不能为空。\r\n序号【1】:科技成果名称不能空。\r\n");
    head->GetJBQKItems()->Clear();
    EXPECT_EQ(mgr_->VerifyObject(head.get()), -1);
    EXPECT_EQ(Error(), "科技成果基本情况不能为空。");

    struct TCase {
        void (*Change)(IARU_YHBA_KJCGBASBInfo&);
        const char* Message;
    } cases[] = {
        {[](IARU_YHBA_KJCGBASBInfo& h) { h.SetLXDZ(""); }, "联系地址不能为空。"},
        {[](IARU_YHBA_KJCGBASBInfo& h) { h.SetLXR(""); }, "联系人不能为空。"},
        {[](IARU_YHBA_KJCGBASBInfo& h) { h.SetLXDH(""); }, "电话不能为空。"},
        {[](IARU_YHBA_KJCGBASBInfo& h) { h.GetHJRYItems()->Clear(); }, "获奖人员基本情况不能为空。"},
    };
    for (const TCase& c : cases) {
        IPtr<IARU_YHBA_KJCGBASBInfo> h = AwardHead(*mgr_, {Staff("P1").get()});
        c.Change(*h);
        EXPECT_EQ(mgr_->VerifyObject(h.get()), -1);
        EXPECT_EQ(Error(), c.Message);
    }
}

}  // namespace
}  // namespace kv::test
