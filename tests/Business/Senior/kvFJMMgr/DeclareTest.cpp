// The FJM declaration sub-table and the declaration side over a scratch
// installation: rows read, inserted or updated and saved in lists; the
// month's latest record, every month's, a save, and the month's summary.
#include "FJMTestEnv.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_DeclareImpl.h"

namespace kv::test {
namespace {

class FJMDeclare : public FJMTest {
protected:
    void SetUp() override {
        FJMTest::SetUp();
        sbcb_ = ARU_FJM_SBCBManager();
        ASSERT_TRUE(sbcb_);
    }
    void TearDown() override {
        sbcb_ = nullptr;
        FJMTest::TearDown();
    }
    IPtr<IARU_FJM_SBCBItem> Row(const std::string& sdxm, int sbrc, const char* sre) {
        IPtr<IARU_FJM_SBCBItem> row;
        EXPECT_EQ(sbcb_->GetSBCBItem(row, "202103", sdxm), 0);
        row->SetSBRC(sbrc);
        row->SetSBRS(sbrc);
        row->SetSRE(Money(sre));
        row->SetYNSE(Currency(10));
        row->SetYINGKJSE(Currency(8));
        row->SetYKJSE(Currency(1));
        row->SetYBTSE(Currency(7));
        row->SetMSSD(Currency(3));
        return row;
    }
    std::string Table() {
        return install_->Value(
            "SELECT group_concat(r, ' ') FROM (SELECT SDXM || ':' || SBRC || ':' || printf('%.2f', SRE) AS r "
            "FROM ARU_FJM_SBCB ORDER BY SDXM)");
    }

    IPtr<IARU_FJM_SBCBManager> sbcb_;
};

TEST_F(FJMDeclare, AMonthWithoutARowGivesZerosOfThatMonth) {
    IPtr<IARU_FJM_SBCBItem> row;
    ASSERT_EQ(sbcb_->GetSBCBItem(row, "202102", "0114"), 0);
    EXPECT_EQ(row->GetKJYWRID(), 7);
    EXPECT_EQ(row->GetKJYF(), "202102");
    EXPECT_EQ(row->GetSBRC(), 0);
    EXPECT_EQ(row->GetSRE(), Currency());
    IPtr<IARU_FJM_SBCBItems> list;
    ASSERT_EQ(sbcb_->GetSBCBItems(list, "202102"), 0);
    EXPECT_FALSE(list);
}

TEST_F(FJMDeclare, AnInsertOfAStoredRowUpdatesItAndAmountsKeepTwoDecimals) {
    ASSERT_EQ(sbcb_->SaveObject(Row("0114", 1, "1234.5678").get(), "SAVETYPE=INSERT", nullptr), 0);
    ASSERT_EQ(sbcb_->SaveObject(Row("0114", 2, "20").get(), "SAVETYPE=INSERT", nullptr), 0);
    EXPECT_EQ(Table(), "0114:2:20.00");
    ASSERT_EQ(sbcb_->SaveObject(Row("0114", 1, "1234.5678").get(), "SAVETYPE=UPDATE", nullptr), 0);
    EXPECT_EQ(Table(), "0114:1:1234.57");
    IPtr<IARU_FJM_SBCBItem> back;
    ASSERT_EQ(sbcb_->GetSBCBItem(back, "202103", "0114"), 0);
    EXPECT_EQ(back->GetSRE(), Money("1234.57"));
    EXPECT_EQ(back->GetYINGKJSE(), Currency(8));
    ASSERT_EQ(sbcb_->SaveObject(back.get(), "SAVETYPE=DELETE", nullptr), 0);
    EXPECT_EQ(install_->Count("ARU_FJM_SBCB"), 0);
    EXPECT_EQ(sbcb_->SaveObject(back.get(), "SAVETYPE=MERGE", nullptr), -1);
    EXPECT_EQ(sbcb_->GetLastError()->GetErrorMsg(), "数据保存出错。");
}

TEST_F(FJMDeclare, AListIsSavedAllOrNothing) {
    IPtr<IARU_FJM_SBCBItems> list;
    sbcb_->NewSBCBItems(list);
    EXPECT_EQ(sbcb_->SaveObjects(list.get(), "SAVETYPE=INSERT"), -1);
    list->Add(Row("0114", 1, "10").get());
    list->Add(Row("0102", 1, "20").get());
    ASSERT_EQ(sbcb_->SaveObjects(list.get(), "SAVETYPE=INSERT"), 0);
    EXPECT_EQ(Table(), "0102:1:20.00 0114:1:10.00");
    EXPECT_EQ(list->IndexOf(Row("0102", 9, "1").get()), 1);

    install_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON ARU_FJM_SBCB WHEN NEW.SDXM = '0103' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    IPtr<IARU_FJM_SBCBItems> second;
    sbcb_->NewSBCBItems(second);
    second->Add(Row("0104", 1, "30").get());
    second->Add(Row("0103", 1, "40").get());
    EXPECT_EQ(sbcb_->SaveObjects(second.get(), "SAVETYPE=INSERT"), -1);
    EXPECT_EQ(Table(), "0102:1:20.00 0114:1:10.00");
}

TEST_F(FJMDeclare, ACopyOfARowLeavesTheExemptIncome) {
    IPtr<IARU_FJM_SBCBItem> a = Row("0114", 4, "50"), b;
    sbcb_->NewSBCBItem(b);
    b->SetMSSD(Currency(1));
    b->Assign(a.get());
    EXPECT_EQ(b->GetSRE(), Currency(50));
    EXPECT_EQ(b->GetSBRC(), 4);
    EXPECT_EQ(b->GetMSSD(), Currency(1));
}

TEST_F(FJMDeclare, TheDeclarationManagerReadsTheMonthsLatestRecordAndSavesIt) {
    IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
    ASSERT_TRUE(facade);
    IPtr<IARU_DeclareManager> declare = facade->GetDeclareManager();
    ASSERT_TRUE(declare);
    EXPECT_EQ(declare.get(), facade->GetDeclareManager().get());
    EXPECT_EQ(declare->GetSDYF(), "202103");
    EXPECT_FALSE(declare->GetDeclareInfo());
    EXPECT_FALSE(declare->IsDeclared());

    install_->Exec(
        "INSERT INTO ARU_FJM_SBZB (KJYWRID, SDYF, SBCS, SBBZ, WYSBH, MARK) VALUES "
        "(7, '202103', 1, 2, 'W1', 0), (7, '202103', 2, 1, 'W2', 0), (7, '202102', 1, 2, 'W0', 0)");
    IPtr<IARU_DeclareInfo> info = declare->GetDeclareInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetWYSBH(), "W2");
    EXPECT_EQ(info->GetReportCode(), kReportCodeFJM);
    EXPECT_FALSE(declare->IsDeclared());
    IPtr<IItems> all;
    ASSERT_EQ(declare->LoadData(all), 0);
    ASSERT_EQ(all->GetCount(), 2);

