#include "morvPanel.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVariant>
#include <algorithm>

#include "morvPanelDock.h"

namespace kv {
namespace {

// Insets of a frame do not depend on the panel's size.
constexpr TRect kProbe{0, 0, 10000, 10000};

QMargins InsetsOf(TRect outer, TRect inner) {
    return QMargins(inner.Left - outer.Left, inner.Top - outer.Top, outer.Right - inner.Right,
                    outer.Bottom - inner.Bottom);
}

// Every second pixel of a line, beginning one pixel after its start.
void DottedLine(QPainter& p, int x0, int y0, int x1, int y1) {
    if (x0 == x1)
        for (int y = y0 + 1; y < y1; y += 2) p.drawPoint(x0, y);
    else
        for (int x = x0 + 1; x < x1; x += 2) p.drawPoint(x, y0);
}

}  // namespace

TMorvPanel::TMorvPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
    UpdateFrameMargins();
}

TMorvPanel::~TMorvPanel() {
    if (controller_) controller_->RemoveControl(this);
    delete dockManager_;
}

TRect TMorvPanel::AdjustFrameRect(TRect r, bool includeBorderWidth) const {
    if (includeBorderWidth) {
        const int bw = frame_.BorderWidth;
        r = {r.Left + bw, r.Top + bw, r.Right - bw, r.Bottom - bw};
    }
    const int by = FrameStyleWidth(frame_.Outer, frame_.BevelWidth) + FrameStyleWidth(frame_.Inner, frame_.BevelWidth);
    if (frame_.Sides & sdLeft) r.Left += by;
    if (frame_.Sides & sdTop) r.Top += by;
    if (frame_.Sides & sdRight) r.Right -= by;
    if (frame_.Sides & sdBottom) r.Bottom -= by;
    return r;
}

// The frame and band are the panel's margins; laid-out children keep a
// further gap of the frames' width inside them.
void TMorvPanel::UpdateFrameMargins() {
    const TRect client = AdjustFrameRect(kProbe, true);
    setContentsMargins(InsetsOf(kProbe, AdjustFrameRect(client, false)));
    update();
}

// A parent of the kit has a colour of its own; any other its palette's.
TColor TMorvPanel::ParentColorValue() const {
    if (!parentWidget()) return color_;
    const QVariant own = parentWidget()->property("Color");
    return own.isValid() ? TColor(own.toInt()) : FromQColor(parentWidget()->palette().color(QPalette::Window));
}

TColor TMorvPanel::EffectiveColor() const { return parentColor_ ? ParentColorValue() : color_; }

void TMorvPanel::SetColor(TColor v) {
    parentColor_ = false;
    if (color_ == v) return;
    color_ = v;
    update();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->update();
}

void TMorvPanel::SetTransparent(bool v) {
    if (transparent_ == v) return;
    transparent_ = v;
    update();
    for (QWidget* child : findChildren<QWidget*>()) child->update();
}

void TMorvPanel::SetBackgroundPicture(const QImage& picture) {
    picture_ = picture.copy();
    BackgroundPictureChanged();
}

void TMorvPanel::SetBackgroundOptions(int v) {
    if (pictureOptions_ == v) return;
    pictureOptions_ = v;
    BackgroundPictureChanged();
}

void TMorvPanel::SetFrameController(TMorvFrameController* controller) {
    if (controller_ == controller) return;
    if (controller_) controller_->RemoveControl(this);
    controller_ = controller;
    if (controller_) controller_->AddControl(this);
    ApplyFrameController();
}

void TMorvPanel::ApplyFrameController() {
    if (!controller_ || !controller_->FrameVisible()) return;
    frame_.Outer = TFrameStyleEx(controller_->FrameStyle());
    frame_.Sides = TSides(controller_->FrameSides());
    frame_.FlatColor = controller_->FrameColor();
    frame_.FlatColorAdjustment = 0;
    color_ = controller_->Color();
    parentColor_ = controller_->ParentColor();
    frame_.BorderHighlight = LightenColor(color_, 100);
    frame_.BorderShadow = DarkenColor(color_, 50);
    UpdateFrameMargins();
}

