// The annual-confirmation notice "提示": last year's records the agent
// collected can be moved into the deduction year at once ("马上迁入") or
// later ("稍后迁入").
#pragma once

#include <QPushButton>

#include "f_ARU_ZXFJKC_Intf.h"
#include "f_KitDialog.h"

namespace kv {

class TfrmNDQRTips : public TKitDialog {
    Q_OBJECT
public:
    TfrmNDQRTips(IARU_ZXFJKC_ZrrXXManager* manager, const std::string& year, QWidget* parent = nullptr);
    // The notice's text, the year in its gap.
    static std::string Text(const std::string& year);

private:
    IPtr<IARU_ZXFJKC_ZrrXXManager> mgr_;
    std::string year_;
    QPushButton *btnLater = nullptr, *btnNow = nullptr;
};

// Modal; true when it migrated ("马上迁入").
bool ShowNDQRTips(IARU_ZXFJKC_ZrrXXManager* manager, const std::string& year, QWidget* parent = nullptr);

}  // namespace kv
