// Loading of the income rows: the WHERE and LOAD statements of a condition,
// the row loop, the in-memory query, and the staff lookups and filters.
#include <unordered_set>

#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_IncomeQuery.h"
#include "f_VarConstIntf.h"

namespace kv {

int TARU_YKYJ_TaxItemManager::DoGetWhereSQL(std::string& where, const std::string&,
                                            IARU_YKYJ_TaxQueryCondition* c, bool& joinNsr) {
    where = StaffWhereSQL(*c, joinNsr) + RecordWhereSQL(IncomeCriteriaOf(*c));
    if (!c->GetSDXM().empty())
        where += " AND SDXM = " + QuotedSQL(c->GetSDXM());
    else
        where += " " + GetExtraWhereSQL();
    if (!FSingleRowPerPerson && !c->GetWYID().empty()) where += " AND t.WYID = " + QuotedSQL(c->GetWYID());
    return 0;
}

int TARU_YKYJ_TaxItemManager::DoGetLoadSQL(std::string& sql, const std::string& params,
                                           IARU_YKYJ_TaxQueryCondition* condition) {
    sql.clear();
    std::string where;
    bool joinNsr = false;
    if (DoGetWhereSQL(where, params, condition, joinNsr) != 0) return -1;
    sql = IncomeLoadSQL(GetTableName(), AgentID(), where, joinNsr);
    return 0;
}

int TARU_YKYJ_TaxItemManager::LoadObjects(IPtr<IARU_YKYJ_TaxItems>& items, bool clear, bool checkNsr,
                                          IARU_YKYJ_TaxQueryCondition* condition, IProgressView* progress,
                                          IARU_YKYJ_TaxItems* failedItems) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.LoadObjects");
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        if (!items) items = NewTaxItems();
        return DoLoadObjects(items.get(), clear, checkNsr, condition, view.get(), failedItems);
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.LoadObjects", e);
    }
}

int TARU_YKYJ_TaxItemManager::DoLoadObjects(IARU_YKYJ_TaxItems* items, bool clear, bool checkNsr,
                                            IARU_YKYJ_TaxQueryCondition* condition, IProgressView* progress,
                                            IARU_YKYJ_TaxItems* failedItems) {
    if (clear) items->Clear();
    IPtr<IARU_YKYJ_TaxQueryCondition> cond = condition ? IPtr<IARU_YKYJ_TaxQueryCondition>(condition)
                                                       : NewQueryCondition();
    TProgressGuard finish{progress};
    progress->Start("正在查询[" + GetCaption() + "]数据，请稍等", 100, "进度");
    std::string sql;
    if (DoGetLoadSQL(sql, "", cond.get()) != 0) return -1;
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogSQLError(sql, query->GetLastError(), "TARU_YKYJ_TaxItemManager.DoLoadObjects");
        FErrorInfo->SetError(2002007, "查询数据库信息失败！");
        return -1;
    }
    // The staff list of the register, for rows loaded without a staff check.
    IPtr<INsrItems> staff;
    if (!checkNsr) {
        std::string failure;
        IPtr<ITaxNsrManager> manager = GetTaxNsrManager();
        if (manager) manager->TryGetNsrItems(staff, failure);
    }
    IPtr<IDBFields> fields = query->GetFields();
    const int fieldCount = fields->Count();
    std::vector<std::string> names(static_cast<size_t>(fieldCount));
    std::vector<int> columns(static_cast<size_t>(fieldCount));
    int sdxmField = -1, nsridField = -1;
    for (int f = 0; f < fieldCount; ++f) {
        names[size_t(f)] = fields->FieldName(f);
        columns[size_t(f)] = DoFindLoadColumn(names[size_t(f)]);
        if (SameText(names[size_t(f)], "SDXM")) sdxmField = f;
        if (SameText(names[size_t(f)], "NSRID")) nsridField = f;
    }
    TFJKCParts sharedParts;
    int row = 0;
    for (; !query->Eof(); query->Next(), ++row) {
        progress->SetPosition(row);
        const std::string sdxm = sdxmField >= 0 ? fields->GetField(sdxmField)->GetAsString() : std::string();
        if (sdxm.empty()) {
            LogDebug(FErrorInfo->GetErrorMsg());
            continue;
        }
        IPtr<IARU_YKYJ_TaxItem> item;
        if (NewTaxItem(item, sdxm) != 0) {
            LogDebug(FErrorInfo->GetErrorMsg());
            FErrorInfo->Clear();
            continue;
        }
        for (int f = 0; f < fieldCount; ++f)
            if (f != nsridField) DoLoadFieldValue(names[size_t(f)], columns[size_t(f)], fields->GetField(f).get(), item.get());
        if (auto* record = dynamic_cast<TARU_YKYJ_TaxItem*>(item->GetObject())) record->ShareParts(sharedParts);
        const std::string nsrid = nsridField >= 0 ? fields->GetField(nsridField)->GetAsString() : std::string();
        if (checkNsr) {
            if (DoUpdateNsrInfo(nsrid, item.get(), true, 0, -1) != 0) {
                // A row set aside keeps its key: the check list deletes it by that key.
                item->SetNSRID(nsrid);
                if (failedItems) failedItems->AddTaxItem(item.get());
                continue;
            }
        } else {
            item->SetNSRID(nsrid);
            const int index = staff ? staff->IndexOfNSRID(nsrid) : -1;
            item->SetNsr(index >= 0 ? staff->GetNsrItem(index).get() : nullptr);
        }
        items->AddTaxItem(item.get());
    }
    query->Close();
    return 0;
}

