// The FJM manager base through the pension manager: set-up and page size,
// new records, display and input texts, totals, the lookup by GUID, and the
// pension's statements against the schema.
#include <filesystem>

#include "FJMTestEnv.h"
#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_CodeDictIntf.h"

namespace kv::test {
namespace {

class FJMManager : public FJMTest {
protected:
    void SetUp() override {
        FJMTest::SetUp();
        manager_ = ARU_FJM_TaxItemManagerSSDYXSYYLJ();
        ASSERT_TRUE(manager_);
        ASSERT_EQ(manager_->Init(), 0) << manager_->GetLastError()->GetErrorMsg();
    }
    void TearDown() override {
        manager_ = nullptr;
        FJMTest::TearDown();
    }
    // Stores the text into the column of the property (a text column added
    // when the kind has none); the failure text, or "" when stored.
    std::string Parse(IARU_FJM_TaxItem& item, const char* prop, const std::string& text) {
        if (manager_->GetColunms()->IndexOfPropName(prop) < 0) {
            IPtr<IColumnInfo> column = CreateColumnInfo();
            column->SetPropName(prop);
            manager_->GetColunms()->Add(column.get());
        }
        std::string failure;
        manager_->TrySetTextByPropName(&item, prop, text, failure);
        return failure;
    }
    TARU_FJM_TaxItemManager& Base() { return *dynamic_cast<TARU_FJM_TaxItemManager*>(manager_->GetObject()); }

    IPtr<IARU_FJM_TaxItemManagerSSDYXSYYLJ> manager_;
};

TEST_F(FJMManager, TheAccessorGivesOneInstanceAndTheLookupOnlyKnownManagers) {
    EXPECT_EQ(ARU_FJM_TaxItemManagerSSDYXSYYLJ().get(), manager_.get());
    EXPECT_TRUE(GetTaxItemManagerByGUID(IARU_FJM_TaxItemManagerSSDYXSYYLJ::IID));
    EXPECT_FALSE(GetTaxItemManagerByGUID(IARU_FJM_TaxItemManager::IID));
    EXPECT_TRUE(GetTaxItemManagerByGUID(IARU_FJM_TaxItemManagerLGH::IID));
    EXPECT_FALSE(GetScheduleManagerByGUID(IARU_FJM_TaxItemManagerSSDYXSYYLJ::IID));
    EXPECT_TRUE(GetScheduleManagerByGUID(IARU_FJM_JMXXManager::IID));
    EXPECT_EQ(manager_->GetCaption(), "税收递延型商业养老金");
    EXPECT_EQ(manager_->GetTableName(), "ARU_FJM_LDSDB");
    EXPECT_EQ(manager_->GetBGTableName(), "ARU_FJM_LDSDBBG");
    EXPECT_TRUE(manager_->IsNsrUnique());
}

TEST_F(FJMManager, PagesHoldTheUsersSizeElseTheModulesThousand) {
    IPtr<ISubAppInfo> app = install_->Hub()->GetSubAppInfo();
    const std::pair<const char*, int> cases[] = {{"0", 1000}, {"25", 25}, {"x", 1000}};
    for (auto [user, size] : cases) {
        app->WriteUserIniValue("SysConfig", "PageSize", user);
        ASSERT_EQ(manager_->Init(), 0);
        EXPECT_EQ(manager_->GetPageInfo()->GetPageSize(), size) << user;
    }
}

TEST_F(FJMManager, AMissingColumnFileIsReportedWithTheKindsCaption) {
    std::filesystem::remove(GetGlobalSubAppInfo()->GetColumnInfoPath() + "ARU_FJM_SSDYXSYYLJ.dat");
    EXPECT_EQ(manager_->Init(), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1000003);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(),
              "[税收递延型商业养老金]的列信息配置不存在，请检查系统环境是否完整。");
    EXPECT_FALSE(manager_->IsInitialized());
}

TEST_F(FJMManager, ANewRecordIsOfTheManagersItemAgentMonthsAndPeriod) {
    IPtr<IARU_FJM_TaxItem> item;
    ASSERT_EQ(manager_->NewTaxItem(item, ""), 0);
    EXPECT_EQ(item->GetSDXM(), "0114");
    EXPECT_EQ(item->GetKJYWRID(), 7);
    EXPECT_EQ(item->GetSDYF(), "202103");
    EXPECT_EQ(IsoDate(item->GetQSRQ()), "2021-03-01");
    EXPECT_EQ(IsoDate(item->GetZZRQ()), "2021-03-31");
    EXPECT_EQ(item->GetTagValue("STATE"), "1");
    EXPECT_EQ(item->GetTagValue("EDITSTATE"), "0");
    EXPECT_TRUE(item->GetOnGetNsr());

    EXPECT_EQ(manager_->NewTaxItem(item, "0600"), -1);
    EXPECT_FALSE(item);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "不支持的所得项目类型[0600]！");
}

