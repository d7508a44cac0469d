// Writing the income rows of a kind: the save kinds in one transaction
// level, the save filter, the row loop with its report, the single save,
// the month's deletion in blocks of row ids, and the kind's sub-table row
// and the declaration's totals after every save.
#include "f_ARU_DeclareInfoIntf.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_DeclareImpl.h"
#include "f_ARU_FJM_MgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_IncomeQuery.h"
#include "f_ScheduleSQL.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

bool IsRowSave(const std::string& saveType) {
    return saveType == "INSERT" || saveType == "UPDATE" || saveType == "DELETE";
}

std::string SaveType(const std::string& params) { return GetBaseFuncs()->GetParamValue(params, kTagSaveType); }

}  // namespace

const TIncomeRowStatements* TARU_FJM_TaxItemManager::Statements() {
    if (!FStatements && FKind.Statements && FKind.ItemClass) {
        IPtr<IARU_FJM_TaxItem> prototype = FKind.ItemClass();
        FRecordProps = &prototype->GetObject()->GetClassProps();
        FStatements = std::make_unique<TIncomeRowStatements>(*FKind.Statements(), *prototype->GetObject());
    }
    return FStatements.get();
}

int TARU_FJM_TaxItemManager::DoGetSQL(std::string& sql, IARU_FJM_TaxItem* item, const TIncomeRowStatement*& binder) {
    sql.clear();
    binder = nullptr;
    const TIncomeRowStatements* statements = Statements();
    if (!statements) {
        FErrorInfo->SetError(1, Format("[%s]暂不支持保存。", {GetCaption()}));
        return -1;
    }
    if (!item || &item->GetObject()->GetClassProps() != FRecordProps) {
        FErrorInfo->SetError(1, Format("记录不是[%s]的记录，不能保存。", {GetCaption()}));
        return -1;
    }
    const std::string saveType = item->GetTagValue(kTagSaveType);
    binder = statements->ForSaveType(saveType);
    if (!binder) {
        FErrorInfo->SetError(2002009, Format("设置保存数据集出错，不支持的保存类型参数[%s]！", {saveType}));
        return -1;
    }
    sql = binder->SQL();
    return 0;
}

bool TARU_FJM_TaxItemManager::ExecuteRow(TPreparedCommands& commands, const std::string& sql,
                                         const TIncomeRowStatement* binder, IARU_FJM_TaxItem& item,
                                         std::string& failure) {
    IDBCommand& command = commands.For(sql);
    if (binder) binder->Bind(*command.GetParams(), *item.GetObject());
    if (!command.Execute()) {
        failure = command.GetLastError();
        return false;
    }
    // An update that finds no stored row would be counted as saved.
    if (command.RowsAffected() == 0 && item.GetTagValue(kTagSaveType) == "UPDATE") {
        failure = "没有找到要更新的数据";
        return false;
    }
    return true;
}

// ===== The save kinds =======================================================================

