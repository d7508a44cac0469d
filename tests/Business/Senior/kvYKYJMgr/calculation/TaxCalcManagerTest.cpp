// The calculation manager over a scratch installation: loading results, the
// wage split, stored amounts, the run's transaction and savepoints, change
// flags, parameter checks, deletions, the earlier months' base and the
// 60,000-yuan confirmations.
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

#include "TaxCalcTestEnv.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_TaxCalcJcfy6wImpl.h"
#include "f_ARU_YKYJ_TaxCalcPreTaxImpl.h"

namespace kv::test {
namespace {

using YKYJCalcManager = YKYJTaxCalcTest;

TEST_F(YKYJCalcManager, IsTheRegisteredService) {
    IPtr<IYKYJTaxCalcManager> service = YKYJTaxCalcManager();
    ASSERT_TRUE(service);
    EXPECT_EQ(service.get(), YKYJTaxCalcManager().get());
    EXPECT_TRUE(YKYJPreviousTaxManager());
    EXPECT_TRUE(ARU_YKYJ_Jcfy6wManager());
}

TEST_F(YKYJCalcManager, LoadDataRefusesADetailedCodeAndLeavesTheListsAlone) {
    IPtr<IYKYJCalcItems> items = manager_->NewCalcItems(), unmatched = manager_->NewCalcItems();
    items->Add(manager_->NewCalcItem("0100").get());
    EXPECT_EQ(manager_->LoadData("0401", items, unmatched, nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "加载税款数据失败，0401不是有效的所得项目代码。");
    EXPECT_EQ(items->GetCount(), 1);
}

TEST_F(YKYJCalcManager, WageRowsOfTwoItemsSplitTheResultExactly) {
    Wage("P1", "0101", "6000.00");
    Wage("P1", "0104", "4000.00");
    ASSERT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    // 10000 against 15000 of basic deduction: nothing taxable yet.
    const std::string person = "FROM ARU_YKYJ_GZXJFCB WHERE KJYWRID=7 AND SDYF='202103' AND NSRID='P1'";
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJFCB", "NSRID='P1'"), 2);
    EXPECT_EQ(Money("SELECT SRE " + person + " AND SDXM='0101'"), Currency(6000));
    EXPECT_EQ(Money("SELECT JCFY " + person + " AND SDXM='0101'"), Currency(15000));
    EXPECT_EQ(Money("SELECT JCFY " + person + " AND SDXM='0104'"), Currency());

    // 40,000 in March: 25,000 taxable at 3 %, shared 60 % and 40 %.
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET SRE = SRE * 4, GXBZ = 1");
    ASSERT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    const Currency ynse = Money("SELECT YNSE FROM ARU_YKYJ_GZXJJSB WHERE NSRID='P1'");
    EXPECT_EQ(ynse, Currency(750));
    for (const char* field : {"YNSSDE", "YNSE", "YINGKJSE", "YBTSE"})
        EXPECT_EQ(Money(std::string("SELECT SUM(") + field + ") " + person),
                  Money(std::string("SELECT ") + field + " FROM ARU_YKYJ_GZXJJSB WHERE NSRID='P1'"))
            << field;
    EXPECT_EQ(Money("SELECT SL " + person + " AND SDXM='0101'"), Currency(3));
    EXPECT_EQ(Money("SELECT SL " + person + " AND SDXM='0104'"), Currency(3));
    EXPECT_EQ(Money("SELECT YNSE " + person + " AND SDXM='0101'"), Currency(450));
    EXPECT_EQ(Money("SELECT YNSE " + person + " AND SDXM='0104'"), Currency(300));
    EXPECT_EQ(Value("SELECT GXBZ FROM ARU_YKYJ_GZXJB WHERE NSRID='P1' AND SDXM='0104'"), "0");
}

TEST_F(YKYJCalcManager, StoredAmountsHaveTwoDecimals) {
    IPtr<IYKYJCalcItem> r = manager_->NewCalcItem("0100");
    r->SetNSRID("P1");
    r->SetYNSE(Currency::FromRaw(123456));
    r->SetSRE(Currency::FromRaw(123449));
    ASSERT_EQ(manager_->SaveCalcTax(r.get()), 0) << manager_->GetLastError()->GetErrorMsg();
    ASSERT_EQ(manager_->SaveCalcTax(r.get()), 0);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJJSB"), 1);
    EXPECT_EQ(Money("SELECT YNSE FROM ARU_YKYJ_GZXJJSB"), Currency::FromRaw(123500));
    EXPECT_EQ(Money("SELECT SRE FROM ARU_YKYJ_GZXJJSB"), Currency::FromRaw(123400));
}

TEST_F(YKYJCalcManager, ResultsGoToTheTableOfTheirKind) {
    struct TCase {
        const char* Code;
        const char* Sub;
        const char* Table;
        const char* Stored;
    };
    const TCase cases[] = {{"0400", "0402", "ARU_YKYJ_FGZXJLJJSB", "0402"},
                           {"0400", "0401", "ARU_YKYJ_FGZXJJSB", "0401"},
                           {"0500", "", "ARU_YKYJ_FGZXJJSB", "0500"},
                           {"0103", "", "ARU_YKYJ_QNJMXJSB", "0103"},
                           {"0107", "", "ARU_YKYJ_NTBCJSB", "0107"},
                           {"0109", "", "ARU_YKYJ_GRGQJLSRJSB", "0109"}};
    for (const TCase& c : cases) {
        IPtr<IYKYJCalcItem> r = manager_->NewCalcItem(c.Code);
        r->SetNSRID("P1");
        r->SetSDZM(c.Sub);
        r->SetWYID(std::string("W") + c.Code + c.Sub);
        ASSERT_EQ(manager_->SaveCalcTax(r.get()), 0) << c.Table << manager_->GetLastError()->GetErrorMsg();
        EXPECT_EQ(Value(std::string("SELECT SDXM FROM ") + c.Table + " WHERE NSRID='P1' AND SDXM='" + c.Stored + "'"),
                  c.Stored)
            << c.Table;
    }
    EXPECT_EQ(Value("SELECT WYID FROM ARU_YKYJ_FGZXJJSB WHERE SDXM='0401'"), "W04000401");
}

// Every row of the tables a run writes, as text.
std::string Dump(TTestInstallation& install) {
    std::string all;
    const std::pair<const char*, const char*> tables[] = {
        {"ARU_YKYJ_GZXJB", "GXBZ || quote(BZ)"}, {"ARU_YKYJ_FGZXJB", "GXBZ || quote(BZ)"},
        {"ARU_YKYJ_WYLJB", "GXBZ"},              {"ARU_YKYJ_GZXJJSB", "YBTSE"},
        {"ARU_YKYJ_GZXJFCB", "YBTSE"},           {"ARU_YKYJ_FGZXJJSB", "YBTSE"}};
    for (const auto& [table, columns] : tables)
        all += install.Value(std::string("SELECT group_concat(r, '|') FROM (SELECT quote(NSRID) || ") + columns +
                             " AS r FROM " + table + " ORDER BY 1)") +
               "#" + std::to_string(install.Count(table)) + ";";
    return all;
}

TEST_F(YKYJCalcManager, ARunThatCannotFinishLeavesTheDatabaseAsItWas) {
    Wage("P1", "0101", "30000");
    NonWage("P2", "0500", "W1", "10000");
    install_->Exec("INSERT INTO ARU_YKYJ_TQTXMXB (KJYWRID, NSRID, SDYF, SDXM, SRE, YearNum, GXBZ) VALUES "
                   "(7, 'P3', '202103', '0111', 1000, 2, 1)");
    // The early-retirement pass can no longer read its rows.
    install_->Exec("ALTER TABLE ARU_YKYJ_TQTXMXB RENAME TO TQTX_OLD");
    install_->Exec("CREATE TABLE ARU_YKYJ_TQTXMXB AS SELECT KJYWRID, NSRID, SDYF, SDXM, SRE, GXBZ FROM TQTX_OLD");
    const std::string before = Dump(*install_);
    EXPECT_EQ(manager_->CalcTax(nullptr), -1);
    EXPECT_EQ(Dump(*install_), before);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJJSB"), 0);
}

TEST_F(YKYJCalcManager, AFailedRowKeepsItsChangeFlagAndTheOthersStand) {
    NonWage("P1", "0500", "W1", "5000");
    NonWage("P1", "0500", "W2", "3000", "0", "99999");  // reduction above the tax
    Wage("P2", "0101", "30000");
    const int r = manager_->CalcTax(nullptr);
    ASSERT_EQ(r, 1) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2);
    const std::string report = GbkToUtf8(LoadStringFromFile(manager_->GetLastError()->GetErrorMsg()));
    EXPECT_NE(report.find("应纳税额不能小于减免税额。"), std::string::npos) << report;
    EXPECT_EQ(Value("SELECT GXBZ FROM ARU_YKYJ_FGZXJB WHERE WYID='W1'"), "0");
    EXPECT_EQ(Value("SELECT GXBZ FROM ARU_YKYJ_FGZXJB WHERE WYID='W2'"), "1");
    EXPECT_EQ(install_->Count("ARU_YKYJ_FGZXJJSB"), 1);
    EXPECT_EQ(Money("SELECT YNSE FROM ARU_YKYJ_FGZXJJSB WHERE WYID='W1'"), Currency(1000));
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJJSB", "NSRID='P2'"), 1);

    // The next run offers the failed row again, and only it.
    install_->Exec("UPDATE ARU_YKYJ_FGZXJB SET JMSE = 0 WHERE WYID='W2'");
    EXPECT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Count("ARU_YKYJ_FGZXJJSB"), 2);
}

// Wage persons are written in groups; a person whose writes fail halfway
// (here the split rows, after the result row) undoes the group, which runs
// again person by person: that person leaves no row, the others stand.
TEST_F(YKYJCalcManager, APersonWhoseWritesFailHalfwayLeavesNoRowAndTheOthersStand) {
    for (const char* nsrid : {"P1", "P2", "P3"}) Wage(nsrid, "0101", "30000");
    install_->Exec("CREATE TRIGGER refuse_p2 BEFORE INSERT ON ARU_YKYJ_GZXJFCB WHEN NEW.NSRID = 'P2' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(manager_->CalcTax(nullptr), 1);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJJSB", "NSRID='P2'"), 0);
    EXPECT_EQ(Value("SELECT GXBZ FROM ARU_YKYJ_GZXJB WHERE NSRID='P2'"), "1");
    for (const char* nsrid : {"P1", "P3"}) {
        EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJJSB", Format("NSRID='%s'", {nsrid})), 1) << nsrid;
        EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJFCB", Format("NSRID='%s'", {nsrid})), 1) << nsrid;
        EXPECT_EQ(Value(Format("SELECT GXBZ FROM ARU_YKYJ_GZXJB WHERE NSRID='%s'", {nsrid})), "0") << nsrid;
    }
}

