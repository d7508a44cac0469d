#include "f_YKYJBizHint.h"

#include <QEvent>
#include <QWidget>
#include <nlohmann/json.hpp>

#include "f_BusinessIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

std::string TYKYJBizHint::HintData(const std::string& jjlx) {
    nlohmann::ordered_json hint;
    hint["softVer"] = kSoftVer;
    hint["menuCode"] = kMenuCode;
    hint["entType"] = jjlx;
    return hint.dump();
}

int TYKYJBizHint::Signal(const std::string& caption, const char* event) {
    if (caption != kWageCaption) return 1;
    try {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        const std::string data = HintData(agent ? agent->GetJJLX() : std::string());
        if (!events_) events_ = std::make_unique<TMutiEventMgnt>(folder_);
        return events_->AddEvent(data, event) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJView_ReportFill.BizHint", e);
    }
    return -1;
}

void TYKYJBizHint::Terminate() {
    if (events_) events_->Terminate();
}

TYKYJBizHintWatcher::TYKYJBizHintWatcher(QWidget* view, std::function<std::string()> caption, std::string folder)
    : QObject(view), caption_(std::move(caption)), hint_(std::move(folder)) {
    view->installEventFilter(this);
}

bool TYKYJBizHintWatcher::eventFilter(QObject* watched, QEvent* e) {
    // Shown or hidden by the program; the window system's minimising is not.
    if (watched != parent() || e->spontaneous()) return false;
    if (e->type() == QEvent::Show) hint_.ViewShown(shown_ = caption_());
    // The caption it showed with: the view's labels may be gone by now.
    else if (e->type() == QEvent::Hide) hint_.ViewHidden(shown_);
    return false;
}

}  // namespace kv
