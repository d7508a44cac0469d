#include "MorvPanelEx.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "morvPanelDock.h"

namespace kv {

TRect PictureRect(int w, int h, int options, int W, int H) {
    const bool proportional = options & poProportional;
    if ((options & (poTile | poStretch)) || (proportional && (w > W || h > H))) {
        if (proportional && w > 0 && h > 0) {
            const double r = double(w) / h;
            if (w > h) {
                w = W, h = int(std::trunc(W / r));
                if (h > H) h = H, w = int(std::trunc(r * H));
            } else {
                w = int(std::trunc(r * H)), h = H;
                if (w > W) w = W, h = int(std::trunc(W / r));
            }
        } else {
            w = W, h = H;
        }
    }
    TRect rect{0, 0, w, h};
    if (options & poCenter) {
        const int dx = (W - w) / 2, dy = (H - h) / 2;
        rect = {dx, dy, dx + w, dy + h};
    }
    return rect;
}

QImage TransparentPicture(const QImage& picture) {
    if (picture.isNull() || picture.hasAlphaChannel()) return picture;
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = out.pixel(0, out.height() - 1) & RGB_MASK;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & RGB_MASK) == key) line[x] = 0;
    }
    return out;
}

void MixWithBackground(QImage& painting, const QImage& background, uint8_t alpha) {
    if (alpha == 255) return;
    const QImage back = background.convertToFormat(painting.format());
    for (int y = 0; y < std::min(painting.height(), back.height()); ++y) {
        auto* p = reinterpret_cast<QRgb*>(painting.scanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(back.constScanLine(y));
        for (int x = 0; x < std::min(painting.width(), back.width()); ++x) {
            auto mix = [alpha](int f, int g) { return int(std::lround((alpha * f + (255 - alpha) * g) / 255.0)); };
            p[x] = qRgb(mix(qRed(p[x]), qRed(b[x])), mix(qGreen(p[x]), qGreen(b[x])), mix(qBlue(p[x]), qBlue(b[x])));
        }
    }
}

TBarSync SyncBar(int extent, int position, int currentMax, int client, int growth) {
    TBarSync s;
    const int E = extent, P = position, C = client;
    if (C < E + P) {
        s.Show = true;
        s.Max = P + E - 1;
        s.Page = C;
        if (P > 0 && E < C && growth > 0) {
            const int g = std::min(growth, P);
            s.Position = P - g;
            s.Shift = g;
        } else if (growth == 0 && s.Max < currentMax && P > 0 && E < C) {
            s.Shift = std::min(P, C - E);
            s.Position = P - s.Shift;
        } else {
            s.Position = P;
        }
        s.Growth = 0;
        return s;
    }
    s.Shift = P > 0 ? P : 0;
    return s;  // fits: hidden, range (0, 0, 0, 0)
}

TRect KeptEdgeBounds(TControlAlign align, const TRect& old, const TRect& requested) {
    TRect r = requested;
    if (align == alBottom && requested.Height() != old.Height()) {
        r.Top = old.Bottom - requested.Height();
        r.Bottom = old.Bottom;
    }
    if (align == alRight && requested.Width() != old.Width()) {
        r.Left = old.Right - requested.Width();
        r.Right = old.Right;
    }
    return r;
}

TRect ScrolledChildArea(int clientWidth, int clientHeight, const TBarState& h, const TBarState& v,
                        const TRect& padding) {
    auto along = [](const TBarState& bar, int client, int& start, int& end) {
        start = bar.Visible ? -bar.Position : 0;
        end = start + (bar.Visible ? std::max(bar.Max, client) : client);
    };
    TRect r;
    along(h, clientWidth, r.Left, r.Right);
    along(v, clientHeight, r.Top, r.Bottom);
    return {r.Left + padding.Left, r.Top + padding.Top, r.Right - padding.Right, r.Bottom - padding.Bottom};
}

TMorvCustomPanelEx::TMorvCustomPanelEx(QWidget* parent) : TMorvPanel(parent) {}

TMorvPanelDockManager* TMorvCustomPanelEx::NewDockManager() { return new TMorvPanelDockManagerEx(this); }

void TMorvCustomPanelEx::SetBounds(int left, int top, int width, int height) {
    const TRect r = KeptEdgeBounds(ControlAlignOf(this), TRect::Of(geometry()), {left, top, left + width, top + height});
    setGeometry(r.ToQRect());  // resizeEvent takes the growth and syncs the bars
}

TRect TMorvCustomPanelEx::ChildArea() const {
    auto state = [](const TMorvScrollBarView* bar) {
        return bar ? TBarState{bar->isVisible(), bar->Logic().Position(), bar->Logic().Max()} : TBarState{};
    };
    const QMargins m = contentsMargins();
    return ScrolledChildArea(width(), height(), state(hbar_), state(vbar_), {m.left(), m.top(), m.right(), m.bottom()});
}

void TMorvCustomPanelEx::BackgroundPictureChanged() {
    const QImage& picture = BackgroundPicture();
    if ((BackgroundOptions() & poAutoSize) && !picture.isNull() && picture.width() > 0 && picture.height() > 0)
        resize(picture.size());
    shown_ = (BackgroundOptions() & poTransparent) ? TransparentPicture(picture) : picture;
    update();
}

void TMorvCustomPanelEx::SetTransparentValue(uint8_t v) {
    if (v == transparentValue_) return;
    transparentValue_ = v;
    update();
}

TRect TMorvCustomPanelEx::PictureRectFor(const QImage& picture) const {
    const TRect c = ClientRect();
    TRect r = PictureRect(picture.width(), picture.height(), BackgroundOptions(), c.Width(), c.Height());
    return {r.Left + c.Left, r.Top + c.Top, r.Right + c.Left, r.Bottom + c.Top};
}

void TMorvCustomPanelEx::SetHScrollBar(TMorvScrollBarView* bar) {
    hbar_ = bar;
    if (!bar) return;
    bar->SetKind(TScrollBarViewLogic::sbHorizontal);
    bar->hide();
    bar->Logic().OnChange = [this] {
        const int p = hbar_->Logic().Position();
        ShiftChildren(-(p - lastH_), 0);
        lastH_ = p;
        hbar_->update();
    };
    Sync(true);
}

void TMorvCustomPanelEx::SetVScrollBar(TMorvScrollBarView* bar) {
    vbar_ = bar;
    if (!bar) return;
    bar->SetKind(TScrollBarViewLogic::sbVertical);
    bar->hide();
    bar->Logic().OnChange = [this] {
        const int p = vbar_->Logic().Position();
        ShiftChildren(0, -(p - lastV_));
        lastV_ = p;
        vbar_->update();
    };
    Sync(false);
}

QList<QWidget*> TMorvCustomPanelEx::Content() const {
    QList<QWidget*> out;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != hbar_ && w != vbar_ && !w->isWindow()) out.push_back(w);
    return out;
}

