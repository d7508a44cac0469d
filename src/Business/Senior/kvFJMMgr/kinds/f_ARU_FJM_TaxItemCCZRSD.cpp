// Property transfer income of a non-resident and its manager with the
// month's totals of the three items.
#include "f_ARU_FJM_PropertyKinds.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

std::string AuctionCode() { return GetCodeDictService()->GetSDXMCodeDict()->GetDM0904(); }
std::string EquityCode() { return GetCodeDictService()->GetSDXMCodeDict()->GetDM0905(); }
std::string OtherTransferCode() { return GetCodeDictService()->GetSDXMCodeDict()->GetDM0999(); }

}  // namespace

KV_PUBLISH(TARU_FJM_TaxItemCCZRSD) {
    using C = TARU_FJM_TaxItemCCZRSD;
    p.Prop("YXKCSF", &C::FYXKCSF);
    p.Prop("CCYZ", &C::FCCYZ);
    p.Prop("SFTGCCYZPZ", &C::FSFTGCCYZPZ);
    p.Prop("TZDK", &C::FTZDK);
    p.Prop("QTHJ", &C::FQTHJ);
}

void TARU_FJM_TaxItemCCZRSD::ClearData() {
    TARU_FJM_TaxItemFLDSD::ClearData();
    FYXKCSF = FCCYZ = Currency();
}

int TARU_FJM_TaxItemCCZRSD::CalcTax_HS(const std::string&) {
    try {
        SetSREHS(GetSRE());
        const bool auction = GetSDXM() == AuctionCode();
        if (GetSDXM() == EquityCode()) FQTHJ = GetQT() + FTZDK;
        SetSQKCXMHJ(FCCYZ + FYXKCSF + GetQT());
        SetMSXMHJ(GetSQKCXMHJ() + GetZYKCDJZE() + GetMSSD());
        SetYNSSDE(Max(Currency(), GetSREHS() - GetMSXMHJ()));
        bool taxed = true;
        if (auction) SetYNSE(MulDivRound2(GetYNSSDE(), GetSL(), Currency(100)));
        else taxed = TaxOnItemFormula(*this, GetSDXM(), GetYNSSDE());
        SetYBTSE(GetYNSE() - GetJMSE() - GetYKJSE());
        SetYINGKJSE(Max(Currency(), GetYNSE() - GetJMSE()));
        SetKCJJCXMHJ(GetMSXMHJ() - GetMSSD());
        return taxed ? 0 : -1;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemCCZRSD.CalcTax_HS", e);
        return -1;
    }
}

int TARU_FJM_TaxItemCCZRSD::GetSLList(std::string& list, int& defaultIndex) {
    try {
        list = GetSDXM() == AuctionCode() ? "3.00\r\n2.00\r\n20.00" : "20.00";
        defaultIndex = 0;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemCCZRSD.GetSLList", e);
        return -1;
    }
}

int TARU_FJM_TaxItemCCZRSD::Verify(const std::string& rowId) {
    KV_TRACE("TARU_FJM_TaxItemCCZRSD.Verify");
    const std::string row = rowId.empty() ? "-1" : rowId;
    int result = TARU_FJM_TaxItemFLDSD::Verify(row);
    try {
        const int before = GetErrorMsg().size();
        auto error = [&](const char* prop, const std::string& msg) { AddVerifyInfo(prop, msg, false, row); };
        const std::string name = GetCodeDictService()->GetSDXMCodeDict()->GetNameByCode(GetSDXM()).Text();
        const Currency sl = GetSL();
        if (GetSREHS() < FYXKCSF) error("YXKCSF", "允许扣除的税费不能大于含税收入额");
        if (FYXKCSF < Currency()) error("YXKCSF", Format("项目[%s]不能小于零！", {"允许扣除的税费"}));
        if (FCCYZ > kMaxAmount) error("CCYZ", Format("项目[%s]数据超过了最大范围，请检查！", {"财产原值"}));
        if (FCCYZ < Currency()) error("CCYZ", Format("项目[%s]不能小于零！", {"财产原值"}));
        if (GetSQKCXMHJ() > kMaxAmount)
            error("SQKCXMHJ", Format("项目[%s]数据超过了最大范围，请检查！", {"税前扣除项目合计"}));
        if (sl != Currency(3) && sl != Currency(2) && sl != Currency(20))
            error("SL", Format("[%s]税率只能为3%%或者2%%或者20%%", {name}));
        if (FTZDK < Currency()) error("TZDK", "[投资抵扣]不能小于零");
        VerifyVoucher(row, name, GetSDXM() == AuctionCode(), GetSDXM() == EquityCode());
        if (int(GetErrorMsg().size()) != before) result = -1;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemCCZRSD.Verify", e);
    }
    return result;
}

