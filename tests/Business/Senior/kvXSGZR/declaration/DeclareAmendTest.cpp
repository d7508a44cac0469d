// Starting and revoking the amendment of a filed XSGZR return over a scratch
// installation: the amendment version, the month's income rows backed up
// into their twin and put back row for row, the question before it, all or
// nothing on a failing write, and the normal return behind an amendment.
#include "UI/HeadlessUI.h"
#include "XSGZRDeclareTestEnv.h"

namespace kv::test {
namespace {

class XSGZRAmend : public XSGZRDeclare {
protected:
    void SetUp() override {
        XSGZRDeclare::SetUp();
        // Rows of another agent and of another month, in both tables, that
        // no amendment of agent 7's March may touch.
        for (const char* table : {"ARU_FLSD_XSGZRSDB", "ARU_FLSD_XSGZRSDBBG"})
            install_->Exec(std::string("INSERT INTO ") + table +
                           " (KJYWRID, WYID, NSRID, SDYF, SRE) VALUES (8, 'O-" + table + "', 'P1', '202103', 1), "
                           "(7, 'F-" + table + "', 'P1', '202102', 2)");
        // A backup left by an earlier amendment of the month.
        install_->Exec("INSERT INTO ARU_FLSD_XSGZRSDBBG (KJYWRID, WYID, NSRID, SDYF, SRE) VALUES "
                       "(7, 'STALE', 'P1', '202103', 3)");
    }
    std::string Month(const char* table) { return Table(table, "KJYWRID = 7 AND SDYF = '202103'"); }
    std::string Others(const char* table) { return Table(table, "NOT (KJYWRID = 7 AND SDYF = '202103')"); }
    static void SkipQuestion() { kvhost::ServiceFactory()->GetSharedValues()->SetValue("XSG_AMEND_SKIPTIP", "1"); }
};

TEST_F(XSGZRAmend, AnAmendmentOfAnAcceptedReturnIsTheNextVersionOverABackupOfTheRows) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    const std::string sblsh = r->GetSBLSH(), version1 = Table("ARU_FLSD_XSGZR_SBZB", "SBCS = 1");
    const std::string rows = Month("ARU_FLSD_XSGZRSDB"), others = Others("ARU_FLSD_XSGZRSDBBG");
    kvhost::QueueUIAnswer("yes");
    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Asked("AskYesNo"), 1);

    EXPECT_EQ(r->GetSBCS(), 2);
    EXPECT_EQ(r->GetSBLX(), 1);
    EXPECT_EQ(r->GetYSBLSH(), sblsh);
    EXPECT_EQ(Marks(*r), "0/0/0");
    EXPECT_EQ(r->GetZFBZ(), -2);
    EXPECT_EQ(r->GetYBLSH() + r->GetSBLSH() + r->GetSBXH() + r->GetSBFKXX() + r->GetKKFKXX(), "");
    EXPECT_NE(r->GetWYSBH().find("_1_02"), std::string::npos) << r->GetWYSBH();
    EXPECT_EQ(r->GetKJYF(), FormatDateTime("yyyymm", Now()));
    EXPECT_EQ(r->GetSRE(), Money("31500"));
    EXPECT_EQ(StoredOf("SBLX || '/' || SBBZ || SBFKBZ || KKFKBZ || '/' || ZFBZ || '/' || YSBLSH", 2),
              "1/000/-2/" + sblsh);
    EXPECT_EQ(Table("ARU_FLSD_XSGZR_SBZB", "SBCS = 1"), version1) << "the filed version stays";

    // The twin holds the month's rows as they are, the stale backup gone.
    EXPECT_EQ(Month("ARU_FLSD_XSGZRSDBBG"), rows);
    EXPECT_EQ(Month("ARU_FLSD_XSGZRSDB"), rows);
    EXPECT_EQ(Others("ARU_FLSD_XSGZRSDBBG"), others);
    EXPECT_EQ(install_->Count("RZB", "CZNR = '所得月份[202103]报表类别[限售股转让所得]：启动更正。'"), 1);
    EXPECT_EQ(install_->Count("RZB", "CZNR LIKE 'ID[7]%所得月份[202103]报表类别[限售股转让所得]：启动更正。'"), 1);

    // The month's current record is the amendment, to be filed.
    EXPECT_EQ(Record()->GetSBCS(), 2);
    EXPECT_FALSE(manager_->IsDeclared());
}

TEST_F(XSGZRAmend, ANoLeavesEveryTableAsItWasTheSharedValueSkipsTheQuestion) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    const std::string before = Tables();
    kvhost::QueueUIAnswer("no");
    EXPECT_EQ(manager_->StartAmend(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "");
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(r->GetSBCS(), 1);

    SkipQuestion();
    kvhost::ClearUIRecords();
    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Asked("AskYesNo"), 0);
    EXPECT_EQ(r->GetSBCS(), 2);
}

