// The texts a deferred-tax filing's printed and exported forms share: the
// incentive boxes, the yes/no boxes and the annual report's year.
#pragma once

#include <string>

#include "f_ARU_YHBA_DYBADeclareInfoIntf.h"

namespace kv {

// "■是 □否" when the flag is set, else "□是 ■否".
std::string DYBAYesNoBoxes(int32_t flag);
// The head's incentive modes as filled or empty boxes, in the form's order
// (FSSGS, SSGS and NDBGB each with their own captions); empty for a head of
// another kind.
std::string DYBAIncentiveBoxes(IARU_YHBA_DYBADeclareItem& head);
// The annual report's year: the first four characters of the head's SDYF.
std::string DYBAReportYear(IARU_YHBA_DYBADeclareItem& head);

}  // namespace kv
