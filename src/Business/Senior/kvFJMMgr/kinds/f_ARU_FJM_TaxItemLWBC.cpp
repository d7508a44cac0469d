// Labour remuneration of a non-resident under four sub-items: a fifth for
// expenses, the business development cost of commission income, the
// monthly table less treaty relief; several rows a person and month for
// general and other non-continuous labour, each by its WYID; which
// employment types may have which sub-item.
#include "f_ARU_FJM_LabourIncomeKinds.h"

#include <tuple>
#include <unordered_set>

#include "f_CodeDictIntf.h"
#include "f_IncomeQuery.h"
#include "f_SysConfigIntf.h"
#include "f_TaxItemCommon.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using K = TIncomeColumnKind;

// The rows of insurance and broker commissions, one a person and month.
const TIncomeStatementDef* CommissionStatements() {
    static const TIncomeStatementDef def = LabourStatementDef({{"FY", "FY", K::Money},
                                                               {"YXKCSF", "YXKCSF", K::Money},
                                                               {"ZYCB", "ZYCB", K::Money},
                                                               {"XDJM", "XDJM", K::Money}});
    return &def;
}

// The rows of general and other non-continuous labour, named by WYID too.
const TIncomeStatementDef& ManyRowStatements() {
    static const TIncomeStatementDef def = [] {
        TIncomeStatementDef d = *CommissionStatements();
        d.UpdateKey = {"KJYWRID", "NSRID", "QSRQ", "ZZRQ", "SDYF", "SDXM", "WYID"};
        d.DeleteKey = {"KJYWRID", "NSRID", "SDYF", "SDXM", "WYID"};
        return d;
    }();
    return def;
}

IPtr<IRZSGCYLXCodeDict> EmploymentTypes() { return GetCodeDictService()->GetRZSGCYLXCodeDict(); }

std::string EmploymentName(int32_t type) {
    return EmploymentTypes()->GetNameByCode(IntToStr(int64_t(type))).Text();
}

bool IsType(int32_t type, std::string (IRZSGCYLXCodeDict::*code)()) {
    return IntToStr(int64_t(type)) == (EmploymentTypes().get()->*code)();
}

bool MonthBeforeKJYF() { return GetFJMPublic().GetSDYF() < GetFJMPublic().GetKJYF(); }

}  // namespace

const TLabourItems& TLabourItems::Get() {
    static const TLabourItems items = [] {
        IPtr<ISDXMCodeDict> d = GetCodeDictService()->GetSDXMCodeDict();
        if (!d) return TLabourItems{"0401", "0402", "0403", "0499"};
        return TLabourItems{d->GetDM0401(), d->GetDM0402(), d->GetDM0403(), d->GetDM0499()};
    }();
    return items;
}

bool TLabourItems::Has(const std::string& sdxm) const {
    return sdxm == General || sdxm == Insurance || sdxm == Broker || sdxm == Other;
}

bool TLabourItems::ManyRows(const std::string& sdxm) const { return SameText(sdxm, General) || SameText(sdxm, Other); }

// ===== The record =========================================================================

KV_PUBLISH(TARU_FJM_TaxItemLWBC) {
    using C = TARU_FJM_TaxItemLWBC;
    p.Func<Currency>("FY", [](const C& c) { return LabourExpense(const_cast<C&>(c).GetSRE()); },
                     [](C& c, const Currency& v) { c.FFY = v; });
    p.Prop("YXKCSF", &C::FYXKCSF);
    p.Prop("ZYCB", &C::FZYCB);
}

std::string TARU_FJM_TaxItemLWBC::GetRecordKey() {
    return TLabourItems::Get().ManyRows(GetSDXM()) ? GetWYID() : TARU_FJM_TaxItem::GetRecordKey();
}

int TARU_FJM_TaxItemLWBC::CalcTax_HS(const std::string&) {
    try {
        SetSREHS(GetSRE());
        SetJCFY(Currency());
        FFY = LabourExpense(GetSRE());
        FZYCB = TLabourItems::Get().ManyRows(GetSDXM()) ? Currency() : MulDivRound2(GetSRE() - FFY, 25, 100);
        SetSQKCXMHJ(GetQT() + FYXKCSF + FZYCB);
        SetMSXMHJ(GetZYKCDJZE() + GetSQKCXMHJ() + GetJCFY() + GetMSSD());
        SetYNSSDE(Max(Currency(), GetSRE() - FFY - GetMSXMHJ()));
        Currency rate, quick;
        MonthlyTableRate(GetSDYF(), GetYNSSDE(), rate, quick);
        SetSL(rate);
        SetSSKCS(quick);
        SetYNSE(MulDivRound2(GetYNSSDE(), rate, Currency(100)) - quick);
        SetYINGKJSE(Max(Currency(), GetYNSE() - GetJMSE() - GetXDJM()));
        SetYBTSE(Max(Currency(), GetYNSE() - GetJMSE() - GetXDJM() - GetYKJSE()));
        SetKCJJCXMHJ(GetMSXMHJ() - GetMSSD());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemLWBC.CalcTax_HS", e);
        return -1;
    }
}

