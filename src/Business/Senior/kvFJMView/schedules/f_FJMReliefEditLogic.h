// The relief summary editor of the non-residents' return without its
// window: the kit's relief editor over the return's records, with the
// return's own save and leave rules.
#pragma once

#include <functional>

#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_ReliefEditLogic.h"

namespace kv {

class TFJMReliefEditLogic : public TReliefEditLogic<IARU_FJM_JMXXManager> {
public:
    // mode: 0 tax reductions, 1 exempt income (the summaries' JMFS).
    TFJMReliefEditLogic(int mode, IARU_FJM_JMSummarys* list, int index, std::function<void()> onSaved);

    // 保存: a change, or a total the lines do not add up to, is checked
    // and saved; otherwise nothing needed saving.
    void SaveClicked() override;
    // Asks only where the working copy differs from the summary shown.
    bool CanLeave() override;

    // Whether two summaries differ for the leave check.
    static bool Differ(IARU_FJM_JMSummary* a, IARU_FJM_JMSummary* b);
};

}  // namespace kv
