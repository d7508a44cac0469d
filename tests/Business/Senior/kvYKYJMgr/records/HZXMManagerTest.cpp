// The summary-declared item manager over a scratch installation: new
// records for opened items, loading, the duplicate lookup, the saves with
// their report, the month deletion, texts, totals and rate lists.
#include <gtest/gtest.h>

#include <memory>

#include "TestInstallation.h"
#include "f_ARU_YKYJ_HZXMMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

constexpr int kAgent = 7;

class HZXMManager : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = StartedForAgent(kAgent);
        Open(R"(["0100","0400"])");
        manager_ = New<TARU_YKYJ_TaxItemManagerHZXM>();
    }
    void TearDown() override {
        manager_ = nullptr;
        install_.reset();
    }
    void Open(const std::string& groupsJson) {
        install_->Exec(FormatSQL("INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES ('hzsbktxx', 7, "
                                 "%q, '2021-01-01 10:00:00')",
                                 {"{\"hzsbktxxLb\":" + groupsJson + "}"}));
        ASSERT_EQ(GetCodeDictService()->GetHZSBKTXXCodeDict()->UpdateDict(0), 0);
    }
    IPtr<IARU_YKYJ_TaxItemHZXM> NewRecord(const std::string& sdxm, Currency sl, Currency sre) {
        IPtr<IARU_YKYJ_TaxItem> item;
        EXPECT_EQ(manager_->NewTaxItem(item, sdxm), 0) << manager_->GetLastError()->GetErrorMsg();
        IPtr<IARU_YKYJ_TaxItemHZXM> r = Supports<IARU_YKYJ_TaxItemHZXM>(item);
        r->SetSL(sl);
        r->SetSRE(sre);
        r->Calc("");
        return r;
    }
    IPtr<IARU_YKYJ_TaxItems> ListOf(std::initializer_list<IARU_YKYJ_TaxItem*> rows) {
        IPtr<IARU_YKYJ_TaxItems> list;
        manager_->NewTaxItems(list);
        for (IARU_YKYJ_TaxItem* r : rows) list->AddTaxItem(r);
        return list;
    }
    std::string Value(const std::string& sql) { return install_->Value(sql); }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    int Code() { return manager_->GetLastError()->GetErrorCode(); }
    std::string ReadFile(const std::string& path) { return GbkToUtf8(LoadStringFromFile(path)); }

    std::unique_ptr<TTestInstallation> install_;
    IPtr<TARU_YKYJ_TaxItemManagerHZXM> manager_;
};

TEST_F(HZXMManager, NewRecordOnlyForAnOpenedItem) {
    IPtr<IARU_YKYJ_TaxItem> item;
    EXPECT_EQ(manager_->NewTaxItem(item, "0500"), -1);
    EXPECT_EQ(Error(), "传入的所得项目没开通汇总申报");
    EXPECT_FALSE(item);

    ASSERT_EQ(manager_->NewTaxItem(item, "0401"), 0);
    EXPECT_EQ(item->GetKJYWRID(), kAgent);
    EXPECT_EQ(item->GetSDYF(), "202103");
    EXPECT_EQ(IsoDate(item->GetQSRQ()), "2021-03-01");
    EXPECT_EQ(IsoDate(item->GetZZRQ()), "2021-03-31");
    EXPECT_EQ(item->GetGXBZ(), 1);
    EXPECT_EQ(item->GetWYID(), "");
}

