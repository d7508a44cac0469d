#include "f_ARU_SCJY_Correction.h"

#include "f_ARU_SCJY_Records.h"
#include "f_DBTableColumns.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {
namespace {

using R = TCorrectionRows;

// The declaration table, between the investor's record and the schedules.
constexpr const char* kDeclarationTable = "ARU_SCJY_SBZB";
// The host's donation schedules of both returns: the return files its
// investors' donations from there.
constexpr const char* kDonationTable = "ARU_SCJY_JZKCMXB";

}  // namespace

const TCorrectionKind kPrepaymentCorrection = {1,
                                               4,
                                               "TYJSBManager",
                                               {{{"ARU_SCJY_YJSB_QYXX", R::Enterprise},
                                                 {"ARU_SCJY_YJSB_TZZXX", R::Investor},
                                                 {kDeclarationTable, R::Schedule},
                                                 {kHealthTable, R::Schedule},
                                                 {kReliefTable, R::Schedule},
                                                 {kPensionTable, R::Schedule},
                                                 {kTreatyTable, R::Schedule},
                                                 {kDonationTable, R::Donation}}}};

const TCorrectionKind kAnnualCorrection = {2,
                                           6,
                                           "TNDSBManager",
                                           {{{"ARU_SCJY_NDSB_QYXX", R::Enterprise},
                                             {"ARU_SCJY_NDSB_TZZXX", R::Investor},
                                             {kDeclarationTable, R::Schedule},
                                             {kHealthTable, R::Schedule},
                                             {kReliefTable, R::Schedule},
                                             {kPensionTable, R::Schedule},
                                             {kTreatyTable, R::Schedule},
                                             {kDonationTable, R::Donation}}}};

namespace {

const TCorrectionTable* Listed(const TCorrectionKind& kind, const std::string& table) {
    for (const TCorrectionTable& t : kind.Tables)
        if (table == t.Name) return &t;
    return nullptr;
}

// The rows of the investor in the table (twin false) or in its twin.
std::string RowCondition(const TCorrectionKind& kind, R rows, const TCorrectionKey& key, bool twin) {
    std::string sql = FormatSQL("KJYWRID=%d AND SKSSQQ=%q AND SKSSQZ=%q", {CurrentAgentId(), key.SKSSQQ, key.SKSSQZ});
    if (rows != R::Enterprise || twin) sql += FormatSQL(" AND NSRID=%q", {key.NSRID});
    if (rows == R::Schedule) sql += FormatSQL(" AND BBLB=%d", {kind.BBLB});
    if (rows == R::Donation) sql += FormatSQL(" AND ZBLX=%d", {kind.DonationKind});
    return sql;
}

// The statements of one step over one table, in order.
std::array<std::string, 3> Statements(const TCorrectionKind& kind, const TCorrectionTable& t, TCorrectionStep step,
                                      const TCorrectionKey& key, const std::string& columns) {
    const std::string table = t.Name, twin = table + "BG";
    const std::string inTable = RowCondition(kind, t.Rows, key, false);
    const std::string inTwin = RowCondition(kind, t.Rows, key, true);
    if (step == TCorrectionStep::Backup) {
        const bool tagged = t.Rows == R::Enterprise;
        const std::string target = columns + (tagged ? ", NSRID" : "");
        const std::string source = columns + (tagged ? ", " + QuotedSQL(key.NSRID) : "");
        return {"DELETE FROM " + twin + " WHERE " + inTwin,
                "INSERT INTO " + twin + " (" + target + ") SELECT " + source + " FROM " + table + " WHERE " + inTable,
                {}};
    }
    // Without a copy of its own the investor leaves the shared enterprise
    // row as it is: deleting it would put nothing back.
    const std::string kept =
        t.Rows == R::Enterprise ? " AND EXISTS (SELECT 1 FROM " + twin + " WHERE " + inTwin + ")" : "";
    return {"DELETE FROM " + table + " WHERE " + inTable + kept,
            "INSERT INTO " + table + " (" + columns + ") SELECT " + columns + " FROM " + twin + " WHERE " + inTwin,
            "DELETE FROM " + twin + " WHERE " + inTwin};
}

int DBFailed(IErrorInfo* error, const std::string& tag, const std::string& sql, const std::string& reason) {
    error->SetError(1, kDBFailed);
    LogError("[" + tag + "]" + kDBFailed + " " + sql + " " + reason);
    return -1;
}

// The investor's declaration row awaits the corrected declaration.
bool ReopenDeclaration(IDBMechanism& db, const TCorrectionKind& kind, const TCorrectionKey& key,
                       const std::string& tag, IErrorInfo* error) {
    const std::string sql = "UPDATE " + std::string(kDeclarationTable) +
                            " SET SBZT=1, SBLX=1, SBCS=IFNULL(SBCS, 0)+1 WHERE " +
                            RowCondition(kind, R::Schedule, key, false);
    IPtr<IDBCommand> command = db.NewCommand();
    if (command->ExecuteSQL(sql)) return true;
    DBFailed(error, tag, sql, command->GetLastError());
    return false;
}

const char* StepName(TCorrectionStep step) {
    return step == TCorrectionStep::Backup ? "BackupDataByTableName" : "RestoreDataByTableName";
}

}  // namespace

