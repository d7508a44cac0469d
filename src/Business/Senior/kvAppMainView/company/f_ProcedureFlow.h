// The step indicator of the registration wizard: numbered rings on a
// horizontal chain of bars, the current step and the bars beside it lit,
// a caption under each ring. The geometry is data (Locate); Paint draws it.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace kv::appmain {

struct TFlowBar {
    QRectF Rect;
    bool Lit = false;
};

struct TFlowRing {
    QPointF Centre;
    bool Active = false;
    QString Number, Caption;  // Caption empty when the list has none for it
};

struct TFlowLayout {
    std::vector<TFlowBar> Bars;  // head, the connectors, tail
    std::vector<TFlowRing> Rings;
};

class TProcedureFlow {
public:
    static constexpr int HeadLength = 50, LinkLength = 100, BarHeight = 6, OuterRadius = 30, InnerRadius = 25;
    static constexpr float OriginY = 20;
    static const QColor LightColor, GreyColor, ActiveColor, IdleColor;

    TProcedureFlow(int stepCount, QStringList captions) : stepCount_(stepCount), captions_(std::move(captions)) {}

    int StepCount() const { return stepCount_; }
    // The chain's left edge, centred in width.
    double OriginX(int width) const;
    // current counts from 1.
    TFlowLayout Locate(int current, int width) const;
    // Draws the chain for the current step into a painter of the given size.
    void LocateFlow(QPainter& painter, int current, QSize size) const;

private:
    int stepCount_;
    QStringList captions_;
};

}  // namespace kv::appmain