TEST_F(FJMManager, TypedTextsAreStoredAsCodesOrRefusedWithTheirMessage) {
    IPtr<IARU_FJM_TaxItem> item = Pension("P1", "100");
    IPtr<IYXLZJZECodeDict> jzlx = GetCodeDictService()->GetYXLZJZECodeDict();
    struct Case {
        const char *Prop, *Text, *Stored, *Failure;
    } cases[] = {
        {"SDYF", "2024年03月", "202403", ""},
        {"SDYF", "202405", "202405", ""},
        {"SDYF", "20243", "202405", "[20243]不是正确的月份数据格式。"},
        {"SDXM", "不存在的所得", "0114", "[不存在的所得]为不支持的所得项目。"},
        {"SL", "10%", "10", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parse(*item, c.Prop, c.Text), c.Failure) << c.Prop << " " << c.Text;
        const std::string stored = item->GetPropAsTextByName(c.Prop);
        EXPECT_EQ(stored.substr(0, std::string(c.Stored).size()), c.Stored) << c.Prop << " " << c.Text;
    }
    // The donation way of a ratio: "1" as "1.0", a ratio no way has as "0.3".
    IPtr<IColumnInfo> column = CreateColumnInfo();
    column->SetPropName("JZLX");
    column->SetColumnType(1);
    manager_->GetColunms()->Add(column.get());
    const std::pair<const char*, const char*> ways[] = {{"1", "1.0"}, {"0.3", "0.3"}, {"0.7", "0.3"}};
    for (auto [text, ratio] : ways) {
        std::string failure;
        ASSERT_TRUE(manager_->TrySetTextByPropName(item.get(), "JZLX", text, failure)) << failure;
        EXPECT_EQ(std::to_string(item->GetJZLX()), jzlx->GetCodeByRatio(ratio)) << text;
    }
    EXPECT_EQ(jzlx->GetCodeByRatio("1.0"), "1");
    item->SetJZLX(1);
    EXPECT_EQ(manager_->GetTextByPropName(item.get(), "JZLX"), "全额扣除");
}

TEST_F(FJMManager, AYesNoColumnShowsStoredTrueAsYesButStoresTypedTrueAsNo) {
    IPtr<IColumnInfo> column = CreateColumnInfo();
    column->SetPropName("BZ");
    column->SetColumnType(11);
    manager_->GetColunms()->Clear();
    manager_->GetColunms()->Add(column.get());
    IPtr<IARU_FJM_TaxItem> item = Pension("P1", "100");
    std::string failure;
    ASSERT_TRUE(manager_->TrySetTextByColumn(item.get(), 0, "true", failure));
    EXPECT_EQ(item->GetBZ(), "0");
    item->SetBZ("true");
    EXPECT_EQ(manager_->GetTextByColumn(item.get(), 0), "是");
    EXPECT_EQ(manager_->GetTextByColumn(item.get(), 1), "");
}

TEST_F(FJMManager, DisplayTextsNameTheCodesAndShowMonthsInChinese) {
    IPtr<IARU_FJM_TaxItem> item = Pension("P1", "8000");
    ASSERT_EQ(item->CalcTax(""), 0);
    Parse(*item, "SDYF", "202103");
    EXPECT_EQ(manager_->GetTextByPropName(item.get(), "SDYF"), "2021年03月");
    EXPECT_EQ(manager_->GetTextByPropName(item.get(), "SDXM"), SDXMName("0114"));
    EXPECT_EQ(manager_->GetTextByPropName(item.get(), "ZZLX"), ZZLXName("208"));
    EXPECT_EQ(manager_->GetTextByPropName(item.get(), "SL"), item->GetPropAsTextByName("SL") + "%");
    EXPECT_EQ(manager_->GetTextByCaption(item.get(), "姓名"), "John Smith");
    EXPECT_EQ(manager_->GetTextByCaption(item.get(), "没有这一列"), "");
    EXPECT_EQ(manager_->GetTextByColumn(item.get(), manager_->GetColunms()->Count()), "");
}

// A column names its property in any case; the record's own properties,
// and those it has not, are shown alike whichever the case.
TEST_F(FJMManager, AColumnShowsItsPropertyWhateverTheCaseOfItsName) {
    IPtr<IARU_FJM_TaxItem> item = Pension("P1", "8000");
    ASSERT_EQ(item->CalcTax(""), 0);
    item->SetJZLX(1);
    const std::string percent = item->GetPropAsTextByName("SL") + "%";
    struct Case {
        const char* Prop;
        int Type;
        std::string Text;
    } cases[] = {
        {"zzlx", 0, ZZLXName("208")}, {"Sdyf", 0, "2021年03月"}, {"sdxm", 2, SDXMName("0114")},
        {"sl", 0, percent},           {"Sl", 11, percent},       {"gj", 11, "美利坚合众国"},
        {"jzlx", 10, "全额扣除"},     {"kjywrid", 0, "7"},       {"sre", 0, "8000.00"},
        {"sre", 11, "否"},            {"zzhm", 0, "E12345678"},  {"gxbz", 11, "1"},
        {"cgyfs", 1, "0"},            {"xdsl", 2, "0.00"},       {"nosuch", 10, "%"},
        {"sygs", 11, "否"},           {"sftgccyzpz", 0, ""},     {"", 11, "否"},
        {"AVERYLONGPROPERTYNAMEX", 1, "0"},
    };
    for (const Case& c : cases) {
        IPtr<IColumnInfo> column = CreateColumnInfo();
        column->SetPropName(c.Prop);
        column->SetColumnType(c.Type);
        manager_->GetColunms()->Clear();
        manager_->GetColunms()->Add(column.get());
        EXPECT_EQ(manager_->GetTextByColumn(item.get(), 0), c.Text) << c.Prop << " " << c.Type;
    }
}