TEST_F(HZXMManager, SavedRecordsLoadBackWithTheirValues) {
    IPtr<IARU_YKYJ_TaxItemHZXM> r = NewRecord("0401", Currency(20), Currency(8000));
    r->SetFY(Currency(1600));
    r->GetBQQTKC()->SetQT(Currency(12));
    r->GetLJZXFJKC()->SetYYZHZC(Currency(1000));
    r->SetBZ("它's");
    ASSERT_EQ(manager_->SaveObject(r.get(), "SAVETYPE=INSERT;"), 0) << Error();
    EXPECT_EQ(r->GetWYID(), "") << "the stored row has its own identifier";
    EXPECT_NE(Value("SELECT WYID FROM ARU_YKYJ_HZSJMXB"), "");
    EXPECT_EQ(Value("SELECT QSRQ || '|' || ZZRQ || '|' || SL || '|' || BQQTKCHJ FROM ARU_YKYJ_HZSJMXB"),
              "2021-03-01|2021-03-31|20|12");

    IPtr<IARU_YKYJ_TaxItems> loaded;
    ASSERT_EQ(manager_->LoadObjects(loaded, true, nullptr, nullptr, 0), 0) << Error();
    ASSERT_EQ(loaded->GetCount(), 1);
    IPtr<IARU_YKYJ_TaxItemHZXM> back = Supports<IARU_YKYJ_TaxItemHZXM>(loaded->GetTaxItem(0));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetItemKey(), "7_20_202103_0401");
    EXPECT_EQ(back->GetSRE(), Currency(8000));
    EXPECT_EQ(back->GetFY(), Currency(1600));
    EXPECT_EQ(back->GetBQQTKC()->GetQT(), Currency(12));
    EXPECT_EQ(back->GetLJZXFJKC()->GetYYZHZC(), Currency(1000));
    EXPECT_EQ(back->GetBZ(), "它's");
    EXPECT_EQ(IsoDate(back->GetZZRQ()), "2021-03-31");
    EXPECT_NE(back->GetWYID(), "");

    // A second rate of the item is a row of its own.
    ASSERT_EQ(manager_->SaveObject(NewRecord("0401", Currency(30), Currency(30000)).get(), "SAVETYPE=INSERT;"), 0);
    EXPECT_EQ(Value("SELECT count(*) FROM ARU_YKYJ_HZSJMXB"), "2");
    EXPECT_EQ(manager_->SaveObject(NewRecord("0401", Currency(30), Currency(1)).get(), "SAVETYPE=INSERT;"), -1);
    EXPECT_EQ(Error(), "数据保存出错。");
}

TEST_F(HZXMManager, ARowOfAnItemNoLongerOpenedIsSkipped) {
    ASSERT_EQ(manager_->SaveObject(NewRecord("0101", Currency(3), Currency(9000)).get(), "SAVETYPE=INSERT;"), 0);
    ASSERT_EQ(manager_->SaveObject(NewRecord("0401", Currency(20), Currency(800)).get(), "SAVETYPE=INSERT;"), 0);
    Open(R"(["0400"])");
    IPtr<IARU_YKYJ_TaxItems> loaded;
    EXPECT_EQ(manager_->LoadObjects(loaded, true, nullptr, nullptr, 0), 0);
    ASSERT_EQ(loaded->GetCount(), 1);
    EXPECT_EQ(loaded->GetTaxItem(0)->GetSDXM(), "0401");
}

TEST_F(HZXMManager, ExistingDataOfTheSameRateIsFoundForANewRecord) {
    IPtr<IARU_YKYJ_TaxItemHZXM> stored = NewRecord("0401", Currency(20), Currency(8000));
    ASSERT_EQ(manager_->SaveObject(stored.get(), "SAVETYPE=INSERT;"), 0);
    ASSERT_EQ(manager_->SaveObject(NewRecord("0401", Currency(30), Currency(5)).get(), "SAVETYPE=INSERT;"), 0);

    IPtr<IARU_YKYJ_TaxItemHZXM> fresh = NewRecord("0401", Currency(20), Currency(1));
    bool found = false;
    ASSERT_EQ(manager_->LoadExistData(fresh.get(), found), 0) << Error();
    EXPECT_TRUE(found);
    EXPECT_EQ(fresh->GetSRE(), Currency(8000));

    IPtr<IARU_YKYJ_TaxItems> loaded;
    ASSERT_EQ(manager_->LoadObjects(loaded, true, nullptr, nullptr, 0), 0);
    IPtr<IARU_YKYJ_TaxItem> own = loaded->GetTaxItem(0);
    ASSERT_EQ(manager_->LoadExistData(own.get(), found), 0);
    EXPECT_FALSE(found) << "a loaded record does not find itself";
}

