// The persons of a kind: who may have non-resident income this month, the
// staff query of a parameter text and its cache, the persons listed by
// their rows of a month, and the person of an imported or loaded record.
#include "f_ARU_FJM_MgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_IncomeQuery.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

IPtr<ITaxNsrManager> StaffManager() {
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    if (!staff) throw Exception("创建纳税人管理接口失败！");
    return staff;
}

IPtr<IZZLXCodeDict> ZZLXDict() {
    IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
    if (!zzlx) throw Exception("创建证件类型代码字典失败！");
    return zzlx;
}

}  // namespace

bool TARU_FJM_TaxItemManager::MonthBeforeKJYF() {
    IPtr<ISystemBusinessInfo> months = GetGlobalSystemBusinessInfo();
    return months->GetSDYF() < months->GetKJYF();
}

int TARU_FJM_TaxItemManager::DoFilterNsr(INsrItem* nsr, std::string& propName, IARU_FJM_TaxItem*) {
    if (!nsr) return 0;
    if (nsr->GetNSRZT() != 0 && !MonthBeforeKJYF()) {
        propName = "NSRZT";
        FErrorInfo->SetError(2002023, "状态不能为[非正常]。");
        return -1;
    }
    if (!nsr->CanHaveFJMIncome()) {
        propName = "ZZLX";
        FErrorInfo->SetError(2002033, "证件类型是身份证的人员不支持非居民所得的填写");
        return -1;
    }
    return 0;
}

// ===== The staff query ======================================================================

int TARU_FJM_TaxItemManager::QueryNsrInfos(const std::string& params, IPtr<INsrItems>& list) {
    return DoQueryNsrInfos(params, list);
}

IPtr<INsrItems> TARU_FJM_TaxItemManager::GetNsrInfos() {
    if ((!FNsrInfos || FNsrInfos->GetCount() == 0) && DoQueryNsrInfos("", FNsrInfos) != 0)
        LogError("[" + Method("GetNsrInfos") + "]" + FErrorInfo->GetErrorMsg());
    return FNsrInfos;
}

