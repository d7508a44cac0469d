// Incidental income of a non-resident and its manager.
#include "f_ARU_FJM_PropertyKinds.h"

#include "f_CodeDictIntf.h"

namespace kv {

namespace {

// Random gifts count as their own item from this income month on.
constexpr const char* kGiftsFrom = "202001";

std::vector<std::string> IncidentalCodes() {
    IPtr<ISDXMCodeDict> d = GetCodeDictService()->GetSDXMCodeDict();
    return {d->GetDM1001(), d->GetDM1002(), d->GetDM1003(), d->GetDM1004(),
            d->GetDM1005(), d->GetDM1006(), d->GetDM1008(), d->GetDM1099()};
}

}  // namespace

KV_PUBLISH(TARU_FJM_TaxItemORSD) {}

int TARU_FJM_TaxItemORSD::CalcTax_HS(const std::string&) {
    try {
        SetSREHS(GetSRE());
        SetMSXMHJ(GetMSSD() + GetZYKCDJZE());
        SetYNSSDE(Max(Currency(), GetSREHS() - GetMSXMHJ()));
        const bool taxed = TaxOnItemFormula(*this, GetCodeDictService()->GetSDXMCodeDict()->GetDM1001(), GetYNSSDE());
        SetYBTSE(GetYNSE() - GetJMSE() - GetYKJSE());
        SetYINGKJSE(Max(Currency(), GetYNSE() - GetJMSE()));
        SetKCJJCXMHJ(GetMSXMHJ() - GetMSSD());
        return taxed ? 0 : -1;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemORSD.CalcTax_HS", e);
        return -1;
    }
}

int TARU_FJM_TaxItemORSD::GetSLList(std::string& list, int& defaultIndex) {
    list = "20.00";
    defaultIndex = 0;
    return 0;
}

int TARU_FJM_TaxItemORSD::Verify(const std::string& rowId) {
    KV_TRACE("TARU_FJM_TaxItemORSD.Verify");
    const std::string row = rowId.empty() ? "-1" : rowId;
    int result = TARU_FJM_TaxItemFLDSD::Verify(row);
    try {
        if (GetSDXM() == GetCodeDictService()->GetSDXMCodeDict()->GetDM1008() && GetSDYF() < kGiftsFrom) {
            AddVerifyInfo("SDXM",
                          "该所得项目于2020年1月属期正式生效，若之前属期取得了该项所得，请填写到“其他偶然所得”项目中。",
                          false, row);
            result = -1;
        }
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemORSD.Verify", e);
    }
    return result;
}

// ===== The manager =======================================================================

KV_PUBLISH(TARU_FJM_TaxItemManagerORSD) {}

TARU_FJM_TaxItemManagerORSD::TARU_FJM_TaxItemManagerORSD()
    : TARU_FJM_TaxItemManagerMultiItem(FJMKind("ORSD"), IncidentalCodes(), true) {}

}  // namespace kv