TEST_F(HZXMManager, ListSaveUpdatesAStoredKeyAndReportsTheCounts) {
    ASSERT_EQ(manager_->SaveObject(NewRecord("0401", Currency(20), Currency(100)).get(), "SAVETYPE=INSERT;"), 0);
    IPtr<IARU_YKYJ_TaxItemHZXM> a = NewRecord("0401", Currency(20), Currency(8000));
    IPtr<IARU_YKYJ_TaxItemHZXM> b = NewRecord("0401", Currency(30), Currency(30000));
    IPtr<IARU_YKYJ_TaxItemHZXM> c = NewRecord("0101", Currency(3), Currency(9000));
    IPtr<IARU_YKYJ_TaxItems> list = ListOf({a.get(), b.get(), c.get()});
    ASSERT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr), 0) << Error();
    EXPECT_EQ(Code(), 2) << Error();
    const std::string report = ReadFile(Error());
    EXPECT_NE(report.find("汇总申报 保存信息"), std::string::npos);
    EXPECT_NE(report.find("共处理[3]条信息，其中新增[2]条，修改[1]条，删除[0]条。"), std::string::npos) << report;
    EXPECT_EQ(Value("SELECT count(*) || '|' || sum(SRE) FROM ARU_YKYJ_HZSJMXB"), "3|47000");
    EXPECT_EQ(a->GetTagValue("SAVERESULT"), "1");
    EXPECT_EQ(a->GetTagValue("SAVETYPE"), "UPDATE");
    EXPECT_NE(Value("SELECT CZNR FROM RZB ORDER BY ROWID DESC LIMIT 1")
                  .find("所得月份[202103]：共导入[3]条]信息，其中新增[2]条，修改[1]条，删除[0]条。"),
              std::string::npos);
}

TEST_F(HZXMManager, ListSaveRefusesUnknownTypesAndEmptyLists) {
    IPtr<IARU_YKYJ_TaxItems> list = ListOf({NewRecord("0401", Currency(20), Currency(1)).get()});
    EXPECT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=CANCELFFYF;", nullptr), -1);
    EXPECT_EQ(Code(), 2002009);
    EXPECT_EQ(Error(), "设置保存数据集出错，不支持的保存类型参数[CANCELFFYF]！");
    EXPECT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=DELETEBySJLY;", nullptr), -1);
    EXPECT_EQ(Error(), "设置保存数据集出错，不支持的保存类型参数[DELETEBySJLY]！");
    IPtr<IARU_YKYJ_TaxItems> empty = ListOf({});
    EXPECT_EQ(manager_->SaveObjects(empty.get(), "SAVETYPE=INSERT;", nullptr), 6);
    EXPECT_EQ(Code(), 2002011);
    EXPECT_EQ(Value("SELECT count(*) FROM ARU_YKYJ_HZSJMXB"), "0");
}

