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

struct TBackupTablePair {
    std::string Table, Backup;
};

class TAmendTableBackup {
public:
    // owner: the backup object's name in logs ("TARU_XSGZR_AmendDeclare");
    // reportName: the report in the log of user operations.
    TAmendTableBackup(std::string owner, std::string reportName);

    void AddPair(const std::string& table, const std::string& backup) { FPairs.push_back({table, backup}); }
    const std::vector<TBackupTablePair>& Pairs() const { return FPairs; }

    // The month of the record, of the agent logged in, into every twin (the
    // twin's rows of that month replaced): true, or false with the reason.
    bool Backup(IARU_DeclareInfo* record, IProgressView* progress);
    // The twins' rows of the record's own agent and month in place of the
    // table's, and the twins emptied of them: true, or false.
    bool Restore(IARU_DeclareInfo* record, IProgressView* progress);
    IPtr<IErrorInfo> GetLastError() const { return FError; }

private:
    bool Execute(const std::string& sql);
    bool DeleteMonth(const std::string& table);
    bool CopyMonth(const std::string& columnsOf, const std::string& from, const std::string& to);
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
