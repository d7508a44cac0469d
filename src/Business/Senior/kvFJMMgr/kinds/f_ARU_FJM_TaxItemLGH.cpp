// Interest, dividends and bonuses of a non-resident and their manager.
#include "f_ARU_FJM_PropertyKinds.h"

#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

// The ten items of the kind in the order of the filter.
std::vector<std::string> InterestCodes() {
    IPtr<ISDXMCodeDict> d = GetCodeDictService()->GetSDXMCodeDict();
    return {d->GetDM0701(), d->GetDM0702(), d->GetDM0703(), d->GetDM0704(), d->GetDM0705(),
            d->GetDM0706(), d->GetDM0707(), d->GetDM0799(), d->GetDM0708(), d->GetDM0709()};
}

bool IsExpiredPension(const std::string& sdxm) {
    return SameText(sdxm, GetCodeDictService()->GetSDXMCodeDict()->GetDM0708());
}

}  // namespace

KV_PUBLISH(TARU_FJM_TaxItemLGH) {
    using C = TARU_FJM_TaxItemLGH;
    p.Prop("XDSL", &C::FXDSL);
    p.Prop("JJBL", &C::FJJBL);
}

TARU_FJM_TaxItemLGH::TARU_FJM_TaxItemLGH() : FXDSL(-1) { SetSL(Currency(20)); }

bool TARU_FJM_TaxItemLGH::HasReducedShare(const std::string& sdxm) {
    IPtr<ISDXMCodeDict> d = GetCodeDictService()->GetSDXMCodeDict();
    return SameText(sdxm, d->GetDM0701()) || SameText(sdxm, d->GetDM0702()) || SameText(sdxm, d->GetDM0709());
}

bool TARU_FJM_TaxItemLGH::GetNCXYS() {
    if (FNCXYS) return true;
    INsrItem* nsr = AttachedNsr();
    if (!nsr) return false;
    IPtr<IZZLXCodeDict> types = GetCodeDictService()->GetZZLXCodeDict();
    return nsr->GetZZLX() == types->GetDM50() && nsr->GetZZHM() == types->GetNCXYSZJHM();
}

void TARU_FJM_TaxItemLGH::SetSDXM(const std::string& v) {
    if (!SameText(v, GetSDXM())) FJJBL = Currency(100);
    TARU_FJM_TaxItemFLDSD::SetSDXM(v);
}

void TARU_FJM_TaxItemLGH::ClearData() {
    TARU_FJM_TaxItemFLDSD::ClearData();
    FNCXYS = false;
}

int TARU_FJM_TaxItemLGH::CalcTax_HS(const std::string&) {
    try {
        SetSREHS(GetSRE());
        if (!HasReducedShare(GetSDXM())) FJJBL = Currency(100);
        const bool pension = IsExpiredPension(GetSDXM());
        if (pension) SetMSSD(Max(GetMSSD(), MulDivRound2(GetSREHS(), 25, 100)));
        SetMSXMHJ(GetMSSD() + GetZYKCDJZE());
        SetKCJJCXMHJ(GetZYKCDJZE());
        const Currency taken = MulDivRound2(GetSRE() - GetMSSD(), FJJBL, Currency(100));
        Currency ynssde = Max(Currency(), taken - GetKCJJCXMHJ());
        if (GetNCXYS() && GetGlobalSysConfig()->GetNCXYSJB()) ynssde = MulDivRound2(ynssde, 1, 2);
        SetYNSSDE(ynssde.Round(2));
        SetSL(Currency(pension ? 10 : 20));
        SetYNSE(MulDivRound2(GetYNSSDE(), GetSL(), Currency(100)));
        SetXDJM(TreatyRelief(GetYNSE(), GetYNSSDE(), FXDSL));
        SetYBTSE(GetYNSE() - GetJMSE() - GetXDJM() - GetYKJSE());
        SetYINGKJSE(Max(Currency(), GetYNSE() - GetJMSE() - GetXDJM()));
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemLGH.CalcTax_HS", e);
        return -1;
    }
}

