#include "f_FlowGridCell.h"

#include <QMouseEvent>
#include <QPainter>

#include "f_FlowCellPainter.h"

namespace kv::appmain {

TFlowGridCell::TFlowGridCell(QWidget* owner) : QWidget(owner) { setMouseTracking(true); }

void TFlowGridCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    TFlowCellPainter(cell_.get(), hover_, wide_).Paint(p, rect());
}

void TFlowGridCell::ClickAt(const QPoint& at) { TFlowCellMouse::Click(*cell_, at, this); }

void TFlowGridCell::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) ClickAt(e->position().toPoint());
}

void TFlowGridCell::mouseMoveEvent(QMouseEvent* e) {
    bool hand = false;
    if (TFlowCellMouse::Move(*cell_, e->position().toPoint(), hand)) update();
    UpdateCursor(hand);
}

void TFlowGridCell::enterEvent(QEnterEvent*) {
    hover_ = true;
    update();
    UpdateCursor(cell_->GetHandCursor());
}

void TFlowGridCell::leaveEvent(QEvent*) {
    hover_ = false;
    bool hand = false;
    TFlowCellMouse::Move(*cell_, QPoint(-10, -10), hand);
    update();
    UpdateCursor(false);
}

void TFlowGridCell::resizeEvent(QResizeEvent*) {
    wide_ = parentWidget() && parentWidget()->width() > kWideGrid;
}

void TFlowGridCell::UpdateCursor(bool hand) { setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor); }

}  // namespace kv::appmain
