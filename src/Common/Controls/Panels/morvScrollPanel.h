// A panel whose children may reach beyond it: two flat bars scroll them by
// moving the children themselves. With AutoScroll the ranges follow the
// children (TMorvScrollBar); line and page scrolls of a Smooth bar run in
// small steps on a timer.
#pragma once

#include <QTimer>
#include <deque>

#include "morvPanel.h"
#include "morvScrollBar.h"

class QScrollBar;

namespace kv {

class TMorvScrollPanel : public TMorvPanel {
    Q_OBJECT
public:
    explicit TMorvScrollPanel(QWidget* parent = nullptr);

    TMorvScrollBar& HorzScrollBar() { return horz_; }
    TMorvScrollBar& VertScrollBar() { return vert_; }
    bool AutoScroll() const { return autoScroll_; }
    // Off sets both ranges to 0; on takes them from the children.
    void SetAutoScroll(bool v);

    // Position and range of a bar; the children follow.
    void SetPosition(TScrollBarKind kind, int position);
    void SetRange(TScrollBarKind kind, int range);
    // A scroll code on a bar, as its arrows, track and thumb give them.
    void Scroll(TScrollBarKind kind, TScrollCode code, int thumbPosition = 0);
    // Apply what a bar's setters changed.
    void RefreshScrollBars();
    void CalcAutoRanges();
    void ScrollControlIntoView(QWidget* control);
    // The bar widget of a kind (for the look and for tests).
    QScrollBar* BarWidget(TScrollBarKind kind) const { return kind == sbVertical ? vbar_ : hbar_; }
    bool SmoothScrolling() const { return !steps_.empty(); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void childEvent(QChildEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    TMorvScrollBar& Bar(TScrollBarKind kind) { return kind == sbVertical ? vert_ : horz_; }
    std::vector<TScrollChild> Children(TScrollBarKind kind) const;
    int VisibleExtent(TScrollBarKind kind) const;
    void ShiftChildren(int dx, int dy);
    void Move(TScrollBarKind kind, int delta);
    void SyncBarWidget(TScrollBarKind kind);
    void ScheduleRanges();
    void NextSmoothStep();

    TMorvScrollBar horz_{sbHorizontal}, vert_{sbVertical};
    QScrollBar *hbar_ = nullptr, *vbar_ = nullptr;
    bool autoScroll_ = true, refreshing_ = false, syncing_ = false, shifting_ = false, rangesPending_ = false;
    QTimer smooth_;
    std::deque<std::pair<TScrollBarKind, int>> steps_;
};

}  // namespace kv
