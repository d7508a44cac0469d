// The income-item manager: the query condition, set-up from the column
// file, text access, new rows and the persons of rows. Loading and totals
// are in f_ARU_FLSD_MgrLoad.cpp, saving in f_ARU_FLSD_MgrSave.cpp.
#include "f_ARU_FLSD_MgrImpl.h"

#include <filesystem>

#include "f_ARU_FLSD_Public.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_IncomeQuery.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {

// ===== The query condition ==========================================================

KV_PUBLISH(TARU_FLSD_TaxQueryCondition) { PublishColumns(p); }

void TARU_FLSD_TaxQueryCondition::ResetMonths(std::string& from, std::string& to) {
    from = to = FLSDPublic().GetSDYF();
}

// ===== The manager ==================================================================

KV_PUBLISH(TARU_FLSD_TaxItemManager) {
    using C = TARU_FLSD_TaxItemManager;
    p.Func<std::string>("SDXM", [](const C& c) { return c.FSDXM; });
    p.Func<std::string>("DBTable", [](const C&) { return std::string(kTable); });
    p.Func<bool>("CheckRepeatNsr", [](const C& c) { return c.FCheckRepeatNsr; });
}

TARU_FLSD_TaxItemManager::TARU_FLSD_TaxItemManager()
    : FLastError(NewModuleErrorInfo()), FColunms(CreateColumnInfos()), FPageInfo(CreatePageInfo()) {
    FQueryCondition = NewQueryCondition(0);
    FPageTaxItems = NewTaxItems();
}

int TARU_FLSD_TaxItemManager::Failed(const char* operation, const std::exception& e) {
    LogMethodError(operation, e);
    FLastError->SetError(1000001, std::string("[") + operation + "]" + e.what());
    return -1;
}

IPtr<IARU_FLSD_TaxItems> TARU_FLSD_TaxItemManager::GetTaxItems() {
    return FTaxItems ? IPtr<IARU_FLSD_TaxItems>(FTaxItems.get()) : nullptr;
}

IPtr<IARU_FLSD_TaxItems> TARU_FLSD_TaxItemManager::NewTaxItems() {
    IPtr<TARU_FLSD_TaxItems> items = New<TARU_FLSD_TaxItems>();
    items->SetTableName(kTable);
    return items;
}

IPtr<IARU_FLSD_TaxQueryCondition> TARU_FLSD_TaxItemManager::NewQueryCondition(int) {
    IPtr<TARU_FLSD_TaxQueryCondition> c = New<TARU_FLSD_TaxQueryCondition>();
    c->SetSDXM(FSDXM);
    return c;
}

int TARU_FLSD_TaxItemManager::GetSDXMList(std::string& list) {
    list = FSDXM;
    return 1;
}

std::vector<std::string> TARU_FLSD_TaxItemManager::ItemCodes() {
    std::string list;
    if (GetSDXMList(list) == 1 && (list.empty() || list.front() != '\'')) return {list};
    std::vector<std::string> codes;
    for (const std::string& quoted : SplitString(list, ',')) {
        std::string code = quoted;
        if (code.size() >= 2 && code.front() == '\'' && code.back() == '\'') code = code.substr(1, code.size() - 2);
        codes.push_back(code);
    }
    return codes;
}

std::string TARU_FLSD_TaxItemManager::ItemFilterSQL() { return SDXMFilterSQL(ItemCodes()); }

// ---- set-up ---------------------------------------------------------------------------

// "PageSize" of "SysConfig": the user's when it is not 0, else the
// module's, else 1000. A text that is no number raises.
int TARU_FLSD_TaxItemManager::PageSize() {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    auto number = [](const std::string& text) {
        int64_t value = 0;
        if (!TryStrToInt64(Trim(text), value)) throw EConvertError(Format("'%s' is not a valid integer value", {text}));
        return int(value);
    };
    if (const int user = number(app->ReadUserIniValue("SysConfig", "PageSize", "0")); user != 0) return user;
    return number(app->ReadSysConfigValue("SysConfig", "PageSize", "1000"));
}

