#include "f_QtText.h"
#include "kvXPCalendarFrm.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "f_KitFont.h"

namespace kv {
namespace {

constexpr TColor kHotCaption = 0xFA8542;
const char* const kWeekTitles[7] = {"日", "一", "二", "三", "四", "五", "六"};


}  // namespace

TkvXPCalendarForm::TkvXPCalendarForm(QWidget* owner, TCalendarInfo* calendar)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint), calendar_(calendar ? *calendar : own_) {
    setObjectName("TkvXPCalendarForm");
    setWindowTitle("日历窗口");
    setMouseTracking(true);
    setFixedSize(kWidth, kHeight);
    calendar_.OnChange = [this] { update(); };
    calendar_.OnCalendarModeChange = [this] { LayoutLevel(); };
    LayoutLevel();
}

void TkvXPCalendarForm::LayoutLevel() {
    const bool compact = calendar_.ViewMode() != cmDays;
    if (compact == compact_ && height() == (compact ? kHeight - kTitleHeight - kGap : kHeight)) return;
    compact_ = compact;
    setFixedSize(kWidth, compact ? kHeight - kTitleHeight - kGap : kHeight);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), 10, 10);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

QRect TkvXPCalendarForm::DateArea() const {
    const int top = compact_ ? kHeaderHeight + 2 : kHeaderHeight + kTitleHeight + kGap;
    return QRect(6, top, width() - 12, height() - top - 6);
}

QRect TkvXPCalendarForm::CellRect(int row, int col) const {
    const QRect a = DateArea();
    const int cols = calendar_.Cols(), rows = calendar_.Rows();
    const int x0 = a.left() + a.width() * col / cols, x1 = a.left() + a.width() * (col + 1) / cols;
    const int y0 = a.top() + a.height() * row / rows, y1 = a.top() + a.height() * (row + 1) / rows;
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QRect TkvXPCalendarForm::ArrowRect(TArrow a) const {
    static const int lefts[4] = {10, 36, kWidth - 60, kWidth - 34};
    return QRect(lefts[a], (kHeaderHeight - 24) / 2, 24, 24);
}

QRect TkvXPCalendarForm::YearCaptionRect() const {
    const QFontMetrics fm(KitFont(15));
    const int yw = fm.horizontalAdvance(Q(calendar_.YearCaption()));
    const int mw = calendar_.ViewMode() == cmDays ? fm.horizontalAdvance(Q(calendar_.MonthCaption())) : 0;
    return QRect((width() - yw - mw) / 2, 0, yw, kHeaderHeight);
}

QRect TkvXPCalendarForm::MonthCaptionRect() const {
    if (calendar_.ViewMode() != cmDays) return {};
    const QFontMetrics fm(KitFont(15));
    const QRect y = YearCaptionRect();
    return QRect(y.right() + 1, 0, fm.horizontalAdvance(Q(calendar_.MonthCaption())), kHeaderHeight);
}

QImage TkvXPCalendarForm::ArrowImage(TArrow a, bool hot) {
    QImage img(24, 24, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ToQColor(hot ? kHotCaption : 0x999999), 1.6));
    const bool left = a == arPrevYear || a == arPrevMonth;
    const int count = a == arPrevYear || a == arNextYear ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        const double x = 12 + (count == 2 ? (i == 0 ? -3 : 3) : 0);
        const double tip = left ? x - 3 : x + 3, back = left ? x + 3 : x - 3;
        p.drawPolyline(QPolygonF({QPointF(back, 7), QPointF(tip, 12), QPointF(back, 17)}));
    }
    return img;
}

void TkvXPCalendarForm::PaintHeader(QPainter& p) {
    p.fillRect(QRect(0, 0, width(), kHeaderHeight), ToQColor(calendar_.MonthBackColor));
    const bool days = calendar_.ViewMode() == cmDays;
    for (int a = 0; a < 4; ++a)
        if (days || a == arPrevYear || a == arNextYear)
            p.drawImage(ArrowRect(TArrow(a)).topLeft(), ArrowImage(TArrow(a), hot_ == a));
    p.setFont(KitFont(15));
    p.setPen(ToQColor(hot_ == 4 ? kHotCaption : calendar_.MonthTextColor));
    p.drawText(YearCaptionRect(), Qt::AlignCenter, Q(calendar_.YearCaption()));
    if (days) {
        p.setPen(ToQColor(hot_ == 5 ? kHotCaption : calendar_.MonthTextColor));
        p.drawText(MonthCaptionRect(), Qt::AlignCenter, Q(calendar_.MonthCaption()));
        const QRect titles(6, kHeaderHeight + 2, width() - 12, kTitleHeight);
        p.fillRect(titles, ToQColor(calendar_.WeekBackColor));
        p.setFont(KitFont(12));
        for (int i = 0; i < 7; ++i) {
            p.setPen(ToQColor(i == 0 || i == 6 ? calendar_.WeekendTitleColor : calendar_.WeekTitleColor));
            const QRect r(titles.left() + titles.width() * i / 7, titles.top(), titles.width() / 7, titles.height());
            p.drawText(r, Qt::AlignCenter, QString::fromUtf8(kWeekTitles[i]));
        }
    }
    p.setPen(ToQColor(0xE8E5E4));
    p.drawLine(6, kHeaderHeight, width() - 7, kHeaderHeight);
}

