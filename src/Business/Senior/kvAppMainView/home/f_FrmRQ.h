// The month picker of the home page: the year between its two step
// buttons, the twelve months and a link to the current month, inside a
// popup panel of its owner. Every choice goes to one callback; a press
// anywhere outside the panel closes it; a copy-data message with code 0
// and a month ("201903") selects that month from outside the module.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "f_MorvImageButton.h"

namespace kv::appmain {

// (nil, nil): the current month was asked for; (year, month): that month
// of the shown year was picked; (year, nil): only the year was stepped.
using TMonthPicked = std::function<void(QLabel* year, QLabel* month)>;

// "lbl3YF" for months 1 to 10, "lblYF11" and "lblYF12"; empty when the
// text is no month of 2019 or later that the host accepts.
std::string MonthLabelFor(const std::string& month);

class TFrmRQ : public QWidget {
    Q_OBJECT
public:
    // Raises "AParent can not nil!" without a parent.
    explicit TFrmRQ(QWidget* parent);
    ~TFrmRQ() override;

    void SetCallback(TMonthPicked callback) { callback_ = std::move(callback); }
    void SetOnMouseLeave(std::function<void(QWidget*)> handler) { onLeave_ = std::move(handler); }
    // Shows or hides the parent panel, with the press hook while shown.
    void SetShown(bool shown);
    bool Shown() const { return shown_; }
    // Selects the month of a text as the copy-data message does; false when
    // nothing changed.
    bool SelectMonth(const std::string& text);
    // The year shown and its step handlers that tell the callback.
    int Year() const;
    void SetYear(int year);
    void YearBack();
    void YearForward();

    QLabel* lblNF;
    QLabel* lblDQSJ;
    TPNGImageButton* btnPagePre;
    TPNGImageButton* btnPageNext;
    // lbl1YF .. lbl10YF, lblYF11, lblYF12.
    std::vector<QLabel*> MonthLabels;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void Tell(QLabel* year, QLabel* month);
    void PressedAt(const QPoint& global);

    TMonthPicked callback_;
    std::function<void(QWidget*)> onLeave_;
    bool shown_ = false, hooked_ = false;
};

}  // namespace kv::appmain
