// The income-item manager's writes: a list of rows inserted, updated or
// deleted through the statements the column list gives, or a month of the
// kind's items deleted in blocks of row ids; each save in a transaction
// level of its own together with the month's declaration record.
#include "f_ARU_FLSD_MgrImpl.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "f_ARU_FLSD_DeclareManagerImpl.h"
#include "f_ARU_FLSD_Public.h"
#include "f_BaseFuncsIntf.h"
#include "f_IncomeSave.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

bool SaveKindOf(const std::string& saveType, TSaveKind& kind) {
    if (saveType == "INSERT") kind = TSaveKind::Insert;
    else if (saveType == "UPDATE") kind = TSaveKind::Update;
    else if (saveType == "DELETE") kind = TSaveKind::Delete;
    else return false;
    return true;
}

bool IsMonthDelete(const std::string& saveType) {
    return saveType == "DELFFYF" || saveType == "CANCELFFYF" || saveType == "DELETEBySJLY";
}

std::string RowKey(IARU_FLSD_TaxItem& item) {
    return Format("%d_%s_%s_%s", {item.GetKJYWRID(), item.GetNSRID(), item.GetSDYF(), item.GetSDXM()});
}

void Saved(IARU_FLSD_TaxItem& item, TListSaveReport& report, const std::string& rowType) {
    item.SetTagValue(kTagState, "0");
    item.SetTagValue(kTagSaveResult, "1");
    item.SetTagValue(kTagEditState, "0");
    report.Saved(rowType);
}

// The row ids of the stored rows that the list's updates name (0 for a row
// not to update or not stored), looked up in the order of their keys: the
// key's index is read page after page instead of a page at random a row.
std::vector<int64_t> StoredRowIds(IDBMechanism& db, IARU_FLSD_TaxItems& records,
                                  const TColumnStatements& statements, TSaveParams& layout) {
    const int count = records.GetCount();
    std::vector<int64_t> ids(size_t(std::max(count, 0)), 0);
    std::vector<std::pair<std::string, int>> byKey;
    for (int i = 0; i < count; ++i) {
        IPtr<IARU_FLSD_TaxItem> item = records.GetTaxItem(i);
        if (!item || item->GetTagValue(kTagSaveType) != "UPDATE") continue;
        std::string key;
        for (const TStatementParam& p : statements.RowIdOfKey().Params) {
            const int prop = item->IndexOfProp(p.Prop);
            key.append(prop >= 0 ? item->GetPropAsText(prop) : std::string()).append(1, '\x1f');
        }
        byKey.emplace_back(std::move(key), i);
    }
    std::sort(byKey.begin(), byKey.end());
    IPtr<IDBQuery> query = db.NewQuery();
    query->SetSQL(statements.RowIdOfKey().SQL);
    IPtr<IDBParamList> params = query->GetParams();
    for (const auto& [key, i] : byKey) {
        layout.BindRowIdOfKey(statements.RowIdOfKey(), *records.GetTaxItem(i), *params);
        if (query->Open() && !query->Eof()) ids[size_t(i)] = query->GetFields()->GetField(0)->AsInt64();
        query->Close();
    }
    return ids;
}

// The stored row updated with its indexed columns left as they are, so the
// engine rewrites none of its index entries. False, and the full update
// due, where the row no longer has that key or holds other values there (a
// changed person, item or month); failed where the statement failed.
bool UpdatedInPlace(IDBCommand& command, IARU_FLSD_TaxItem& item, int64_t rowId, TSaveParams& layout,
                    const TColumnStatements& statements, bool& failed) {
    IPtr<IDBParamList> params = command.GetParams();
    layout.BindUpdateInPlace(statements.UpdateInPlace(), item, *params);
    params->SetInt(params->IndexOf(TColumnStatements::kRowIdParam), rowId);
    failed = !command.Execute();
    return !failed && command.RowsAffected() > 0;
}

IPtr<IARU_DeclareInfo> CurrentDeclaration() {
    IPtr<IARU_FLSD_CategoryManager> facade = GetFLSDCategoryManager();
    IPtr<IARU_DeclareManager> manager = facade ? facade->GetDeclareManager() : nullptr;
    return manager ? manager->GetDeclareInfo() : nullptr;
}

}  // namespace

