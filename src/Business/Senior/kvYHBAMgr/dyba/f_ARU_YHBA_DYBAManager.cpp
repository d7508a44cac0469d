// The filing manager: creation with the kinds' item managers, loading and
// saving heads, filing numbers and the small objects the views ask for.
// Filing and feedback are in f_ARU_YHBA_DYBADeclare.cpp.
#include "f_ARU_YHBA_DYBAManager.h"
#include "f_ARU_YHBA_WYSBH.h"

#include "f_ARU_YHBA_DYBADeclareInfo.h"
#include "f_ARU_YHBA_DYBAItem.h"
#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kHeadDateForm = "yyyy-mm-dd hh:nn:ss";

const char* SaveMethodOf(const TDYBAHeadKind& kind) {
    switch (kind.Filing) {
        case TYHBAFilingKind::DYBA_FSSGS: return "SaveObject_FSSGS";
        case TYHBAFilingKind::DYBA_SSGS: return "SaveObject_SSGS";
        case TYHBAFilingKind::DYBA_JSRG: return "SaveObject_JSRG";
        default: return "SaveObject_NDBGB";
    }
}

IPtr<IPrintInfo> MakePrintInfo() {
    IPtr<IServiceFactory> factory = GetServiceFactory();
    auto proc = factory ? reinterpret_cast<TNewPrintInfoProc>(factory->GetProcByName(kExportNewPrintInfo)) : nullptr;
    if (!proc) return nullptr;
    IPrintInfo* raw = nullptr;
    proc(&raw);
    return IPtr<IPrintInfo>::Adopt(raw);
}

}  // namespace

KV_PUBLISH(TARU_YHBA_DYBAManager) {
    using C = TARU_YHBA_DYBAManager;
    p.Func<IPtr<IErrorInfo>>("LastError", [](const C& c) { return c.FLastError; });
}

TARU_YHBA_DYBAManager::TARU_YHBA_DYBAManager() : FLastError(NewModuleErrorInfo()) {
    try {
        FItemManagers = {{HeadKindCode(DYBAHeadKinds()[0]), New<TARU_YHBA_DYBAItemFSSGSManager>()},
                         {HeadKindCode(DYBAHeadKinds()[1]), New<TARU_YHBA_DYBAItemsSGSManager>()},
                         {HeadKindCode(DYBAHeadKinds()[2]), New<TARU_YHBA_DYBAItemJSRGManager>()},
                         {HeadKindCode(DYBAHeadKinds()[3]), New<TARU_YHBA_DYBAItemNDBGBManager>()}};
    } catch (const std::exception& e) {
        Failed("Create", e);
    }
}

int TARU_YHBA_DYBAManager::Failed(const char* method, const std::exception& e) {
    const std::string text = std::string("[TARU_YHBA_DYBAManager.") + method + "]" + e.what();
    LogError(text);
    FLastError->SetError(1000001, text);
    return -1;
}

TARU_YHBA_DYBAItemManager* TARU_YHBA_DYBAManager::KindManager(const std::string& balb) {
    for (auto& [code, manager] : FItemManagers)
        if (code == balb) return manager.get();
    return nullptr;
}

IPtr<IARU_YHBA_DYBAItemManager> TARU_YHBA_DYBAManager::GetItemManager(const std::string& balb) {
    return IPtr<IARU_YHBA_DYBAItemManager>(KindManager(balb));
}

// ---- small objects --------------------------------------------------------------------

IPtr<IARU_YHBA_DYBAQueryCondition> TARU_YHBA_DYBAManager::NewQueryCondition() {
    return New<TARU_YHBA_DYBAQueryCondition>();
}
IPtr<IARU_YHBA_DYBADeclareItems> TARU_YHBA_DYBAManager::NewDeclareItems() { return New<TARU_YHBA_DYBADeclareItems>(); }
IPtr<IARU_YHBA_DYBAItems> TARU_YHBA_DYBAManager::NewItems() { return New<TARU_YHBA_DYBAItems>(); }
IPtr<IARU_YHBA_DYBAImportRows> TARU_YHBA_DYBAManager::NewImportRows() { return New<TARU_YHBA_DYBAImportRows>(); }

