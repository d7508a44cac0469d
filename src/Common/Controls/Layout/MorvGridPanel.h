// The grid panel: an extended panel whose children sit in the cells of a
// TMorvGridLayout table. Adding a widget to the panel's layout registers it
// in the first free cell (anchors emptied, so it starts centred); the panel
// paints the cell hooks of the cells no control starts in and the grid lines.
#pragma once

#include <QLayout>
#include <functional>

#include "MorvGridLayout.h"
#include "MorvPanelEx.h"

namespace kv {

class TMorvGridPanel;

class TMorvGridPanelLayout : public QLayout {
    Q_OBJECT
public:
    explicit TMorvGridPanelLayout(TMorvGridPanel* panel);
    ~TMorvGridPanelLayout() override;

    TMorvGridLayout& Table() { return table_; }
    // The padded client rectangle the cells fill.
    TRect CellArea() const;
    static TCellControlInfo InfoOf(QWidget* w);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(items_.size()); }
    QSize sizeHint() const override { return {100, 100}; }
    void setGeometry(const QRect& r) override;

private:
    TMorvGridPanel* panel_;
    TMorvGridLayout table_;
    std::vector<QLayoutItem*> items_;
};

class TMorvGridPanel : public TMorvCustomPanelEx {
    Q_OBJECT
public:
    explicit TMorvGridPanel(QWidget* parent = nullptr);

    TMorvGridLayout& Table() { return layout_->Table(); }
    // Places a child in a cell (column and row -1: the first free one).
    void AddControl(QWidget* w, int column = -1, int row = -1);
    // Deleting a control item frees its control.
    void DeleteControlItem(int index);
    void Rearrange();

    bool GridLineShow = false;
    TColor GridLineColor = 0xC0C0C0;
    int GridLineWidth = 1;
    Qt::PenStyle GridLineStyle = Qt::SolidLine;
    std::function<void(QPainter&, const TRect&, int col, int row, bool& drawBackground)> OnBeforeDrawGridCell;
    std::function<void(QPainter&, const TRect&, int col, int row)> OnAfterDrawGridCell;

private:
    void PaintCells(QPainter* p);
    TMorvGridPanelLayout* layout_;
};

}  // namespace kv
