// Saving of income rows: the save kinds, the existence filter of inserts,
// the row loop with its report, the month clear in blocks of row ids and
// the summary row of the declaration sub-table.
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr const char* kLine = "===================================================";

// Texts and counts of the save kinds of the row loop.
const char* OperationName(const std::string& saveType) {
    if (saveType == "INSERT") return "新增";
    if (saveType == "UPDATE") return "更新";
    if (saveType == "DELETE") return "删除";
    return nullptr;
}

}  // namespace

std::vector<TIdBlock> DeleteBlocks(int64_t minId, int64_t maxId, int64_t blockSize) {
    std::vector<TIdBlock> blocks;
    if (blockSize < 1 || maxId < minId) return blocks;
    const int64_t span = maxId - minId + 1;
    const int64_t count = span / blockSize + (span % blockSize != 0 ? 1 : 0);
    int64_t lower = minId - 1;
    for (int64_t g = 1; g <= count; ++g) {
        const int64_t upper = minId + g * blockSize;
        blocks.push_back({lower, upper});
        lower = upper;
    }
    return blocks;
}

int TARU_YKYJ_TaxItemManager::SaveObjects(IARU_YKYJ_TaxItems* items, std::string& params, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.SaveObjects");
    try {
        if (!FInitialized && Init() != 0) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return InOwnTransaction([&] { return DoSaveObjects(items, params, view.get()); });
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.SaveObjects", e);
    }
}

int TARU_YKYJ_TaxItemManager::InOwnTransaction(const std::function<int()>& work) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    if (db->TransLevel() != 0) return work();
    TDBTransaction transaction(db.get());
    if (!transaction.Began()) {
        FErrorInfo->SetError(1000002, db->GetLastError());
        return -1;
    }
    const int result = work();
    if (result != 0) return result;
    if (!transaction.Commit()) {
        FErrorInfo->SetError(1000002, db->GetLastError());
        return -1;
    }
    return 0;
}

int TARU_YKYJ_TaxItemManager::DoSaveObjects(IARU_YKYJ_TaxItems* items, std::string& params, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.DoSaveObjects");
    try {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string saveType = funcs->GetParamValue(params, kTagSaveType);
        const bool rows = saveType == "INSERT" || saveType == "UPDATE" || saveType == "DELETE";
        const bool month = saveType == "DELFFYF" || saveType == "DELETEBySJLY";
        if (!rows && !month) {
            FErrorInfo->SetError(2002009, Format("设置保存数据集出错，不支持的保存类型参数[%s]！", {saveType}));
            return -1;
        }
        if (month) {
            std::string sdyf = funcs->GetParamValue(params, "DELSDYF");
            if (sdyf.empty()) sdyf = DeclareSDYF();
            const std::string range = saveType == "DELETEBySJLY" ? funcs->GetParamValue(params, "DELSJLY") : "";
            if (DoDeleteObjectsBySDYF(sdyf, range, params, progress) != 0) return -1;
        } else {
            if (!items || items->GetCount() == 0) {
                FErrorInfo->SetError(2002011, "没有可处理的数据！");
                return 6;
            }
            if (DoBeforeSaveObjects(saveType, items, params, progress) != 0) return -1;
            if (DoSaveObjectsByList(items, params, progress) != 0) return -1;
            if (DoAfterSaveObjects(items, params, progress) != 0) return -1;
        }
        // The report of the row loop stays the caller's answer.
        const IPtr<IErrorInfo> report = NewModuleErrorInfo();
        report->Assign(FErrorInfo.get());
        if (UpdateSBCB() != 0) return -1;
        FErrorInfo->Assign(report.get());
        FSBCBDirty = true;
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.DoSaveObjects", e);
    }
}

void TARU_YKYJ_TaxItemManager::NoteRowFailure(std::string& report, const std::string& line) {
    report += "\r\n" + line;
    FLastRowFailure = line;
}

