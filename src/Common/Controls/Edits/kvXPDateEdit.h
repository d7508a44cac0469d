// The kit's date input: a framed edit with a calendar button that drops
// down the calendar form, for dates ("yyyy.m.d"), business months ("yyyy.m")
// and years ("yyyy"). The text logic is TDateEditLogic; this widget binds
// it to an inner edit, paints the frame and the button and places the
// drop-down. While the edit holds the focus and a text the button clears.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "ARUControlMsgHint.h"
#include "ARUEditLogic.h"
#include "kvXPCalendarFrm.h"
#include "kvXPDateEditLogic.h"

namespace kv {

class TkvXPTrellisDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit TkvXPTrellisDateEdit(QWidget* parent = nullptr);
    ~TkvXPTrellisDateEdit() override;

    TCalendarInfo& Calendar() { return logic_.Calendar(); }
    TDateEditLogic& Logic() { return logic_; }
    TDateTime Date() { return logic_.Date(); }
    void SetDate(TDateTime d);
    QString DateFmt() const { return QString::fromStdString(logic_.DateFmt()); }
    void SetDateFmt(const QString& fmt);
    TCalendarMode CalendarMode() const { return logic_.CalendarMode(); }
    void SetCalendarMode(TCalendarMode m);
    QLineEdit* EditControl() const { return edit_; }
    bool ReadOnly() const { return edit_->isReadOnly(); }
    void SetReadOnly(bool v) { edit_->setReadOnly(v); }
    QString Text() const { return edit_->text(); }
    void SetText(const QString& t);
    QString DisplayText() const { return edit_->placeholderText(); }
    void SetDisplayText(const QString& t) { edit_->setPlaceholderText(t); }
    TColor FocusBorderColor = 0xFA8542, UnFocusBorderColor = 0xE8E5E4, DisableColor = 0xF9F8F8;
    QString ExtraTag() const { return extraTag_; }
    void SetExtraTag(const QString& v) { extraTag_ = v; }
    THintType CustomedHintType() const { return hint_.Type(); }
    void SetCustomedHintType(THintType v);
    QString CustomedHintText() const { return hint_.Text(); }
    void SetCustomedHintText(const QString& v);
    // The error balloon while the inner edit has the focus; nil otherwise.
    TControlMsgHint* Balloon() const { return balloon_; }

    // The owner's parser of the text is Logic().OnStrToDate.
    // Sets the flag false to refuse a choice in the calendar.
    std::function<void(TDateTime, bool&)> OnSelectDate;
    std::function<void(QPainter&, const QRect&, TCalendarData&)> OnDrawDateCaption;
    // Takes over the text update after the calendar closes.
    std::function<void()> OnCalendarFormHide;

    TkvXPCalendarForm* CalendarForm() const { return form_; }
    QRect ButtonRect() const;
    // The button's picture: the clear cross, else the calendar.
    bool ShowsClearButton() const;
    // What a click on the button does: clear, or drop the calendar down.
    void ButtonClick();
    void DropDown();
    // The frame's colour now.
    TColor BorderColorNow() const;
    static QImage ButtonImage(bool clear);

signals:
    void Entered();
    void Exited();
    // A typed text that is no date was kept, not taken; why.
    void Refused(const QString& why);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ShowLogicText();
    void CalendarHidden();
    void EditFocusIn();
    void EditFocusOut(Qt::FocusReason reason);

    TDateEditLogic logic_;
    QLineEdit* edit_;
    TkvXPCalendarForm* form_;
    TCustomedHint hint_;
    QPointer<TControlMsgHint> balloon_;
    QString extraTag_;
    bool hot_ = false, entered_ = false, syncing_ = false;
};

}  // namespace kv
