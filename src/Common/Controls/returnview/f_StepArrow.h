// The arrow drawn between two guide buttons of a return's main window.
#pragma once

#include <QPainter>
#include <QWidget>

#include "morvCommon.h"

namespace kv {

class TStepArrow : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ToQColor(0xC8C8C8), 2));
        const QPointF c = QRectF(rect()).center();
        p.drawPolyline(QPolygonF({c + QPointF(-4, -8), c + QPointF(4, 0), c + QPointF(-4, 8)}));
    }
};

}  // namespace kv
