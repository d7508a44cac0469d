// Alignment of a container's children with margins and padding, without a
// widget: the align classes in the order top, bottom, left, right, client,
// none, the triggering child first in its class, the others ordered by
// their outer bounds; anchors stretch (both sides) or keep the centre's
// proportion (neither side); margins count only with AlignWithMargins,
// padding always. TMorvAlignLayout is the QLayout that applies it once per
// pass.
#pragma once

#include <QLayout>
#include <climits>
#include <vector>

#include "morvCommon.h"
#include "morvScrollBar.h"  // TControlAlign, TAnchor

namespace kv {

struct TEdges {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TEdges&, const TEdges&) = default;
};

struct TAlignChild {
    TControlAlign Align = alNone;
    uint8_t Anchors = akLeft | akTop;
    bool Visible = true;
    TRect Bounds;      // without the margins
    TEdges Margins;
};

// The natural anchors of an align value.
uint8_t NaturalAnchors(TControlAlign align);
TRect OuterBound(const TAlignChild& c, bool withMargins);

// New bounds of every child. oldClient is the client size the anchors were
// recorded at (0 x 0: not yet). trigger is the child that caused the pass
// (-1: none).
std::vector<TRect> AlignChildren(const std::vector<TAlignChild>& children, int clientWidth, int clientHeight,
                                 const TEdges& padding, bool alignWithMargins, int oldClientWidth, int oldClientHeight,
                                 int trigger = -1);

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
    void setGeometry(const QRect& r) override;

private:
    std::vector<QLayoutItem*> items_;
    QWidget* trigger_ = nullptr;
    QSize lastClient_;
    int passes_ = 0;
};

}  // namespace kv