int TARU_FLSD_TaxItemManager::Init() {
    KV_TRACE("TARU_FLSD_TaxItemManager.Init");
    try {
        FLastError->Clear();
        FInitialized = false;
        if (DoInitColumnInfos() != 0) return -1;
        const int pageSize = PageSize();
        if (!FTaxItems) {
            FTaxItems = New<TARU_FLSD_QueryTaxItems>(FColunms.get(), pageSize);
            FTaxItems->SetTableName(kTable);
            FTaxItems->SetOnNewTaxItem({&NewTaxItemEvent, this});
        }
        if (FPageInfo->Init(FTaxItems.get(), FPageTaxItems.get(), pageSize) != 0) {
            FLastError->Assign(FPageInfo->GetErrorInfo().get());
            return -1;
        }
        MarkTotalsDirty(true);
        if (FNsrInfos) FNsrInfos->Clear();
        FInitialized = true;
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.Init", e);
    }
}

int TARU_FLSD_TaxItemManager::DoInitColumnInfos() {
    FColunms->Clear();
    const std::string stem = GetGlobalSubAppInfo()->GetColumnInfoPath() + GetColumnFileName();
    std::string file;
    for (const char* extension : {".dat", ".xml"}) {
        if (std::error_code ec; std::filesystem::is_regular_file(stem + extension, ec)) {
            file = stem + extension;
            break;
        }
    }
    if (file.empty()) {
        FLastError->SetError(1000003, Format("[%s]的列信息配置不存在，请检查系统环境是否完整。", {GetKindCaption()}));
        return -1;
    }
    if (!FColunms->Init(file)) return -1;
    if (const int at = FColunms->IndexOfPropName("MSXMHJ"); at >= 0) {
        IPtr<IColumnInfo> column = FColunms->GetItem(at);
        column->SetVisible(false);
        column->SetIsImport(false);
        column->SetIsExport(false);
    }
    return 0;
}

// ---- text access ----------------------------------------------------------------------

std::string TARU_FLSD_TaxItemManager::GetTextByCaption(IARU_FLSD_TaxItem* item, const std::string& caption) {
    if (!item || caption.empty()) return {};
    const int at = FColunms->IndexOfCaption(caption);
    return at < 0 ? std::string() : GetTextByColumn(item, at);
}

std::string TARU_FLSD_TaxItemManager::GetTextByPropName(IARU_FLSD_TaxItem* item, const std::string& propName) {
    if (!item || propName.empty()) return {};
    const int at = FColunms->IndexOfPropName(propName);
    return at < 0 ? std::string() : GetTextByColumn(item, at);
}

std::string TARU_FLSD_TaxItemManager::GetTextByColumn(IARU_FLSD_TaxItem* item, int index) {
    try {
        if (!item || index < 0 || index >= FColunms->Count()) return {};
        IPtr<IColumnInfo> column = FColunms->GetItem(index);
        const std::string prop = column->GetPropName();
        if (item->HasProp(prop)) {
            const std::string sdxm = item->GetSDXM(), zzlx = item->GetZZLX();
            IPtr<IZZLXCodeDict> types = GetCodeDictService()->GetZZLXCodeDict();
            const bool special = types && zzlx == types->GetDM50();
            const std::string head = sdxm.substr(0, 2);
            if (special && prop == "ZZLX" && (sdxm == FLSDKindCode(&ISDXMCodeDict::GetDM1001) ||
                                              sdxm == FLSDKindCode(&ISDXMCodeDict::GetDM9901)))
                return {};
            if (special && (prop == "ZZLX" || prop == "ZZHM") && (head == "07" || head == "10")) return {};
            return FormatColumnText(item->GetPropAsTextByName(prop), *column);
        }
        const std::string name = UpperCase(prop);
        if (name == "KJYWRID") return std::to_string(GetGlobalAgentID());
        if (name == "SDYF") return MonthDisplayText(item->GetSDYF());
        if (name == "KJYF") return MonthDisplayText(item->GetKJYF());
        if (name == "GXBZ") return "1";
        if (name == "SFHJ")
            return (item->GetSREHS() - item->GetYBTSE()).Round(2).ToShortString();
        return ColumnDefaultText(column->GetColumnType());
    } catch (const std::exception& e) {
        LogMethodError("TARU_FLSD_TaxItemManager.GetTextByColumn", e);
        return {};
    }
}

