// The backup of the XSGZR month for an amendment: the month's income rows
// of ARU_FLSD_XSGZRSDB copied into the twin ARU_FLSD_XSGZRSDBBG when the
// amendment starts (once the user confirmed it), and put back from it when
// the amendment is revoked. The caller holds the transaction.
#pragma once

#include "f_AmendTableBackup.h"

namespace kv {

class TARU_XSGZR_AmendDeclare {
public:
    TARU_XSGZR_AmendDeclare();

    // The user's yes to the amendment, unless the shared value
    // "XSG_AMEND_SKIPTIP" is "1"; a "no" clears the error. Asked once: a
    // confirmed amendment is not asked again by DoStartAmendDeclare.
    bool Confirm();
    // Confirm, then the record's month of the agent logged in into the twin.
    bool DoStartAmendDeclare(IARU_DeclareInfo* record, IProgressView* progress);
    // The twin's rows of the record's agent and month back in the table.
    bool DoRevokeAmend(IARU_DeclareInfo* record, IProgressView* progress);
    IPtr<IErrorInfo> GetLastError() const { return FBackup.GetLastError(); }
    const std::vector<TBackupTablePair>& Tables() const { return FBackup.Pairs(); }

private:
    void InitTablelist();

    TAmendTableBackup FBackup;
    bool FConfirmed = false;
};

}  // namespace kv