int TARU_YKYJ_TaxItemManager::CreateSaveFilter(std::unordered_map<std::string, bool>& filter, IProgressView* progress) {
    const std::string sql = FormatSQL("SELECT KJYWRID, NSRID, SDYF, SDXM FROM %s WHERE KJYWRID=%d AND SDYF=%q",
                                      {GetTableName(), AgentID(), DeclareSDYF()});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogSQLError(sql, query->GetLastError(), "TARU_YKYJ_TaxItemManager.CreateSaveFilter");
        FErrorInfo->SetError(2002007, "查询数据库信息失败！");
        return -1;
    }
    TProgressGuard guard{progress};
    progress->Start("正在加载保存过滤器", 0, "进度");
    filter.clear();
    IPtr<IDBFields> f = query->GetFields();
    for (int i = 0; !query->Eof(); query->Next(), ++i) {
        progress->ProcessMessages();
        progress->SetPosition(i);
        const std::string key = Format("%d_%s_%s_%s", {f->GetField(0)->AsInt64(), f->GetField(1)->GetAsString(),
                                                      f->GetField(2)->GetAsString(), f->GetField(3)->GetAsString()});
        filter.emplace(UpperCase(key), true);
    }
    query->Close();
    return 0;
}

int TARU_YKYJ_TaxItemManager::DoBeforeSaveObjects(const std::string& saveType, IARU_YKYJ_TaxItems* items,
                                                  std::string&, IProgressView* progress) {
    FErrorInfo->Clear();
    std::unordered_map<std::string, bool> filter;
    if (saveType == "INSERT" && CreateSaveFilter(filter, progress) != 0) return -1;
    for (int i = 0; i < items->GetCount(); ++i) {
        IPtr<IARU_YKYJ_TaxItem> item = items->GetTaxItem(i);
        if (saveType == "INSERT")
            item->SetTagValue(kTagSaveType, filter.count(UpperCase(item->GetItemKey())) ? "UPDATE" : "INSERT");
        else
            item->SetTagValue(kTagSaveType, saveType);
        item->SetTagValue(kTagSaveResult, "");
        if (i % 100 == 0) progress->ProcessMessages();
    }
    return 0;
}

int TARU_YKYJ_TaxItemManager::DoGetSaveSQL(std::string& sql, IARU_YKYJ_TaxItem*, const TSaveBinder*& binder) {
    sql.clear();
    binder = nullptr;
    return 0;
}

int TARU_YKYJ_TaxItemManager::DoSaveObjectsByList(IARU_YKYJ_TaxItems* items, std::string& params,
                                                  IProgressView* progress) {
    const std::string requested = UpperCase(GetBaseFuncs()->GetParamValue(params, kTagSaveType));
    const bool insertRequested = requested == "INSERT";
    const char* operation = OperationName(GetBaseFuncs()->GetParamValue(params, kTagSaveType));
    if (!operation) {
        FErrorInfo->SetError(2002009, Format("设置保存数据集出错，不支持的保存类型参数[%s]！",
                                             {GetBaseFuncs()->GetParamValue(params, kTagSaveType)}));
        return -1;
    }
    const int count = items->GetCount();
    if (count == 0) {
        FErrorInfo->SetError(1, "没有可处理的数据！");
        return 6;
    }
    int inserted = 0, updated = 0, deleted = 0;
    FLastRowFailure.clear();
    std::string report = std::string(kLine) + "\r\n" + GetCaption() + " 保存信息" + "\r\n" + kLine + "\r\n";
    std::string line;
    // One prepared command per row statement of the kind.
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    std::vector<std::pair<std::string, IPtr<IDBCommand>>> commands;
    auto commandFor = [&](const std::string& sql) {
        for (auto& [text, command] : commands)
            if (text == sql) return command;
        IPtr<IDBCommand> command = db->NewCommand();
        command->SetSQL(sql);
        commands.emplace_back(sql, command);
        return command;
    };
    {
        TProgressGuard guard{progress};
        progress->Start("", count - 1, "进度");
        std::string sql;
        for (int i = 0; i < count; ++i) {
            IPtr<IARU_YKYJ_TaxItem> item = items->GetTaxItem(i);
            progress->SetPosition(i);
            if (i % 100 == 0) {
                progress->SetText(Format("正在保存[%d/%d]，请稍等", {i + 1, count}));
                progress->ProcessMessages();
            }
            if (!line.empty()) NoteRowFailure(report, line);
            line = Format("纳税人[%s]：", {item->GetXM()});
            const TSaveBinder* binder = nullptr;
            if (DoGetSaveSQL(sql, item.get(), binder) != 0) {
                line += FErrorInfo->GetErrorMsg();
                continue;
            }
            IPtr<IDBCommand> command = commandFor(sql);
            if (binder) binder->Bind(*command->GetParams(), *item);
            if (!command->Execute()) {
                line += std::string(operation) + "出错:" + command->GetLastError();
                continue;
            }
            if (item->GetTagValue(kTagSaveType) == "UPDATE" && command->RowsAffected() == 0) {
                // Not stored yet: an explicit update has nothing to change, while a row the
                // save filter took for an update is another row of a person already in the month.
                if (!insertRequested) {
                    line += std::string(operation) + "出错:没有找到要" + operation + "的数据";
                    continue;
                }
                item->SetTagValue(kTagSaveType, "INSERT");
                if (DoGetSaveSQL(sql, item.get(), binder) != 0) {
                    line += FErrorInfo->GetErrorMsg();
                    continue;
                }
                command = commandFor(sql);
                if (binder) binder->Bind(*command->GetParams(), *item);
                if (!command->Execute()) {
                    line += std::string(operation) + "出错:" + command->GetLastError();
                    continue;
                }
            }
            line.clear();
            item->SetTagValue(kTagState, "0");
            item->SetTagValue(kTagSaveResult, "1");
            item->SetTagValue(kTagEditState, "0");
            item->DeleteTagValue(kTagFieldFilter);
            const std::string type = item->GetTagValue(kTagSaveType);
            if (type == "INSERT") ++inserted;
            else if (type == "UPDATE") ++updated;
            else if (type == "DELETE") ++deleted;
        }
        if (!line.empty()) NoteRowFailure(report, line);
        progress->ProcessMessages();
    }
    report += "\r\n" + Format("%s\r\n共处理[%d]条信息，其中新增[%d]条，修改[%d]条，删除[%d]条。\r\n%s\r\n",
                              {kLine, count, inserted, updated, deleted, kLine});
    GetGlobalVars()->WriteDKDJLog(
        Format("所得月份[%s]所得项目[%s]：共导入[%d]条]信息，其中新增[%d]条，修改[%d]条，删除[%d]条。",
               {DeclareSDYF(), GetCaption(), count, inserted, updated, deleted}));
    SetMessageFileError(*FErrorInfo, report);
    return 0;
}