// The rows of labour, of the annual bonus and of a kind taxed apart are
// stored together and each whole: a row whose writes fail halfway (its flag
// refused after its result row) leaves no result and keeps its flag, the
// rows before and after it stand.
TEST_F(YKYJCalcManager, ARowWhoseWritesFailHalfwayLeavesNoResultAndTheOthersStand) {
    const struct {
        const char* income;
        const char* result;
        const char* row;
    } kinds[] = {
        {"ARU_YKYJ_FGZXJB", "ARU_YKYJ_FGZXJJSB",
         "INSERT INTO ARU_YKYJ_FGZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, GXBZ, WYID) VALUES (7, '%s', "
         "'2021-03-01', '2021-03-31', '202103', '0500', '202103', 10000, 1, 'W%s')"},
        {"ARU_YKYJ_QNJMXB", "ARU_YKYJ_QNJMXJSB",
         "INSERT INTO ARU_YKYJ_QNJMXB (KJYWRID, NSRID, SDYF, SDXM, SRE, GXBZ) VALUES (7, '%s', '202103', '0103', 36000, "
         "1)"},
        {"ARU_YKYJ_JCLDHTYCXBCB", "ARU_YKYJ_JCLDHTYCXBCJSB",
         "INSERT INTO ARU_YKYJ_JCLDHTYCXBCB (KJYWRID, NSRID, SDYF, SDXM, SRE, GXBZ) VALUES (7, '%s', '202103', '0108', "
         "500000, 1)"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.income);
        for (const char* nsrid : {"P1", "P2", "P3"}) install_->Exec(Format(k.row, {nsrid, nsrid}));
        install_->Exec(Format("CREATE TRIGGER refuse_p2 BEFORE UPDATE OF GXBZ ON %s WHEN NEW.NSRID = 'P2' BEGIN SELECT "
                              "RAISE(ABORT, 'refused'); END",
                              {k.income}));
        EXPECT_EQ(manager_->CalcTax(nullptr), 1);
        EXPECT_EQ(install_->Count(k.result, "NSRID = 'P2'"), 0);
        EXPECT_EQ(Value(Format("SELECT group_concat(NSRID) FROM (SELECT NSRID FROM %s ORDER BY NSRID)", {k.result})),
                  "P1,P3");
        EXPECT_EQ(Value(Format("SELECT group_concat(NSRID || GXBZ) FROM (SELECT NSRID, GXBZ FROM %s ORDER BY NSRID)",
                               {k.income})),
                  "P10,P21,P30");
        install_->Exec("DROP TRIGGER refuse_p2");
        install_->Exec(Format("DELETE FROM %s", {k.income}));
    }
}

// A group's stored bonus rows reset their persons' flags together when the
// group is written: every bonus row of the month of those persons and all
// their base rows of the month; another month's rows keep theirs.
TEST_F(YKYJCalcManager, TheBonusPassResetsItsPersonsFlagsWithTheGroup) {
    for (const char* nsrid : {"P1", "P2"})
        install_->Exec(Format("INSERT INTO ARU_YKYJ_QNJMXB (KJYWRID, NSRID, SDYF, SDXM, SRE, GXBZ) VALUES "
                              "(7, '%s', '202103', '0103', 36000, 1)",
                              {nsrid}));
    install_->Exec("INSERT INTO ARU_YKYJ_QNJMXB (KJYWRID, NSRID, SDYF, SDXM, SRE, GXBZ) VALUES "
                   "(7, 'P1', '202102', '0103', 12000, 1)");
    install_->Exec("INSERT INTO ARU_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE, GXBZ) VALUES "
                   "(7, '202103', 'P1', '0103', 1000, 1), (7, '202102', 'P1', '0103', 1000, 1)");
    ASSERT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Count("ARU_YKYJ_QNJMXJSB", "SDYF = '202103'"), 2);
    EXPECT_EQ(Value("SELECT group_concat(NSRID || SDYF || GXBZ) FROM (SELECT * FROM ARU_YKYJ_QNJMXB ORDER BY NSRID, "
                    "SDYF)"),
              "P12021021,P12021030,P22021030");
    EXPECT_EQ(Value("SELECT group_concat(SDYF || GXBZ) FROM (SELECT * FROM ARU_YKYJ_WYLJB ORDER BY SDYF)"),
              "2021021,2021030");
}

