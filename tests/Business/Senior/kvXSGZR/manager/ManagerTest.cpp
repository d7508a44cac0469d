// The XSGZR income manager: set-up from the column file, new records,
// saving through the generated statements with the save log, loading a
// page or every row with the staff checks, the totals, the persons that
// block the return, deleting and the declaration confirmations.
#include "XSGZRTestEnv.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "Login/LoginManagers.h"
#include "f_ARU_XSGZR_DeclareIntf.h"
#include "f_BaseFuncsIntf.h"

namespace kv::test {
namespace {

constexpr const char* kInsert = "SAVETYPE=INSERT;";

class XSGZRManager : public XSGZRTest {
protected:
    void SetUp() override {
        XSGZRTest::SetUp();
        m_ = Manager();
        ASSERT_EQ(m_->Init(), 0) << m_->GetLastError()->GetErrorMsg();
    }

    IPtr<IARU_FLSD_XSGItems> ListOf(std::initializer_list<IPtr<IARU_FLSD_XSGItem>> rows) {
        IPtr<IARU_FLSD_XSGItems> list = m_->NewTaxItems();
        for (const IPtr<IARU_FLSD_XSGItem>& r : rows) list->AddTaxItem(r.get());
        return list;
    }
    std::string Report() { return GbkToUtf8(LoadStringFromFile(m_->GetLastError()->GetErrorMsg())); }
    int Stored(const std::string& where = {}) { return install_->Count("ARU_FLSD_XSGZRSDB", where); }

    IPtr<IARU_FLSD_XSGItems> LoadAll(bool filterByStaff = false) {
        IPtr<IARU_FLSD_XSGItems> list;
        EXPECT_EQ(m_->LoadObjects(nullptr, list, nullptr, nullptr, "option=all;", filterByStaff, true), 0)
            << m_->GetLastError()->GetErrorMsg();
        return list;
    }
    // Rows of the month written straight into the table, WYID W0001 on.
    void StoreRows(int count, const std::function<std::string(int)>& nsrid) {
        std::string sql;
        for (int i = 1; i <= count; ++i) {
            std::string wyid = std::to_string(i);
            wyid = "W" + std::string(4 - std::min<size_t>(4, wyid.size()), '0') + wyid;
            sql += Format("INSERT INTO ARU_FLSD_XSGZRSDB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE, YNSE, SJYNSE) "
                          "VALUES (7, '%s', '%s', '202103', '202104', '0903', %d, 1, 1);",
                          {wyid, nsrid(i), i});
        }
        install_->Exec("BEGIN;" + sql + "COMMIT;");
    }
    // A column the column file does not have, added to the manager's list.
    void AddColumn(const std::string& field, const std::string& def, const std::string& tag) {
        TVariant value;
        value.VType = TVariant::Type::Str;
        value.S = def;
        IPtr<IColumnInfo> c = CreateColumnInfo();
        c->Init(field, false, false, false, false, false, 0, field, field, 0, value, 0, false, 80, true, tag);
        m_->GetColunms()->Add(c.get());
    }