int TARU_FLSD_TaxItemManager::SaveObjects(IARU_FLSD_TaxItems* records, const std::string& params,
                                          IProgressView* progress) {
    KV_TRACE("TARU_FLSD_TaxItemManager.SaveObjects");
    try {
        if (!EnsureInit()) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        IPtr<IARU_FLSD_TaxItems> rows(records);
        if (!rows) rows = NewTaxItems();
        // A savepoint inside a caller's transaction: a failure takes back
        // only this call's rows, and the caller's transaction stays its own.
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction level(db.get());
        if (!level.Began()) {
            FLastError->SetError(1000002, db->GetLastError());
            return -1;
        }
        const int result = DoSaveObjects(*rows, params, *view);
        if (result != 0) return result;
        if (!level.Commit()) {
            FLastError->SetError(1000002, db->GetLastError());
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.SaveObjects", e);
    }
}

int TARU_FLSD_TaxItemManager::DoSaveObjects(IARU_FLSD_TaxItems& records, const std::string& params,
                                            IProgressView& progress) {
    KV_TRACE("TARU_FLSD_TaxItemManager.DoSaveObjects");
    FLastError->Clear();
    const std::string saveType = GetBaseFuncs()->GetParamValue(params, kTagSaveType);
    TSaveKind kind;
    int result;
    if (IsMonthDelete(saveType)) {
        result = DeleteMonth(params, saveType, progress);
    } else if (!SaveKindOf(saveType, kind)) {
        FLastError->SetError(2002009, Format("设置保存数据集出错，不支持的保存类型参数[%s]！", {saveType}));
        return -1;
    } else if (records.GetCount() == 0) {
        FLastError->SetError(2002011, "没有可处理的数据！");
        return 6;
    } else {
        result = SaveList(records, params, progress);
    }
    if (result != 0) return -1;
    // The report of a list save stays the caller's answer.
    IPtr<IErrorInfo> summary = NewModuleErrorInfo();
    if (!Summarize(CurrentDeclaration().get(), summary.get())) {
        FLastError->Assign(summary.get());
        return -1;
    }
    MarkTotalsDirty(false);
    return 0;
}

int TARU_FLSD_TaxItemManager::DeleteMonth(const std::string& params, const std::string& saveType,
                                          IProgressView& progress) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    TMonthDeletion deletion;
    deletion.Table = kTable;
    deletion.Month = funcs->GetParamValue(params, "DELSDYF");
    if (deletion.Month.empty()) deletion.Month = FLSDPublic().GetSDYF();
    if (deletion.Month.empty()) {
        FLastError->SetError(1, "清除整月数据的所得月份不能为空！");
        return -1;
    }
    deletion.Caption = GetKindCaption();
    deletion.Agent = GetGlobalAgentID();
    deletion.ItemFilter = ItemFilterSQL();
    if (saveType == "DELETEBySJLY" &&
        !TMonthDeletion::SourceRangeSQL(funcs->GetParamValue(params, "DELSJLY"), deletion.SourceClause)) {
        FLastError->SetError(1, "数据来源不是整数！");
        return -1;
    }
    return deletion.Run(*FLastError, progress);
}

