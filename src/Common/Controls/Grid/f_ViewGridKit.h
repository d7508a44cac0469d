// What the return views build alike: the head with the month and the title,
// grids of whole lines in the kit's look, a table model that reads a logic
// class's cells where they are painted, and the pointer over a grid's links.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <string>

#include "morvCommon.h"

class QAbstractItemDelegate;
class QEvent;
class QLabel;
class QTreeView;
class QWidget;

namespace kv {

struct TGridColumnLook {
    const char* Caption;
    Qt::Alignment Align;
    int Width;
};

// The 56-pixel head: the month label (lbl_NY, empty until shown) and the title (lblBBInfo).
QWidget* NewViewHead(QWidget* parent, const QString& title, QLabel*& month);

// A grid of whole lines over the model, columns as wide as given, in the
// kit's look, its pointer watched by watcher; with an editor delegate, a
// grid of cells each edited through it.
QTreeView* NewViewGrid(QWidget* parent, const char* name, QAbstractItemModel* model, const int* widths, int columns,
                       QObject* watcher, QAbstractItemDelegate* editor = nullptr);

// A chooser's form (the income items, the schedules): the head with the
// month and the title over the grid of its rows, whose pointer the form
// watches.
QTreeView* BuildChooser(QWidget* form, const QString& title, const QString& month, QAbstractItemModel* model,
                        const TGridColumnLook* looks, int columns, QLabel*& monthLabel);
// The main view a chooser is embedded in: the parent of its panel.
QWidget* ChooserMainView(QWidget* chooser);

// The pointer over a grid's viewport: the hand while isLink says so, a
// release handed to released. True when the event was the grid's.
bool WatchGridPointer(QTreeView* grid, QObject* watched, QEvent* e,
                      const std::function<bool(const QModelIndex&, const QPoint&)>& isLink,
                      const std::function<void(const QPoint&)>& released);

// A table read from functions, no copies of the logic's rows. Unset
// functions leave the grid's own look; a cell is edited only where
// Editable says so, its text handed to Write.
class TCellsModel : public QAbstractTableModel {
public:
    struct TCells {
        int Columns = 0;
        std::function<int()> Rows;
        std::function<std::string(int row, int column)> Text;
        std::function<TColor(int row, int column)> Foreground;  // clNone: the grid's own
        std::function<TColor(int row)> Background;
        std::function<Qt::Alignment(int column)> Align;
        std::function<QString(int section)> Header;
        std::function<bool(int row, int column)> Editable;
        std::function<void(int row, int column, const std::string& text)> Write;
    };

    TCellsModel(TCells cells, QObject* parent) : QAbstractTableModel(parent), cells_(std::move(cells)) {}

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex&) const override { return cells_.Columns; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void Reset();

private:
    TCells cells_;
};

// The cells of a chooser (rows Nodes(), texts CellText, colours CellColor)
// with the captions, alignments and widths of its columns.
template <class Logic>
TCellsModel::TCells ChooserCells(const Logic& logic, const TGridColumnLook* looks) {
    TCellsModel::TCells c;
    c.Columns = Logic::kColumns;
    c.Rows = [&logic] { return int(logic.Nodes().size()); };
    c.Text = [&logic](int row, int column) { return logic.CellText(row, column); };
    c.Foreground = [&logic](int row, int column) { return logic.CellColor(row, column); };
    c.Align = [looks](int column) { return looks[column].Align; };
    c.Header = [looks](int section) { return QString::fromUtf8(looks[section].Caption); };
    return c;
}

template <class Logic>
class TChooserModel : public TCellsModel {
public:
    TChooserModel(const Logic& logic, const TGridColumnLook* looks, QObject* parent)
        : TCellsModel(ChooserCells(logic, looks), parent) {}
};

}  // namespace kv
