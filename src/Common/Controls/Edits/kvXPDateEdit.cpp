#include "kvXPDateEdit.h"

#include <QToolTip>

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "f_KitFont.h"

namespace kv {
namespace {

constexpr TColor kErrorBorder = 0x4155FC;
constexpr int kButton = 16;

TRect ScreenRect(const QWidget* w) { return TRect::Of(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())); }

}  // namespace

TkvXPTrellisDateEdit::TkvXPTrellisDateEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), form_(new TkvXPCalendarForm(this, &logic_.Calendar())) {
    setObjectName("TkvXPTrellisDateEdit");
    resize(130, 30);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    edit_->setObjectName("EditControl");
    edit_->setFrame(false);
    edit_->setFont(KitFont(12));
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Text, ToQColor(kKitTextGrey));
    pal.setColor(QPalette::PlaceholderText, ToQColor(0x999999));
    pal.setColor(QPalette::Base, Qt::white);
    edit_->setPalette(pal);
    edit_->setPlaceholderText("请选择日期");
    edit_->installEventFilter(this);
    setFocusProxy(edit_);
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& t) {
        logic_.SetText(t.toStdString());
        update();
    });
    form_->OnSelectDate = [this](TDateTime d) {
        bool can = true;
        if (OnSelectDate) OnSelectDate(d, can);
        return can;
    };
    form_->OnDrawCell = [this](QPainter& p, TCalendarData& cell, const QRect& r) {
        if (OnDrawDateCaption) OnDrawDateCaption(p, r, cell);
    };
    form_->OnHideForm = [this] { CalendarHidden(); };
    // The input method moved its composition window: the balloon follows the edit.
    connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, this, [this] {
        if (balloon_ && edit_->isVisible()) PostViewMessage(balloon_, kMsgFollowControl, HandleOf(edit_));
    });
    ShowLogicText();
}

TkvXPTrellisDateEdit::~TkvXPTrellisDateEdit() { form_->OnHideForm = nullptr; }

void TkvXPTrellisDateEdit::ShowLogicText() {
    const QString t = QString::fromStdString(logic_.Text());
    if (edit_->text() != t) edit_->setText(t);
    update();
}

void TkvXPTrellisDateEdit::SetDate(TDateTime d) {
    logic_.SetDate(d);
    ShowLogicText();
}

void TkvXPTrellisDateEdit::SetDateFmt(const QString& fmt) {
    logic_.SetDateFmt(fmt.toStdString());
    ShowLogicText();
}

void TkvXPTrellisDateEdit::SetCalendarMode(TCalendarMode m) {
    logic_.SetCalendarMode(m);
    ShowLogicText();
}

void TkvXPTrellisDateEdit::SetText(const QString& t) {
    logic_.SetText(t.toStdString());
    ShowLogicText();
}

void TkvXPTrellisDateEdit::SetCustomedHintType(THintType v) {
    if (hint_.SetType(v)) update();
}

void TkvXPTrellisDateEdit::SetCustomedHintText(const QString& v) {
    if (hint_.SetText(v)) update();
}

QRect TkvXPTrellisDateEdit::ButtonRect() const {
    return QRect(width() - 6 - kButton, (height() - kButton) / 2 - 1, kButton, kButton);
}

bool TkvXPTrellisDateEdit::ShowsClearButton() const { return edit_->hasFocus() && !edit_->text().isEmpty(); }

TColor TkvXPTrellisDateEdit::BorderColorNow() const {
    if (!isEnabled()) return DisableColor;
    if (hint_.Type() == htErr && !hint_.Text().isEmpty()) return kErrorBorder;
    if (hot_ || form_->isVisible()) return FocusBorderColor;
    return UnFocusBorderColor;
}