    info->SetSBBZ(2);
    ASSERT_EQ(declare->SaveDeclareInfo(info.get()), 0);
    EXPECT_TRUE(declare->IsDeclared());
    EXPECT_EQ(install_->Count("ARU_FJM_SBZB"), 3);

    EXPECT_EQ(declare->Declare(info.get(), nullptr), -1);
    EXPECT_EQ(declare->GetLastError()->GetErrorMsg(), "暂不支持该功能。");
}

TEST_F(FJMDeclare, TheSummaryTotalsTheSubTableAndCountsEachPersonOnce) {
    ASSERT_EQ(sbcb_->SaveObject(Row("0114", 2, "100").get(), "SAVETYPE=INSERT", nullptr), 0);
    ASSERT_EQ(sbcb_->SaveObject(Row("0701", 3, "50.5").get(), "SAVETYPE=INSERT", nullptr), 0);
    install_->Exec("INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, SDYF, SDXM, WYID) VALUES "
                   "(7, 'P1', '202103', '0114', 'A'), (7, 'P2', '202103', '0114', 'B')");
    install_->Exec("INSERT INTO ARU_FJM_FLDSDB (KJYWRID, NSRID, SDYF, SDXM, WYID) VALUES "
                   "(7, 'P1', '202103', '0701', 'C'), (7, 'P3', '202103', '0701', 'D'), (7, 'P4', '202102', '0701', 'E')");
    IPtr<TFJMDeclareManager> manager = New<TFJMDeclareManager>();
    IPtr<IARU_DeclareInfo> info = manager->NewDeclareInfo();
    info->SetSDYF("202103");
    IPtr<IErrorInfo> error = NewModuleErrorInfo();
    ASSERT_TRUE(manager->Summarize(info.get(), error.get(), nullptr)) << error->GetErrorMsg();
    EXPECT_EQ(info->GetSBRS(), 3);
    EXPECT_EQ(info->GetSBRC(), 5);
    EXPECT_EQ(info->GetSRE(), Money("150.5"));
    EXPECT_EQ(info->GetYNSE(), Currency(20));
    EXPECT_EQ(info->GetYBTSE(), Currency(14));
    EXPECT_FALSE(manager->Summarize(nullptr, error.get(), nullptr));
}

}  // namespace
}  // namespace kv::test
