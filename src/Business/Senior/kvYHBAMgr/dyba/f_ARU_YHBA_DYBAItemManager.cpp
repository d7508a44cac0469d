// The item managers: new rows and heads, loading a filing's rows, the
// column descriptions and the staff who may appear in a filing. Saving and
// the row numbers are in f_ARU_YHBA_DYBAItemSave.cpp; printing, export and
// import in f_ARU_YHBA_DYBAPrint, _DYBAExport and _DYBAImport.
#include "f_ARU_YHBA_DYBAItemManager.h"

#include <filesystem>

#include "f_ARU_YHBA_DYBADeclareInfo.h"
#include "f_ARU_YHBA_DYBAItem.h"
#include "f_BaseFuncsIntf.h"
#include "f_IncomeQuery.h"
#include "f_VarConstIntf.h"

namespace kv {

KV_PUBLISH(TARU_YHBA_DYBAQueryCondition) {
    using C = TARU_YHBA_DYBAQueryCondition;
    p.Prop("WYID", &C::FWYID);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("BALB", &C::FBALB);
    p.Prop("BABH", &C::FBABH);
    p.Prop("BBLB", &C::FBBLB);
}

KV_PUBLISH(TARU_YHBA_DYBAItemManager) {
    using C = TARU_YHBA_DYBAItemManager;
    p.Func<IPtr<IErrorInfo>>("LastError", [](const C& c) { return c.FLastError; });
    p.Func<IPtr<INsrItems>>("QueryNsrItems", [](const C& c) { return c.FQueryNsrItems; });
}

TARU_YHBA_DYBAItemManager::TARU_YHBA_DYBAItemManager(const TDYBAHeadKind& kind)
    : FKind(kind), FLastError(NewModuleErrorInfo()), FQueryNsrItems(GetTaxNsrManager()->NewNsrItems()) {}

#define KV_DYBA_KIND_MANAGER_DEFINE(Class, Index) \
    KV_PUBLISH(Class) {}                          \
    Class::Class() : TARU_YHBA_DYBAItemManager(DYBAHeadKinds()[Index]) {}
KV_DYBA_KIND_MANAGER_DEFINE(TARU_YHBA_DYBAItemFSSGSManager, 0)
KV_DYBA_KIND_MANAGER_DEFINE(TARU_YHBA_DYBAItemsSGSManager, 1)
KV_DYBA_KIND_MANAGER_DEFINE(TARU_YHBA_DYBAItemJSRGManager, 2)
KV_DYBA_KIND_MANAGER_DEFINE(TARU_YHBA_DYBAItemNDBGBManager, 3)
#undef KV_DYBA_KIND_MANAGER_DEFINE

std::string TARU_YHBA_DYBAItemManager::Method(const char* name) const {
    return std::string(GetClassProps().ClassName) + "." + name;
}

int TARU_YHBA_DYBAItemManager::Failed(const char* method, const std::exception& e) {
    const std::string text = "[" + Method(method) + "]" + e.what();
    LogError(text);
    FLastError->SetError(1000001, text);
    return -1;
}

// ---- new rows and heads ---------------------------------------------------------------

IPtr<IARU_YHBA_DYBAItem> TARU_YHBA_DYBAItemManager::DoNewItem(const std::string& rowKind) const {
    for (const TDYBARowKind* row : FKind.Rows)
        if (RowKindCode(*row) == rowKind) return NewDYBAItem(rowKind);
    return nullptr;
}

void TARU_YHBA_DYBAItemManager::NewItem(IARU_YHBA_DYBADeclareItem* head, const std::string& rowKind,
                                        IPtr<IARU_YHBA_DYBAItem>& item) {
    try {
        item = DoNewItem(rowKind);
        if (item && head) item->SetWYID(head->GetWYID());
    } catch (const std::exception& e) {
        item = nullptr;
        Failed("NewItem", e);
    }
}

void TARU_YHBA_DYBAItemManager::NewDeclareInfo(IPtr<IARU_YHBA_DYBADeclareItem>& head) {
    try {
        head = NewDYBADeclareItem(HeadKindCode(FKind));
        if (!head) return;
        IPtr<IARU_YHBA_DYBAManager> manager = ARU_YHBA_DYBAManager();
        if (!manager) throw Exception("创建分期备案申报信息管理接口失败！");
        head->SetWYSBH(manager->NewWYSBH());
        head->SetWYID(GetGlobalBaseFuncs()->NewGuidText());
    } catch (const std::exception& e) {
        head = nullptr;
        Failed("NewDeclareInfo", e);
    }
}

// ---- loading --------------------------------------------------------------------------

int TARU_YHBA_DYBAItemManager::LoadObjects(IPtr<IARU_YHBA_DYBAItems>& items, IARU_YHBA_DYBAQueryCondition* condition,
                                           IProgressView* progress) {
    KV_TRACE("TARU_YHBA_DYBAItemManager.LoadObjects");
    try {
        if (!items) items = New<TARU_YHBA_DYBAItems>();
        items->Clear();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        IPtr<IARU_YHBA_DYBAQueryCondition> c = condition;
        if (!c) c = New<TARU_YHBA_DYBAQueryCondition>();
        // One look-up list of the staff for all rows.
        IPtr<INsrItems> staff;
        std::string failure;
        if (!GetTaxNsrManager()->TryGetNsrItems(staff, failure)) LogError("[" + Method("LoadObjects") + "]" + failure);
        const std::string only = c->GetBBLB();
        for (const TDYBARowKind* row : FKind.LoadOrder) {
            const std::string code = RowKindCode(*row);
            if (!only.empty() && code != only) continue;
            view->ProcessMessages();
            if (DoLoadDataFromSpecifiedTable(*items, *c, code, staff.get()) != 0) {
                items->Clear();
                return -1;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        if (items) items->Clear();
        return Failed("LoadObjects", e);
    }
}

int TARU_YHBA_DYBAItemManager::DoLoadDataFromSpecifiedTable(IARU_YHBA_DYBAItems& items,
                                                            IARU_YHBA_DYBAQueryCondition& condition,
                                                            const std::string& rowKind, INsrItems* staff) {
    const std::string table = GetDetailTableName(rowKind);
    if (table.empty()) {
        LogError(Method("DoLoadDataFromSpecifiedTable") + " " + rowKind);
        FLastError->SetError(1, Format("%s 不是有效的数据表类型。", {rowKind}));
        return -1;
    }
    const std::string sql = FormatSQL("SELECT * FROM %s WHERE WYID = %q", {table, condition.GetWYID()});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogSQLError(sql, query->GetLastError(), Method("DoLoadDataFromSpecifiedTable"));
        FLastError->SetError(1000002, kDBOperationFailed);
        return -1;
    }
    TLoadColumns columns;
    for (; !query->Eof(); query->Next()) {
        IPtr<IARU_YHBA_DYBAItem> row = DoNewItem(rowKind);
        if (!row) {
            LogError(Method("DoLoadDataFromSpecifiedTable") + " " + rowKind);
            LogError(Format("【%s】不是有效的报表类别", {rowKind}));
            return -1;
        }
        if (!FillItemByDBQuery(*row, *query, staff, columns)) return -1;
        items.AddDYBAItem(row.get());
    }
    return 0;
}

bool TARU_YHBA_DYBAItemManager::FillItemByDBQuery(IARU_YHBA_DYBAItem& row, IDBQuery& query, INsrItems* staff,
                                                  TLoadColumns& columns) {
    try {
        IPtr<IDBFields> fields = query.GetFields();
        TBusinessObject* record = row.GetObject();
        const TPropTable* table = record ? &record->Props() : nullptr;
        // The columns' properties looked up once for the rows of a class, not a row.
        if (columns.Props.empty() || columns.Table != table) {
            columns.Table = table;
            columns.Props.clear();
            for (int i = 0; i < fields->Count(); ++i) {
                std::string name = fields->FieldName(i);
                const int prop = table && name.find('.') == std::string::npos ? record->IndexOfProp(name) : -1;
                columns.Props.emplace_back(std::move(name), prop);
            }
        }
        for (int i = 0; i < fields->Count(); ++i) {
            const auto& [name, prop] = columns.Props[size_t(i)];
            const std::string text = fields->GetField(i)->GetAsString();
            if (name != "NSRID") {
                // A column the row has no property of is left; a part's is set by its name.
                if (prop >= 0) SetPropFromText(*record, prop, text, nullptr);
                else if (!table || name.find('.') != std::string::npos) row.SetPropValue(name, text, nullptr);
                continue;
            }
            row.SetStoredNSRID(text);
            const int at = staff ? staff->IndexOfNSRID(text) : -1;
            row.SetNSR(at >= 0 ? staff->GetNsrItem(at).get() : nullptr);
            if (at < 0) LogError(Format("TARU_YHBA_DYBAItemManager.FillItemByDBQuery  纳税人【%s】不存在", {text}));
        }
        return true;
    } catch (const std::exception& e) {
        Failed("FillItemByDBQuery", e);
        return false;
    }
}

// ---- column descriptions --------------------------------------------------------------

std::vector<std::string> TARU_YHBA_DYBAItemManager::GetBALBList() const {
    std::vector<std::string> codes;
    for (const TDYBARowKind* row : FKind.Rows) codes.push_back(RowKindCode(*row));
    return codes;
}

std::string TARU_YHBA_DYBAItemManager::GetColumnInfoName(const std::string& rowKind) const {
    for (const TDYBARowKind* row : FKind.Rows)
        if (RowKindCode(*row) == rowKind) return row->ColumnInfoName;
    return {};
}

std::string TARU_YHBA_DYBAItemManager::GetColumnInfoFile(const std::string& rowKind) const {
    const std::string name = GetColumnInfoName(rowKind);
    return name.empty() ? std::string() : GetGlobalSubAppInfo()->GetColumnInfoPath() + name + ".dat";
}

bool TARU_YHBA_DYBAItemManager::LoadColumnInfo() {
    try {
        if (!FColumnInfos.empty()) return true;
        const std::vector<std::string> codes = GetBALBList();
        if (codes.empty()) {
            LogError("TARU_YHBA_DYBAItemManager.LoadColumnInfo 未获取到备案类型数量。");
            return false;
        }
        for (const std::string& code : codes) {
            const std::string file = GetColumnInfoFile(code);
            if (std::error_code ec; !std::filesystem::is_regular_file(file, ec)) {
                FLastError->SetError(1, Format("文件%s不存在。", {file}));
                return false;
            }
            IPtr<IColumnInfos> columns = CreateColumnInfos();
            if (!columns || !columns->Init(file)) {
                FLastError->SetError(1, Format("加载配置文件%s失败。", {file}));
                return false;
            }
            FColumnInfos[code] = columns;
        }
        return true;
    } catch (const std::exception& e) {
        Failed("LoadColumnInfo", e);
        return false;
    }
}

void TARU_YHBA_DYBAItemManager::GetColumnInfos(const std::string& rowKind, IPtr<IColumnInfos>& columns) {
    columns = nullptr;
    if (!LoadColumnInfo()) return;
    const auto it = FColumnInfos.find(rowKind);
    if (it != FColumnInfos.end()) columns = it->second;
}

// ---- staff ----------------------------------------------------------------------------

IPtr<INsrItems> TARU_YHBA_DYBAItemManager::GetQueryNsrItems() {
    if (FQueryNsrItems) FQueryNsrItems->Clear();
    if (QueryNsrInfos("", FQueryNsrItems) != 0) LogError("[QueryNsrInfos]" + FLastError->GetErrorMsg());
    return FQueryNsrItems;
}

int TARU_YHBA_DYBAItemManager::QueryNsrInfos(const std::string& filter, IPtr<INsrItems>& staff) {
    return DoQueryNsrInfos(filter, staff, false);
}

int TARU_YHBA_DYBAItemManager::DoQueryNsrInfos(const std::string& filter, IPtr<INsrItems>& staff, bool pump) {
    KV_TRACE("TARU_YHBA_DYBAItemManager.DoQueryNsrInfos");
    try {
        FLastError->Clear();
        IPtr<ITaxNsrManager> manager = GetTaxNsrManager();
        if (!staff) staff = manager->NewNsrItems();
        staff->Clear();
        IPtr<INsrQueryCondition> c = manager->NewQueryCondition();
        FillStaffCondition(*c, filter, false);
        if (manager->LoadObjects(staff.get(), true, c.get(), nullptr) != 0) {
            FLastError->Assign(manager->GetLastError().get());
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(nullptr);
        std::string reason;
        for (int i = staff->GetCount() - 1; i >= 0; --i) {
            if (pump) view->ProcessMessages();
            if (DoFilterNsr(staff->GetNsrItem(i).get(), reason) != 0) staff->Delete(i);
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoQueryNsrInfos", e);
    }
}

int TARU_YHBA_DYBAItemManager::DoFilterNsr(INsrItem* nsr, std::string& reason) {
    if (!nsr || nsr->GetNSRZT() == 0) return 0;
    reason = "NSRZT";
    FLastError->SetError(2002023, "状态不能为[非正常]。");
    return -1;
}

}  // namespace kv
