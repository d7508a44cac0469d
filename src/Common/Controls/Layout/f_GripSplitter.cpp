#include "f_GripSplitter.h"

#include <QPainter>

namespace kv {
namespace {

class TGripHandle : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!isEnabled()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xC0, 0xC4, 0xCC));
        const QPointF centre = QRectF(rect()).center();
        for (int i = -1; i <= 1; ++i) p.drawEllipse(centre + QPointF(i * 8, 0), 1.6, 1.6);
    }
};

}  // namespace

QSplitterHandle* TGripSplitter::createHandle() { return new TGripHandle(orientation(), this); }

}  // namespace kv
