// The filing and feedback marks of a preferential-treatment filing head
// and how the steps of filing move them: one table of transitions that the
// filing and the feedback of every kind follow.
#pragma once

#include <cstdint>
#include <string>

#include "f_ARU_YHBA_Envelope.h"
#include "f_SysUtils.h"

namespace kv {

// SBBZ: 0 refused or not asked, 1 filing cancelled, 2 being filed or filed.
// FKBZ: 0 none, 3 accepted, 4 failed, 5 sent and waiting for feedback.
// A time never set is 0 (stored as 1899-12-30 00:00:00).
struct TYHBAFilingMarks {
    int32_t SBBZ = 0;
    int32_t FKBZ = 0;
    TDateTime SBSJ;  // last filing attempt
    TDateTime FKSJ;  // accepted feedback
    std::string FKXX;
    std::string YBLSH;
    std::string BABH;  // the filing number the tax authority gave
};

enum class TYHBAFilingEvent {
    Lock,           // locked for sending: a new serial number
    Cancel,         // generation stopped or failed, or the request not sent
    Refused,        // the feedback says the filing failed
    Pending,        // the tax authority is still processing it
    NumberMissing,  // an answer without a filing number
    Accepted,       // the filing went through
};

struct TYHBAEventData {
    TDateTime Now;
    std::string YBLSH;   // Lock
    std::string Reason;  // Refused
    std::string Number;  // Accepted
};

// Moves the marks; false when the event leaves them as they were (nothing
// to store).
bool ApplyFilingEvent(TYHBAFilingMarks& marks, TYHBAFilingEvent event, const TYHBAEventData& data);

// The event an answer of the feedback request stands for; an unreadable
// answer changes nothing, as a pending one.
TYHBAFilingEvent FeedbackEvent(TYHBAAnswerKind kind);
// Applies an answer of the feedback request at the time now; false when
// the head stays as it was.
bool ApplyFeedbackAnswer(TYHBAFilingMarks& marks, const TYHBAAnswer& answer, TDateTime now);

// A head the tax authority accepted.
inline bool IsFiled(const TYHBAFilingMarks& marks) { return marks.SBBZ == 2 && marks.FKBZ == 3; }
// A head sent under its serial number whose outcome is not known yet.
inline bool AwaitsFeedback(const TYHBAFilingMarks& marks) { return marks.SBBZ == 2 && marks.FKBZ == 5; }
// A filed head with no serial number left is not asked again.
inline bool FeedbackSettled(const TYHBAFilingMarks& marks) { return IsFiled(marks) && marks.YBLSH.empty(); }

}  // namespace kv
