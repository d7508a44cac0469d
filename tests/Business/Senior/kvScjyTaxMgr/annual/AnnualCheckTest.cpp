// The annual return's checks: the enterprise figures, each investor's
// limits, signs, schedules and donations, the Hainan relief as a question
// to the user, the half levy, and the partnership's shares.
#include <gtest/gtest.h>

#include <functional>

#include "AnnualEnv.h"
#include "f_ARU_SCJY_JMXXIntf.h"
#include "f_ARU_SCJY_SYJKBXIntf.h"
#include "f_ARU_SCJY_SYYLBXIntf.h"

namespace kv::test {
namespace {

using TSetter = void (INDSBTZZItem::*)(const Currency&);

class AnnualCheck : public AnnualTest {
protected:
    void SetUp() override {
        AnnualTest::SetUp();
        // The half levy has its own test; elsewhere the assessment withholds it.
        ASSERT_EQ(HDXXSetUp()->SetUpHalfLevyFlag(1), 0);
        qy_->SetSRZE(Yuan("800000"));
        qy_->SetCBFYZE_YYCB(Yuan("300000"));
    }
    // Investor i with half the enterprise's 500,000, calculated: 190,000
    // taxable, 27,500 tax.
    IPtr<INDSBTZZItem> Valid(int i = 1, const char* fpbl = "50") {
        IPtr<INDSBTZZItem> item = Investor(i, fpbl);
        EXPECT_EQ(manager_->CalculateTax(), 0);
        return item;
    }
    int Check(IPtr<INDSBTZZItem> item) { return manager_->CheckDataForTZZItem(item.get()); }
    void HealthRow(IPtr<INDSBTZZItem> item, const char* amount) {
        IPtr<ISYJKBXItem> row = SYJKBXManager()->NewSYJKBXItem();
        row->SetJZBQKCJE(Yuan(amount));
        item->GetSYJKBXItems()->Add(row.get());
    }
    void PensionRow(IPtr<INDSBTZZItem> item, const char* amount) {
        IPtr<ISYYLBXItem> row = SYYLBXManager()->NewSYYLBXItem();
        row->SetBQKCJE(Yuan(amount));
        item->GetSYYLBXItems()->Add(row.get());
    }
    void Donation(IPtr<INDSBTZZItem> item, int kcbl, const char* jzje, const char* kcje) {
        IPtr<IARU_ZYKCDJZZCSummaryItem> summary = item->GetZYKCDJZZCSummaryItem();
        summary->SetSKSSQQ(item->GetSKSSQQ());
        summary->SetSKSSQZ(item->GetSKSSQZ());
        IPtr<IARU_ZYKCDJZZCItem> d = ARU_ScheduleManager()->NewDonation();
        d->SetKCBL(kcbl);
        d->SetJZJE(Yuan(jzje));
        d->SetKCJE(Yuan(kcje));
        d->SetSKSSQQ(item->GetSKSSQQ());
        d->SetSKSSQZ(item->GetSKSSQZ());
        summary->GetItems()->Add(d.get());
    }
    void Office(const char* zgswjg) { install_->Hub()->GetKjywrInfo()->SetZGSWJG(zgswjg); }
};

TEST_F(AnnualCheck, ACalculatedInvestorWithoutFindingsPasses) {
    IPtr<INDSBTZZItem> item = Valid();
    item->SetYBTSE(Yuan("-1"));  // a refund is no finding
    EXPECT_EQ(Check(item), 0) << Error();
    EXPECT_EQ(Error(), "");
    EXPECT_EQ(manager_->CheckNDSBData(), 0) << Error();
    EXPECT_EQ(manager_->CheckDataForTZZItem(nullptr), -1);
}

TEST_F(AnnualCheck, EachSpecialAdditionalDeductionIsHeldToItsYearlyLimit) {
    struct TCase {
        TSetter set;
        const char* at;
        const char* over;
        const char* text;
    };
    const TCase cases[] = {
        {&INDSBTZZItem::SetZXFJKC_JXJY, "8400", "8400.01", "投资者1 [继续教育]不能超过8400元！"},
        {&INDSBTZZItem::SetZXFJKC_ZFDKLX, "12000", "12000.01", "投资者1 [住房贷款利息]不能超过12000元！"},
        {&INDSBTZZItem::SetZXFJKC_ZFZJ, "18000", "18000.01", "投资者1 [住房租金]不能超过18000元！"},
        {&INDSBTZZItem::SetZXFJKC_SYLR, "24000", "24000.01", "投资者1 [赡养老人]不能超过24000元！"},
    };
    for (const TCase& c : cases) {
        manager_->GetNDSBTZZItems()->Clear();
        IPtr<INDSBTZZItem> item = Valid();
        ((*item).*c.set)(Yuan(c.at));
        EXPECT_EQ(Check(item), 0) << c.text << Error();
        ((*item).*c.set)(Yuan(c.over));
        EXPECT_EQ(Check(item), -1) << c.text;
        EXPECT_EQ(Error(), c.text);
    }
}

TEST_F(AnnualCheck, SupportOfTheElderlyMayDeduct36000From2023) {
    IPtr<INDSBTZZItem> item = Valid();
    item->SetSKSSQQ("2023-01-01");
    item->SetSKSSQZ("2023-12-31");
    item->SetZXFJKC_SYLR(Yuan("36000"));
    EXPECT_EQ(Check(item), 0) << Error();
    item->SetZXFJKC_SYLR(Yuan("36000.01"));
    EXPECT_EQ(Check(item), -1);
    EXPECT_EQ(Error(), "投资者1 [赡养老人]不能超过36000元！");
}

TEST_F(AnnualCheck, HousingLoanInterestAndRentExcludeEachOther) {
    IPtr<INDSBTZZItem> item = Valid();
    item->SetZXFJKC_ZFDKLX(Yuan("1"));
    item->SetZXFJKC_ZFZJ(Yuan("1"));
    EXPECT_EQ(Check(item), -1);
    EXPECT_EQ(Error(), "投资者1 [住房贷款利息]与[住房租金]不能同时填写！");
    // The limits come first.
    item->SetZXFJKC_ZFZJ(Yuan("18000.01"));
    EXPECT_EQ(Check(item), -1);
    EXPECT_EQ(Error(), "投资者1 [住房租金]不能超过18000元！");
}

TEST_F(AnnualCheck, HealthInsuranceIsCappedAndMustMatchItsRows) {
    IPtr<INDSBTZZItem> item = Valid();
    item->SetYFQDDQTKC_SYJKBX(Yuan("2400"));
    EXPECT_EQ(Check(item), -1);
    EXPECT_EQ(Error(), "投资者1 [商业健康保险]的主、附表填写金额不一致。");
    HealthRow(item, "2000");
    HealthRow(item, "400");
    EXPECT_EQ(Check(item), 0) << Error();
    item->SetYFQDDQTKC_SYJKBX(Yuan("2400.01"));
    EXPECT_EQ(Check(item), -1);
    EXPECT_EQ(Error(), "投资者1 [商业健康保险]不能超过2400！");
}

TEST_F(AnnualCheck, NoAmountMayBeNegative) {
    struct TCase {
        TSetter set;
        const char* caption;
    };
    using I = INDSBTZZItem;
    const TCase cases[] = {
        {&I::SetFPBL, "分配比例"},
        {&I::SetTZZJCFY, "投资者减除费用"},
        {&I::SetZXKC_JBYLAOBXF, "基本养老保险"},
        {&I::SetZXKC_JBYLBXF, "基本医疗保险"},
        {&I::SetZXKC_SYBXF, "失业保险"},
        {&I::SetZXKC_ZFGJJ, "住房公积金"},
        {&I::SetZXFJKC_ZNJY, "子女教育"},
        {&I::SetZXFJKC_JXJY, "继续教育"},
        {&I::SetZXFJKC_DBYL, "大病医疗"},
        {&I::SetZXFJKC_ZFDKLX, "住房贷款利息"},
        {&I::SetZXFJKC_ZFZJ, "住房租金"},
        {&I::SetZXFJKC_SYLR, "赡养老人"},
        {&I::SetYFQDDQTKC_SYJKBX, "商业健康保险"},
        {&I::SetYFQDDQTKC_SYYLBX, "税延养老保险"},
        {&I::SetYFQDDQTKC_QT, "其他"},
        {&I::SetTZDK, "投资抵扣"},
        {&I::SetZYKCDGRJZZC, "准予扣除的个人捐赠支出"},
        {&I::SetYNSSDE, "应纳税所得额"},
        {&I::SetSL, "税率"},
        {&I::SetSSKCS, "速算扣除数"},
        {&I::SetYNSE, "应纳税额"},
        {&I::SetJMSE, "减免税额"},
        {&I::SetYYJSE, "已预缴税额"},
        {&I::SetSJYJ, "实际已缴"},
    };
    for (const TCase& c : cases) {
        manager_->GetNDSBTZZItems()->Clear();
        IPtr<INDSBTZZItem> item = Valid();
        ((*item).*c.set)(Yuan("-0.01"));
        EXPECT_EQ(Check(item), -1) << c.caption;
        EXPECT_EQ(Error(), std::string("投资者1 [") + c.caption + "]不能小于0。");
    }
}

TEST_F(AnnualCheck, ThePensionDeductionIsCappedBySixPercentOfTheShareOfIncome) {
    struct TCase {
        const char* srze;
        const char* cap;
        const char* text;
    };
    for (const TCase& c : {TCase{"100000", "3000", "3000"}, TCase{"1000000", "12000", "12000"},
                           TCase{"100001", "3000.03", "3000.03"}}) {
        manager_->GetNDSBTZZItems()->Clear();
        IPtr<INDSBTZZItem> item = Valid();
        qy_->SetSRZE(Yuan(c.srze));
        item->SetYFQDDQTKC_SYYLBX(Yuan(c.cap));
        EXPECT_EQ(Check(item), -1) << c.srze;
        EXPECT_EQ(Error(), "投资者1 [税延养老保险]的主、附表填写金额不一致。");
        PensionRow(item, c.cap);
        EXPECT_EQ(Check(item), 0) << c.srze << Error();
        item->SetYFQDDQTKC_SYYLBX(Yuan(c.cap) + Currency::FromRaw(100));
        EXPECT_EQ(Check(item), -1);
        EXPECT_EQ(Error(), std::string("投资者1 [税延养老保险]不能超过") + c.text + "！");
    }
}

TEST_F(AnnualCheck, TheReliefMayNotExceedTheTaxAndMustMatchItsRows) {
    IPtr<INDSBTZZItem> item = Valid();
    item->SetJMSE(Yuan("27500.01"));
    EXPECT_EQ(Check(item), -1);
    EXPECT_EQ(Error(), "投资者1 [减免税额]不能超过应纳税额！");
    item->SetJMSE(Yuan("100"));
    EXPECT_EQ(Check(item), -1);
    EXPECT_EQ(Error(), "投资者1 [减免税额]的主、附表填写金额不一致。");
    item->GetJMSXItems()->Add(Relief("SXA031900068", "0005039902", "60").get());
    item->GetSSXDItem()->SetJMSE(Yuan("40"));
    EXPECT_EQ(Check(item), 0) << Error();
    // A treaty record marked for deletion does not count.
    item->GetSSXDItem()->SetUPDATESTATUS(2);
    EXPECT_EQ(Check(item), -1);
    EXPECT_EQ(Error(), "投资者1 [减免税额]的主、附表填写金额不一致。");
}

TEST_F(AnnualCheck, BeforeTheTaxYear2021DonationsAreHeldToTheIncomeLeft) {
    IPtr<INDSBTZZItem> item = Valid();
    item->SetSKSSQQ("2020-01-01");
    item->SetSKSSQZ("2020-12-31");
    item->SetTZDK(Yuan("0.5"));
    // 250,000 - 60,000 - 0.50
    item->SetZYKCDGRJZZC(Yuan("189999.5"));
    EXPECT_EQ(Check(item), 0) << Error();
    item->SetZYKCDGRJZZC(Yuan("189999.51"));
    EXPECT_EQ(Check(item), -1);
    EXPECT_EQ(Error(), "投资者1 [准予扣除的个人捐赠支出]不能超过上限【189999.5】！");
}

TEST_F(AnnualCheck, From2021EachDonationIsHeldToItsOwnLimit) {
    IPtr<INDSBTZZItem> item = Valid();
    // Base 190,000: a 30 % donation may deduct 57,000 at most.
    Donation(item, 2, "1000", "1000");
    Donation(item, 1, "60000", "57000.01");
    item->SetZYKCDGRJZZC(Yuan("58000"));
    EXPECT_EQ(Check(item), -1);
    EXPECT_EQ(Error(), "投资者1【捐赠扣除附表】第2行：[实际扣除金额]不能超过上限【57000.00】！");
    item->SetZYKCDGRJZZC(Yuan("58000.01"));
    EXPECT_EQ(Check(item), -1);
    EXPECT_EQ(Error(), "投资者1 [准予扣除的个人捐赠支出]不能超过上限【58000】！");
    item->GetZYKCDJZZCSummaryItem()->GetItems()->GetDonation(1)->SetKCJE(Yuan("57000"));
    item->SetZYKCDGRJZZC(Yuan("58000"));
    EXPECT_EQ(Check(item), 0) << Error();
}

TEST_F(AnnualCheck, AHainanAgentIsAskedAboutTheHainanRelief) {
    Office("14600000000");
    EXPECT_TRUE(manager_->IsHainanAgent());
    qy_->SetSRZE(Yuan("1360000"));
    IPtr<INDSBTZZItem> item = Valid(1, "100");  // 1,000,000 taxable, 284,500 tax
    EXPECT_EQ(Check(item), 0) << Error();  // not on the list
    item->SetSFSYHNBMD(true);
    EXPECT_EQ(Check(item), 4);
    EXPECT_EQ(Error(), "该纳税人符合海南自贸港个人所得税优惠政策，但未享受该减免，请确认是否继续。");
    item->GetJMSXItems()->Add(Relief("SXA031901196", "0005039901", "134499.99").get());
    item->SetJMSE(Yuan("134499.99"));
    EXPECT_EQ(Check(item), 3);
    EXPECT_EQ(Error(), "申报表信息发生变化，是否自动对海南自贸港高端紧缺人才进行减免税额的重新计算？");
    ASSERT_EQ(manager_->ReCalculateTaxForHnGdrcJmse(item.get()), 0);
    EXPECT_EQ(item->GetJMSE(), Yuan("134500"));
    EXPECT_EQ(Check(item), 0) << Error();
}

TEST_F(AnnualCheck, AnAgentOutsideHainanIsNeverAsked) {
    for (const char* office : {"13302000000", "14400000000", "", "1"}) {
        Office(office);
        EXPECT_FALSE(manager_->IsHainanAgent()) << office;
        manager_->GetNDSBTZZItems()->Clear();
        IPtr<INDSBTZZItem> item = Valid();
        item->SetSFSYHNBMD(true);
        EXPECT_EQ(Check(item), 0) << office << Error();
    }
}

TEST_F(AnnualCheck, TheReturnsCheckCollectsTheHainanQuestionsUnlessAnInvestorFails) {
    Office("14600000000");
    Valid(1)->SetSFSYHNBMD(true);
    Valid(2, "30");
    Valid(3, "20")->SetSFSYHNBMD(true);
    EXPECT_EQ(manager_->CheckNDSBData(), 4);
    EXPECT_EQ(Error(),
              "以下纳税人符合海南自贸港个人所得税优惠政策，但未享受该减免，请确认是否继续。"
              "\n\r投资者1【居民身份证：110105194900000001】\n\r投资者3【居民身份证：110105194900000003】");
    // A later error ends the check with that error.
    Held(3)->SetZXFJKC_JXJY(Yuan("9000"));
    EXPECT_EQ(manager_->CheckNDSBData(), -1);
    EXPECT_EQ(Error(), "投资者3 [继续教育]不能超过8400元！");
    // And a later question of the other kind ends it too.
    Held(3)->SetZXFJKC_JXJY(Currency());
    Held(3)->GetJMSXItems()->Add(Relief("SXA031901196", "0005039901", "1").get());
    Held(3)->SetJMSE(Yuan("1"));
    EXPECT_EQ(manager_->CheckNDSBData(), 3);
    // Given investors only: the list may be a part of the return.
    IPtr<INDSBTZZItems> part = manager_->NewNDSBTZZItems();
    part->Add(Held(2).get());
    EXPECT_EQ(manager_->CheckNDSBData(part.get()), 0) << Error();
}

TEST_F(AnnualCheck, AnEmptyListIsRefused) {
    EXPECT_EQ(manager_->CheckNDSBData(manager_->NewNDSBTZZItems().get()), -1);
    EXPECT_EQ(Error(), "参数异常，投资者信息不能为空。");
    manager_->GetLastError()->Clear();
    EXPECT_EQ(manager_->CheckNDSBData(nullptr), -1);
    EXPECT_EQ(Error(), "参数异常，投资者信息不能为空。");
}

TEST_F(AnnualCheck, APartnershipsSharesMayNotExceedTheWhole) {
    qy_->SetQYLX(3);
    Valid(1, "60");
    IPtr<INDSBTZZItem> second = Valid(2, "40");
    EXPECT_EQ(manager_->CheckNDSBData(), 0) << Error();
    second->SetFPBL(Yuan("40.0001"));
    IPtr<INDSBTZZItems> part = manager_->NewNDSBTZZItems();
    part->Add(Held(1).get());
    // The held investors are summed, whatever list is checked.
    EXPECT_EQ(manager_->CheckNDSBData(part.get()), -1);
    EXPECT_EQ(Error(), "当前投资者分配比例合计超过100%，请修改分配比例后再申报。");
    qy_->SetQYLX(1);
    EXPECT_EQ(manager_->CheckNDSBData(part.get()), 0) << Error();
}

TEST_F(AnnualCheck, AnInvestorDueTheHalfLevyMustClaimIt) {
    ASSERT_EQ(HDXXSetUp()->SetUpHalfLevyFlag(0), 0);
    IPtr<INDSBTZZItem> item = Valid();
    EXPECT_EQ(Check(item), -1);
    EXPECT_EQ(Error(), "纳税人符合个体工商户减半征收个人所得税优惠政策，但未享受该减免，请修改。");
    item->GetJMSXItems()->Add(Relief("SXA031901222", "0005049901", "0").get());
    ASSERT_EQ(manager_->CalculateTaxForTZZItem(item.get()), 0);
    EXPECT_EQ(item->GetJMSXItems()->GetJMSXItem(0)->GetJMSE(), Yuan("13750"));
    EXPECT_EQ(Check(item), 0) << Error();
    // Nothing to relieve is nothing to claim.
    manager_->GetNDSBTZZItems()->Clear();
    IPtr<INDSBTZZItem> none = Valid(2, "10");
    EXPECT_EQ(none->GetYNSSDE(), Currency());
    EXPECT_EQ(Check(none), 0) << Error();
    // And before 2021 the levy was not offered.
    item->GetJMSXItems()->Clear();
    item->SetJMSE(Currency());
    item->SetSKSSQQ("2020-01-01");
    item->SetSKSSQZ("2020-12-31");
    EXPECT_EQ(Check(item), 0) << Error();
}

TEST_F(AnnualCheck, TheEnterpriseFiguresAreChecked) {
    struct TCase {
        std::function<void(INDSBQYItem&)> set;
        const char* text;
    };
    const TCase cases[] = {
        {[](INDSBQYItem& q) { q.SetGZLXSR(Yuan("800000.01")); }, "[其中：国债利息收入]不能大于[收入总额]。"},
        {[](INDSBQYItem& q) { q.SetNSTZHSD(Yuan("100")); q.SetYQNDKS(Yuan("100.01")); },
         "[弥补以前年度亏损]不能大于[纳税调整后所得]。"},
        {[](INDSBQYItem& q) { q.SetSRZE(Yuan("-1")); q.SetGZLXSR(Yuan("-2")); }, "[收入总额]不能小于0。"},
        {[](INDSBQYItem& q) { q.SetGZLXSR(Yuan("-1")); }, "[国债利息收入]不能小于0。"},
        {[](INDSBQYItem& q) { q.SetNSTZJSE(Yuan("-1")); }, "[纳税调整减少额]不能小于0。"},
        {[](INDSBQYItem& q) { q.SetNSTZHSD(Currency()); q.SetYQNDKS(Yuan("-1")); }, "[弥补以前年度亏损]不能小于0。"},
        {[](INDSBQYItem& q) { q.SetNSTZZJE_ZZZC(Yuan("-0.01")); }, "[纳税调整增加额]中[赞助支出]不能小于0。"},
        {[](INDSBQYItem& q) { q.SetNSTZZJE_ZGFLF(Yuan("-1")); q.SetNSTZZJE_QT(Yuan("-1")); },
         "[纳税调整增加额]中[职工福利费]不能小于0。"},
        {[](INDSBQYItem& q) { q.SetNSTZZJE_GJSWZJGDBZKCDZC(Yuan("-1")); },
         "[纳税调整增加额]中[国家税务总局规定不准扣除的支出]不能小于0。"},
        {[](INDSBQYItem& q) { q.SetNSTZZJE_FJFKHBMSCWDSS(Yuan("-1")); },
         "[纳税调整增加额]中[罚金、罚款和被没收财物的损失]不能小于0。"},
    };
    EXPECT_EQ(manager_->CheckNDSBData4Profit(), 0);
    IPtr<INDSBQYItem> saved = manager_->NewNDSBQYItem();
    saved->AssignFrom(qy_.get());
    for (const TCase& c : cases) {
        qy_->AssignFrom(saved.get());
        manager_->GetNDSBTZZItems()->Clear();
        Valid();
        c.set(*qy_);
        EXPECT_EQ(manager_->CheckNDSBData4Profit(), -1) << c.text;
        EXPECT_EQ(Error(), c.text);
        // The return's check stops there.
        EXPECT_EQ(manager_->CheckNDSBData(), -1);
        EXPECT_EQ(Error(), c.text);
    }
    qy_->AssignFrom(saved.get());
    // The costs are not checked here.
    qy_->SetCBFYZE_SJ(Yuan("-1"));
    EXPECT_EQ(manager_->CheckNDSBData4Profit(), 0);
}

}  // namespace
}  // namespace kv::test
