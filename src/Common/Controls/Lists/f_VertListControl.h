// The cascading list control: a field showing the chosen names joined by
// "/" that drops down TFrmVertListControl, up to four columns of rows side
// by side, one per level. The choice itself is TVertListLogic; the control
// paints the field with its arrow or clear button, the form the columns.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "ARUControlMsgHint.h"
#include "ARUEditLogic.h"
#include "f_VertListLogic.h"

namespace kv {

class TVertListControl;

class TFrmVertListControl : public QWidget {
    Q_OBJECT
public:
    explicit TFrmVertListControl(TVertListControl& control);

    static constexpr int kColumnWidth = 150, kScrollWidth = 6;
    // Lays the shown columns out and sizes the form.
    void Relayout();
    QRect ColumnRect(int level) const;
    QRect RowRect(int level, int index) const;
    // The level and row under a point of the form; false when none.
    bool RowAt(const QPoint& pt, int& level, int& index) const;
    int HoverLevel() const { return hoverLevel_; }
    int HoverRow() const { return hoverRow_; }
    // The full text of a clipped row, shown a moment after the pointer came.
    TControlMsgHint* RowBalloon() const { return balloon_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void PaintColumn(QPainter& p, int level);
    void HoverMoved();
    void DropBalloon();

    TVertListControl& control_;
    int hoverLevel_ = -1, hoverRow_ = -1;
    QTimer *showTimer_, *hideTimer_;
    QPointer<TControlMsgHint> balloon_;
};

class TVertListControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString shownText READ ShownText)
public:
    explicit TVertListControl(QWidget* parent = nullptr);
    ~TVertListControl() override;

    TVertListLogic& Logic() { return logic_; }
    QString DefaultText() const { return defaultText_; }
    void SetDefaultText(const QString& v) { defaultText_ = v, update(); }
    int ItemHeight() const { return logic_.ItemHeight; }
    void SetItemHeight(int v) { logic_.ItemHeight = v; }
    QString ListName(int level) const { return QString::fromStdString(logic_.Name(level)); }
    void SetListName(int level, const QString& name);
    QString ShownText() const { return QString::fromStdString(logic_.ShownText()); }
    void ClearChoices();
    void DoBlankClick() { logic_.DoBlankClick(); }
    QString ExtraTag() const { return extraTag_; }
    void SetExtraTag(const QString& v) { extraTag_ = v; }
    THintType CustomedHintType() const { return hint_.Type(); }
    void SetCustomedHintType(THintType v);
    QString CustomedHintText() const { return hint_.Text(); }
    void SetCustomedHintText(const QString& v);
    TArrowDirection FixHint() const { return fixHint_; }
    void SetFixHint(TArrowDirection v) { fixHint_ = v; }

    TFrmVertListControl* DropDownForm() const { return form_; }
    QRect ButtonRect() const;
    TColor BorderColorNow() const;
    // The logic changed: the form follows it.
    void Sync();
    static QImage ClearImage();

signals:
    void ChoiceMade();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TVertListLogic logic_;
    TFrmVertListControl* form_;
    TCustomedHint hint_;
    QPointer<TControlMsgHint> balloon_;
    TArrowDirection fixHint_ = adDefault;
    QString defaultText_, extraTag_;
    bool hot_ = false, closing_ = false;
    QElapsedTimer closedByClick_;
    friend class TFrmVertListControl;
};

}  // namespace kv