int TARU_YKYJ_TaxItemManager::LoadExistData(IARU_YKYJ_TaxItem* item, bool& exists) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.LoadExistData");
    exists = false;
    try {
        IPtr<IARU_YKYJ_TaxQueryCondition> c = NewQueryCondition();
        c->SetNSRID(item->GetNSRID());
        c->SetSDXM(item->GetSDXM());
        c->SetWYID(item->GetWYID());
        c->SetPreciseQuery(true);
        IPtr<IARU_YKYJ_TaxItems> found = NewTaxItems();
        if (LoadObjects(found, true, false, c.get(), nullptr, nullptr) != 0) {
            FErrorInfo->SetError(2002035, Format("查询纳税人[%s]证件号码[%s]的[%s]相关信息出错。",
                                                 {item->GetXM(), item->GetZZHM(), GetCaption()}));
            return -1;
        }
        if (found->GetCount() > 0) {
            IPtr<IARU_YKYJ_TaxItem> stored = found->GetTaxItem(0);
            stored->SetNsr(item->GetNsr().get());
            item->AssignFrom(stored.get());
            exists = true;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.LoadExistData", e);
    }
}

// ===== In-memory query ======================================================================

int TARU_YKYJ_TaxItemManager::QueryObjects(IPtr<IARU_YKYJ_TaxItems>& result, IARU_YKYJ_TaxItems* source, bool, bool,
                                           IARU_YKYJ_TaxQueryCondition* condition, IProgressView*) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.QueryObjects");
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        if (!result) result = NewTaxItems();
        if (!source) return 0;
        IPtr<IARU_YKYJ_TaxQueryCondition> c = condition ? IPtr<IARU_YKYJ_TaxQueryCondition>(condition)
                                                        : NewQueryCondition();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
        const std::string foreign = zzlx ? zzlx->GetOtherZZLXCodeSQL(",", "'") : std::string();
        const TIncomeCriteria criteria = IncomeCriteriaOf(*c);
        const TForeignTest isForeign = [&](INsrItem& nsr) {
            return foreign.find("'" + nsr.GetZZLX() + "'") != std::string::npos;
        };
        for (int i = 0; i < source->GetCount(); ++i) {
            IPtr<IARU_YKYJ_TaxItem> item = source->GetTaxItem(i);
            if (item && IncomeRecordMatches(*item, *c, criteria, *funcs, isForeign)) result->AddTaxItem(item.get());
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.QueryObjects", e);
    }
}

