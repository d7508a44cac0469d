// The backup of a month's YKYJ tables for an amendment: every table the
// amendment may change is copied into its backup twin when the amendment
// starts, and put back from it when the amendment is revoked, by the
// return modules' shared backup over the list of the twenty-nine pairs and
// the month's donation schedule of the return.
// The caller holds the transaction; a failure leaves the tables processed
// so far changed within it.
#pragma once

#include <string>
#include <vector>

#include "f_AmendTableBackup.h"

namespace kv {

class TYKYJAmendDeclare : public TAmendTableBackup {
public:
    TYKYJAmendDeclare();

    // The month of the record, of the current agent, into every twin: true,
    // or false with the reason.
    bool Backup(IARU_DeclareInfo* record, IProgressView* progress) override;
    // The twins' rows of the record's agent and month in place of the
    // current ones, and the twins emptied of them: true, or false.
    bool Restore(IARU_DeclareInfo* record, IProgressView* progress) override;
    const std::vector<TBackupTablePair>& Tables() const { return Pairs(); }

private:
    void InitTablelist();
    // An incomplete list would amend or restore only part of the month, so
    // neither pass runs over one.
    bool ListComplete(const char* operation);

    bool FListComplete = false;
};

}  // namespace kv