// The labour and bonus passes read the month's rows of all their persons at
// once: each person is taxed on his own changed rows alone, a row already
// calculated and a person with none changed are left as they are, and every
// calculated row's flag is reset.
TEST_F(YKYJCalcManager, EachPersonIsTaxedOnHisOwnChangedRows) {
    NonWage("P1", "0500", "W1", "5000");
    NonWage("P1", "0500", "W2", "10000");
    NonWage("P2", "0500", "W3", "10000");
    NonWage("P3", "0500", "W4", "5000");
    install_->Exec("UPDATE ARU_YKYJ_FGZXJB SET GXBZ = 0 WHERE WYID IN ('W2', 'W4')");
    for (const auto& [nsrid, sre, changed] : {std::tuple{"P1", "36000", 1}, {"P2", "12000", 1}, {"P3", "60000", 0}})
        install_->Exec(Format("INSERT INTO ARU_YKYJ_QNJMXB (KJYWRID, NSRID, SDYF, SDXM, SRE, GXBZ) VALUES "
                              "(7, '%s', '202103', '0103', %s, %d)",
                              {nsrid, sre, changed}));
    ASSERT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Value("SELECT group_concat(WYID || ':' || YNSE) FROM (SELECT * FROM ARU_YKYJ_FGZXJJSB ORDER BY WYID)"),
              "W1:1000,W3:2000");
    EXPECT_EQ(Value("SELECT group_concat(NSRID || ':' || YNSE) FROM (SELECT * FROM ARU_YKYJ_QNJMXJSB ORDER BY NSRID)"),
              "P1:1080,P2:360");
    EXPECT_EQ(install_->Count("ARU_YKYJ_FGZXJB", "GXBZ <> 0"), 0);
    EXPECT_EQ(install_->Count("ARU_YKYJ_QNJMXB", "GXBZ <> 0"), 0);
}

// A person's labour rows are taxed and their results stored in the order
// the rows were stored, whether read for the person alone or with the
// month's other persons, not in the order of their ids.
TEST_F(YKYJCalcManager, APersonsLabourRowsAreTakenInTheirStoredOrder) {
    NonWage("P1", "0500", "W9", "5000");
    NonWage("P1", "0500", "W1", "10000");
    NonWage("P2", "0500", "W5", "8000");
    ASSERT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Value("SELECT group_concat(WYID) FROM (SELECT WYID FROM ARU_YKYJ_FGZXJJSB WHERE NSRID = 'P1' ORDER BY rowid)"),
              "W9,W1");
}

// The earlier months' base taken offline for a test: an online run stops at
// once for persons missing from the register, so their rows reach the
// per-person run only offline.
struct TOfflineBase {
    TOfflineBase() { YKYJPreviousTaxManager()->SetTaxBaseSource(TTaxBaseSource::tbsLocal); }
    ~TOfflineBase() { YKYJPreviousTaxManager()->SetTaxBaseSource(TTaxBaseSource::tbsOnline); }
};

// The tables a run reads, writes or clears.
const char* const kCalcRunTables[] = {"ARU_YKYJ_GZXJB",    "ARU_YKYJ_FGZXJB",     "ARU_YKYJ_QNJMXB",
                                      "ARU_YKYJ_WYLJB",    "ARU_YKYJ_GZXJJSB",    "ARU_YKYJ_GZXJFCB",
                                      "ARU_YKYJ_FGZXJJSB", "ARU_YKYJ_FGZXJLJJSB", "ARU_YKYJ_QNJMXJSB"};

// Every column of every row a run writes or clears, in the tables' order,
// as stored (NULL apart from an empty text).
std::string MonthRows(TTestInstallation&) {
    std::string out;
    for (const char* table : kCalcRunTables) {
        out += std::string(table) + ":\n";
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        EXPECT_TRUE(query->OpenSQL(std::string("SELECT * FROM ") + table + " ORDER BY rowid")) << query->GetLastError();
        for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next()) {
            for (int i = 0; i < f->Count(); ++i)
                out += f->FieldName(i) + "=" + (f->GetField(i)->IsNull() ? "NULL" : f->GetField(i)->GetAsString()) + "|";
            out += "\n";
        }
        query->Close();
    }
    return out;
}