TEST_F(FJMManager, TotalsAreReadOnceAndAgainAfterTheQueryIsCleared) {
    install_->Exec(
        "INSERT INTO ARU_FJM_SBCB (KJYWRID,SDYF,SDXM,KJYF,SBRS,SBRC,SRE,MSSD,YNSE,YINGKJSE,YKJSE,YBTSE) VALUES "
        "(7,'202103','0114','202103',2,3,8000,2000,600,600,0,600)");
    EXPECT_EQ(manager_->GetTotalRS(), 2);
    EXPECT_EQ(manager_->GetTotalSRE(), Currency(8000));
    install_->Exec("UPDATE ARU_FJM_SBCB SET SBRS = 5, SRE = 9000");
    EXPECT_EQ(manager_->GetTotalRS(), 2);
    manager_->ClearQuery();
    EXPECT_EQ(manager_->GetTotalRS(), 5);
    EXPECT_EQ(manager_->GetTotalSRE(), Currency(9000));
    EXPECT_EQ(manager_->GetTotalYBTSE(), Currency(600));
}

TEST_F(FJMManager, ThePensionsRowIsStoredChangedAndDeletedAndKeepsAQuotedRemark) {
    IPtr<IARU_FJM_TaxItem> item = Pension("P1", "8000");
    item->SetBZ("O'Brien 的 \"备注\"");
    ASSERT_EQ(item->CalcTax(""), 0);
    ASSERT_EQ(manager_->SaveObject(item.get(), "SAVETYPE=INSERT"), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Value("SELECT BZ FROM ARU_FJM_LDSDB WHERE NSRID='P1'"), "O'Brien 的 \"备注\"");
    EXPECT_EQ(install_->Value("SELECT QSRQ || '/' || YNSE || '/' || GZNX FROM ARU_FJM_LDSDB"), "2021-03-01/600/0");
    EXPECT_EQ(install_->Value("SELECT WYID FROM ARU_FJM_LDSDB"), item->GetWYID());
    item->SetSRE(Currency(4000));
    ASSERT_EQ(item->CalcTax(""), 0);
    ASSERT_EQ(manager_->SaveObject(item.get(), "SAVETYPE=UPDATE"), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Value("SELECT SRE || '/' || YNSE FROM ARU_FJM_LDSDB"), "4000/200");
    ASSERT_EQ(manager_->SaveObject(item.get(), "SAVETYPE=DELETE"), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Count("ARU_FJM_LDSDB"), 0);

    // An update of a row that is not stored is no save.
    EXPECT_EQ(manager_->SaveObject(item.get(), "SAVETYPE=UPDATE"), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "数据保存出错。");
    IPtr<TARU_FJM_TaxItemFLDSD> other = New<TARU_FJM_TaxItemFLDSD>();
    EXPECT_EQ(manager_->SaveObject(other.get(), "SAVETYPE=INSERT"), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "记录不是[税收递延型商业养老金]的记录，不能保存。");
    EXPECT_EQ(manager_->SaveObject(item.get(), "SAVETYPE=MERGE"), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2002009);
}

TEST_F(FJMManager, AWholeColumnChangeKeepsTheExemptQuarter) {
    TARU_FJM_TaxItemManager& m = Base();
    IPtr<IARU_FJM_TaxItem> item = Pension("P1", "400");
    item->SetMSSD(Currency(300));
    m.DoAfterModifyColumn(item.get(), "SRE");
    EXPECT_EQ(item->GetMSSD(), Currency(100));
    item->SetMSSD(Currency(50));
    m.DoAfterModifyColumn(item.get(), "MSSD");
    EXPECT_EQ(item->GetMSSD(), Currency(100));
    item->SetMSSD(Currency(150));
    m.DoAfterModifyColumn(item.get(), "MSSD");
    EXPECT_EQ(item->GetMSSD(), Currency(150));
}

TEST_F(FJMManager, VerifyObjectRunsTheRecordsChecks) {
    IPtr<IARU_FJM_TaxItem> item = Pension("P1", "0");
    EXPECT_EQ(manager_->VerifyObject(item.get(), "2"), -1);
    EXPECT_EQ(item->GetFirstErrorMsg(), "税收递延型商业养老金不能小于等于零，请检查。");
    EXPECT_EQ(manager_->VerifyObject(nullptr, "2"), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1000001);
}

}  // namespace
}  // namespace kv::test