    IPtr<IARU_FLSD_XSGMgr> m_;
};

TEST_F(XSGZRManager, ColumnsComeFromTheColumnFile) {
    IPtr<IColumnInfos> columns = m_->GetColunms();
    EXPECT_EQ(columns->Count(), 42);
    IPtr<IColumnInfo> exempt = columns->GetItem(columns->IndexOfPropName("MSXMHJ"));
    EXPECT_FALSE(exempt->GetVisible());
    EXPECT_FALSE(exempt->GetIsImport());
    EXPECT_FALSE(exempt->GetIsExport());
    EXPECT_TRUE(columns->GetItem(columns->IndexOfPropName("WYID"))->GetFieldKey());
    EXPECT_EQ(m_->GetSDXM(), "0903");
    EXPECT_EQ(m_->GetDBTable(), "ARU_FLSD_XSGZRSDB");
    EXPECT_EQ(m_->GetTempletMC(), "限售股转让所得");
    EXPECT_EQ(m_->Getsdyf(), "202103");
    EXPECT_EQ(m_->Getkjyf(), "202104");
}

TEST_F(XSGZRManager, PublishedProperties) {
    IPtr<IBusinessObject> o = Supports<IBusinessObject>(m_.get());
    ASSERT_TRUE(o);
    EXPECT_EQ(o->GetPropAsTextByName("Caption"), "限售股转让所得");
    EXPECT_EQ(o->GetPropAsTextByName("DBTableBG"), "ARU_FLSD_XSGZRSDBBG");
    EXPECT_EQ(o->GetPropAsTextByName("sdyf"), "202103");
    EXPECT_EQ(o->GetPropAsTextByName("SDXM"), "0903");
}

TEST_F(XSGZRManager, WithoutTheColumnFileInitFails) {
    std::filesystem::remove(install_->AppFolder() + "Configs/ColumnInfos/XSGZRSDB.dat");
    EXPECT_EQ(m_->Init(), -1);
    EXPECT_EQ(m_->GetLastError()->GetErrorCode(), 1000003);
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "[限售股转让所得]的列信息配置不存在，请检查系统环境是否完整。");
}

TEST_F(XSGZRManager, NewRecordTakesTheAgentMonthAndRate) {
    IPtr<IARU_FLSD_XSGItem> item;
    ASSERT_EQ(m_->NewTaxItem(item), 0);
    EXPECT_EQ(item->GetKJYWRID(), 7);
    EXPECT_EQ(item->GetSDXM(), "0903");
    EXPECT_EQ(item->GetSDYF(), "202103");
    EXPECT_EQ(item->GetKJYF(), "202104");
    EXPECT_EQ(IsoDate(item->GetQSRQ()), "2021-03-01");
    EXPECT_EQ(IsoDate(item->GetZZRQ()), "2021-03-31");
    EXPECT_EQ(item->GetSL(), Money("20"));
    EXPECT_EQ(item->GetTagValue("STATE"), "1");
    EXPECT_EQ(item->GetTagValue("EDITSTATE"), "0");
    EXPECT_FALSE(item->GetWYID().empty());
}

TEST_F(XSGZRManager, VerifyObjectNamesTheColumn) {
    IPtr<IARU_FLSD_XSGItem> item = Row("P1");
    item->SetGPDM("12");
    std::string caption;
    EXPECT_EQ(m_->VerifyObject(item.get(), caption), -1);
    EXPECT_EQ(caption, "股票代码");
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "股票代码长度必须为6位！");
}

TEST_F(XSGZRManager, SavedAmountsReadBackUnchanged) {
    IPtr<IARU_FLSD_XSGItem> item = Row("P1", 2000, "12.345678");
    item->SetXSGYZ(Money("1234.5678"));
    ASSERT_EQ(item->CalcTax_HS(), 0);
    ASSERT_EQ(m_->SaveObjects(ListOf({item}).get(), kInsert, nullptr), 0);
    EXPECT_EQ(m_->GetLastError()->GetErrorCode(), 2);
    EXPECT_EQ(item->GetTagValue("SAVERESULT"), "1");
    EXPECT_EQ(item->GetTagValue("STATE"), "0");

    IPtr<IARU_FLSD_XSGItems> list = LoadAll();
    ASSERT_EQ(list->GetCount(), 1);
    IPtr<IARU_FLSD_XSGItem> back = list->GetTaxItem(0);
    EXPECT_EQ(back->GetWYID(), item->GetWYID());
    EXPECT_EQ(back->GetXSGYZ(), Money("1234.5678"));
    EXPECT_EQ(back->GetPropAsTextByName("MGJSJG"), "12.345678");
    EXPECT_EQ(back->GetSRE(), item->GetSRE());
    EXPECT_EQ(back->GetYNSE(), item->GetYNSE());
    EXPECT_EQ(IsoDate(back->GetZZRQ()), "2021-03-31");
    EXPECT_EQ(back->GetXM(), "张三");
    EXPECT_EQ(back->GetNsr()->GetNSRID(), "P1");
    EXPECT_EQ(m_->GetSBZRS(), 1);
    EXPECT_EQ(m_->GetSRZEHZ(), item->GetSRE());
}

// An amount loads as its stored text reads, whatever form the table holds
// it in; a text that is no amount fails the load with the conversion's
// reason.
TEST_F(XSGZRManager, StoredAmountsLoadInEveryFormTheTableHolds) {
    struct TCase {
        const char* stored;  // the SRE value as written into the table
        const char* loaded;  // GetSRE with four decimals
    } const cases[] = {
        {"1234.56", "1234.5600"}, {"0.0001", "0.0001"},     {"-12.5", "-12.5000"},
        {"99999999999.99", "99999999999.9900"},              {"42", "42.0000"},
        {"'7.25'", "7.2500"},     {"'1,234.50'", "1234.5000"}, {"' 8.5 '", "8.5000"},
        {"1e3", "1000.0000"},     {"NULL", "0.0000"},
    };
    for (const TCase& c : cases) {
        install_->Exec("DELETE FROM ARU_FLSD_XSGZRSDB");
        install_->Exec(Format("INSERT INTO ARU_FLSD_XSGZRSDB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE) "
                              "VALUES (7, 'W1', 'P1', '202103', '202104', '0903', %s)",
                              {std::string(c.stored)}));
        IPtr<IARU_FLSD_XSGItems> list = LoadAll();
        ASSERT_EQ(list->GetCount(), 1) << c.stored;
        EXPECT_EQ(list->GetTaxItem(0)->GetSRE().ToString(4), c.loaded) << c.stored;
    }
    install_->Exec("UPDATE ARU_FLSD_XSGZRSDB SET SRE = '12元'");
    IPtr<IARU_FLSD_XSGItems> list;
    EXPECT_NE(m_->LoadObjects(nullptr, list, nullptr, nullptr, "option=all;", false, true), 0);
    EXPECT_NE(m_->GetLastError()->GetErrorMsg().find("12元"), std::string::npos) << m_->GetLastError()->GetErrorMsg();
}

