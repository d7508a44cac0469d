// Royalties of a non-resident and their manager.
#include "f_ARU_FJM_PropertyKinds.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"

namespace kv {

KV_PUBLISH(TARU_FJM_TaxItemTXQSYFSD) {
    using C = TARU_FJM_TaxItemTXQSYFSD;
    p.Prop("XDSL", &C::FXDSL);
    p.Prop("FY", &C::FFY);
}

TARU_FJM_TaxItemTXQSYFSD::TARU_FJM_TaxItemTXQSYFSD() : FXDSL(-1) {
    SetSL(Currency(20));
    SetWYID(GetBaseFuncs()->NewUniqueID());
}

int TARU_FJM_TaxItemTXQSYFSD::CalcTax_HS(const std::string&) {
    try {
        SetSREHS(GetSRE());
        SetJCFY(Currency());
        FFY = MulDivRound2(GetSRE(), 20, 100);
        SetMSXMHJ(GetZYKCDJZE() + GetJCFY() + GetMSSD());
        SetYNSSDE(Max(Currency(), GetSRE() - FFY - GetMSXMHJ()));
        Currency rate, quick;
        IPtr<IJSGSCodeDict> formulas = GetCodeDictService()->GetJSGSCodeDict();
        RequireUsableFormulas(*formulas);
        formulas->GetSlSskcsFromTable(3, GetSDYF(), GetYNSSDE(), rate, quick);
        SetSL(rate);
        SetSSKCS(quick);
        SetYNSE(MulDivRound2(GetYNSSDE(), rate, Currency(100)) - quick);
        SetXDJM(TreatyRelief(GetYNSE(), GetYNSSDE(), FXDSL));
        SetYINGKJSE(Max(Currency(), GetYNSE() - GetJMSE() - GetXDJM()));
        SetYBTSE(Max(Currency(), GetYNSE() - GetJMSE() - GetXDJM() - GetYKJSE()));
        SetKCJJCXMHJ(GetMSXMHJ() - GetMSSD());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemTXQSYFSD.CalcTax_HS", e);
        return -1;
    }
}

int TARU_FJM_TaxItemTXQSYFSD::GetXDSLList(std::string& list, int& defaultIndex) {
    return TreatyRateList(*this, list, defaultIndex, KindName());
}

int TARU_FJM_TaxItemTXQSYFSD::GetSLList(std::string& list, int& defaultIndex) {
    list.clear();
    try {
        list = GetCodeDictService()->GetJSGSCodeDict()->GetSlList(GetCodeDictService()->GetSDXMCodeDict()->GetDM0102(),
                                                                  GetSDYF()).Text();
        FormatSLList(list);
        defaultIndex = 0;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemTXQSYFSD.GetSLList", e);
        return -1;
    }
}

int TARU_FJM_TaxItemTXQSYFSD::Verify(const std::string& rowId) {
    KV_TRACE("TARU_FJM_TaxItemTXQSYFSD.Verify");
    const std::string row = rowId.empty() ? "-1" : rowId;
    int result = TARU_FJM_TaxItem::Verify(row);
    try {
        if (GetMSSD() > GetSRE() - FFY) {
            AddVerifyInfo("MSSD", "免税收入不能大于（收入-费用），请检查。", false, row);
            result = -1;
        }
        result = VerifyTreatyRate(*this, row, result);
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemTXQSYFSD.Verify", e);
    }
    return result;
}

// ===== The manager =======================================================================

KV_PUBLISH(TARU_FJM_TaxItemManagerTXQSYFSD) {}

TARU_FJM_TaxItemManagerTXQSYFSD::TARU_FJM_TaxItemManagerTXQSYFSD()
    : TARU_FJM_TaxItemManager(FJMKind("TXQSYFSD")) {}

std::string TARU_FJM_TaxItemManagerTXQSYFSD::DoGetDisplayText(const std::string& value, IColumnInfo* column) {
    std::string text;
    return TreatyRateDisplay(value, column, text) ? text : TARU_FJM_TaxItemManager::DoGetDisplayText(value, column);
}

bool TARU_FJM_TaxItemManagerTXQSYFSD::DoParseText(IARU_FJM_TaxItem* item, IColumnInfo* column,
                                                  const std::string& text) {
    return ParseTreatyRate(item, column, text) || TARU_FJM_TaxItemManager::DoParseText(item, column, text);
}

}  // namespace kv
