// The detail-row service reached by its GUID: dispatch by kind and by the
// condition's BALB, the refusals of another kind, and the kind managers'
// outcomes copied into the service's error.
#include <filesystem>

#include "YHBATestEnv.h"
#include "f_ARU_YHBA_FQBAMgrIntf.h"
#include "f_ARU_YHBA_SaveProtocol.h"

namespace kv::test {
namespace {

class FQBAManager : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        StoredStaff();
        service_ = ARU_YHBA_FQBAManager();
        ASSERT_TRUE(service_);
    }
    void TearDown() override {
        service_ = nullptr;
        YHBATest::TearDown();
    }
    IPtr<IARU_YHBA_FQBAItems> OneRow(int kind) {
        IPtr<IARU_YHBA_FQBAItem> row;
        service_->NewItem(kind, row);
        row->SetKJYWRID(kYHBAAgent);
        row->SetWYSBH("W1");
        row->SetSDYF("202402");
        row->SetNSR(Staff("P1").get());
        IPtr<IARU_YHBA_FQBAItems> rows;
        service_->NewItems(rows);
        rows->AddFQBAItem(row.get());
        return rows;
    }
    IPtr<IARU_YHBA_FQBAManager> service_;
};

TEST_F(FQBAManager, AnotherKindIsRefused) {
    IPtr<IARU_YHBA_FQBAQueryCondition> condition;
    service_->NewQueryCondition(condition);
    EXPECT_EQ(condition->GetBALB(), 0);
    IPtr<IARU_YHBA_FQBAItems> rows;
    service_->NewItems(rows);
    EXPECT_EQ(service_->LoadObjects(rows, condition.get(), nullptr), -1);
    EXPECT_FALSE(rows);
    EXPECT_EQ(service_->GetLastError()->GetErrorCode(), 1000001);
    EXPECT_EQ(service_->GetLastError()->GetErrorMsg(), "参数传入错误：备案类型【0】");
    EXPECT_EQ(service_->SaveObjects(4, OneRow(2).get(), kSaveTypeInsert, nullptr), -1);
    EXPECT_EQ(service_->GetLastError()->GetErrorMsg(), "参数传入错误：备案类型【4】");
    IPtr<IARU_YHBA_FQBAItem> row;
    service_->NewItem(4, row);
    EXPECT_FALSE(row);
    IPtr<IColumnInfos> columns;
    service_->GetColumns(4, columns);
    EXPECT_FALSE(columns);
    service_->GetColumns(2, columns);
    EXPECT_TRUE(columns);
}

TEST_F(FQBAManager, SavesAndLoadsGoToTheKindAndKeepItsOutcome) {
    EXPECT_EQ(service_->SaveObjects(2, OneRow(2).get(), kSaveTypeInsert, nullptr), 0);
    IPtr<IErrorInfo> error = service_->GetLastError();
    EXPECT_EQ(error->GetErrorCode(), 2);
    EXPECT_TRUE(std::filesystem::remove(error->GetErrorMsg()));
    EXPECT_EQ(service_->SaveObjects(1, OneRow(1).get(), kSaveTypeUpdate, nullptr), -1);
    EXPECT_EQ(error->GetErrorCode(), 2);
    EXPECT_TRUE(std::filesystem::remove(error->GetErrorMsg()));

    IPtr<IARU_YHBA_FQBAQueryCondition> condition;
    service_->NewQueryCondition(condition);
    condition->SetBALB(2);
    IPtr<IARU_YHBA_FQBAItems> rows;
    ASSERT_EQ(service_->LoadObjects(rows, condition.get(), nullptr), 0);
    EXPECT_EQ(rows->GetCount(), 1);
    condition->SetBALB(3);
    EXPECT_EQ(service_->LoadObjects(rows, condition.get(), nullptr), 0);
    EXPECT_EQ(rows->GetCount(), 0);

    install_->Exec("DROP TABLE ARU_FQBA_GQJLMXB");
    condition->SetBALB(2);
    EXPECT_EQ(service_->LoadObjects(rows, condition.get(), nullptr), -1);
    EXPECT_EQ(error->GetErrorCode(), 1000001);
    EXPECT_EQ(error->GetErrorMsg(), "执行数据库操作失败，请联系主管税务机关。");
}

}  // namespace
}  // namespace kv::test
