// The correction of a declared return, for both returns: starting copies
// an investor's rows into the backup twins and reopens its declaration,
// revoking puts them back; each investor all or nothing, the others
// independent; the rules of starting and revoking.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "AnnualEnv.h"
#include "UI/HeadlessUI.h"
#include "PrepaymentEnv.h"
#include "f_ARU_SCJY_Correction.h"
#include "f_DBTableColumns.h"

namespace kv::test {
namespace {

constexpr const char* kSchedules[] = {"ARU_SCJY_SYJKBXMXB", "ARU_SCJY_JMSXB", "ARU_SCJY_SYYLBXMXB",
                                      "ARU_SCJY_SSXDSXB"};

constexpr const char* kDonations = "ARU_SCJY_JZKCMXB";

// A stored return of one kind: the enterprise row, investors with a row in
// every schedule and a donation, their declaration rows; counts of an
// investor's rows.
struct TStoredReturn {
    // The fixture's installation, made only in its SetUp.
    const std::unique_ptr<TTestInstallation>& install;
    int bblb, zblx;  // the return and its donation schedule
    const char *qyxx, *tzzxx, *from, *to;

    void Enterprise(const char* srze) {
        install->Exec(Format("INSERT OR REPLACE INTO %s (KJYWRID, SKSSQQ, SKSSQZ, QYLX, SRZE) VALUES (%d, '%s', '%s', 1, "
                            "%s)",
                            {qyxx, kScjyAgent, from, to, srze}));
    }
    // Investor i stored and declared with the state, SBCS 1.
    void Investor(int i, int sbzt) {
        const std::string key = Format("%d, '%s', '%s', '%s'", {kScjyAgent, InvestorId(i), from, to});
        install->Exec(Format("INSERT INTO %s (KJYWRID, NSRID, SKSSQQ, SKSSQZ, FPBL) VALUES (%s, 50)", {tzzxx, key}));
        for (const char* table : kSchedules)
            install->Exec(Format("INSERT INTO %s (KJYWRID, NSRID, SKSSQQ, SKSSQZ, BBLB) VALUES (%s, %d)",
                                {table, key, bblb}));
        Donation(i, zblx, "V" + IntToStr(i));
        DeclareState(i, bblb, from, to, sbzt);
    }
    void Donation(int i, int kind, const std::string& voucher) const {
        install->Exec(Format("INSERT INTO %s (KJYWRID, ZBLX, NSRID, SKSSQQ, SKSSQZ, XH, SDXM, JZPZH, JZJE, KCBL, KCJE) "
                             "VALUES (%d, %d, '%s', '%s', '%s', 1, '0501', '%s', 100, 2, 100)",
                             {kDonations, kScjyAgent, kind, InvestorId(i), from, to, voucher}));
    }
    std::string Who(int i) const { return "NSRID='" + InvestorId(i) + "'"; }
    // The investor's rows in the twins, the enterprise twin first.
    std::vector<int> TwinRows(int i) const {
        std::vector<int> rows = {install->Count(std::string(qyxx) + "BG", Who(i)),
                                 install->Count(std::string(tzzxx) + "BG", Who(i)),
                                 install->Count("ARU_SCJY_SBZBBG", Who(i))};
        for (const char* table : kSchedules) rows.push_back(install->Count(std::string(table) + "BG", Who(i)));
        rows.push_back(install->Count(std::string(kDonations) + "BG", Who(i)));
        return rows;
    }
    // The investor's rows in the tables themselves.
    std::vector<int> Rows(int i) const {
        std::vector<int> rows = {install->Count(tzzxx, Who(i)), install->Count("ARU_SCJY_SBZB", Who(i))};
        for (const char* table : kSchedules) rows.push_back(install->Count(table, Who(i)));
        rows.push_back(install->Count(kDonations, Who(i)));
        return rows;
    }
    // SBZT, SBLX and SBCS of the investor's declaration row.
    std::string Declaration(int i) const {
        return install->Value(Format("SELECT SBZT || ',' || SBLX || ',' || SBCS FROM ARU_SCJY_SBZB WHERE %s AND BBLB=%d",
                                    {Who(i), bblb}));
    }
    // What the return files of the investor, as text by table: every
    // schedule's and donation's row, the declaration row, and the
    // enterprise's and investor's entered figures (the revocation
    // recalculates the rest).
    std::map<std::string, std::string> Filed(int i) const {
        std::map<std::string, std::string> all = {{qyxx, install->Dump(qyxx, "1=1", "SRZE")},
                                                  {tzzxx, install->Dump(tzzxx, Who(i), "FPBL")}};
        for (const char* t : kSchedules) all[t] = install->Dump(t, Who(i));
        all["ARU_SCJY_SBZB"] = install->Dump("ARU_SCJY_SBZB", Who(i));
        all[kDonations] = install->Dump(kDonations, Who(i) + " AND ZBLX=" + IntToStr(zblx));
        return all;
    }
    // What a clerk changes during the correction: the enterprise's and the
    // investor's figures, a schedule line changed, one deleted, a donation
    // changed and one added, in every table the return files.
    void EditAll(int i) const {
        const std::string who = " WHERE " + Who(i);
        install->Exec(std::string("UPDATE ") + qyxx + " SET SRZE=999");
        install->Exec(std::string("UPDATE ") + tzzxx + " SET FPBL=30" + who);
        install->Exec("DELETE FROM ARU_SCJY_JMSXB" + who);
        install->Exec("UPDATE ARU_SCJY_SSXDSXB SET SRE=321, XDNR='changed'" + who);
        install->Exec("UPDATE ARU_SCJY_SYJKBXMXB SET NDBF=77" + who);
        install->Exec("DELETE FROM ARU_SCJY_SYYLBXMXB" + who);
        install->Exec(std::string("UPDATE ") + kDonations + " SET JZJE=555, JZPZH='changed'" + who);
        Donation(i, zblx, "added");
    }
    std::string SRZE() const {
        return install->Value(Format("SELECT printf('%%.2f', SRZE) FROM %s WHERE KJYWRID=%d", {qyxx, kScjyAgent}));
    }
};

const std::vector<int> kAllCopied = {1, 1, 1, 1, 1, 1, 1, 1};
const std::vector<int> kNoneCopied = {0, 0, 0, 0, 0, 0, 0, 0};
const std::vector<int> kOneRowEach = {1, 1, 1, 1, 1, 1, 1};

// ---- the prepayment return -----------------------------------------------------------------

class PrepaymentCorrection : public PrepaymentTest {
protected:
    void SetUp() override {
        PrepaymentTest::SetUp();
        stored_.Enterprise("500");
        install_->Exec(Format("UPDATE ARU_SCJY_YJSB_QYXX SET SBFS=1, JSBS=0 WHERE KJYWRID=%d", {kScjyAgent}));
    }
    // The period as the consumer opens it, the names as the assessment
    // gives them.
    void Reload() {
        ASSERT_EQ(manager_->Init(kQ1From, kQ1To), 0) << Error();
        IPtr<IYJSBTZZItems> held = manager_->GetYJSBTZZItems();
        for (int i = 0; i < held->GetCount(); ++i) {
            IPtr<IYJSBTZZItem> item = held->GetYJSBTZZItem(i);
            item->GetHDXXTZZItem()->SetXM("投资者" + item->GetNSRID().substr(1));
        }
    }
    IPtr<IYJSBTZZItems> Listed(std::initializer_list<int> investors) {
        IPtr<IYJSBTZZItems> list = manager_->NewYJSBTZZItems();
        for (int i : investors) list->Add(manager_->GetYJSBTZZItems()->FindByNSRID(InvestorId(i)).get());
        return list;
    }
    IPtr<IYJSBTZZItem> Held(int i) { return manager_->GetYJSBTZZItems()->FindByNSRID(InvestorId(i)); }

