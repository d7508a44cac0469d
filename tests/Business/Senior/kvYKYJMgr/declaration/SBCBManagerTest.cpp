// The declaration sub-table over a scratch installation: a row per agent,
// month and income item, read, inserted or updated, deleted, and saved in
// lists all or nothing.
#include <gtest/gtest.h>

#include <memory>

#include "TestInstallation.h"
#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

constexpr int kAgent = 7;

Currency Money(const std::string& text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

class YKYJSBCB : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>();
        install_->InitHub();
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        manager_ = ARU_YKYJ_SBCBManager();
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_ = nullptr;
        install_.reset();
    }

    IPtr<IARU_YKYJ_SBCBItem> Row(int agent, const std::string& sdyf, const std::string& sdxm, int sbrs,
                                 const char* sre) {
        IPtr<IARU_YKYJ_SBCBItem> row;
        manager_->NewSBCBItem(row);
        row->SetKJYWRID(agent);
        row->SetSDYF(sdyf);
        row->SetKJYF(sdyf);
        row->SetSDXM(sdxm);
        row->SetSBRS(sbrs);
        row->SetSBRC(sbrs * 2);
        row->SetSRE(Money(sre));
        row->SetKCJJCHJ(Currency(10));
        row->SetMSSD(Currency(1));
        row->SetYBTSE(Currency(5));
        row->SetGXBZ(1);
        return row;
    }
    int Insert(IARU_YKYJ_SBCBItem* row) { return manager_->SaveObject(row, "SAVETYPE=INSERT", nullptr); }
    // Every row of the table, "agent/month/item:persons:income", in key order.
    std::string Table() {
        return install_->Value(
            "SELECT group_concat(r, ' ') FROM (SELECT KJYWRID || '/' || SDYF || '/' || SDXM || ':' || SBRS || ':' || "
            "printf('%.2f', SRE) AS r FROM ARU_YKYJ_SBCB ORDER BY KJYWRID, SDYF, SDXM)");
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    std::unique_ptr<TTestInstallation> install_;
    IPtr<IARU_YKYJ_SBCBManager> manager_;
};

TEST_F(YKYJSBCB, AnItemWithoutARowReadsAsANewRowAndNothingIsWritten) {
    IPtr<IARU_YKYJ_SBCBItem> row;
    ASSERT_EQ(manager_->GetSBCBItem(row, "202103", "0401"), 0) << Error();
    ASSERT_TRUE(row);
    EXPECT_TRUE(Supports<IBusinessObject>(row));
    EXPECT_EQ(row->GetKJYWRID(), kAgent);
    EXPECT_EQ(row->GetSDYF(), "202103");
    EXPECT_EQ(row->GetKJYF(), "202103");
    EXPECT_EQ(row->GetSDXM(), "0401");
    EXPECT_EQ(row->GetSBRS() + row->GetSBRC(), 0);
    EXPECT_EQ(row->GetSRE() + row->GetYBTSE() + row->GetMSSD() + row->GetKCJJCHJ(), Currency(0));
    EXPECT_EQ(row->GetGXBZ(), 1);
    EXPECT_EQ(install_->Count("ARU_YKYJ_SBCB"), 0);
    EXPECT_TRUE(row->GetLastError());
}

TEST_F(YKYJSBCB, InsertingAStoredKeyUpdatesItAndMoneyKeepsTwoDecimals) {
    ASSERT_EQ(Insert(Row(kAgent, "202103", "0401", 2, "1234.5678").get()), 0) << Error();
    ASSERT_EQ(Insert(Row(kAgent, "202103", "0401", 3, "99.995").get()), 0) << Error();
    EXPECT_EQ(install_->Count("ARU_YKYJ_SBCB"), 1);
    EXPECT_EQ(Table(), "7/202103/0401:3:100.00");

    ASSERT_EQ(Insert(Row(kAgent, "202103", "0101", 1, "1234.5678").get()), 0);
    IPtr<IARU_YKYJ_SBCBItem> back;
    ASSERT_EQ(manager_->GetSBCBItem(back, "202103", "0101"), 0);
    EXPECT_EQ(back->GetSRE(), Money("1234.57"));
    EXPECT_EQ(back->GetSBRC(), 2);
    EXPECT_EQ(back->GetKCJJCHJ(), Currency(10));
    EXPECT_EQ(back->GetMSSD(), Currency(1));
    EXPECT_EQ(back->GetYBTSE(), Currency(5));

    EXPECT_EQ(manager_->SaveObject(back.get(), "SAVETYPE=MERGE", nullptr), -1);
    EXPECT_EQ(Error(), "数据保存出错。");
}

TEST_F(YKYJSBCB, DeleteRemovesOnlyThatAgentMonthAndItem) {
    for (auto [agent, sdyf, sdxm] : {std::tuple{kAgent, "202103", "0401"}, {kAgent, "202103", "0101"},
                                     {kAgent, "202102", "0401"}, {8, "202103", "0401"}})
        ASSERT_EQ(Insert(Row(agent, sdyf, sdxm, 1, "1").get()), 0);
    ASSERT_EQ(manager_->SaveObject(Row(kAgent, "202103", "0401", 1, "1").get(), "SAVETYPE=DELETE", nullptr), 0);
    EXPECT_EQ(Table(), "7/202102/0401:1:1.00 7/202103/0101:1:1.00 8/202103/0401:1:1.00");
}

