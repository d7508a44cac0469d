// The declaration status broadcast of the return modules: a save that turns
// a return into one filed successfully, or changes a mark of such a return,
// is told to another process through the platform's status file
// Common/dkdjinfo.ini (one new key per broadcast in the agent's section, the
// value the status JSON through the common functions' status-text
// transform) and the status event "DS_SB_STATUS_CHANGED_2019". A save inside
// a transaction broadcasts once the transaction commits, never when it is
// rolled back.
#pragma once

#include "f_ARU_DeclareInfoIntf.h"

namespace kv {

struct TDeclareStatusSource {
    // The module's declaration table, whose stored row the record is
    // compared with.
    const char* Table;
    // The report kind the other process files it under: "1" YKYJ, "2" FLSD.
    const char* BBLB;
    // The log name of the calling operation.
    const char* TraceName;
};

// Runs before the record is stored: compares it with its stored row (agent,
// SDYF, SBLX and SBCS) and broadcasts when the record has SBBZ 2 and SBFKBZ 3
// and the stored SBBZ, SBFKBZ or KKFKBZ differ. A record not stored yet
// broadcasts nothing. A stored row that cannot be read leaves code 1 in
// error and broadcasts nothing; raises what must abort the save.
void BroadcastDeclareStatus(IARU_DeclareInfo& info, const TDeclareStatusSource& source, IErrorInfo& error);

}  // namespace kv
