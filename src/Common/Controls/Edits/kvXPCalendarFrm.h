// The drop-down calendar form ("日历窗口"): a header with the year and month
// captions between the year and month arrows, the weekday titles (Sunday
// first) and the cells of the calendar's level, the chosen, hovered and
// today cells marked with a circle. A popup: it hides when it loses
// activation, and tells its owner through three hooks.
#pragma once

#include <QWidget>
#include <functional>

#include "kvXPCalendar.h"

namespace kv {

class TkvXPCalendarForm : public QWidget {
    Q_OBJECT
public:
    // Shows the given calendar (an owner's), else one of its own.
    explicit TkvXPCalendarForm(QWidget* owner = nullptr, TCalendarInfo* calendar = nullptr);

    TCalendarInfo& Calendar() { return calendar_; }
    TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(TColor c) { borderColor_ = c, update(); }

    // False refuses the choice of the date.
    std::function<bool(TDateTime)> OnSelectDate;
    // Draws a cell itself when it sets Handled; changes apply to this drawing only.
    std::function<void(QPainter&, TCalendarData&, const QRect&)> OnDrawCell;
    std::function<void()> OnHideForm;

    static constexpr int kWidth = 317, kHeight = 271, kHeaderHeight = 40, kTitleHeight = 30, kGap = 5;
    bool Compact() const { return compact_; }
    QRect DateArea() const;
    QRect CellRect(int row, int col) const;
    QRect YearCaptionRect() const;
    QRect MonthCaptionRect() const;
    enum TArrow { arPrevYear, arPrevMonth, arNextMonth, arNextYear };
    QRect ArrowRect(TArrow a) const;
    // The painted pictures of the arrows, normal and hot.
    static QImage ArrowImage(TArrow a, bool hot);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void LayoutLevel();
    void PaintHeader(QPainter& p);
    void PaintCell(QPainter& p, const TCalendarData& cell, const QRect& r);
    bool CellAt(const QPoint& pt, int& row, int& col) const;
    int HotPart(const QPoint& pt) const;

    TCalendarInfo own_;
    TCalendarInfo& calendar_;
    TColor borderColor_ = 0xE8E5E4;
    bool compact_ = false;
    int hot_ = -1;  // the arrow (0..3) or caption (4 year, 5 month) under the pointer
};

}  // namespace kv