void TMorvCustomPanelEx::ShiftChildren(int dx, int dy) {
    for (QWidget* w : Content()) w->move(w->x() + dx, w->y() + dy);
}

void TMorvCustomPanelEx::SyncScrollBars() {
    Sync(true);
    Sync(false);
}

void TMorvCustomPanelEx::Sync(bool horizontal) {
    TMorvScrollBarView* bar = horizontal ? hbar_.data() : vbar_.data();
    if (!bar || syncing_) return;
    syncing_ = true;
    int extent = 0;
    for (QWidget* w : Content())
        if (!w->isHidden()) extent = std::max(extent, horizontal ? w->x() + w->width() : w->y() + w->height());
    TScrollBarViewLogic& l = bar->Logic();
    int& grow = horizontal ? growH_ : growV_;
    int& last = horizontal ? lastH_ : lastV_;
    const TBarSync s = SyncBar(extent, l.Position(), l.Max(), horizontal ? width() : height(), grow);
    if (s.Shift) ShiftChildren(horizontal ? s.Shift : 0, horizontal ? 0 : s.Shift);
    l.SetRange(0, s.Max, s.Page, s.Position);
    grow = s.Growth;
    last = l.Position();
    bar->SyncState();
    bar->setVisible(s.Show);
    if (hbar_ && vbar_) hbar_->Both = vbar_->isVisible();
    syncing_ = false;
}

void TMorvCustomPanelEx::resizeEvent(QResizeEvent* e) {
    TMorvPanel::resizeEvent(e);
    const QSize o = e->oldSize();
    growH_ = o.width() > 0 && width() > o.width() ? width() - o.width() : 0;
    growV_ = o.height() > 0 && height() > o.height() ? height() - o.height() : 0;
    SyncScrollBars();
}

// A translucent panel lays its fill over what Qt has already drawn behind
// it at TransparentValue's weight (the mixing rule above); 255 leaves it
// fully see-through.
double TMorvCustomPanelEx::BackgroundOpacity() const {
    return transparentValue_ == 255 ? 0.0 : transparentValue_ / 255.0;
}

// The picture in its rectangle: tiled as a brush, or drawn (scaled when
// the rectangle differs from its size) over the panel's colour.
void TMorvCustomPanelEx::PaintPicture(QPainter& p, const TRect& client) {
    const QImage& picture = shown_.isNull() ? BackgroundPicture() : shown_;
    if (!Transparent()) p.fillRect(client.ToQRect(), ToQColor(EffectiveColor()));
    const QRect target = PictureRectFor(picture).ToQRect();
    if (BackgroundOptions() & poTile)
        p.fillRect(target, QBrush(picture));
    else
        p.drawImage(target, picture);
}

}  // namespace kv
