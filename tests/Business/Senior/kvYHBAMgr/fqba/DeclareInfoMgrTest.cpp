// The filing service of the instalment filings reached by its GUID: the
// month's heads GQJL first, the stock-option ones left out, and mixed
// saves kind by kind with the first failing kind's outcome.
#include <filesystem>

#include "YHBATestEnv.h"
#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"
#include "f_ARU_YHBA_SaveProtocol.h"

namespace kv::test {
namespace {

class FQBADeclareInfoMgr : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        service_ = ARU_YHBA_FQBADeclareInfoMgr();
        ASSERT_TRUE(service_);
    }
    void TearDown() override {
        service_ = nullptr;
        YHBATest::TearDown();
    }
    IPtr<IARU_YHBA_FQBADeclareMgr> Manager(int kind) {
        IPtr<IARU_YHBA_FQBAGPQQDeclareMgr> gpqq;
        IPtr<IARU_YHBA_FQBAGQJLDeclareMgr> gqjl;
        IPtr<IARU_YHBA_FQBAZZGBDeclareMgr> zzgb;
        service_->GetGPQQDeclareMgr(gpqq);
        service_->GetGQJLDeclareMgr(gqjl);
        service_->GetZZGBDeclareMgr(zzgb);
        if (kind == 1) return gpqq;
        return kind == 2 ? IPtr<IARU_YHBA_FQBADeclareMgr>(gqjl) : IPtr<IARU_YHBA_FQBADeclareMgr>(zzgb);
    }
    IPtr<IARU_YHBA_FQBADeclareInfo> Head(int kind) {
        IPtr<IARU_YHBA_FQBADeclareInfo> head;
        Manager(kind)->NewDeclareInfo(head);
        head->SetFQBALB(kind);
        return head;
    }
    IPtr<IItems> List(std::initializer_list<IPtr<IARU_YHBA_FQBADeclareInfo>> heads) {
        IPtr<IARU_YHBA_FQBADeclareInfos> list;
        service_->NewDeclareInfos(list);
        for (const auto& h : heads) list->AddDeclareInfo(h.get());
        return list;
    }
    IPtr<IARU_YHBA_FQBADeclareInfoMgr> service_;
};

TEST_F(FQBADeclareInfoMgr, AMonthLoadsItsAwardHeadsThenItsCapitalisationOnes) {
    IPtr<IARU_YHBA_FQBADeclareInfo> zzgb = Head(3), gqjl = Head(2), other = Head(2);
    other->SetFQBALB(7);
    ASSERT_EQ(service_->SaveObjects(List({zzgb, gqjl, other}).get(), kSaveTypeInsert, nullptr), 0);
    install_->Exec("INSERT INTO ARU_FQBA_GPQQSBB (KJYWRID, WYSBH, SDYF) VALUES (7, 'G1', '202402')");
    EXPECT_EQ(install_->Count("ARU_FQBA_GQJLSBB"), 1);

    IPtr<IARU_YHBA_FQBADeclareInfos> heads;
    ASSERT_EQ(service_->LoadObjects(heads, "202402", nullptr), 0);
    ASSERT_EQ(heads->GetCount(), 2);
    EXPECT_EQ(heads->GetDeclareInfo(0)->GetWYSBH(), gqjl->GetWYSBH());
    EXPECT_EQ(heads->GetDeclareInfo(0)->GetFQBALB(), 2);
    EXPECT_EQ(heads->GetDeclareInfo(1)->GetWYSBH(), zzgb->GetWYSBH());
    EXPECT_EQ(heads->GetDeclareInfo(1)->GetFQBALB(), 3);
    EXPECT_EQ(service_->SaveObjects(List({}).get(), kSaveTypeDelete, nullptr), 0);
}

TEST_F(FQBADeclareInfoMgr, AStockOptionHeadStopsTheSaveWithItsSummary) {
    EXPECT_EQ(service_->SaveObjects(List({Head(2), Head(1)}).get(), kSaveTypeInsert, nullptr), -1);
    IPtr<IErrorInfo> error = service_->GetLastError();
    ASSERT_EQ(error->GetErrorCode(), 2);
    EXPECT_TRUE(std::filesystem::exists(error->GetErrorMsg()));
    std::filesystem::remove(error->GetErrorMsg());
    // The stock options went first, so the award head was not saved.
    EXPECT_EQ(install_->Count("ARU_FQBA_GQJLSBB"), 0);
}

TEST_F(FQBADeclareInfoMgr, AFailingKindLoadFailsTheMonth) {
    install_->Exec("DROP TABLE ARU_FQBA_ZZGBSBB");
    IPtr<IARU_YHBA_FQBADeclareInfos> heads;
    EXPECT_EQ(service_->LoadObjects(heads, "202402", nullptr), -1);
    EXPECT_EQ(service_->GetLastError()->GetErrorCode(), 1000001);
    EXPECT_EQ(service_->GetLastError()->GetErrorMsg(), "执行数据库操作失败，请联系主管税务机关。");
}

}  // namespace
}  // namespace kv::test
