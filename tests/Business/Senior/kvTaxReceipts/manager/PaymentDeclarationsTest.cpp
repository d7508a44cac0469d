// The declarations of the four return modules as the payment manager reaches
// them: the YKYJ module linked in, the others as stand-ins that may be
// missing or fail.
#include <gtest/gtest.h>

#include "FakeReturnModules.h"
#include "PaymentTestEnv.h"

namespace kv::test {
namespace {

class PaymentDeclarations : public PaymentTest {
protected:
    std::string Listed() {
        IPtr<IARU_DeclareInfos> infos;
        EXPECT_EQ(manager_->LoadDeclareInfos(nullptr, infos), 0) << ErrorText();
        std::string out;
        for (int i = 0; infos && i < infos->GetCount(); ++i)
            out += (out.empty() ? "" : ",") + infos->GetDeclareInfo(i)->GetWYSBH();
        return out;
    }
    void OneOfEach(TFakeReturnModules& fakes) {
        rows_->Declaration("Y-201910", "201910", 2, 3, 0);
        rows_->Declaration("Y-201911", "201911", 0, 0, 0);
        rows_->Declaration("Y-OTHER", "201910", 2, 3, 0, kOtherAgent);
        fakes.FLSD.Add("L-1", "201910", 2, 3, 0);
        fakes.FJM.Add("J-1", "201910", 2, 3, 0);
        fakes.XSGZR.Add("X-1", "201910", 2, 3, 0);
    }
};

TEST_F(PaymentDeclarations, AreListedModuleByModuleNewestMonthFirst) {
    TFakeReturnModules fakes;
    OneOfEach(fakes);
    EXPECT_EQ(Listed(), "Y-201911,Y-201910,L-1,J-1,X-1");
}

TEST_F(PaymentDeclarations, AModuleNotInstalledAddsNothing) {
    TFakeReturnModules fakes({kReportCodeFLSD, kReportCodeXSGZR});
    OneOfEach(fakes);
    EXPECT_EQ(Listed(), "Y-201911,Y-201910,L-1,X-1");
    TFakeReturnModules none({});
    EXPECT_EQ(Listed(), "Y-201911,Y-201910");
}

TEST_F(PaymentDeclarations, AFailingModuleEndsTheListWithItsError) {
    TFakeReturnModules fakes;
    OneOfEach(fakes);
    fakes.FJM.FailLoad = true;
    fakes.FJM.FailText = "非居民申报记录读取失败。";
    IPtr<IARU_DeclareInfos> infos;
    EXPECT_EQ(manager_->LoadDeclareInfos(nullptr, infos), -1);
    EXPECT_EQ(ErrorCode(), 2001);
    EXPECT_EQ(ErrorText(), "非居民申报记录读取失败。");
    ASSERT_TRUE(infos);
    ASSERT_EQ(infos->GetCount(), 3) << "the YKYJ and FLSD records stay";
    EXPECT_EQ(infos->GetDeclareInfo(2)->GetWYSBH(), "L-1");
}

TEST_F(PaymentDeclarations, ARecordIsStoredByTheModuleOfItsReportKind) {
    TFakeReturnModules fakes({kReportCodeFLSD});
    IPtr<IARU_DeclareInfo> flsd = fakes.FLSD.Add("L-1", "201910", 2, 3, 0);
    ASSERT_EQ(manager_->SaveDeclareInfo(flsd.get()), 0) << ErrorText();
    EXPECT_EQ(fakes.FLSD.Saved, std::vector<std::string>{"L-1"});

    IPtr<IARU_DeclareInfo> unknown = TFakeReturnModule{"SB0999"}.Add("U-1", "201910", 2, 3, 0);
    EXPECT_EQ(manager_->SaveDeclareInfo(unknown.get()), 0) << "another report kind is not stored";
    EXPECT_EQ(fakes.FLSD.Saved.size(), 1u);
    EXPECT_EQ(install_->Count("ARU_YKYJ_SBZB"), 0);

    fakes.FLSD.FailSave = true;
    EXPECT_EQ(manager_->SaveDeclareInfo(flsd.get()), -1);
    EXPECT_EQ(ErrorCode(), 2002);
    IPtr<IARU_DeclareInfo> fjm = TFakeReturnModule{kReportCodeFJM}.Add("J-1", "201910", 2, 3, 0);
    EXPECT_EQ(manager_->SaveDeclareInfo(fjm.get()), -1) << "the module of its kind is missing";
    EXPECT_EQ(ErrorText(), "[TTaxPayG3Manager.SaveDeclareInfo]非居民代扣代缴表的申报管理模块不可用。");
}

TEST_F(PaymentDeclarations, FeedbackIsAskedOnlyForRecordsThatAllowIt) {
    TFakeReturnModules fakes;
    IPtr<IARU_DeclareInfos> infos(New<TARU_DeclareInfos>());
    infos->Add(fakes.FLSD.Add("L-OPEN", "201910", 2, 3, 0).get());
    infos->Add(fakes.FLSD.Add("L-PAID", "201910", 2, 3, 1).get());
    infos->Add(fakes.FJM.Add("J-UNFILED", "201910", 0, 0, 0).get());
    infos->Add(fakes.XSGZR.Add("X-FAILED", "201910", 2, 4, 2).get());
    infos->Add(TFakeReturnModule{"SB0999"}.Add("U-1", "201910", 2, 3, 0).get());
    ASSERT_EQ(manager_->DoFeedBack(infos.get()), 0) << ErrorText();
    EXPECT_EQ(fakes.FLSD.FedBack, std::vector<std::string>{"L-OPEN"});
    EXPECT_TRUE(fakes.FJM.FedBack.empty());
    EXPECT_EQ(fakes.XSGZR.FedBack, std::vector<std::string>{"X-FAILED"});

    fakes.FLSD.FailFeedBack = true;
    EXPECT_EQ(manager_->DoFeedBack(infos.get()), -1);
    EXPECT_EQ(ErrorCode(), 2003);
    EXPECT_EQ(fakes.XSGZR.FedBack.size(), 1u) << "the records after the failure are not asked";
}

}  // namespace
}  // namespace kv::test
