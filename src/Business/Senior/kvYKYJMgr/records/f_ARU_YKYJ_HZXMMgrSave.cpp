// The summary-declared item manager's saves: one record, a list with its
// report, and the deletion of a month; each in its own transaction level,
// a savepoint inside a caller's transaction.
#include <cstddef>

#include "f_ARU_YKYJ_HZXMColumns.h"
#include "f_ARU_YKYJ_HZXMMgrImpl.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_ARU_YKYJ_Verify.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_IncomeSave.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr const char* kTable = "ARU_YKYJ_HZSJMXB";

std::string UnsupportedType(const std::string& saveType) {
    return Format("设置保存数据集出错，不支持的保存类型参数[%s]！", {saveType});
}

// Prepares the statement of a save type and binds the record; false for a
// type with no statement.
bool PrepareSave(IDBCommand& command, const std::string& saveType, IARU_YKYJ_TaxItemHZXM& item) {
    if (saveType == "INSERT") {
        command.SetSQL(SummaryInsertSQL());
        BindSummaryInsert(*command.GetParams(), item, GetBaseFuncs()->NewUniqueID());
    } else if (saveType == "UPDATE") {
        command.SetSQL(SummaryUpdateSQL());
        BindSummaryUpdate(*command.GetParams(), item);
    } else if (saveType == "DELETE") {
        command.SetSQL(SummaryDeleteSQL());
        BindSummaryDelete(*command.GetParams(), item);
    } else {
        return false;
    }
    return true;
}

// The month deletion's item filter: the labour item stands for both labour
// codes, the insurance agents' item for the three continuous labour codes.
std::string ItemFilter(const std::string& sdxm) {
    auto inList = [](std::initializer_list<const char*> codes) {
        std::string list;
        for (const char* c : codes) list += (list.empty() ? "" : ",") + FormatSQL("%q", {c});
        return " and SDXM in (" + list + ")";
    };
    if (sdxm.empty()) return {};
    if (sdxm == "0400") return inList({kSDXM_YBLWBC, kSDXM_QTFLXLWBC});
    if (sdxm == kSDXM_BXYXYYJ) return inList({kSDXM_BXYXYYJ, kSDXM_ZQJJRYJ, kSDXM_QTLXLWBC});
    return FormatSQL(" and SDXM=%q", {sdxm});
}

}  // namespace

int TARU_YKYJ_TaxItemManagerHZXM::SaveObject(IARU_YKYJ_TaxItem* item, const std::string& params) {
    KV_TRACE("TARU_YKYJ_TaxItemManagerHZXM.SaveObject");
    try {
        IPtr<IARU_YKYJ_TaxItemHZXM> summary = Supports<IARU_YKYJ_TaxItemHZXM>(item);
        if (!summary) {
            FError->SetError(1, "传入的税收对象不支持汇总申报接口。");
            return -1;
        }
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        IPtr<IDBCommand> command = db->NewCommand();
        const bool prepared = PrepareSave(*command, ParamValue(params, "SAVETYPE"), *summary);
        if (!prepared || !command->Execute()) {
            FError->SetError(1, "数据保存出错。");
            LogError("TARU_YKYJ_TaxItemManagerHZXM.SaveObject报错：" + (prepared ? command->GetLastError() : params));
            return -1;
        }
        transaction.Commit();
        return 0;
    } catch (const std::exception& e) {
        return Failed("SaveObject", e);
    }
}

int TARU_YKYJ_TaxItemManagerHZXM::SaveObjects(IARU_YKYJ_TaxItems* items, const std::string& params,
                                              IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_TaxItemManagerHZXM.SaveObjects");
    try {
        if (!FInitialized && Init("") != 0) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TDBTransaction transaction(GetGlobalDBMechanism().get());
        const int result = DoSaveObjects(items, params, *view);
        if (result == 0) transaction.Commit();
        return result;
    } catch (const std::exception& e) {
        return Failed("SaveObjects", e);
    }
}

int TARU_YKYJ_TaxItemManagerHZXM::DoSaveObjects(IARU_YKYJ_TaxItems* items, const std::string& params,
                                                IProgressView& progress) {
    const std::string saveType = ParamValue(params, "SAVETYPE");
    const bool byMonth = saveType == "DELFFYF" || saveType == "DELETEBySJLY";
    if (!byMonth && saveType != "INSERT" && saveType != "UPDATE" && saveType != "DELETE") {
        FError->SetError(2002009, UnsupportedType(saveType));
        return -1;
    }
    if (!byMonth && (!items || items->GetCount() == 0)) {
        FError->SetError(2002011, "没有可处理的数据！");
        return 6;
    }
    if (saveType == "DELFFYF") {
        std::string month = ParamValue(params, "DELSDYF");
        if (month.empty()) month = TaxItemEnv().DeclareSDYF();
        return DoDeleteObjectsBySDYF(month, progress, params);
    }
    // DELETEBySJLY reaches the list save, which refuses it.
    IPtr<IARU_YKYJ_TaxItems> list = items;
    if (!list) NewTaxItems(list);
    if (!DoBeforeSaveObjects(saveType, *list, progress)) return -1;
    return DoSaveObjectsByList(saveType, *list, progress) == 0 ? 0 : -1;
}

