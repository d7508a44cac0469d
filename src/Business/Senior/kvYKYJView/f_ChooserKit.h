// What the two step choosers of the main view (income items, schedules)
// build alike: the table model that reads the logic's rows as they are, and
// the pointer over their tree (a release clicks, the hand over a link).
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <string>
#include <vector>

#include "morvCommon.h"

class QEvent;
class QPoint;
class QTreeView;

namespace kv {

struct TChooserColumn {
    const char* Caption;
    Qt::Alignment Align;
    int Width;
};

// The rows of the logic, no copies: their count, a cell's text and its
// colour (clNone for the tree's own).
class TChooserModel : public QAbstractTableModel {
public:
    struct TRows {
        std::function<int()> Count;
        std::function<std::string(int row, int column)> Text;
        std::function<TColor(int row, int column)> Colour;
    };
    TChooserModel(std::vector<TChooserColumn> columns, TRows rows, QObject* parent);

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex&) const override { return int(columns_.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // The rows changed.
    void Reset();
    std::vector<int> Widths() const;

private:
    std::vector<TChooserColumn> columns_;
    TRows rows_;
};

// The pointer event e over the tree's viewport: a release runs click at its
// point, a move shows the hand over the columns isLink names.
void WatchChooserPointer(QTreeView* tree, QEvent* e, const std::function<bool(int column)>& isLink,
                         const std::function<void(const QPoint&)>& click);

}  // namespace kv