TEST_F(XSGZRAmend, AWriteThatFailsMidwayLeavesEveryTableAsItWas) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    SkipQuestion();
    const std::string before = Tables();
    const int logs = install_->Count("RZB");
    struct TCase {
        const char* Table;
        const char* When;
    };
    for (const TCase& c : {TCase{"ARU_FLSD_XSGZRSDBBG", "1"}, TCase{"ARU_FLSD_XSGZR_SBZB", "NEW.SBCS = 2"}}) {
        Trigger(c.Table, c.When);
        EXPECT_EQ(manager_->StartAmend(r.get(), nullptr), -1) << c.Table;
        EXPECT_EQ(Error(), "执行数据库操作失败，请联系主管税务机关。") << c.Table;
        EXPECT_EQ(Tables(), before) << c.Table;
        EXPECT_EQ(install_->Count("RZB"), logs) << c.Table;
        EXPECT_EQ(r->GetSBCS(), 1) << c.Table;
        EXPECT_EQ(r->GetSBLX(), 0) << c.Table;
        DropTrigger(c.Table);
    }

    // Inside a caller's transaction the amendment is one level of it.
    IPtr<IDBMechanism> db = install_->DB();
    {
        TDBTransaction outer(db.get());
        ASSERT_TRUE(outer.Began());
        ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
        EXPECT_EQ(StoredOf("SBLX", 2), "1");
    }
    EXPECT_EQ(Tables(), before) << "the caller rolled it back";
}

