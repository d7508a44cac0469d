// The FLSD main window "一般分类所得代扣代缴申报": the return views' main
// window over TFLSDMainLogic with the docked sending step (3).
#pragma once

#include "f_FLSDMainLogic.h"
#include "f_FrmReturnMgr.h"

namespace kv {

class Tfrm_FLSDSent;

class TFrmFLSDMgr : public TFrmReturnMgr {
    Q_OBJECT
public:
    TFrmFLSDMgr();

    TFLSDMainLogic& Logic() { return logic_; }
    // The docked sending step; nil before step 3 was first entered.
    Tfrm_FLSDSent* Sent() const { return sent_; }

    void EnterFilingStep() override;

protected:
    TReturnMainLogic& MainLogic() override { return logic_; }

private:
    TFLSDMainLogic logic_{*this};
    QWidget* pnlSent = nullptr;
    Tfrm_FLSDSent* sent_ = nullptr;
};

}  // namespace kv
