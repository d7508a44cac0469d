// The grid facade of every list view. TVSTGridViewer drives the grid frame
// (TVSTFrame: the main tree, the one-row footer, the select-all box and
// the range bars) through a virtual model whose rows are item pointers:
// a cell's text is asked for (TVSTEvents::OnGetText, else the value reader)
// only when the cell is painted, a header sort reorders a row index and
// never the items, and leading fixed columns stay put while the rest
// scrolls. The footer shows TVSTDataSummary over all items.
//
// How a view builds a grid:
//   1. TVSTGridViewer grid(panel);
//   2. TVstUtils::InitVst(&grid, checkBoxes, footer)   (f_VSTPublic.h)
//   3. switches: SetEditable, Options().SetSortable, SetPropValueObject
//      (TBusinessValueObject for records of a business module);
//   4. callbacks: the slots of Events();
//   5. columns: Columns().Clear(), then TVstUtils::InitVstHeader(FromFile)
//      or Columns().Add() with the setters; footer settings; BuildColumns();
//   6. data: BeginUpdate(); Items() = rows; LoadData(); EndUpdate();
//   7. after items changed in place: Refresh().
// A fixed footer text is a SumType 4 column whose display format is
// literal ("合计"); in "记录数：0" the digit shows the row count.
#pragma once

#include <QObject>
#include <QStyleOptionViewItem>
#include <functional>
#include <memory>
#include <vector>

#include "f_VstColumns.h"
#include "f_VstEditLink.h"
#include "f_frmVST.h"

namespace kv {

class TVSTGridViewer;
class TVSTGridModel;
class TVSTFooterModel;
class TVSTGridDelegate;
class TVSTFixedColumns;

// The view's callbacks; each is unset until the view sets it.
struct TVSTEvents {
    // A row was clicked or double-clicked: (item, level).
    std::function<void(TVSTItem, int)> OnClick, OnDblClick;
    // The view supplies the cell editor: (item, column, link); nil: no editing.
    std::function<void(TVSTItem, int, std::unique_ptr<TVSTEditLink>&)> OnCreateEditor;
    // (item, column, allowed)
    std::function<void(TVSTItem, int, bool&)> OnEditing;
    // Every cell text: (parent item or nil, item, level, column, text).
    std::function<void(TVSTItem, TVSTItem, int, int, std::string&)> OnGetText;
    // With OnGetText, the texts of a row the grid draws, asked at once:
    // (parent item or nil, item, level, texts), each column's the text
    // OnGetText gives; a column past the texts asks OnGetText.
    std::function<void(TVSTItem, TVSTItem, int, std::vector<std::string>&)> OnGetRowTexts;
    // Tree mode: (parent item or nil, item, child count).
    std::function<void(TVSTItem, TVSTItem, int&)> OnInitChildren;
    // Tree mode: (parent item or nil, item, level, row under the parent, has children).
    std::function<void(TVSTItem, TVSTItem&, int, int, bool&)> OnInitNode;
    // Replaces the rule that a checked row becomes selected.
    std::function<void(const QModelIndex&)> OnChecked;
    // Replaces the looks' text fonts and colours: (item or nil in the footer, column, option).
    std::function<void(TVSTItem, int, QStyleOptionViewItem&)> OnPaintText;
    // Selection or check state changed in a check-box grid.
    std::function<void(TVSTItem)> OnChangeItem;
    // SortType 2: (value 1, value 2, field name trimmed in upper case, result).
    std::function<void(const TVariant&, const TVariant&, const std::string&, int&)> OnCompare;
    TVSTFooterValueEvent OnFooterValue;
    // A header click asked for a new order; the view reorders Items and reloads.
    std::function<void(TVSTColumn*, bool)> OnSort;
    // A cell edit ended with a text: (item, column, text). Unset: the value
    // reader writes the text into the column's field.
    std::function<void(TVSTItem, int, const std::string&)> OnNewText;

