// The correction (更正) of a declared return, shared by both returns: the
// seven tables of one investor copied into their backup twins when the
// correction starts and put back when it is revoked, each table in a
// savepoint inside the investor's transaction, so an investor is either
// switched completely or not at all; the lists of investors with their
// progress and the summary of those that failed; the rules of revoking.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "f_CommonIntf.h"
#include "f_UIIntf.h"

namespace kv::scjy {

// Which rows of a table belong to one investor's correction.
enum class TCorrectionRows {
    // The period's enterprise row, shared by the investors; its twin keeps
    // one copy per investor under correction, tagged with the NSRID.
    Enterprise,
    // KJYWRID, NSRID, SKSSQQ and SKSSQZ.
    Investor,
    // The same and the BBLB of the return.
    Schedule,
};

struct TCorrectionTable {
    const char* Name;
    TCorrectionRows Rows;
};

// One return's correction: its BBLB, the manager's name in log lines and
// the seven tables in the order they are copied.
struct TCorrectionKind {
    int BBLB;
    const char* Manager;
    std::array<TCorrectionTable, 7> Tables;
};

extern const TCorrectionKind kPrepaymentCorrection;
extern const TCorrectionKind kAnnualCorrection;

enum class TCorrectionStep { Backup, Restore };

// The investor whose rows are copied.
struct TCorrectionKey {
    std::string NSRID, SKSSQQ, SKSSQZ;
};

inline constexpr const char* kDBFailed = "执行数据库操作失败";

// Copies one table of the kind's list for the investor, in a savepoint of
// its own. Backup: the twin's rows of the investor replaced by the table's.
// Restore: the table's rows replaced by the twin's, which are removed; the
// enterprise row is replaced only when the investor's copy is kept. A name
// that is not in the list is refused. 0, or -1 with (1, kDBFailed).
int CopyCorrectionTable(const TCorrectionKind& kind, const std::string& table, TCorrectionStep step,
                        const TCorrectionKey& key, IErrorInfo* error);

// One investor in one transaction: copyTable (the manager's
// BackupDataByTableName or RestoreDataByTableName) for each table in
// order; a backup then reopens the investor's declaration row (SBZT 1,
// SBLX 1, SBCS + 1). The progress view, when given, runs from start to
// finish. 0, or -1 with the reason in error and nothing changed.
int CorrectInvestor(const TCorrectionKind& kind, TCorrectionStep step, const TCorrectionKey& key,
                    IProgressView* progress, IErrorInfo* error,
                    const std::function<int(const std::string& table)>& copyTable);

// One investor of a list: 0 or -1 (the reason in the manager's error),
// and the investor's name.
using TInvestorRun = std::function<int(int index, std::string& name)>;

// RunGZ over count investors: each started in order with the list's
// progress ("正在启动更正"). 0, or -1 with the failures named together:
// "\n\r", the name, " 启动更正失败，原因为：" and the reason.
int StartEach(int count, IProgressView* progress, IErrorInfo* error, const TInvestorRun& run);

// RollBackGZ over count investors: each revoked in order ("正在撤销更正"),
// then the period reloaded, recalculated and saved by the three steps in
// order, whatever became of the investors. 0, or -1 with the failures
// followed by the reason of the step that failed.
int RevokeEach(int count, IProgressView* progress, IErrorInfo* error, const TInvestorRun& run,
               const std::array<std::function<int()>, 3>& reload);

// What revoking an investor's correction needs to know.
struct TRollBackState {
    std::string Name;
    int SBLX = 0, SBZT = 0;
    // -1 the enterprise copy cannot be read, 0 it equals the held
    // enterprise record, 1 it differs (or none is kept).
    std::function<int()> EnterpriseChanged;
    // Some held investor is declared or awaiting feedback.
    std::function<bool()> AnyLocked;
};

// 0 may be revoked, 1 after the user agrees to the question in error, -1
// not (the reason in error).
int CheckRollBack(const TRollBackState& state, IErrorInfo* error);

}  // namespace kv::scjy

namespace kv::scjy {

template <class Investor>
TCorrectionKey KeyOf(Investor& item) {
    return {item.GetNSRID(), item.GetSKSSQQ(), item.GetSKSSQZ()};
}

// Some investor of the list is declared or awaiting feedback.
template <class List, class Getter>
bool AnyLocked(List& items, Getter get) {
    for (int i = 0; i < items.GetCount(); ++i)
        if (auto item = (items.*get)(i); item && item->SBLock()) return true;
    return false;
}

}  // namespace kv::scjy
