// The virtual models behind a grid. TVSTGridModel's rows are nodes that
// point to items: root row r shows the item at Order()[r], child rows come
// from the view's tree-mode callbacks on first need. Cell texts are asked
// for only in data(), that is, only for the cells a view paints. A sort
// permutes Order() and keeps the items where they are. TVSTFooterModel is
// the footer's one row of texts.
#pragma once

#include <QAbstractItemModel>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "f_VstColumns.h"

namespace kv {

class TVSTGridViewer;

// A row's node: plain data, so a load of many rows makes and frees its
// roots as one block. A node's children stand in a block of the model's.
// Its place in its block is its index: a root's the item's, a child's the
// row under its parent. 32 bytes, a load's largest block.
struct TVSTNode {
    TVSTItem Item = nullptr;
    TVSTNode* Parent = nullptr;
    TVSTNode* Children = nullptr;  // ChildCount of them, once counted
    int ChildCount = 0;
    Qt::CheckState Check : 8 = Qt::Unchecked;
    bool Initialized = false, HasChildren = false, ChildrenCounted = false;
};
static_assert(sizeof(TVSTNode) == 32);

class TVSTGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TVSTGridModel(TVSTGridViewer* grid);

    // One root row per item, in item order.
    void Load(int rootCount);
    void Clear() { Load(0); }
    int RootCount() const { return int(roots_.size()); }
    TVSTNode* NodeOf(const QModelIndex& index) const;
    // The node's item, after its first initialisation.
    TVSTItem ItemOf(const QModelIndex& index) const;
    int LevelOf(const QModelIndex& index) const;
    QModelIndex RootIndex(int row, int column = 0) const;
    // The item of the root node of an item index, as ItemOf its row gives it.
    TVSTItem RootItem(int itemIndex) const;
    // The display row of the root node of an item index.
    int RowOfRoot(int itemIndex) const { return rowOf_.empty() ? itemIndex : rowOf_[size_t(itemIndex)]; }
    std::vector<TVSTNode>& Roots() { return roots_; }
    // Reorders the root rows by less (over item indexes), keeping persistent
    // indexes; a stable sort, so rows less holds equal keep their order.
    template <class Less>
    void SortRoots(Less&& less) {
        const QModelIndexList before = BeginReorder();
        std::stable_sort(order_.begin(), order_.end(), less);
        EndReorder(before);
    }
    // Tells the views that the check column of every row changed.
    void ChecksChanged();
    // The header changed: captions and column count.
    void ColumnsChanged();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The header sheet's left and right padding with the frame lines.
    static constexpr int kHeaderPadding = 10;
    // The text of a cell, as painted.
    std::string CellText(const QModelIndex& index) const;
    // While a tree draws the row of index, the row's texts are asked of the
    // view at once (OnGetRowTexts) and its cells take theirs from them.
    void HoldRow(const QModelIndex& index);
    void ReleaseRow();

private:
    QString HeaderCaption(int section, const std::string& caption) const;
    void Init(TVSTNode* node) const;
    // A root's item index, a child's row under its parent.
    int PlaceOf(const TVSTNode* node) const {
        return int(node - (node->Parent ? node->Parent->Children : roots_.data()));
    }
    void CountChildren(TVSTNode* node) const;
    QModelIndex IndexOf(TVSTNode* node, int column) const;
    QModelIndexList BeginReorder();
    void EndReorder(const QModelIndexList& before);

    TVSTGridViewer* grid_;
    mutable std::vector<TVSTNode> roots_;
    mutable std::vector<std::unique_ptr<TVSTNode[]>> childBlocks_;
    // The item index of each row and the row of each item; both empty while
    // the rows are in item order (until the first sort).
    std::vector<int> order_, rowOf_;
    int columns_ = 0;
    // The row being drawn, and its texts once the first cell asked.
    const TVSTNode* heldRow_ = nullptr;
    mutable bool heldRead_ = false;
    mutable std::vector<std::string> heldTexts_;
};

class TVSTFooterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TVSTFooterModel(TVSTGridViewer* grid);
    // One row, or none when hasRow is false.
    void Rebuild(bool hasRow);
    void ValuesChanged();
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    TVSTGridViewer* grid_;
    bool hasRow_ = false;
    int columns_ = 0;
};

Qt::Alignment QtAlignment(uint8_t alignment);

}  // namespace kv