    void SetOnClick(std::function<void(TVSTItem, int)> f) { OnClick = std::move(f); }
    void SetOnDblClick(std::function<void(TVSTItem, int)> f) { OnDblClick = std::move(f); }
    void SetOnCreateEditor(decltype(OnCreateEditor) f) { OnCreateEditor = std::move(f); }
    void SetOnEditing(decltype(OnEditing) f) { OnEditing = std::move(f); }
    void SetOnGetText(decltype(OnGetText) f) { OnGetText = std::move(f); }
    void SetOnGetRowTexts(decltype(OnGetRowTexts) f) { OnGetRowTexts = std::move(f); }
    void SetOnInitChildren(decltype(OnInitChildren) f) { OnInitChildren = std::move(f); }
    void SetOnInitNode(decltype(OnInitNode) f) { OnInitNode = std::move(f); }
    void SetOnChecked(decltype(OnChecked) f) { OnChecked = std::move(f); }
    void SetOnPaintText(decltype(OnPaintText) f) { OnPaintText = std::move(f); }
};

class TVSTFuncOptions {
public:
    explicit TVSTFuncOptions(TVSTGridViewer* grid);
    bool ShowCheckBox = false, ShowFooter = true, ShowGridLines = true, ShowTreeLines = false, Sortable = true,
         ShowSelectAll = false;
    int SavedFooterHeight = TVSTFrame::kFooterHeight;

    void SetShowCheckBox(bool v);
    void SetShowFooter(bool v);
    void SetShowGridLines(bool v);
    void SetShowTreeLines(bool v);
    void SetSortable(bool v);
    // Only while ShowCheckBox.
    void SetShowSelectAll(bool v);

private:
    TVSTGridViewer* grid_;
};

class TVSTColors {
public:
    explicit TVSTColors(TVSTGridViewer* grid) : grid_(grid) {}
    TColor HeaderColor = clBtnFace, FooterColor = 0xFFFBF0, GridLineColor = 0xD8D3D1;
    void SetHeaderColor(TColor v);
    void SetFooterColor(TColor v);
    void SetGridLineColor(TColor v);

private:
    TVSTGridViewer* grid_;
};

// Walks the root rows of the main tree, moving the focus.
class TVSTIteator {
public:
    explicit TVSTIteator(TVSTGridViewer* grid) : grid_(grid) {}
    void First();
    TVSTItem GetCurrentItem() const;
    // True when a further row follows (precedes); false without moving at the end.
    bool Next();
    bool Prior();

private:
    bool Step(int delta);
    TVSTGridViewer* grid_;
};

// The main-tree part: what the facade keeps of the tree.
struct TVSTMainViewer {
    int FixedCount = 0;
    std::string SortField;  // of the last header-click sort
    bool SortAscending = true;
    bool DrawHeaderLines = false;
    int SortColumn = -1;
    TVSTItemList SelectedItems, CheckedItems;
    QPersistentModelIndex BookmarkNode;
};

class TVSTGridViewer : public QObject {
    Q_OBJECT
public:
    // Raises "AParent can not nil!" without a host.
    explicit TVSTGridViewer(QWidget* host);
    ~TVSTGridViewer() override;

    TVSTFrame* Frame() const { return frame_.get(); }
    QWidget* Parent() const { return host_; }
    TVSTTree* vstMain() const { return frame_->vstMain(); }
    QTreeView* vstFooter() const { return frame_->vstFooter(); }
    TVSTItemList& Items() { return items_; }
    // References that keep the listed rows alive while they are listed, for
    // a caller whose own list may let go of them first (a reload behind a
    // progress that lets the grid paint).
    std::vector<IPtr<IBusinessObject>>& HeldItems() { return held_; }
    TVSTColumns& Columns() { return columns_; }
    TVSTEvents& Events() { return events_; }
    TVSTColors& Colors() { return colors_; }
    TVSTFuncOptions& Options() { return options_; }
    TVSTIteator& Iterator() { return iterator_; }
    TVSTMainViewer& MainViewer() { return main_; }
    const TVSTDataSummary& Summary() const { return summary_; }
    const std::vector<std::string>& FooterValues() const { return footerValues_; }
    IPropValueObject* PropValueObject() const { return reader_.get(); }
    bool Editable() const { return editable_; }
    int Style() const { return style_; }
    TVSTGridModel* Model() const { return model_; }

