// "安全验证": the SMS code the tax authority sent before staff data is
// downloaded. The code is only handed back, never logged.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "f_KitDialog.h"

namespace kv {

// Sends a new code of the business type; false with the reason.
using TSendSmsProc = std::function<bool(const std::string& kind, std::string& failure)>;

// The countdown of the resend button, one tick a second, and the checks.
class TSJYZMLogic {
public:
    static constexpr int kWait = 60;
    TSJYZMLogic(std::string kind, TSendSmsProc send) : kind_(std::move(kind)), send_(std::move(send)) {}
    // One second passed; false when the timer stops.
    bool Tick();
    bool SendEnabled() const { return sendEnabled_; }
    const std::string& SendCaption() const { return caption_; }
    // A new code; true when the countdown starts again.
    bool Resend();
    // Six decimal digits; else the reason is shown.
    bool Verify(const std::string& code) const;
    // The page where a person changes the phone number, in the browser.
    void ChangePhone() const;

private:
    std::string kind_;
    TSendSmsProc send_;
    int countdown_ = kWait;
    bool sendEnabled_ = false;
    std::string caption_ = "再次获取";
};

class TFrm_SBMMEdit : public TKitDialog {
    Q_OBJECT
public:
    TFrm_SBMMEdit(const std::string& phone, const std::string& kind, TSendSmsProc send, QWidget* parent = nullptr);
    QLabel *lblSjhm, *lbl4;
    QLineEdit* edtCode;
    QPushButton *btnSend, *btnSave, *btnCancel;
    QTimer tmrSend;
    TSJYZMLogic& Logic() { return logic_; }
    // What the timer does each second.
    void TickOnce();

private:
    TSJYZMLogic logic_;
};

// True when the dialog closed with OK; the code is the field's text.
bool ShowSJYZM(const std::string& phone, const std::string& kind, std::string& code, TSendSmsProc send);

}  // namespace kv
