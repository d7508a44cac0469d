#include "MorvAlignLayout.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace kv {

namespace {

constexpr TControlAlign kOrder[] = {alTop, alBottom, alLeft, alRight, alClient, alNone};

// Whether child goes before entry in its class.
bool InsertBefore(TControlAlign align, const TRect& child, const TRect& entry) {
    switch (align) {
    case alTop: return child.Top < entry.Top;
    case alBottom: return child.Bottom >= entry.Bottom;
    case alLeft: return child.Left < entry.Left;
    case alRight: return child.Right >= entry.Right;
    default: return false;
    }
}

// Anchored both sides: stretch; end only: keep the distance to the end;
// neither: keep the centre's proportional place; start only: stay.
void Reanchor(bool start, bool end, int oldClient, int newClient, int& pos, int& size) {
    if (start && end)
        size = newClient - (oldClient - size);
    else if (end)
        pos = newClient - (oldClient - pos);
    else if (!start)
        pos = int(int64_t(pos + size / 2) * newClient / oldClient) - size / 2;
}

TRect Deflate(const TRect& r, const TEdges& e) { return {r.Left + e.Left, r.Top + e.Top, r.Right - e.Right, r.Bottom - e.Bottom}; }

}  // namespace

uint8_t NaturalAnchors(TControlAlign align) {
    switch (align) {
    case alTop: return akLeft | akTop | akRight;
    case alBottom: return akLeft | akRight | akBottom;
    case alLeft: return akLeft | akTop | akBottom;
    case alRight: return akRight | akTop | akBottom;
    case alClient: return akLeft | akTop | akRight | akBottom;
    case alNone: break;
    }
    return akLeft | akTop;
}

TRect OuterBound(const TAlignChild& c, bool withMargins) {
    if (!withMargins) return c.Bounds;
    return {c.Bounds.Left - c.Margins.Left, c.Bounds.Top - c.Margins.Top, c.Bounds.Right + c.Margins.Right,
            c.Bounds.Bottom + c.Margins.Bottom};
}

std::vector<TRect> AlignChildren(const std::vector<TAlignChild>& children, int clientWidth, int clientHeight,
                                 const TEdges& padding, bool withMargins, int oldClientWidth, int oldClientHeight,
                                 int trigger) {
    std::vector<TRect> out;
    out.reserve(children.size());
    for (const TAlignChild& c : children) out.push_back(c.Bounds);
    const int newW = clientWidth - padding.Left - padding.Right, newH = clientHeight - padding.Top - padding.Bottom;
    const int oldW = oldClientWidth - padding.Left - padding.Right, oldH = oldClientHeight - padding.Top - padding.Bottom;
    TRect rect{padding.Left, padding.Top, clientWidth - padding.Right, clientHeight - padding.Bottom};
    const TEdges none;

    for (TControlAlign cls : kOrder) {
        std::vector<int> list;
        auto takesPart = [&](int i) { return children[i].Align == cls && (children[i].Visible || cls == alNone); };
        if (trigger >= 0 && trigger < int(children.size()) && takesPart(trigger)) list.push_back(trigger);
        for (int i = 0; i < int(children.size()); ++i) {
            if (i == trigger || !takesPart(i)) continue;
            const TRect outer = OuterBound(children[i], withMargins);
            auto at = std::find_if(list.begin(), list.end(), [&](int e) {
                return InsertBefore(cls, outer, OuterBound(children[e], withMargins));
            });
            list.insert(at, i);
        }
        for (int i : list) {
            const TAlignChild& c = children[i];
            const TEdges& m = withMargins ? c.Margins : none;
            TRect b = c.Bounds;
            if ((c.Align == alNone || c.Anchors != NaturalAnchors(c.Align)) && c.Anchors != (akLeft | akTop) &&
                oldW > 0 && oldH > 0 && newW != 0 && newH != 0) {
                int x = b.Left, w = b.Width(), y = b.Top, h = b.Height();
                Reanchor(c.Anchors & akLeft, c.Anchors & akRight, oldW, newW, x, w);
                Reanchor(c.Anchors & akTop, c.Anchors & akBottom, oldH, newH, y, h);
                b = {x, y, x + w, y + h};
            }
            if (c.Align == alNone) {
                out[i] = b;
                continue;
            }
            const int outerW = b.Width() + m.Left + m.Right, outerH = b.Height() + m.Top + m.Bottom;
            int w = rect.Width(), h = rect.Height();
            if (w < 0 || c.Align == alLeft || c.Align == alRight) w = outerW;
            if (h < 0 || c.Align == alTop || c.Align == alBottom) h = outerH;
            int left = rect.Left, top = rect.Top;
            switch (c.Align) {
            case alTop: rect.Top += h; break;
            case alBottom: rect.Bottom -= h, top = rect.Bottom; break;
            case alLeft: rect.Left += w; break;
            case alRight: rect.Right -= w, left = rect.Right; break;
            default: break;
            }
            out[i] = Deflate({left, top, left + w, top + h}, m);
        }
    }
    return out;
}

