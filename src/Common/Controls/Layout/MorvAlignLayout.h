// Alignment of a container's children with margins and padding, without a
// widget: the align classes in the order top, bottom, left, right, client,
// custom, none, the triggering child first in its class, the others ordered by
// their outer bounds; anchors stretch (both sides) or keep the centre's
// proportion (neither side); margins count only with AlignWithMargins,
// padding always. TMorvAlignLayout is the QLayout that applies it once per
// pass.
#pragma once

#include <QLayout>
#include <climits>
#include <functional>
#include <vector>

#include "morvCommon.h"
#include "morvScrollBar.h"  // TControlAlign, TAnchor

namespace kv {

struct TEdges {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TEdges&, const TEdges&) = default;
};

// Size constraints; 0 is no limit.
struct TSizeLimits {
    int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
    friend bool operator==(const TSizeLimits&, const TSizeLimits&) = default;
};

struct TAlignChild {
    TControlAlign Align = alNone;
    uint8_t Anchors = akLeft | akTop;
    bool Visible = true;
    TRect Bounds;      // without the margins
    TEdges Margins;
    TSizeLimits Limits;
};

// The container's say over its custom-aligned children: whether child goes
// before entry in the class, and where a child goes (left, top, width and
// height start at the child's own, rect is the remaining align rectangle).
struct TCustomAlignHooks {
    std::function<bool(int child, int entry)> InsertBefore;
    std::function<void(int child, int& left, int& top, int& width, int& height, TRect& rect)> Position;
};

// The natural anchors of an align value.
uint8_t NaturalAnchors(TControlAlign align);
TRect OuterBound(const TAlignChild& c, bool withMargins);

// New bounds of every child. oldClient is the client size the anchors were
// recorded at (0 x 0: not yet). trigger is the child that caused the pass
// (-1: none).
std::vector<TRect> AlignChildren(const std::vector<TAlignChild>& children, int clientWidth, int clientHeight,
                                 const TEdges& padding, bool alignWithMargins, int oldClientWidth, int oldClientHeight,
                                 int trigger = -1, const TCustomAlignHooks& hooks = {});

// The container's proposed limits narrowed by its visible children's
// constraints (widened by their margins): children stretching across a
// direction (and the client child) raise the minimum to theirs and lower
// the maximum to theirs, children side by side add their minimums up.
// frame is the container's outer size minus its padded client size.
TSizeLimits FoldChildConstraints(const std::vector<TAlignChild>& children, TSizeLimits proposed, int frameWidth,
                                 int frameHeight, bool withMargins);

// The union of the outer rectangles of the visible children; none gives
// (INT_MAX, INT_MAX, 0, 0).
TRect GetControlExtents(const std::vector<TAlignChild>& children, bool withMargins);

// Alignment and margins are kept on the child widgets (SetControlAlign,
// SetControlAnchors, SetControlMargins).
void SetControlMargins(QWidget* child, TEdges margins);
TEdges ControlMarginsOf(const QWidget* child);

class TMorvAlignLayout : public QLayout {
    Q_OBJECT
public:
    explicit TMorvAlignLayout(QWidget* parent = nullptr);
    ~TMorvAlignLayout() override;

    bool AlignWithMargins = false;
    TEdges Padding;
    // The child whose change starts the next pass; it goes first in its class.
    void SetTrigger(QWidget* w) { trigger_ = w; }
    int GeometryPasses() const { return passes_; }

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(items_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    TCustomAlignHooks CustomHooks;
    void setGeometry(const QRect& r) override;

private:
    static TAlignChild ChildOf(const QWidget* w);
    TSizeLimits FoldedLimits() const;

    std::vector<QLayoutItem*> items_;
    QWidget* trigger_ = nullptr;
    QSize lastClient_;
    int passes_ = 0;
};

}  // namespace kv