// Tags every row with the save type: with CheckRepeatNsr an insert of a
// person, month and item stored already (or met before in the list) is an
// update. False when the stored keys cannot be read.
bool TARU_FLSD_TaxItemManager::ClassifyForInsert(IARU_FLSD_TaxItems& records, bool withBG, IProgressView& progress) {
    TSaveFilter filter;
    if (FCheckRepeatNsr) {
        const std::string sql = FormatSQL("SELECT KJYWRID,NSRID,SDYF,SDXM FROM %s WHERE KJYWRID=%d AND SDYF=%q",
                                          {withBG ? GetBGDBTable() : GetDBTable(), GetGlobalAgentID(),
                                           FLSDPublic().GetSDYF()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            LogSQLError(sql, query->GetLastError(), "TARU_FLSD_TaxItemManager.CreateSaveFilter");
            FLastError->SetError(2002007, "查询数据库信息失败！");
            return false;
        }
        TProgressScope scope(progress, "正在加载保存过滤器", 100, "进度");
        IPtr<IDBFields> f = query->GetFields();
        for (int row = 1; !query->Eof(); query->Next(), ++row) {
            if (row % 100 == 1) progress.ProcessMessages();
            filter.AddStored(Format("%s_%s_%s_%s", {f->GetField(0)->GetAsString(), f->GetField(1)->GetAsString(),
                                                    f->GetField(2)->GetAsString(), f->GetField(3)->GetAsString()}));
        }
        query->Close();
    }
    for (int i = 0; i < records.GetCount(); ++i) {
        if (i % 100 == 0) progress.ProcessMessages();
        IPtr<IARU_FLSD_TaxItem> item = records.GetTaxItem(i);
        if (!item) continue;
        item->SetTagValue(kTagSaveType, FCheckRepeatNsr ? filter.Classify(RowKey(*item)) : "INSERT");
        item->SetTagValue(kTagSaveResult, "");
    }
    return true;
}

int TARU_FLSD_TaxItemManager::SaveList(IARU_FLSD_TaxItems& records, const std::string& params,
                                       IProgressView& progress) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string saveType = funcs->GetParamValue(params, kTagSaveType);
    const bool withBG = !funcs->GetParamValue(params, "SAVEBG").empty();
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    const std::string table = withBG ? GetBGDBTable() : GetDBTable();
    TColumnStatements statements(FColunms.get(), table, withBG, IndexedColumns(*db, table));
    if (!statements.HasUpdate()) {
        FLastError->SetError(2002005, "组织更新数据的SQL出错：没有更新字段！");
        return -1;
    }
    KV_TRACE(Format("新增SQL:%s", {statements.Insert().SQL}));
    KV_TRACE(Format("更新SQL:%s", {statements.Update().SQL}));
    KV_TRACE(Format("删除SQL:%s", {statements.Delete().SQL}));
    const int count = records.GetCount();
    if (saveType == "INSERT") {
        if (!ClassifyForInsert(records, withBG, progress)) return -1;
    } else {
        for (int i = 0; i < count; ++i)
            if (IPtr<IARU_FLSD_TaxItem> item = records.GetTaxItem(i)) {
                item->SetTagValue(kTagSaveType, saveType);
                item->SetTagValue(kTagSaveResult, "");
            }
    }
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    TSaveParams layout(FColunms.get(), {GetGlobalAgentID(), agent ? agent->GetKJYWRBM() : std::string(),
                                        FLSDPublic().GetSDYF(), FLSDPublic().GetKJYF()});
    IPtr<IDBCommand> commands[3];
    for (int k = 0; k < 3; ++k) {
        commands[k] = db->NewCommand();
        commands[k]->SetSQL(statements.Of(TSaveKind(k)).SQL);
    }
    IPtr<IDBCommand> inPlace;
    if (statements.HasUpdateInPlace()) {
        inPlace = db->NewCommand();
        inPlace->SetSQL(statements.UpdateInPlace().SQL);
    }
    // Before any row is written: the row ids of the stored rows to update.
    const std::vector<int64_t> rowIds = inPlace ? StoredRowIds(*db, records, statements, layout) : std::vector<int64_t>();
    const char* operation = SaveOperationWord(saveType);
    TListSaveReport report(GetKindCaption());
    TProgressScope scope(progress, "", count - 1, "进度");
    const std::string ofCount = "/" + std::to_string(count) + "]，请稍等";
    for (int i = 0; i < count; ++i) {
        progress.SetPosition(i);
        progress.SetText("正在保存[" + std::to_string(i + 1) + ofCount);
        if (i % 100 == 0) progress.ProcessMessages();
        IPtr<IARU_FLSD_TaxItem> item = records.GetTaxItem(i);
        if (!item) continue;
        std::string line;  // the failure's reason; the row's name is put before it only on a failure
        const std::string rowType = item->GetTagValue(kTagSaveType);
        TSaveKind kind;
        bool inPlaceFailed = false;
        if (!SaveKindOf(rowType, kind)) {
            line += Format("设置保存数据集出错，不支持的保存类型参数[%s]！", {rowType});
        } else if (kind == TSaveKind::Update && inPlace && rowIds[size_t(i)] > 0 &&
                   UpdatedInPlace(*inPlace, *item, rowIds[size_t(i)], layout, statements, inPlaceFailed)) {
            Saved(*item, report, rowType);
            continue;
        } else if (inPlaceFailed) {
            line += std::string(operation) + "出错:" + inPlace->GetLastError();
        } else if (DoSetSQLParams(commands[int(kind)].get(), *item, layout, statements) != 0) {
            line += FLastError->GetErrorMsg();
        } else if (!commands[int(kind)]->Execute()) {
            line += std::string(operation) + "出错:" + commands[int(kind)]->GetLastError();
        } else {
            Saved(*item, report, rowType);
            continue;
        }
        report.Failed(Format("纳税人[%s]：", {item->GetXM()}) + line);
    }
    progress.ProcessMessages();
    report.Finish(count, FLSDPublic().GetSDYF(), *FLastError);
    return 0;
}

int TARU_FLSD_TaxItemManager::DoSetSQLParams(IDBCommand* command, IARU_FLSD_TaxItem& record, TSaveParams& layout,
                                             const TColumnStatements& statements) {
    FLastError->Clear();
    if (!command) {
        FLastError->SetError(2002006, "设置数据集参数时出错：数据集未创建！");
        return -1;
    }
    const std::string saveType = record.GetTagValue(kTagSaveType);
    TSaveKind kind;
    if (!SaveKindOf(saveType, kind)) {
        FLastError->SetError(2002051, Format("设置保存参数出错：不支持的操作类型[%s]！", {saveType}));
        return -1;
    }
    IPtr<IDBParamList> bound = command->GetParams();
    layout.Bind(kind, statements.Of(kind), record, *bound);
    return 0;
}

}  // namespace kv
