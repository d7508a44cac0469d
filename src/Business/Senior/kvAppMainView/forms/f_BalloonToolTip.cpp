#include "f_BalloonToolTip.h"

#include "morvCommon.h"

namespace kv::appmain {
namespace {

constexpr TColor kErrorText = 0x4155FC, kInfoText = 0x333333;

}  // namespace

TBalloonPopup::TBalloonPopup() : timer_(std::make_unique<QTimer>()) {
    timer_->setSingleShot(true);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Close(); });
}

TBalloonPopup::~TBalloonPopup() { delete balloon_.data(); }

void TBalloonPopup::Popup(const std::string& text, const std::string& title, int x, int y) {
    if (!balloon_) balloon_ = new TControlMsgHint();
    balloon_->SetFontColor(kind_ == bkError ? kErrorText : kInfoText);
    const std::string shown = title.empty() ? text : title + "\n" + text;
    balloon_->ShowHintAt(QRect(x, y, 1, 1), QString::fromStdString(shown), 0, adDefault);
    if (timeOut_ > 0) timer_->start(timeOut_);
}

void TBalloonPopup::ShowError(const std::string& text, int x, int y) {
    kind_ = bkError;
    Popup(text, "", x, y);
}

void TBalloonPopup::Close() {
    timer_->stop();
    if (balloon_) balloon_->hide();
}

}  // namespace kv::appmain