TEST_F(YKYJSBCB, TheMonthsRowsAreThoseOfTheCurrentAgent) {
    IPtr<IARU_YKYJ_SBCBItems> list;
    ASSERT_EQ(manager_->GetSBCBItems(list, "202103"), 0);
    EXPECT_FALSE(list) << "no rows, no list";
    ASSERT_EQ(Insert(Row(kAgent, "202103", "0401", 1, "1").get()), 0);
    ASSERT_EQ(Insert(Row(kAgent, "202103", "0101", 2, "2").get()), 0);
    ASSERT_EQ(Insert(Row(8, "202103", "0401", 1, "1").get()), 0);
    ASSERT_EQ(Insert(Row(kAgent, "202104", "0401", 1, "1").get()), 0);
    ASSERT_EQ(manager_->GetSBCBItems(list, "202103"), 0);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(list->GetSBCBItem(i)->GetKJYWRID(), kAgent);
        EXPECT_EQ(list->GetSBCBItem(i)->GetSDYF(), "202103");
    }
    EXPECT_FALSE(list->GetSBCBItem(2));
}

TEST_F(YKYJSBCB, SavingAListIsAllOrNothing) {
    ASSERT_EQ(Insert(Row(kAgent, "202103", "0401", 1, "1").get()), 0);
    const std::string before = Table();
    install_->Exec(
        "CREATE TRIGGER FAIL_SBCB BEFORE INSERT ON ARU_YKYJ_SBCB WHEN NEW.SDXM = '0999' BEGIN "
        "SELECT RAISE(ABORT, 'refused'); END");
    IPtr<IARU_YKYJ_SBCBItems> list;
    manager_->NewSBCBItems(list);
    list->Add(Row(kAgent, "202103", "0401", 9, "9").get());  // an update of the stored row
    list->Add(Row(kAgent, "202103", "0999", 1, "1").get());
    list->Add(Row(kAgent, "202103", "0101", 1, "1").get());
    EXPECT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=INSERT"), -1);
    EXPECT_EQ(Error(), "数据保存出错。");
    EXPECT_EQ(Table(), before);

    // Inside a caller's transaction only the list's own part goes back.
    IPtr<IDBMechanism> db = install_->DB();
    ASSERT_TRUE(db->BeginTrans());
    ASSERT_EQ(Insert(Row(kAgent, "202105", "0401", 1, "1").get()), 0);
    EXPECT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=INSERT"), -1);
    EXPECT_EQ(db->TransLevel(), 1);
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(Table(), "7/202103/0401:1:1.00 7/202105/0401:1:1.00");

    list->Delete(1);
    ASSERT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=INSERT"), 0) << Error();
    EXPECT_EQ(Table(), "7/202103/0101:1:1.00 7/202103/0401:9:9.00 7/202105/0401:1:1.00");

    list->Clear();
    EXPECT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=INSERT"), -1);
    EXPECT_EQ(manager_->SaveObjects(nullptr, "SAVETYPE=INSERT"), -1);
}

TEST_F(YKYJSBCB, RowsAreFoundByTheirKeyAndAssignLeavesTheExemptAndDeductedTotals) {
    IPtr<IARU_YKYJ_SBCBItems> list;
    manager_->NewSBCBItems(list);
    list->Add(Row(kAgent, "202103", "0101", 1, "1").get());
    list->Add(Row(kAgent, "202103", "0401", 2, "2").get());
    EXPECT_EQ(list->IndexOf(Row(kAgent, "202103", "0401", 7, "700").get()), 1);
    EXPECT_EQ(list->IndexOf(Row(8, "202103", "0401", 2, "2").get()), -1);
    EXPECT_EQ(list->IndexOf(Row(kAgent, "202104", "0401", 2, "2").get()), -1);
    EXPECT_EQ(list->IndexOf(nullptr), -1);

    IPtr<IARU_YKYJ_SBCBItem> source = Row(8, "202104", "0402", 3, "30");
    source->SetKJYF("202105");
    source->SetMSSD(Currency(77));
    source->SetKCJJCHJ(Currency(88));
    source->SetGXBZ(0);
    IPtr<IARU_YKYJ_SBCBItem> target = list->GetSBCBItem(0);
    target->Assign(source.get());
    EXPECT_EQ(target->GetKJYWRID(), 8);
    EXPECT_EQ(target->GetSDYF() + target->GetSDXM() + target->GetKJYF(), "2021040402202105");
    EXPECT_EQ(target->GetSBRS() * 10 + target->GetSBRC(), 36);
    EXPECT_EQ(target->GetSRE(), Currency(30));
    EXPECT_EQ(target->GetYBTSE(), Currency(5));
    EXPECT_EQ(target->GetGXBZ(), 0);
    EXPECT_EQ(target->GetMSSD(), Currency(1)) << "kept";
    EXPECT_EQ(target->GetKCJJCHJ(), Currency(10)) << "kept";
}

TEST_F(YKYJSBCB, AFailedQueryIsReported) {
    install_->Exec("DROP TABLE ARU_YKYJ_SBCB");
    IPtr<IARU_YKYJ_SBCBItem> row;
    EXPECT_EQ(manager_->GetSBCBItem(row, "202103", "0401"), -1);
    EXPECT_EQ(Error(), "数据查询出错。");
    EXPECT_EQ(Insert(Row(kAgent, "202103", "0401", 1, "1").get()), -1);
    EXPECT_EQ(Error(), "数据查询出错。");
}

}  // namespace
}  // namespace kv::test
