// The XSGZR income manager's writes: saving rows through the statements the
// column list gives (with the save log), deleting rows, and the declaration
// confirmations of the month; the manager's registration.
#include "f_ARU_FLSD_XSGMgrImpl.h"

#include "f_ARU_FLSD_Public.h"
#include "f_ARU_XSGZR_DeclareImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_NoticeManagerIntf.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

const std::string kRule(51, '=');

bool KindOf(const std::string& saveType, TSaveKind& kind) {
    if (saveType == "INSERT") kind = TSaveKind::Insert;
    else if (saveType == "UPDATE") kind = TSaveKind::Update;
    else if (saveType == "DELETE") kind = TSaveKind::Delete;
    else return false;
    return true;
}

const char* ActionWord(TSaveKind kind) {
    return kind == TSaveKind::Insert ? "新增" : kind == TSaveKind::Update ? "更新" : "删除";
}

// The statements and commands of one save, and the parameter layouts.
struct TSaveRun {
    TSaveRun(IColumnInfos* columns, const std::string& table, bool withBG, TDefaultMacros macros)
        : Statements(columns, table, withBG), Params(columns, std::move(macros)) {}
    TColumnStatements Statements;
    TSaveParams Params;
    IPtr<IDBCommand> Commands[3];
};

}  // namespace

// ---- saving ---------------------------------------------------------------------------

int TARU_FLSD_XSGMgr::InOwnLevel(const std::function<int()>& work) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    TDBTransaction level(db.get());
    if (!level.Began()) {
        FError->SetError(1000002, db->GetLastError());
        return -1;
    }
    const int result = work();
    if (result != 0) return result;  // the level rolls back
    if (!level.Commit()) {
        FError->SetError(1000002, db->GetLastError());
        return -1;
    }
    return 0;
}

int TARU_FLSD_XSGMgr::SaveObjects(IARU_FLSD_XSGItems* records, const std::string& params, IProgressView* progress) {
    KV_TRACE("TARU_FLSD_XSGMgr.SaveObjects");
    try {
        FError->Clear();
        if (!EnsureInit()) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        IPtr<IARU_FLSD_XSGItems> rows(records);
        if (!rows) rows = NewTaxItems();
        return InOwnLevel([&] {
            const int result = DoSaveObjects(*rows, params, *view);
            if (result == 0) GetXSGZRDeclareManager()->ReSet();
            return result;
        });
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_XSGMgr.SaveObjects", e);
    }
}