// Each loaded row is a record of its own, as a new record of the manager
// with the stored values read over it: a NULL keeps the new record's value
// (the month, the period, the rate; the person's texts of the staff record),
// an empty text is read as it stands, a row without a WYID gets a new one,
// and every row has its own last error and its own person.
TEST_F(XSGZRManager, EachLoadedRowIsANewRecordWithItsStoredValues) {
    const std::string rural = ZZLX()->GetNCXYSKey();
    install_->Exec(Format(
        "INSERT INTO ARU_FLSD_XSGZRSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SL, QSRQ, GH, BZ, XM) VALUES "
        "(7, 'W1', 'P1', '202103', '0903', NULL, NULL, NULL, NULL, 'x', NULL),"
        "(7, NULL, 'P2', '202103', '0903', '', '', '2021-03-05', '', NULL, '李四'),"
        "(7, NULL, 'PX', '202103', '0903', '202105', 3, '2021-03-09', 'G9', '', NULL),"
        "(7, 'W4', '%s', '202103', '0903', NULL, NULL, NULL, NULL, NULL, NULL)",
        {rural}));
    IPtr<IARU_FLSD_XSGItems> rows = LoadAll();
    ASSERT_EQ(rows->GetCount(), 4);
    const struct {
        const char* kjyf;
        const char* sl;
        const char* qsrq;
        const char* gh;
        const char* bz;
    } expected[] = {{"202104", "20", "2021-03-01", "G01", "x"},
                    {"", "0", "2021-03-05", "", ""},
                    {"202105", "3", "2021-03-09", "G9", ""},
                    {"202104", "20", "2021-03-01", "", ""}};
    for (int i = 0; i < 4; ++i) {
        IPtr<IARU_FLSD_XSGItem> row = rows->GetTaxItem(i);
        EXPECT_EQ(row->GetKJYWRID(), 7) << i;
        EXPECT_EQ(row->GetSDYF(), "202103") << i;
        EXPECT_EQ(IsoDate(row->GetZZRQ()), "2021-03-31") << i;
        EXPECT_EQ(row->GetKJYF(), expected[i].kjyf) << i;
        EXPECT_EQ(row->GetSL(), Money(expected[i].sl)) << i;
        EXPECT_EQ(IsoDate(row->GetQSRQ()), expected[i].qsrq) << i;
        EXPECT_EQ(row->GetGH(), expected[i].gh) << i;
        EXPECT_EQ(row->GetBZ(), expected[i].bz) << i;
        EXPECT_EQ(row->GetTagValue("STATE"), "1") << i;
        EXPECT_EQ(row->GetTagValue("EDITSTATE"), "0") << i;
    }
    EXPECT_EQ(rows->GetTaxItem(0)->GetWYID(), "W1");
    EXPECT_EQ(rows->GetTaxItem(3)->GetWYID(), "W4");
    const std::string second = rows->GetTaxItem(1)->GetWYID(), third = rows->GetTaxItem(2)->GetWYID();
    EXPECT_EQ(second.size(), 36u);
    EXPECT_EQ(third.size(), 36u);
    EXPECT_NE(second, third);
    // The persons: the register's, none, and the group pseudo-person's.
    EXPECT_EQ(rows->GetTaxItem(0)->GetXM(), "张三");
    EXPECT_EQ(rows->GetTaxItem(0)->GetNsr()->GetNSRID(), "P1");
    EXPECT_EQ(rows->GetTaxItem(1)->GetNsr()->GetNSRID(), "P2");
    EXPECT_FALSE(rows->GetTaxItem(2)->GetNsr());
    EXPECT_EQ(rows->GetTaxItem(2)->GetXM(), "");
    EXPECT_EQ(rows->GetTaxItem(3)->GetXM(), ZZLX()->GetNCXYSMC());
    ASSERT_TRUE(rows->GetTaxItem(3)->GetNsr());
    EXPECT_EQ(rows->GetTaxItem(3)->GetNsr()->GetNSRID(), rural);
    // A check failing on one row leaves the others' errors alone.
    std::string prop;
    EXPECT_EQ(rows->GetTaxItem(2)->Verify(prop), -1);
    EXPECT_EQ(rows->GetTaxItem(2)->GetLastError()->GetErrorMsg(), "纳税人信息在系统中不存在！");
    for (int i : {0, 1, 3}) {
        EXPECT_EQ(rows->GetTaxItem(i)->GetLastError()->GetErrorCode(), 0) << i;
        EXPECT_EQ(rows->GetTaxItem(i)->GetLastError()->GetErrorMsg(), "") << i;
    }
    // A copy of a loaded row reads as the row does.
    IPtr<IARU_FLSD_XSGItem> copy;
    ASSERT_EQ(m_->NewTaxItem(copy), 0);
    copy->AssignFrom(rows->GetTaxItem(1).get());
    for (int p = 0; p < copy->GetPropCount(); ++p)
        EXPECT_EQ(copy->GetPropAsText(p), rows->GetTaxItem(1)->GetPropAsText(p)) << copy->GetPropName(p);
}