TEST_F(XSGZRAmend, ARevokedAmendmentPutsTheRowsBackRowForRow) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    SkipQuestion();
    const std::string rows = Month("ARU_FLSD_XSGZRSDB"), version1 = Table("ARU_FLSD_XSGZR_SBZB", "SBCS = 1");
    const std::string otherRows = Others("ARU_FLSD_XSGZRSDB"), otherBackups = Others("ARU_FLSD_XSGZRSDBBG");
    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    // The clerk changes the month.
    install_->Exec("UPDATE ARU_FLSD_XSGZRSDB SET SRE = 99, XM = '改' WHERE WYID = 'W1'");
    install_->Exec("DELETE FROM ARU_FLSD_XSGZRSDB WHERE WYID = 'W2'");
    AddRow({.Shares = 5});
    ASSERT_NE(Month("ARU_FLSD_XSGZRSDB"), rows);

    // A restore that fails takes nothing with it.
    const std::string amended = Tables();
    Trigger("ARU_FLSD_XSGZRSDB");
    EXPECT_EQ(manager_->RevokeAmend(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "执行数据库操作失败，请联系主管税务机关。");
    EXPECT_EQ(Tables(), amended);
    EXPECT_EQ(r->GetSBCS(), 2);
    DropTrigger("ARU_FLSD_XSGZRSDB");

    ASSERT_EQ(manager_->RevokeAmend(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Month("ARU_FLSD_XSGZRSDB"), rows);
    EXPECT_EQ(Month("ARU_FLSD_XSGZRSDBBG"), "");
    EXPECT_EQ(install_->Count("ARU_FLSD_XSGZR_SBZB", "SBCS = 2"), 0);
    EXPECT_EQ(Table("ARU_FLSD_XSGZR_SBZB", "SBCS = 1"), version1);
    EXPECT_EQ(r->GetSBCS(), 1);
    EXPECT_EQ(Marks(*r), "2/3/0");
    EXPECT_EQ(Others("ARU_FLSD_XSGZRSDB"), otherRows);
    EXPECT_EQ(Others("ARU_FLSD_XSGZRSDBBG"), otherBackups);
    EXPECT_EQ(install_->Count("RZB", "CZNR LIKE 'ID[7]%：撤销更正。'"), 1);
    EXPECT_EQ(Record()->GetSBCS(), 1);
}

TEST_F(XSGZRAmend, TheOperationsGuardTheirRecord) {
    struct TCase {
        const char* Name;
        int (IARU_DeclareManager::*Operation)(IARU_DeclareInfo*, IProgressView*);
        const char* Missing;
        const char* MissingLog;
    };
    const TCase cases[] = {
        {"InvalidDeclare", &IARU_DeclareManager::InvalidDeclare, "作废申报参数异常。",
         "TARU_XSGZR_DeclareManager.InvalidDeclare ADeclareInfo = nil，提示：作废申报参数异常。"},
        {"StartAmend", &IARU_DeclareManager::StartAmend, "启动更正参数异常，请联系主管税务机关。",
         "TARU_XSGZR_DeclareManager.StartAmend ADeclareInfo = nil，提示：启动更正参数异常，请联系主管税务机关。"},
        {"RevokeAmend", &IARU_DeclareManager::RevokeAmend, "撤销更正参数异常，请联系服务主管税务机关。",
         "TARU_XSGZR_DeclareManager.RevokeAmend ADeclareInfo = nil，提示：撤销更正参数异常，请联系服务主管税务机关。"},
        {"GetTaxPaymentResult", &IARU_DeclareManager::GetTaxPaymentResult, "参数异常。",
         "TARU_XSGZR_DeclareManager.GetTaxPaymentResult ADeclareInfo未实现限售股申报信息类型。"},
    };
    IARU_DeclareManager& m = *manager_;
    IPtr<TARU_DeclareInfo> other = New<TARU_DeclareInfo>();
    other->SetSDYF("202103");
    for (const TCase& c : cases) {
        EXPECT_EQ((m.*c.Operation)(nullptr, nullptr), -1) << c.Name;
        EXPECT_EQ(Error(), c.Missing) << c.Name;
        EXPECT_TRUE(LogHas(c.MissingLog)) << c.Name;
        EXPECT_EQ((m.*c.Operation)(other.get(), nullptr), -1) << c.Name;
        EXPECT_EQ(Error(), "参数异常。") << c.Name;
    }

    // A month not yet filed may be neither amended nor invalidated, and a
    // normal return not revoked.
    AddRow({});
    IPtr<IARU_DeclareInfo> r = Record();
    EXPECT_EQ(manager_->StartAmend(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "当前申报记录不可执行更正操作。");
    EXPECT_EQ(manager_->InvalidDeclare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "当前申报记录不可执行作废操作。");
    EXPECT_EQ(manager_->RevokeAmend(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "当前所得月份申报数据不可执行撤销更正操作。");
    EXPECT_TRUE(LogHas("不可执行【daRevokeAmend】操作"));
    EXPECT_EQ(Asked("AskYesNo"), 0);
    EXPECT_TRUE(sim_.Received().empty());
}

TEST_F(XSGZRAmend, AugustTwentyNineteenIsRefusedSaveForARevocation) {
    // An accepted normal return of 201908 and its amendment.
    IPtr<IARU_DeclareInfo> filed = manager_->NewDeclareInfo();
    filed->SetKJYWRID(7);
    filed->SetSDYF("201908");
    filed->SetSBCS(1);
    filed->SetSBBZ(2);
    filed->SetSBFKBZ(3);
    ASSERT_EQ(manager_->SaveDeclareInfo(filed.get()), 0) << Error();
    for (auto op : {&IARU_DeclareManager::InvalidDeclare, &IARU_DeclareManager::StartAmend,
                    &IARU_DeclareManager::GetTaxPaymentResult}) {
        EXPECT_EQ(((*manager_).*op)(filed.get(), nullptr), -1);
        EXPECT_EQ(Error(), "系统当前不支持2019年8月及之前属期的申报表操作。");
    }
    IPtr<IARU_DeclareInfo> amendment = manager_->NewDeclareInfo();
    amendment->AssignFrom(filed.get());
    amendment->SetSBLX(1);
    amendment->SetSBCS(2);
    amendment->SetSBBZ(0);
    amendment->SetSBFKBZ(0);
    ASSERT_EQ(manager_->SaveDeclareInfo(amendment.get()), 0) << Error();
    ASSERT_EQ(manager_->RevokeAmend(amendment.get(), nullptr), 0) << Error();
    EXPECT_EQ(amendment->GetSBCS(), 1);
    EXPECT_EQ(install_->Count("ARU_FLSD_XSGZR_SBZB", "SDYF = '201908'"), 1);
    EXPECT_TRUE(sim_.Received().empty());
}

TEST_F(XSGZRAmend, TheNormalReturnBehindAnAmendmentIsTheLatestEarlierNormalVersion) {
    IPtr<IARU_DeclareInfo> v = manager_->NewDeclareInfo();
    v->SetKJYWRID(7);
    v->SetSDYF("202103");
    for (int sbcs : {1, 2, 3}) {
        v->SetSBCS(sbcs);
        v->SetSBLX(sbcs == 1 ? 0 : 1);
        v->SetWYSBH("V" + IntToStr(sbcs));
        ASSERT_EQ(manager_->SaveDeclareInfo(v.get()), 0) << Error();
    }
    IPtr<IARU_DeclareInfo> normal;
    manager_->GetNormalDeclareByAmend(v.get(), normal);
    ASSERT_TRUE(normal) << Error();
    EXPECT_EQ(normal->GetSBCS(), 1);
    EXPECT_EQ(normal->GetWYSBH(), "V1");

    IPtr<IARU_DeclareInfo> none;
    manager_->GetNormalDeclareByAmend(normal.get(), none);
    EXPECT_FALSE(none);
    EXPECT_EQ(Error(), "参数异常：申报记录非更正申报。");
    manager_->GetNormalDeclareByAmend(nullptr, none);
    EXPECT_EQ(Error(), "参数异常：申报记录为空。");
}

}  // namespace
}  // namespace kv::test
