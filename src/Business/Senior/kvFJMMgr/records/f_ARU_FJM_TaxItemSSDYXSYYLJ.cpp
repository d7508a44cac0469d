// The record of the tax-deferred commercial pension.
#include "f_ARU_FJM_TaxItemImpl.h"

namespace kv {

KV_PUBLISH(TARU_FJM_TaxItemSSDYXSYYLJ) {}

Currency TARU_FJM_TaxItemSSDYXSYYLJ::GetExemptShare() { return MulDivRound2(GetSRE(), 1, 4); }

int TARU_FJM_TaxItemSSDYXSYYLJ::CalcTax_HS(const std::string&) {
    try {
        if (!GetNsr()) return -1;
        SetSREHS(GetSRE());
        SetMSSD(Max(GetMSSD(), GetExemptShare()));
        SetSQKCXMHJ(GetQT());
        SetMSXMHJ(GetMSSD() + GetSQKCXMHJ() + GetZYKCDJZE());
        SetKCJJCXMHJ(GetMSXMHJ() - GetMSSD());
        SetYNSSDE(Max(Currency(), GetSRE() - GetMSXMHJ()));
        SetSL(Currency(10));
        SetSSKCS(Currency());
        SetYNSE(MulDivRound2(GetYNSSDE(), GetSL(), Currency(100)));
        SetYINGKJSE(Max(Currency(), GetYNSE() - GetJMSE()));
        SetYBTSE(Max(Currency(), GetYNSE() - GetJMSE() - GetYKJSE()));
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemSSDYXSYYLJ.CalcTax_HS", e);
        return -1;
    }
}

int TARU_FJM_TaxItemSSDYXSYYLJ::GetSLList(std::string& list, int& defaultIndex) {
    KV_TRACE("TARU_FJM_TaxItemSSDYXSYYLJ.GetSLList");
    try {
        list = "10";
        FormatSLList(list);
        defaultIndex = 0;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemSSDYXSYYLJ.GetSLList", e);
        return -1;
    }
}

}  // namespace kv