// A record's last error is made when first asked for and then kept: the
// record's checks and its tax write into the one the caller holds.
TEST_F(XSGZRManager, ARecordsLastErrorIsItsOwnAndKept) {
    IPtr<IARU_FLSD_XSGItem> item, other;
    ASSERT_EQ(m_->NewTaxItem(item), 0);
    ASSERT_EQ(m_->NewTaxItem(other), 0);
    IPtr<IErrorInfo> held = item->GetLastError();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->GetErrorCode(), 0);
    std::string prop;
    EXPECT_EQ(item->Verify(prop), -1);
    EXPECT_EQ(prop, "NSRID");
    EXPECT_EQ(held->GetErrorMsg(), "纳税人信息不全，系统不能进行保存，请检查！");
    EXPECT_EQ(item->GetLastError().get(), held.get());
    EXPECT_EQ(other->GetLastError()->GetErrorMsg(), "");
}

TEST_F(XSGZRManager, UpdateRewritesTheStoredRow) {
    IPtr<IARU_FLSD_XSGItem> item = Row("P1");
    ASSERT_EQ(m_->SaveObjects(ListOf({item}).get(), kInsert, nullptr), 0);
    item->SetZRGS(10);
    ASSERT_EQ(item->CalcTax_HS(), 0);
    ASSERT_EQ(m_->SaveObjects(ListOf({item}).get(), "SAVETYPE=UPDATE;", nullptr), 0);
    EXPECT_NE(Report().find("共处理[1]条信息，其中新增[0]条，修改[1]条，删除[0]条。"), std::string::npos);
    EXPECT_EQ(install_->Value("SELECT ZRGS FROM ARU_FLSD_XSGZRSDB"), "10");
    EXPECT_EQ(Stored(), 1);
}

TEST_F(XSGZRManager, DeleteIsNoSaveType) {
    const int logged = install_->Count("RZB");
    EXPECT_EQ(m_->SaveObjects(ListOf({Row("P1")}).get(), "SAVETYPE=DELETE;", nullptr), -1);
    EXPECT_EQ(m_->GetLastError()->GetErrorCode(), 2002009);
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "设置保存数据集出错，不支持的保存类型参数[DELETE]！");
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(install_->Count("RZB"), logged);
}

TEST_F(XSGZRManager, NothingToSave) {
    EXPECT_EQ(m_->SaveObjects(m_->NewTaxItems().get(), kInsert, nullptr), 6);
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "没有可处理的数据！");
}

TEST_F(XSGZRManager, AFailingRowIsListedAndTheOthersSaved) {
    const int logged = install_->Count("RZB");
    IPtr<IARU_FLSD_XSGItem> a = Row("P1"), b = Row("P2"), c = Row("P1", 500);
    b->SetWYID(a->GetWYID());  // the key is taken
    ASSERT_EQ(m_->SaveObjects(ListOf({a, b, c}).get(), kInsert, nullptr), 0);
    EXPECT_EQ(Stored(), 2);
    ASSERT_EQ(m_->GetLastError()->GetErrorCode(), 2);
    const std::string report = Report();
    EXPECT_EQ(report.rfind(std::string(51, '=') + "\r\n限售股转让所得 保存信息\r\n", 0), 0u) << report;
    const size_t row = report.find("纳税人[李四]：新增出错:");
    ASSERT_NE(row, std::string::npos) << report;
    EXPECT_NE(report.find("UNIQUE", row), std::string::npos) << report;
    EXPECT_EQ(report.find("张三"), std::string::npos) << "saved rows are not listed";
    EXPECT_NE(report.find("共处理[3]条信息，其中新增[2]条，修改[0]条，删除[0]条。"), std::string::npos);
    EXPECT_EQ(install_->Count("RZB"), logged + 1);
    EXPECT_NE(install_->Value("SELECT CZNR FROM RZB ORDER BY rowid DESC").find(
                  "所得月份[202103]所得项目[限售股转让所得]：共导入[3]条]信息，其中新增[2]条"),
              std::string::npos);
    EXPECT_EQ(b->GetTagValue("SAVERESULT"), "");
    // The totals follow the stored rows.
    EXPECT_EQ(m_->GetSBZRS(), 1);
    EXPECT_EQ(m_->GetSRZEHZ(), a->GetSRE() + c->GetSRE());
}

