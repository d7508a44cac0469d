#include "MorvAlignLayout.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace kv {

namespace {

constexpr TControlAlign kOrder[] = {alTop, alBottom, alLeft, alRight, alClient, alCustom, alNone};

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


}  // namespace

uint8_t NaturalAnchors(TControlAlign align) {
    switch (align) {
    case alTop: return akLeft | akTop | akRight;
    case alBottom: return akLeft | akRight | akBottom;
    case alLeft: return akLeft | akTop | akBottom;
    case alRight: return akRight | akTop | akBottom;
    case alClient: return akLeft | akTop | akRight | akBottom;
    case alCustom:
    case alNone: break;
    }
    return akLeft | akTop;
}

TRect OuterBound(const TAlignChild& c, bool withMargins) {
    if (!withMargins) return c.Bounds;
    return {c.Bounds.Left - c.Margins.Left, c.Bounds.Top - c.Margins.Top, c.Bounds.Right + c.Margins.Right,
            c.Bounds.Bottom + c.Margins.Bottom};
}

namespace {

int Limit(int size, int lo, int hi) {
    if (hi > 0 && size > hi) size = hi;
    if (lo > 0 && size < lo) size = lo;
    return size;
}

// Places one aligned child in rect and takes its room off rect; the
// child's constraints may give it another size, and rect is corrected by
// the difference.
TRect PlaceAligned(int i, const TAlignChild& c, const TRect& own, const TEdges& m, TRect& rect,
                   const TCustomAlignHooks& hooks) {
    const int outerW = own.Width() + m.Left + m.Right, outerH = own.Height() + m.Top + m.Bottom;
    int w = rect.Width(), h = rect.Height();
    if (w < 0 || c.Align == alLeft || c.Align == alRight || c.Align == alCustom) w = outerW;
    if (h < 0 || c.Align == alTop || c.Align == alBottom || c.Align == alCustom) h = outerH;
    int left = rect.Left, top = rect.Top;
    switch (c.Align) {
    case alTop: rect.Top += h; break;
    case alBottom: rect.Bottom -= h, top = rect.Bottom; break;
    case alLeft: rect.Left += w; break;
    case alRight: rect.Right -= w, left = rect.Right; break;
    case alCustom:
        left = own.Left - m.Left, top = own.Top - m.Top;
        if (hooks.Position) hooks.Position(i, left, top, w, h, rect);
        break;
    default: break;
    }
    const int innerW = Limit(w - m.Left - m.Right, c.Limits.MinWidth, c.Limits.MaxWidth);
    const int innerH = Limit(h - m.Top - m.Bottom, c.Limits.MinHeight, c.Limits.MaxHeight);
    const int dw = innerW + m.Left + m.Right - w, dh = innerH + m.Top + m.Bottom - h;
    switch (c.Align) {
    case alTop: rect.Top += dh; break;
    case alBottom: rect.Bottom -= dh; break;
    case alLeft: rect.Left += dw; break;
    case alRight: rect.Right -= dw; break;
    case alClient: rect.Right -= dw, rect.Bottom -= dh; break;
    default: break;
    }
    return {left + m.Left, top + m.Top, left + m.Left + innerW, top + m.Top + innerH};
}

}  // namespace

std::vector<TRect> AlignChildren(const std::vector<TAlignChild>& children, int clientWidth, int clientHeight,
                                 const TEdges& padding, bool withMargins, int oldClientWidth, int oldClientHeight,
                                 int trigger, const TCustomAlignHooks& hooks) {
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
        auto before = [&](int i, int e) {
            if (cls == alCustom) return hooks.InsertBefore && hooks.InsertBefore(i, e);
            return InsertBefore(cls, OuterBound(children[i], withMargins), OuterBound(children[e], withMargins));
        };
        if (trigger >= 0 && trigger < int(children.size()) && takesPart(trigger)) list.push_back(trigger);
        for (int i = 0; i < int(children.size()); ++i) {
            if (i == trigger || !takesPart(i)) continue;
            list.insert(std::find_if(list.begin(), list.end(), [&](int e) { return before(i, e); }), i);
        }
        for (int i : list) {
            const TAlignChild& c = children[i];
            TRect b = c.Bounds;
            if ((c.Align == alNone || c.Anchors != NaturalAnchors(c.Align)) && c.Anchors != (akLeft | akTop) &&
                oldW > 0 && oldH > 0 && newW != 0 && newH != 0) {
                int x = b.Left, w = b.Width(), y = b.Top, h = b.Height();
                Reanchor(c.Anchors & akLeft, c.Anchors & akRight, oldW, newW, x, w);
                Reanchor(c.Anchors & akTop, c.Anchors & akBottom, oldH, newH, y, h);
                b = {x, y, x + w, y + h};
            }
            out[i] = c.Align == alNone ? b : PlaceAligned(i, c, b, withMargins ? c.Margins : none, rect, hooks);
        }
    }
    return out;
}