// ===== Staff ================================================================================

IPtr<INsrItems> TARU_YKYJ_TaxItemManager::GetNsrItems() {
    if (!FNsrItems || FNsrItems->GetCount() == 0) {
        if (DoQueryNsrInfos("", FNsrItems, true) != 0) LogError("[QueryNsrInfos]" + FErrorInfo->GetErrorMsg());
    }
    return FNsrItems;
}

int TARU_YKYJ_TaxItemManager::QueryNsrInfos(const std::string& params, IPtr<INsrItems>& nsrItems) {
    return DoQueryNsrInfos(params, nsrItems, false);
}

int TARU_YKYJ_TaxItemManager::DoQueryNsrInfos(const std::string& params, IPtr<INsrItems>& nsrItems,
                                              bool processMessages) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.DoQueryNsrInfos");
    try {
        FErrorInfo->Clear();
        IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
        if (!staff) throw Exception("创建纳税人管理接口失败！");
        if (!nsrItems) nsrItems = staff->NewNsrItems();
        nsrItems->Clear();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        TTaxItemEnv& env = TaxItemEnv();
        const bool earlier = env.BusinessSDYF() < env.BusinessKJYF();
        IPtr<INsrQueryCondition> c = staff->NewQueryCondition();
        const std::string special = GetCodeDictService()->GetZZLXCodeDict()->GetDM50();
        const bool listedGroup = agent && agent->GetSFSS() && funcs->GetParamValue(params, "ZZLX") == special;
        if (listedGroup) {
            c->SetZZLX(special);
            c->SetNSRZT(earlier ? -1 : 0);
        } else {
            c->SetPreciseQuery(funcs->GetParamValue(params, "QUERYMATCH") == "PRECISE");
            if (funcs->HasParam(params, "ADVANCE")) c->SetHasAdvOption(funcs->GetParamValue(params, "ADVANCE") == "TRUE");
            LogDebugFmt("纳税人过滤条件:%s", {params});
            for (auto [key, set] : {std::pair{"GH", &INsrQueryCondition::SetGH}, std::pair{"XM", &INsrQueryCondition::SetXM},
                                    std::pair{"ZZLX", &INsrQueryCondition::SetZZLX},
                                    std::pair{"ZZHM", &INsrQueryCondition::SetZZHM},
                                    std::pair{"GJ", &INsrQueryCondition::SetGJ}})
                if (funcs->HasParam(params, key)) (c.get()->*set)(funcs->GetParamValue(params, key));
            c->SetNSRZT(funcs->HasParam(params, "NSRZT") ? StrToIntDef(funcs->GetParamValue(params, "NSRZT"), 0)
                                                         : (earlier ? -1 : 0));
            if (funcs->HasParam(params, "SFGY")) c->SetSFGY(StrToIntDef(funcs->GetParamValue(params, "SFGY"), -1));
            if (funcs->HasParam(params, "SFGDTZZ"))
                c->SetSFGDTZZ(uint8_t(StrToIntDef(funcs->GetParamValue(params, "SFGDTZZ"), 255)));
            if (funcs->HasParam(params, "SFCJLSGL"))
                c->SetSFCJLSGL(uint8_t(StrToIntDef(funcs->GetParamValue(params, "SFCJLSGL"), 255)));
            if (funcs->HasParam(params, "SFWJR"))
                c->SetSFWJR(uint8_t(StrToIntDef(funcs->GetParamValue(params, "SFWJR"), 255)));
        }
        if (staff->LoadObjects(nsrItems.get(), true, c.get(), nullptr) != 0) {
            FErrorInfo->Assign(staff->GetLastError().get());
            return -1;
        }
        if (!listedGroup) {
            std::string prop;
            for (int i = nsrItems->GetCount() - 1; i >= 0; --i) {
                if (DoFilterNsr(nsrItems->GetNsrItem(i).get(), prop, nullptr) != 0) nsrItems->Delete(i);
                (void)processMessages;
            }
            FErrorInfo->Clear();
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.DoQueryNsrInfos", e);
    }
}