void TARU_FJM_TaxItemLWBC::VerifyEmployment(const std::function<void(const char*, const std::string&)>& error) {
    INsrItem* nsr = AttachedNsr();
    if (!nsr || MonthBeforeKJYF()) return;
    const TLabourItems& items = TLabourItems::Get();
    const int32_t type = nsr->GetRZSGLX();
    const bool employee = IsType(type, &IRZSGCYLXCodeDict::GetEmployeeCode);
    const std::string sdxm = GetSDXM();
    if (items.ManyRows(sdxm) && employee)
        error("SDXM", Format("任职受雇从业类型为【%s】不可填写%s、%s。",
                             {"雇员", "一般劳务报酬所得", "其他非连续劳务报酬"}));
    const auto refuse = [&](const char* itemName) {
        error("SDXM", Format("任职受雇从业类型为【%s】不可填写%s。", {EmploymentName(type), itemName}));
    };
    if (sdxm == items.Insurance && (employee || IsType(type, &IRZSGCYLXCodeDict::GetSecuritiesBrokerCode)))
        refuse("保险营销员佣金收入");
    if (sdxm == items.Broker && (employee || IsType(type, &IRZSGCYLXCodeDict::GetInsuranceAgentCode)))
        refuse("证券经纪人佣金收入");
}

int TARU_FJM_TaxItemLWBC::Verify(const std::string& rowId) {
    KV_TRACE("TARU_FJM_TaxItemLWBC.Verify");
    TKindFindings findings(*this, rowId, TARU_FJM_TaxItem::Verify(rowId));
    const auto error = [&](const char* prop, const std::string& msg) { findings.Error(prop, msg); };
    try {
        VerifyEmployment(error);
        if (GetGlobalSysConfig()->GetCanEditLWBCYSBSE() && GetYKJSE() > GetYNSE() - GetJMSE())
            error("YKJSE", "已缴税额不能大于应扣缴税额");
        if (GetMSSD() > GetSRE() - GetFY()) error("MSSD", "免税收入不能大于（收入-费用），请检查。");
        if (GetYNSE() < GetXDJM()) error("XDJM", "协定减免不能大于应纳税额。");
        if (GetYNSE() < GetJMSE() + GetXDJM()) error("JMSE", "协定减免和减免税额的合计不能大于应纳税额。");
        for (const auto& [prop, caption, value] :
             {std::tuple<const char*, const char*, Currency>{"ZYCB", "展业成本", FZYCB},
              {"YXKCSF", "允许扣除的税费", FYXKCSF}}) {
            if (value < Currency()) error(prop, Format("项目[%s]不能小于零！", {caption}));
            if (value > kMaxAmount) error(prop, Format("项目[%s]数据超过了最大范围，请检查！", {caption}));
        }
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemLWBC.Verify", e);
    }
    return findings.Result();
}

int TARU_FJM_TaxItemLWBC::GetSLList(std::string& list, int& defaultIndex) {
    return LabourRateList(KindName(), GetSDYF(), list, defaultIndex);
}

// ===== The manager ======================================================================

KV_PUBLISH(TARU_FJM_TaxItemManagerLWBC) {}

TARU_FJM_TaxItemManagerLWBC::TARU_FJM_TaxItemManagerLWBC()
    : TARU_FJM_TaxItemManager(BuiltLabourKind<TARU_FJM_TaxItemLWBC>("LWBC", &CommissionStatements)) {
    try {
        IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict();
        FSDXM = dict ? dict->GetDM0400() : std::string("0400");
    } catch (const std::exception& e) {
        LogMethodError(Method("Create").c_str(), e);
    }
}

TARU_FJM_TaxItemManagerLWBC::~TARU_FJM_TaxItemManagerLWBC() = default;

std::vector<std::string> TARU_FJM_TaxItemManagerLWBC::GetSDXMFilter() {
    const TLabourItems& items = TLabourItems::Get();
    return {items.General, items.Insurance, items.Broker, items.Other};
}

bool TARU_FJM_TaxItemManagerLWBC::CanNewTaxItem(std::string& sdxm) {
    if (sdxm.empty() || SameText(sdxm, FSDXM)) sdxm = TLabourItems::Get().General;
    return true;
}

