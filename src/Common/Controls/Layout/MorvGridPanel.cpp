#include "MorvGridPanel.h"

#include <QPainter>
#include <QVariant>
#include <QWidget>

namespace kv {

TMorvGridPanelLayout::TMorvGridPanelLayout(TMorvGridPanel* panel) : QLayout(panel), panel_(panel) {
    setContentsMargins(0, 0, 0, 0);
}

TMorvGridPanelLayout::~TMorvGridPanelLayout() {
    for (QLayoutItem* i : items_) delete i;
}

TRect TMorvGridPanelLayout::CellArea() const {
    const QMargins m = panel_->contentsMargins();
    return {m.left(), m.top(), panel_->width() - m.right(), panel_->height() - m.bottom()};
}

// A control's own size is the one it had when it was placed: a small cell
// must not shrink it for good.
TCellControlInfo TMorvGridPanelLayout::InfoOf(QWidget* w) {
    const QSize own = w->property("kvCellSize").toSize();
    TCellControlInfo c;
    c.Width = own.isValid() ? own.width() : w->width();
    c.Height = own.isValid() ? own.height() : w->height();
    c.Align = ControlAlignOf(w);
    c.Anchors = ControlAnchorsOf(w);
    c.Extended = qobject_cast<TMorvCustomPanelEx*>(w) != nullptr;
    return c;
}

void TMorvGridPanelLayout::addItem(QLayoutItem* item) {
    QWidget* w = item->widget();
    if (w) {
        try {
            table_.RegisterControl(w);
        } catch (const EGridPanelException&) {
            // No free cell in a fixed table: the widget stays a child
            // without a cell (AddControl reports it).
            delete item;
            return;
        }
        w->setProperty("kvCellSize", w->size());
        SetControlAnchors(w, 0);
    }
    items_.push_back(item);
}

QLayoutItem* TMorvGridPanelLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[index] : nullptr;
}

QLayoutItem* TMorvGridPanelLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* i = items_[index];
    items_.erase(items_.begin() + index);
    if (i->widget()) table_.UnregisterControl(i->widget());
    return i;
}

void TMorvGridPanelLayout::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    const TRect area = CellArea();
    auto info = [](void* c) { return InfoOf(static_cast<QWidget*>(c)); };
    table_.MarkDirty();  // every completed move or resize
    table_.RecalcCellSizes(area, info);
    for (const auto& placed : table_.ArrangeCells(area, info)) {
        QWidget* w = static_cast<QWidget*>(placed.Control);
        const QRect g = placed.Bounds.ToQRect();
        if (w->geometry() != g) w->setGeometry(g);
    }
}

TMorvGridPanel::TMorvGridPanel(QWidget* parent) : TMorvCustomPanelEx(parent), layout_(new TMorvGridPanelLayout(this)) {
    connect(this, &TMorvPanel::Painting, this, &TMorvGridPanel::PaintCells);
}

void TMorvGridPanel::AddControl(QWidget* w, int column, int row) {
    if (w->parentWidget() != this) w->setParent(this);
    Table().RegisterControl(w, column, row);  // throws before the layout keeps it
    layout_->addWidget(w);
    w->show();
    Rearrange();
}

void TMorvGridPanel::DeleteControlItem(int index) {
    QWidget* w = static_cast<QWidget*>(Table().Item(index).Control);
    if (!w) return;
    delete w;  // the layout drops the widget, which unregisters its item
    Rearrange();
}

void TMorvGridPanel::Rearrange() {
    layout_->setGeometry(rect());
    update();
}

void TMorvGridPanel::PaintCells(QPainter* p) {
    const TRect area = layout_->CellArea();
    TMorvGridLayout& t = Table();
    for (const auto& cell : t.FreeCells(area)) {
        bool drawBackground = false;
        if (OnBeforeDrawGridCell) OnBeforeDrawGridCell(*p, cell.Rect, cell.Column, cell.Row, drawBackground);
        if (OnAfterDrawGridCell) OnAfterDrawGridCell(*p, cell.Rect, cell.Column, cell.Row);
    }
    if (!GridLineShow) return;
    QPen pen(ToQColor(GridLineColor));
    pen.setWidth(GridLineWidth);
    pen.setStyle(GridLineStyle);
    p->setPen(pen);
    for (int x : t.VerticalLines(area)) p->drawLine(x, area.Top, x, area.Bottom);
    for (int y : t.HorizontalLines(area)) p->drawLine(area.Left, y, area.Right, y);
}

}  // namespace kv
