// The apportioned records of persons without domicile and their normal
// wages, and the tax of an amount under a formula of the dictionary.
#include "f_ARU_FJM_WageKinds.h"

#include "f_CodeDictIntf.h"
#include "f_WorkDayApportion.h"

namespace kv {

bool FormulaRate(const std::string& sdxm, const std::string& month, Currency amount, Currency& tax,
                 Currency& ratePercent, Currency& quickDeduction) {
    IPtr<IJSGSCodeDict> dict = GetCodeDictService()->GetJSGSCodeDict();
    Currency rate;
    tax = quickDeduction = Currency();
    if (dict->GetSeSlSskcs(sdxm, tax, amount, rate, quickDeduction, month, "1", "") == 0) {
        ratePercent = rate * Currency(100);
        return true;
    }
    ratePercent = dict->GetDefaultSl(sdxm, month) * Currency(100);
    tax = quickDeduction = Currency();
    return false;
}

Currency MonthlyDeduction(const std::string& month) {
    return GetCodeDictService()->GetZHCSCodeDict()->GetWZSFYKCSBySDYF(month);
}

// ===== Days and pay in China and abroad ===================================================

KV_PUBLISH(TARU_FJM_TaxItemWorkDays) {
    using C = TARU_FJM_TaxItemWorkDays;
    p.Prop("SYGS", &C::FSYGS);
    p.Prop("JNTS", &C::FJNTS);
    p.Prop("JWTS", &C::FJWTS);
    p.Prop("JNZF", &C::FJNZF);
    p.Prop("JWZF", &C::FJWZF);
    p.Func<Currency>("GZTS", [](const C& c) { return c.FJNTS + c.FJWTS; });
    p.Func<Currency>("SRZE", [](const C& c) { return c.FJNZF + c.FJWZF; });
}

void TARU_FJM_TaxItemWorkDays::CalcTax_SRE() {
    try {
        Currency sre;
        if (ApportionedSRE(FSYGS, FJNTS, FJWTS, FJNZF, FJWZF, sre)) SetSRE(sre);
    } catch (const std::exception& e) {
        LogMethodError((std::string(KindName()) + ".CalcTax_SRE").c_str(), e);
    }
}

int TARU_FJM_TaxItemWorkDays::VerifyWorkDays(const std::string& rowId, int result) {
    if (SkipsDayRules(FSYGS)) return result;
    const std::string row = rowId.empty() ? "-1" : rowId;
    kv::VerifyWorkDays(
        [&](const char* prop, const char* msg) {
            AddVerifyInfo(prop, msg, false, row);
            result = -1;
        },
        FJNTS, FJWTS, FJNZF, FJWZF);
    return result;
}

// ===== Normal wages =======================================================================

KV_PUBLISH(TARU_FJM_TaxItemWJRZCGZXJ) {}

TARU_FJM_TaxItemWJRZCGZXJ::TARU_FJM_TaxItemWJRZCGZXJ() {
    SetJCFY(MonthlyDeduction(GetFJMPublic().GetSDYF()));
}

int TARU_FJM_TaxItemWJRZCGZXJ::CalcTax_HS(const std::string&) {
    try {
        CalcTax_SRE();
        SetSREHS(GetSRE());
        SetSQKCXMHJ(GetQT());
        SetMSXMHJ(GetSQKCXMHJ() + GetMSSD() + GetJCFY() + GetZYKCDJZE());
        SetYNSSDE(Max(Currency(), GetSRE() - GetMSXMHJ()));
        Currency tax, rate, quick;
        FormulaRate(GetSDXM(), GetSDYF(), GetYNSSDE(), tax, rate, quick);
        // The formula's tax is kept to the cent, as every stored tax is.
        SetYNSE(tax.Round(2));
        SetSL(rate);
        SetSSKCS(quick);
        SetYINGKJSE(GetYNSE() - GetJMSE());
        SetYBTSE(Max(Currency(), GetYNSE() - GetJMSE() - GetYKJSE()));
        SetKCJJCXMHJ(GetMSXMHJ() - GetMSSD());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemWJRZCGZXJ.CalcTax_HS", e);
        return -1;
    }
}

int TARU_FJM_TaxItemWJRZCGZXJ::Verify(const std::string& rowId) {
    KV_TRACE("TARU_FJM_TaxItemWJRZCGZXJ.Verify");
    int result = TARU_FJM_TaxItem::Verify(rowId);
    try {
        result = VerifyWorkDays(rowId, result);
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemWJRZCGZXJ.Verify", e);
    }
    return result;
}

}  // namespace kv