void TARU_FJM_TaxItemCCZRSD::VerifyVoucher(const std::string& row, const std::string& itemName, bool auction,
                                           bool equity) {
    auto error = [&](const char* prop, const std::string& msg) { AddVerifyInfo(prop, msg, false, row); };
    if (!equity && FTZDK > Currency()) error("TZDK", Format("所得项目为[%s]不允许填写[投资抵扣]", {itemName}));
    if (!auction && FSFTGCCYZPZ == 0)
        error("SFTGCCYZPZ", Format("所得项目为[%s]的[是否提供财产原值凭证]必须为是", {itemName}));
    if (FSFTGCCYZPZ == 0) {
        if (FCCYZ > Currency()) error("CCYZ", "不提供财产原值凭证时不允许填写[财产原值]");
        if (FYXKCSF > Currency()) error("YXKCSF", "不提供财产原值凭证时不允许填写[允许扣除的税费]");
        if (GetSL() != Currency(2) && GetSL() != Currency(3)) error("SL", "不提供财产原值凭证时[税率]只能为2%或者3%");
        if (GetQT() > Currency()) error("QT", "不提供财产原值凭证时不允许填写[其他]");
    } else if (GetSL() != Currency(20)) {
        error("SL", "提供财产原值凭证时[税率]只能为20%");
    }
}

// ===== The manager =======================================================================

KV_PUBLISH(TARU_FJM_TaxItemManagerCCZRSD) {}

TARU_FJM_TaxItemManagerCCZRSD::TARU_FJM_TaxItemManagerCCZRSD()
    : TARU_FJM_TaxItemManagerMultiItem(FJMKind("CCZRSD"), {AuctionCode(), EquityCode(), OtherTransferCode()},
                                       false) {}

int TARU_FJM_TaxItemManagerCCZRSD::DoNewTaxItem(IPtr<IARU_FJM_TaxItem>& item, const std::string& sdxm) {
    if (TARU_FJM_TaxItemManager::DoNewTaxItem(item, sdxm) != 0) return -1;
    if (item->GetSDXM() != AuctionCode()) return 0;
    if (IPtr<IARU_FJM_TaxItemCCZRSD> transfer = Supports<IARU_FJM_TaxItemCCZRSD>(item.get())) {
        transfer->SetSFTGCCYZPZ(0);
        transfer->SetSL(Currency(3));
    }
    return 0;
}

int TARU_FJM_TaxItemManagerCCZRSD::Init() {
    const int result = TARU_FJM_TaxItemManager::Init();
    if (result == 0) MarkTotalsStale();
    return result;
}

void TARU_FJM_TaxItemManagerCCZRSD::ClearQuery() {
    MarkTotalsStale();
    TARU_FJM_TaxItemManager::ClearQuery();
}

int TARU_FJM_TaxItemManagerCCZRSD::SaveObject(IARU_FJM_TaxItem* item, const std::string& params) {
    const int result = TARU_FJM_TaxItemManager::SaveObject(item, params);
    if (result == 0) MarkTotalsStale();
    return result;
}

int TARU_FJM_TaxItemManagerCCZRSD::DoSaveObjects(IARU_FJM_TaxItems* items, const std::string& params,
                                                 IProgressView* progress) {
    const int result = TARU_FJM_TaxItemManager::DoSaveObjects(items, params, progress);
    if (result == 0) MarkTotalsStale();
    return result;
}

void TARU_FJM_TaxItemManagerCCZRSD::MarkTotalsStale() {
    for (TCachedTotal& t : FTotals) t.Month.clear();
}

int TARU_FJM_TaxItemManagerCCZRSD::GetTotalRS() { return int(Total(kRS).Raw() / Currency::Scale); }

Currency TARU_FJM_TaxItemManagerCCZRSD::Total(TTotal which) {
    const std::string month = GetFJMPublic().GetSDYF();
    TCachedTotal& t = FTotals[which];
    if (t.Month.empty() || t.Month != month) QueryTotal(which, month);
    return t.Value;
}

int TARU_FJM_TaxItemManagerCCZRSD::QueryTotal(TTotal which, const std::string& month) {
    static const char* const kSQL[kTotals] = {
        "Select Count(NsrId) as CountRS from (Select distinct NsrId From %s Where KJYWRID=%d And SDYF=%q %s) t",
        "Select (Sum(SREHS)+0.0) as SunSRE From %s Where KJYWRID=%d And SDYF=%q %s",
        "Select (Sum(YNSE)+0.0) as SunYNSE From %s Where KJYWRID=%d And SDYF=%q %s",
        "Select (Sum(YBTSE)+0.0) as SunYBTSE From %s Where KJYWRID=%d And SDYF=%q %s",
        "Select (Sum(YKJSE)+0.0) as SunYKJSE From %s Where KJYWRID=%d And SDYF=%q %s",
        "Select (Sum(YINGKJSE)+0.0) as SunYINGKJSE From %s Where KJYWRID=%d And SDYF=%q %s",
    };
    const std::string method = Method("QueryTotal");
    TCachedTotal& t = FTotals[which];
    t.Value = Currency();
    try {
        ++FQueries;
        std::string codes;
        for (const std::string& c : FCodes) codes += (codes.empty() ? "" : ",") + QuotedSQL(c);
        const std::string filter = FCodes.size() == 1 ? " AND SDXM = " + codes : " AND SDXM IN (" + codes + ")";
        const std::string sql = FormatSQL(kSQL[which], {GetTableName(), AgentID(), month, filter});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            LogSQLError(sql, query->GetLastError(), method);
            FErrorInfo->SetError(1000002, which == kRS ? "查询人数信息出错！" : "查询收入信息出错！");
            return -1;
        }
        IPtr<IDBValue> v = query->GetFields()->GetField(0);
        t.Value = v->IsNull() ? Currency() : v->AsCurrency();
        query->Close();
        t.Month = month;
        return 0;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

}  // namespace kv