TEST_F(XSGZRManager, ColumnDefaultMacrosAreTheMonths) {
    install_->Exec("ALTER TABLE ARU_FLSD_XSGZRSDB ADD COLUMN ZCXX TEXT");
    AddColumn("ZCXX", "%SDYF%_%KJYF%", "");
    ASSERT_EQ(m_->SaveObjects(ListOf({Row("P1")}).get(), kInsert, nullptr), 0);
    EXPECT_EQ(Stored(), 1) << Report();
    EXPECT_EQ(install_->Value("SELECT ZCXX FROM ARU_FLSD_XSGZRSDB"), "202103_202104");
}

TEST_F(XSGZRManager, BackupColumnsOnlyWithSAVEBG) {
    install_->Exec("ALTER TABLE ARU_FLSD_XSGZRSDBBG ADD COLUMN BGSJ TEXT");
    AddColumn("BGSJ", "%KJYWRID%", "BG");
    ASSERT_EQ(m_->SaveObjects(ListOf({Row("P1")}).get(), kInsert, nullptr), 0);
    EXPECT_EQ(Stored(), 1) << Report();
    ASSERT_EQ(m_->SaveObjects(ListOf({Row("P2")}).get(), "SAVETYPE=INSERT;SAVEBG=1;", nullptr), 0);
    EXPECT_EQ(install_->Count("ARU_FLSD_XSGZRSDBBG"), 1) << Report();
    EXPECT_EQ(install_->Value("SELECT BGSJ FROM ARU_FLSD_XSGZRSDBBG"), "7");
    EXPECT_EQ(Stored(), 1);
    IPtr<IARU_FLSD_XSGItems> backup;
    ASSERT_EQ(m_->LoadObjects(nullptr, backup, nullptr, nullptr, "option=all;SAVEBG=1;", false, true), 0);
    ASSERT_EQ(backup->GetCount(), 1);
    EXPECT_EQ(backup->GetTaxItem(0)->GetNSRID(), "P2");
}

TEST_F(XSGZRManager, PagesOfKeptRowsInRowOrder) {
    StoreRows(2500, [](int) { return std::string("P1"); });
    ASSERT_EQ(m_->GetPageInfo()->GetPageSize(), 1000);
    IPtr<IARU_FLSD_XSGItems> page;
    ASSERT_EQ(m_->LoadObjects(nullptr, page, nullptr, nullptr, "", false, true), 0);
    ASSERT_EQ(page->GetCount(), 1000);
    EXPECT_EQ(page->GetTaxItem(0)->GetWYID(), "W0001");
    EXPECT_EQ(m_->GetPageInfo()->GetRecordCount(), 2500);
    EXPECT_EQ(m_->GetPageInfo()->GetPageCount(), 3);
    m_->GetPageInfo()->SetPageIndex(2);
    ASSERT_EQ(m_->LoadObjects(nullptr, page, nullptr, nullptr, "", false, true), 0);
    ASSERT_EQ(page->GetCount(), 1000);
    EXPECT_EQ(page->GetTaxItem(0)->GetWYID(), "W1001");
    EXPECT_EQ(page->GetTaxItem(999)->GetWYID(), "W2000");
    EXPECT_EQ(LoadAll()->GetCount(), 2500);
    EXPECT_EQ(m_->GetSBZRS(), 1);
}

TEST_F(XSGZRManager, RefusedRowsDoNotCountInThePage) {
    // Rows 2 and 4 are of a person the staff register does not have.
    StoreRows(10, [](int i) { return std::string(i == 2 || i == 4 ? "PX" : "P1"); });
    m_->GetPageInfo()->SetPageSize(3);
    IPtr<IARU_FLSD_XSGItems> page, refused = m_->NewTaxItems();
    ASSERT_EQ(m_->LoadObjects(nullptr, page, refused.get(), nullptr, "", true, true), 0);
    EXPECT_EQ(m_->GetPageInfo()->GetRecordCount(), 8);
    m_->GetPageInfo()->SetPageIndex(2);
    ASSERT_EQ(m_->LoadObjects(nullptr, page, refused.get(), nullptr, "", true, true), 0);
    ASSERT_EQ(page->GetCount(), 3);
    EXPECT_EQ(page->GetTaxItem(0)->GetWYID(), "W0006");  // kept rows 1, 3, 5 | 6, 7, 8
    EXPECT_EQ(page->GetTaxItem(2)->GetWYID(), "W0008");
    ASSERT_EQ(refused->GetCount(), 4);
    EXPECT_EQ(refused->GetTaxItem(0)->GetLastError()->GetErrorCode(), 2002022);
}