int TARU_FLSD_XSGMgr::DoSaveObjects(IARU_FLSD_XSGItems& records, const std::string& params,
                                    IProgressView& view) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string saveType = funcs->GetParamValue(params, kTagSaveType);
    if (saveType != "INSERT" && saveType != "UPDATE") {
        FError->SetError(2002009, Format("设置保存数据集出错，不支持的保存类型参数[%s]！", {saveType}));
        return -1;
    }
    const int count = records.GetCount();
    if (count == 0) {
        FError->SetError(2002011, "没有可处理的数据！");
        return 6;
    }
    // The statements, over the backup twin when SAVEBG is set.
    const bool withBG = !funcs->GetParamValue(params, "SAVEBG").empty();
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    TDefaultMacros macros{GetGlobalAgentID(), agent ? agent->GetKJYWRBM() : std::string(), FLSDPublic().GetSDYF(),
                          FLSDPublic().GetKJYF()};
    TSaveRun run(FColumns.get(), withBG ? GetDBTableBG() : std::string(kTable), withBG, macros);
    if (!run.Statements.HasUpdate()) {
        FError->SetError(2002005, "组织更新数据的SQL出错：没有更新字段！");
        return -1;
    }
    KV_TRACE(Format("新增SQL:%s", {run.Statements.Insert().SQL}));
    KV_TRACE(Format("更新SQL:%s", {run.Statements.Update().SQL}));
    KV_TRACE(Format("删除SQL:%s", {run.Statements.Delete().SQL}));
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    for (int k = 0; k < 3; ++k) {
        run.Commands[k] = db->NewCommand();
        run.Commands[k]->SetSQL(run.Statements.Of(TSaveKind(k)).SQL);
    }
    for (int i = 0; i < count; ++i) {
        IPtr<IARU_FLSD_XSGItem> item = records.GetTaxItem(i);
        if (!item) continue;
        item->SetTagValue(kTagSaveType, saveType);
        item->SetTagValue(kTagSaveResult, "");
        if (i % 100 == 0) view.ProcessMessages();
    }

    // The rows, one after the other; a row that fails is listed in the log.
    TSaveKind callKind = TSaveKind::Insert;
    KindOf(saveType, callKind);
    std::string log = kRule + "\r\n" + kCaption + " 保存信息\r\n" + kRule + "\r\n";
    int inserted = 0, updated = 0, deleted = 0;
    view.Start("", count - 1, "进度");
    for (int i = 0; i < count; ++i) {
        // The bar and its text follow every hundredth row (and the last),
        // as often as the window gets to show them.
        if (i % 100 == 0 || i == count - 1) {
            view.SetPosition(i);
            view.SetText(Format("正在保存[%d/%d]，请稍等", {i + 1, count}));
            if (i % 100 == 0) view.ProcessMessages();
        }
        IPtr<IARU_FLSD_XSGItem> item = records.GetTaxItem(i);
        if (!item) continue;
        std::string failure;
        TSaveKind kind;
        if (!KindOf(item->GetTagValue(kTagSaveType), kind)) {
            failure = Format("设置保存数据集出错，不支持的保存类型参数[%s]！", {item->GetTagValue(kTagSaveType)});
        } else if (DoSetSQLParams(run.Commands[int(kind)].get(), *item, run.Params, run.Statements) != 0) {
            failure = FError->GetErrorMsg();
        } else if (!run.Commands[int(kind)]->Execute()) {
            failure = std::string(ActionWord(callKind)) + "出错:" + run.Commands[int(kind)]->GetLastError();
        } else {
            (kind == TSaveKind::Insert ? inserted : kind == TSaveKind::Update ? updated : deleted) += 1;
            item->SetTagValue(kTagState, "0");
            item->SetTagValue(kTagSaveResult, "1");
            item->SetTagValue(kTagEditState, "0");
            continue;
        }
        log += "\r\n" + Format("纳税人[%s]：", {item->GetXM()}) + failure;
    }
    log += "\r\n" + kRule + "\r\n" +
           Format("共处理[%d]条信息，其中新增[%d]条，修改[%d]条，删除[%d]条。", {count, inserted, updated, deleted}) +
           "\r\n" + kRule + "\r\n";
    GetGlobalVars()->WriteDKDJLog(
        Format("所得月份[%s]所得项目[%s]：共导入[%d]条]信息，其中新增[%d]条，修改[%d]条，删除[%d]条。",
               {FLSDPublic().GetSDYF(), kCaption, count, inserted, updated, deleted}));
    SetMessageFileError(*FError, log);

    // The month's declaration and totals follow the rows.
    if (!SummarizeXSGZRDeclaration(FError.get())) return -1;
    return QueryTotalInfo();
}

int TARU_FLSD_XSGMgr::DoSetSQLParams(IDBCommand* command, IARU_FLSD_XSGItem& item, TSaveParams& cache,
                                     const TColumnStatements& statements) {
    if (!command) {
        FError->SetError(2002006, "设置数据集参数时出错：数据集未创建！");
        return -1;
    }
    const std::string saveType = item.GetTagValue(kTagSaveType);
    TSaveKind kind;
    if (!KindOf(saveType, kind)) {
        FError->SetError(2002051, Format("设置保存参数出错：不支持的操作类型[%s]！", {saveType}));
        return -1;
    }
    IPtr<IDBParamList> bound = command->GetParams();
    cache.Bind(kind, statements.Of(kind), item, *bound);
    return 0;
}