    TStoredReturn stored_{install_, 1, 4, "ARU_SCJY_YJSB_QYXX", "ARU_SCJY_YJSB_TZZXX", kQ1From, kQ1To};
};

TEST_F(PrepaymentCorrection, StartingCopiesTheInvestorsRowsAndReopensItsDeclaration) {
    stored_.Investor(1, 4);
    stored_.Investor(2, 4);
    Reload();
    ASSERT_EQ(manager_->RunGZ(Listed({1}).get(), nullptr), 0) << Error();
    EXPECT_EQ(stored_.TwinRows(1), kAllCopied);
    EXPECT_EQ(install_->Count("ARU_SCJY_SBZBBG", "NSRID='T1' AND SBZT=4 AND SBLX=0 AND SBCS=1"), 1);
    EXPECT_EQ(install_->Count("ARU_SCJY_JMSXBBG", "NSRID='T1' AND BBLB=1"), 1);
    EXPECT_EQ(stored_.Declaration(1), "1,1,2");
    EXPECT_EQ(stored_.TwinRows(2), kNoneCopied);
    EXPECT_EQ(stored_.Declaration(2), "4,0,1");

    // A second investor keeps a second enterprise copy of its own.
    install_->Exec("UPDATE ARU_SCJY_YJSB_QYXX SET SRZE=600");
    ASSERT_EQ(manager_->RunGZ(Listed({2}).get(), nullptr), 0) << Error();
    EXPECT_EQ(install_->Count("ARU_SCJY_YJSB_QYXXBG"), 2);
    EXPECT_EQ(install_->Count("ARU_SCJY_YJSB_QYXXBG", "NSRID='T2' AND SRZE=600"), 1);

    // Revoking the second puts the enterprise row back from its copy and
    // keeps the first investor's.
    install_->Exec("UPDATE ARU_SCJY_YJSB_QYXX SET SRZE=700");
    Reload();
    EXPECT_EQ(manager_->CheckCanRollBackGZForTZZItem(Held(2).get()), 1);
    EXPECT_EQ(Error(), "投资者2 公共部分信息已被修改，若继续撤销更正，则当前税款所属期内的所有记录都将恢复到启动更正前，是否继续？");
    ASSERT_EQ(manager_->RollBackGZ(Listed({2}).get(), nullptr), 0) << Error();
    EXPECT_EQ(stored_.SRZE(), "600.00");
    EXPECT_EQ(install_->Count("ARU_SCJY_YJSB_QYXXBG", "NSRID='T1' AND SRZE=500"), 1);
    EXPECT_EQ(stored_.TwinRows(2), kNoneCopied);
    EXPECT_EQ(stored_.Declaration(2), "4,0,1");
    EXPECT_EQ(stored_.Rows(2), kOneRowEach);
    EXPECT_EQ(stored_.Declaration(1), "1,1,2");
}

// Whatever the clerk changed in the tables the return files, the revocation
// finds it as before; the other return's donations of the investor, and the
// other investor, are left as they are.
TEST_F(PrepaymentCorrection, ARevocationPutsBackEveryRowTheReturnFiles) {
    stored_.Investor(1, 4);
    stored_.Investor(2, 4);
    const auto before = stored_.Filed(1), other = stored_.Filed(2);
    Reload();
    ASSERT_EQ(manager_->RunGZ(Listed({1}).get(), nullptr), 0) << Error();
    stored_.EditAll(1);
    stored_.Donation(1, 6, "annual");
    Reload();
    ASSERT_EQ(manager_->RollBackGZ(Listed({1}).get(), nullptr), 0) << Error();
    const auto after = stored_.Filed(1);
    for (const auto& [table, rows] : before) EXPECT_EQ(after.at(table), rows) << table;
    EXPECT_EQ(stored_.Filed(2), other);
    EXPECT_EQ(install_->Count(kDonations, "ZBLX=6 AND JZPZH='annual'"), 1);
    EXPECT_EQ(stored_.TwinRows(1), kNoneCopied);
}

TEST_F(PrepaymentCorrection, AStartIsRefusedUnlessDeclaredAndNoLaterPeriodIsDeclaredOrAwaited) {
    struct TCase {
        int sbzt;       // of the investor
        int laterSbzt;  // of its next quarter, 0 for none
        int result;
        const char* error;
    };
    const TCase cases[] = {
        {2, 0, -1, "投资者1 未申报成功，不能启动更正预缴申报。"},
        {1, 0, -1, "投资者1 未申报成功，不能启动更正预缴申报。"},
        {4, 2, -1, "后期已申报，不允许更正申报。"},
        {4, 4, -1, "后期已申报，不允许更正申报。"},
        {4, 1, 0, ""},
        {4, 0, 0, ""},
    };
    for (const TCase& c : cases) {
        install_->Exec("DELETE FROM ARU_SCJY_SBZB");
        if (c.laterSbzt) DeclareState(1, 1, "2021-04-01", "2021-06-30", c.laterSbzt);
        // An earlier period declared does not matter.
        DeclareState(1, 1, "2020-10-01", "2020-12-31", 4);
        IPtr<IYJSBTZZItem> item = Investor(1);
        item->SetSBZT(c.sbzt);
        EXPECT_EQ(manager_->CheckCanRunGZForTZZItem(item.get()), c.result) << c.sbzt << "/" << c.laterSbzt;
        EXPECT_EQ(Error(), c.error) << c.sbzt << "/" << c.laterSbzt;
    }
    EXPECT_EQ(manager_->CheckCanRunGZForTZZItem(nullptr), -1);
    EXPECT_EQ(Error(), "");
}

TEST_F(PrepaymentCorrection, AFailedTwinLeavesThatInvestorUntouchedAndTheOthersStart) {
    for (int i = 1; i <= 3; ++i) stored_.Investor(i, 4);
    Reload();
    // The fifth table's twin refuses the second investor's rows.
    install_->Exec("CREATE TRIGGER refuse_twin BEFORE INSERT ON ARU_SCJY_JMSXBBG WHEN NEW.NSRID='T2' BEGIN "
                   "SELECT RAISE(ABORT, 'refused'); END");
    kvhost::ClearUIRecords();
    EXPECT_EQ(manager_->RunGZ(Listed({1, 2, 3}).get(), GetUIService()->GetProgressView().get()), -1);
    EXPECT_EQ(Error(), "\n\r投资者2 启动更正失败，原因为：执行数据库操作失败");
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(stored_.TwinRows(2), kNoneCopied);
    EXPECT_EQ(stored_.Declaration(2), "4,0,1");
    for (int i : {1, 3}) {
        EXPECT_EQ(stored_.TwinRows(i), kAllCopied) << i;
        EXPECT_EQ(stored_.Declaration(i), "1,1,2") << i;
    }
    std::string positions, last;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords()) {
        if (r.Kind == "Progress.SetPosition") positions += (positions.empty() ? "" : ",") + r.Text;
        if (r.Kind.rfind("Progress.", 0) == 0) last = r.Kind;
    }
    EXPECT_EQ(positions, "10,20,30,100");
    EXPECT_EQ(last, "Progress.Finish");
}

TEST_F(PrepaymentCorrection, RevokingFollowsTheDeclarationStateAndTheEnterpriseCopy) {
    for (int i = 1; i <= 2; ++i) stored_.Investor(i, 4);
    Reload();
    ASSERT_EQ(manager_->RunGZ(Listed({1, 2}).get(), nullptr), 0) << Error();
    Reload();
    EXPECT_EQ(manager_->CheckCanRollBackGZForTZZItem(Held(1).get()), 0) << "enterprise unchanged";
    EXPECT_EQ(Error(), "");

    install_->Exec("UPDATE ARU_SCJY_YJSB_QYXX SET SRZE=800");
    Reload();
    DeclareState(2, 1, kQ1From, kQ1To, 2);
    Held(2)->SetSBZT(2);
    EXPECT_EQ(manager_->CheckCanRollBackGZForTZZItem(Held(1).get()), -1);
    EXPECT_EQ(Error(), "投资者1 公共部分信息已被修改，且存在修改公共信息后申报成功或待反馈的记录，不可撤销更正。");

    struct TCase {
        int sblx, sbzt;
        const char* error;
    };
    const TCase refused[] = {
        {0, 1, "投资者1 未启动更正，无需撤销更正。"},
        {1, 2, "投资者1 申报待反馈，请先获取反馈后再撤销更正。"},
        {1, 4, "投资者1 申报成功，不能撤销更正。"},
    };
    for (const TCase& c : refused) {
        IPtr<IYJSBTZZItem> item = Held(1);
        item->SetSBLX(c.sblx);
        item->SetSBZT(c.sbzt);
        EXPECT_EQ(manager_->CheckCanRollBackGZForTZZItem(item.get()), -1) << c.error;
        EXPECT_EQ(Error(), c.error);
    }
}

TEST_F(PrepaymentCorrection, RevokingWithoutAnEnterpriseCopyKeepsTheEnterpriseRow) {
    stored_.Investor(1, 4);
    Reload();
    ASSERT_EQ(manager_->RunGZ(Listed({1}).get(), nullptr), 0) << Error();
    // The enterprise copy is gone, the investor's own are kept.
    install_->Exec("DELETE FROM ARU_SCJY_YJSB_QYXXBG");
    install_->Exec("UPDATE ARU_SCJY_YJSB_QYXX SET SRZE=900");
    install_->Exec("DELETE FROM ARU_SCJY_JMSXB");
    Reload();
    EXPECT_EQ(manager_->CheckCanRollBackGZForTZZItem(Held(1).get()), 1);
    ASSERT_EQ(manager_->RollBackGZ(Listed({1}).get(), nullptr), 0) << Error();
    EXPECT_EQ(stored_.SRZE(), "900.00");
    EXPECT_EQ(install_->Count("ARU_SCJY_YJSB_QYXX"), 1);
    EXPECT_EQ(stored_.Rows(1), kOneRowEach);
    EXPECT_EQ(stored_.Declaration(1), "4,0,1");
}

TEST_F(PrepaymentCorrection, RevokingReloadsThePeriodEvenWhenEveryInvestorFailed) {
    stored_.Investor(1, 4);
    Reload();
    ASSERT_EQ(manager_->RunGZ(Listed({1}).get(), nullptr), 0) << Error();
    Reload();
    IPtr<IYJSBTZZItems> list = Listed({1});
    install_->Exec("CREATE TRIGGER refuse_declaration BEFORE INSERT ON ARU_SCJY_SBZB WHEN NEW.NSRID='T1' BEGIN "
                   "SELECT RAISE(ABORT, 'refused'); END");
    // What is held before is replaced by what is stored.
    manager_->GetYJSBTZZItems()->Clear();
    Investor(7);
    EXPECT_EQ(manager_->RollBackGZ(list.get(), nullptr), -1);
    EXPECT_EQ(Error(), "\n\r投资者1 撤销更正失败，原因为：执行数据库操作失败");
    ASSERT_EQ(manager_->GetYJSBTZZItems()->GetCount(), 1);
    EXPECT_EQ(Held(1)->GetSBLX(), 1);
    // Recalculated and saved: the profit of method 1 is stored.
    EXPECT_EQ(install_->Value("SELECT printf('%.2f', LRZE) FROM ARU_SCJY_YJSB_QYXX"), "500.00");
    EXPECT_EQ(stored_.TwinRows(1), kAllCopied);
    EXPECT_EQ(stored_.Declaration(1), "1,1,2");
    EXPECT_EQ(manager_->RollBackGZ(nullptr, nullptr), -1);
    EXPECT_EQ(manager_->RunGZ(manager_->NewYJSBTZZItems().get(), nullptr), -1);
    EXPECT_EQ(Error(), "");
}

TEST_F(PrepaymentCorrection, OnlyTheListedTablesAreCopied) {
    stored_.Investor(1, 4);
    Reload();
    EXPECT_EQ(manager_->BackupDataByTableName("ARU_SCJY_HDXX_TZZXX", Held(1).get()), -1);
    EXPECT_EQ(Error(), "执行数据库操作失败");
    EXPECT_EQ(manager_->BackupDataByTableName("ARU_SCJY_JMSXB; DROP TABLE ARU_SCJY_SBZB", Held(1).get()), -1);
    EXPECT_EQ(install_->Count("ARU_SCJY_SBZB"), 1);
    EXPECT_EQ(manager_->BackupDataByTableName("ARU_SCJY_JMSXB", Held(1).get()), 0) << Error();
    EXPECT_EQ(install_->Count("ARU_SCJY_JMSXBBG"), 1);
}

// Every twin has the columns of its table, the enterprise twins NSRID too.
TEST_F(PrepaymentCorrection, EachTwinHasItsTablesColumns) {
    IPtr<IDBQuery> query = install_->DB()->NewQuery();
    const auto columns = [&](const std::string& table) {
        std::string list;
        EXPECT_TRUE(ReadTableColumns(*query, table, list)) << table;
        std::set<std::string> names;
        for (const std::string& name : SplitString(list, ',')) names.insert(Trim(name));
        return names;
    };
    for (const scjy::TCorrectionKind* kind : {&scjy::kPrepaymentCorrection, &scjy::kAnnualCorrection})
        for (const scjy::TCorrectionTable& t : kind->Tables) {
            std::set<std::string> expected = columns(t.Name);
            if (t.Rows == scjy::TCorrectionRows::Enterprise) expected.insert("NSRID");
            EXPECT_EQ(columns(std::string(t.Name) + "BG"), expected) << t.Name;
        }
}

// ---- the annual return ---------------------------------------------------------------------

class AnnualCorrection : public AnnualTest {
protected:
    void SetUp() override {
        AnnualTest::SetUp();
        Assess(1, {{1, "50"}, {2, "50"}});
        stored_.Enterprise("500");
    }
    void Reload() { ASSERT_NE(manager_->Init(kYearFrom, kYearTo), -1) << Error(); }
    IPtr<INDSBTZZItems> Listed(std::initializer_list<int> investors) {
        IPtr<INDSBTZZItems> list = manager_->NewNDSBTZZItems();
        for (int i : investors) list->Add(Held(i).get());
        return list;
    }

