// The backup of a month's tables for the amendment of a return, over a list
// of table pairs (a table and its backup twin): the month's rows are copied
// into the twins when the amendment starts and put back from them when it
// is revoked. The columns copied are read from the table at run time, so a
// twin that lacks one of them fails instead of losing it. The caller holds
// the transaction; a failure leaves the pairs processed so far changed
// within it.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_DBIntf.h"
#include "f_UIIntf.h"

namespace kv {

// Rows, when given, narrows the month to the rows of a table that several
// returns share (a condition of the program's own, e.g. "ZBLX = 1"): only
// those are backed up and restored, in the table and in its twin.
struct TBackupTablePair {
    std::string Table, Backup;
    std::string Rows = {};
};

class TAmendTableBackup {
public:
    // owner: the backup object's name in logs ("TARU_XSGZR_AmendDeclare");
    // reportName: the report in the log of user operations.
    TAmendTableBackup(std::string owner, std::string reportName);
    virtual ~TAmendTableBackup() = default;

    void AddPair(const std::string& table, const std::string& backup, const std::string& rows = {}) {
        FPairs.push_back({table, backup, rows});
    }
    const std::vector<TBackupTablePair>& Pairs() const { return FPairs; }

    // The month of the record, of the agent logged in, into every twin (the
    // twin's rows of that month replaced): true, or false with the reason.
    virtual bool Backup(IARU_DeclareInfo* record, IProgressView* progress);
    // The twins' rows of the record's own agent and month in place of the
    // table's, and the twins emptied of them: true, or false.
    virtual bool Restore(IARU_DeclareInfo* record, IProgressView* progress);
    IPtr<IErrorInfo> GetLastError() const { return FError; }

private:
    bool Execute(const std::string& sql);
    // The rows of the pass's agent and month, narrowed by rows.
    std::string MonthRows(const std::string& rows) const;
    bool DeleteMonth(const std::string& table, const std::string& rows);
    bool CopyMonth(const std::string& columnsOf, const std::string& from, const std::string& to,
                   const std::string& rows);
    // Ready for a pass over the pairs of the agent's month.
    void BeginPass(int32_t agent, const std::string& sdyf);
    void PassFailed(const std::exception& e);

    std::string FOwner, FReportName;
    std::vector<TBackupTablePair> FPairs;
    IPtr<IErrorInfo> FError;
    // The pass under way.
    IPtr<IDBQuery> FQuery;
    IPtr<IDBCommand> FCommand;
    std::string FOperation;
    int32_t FAgent = 0;
    std::string FSDYF;
};

}  // namespace kv
