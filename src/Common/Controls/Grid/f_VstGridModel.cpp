#include "f_VstGridModel.h"

#include <QHeaderView>
#include <algorithm>
#include <numeric>

#include "f_VstGridView.h"

namespace kv {

Qt::Alignment QtAlignment(uint8_t alignment) {
    switch (alignment) {
        case vaRight: return Qt::AlignRight | Qt::AlignVCenter;
        case vaCenter: return Qt::AlignCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// ---- grid model ------------------------------------------------------------------

TVSTGridModel::TVSTGridModel(TVSTGridViewer* grid) : QAbstractItemModel(grid), grid_(grid) {}

void TVSTGridModel::Load(int rootCount) {
    beginResetModel();
    childBlocks_.clear();
    roots_.clear();
    const int count = std::max(0, rootCount);
    roots_.resize(size_t(count));
    order_.clear();
    rowOf_.clear();
    columns_ = grid_->Columns().Count();
    endResetModel();
}

void TVSTGridModel::ColumnsChanged() {
    beginResetModel();
    columns_ = grid_->Columns().Count();
    endResetModel();
}

TVSTNode* TVSTGridModel::NodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<TVSTNode*>(index.internalPointer()) : nullptr;
}

void TVSTGridModel::Init(TVSTNode* node) const {
    if (node->Initialized) return;
    node->Initialized = true;
    const TVSTEvents& ev = grid_->Events();
    const TVSTItemList& items = grid_->Items();
    TVSTItem parentItem = node->Parent ? node->Parent->Item : nullptr;
    const int place = PlaceOf(node);
    if (!node->Parent && size_t(place) < items.size()) node->Item = items[size_t(place)];
    if (ev.OnInitNode) {
        bool hasChildren = false;
        ev.OnInitNode(parentItem, node->Item, LevelOf(IndexOf(node, 0)), place, hasChildren);
        node->HasChildren = hasChildren;
    }
}

void TVSTGridModel::CountChildren(TVSTNode* node) const {
    Init(node);
    if (node->ChildrenCounted) return;
    node->ChildrenCounted = true;
    int count = 0;
    if (node->HasChildren && grid_->Events().OnInitChildren)
        grid_->Events().OnInitChildren(node->Parent ? node->Parent->Item : nullptr, node->Item, count);
    if (count <= 0) return;
    childBlocks_.push_back(std::make_unique<TVSTNode[]>(size_t(count)));
    node->Children = childBlocks_.back().get();
    node->ChildCount = count;
    for (int i = 0; i < count; ++i) node->Children[i].Parent = node;
}

TVSTItem TVSTGridModel::ItemOf(const QModelIndex& index) const {
    TVSTNode* n = NodeOf(index);
    if (!n) return nullptr;
    Init(n);
    return n->Item;
}

TVSTItem TVSTGridModel::RootItem(int itemIndex) const {
    TVSTNode* n = &roots_[size_t(itemIndex)];
    Init(n);
    return n->Item;
}

int TVSTGridModel::LevelOf(const QModelIndex& index) const {
    int level = 0;
    for (TVSTNode* n = NodeOf(index); n && n->Parent; n = n->Parent) ++level;
    return level;
}

QModelIndex TVSTGridModel::IndexOf(TVSTNode* node, int column) const {
    if (!node) return {};
    const int row = node->Parent ? PlaceOf(node) : RowOfRoot(PlaceOf(node));
    return createIndex(row, column, node);
}

QModelIndex TVSTGridModel::RootIndex(int row, int column) const {
    return index(row, column, QModelIndex());
}

QModelIndex TVSTGridModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= std::max(columns_, 1)) return {};
    if (!parent.isValid()) {
        if (row >= int(roots_.size())) return {};
        return createIndex(row, column, &roots_[order_.empty() ? size_t(row) : size_t(order_[size_t(row)])]);
    }
    TVSTNode* p = NodeOf(parent);
    CountChildren(p);
    if (row >= p->ChildCount) return {};
    return createIndex(row, column, &p->Children[row]);
}

QModelIndex TVSTGridModel::parent(const QModelIndex& child) const {
    TVSTNode* n = NodeOf(child);
    return n && n->Parent ? IndexOf(n->Parent, 0) : QModelIndex();
}

int TVSTGridModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return int(roots_.size());
    if (parent.column() > 0) return 0;
    TVSTNode* n = NodeOf(parent);
    CountChildren(n);
    return n->ChildCount;
}

int TVSTGridModel::columnCount(const QModelIndex&) const { return std::max(columns_, 1); }

bool TVSTGridModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid()) return !roots_.empty();
    if (parent.column() > 0) return false;
    TVSTNode* n = NodeOf(parent);
    Init(n);
    return n->HasChildren;
}

std::string TVSTGridModel::CellText(const QModelIndex& index) const {
    TVSTNode* n = NodeOf(index);
    if (!n) return {};
    Init(n);
    std::string text;
    const int c = index.column();
    const TVSTEvents& ev = grid_->Events();
    if (ev.OnGetText) {
        TVSTItem parent = n->Parent ? n->Parent->Item : nullptr;
        if (n == heldRow_ && ev.OnGetRowTexts) {
            if (!heldRead_) {
                heldTexts_.clear();
                ev.OnGetRowTexts(parent, n->Item, LevelOf(index), heldTexts_);
                heldRead_ = true;
            }
            if (c >= 0 && size_t(c) < heldTexts_.size()) return heldTexts_[size_t(c)];
        }
        ev.OnGetText(parent, n->Item, LevelOf(index), c, text);
        return text;
    }
    const TVSTColumn* column = grid_->Columns().GetItem(c);
    if (!n->Item || grid_->Items().empty() || !column || column->FieldName.empty()) return text;
    if (IPropValueObject* reader = grid_->PropValueObject()) text = reader->GetValue(n->Item, column->FieldName).ToText();
    if (column->DataKind == dkBoolean) text = BooleanCellText(text);
    return text;
}

