// The kit's one-line edit: input styles for money, percentages and
// numbers (TEditValueLogic), a flat frame in the kit's palette, Enter as
// Tab, a placeholder text, and the validation balloon on entry.
#pragma once

#include <QLineEdit>
#include <QPointer>

#include "ARUControlMsgHint.h"
#include "ARUEditLogic.h"

namespace kv {

class TARUEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TARUEdit(QWidget* parent = nullptr);
    ~TARUEdit() override;

    TInputStyle InputStyle() const { return logic_.InputStyle(); }
    void SetInputStyle(TInputStyle style);
    int DecimalLength() const { return logic_.DecimalLength(); }
    void SetDecimalLength(int n);
    double Value() const { return logic_.Value(); }
    void SetValue(double v);
    TSideLines SideLines() const { return sideLines_; }
    void SetSideLines(TSideLines v) { sideLines_ = v, update(); }
    bool TabOnEnter() const { return tabOnEnter_; }
    void SetTabOnEnter(bool v) { tabOnEnter_ = v; }
    bool UseSetColor() const { return useSetColor_; }
    void SetUseSetColor(bool v) { useSetColor_ = v, ApplyColours(); }
    QString InputHintText() const { return inputHint_; }
    void SetInputHintText(const QString& v) { inputHint_ = v, ApplyColours(); }
    QString ExtraTag() const { return extraTag_; }
    void SetExtraTag(const QString& v) { extraTag_ = v; }
    TArrowDirection FixHint() const { return fixHint_; }
    void SetFixHint(TArrowDirection v) { fixHint_ = v; }
    // Stored colours the forms set; the frame takes the palette.
    TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(TColor v) { borderColor_ = v, update(); }
    TColor DisableColor = 0xCDC6C4, UnfocusedColor = 0xCDC6C4;

    THintType CustomedHintType() const { return hint_.Type(); }
    void SetCustomedHintType(THintType v);
    QString CustomedHintText() const { return hint_.Text(); }
    void SetCustomedHintText(const QString& v);
    const TCustomedHint& Hint() const { return hint_; }
    // Repaints the hint asked for since the edit was made.
    int HintRepaints() const { return hintRepaints_; }
    TControlMsgHint* Balloon() const { return balloon_; }
    bool MouseInside() const { return mouseInside_; }
    TFrameState FrameState() const;

    // Why the last refused key was refused; empty while none was.
    QString RefusedText() const { return refused_; }

signals:
    void MouseMoveIn();
    void MouseMoveOut();
    // The text changed by the user or a value.
    void Changed();
    // A typed key was refused; why, as shown beside the edit.
    void Refused(const QString& why);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void changeEvent(QEvent* e) override;
    // The balloon follows the edit when a form around it scrolls or moves.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString RefusalText(QChar c) const;
    void ShowLogicText();
    void ApplyColours();
    void ShowBalloon();
    void ReleaseBalloon();
    // The widgets between the edit and its window, watched while a balloon shows.
    void WatchAncestors(bool watch);
    void HintRepaint(bool repaint);

    TEditValueLogic logic_;
    TCustomedHint hint_;
    QPointer<TControlMsgHint> balloon_;
    TSideLines sideLines_ = kAllSideLines;
    bool tabOnEnter_ = true, useSetColor_ = false, mouseInside_ = false, selectAllOnce_ = false, ownChange_ = false;
    QString refused_;
    QString inputHint_, extraTag_;
    TArrowDirection fixHint_ = adDefault;
    TColor borderColor_ = 0xCDC6C4;
    int hintRepaints_ = 0;
};

}  // namespace kv
