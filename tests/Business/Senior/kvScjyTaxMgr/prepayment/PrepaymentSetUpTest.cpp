// The prepayment return built from the assessment, matched against a
// changed assessment, and checked before it is declared.
#include <gtest/gtest.h>

#include "PrepaymentEnv.h"

namespace kv::test {
namespace {

class PrepaymentSetUp : public PrepaymentTest {
protected:
    // The period's assessment with investors (number, share) as the staff
    // register knows them.
    void Assess(int jsbs, std::vector<std::pair<int, const char*>> investors, int qylx = 1,
                const char* yssdl = "0.10") {
        IPtr<IHDXXManager> hdxx = HDXXManager();
        IPtr<IHDXXQYItem> qy = hdxx->NewHDXXQYItem();
        qy->SetJSBS(jsbs);
        qy->SetQYLX(qylx);
        qy->SetNSQXDM("08");
        qy->SetYSSDL(Yuan(yssdl));
        qy->SetYYNSSDE(Yuan("10000"));
        IPtr<IHDXXTZZItems> list = AssessedInvestors(investors);
        ASSERT_EQ(HDXXSetUp()->SetUpHDXX(kQ1From, kQ1To, qy.get(), list.get()), 0)
            << hdxx->GetLastError()->GetErrorMsg();
    }
    void Declared(int i, int sbzt) { DeclareState(i, 1, kQ1From, kQ1To, sbzt); }
    IPtr<IYJSBTZZItem> Held(int i) { return manager_->GetYJSBTZZItems()->FindByNSRID(InvestorId(i)); }
};

TEST_F(PrepaymentSetUp, TheLevyCodeDecidesTheDeclarationMethod) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 7}, {2, 3}, {3, 5}, {4, 6}, {9, 6}};
    for (auto [jsbs, sbfs] : cases) {
        Assess(jsbs, {{1, "60"}, {2, "40"}});
        ASSERT_EQ(manager_->InitByHDXX(kQ1From, kQ1To), 0) << jsbs << Error();
        EXPECT_EQ(qy_->GetSBFS(), sbfs) << "levy code " << jsbs;  // 9 keeps the previous method
        ASSERT_EQ(manager_->GetYJSBTZZItems()->GetCount(), 2);
        EXPECT_EQ(Held(1)->GetFPBL(), Yuan("60"));
        EXPECT_EQ(Held(1)->GetUPDATESTATUS(), 1);
        EXPECT_EQ(Held(1)->GetHDXXTZZItem()->GetXM(), "投资者1");
    }
    EXPECT_EQ(manager_->InitByHDXX("", kQ1To), -1);
}

TEST_F(PrepaymentSetUp, APartnershipTakesTheSharesOfItsLatestStoredPeriod) {
    install_->Exec(Format("INSERT INTO ARU_SCJY_YJSB_TZZXX (KJYWRID, NSRID, SKSSQQ, SKSSQZ, FPBL) VALUES (%d, 'T1', "
                          "'2020-10-01', '2020-12-31', 70), (%d, 'T1', '2020-07-01', '2020-09-30', 10)",
                          {kScjyAgent, kScjyAgent}));
    Assess(0, {{1, "50"}, {2, "50"}}, 3);
    ASSERT_EQ(manager_->InitByHDXX(kQ1From, kQ1To), 0) << Error();
    EXPECT_EQ(Held(1)->GetFPBL(), Yuan("70"));
    EXPECT_EQ(Held(2)->GetFPBL(), Yuan("50"));
}

TEST_F(PrepaymentSetUp, AnUnchangedAssessmentOffersTheInvestorsItNoLongerNames) {
    Assess(2, {{1, "100"}});
    ASSERT_EQ(manager_->InitByHDXX(kQ1From, kQ1To), 0) << Error();
    IPtr<IYJSBTZZItem> gone = Investor(3);
    IPtr<IYJSBTZZItems> removable, kept;
    EXPECT_EQ(manager_->MatchWithHDXX(kQ1From, kQ1To, removable, kept), 0) << Error();
    ASSERT_EQ(removable->GetCount(), 1);
    EXPECT_EQ(removable->GetYJSBTZZItem(0)->GetNSRID(), InvestorId(3));
    EXPECT_EQ(kept->GetCount(), 0);
}