std::string TARU_FLSD_TaxItemManager::FormatColumnText(const std::string& text, IColumnInfo& column) {
    const std::string name = UpperCase(column.GetPropName());
    if (name == "ZZHM") {
        IPtr<IZZLXCodeDict> types = GetCodeDictService()->GetZZLXCodeDict();
        return types && text == types->GetHZSBZJHM() ? std::string() : text;
    }
    if (name == "ZZLX") return ZZLXName(text);
    if (name == "SDYF" || name == "KJYF") return MonthDisplayText(text);
    if (name == "SDXM") return SDXMName(text);
    if (name == "CGYFS" || name == "GDYFS") return CGYFSToText(StrToIntDef(text, 0));
    if (name == "SL" || name == "JJBL") return text + "%";
    if (name == "GJ") return GJName(text);
    if (name == "JZLX") return JZLXName(text);
    if (name == "SFTGCCYZPZ") return text == "0" ? "否" : text == "1" ? "是" : text;
    if (column.GetColumnType() == 11) return YesNoDisplayText(text);
    return text;
}

bool TARU_FLSD_TaxItemManager::ParseColumnText(IARU_FLSD_TaxItem& item, IColumnInfo& column, const std::string& text) {
    const std::string prop = column.GetPropName(), name = UpperCase(prop);
    std::string value;
    if (name == "SDYF" || name == "KJYF") value = ParseMonthText(text);
    else if (name == "CGYFS" || name == "GDYFS") value = std::to_string(TextToCGYFS(text));
    else if (name == "SL" || name == "JJBL") value = text.empty() || text.back() != '%' ? text : text.substr(0, text.size() - 1);
    else if (name == "ZZLX") value = ParseZZLXText(text, "");
    else if (name == "SDXM") value = ParseSDXMText(text);
    else if (name == "GJ") value = ParseGJText(text);
    else if (name == "JZLX") value = ParseJZLXText(text);
    else if (column.GetColumnType() == 11) value = ParseYesNoText(text);
    else return false;
    item.SetPropAsTextByName(prop, value);
    return true;
}

bool TARU_FLSD_TaxItemManager::TrySetTextByColumn(IARU_FLSD_TaxItem* item, int index, const std::string& text,
                                                  std::string& failure) {
    try {
        if (!item || index < 0 || index >= FColunms->Count()) return true;
        IPtr<IColumnInfo> column = FColunms->GetItem(index);
        if (!item->HasProp(column->GetPropName())) return true;
        if (!ParseColumnText(*item, *column, text)) item->SetPropAsTextByName(column->GetPropName(), text);
        return true;
    } catch (const std::exception& e) {
        failure = e.what();
        return false;
    }
}

bool TARU_FLSD_TaxItemManager::TrySetTextByCaption(IARU_FLSD_TaxItem* item, const std::string& caption,
                                                   const std::string& text, std::string& failure) {
    return caption.empty() || TrySetTextByColumn(item, FColunms->IndexOfCaption(caption), text, failure);
}

bool TARU_FLSD_TaxItemManager::TrySetTextByPropName(IARU_FLSD_TaxItem* item, const std::string& propName,
                                                    const std::string& text, std::string& failure) {
    return propName.empty() || TrySetTextByColumn(item, FColunms->IndexOfPropName(propName), text, failure);
}

// ---- new rows -------------------------------------------------------------------------