IPtr<IPrintInfo> TARU_YHBA_DYBAManager::NewPrintInfo() {
    try {
        IPtr<IPrintInfo> info = MakePrintInfo();
        if (!info) throw Exception("创建打印信息失败！");
        info->SetMode(1);
        info->SetData(NewItems().get());
        return info;
    } catch (const std::exception& e) {
        Failed("NewPrintInfo", e);
        return nullptr;
    }
}

IPtr<IExportInfo> TARU_YHBA_DYBAManager::NewExportInfo() {
    try {
        IPtr<IExportInfo> info = CreateExportInfo();
        if (!info) throw Exception("创建导出信息失败！");
        info->SetItems(NewItems().get());
        return info;
    } catch (const std::exception& e) {
        Failed("NewExportInfo", e);
        return nullptr;
    }
}

std::string TARU_YHBA_DYBAManager::NewWYSBH() {
    return MakeYHBAWYSBH("SB06GS86", GetGlobalKjywrInfo()->GetKJYWRBM(), 0);
}

// ---- loading --------------------------------------------------------------------------

std::string TARU_YHBA_DYBAManager::WhereText(IARU_YHBA_DYBAQueryCondition& condition) {
    std::string where;
    if (!condition.GetSDYF().empty()) where += FormatSQL(" AND SDYF = %q ", {condition.GetSDYF()});
    if (!condition.GetWYID().empty()) where += FormatSQL(" AND WYID = %q ", {condition.GetWYID()});
    if (!condition.GetBABH().empty()) where += FormatSQL(" AND DYBABH LIKE %q ", {"%" + condition.GetBABH() + "%"});
    return where;
}

int TARU_YHBA_DYBAManager::LoadObjects(IPtr<IARU_YHBA_DYBADeclareItems>& heads,
                                       IARU_YHBA_DYBAQueryCondition* condition, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_DYBAManager.LoadObjects");
    try {
        if (!condition) {
            LogError("TARU_YHBA_DYBAManager.LoadObjects  查询条件不能为空。");
            return -1;
        }
        if (!heads) heads = NewDeclareItems();
        heads->Clear();
        const std::string where = WhereText(*condition);
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        for (const TDYBAHeadKind& kind : DYBAHeadKinds()) {
            const std::string code = HeadKindCode(kind);
            if (!condition->GetBALB().empty() && condition->GetBALB() != code) continue;
            view->ProcessMessages();
            if (!DoLoadObjects(kind, *heads, where)) return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("LoadObjects", e);
    }
}

bool TARU_YHBA_DYBAManager::DoLoadObjects(const TDYBAHeadKind& kind, IARU_YHBA_DYBADeclareItems& heads,
                                          const std::string& where) {
    const std::string sql =
        FormatSQL("SELECT * FROM %s WHERE KJYWRID = %d %s ", {std::string(kind.HeadTable), GetGlobalAgentID(), where});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogError("TARU_YHBA_DYBAManager.DoLoadObjects Execute SQL ERROR: " + sql + " " + query->GetLastError());
        return false;
    }
    const std::string code = HeadKindCode(kind);
    for (; !query->Eof(); query->Next()) {
        IPtr<IARU_YHBA_DYBADeclareItem> head = NewDYBADeclareItem(code);
        if (!head || !FillItemByDBQuery(*head, *query)) return false;
        heads.AddDeclareItem(head.get());
    }
    return true;
}

bool TARU_YHBA_DYBAManager::FillItemByDBQuery(IARU_YHBA_DYBADeclareItem& head, IDBQuery& query) {
    try {
        IPtr<IDBFields> fields = query.GetFields();
        for (int i = 0; i < fields->Count(); ++i) {
            const std::string name = fields->FieldName(i);
            if (head.HasProp(name)) head.SetPropText(name, fields->GetField(i)->GetAsString(), nullptr);
        }
        return true;
    } catch (const std::exception& e) {
        Failed("FillItemByDBQuery", e);
        return false;
    }
}

// ---- saving ---------------------------------------------------------------------------

int TARU_YHBA_DYBAManager::SaveObjects(IARU_YHBA_DYBADeclareItems* heads, const std::string& saveType,
                                       IProgressView* progress) {
    KV_TRACE("TARU_YHBA_DYBAManager.SaveObjects");
    return SaveEachRecord(
        heads, saveType, progress, *FLastError,
        [&](IInterface* record) {
            return SaveObject(Supports<IARU_YHBA_DYBADeclareItem>(record).get(), saveType);
        },
        "TARU_YHBA_DYBAManager.SaveObjects");
}

