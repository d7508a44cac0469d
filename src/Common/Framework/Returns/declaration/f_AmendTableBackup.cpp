#include "f_AmendTableBackup.h"

#include "f_DBTableColumns.h"
#include "f_DeclareManagerBase.h"
#include "f_VarConstIntf.h"

namespace kv {

TAmendTableBackup::TAmendTableBackup(std::string owner, std::string reportName)
    : FOwner(std::move(owner)), FReportName(std::move(reportName)), FError(NewModuleErrorInfo()) {}

void TAmendTableBackup::BeginPass(int32_t agent, const std::string& sdyf) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    FQuery = db->NewQuery();
    FCommand = db->NewCommand();
    FAgent = agent;
    FSDYF = sdyf;
    FError->Clear();
}

void TAmendTableBackup::PassFailed(const std::exception& e) {
    LogMethodError(FOperation.c_str(), e);
    FError->SetError(1000001, "[" + FOperation + "]" + e.what());
}

bool TAmendTableBackup::Execute(const std::string& sql) {
    if (FCommand->ExecuteSQL(sql)) return true;
    FError->SetError(1, kDBOperationFailed);
    LogErrorFmt(FOperation + " 执行SQL【%s】异常，原因：%s。", {sql, FCommand->GetLastError()});
    return false;
}

std::string TAmendTableBackup::MonthRows(const std::string& rows) const {
    const std::string month = FormatSQL("KJYWRID = %d AND SDYF = %q", {FAgent, FSDYF});
    return rows.empty() ? month : month + " AND (" + rows + ")";
}

bool TAmendTableBackup::DeleteMonth(const std::string& table, const std::string& rows) {
    return Execute("DELETE FROM " + table + " WHERE " + MonthRows(rows));
}

// Both directions name the columns of the table itself.
bool TAmendTableBackup::CopyMonth(const std::string& columnsOf, const std::string& from, const std::string& to,
                                  const std::string& rows) {
    std::string columns;
    if (!ReadTableColumns(*FQuery, columnsOf, columns)) {
        FError->SetError(1, kDBOperationFailed);
        LogErrorFmt(FOperation + " 执行SQL【%s】异常，原因：%s。", {EmptyQuerySQL(columnsOf), FQuery->GetLastError()});
        return false;
    }
    LogDebug(Format("sFields：%s", {columns}));
    return Execute("INSERT INTO " + to + "(" + columns + ") SELECT " + columns + " FROM " + from + " WHERE " +
                   MonthRows(rows));
}

bool TAmendTableBackup::Backup(IARU_DeclareInfo* record, IProgressView* progress) {
    FOperation = FOwner + ".DoStartAmendDeclare";
    try {
        if (!record) throw Exception("申报记录为空。");
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
        BeginPass(agent->GetKJYWRID(), record->GetSDYF());
        const int count = int(FPairs.size());
        progress->Start("正在备份原有数据", count, "进度");
        for (int i = 0; i < count; ++i) {
            const TBackupTablePair& p = FPairs[size_t(i)];
            progress->SetPosition(progress->GetPosition() + RandomBelow(10) * (i + 1));
            progress->SetText(Format("[%d/%d]正在备份%s表", {i + 1, count, p.Table}));
            if (!DeleteMonth(p.Backup, p.Rows) || !CopyMonth(p.Table, p.Table, p.Backup, p.Rows)) {
                progress->Finish();
                return false;
            }
        }
        progress->Finish();
        GetGlobalVars()->WriteDKDJLog(Format("所得月份[%s]报表类别[%s]：启动更正。", {FSDYF, FReportName}));
        return true;
    } catch (const std::exception& e) {
        PassFailed(e);
        progress->Finish();
        return false;
    }
}

bool TAmendTableBackup::Restore(IARU_DeclareInfo* record, IProgressView* progress) {
    FOperation = FOwner + ".DoRevokeAmend";
    try {
        if (!record) throw Exception("申报记录为空。");
        BeginPass(record->GetKJYWRID(), record->GetSDYF());
        const int count = int(FPairs.size());
        progress->Start("正在恢复原有数据", count, "进度");
        for (int i = 0; i < count; ++i) {
            const TBackupTablePair& p = FPairs[size_t(i)];
            progress->SetPosition(i);
            progress->SetText(Format("[%d/%d]正在恢复%s表", {i + 1, count, p.Table}));
            LogDebug(Format("原表：%s，更正表：%s", {p.Table, p.Backup}));
            if (!DeleteMonth(p.Table, p.Rows) || !CopyMonth(p.Table, p.Backup, p.Table, p.Rows) ||
                !DeleteMonth(p.Backup, p.Rows)) {
                progress->Finish();
                return false;
            }
        }
        progress->Finish();
        return true;
    } catch (const std::exception& e) {
        PassFailed(e);
        progress->Finish();
        return false;
    }
}

}  // namespace kv
