// The FJM main window "非居民代扣代缴申报" without its widgets: the return
// views' main logic with the non-residents' texts, their relief lists with
// the treaties, the author's-remuneration relief proposal of step 2 and the
// filing step's rebuild. The form binds it; the filing step is
// TFJMFilingLogic.
#pragma once

#include "f_FJMViewServices.h"
#include "f_ReturnMainLogic.h"

namespace kv {

// The messages between the FJM views (posted to the window a view got as
// Handle or PreHandle).
inline constexpr uint32_t kMsgFJMDataChanged = kMsgReturnDataChanged;
inline constexpr uint32_t kMsgFJMSwitchStep = kMsgReturnSwitchStep;
// The main window to itself: the filing step rebuilt without its tree.
inline constexpr uint32_t kMsgFJMRebuildFiling = 0x8071;
// The equity-transfer list to itself at the end of showing.
inline constexpr uint32_t kMsgFJMDeferredCleanup = 0x8011;

// What the logic asks of its form.
class TFJMMainHost : public virtual TReturnMainHost {
public:
    virtual void RebuildFilingStep() = 0;
};

using TFJMStepButton = TReturnStepButton;
using TFJMIncomeRow = TReturnIncomeRow;

class TFJMMainLogic : public TReturnMainLogic {
public:
    static constexpr const char* kCaption = "非居民代扣代缴申报";

    explicit TFJMMainLogic(TFJMMainHost& host);

    bool ViewMessage(uint32_t msg, intptr_t wparam) override;
    void AutoCreateJMItemsForGCSD();

protected:
    TFJMViewServices& Services() const override { return FJMViewServices(); }
    TReturnReliefLists ReadReliefLists() override { return Services().ReliefLists(); }
    void ScheduleStepEntered() override { AutoCreateJMItemsForGCSD(); }

private:
    TFJMMainHost& fjmHost_;
};

}  // namespace kv