void TMorvPanel::DrawCaptionText(QPainter& p, TRect r) const {
    if (caption_.isEmpty()) return;
    p.setFont(font());
    r.Left += 1;
    const int align = alignment_ == taLeftJustify ? Qt::AlignLeft : alignment_ == taRightJustify ? Qt::AlignRight : Qt::AlignHCenter;
    const int flags = align | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
    const int height = p.boundingRect(QRect(r.Left, r.Top, r.Width(), 1 << 20), flags, caption_).height();
    if (alignmentVertical_ == avCenter) r.Top = (r.Bottom + r.Top - height) / 2, r.Bottom = r.Top + height;
    else if (alignmentVertical_ == avBottom) r.Top = r.Bottom - height - 1;
    if (!isEnabled()) {
        p.setPen(ToQColor(clBtnHighlight));
        p.drawText(r.ToQRect().translated(1, 1), flags, caption_);
        p.setPen(ToQColor(clBtnShadow));
    } else {
        p.setPen(palette().color(QPalette::WindowText));
    }
    p.drawText(r.ToQRect(), flags, caption_);
}

void TMorvPanel::DrawGridPattern(QPainter& p, TRect r) const {
    const int columns = gridX_ > 0 ? r.Width() / gridX_ : 0, rows = gridY_ > 0 ? r.Height() / gridY_ : 0;
    p.setPen(QPen(ToQColor(gridColor_), 1));
    if (gridStyle_ == gsDots) {
        for (int i = 1; i <= columns; ++i)
            for (int j = 1; j <= rows; ++j) p.drawPoint(r.Left + i * gridX_ - 1, r.Top + j * gridY_ - 1);
        return;
    }
    auto line = [&](int x0, int y0, int x1, int y1) {
        if (gridStyle_ == gsDottedLines) DottedLine(p, x0, y0, x1, y1);
        else if (x0 == x1) p.drawLine(x0, y0, x0, y1 - 1);
        else p.drawLine(x0, y0, x1 - 1, y0);
    };
    for (int i = 1; i <= columns; ++i) line(r.Left + i * gridX_ - 1, r.Top, r.Left + i * gridX_ - 1, r.Bottom);
    for (int j = 1; j <= rows; ++j) line(r.Left, r.Top + j * gridY_ - 1, r.Right, r.Top + j * gridY_ - 1);
}

bool TMorvPanel::RecordedEnabled(QWidget* child, bool& enabled) const {
    const auto it = childrenEnabled_.find(child);
    if (it == childrenEnabled_.end()) return false;
    enabled = it.value();
    return true;
}

// The background as the design erases and then paints it: the picture
// first, then the gradient or the panel colour; the frame around.
void TMorvPanel::PaintPicture(QPainter& p, const TRect& client) {
    PaintBackgroundPicture(p, client, picture_, pictureOptions_ & poStretch, transparent_);
}

void TMorvPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const TRect client = ClientRect();
    const bool hasPicture = !picture_.isNull();
    p.save();
    p.setClipRect(client.ToQRect());
    if (hasPicture) PaintPicture(p, client);
    const double opacity = BackgroundOpacity();
    if (!transparent_ || opacity > 0) {
        p.setOpacity(transparent_ ? opacity : 1.0);
        if (useGradients_) DrawGradientArea(p, client, TGradientDirection(gradientDirection_), gradientStart_, gradientStop_);
        else if (!hasPicture) p.fillRect(client.ToQRect(), ToQColor(EffectiveColor()));
        p.setOpacity(1.0);
    }
    if (showGrid_) DrawGridPattern(p, client);
    DrawCaptionText(p, client);
    p.restore();
    TPanelFrame f = frame_;
    f.Color = EffectiveColor();
    f.ParentColor = ParentColorValue();
    f.HasBackground = transparent_ || hasPicture;
    DrawPanelFrame(p, GetFullRect(), f);
    if (dockManager_) dockManager_->PaintSite(p);
    emit Painting(&p);
}

void TMorvPanel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    LayoutDockClients();
}

// ----- docking -----

void TMorvPanel::SetDockSite(bool v) { SetDockSetting(dockSite_, v); }

void TMorvPanel::SetUseDockManager(bool v) { SetDockSetting(useDockManager_, v); }

// Switching docking or its manager off drops the manager; the clients are
// laid out anew either way.
void TMorvPanel::SetDockSetting(bool& setting, bool v) {
    if (setting == v) return;
    setting = v;
    if (!v) {
        delete dockManager_;
        dockManager_ = nullptr;
    }
    LayoutDockClients();
    update();
}