    TStoredReturn stored_{install_, 2, 6, "ARU_SCJY_NDSB_QYXX", "ARU_SCJY_NDSB_TZZXX", kYearFrom, kYearTo};
};

TEST_F(AnnualCorrection, AStartNeedsADeclaredInvestorAndIgnoresLaterPeriods) {
    IPtr<INDSBTZZItem> item = Investor(1);
    DeclareState(1, 2, "2023-01-01", "2023-12-31", 4);
    for (int sbzt : {1, 2}) {
        item->SetSBZT(sbzt);
        EXPECT_EQ(manager_->CheckCanRunGZForTZZItem(item.get()), -1);
        EXPECT_EQ(Error(), "投资者1 未申报成功，不能启动更正申报。");
    }
    item->SetSBZT(4);
    EXPECT_EQ(manager_->CheckCanRunGZForTZZItem(item.get()), 0);
    EXPECT_EQ(Error(), "");
}

TEST_F(AnnualCorrection, AnInvestorWithoutADeclarationRowStartsAndEachKeepsAnEnterpriseCopy) {
    stored_.Investor(1, 4);
    stored_.Investor(2, 4);
    install_->Exec("DELETE FROM ARU_SCJY_SBZB WHERE NSRID='T2'");
    Reload();
    ASSERT_EQ(manager_->RunGZ(Listed({1, 2}).get(), nullptr), 0) << Error();
    EXPECT_EQ(install_->Count("ARU_SCJY_NDSB_QYXXBG", "NSRID='T1'"), 1);
    EXPECT_EQ(install_->Count("ARU_SCJY_NDSB_QYXXBG", "NSRID='T2'"), 1);
    EXPECT_EQ(stored_.Declaration(1), "1,1,2");
    EXPECT_EQ(install_->Count("ARU_SCJY_SBZB", "NSRID='T2'"), 0);
    EXPECT_EQ(install_->Count("ARU_SCJY_JMSXBBG", "NSRID='T2' AND BBLB=2"), 1);
}

TEST_F(AnnualCorrection, ARevocationPutsBackEveryRowTheReturnFiles) {
    stored_.Investor(1, 4);
    const auto before = stored_.Filed(1);
    Reload();
    ASSERT_EQ(manager_->RunGZ(Listed({1}).get(), nullptr), 0) << Error();
    stored_.EditAll(1);
    stored_.Donation(1, 4, "prepayment");
    Reload();
    ASSERT_EQ(manager_->RollBackGZ(Listed({1}).get(), nullptr), 0) << Error();
    const auto after = stored_.Filed(1);
    for (const auto& [table, rows] : before) EXPECT_EQ(after.at(table), rows) << table;
    EXPECT_EQ(install_->Count(kDonations, "ZBLX=4 AND JZPZH='prepayment'"), 1);
    EXPECT_EQ(stored_.TwinRows(1), kNoneCopied);
}

TEST_F(AnnualCorrection, RevokingRestoresTheInvestorAndTheEnterpriseFromItsCopy) {
    stored_.Investor(1, 4);
    stored_.Investor(2, 4);
    Reload();
    ASSERT_EQ(manager_->RunGZ(Listed({1}).get(), nullptr), 0) << Error();
    install_->Exec("UPDATE ARU_SCJY_NDSB_QYXX SET SRZE=650");
    install_->Exec("DELETE FROM ARU_SCJY_SYJKBXMXB WHERE NSRID='T1'");
    Reload();
    EXPECT_EQ(manager_->CheckCanRollBackGZForTZZItem(Held(1).get()), -1) << "the other investor is declared";
    EXPECT_EQ(Error(), "投资者1 公共部分信息已被修改，且存在修改公共信息后申报成功或待反馈的记录，不可撤销更正。");
    install_->Exec("UPDATE ARU_SCJY_SBZB SET SBZT=1 WHERE NSRID='T2'");
    Reload();
    EXPECT_EQ(manager_->CheckCanRollBackGZForTZZItem(Held(1).get()), 1);
    ASSERT_EQ(manager_->RollBackGZ(Listed({1}).get(), nullptr), 0) << Error();
    EXPECT_EQ(stored_.SRZE(), "500.00");
    EXPECT_EQ(stored_.TwinRows(1), kNoneCopied);
    EXPECT_EQ(stored_.Declaration(1), "4,0,1");
    EXPECT_EQ(install_->Count("ARU_SCJY_SYJKBXMXB", "NSRID='T1'"), 1);
    ASSERT_TRUE(Held(1));
    EXPECT_EQ(Held(1)->GetSBZT(), 4);
}

}  // namespace
}  // namespace kv::test