int TARU_FJM_TaxItemManager::SaveObjects(IARU_FJM_TaxItems* items, const std::string& params,
                                         IProgressView* progress) {
    const std::string method = Method("SaveObjects");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction level(db.get());
        if (!level.Began()) {
            FErrorInfo->SetError(1000002, db->GetLastError());
            return -1;
        }
        const int result = DoSaveObjects(items, params, view.get());
        // A write the disk refused undid every row: the clerk reads why.
        if (const std::string lost = level.Lost(); !lost.empty()) {
            FErrorInfo->SetError(1000002, lost);
            return -1;
        }
        if (result == 0 && !level.Commit()) {
            FErrorInfo->SetError(1000002, db->GetLastError());
            return -1;
        }
        return result;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_FJM_TaxItemManager::DoSaveObjects(IARU_FJM_TaxItems* items, const std::string& params,
                                           IProgressView* progress) {
    const std::string saveType = SaveType(params);
    if (IsRowSave(saveType)) {
        if (!items || items->GetCount() < 1) {
            FErrorInfo->SetError(2002011, "没有可处理的数据！");
            return 6;
        }
        if (DoBeforeSaveObjects(saveType, items, progress, params) != 0 ||
            DoSaveObjectsByList(items, params, progress) != 0 || DoAfterSaveObjects(items, params, progress) != 0)
            return -1;
        return RefreshTotals(progress, -1);
    }
    if (saveType == "DELFFYF" || saveType == "DELETEBySJLY") {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        std::string month = funcs->GetParamValue(params, "DELSDYF");
        if (month.empty()) month = GetFJMPublic().GetSDYF();
        const std::string range = saveType == "DELETEBySJLY" ? funcs->GetParamValue(params, "DELSJLY") : "";
        if (DoDeleteObjectsBySDYF(month, range, progress) != 0) return -1;
        return RefreshTotals(progress, 0);
    }
    FErrorInfo->SetError(2002009, Format("设置保存数据集出错，不支持的保存类型参数[%s]！", {saveType}));
    return -1;
}

int TARU_FJM_TaxItemManager::DoBeforeSaveObjects(const std::string& saveType, IARU_FJM_TaxItems* items,
                                                 IProgressView* progress, const std::string&) {
    // Built for every insert: a stored record inserted again is updated, so
    // a month never holds a record twice.
    TSaveFilter filter;
    const bool inserting = saveType == "INSERT";
    if (inserting && CreateSaveFilter(filter, progress) != 0) return -1;
    if (inserting) filter.ReserveBatch(items->GetCount());
    for (int i = 0; i < items->GetCount(); ++i) {
        if (i % 100 == 0) progress->ProcessMessages();
        IPtr<IARU_FJM_TaxItem> item = items->GetTaxItem(i);
        item->SetTagValue(kTagSaveType, inserting ? filter.Classify(item->GetRecordKey()) : saveType);
        item->SetTagValue(kTagSaveResult, "");
    }
    return 0;
}

int TARU_FJM_TaxItemManager::CreateSaveFilter(TSaveFilter& filter, IProgressView* progress) {
    IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict();
    const std::string multi1 = dict ? dict->GetDM0401() : "", multi2 = dict ? dict->GetDM0499() : "";
    // A WYID is read only where the key takes it, so that the other rows
    // are read from the month's index alone, never from the table.
    const std::string sql =
        FNsrUnique
            ? FormatSQL("SELECT KJYWRID, NSRID, SDYF, SDXM, CASE WHEN IFNULL(SDXM, '') IN (%q, %q) THEN WYID END AS "
                        "WYID FROM %s WHERE KJYWRID=%d AND SDYF=%q",
                        {multi1, multi2, GetTableName(), AgentID(), GetFJMPublic().GetSDYF()})
            : FormatSQL("SELECT WYID FROM %s WHERE KJYWRID=%d AND SDYF=%q",
                        {GetTableName(), AgentID(), GetFJMPublic().GetSDYF()});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    int rows = 0;
    if (!OpenCounted(*query, sql, rows, "CreateSaveFilter")) return -1;
    TProgressScope scope(*progress, "正在加载保存过滤器", rows, "进度");
    filter.ReserveStored(rows);
    IPtr<IDBFields> f = query->GetFields();
    std::vector<IPtr<IDBValue>> v;
    for (int i = 0; i < f->Count(); ++i) v.push_back(f->GetField(i));
    std::string key;
    for (int row = 1; !query->Eof(); query->Next(), ++row) {
        if (row % 100 == 1) {
            progress->SetPosition(row);
            progress->SetText(Format("正在加载保存过滤器[%d/%d]", {row, rows}));
            progress->ProcessMessages();
        }
        if (!FNsrUnique) {
            filter.AddStored(v[0]->GetAsString());
            continue;
        }
        // The multi-entry items keep several rows of a person, each by its WYID.
        const std::string sdxm = v[3]->GetAsString(), wyid = v[4]->GetAsString();
        if ((sdxm == multi1 || sdxm == multi2) && !wyid.empty())
            filter.AddStored(wyid);
        else {
            // The record's key (its GetRecordKey), built without a format's parsing.
            key = std::to_string(v[0]->AsInt64());
            key.append(1, '_').append(v[1]->GetAsString()).append(1, '_').append(v[2]->GetAsString());
            filter.AddStored(key.append(1, '_').append(sdxm));
        }
    }
    query->Close();
    return 0;
}

int TARU_FJM_TaxItemManager::DoSaveObjectsByList(IARU_FJM_TaxItems* items, const std::string& params,
                                                 IProgressView* progress) {
    const std::string saveType = SaveType(params);
    const char* word = SaveOperationWord(saveType);
    if (!word) {
        FErrorInfo->SetError(2002009, Format("设置保存数据集出错，不支持的保存类型参数[%s]！", {saveType}));
        return -1;
    }
    const int count = items ? items->GetCount() : 0;
    if (count == 0) {
        FErrorInfo->SetError(1, "没有可处理的数据！");
        return 6;
    }
    TListSaveReport report(GetCaption());
    TPreparedCommands commands(*GetGlobalDBMechanism());
    {
        TProgressScope scope(*progress, "", count - 1, "进度");
        for (int i = 0; i < count; ++i) {
            IPtr<IARU_FJM_TaxItem> item = items->GetTaxItem(i);
            progress->SetPosition(i);
            if (i % 100 == 0) {
                progress->SetText(Format("正在保存[%d/%d]，请稍等", {i + 1, count}));
                progress->ProcessMessages();
            }
            // The row's name heads its line in the report only when it fails.
            const auto line = [&item] { return Format("纳税人[%s]：", {item->GetXM()}); };
            std::string sql, failure;
            const TIncomeRowStatement* binder = nullptr;
            FErrorInfo->Clear();
            if (DoGetSQL(sql, item.get(), binder) != 0) {
                report.Failed(line() + FErrorInfo->GetErrorMsg());
                continue;
            }
            if (!ExecuteRow(commands, sql, binder, *item, failure)) {
                report.Failed(line() + word + "出错:" + failure);
                continue;
            }
            item->SetTagValue(kTagState, "0");
            item->SetTagValue(kTagSaveResult, "1");
            item->SetTagValue(kTagEditState, "0");
            report.Saved(item->GetTagValue(kTagSaveType));
        }
    }
    FErrorInfo->Clear();
    report.Finish(count, GetFJMPublic().GetSDYF(), *FErrorInfo);
    return 0;
}

int TARU_FJM_TaxItemManager::SaveObject(IARU_FJM_TaxItem* item, const std::string& params) {
    const std::string method = Method("SaveObject");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        if (!item) throw Exception("没有要保存的记录。");
        item->SetTagValue(kTagSaveType, SaveType(params));
        std::string sql, failure;
        const TIncomeRowStatement* binder = nullptr;
        if (DoGetSQL(sql, item, binder) != 0) return -1;
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction level(db.get());
        if (!level.Began()) {
            FErrorInfo->SetError(1000002, db->GetLastError());
            return -1;
        }
        TPreparedCommands commands(*db);
        if (!ExecuteRow(commands, sql, binder, *item, failure)) {
            const std::string lost = level.Lost();
            FErrorInfo->SetError(lost.empty() ? 1 : 1000002, lost.empty() ? "数据保存出错。" : lost);
            LogError("TARU_FJM_TaxItemManager.SaveObject报错：" + sql + "：" + failure);
            return -1;
        }
        if (RefreshTotals(nullptr, -1) != 0) return -1;
        if (!level.Commit()) {
            FErrorInfo->SetError(1000002, db->GetLastError());
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

// ===== The month's deletion =================================================================

int TARU_FJM_TaxItemManager::DoDeleteObjectsBySDYF(const std::string& month, const std::string& range,
                                                   IProgressView* progress) {
    const std::string method = Method("DoDeleteObjectsBySDYF");
    KV_TRACE(method);
    FErrorInfo->Clear();
    if (month.empty()) return FErrorInfo->SetError(1, "清除整月数据的所得月份不能为空！"), -1;
    if (GetTableName().empty()) return FErrorInfo->SetError(1, "清除整月数据的表名不能为空！"), -1;
    if (FSDXM.empty()) return FErrorInfo->SetError(1, "管理接口所得项目为空，保存失败。"), -1;
    TMonthDeletion deletion;
    if (!TMonthDeletion::SourceRangeSQL(range, deletion.SourceClause))
        return FErrorInfo->SetError(1, "数据来源不是整数！"), -1;
    deletion.Table = GetTableName();
    deletion.Month = month;
    deletion.Caption = GetCaption();
    deletion.Agent = AgentID();
    deletion.ItemFilter = SDXMFilterSQL(GetSDXMFilter());
    return deletion.Run(*FErrorInfo, *progress);
}

// ===== The totals ===========================================================================

int TARU_FJM_TaxItemManager::UpdateSBCB(TFJMKindMonth& month) {
    KV_TRACE("TARU_FJM_TaxItemManager.UpdateSBCB");
    month.Table = GetTableName();
    month.Agent = AgentID();
    month.SDYF = GetFJMPublic().GetSDYF();
    month.Items = GetSDXMFilter();
    std::string filter;
    for (const std::string& item : month.Items) filter += (filter.empty() ? "" : ",") + QuotedSQL(item);
    filter = month.Items.size() == 1 ? " = " + filter : " in (" + filter + ")";
    const std::string& sdyf = month.SDYF;
    // The persons are counted along the month's index alone: a distinct
    // count beside the sums would sort every person into a temporary tree.
    // The same pass gives the return's totals as its statements read them
    // (the rows naming a person, the sums as reals).
    const std::string rows =
        FormatSQL("from %s WHERE KJYWRID = %d and SDYF = %q and SDXM%s", {month.Table, month.Agent, sdyf, filter});
    const std::string sql =
        "select sum(SRE) SRE, sum(YINGKJSE) YINGKJSE, sum(YKJSE) YKJSE, sum(MSSD) MSSD, sum(YNSE) YNSE, "
        "sum(YBTSE) YBTSE, count(*) SBRC, (select count(NSRID) from (select distinct NSRID " +
        rows +
        ")) SBRS, count(NSRID) NAMED, sum(SRE) + 0.0 RSRE, sum(YNSE) + 0.0 RYNSE, sum(YINGKJSE) + 0.0 RYINGKJSE, "
        "sum(YKJSE) + 0.0 RYKJSE, sum(YBTSE) + 0.0 RYBTSE " +
        rows;
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        FErrorInfo->SetError(1, "数据查询出错。");
        LogError("TARU_FJM_TaxItemManager.UpdateSBCB报错：" + sql + "：" + query->GetLastError());
        return -1;
    }
    IPtr<IARU_FJM_SBCBManager> sbcb = ARU_FJM_SBCBManager();
    IPtr<IARU_FJM_SBCBItem> row;
    if (!sbcb || sbcb->GetSBCBItem(row, sdyf, FSDXM) != 0 || !row) {
        if (sbcb) FErrorInfo->Assign(sbcb->GetLastError().get());
        else FErrorInfo->SetError(1, "创建申报从表管理接口失败！");
        return -1;
    }
    IPtr<IDBFields> f = query->GetFields();
    const bool any = !query->Eof();
    auto sum = [&](const char* name) { return any ? f->FieldByName(name)->AsCurrency() : Currency(); };
    auto real = [&](const char* name) { return any ? FieldMoney(*f, name) : Currency(); };
    row->SetSDYF(sdyf);
    row->SetSRE(sum("SRE"));
    row->SetYINGKJSE(sum("YINGKJSE"));
    row->SetYKJSE(sum("YKJSE"));
    row->SetMSSD(sum("MSSD"));
    row->SetYNSE(sum("YNSE"));
    row->SetYBTSE(sum("YBTSE"));
    row->SetSBRC(any ? f->FieldByName("SBRC")->AsInteger() : 0);
    row->SetSBRS(any ? f->FieldByName("SBRS")->AsInteger() : 0);
    month.Persons = any ? f->FieldByName("SBRS")->AsInteger() : 0;
    month.Rows = any ? f->FieldByName("NAMED")->AsInteger() : 0;
    month.SRE = real("RSRE");
    month.YNSE = real("RYNSE");
    month.YINGKJSE = real("RYINGKJSE");
    month.YKJSE = real("RYKJSE");
    month.YBTSE = real("RYBTSE");
    query->Close();
    if (sbcb->SaveObject(row.get(), "SAVETYPE=INSERT", nullptr) != 0) {
        FErrorInfo->Assign(sbcb->GetLastError().get());
        return -1;
    }
    return 0;
}

int TARU_FJM_TaxItemManager::RefreshTotals(IProgressView*, int withoutSummary) {
    TFJMKindMonth month;
    if (UpdateSBCB(month) != 0) return -1;
    FTotalsDirty = true;
    IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
    IPtr<IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
    if (!declare) {
        FErrorInfo->SetError(1, "创建非居民申报管理接口失败！");
        return withoutSummary;
    }
    IPtr<IARU_DeclareInfo> current = declare->GetDeclareInfo();
    if (!current) {
        FErrorInfo->Assign(declare->GetLastError().get());
        return withoutSummary;
    }
    // The report of a list save stays the answer when the summary succeeds.
    IPtr<IErrorInfo> summary = NewModuleErrorInfo();
    if (Summarize(current.get(), summary.get(), &month)) return 0;
    // Without an income kind listed there is nothing to total.
    if (summary->GetErrorMsg().empty()) return 0;
    FErrorInfo->Assign(summary.get());
    return withoutSummary;
}

}  // namespace kv