int TARU_FLSD_TaxItemManager::NewTaxItem(IPtr<IARU_FLSD_TaxItem>& item) {
    KV_TRACE("TARU_FLSD_TaxItemManager.NewTaxItem");
    try {
        return NewTaxItemOf(RowItemCode(item ? item->GetSDXM() : FSDXM), item);
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.NewTaxItem", e);
    }
}

std::string TARU_FLSD_TaxItemManager::RowItemCode(const std::string& text) {
    return !SameText(text, FSDXM) && IsKindSDXM(text) ? text : FSDXM;
}

int TARU_FLSD_TaxItemManager::NewTaxItemOf(const std::string& sdxm, IPtr<IARU_FLSD_TaxItem>& item) {
    try {
        IPtr<IARU_FLSD_TaxItem> made;
        if (DoNewTaxItem(made, sdxm) != 0) return -1;
        item = made;
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.NewTaxItem", e);
    }
}

int TARU_FLSD_TaxItemManager::NewTaxItemEvent(void* self, IPtr<IARU_FLSD_TaxItem>& item, const std::string& sdxm,
                                              std::string& errorText, bool updateNsr, const std::string& nsrid) {
    auto* manager = static_cast<TARU_FLSD_TaxItemManager*>(self);
    errorText.clear();
    try {
        if (manager->DoNewTaxItem(item, sdxm) != 0) {
            errorText = manager->FLastError->GetErrorMsg();
            return -1;
        }
        if (updateNsr && manager->DoUpdateNsrInfo(nsrid, *item, true, -1) != 0) item->SetTagValue("ISERROR", "1");
        return 0;
    } catch (const std::exception& e) {
        manager->Failed("TARU_FLSD_TaxItemManager.DoNewTaxItemEvent", e);
        errorText = e.what();
        return -1;
    }
}

int TARU_FLSD_TaxItemManager::DoNewTaxItem(IPtr<IARU_FLSD_TaxItem>& item, const std::string& sdxm) {
    FLastError->Clear();
    IPtr<TARU_FLSD_TaxItem> record = MakeRecord();
    record->SetKJYWRID(GetGlobalAgentID());
    record->SetSDXM(sdxm);
    record->SetSDYF(FLSDPublic().GetSDYF());
    record->SetKJYF(FLSDPublic().GetKJYF());
    record->SetOnGetNsr(&FindTaxItemNsr);
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    if (const std::string sdyf = record->GetSDYF(); FDateMonth != sdyf) {
        FMonthFirst = TDate(funcs->MonthFirstDay(sdyf));
        FMonthLast = TDate(funcs->MonthLastDay(sdyf));
        FDateMonth = sdyf;
    }
    record->SetQSRQ(FMonthFirst);
    record->SetZZRQ(FMonthLast);
    if (IPtr<IJSGSCodeDict> formulas = GetCodeDictService()->GetJSGSCodeDict())
        record->SetSL(formulas->GetDefaultSl(sdxm, record->GetSDYF()) * 100);
    if (FDefaultRowTag.empty()) {
        funcs->SetParamValue(FDefaultRowTag, kTagState, "1");
        funcs->SetParamValue(FDefaultRowTag, kTagEditState, "0");
    }
    record->SetTag(FDefaultRowTag);
    item = record;
    return 0;
}

// ---- the persons of rows ------------------------------------------------------------

int TARU_FLSD_TaxItemManager::UpdateNsrInfo(const std::string& text, IARU_FLSD_TaxItem* item, bool byNsrid, int,
                                            int rowNo) {
    KV_TRACE("TARU_FLSD_TaxItemManager.UpdateNsrInfo");
    try {
        FLastError->Clear();
        if (!item) throw Exception("没有要更新人员信息的记录。");
        return DoUpdateNsrInfo(text, *item, byNsrid, rowNo) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.UpdateNsrInfo", e);
    }
}

