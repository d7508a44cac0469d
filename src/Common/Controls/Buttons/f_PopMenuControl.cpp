#include "f_PopMenuControl.h"
#include "f_PopupPlace.h"
#include "f_QtText.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "f_KitFont.h"

namespace kv {
namespace {

constexpr TColor kUsuallyFill = 0xDB7435, kHoverRow = 0xF9F6F4, kDisabledFill = 0xF5F2F0, kDisabledBorder = 0xE4E4E4;


void DrawDownArrow(QPainter& p, int centreX, int centreY, TColor color) {
    for (int i = 0; i < 5; ++i) p.fillRect(centreX - 4 + i, centreY - 2 + i, 9 - 2 * i, 1, ToQColor(color));
}

}  // namespace

void TPopMenuModel::AddItem(std::unique_ptr<TPopRec> entry) {
    if (entry) items_.push_back(std::move(entry));
}

void TPopMenuModel::ClearItems() {
    items_.clear();
    shown_.clear();
}

void TPopMenuModel::Build(int maxCount) {
    shown_.clear();
    for (const auto& e : items_)
        if (e->Visible && static_cast<int>(shown_.size()) < maxCount) shown_.push_back(*e);
}

PPopRec TPopMenuModel::Choose(int row) const {
    if (row < 0 || row >= static_cast<int>(shown_.size()) || !shown_[row].Enabled) return nullptr;
    return &shown_[row];
}

TFrmPopMenuControl::TFrmPopMenuControl(TPopControl& control)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), control_(control) {
    setObjectName("TFrmPopMenuControl");
    setMouseTracking(true);
}

bool TFrmPopMenuControl::Rebuild() {
    TPopMenuModel& model = control_.Model();
    model.Build(control_.ShowMaxCount);
    const int n = static_cast<int>(model.Shown().size());
    if (n == 0) return false;
    const QFontMetrics fm(control_.font());
    int widest = 0;
    for (const TPopRec& e : model.Shown()) widest = std::max(widest, fm.horizontalAdvance(Q(e.Caption)));
    setFixedSize(std::max(widest + 36, control_.width()), n * control_.ItemHeight + 20);
    hover_ = -1;
    update();
    return true;
}

QRect TFrmPopMenuControl::RowRect(int row) const {
    return QRect(2, row * control_.ItemHeight + 10, width() - 4, control_.ItemHeight);
}

int TFrmPopMenuControl::RowAt(const QPoint& pt) const {
    for (int i = 0; i < static_cast<int>(control_.Model().Shown().size()); ++i)
        if (RowRect(i).contains(pt)) return i;
    return -1;
}

void TFrmPopMenuControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setFont(control_.font());
    const auto& shown = control_.Model().Shown();
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        const QRect r = RowRect(i);
        p.fillRect(r, ToQColor(i == hover_ ? kHoverRow : clWhite));
        p.setPen(ToQColor(shown[i].Enabled ? kKitTextGrey : 0x999999));
        p.drawText(r.adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, Q(shown[i].Caption));
    }
    p.setPen(ToQColor(0xEBEBEB));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(ToQColor(0xD8D3D4));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void TFrmPopMenuControl::mouseMoveEvent(QMouseEvent* e) {
    const int row = RowAt(e->position().toPoint());
    if (row != hover_) hover_ = row, update();
}

void TFrmPopMenuControl::leaveEvent(QEvent*) {
    hover_ = -1;
    update();
}

void TFrmPopMenuControl::mousePressEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    const int row = RowAt(pt);
    if (row < 0) {
        // Outside the popup, or over the button's own place in it.
        if (!rect().contains(pt) || (pt.x() < control_.width() && pt.y() < control_.height())) hide();
        // The press on the button that closes the menu must not open it again.
        if (control_.rect().contains(control_.mapFromGlobal(e->globalPosition().toPoint()))) control_.closedByPress_.start();
        return;
    }
    hide();
    if (PPopRec chosen = control_.Model().Choose(row); chosen && control_.OnPopSelect) control_.OnPopSelect(this, chosen);
}

TPopControl::TPopControl(QWidget* parent) : QWidget(parent), form_(new TFrmPopMenuControl(*this)) {
    setObjectName("TPopControl");
    resize(120, 32);
    setFont(KitFont());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

TPopControl::~TPopControl() { delete form_; }

void TPopControl::SetButtonKind(TButtonKind v) {
    kind_ = v;
    fontColor_ = v == bkUsually ? clWhite : 0xF28541;
    update();
}

void TPopControl::Click() {
    if (OnCustomClick) return OnCustomClick();
    if (form_->isVisible()) return form_->hide();
    if (model_.Count() == 0 || !form_->Rebuild()) return;
    form_->move(PopupPlace(form_->size(), GlobalRect(this), PopupArea(this)));
    form_->show();
}

void TPopControl::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return;
    if (closedByPress_.isValid() && closedByPress_.elapsed() < 300) return closedByPress_.invalidate();
    Click();
}

void TPopControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    TColor text = fontColor_;
    if (!isEnabled()) {
        p.fillRect(rect(), ToQColor(kDisabledFill));
        p.setPen(ToQColor(kDisabledBorder));
        p.setRenderHint(QPainter::Antialiasing);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
        text = 0x999999;
    } else if (kind_ == bkUsually) {
        p.fillRect(rect(), ToQColor(kUsuallyFill));
        // The corners blend towards white, four by four pixels.
        static const uint8_t blend[4][4] = {{255, 200, 110, 40}, {200, 70, 10, 0}, {110, 10, 0, 0}, {40, 0, 0, 0}};
        const QColor fill = ToQColor(kUsuallyFill);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const double a = blend[y][x] / 255.0;
                const QColor c(int(fill.red() + (255 - fill.red()) * a), int(fill.green() + (255 - fill.green()) * a),
                               int(fill.blue() + (255 - fill.blue()) * a));
                p.setPen(c);
                for (const QPoint& pt : {QPoint(x, y), QPoint(width() - 1 - x, y), QPoint(x, height() - 1 - y),
                                         QPoint(width() - 1 - x, height() - 1 - y)})
                    p.drawPoint(pt);
            }
    } else {
        p.fillRect(rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(ToQColor(BorderColor));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    const bool placeholder = text_.isEmpty();
    p.setFont(font());
    p.setPen(ToQColor(placeholder && isEnabled() ? 0x999999 : text));
    p.drawText(QRect(0, 0, width() - 20, height()), Qt::AlignCenter, placeholder ? defaultText_ : text_);
    DrawDownArrow(p, width() - 15, height() / 2, isEnabled() ? fontColor_ : 0xD5D5D5);
}

void FillPopRecs(QMenu* menu, TPopControl* control) {
    if (!menu || !control) return;
    for (QAction* action : menu->actions()) {
        auto entry = std::make_unique<TPopRec>();
        entry->Caption = action->text().toStdString();
        entry->Command = action->objectName().toStdString();
        entry->Visible = action->isVisible();
        entry->Enabled = action->isEnabled();
        control->AddItem(std::move(entry));
    }
}

void RunPopMenuItem(QWidget* form, const TPopRec* entry) {
    if (!form || !entry) return;
    for (QAction* action : form->findChildren<QAction*>())
        if (action->objectName().toStdString() == entry->Command) {
            action->trigger();
            return;
        }
}

}  // namespace kv