// ---- deleting -------------------------------------------------------------------------

int TARU_FLSD_XSGMgr::DeleteObjects(IStringList* wyids, IProgressView* progress, const std::string&) {
    KV_TRACE("TARU_FLSD_XSGMgr.DeleteObjects");
    try {
        FError->Clear();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return InOwnLevel([&] {
            IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
            const int count = wyids ? wyids->Count() : 0;
            for (int i = 0; i < count; ++i) {
                if (i % 100 == 0) view->ProcessMessages();
                const std::string sql = FormatSQL("delete from %s where KJYWRID = %d and WYID=%q",
                                                  {std::string(kTable), GetGlobalAgentID(), wyids->Get(i)});
                if (!command->ExecuteSQL(sql)) {
                    FError->SetError(1000002, command->GetLastError());
                    return -1;
                }
            }
            if (!SummarizeXSGZRDeclaration(FError.get())) return -1;
            if (Init() != 0) return -1;
            GetXSGZRDeclareManager()->ReSet();
            return QueryTotalInfo();
        });
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_XSGMgr.DeleteObjects", e);
    }
}

// ---- declaration confirmations ------------------------------------------------------

void TARU_FLSD_XSGMgr::LoadDeclareConfirmationItems(const std::string& sdyf, const std::string& params) {
    KV_TRACE("TARU_FLSD_XSGMgr.LoadDeclareConfirmationItems");
    try {
        FError->Clear();
        if (FConfirmations) FConfirmations->Clear();
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (agent && agent->GetSFMYBMDBZ() == "1") return;
        IPtr<IARU_XSGZR_DeclareManager> declaration = GetXSGZRDeclareManager();
        IPtr<IARU_DeclareInfo> info = declaration->GetDeclareInfo();
        if (info && info->GetSBBZ() == 2) return;
        IPtr<IStringList> nsrids;
        if (declaration->LoadAllNsridListBySDYF(sdyf, nsrids) != 0) {
            FError->Assign(declaration->GetLastError().get());
            return;
        }
        if (!nsrids || nsrids->Count() == 0) return;
        TDateTime reference = Now();
        if (info && info->GetSBLX() == 1) {
            IPtr<IARU_DeclareInfo> normal;
            declaration->GetNormalDeclareByAmend(info.get(), normal);
            if (normal) reference = normal->GetSBSJ();
        }
        IPtr<INoticeManager> notices = GetNoticeManager();
        if (!notices || !FConfirmations) {
            FError->SetError(1, "消息中心不提供申报确认信息。");
            return;
        }
        if (notices->LoadDeclareConfirmations(FConfirmations.get(), sdyf, nsrids.get(), params,
                                              FormatDateTime("yyyy-mm-dd hh:nn:ss", reference), nullptr) != 0) {
            FError->SetError(1, notices->GetLastError());
            return;
        }
        IPtr<IYQQRZTCodeDict> states = GetCodeDictService()->GetYQQRZTCodeDict();
        const std::string agreed = states ? states->GetAgreedCode() : std::string();
        for (int i = FConfirmations->GetCount() - 1; i >= 0; --i) {
            IPtr<IDeclareConfirmationItem> item = FConfirmations->GetConfirmation(i);
            if (item && item->GetYQQRZT() == agreed) FConfirmations->Delete(i);
        }
    } catch (const std::exception& e) {
        Failed("TARU_FLSD_XSGMgr.LoadDeclareConfirmationItems", e);
    }
}

// ---- registration ---------------------------------------------------------------------

namespace {

void RegisterManager() { RegisterServiceClass(IARU_FLSD_XSGMgr::IID, TARU_FLSD_XSGMgr::ClassRef()); }
void UnregisterManager() { UnregisterServiceClass(IARU_FLSD_XSGMgr::IID); }
const TServiceUnit g_managerUnit(&RegisterManager, &UnregisterManager);

}  // namespace

}  // namespace kv
