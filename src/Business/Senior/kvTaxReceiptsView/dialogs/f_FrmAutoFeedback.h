// The wait while the tax office prepares a payment's result: a bar and
// "请稍候（n%）" once a tick, closed when the time set (AutoFeedbackTime,
// at least a second) has run; the user cannot end it early.
#pragma once

#include <QLabel>
#include <QTimer>
#include <string>

#include "f_KitDialog.h"

namespace kv {

// The count of the wait, without a window.
class TAutoFeedbackLogic {
public:
    // Seconds below 1 count as 1.
    explicit TAutoFeedbackLogic(int seconds) : total_(seconds < 1 ? 1 : seconds) {}
    // One tick: the share done (0..100) before the count moves on.
    int Tick() {
        const int percent = int(int64_t(counter_) * 100 / total_);
        ++counter_;
        return percent;
    }
    static std::string Text(int percent) { return "请稍候（" + std::to_string(percent) + "%）"; }
    int Total() const { return total_; }

private:
    int counter_ = 0, total_;
};

class Tfrm_AutoFeedback : public TKitDialog {
    Q_OBJECT
public:
    // intervalMs: the time between ticks (a second for the user).
    explicit Tfrm_AutoFeedback(int seconds, int intervalMs = 1000, QWidget* parent = nullptr);

    QLabel *lbl2, *lbl3;
    QWidget *pnlBar, *pnlBarInner;

private:
    void tmr1Timer();

    TAutoFeedbackLogic logic_;
    QTimer tmr1;
};

// The time between the wait's ticks from now on (tests make it short);
// the interval before.
int SetAutoFeedbackInterval(int ms);

// Runs the wait modally inside the busy work state.
void ShowAutoFeedback();

}  // namespace kv