    void BuildColumns();
    // Empties the rows (the item list stays) and unchecks the select-all box.
    void BeginUpdate();
    void EndUpdate();
    void LoadData();
    // Widens each shown column to its caption and to the texts of its first
    // rows (LoadData does it), so no number or caption is clipped.
    void FitColumnsToTexts();
    void Refresh(bool updateScrollBars = false);
    TVSTItem GetFocusedItem() const;
    const TVSTItemList& GetSelectedItems();
    const TVSTItemList& GetCheckedItems();
    TVSTColumn* GetFocusedColumn() const;
    std::string GetBookmark();
    void GotoBookmark();
    void SetEditable(bool v);
    // 2, 3 or 4; other values do nothing.
    void SetStyle(int style);
    void SetPropValueObject(IPropValueObject* reader);
    int GetRowHeight() const;
    void SetRowHeight(int v);
    int GetHeaderHeight() const;
    void SetHeaderHeight(int v);
    void SetFooterHeight(int v);
    void SetAutoSizeColumn(int index);
    void SetAutoSizeColumnByName(const std::string& fieldName);
    bool EndEdit();
    void SetSelectAllChecked(bool v);
    int GetDataSetAndColInfo(std::string& sortField, bool& ascending);

    // The item of a row of the main tree; nil for none.
    TVSTItem ItemOf(const QModelIndex& index) const;
    int LevelOf(const QModelIndex& index) const;
    // A header click on a column, as the mouse gives it.
    void HeaderClick(int column);
    // Every root row checked, as Ctrl+A does.
    void CheckAll();

private:
    friend class TVSTFuncOptions;
    friend class TVSTColors;
    friend class TVSTGridModel;
    void ApplyLook();
    // The look's font and sheet on a tree's header.
    void ApplyHeaderLook(QTreeView* tree);
    void ApplyCheckBoxes();
    void ApplySelectAll();
    void BuildHeader(QTreeView* tree, bool footer);
    // The overlays of the fixed columns, made when a column is first fixed.
    void MakeFixedColumns();
    void Summarize();
    void SortRows(int column, bool ascending);
    void SelectionChanged();
    void RowChecked(const QModelIndex& index);
    void Clicked(const QModelIndex& index);
    void DoubleClicked(const QModelIndex& index);
    bool eventFilter(QObject* watched, QEvent* e) override;
    std::unique_ptr<TVSTEditLink> LinkFor(const QModelIndex& index);

    QWidget* host_;
    std::vector<IPtr<IBusinessObject>> held_;  // outlives the frame that paints them
    std::unique_ptr<TVSTFrame> frame_;
    TVSTMainViewer main_;
    TVSTItemList items_;
    TVSTColumns columns_;
    TVSTIteator iterator_{this};
    TVSTEvents events_;
    TVSTColors colors_{this};
    TVSTFuncOptions options_{this};
    TVSTDataSummary summary_;
    IPtr<IPropValueObject> reader_;
    std::vector<std::string> footerValues_;
    TVSTGridModel* model_ = nullptr;
    TVSTFooterModel* footerModel_ = nullptr;
    TVSTGridDelegate *mainDelegate_ = nullptr, *footerDelegate_ = nullptr;
    TVSTFixedColumns *fixedMain_ = nullptr, *fixedFooter_ = nullptr;
    bool editable_ = false, bulkCheck_ = false, syncing_ = false;
    int style_ = 1, rowHeight_ = TVSTFrame::kDefaultNodeHeight, footerHeight_ = TVSTFrame::kFooterHeight;
    int updateDepth_ = 0;
};

}  // namespace kv
