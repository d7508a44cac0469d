// The FLSD main window "一般分类所得代扣代缴申报" without its widgets: the
// return views' main logic with the classified income's texts, its relief
// lists, the automatic removal of relief lines no income backs on step 2,
// and the return's own donation lines (捐赠情况). The form binds it; the
// sending step is Tfrm_FLSDSent.
#pragma once

#include "f_FLSDViewServices.h"
#include "f_ReturnMainLogic.h"

namespace kv {

// The messages between the FLSD views (posted to the window a view got as
// Handle or PreHandle).
inline constexpr uint32_t kMsgFLSDDataChanged = kMsgReturnDataChanged;
inline constexpr uint32_t kMsgFLSDSwitchStep = kMsgReturnSwitchStep;

using TFLSDMainHost = TReturnMainHost;
using TFLSDStepButton = TReturnStepButton;
using TFLSDIncomeRow = TReturnIncomeRow;

class TFLSDMainLogic : public TReturnMainLogic {
public:
    static constexpr const char* kCaption = "一般分类所得代扣代缴申报";

    explicit TFLSDMainLogic(TFLSDMainHost& host);

    bool ScheduleWarning(int row) const override;
    void ClearInvalidRelief();
    // Every schedule read again.
    void ReInitFB();

protected:
    TFLSDViewServices& Services() const override { return FLSDViewServices(); }
    TReturnReliefLists ReadReliefLists() override;
    void ScheduleStepEntered() override { ClearInvalidRelief(); }
    void LoadOwnSchedules(bool force) override;
    int OwnScheduleState(TReturnReportKind kind) const override;
    int OwnSchedulePersons(TReturnReportKind kind) const override;

private:
    TFLSDGiftState gifts_;
};

}  // namespace kv