// Months of labour and bonus rows, changed and not, of persons in the
// register and one gone from it, beside base rows cleared, flagged or
// without a flag, with and without a wage row: each run leaves every
// column of the income, base and result rows as the passes always did.
TEST_F(YKYJCalcManager, TheLabourAndBonusPassesWriteEveryColumnAsBefore) {
    const TOfflineBase offline;
    // What every case leaves alike: the failures, the income rows and the
    // results of the persons whose base is not in question.
    const std::map<std::string, std::string> alike = {
        {"failures",
             "NSRID\xA3\xBAP9\xCE\xDE\xB6\xD4\xD3\xA6\xC8\xCB\xD4\xB1\xA1\xA3\r\n"
             "NSRID\xA3\xBAP9\xCE\xDE\xB6\xD4\xD3\xA6\xC8\xCB\xD4\xB1\xA1\xA3\r\n"
             "\n"},
        {"ARU_YKYJ_FGZXJB",
             "KJYWRID=7|SJLY=NULL|GXBZ=0|NSRID=P1|QSRQ=2021-03-01|ZZRQ=2021-03-31|SDYF=202103|SDXM=0500|KJYF=202103|BZ=NULL|WYID=W1|SRE=5000|MSSD=100|NJ=NULL|SYJKBX=NULL|SYYLBX=NULL|JCFY=NULL|QT=NULL|QTJE=NULL|BQQTKCHJ=NULL|KCJJCHJ=NULL|JMSE=0|YKJSE=NULL|ZYKCDJZE=NULL|FY=0|YXKCDSF=NULL|ZYCB=NULL|\n"
             "KJYWRID=7|SJLY=NULL|GXBZ=0|NSRID=P1|QSRQ=2021-03-01|ZZRQ=2021-03-31|SDYF=202103|SDXM=0500|KJYF=202103|BZ=NULL|WYID=W2|SRE=10000|MSSD=0|NJ=NULL|SYJKBX=NULL|SYYLBX=NULL|JCFY=NULL|QT=NULL|QTJE=NULL|BQQTKCHJ=NULL|KCJJCHJ=NULL|JMSE=0|YKJSE=NULL|ZYKCDJZE=NULL|FY=0|YXKCDSF=NULL|ZYCB=NULL|\n"
             "KJYWRID=7|SJLY=NULL|GXBZ=0|NSRID=P2|QSRQ=2021-03-01|ZZRQ=2021-03-31|SDYF=202103|SDXM=0401|KJYF=202103|BZ=NULL|WYID=W3|SRE=30000|MSSD=0|NJ=NULL|SYJKBX=NULL|SYYLBX=NULL|JCFY=NULL|QT=NULL|QTJE=NULL|BQQTKCHJ=NULL|KCJJCHJ=NULL|JMSE=50|YKJSE=NULL|ZYKCDJZE=NULL|FY=0|YXKCDSF=NULL|ZYCB=NULL|\n"
             "KJYWRID=7|SJLY=NULL|GXBZ=0|NSRID=P3|QSRQ=2021-03-01|ZZRQ=2021-03-31|SDYF=202103|SDXM=0402|KJYF=202103|BZ=NULL|WYID=W4|SRE=8000|MSSD=0|NJ=NULL|SYJKBX=NULL|SYYLBX=NULL|JCFY=NULL|QT=NULL|QTJE=NULL|BQQTKCHJ=NULL|KCJJCHJ=NULL|JMSE=0|YKJSE=NULL|ZYKCDJZE=NULL|FY=120|YXKCDSF=NULL|ZYCB=NULL|\n"
             "KJYWRID=7|SJLY=NULL|GXBZ=1|NSRID=P9|QSRQ=2021-03-01|ZZRQ=2021-03-31|SDYF=202103|SDXM=0500|KJYF=202103|BZ=NULL|WYID=W9|SRE=6000|MSSD=0|NJ=NULL|SYJKBX=NULL|SYYLBX=NULL|JCFY=NULL|QT=NULL|QTJE=NULL|BQQTKCHJ=NULL|KCJJCHJ=NULL|JMSE=0|YKJSE=NULL|ZYKCDJZE=NULL|FY=0|YXKCDSF=NULL|ZYCB=NULL|\n"
             "KJYWRID=7|SJLY=NULL|GXBZ=0|NSRID=P2|QSRQ=2021-03-01|ZZRQ=2021-03-31|SDYF=202103|SDXM=0500|KJYF=202103|BZ=NULL|WYID=W5|SRE=7000|MSSD=0|NJ=NULL|SYJKBX=NULL|SYYLBX=NULL|JCFY=NULL|QT=NULL|QTJE=NULL|BQQTKCHJ=NULL|KCJJCHJ=NULL|JMSE=0|YKJSE=NULL|ZYKCDJZE=NULL|FY=0|YXKCDSF=NULL|ZYCB=NULL|\n"},
        {"ARU_YKYJ_QNJMXB",
             "KJYWRID=7|SJLY=NULL|GXBZ=0|NSRID=P1|QSRQ=NULL|ZZRQ=NULL|SDYF=202103|SDXM=0103|KJYF=NULL|BZ=NULL|SRE=36000|MSSD=200|NJ=NULL|SYJKBX=NULL|SYYLBX=NULL|DYGZ=NULL|DYGZJCFY=NULL|YGZXJSDYJCFYECE=NULL|QT=NULL|QTJE=NULL|BQQTKCHJ=NULL|KCJJCHJ=NULL|ZYKCDJZE=NULL|JMSE=NULL|YKJSE=NULL|JCFY=NULL|\n"
             "KJYWRID=7|SJLY=NULL|GXBZ=0|NSRID=P2|QSRQ=NULL|ZZRQ=NULL|SDYF=202103|SDXM=0103|KJYF=NULL|BZ=NULL|SRE=12000|MSSD=200|NJ=NULL|SYJKBX=NULL|SYYLBX=NULL|DYGZ=NULL|DYGZJCFY=NULL|YGZXJSDYJCFYECE=NULL|QT=NULL|QTJE=NULL|BQQTKCHJ=NULL|KCJJCHJ=NULL|ZYKCDJZE=NULL|JMSE=NULL|YKJSE=NULL|JCFY=NULL|\n"
             "KJYWRID=7|SJLY=NULL|GXBZ=0|NSRID=P3|QSRQ=NULL|ZZRQ=NULL|SDYF=202103|SDXM=0103|KJYF=NULL|BZ=NULL|SRE=60000|MSSD=200|NJ=NULL|SYJKBX=NULL|SYYLBX=NULL|DYGZ=NULL|DYGZJCFY=NULL|YGZXJSDYJCFYECE=NULL|QT=NULL|QTJE=NULL|BQQTKCHJ=NULL|KCJJCHJ=NULL|ZYKCDJZE=NULL|JMSE=NULL|YKJSE=NULL|JCFY=NULL|\n"
             "KJYWRID=7|SJLY=NULL|GXBZ=1|NSRID=P9|QSRQ=NULL|ZZRQ=NULL|SDYF=202103|SDXM=0103|KJYF=NULL|BZ=NULL|SRE=20000|MSSD=200|NJ=NULL|SYJKBX=NULL|SYYLBX=NULL|DYGZ=NULL|DYGZJCFY=NULL|YGZXJSDYJCFYECE=NULL|QT=NULL|QTJE=NULL|BQQTKCHJ=NULL|KCJJCHJ=NULL|ZYKCDJZE=NULL|JMSE=NULL|YKJSE=NULL|JCFY=NULL|\n"
             "KJYWRID=7|SJLY=NULL|GXBZ=0|NSRID=P4|QSRQ=NULL|ZZRQ=NULL|SDYF=202103|SDXM=0103|KJYF=NULL|BZ=NULL|SRE=150000|MSSD=200|NJ=NULL|SYJKBX=NULL|SYYLBX=NULL|DYGZ=NULL|DYGZJCFY=NULL|YGZXJSDYJCFYECE=NULL|QT=NULL|QTJE=NULL|BQQTKCHJ=NULL|KCJJCHJ=NULL|ZYKCDJZE=NULL|JMSE=NULL|YKJSE=NULL|JCFY=NULL|\n"},
        {"ARU_YKYJ_FGZXJJSB",
             "KJYWRID=7|SDYF=202103|NSRID=P1|SDXM=0500|WYID=W1|KCXMHJ=0|JCFY=0|YNSSDE=4900|SL=20|SSKCS=0|YNSE=980|YINGKJSE=980|YBTSE=980|ZYKCDJZE=0|SRE=NULL|YKJSE=NULL|\n"
             "KJYWRID=7|SDYF=202103|NSRID=P2|SDXM=0401|WYID=W3|KCXMHJ=0|JCFY=0|YNSSDE=30000|SL=30|SSKCS=2000|YNSE=7000|YINGKJSE=6950|YBTSE=6950|ZYKCDJZE=0|SRE=NULL|YKJSE=NULL|\n"},
        {"ARU_YKYJ_QNJMXJSB",
             "KJYWRID=7|SDYF=202103|NSRID=P1|SDXM=0103|KCXMHJ=0|JCFY=0|YNSSDE=35800|SL=3|SSKCS=0|YNSE=1074|YINGKJSE=1074|YBTSE=1074|ZYKCDJZE=0|DYGZ=0|DYGZJCFY=0|YGZXJSDYJCFYECE=0|\n"
             "KJYWRID=7|SDYF=202103|NSRID=P2|SDXM=0103|KCXMHJ=0|JCFY=0|YNSSDE=11800|SL=3|SSKCS=0|YNSE=354|YINGKJSE=354|YBTSE=354|ZYKCDJZE=0|DYGZ=0|DYGZJCFY=0|YGZXJSDYJCFYECE=0|\n"
             "KJYWRID=7|SDYF=202103|NSRID=P4|SDXM=0103|KCXMHJ=0|JCFY=0|YNSSDE=149800|SL=20|SSKCS=1410|YNSE=28550|YINGKJSE=28550|YBTSE=28550|ZYKCDJZE=0|DYGZ=0|DYGZJCFY=0|YGZXJSDYJCFYECE=0|\n"},
    };
    struct TCase {
        const char* Name;
        std::vector<std::tuple<const char*, const char*, const char*>> Base;  // NSRID, SDXM, GXBZ
        bool WithWage;
        int Result;
        std::map<std::string, std::string> Own;  // the rows of the tables the cases differ in
    };
    const TCase cases[] = {
        {"no wage, base cleared", {{"P1", "0500", "0"}, {"P3", "0402", "0"}}, false, 1,
         {{"ARU_YKYJ_WYLJB",
             "KJYWRID=7|GXBZ=0|SDYF=202103|NSRID=P1|SDXM=0500|SRE=20000|MSSR=NULL|ZXKC=NULL|ZXFJKC=NULL|QTKC=NULL|JMSE=NULL|YKJSE=NULL|ZNJYZC=NULL|SYLRZC=NULL|ZFDKLXZC=NULL|ZFZJZC=NULL|JXJYZC=NULL|ZYKCDJZE=NULL|FY=NULL|JCFY=10000|\n"
             "KJYWRID=7|GXBZ=0|SDYF=202103|NSRID=P3|SDXM=0402|SRE=20000|MSSR=NULL|ZXKC=NULL|ZXFJKC=NULL|QTKC=NULL|JMSE=NULL|YKJSE=NULL|ZNJYZC=NULL|SYLRZC=NULL|ZFDKLXZC=NULL|ZFZJZC=NULL|JXJYZC=NULL|ZYKCDJZE=NULL|FY=NULL|JCFY=10000|\n"},
          {"ARU_YKYJ_FGZXJLJJSB",
             "KJYWRID=7|SDYF=202103|NSRID=P3|SDXM=0402|SRE=28000|MSSR=0|QTKC=0|KCXMHJ=0|JCFY=15000|YNSSDE=12880|SL=3|SSKCS=0|YNSE=386.4|JMSE=0|YINGKJSE=386.4|YKJSE=0|YBTSE=386.4|ZYKCDJZE=0|FY=120|\n"}}},
        {"no wage, a base row without a flag", {{"P1", "0500", "NULL"}, {"P2", "0401", "0"}}, false, 1,
         {{"ARU_YKYJ_WYLJB",
             "KJYWRID=7|GXBZ=0|SDYF=202103|NSRID=P1|SDXM=0500|SRE=20000|MSSR=NULL|ZXKC=NULL|ZXFJKC=NULL|QTKC=NULL|JMSE=NULL|YKJSE=NULL|ZNJYZC=NULL|SYLRZC=NULL|ZFDKLXZC=NULL|ZFZJZC=NULL|JXJYZC=NULL|ZYKCDJZE=NULL|FY=NULL|JCFY=10000|\n"
             "KJYWRID=7|GXBZ=0|SDYF=202103|NSRID=P2|SDXM=0401|SRE=20000|MSSR=NULL|ZXKC=NULL|ZXFJKC=NULL|QTKC=NULL|JMSE=NULL|YKJSE=NULL|ZNJYZC=NULL|SYLRZC=NULL|ZFDKLXZC=NULL|ZFZJZC=NULL|JXJYZC=NULL|ZYKCDJZE=NULL|FY=NULL|JCFY=10000|\n"},
          {"ARU_YKYJ_FGZXJLJJSB",
             "KJYWRID=7|SDYF=202103|NSRID=P3|SDXM=0402|SRE=8000|MSSR=0|QTKC=0|KCXMHJ=0|JCFY=15000|YNSSDE=0|SL=3|SSKCS=0|YNSE=0|JMSE=0|YINGKJSE=0|YKJSE=0|YBTSE=0|ZYKCDJZE=0|FY=120|\n"}}},
        {"no wage, another item's base row changed", {{"P1", "0402", "1"}, {"P2", "0103", "0"}}, false, 1,
         {{"ARU_YKYJ_WYLJB",
             "KJYWRID=7|GXBZ=0|SDYF=202103|NSRID=P1|SDXM=0402|SRE=20000|MSSR=NULL|ZXKC=NULL|ZXFJKC=NULL|QTKC=NULL|JMSE=NULL|YKJSE=NULL|ZNJYZC=NULL|SYLRZC=NULL|ZFDKLXZC=NULL|ZFZJZC=NULL|JXJYZC=NULL|ZYKCDJZE=NULL|FY=NULL|JCFY=10000|\n"
             "KJYWRID=7|GXBZ=0|SDYF=202103|NSRID=P2|SDXM=0103|SRE=20000|MSSR=NULL|ZXKC=NULL|ZXFJKC=NULL|QTKC=NULL|JMSE=NULL|YKJSE=NULL|ZNJYZC=NULL|SYLRZC=NULL|ZFDKLXZC=NULL|ZFZJZC=NULL|JXJYZC=NULL|ZYKCDJZE=NULL|FY=NULL|JCFY=10000|\n"},
          {"ARU_YKYJ_FGZXJLJJSB",
             "KJYWRID=7|SDYF=202103|NSRID=P3|SDXM=0402|SRE=8000|MSSR=0|QTKC=0|KCXMHJ=0|JCFY=15000|YNSSDE=0|SL=3|SSKCS=0|YNSE=0|JMSE=0|YINGKJSE=0|YKJSE=0|YBTSE=0|ZYKCDJZE=0|FY=120|\n"}}},
        {"a wage row, its base changed", {{"P4", "0101", "1"}, {"P1", "0500", "0"}}, true, 1,
         {{"ARU_YKYJ_GZXJB",
             "KJYWRID=7|SJLY=NULL|GXBZ=0|NSRID=P4|QSRQ=2021-03-01|ZZRQ=2021-03-28|SDYF=202103|SDXM=0101|KJYF=202103|BZ=NULL|WYID=P40101202103|SYGS=NULL|SRE=30000|MSSD=NULL|JBYLAOBXF=NULL|JBYLBXF=NULL|SYBXF=NULL|ZFGJJ=NULL|BQZXKCHJ=0|ZNJYZC=NULL|DBYLZC=NULL|JXJYZC=NULL|SYLRZC=NULL|ZFDKLXZC=NULL|ZFZJZC=NULL|YYZHZC=NULL|BQZXFJKCHJ=NULL|NJ=NULL|SYJKBX=NULL|SYYLBX=NULL|JCFY=NULL|QT=NULL|QTJE=NULL|BQQTKCHJ=NULL|KCJJCHJ=NULL|JMSE=NULL|YKJSE=0|ZNJYZCLJ=NULL|DBYLZCLJ=NULL|JXJYZCLJ=NULL|SYLRZCLJ=NULL|ZFDKLXZCLJ=NULL|ZFZJZCLJ=NULL|YYZHZCLJ=NULL|ZXFJKCHJLJ=0|ZYKCDJZE=NULL|JNTS=NULL|JWTS=NULL|JNZF=NULL|JWZF=NULL|\n"},
          {"ARU_YKYJ_WYLJB",
             "KJYWRID=7|GXBZ=0|SDYF=202103|NSRID=P4|SDXM=0101|SRE=20000|MSSR=NULL|ZXKC=NULL|ZXFJKC=NULL|QTKC=NULL|JMSE=NULL|YKJSE=NULL|ZNJYZC=NULL|SYLRZC=NULL|ZFDKLXZC=NULL|ZFZJZC=NULL|JXJYZC=NULL|ZYKCDJZE=NULL|FY=NULL|JCFY=10000|\n"
             "KJYWRID=7|GXBZ=0|SDYF=202103|NSRID=P1|SDXM=0500|SRE=20000|MSSR=NULL|ZXKC=NULL|ZXFJKC=NULL|QTKC=NULL|JMSE=NULL|YKJSE=NULL|ZNJYZC=NULL|SYLRZC=NULL|ZFDKLXZC=NULL|ZFZJZC=NULL|JXJYZC=NULL|ZYKCDJZE=NULL|FY=NULL|JCFY=10000|\n"},
          {"ARU_YKYJ_GZXJJSB",
             "KJYWRID=7|SDYF=202103|NSRID=P4|SRE=50000|MSSR=0|ZXKC=0|QTKC=0|ZXFJKC=0|KCXMHJ=0|JCFY=15000|YNSSDE=35000|SL=3|SSKCS=0|YNSE=1050|JMSE=0|YINGKJSE=1050|YKJSE=0|YBTSE=1050|ZYKCDJZE=0|\n"},
          {"ARU_YKYJ_GZXJFCB",
             "KJYWRID=7|SBSJBZ=0|SDYF=202103|NSRID=P4|SDXM=0101|SRE=50000|MSSR=0|ZXKC=0|ZXFJKC=0|QTKC=0|JCFY=15000|YNSSDE=35000|SL=3|SSKCS=0|YNSE=1050|JMSE=0|YINGKJSE=1050|YKJSE=0|YBTSE=1050|ZYKCDJZE=0|\n"},
          {"ARU_YKYJ_FGZXJLJJSB",
             "KJYWRID=7|SDYF=202103|NSRID=P3|SDXM=0402|SRE=8000|MSSR=0|QTKC=0|KCXMHJ=0|JCFY=15000|YNSSDE=0|SL=3|SSKCS=0|YNSE=0|JMSE=0|YINGKJSE=0|YKJSE=0|YBTSE=0|ZYKCDJZE=0|FY=120|\n"}}},
    };
    for (const TCase& c : cases) {
        for (const char* table : kCalcRunTables) install_->Exec(std::string("DELETE FROM ") + table);
        NonWage("P1", "0500", "W1", "5000", "0", "0", "100");
        NonWage("P1", "0500", "W2", "10000");
        NonWage("P2", "0401", "W3", "30000", "0", "50");
        NonWage("P3", "0402", "W4", "8000", "120");
        NonWage("P9", "0500", "W9", "6000");
        NonWage("P2", "0500", "W5", "7000");
        install_->Exec("UPDATE ARU_YKYJ_FGZXJB SET GXBZ = 0 WHERE WYID IN ('W2', 'W5')");
        for (const auto& [nsrid, sre, changed] : {std::tuple{"P1", "36000", 1}, {"P2", "12000", 1}, {"P3", "60000", 0},
                                                 {"P9", "20000", 1}, {"P4", "150000", 1}})
            install_->Exec(Format("INSERT INTO ARU_YKYJ_QNJMXB (KJYWRID, NSRID, SDYF, SDXM, SRE, MSSD, GXBZ) VALUES "
                                  "(7, '%s', '202103', '0103', %s, 200, %d)",
                                  {nsrid, sre, changed}));
        for (const auto& [nsrid, sdxm, flag] : c.Base)
            install_->Exec(Format("INSERT INTO ARU_YKYJ_WYLJB (KJYWRID, NSRID, SDXM, GXBZ, SDYF, SRE, JCFY) VALUES "
                                  "(7, '%s', '%s', %s, '202103', 20000, 10000)",
                                  {nsrid, sdxm, flag}));
        if (c.WithWage) Wage("P4", "0101", "30000");
        EXPECT_EQ(manager_->CalcTax(nullptr), c.Result) << c.Name;
        // The failures go to a message file the message names.
        std::ifstream failures(manager_->GetLastError()->GetErrorMsg(), std::ios::binary);
        const std::string reasons{std::istreambuf_iterator<char>(failures), {}};
        std::string expected = alike.at("failures");
        for (const char* table : kCalcRunTables) {
            const auto same = alike.find(table);
            const auto own = c.Own.find(table);
            expected += std::string(table) + ":\n" +
                        (same != alike.end() ? same->second : own != c.Own.end() ? own->second : std::string());
        }
        EXPECT_EQ(reasons + "\n" + MonthRows(*install_), expected) << c.Name;
    }
}

