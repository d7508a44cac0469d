#include "f_CompanyWidgets.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "f_KitDialog.h"
#include "f_KitFont.h"

namespace kv::appmain {
namespace {

constexpr const char* kEdit =
    "QLineEdit{border:1px solid #E3E4E8;border-radius:2px;padding:0 6px;color:#333333;}"
    "QLineEdit:focus{border-color:#4185F2;}QLineEdit:disabled{background:#F0F2F5;}";

}  // namespace

QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int w, int h, bool right) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(14));
    l->setGeometry(x, y, w, h);
    l->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}

QLabel* Note(QWidget* parent, const QString& text, int x, int y, int w, int h, const char* colour) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(13));
    l->setGeometry(x, y, w, h);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setStyleSheet(QString("color:%1;").arg(colour));
    return l;
}

QLabel* InfoImage(QWidget* parent, int x, int y, const QString& hint) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x42, 0x85, 0xF4));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(Qt::white);
    QFont f = KitFont(12, true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("i"));
    p.end();
    auto* l = new QLabel(parent);
    l->setPixmap(picture);
    l->setGeometry(x, y, 16, 16);
    l->setToolTip(hint);
    l->setCursor(Qt::WhatsThisCursor);
    return l;
}

QLineEdit* Edit(QWidget* parent, int x, int y, int w, int maxLength, const QString& placeholder) {
    auto* e = new QLineEdit(parent);
    e->setFont(KitFont(14));
    e->setGeometry(x, y, w, 30);
    e->setMaxLength(maxLength);
    e->setPlaceholderText(placeholder);
    e->setStyleSheet(kEdit);
    return e;
}

QPushButton* Button(QWidget* parent, const QString& caption, bool primary, int x, int y, int w, int h) {
    auto* b = new QPushButton(caption, parent);
    b->setFont(KitFont(14));
    b->setStyleSheet(KitButtonStyle(primary, 4));
    b->setCursor(Qt::PointingHandCursor);
    b->setGeometry(x, y, w, h);
    return b;
}

void AllowOnly(QLineEdit* edit, const QString& pattern) {
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

void CentreOn(QWidget* dialog, QWidget* owner) {
    if (owner) dialog->move(owner->geometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2));
}

TOperatorEdits OperatorEdits(QWidget* parent, int captionX, int editX, int y, int pitch) {
    const int w = editX - captionX - 10;
    TOperatorEdits e{};
    Caption(parent, QStringLiteral("*姓名："), captionX, y, w);
    e.XM = Edit(parent, editX, y, 360, 20);
    Caption(parent, QStringLiteral("*手机："), captionX, y + pitch, w);
    e.SJ = Edit(parent, editX, y + pitch, 360, 11);
    AllowOnly(e.SJ, "[0-9]*");
    Caption(parent, QStringLiteral("固定电话："), captionX, y + 2 * pitch, w);
    e.GDDH = Edit(parent, editX, y + 2 * pitch, 360, 30);
    AllowOnly(e.GDDH, "[0-9-]*");
    Caption(parent, QStringLiteral("联系地址："), captionX, y + 3 * pitch, w);
    e.LXDZ = Edit(parent, editX, y + 3 * pitch, 360, 200);
    return e;
}

TOperatorInput TOperatorEdits::Input() const { return {Std(XM), Std(SJ), Std(GDDH), Std(LXDZ)}; }

void TOperatorEdits::Show(const TOperatorInput& in) {
    XM->setText(Q(in.XM)), SJ->setText(Q(in.SJ)), GDDH->setText(Q(in.GDDH)), LXDZ->setText(Q(in.LXDZ));
}

void TOperatorEdits::Focus(TCompanyField field) {
    if (field == cfName) XM->setFocus();
    if (field == cfMobile) SJ->setFocus();
}

void TNoPasteEdit::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste) || (e->key() == Qt::Key_Insert && e->modifiers() & Qt::ShiftModifier))
        return e->ignore();
    QLineEdit::keyPressEvent(e);
}

void TNoPasteEdit::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton) return e->ignore();  // the selection's paste
    QLineEdit::mouseReleaseEvent(e);
}

void TNoPasteEdit::contextMenuEvent(QContextMenuEvent* e) { e->ignore(); }
void TNoPasteEdit::dragEnterEvent(QDragEnterEvent* e) { e->ignore(); }
void TNoPasteEdit::dropEvent(QDropEvent* e) { e->ignore(); }

}  // namespace kv::appmain
