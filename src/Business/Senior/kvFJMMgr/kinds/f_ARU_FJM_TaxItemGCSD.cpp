// Author's remuneration of a non-resident: a fifth of the income for
// expenses, 30 % of the rest carried as exempt income, the remainder on the
// monthly table; any number of rows a person and month, each by its WYID.
#include "f_ARU_FJM_LabourIncomeKinds.h"

namespace kv {

namespace {

using K = TIncomeColumnKind;

const TIncomeStatementDef* AuthorStatements() {
    static const TIncomeStatementDef def = [] {
        TIncomeStatementDef d = LabourStatementDef({{"FY", "FY", K::Money}});
        d.UpdateKey = {"KJYWRID", "NSRID", "SDYF", "SDXM", "WYID"};
        d.DeleteKey = {"KJYWRID", "NSRID", "SDYF", "SDXM", "WYID"};
        return d;
    }();
    return &def;
}

}  // namespace

KV_PUBLISH(TARU_FJM_TaxItemGCSD) {
    using C = TARU_FJM_TaxItemGCSD;
    p.Prop("FY", &C::FFY);
}

int TARU_FJM_TaxItemGCSD::CalcTax_HS(const std::string& params) {
    try {
        SetSREHS(GetSRE());
        SetJCFY(Currency());
        FFY = LabourExpense(GetSRE());
        const Currency afterExpense = GetSRE() - FFY;
        const Currency reduction = MulDivRound2(afterExpense, 30, 100);
        // A typed exempt part stays between the reduction and the income
        // after expenses, unless the income itself was just changed.
        if (UserChangeProp(params, "SRE") || GetMSSD() > afterExpense) SetMSSD(reduction);
        else SetMSSD(Max(reduction, GetMSSD()));
        SetMSXMHJ(GetZYKCDJZE() + GetJCFY() + GetMSSD());
        SetYNSSDE(Max(Currency(), afterExpense - GetMSXMHJ()));
        Currency rate, quick;
        MonthlyTableRate(GetSDYF(), GetYNSSDE(), rate, quick);
        SetSL(rate);
        SetSSKCS(quick);
        SetYNSE(MulDivRound2(GetYNSSDE(), rate, Currency(100)) - quick);
        SetYINGKJSE(Max(Currency(), GetYNSE() - GetJMSE()));
        SetYBTSE(Max(Currency(), GetYNSE() - GetJMSE() - GetYKJSE()));
        SetKCJJCXMHJ(GetMSXMHJ() - GetMSSD());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemGCSD.CalcTax_HS", e);
        return -1;
    }
}

int TARU_FJM_TaxItemGCSD::Verify(const std::string& rowId) {
    KV_TRACE("TARU_FJM_TaxItemGCSD.Verify");
    TKindFindings findings(*this, rowId, TARU_FJM_TaxItem::Verify(rowId));
    const auto error = [&](const char* prop, const std::string& msg) { findings.Error(prop, msg); };
    try {
        if (GetYKJSE() < Currency()) error("YKJSE", Format("项目[%s]不能小于零！", {"累计已纳税额"}));
        if (GetYNSE() < GetJMSE()) error("JMSE", "减免税额不能大于应纳税额");
        if (GetYKJSE() > GetYNSE() - GetJMSE()) error("YKJSE", "累计已纳税额不能大于应纳税额 - 减免税额");
        if (GetMSSD() > GetSRE() - FFY) error("MSSD", "免税收入不能大于（收入-费用），请检查。");
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemGCSD.Verify", e);
    }
    return findings.Result();
}

int TARU_FJM_TaxItemGCSD::GetSLList(std::string& list, int& defaultIndex) {
    return LabourRateList(KindName(), GetSDYF(), list, defaultIndex);
}

// ===== The manager ======================================================================

KV_PUBLISH(TARU_FJM_TaxItemManagerGCSD) {}

TARU_FJM_TaxItemManagerGCSD::TARU_FJM_TaxItemManagerGCSD()
    : TARU_FJM_TaxItemManager(BuiltLabourKind<TARU_FJM_TaxItemGCSD>("GCSD", &AuthorStatements)) {}

}  // namespace kv
