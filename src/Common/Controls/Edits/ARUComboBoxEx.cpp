#include "ARUComboBoxEx.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <algorithm>

#include "MorvColors.h"

namespace kv {

void TComboExLook::StateColors(TComboExState s, TColor& border, TColor& button) const {
    switch (s) {
    case cesDisabled: border = button = DisableColor; return;
    case cesFocused: border = FocusBorderColor, button = FocusButtonColor; return;
    case cesHot: border = SelectBorderColor, button = SelectButtonColor; return;
    case cesNormal: border = UnSelectBorderColor, button = UnSelectButtonColor; return;
    }
}

std::vector<TComboExLine> TComboExLook::BorderLines(int width, int height, TColor border, bool focused) const {
    const int n = SideWidth + (SideFocus && focused ? 1 : 0);
    // Colours from the inside out: each line shades and blends the one inside it.
    std::vector<TColor> colors(std::max(n, 0));
    for (int k = 0; k < n; ++k)
        colors[k] = k == 0 ? border
                           : MixColors(ShiftLightness(colors[k - 1], SideLightStep), SideBlendColor,
                                       uint8_t(255 - k * SideBlendStep));
    std::vector<TComboExLine> out;
    for (int i = 0; i < n; ++i) {  // i = 0 is the outermost line
        const TColor c = colors[n - 1 - i];
        if (SideLines & sdLeft) out.push_back({1 + i, 1, 1 + i, height - 2, c});
        if (SideLines & sdRight) out.push_back({width - 2 - i, 1, width - 2 - i, height - 2, c});
        if (SideLines & sdTop) out.push_back({1, 1 + i, width - 2, 1 + i, c});
        if (SideLines & sdBottom) out.push_back({1, height - 2 - i, width - 2, height - 2 - i, c});
    }
    return out;
}

TRect TComboExLook::EditRect(int width, int height, int textHeight) const {
    const TRect r{SideLines & sdLeft ? SideWidth : 0, SideLines & sdTop ? SideWidth : 0,
                  width - (SideLines & sdRight ? SideWidth : 0), height - (SideLines & sdBottom ? SideWidth : 0)};
    const int top = std::max(r.Top, (height - textHeight) / 2 + TextTopOffset);
    return {r.Left + TextLeftSpace, top, r.Right - TextRightSpace, std::min(r.Bottom, top + textHeight)};
}

TComboExItemPaint ComboExItemPaint(bool selected, TColor selectBack, TColor selectText, TColor controlColor,
                                   TColor fontColor) {
    return selected ? TComboExItemPaint{selectBack, selectText, 2} : TComboExItemPaint{controlColor, fontColor, 2};
}

namespace {

// The list's items in the box's own colours.
class TItemExDelegate : public QStyledItemDelegate {
public:
    TItemExDelegate(TARUComboBoxEx* box) : QStyledItemDelegate(box), box_(box) {}
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        return QSize(QStyledItemDelegate::sizeHint(o, i).width() + 8, TARUComboBox::kItemHeight);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        const TComboExItemPaint look =
            ComboExItemPaint(o.state & QStyle::State_Selected, box_->SelectItemBackColor, box_->SelectItemTextColor,
                             box_->ControlColor, box_->FontColor);
        p->fillRect(o.rect, ToQColor(look.Back));
        p->setPen(ToQColor(look.Text));
        p->drawText(o.rect.adjusted(look.TextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, i.data().toString());
    }

private:
    TARUComboBoxEx* box_;
};

}  // namespace

TARUComboBoxEx::TARUComboBoxEx(QWidget* parent) : TARUComboBox(parent) {
    resize(130, 20);
    setItemDelegate(new TItemExDelegate(this));
    connect(this, &QComboBox::currentTextChanged, this, [this] { KeepDropWidthRule(); });
}

void TARUComboBoxEx::SetHover(bool v) {
    if (hover_ == v) return;
    hover_ = v;
    update();
}

TComboExState TARUComboBoxEx::State() const {
    if (!isEnabled()) return cesDisabled;
    if (hasFocus() || (view() && view()->isVisible())) return cesFocused;
    return hover_ ? cesHot : cesNormal;
}

void TARUComboBoxEx::PlaceEdit() {
    if (QLineEdit* e = lineEdit()) {
        const TRect r = Look.EditRect(width(), height(), QFontMetrics(font()).boundingRect(QString::fromUtf8("高")).height());
        e->setGeometry(r.ToQRect());
        e->lower();
        e->show();
    }
}

void TARUComboBoxEx::resizeEvent(QResizeEvent* e) {
    TARUComboBox::resizeEvent(e);
    PlaceEdit();
}

// A clipped-item hint and an automatic drop width exclude each other: the
// hint wins.
void TARUComboBoxEx::KeepDropWidthRule() {
    const bool width = AutoCalDropArrayWidth() && !ActiveHintWhenHidden();
    if (width != AutoCalDropArrayWidth()) SetAutoCalDropArrayWidth(width);
}

// The hover look follows the mouse and the focus: set on enter, press,
// release and focus; cleared on leave (unless focused) and on focus loss.
void TARUComboBoxEx::focusInEvent(QFocusEvent* e) {
    KeepDropWidthRule();
    SetHover(true);
    TARUComboBox::focusInEvent(e);
}

void TARUComboBoxEx::focusOutEvent(QFocusEvent* e) {
    SetHover(false);
    TARUComboBox::focusOutEvent(e);
}

void TARUComboBoxEx::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) SetHover(true);
    TARUComboBox::mousePressEvent(e);
}

