// The services of the labour kinds built beside the wages, and what their
// tax rules share: the monthly table, the expense deduction and the rate
// list of labour and author's remuneration.
#include "f_ARU_FJM_LabourIncomeKinds.h"

#include "f_CodeDictIntf.h"

namespace kv {

void MonthlyTableRate(const std::string& month, Currency taxable, Currency& ratePercent, Currency& quickDeduction) {
    IPtr<IJSGSCodeDict> formulas = GetCodeDictService()->GetJSGSCodeDict();
    RequireUsableFormulas(*formulas);
    formulas->GetSlSskcsFromTable(3, month, taxable, ratePercent, quickDeduction);
}

Currency LabourExpense(Currency income) { return MulDivRound2(income, 20, 100); }

int LabourRateList(const char* kind, const std::string& month, std::string& list, int& defaultIndex) {
    try {
        IPtr<ISDXMCodeDict> items = GetCodeDictService()->GetSDXMCodeDict();
        const std::string wages = items ? items->GetDM0102() : std::string("0102");
        list = GetCodeDictService()->GetJSGSCodeDict()->GetSlList(wages, month).Text();
        TARU_FJM_TaxItem::FormatSLList(list);
        defaultIndex = 0;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError((std::string(kind) + ".GetSLList").c_str(), e);
        return -1;
    }
}

TIncomeStatementDef ApportionedStatementDef(std::initializer_list<TIncomeColumn> own) {
    using K = TIncomeColumnKind;
    TIncomeStatementDef def = LabourStatementDef({{"SYGS", "SYGS", K::Text},
                                                  {"JNTS", "JNTS", K::Money},
                                                  {"JWTS", "JWTS", K::Money},
                                                  {"JNZF", "JNZF", K::Money},
                                                  {"JWZF", "JWZF", K::Money}});
    def.Columns.insert(def.Columns.end(), own.begin(), own.end());
    return def;
}

void SetSixMonthsTax(IARU_FJM_TaxItem& item) {
    constexpr int months = 6;
    const Currency taxable = item.GetYNSSDE();
    Currency sixthTax, rate, quick, tax;
    if (FormulaRate(item.GetSDXM(), item.GetSDYF(), taxable / months, sixthTax, rate, quick))
        tax = Max(Currency(), MulDivRound2(taxable, rate, Currency(100)) - quick * Currency(months));
    item.SetYNSE(tax);
    item.SetSL(rate);
    item.SetSSKCS(quick);
    item.SetYINGKJSE(Max(Currency(), tax - item.GetJMSE()));
    item.SetYBTSE(Max(Currency(), tax - item.GetJMSE() - item.GetYKJSE()));
    item.SetKCJJCXMHJ(item.GetMSXMHJ() - item.GetMSSD());
}

void ClearFormulaOnIncomeChange(IARU_FJM_TaxItem* item, const std::string& propName) {
    if (propName != "SRE") return;
    if (IPtr<IARU_FJM_TaxItemWorkDays> apportioned = Supports<IARU_FJM_TaxItemWorkDays>(item))
        apportioned->SetSYGS("");
}

namespace {

struct TLabourKindService {
    const TGUID& Guid;
    TClass (*Class)();
};

const TLabourKindService kServices[] = {
    {IARU_FJM_TaxItemManagerWJRYSYJJ::IID, &TARU_FJM_TaxItemManagerWJRYSYJJ::ClassRef},
    {IARU_FJM_TaxItemManagerJCLDHTYCXBC::IID, &TARU_FJM_TaxItemManagerJCLDHTYCXBC::ClassRef},
    {IARU_FJM_TaxItemManagerGPQQXQSR::IID, &TARU_FJM_TaxItemManagerGPQQXQSR::ClassRef},
    {IARU_FJM_TaxItemManagerLWBC::IID, &TARU_FJM_TaxItemManagerLWBC::ClassRef},
    {IARU_FJM_TaxItemManagerGCSD::IID, &TARU_FJM_TaxItemManagerGCSD::ClassRef},
};

void RegisterLabourKinds() {
    for (const TLabourKindService& k : kServices) RegisterServiceClass(k.Guid, k.Class());
}
void UnregisterLabourKinds() {
    for (const TLabourKindService& k : kServices) UnregisterServiceClass(k.Guid);
}
const TServiceUnit g_labourKindsUnit(&RegisterLabourKinds, &UnregisterLabourKinds);

}  // namespace

}  // namespace kv