// 2,100 persons make three write groups, the last a part one, and more
// than one statement's list of persons each. A recalculation replaces each
// person's split rows; a person who cannot be calculated in the middle
// group (no longer in the register) keeps his old split row and his change
// flags, and every other person is written whole.
TEST_F(YKYJCalcManager, WriteGroupsReplaceSplitRowsAndClearFlagsOfTheirPersonsOnly) {
    const TOfflineBase offline;
    constexpr int kPersons = 2100;
    const std::string series = Format("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %d) ",
                                      {kPersons});
    install_->Exec(series +
                   "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, RZSGRQ, SBZT, "
                   "SFKCJCFY) SELECT 7, printf('G%04d', i), '201', printf('1101051949123%05d', i), '员工' || i, "
                   "printf('G%04d', i), '156', 10, 0, '2015-01-01', 2, 1 FROM s");
    install_->Exec(series +
                   "INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, GXBZ, WYID) SELECT 7, "
                   "printf('G%04d', i), '2021-03-01', '2021-03-28', '202103', '0101', '202103', 30000, 1, "
                   "printf('W%03d', i) FROM s");
    install_->Exec(series +
                   "INSERT INTO ARU_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE, JCFY, GXBZ) SELECT 7, '202103', "
                   "printf('G%04d', i), '0101', 20000, 10000, 1 FROM s");
    // Split rows of an earlier run, of an item the wage rows no longer hold.
    install_->Exec(series +
                   "INSERT INTO ARU_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE) SELECT 7, '202103', "
                   "printf('G%04d', i), '0104', 1 FROM s");
    install_->Exec("DELETE FROM ARU_NSRJCXXZB WHERE NSRID = 'G1500'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    EXPECT_EQ(manager_->CalcTax(nullptr), 1);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJJSB"), kPersons - 1);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJFCB", "SDXM = '0101'"), kPersons - 1);
    EXPECT_EQ(Value("SELECT group_concat(NSRID) FROM ARU_YKYJ_GZXJFCB WHERE SDXM = '0104'"), "G1500");
    EXPECT_EQ(Value("SELECT group_concat(NSRID) FROM ARU_YKYJ_GZXJB WHERE GXBZ = 1"), "G1500");
    EXPECT_EQ(Value("SELECT group_concat(NSRID) FROM ARU_YKYJ_WYLJB WHERE GXBZ = 1"), "G1500");
}

