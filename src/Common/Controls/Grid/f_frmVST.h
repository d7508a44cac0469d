// The frame every list grid stands on: the main grid above a one-row
// totals grid, a select-all box over the first header cell, and two range
// bars of its own in place of the grids' scroll bars. It decides when each
// bar shows (TVSTFrameLogic), keeps the bars and both grids' offsets in
// step (the totals row scrolls sideways with the main grid), and starts
// cell editing on $070A. The grids' models belong to the grid's owner.
#pragma once

#include <QCheckBox>
#include <QScrollBar>
#include <QTreeView>
#include <functional>

#include "f_VSTFrameLogic.h"
#include "f_ViewMessages.h"
#include "morvPanel.h"

namespace kv {

// A grid of the frame: its cell editor can be ended from outside.
class TVSTTree : public QTreeView {
    Q_OBJECT
public:
    // With the header a tree makes, one whose height, once fixed, is its size hint.
    explicit TVSTTree(QWidget* parent = nullptr);
    ~TVSTTree() override;
    using QTreeView::edit;
    bool IsEditing() const { return state() == EditingState; }
    // Keeps the edited value and closes the editor.
    void EndEditNode();

signals:
    // An editor opened on the cell; the one open closed.
    void EditorOpened(const QModelIndex& index);
    void EditorClosed();

protected:
    // A grid's model gives a drawn row's texts at once.
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

// To the frame: edit the cell (WParam the row, LParam the column).
inline constexpr uint32_t WM_VSTEDITCELL = 0x070A;
// To the frame: lay it out again after a resize.
inline constexpr uint32_t WM_VSTRELAYOUT = 0x070C;

class TVSTFrame : public QWidget {
    Q_OBJECT
public:
    // imageFolder holds "MulSelect1.png" and "MulSelect2.png"; empty: the
    // installation's AppModules/ARUKHD/image/Tradition/.
    explicit TVSTFrame(QWidget* parent = nullptr, const QString& imageFolder = {});

    TVSTTree* vstMain() const { return main_; }
    QTreeView* vstFooter() const { return footer_; }
    QCheckBox* chkSelectAll() const { return selectAll_; }
    QScrollBar* RangeBar1() const { return bar1_; }
    QScrollBar* RangeBar2() const { return bar2_; }
    TMorvPanel* VBarPanel() const { return vbarPanel_; }
    TMorvPanel* VBarBottomPanel() const { return vbarBottom_; }

    void UpdateScrollBars();
    // Empties the main grid and unchecks the select-all box.
    void ClearGrid();
    void SetSelectAllVisible(bool visible, TColor color);
    float GetHorzPosition() const { return float(bar2_->value()); }
    // Only while the horizontal bar shows.
    void SetHorzPosition(float position);
    void CalcContentSize();
    int ShownColumnsWidth() const;
    void ArrangeHorzBar();
    void ArrangeVertBar();

    // The footer's height; 0 hides it.
    void SetFooterHeight(int height);
    int FooterHeight() const { return footer_->isHidden() ? 0 : footerHeight_; }
    // The row height the content size is counted in.
    void SetNodeHeight(int height) { nodeHeight_ = height; }
    int NodeHeight() const { return nodeHeight_; }

    int ContentWidth() const { return logic_.ContentWidth; }
    int ContentHeight() const { return logic_.ContentHeight; }
    const TVSTFrameLogic& Logic() const { return logic_; }
    // True while no row of the main tree can have children (every row's
    // flags say so): the rows are counted without asking each whether it
    // is expanded. Unset: asked.
    std::function<bool()> RowsNeverHaveChildren;
    bool FirstColumnCentred() const { return firstCentred_; }
    static constexpr int kDefaultNodeHeight = 20;
    static constexpr int kHeaderHeight = 36;
    static constexpr int kFooterHeight = 36;

signals:
    void BeforeSelectAll(QObject* sender);
    void AfterSelectAll(QObject* sender);

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Relayout();
    void Post(uint32_t msg, intptr_t wparam = 0, intptr_t lparam = 0);
    TVSTFrameMetrics Metrics() const;
    void ApplyBars();
    void RangeBar1Change();
    void RangeBar2Change();
    void MainScrolled();
    void FooterScrolled();
    void MainColumnResized(int index, int oldSize, int newSize);
    void SelectAllClick();
    int CountRows(const QModelIndex& parent) const;
    void EndEdit();
    bool MainWheel();
    void FooterWheel();
    void LoadPictures(const QString& folder);

    TVSTFrameLogic logic_;
    TVSTTree* main_ = nullptr;
    QTreeView* footer_ = nullptr;
    QCheckBox* selectAll_ = nullptr;
    QScrollBar *bar1_ = nullptr, *bar2_ = nullptr;
    TMorvPanel *vbarPanel_ = nullptr, *vbarTop_ = nullptr, *vbarBottom_ = nullptr, *panel4_ = nullptr,
               *panel1_ = nullptr, *rule_ = nullptr;
    int footerHeight_ = kFooterHeight, nodeHeight_ = kDefaultNodeHeight;
    bool barChanging_ = false, wheelSyncing_ = false, firstCentred_ = false, relayoutPending_ = false;
};

}  // namespace kv
