#include "f_ARU_YKYJ_AmendDeclare.h"

#include "f_ARU_YKYJ_DeclareExchange.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_KindManagers.h"
#include "f_DBTableColumns.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kDBFailure = "执行数据库操作失败，请联系主管税务机关。";

// The tables of the calculation results, the declaration sub-table, the
// summary-declared items and the schedules: fixed pairs, in the list's order
// after the kind manager they follow. Four calculation twins end in "GB".
struct TFixedPair {
    const char* Current;
    const char* Backup;
};

// What the list holds, in order: a kind manager's own pair, or a fixed one.
struct TListEntry {
    TKindManagerOf Manager;
    TFixedPair Fixed;
};

using F = IARU_YKYJ_CategoryManager;
const TListEntry kList[] = {
    {&KindManager<IARU_YKYJ_TaxItemManagerGZXJ, &F::GetTaxItemManagerGZXJ>, {}},
    {&KindManager<IARU_YKYJ_TaxItemManagerLWBC, &F::GetTaxItemManagerLWBC>, {}},
    {nullptr, {"ARU_YKYJ_GZXJJSB", "ARU_YKYJ_GZXJJSBGB"}},
    {nullptr, {"ARU_YKYJ_GZXJFCB", "ARU_YKYJ_GZXJFCBGB"}},
    {nullptr, {"ARU_YKYJ_FGZXJJSB", "ARU_YKYJ_FGZXJJSBGB"}},
    {nullptr, {"ARU_YKYJ_SBCB", "ARU_YKYJ_SBCBBG"}},
    {nullptr, {"ARU_YKYJ_NJLQJSB", "ARU_YKYJ_NJLQJSBBG"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerNJLQ, &F::GetTaxItemManagerNJLQ>, {}},
    {&KindManager<IARU_YKYJ_TaxItemManagerGQJL, &F::GetTaxItemManagerGQJL>, {}},
    {nullptr, {"ARU_YKYJ_GRGQJLSRJSB", "ARU_YKYJ_GRGQJLSRJSBBG"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerTQTX, &F::GetTaxItemManagerTQTX>, {}},
    {nullptr, {"ARU_YKYJ_TQTXJSB", "ARU_YKYJ_TQTXJSBBG"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerJCLDHTYCXBC, &F::GetTaxItemManagerJCLDHTYCXBC>, {}},
    {nullptr, {"ARU_YKYJ_JCLDHTYCXBCJSB", "ARU_YKYJ_JCLDHTYCXBCJSBBG"}},
    {nullptr, {"ARU_YKYJ_FGZXJLJJSB", "ARU_YKYJ_FGZXJLJJSBBG"}},
    {nullptr, {"ARU_YKYJ_HZSJMXB", "ARU_YKYJ_HZSJMXBBG"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerYQFZRSR, &F::GetTaxItemManagerYQFZRSR>, {}},
    {nullptr, {"ARU_YKYJ_YQFZRSRJSB", "ARU_YKYJ_YQFZRSRJSBBG"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerDWDJXZGSF, &F::GetTaxItemManagerDWDJXZGSF>, {}},
    {nullptr, {"ARU_YKYJ_DWDJXZGSFJSB", "ARU_YKYJ_DWDJXZGSFJSBBG"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerNTBC, &F::GetTaxItemManagerNTBC>, {}},
    {nullptr, {"ARU_YKYJ_NTBCJSB", "ARU_YKYJ_NTBCJSBBG"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerQNJ, &F::GetTaxItemManagerQNJ>, {}},
    {nullptr, {"ARU_YKYJ_QNJMXJSB", "ARU_YKYJ_QNJMXJSBGB"}},
    {&KindManager<IARU_YKYJ_TaxItemManagerSSDYXSYYLJ, &F::GetTaxItemManagerSSDYXSYYLJ>, {}},
    {nullptr, {"ARU_YKYJ_SSDYXSYYLJJSB", "ARU_YKYJ_SSDYXSYYLJJSBBG"}},
    {nullptr, {"ARU_YKYJ_JMMXB", "ARU_YKYJ_JMMXBBG"}},
    {nullptr, {"ARU_YKYJ_SYJKBXMXB", "ARU_YKYJ_SYJKBXMXBBG"}},
    {nullptr, {"ARU_YKYJ_SYYLBXMXB", "ARU_YKYJ_SYYLBXMXBBG"}},
};

}  // namespace

TYKYJAmendDeclare::TYKYJAmendDeclare() : FError(NewModuleErrorInfo()) { InitTablelist(); }

void TYKYJAmendDeclare::InitTablelist() {
    KV_TRACE("TYKYJAmendDeclare.InitTablelist");
    try {
        FTables.clear();
        IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
        if (!facade) throw Exception("创建所得项目管理接口失败！");
        for (const TListEntry& e : kList) {
            if (!e.Manager) {
                FTables.push_back({e.Fixed.Current, e.Fixed.Backup});
                continue;
            }
            IPtr<IARU_YKYJ_TaxItemManager> m = e.Manager(*facade);
            if (!m) throw Exception("创建所得项目管理接口失败！");
            FTables.push_back({m->GetTableName(), m->GetBGTableName()});
        }
        FListComplete = true;
    } catch (const std::exception& e) {
        LogMethodError("TYKYJAmendDeclare.InitTablelist", e);
        FError->SetError(1000001, std::string("[TYKYJAmendDeclare.InitTablelist]") + e.what());
    }
}

bool TYKYJAmendDeclare::Execute(const std::string& sql) {
    if (FCommand->ExecuteSQL(sql)) return true;
    FError->SetError(1, kDBFailure);
    LogErrorFmt("%s 执行SQL【%s】异常，原因：%s。", {FOperation, sql, FCommand->GetLastError()});
    return false;
}

bool TYKYJAmendDeclare::DeleteMonth(const std::string& table) {
    return Execute(FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND SDYF = %q", {table, FAgent, FSDYF}));
}

// The columns are those of the table copied from, so that a twin missing a
// column of its table fails rather than loses it.
bool TYKYJAmendDeclare::CopyMonth(const std::string& from, const std::string& to) {
    std::string columns;
    if (!ReadTableColumns(*FQuery, from, columns)) {
        FError->SetError(1, kDBFailure);
        LogErrorFmt("%s 执行SQL【%s】异常，原因：%s。", {FOperation, EmptyQuerySQL(from), FQuery->GetLastError()});
        return false;
    }
    return Execute(FormatSQL("INSERT INTO %s(%s) SELECT %s FROM %s WHERE KJYWRID = %d AND SDYF = %q",
                             {to, columns, columns, from, FAgent, FSDYF}));
}

bool TYKYJAmendDeclare::ForEachPair(const char* operation, IARU_DeclareInfo* record, IProgressView* progress,
                                    const TPass& pass) {
    KV_TRACE(operation);
    try {
        if (!record) throw Exception("申报记录为空。");
        if (!FListComplete) {
            LogErrorFmt("%s 备份表清单不完整：%s", {operation, FError->GetErrorMsg()});
            return false;
        }
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        FQuery = db->NewQuery();
        FCommand = db->NewCommand();
        FOperation = operation;
        FAgent = pass.RecordAgent ? record->GetKJYWRID() : CurrentAgentID();
        FSDYF = record->GetSDYF();
        const int count = int(FTables.size());
        progress->Start(pass.Title, count, "进度");
        TProgressEnd end{progress};
        for (int i = 0; i < count; ++i) {
            const TAmendTablePair& t = FTables[size_t(i)];
            progress->SetPosition(pass.Position(progress->GetPosition(), i));
            progress->SetText(Format(pass.Step, {i + 1, count, t.Current}));
            if (!pass.Run(*this, t)) return false;
        }
        GetGlobalVars()->WriteDKDJLog(Format(pass.Log, {FSDYF, kYKYJReportName}));
        return true;
    } catch (const std::exception& e) {
        LogMethodError(operation, e);
        FError->SetError(1000001, std::string("[") + operation + "]" + e.what());
        return false;
    }
}

bool TYKYJAmendDeclare::DoStartAmendDeclare(IARU_DeclareInfo* record, IProgressView* progress) {
    // The month is that of the current agent.
    static const TPass start{
        false, "正在备份原有数据", "[%d/%d]正在备份%s表", "所得月份[%s]报表类别[%s]：启动更正。",
        [](int position, int i) { return position + RandomBelow(10) * (i + 1); },
        [](TYKYJAmendDeclare& a, const TAmendTablePair& t) {
            return a.DeleteMonth(t.Backup) && a.CopyMonth(t.Current, t.Backup);
        }};
    return ForEachPair("TYKYJAmendDeclare.DoStartAmendDeclare", record, progress, start);
}

bool TYKYJAmendDeclare::DoRevokeAmend(IARU_DeclareInfo* record, IProgressView* progress) {
    // The month is that of the record's agent.
    static const TPass revoke{
        true, "正在恢复原有数据", "[%d/%d]正在恢复%s表", "所得月份[%s]报表类别[%s]：撤销更正。",
        [](int, int i) { return i; },
        [](TYKYJAmendDeclare& a, const TAmendTablePair& t) {
            return a.DeleteMonth(t.Current) && a.CopyMonth(t.Backup, t.Current) && a.DeleteMonth(t.Backup);
        }};
    return ForEachPair("TYKYJAmendDeclare.DoRevokeAmend", record, progress, revoke);
}

}  // namespace kv
