// The backup of the XSGZR month for an amendment: the month's income rows
// of ARU_FLSD_XSGZRSDB copied into the twin ARU_FLSD_XSGZRSDBBG when the
// amendment starts, and put back from it when the amendment is revoked.
// The caller holds the transaction.
#pragma once

#include "f_AmendTableBackup.h"

namespace kv {

class TARU_XSGZR_AmendDeclare : public TAmendTableBackup {
public:
    TARU_XSGZR_AmendDeclare();
};

}  // namespace kv