TEST_F(XSGZRManager, QueryRefusesPersonsNotNormalWhileTheMonthIsOpen) {
    install_->Hub()->GetSystemBusinessInfo()->SetKJYF("202103");
    StoreRows(3, [](int i) { return std::string(i == 1 ? "P1" : i == 2 ? "P3" : "PX"); });
    IPtr<IARU_FLSD_XSGItems> rows, refused = m_->NewTaxItems();
    ASSERT_EQ(m_->QueryObjects(nullptr, rows, nullptr, "", refused), 0);
    ASSERT_EQ(rows->GetCount(), 1);
    EXPECT_EQ(rows->GetTaxItem(0)->GetNSRID(), "P1");
    ASSERT_EQ(refused->GetCount(), 2);
    EXPECT_EQ(refused->GetTaxItem(0)->GetLastError()->GetErrorMsg(), "状态不能为[非正常]。");
    EXPECT_EQ(refused->GetTaxItem(1)->GetLastError()->GetErrorMsg(),
              "当前企业没有证件号码为[]的人员信息，请检查。");
    // Before the withholding month the status does not matter.
    install_->Hub()->GetSystemBusinessInfo()->SetKJYF("202104");
    ASSERT_EQ(m_->QueryObjects(nullptr, rows, nullptr, "", refused), 0);
    EXPECT_EQ(rows->GetCount(), 2);
}

TEST_F(XSGZRManager, GroupPseudoPersonsPassTheStaffCheck) {
    const std::string rural = ZZLX()->GetNCXYSKey(), listed = ZZLX()->GetSSGSGDZKey();
    StoreRows(2, [&](int i) { return i == 1 ? rural : listed; });
    install_->Hub()->GetKjywrInfo()->SetSFSS(false);
    IPtr<IARU_FLSD_XSGItems> rows = LoadAll(true);
    ASSERT_EQ(rows->GetCount(), 1);
    EXPECT_EQ(rows->GetTaxItem(0)->GetNSRID(), rural);
    EXPECT_EQ(rows->GetTaxItem(0)->GetXM(), ZZLX()->GetNCXYSMC());
    EXPECT_EQ(rows->GetTaxItem(0)->GetZZLX(), ZZLX()->GetDM50());
    install_->Hub()->GetKjywrInfo()->SetSFSS(true);
    EXPECT_EQ(LoadAll(true)->GetCount(), 2);
}

TEST_F(XSGZRManager, TotalsSkipOnlyTheRowsWhosePersonIsMissing) {
    StoreRows(3, [](int i) { return std::string(i == 1 ? "PX" : i == 2 ? "P1" : "P2"); });
    auto manager = New<TARU_FLSD_XSGMgr>();
    ASSERT_EQ(manager->Init(), 0);
    ASSERT_EQ(manager->QueryTotalInfo(), 0);
    EXPECT_EQ(manager->GetSBZRS(), 2);
    EXPECT_EQ(manager->GetSRZEHZ(), Money("5"));
    EXPECT_EQ(manager->GetYNSEHZ(), Money("2"));
    EXPECT_EQ(manager->GetYKJSEHZ(), Money("2"));
}