int TARU_YKYJ_TaxItemManager::DoDeleteObjectsBySDYF(const std::string& month, const std::string& range,
                                                    std::string&, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.DoDeleteObjectsBySDYF");
    try {
        FErrorInfo->Clear();
        const std::string table = GetTableName();
        if (month.empty()) return FErrorInfo->SetError(1, "清除整月数据的所得月份不能为空！"), -1;
        if (table.empty()) return FErrorInfo->SetError(1, "清除整月数据的表名不能为空！"), -1;
        if (FSDXM.empty()) return FErrorInfo->SetError(1, "管理接口所得项目为空，保存失败。"), -1;
        std::string source;
        if (!Trim(range).empty()) {
            const std::string r = Trim(range);
            const size_t comma = r.find(',');
            int64_t low = 0, high = 0;
            if (comma == std::string::npos || !TryStrToInt64(r.substr(0, comma), low) ||
                !TryStrToInt64(r.substr(comma + 1), high))
                return FErrorInfo->SetError(1, "数据来源不是整数！"), -1;
            source = Format(" and SJLY>=%d AND SJLY<=%d", {low, high});
        }
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        const std::string extra = GetExtraWhereSQL();
        const int32_t agent = AgentID();
        const std::string log = Format("所得月份[%s]所得项目[%s]：删除整月数据。", {month, GetCaption()});
        // The table's row key on the SQLite engine.
        const std::string key = "ROWID";
        TProgressGuard guard{progress};
        progress->Start(Format("正在清除[%s]月份数据", {month}), 100, "进度");
        progress->SetPosition(0);
        progress->ProcessMessages();
        int64_t blockSize = GetGlobalSysConfig()->GetBlockSize();
        if (blockSize < 1) {
            FErrorInfo->SetError(1, Format("分段删除的块大小[%d]必须大于0。", {blockSize}));
            return -1;
        }
        const std::string rangeSQL =
            FormatSQL("SELECT max(%s) as max_id, min(%s) as min_id, count(*) as count1 FROM %s WHERE KJYWRID=%d and "
                      "SDYF=%q %s",
                      {key, key, table, agent, month, extra});
        IPtr<IDBQuery> query = db->NewQuery();
        if (!query->OpenSQL(rangeSQL)) {
            LogSQLError(rangeSQL, query->GetLastError(), "TARU_YKYJ_TaxItemManager.DoDeleteObjectsBySDYF");
            FErrorInfo->SetError(1, "查询[" + table + "]表数据时出错！");
            return -1;
        }
        IPtr<IDBFields> f = query->GetFields();
        const int64_t maxId = f->FieldByName("max_id")->AsInt64(), minId = f->FieldByName("min_id")->AsInt64();
        const int64_t total = f->FieldByName("count1")->AsInt64();
        query->Close();
        progress->SetPosition(10);
        if (total == 0) return 0;
        const std::vector<TIdBlock> blocks = DeleteBlocks(minId, maxId, blockSize);
        IPtr<IDBCommand> command = db->NewCommand();
        for (size_t g = 0; g < blocks.size(); ++g) {
            progress->SetPosition(int(90.0 / double(blocks.size()) * double(g) + 10));
            progress->ProcessMessages();
            const auto [lower, upper] = blocks[g];
            const std::string sql =
                FormatSQL("DELETE FROM %s WHERE KJYWRID=%d and %s>%d and %s<=%d and SDYF=%q %s",
                          {table, agent, key, lower, key, upper, month, extra}) +
                source;
            if (!command->ExecuteSQL(sql)) {
                LogSQLError(sql, command->GetLastError(), "TARU_YKYJ_TaxItemManager.DoDeleteObjectsBySDYF");
                FErrorInfo->SetError(1, Format("分段删除[%s]表ID为[%d-%d]间数据时出错！", {table, lower, upper}));
                return -1;
            }
            progress->ProcessMessages();
        }
        progress->SetPosition(100);
        GetGlobalVars()->WriteDKDJLog(log);
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemManager.DoDeleteObjectsBySDYF", e);
        FErrorInfo->SetError(1000001, e.what());
        return -1;
    }
}

int TARU_YKYJ_TaxItemManager::UpdateSBCB() {
    LogDebug("TARU_YKYJ_TaxItemManager.UpdateSBCB Enter");
    struct TLeave {
        ~TLeave() { LogDebug("TARU_YKYJ_TaxItemManager.UpdateSBCB Leave"); }
    } leave;
    try {
        const std::string month = DeclareSDYF(), extra = GetExtraWhereSQL();
        const int32_t agent = AgentID();
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        auto open = [&](const std::string& sql, IPtr<IDBQuery>& query) {
            query = db->NewQuery();
            if (query->OpenSQL(sql)) return true;
            FErrorInfo->SetError(1, "数据查询出错。");
            LogError("TARU_YKYJ_TaxItemManager.UpdateSBCB报错：" + sql);
            return false;
        };
        IPtr<IDBQuery> query;
        const auto [income, deduction] = SummarySums();
        if (!open(FormatSQL("select sum(%s) SRE, sum(%s) KCJJCHJ, sum(MSSD) MSSD,  count(*) SBRC from %s WHERE "
                            "KJYWRID = %d and SDYF = %q %s",
                            {income, deduction, GetTableName(), agent, month, extra}),
                  query))
            return -1;
        Currency sre, kcjjchj, mssd;
        int sbrc = 0, sbrs = 0;
        if (!query->Eof()) {
            IPtr<IDBFields> f = query->GetFields();
            sre = Currency::FromDouble(f->FieldByName("SRE")->AsFloat());
            kcjjchj = Currency::FromDouble(f->FieldByName("KCJJCHJ")->AsFloat());
            mssd = Currency::FromDouble(f->FieldByName("MSSD")->AsFloat());
            sbrc = f->FieldByName("SBRC")->AsInteger();
            query->Close();
            if (!open(FormatSQL("select distinct NSRID from %s WHERE KJYWRID = %d and SDYF = %q %s",
                                {GetTableName(), agent, month, extra}),
                      query))
                return -1;
            for (; !query->Eof(); query->Next()) ++sbrs;
        }
        query->Close();
        IPtr<IARU_YKYJ_SBCBManager> sbcb = ARU_YKYJ_SBCBManager();
        IPtr<IARU_YKYJ_SBCBItem> row;
        if (sbcb->GetSBCBItem(row, month, FSDXM) != 0) {
            FErrorInfo->Assign(sbcb->GetLastError().get());
            return -1;
        }
        row->SetKJYF(month);
        row->SetSBRC(sbrc);
        row->SetSBRS(sbrs);
        row->SetSRE(sre);
        row->SetMSSD(mssd);
        row->SetKCJJCHJ(kcjjchj);
        row->SetGXBZ(1);
        if (sbcb->SaveObject(row.get(), "SAVETYPE=INSERT", nullptr) != 0) {
            FErrorInfo->Assign(sbcb->GetLastError().get());
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.UpdateSBCB", e);
    }
}

}  // namespace kv
