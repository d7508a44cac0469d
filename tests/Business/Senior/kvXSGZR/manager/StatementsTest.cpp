// The framework units the XSGZR manager stands on: the statements made from
// a column list with their parameter letters and default macros, the page
// count of a loader's record count, and the list over an open query.
#include "XSGZRTestEnv.h"

#include "f_ARU_FLSD_XSGItems.h"
#include "f_ColumnStatements.h"

namespace kv::test {
namespace {

IPtr<IColumnInfo> Column(const std::string& prop, const std::string& field, int type, bool key = false,
                         const std::string& tag = {}, const std::string& def = {}) {
    TVariant value;
    value.VType = TVariant::Type::Str;
    value.S = def;
    IPtr<IColumnInfo> c = CreateColumnInfo();
    c->Init(field, true, false, false, true, true, 0, prop, field, type, value, 0, key, 80, true, tag);
    return c;
}

TEST(ColumnStatements, LettersOfTheFieldTypes) {
    EXPECT_EQ(std::string(1, ParamTypeLetter(0)), "s");
    EXPECT_EQ(std::string(1, ParamTypeLetter(3)), "m");
    EXPECT_EQ(std::string(1, ParamTypeLetter(6)), "d");
    EXPECT_EQ(std::string(1, ParamTypeLetter(10)), "a");
    EXPECT_EQ(std::string(1, ParamTypeLetter(11)), "o");
    EXPECT_EQ(ParamTypeLetter(12), '\0');
    EXPECT_EQ(ParamTypeLetter(-1), '\0');
    EXPECT_EQ(ParamDataType('i'), 2);
    EXPECT_EQ(ParamDataType('M'), 5);
    EXPECT_EQ(ParamDataType('w'), 7);
    EXPECT_EQ(ParamDataType('x'), 0);
}

TEST(ColumnStatements, DefaultMacros) {
    const TDefaultMacros m{7, "91110000", "202103", "202104"};
    EXPECT_EQ(ExpandDefaultValue("%SDYF%_%KJYF%", m), "202103_202104");
    EXPECT_EQ(ExpandDefaultValue("%KJYWRID%/%KJYWRBM%/%ZCYF%", m), "7/91110000/202103");
    EXPECT_EQ(ExpandDefaultValue("A%SDYF%", m), "A%SDYF%") << "only a default that begins with %";
    EXPECT_EQ(ExpandDefaultValue("%sdyf%", m), "%sdyf%");
}

TEST_F(XSGZRTest, StatementsOfAColumnList) {
    IPtr<IColumnInfos> columns = CreateColumnInfos();
    columns->Add(Column("WYID", "WYID", 0, true).get());
    columns->Add(Column("SRE", "SRE", 3).get());
    columns->Add(Column("", "ZRGS", 1).get());           // the field names the property
    columns->Add(Column("XH", "XH", 10).get());           // numbered by the table
    columns->Add(Column("BGSJ", "BGSJ", 0, false, "BG").get());
    columns->Add(Column("MEMO", "", 0).get());            // no field: not stored
    const TColumnStatements plain(columns.get(), "T", false);
    EXPECT_EQ(plain.Insert().SQL, "INSERT INTO T(WYID, SRE, ZRGS) VALUES(:sWYID, :mSRE, :iZRGS)");
    EXPECT_EQ(plain.Update().SQL, "UPDATE T SET SRE=:mSRE, ZRGS=:iZRGS WHERE 1=1 and WYID=:sWYID ");
    EXPECT_EQ(plain.Delete().SQL, "DELETE FROM T WHERE 1=1 and WYID=:sWYID ");
    EXPECT_TRUE(plain.HasUpdate());
    const TColumnStatements backup(columns.get(), "TBG", true);
    EXPECT_EQ(backup.Insert().SQL,
              "INSERT INTO TBG(WYID, SRE, ZRGS, BGSJ) VALUES(:sWYID, :mSRE, :iZRGS, :sBGSJ)");

    EXPECT_FALSE(plain.HasUpdateInPlace()) << "no indexed column named";

    // Indexed columns assigned are compared instead, after the key.
    const TColumnStatements spared(columns.get(), "T", false, {"WYID", "zrgs"});
    EXPECT_EQ(spared.Update().SQL, plain.Update().SQL);
    ASSERT_TRUE(spared.HasUpdateInPlace());
    EXPECT_EQ(spared.UpdateInPlace().SQL,
              "UPDATE T SET SRE=:mSRE WHERE rowid=:kvRowId and WYID=:sWYID and ZRGS IS :iZRGS ");
    EXPECT_EQ(spared.RowIdOfKey().SQL, "SELECT rowid FROM T WHERE 1=1 and WYID=:sWYID ");
    std::vector<std::string> names;
    for (const TStatementParam& p : spared.UpdateInPlace().Params) names.push_back(p.Name());
    EXPECT_EQ(names, (std::vector<std::string>{":mSRE", ":sWYID", ":iZRGS"}));
    EXPECT_FALSE(TColumnStatements(columns.get(), "T", false, {"SRE", "ZRGS"}).HasUpdateInPlace())
        << "nothing left to assign";
    IPtr<IColumnInfos> keyless = CreateColumnInfos();
    keyless->Add(Column("SRE", "SRE", 3).get());
    keyless->Add(Column("ZRGS", "ZRGS", 1).get());
    EXPECT_FALSE(TColumnStatements(keyless.get(), "T", false, {"ZRGS"}).HasUpdateInPlace()) << "no key";

    IPtr<IColumnInfos> keysOnly = CreateColumnInfos();
    keysOnly->Add(Column("WYID", "WYID", 0, true).get());
    EXPECT_FALSE(TColumnStatements(keysOnly.get(), "T", false).HasUpdate());
}

TEST_F(XSGZRTest, ParametersBindTypedValuesAndDefaults) {
    install_->Exec("CREATE TABLE T (WYID TEXT, SRE DECIMAL(18,4), ZRGS INTEGER, QSRQ TEXT, MARK TEXT)");
    IPtr<IColumnInfos> columns = CreateColumnInfos();
    columns->Add(Column("WYID", "WYID", 0, true).get());
    columns->Add(Column("XSGYZ", "SRE", 3).get());
    columns->Add(Column("ZRGS", "ZRGS", 1).get());
    columns->Add(Column("QSRQ", "QSRQ", 6).get());
    columns->Add(Column("MARK", "MARK", 0, false, {}, "%SDYF%").get());
    const TColumnStatements statements(columns.get(), "T", false);
    TSaveParams params(columns.get(), TDefaultMacros{7, "", "202103", "202104"});
    IPtr<IDBCommand> command = install_->DB()->NewCommand();
    command->SetSQL(statements.Insert().SQL);
    for (const char* amount : {"1234.5678", "0.0001"}) {
        IPtr<IARU_FLSD_XSGItem> item = Row("P1", 42);
        item->SetXSGYZ(Money(amount));
        params.Bind(TSaveKind::Insert, statements.Insert(), *item, *command->GetParams());
        ASSERT_TRUE(command->Execute()) << command->GetLastError();
    }
    EXPECT_EQ(install_->Value("SELECT SRE || '|' || ZRGS || '|' || QSRQ || '|' || MARK FROM T ORDER BY rowid"),
              "1234.5678|42|2021-03-01|202103");
    EXPECT_EQ(install_->Value("SELECT SRE FROM T ORDER BY rowid DESC"), "0.0001");
}

TEST_F(XSGZRTest, PageCountOfTheLoadersRecordCount) {
    IPtr<IPageInfo> page = CreatePageInfo();
    IPtr<IItems> source = New<TItems>(), items = New<TItems>();
    ASSERT_EQ(page->Init(source.get(), items.get(), 1000), 0);
    EXPECT_EQ(page->GetPageCount(), 0);
    page->SetRecordCount(2500);
    EXPECT_EQ(page->GetPageCount(), 3);
    page->SetPageIndex(3);
    EXPECT_EQ(page->GetPageIndex(), 3);
}

TEST_F(XSGZRTest, PageSizeOfTheModulesIniUnderTheDataFile) {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    ASSERT_EQ(app->ReadSysConfigValue("SysConfig", "PageSize", "0"), "0");
    EXPECT_EQ(IncomePageSize(TPageSizeOverride::SysConfig), 1000);
    ASSERT_TRUE(app->WriteAppIniValue("SysConfig", "PageSize", "250"));
    EXPECT_EQ(IncomePageSize(TPageSizeOverride::SysConfig), 250);
    ASSERT_TRUE(app->WriteAppIniValue("SysConfig", "PageSize", "-3"));
    EXPECT_EQ(IncomePageSize(TPageSizeOverride::SysConfig), 1000) << "below 1 reads as 1000";
}

TEST_F(XSGZRTest, QueryListMakesRowsAsAsked) {
    std::string sql = "BEGIN;";
    for (int i = 1; i <= 25; ++i)
        sql += Format("INSERT INTO ARU_FLSD_XSGZRSDB (KJYWRID, WYID, NSRID, SDXM, ZRGS, MGJSJG) "
                      "VALUES (7, 'W%d', 'P1', '0903', %d, 1.5);",
                      {i, i});
    install_->Exec(sql + "COMMIT;");
    ASSERT_EQ(Manager()->Init(), 0);
    IPtr<TARU_FLSD_QueryXSGItems> list = New<TARU_FLSD_QueryXSGItems>(Manager()->GetColunms().get(), 10);
    IPtr<IDBQuery> query = install_->DB()->NewQuery();
    ASSERT_TRUE(query->OpenSQL("SELECT * FROM ARU_FLSD_XSGZRSDB ORDER BY rowid"));
    list->SetDataSetWithProps(query.get(), &TARU_FLSD_XSGItem::ClassProps());
    EXPECT_EQ(list->GetCount(), 25);
    EXPECT_FALSE(list->GetTaxItem(0));
    EXPECT_EQ(list->GetFetchError(), "TQueryTaxItems的OnNewTaxItem属性未设置，无法查询数据！");

    static int made = 0;
    made = 0;
    list->SetOnNewTaxItem({[](void*, IPtr<IARU_FLSD_XSGItem>& item, const std::string& sdxm, std::string&, bool,
                              const std::string&) {
                               ++made;
                               item = New<TARU_FLSD_XSGItem>();
                               item->SetSDXM(sdxm);
                               return 0;
                           },
                           nullptr});
    IPtr<IARU_FLSD_XSGItem> twelfth = list->GetTaxItem(11);
    ASSERT_TRUE(twelfth) << list->GetFetchError();
    EXPECT_EQ(twelfth->GetWYID(), "W12");
    EXPECT_EQ(twelfth->GetZRGS(), 12);
    EXPECT_EQ(twelfth->GetPropAsTextByName("MGJSJG"), "1.5");
    EXPECT_EQ(made, 20) << "two blocks of ten";
    EXPECT_EQ(list->GetTaxItem(24)->GetWYID(), "W25");
    EXPECT_EQ(list->GetCount(), 25);
    EXPECT_FALSE(list->GetTaxItem(25));
    list->Clear();
    EXPECT_EQ(list->GetCount(), 0);
}

}  // namespace
}  // namespace kv::test
