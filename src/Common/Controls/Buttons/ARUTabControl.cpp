#include "ARUTabControl.h"

#include <QMouseEvent>
#include <QPainter>

#include "ARUPublic.h"

namespace kv {
namespace {

constexpr TColor kInactiveLine = 0xD8D3D1;
constexpr int kCaptionOffset = -2;

}  // namespace

TARUTabControl::TARUTabControl(QWidget* parent) : QWidget(parent) {
    resize(70, 31);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    SetDefaultFont(f);
    setFont(f);
    activeFont_ = f;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, ToQColor(kDefaultFontColor));
    setPalette(pal);
}

void TARUTabControl::SetActiveColor(TColor v) {
    activeColor_ = v;
    update();
}

void TARUTabControl::SetActive(bool v) {
    active_ = v;
    if (v && group_ > 0 && parentWidget()) {
        const char* kind = metaObject()->className();
        for (QObject* o : parentWidget()->children()) {
            auto* tab = qobject_cast<TARUTabControl*>(o);
            if (!tab || tab == this || qstricmp(tab->metaObject()->className(), kind) != 0) continue;
            if (tab->group_ == group_ && tab->active_) tab->SetActive(false);
        }
    }
    update();
}

void TARUTabControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFont& f = active_ ? activeFont_ : font();
    p.setFont(f);
    p.setPen(active_ ? ToQColor(activeColor_) : palette().color(QPalette::WindowText));
    const QFontMetrics fm(f);
    const int tw = fm.horizontalAdvance(caption_), th = fm.height();
    const int x = (width() - tw) / 2, y = (height() - th) / 2 + kCaptionOffset;
    p.drawText(QRect(x, y, tw, th), Qt::AlignCenter | Qt::TextSingleLine, caption_);
    const int lineY = y + th + lineOffsetVert_;
    p.fillRect(QRect(x - lineOffsetHorz_, lineY, tw + 2 * lineOffsetHorz_, lineSize_),
               ToQColor(active_ ? activeColor_ : kInactiveLine));
}

void TARUTabControl::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && isEnabled()) emit Click();
}

}  // namespace kv