void TARU_FLSD_TaxItemManager::PutErrorOnRow(IARU_FLSD_TaxItem& item, const char* field, int rowNo) {
    item.GetLastError()->Assign(FLastError.get());
    item.SetErrorMsg("");
    item.AddVerifyInfo(field, FLastError->GetErrorMsg(), false, std::to_string(rowNo));
}

TARU_FLSD_TaxItemManager::TPseudoPersons TARU_FLSD_TaxItemManager::ReadPseudoPersons() {
    TPseudoPersons pseudo;
    if (IPtr<IZZLXCodeDict> types = GetCodeDictService()->GetZZLXCodeDict()) {
        pseudo.Type = types->GetDM50();
        pseudo.Persons = {{types->GetSSGSGDZKey(), types->GetSSGSGDZJHM(), types->GetSSGSGDZMC()},
                          {types->GetNCXYSKey(), types->GetNCXYSZJHM(), types->GetNCXYSMC()},
                          {types->GetHZSBKey(), types->GetHZSBZJHM(), ""}};
    }
    return pseudo;
}

int TARU_FLSD_TaxItemManager::DoUpdateNsrInfo(const std::string& text, IARU_FLSD_TaxItem& item, bool byNsrid,
                                              int rowNo) {
    KV_TRACE("TARU_FLSD_TaxItemManager.DoUpdateNsrInfo");
    return UpdateRowNsr(text, item, byNsrid, rowNo, ReadPseudoPersons());
}

int TARU_FLSD_TaxItemManager::UpdateRowNsr(const std::string& text, IARU_FLSD_TaxItem& item, bool byNsrid, int rowNo,
                                           const TPseudoPersons& pseudo) {
    // The pseudo persons carry their own data, whatever the agent is.
    for (const TPseudoPerson& p : pseudo.Persons) {
        if (!SameText(text, p.Id)) continue;
        item.SetZZLX(pseudo.Type);
        item.SetZZHM(p.Number);
        item.SetXM(p.Name);
        item.SetNSRID(p.Id);
        return 0;
    }
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    int index = -1;
    std::string zzhm;
    if (byNsrid) {
        index = staff->IndexOfNSRID(text);
    } else {
        const size_t cut = text.find('_');
        const std::string zzlx = cut == std::string::npos ? text : text.substr(0, cut);
        zzhm = cut == std::string::npos ? std::string() : text.substr(cut + 1);
        if (zzlx.empty() || zzhm.empty()) {
            FLastError->SetError(2002046, "证件类型[或证件号码]不符合校验规则，请检查。");
            PutErrorOnRow(item, "ZZLX", rowNo);
            return -1;
        }
        index = staff->IndexOfZZLXZZHM(zzlx, zzhm);
    }
    IPtr<INsrItem> nsr = index >= 0 ? staff->GetNsrItem(index) : nullptr;
    if (!nsr) {
        FLastError->SetError(2002022, Format("当前企业没有证件号码为[%s]的人员信息，请检查。", {byNsrid ? text : zzhm}));
        PutErrorOnRow(item, "ZZHM", rowNo);
        return -1;
    }
    item.SetNsr(nsr.get());
    std::string field;
    if (DoFilterNsr(*nsr, field) != 0) {
        PutErrorOnRow(item, "XM", rowNo);
        return -1;
    }
    return 0;
}

int TARU_FLSD_TaxItemManager::QueryNsrInfos(const std::string& params, IPtr<INsrItems>& staff) {
    KV_TRACE("TARU_FLSD_TaxItemManager.QueryNsrInfos");
    try {
        return DoQueryNsrInfos(params, staff, false);
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.QueryNsrInfos", e);
    }
}

IPtr<INsrItems> TARU_FLSD_TaxItemManager::GetNsrInfos() {
    if ((!FNsrInfos || FNsrInfos->GetCount() == 0) && DoQueryNsrInfos("", FNsrInfos, true) != 0)
        LogError("[QueryNsrInfos]" + FLastError->GetErrorMsg());
    return FNsrInfos;
}