TMorvPanelDockManager* TMorvPanel::NewDockManager() { return new TMorvPanelDockManager(this); }

TMorvPanelDockManager* TMorvPanel::DockManager() {
    if (!dockManager_ && dockSite_ && useDockManager_) dockManager_ = NewDockManager();
    return dockManager_;
}

TMorvPanel* TMorvPanel::HostSiteOf(const QWidget* client) {
    auto* site = client ? qobject_cast<TMorvPanel*>(client->parentWidget()) : nullptr;
    if (!site) return nullptr;
    const auto& d = site->docked_;
    return std::find(d.begin(), d.end(), client) != d.end() ? site : nullptr;
}

std::vector<QWidget*> TMorvPanel::DockClients() const {
    std::vector<QWidget*> out;
    for (const QPointer<QWidget>& c : docked_)
        if (c && c->parentWidget() == this) out.push_back(c);
    return out;
}

bool TMorvPanel::DockClient(QWidget* client) {
    if (!dockSite_ || !client || client == this || client->isAncestorOf(this)) return false;
    if (HostSiteOf(client) == this) return true;
    if (TMorvPanel* old = HostSiteOf(client)) old->UndockClient(client);
    // An auto-sized site without room takes the client's size, its
    // aligned edge staying.
    if (autoSize_) {
        QRect r = geometry();
        const QSize want = client->size();
        switch (ControlAlignOf(this)) {
            case alTop: if (r.height() == 0) r.setHeight(want.height()); break;
            case alBottom: if (r.height() == 0) r.setTop(r.top() - want.height()); break;
            case alLeft: if (r.width() == 0) r.setWidth(want.width()); break;
            case alRight: if (r.width() == 0) r.setLeft(r.left() - want.width()); break;
            default: break;
        }
        setGeometry(r);
    }
    const bool visible = client->isWindow() ? true : !client->isHidden();
    client->setParent(this, Qt::Widget);
    client->setVisible(visible);
    docked_.emplace_back(client);
    client->installEventFilter(this);
    LayoutDockClients();
    update();
    emit DockDrop(client);
    return true;
}

void TMorvPanel::UndockClient(QWidget* client) {
    const auto it = std::find(docked_.begin(), docked_.end(), client);
    if (it == docked_.end()) return;
    docked_.erase(it);
    if (client) client->removeEventFilter(this);
    LayoutDockClients();
    update();
    emit UnDock(client);
}

TRect TMorvPanel::DockArea() const { return TRect::Of(contentsRect()); }

void TMorvPanel::LayoutDockClients() {
    docked_.erase(std::remove_if(docked_.begin(), docked_.end(),
                                 [this](const QPointer<QWidget>& c) { return !c || c->parentWidget() != this; }),
                  docked_.end());
    if (!dockSite_ || docked_.empty()) return;
    if (TMorvPanelDockManager* m = DockManager()) return m->ResetBounds();
    // Without a manager each client fills the dock area.
    for (QWidget* c : DockClients()) c->setGeometry(DockArea().ToQRect());
}

bool TMorvPanel::eventFilter(QObject* watched, QEvent* e) {
    if ((e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) && watched->parent() == this) {
        LayoutDockClients();
        update();
    }
    return QWidget::eventFilter(watched, e);
}

void TMorvPanel::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::EnabledChange) return;
    const bool enabled = !testAttribute(Qt::WA_ForceDisabled);
    if (enabled != explicitlyEnabled_) {
        explicitlyEnabled_ = enabled;
        enabled ? RestoreChildren() : RememberChildren();
    }
    update();
}

void TMorvPanel::RememberChildren() {
    childrenEnabled_.clear();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        childrenEnabled_.insert(child, !child->testAttribute(Qt::WA_ForceDisabled));
        child->setEnabled(false);
    }
}

void TMorvPanel::RestoreChildren() {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        bool enabled = true;
        RecordedEnabled(child, enabled);
        child->setEnabled(enabled);
    }
    childrenEnabled_.clear();
}

void TMorvPanel::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    emit MouseEnter(this);
}

void TMorvPanel::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    emit MouseLeave(this);
}

}  // namespace kv