int TARU_YHBA_DYBAManager::SaveObject(IARU_YHBA_DYBADeclareItem* head, const std::string& saveType) {
    const TDYBAHeadKind* kind = head ? DYBAHeadKind(head->GetBALB()) : nullptr;
    if (!kind) return -1;
    const char* method = SaveMethodOf(*kind);
    KV_TRACE(method);
    try {
        if (ParseSaveType(saveType) == TYHBASaveType::Delete) return DeleteHead(*kind, *head, method);
        // A head is rewritten whole: the person counts the item managers
        // keep in the stored head are not lost to an older copy.
        TakeStoredCounts(*head);
        // The achievement's person count is the head's.
        if (IPtr<IARU_YHBA_DYBAJSRGDeclareInfo> jsrg = Supports<IARU_YHBA_DYBAJSRGDeclareInfo>(head)) jsrg->GetSJRS();
        const std::vector<std::string> columns = DYBAHeadColumns(*kind);
        const std::string sql = Format("INSERT OR REPLACE INTO %s (%s) VALUES (%s)",
                                       {std::string(kind->HeadTable), JoinColumns(columns),
                                        SQLValuesOf(*head, columns, kHeadDateForm)});
        IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
        if (command->ExecuteSQL(sql)) return 0;
        LogError(std::string("TARU_YHBA_DYBAManager.") + method + " Execute SQL ERROR: " + sql + " " +
                 command->GetLastError());
        FLastError->SetError(1, "保存异常：" + sql);
        return -1;
    } catch (const std::exception& e) {
        return Failed(method, e);
    }
}

void TARU_YHBA_DYBAManager::TakeStoredCounts(IARU_YHBA_DYBADeclareItem& head) {
    const std::string table = GetHeadTableName(head.GetBALB());
    if (table.empty()) return;
    const std::string sql = FormatSQL("SELECT NSRS, NSRC FROM %s WHERE WYID = %q", {table, head.GetWYID()});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogError("TARU_YHBA_DYBAManager.TakeStoredCounts Execute SQL ERROR: " + sql + " " + query->GetLastError());
        return;
    }
    if (query->Eof()) return;
    head.SetNSRS(query->GetFields()->FieldByName("NSRS")->AsInteger());
    head.SetNSRC(query->GetFields()->FieldByName("NSRC")->AsInteger());
}

// The head and its detail rows go together or not at all.
int TARU_YHBA_DYBAManager::DeleteHead(const TDYBAHeadKind& kind, IARU_YHBA_DYBADeclareItem& head,
                                      const char* method) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    TDBTransaction level(db.get());
    IPtr<IDBCommand> command = db->NewCommand();
    const std::string sql = FormatSQL("DELETE FROM %s WHERE WYID = %q ", {std::string(kind.HeadTable), head.GetWYID()});
    if (!level.Began() || !command->ExecuteSQL(sql)) {
        LogError(std::string("TARU_YHBA_DYBAManager.") + method + " Execute SQL ERROR: " + sql + " " +
                 command->GetLastError());
        return -1;
    }
    std::string details;
    for (const TDYBARowKind* row : kind.Rows)
        details += FormatSQL("DELETE FROM %s WHERE WYID = %q ;", {std::string(row->Table), head.GetWYID()});
    if (!command->ExecuteSQL(details) || !level.Commit()) {
        LogError(std::string("TARU_YHBA_DYBAManager.") + method + " Execute SQL ERROR: " + details + " " +
                 command->GetLastError());
        FLastError->SetError(1, "保存异常：" + details);
        return -1;
    }
    return 0;
}

// ---- registration ---------------------------------------------------------------------

namespace {

void RegisterDYBAManager() { RegisterServiceClass(IARU_YHBA_DYBAManager::IID, TARU_YHBA_DYBAManager::ClassRef()); }
void UnregisterDYBAManager() { UnregisterServiceClass(IARU_YHBA_DYBAManager::IID); }
const TServiceUnit g_dybaManagerUnit(&RegisterDYBAManager, &UnregisterDYBAManager);

}  // namespace

}  // namespace kv