void TkvXPCalendarForm::PaintCell(QPainter& p, const TCalendarData& cell, const QRect& r) {
    TCalendarData copy = cell;
    copy.Handled = false;
    if (OnDrawCell) OnDrawCell(p, copy, r);
    if (copy.Handled || !copy.Filled()) return;
    QFont font = KitFont(12, copy.Today && calendar_.ShowTodayText);
    TColor text = copy.TextColor, fill = clNone, ring = clNone;
    if (copy.Hover) fill = calendar_.HoverBackColor, text = calendar_.HoverTextColor;
    else if (copy.Selected) fill = calendar_.SelectBackColor, text = calendar_.SelectTextColor;
    else if (copy.Today) fill = calendar_.TodayBackColor, ring = text = calendar_.TodayTextColor;
    if (fill != clNone) {
        static const char* const widest[3] = {"29日", "12月", "9999"};
        QRect c = r.adjusted(1, 1, -1, -1);
        const int room = (c.width() - QFontMetrics(font).horizontalAdvance(widest[calendar_.ViewMode()])) / 2;
        if (room > 6) c.adjust(room - 6, 0, -(room - 6), 0);
        const int side = std::min(c.width(), c.height());
        c = QRect(c.left() + (c.width() - side) / 2, c.top() + (c.height() - side) / 2, side, side);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(ToQColor(fill));
        p.setPen(ring == clNone ? QPen(ToQColor(fill)) : QPen(ToQColor(ring), 1.2));
        p.drawEllipse(c);
    }
    p.setFont(font);
    p.setPen(ToQColor(text));
    p.drawText(r.translated(1, 0), Qt::AlignCenter, Q(copy.Caption));
}

void TkvXPCalendarForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(calendar_.BackColor));
    PaintHeader(p);
    for (int r = 0; r < calendar_.Rows(); ++r)
        for (int c = 0; c < calendar_.Cols(); ++c) PaintCell(p, calendar_.Cell(r, c), CellRect(r, c));
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ToQColor(0xE8E5E4), 2));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
}

bool TkvXPCalendarForm::CellAt(const QPoint& pt, int& row, int& col) const {
    for (row = 0; row < calendar_.Rows(); ++row)
        for (col = 0; col < calendar_.Cols(); ++col)
            if (CellRect(row, col).contains(pt)) return true;
    row = col = -1;
    return false;
}

int TkvXPCalendarForm::HotPart(const QPoint& pt) const {
    const bool days = calendar_.ViewMode() == cmDays;
    for (int a = 0; a < 4; ++a)
        if ((days || a == arPrevYear || a == arNextYear) && ArrowRect(TArrow(a)).contains(pt)) return a;
    if (YearCaptionRect().contains(pt)) return 4;
    if (days && MonthCaptionRect().contains(pt)) return 5;
    return -1;
}

void TkvXPCalendarForm::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    int row, col;
    const bool over = DateArea().contains(pt) && CellAt(pt, row, col);
    const int hot = HotPart(pt);
    if (calendar_.HoverAt(over ? row : -1, over ? col : -1) || hot != hot_) hot_ = hot, update();
}

void TkvXPCalendarForm::leaveEvent(QEvent*) {
    hot_ = -1;
    calendar_.HoverAt(-1, -1);
    update();
}

void TkvXPCalendarForm::mousePressEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    if (!rect().contains(pt)) {
        hide();  // a click outside the popup
        return;
    }
    switch (HotPart(pt)) {
        case arPrevYear: calendar_.PrevYear(); return;
        case arPrevMonth: calendar_.PrevMonth(); return;
        case arNextMonth: calendar_.NextMonth(); return;
        case arNextYear: calendar_.NextYear(); return;
        case 4: calendar_.SetViewMode(cmYears); return;
        case 5: calendar_.SetViewMode(cmMonths); return;
        default: break;
    }
    int row, col;
    if (!CellAt(pt, row, col)) return;
    if (calendar_.Click(row, col, OnSelectDate) == ccChosen) hide();
    else update();
}

void TkvXPCalendarForm::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    calendar_.HoverAt(-1, -1);
    if (OnHideForm) OnHideForm();
}

}  // namespace kv