TEST_F(HZXMManager, MonthDeletionKeepsToTheItemFilter) {
    Open(R"(["0100","0400"])");
    for (const char* sdxm : {"0401", "0402", "0403", "0499", "0101"})
        ASSERT_EQ(manager_->SaveObject(NewRecord(sdxm, Currency(20), Currency(100)).get(), "SAVETYPE=INSERT;"), 0);
    install_->Exec("INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, SL) VALUES (7, '202103', '0489', 20),"
                   "(7, '202102', '0402', 20), (8, '202103', '0402', 20)");
    IPtr<IARU_YKYJ_TaxItems> none;
    ASSERT_EQ(manager_->SaveObjects(none.get(), "SAVETYPE=DELFFYF;SDXM=0402;", nullptr), 0) << Error();
    EXPECT_EQ(Value("SELECT group_concat(KJYWRID || SDYF || SDXM, ',') FROM (SELECT * FROM ARU_YKYJ_HZSJMXB ORDER BY "
                    "KJYWRID, SDYF, SDXM)"),
              "72021020402,72021030101,72021030401,72021030499,82021030402");
    EXPECT_EQ(manager_->SaveObjects(none.get(), "SAVETYPE=DELFFYF;SDXM=0400;", nullptr), 0);
    EXPECT_EQ(Value("SELECT count(*) FROM ARU_YKYJ_HZSJMXB WHERE KJYWRID=7 AND SDYF='202103'"), "1");

    const std::string logs = Value("SELECT count(*) FROM RZB");
    EXPECT_EQ(manager_->SaveObjects(none.get(), "SAVETYPE=DELFFYF;DELSDYF=201901;", nullptr), 0);
    EXPECT_EQ(Value("SELECT count(*) FROM RZB"), logs) << "a month without rows logs nothing";
    EXPECT_EQ(manager_->SaveObjects(none.get(), "SAVETYPE=DELFFYF;", nullptr), 0);
    EXPECT_EQ(Value("SELECT count(*) FROM ARU_YKYJ_HZSJMXB WHERE KJYWRID=7 AND SDYF='202103'"), "0");
}

TEST_F(HZXMManager, AFailedSegmentOfTheMonthDeletionKeepsEveryRow) {
    for (int i = 1; i <= 7; ++i)
        install_->Exec(Format("INSERT INTO ARU_YKYJ_HZSJMXB (ROWID, KJYWRID, SDYF, SDXM, SL) VALUES (%d, 7, '202103', "
                              "'0401', %d)",
                              {i, i}));
    install_->Exec("CREATE TRIGGER HZXM_FAIL BEFORE DELETE ON ARU_YKYJ_HZSJMXB WHEN old.ROWID = 6 "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ASSERT_TRUE(GetGlobalSysConfig()->SetBlockSize(3));
    IPtr<IARU_YKYJ_TaxItems> none;
    EXPECT_EQ(manager_->SaveObjects(none.get(), "SAVETYPE=DELFFYF;", nullptr), -1);
    EXPECT_EQ(Error(), "分段删除[ARU_YKYJ_HZSJMXB]表ID为[4-7]间数据时出错！");
    EXPECT_EQ(Value("SELECT count(*) FROM ARU_YKYJ_HZSJMXB"), "7") << "the first segment is rolled back too";
    install_->Exec("DROP TRIGGER HZXM_FAIL");
    EXPECT_EQ(manager_->SaveObjects(none.get(), "SAVETYPE=DELFFYF;", nullptr), 0);
    EXPECT_EQ(Value("SELECT count(*) FROM ARU_YKYJ_HZSJMXB"), "0");
    ASSERT_TRUE(GetGlobalSysConfig()->SetBlockSize(2000));
}

TEST_F(HZXMManager, TextsConvertMonthsItemsAndYesNo) {
    ASSERT_EQ(manager_->Init(""), 0) << Error();
    IPtr<IARU_YKYJ_TaxItemHZXM> r = NewRecord("0401", Currency(20), Currency(1));
    manager_->SetTextByPropName(r.get(), "SDYF", "2022年01月");
    EXPECT_EQ(r->GetSDYF(), "202201");
    EXPECT_EQ(manager_->GetTextByPropName(r.get(), "SDYF"), "2022年01月");
    try {
        manager_->SetTextByPropName(r.get(), "SDYF", "2022-1");
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "[2022-1]不是正确的月份数据格式。");
    }
    EXPECT_EQ(r->GetSDYF(), "202201");
    EXPECT_EQ(manager_->GetTextByPropName(r.get(), "SDXM"), "一般劳务报酬所得");
    manager_->SetTextByPropName(r.get(), "SL", "30%");
    EXPECT_EQ(r->GetSL(), Currency(30));
    EXPECT_EQ(manager_->GetTextByPropName(nullptr, "SL"), "");
    EXPECT_EQ(manager_->GetTextByPropName(r.get(), "NOSUCH"), "");

    // A yes/no column bound to the remark, which holds any text.
    IPtr<IColumnInfos> columns = CreateColumnInfos();
    IPtr<IColumnInfo> yesNo = CreateColumnInfo();
    yesNo->SetCaption("是否");
    yesNo->SetPropName("BZ");
    yesNo->SetColumnType(11);
    columns->Add(yesNo.get());
    manager_->SetColunms(columns.get());
    manager_->SetTextByCaption(r.get(), "是否", "true");
    EXPECT_EQ(r->GetBZ(), "0") << "the list is case-sensitive";
    r->SetBZ("true");
    EXPECT_EQ(manager_->GetTextByCaption(r.get(), "是否"), "是") << "the stored text is upper-cased";
}