bool TARU_YKYJ_TaxItemManagerHZXM::CreateSaveFilter(TSaveFilterKeys& keys, IProgressView& progress) {
    const std::string sql = FormatSQL("SELECT KJYWRID, SL, SDYF, SDXM FROM ARU_YKYJ_HZSJMXB WHERE KJYWRID=%d AND SDYF=%q",
                                      {GetGlobalAgentID(), TaxItemEnv().DeclareSDYF()});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogSQLError(sql, query->GetLastError(), "TARU_YKYJ_TaxItemManagerHZXM.CreateSaveFilter");
        FError->SetError(2002007, "查询数据库信息失败！");
        return false;
    }
    const int count = SummaryRowCount(sql);
    TProgressScope scope(progress, "正在加载保存过滤器", count, "进度");
    IPtr<IDBFields> f = query->GetFields();
    for (int i = 1; !query->Eof(); query->Next(), ++i) {
        progress.SetPosition(i - 1);
        progress.SetText(Format("正在加载保存过滤器[%d/%d]", {i, count}));
        progress.ProcessMessages();
        keys.insert(Format("%d_%s_%s_%s", {f->GetField(0)->AsInteger(), f->GetField(1)->AsCurrency().ToShortString(),
                                            f->GetField(2)->GetAsString(), f->GetField(3)->GetAsString()}));
    }
    query->Close();
    return true;
}

bool TARU_YKYJ_TaxItemManagerHZXM::DoBeforeSaveObjects(const std::string& saveType, IARU_YKYJ_TaxItems& items,
                                                       IProgressView& progress) {
    FError->Clear();
    TSaveFilterKeys stored;
    if (saveType == "INSERT" && !CreateSaveFilter(stored, progress)) return false;
    for (int i = 0; i < items.GetCount(); ++i) {
        IPtr<IARU_YKYJ_TaxItem> item = items.GetTaxItem(i);
        std::string type = saveType;
        if (saveType == "INSERT") type = stored.count(item->GetItemKey()) ? "UPDATE" : "INSERT";
        item->SetTagValue(kTagSaveType, type);
        item->SetTagValue(kTagSaveResult, "");
        if (i % 100 == 0) progress.ProcessMessages();
    }
    return true;
}

int TARU_YKYJ_TaxItemManagerHZXM::DoSaveObjectsByList(const std::string& saveType, IARU_YKYJ_TaxItems& items,
                                                      IProgressView& progress) {
    const char* word = SaveOperationWord(saveType);
    if (!word) {
        FError->SetError(2002009, UnsupportedType(saveType));
        return -1;
    }
    const int count = items.GetCount();
    if (count == 0) {
        FError->SetError(1, "没有可处理的数据！");
        return 6;
    }
    TListSaveReport report("汇总申报");
    report.LogNamesItem = false;
    {
        TProgressScope scope(progress, "", count - 1, "进度");
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        for (int i = 0; i < count; ++i) {
            progress.SetPosition(i);
            progress.SetText(Format("正在保存[%d/%d]，请稍等", {i + 1, count}));
            if (i % 100 == 0) progress.ProcessMessages();
            IPtr<IARU_YKYJ_TaxItem> item = items.GetTaxItem(i);
            IPtr<IARU_YKYJ_TaxItemHZXM> summary = Supports<IARU_YKYJ_TaxItemHZXM>(item);
            const std::string type = item->GetTagValue(kTagSaveType);
            // One savepoint a record: a failed statement leaves the others.
            TDBTransaction row(db.get());
            IPtr<IDBCommand> command = db->NewCommand();
            FError->Clear();
            if (!summary || !PrepareSave(*command, type, *summary)) {
                report.Failed(summary ? UnsupportedType(type) : "传入的税收对象不支持汇总申报接口。");
                continue;
            }
            if (!command->Execute()) {
                report.Failed(std::string(word) + "出错:" + command->GetLastError());
                continue;
            }
            row.Commit();
            report.Saved(type);
            item->SetTagValue(kTagState, "0");
            item->SetTagValue(kTagSaveResult, "1");
            item->SetTagValue(kTagEditState, "0");
        }
    }
    report.Finish(count, TaxItemEnv().DeclareSDYF(), *FError);
    return 0;
}

int TARU_YKYJ_TaxItemManagerHZXM::DoDeleteObjectsBySDYF(const std::string& month, IProgressView& progress,
                                                        const std::string& params) {
    FError->Clear();
    if (month.empty()) {
        FError->SetError(1, "清除整月数据的所得月份不能为空！");
        return -1;
    }
    const std::string sdxm = ParamValue(params, "SDXM");
    TMonthDeletion deletion;
    deletion.Table = kTable;
    deletion.Month = month;
    deletion.Agent = GetGlobalAgentID();
    deletion.ItemFilter = ItemFilter(sdxm);
    deletion.Caption = "汇总申报(" + (sdxm.empty() ? std::string() : SDXMName(sdxm)) + ")";
    return deletion.Run(*FError, progress);
}

}  // namespace kv
