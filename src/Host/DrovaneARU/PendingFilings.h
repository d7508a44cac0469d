// Returns and payments whose outcome the client does not know: sent (or
// about to be sent) when the run was killed, or the answer was lost,
// garbled or came too late, so the record still says "being processed".
// Before anything else a start asks the tax office about each of them: an
// office that holds the return gives its outcome, one that holds none
// leaves the record fileable again; a payment in processing takes the
// office's payment result, and is offered again only when it says unpaid.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_DeclareManagerIntf.h"

namespace kvhost {

// The state a settled return shows when the office holds none of it.
inline constexpr const char* kNotFiledState = "未申报";

struct TPendingFiling {
    std::string Report;     // the return's name, "综合所得预扣预缴表"
    std::string Month;      // the income month ("yyyymm")
    bool Resolved = false;  // the record left "being processed"
    // The record's state text after asking; kNotFiledState when the return
    // is fileable again.
    std::string State;
    std::string Error;  // why the office could not be asked, or ""
};

// Asks for the feedback of every month whose current return of the
// manager is being processed (SBBZ 2, SBFKBZ 5), oldest first; the months
// asked about. The manager forgets its cached record when one was asked.
std::vector<TPendingFiling> ResolvePendingFilings(kv::IARU_DeclareManager& manager, kv::IProgressView* progress);

// The same for every installed return module, in the order of the payment
// list (YKYJ, FLSD, FJM, XSGZR).
std::vector<TPendingFiling> ResolveAllPendingFilings(kv::IProgressView* progress);

// The months still unresolved.
int UnresolvedCount(const std::vector<TPendingFiling>& filings);

struct TPendingPayments {
    int Asked = 0;        // payments found in processing
    bool Settled = true;  // every one took the office's answer
    // Payments the office may still carry out: its answer says nothing yet,
    // they stay in processing for a later ask (no failure).
    int Waiting = 0;
    std::string Text;     // what the payment feedback said, or why it failed
};

// Asks the payment result (NM002) of every payment by agreement left in
// processing and stores paid, unpaid or unknown; one the office may still
// carry out stays in processing. Nothing is asked when none is left or the
// payment module is not installed.
TPendingPayments ResolvePendingPayments(kv::IProgressView* progress);

}  // namespace kvhost