TEST_F(HZXMManager, RateListsFollowTheItemsTable) {
    IPtr<IStringList> rates, quick;
    ASSERT_TRUE(manager_->GetSLSSKCSListFromSDXM("0401", "202103", rates, quick));
    EXPECT_EQ(rates->GetText(), "20.00\r\n30.00\r\n40.00\r\n");
    EXPECT_EQ(quick->GetText(), "0.00\r\n2000.00\r\n7000.00\r\n");
    ASSERT_TRUE(manager_->GetSLSSKCSListFromSDXM("0114", "", rates, quick));
    EXPECT_EQ(rates->GetText(), "10.00\r\n");
    EXPECT_EQ(quick->GetText(), "0.00\r\n");
    ASSERT_TRUE(manager_->GetSLSSKCSListFromSDXM("0103", "", rates, quick));
    EXPECT_EQ(quick->Count(), 7);
    EXPECT_EQ(quick->Get(6), "15160.00");
    ASSERT_TRUE(manager_->GetSLSSKCSListFromSDXM("0999", "", rates, quick));
    EXPECT_EQ(rates->Count(), 0);
    EXPECT_EQ(quick->Count(), 0);
}

TEST_F(HZXMManager, TotalsOfTheMonthOverOpenedItems) {
    install_->Exec("INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, SL, SRE, YBTSE, YKJSE, YNSE, JMSE) VALUES "
                   "(7, '202103', '0401', 20, 100, -30, -5, 10, 4), (7, '202103', '0401', 30, 50, 10, -5, 20, 1),"
                   "(7, '202103', '0500', 20, 999, 999, 999, 999, 0), (7, '202102', '0401', 20, 1, 1, 1, 1, 0)");
    EXPECT_EQ(manager_->GetCount("0401"), 2);
    EXPECT_EQ(manager_->GetSRE("0401"), Currency(150));
    EXPECT_EQ(manager_->GetYBTSE("0401"), Currency()) << "a negative sum reads 0";
    EXPECT_EQ(manager_->GetYKJSE("0401"), Currency(-10));
    EXPECT_EQ(manager_->GetYingKJSE("0401"), Currency(25));
    EXPECT_EQ(manager_->GetYNSE(""), Currency(30)) << "0500 is not opened";
    EXPECT_EQ(manager_->GetCount("0500"), 0);

    Open("[\"01'01\"]");
    install_->Exec("INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, SL, SRE) VALUES (7, '202103', '01''01', 3, 5)");
    EXPECT_EQ(manager_->GetCount(""), 1) << "a quote in a code is quoted, not spliced";
    EXPECT_EQ(manager_->GetSRE(""), Currency(5));
    Open("[]");
    EXPECT_EQ(manager_->GetCount(""), 0);
}

}  // namespace
}  // namespace kv::test