TSizeLimits FoldChildConstraints(const std::vector<TAlignChild>& children, TSizeLimits proposed, int frameWidth,
                                 int frameHeight, bool withMargins) {
    auto unframe = [](int& v, int frame) {
        if (v > 0) v = std::max(1, v - frame);
    };
    unframe(proposed.MinWidth, frameWidth), unframe(proposed.MaxWidth, frameWidth);
    unframe(proposed.MinHeight, frameHeight), unframe(proposed.MaxHeight, frameHeight);
    struct TFold {
        int Min = 0, Max = 0, SideMin = 0;
    } fw, fh;
    auto across = [](TFold& f, int lo, int hi) {
        f.Min = std::max(f.Min, lo);
        if (hi > 0) f.Max = f.Max > 0 ? std::min(f.Max, hi) : hi;
    };
    for (const TAlignChild& c : children) {
        if (!c.Visible) continue;
        const TEdges m = withMargins ? c.Margins : TEdges{};
        auto widen = [](int v, int edges) { return v > 0 ? v + edges : 0; };
        const int minW = widen(c.Limits.MinWidth, m.Left + m.Right), maxW = widen(c.Limits.MaxWidth, m.Left + m.Right);
        const int minH = widen(c.Limits.MinHeight, m.Top + m.Bottom), maxH = widen(c.Limits.MaxHeight, m.Top + m.Bottom);
        const bool acrossW = c.Align == alTop || c.Align == alBottom || c.Align == alClient ||
                             (c.Align == alNone && (c.Anchors & akLeft) && (c.Anchors & akRight));
        const bool acrossH = c.Align == alLeft || c.Align == alRight || c.Align == alClient ||
                             (c.Align == alNone && (c.Anchors & akTop) && (c.Anchors & akBottom));
        if (acrossW) across(fw, minW, maxW);
        else fw.SideMin += minW;
        if (acrossH) across(fh, minH, maxH);
        else fh.SideMin += minH;
    }
    auto apply = [](int& lo, int& hi, const TFold& f, int frame) {
        lo = std::max({lo, f.Min, f.SideMin});
        if (f.Max > 0) hi = hi > 0 ? std::min(hi, f.Max) : f.Max;
        if (hi > 0 && lo > hi) hi = lo;
        if (lo > 0) lo += frame;
        if (hi > 0) hi += frame;
    };
    apply(proposed.MinWidth, proposed.MaxWidth, fw, frameWidth);
    apply(proposed.MinHeight, proposed.MaxHeight, fh, frameHeight);
    return proposed;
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

namespace {

TSizeLimits LimitsOf(const QWidget* w) {
    auto upper = [](int v) { return v >= QWIDGETSIZE_MAX ? 0 : v; };
    return {w->minimumWidth(), w->minimumHeight(), upper(w->maximumWidth()), upper(w->maximumHeight())};
}

}  // namespace

TAlignChild TMorvAlignLayout::ChildOf(const QWidget* w) {
    return {ControlAlignOf(w), ControlAnchorsOf(w), !w->isHidden(), TRect::Of(w->geometry()), ControlMarginsOf(w),
            LimitsOf(w)};
}

TSizeLimits TMorvAlignLayout::FoldedLimits() const {
    std::vector<TAlignChild> children;
    for (QLayoutItem* item : items_)
        if (const QWidget* w = item->widget()) children.push_back(ChildOf(w));
    TSizeLimits own;
    int frameW = Padding.Left + Padding.Right, frameH = Padding.Top + Padding.Bottom;
    if (const QWidget* container = parentWidget()) {
        own = LimitsOf(container);
        const QMargins m = container->contentsMargins();
        frameW += m.left() + m.right(), frameH += m.top() + m.bottom();
    }
    if (children.empty()) return own;
    return FoldChildConstraints(children, own, frameW, frameH, AlignWithMargins);
}

QSize TMorvAlignLayout::minimumSize() const {
    const TSizeLimits l = FoldedLimits();
    return {l.MinWidth, l.MinHeight};
}

QSize TMorvAlignLayout::maximumSize() const {
    const TSizeLimits l = FoldedLimits();
    return {l.MaxWidth > 0 ? l.MaxWidth : QWIDGETSIZE_MAX, l.MaxHeight > 0 ? l.MaxHeight : QWIDGETSIZE_MAX};
}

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
        children.push_back(ChildOf(w));
    }
    const QSize old = lastClient_.isValid() ? lastClient_ : r.size();
    const std::vector<TRect> placed =
        AlignChildren(children, r.width(), r.height(), Padding, AlignWithMargins, old.width(), old.height(), trigger,
                      CustomHooks);
    for (size_t i = 0; i < widgets.size(); ++i) {
        const QRect g = placed[i].ToQRect();
        if (g != widgets[i]->geometry()) widgets[i]->setGeometry(g);
    }
    lastClient_ = r.size();
    trigger_ = nullptr;
    ++passes_;
}

}  // namespace kv
