// Property lease income of a non-resident and its manager.
#include "f_ARU_FJM_PropertyKinds.h"

#include "f_CodeDictIntf.h"

namespace kv {

namespace {

// Up to this amount after taxes and fees a lease deducts a fixed 800, above
// it a fifth (Individual Income Tax Law, art. 6).
const Currency kFixedExpenseLimit(4000);
const Currency kFixedExpense(800);

std::string DwellingCode() { return GetCodeDictService()->GetSDXMCodeDict()->GetDM0801(); }
std::string OtherLeaseCode() { return GetCodeDictService()->GetSDXMCodeDict()->GetDM0899(); }

}  // namespace

KV_PUBLISH(TARU_FJM_TaxItemCCZL) {
    using C = TARU_FJM_TaxItemCCZL;
    p.Prop("YXKCSF", &C::FYXKCSF);
}

TARU_FJM_TaxItemCCZL::TARU_FJM_TaxItemCCZL() {
    SetJCFY(kFixedExpense);
    SetSL(Currency(20));
}

void TARU_FJM_TaxItemCCZL::ClearData() {
    TARU_FJM_TaxItemFLDSD::ClearData();
    SetJCFY(Currency());
}

int TARU_FJM_TaxItemCCZL::CalcTax_HS(const std::string&) {
    try {
        SetSREHS(GetSRE());
        const Currency b = GetSREHS() - GetMSSD() - FYXKCSF;
        SetJCFY(b > kFixedExpenseLimit ? b * Currency(20) / Currency(100) : kFixedExpense);
        SetSQKCXMHJ(FYXKCSF);
        SetMSXMHJ(GetJCFY() + FYXKCSF + GetZYKCDJZE() + GetMSSD());
        SetYNSSDE(Max(Currency(), GetSREHS() - GetMSXMHJ()));
        SetYNSE(MulDivRound2(GetYNSSDE(), GetSL(), Currency(100)));
        SetYBTSE(GetYNSE() - GetJMSE() - GetYKJSE());
        SetYINGKJSE(Max(Currency(), GetYNSE() - GetJMSE()));
        SetKCJJCXMHJ(GetMSXMHJ() - GetMSSD());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemCCZL.CalcTax_HS", e);
        return -1;
    }
}

int TARU_FJM_TaxItemCCZL::GetSLList(std::string& list, int& defaultIndex) {
    try {
        const bool dwelling = GetSDXM() == DwellingCode();
        list = dwelling ? "10.00\r\n20.00" : "20.00";
        defaultIndex = dwelling ? 1 : 0;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemCCZL.GetSLList", e);
        return -1;
    }
}

int TARU_FJM_TaxItemCCZL::Verify(const std::string& rowId) {
    KV_TRACE("TARU_FJM_TaxItemCCZL.Verify");
    const std::string row = rowId.empty() ? "-1" : rowId;
    int result = TARU_FJM_TaxItemFLDSD::Verify(row);
    try {
        auto error = [&](const char* prop, const std::string& msg) {
            AddVerifyInfo(prop, msg, false, row);
            result = -1;
        };
        if (FYXKCSF > GetSREHS()) error("YXKCSF", "允许扣除的税费不能大于含税收入");
        if (FYXKCSF < Currency()) error("YXKCSF", Format("项目[%s]不能小于零！", {"允许扣除的税费"}));
        const std::string name = GetCodeDictService()->GetSDXMCodeDict()->GetNameByCode(GetSDXM()).Text();
        if (GetSDXM() == OtherLeaseCode() && GetSL() != Currency(20))
            error("SL", Format("[%s]税率只能为20%%", {name}));
        if (GetSDXM() == DwellingCode() && GetSL() != Currency(10) && GetSL() != Currency(20))
            error("SL", Format("[%s]税率只能为10%%或20%%", {name}));
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemCCZL.Verify", e);
    }
    return result;
}

// ===== The manager =======================================================================

KV_PUBLISH(TARU_FJM_TaxItemManagerQTCCZL) {}

TARU_FJM_TaxItemManagerQTCCZL::TARU_FJM_TaxItemManagerQTCCZL()
    : TARU_FJM_TaxItemManagerMultiItem(FJMKind("QTCCZL"), {DwellingCode(), OtherLeaseCode()}, false) {}

}  // namespace kv
