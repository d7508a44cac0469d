// The backup of a month's YKYJ tables for an amendment: every table the
// amendment may change is copied into its backup twin when the amendment
// starts, and put back from it when the amendment is revoked. The caller
// holds the transaction; a failure leaves the tables processed so far
// changed within it.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_DBIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct TAmendTablePair {
    std::string Current, Backup;
};

class TYKYJAmendDeclare {
public:
    TYKYJAmendDeclare();

    // The month of the record, of the current agent, into every twin: true,
    // or false with the reason.
    bool DoStartAmendDeclare(IARU_DeclareInfo* record, IProgressView* progress);
    // The twins' rows of the record's agent and month in place of the
    // current ones, and the twins emptied of them: true, or false.
    bool DoRevokeAmend(IARU_DeclareInfo* record, IProgressView* progress);
    IPtr<IErrorInfo> GetLastError() { return FError; }
    const std::vector<TAmendTablePair>& Tables() const { return FTables; }

private:
    // One pass over the pairs: its progress texts, the position of each
    // step, what it does to a pair and the operation log line at the end.
    struct TPass {
        bool RecordAgent;  // the record's agent, else the current one
        const char* Title;
        const char* Step;
        const char* Log;
        int (*Position)(int current, int index);
        bool (*Run)(TYKYJAmendDeclare& self, const TAmendTablePair& pair);
    };

    void InitTablelist();
    // An incomplete list would amend or restore only part of the month, so
    // a pass refuses to run over one.
    bool ForEachPair(const char* operation, IARU_DeclareInfo* record, IProgressView* progress, const TPass& pass);
    bool Execute(const std::string& sql);
    bool DeleteMonth(const std::string& table);
    bool CopyMonth(const std::string& from, const std::string& to);

    IPtr<IErrorInfo> FError;
    std::vector<TAmendTablePair> FTables;
    bool FListComplete = false;
    // The pass under way.
    IPtr<IDBQuery> FQuery;
    IPtr<IDBCommand> FCommand;
    const char* FOperation = "";
    int32_t FAgent = 0;
    std::string FSDYF;
};

}  // namespace kv