int TARU_FJM_TaxItemManagerLWBC::DoGetSQL(std::string& sql, IARU_FJM_TaxItem* item,
                                          const TIncomeRowStatement*& binder) {
    if (TARU_FJM_TaxItemManager::DoGetSQL(sql, item, binder) != 0) return -1;
    const std::string saveType = item->GetTagValue(kTagSaveType);
    if (saveType == "INSERT" || !TLabourItems::Get().ManyRows(item->GetSDXM())) return 0;
    if (!FRowStatements) {
        IPtr<IARU_FJM_TaxItem> prototype = FKind.ItemClass();
        FRowStatements = std::make_unique<TIncomeRowStatements>(ManyRowStatements(), *prototype->GetObject());
    }
    binder = FRowStatements->ForSaveType(saveType);
    sql = binder->SQL();
    return 0;
}

int TARU_FJM_TaxItemManagerLWBC::DoFilterLoadedList(IARU_FJM_TaxItem* item, IARU_FJM_TaxItems* found,
                                                    bool& exists) {
    exists = false;
    if (!found || found->GetCount() == 0) return 0;
    const TLabourItems& items = TLabourItems::Get();
    if (!item || !items.Has(item->GetSDXM())) {
        FErrorInfo->SetError(1, item ? Format("【%s】不是有效的劳务报酬所得代码。", {item->GetSDXM()})
                                     : std::string("未指定待查询数据的所得项目代码。"));
        return -1;
    }
    const bool byWYID = items.ManyRows(item->GetSDXM());
    for (int i = 0; i < found->GetCount(); ++i) {
        IPtr<IARU_FJM_TaxItem> stored = found->GetTaxItem(i);
        if (stored->GetSDXM() != item->GetSDXM() || (byWYID && stored->GetWYID() != item->GetWYID())) continue;
        item->AssignFrom(stored.get());
        exists = true;
        return 0;
    }
    return 0;
}

int TARU_FJM_TaxItemManagerLWBC::DoFilterNsr(INsrItem* nsr, std::string& propName, IARU_FJM_TaxItem* item) {
    const std::string method = Method("DoFilterNsr");
    try {
        if (TARU_FJM_TaxItemManager::DoFilterNsr(nsr, propName, item) != 0) return -1;
        if (!nsr || TARU_FJM_TaxItemManager::MonthBeforeKJYF()) return 0;
        const int32_t type = nsr->GetRZSGLX();
        if (IsType(type, &IRZSGCYLXCodeDict::GetEmployeeCode)) {
            propName = "SFGY";
            FErrorInfo->SetError(2002027, "雇员不允许填写劳务报酬所得");
            return -1;
        }
        if (!item) return 0;
        const TLabourItems& items = TLabourItems::Get();
        const bool refused =
            (item->GetSDXM() == items.Insurance && IsType(type, &IRZSGCYLXCodeDict::GetSecuritiesBrokerCode)) ||
            (item->GetSDXM() == items.Broker && IsType(type, &IRZSGCYLXCodeDict::GetInsuranceAgentCode));
        if (!refused) return 0;
        propName = "SDXM";
        FErrorInfo->SetError(2002027, Format("【人员信息采集】中人员的任职受雇从业类型为[%s]不允许填写该所得项目",
                                             {EmploymentName(type)}));
        return -1;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_FJM_TaxItemManagerLWBC::LoadNsrByOption(IPtr<INsrItems>& list, bool clear, IARU_FJM_TaxItems* records,
                                                 IProgressView* progress, int option, const std::string& month) {
    if (option != 5) return TARU_FJM_TaxItemManager::LoadNsrByOption(list, clear, records, progress, option, month);
    const std::string method = Method("DoLoadNsrUnNormal");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        return DoLoadNsrUnNormal(list, clear, records, progress);
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_FJM_TaxItemManagerLWBC::DoLoadNsrUnNormal(IPtr<INsrItems>& list, bool clear, IARU_FJM_TaxItems* records,
                                                   IProgressView* progress) {
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    if (!list) list = GetTaxNsrManager()->NewNsrItems();
    if (clear) list->Clear();
    TProgressScope scope(*view, "查询[" + GetCaption() + "]纳税人非正常数据", 100, "进度");
    IPtr<IARU_FJM_TaxItems> rows(records);
    if (!rows && LoadObjects(rows, true, nullptr, view.get(), nullptr, false) != 0) return -1;
    const int count = rows ? rows->GetCount() : 0;
    std::unordered_set<std::string> listed;
    int shown = -1;
    for (int i = 0; i < count; ++i) {
        IPtr<IARU_FJM_TaxItem> row = rows->GetTaxItem(i);
        IPtr<INsrItem> nsr = row->GetNsr();
        std::string prop;
        if (nsr && DoFilterNsr(nsr.get(), prop, row.get()) != 0 && listed.insert(UpperCase(nsr->GetNSRID())).second)
            list->AddNsr(nsr.get());
        const int position = 50 + (i + 1) * 50 / count;
        if (position != shown) {
            view->SetPosition(shown = position);
            view->ProcessMessages();
        }
    }
    FErrorInfo->Clear();
    return 0;
}

}  // namespace kv