int TARU_FJM_TaxItemLGH::GetXDSLList(std::string& list, int& defaultIndex) {
    return TreatyRateList(*this, list, defaultIndex, KindName());
}

int TARU_FJM_TaxItemLGH::GetSLList(std::string& list, int& defaultIndex) {
    list.clear();
    try {
        list = GetCodeDictService()->GetXDSLCodeDict()->GetRatesText(GetSDXM(), GetSDYF()).Text();
        if (!Trim(list).empty()) FormatSLList(list);
        const std::string wanted = IsExpiredPension(GetSDXM()) ? "10.00" : "20.00";
        defaultIndex = 0;
        const std::vector<std::string> lines = SplitString(StringReplace(list, "\r", ""), '\n');
        for (size_t i = 0; i < lines.size(); ++i)
            if (Trim(lines[i]) == wanted) defaultIndex = int(i);
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemLGH.GetSLList", e);
        return -1;
    }
}

int TARU_FJM_TaxItemLGH::GetJJBLList(std::string& list, int& defaultIndex) {
    list = "0\r\n50\r\n100";
    defaultIndex = 2;
    return 0;
}

int TARU_FJM_TaxItemLGH::Verify(const std::string& rowId) {
    KV_TRACE("TARU_FJM_TaxItemLGH.Verify");
    const std::string row = rowId.empty() ? "-1" : rowId;
    int result = TARU_FJM_TaxItemFLDSD::Verify(row);
    try {
        if (HasReducedShare(GetSDXM()) && FJJBL != Currency(0) && FJJBL != Currency(50) && FJJBL != Currency(100)) {
            const std::string name = GetCodeDictService()->GetSDXMCodeDict()->GetNameByCode(GetSDXM()).Text();
            AddVerifyInfo("JJBL", Format("所得项目[%s]减按计税比例只能是0%%，50%%和100%%。", {name}), false, row);
            result = -1;
        }
        result = VerifyTreatyRate(*this, row, result);
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemLGH.Verify", e);
    }
    return result;
}

// ===== The manager =======================================================================

KV_PUBLISH(TARU_FJM_TaxItemManagerLGH) {}

TARU_FJM_TaxItemManagerLGH::TARU_FJM_TaxItemManagerLGH()
    : TARU_FJM_TaxItemManagerMultiItem(FJMKind("LGH"), InterestCodes(), true) {}

int TARU_FJM_TaxItemManagerLGH::CheckExistSSDYXSYYLJ() {
    KV_TRACE(Method("CheckExistSSDYXSYYLJ"));
    try {
        FErrorInfo->Clear();
        IPtr<ISDXMCodeDict> items = GetCodeDictService()->GetSDXMCodeDict();
        const std::string sql =
            FormatSQL("SELECT COUNT(*) FROM %s WHERE KJYWRID =%d AND SDYF =%q AND SDXM =%q ",
                      {GetTableName(), AgentID(), GetFJMPublic().GetSDYF(), items->GetDM0708()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            LogSQLError(sql, query->GetLastError(), Method("CheckExistSSDYXSYYLJ"));
            FErrorInfo->SetError(1000002, kDBOperationFailed);
            return -1;
        }
        const int64_t count = query->GetFields()->GetField(0)->AsInt64();
        query->Close();
        if (count < 1) return 0;
        FErrorInfo->SetError(1, Format("申报数据中存在所得项目【%s】，不能申报。", {items->GetMC0708()}));
        return 5;
    } catch (const std::exception& e) {
        LogMethodError(Method("CheckExistSSDYXSYYLJ").c_str(), e);
        return -1;
    }
}

std::string TARU_FJM_TaxItemManagerLGH::DoGetDisplayText(const std::string& value, IColumnInfo* column) {
    std::string text;
    return TreatyRateDisplay(value, column, text) ? text : TARU_FJM_TaxItemManager::DoGetDisplayText(value, column);
}

bool TARU_FJM_TaxItemManagerLGH::DoParseText(IARU_FJM_TaxItem* item, IColumnInfo* column, const std::string& text) {
    return ParseTreatyRate(item, column, text) || TARU_FJM_TaxItemManager::DoParseText(item, column, text);
}

}  // namespace kv