int TARU_YKYJ_TaxItemManager::DoFilterNsr(INsrItem* nsr, std::string& propName, IARU_YKYJ_TaxItem*) {
    if (!nsr) return 0;
    TTaxItemEnv& env = TaxItemEnv();
    const std::string sdyf = env.BusinessSDYF();
    if (sdyf < env.BusinessKJYF()) {
        if (sdyf >= "202007" && nsr->GetRZSGLX() == EmploymentCodeNumber(env.EmploymentCodes().Intern)) {
            propName = "SFGY";
            FErrorInfo->SetError(1, "任职受雇从业类型【实习学生】不允许填写" + GetCaption());
            return -1;
        }
    } else if (nsr->GetNSRZT() != 0) {
        propName = "NSRZT";
        FErrorInfo->SetError(2002023, "状态不能为[非正常]。");
        return -1;
    }
    return 0;
}

int TARU_YKYJ_TaxItemManager::UpdateNsrInfo(const std::string& key, IARU_YKYJ_TaxItem* item, bool byNsrid,
                                            int reserved, int rowNo) {
    try {
        FErrorInfo->Clear();
        return DoUpdateNsrInfo(key, item, byNsrid, reserved, rowNo) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.UpdateNsrInfo", e);
    }
}

int TARU_YKYJ_TaxItemManager::DoUpdateNsrInfo(const std::string& key, IARU_YKYJ_TaxItem* item, bool byNsrid, int,
                                              int rowNo) {
    const std::string row = IntToStr(rowNo);
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    int index = -1;
    std::string zzhm;
    if (byNsrid) {
        index = staff->IndexOfNSRID(key);
    } else {
        const size_t sep = key.find('_');
        const std::string zzlx = sep == std::string::npos ? key : key.substr(0, sep);
        zzhm = sep == std::string::npos ? std::string() : key.substr(sep + 1);
        if (zzlx.empty() || zzhm.empty()) {
            // An imported row without an ID number is reported on the number.
            const char* msg = "证件类型[或证件号码]不符合校验规则，请检查。";
            FErrorInfo->SetError(2002046, msg);
            item->SetErrorMsg("");
            item->AddVerifyInfo(zzhm.empty() ? "ZZHM" : "ZZLX", msg, row, false, false);
            return -1;
        }
        index = staff->IndexOfZZLXZZHM(zzlx, zzhm);
    }
    if (index < 0) {
        const std::string msg = Format("当前企业没有证件号码为[%s]的人员信息，请检查。", {zzhm});
        FErrorInfo->SetError(2002022, msg);
        item->SetErrorMsg("");
        item->AddVerifyInfo("ZZHM", msg, row, false, false);
        return -1;
    }
    IPtr<INsrItem> nsr = staff->GetNsrItem(index);
    item->SetNSRID(nsr->GetNSRID());
    item->SetNsr(nsr.get());
    std::string prop;
    if (DoFilterNsr(nsr.get(), prop, item) != 0) {
        item->SetErrorMsg("");
        item->AddVerifyInfo("XM", FErrorInfo->GetErrorMsg(), row, false, false);
        return -1;
    }
    return 0;
}

// ===== Persons by option ======================================================================

int TARU_YKYJ_TaxItemManager::GetNsrListFromDB(std::vector<std::string>& list, const std::string& sdyf,
                                               const std::string& extra, IProgressView* progress, bool selector) {
    const std::string month = Trim(sdyf).empty() ? DeclareSDYF() : Trim(sdyf);
    std::string items;
    if (selector) {
        std::string codes;
        items = GetSDXMListText(codes, true) < 2 ? " AND SDXM = " + codes : " AND SDXM IN (" + codes + ")";
    } else {
        items = GetExtraWhereSQL();
    }
    const std::string sql = FormatSQL("SELECT NSRID FROM %s WHERE KJYWRID=%d AND SDYF=%q %s %s",
                                      {GetTableName(), AgentID(), month, items, extra});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        FErrorInfo->SetError(2002025, Format("查询[%s]表[%s]所得月份的明细数据出错。", {GetTableName(), month}));
        return -1;
    }
    for (int i = 1; !query->Eof(); query->Next(), ++i) {
        progress->SetText(Format("正在校验[%s]所得月份的明细数据[%d/%d]，请稍等", {month, i, i}));
        list.push_back(query->GetFields()->GetField(0)->GetAsString());
    }
    query->Close();
    return 0;
}