int TARU_FLSD_TaxItemManager::DoQueryNsrInfos(const std::string& params, IPtr<INsrItems>& staff, bool serveMessages) {
    KV_TRACE("TARU_FLSD_TaxItemManager.DoQueryNsrInfos");
    try {
        FLastError->Clear();
        IPtr<ITaxNsrManager> manager = GetTaxNsrManager();
        if (!staff) staff = manager->NewNsrItems();
        staff->Clear();
        IPtr<INsrQueryCondition> c = manager->NewQueryCondition();
        IPtr<IZZLXCodeDict> types = GetCodeDictService()->GetZZLXCodeDict();
        const std::string special = types ? types->GetDM50() : std::string();
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        // A listed company's shareholder group: the special certificates only.
        const bool listedGroup =
            agent && agent->GetSFSS() && SameText(GetBaseFuncs()->GetParamValue(params, "ZZLX"), special);
        if (listedGroup) {
            c->SetZZLX(special);
            c->SetNSRZT(0);
        } else {
            FillStaffCondition(*c, params, FLSDPublic().GetSDYF() < FLSDPublic().GetKJYF());
        }
        if (manager->LoadObjects(staff.get(), true, c.get(), nullptr) != 0) {
            FLastError->Assign(manager->GetLastError().get());
            return -1;
        }
        if (listedGroup) return 0;
        IPtr<IProgressView> view = ProgressViewOrDefault(nullptr);
        std::string field;
        for (int i = staff->GetCount() - 1; i >= 0; --i) {
            if (serveMessages) view->ProcessMessages();
            if (IPtr<INsrItem> nsr = staff->GetNsrItem(i); nsr && DoFilterNsr(*nsr, field) != 0) staff->Delete(i);
        }
        FLastError->Clear();
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.DoQueryNsrInfos", e);
    }
}

int TARU_FLSD_TaxItemManager::DoFilterNsr(INsrItem& nsr, std::string& fieldName) {
    if (nsr.GetNSRZT() != 0 && FLSDPublic().GetSDYF() >= FLSDPublic().GetKJYF()) {
        fieldName = "NSRZT";
        FLastError->SetError(2002023, "状态不能为[非正常]。");
        return -1;
    }
    return 0;
}

// ===== The LGH kind ==================================================================

KV_PUBLISH(TARU_FLSD_TaxItemManagerLGH) {}

int TARU_FLSD_TaxItemManagerLGH::CheckExistSSDYXSYYLJ() {
    KV_TRACE("TARU_FLSD_TaxItemManagerLGH.CheckExistSSDYXSYYLJ");
    try {
        FLastError->Clear();
        IPtr<ISDXMCodeDict> items = GetCodeDictService()->GetSDXMCodeDict();
        const std::string sql = FormatSQL("SELECT COUNT(*) FROM %s WHERE KJYWRID =%d AND SDYF =%q AND SDXM =%q ",
                                          {std::string(kTable), GetGlobalAgentID(), FLSDPublic().GetSDYF(),
                                           items->GetDM0708()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            LogSQLError(sql, query->GetLastError(), "TARU_FLSD_TaxItemManagerLGH.CheckExistSSDYXSYYLJ");
            FLastError->SetError(1000002, kDBOperationFailed);
            return -1;
        }
        const int64_t count = query->GetFields()->GetField(0)->AsInt64();
        query->Close();
        if (count < 1) return 0;
        FLastError->SetError(1, Format("申报数据中存在所得项目【%s】，不能申报。", {items->GetMC0708()}));
        return 5;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FLSD_TaxItemManagerLGH.CheckExistSSDYXSYYLJ", e);
        return -1;
    }
}

IPtr<IARU_FLSD_CalcRun> TARU_FLSD_TaxItemManager::NewCalcRun() { return New<TARU_FLSD_CalcRun>(); }

}  // namespace kv