int TARU_FJM_TaxItemManager::DoQueryNsrInfos(const std::string& params, IPtr<INsrItems>& list) {
    const std::string method = Method("DoQueryNsrInfos");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        IPtr<ITaxNsrManager> staff = StaffManager();
        if (!list) list = staff->NewNsrItems();
        list->Clear();
        IPtr<INsrQueryCondition> c = staff->NewQueryCondition();
        const std::string pseudoType = ZZLXDict()->GetDM50();
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        const bool pseudo =
            agent && agent->GetSFSS() && SameText(GetBaseFuncs()->GetParamValue(params, "ZZLX"), pseudoType);
        if (pseudo) {
            c->SetZZLX(pseudoType);
            c->SetNSRZT(0);
        } else {
            FillStaffCondition(*c, params, MonthBeforeKJYF());
        }
        if (staff->LoadObjects(list.get(), true, c.get(), nullptr) != 0) {
            FErrorInfo->Assign(staff->GetLastError().get());
            return -1;
        }
        if (pseudo) return 0;
        // Only those who may have the kind stay, in their order.
        std::vector<IPtr<INsrItem>> kept;
        std::string prop;
        for (int i = 0; i < list->GetCount(); ++i) {
            IPtr<INsrItem> nsr = list->GetNsrItem(i);
            if (DoFilterNsr(nsr.get(), prop, nullptr) == 0) kept.push_back(nsr);
        }
        if (int(kept.size()) != list->GetCount()) {
            list->Clear();
            for (const IPtr<INsrItem>& nsr : kept) list->AddNsr(nsr.get());
        }
        FErrorInfo->Clear();
        return 0;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

// ===== Persons by their rows ================================================================

int TARU_FJM_TaxItemManager::LoadNsrByOption(IPtr<INsrItems>& list, bool clear, IARU_FJM_TaxItems* records,
                                             IProgressView* progress, int option, const std::string& month) {
    const std::string method = Method("LoadNsrByOption");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        const TNsrOption* o = FindNsrOption(option);
        if (!o) {
            FErrorInfo->SetError(1, Format("不支持的人员查询选项[%d]。", {option}));
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        IPtr<ITaxNsrManager> staff = StaffManager();
        if (!list) list = staff->NewNsrItems();
        if (clear) list->Clear();
        TProgressScope scope(*view, "查询[" + GetCaption() + o->Text, 100, "进度");
        std::unordered_set<std::string> ids;
        if (records) {
            for (int i = 0; i < records->GetCount(); ++i) ids.insert(UpperCase(records->GetTaxItem(i)->GetNSRID()));
        } else {
            const std::string m = Trim(month).empty() ? GetFJMPublic().GetSDYF() : Trim(month);
            std::string failure;
            if (!IncomeNsrIdsOfMonth(GetTableName(), AgentID(), m, SDXMFilterSQL(GetSDXMFilter()), o->Tail, *view, ids,
                                     failure)) {
                FErrorInfo->SetError(2002025, Format("查询[%s]表[%s]所得月份的明细数据出错。", {GetTableName(), m}));
                return -1;
            }
        }
        std::string prop;
        const auto accepted = [&](INsrItem& nsr) { return DoFilterNsr(&nsr, prop, nullptr) == 0; };
        SelectNsrByOption(option, *staff->GetNsrItems(), ids, accepted, *list, *view);
        FErrorInfo->Clear();
        return 0;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

// ===== The person of a record ===============================================================

int TARU_FJM_TaxItemManager::UpdateNsrInfo(const std::string& key, IARU_FJM_TaxItem* item, int rowNo, int reserved,
                                           int lookupKind) {
    const std::string method = Method("UpdateNsrInfo");
    try {
        FErrorInfo->Clear();
        if (!item) throw Exception("没有要查找人员的记录。");
        return DoUpdateNsrInfo(key, item, rowNo, reserved, lookupKind) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

TARU_FJM_TaxItemManager::TPseudoPersons TARU_FJM_TaxItemManager::ReadPseudoPersons() {
    IPtr<IZZLXCodeDict> zzlx = ZZLXDict();
    TPseudoPersons pseudo;
    pseudo.Type = zzlx->GetDM50();
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (agent && agent->GetSFSS())
        pseudo.Persons.push_back({zzlx->GetSSGSGDZKey(), zzlx->GetSSGSGDZJHM(), zzlx->GetSSGSGDZMC()});
    pseudo.Persons.push_back({zzlx->GetNCXYSKey(), zzlx->GetNCXYSZJHM(), zzlx->GetNCXYSMC()});
    pseudo.Persons.push_back({zzlx->GetHZSBKey(), zzlx->GetHZSBZJHM(), zzlx->GetHZSBMC()});
    return pseudo;
}

int TARU_FJM_TaxItemManager::DoUpdateNsrInfo(const std::string& key, IARU_FJM_TaxItem* item, int rowNo, int,
                                             int lookupKind) {
    return UpdateRowNsr(key, item, rowNo, lookupKind, ReadPseudoPersons());
}

int TARU_FJM_TaxItemManager::UpdateRowNsr(const std::string& key, IARU_FJM_TaxItem* item, int rowNo, int lookupKind,
                                          const TPseudoPersons& pseudo) {
    for (const TPseudoPerson& p : pseudo.Persons) {
        if (!SameText(key, p.NSRID)) continue;
        item->SetNSRID(p.NSRID);
        item->SetZZLX(pseudo.Type);
        item->SetZZHM(p.ZZHM);
        item->SetXM(p.XM);
        return 0;
    }
    auto refuse = [&](const char* prop, int code, const std::string& msg) {
        FErrorInfo->SetError(code, msg);
        item->AddVerifyInfo(prop, msg, false, IntToStr(int64_t(rowNo)));
        return -1;
    };
    IPtr<INsrItems> staff = StaffManager()->GetNsrItems();
    int index = -1;
    std::string zzhm;
    if (lookupKind == 0) {
        const size_t sep = key.find('_');
        const std::string type = sep == std::string::npos ? key : key.substr(0, sep);
        zzhm = sep == std::string::npos ? std::string() : key.substr(sep + 1);
        if (type.empty() || zzhm.empty()) return refuse("ZZLX", 1, "证件类型[或证件号码]不符合校验规则，请检查。");
        index = staff->IndexOfZZLXZZHM(type, zzhm);
    } else {
        index = staff->IndexOfNSRID(key);
    }
    if (index < 0) {
        if (lookupKind != 0) zzhm = item->GetZZHM().empty() ? key : item->GetZZHM();
        return refuse("ZZHM", 2002022, Format("当前企业没有证件号码为[%s]的人员信息，请检查。", {zzhm}));
    }
    IPtr<INsrItem> nsr = staff->GetNsrItem(index);
    item->SetNSRID(nsr->GetNSRID());
    item->SetNsr(nsr.get());
    std::string prop;
    if (DoFilterNsr(nsr.get(), prop, item) != 0) return refuse("XM", FErrorInfo->GetErrorCode(), FErrorInfo->GetErrorMsg());
    return 0;
}

int TARU_FJM_TaxItemManager::UpdateTaxItemBasicData(IARU_FJM_TaxItems* items, const std::string& data, bool flag) {
    const std::string method = Method("UpdateTaxItemBasicData");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        return DoUpdateTaxItemBasicData(items, data, flag);
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

}  // namespace kv