// The run clears the flags as it reads the rows and gives the persons who
// fail theirs back, exactly: more such persons than a write group, each
// with a changed and an unchanged wage row and a changed base row, keep
// them as they were; the person calculated has his cleared.
TEST_F(YKYJCalcManager, PersonsWhoFailGetBackExactlyTheFlagsTheyHad) {
    const TOfflineBase offline;
    constexpr int kPersons = 300;  // none of them in the register
    const std::string series = Format("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %d) ",
                                      {kPersons});
    for (const char* half : {"'2021-03-01', '2021-03-15', '202103', '0101', '202103', 9000, 1, printf('A%03d', i)",
                             "'2021-03-16', '2021-03-31', '202103', '0101', '202103', 9000, 0, printf('B%03d', i)"})
        install_->Exec(series +
                       "INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, GXBZ, WYID) "
                       "SELECT 7, printf('F%03d', i), " + std::string(half) + " FROM s");
    install_->Exec(series +
                   "INSERT INTO ARU_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE, JCFY, GXBZ) SELECT 7, '202103', "
                   "printf('F%03d', i), '0101', 20000, 10000, 1 FROM s");
    Wage("P1", "0101", "30000");
    EXPECT_EQ(manager_->CalcTax(nullptr), 1);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJJSB"), 1);
    const std::string failed = "NSRID LIKE 'F%' AND ";
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", failed + "QSRQ = '2021-03-01' AND GXBZ = 1"), kPersons);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", failed + "QSRQ = '2021-03-16' AND GXBZ = 0"), kPersons);
    EXPECT_EQ(install_->Count("ARU_YKYJ_WYLJB", failed + "GXBZ = 1"), kPersons);
    EXPECT_EQ(Value("SELECT GXBZ FROM ARU_YKYJ_GZXJB WHERE NSRID='P1'"), "0");
}

TEST_F(YKYJCalcManager, TheWageRunResetsTheOrdinaryWageBaseRows) {
    Month("202104");
    install_->Exec("INSERT INTO ARU_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE, ZXKC, YKJSE, JCFY, GXBZ) VALUES "
                   "(7, '202104', 'P1', '0101', 30000, 3000, 270, 15000, 1), "
                   "(7, '202104', 'P1', '0402', 1000, 0, 0, 0, 1)");
    Wage("P1", "0101", "10000", "1000", "4000");
    ASSERT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    // 40000 − 20000 − 4000 − 4000 = 12000 → 360, 270 withheld before.
    EXPECT_EQ(Money("SELECT YNSSDE FROM ARU_YKYJ_GZXJJSB WHERE NSRID='P1'"), Currency(12000));
    EXPECT_EQ(Money("SELECT YBTSE FROM ARU_YKYJ_GZXJJSB WHERE NSRID='P1'"), Currency(90));
    EXPECT_EQ(Value("SELECT GXBZ FROM ARU_YKYJ_WYLJB WHERE SDXM='0101'"), "0");
    EXPECT_EQ(Value("SELECT GXBZ FROM ARU_YKYJ_GZXJB WHERE NSRID='P1'"), "0");
}