TEST_F(PrepaymentSetUp, AChangedAssessmentRebuildsOrAsksForACorrection) {
    struct TCase {
        const char* name;
        int lockedInvestor;  // 0: none
        int jsbs;
        bool equity;
        int result;
        std::string text;
    };
    const TCase cases[] = {
        {"none locked", 0, 2, false, 1, "由于核定信息发生变化，需要重新填写当前属期的报表。"},
        {"one locked", 1, 0, false, 1,
         "当前税款所属期核定信息发生变化，若需要采用新的核定信息，请先启动更正并重新进入当前菜单。"},
        {"locked with equity", 1, 2, true, 4,
         "该单位存在有效的权益性投资信息，需采用查账征收方式进行申报，请先启动更正申报并重新进入当前菜单，需要更正"
         "申报的纳税人清单如下：\n\r投资者1[居民身份证:110105194900000001]\n\r"},
    };
    for (const TCase& c : cases) {
        install_->Exec("DELETE FROM ARU_SCJY_SBZB");
        Assess(c.jsbs, {{1, "50"}, {2, "50"}});
        ASSERT_EQ(manager_->InitByHDXX(kQ1From, kQ1To), 0) << Error();
        ASSERT_EQ(manager_->SaveObject(), 0) << Error();
        if (c.lockedInvestor) {
            install_->Exec("DELETE FROM ARU_SCJY_SBZB WHERE NSRID='T1'");
            Declared(c.lockedInvestor, 4);
        }
        ASSERT_EQ(manager_->Init(kQ1From, kQ1To), 0);
        Assess(c.jsbs, {{1, "50"}, {2, "50"}}, 1, "0.20");
        ASSERT_EQ(HDXXSetUp()->SetUpQyxtzxx(kQ1From, kQ1To, c.equity), 0);
        IPtr<IYJSBTZZItems> removable, kept;
        EXPECT_EQ(manager_->MatchWithHDXX(kQ1From, kQ1To, removable, kept), c.result) << c.name;
        EXPECT_EQ(Error(), c.text) << c.name;
        // Rebuilt only when nothing was declared.
        EXPECT_EQ(qy_->GetYSSDL(), Yuan(c.lockedInvestor ? "0.10" : "0.20")) << c.name;
    }
}

TEST_F(PrepaymentSetUp, TheInvestorDeductionIsAWholeMultipleOf5000UpToTheMonths) {
    const std::pair<const char*, bool> cases[] = {{"0", true},         {"5000", true},  {"10000", true},
                                                  {"15000", true},     {"15000.50", false}, {"12000", false},
                                                  {"20000", false}};
    for (auto [jcfy, passes] : cases) {
        manager_->GetYJSBTZZItems()->Clear();
        IPtr<IYJSBTZZItem> item = Investor(1);
        item->SetTZZJCFY(Yuan(jcfy));
        item->SetUPDATESTATUS(0);
        EXPECT_EQ(manager_->CheckYJSBData(), passes ? 0 : -1) << jcfy << Error();
        if (!passes) { EXPECT_EQ(Error(), "投资者1 [投资者减除费用]必须是5000的倍数且不能超过15000元！") << jcfy; }
    }
}

TEST_F(PrepaymentSetUp, APartnershipsSharesMayNotExceedTheWhole) {
    qy_->SetQYLX(3);
    for (auto [second, passes] : {std::pair{"40", true}, std::pair{"40.0001", false}}) {
        manager_->GetYJSBTZZItems()->Clear();
        Investor(1, "60")->SetUPDATESTATUS(0);
        Investor(2, second)->SetUPDATESTATUS(0);
        EXPECT_EQ(manager_->CheckYJSBData(), passes ? 0 : -1) << second << Error();
        if (!passes) { EXPECT_EQ(Error(), "当前投资者分配比例合计超过100%，请修改分配比例后再申报。"); }
    }
}

