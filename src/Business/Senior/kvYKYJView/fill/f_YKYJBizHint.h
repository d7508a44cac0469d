// The business hints of the wage filling view: while the regular-wage view
// shows, the platform's hint window offers the wage topics of the agent's
// economic type. Showing the view signals "WQ_SHOW_BIZ_HINT", hiding it
// "WQ_HIDE_BIZ_HINT", each with its JSON in the event's data file; the
// views of the other income items signal nothing.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "uMutiEventMgnt.h"

namespace kv {

class TYKYJBizHint {
public:
    static constexpr const char* kWageCaption = "正常工资薪金所得";
    static constexpr const char* kSoftVer = "2019";
    static constexpr const char* kMenuCode = "300-08-10-01-01";

    // folder: the events' data folder; empty: the platform's.
    explicit TYKYJBizHint(std::string folder = {}) : folder_(std::move(folder)) {}
    ~TYKYJBizHint() { Terminate(); }

    // {"softVer":"2019","menuCode":"300-08-10-01-01","entType":jjlx}
    static std::string HintData(const std::string& jjlx);

    // The view of the caption showed or hid: 0 signalled, 1 no hint for
    // the caption, -1 the event could not be signalled.
    int ViewShown(const std::string& caption) { return Signal(caption, kShowBizHintEvent); }
    int ViewHidden(const std::string& caption) { return Signal(caption, kHideBizHintEvent); }
    // Closes the events signalled so far.
    void Terminate();

private:
    int Signal(const std::string& caption, const char* event);

    std::string folder_;
    std::unique_ptr<TMutiEventMgnt> events_;
};

// Gives the hints of a view as it shows and hides: caption answers the
// view's caption as it shows, the hide goes out under the same caption.
// Owned by the view; the events close with it.
class TYKYJBizHintWatcher : public QObject {
public:
    TYKYJBizHintWatcher(QWidget* view, std::function<std::string()> caption, std::string folder = {});

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<std::string()> caption_;
    std::string shown_;
    TYKYJBizHint hint_;
};

}  // namespace kv
