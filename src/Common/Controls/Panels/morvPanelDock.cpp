#include "morvPanelDock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "MorvPanelEx.h"
#include "morvPanel.h"

namespace kv {
namespace {

constexpr const char* kFloatWindow = "TMorvDockFloatWindow";

// A floating client's window: a small frameless dock site of its own,
// hidden while its client is closed and gone once its last client left.
class TDockFloatWindow : public TMorvPanel {
public:
    explicit TDockFloatWindow(bool tool) : TMorvPanel(nullptr) {
        setWindowFlags((tool ? Qt::Tool : Qt::Window) | Qt::FramelessWindowHint);
        setObjectName(QString::fromLatin1(kFloatWindow));
        SetBorderOuter(fsFlat);
        SetDockSite(true);
        connect(this, &TMorvPanel::UnDock, this, [this] {
            if (DockClients().empty()) deleteLater();
        });
    }
};

bool IsFloatWindow(const QWidget* w) { return w && w->isWindow() && w->objectName() == kFloatWindow; }

bool TakesFocus(const QWidget* w) {
    if (w->focusPolicy() != Qt::NoFocus) return true;
    for (const QWidget* c : w->findChildren<QWidget*>())
        if (c->focusPolicy() != Qt::NoFocus) return true;
    return false;
}

// The close glyph: a cross, as the design's glyph font draws it.
void DrawCloseGlyph(QPainter& p, const TRect& r, const QColor& colour) {
    const QRect box = r.ToQRect();
    const int side = std::min(box.width(), box.height()) - 4;
    const QRect cross(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    p.setPen(QPen(colour, 1.5));
    p.setRenderHint(QPainter::Antialiasing);
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
    p.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace

bool DockBandsOnLeft(TControlAlign siteAlign) { return siteAlign == alTop || siteAlign == alBottom; }

TRect AdjustDockRect(TControlAlign siteAlign, TRect zone) {
    if (DockBandsOnLeft(siteAlign)) zone.Left += kDockGrabberSize;
    else zone.Top += kDockGrabberSize;
    return zone;
}

TDockFrameLayout DockFrameLayout(TControlAlign siteAlign, TRect r) {
    TDockFrameLayout f;
    f.Vertical = DockBandsOnLeft(siteAlign);
    if (f.Vertical) {
        f.Band = {r.Left, r.Top, r.Left + kDockGrabberSize, r.Bottom};
        f.TextAt = QPoint(f.Band.Right - 2, f.Band.Bottom - 3);
        f.CloseGlyph = {r.Left + 1, r.Top + 1, r.Left + 12, r.Top + 12};
    } else {
        f.Band = {r.Left, r.Top, r.Right, r.Top + kDockGrabberSize};
        f.TextAt = QPoint(r.Left + 2, r.Top);
        f.CloseGlyph = {r.Right - 15, r.Top + 1, r.Right - 2, r.Top + 12};
    }
    return f;
}

std::vector<TRect> DockZones(TControlAlign siteAlign, TRect area, int count) {
    std::vector<TRect> zones;
    if (count <= 0) return zones;
    const bool across = DockBandsOnLeft(siteAlign);
    const int length = across ? area.Width() : area.Height();
    for (int i = 0; i < count; ++i) {
        const int from = length * i / count, to = length * (i + 1) / count;
        zones.push_back(across ? TRect{area.Left + from, area.Top, area.Left + to, area.Bottom}
                               : TRect{area.Left, area.Top + from, area.Right, area.Top + to});
    }
    return zones;
}

QString DockCaption(const QWidget* client) {
    if (!client) return {};
    if (!client->windowTitle().isEmpty()) return client->windowTitle();
    const QVariant caption = client->property("Caption");
    if (caption.isValid() && !caption.toString().isEmpty()) return caption.toString();
    return client->objectName();
}

// ----- the manager -----

TMorvPanelDockManager::TMorvPanelDockManager(TMorvPanel* site) : QObject(nullptr), site_(site) {
    captionFont_ = QFont(QStringLiteral("Verdana"));
    captionFont_.setPointSize(8);
    // What the design hooks the panel's window for: its clicks and the
    // clients' focus changes repaint the bands.
    site_->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { site_->update(); });
}

TMorvPanelDockManager::~TMorvPanelDockManager() {
    delete outline_;
    if (site_) site_->removeEventFilter(this);
}

std::vector<std::pair<QWidget*, TRect>> TMorvPanelDockManager::Zones() const {
    std::vector<QWidget*> shown;
    for (QWidget* c : site_->DockClients())
        if (!c->isHidden()) shown.push_back(c);
    const std::vector<TRect> zones = DockZones(ControlAlignOf(site_), site_->DockArea(), int(shown.size()));
    std::vector<std::pair<QWidget*, TRect>> out;
    for (size_t i = 0; i < shown.size(); ++i) out.emplace_back(shown[i], zones[i]);
    return out;
}

void TMorvPanelDockManager::ResetBounds() {
    for (const auto& [client, zone] : Zones()) client->setGeometry(AdjustDockRect(client, zone).ToQRect());
}

TRect TMorvPanelDockManager::AdjustDockRect(QWidget*, TRect zone) const {
    return kv::AdjustDockRect(ControlAlignOf(site_), zone);
}

bool TMorvPanelDockManager::CaptionActive(const QWidget* client) {
    if (!TakesFocus(client)) return true;
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == client || client->isAncestorOf(focus));
}

void TMorvPanelDockManager::PaintDockFrame(QPainter& p, QWidget* client, TRect zone) const {
    const TDockFrameLayout f = DockFrameLayout(ControlAlignOf(site_), zone);
    p.save();
    if (!site_->ShowDockClientCaptions()) {
        // The platform's grabber: two raised lines along the band, a framed
        // close button.
        p.fillRect(f.Band.ToQRect(), ToQColor(site_->EffectiveColor()));
        const QColor light = ToQColor(clBtnHighlight), dark = ToQColor(clBtnShadow);
        for (int k = 0; k < 2; ++k) {
            const int at = 4 + 4 * k;
            if (f.Vertical) {
                const int x = f.Band.Left + at, top = f.CloseGlyph.Bottom + 3, bottom = f.Band.Bottom - 3;
                p.setPen(light), p.drawLine(x, top, x, bottom);
                p.setPen(dark), p.drawLine(x + 1, top, x + 1, bottom);
            } else {
                const int y = f.Band.Top + at, left = f.Band.Left + 3, right = f.CloseGlyph.Left - 3;
                p.setPen(light), p.drawLine(left, y, right, y);
                p.setPen(dark), p.drawLine(left, y + 1, right, y + 1);
            }
        }
        DrawFrameSides(p, f.CloseGlyph, fsButtonUp, kAllSides);
        DrawCloseGlyph(p, f.CloseGlyph, ToQColor(clBtnText));
        p.restore();
        return;
    }
    const bool active = CaptionActive(client);
    p.fillRect(f.Band.ToQRect(), ToQColor(active ? clActiveCaption : clInactiveCaption));
    const QColor text = ToQColor(active ? clCaptionText : clInactiveCaptionText);
    p.setPen(text);
    p.setFont(captionFont_);
    const QString caption = DockCaption(client);
    if (f.Vertical) {
        // Turned by 90 degrees on its base line, in the caption text colour.
        p.setPen(ToQColor(clCaptionText));
        p.setClipRect(QRect(f.Band.Left, f.CloseGlyph.Bottom + 2, kDockGrabberSize, f.Band.Height()));
        DrawAngledText(p, CreateAngledFont(captionFont_, 90), f.TextAt, caption);
        p.setClipping(false);
    } else {
        const QRect room(f.TextAt.x(), f.TextAt.y(), std::max(0, f.CloseGlyph.Left - f.TextAt.x() - 2), kDockGrabberSize);
        p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    }
    DrawCloseGlyph(p, f.CloseGlyph, text);
    p.restore();
}

void TMorvPanelDockManager::PaintSite(QPainter& p) const {
    for (const auto& [client, zone] : Zones()) PaintDockFrame(p, client, zone);
}

QWidget* TMorvPanelDockManager::ClientAtBand(QPoint at, bool* onClose) const {
    for (const auto& [client, zone] : Zones()) {
        const TDockFrameLayout f = DockFrameLayout(ControlAlignOf(site_), zone);
        if (!f.Band.ToQRect().contains(at)) continue;
        if (onClose) *onClose = f.CloseGlyph.ToQRect().contains(at);
        return client;
    }
    return nullptr;
}

TMorvPanel* TMorvPanelDockManager::DockSiteAt(QPoint global, const QWidget* dragged) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The dragged client's own floating window moves with it.
        if (!top->isVisible() || !top->geometry().contains(global) || (dragged && IsFloatWindow(top) && top->isAncestorOf(dragged)))
            continue;
        QWidget* w = top->childAt(top->mapFromGlobal(global));
        for (w = w ? w : top; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (dragged && (w == dragged || dragged->isAncestorOf(w))) continue;
            if (auto* site = qobject_cast<TMorvPanel*>(w); site && site->DockSite()) return site;
        }
    }
    return nullptr;
}