QImage TkvXPTrellisDateEdit::ButtonImage(bool clear) {
    QImage img(kButton, kButton, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (clear) {
        p.setBrush(ToQColor(0xC8C8C8));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        return img;
    }
    const QColor c = ToQColor(0x999999);
    p.setPen(QPen(c, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 11), 1.5, 1.5);
    p.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
    p.drawLine(QPointF(5, 1.5), QPointF(5, 4.5));
    p.drawLine(QPointF(11, 1.5), QPointF(11, 4.5));
    p.fillRect(QRectF(4, 9, 2, 2), c);
    p.fillRect(QRectF(7, 9, 2, 2), c);
    p.fillRect(QRectF(10, 9, 2, 2), c);
    return img;
}

void TkvXPTrellisDateEdit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(ToQColor(isEnabled() ? clWhite : 0xF5F2F0));
    p.setPen(QPen(ToQColor(BorderColorNow()), 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.drawImage(ButtonRect().topLeft(), ButtonImage(ShowsClearButton()));
    if (!isEnabled()) {
        p.setPen(ToQColor(kKitTextGrey));
        p.setFont(edit_->font());
        p.drawText(edit_->geometry(), Qt::AlignVCenter | Qt::AlignLeft, edit_->text());
    }
}

void TkvXPTrellisDateEdit::resizeEvent(QResizeEvent*) {
    const int h = std::min(height() - 4, edit_->sizeHint().height());
    edit_->setGeometry(4, (height() - h) / 2, width() - 22 - 4, h);
}

void TkvXPTrellisDateEdit::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && ButtonRect().contains(e->position().toPoint())) ButtonClick();
    else edit_->setFocus(Qt::MouseFocusReason);
}

void TkvXPTrellisDateEdit::ButtonClick() {
    if (ReadOnly()) return;
    if (ShowsClearButton()) {
        logic_.Clear();
        ShowLogicText();
        edit_->setFocus();
        return;
    }
    DropDown();
}

void TkvXPTrellisDateEdit::DropDown() {
    logic_.PrepareDropDown();
    ShowLogicText();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const TRect place = PlaceDropDown(ScreenRect(this), form_->width(), form_->height(),
                                      TRect::Of(screen->geometry()));
    form_->move(place.Left, place.Top);
    form_->show();
    update();
}

void TkvXPTrellisDateEdit::CalendarHidden() {
    if (OnCalendarFormHide) OnCalendarFormHide();
    else {
        logic_.ShowCalendarDate();
        ShowLogicText();
    }
    if (isEnabled()) edit_->setFocus();
    update();
}

void TkvXPTrellisDateEdit::enterEvent(QEnterEvent*) {
    hot_ = true;
    update();
}

void TkvXPTrellisDateEdit::leaveEvent(QEvent*) {
    if (!rect().contains(mapFromGlobal(QCursor::pos()))) hot_ = false;
    update();
}

void TkvXPTrellisDateEdit::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) edit_->setVisible(isEnabled());
    if (e->type() == QEvent::FontChange) edit_->setFont(font());
}

void TkvXPTrellisDateEdit::EditFocusIn() {
    if (!entered_) entered_ = true, emit Entered();
    if (hint_.Shows()) {
        if (hint_.Changed() && balloon_) delete balloon_;
        if (!balloon_) balloon_ = new TControlMsgHint(this);
        hint_.BalloonMade();
        balloon_->ShowHintFor(hint_.Text(), edit_, uint16_t(2 | (8 << 8)), adBottom);
    }
    update();
}

void TkvXPTrellisDateEdit::EditFocusOut(Qt::FocusReason reason) {
    if (balloon_) delete balloon_;
    // The drop-down taking the pointer is no leaving of the control.
    if (reason == Qt::PopupFocusReason || form_->isVisible()) return update();
    // A malformed date stays as typed, for the clerk to mend, and says why.
    if (!ReadOnly() && !logic_.TextIsDateOrEmpty()) {
        const QString why = QStringLiteral("日期格式不正确，请输入如2026-11-01或20261101的日期。");
        QToolTip::showText(mapToGlobal(QPoint(0, height())), why, this);
        emit Refused(why);
        return update();
    }
    if (!ReadOnly()) logic_.TakeTypedDate();
    if (entered_) {
        entered_ = false;
        emit Exited();
        if (!ReadOnly()) logic_.FormatText();
        ShowLogicText();
    }
    update();
}

bool TkvXPTrellisDateEdit::eventFilter(QObject* watched, QEvent* e) {
    if (watched != edit_) return QWidget::eventFilter(watched, e);
    switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !ReadOnly()) {
                logic_.FormatText();
                ShowLogicText();
                return true;
            }
            break;
        }
        case QEvent::FocusIn: EditFocusIn(); break;
        case QEvent::FocusOut: EditFocusOut(static_cast<QFocusEvent*>(e)->reason()); break;
        default: break;
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv
