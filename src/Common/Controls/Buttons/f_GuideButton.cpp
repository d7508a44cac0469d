#include "f_GuideButton.h"

#include <QMouseEvent>
#include <algorithm>
#include <QPainter>

#include "f_KitFont.h"

namespace kv {

const TGuideStyleData& GuideStyle(int index) {
    static const TGuideStyleData styles[3] = {
        {0xFFF4EA, 0xF48542, true, 0xFCE9D6, 0xF48542, 0xF59256, 0xFFFFFF, 0x4B90F8, 0xFFFFFF, 12, 10, "微软雅黑"},
        {0xF9F6F4, 0xF48542, true, 0xF2EFED, 0xF48542, 0x716460, 0xFFFFFF, 0x716460, 0xFFFFFF, 12, 10, "微软雅黑"},
        {0xF9F6F4, 0xF9F6F4, true, 0xF2EFED, 0xF2EFED, 0x716460, 0xFFFFFF, 0x716460, 0xFFFFFF, 12, 10, "微软雅黑"},
    };
    return styles[std::clamp(index, 0, 2)];
}

TGuideButton::TGuideButton(QWidget* parent) : QWidget(parent) {
    setObjectName("TGuideButton");
    resize(120, 36);
    setFocusPolicy(Qt::StrongFocus);
    look_ = {0xF9F6F4, 0xF48542, true, 0xF2EFED, 0xF48542, kKitTextGrey, clWhite, kKitTextGrey, clWhite, 9, 7,
             kDesignFont};
}

void TGuideButton::SetGuideStyleIndex(int index) {
    if (index < -1 || index > 2) return;
    styleIndex_ = index;
    if (index >= 0) SetLook(GuideStyle(index));
}

void TGuideButton::SetLook(const TGuideStyleData& look) {
    look_ = look;
    update();
}

void TGuideButton::SetText(const QString& v) {
    if (v != text_) text_ = v, update();
}

void TGuideButton::SetTextEx(const QString& v) {
    if (v != textEx_) textEx_ = v, update();
}

void TGuideButton::SetDown(bool v) {
    if (v != down_) down_ = v, update();
}

// The sizes are points, as the design gives them.
QFont TGuideButton::FontOf(int size) const {
    QFont f = KitFont();
    f.setPointSize(size);
    return f;
}

void TGuideButton::TextRects(QRect& text, QRect& textEx) const {
    const QFontMetrics fm(FontOf(look_.FontSize)), fx(FontOf(look_.FontSizeEx));
    const int w = text_.isEmpty() ? 0 : fm.horizontalAdvance(text_);
    const int wx = textEx_.isEmpty() ? 0 : fx.horizontalAdvance(textEx_);
    const int left = (width() - w - wx) / 2;
    text = QRect(left, (height() - fm.height()) / 2, w, fm.height());
    textEx = QRect(left + w, (height() - fx.height()) / 2, wx, fx.height());
}

void TGuideButton::paintEvent(QPaintEvent*) {
    if (!isEnabled()) return;
    QPainter p(this);
    const TColor fill = down_ ? look_.ColorDown : look_.ColorNormal;
    const TColor border = down_ ? look_.BorderDownColor : look_.BorderColor;
    p.fillRect(rect(), ToQColor(fill));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(ToQColor(border));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::white);
    for (const QPoint& pt : {QPoint(0, 0), QPoint(width() - 1, 0), QPoint(0, height() - 1), QPoint(width() - 1, height() - 1)})
        p.drawPoint(pt);
    QRect text, textEx;
    TextRects(text, textEx);
    if (!text_.isEmpty()) {
        p.setFont(FontOf(look_.FontSize));
        p.setPen(ToQColor(down_ ? look_.FontDownColor : look_.FontColor));
        p.drawText(text, Qt::AlignCenter, text_);
    }
    if (!textEx_.isEmpty()) {
        p.setFont(FontOf(look_.FontSizeEx));
        p.setPen(ToQColor(down_ ? look_.FontDownColorEx : look_.FontColorEx));
        p.drawText(textEx, Qt::AlignCenter, textEx_);
    }
}

void TGuideButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

}  // namespace kv