int TARU_YKYJ_TaxItemManager::LoadNsrByOption(IPtr<INsrItems>& nsrs, bool clear, const std::string& sdyf, int option,
                                              IProgressView* progress, IARU_YKYJ_TaxItems* items) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.LoadNsrByOption");
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        const int result = option == 0 ? DoLoadNsrZeroData(nsrs, clear, sdyf, progress, items)
                                       : SelectStaffByOption(nsrs, clear, sdyf, option, progress, items, "");
        if (result == 0) FErrorInfo->Clear();
        return result;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.LoadNsrByOption", e);
    }
}

int TARU_YKYJ_TaxItemManager::DoLoadNsrZeroData(IPtr<INsrItems>& nsrs, bool clear, const std::string& sdyf,
                                                IProgressView* progress, IARU_YKYJ_TaxItems* items) {
    return SelectStaffByOption(nsrs, clear, sdyf, 0, progress, items, "");
}

int TARU_YKYJ_TaxItemManager::SelectStaffByOption(IPtr<INsrItems>& nsrs, bool clear, const std::string& sdyf,
                                                  int option, IProgressView* progress, IARU_YKYJ_TaxItems* items,
                                                  const std::string& sdxm) {
    static const std::pair<int, const char*> kOptions[] = {
        {0, "]纳税人无记录数据"}, {1, "]纳税人无收入数据"}, {2, "]纳税人有收入数据"}, {5, "]纳税人非正常数据"}};
    const char* text = nullptr;
    for (auto [o, t] : kOptions)
        if (o == option) text = t;
    if (!text) return -1;
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    IPtr<ITaxNsrManager> staffManager = GetTaxNsrManager();
    if (!nsrs) nsrs = staffManager->NewNsrItems();
    if (clear) nsrs->Clear();
    TProgressGuard finish{view.get()};
    view->Start("查询[" + GetCaption() + text, 100, "进度");
    std::vector<std::string> ids;
    if (items) {
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<IARU_YKYJ_TaxItem> item = items->GetTaxItem(i);
            if (sdxm.empty() || item->GetSDXM() == sdxm) ids.push_back(item->GetNSRID());
        }
    } else {
        const char* extra = option == 1 ? "GROUP BY NSRID HAVING SUM(SRE)=0"
                            : option == 2 ? "GROUP BY NSRID HAVING SUM(SRE)<>0"
                            : option == 5 ? "GROUP BY NSRID"
                                          : "";
        const bool selector = option == 5 && (FSDXM == kSDXM_YBLWBC || FSDXM == kSDXM_BXYXYYJ);
        if (GetNsrListFromDB(ids, sdyf, extra, view.get(), selector) != 0) return -1;
    }
    view->SetPosition(50);
    std::unordered_set<std::string> listed;
    for (const std::string& id : ids) listed.insert(UpperCase(id));
    IPtr<INsrItems> staff = staffManager->GetNsrItems();
    std::string prop;
    for (int i = 0; i < staff->GetCount(); ++i) {
        IPtr<INsrItem> nsr = staff->GetNsrItem(i);
        const bool inList = listed.count(UpperCase(nsr->GetNSRID())) > 0;
        bool take = false;
        if (option == 0) take = !inList && DoFilterNsr(nsr.get(), prop, nullptr) == 0;
        else if (option == 5) take = inList && DoFilterNsr(nsr.get(), prop, nullptr) != 0;
        else take = inList;
        if (take) nsrs->AddNsr(nsr.get());
    }
    view->SetPosition(100);
    return 0;
}

}  // namespace kv
