#include "f_ARU_YHBA_FilingMarks.h"

#include <iterator>

namespace kv {
namespace {

using E = TYHBAFilingEvent;

constexpr int32_t kKeep = -1;

enum class TTime { Keep, Now, Zero };
enum class TText { Keep, Reason, Accepted };

struct TTransition {
    E Event;
    int32_t SBBZ, FKBZ;
    TTime SBSJ, FKSJ;
    TText FKXX;
    bool NewSerial, NewNumber;
};

// In the order of TYHBAFilingEvent.
constexpr TTransition kTransitions[] = {
    {E::Lock, 2, 5, TTime::Now, TTime::Keep, TText::Keep, true, false},
    {E::Cancel, 1, 0, TTime::Zero, TTime::Keep, TText::Keep, false, false},
    {E::Refused, 0, 4, TTime::Keep, TTime::Keep, TText::Reason, false, false},
    {E::Pending, kKeep, kKeep, TTime::Keep, TTime::Keep, TText::Keep, false, false},
    {E::NumberMissing, kKeep, kKeep, TTime::Keep, TTime::Keep, TText::Keep, false, false},
    {E::Accepted, 2, 3, TTime::Keep, TTime::Now, TText::Accepted, false, true},
};
static_assert(std::size(kTransitions) == size_t(E::Accepted) + 1);

void SetTime(TDateTime& field, TTime rule, TDateTime now) {
    if (rule == TTime::Now) field = now;
    else if (rule == TTime::Zero) field = TDateTime();
}

}  // namespace

bool ApplyFilingEvent(TYHBAFilingMarks& marks, TYHBAFilingEvent event, const TYHBAEventData& data) {
    const TTransition& t = kTransitions[size_t(event)];
    if (t.SBBZ == kKeep && t.FKBZ == kKeep) return false;
    marks.SBBZ = t.SBBZ;
    marks.FKBZ = t.FKBZ;
    SetTime(marks.SBSJ, t.SBSJ, data.Now);
    SetTime(marks.FKSJ, t.FKSJ, data.Now);
    if (t.FKXX == TText::Reason) marks.FKXX = data.Reason;
    else if (t.FKXX == TText::Accepted) marks.FKXX = kYHBAAcceptedText;
    if (t.NewSerial) marks.YBLSH = data.YBLSH;
    if (t.NewNumber) marks.BABH = data.Number;
    return true;
}

TYHBAFilingEvent FeedbackEvent(TYHBAAnswerKind kind) {
    switch (kind) {
        case TYHBAAnswerKind::Refused: return E::Refused;
        case TYHBAAnswerKind::Accepted: return E::Accepted;
        case TYHBAAnswerKind::NumberMissing: return E::NumberMissing;
        case TYHBAAnswerKind::Pending:
        case TYHBAAnswerKind::Unreadable: break;
    }
    return E::Pending;
}

bool ApplyFeedbackAnswer(TYHBAFilingMarks& marks, const TYHBAAnswer& answer, TDateTime now) {
    return ApplyFilingEvent(marks, FeedbackEvent(answer.Kind), {now, {}, answer.Message, answer.Number});
}

}  // namespace kv