void TVSTGridModel::HoldRow(const QModelIndex& index) {
    heldRow_ = NodeOf(index);
    heldRead_ = false;
}

void TVSTGridModel::ReleaseRow() {
    heldRow_ = nullptr;
    heldRead_ = false;
}

QVariant TVSTGridModel::data(const QModelIndex& index, int role) const {
    TVSTNode* n = NodeOf(index);
    if (!n) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return QString::fromStdString(CellText(index));
        case Qt::CheckStateRole:
            if (index.column() == 0 && grid_->Options().ShowCheckBox) return int(n->Check);
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() == 0 && grid_->Frame()->FirstColumnCentred()) return int(Qt::AlignCenter);
            if (const TVSTColumn* c = grid_->Columns().GetItem(index.column())) return int(QtAlignment(c->Alignment));
            return {};
        default: return {};
    }
}

bool TVSTGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    TVSTNode* n = NodeOf(index);
    if (!n) return false;
    if (role == Qt::CheckStateRole) {
        const auto state = Qt::CheckState(value.toInt());
        if (n->Check == state) return true;
        n->Check = state;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        grid_->RowChecked(index);
        return true;
    }
    if (role != Qt::EditRole) return false;
    Init(n);
    const std::string text = value.toString().toStdString();
    const TVSTEvents& ev = grid_->Events();
    if (ev.OnNewText) {
        ev.OnNewText(n->Item, index.column(), text);
    } else if (const TVSTColumn* c = grid_->Columns().GetItem(index.column());
               c && n->Item && !c->FieldName.empty() && grid_->PropValueObject()) {
        TVariant v;
        v.VType = TVariant::Type::Str;
        v.S = text;
        TPropError error;
        if (!grid_->PropValueObject()->TrySetValue(n->Item, c->FieldName, v, &error)) return false;
    }
    emit dataChanged(index, index, {Qt::DisplayRole});
    return true;
}

Qt::ItemFlags TVSTGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the view's node callback gives a row children: without it the
    // tree need not look a row's expansion up (every row, at each layout).
    if (!grid_->Events().OnInitNode) f |= Qt::ItemNeverHasChildren;
    if (index.column() == 0 && grid_->Options().ShowCheckBox) f |= Qt::ItemIsUserCheckable;
    if (grid_->Editable()) f |= Qt::ItemIsEditable;
    return f;
}

// A caption wider than its section ends in "…" so that its start shows
// (a right-aligned header would otherwise cut the start off).
QString TVSTGridModel::HeaderCaption(int section, const std::string& caption) const {
    const QString text = QString::fromStdString(caption);
    const QHeaderView* h = grid_->vstMain()->header();
    const int room = h->sectionSize(section) - kHeaderPadding;
    return room > 0 ? h->fontMetrics().elidedText(text, Qt::ElideRight, room) : text;
}

QVariant TVSTGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const TVSTColumn* c = orientation == Qt::Horizontal ? grid_->Columns().GetItem(section) : nullptr;
    if (!c) return {};
    switch (role) {
        case Qt::DisplayRole: return HeaderCaption(section, c->Caption);
        case Qt::ToolTipRole: return c->FieldName.empty() ? QVariant() : QString::fromStdString(c->FieldName);
        case Qt::TextAlignmentRole: return int(QtAlignment(c->Alignment));
        default: return {};
    }
}

QModelIndexList TVSTGridModel::BeginReorder() {
    if (order_.size() != roots_.size()) {
        order_.resize(roots_.size());
        std::iota(order_.begin(), order_.end(), 0);
        rowOf_ = order_;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    return persistentIndexList();
}

void TVSTGridModel::EndReorder(const QModelIndexList& before) {
    for (size_t r = 0; r < order_.size(); ++r) rowOf_[size_t(order_[r])] = int(r);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before) after.push_back(IndexOf(NodeOf(i), i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TVSTGridModel::ChecksChanged() {
    if (roots_.empty()) return;
    emit dataChanged(index(0, 0), index(int(roots_.size()) - 1, 0), {Qt::CheckStateRole});
}

// ---- footer model --------------------------------------------------------------

// Owned by the grid, as the rows' model is.
TVSTFooterModel::TVSTFooterModel(TVSTGridViewer* grid) : QAbstractTableModel(grid), grid_(grid) {}

void TVSTFooterModel::Rebuild(bool hasRow) {
    beginResetModel();
    hasRow_ = hasRow;
    columns_ = grid_->Columns().Count();
    endResetModel();
}

void TVSTFooterModel::ValuesChanged() {
    if (hasRow_ && columns_ > 0) emit dataChanged(index(0, 0), index(0, columns_ - 1), {Qt::DisplayRole});
}

int TVSTFooterModel::rowCount(const QModelIndex& parent) const { return parent.isValid() || !hasRow_ ? 0 : 1; }
int TVSTFooterModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : std::max(columns_, 1); }

QVariant TVSTFooterModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) {
        const auto& values = grid_->FooterValues();
        return size_t(index.column()) < values.size() ? QString::fromStdString(values[size_t(index.column())]) : QString();
    }
    if (role == Qt::TextAlignmentRole)
        if (const TVSTColumn* c = grid_->Columns().GetItem(index.column()))
            return int(QtAlignment(c->GetFooterColumn()->Alignment));
    return {};
}

}  // namespace kv