// The totals take the rows the load's staff check lets through: the group
// pseudo-persons (the listed company's shareholders only for a listed
// agent), and a person not normal only before the withholding month.
TEST_F(XSGZRManager, TotalsFollowTheStaffCheck) {
    const std::string rural = ZZLX()->GetNCXYSKey(), listed = ZZLX()->GetSSGSGDZKey();
    // Row i holds an income of i; P3's staff status is not normal.
    StoreRows(4, [&](int i) { return i == 1 ? rural : i == 2 ? listed : i == 3 ? "P3" : "P1"; });
    const struct {
        bool listedAgent;
        const char* kjyf;
        int persons;
        const char* income;
        const char* tax;
    } cases[] = {{false, "202104", 3, "8", "3"},
                 {true, "202104", 4, "10", "4"},
                 {false, "202103", 2, "5", "2"},
                 {true, "202103", 3, "7", "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.listedAgent ? "listed, " : "not listed, ") + c.kjyf);
        install_->Hub()->GetKjywrInfo()->SetSFSS(c.listedAgent);
        install_->Hub()->GetSystemBusinessInfo()->SetKJYF(c.kjyf);
        auto manager = New<TARU_FLSD_XSGMgr>();
        ASSERT_EQ(manager->Init(), 0);
        ASSERT_EQ(manager->QueryTotalInfo(), 0);
        EXPECT_EQ(manager->GetSBZRS(), c.persons);
        EXPECT_EQ(manager->GetSRZEHZ(), Money(c.income));
        EXPECT_EQ(manager->GetYNSEHZ(), Money(c.tax));
        EXPECT_EQ(manager->GetYKJSEHZ(), Money(c.tax));
    }
}

TEST_F(XSGZRManager, CriteriaOfTheCondition) {
    StoreRows(3, [](int i) { return "P" + std::to_string(i); });
    install_->Exec("UPDATE ARU_FLSD_XSGZRSDB SET ZQZH='B' || NSRID");
    IPtr<IARU_FLSD_XSGZRQueryCondition> c = m_->NewQueryCondition();
    auto count = [&] {
        IPtr<IARU_FLSD_XSGItems> rows;
        EXPECT_EQ(m_->LoadObjects(c.get(), rows, nullptr, nullptr, "option=all;", false, true), 0);
        return rows->GetCount();
    };
    EXPECT_EQ(count(), 3);
    c->SetXM("李");
    EXPECT_EQ(count(), 1);
    c->SetXM("");
    c->SetZQZH("BP");
    EXPECT_EQ(count(), 3);
    c->SetPreciseQuery(true);
    EXPECT_EQ(count(), 0);
    c->SetZQZH("BP2");
    EXPECT_EQ(count(), 1);
    c->SetZQZH("");
    c->SetGH("G0");
    EXPECT_EQ(count(), 0);
    c->SetPreciseQuery(false);
    EXPECT_EQ(count(), 3);
    c->SetGH("");
    c->SetSDYF("202102");
    EXPECT_EQ(count(), 0);
    c->SetSDYF("202103");
    c->SetXM("O'Brien");  // a quote in a value is a literal
    EXPECT_EQ(count(), 0);
}

// Writes down every text a load shows.
class TXSGZRLoadTexts : public TDefaultProgressView {
public:
    void SetText(const std::string& text) override { Texts.push_back(text); }
    std::vector<std::string> Texts;
};

TEST_F(XSGZRManager, TheLoadsProgressCountsTheRowsOfItsCondition) {
    StoreRows(3, [](int i) { return "P" + std::to_string(i); });
    install_->Exec("INSERT INTO ARU_FLSD_XSGZRSDB (KJYWRID, WYID, NSRID, SDYF, SDXM) VALUES "
                   "(7, 'X1', 'P1', '202103', '0902'), (8, 'X2', 'P1', '202103', '0903')");
    IPtr<IARU_FLSD_XSGZRQueryCondition> c = m_->NewQueryCondition();
    auto texts = [&] {
        IPtr<TXSGZRLoadTexts> view = New<TXSGZRLoadTexts>();
        IPtr<IARU_FLSD_XSGItems> rows;
        EXPECT_EQ(m_->LoadObjects(c.get(), rows, nullptr, view.get(), "option=all;", false, true), 0);
        return view->Texts;
    };
    std::vector<std::string> shown = texts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("信息[1/3]，请稍等"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("信息[3/3]，请稍等"), std::string::npos) << shown[1];
    c->SetXM("李");  // a criterion of the staff register
    shown = texts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("信息[1/1]，请稍等"), std::string::npos) << shown[0];
    c->SetXM("无此人");
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(m_->GetPageInfo()->GetRecordCount(), 0);
}

TEST_F(XSGZRManager, PersonsThatBlockTheReturn) {
    install_->Hub()->GetSystemBusinessInfo()->SetKJYF("202103");
    StoreRows(4, [](int i) { return std::string(i == 4 ? "P3" : i == 3 ? "PX" : "P1"); });
    IPtr<INsrItems> staff;
    EXPECT_EQ(m_->LoadNsrByOption(staff, true, nullptr, 4, ""), -1);
    ASSERT_EQ(m_->LoadNsrByOption(staff, true, nullptr, 5, ""), 0);
    ASSERT_EQ(staff->GetCount(), 1);
    EXPECT_EQ(staff->GetNsrItem(0)->GetNSRID(), "P3");
    ASSERT_EQ(m_->LoadNsrByOption(staff, true, nullptr, 5, "202102"), 0);
    EXPECT_EQ(staff->GetCount(), 0);
}

