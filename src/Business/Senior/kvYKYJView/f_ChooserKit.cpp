#include "f_ChooserKit.h"

#include <QMouseEvent>
#include <QTreeView>


namespace kv {

TChooserModel::TChooserModel(std::vector<TChooserColumn> columns, TRows rows, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), rows_(std::move(rows)) {}

int TChooserModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.Count(); }

QVariant TChooserModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columnCount({})) return {};
    switch (role) {
        case Qt::DisplayRole: return QString::fromStdString(rows_.Text(index.row(), index.column()));
        case Qt::ForegroundRole: {
            const TColor c = rows_.Colour(index.row(), index.column());
            return c == clNone ? QVariant() : QVariant(ToQColor(c));
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(columns_[size_t(index.column())].Align | Qt::AlignVCenter);
    }
    return {};
}

QVariant TChooserModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= columnCount({})) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(columns_[size_t(section)].Caption);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns_[size_t(section)].Align | Qt::AlignVCenter);
    return {};
}

void TChooserModel::Reset() {
    beginResetModel();
    endResetModel();
}

std::vector<int> TChooserModel::Widths() const {
    std::vector<int> widths;
    for (const TChooserColumn& c : columns_) widths.push_back(c.Width);
    return widths;
}

void WatchChooserPointer(QTreeView* tree, QEvent* e, const std::function<bool(int column)>& isLink,
                         const std::function<void(const QPoint&)>& click) {
    if (e->type() == QEvent::MouseButtonRelease) {
        click(static_cast<QMouseEvent*>(e)->position().toPoint());
    } else if (e->type() == QEvent::MouseMove) {
        const QModelIndex index = tree->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        const bool link = index.isValid() && isLink(index.column());
        tree->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

}  // namespace kv
