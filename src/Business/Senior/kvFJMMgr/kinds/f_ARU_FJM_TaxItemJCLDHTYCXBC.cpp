// The one-off compensation for terminating a labour contract: exempt up to
// three times the local annual average wage of staff, the rest taxed on the
// annual table without spreading.
#include "f_ARU_FJM_LabourIncomeKinds.h"

#include "f_CodeDictIntf.h"

namespace kv {

namespace {

using K = TIncomeColumnKind;

const TIncomeStatementDef* CompensationStatements() {
    static const TIncomeStatementDef def = LabourStatementDef({{"GZNX", "SJGZNXS", K::Money}});
    return &def;
}

constexpr const char* kYearsOfWork =
    "－请选择－,0.50,1.00,1.50,2.00,2.50,3.00,3.50,4.00,4.50,5.00,5.50,6.00,6.50,7.00,7.50,8.00,8.50,9.00,9.50,"
    "10.00,10.50,11.00,11.50,12.00";

}  // namespace

KV_PUBLISH(TARU_FJM_TaxItemJCLDHTYCXBC) {
    using C = TARU_FJM_TaxItemJCLDHTYCXBC;
    p.Prop("SJGZNXS", &C::FSJGZNXS);
}

TARU_FJM_TaxItemJCLDHTYCXBC::TARU_FJM_TaxItemJCLDHTYCXBC() { SetJCFY(Currency()); }

Currency TARU_FJM_TaxItemJCLDHTYCXBC::ExemptCeiling() {
    return GetCodeDictService()->GetZHCSCodeDict()->GetDDZGNDPJGZ() * Currency(3);
}

int TARU_FJM_TaxItemJCLDHTYCXBC::CalcTax_HS(const std::string&) {
    try {
        if (!GetNsr()) return -1;
        SetSREHS(GetSRE());
        SetSQKCXMHJ(GetQT());
        SetMSXMHJ(GetSQKCXMHJ() + GetMSSD() + GetZYKCDJZE());
        SetKCJJCXMHJ(GetMSXMHJ() - GetMSSD());
        FTaxable = Max(Currency(), GetSRE() - GetMSXMHJ());
        // Before the annual table's month the dictionary leaves rate and
        // deduction 0, and the tax with them.
        Currency rate, quick;
        IPtr<IJSGSCodeDict> formulas = GetCodeDictService()->GetJSGSCodeDict();
        RequireUsableFormulas(*formulas);
        formulas->GetYearSlSskcs(3, GetSDYF(), FTaxable, rate, quick);
        SetSL(rate);
        SetSSKCS(quick);
        SetYNSE(Max(Currency(), MulDivRound2(FTaxable, rate, Currency(100)) - quick));
        SetYNSSDE(FTaxable);
        SetYINGKJSE(Max(Currency(), GetYNSE() - GetJMSE()));
        SetYBTSE(Max(Currency(), GetYNSE() - GetJMSE() - GetYKJSE()));
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemJCLDHTYCXBC.CalcTax_HS", e);
        return -1;
    }
}

int TARU_FJM_TaxItemJCLDHTYCXBC::Verify(const std::string& rowId) {
    KV_TRACE("TARU_FJM_TaxItemJCLDHTYCXBC.Verify");
    int result = TARU_FJM_TaxItem::Verify(rowId);
    try {
        if (GetMSSD() > ExemptCeiling()) {
            AddVerifyInfo("MSSD", "超出免税收入上限！", false, rowId.empty() ? "-1" : rowId);
            result = -1;
        }
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemJCLDHTYCXBC.Verify", e);
    }
    return result;
}

int TARU_FJM_TaxItemJCLDHTYCXBC::GetSJGZNXSList(std::string& list, int& defaultIndex) {
    list = kYearsOfWork;
    defaultIndex = 0;
    return 0;
}

// ===== The manager ======================================================================

KV_PUBLISH(TARU_FJM_TaxItemManagerJCLDHTYCXBC) {}

TARU_FJM_TaxItemManagerJCLDHTYCXBC::TARU_FJM_TaxItemManagerJCLDHTYCXBC()
    : TARU_FJM_TaxItemManager(
          BuiltLabourKind<TARU_FJM_TaxItemJCLDHTYCXBC>("JCLDHTYCXBC", &CompensationStatements)) {}

bool TARU_FJM_TaxItemManagerJCLDHTYCXBC::DoParseText(IARU_FJM_TaxItem* item, IColumnInfo* column,
                                                     const std::string& text) {
    if (!SameText(column->GetPropName(), "MSSD")) return TARU_FJM_TaxItemManager::DoParseText(item, column, text);
    Currency amount;
    if (!Currency::TryParse(Trim(text), amount)) {
        if (!Trim(text).empty()) LogError("免税所得的数据格式不正确");
        amount = Currency();
    }
    if (!Trim(text).empty() && !amount.IsZero()) return TARU_FJM_TaxItemManager::DoParseText(item, column, text);
    // Blank or zero: the compensation is exempt up to the ceiling.
    const Currency exempt = Min(item->GetSRE(), TARU_FJM_TaxItemJCLDHTYCXBC::ExemptCeiling());
    item->SetPropAsTextByName(column->GetPropName(), exempt.ToString(2));
    return true;
}

}  // namespace kv
