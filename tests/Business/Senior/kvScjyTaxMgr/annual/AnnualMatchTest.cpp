// An opened annual return brought in line with the year's assessment:
// known investors keep their figures and take the assessed record, newly
// assessed persons of the staff register join calculated, and a changed
// enterprise type rebuilds the return or, once an investor is declared,
// asks for a correction.
#include <gtest/gtest.h>

#include "AnnualEnv.h"

namespace kv::test {
namespace {

class AnnualMatch : public AnnualTest {
protected:
    void SetUp() override {
        AnnualTest::SetUp();
        qy_->SetQYLX(1);
        qy_->SetNSTZHSD(Yuan("200000"));
    }
    // Investor i as a loaded return holds it: stored figures, an outdated
    // assessment record.
    IPtr<INDSBTZZItem> Loaded(int i, const char* fpbl) {
        IPtr<INDSBTZZItem> item = Investor(i, fpbl);
        item->SetUPDATESTATUS(0);
        item->SetYNSE(Yuan("5"));
        item->GetHDXXTZZItem()->SetXM("旧名");
        return item;
    }
    int Match() { return manager_->MatchWithHDXX(kYearFrom, kYearTo); }
};

TEST_F(AnnualMatch, AnUnchangedAssessmentRefreshesTheRecordsOnly) {
    IPtr<INDSBTZZItem> item = Loaded(1, "60");
    Assess(1, {{1, "55"}});
    Declared(1, 2);
    ASSERT_EQ(Match(), 0) << Error();
    ASSERT_EQ(manager_->GetNDSBTZZItems()->GetCount(), 1);
    EXPECT_EQ(Held(1).get(), item.get());
    EXPECT_EQ(item->GetHDXXTZZItem()->GetXM(), "投资者1");
    EXPECT_EQ(item->GetHDXXTZZItem()->GetFPBL(), Yuan("55"));
    // The figures, the share among them, stay as stored.
    EXPECT_EQ(item->GetFPBL(), Yuan("60"));
    EXPECT_EQ(item->GetYNSE(), Yuan("5"));
    EXPECT_EQ(item->GetUPDATESTATUS(), 0);
    // The declaration state is read again.
    EXPECT_EQ(item->GetSBZT(), 2);
    EXPECT_EQ(Error(), "");
}

TEST_F(AnnualMatch, ANewlyAssessedPersonOfTheStaffRegisterJoinsCalculated) {
    Loaded(1, "60");
    Assess(1, {{1, "60"}, {2, "40"}, {5, "10"}});  // 5 is not in the staff register
    ASSERT_EQ(Match(), 0) << Error();
    ASSERT_EQ(manager_->GetNDSBTZZItems()->GetCount(), 2);
    IPtr<INDSBTZZItem> added = Held(2);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->GetUPDATESTATUS(), 1);
    EXPECT_EQ(added->GetFPBL(), Yuan("40"));
    EXPECT_EQ(added->GetSKSSQQ(), kYearFrom);
    EXPECT_EQ(added->GetSBZT(), 1);
    EXPECT_EQ(added->GetTZZJCFY(), Yuan("60000"));
    // 200,000 x 40 % - 60,000
    EXPECT_EQ(added->GetYNSSDE(), Yuan("20000"));
    EXPECT_EQ(added->GetYNSE(), Yuan("1000"));
    EXPECT_EQ(added->GetHDXXTZZItem()->GetXM(), "投资者2");
    EXPECT_FALSE(Held(5));
    // Nothing is written until the next save.
    EXPECT_EQ(install_->Count("ARU_SCJY_NDSB_TZZXX", "1=1"), 0);
}

TEST_F(AnnualMatch, AnInvestorNoLongerAssessedStays) {
    Loaded(1, "60");
    Loaded(2, "40");
    Assess(1, {{1, "100"}});
    ASSERT_EQ(Match(), 0) << Error();
    EXPECT_TRUE(Held(2));
    EXPECT_EQ(Held(2)->GetHDXXTZZItem()->GetXM(), "旧名");
}

TEST_F(AnnualMatch, AChangedEnterpriseTypeRebuildsAnUndeclaredReturn) {
    IPtr<INDSBTZZItem> old = Loaded(1, "60");
    Assess(2, {{1, "70"}, {2, "30"}});
    EXPECT_EQ(Match(), 1);
    EXPECT_EQ(Error(), "由于核定信息发生变化，需要重新填写当前属期的报表。");
    EXPECT_EQ(qy_->GetQYLX(), 2);
    ASSERT_EQ(manager_->GetNDSBTZZItems()->GetCount(), 2);
    EXPECT_NE(Held(1).get(), old.get());
    EXPECT_EQ(Held(1)->GetFPBL(), Yuan("70"));
    EXPECT_EQ(Held(1)->GetTZZJCFY(), Yuan("60000"));
    EXPECT_EQ(Held(1)->GetUPDATESTATUS(), 1);
}

TEST_F(AnnualMatch, AChangedEnterpriseTypeWithADeclaredInvestorAsksForACorrection) {
    IPtr<INDSBTZZItem> waiting = Loaded(1, "60");
    waiting->SetSBZT(4);
    Declared(1, 4);
    Assess(2, {{1, "60"}, {2, "40"}});
    EXPECT_EQ(Match(), 1);
    EXPECT_EQ(Error(), "当前税款所属期核定信息发生变化，若需要采用新的核定信息，请先启动更正并重新进入当前菜单。");
    // The stored return stays, the new person joined all the same.
    EXPECT_EQ(qy_->GetQYLX(), 1);
    EXPECT_EQ(Held(1).get(), waiting.get());
    EXPECT_EQ(waiting->GetYNSE(), Yuan("5"));
    EXPECT_EQ(waiting->GetSBZT(), 4);
    EXPECT_TRUE(Held(2));
}

TEST_F(AnnualMatch, AMissingAssessmentGivesTheServicesReason) {
    Loaded(1, "60");
    EXPECT_EQ(Match(), -1);
    EXPECT_EQ(Error(), "查询核定信息失败，失败原因【未获取到2022-01-01至2022-12-31的核定信息，请在线登录后重试。】");
    EXPECT_EQ(manager_->MatchWithHDXX("", kYearTo), -1);
}

TEST_F(AnnualMatch, ANewInvestorIsFilledFromItsAssessmentRecordAndDonationSchedule) {
    IPtr<IHDXXTZZItem> assessed = HDXXManager()->NewHDXXTZZItem();
    assessed->SetXM("投资者2");
    assessed->SetZZLX("201");
    assessed->SetZZHM(Format("1101051949%08d", {2}));
    assessed->SetFPBL(Yuan("12.5"));
    IPtr<INDSBTZZItem> item;
    ASSERT_EQ(manager_->InitNDSBTZZItem(item, kYearFrom, kYearTo, assessed.get()), 0);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetNSRID(), InvestorId(2));
    EXPECT_EQ(item->GetFPBL(), Yuan("12.5"));
    EXPECT_EQ(item->GetUPDATESTATUS(), 3);
    EXPECT_EQ(item->GetSBZT(), 1);
    EXPECT_EQ(item->GetSBLX(), 0);
    EXPECT_EQ(item->GetHDXXTZZItem()->GetZZHM(), assessed->GetZZHM());
    EXPECT_NE(item->GetHDXXTZZItem().get(), assessed.get());
    EXPECT_TRUE(item->GetZYKCDJZZCSummaryItem());
    // A person the staff register does not know gives -1 and no message.
    assessed->SetZZHM("110105194900009999");
    IPtr<INDSBTZZItem> other;
    EXPECT_EQ(manager_->InitNDSBTZZItem(other, kYearFrom, kYearTo, assessed.get()), -1);
    EXPECT_TRUE(other);
    EXPECT_EQ(other->GetNSRID(), "");
}

}  // namespace
}  // namespace kv::test