TEST_F(XSGZRManager, DeleteRemovesTheRowsAndReTotals) {
    IPtr<IARU_FLSD_XSGItem> a = Row("P1"), b = Row("P2");
    ASSERT_EQ(m_->SaveObjects(ListOf({a, b}).get(), kInsert, nullptr), 0);
    EXPECT_EQ(m_->GetSBZRS(), 2);
    IPtr<IStringList> wyids = GetListService()->NewStringList();
    wyids->Add(a->GetWYID());
    ASSERT_EQ(m_->DeleteObjects(wyids.get(), nullptr, ""), 0) << m_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(Stored("NSRID='P2'"), 1);
    EXPECT_EQ(m_->GetSBZRS(), 1);
    EXPECT_EQ(m_->GetSRZEHZ(), b->GetSRE());
}

TEST_F(XSGZRManager, SavingInsideACallersTransactionIsItsOwnLevel) {
    IPtr<IDBMechanism> db = install_->DB();
    ASSERT_TRUE(db->BeginTrans());
    ASSERT_EQ(m_->SaveObjects(ListOf({Row("P1")}).get(), kInsert, nullptr), 0);
    EXPECT_EQ(db->TransLevel(), 1);
    ASSERT_TRUE(db->RollbackTrans());
    EXPECT_EQ(Stored(), 0);
}

TEST_F(XSGZRManager, TheDeclarationManagerKeepsTheMonthOfTheRows) {
    IPtr<IARU_XSGZR_DeclareManager> d = GetXSGZRDeclareManager();
    ASSERT_EQ(d->Init(), 0);
    EXPECT_EQ(d->GetSDYF(), "202103");
    EXPECT_FALSE(d->GetDeclareInfo()) << "no rows, no record";
    IPtr<IItems> all;
    EXPECT_EQ(d->LoadData(all), 0);
    EXPECT_EQ(all->GetCount(), 0);

    StoreRows(4, [&](int i) { return i == 4 ? ZZLX()->GetHZSBKey() : std::string(i == 3 ? "P1" : "P2"); });
    IPtr<IARU_DeclareInfo> info = d->GetDeclareInfo();
    ASSERT_TRUE(info) << d->GetLastError()->GetErrorMsg();
    EXPECT_EQ(info->GetReportCode(), kReportCodeXSGZR);
    EXPECT_EQ(info->GetKJYWRID(), 7);
    EXPECT_EQ(info->GetSDYF(), "202103");
    EXPECT_EQ(d->GetDeclareInfo().get(), info.get()) << "kept till ReSet";
    d->ReSet();
    EXPECT_NE(d->GetDeclareInfo().get(), info.get());
    EXPECT_FALSE(d->IsDeclared());

    IPtr<IStringList> nsrids;
    ASSERT_EQ(d->LoadAllNsridListBySDYF("202103", nsrids), 0);
    ASSERT_EQ(nsrids->Count(), 2);
    EXPECT_EQ(nsrids->Get(0), "P2");
    EXPECT_EQ(nsrids->Get(1), "P1");
}

TEST_F(XSGZRManager, ConfirmationsStillAwaited) {
    kvhost::ClearOnlineScript();
    StoreRows(2, [](int i) { return "P" + std::to_string(i); });
    const std::string agreed = GetCodeDictService()->GetYQQRZTCodeDict()->GetAgreedCode();
    const std::string pending = GetCodeDictService()->GetYQQRZTCodeDict()->GetPendingCode();
    kvhost::ScriptOnlineAnswer("LoadDeclareConfirmations", 0,
                               Format(R"([{"nsrid":"P1","xm":"张三","yqqrzt":"%s"},
                                          {"nsrid":"P2","xm":"李四","yqqrzt":"%s"},
                                          {"nsrid":"P9","xm":"别人","yqqrzt":"%s"}])",
                                      {agreed, pending, pending}));
    m_->LoadDeclareConfirmationItems("202103", "");
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "");
    IPtr<IDeclareConfirmationItems> items = m_->GetDeclareConfirmationItems();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetConfirmation(0)->GetNSRID(), "P2");

    // An agent whose staff need no confirmation asks nothing.
    install_->Hub()->GetKjywrInfo()->SetSFMYBMDBZ("1");
    m_->LoadDeclareConfirmationItems("202103", "");
    EXPECT_EQ(items->GetCount(), 0);
    install_->Hub()->GetKjywrInfo()->SetSFMYBMDBZ("0");
    // No answer: the notice manager's reason.
    m_->LoadDeclareConfirmationItems("202103", "");
    EXPECT_FALSE(m_->GetLastError()->GetErrorMsg().empty());
    EXPECT_EQ(items->GetCount(), 0);
}

}  // namespace
}  // namespace kv::test