TEST_F(PrepaymentSetUp, EnterpriseFiguresAreCheckedFirst) {
    struct TCase {
        const char *lrze, *yqndks, *srze, *cbfyze;
        std::string text;
    };
    const TCase cases[] = {
        {"-1", "0", "0", "0", ""},
        {"-1", "0.01", "0", "0", "[利润总额]为负数，[弥补以前年度亏损]只能填0。"},
        {"0", "0", "-0.01", "0", "[收入总额]不能小于0。"},
        {"0", "0", "0", "-0.01", "[成本费用]不能小于0。"},
        {"0", "-0.01", "0", "0", "[弥补以前年度亏损]不能小于0。"},
    };
    for (const TCase& c : cases) {
        qy_->SetLRZE(Yuan(c.lrze));
        qy_->SetYQNDKS(Yuan(c.yqndks));
        qy_->SetSRZE(Yuan(c.srze));
        qy_->SetCBFYZE(Yuan(c.cbfyze));
        EXPECT_EQ(manager_->CheckYJSBData(), c.text.empty() ? 0 : -1) << c.text;
        EXPECT_EQ(Error(), c.text);
    }
}

TEST_F(PrepaymentSetUp, ThePensionCapIsTheSmallerOfTheMonthsAndTheIncomeShare) {
    struct TCase {
        const char *to, *srze, *syylbx;
        std::string text;
    };
    const TCase cases[] = {
        {"2021-12-31", "1000000", "12000", ""},
        {"2021-12-31", "1000000", "12000.01", "投资者1 [税延养老保险]不能超过12000.00！"},
        {"2021-12-31", "100000", "3000.01", "投资者1 [税延养老保险]不能超过3000.00！"},
        {"2021-03-31", "1000000", "3000.01", "投资者1 [税延养老保险]不能超过3000.00！"},
    };
    for (const TCase& c : cases) {
        manager_->GetYJSBTZZItems()->Clear();
        qy_->SetSKSSQZ(c.to);
        qy_->SetSRZE(Yuan(c.srze));
        IPtr<IYJSBTZZItem> item = Investor(1, "50", "2021-01-01", c.to);
        item->SetUPDATESTATUS(0);
        item->SetSYYLBX(Yuan(c.syylbx));
        EXPECT_EQ(manager_->CheckDataForTZZItem(item.get()), -1) << c.syylbx;
        // A cap that holds leaves the rows' total to disagree with.
        EXPECT_EQ(Error(), c.text.empty() ? "投资者1 [税延养老保险]的主、附表填写金额不一致。" : c.text) << c.syylbx;
    }
}

TEST_F(PrepaymentSetUp, EachDonationFrom2021IsHeldToItsOwnLimit) {
    qy_->SetSBFS(1);
    qy_->SetLRZE(Yuan("100000"));
    IPtr<IYJSBTZZItem> item = Investor(1);
    item->SetUPDATESTATUS(0);
    item->SetTZZJCFY(Yuan("15000"));
    IPtr<IARU_ZYKCDJZZCSummaryItem> summary = item->GetZYKCDJZZCSummaryItem();
    summary->SetSKSSQQ(kQ1From);
    summary->SetSKSSQZ(kQ1To);
    // Base 85,000: a 30 % donation may deduct 25,500 at most.
    struct TEntry {
        int kcbl;
        const char *jzje, *kcje;
    };
    for (const TEntry& e : {TEntry{2, "1000", "1000"}, TEntry{1, "30000", "25500.01"}}) {
        IPtr<IARU_ZYKCDJZZCItem> d = ARU_ScheduleManager()->NewDonation();
        d->SetKCBL(e.kcbl);
        d->SetJZJE(Yuan(e.jzje));
        d->SetKCJE(Yuan(e.kcje));
        d->SetSKSSQQ(kQ1From);
        d->SetSKSSQZ(kQ1To);
        summary->GetItems()->Add(d.get());
    }
    item->SetZYKCDGRJZZC(Yuan("26500"));
    EXPECT_EQ(manager_->CheckDataForTZZItem(item.get()), -1);
    EXPECT_EQ(Error(), "投资者1【捐赠扣除附表】第2行：[实际扣除金额]不能超过上限【25500.00】！");
    item->SetZYKCDGRJZZC(Yuan("26500.01"));
    EXPECT_EQ(manager_->CheckDataForTZZItem(item.get()), -1);
    EXPECT_EQ(Error(), "投资者1 [准予扣除的捐赠额]不能超过上限【26500.00】！");
}

}  // namespace
}  // namespace kv::test
