// The FJM income-item manager base: set-up, new records, texts of cells and
// the totals of the kind's sub-table row.
#include "f_ARU_FJM_MgrImpl.h"

#include <filesystem>
#include <string_view>
#include <unordered_map>

#include "f_BaseFuncsIntf.h"
#include "f_IncomeExcel.h"
#include "f_VarConstIntf.h"

namespace kv {

KV_PUBLISH(TARU_FJM_TaxItemManager) {}

TARU_FJM_TaxItemManager::TARU_FJM_TaxItemManager(const TFJMKindDef& kind)
    : FKind(kind),
      FColumnInfos(CreateColumnInfos()),
      FPageInfo(CreatePageInfo()),
      FErrorInfo(NewModuleErrorInfo()),
      FNsrUnique(kind.NsrUnique) {
    try {
        IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict();
        if (dict && kind.Code) FSDXM = (dict.get()->*kind.Code)();
        if (IPtr<ITaxNsrManager> staff = GetTaxNsrManager()) FNsrInfos = staff->NewNsrItems();
    } catch (const std::exception& e) {
        LogMethodError(Method("Create").c_str(), e);
    }
    FQueryCondition = NewQueryCondition();
    FPageItems = NewTaxItems();
}

int TARU_FJM_TaxItemManager::Failed(const char* method, const std::exception& e) {
    LogMethodError(method, e);
    FErrorInfo->SetError(1000001, std::string("[") + method + "]" + e.what());
    return -1;
}

int32_t TARU_FJM_TaxItemManager::AgentID() { return GetGlobalAgentID(); }

std::string TARU_FJM_TaxItemManager::GetCaption() {
    return FKind.Caption ? std::string(FKind.Caption) : SDXMName(FSDXM);
}

// ---- set-up ---------------------------------------------------------------------------

int TARU_FJM_TaxItemManager::Init() {
    const std::string method = Method("Init");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        FInitialized = false;
        if (DoInitColumnInfos() != 0) return -1;
        if (!FTaxItems) FTaxItems = NewTaxItems();
        if (FPageInfo->Init(FTaxItems.get(), FPageItems.get(), IncomePageSize(TPageSizeOverride::User)) != 0) {
            FErrorInfo->Assign(FPageInfo->GetErrorInfo().get());
            return -1;
        }
        FTotalsDirty = true;
        if (FNsrInfos) FNsrInfos->Clear();
        FInitialized = true;
        return 0;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_FJM_TaxItemManager::DoInitColumnInfos() {
    FColumnInfos->Clear();
    const std::string file = GetGlobalSubAppInfo()->GetColumnInfoPath() + GetColumnConfigName() + ".dat";
    if (std::error_code ec; !std::filesystem::is_regular_file(file, ec)) {
        FErrorInfo->SetError(1000003, Format("[%s]的列信息配置不存在，请检查系统环境是否完整。", {GetCaption()}));
        return -1;
    }
    if (!FColumnInfos->Init(file)) {
        FErrorInfo->SetError(1000003, Format("[%s]的列信息配置初始化出错。", {GetCaption()}));
        return -1;
    }
    return 0;
}

void TARU_FJM_TaxItemManager::ClearQuery() {
    FTotalsDirty = true;
    if (!FInitialized) return;
    FQueryCondition->ResetCondition(false);
    FTaxItems->Clear();
    FPageItems->Clear();
    FPageInfo->SetPageIndex(1);
    // The next use reads the income month again: ClearQuery is how the
    // switch of the month reaches the manager.
    FInitialized = false;
}

int TARU_FJM_TaxItemManager::ClearMemItems() {
    const std::string method = Method("ClearMemItems");
    LogEnter(method + " Enter");
    if (FTaxItems && FTaxItems->GetCount() > 0) FTaxItems->Clear();
    if (FPageItems && FPageItems->GetCount() > 0) FPageItems->Clear();
    LogLeave(method + " Leave");
    return 0;
}

int TARU_FJM_TaxItemManager::VerifyObject(IARU_FJM_TaxItem* item, const std::string& rowId) {
    const std::string method = Method("VerifyObject");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        if (!item) throw Exception("没有要校验的记录。");
        return item->Verify(rowId);
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

// ---- lists and new records ----------------------------------------------------------

IPtr<IARU_FJM_TaxItems> TARU_FJM_TaxItemManager::NewTaxItems() {
    IPtr<TARU_FJM_TaxItems> list = New<TARU_FJM_TaxItems>();
    list->SetNote(FKind.Table);
    return list;
}

IPtr<IExportInfo> TARU_FJM_TaxItemManager::NewExportInfo() {
    IPtr<IExportInfo> info = CreateExportInfo();
    if (info) info->SetItems(New<TARU_FJM_TaxItems>().get());
    return info;
}

IPtr<IARU_FJM_TaxQueryCondition> TARU_FJM_TaxItemManager::NewQueryCondition() {
    IPtr<TARU_FJM_TaxQueryCondition> c = New<TARU_FJM_TaxQueryCondition>();
    c->SetSDXM(FSDXM);
    return c;
}

IPtr<IStringList> TARU_FJM_TaxItemManager::GetColumnCaptions() {
    IPtr<IStringList> captions = GetListService()->NewStringList();
    for (int i = 0; i < FColumnInfos->Count(); ++i) captions->Add(FColumnInfos->GetItem(i)->GetCaption());
    return captions;
}

int TARU_FJM_TaxItemManager::NewTaxItem(IPtr<IARU_FJM_TaxItem>& item, const std::string& sdxm) {
    const std::string method = Method("NewTaxItem");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        item = nullptr;
        std::string code = sdxm.empty() ? FSDXM : sdxm;
        if (!CanNewTaxItem(code)) return -1;
        return DoNewTaxItem(item, code);
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_FJM_TaxItemManager::DoNewTaxItem(IPtr<IARU_FJM_TaxItem>& item, const std::string& sdxm) {
    if (!IsSupportedSDXM(sdxm) || !FKind.ItemClass) {
        FErrorInfo->SetError(1, Format("不支持的所得项目类型[%s]！", {sdxm}));
        return -1;
    }
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    item = FKind.ItemClass();
    item->SetKJYWRID(AgentID());
    item->SetSDXM(sdxm);
    item->SetSDYF(GetFJMPublic().GetSDYF());
    item->SetKJYF(GetFJMPublic().GetKJYF());
    item->SetOnGetNsr(&FindTaxItemNsr);
    if (item->GetSDYF() != FMonthText) {
        FMonthText = item->GetSDYF();
        FPeriodStart = funcs->MonthFirstDay(FMonthText);
        FPeriodEnd = funcs->MonthLastDay(FMonthText);
    }
    item->SetQSRQ(TDate(FPeriodStart));
    item->SetZZRQ(TDate(FPeriodEnd));
    if (FNewItemTag.empty()) {
        funcs->SetParamValue(FNewItemTag, kTagState, "1");
        funcs->SetParamValue(FNewItemTag, kTagEditState, "0");
    }
    item->SetTag(FNewItemTag);
    return 0;
}

// ---- texts of cells -------------------------------------------------------------------

namespace {

// The income items whose records may name a pseudo person ("1001", "9901").
bool AllowsPseudoPerson(const std::string& sdxm) {
    IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict();
    return dict && (sdxm == dict->GetDM1001() || sdxm == dict->GetDM9901());
}

std::string PseudoZZLX() {
    IPtr<IZZLXCodeDict> dict = GetCodeDictService()->GetZZLXCodeDict();
    return dict ? dict->GetDM50() : std::string();
}

std::string PseudoZZHM() {
    IPtr<IZZLXCodeDict> dict = GetCodeDictService()->GetZZLXCodeDict();
    return dict ? dict->GetHZSBZJHM() : std::string();
}

// The properties whose cells are not shown as stored, found by one look-up
// of the name in any case rather than a comparison with each.
enum class TShownProp { Other, ZZHM, ZZLX, SDYF, KJYF, SDXM, MonthCount, Percent, GJ, SYGS, JZLX, SFTGCCYZPZ,
                        KJYWRID, GXBZ };

TShownProp ShownProp(const std::string& prop) {
    static const std::unordered_map<std::string_view, TShownProp> props = {
        {"ZZHM", TShownProp::ZZHM},       {"ZZLX", TShownProp::ZZLX},          {"SDYF", TShownProp::SDYF},
        {"KJYF", TShownProp::KJYF},       {"SDXM", TShownProp::SDXM},          {"CGYFS", TShownProp::MonthCount},
        {"GDYFS", TShownProp::MonthCount}, {"SL", TShownProp::Percent},        {"XDSL", TShownProp::Percent},
        {"JJBL", TShownProp::Percent},    {"GJ", TShownProp::GJ},              {"SYGS", TShownProp::SYGS},
        {"JZLX", TShownProp::JZLX},       {"SFTGCCYZPZ", TShownProp::SFTGCCYZPZ}, {"KJYWRID", TShownProp::KJYWRID},
        {"GXBZ", TShownProp::GXBZ}};
    char upper[16];
    if (prop.size() > sizeof upper) return TShownProp::Other;
    for (size_t i = 0; i < prop.size(); ++i) {
        const char c = prop[i];
        upper[i] = c >= 'a' && c <= 'z' ? char(c - 32) : c;
    }
    const auto it = props.find(std::string_view(upper, prop.size()));
    return it == props.end() ? TShownProp::Other : it->second;
}

// The text of a column the record does not have, by the column's kind.
std::string MissingColumnText(const std::string& prop, int columnType, IARU_FJM_TaxItem& item) {
    switch (ShownProp(prop)) {
        case TShownProp::KJYWRID: return std::to_string(GetGlobalAgentID());
        case TShownProp::SDYF: return MonthDisplayText(item.GetSDYF());
        case TShownProp::KJYF: return MonthDisplayText(GetFJMPublic().GetKJYF());
        case TShownProp::GXBZ: return "1";
        default: break;
    }
    switch (columnType) {
        case 1: return "0";
        case 2:
        case 3: return "0.00";
        case 10: return item.GetPropAsTextByName(UpperCase(prop)) + "%";
        case 11: return YesNoDisplayText(item.GetPropAsTextByName(UpperCase(prop)));
        default: return {};
    }
}

}  // namespace

std::string TARU_FJM_TaxItemManager::DoGetDisplayText(const std::string& value, IColumnInfo* column) {
    switch (ShownProp(column->GetPropName())) {
        case TShownProp::ZZHM: return value == PseudoZZHM() ? std::string() : value;
        case TShownProp::ZZLX: return ZZLXName(value);
        case TShownProp::SDYF:
        case TShownProp::KJYF: return MonthDisplayText(value);
        case TShownProp::SDXM: return SDXMName(value);
        case TShownProp::MonthCount: return MonthCountToText(StrToIntDef(value, 0));
        case TShownProp::Percent: return value + "%";
        case TShownProp::GJ: return GJName(value);
        case TShownProp::SYGS: return SYGSName(value);
        case TShownProp::JZLX: return JZLXName(value);
        case TShownProp::SFTGCCYZPZ: return value == "1" ? "是" : value == "0" ? "否" : value;
        default: break;
    }
    if (column->GetColumnType() == 11) return YesNoDisplayText(value);
    return value;
}

std::string TARU_FJM_TaxItemManager::GetTextByColumn(IARU_FJM_TaxItem* item, int index) {
    try {
        if (!item || index < 0 || index >= FColumnInfos->Count()) return {};
        IPtr<IColumnInfo> c = FColumnInfos->GetItem(index);
        const std::string prop = c->GetPropName();
        // A plain name is found once; a part's ("Part.Name") reads through the part.
        const bool dotted = prop.find('.') != std::string::npos;
        const int at = dotted ? -1 : item->IndexOfProp(prop);
        if (dotted ? !item->HasProp(prop) : at < 0) return MissingColumnText(prop, c->GetColumnType(), *item);
        if (SameText(prop, "ZZLX") && AllowsPseudoPerson(item->GetSDXM()) && item->GetZZLX() == PseudoZZLX())
            return {};
        return DoGetDisplayText(dotted ? item->GetPropAsTextByName(prop) : item->GetPropAsText(at), c.get());
    } catch (const std::exception& e) {
        LogMethodError(Method("GetTextByColumn").c_str(), e);
        return {};
    }
}

std::string TARU_FJM_TaxItemManager::GetTextByCaption(IARU_FJM_TaxItem* item, const std::string& caption) {
    return item ? GetTextByColumn(item, FColumnInfos->IndexOfCaption(caption)) : std::string();
}

std::string TARU_FJM_TaxItemManager::GetTextByPropName(IARU_FJM_TaxItem* item, const std::string& propName) {
    return item ? GetTextByColumn(item, FColumnInfos->IndexOfPropName(propName)) : std::string();
}

bool TARU_FJM_TaxItemManager::DoParseText(IARU_FJM_TaxItem* item, IColumnInfo* column, const std::string& text) {
    const std::string name = column->GetPropName();
    const std::string prop = UpperCase(name);
    auto store = [&](const std::string& value) {
        item->SetPropAsTextByName(name, value);
        return true;
    };
    if (prop == "ZZLX") {
        IPtr<IZZLXCodeDict> dict = GetCodeDictService()->GetZZLXCodeDict();
        return store(ParseZZLXText(text, dict ? dict->GetDM201() : std::string()));
    }
    if (prop == "SDYF") return store(ParseMonthText(text));
    if (prop == "SDXM") return store(ParseSDXMText(text));
    if (prop == "CGYFS" || prop == "GDYFS") return store(std::to_string(MonthCountFromText(text)));
    if (prop == "SL") return store(StringReplace(text, "%", ""));
    if (prop == "GJ") return store(ParseGJText(text));
    if (prop == "SYGS") return store(ParseSYGSText(text));
    if (prop == "JZLX") return store(ParseJZLXText(text == "1" ? "1.0" : text));
    if (prop == "SFTGCCYZPZ") {
        const std::string t = Trim(text);
        return store(t == "是" ? "1" : t == "否" || t.empty() ? "0" : "");
    }
    switch (column->GetColumnType()) {
        case 11: return store(ParseYesNoText(text));
        case 10: return store(StringReplace(text, "%", ""));
        case 6:
            if (text.size() != 8) return false;
            return store(text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2));
        default: return false;
    }
}

bool TARU_FJM_TaxItemManager::TrySetTextByColumn(IARU_FJM_TaxItem* item, int index, const std::string& text,
                                                 std::string& failure) {
    try {
        if (!item || index < 0 || index >= FColumnInfos->Count()) return true;
        IPtr<IColumnInfo> c = FColumnInfos->GetItem(index);
        if (!item->HasProp(c->GetPropName())) return true;
        if (!DoParseText(item, c.get(), text)) item->SetPropAsTextByName(c->GetPropName(), text);
        return true;
    } catch (const std::exception& e) {
        failure = e.what();
        return false;
    }
}

bool TARU_FJM_TaxItemManager::SetImportedText(IARU_FJM_TaxItem& item, IColumnInfo& column, const std::string& text,
                                              std::string& refusal) {
    return SetImportedCell(item, column, text, item.GetSDYF(), [&] { return DoParseText(&item, &column, text); },
                           refusal);
}

bool TARU_FJM_TaxItemManager::TrySetTextByCaption(IARU_FJM_TaxItem* item, const std::string& caption,
                                                  const std::string& text, std::string& failure) {
    return TrySetTextByColumn(item, FColumnInfos->IndexOfCaption(caption), text, failure);
}

bool TARU_FJM_TaxItemManager::TrySetTextByPropName(IARU_FJM_TaxItem* item, const std::string& propName,
                                                   const std::string& text, std::string& failure) {
    return TrySetTextByColumn(item, FColumnInfos->IndexOfPropName(propName), text, failure);
}

// ---- totals ---------------------------------------------------------------------------

IARU_FJM_SBCBItem* TARU_FJM_TaxItemManager::TotalsRow() {
    if (!FSBCBRow || FTotalsDirty) {
        IPtr<IARU_FJM_SBCBManager> sbcb = ARU_FJM_SBCBManager();
        IPtr<IARU_FJM_SBCBItem> row;
        if (sbcb && sbcb->GetSBCBItem(row, GetFJMPublic().GetSDYF(), FSDXM) == 0) FSBCBRow = row;
        FTotalsDirty = false;
    }
    return FSBCBRow.get();
}

int TARU_FJM_TaxItemManager::GetTotalRS() { return TotalsRow() ? TotalsRow()->GetSBRS() : 0; }
int TARU_FJM_TaxItemManager::GetTotalRC() { return TotalsRow() ? TotalsRow()->GetSBRC() : 0; }
Currency TARU_FJM_TaxItemManager::GetTotalSRE() { return TotalsRow() ? TotalsRow()->GetSRE() : Currency(); }
Currency TARU_FJM_TaxItemManager::GetTotalMSSD() { return TotalsRow() ? TotalsRow()->GetMSSD() : Currency(); }
Currency TARU_FJM_TaxItemManager::GetTotalYNSE() { return TotalsRow() ? TotalsRow()->GetYNSE() : Currency(); }
Currency TARU_FJM_TaxItemManager::GetTotalYBTSE() { return TotalsRow() ? TotalsRow()->GetYBTSE() : Currency(); }
Currency TARU_FJM_TaxItemManager::GetTotalYKJSE() { return TotalsRow() ? TotalsRow()->GetYKJSE() : Currency(); }
Currency TARU_FJM_TaxItemManager::GetTotalYINGKJSE() {
    return TotalsRow() ? TotalsRow()->GetYINGKJSE() : Currency();
}

}  // namespace kv