void TARUComboBoxEx::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) SetHover(true);
    TARUComboBox::mouseReleaseEvent(e);
}

void TARUComboBoxEx::enterEvent(QEnterEvent* e) {
    SetHover(true);
    KeepDropWidthRule();
    TARUComboBox::enterEvent(e);
}

void TARUComboBoxEx::leaveEvent(QEvent* e) {
    if (!hasFocus()) SetHover(false);
    TARUComboBox::leaveEvent(e);
}

void TARUComboBoxEx::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const TComboExState state = State();
    TColor border = clNone, button = clNone;
    Look.StateColors(state, border, button);
    const TColor face = state == cesDisabled ? DisableBackGroundColor : ControlColor;
    p.fillRect(rect(), ToQColor(face));
    if (!lineEdit()) {
        const TRect t = Look.EditRect(width(), height(), fontMetrics().height());
        p.setPen(ToQColor(state == cesDisabled ? clGrayText : FontColor));
        p.drawText(QRect(t.Left, 0, t.Width(), height()), Qt::AlignVCenter | Qt::AlignLeft, currentText());
    }
    p.setPen(ToQColor(OutBackGroudColor));
    p.drawRect(0, 0, width() - 1, height() - 1);
    for (const TComboExLine& l : Look.BorderLines(width(), height(), border, hasFocus())) {
        p.setPen(ToQColor(l.Color));
        p.drawLine(l.X1, l.Y1, l.X2, l.Y2);
    }
    // Button strip inside the side lines, its first 5 pixels in the face.
    const int inset = (Look.SideLines & sdRight) ? Look.SideWidth + 1 : 1;
    const int top = (Look.SideLines & sdTop) ? Look.SideWidth + 1 : 1;
    const int bottom = height() - ((Look.SideLines & sdBottom) ? Look.SideWidth + 1 : 1);
    TRect b = TComboExLook::ButtonRect(width() - inset, height(), kThumb);
    p.fillRect(QRect(b.Left, top, b.Width(), bottom - top), ToQColor(Look.TransparentButton ? face : button));
    p.fillRect(QRect(b.Left, top, 5, bottom - top), ToQColor(face));
    if (Look.DrawButtonBorder && !Look.TransparentButton) {
        p.setPen(ToQColor(border));
        p.drawLine(b.Left + 5, top, b.Left + 5, bottom - 1);
    }
    // A 6 x 3 triangle 11 pixels left of the right edge.
    const int ax = width() - inset - 11 - (Look.TransparentButton ? 5 : 0), ay = (height() - 3) / 2;
    p.setPen(ToQColor(Look.TransparentButton ? border : clBlack));
    for (int i = 0; i < 3; ++i) p.drawLine(ax + i, ay + i, ax + 5 - i, ay + i);
}

}  // namespace kv