TMorvPanel* TMorvPanelDockManager::Float(QWidget* client, QPoint globalTopLeft) {
    auto* panel = qobject_cast<TMorvPanel*>(client);
    auto* window = new TDockFloatWindow(!panel || panel->IsToolControl());
    window->setWindowTitle(DockCaption(client));
    const QSize size = client->size();
    window->DockClient(client);
    const TRect area = window->DockArea();
    const TRect inner = kv::AdjustDockRect(alNone, area);
    window->resize(size.width() + window->width() - inner.Width(), size.height() + window->height() - inner.Height());
    window->move(globalTopLeft);
    window->show();
    if (TMorvPanelDockManager* m = window->DockManager())
        connect(m, &TMorvPanelDockManager::ClientClosed, window, &QWidget::hide);
    return window;
}

void TMorvPanelDockManager::Drop(QWidget* client, QPoint global) {
    if (!client) return;
    TMorvPanel* target = DockSiteAt(global, client);
    if (target == site_) return;  // dropped where it is
    if (target) {
        target->DockClient(client);
        return;
    }
    // Over no site: a floating window moves, a docked client floats; the
    // band stays under the pointer.
    const QPoint bandAt = global - grabOffset_;
    if (IsFloatWindow(site_)) site_->move(bandAt - site_->DockArea().ToQRect().topLeft());
    else Float(client, bandAt);
}

