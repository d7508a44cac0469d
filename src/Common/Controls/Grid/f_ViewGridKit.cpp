#include "f_ViewGridKit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_KitFont.h"
#include "f_VSTPublic.h"

namespace kv {

QWidget* NewViewHead(QWidget* parent, const QString& title, QLabel*& month) {
    auto* pnlHead = new QWidget(parent);
    pnlHead->setObjectName("pnlHead");
    pnlHead->setFixedHeight(56);
    month = new QLabel(pnlHead);
    month->setObjectName("lbl_NY");
    month->setFont(KitFont(16, true));
    auto* lblBBInfo = new QLabel(title, pnlHead);
    lblBBInfo->setObjectName("lblBBInfo");
    lblBBInfo->setFont(KitFont(16));
    auto* head = new QHBoxLayout(pnlHead);
    head->setContentsMargins(20, 0, 20, 0);
    head->addWidget(month);
    head->addSpacing(12);
    head->addWidget(lblBBInfo);
    head->addStretch(1);
    return pnlHead;
}

QTreeView* NewViewGrid(QWidget* parent, const char* name, QAbstractItemModel* model, const int* widths, int columns,
                       QObject* watcher, QAbstractItemDelegate* editor) {
    auto* grid = new QTreeView(parent);
    grid->setObjectName(name);
    grid->setRootIsDecorated(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setMouseTracking(true);
    grid->setModel(model);
    grid->header()->setStretchLastSection(false);
    for (int c = 0; c < columns; ++c) grid->setColumnWidth(c, widths[c]);
    TVstUtils::InitVstStyle(grid);
    grid->viewport()->installEventFilter(watcher);
    if (editor) {
        grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        grid->setItemDelegate(editor);
    }
    return grid;
}

QTreeView* BuildChooser(QWidget* form, const QString& title, const QString& month, QAbstractItemModel* model,
                        const TGridColumnLook* looks, int columns, QLabel*& monthLabel) {
    QWidget* pnlHead = NewViewHead(form, title, monthLabel);
    monthLabel->setText(month);
    std::vector<int> widths;
    for (int c = 0; c < columns; ++c) widths.push_back(looks[c].Width);
    QTreeView* grid = NewViewGrid(form, "VSTMain", model, widths.data(), columns, form);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlHead);
    layout->addWidget(grid, 1);
    return grid;
}

QWidget* ChooserMainView(QWidget* chooser) {
    QWidget* panel = chooser ? chooser->parentWidget() : nullptr;
    return panel ? panel->parentWidget() : nullptr;
}

bool WatchGridPointer(QTreeView* grid, QObject* watched, QEvent* e,
                      const std::function<bool(const QModelIndex&, const QPoint&)>& isLink,
                      const std::function<void(const QPoint&)>& released) {
    if (!grid || watched != grid->viewport()) return false;
    if (e->type() == QEvent::MouseButtonRelease) {
        released(static_cast<QMouseEvent*>(e)->position().toPoint());
    } else if (e->type() == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent*>(e)->position().toPoint();
        const QModelIndex index = grid->indexAt(pos);
        grid->viewport()->setCursor(index.isValid() && isLink(index, pos) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return true;
}

int TCellsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !cells_.Rows ? 0 : cells_.Rows();
}

Qt::ItemFlags TCellsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && cells_.Editable && cells_.Editable(index.row(), index.column())) f |= Qt::ItemIsEditable;
    return f;
}

QVariant TCellsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cells_.Text ? QString::fromStdString(cells_.Text(index.row(), index.column())) : QVariant();
        case Qt::ForegroundRole: {
            const TColor c = cells_.Foreground ? cells_.Foreground(index.row(), index.column()) : clNone;
            return c == clNone ? QVariant() : QVariant(ToQColor(c));
        }
        case Qt::BackgroundRole:
            return cells_.Background ? QVariant(ToQColor(cells_.Background(index.row()))) : QVariant();
        case Qt::TextAlignmentRole:
            return cells_.Align ? QVariant::fromValue(cells_.Align(index.column()) | Qt::AlignVCenter) : QVariant();
    }
    return {};
}

bool TCellsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !cells_.Write) return false;
    cells_.Write(index.row(), index.column(), value.toString().toStdString());
    emit dataChanged(index, index);
    return true;
}

QVariant TCellsModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= cells_.Columns || !cells_.Header) return {};
    if (role == Qt::DisplayRole) return cells_.Header(section);
    if (role == Qt::TextAlignmentRole && cells_.Align) return QVariant::fromValue(cells_.Align(section) | Qt::AlignVCenter);
    return {};
}

void TCellsModel::Reset() {
    beginResetModel();
    endResetModel();
}

}  // namespace kv
