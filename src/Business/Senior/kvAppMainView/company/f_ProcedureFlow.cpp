#include "f_ProcedureFlow.h"

#include <QPainter>
#include <QPainterPath>

#include "f_BusinessIntf.h"
#include "f_KitFont.h"

namespace kv::appmain {

const QColor TProcedureFlow::LightColor(255, 232, 207);
const QColor TProcedureFlow::GreyColor(207, 207, 207);
const QColor TProcedureFlow::ActiveColor(255, 132, 0);
const QColor TProcedureFlow::IdleColor(225, 225, 225);

double TProcedureFlow::OriginX(int width) const {
    return (width - (2 * HeadLength + 2 * OuterRadius * stepCount_ + LinkLength * (stepCount_ - 1))) / 2.0;
}

TFlowLayout TProcedureFlow::Locate(int current, int width) const {
    TFlowLayout layout;
    double x = OriginX(width);
    const double cy = OriginY + BarHeight / 2.0;
    auto bar = [&](double length, bool lit) {
        layout.Bars.push_back({QRectF(x, OriginY, length, BarHeight), lit});
        x += length;
    };
    bar(HeadLength, current == 1);
    for (int i = 0; i < stepCount_; ++i) {
        TFlowRing ring;
        ring.Centre = QPointF(x + OuterRadius, cy);
        ring.Active = i + 1 == current;
        ring.Number = QString::number(i + 1);
        if (i < captions_.size()) ring.Caption = captions_[i];
        layout.Rings.push_back(ring);
        x += 2 * OuterRadius;
        if (i < stepCount_ - 1) bar(LinkLength, i + 1 == current || i + 2 == current);
    }
    bar(HeadLength, current == stepCount_);
    return layout;
}

void TProcedureFlow::LocateFlow(QPainter& painter, int current, QSize size) const {
    try {
        const TFlowLayout layout = Locate(current, size.width());
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (const TFlowBar& b : layout.Bars) painter.fillRect(b.Rect, b.Lit ? LightColor : GreyColor);
        QFont number = KitFont(20), caption = KitFont(12);
        for (const TFlowRing& r : layout.Rings) {
            const QColor colour = r.Active ? ActiveColor : IdleColor;
            QPainterPath ring;
            ring.setFillRule(Qt::OddEvenFill);
            ring.addEllipse(r.Centre, OuterRadius, OuterRadius);
            ring.addEllipse(r.Centre, InnerRadius, InnerRadius);
            painter.fillPath(ring, colour);
            painter.setPen(colour);
            painter.setFont(number);
            painter.drawText(QRectF(r.Centre.x() - InnerRadius, r.Centre.y() - InnerRadius, 2 * InnerRadius,
                                    2 * InnerRadius),
                             Qt::AlignCenter, r.Number);
            if (!r.Caption.isEmpty()) {
                painter.setFont(caption);
                const double mid = r.Centre.y() + OuterRadius + 20;
                painter.drawText(QRectF(r.Centre.x() - 80, mid - 14, 160, 28), Qt::AlignCenter, r.Caption);
            }
            painter.setPen(Qt::NoPen);
        }
        painter.restore();
    } catch (const std::exception& e) {
        LogMethodError("TProcedureFlow.LocateFlow", e);
    }
}

}  // namespace kv::appmain
