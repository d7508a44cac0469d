// A balloon tip at a point of the screen, over the kit's balloon: a text
// with an optional title, hidden after its time-out; ShowError shows it as
// an error without a title.
#pragma once

#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>

#include "ARUControlMsgHint.h"

namespace kv::appmain {

class TBalloonPopup {
public:
    enum TKind : uint8_t { bkInfo = 0, bkError = 2 };

    TBalloonPopup();
    ~TBalloonPopup();

    void Popup(const std::string& text, const std::string& title, int x, int y);
    void ShowError(const std::string& text, int x, int y);
    void Close();

    uint8_t Kind() const { return kind_; }
    int TimeOut() const { return timeOut_; }
    void SetTimeOut(int ms) { timeOut_ = ms; }
    // The balloon shown last; nil before the first.
    TControlMsgHint* Balloon() const { return balloon_; }

private:
    uint8_t kind_ = bkInfo;
    int timeOut_ = 5000;
    QPointer<TControlMsgHint> balloon_;
    std::unique_ptr<QTimer> timer_;
};

}  // namespace kv::appmain