TRect GetControlExtents(const std::vector<TAlignChild>& children, bool withMargins) {
    TRect r{INT_MAX, INT_MAX, 0, 0};
    for (const TAlignChild& c : children) {
        if (!c.Visible) continue;
        const TRect o = OuterBound(c, withMargins);
        r = {std::min(r.Left, o.Left), std::min(r.Top, o.Top), std::max(r.Right, o.Right), std::max(r.Bottom, o.Bottom)};
    }
    return r;
}

void SetControlMargins(QWidget* child, TEdges m) {
    child->setProperty("kvMargins", QVariant::fromValue(QList<int>{m.Left, m.Top, m.Right, m.Bottom}));
}

TEdges ControlMarginsOf(const QWidget* child) {
    const QList<int> v = child->property("kvMargins").value<QList<int>>();
    if (v.size() != 4) return {};
    return {v[0], v[1], v[2], v[3]};
}

TMorvAlignLayout::TMorvAlignLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

TMorvAlignLayout::~TMorvAlignLayout() {
    for (QLayoutItem* i : items_) delete i;
}

void TMorvAlignLayout::addItem(QLayoutItem* item) { items_.push_back(item); }
QLayoutItem* TMorvAlignLayout::itemAt(int index) const { return index >= 0 && index < count() ? items_[index] : nullptr; }

QLayoutItem* TMorvAlignLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* i = items_[index];
    items_.erase(items_.begin() + index);
    return i;
}

QSize TMorvAlignLayout::sizeHint() const { return lastClient_.isValid() ? lastClient_ : QSize(100, 100); }

// One pass: every child's bounds are worked out together and each child
// gets a single setGeometry.
void TMorvAlignLayout::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    std::vector<TAlignChild> children;
    std::vector<QWidget*> widgets;
    int trigger = -1;
    for (QLayoutItem* item : items_) {
        QWidget* w = item->widget();
        if (!w) continue;
        if (w == trigger_) trigger = int(widgets.size());
        widgets.push_back(w);
        children.push_back({ControlAlignOf(w), ControlAnchorsOf(w), !w->isHidden(), TRect::Of(w->geometry()),
                            ControlMarginsOf(w)});
    }
    const QSize old = lastClient_.isValid() ? lastClient_ : r.size();
    const std::vector<TRect> placed =
        AlignChildren(children, r.width(), r.height(), Padding, AlignWithMargins, old.width(), old.height(), trigger);
    for (size_t i = 0; i < widgets.size(); ++i) {
        const QRect g = placed[i].ToQRect();
        if (g != widgets[i]->geometry()) widgets[i]->setGeometry(g);
    }
    lastClient_ = r.size();
    trigger_ = nullptr;
    ++passes_;
}

}  // namespace kv