void TMorvPanelDockManager::BeginDrag(QWidget* client, QPoint global) {
    dragging_ = true;
    if (!outline_) outline_ = new QRubberBand(QRubberBand::Rectangle);
    outline_->setGeometry(QRect(global - grabOffset_, client->size()));
    outline_->setAttribute(Qt::WA_TransparentForMouseEvents);
    outline_->show();
    site_->grabKeyboard();
}

void TMorvPanelDockManager::MoveDrag(QPoint global) {
    QWidget* client = pressed_;
    if (!outline_ || !client) return;
    // Over a site the outline shows its dock area, else the client's size.
    if (TMorvPanel* target = DockSiteAt(global, client))
        outline_->setGeometry(QRect(target->mapToGlobal(target->DockArea().ToQRect().topLeft()),
                                    target->DockArea().ToQRect().size()));
    else
        outline_->setGeometry(QRect(global - grabOffset_, client->size()));
}

void TMorvPanelDockManager::EndDrag(bool drop, QPoint global) {
    dragging_ = false;
    site_->releaseKeyboard();
    if (outline_) outline_->hide();
    QPointer<QWidget> client = pressed_;
    pressed_ = nullptr;
    if (drop && client) Drop(client, global);
}

bool TMorvPanelDockManager::eventFilter(QObject* watched, QEvent* e) {
    if (watched != site_) return QObject::eventFilter(watched, e);
    switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            bool onClose = false;
            QWidget* client = m->button() == Qt::LeftButton ? ClientAtBand(m->position().toPoint(), &onClose) : nullptr;
            if (!client) break;
            pressed_ = client;
            pressedClose_ = onClose;
            pressAt_ = m->globalPosition().toPoint();
            // From the band's corner, the zone's top-left.
            grabOffset_ = m->position().toPoint() - client->geometry().topLeft() +
                          (DockBandsOnLeft(ControlAlignOf(site_)) ? QPoint(kDockGrabberSize, 0) : QPoint(0, kDockGrabberSize));
            return true;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (!pressed_ || pressedClose_ || !(m->buttons() & Qt::LeftButton)) break;
            const QPoint global = m->globalPosition().toPoint();
            if (!dragging_ && (global - pressAt_).manhattanLength() >= QApplication::startDragDistance())
                BeginDrag(pressed_, global);
            if (dragging_) MoveDrag(global);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (!pressed_ || m->button() != Qt::LeftButton) break;
            if (dragging_) {
                EndDrag(true, m->globalPosition().toPoint());
                return true;
            }
            bool onClose = false;
            QWidget* client = ClientAtBand(m->position().toPoint(), &onClose);
            if (pressedClose_ && onClose && client == pressed_) {
                client->hide();
                emit ClientClosed(client);
            }
            pressed_ = nullptr;
            return true;
        }
        case QEvent::KeyPress:
            if (dragging_ && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
                EndDrag(false, {});
                return true;
            }
            break;
        default: break;
    }
    return QObject::eventFilter(watched, e);
}

TMorvPanelDockManagerEx::TMorvPanelDockManagerEx(TMorvCustomPanelEx* site) : TMorvPanelDockManager(site) {}

}  // namespace kv