int CopyCorrectionTable(const TCorrectionKind& kind, const std::string& table, TCorrectionStep step,
                        const TCorrectionKey& key, IErrorInfo* error) {
    const std::string tag = std::string(kind.Manager) + "." + StepName(step);
    error->Clear();
    try {
        const TCorrectionTable* listed = Listed(kind, table);
        if (!listed) return DBFailed(error, tag, table, "不是更正备份的表。");
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TTransaction transaction(db.get());
        if (!transaction.Started()) return DBFailed(error, tag, "BEGIN", db->GetLastError());
        IPtr<IDBQuery> query = db->NewQuery();
        std::string columns;
        if (!ReadTableColumns(*query, table, columns))
            return DBFailed(error, tag, EmptyQuerySQL(table), query->GetLastError());
        IPtr<IDBCommand> command = db->NewCommand();
        for (const std::string& sql : Statements(kind, *listed, step, key, columns))
            if (!sql.empty() && !command->ExecuteSQL(sql)) return DBFailed(error, tag, sql, command->GetLastError());
        if (!transaction.Commit()) return DBFailed(error, tag, "COMMIT", db->GetLastError());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError(tag.c_str(), e);
        error->SetError(1, kDBFailed);
        return -1;
    }
}

int CorrectInvestor(const TCorrectionKind& kind, TCorrectionStep step, const TCorrectionKey& key,
                    IProgressView* progress, IErrorInfo* error,
                    const std::function<int(const std::string& table)>& copyTable) {
    const bool backup = step == TCorrectionStep::Backup;
    const std::string tag = std::string(kind.Manager) + (backup ? ".DoRunGZ" : ".DoRollBackGZ");
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    const auto moveTo = [&view](int position) {
        view->SetPosition(position);
        view->ProcessMessages();
    };
    error->Clear();
    view->Start(backup ? "正在备份数据" : "正在还原数据", 4, "进度");
    int result = -1;
    try {
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TTransaction transaction(db.get());
        if (!transaction.Started()) throw Exception("不能开始数据库事务。");
        moveTo(backup ? 1 : 2);
        bool done = true;
        for (const TCorrectionTable& t : kind.Tables)
            if (done) done = copyTable(t.Name) == 0;
        if (done && backup) {
            moveTo(3);
            done = ReopenDeclaration(*db, kind, key, tag, error);
        }
        if (done && !transaction.Commit()) done = DBFailed(error, tag, "COMMIT", db->GetLastError()) == 0;
        if (done) result = 0;
    } catch (const std::exception& e) {
        LogMethodError(tag.c_str(), e);
        if (error->GetErrorMsg().empty()) error->SetError(1, kDBFailed);
    }
    moveTo(4);
    view->Finish();
    return result;
}

namespace {

std::string Failures(int count, TProgressPhase& progress, const char* failText, IErrorInfo* error,
                     const TInvestorRun& run) {
    std::string failures;
    for (int i = 0; i < count; ++i) {
        progress.Advance(10);
        std::string name;
        if (run(i, name) != 0) failures += "\n\r" + name + failText + error->GetErrorMsg();
    }
    return failures;
}

int Summary(const std::string& failures, IErrorInfo* error) {
    if (failures.empty()) return 0;
    error->SetError(1, failures);
    return -1;
}

}  // namespace

int StartEach(int count, IProgressView* progress, IErrorInfo* error, const TInvestorRun& run) {
    TProgressPhase list(progress, "正在启动更正");
    return Summary(Failures(count, list, " 启动更正失败，原因为：", error, run), error);
}

int RevokeEach(int count, IProgressView* progress, IErrorInfo* error, const TInvestorRun& run,
               const std::array<std::function<int()>, 3>& reload) {
    TProgressPhase list(progress, "正在撤销更正");
    const std::string failures = Failures(count, list, " 撤销更正失败，原因为：", error, run);
    for (const auto& step : reload)
        if (step() == -1) {
            error->SetError(1, failures + error->GetErrorMsg());
            return -1;
        }
    return Summary(failures, error);
}

int CheckRollBack(const TRollBackState& state, IErrorInfo* error) {
    const auto refuse = [&](const char* text, int result = -1) {
        error->SetError(1, state.Name + text);
        return result;
    };
    if (state.SBLX != 1) return refuse(" 未启动更正，无需撤销更正。");
    if (state.SBZT == 2) return refuse(" 申报待反馈，请先获取反馈后再撤销更正。");
    if (state.SBZT == 4) return refuse(" 申报成功，不能撤销更正。");
    const int changed = state.EnterpriseChanged();
    if (changed <= 0) return changed;
    if (state.AnyLocked())
        return refuse(" 公共部分信息已被修改，且存在修改公共信息后申报成功或待反馈的记录，不可撤销更正。");
    return refuse(" 公共部分信息已被修改，若继续撤销更正，则当前税款所属期内的所有记录都将恢复到启动更正前，是否继续？", 1);
}

}  // namespace kv::scjy
