// Returns whose outcome the client does not know: sent (or about to be
// sent) when the run was killed, or the answer was lost, garbled or came
// too late, so the record still says "being processed". Before anything
// else a start asks the tax office about each of them: an office that
// holds the return gives its outcome, one that holds none leaves the
// record fileable again.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_YKYJ_DeclareIntf.h"

namespace kvhost {

struct TPendingFiling {
    std::string Month;  // the income month ("yyyymm")
    bool Resolved = false;  // the record left "being processed"
    std::string State;  // the record's state text after asking
    std::string Error;  // why the office could not be asked, or ""
};

// Asks for the feedback of every month whose current return of the
// manager is being processed (SBBZ 2, SBFKBZ 5), oldest first; the months
// asked about. The manager forgets its cached record when one was asked.
std::vector<TPendingFiling> ResolvePendingFilings(kv::IARU_DeclareManager& manager, kv::IProgressView* progress);

// The months still unresolved.
int UnresolvedCount(const std::vector<TPendingFiling>& filings);

}  // namespace kvhost