TEST_F(YKYJCalcManager, NothingToCalculateIsASuccessAndKeepingTheBasicDeductionNeedsAnAmendment) {
    EXPECT_EQ(manager_->CalcTax(nullptr), 0);
    EXPECT_EQ(manager_->CalcTax(nullptr, "0100", "JCFY=0;", nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "参数传递异常：非往期更正不可选择不计算累计减除费用");
    IPtr<IStringList> persons = GetListService()->NewStringList();
    persons->Add("P1");
    EXPECT_EQ(manager_->CalcTax(persons.get(), "0500", "", nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(),
              "仅支持对正常工资薪金和劳务报酬(保险营销员、证券经纪人)所得进行选中人员税款计算");
    Wage("P1", "0101", "30000");
    Wage("P2", "0101", "30000");
    EXPECT_EQ(manager_->CalcTax(persons.get(), "0100", "", nullptr), 0);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJJSB"), 1);
}

TEST_F(YKYJCalcManager, AnUnsubmittedPersonStopsAnOnlineRun) {
    install_->Exec("UPDATE ARU_NSRJCXXZB SET SBZT = 0 WHERE NSRID = 'P1'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    Wage("P1", "0101", "30000");
    YKYJPreviousTaxManager()->SetTaxBaseSource(TTaxBaseSource::tbsOnline);
    EXPECT_EQ(manager_->CalcTax(nullptr), -1);
    EXPECT_NE(manager_->GetLastError()->GetErrorMsg().find("【报送成功】"), std::string::npos);
    YKYJPreviousTaxManager()->SetTaxBaseSource(TTaxBaseSource::tbsLocal);
    EXPECT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    YKYJPreviousTaxManager()->SetTaxBaseSource(TTaxBaseSource::tbsOnline);
}

TEST_F(YKYJCalcManager, RowsOfAPersonGoneFromTheRegisterStopAnOnlineRun) {
    Wage("P1", "0101", "30000");
    install_->Exec("DELETE FROM ARU_NSRJCXXZB WHERE NSRID = 'P1'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    YKYJPreviousTaxManager()->SetTaxBaseSource(TTaxBaseSource::tbsOnline);
    EXPECT_EQ(manager_->CalcTax(nullptr), -1);
    EXPECT_NE(manager_->GetLastError()->GetErrorMsg().find("【报送成功】"), std::string::npos)
        << "the staff service counts a person it does not know as not submitted";
    YKYJPreviousTaxManager()->SetTaxBaseSource(TTaxBaseSource::tbsLocal);
}

TEST_F(YKYJCalcManager, LoadDataGivesTheStoredResultsAndTheirLostPersons) {
    Wage("P1", "0101", "30000");
    ASSERT_EQ(manager_->CalcTax(nullptr), 0);
    install_->Exec("INSERT INTO ARU_YKYJ_GZXJJSB (KJYWRID, SDYF, NSRID, SRE) VALUES (7, '202103', 'GONE', 1)");
    IPtr<IYKYJCalcItems> items, unmatched;
    ASSERT_EQ(manager_->LoadData("0100", items, unmatched, nullptr), 0);
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetCalcItem(0)->GetYNSE(), Currency(450));
    EXPECT_EQ(unmatched->GetCount(), 1);
}

TEST_F(YKYJCalcManager, InitRemovesResultsWithoutIncomeRows) {
    Wage("P1", "0101", "30000");
    NonWage("P2", "0500", "W1", "5000");
    ASSERT_EQ(manager_->CalcTax(nullptr), 0);
    install_->Exec("DELETE FROM ARU_YKYJ_FGZXJB");
    ASSERT_TRUE(manager_->Init(nullptr)) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Count("ARU_YKYJ_FGZXJJSB"), 0);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJJSB"), 1);
}

TEST_F(YKYJCalcManager, DeleteInvalidItemsKeepsActivePersonsAndReportsWhatIsDeleted) {
    EXPECT_EQ(manager_->DeleteInvalidItems(nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "未指定待删除数据。");
    IPtr<IYKYJCalcItems> list = manager_->NewCalcItems();
    IPtr<IYKYJCalcItem> active = manager_->NewCalcItem("0100");
    active->SetNSRID("P1");
    list->Add(active.get());
    EXPECT_EQ(manager_->DeleteInvalidItems(list.get()), 1);
    EXPECT_NE(manager_->GetLastError()->GetErrorMsg().find("姓名【张三】"), std::string::npos);
    EXPECT_NE(manager_->GetLastError()->GetErrorMsg().find("税款数据有效，不可删除。"), std::string::npos);
}

// ===== The earlier months' base ===========================================================

TEST_F(YKYJCalcManager, EarlierMonthsBaseFindsTheLaterRecordAndItsSummaryFollowsTheStoredBase) {
    IPtr<TYKYJPreviousTaxItems> list = New<TYKYJPreviousTaxItems>();
    for (int sre : {100, 200}) {
        IPtr<TYKYJPreviousTaxItem> item = New<TYKYJPreviousTaxItem>();
        item->SetNSRID("P1");
        item->SetSDXM("0101");
        item->SetSRE(sre);
        item->SetKJYWRID(kAgent);
        item->SetSDYF("202103");
        list->Add(item.get());
    }
    EXPECT_EQ(list->Find("P1", "0101")->GetSRE(), Currency(200));
    EXPECT_FALSE(list->Find("P1", "0102"));

    IPtr<IYKYJPreviousTaxManager> service = YKYJPreviousTaxManager();
    auto* m = static_cast<TYKYJPreviousTaxManager*>(Supports<IBusinessObject>(service)->GetObject());
    ASSERT_EQ(m->SaveObjects(list.get(), true, nullptr), 0);
    Currency sum;
    ASSERT_TRUE(service->Summary("0100", "SRE", sum));
    EXPECT_EQ(sum, Currency(200));
    EXPECT_FALSE(service->Summary("0101", "YNSE", sum));
    EXPECT_EQ(service->GetLastError()->GetErrorCode(), 1000001);
    list->GetPreviousTaxItem(1)->SetSRE(500);
    ASSERT_EQ(m->SaveObjects(list.get(), true, nullptr), 0);
    ASSERT_TRUE(service->Summary("0101", "SRE", sum));
    EXPECT_EQ(sum, Currency(500));

    IPtr<IYKYJPreviousTaxItems> loaded;
    ASSERT_EQ(service->LoadData(loaded, nullptr), 0);
    ASSERT_EQ(loaded->GetCount(), 1);
    EXPECT_EQ(loaded->GetPreviousTaxItem(0)->GetNSRID(), "P1");
    install_->Exec("UPDATE ARU_YKYJ_WYLJB SET NSRID = 'GONE'");
    ASSERT_EQ(service->LoadData(loaded, nullptr), 0);
    EXPECT_EQ(loaded->GetPreviousTaxItem(0)->GetNSRID(), "");
}

// ===== The 60,000-yuan confirmations ==========================================================

TEST_F(YKYJCalcManager, ConfirmationsExistFrom2021AndLastYearsTwelveMonthsUpToSixtyThousandQualify) {
    IPtr<IARU_YKYJ_Jcfy6wManager> service = ARU_YKYJ_Jcfy6wManager();
    IPtr<IARU_YKYJ_Jcfy6wItems> items;
    Month("202012");
    EXPECT_EQ(service->LoadData(items, nullptr), 0);
    EXPECT_EQ(items->GetCount(), 0);
    EXPECT_EQ(service->GetLastError()->GetErrorMsg(), "当前属期不允许办理该业务。");
    EXPECT_EQ(service->LocalDownLoad(items, nullptr), -1);

    // P1 5000 a month (60,000.00), P2 one cent more, P3 eleven months, P4
    // twelve months of continuous labour.
    for (int m = 1; m <= 12; ++m) {
        const std::string month = Format("2020%.2d", {m});
        auto row = [&](const char* table, const char* nsrid, const char* sdxm, const std::string& sre) {
            install_->Exec(Format("INSERT INTO %s (KJYWRID, NSRID, SDYF, SDXM, SRE, QSRQ, ZZRQ, WYID) VALUES (7, '%s', "
                                  "'%s', '%s', %s, '%s', '%s', '%s')",
                                  {table, nsrid, month, sdxm, sre, month, month, std::string(nsrid) + month}));
        };
        row("ARU_YKYJ_GZXJB", "P1", "0101", "5000");
        row("ARU_YKYJ_GZXJB", "P2", "0101", m == 12 ? "5000.01" : "5000");
        if (m < 12) row("ARU_YKYJ_GZXJB", "P3", "0101", "4000");
        row("ARU_YKYJ_FGZXJB", "P4", "0402", "4000");
    }
    Month("202103");
    ASSERT_EQ(service->LocalDownLoad(items, nullptr), 0) << service->GetLastError()->GetErrorMsg();
    std::vector<std::string> found;
    for (int i = 0; i < items->GetCount(); ++i) found.push_back(items->GetJcfy6wItem(i)->GetNSRID());
    EXPECT_EQ(found, (std::vector<std::string>{"P1", "P4"}));

    auto* m = static_cast<TARU_YKYJ_Jcfy6wManager*>(Supports<IBusinessObject>(service)->GetObject());
    ASSERT_TRUE(m->DoSaveData2DB(items.get(), nullptr, true)) << service->GetLastError()->GetErrorMsg();
    IPtr<IARU_YKYJ_Jcfy6wItems> loaded;
    ASSERT_EQ(service->LoadData(loaded, nullptr), 0);
    EXPECT_EQ(loaded->GetCount(), 2);
    ASSERT_TRUE(loaded->FindByNSRID("P4"));
    EXPECT_EQ(loaded->FindByNSRID("P4")->GetSFKC(), 1);
    IPtr<IARU_YKYJ_Jcfy6wItem> check = service->NewJcfy6wItem();
    check->SetNSRID("P5");
    EXPECT_EQ(m->CheckJcfy6wItem(check.get()), "人员信息采集中“是否扣除减除费用”为“否”的纳税人不允许添加。");
    check->SetNSRID("NOBODY");
    EXPECT_EQ(m->CheckJcfy6wItem(check.get()), "纳税人在系统中不存在。");
}

TEST_F(YKYJCalcManager, AConfirmedPersonTakesTheYearsDeductionAndTheRemark) {
    install_->Exec("INSERT INTO ARU_YKYJ_KC6W (KJYWRID, KCND, NSRID, SFKC) VALUES (7, '2021', 'P1', 1)");
    Month("202101");
    Wage("P1", "0101", "8000");
    ASSERT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Money("SELECT JCFY FROM ARU_YKYJ_GZXJJSB WHERE NSRID='P1'"), Currency(60000));
    EXPECT_EQ(Value("SELECT BZ FROM ARU_YKYJ_GZXJB WHERE NSRID='P1'"), "上年各月均有申报且全年收入不超过6万元");
    install_->Exec("UPDATE ARU_YKYJ_KC6W SET SFKC = 0");
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET GXBZ = 1");
    ASSERT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Value("SELECT BZ FROM ARU_YKYJ_GZXJB WHERE NSRID='P1'"), "");
    EXPECT_EQ(Money("SELECT JCFY FROM ARU_YKYJ_GZXJJSB WHERE NSRID='P1'"), Currency(5000));
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(YKYJCalcManager, TheMonthsTotalsCountPersonsOnceAndEveryKindsPersonTimes) {
    Wage("P1", "0101", "30000");
    NonWage("P1", "0500", "W1", "5000");
    install_->Exec("INSERT INTO ARU_YKYJ_GRGQJLSRMXB (KJYWRID, NSRID, SDYF, SDXM, SRE, LJSRE, GXBZ, QSRQ, ZZRQ) VALUES "
                   "(7, 'P2', '202103', '0109', 1000, 9000, 1, '2021-03-01', '2021-03-31')");
    install_->Exec("INSERT INTO ARU_YKYJ_NJLQMXB (KJYWRID, NSRID, SDYF, SDXM, SRE, SFYCXLQ, LQFS, QBJFE, YWSJFE, GXBZ) "
                   "VALUES (7, 'P3', '202103', '0110', 3000, 0, '01', 0, 0, 1)");
    install_->Exec("INSERT INTO ARU_YKYJ_QNJMXB (KJYWRID, NSRID, SDYF, SDXM, SRE, GXBZ) VALUES "
                   "(7, 'P4', '202103', '0103', 36000, 1)");
    ASSERT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    install_->Exec("INSERT INTO ARU_YKYJ_SBCB (KJYWRID, SDYF, KJYF, SDXM, SBRC, SBRS) VALUES "
                   "(7, '202103', '202103', '0101', 1, 1), (7, '202103', '202103', '0110', 1, 1)");
    IPtr<TYKYJDeclareInfo> info = New<TYKYJDeclareInfo>();
    info->SetKJYWRID(kAgent);
    info->SetSDYF("202103");
    info->SetSBCS(1);
    ASSERT_TRUE(manager_->DoSummarize(info.get(), nullptr)) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Value("SELECT SBRS FROM ARU_YKYJ_SBZB WHERE KJYWRID = 7 AND SDYF = '202103'"), "4") << "stored";
    EXPECT_EQ(info->GetSBRS(), 4);
    EXPECT_EQ(Money("SELECT YNSE FROM ARU_YKYJ_QNJMXJSB WHERE NSRID='P4'"), Currency(1080));
    EXPECT_EQ(Value("SELECT GXBZ FROM ARU_YKYJ_QNJMXB WHERE NSRID='P4'"), "0");
    EXPECT_EQ(info->GetSBRC(), 2) << "the annuity's person-times count";
    EXPECT_EQ(info->GetSRE(), Currency(30000 + 5000 + 10000 + 3000 + 36000));
    // Wages 450, author's fee 1000, equity 10,000 at 3 %, the bonus 1080;
    // the annuity paid without contributions has nothing taxable.
    EXPECT_EQ(info->GetYNSE(), Currency(450 + 1000 + 300 + 1080));
    EXPECT_TRUE(manager_->Summarize(nullptr)) << manager_->GetLastError()->GetErrorMsg();
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(YKYJCalcManager, ContinuousLabourIsCumulativeWithItsEarlierMonths) {
    install_->Exec("INSERT INTO ARU_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE, FY, YKJSE, JCFY, GXBZ) VALUES "
                   "(7, '202103', 'P3', '0402', 20000, 4000, 0, 10000, 1)");
    NonWage("P3", "0402", "C1", "10000", "2000");
    NonWage("P3", "0401", "G1", "3000", "800");
    ASSERT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    const std::string row = " FROM ARU_YKYJ_FGZXJLJJSB WHERE NSRID='P3' AND SDXM='0402'";
    EXPECT_EQ(Money("SELECT SRE" + row), Currency(30000));
    EXPECT_EQ(Money("SELECT JCFY" + row), Currency(15000));
    EXPECT_EQ(Money("SELECT YNSSDE" + row), Currency(9000));
    EXPECT_EQ(Money("SELECT YBTSE" + row), Currency(270));
    EXPECT_EQ(Money("SELECT YNSE FROM ARU_YKYJ_FGZXJJSB WHERE WYID='G1'"), Currency(440));
    EXPECT_EQ(Value("SELECT GXBZ FROM ARU_YKYJ_WYLJB WHERE NSRID='P3'"), "0");
    EXPECT_EQ(install_->Count("ARU_YKYJ_FGZXJB", "GXBZ = 1"), 0);

    IPtr<IYKYJCalcItems> items, unmatched;
    ASSERT_EQ(manager_->LoadData("0400", items, unmatched, nullptr, "LWBC=ACCUMULATE;"), 0);
    EXPECT_EQ(items->GetCount(), 1);
    ASSERT_EQ(manager_->LoadData("0400", items, unmatched, nullptr, ""), 0);
    EXPECT_EQ(items->GetCount(), 2);
}

}  // namespace
}  // namespace kv::test
