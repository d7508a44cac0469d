// After filing: counts down the seconds until the return's feedback is
// fetched by itself; the user may fetch it at once or cancel.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "f_KitDialog.h"

namespace kv {

inline constexpr int kFeedbackNow = 6;

class Tfrm_FeedbackWaiting : public TKitDialog {
    Q_OBJECT
public:
    Tfrm_FeedbackWaiting(const std::string& serialNumber, const std::string& buttonName, int seconds,
                         QWidget* parent = nullptr);

    int Seconds() const { return seconds_; }
    QLabel *lblTimes, *lbl4;
    QPushButton *btnFeedback, *btnCancel, *btnUpdate;
    QTimer tmr1;
    // One second passed: at 0 the dialog closes with 1.
    void Tick();
    void CancelClick();

protected:
    void FormShow() override;

private:
    std::string serial_;
    int seconds_;
};

// 1 (the countdown ended, or automatic feedback is off), 6 (fetch now) or 2 (cancelled).
int ShowFeedbackWaiting(const std::string& serialNumber, const std::string& buttonName);

}  // namespace kv
