#include "f_VstGridView.h"

#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "f_KitFont.h"
#include "f_SysUtils.h"
#include "f_VstFixedColumns.h"
#include "f_VstGridLooks.h"
#include "f_VstGridModel.h"

namespace kv {
namespace {

// The grid's default editor: the cell's text read-only, for copying; a
// double-click in it is a double-click on the row.
class TVSTReadOnlyEditLink : public TVSTEditLink {
public:
    explicit TVSTReadOnlyEditLink(std::function<void()> onDblClick) : onDblClick_(std::move(onDblClick)) {}

    bool PrepareEdit(TVSTTree* tree, const QModelIndex& index) override {
        Bind(tree, index);
        auto* edit = new QLineEdit(tree->viewport());
        edit->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
        edit->setReadOnly(true);
        edit->setFrame(false);
        edit->setText(CellText());
        edit->hide();
        edit->installEventFilter(this);
        SetControl(edit);
        return true;
    }
    bool EndEdit() override {
        MarkEnded();
        HideControl();
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonDblClick && onDblClick_) onDblClick_();
        return TVSTEditLink::eventFilter(watched, e);
    }

private:
    std::function<void()> onDblClick_;
};

int CaptionMinWidth(const QTreeView* tree, const std::string& caption) {
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    return std::max(0, QFontMetrics(tree->header()->font()).horizontalAdvance(QString::fromStdString(caption)) +
                           2 * margin + 4);
}

// A cell's text fits its column with the room the grid's cells draw
// around their texts (the padding of the look and the sort mark).
constexpr int kCellPadding = 24;
// The rows whose texts the columns are fitted to: about a screen of them,
// so a large company's list reads no more at its load.
constexpr int kFittedRows = 50;

// The row of a root index path, for ordering selected rows as the tree shows them.
std::vector<int> PathOf(QModelIndex i) {
    std::vector<int> path;
    for (; i.isValid(); i = i.parent()) path.insert(path.begin(), i.row());
    return path;
}

}  // namespace

// ---- options and colours ------------------------------------------------------------

TVSTFuncOptions::TVSTFuncOptions(TVSTGridViewer* grid) : grid_(grid) {}

void TVSTFuncOptions::SetShowCheckBox(bool v) {
    ShowCheckBox = v;
    grid_->ApplyCheckBoxes();
}

void TVSTFuncOptions::SetShowFooter(bool v) {
    ShowFooter = v;
    grid_->Frame()->SetFooterHeight(v ? SavedFooterHeight : 0);
}

void TVSTFuncOptions::SetShowGridLines(bool v) {
    ShowGridLines = v;
    grid_->vstMain()->viewport()->update();
}

void TVSTFuncOptions::SetShowTreeLines(bool v) {
    ShowTreeLines = v;
    grid_->vstMain()->setRootIsDecorated(v);
    grid_->vstMain()->setItemsExpandable(v);
    grid_->vstMain()->setIndentation(v ? 18 : 0);
}

void TVSTFuncOptions::SetSortable(bool v) {
    Sortable = v;
    grid_->vstMain()->header()->setSectionsClickable(v);
}

void TVSTFuncOptions::SetShowSelectAll(bool v) {
    if (!ShowCheckBox) return;
    ShowSelectAll = v;
    grid_->ApplySelectAll();
}

void TVSTColors::SetHeaderColor(TColor v) {
    HeaderColor = v;
    grid_->ApplyLook();
    grid_->ApplySelectAll();
}

void TVSTColors::SetFooterColor(TColor v) {
    FooterColor = v;
    grid_->vstFooter()->viewport()->update();
}

void TVSTColors::SetGridLineColor(TColor v) {
    GridLineColor = v;
    grid_->vstMain()->viewport()->update();
}

// ---- iterator -------------------------------------------------------------------------

void TVSTIteator::First() {
    TVSTTree* tree = grid_->vstMain();
    if (grid_->Model()->RootCount() == 0) return;
    const QModelIndex first = grid_->Model()->RootIndex(0);
    tree->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tree->setFocus();
}

TVSTItem TVSTIteator::GetCurrentItem() const { return grid_->GetFocusedItem(); }

bool TVSTIteator::Step(int delta) {
    TVSTTree* tree = grid_->vstMain();
    const QModelIndex current = tree->currentIndex();
    if (!current.isValid()) {
        First();
        return grid_->Model()->RootCount() > 0;
    }
    const QModelIndex next = current.sibling(current.row() + delta, 0);
    if (!next.isValid()) return false;
    tree->selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tree->setFocus();
    return next.sibling(next.row() + delta, 0).isValid();
}

bool TVSTIteator::Next() { return Step(1); }
bool TVSTIteator::Prior() { return Step(-1); }

// ---- grid -------------------------------------------------------------------------------

TVSTGridViewer::TVSTGridViewer(QWidget* host) : host_(host) {
    if (!host) throw Exception("AParent can not nil!");
    frame_ = std::make_unique<TVSTFrame>(nullptr);
    reader_ = IPtr<IPropValueObject>::Adopt(new TPropValueObject);
    TVSTTree* tree = vstMain();
    model_ = new TVSTGridModel(this);
    footerModel_ = new TVSTFooterModel(this);
    mainDelegate_ = new TVSTGridDelegate(this, tree, false, tree);
    footerDelegate_ = new TVSTGridDelegate(this, tree, true, vstFooter());
    mainDelegate_->SetLinkFactory([this](const QModelIndex& i) { return LinkFor(i); });
    tree->setItemDelegate(mainDelegate_);
    tree->setModel(model_);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setIndentation(0);
    tree->viewport()->setMouseTracking(true);
    vstFooter()->setItemDelegate(footerDelegate_);
    vstFooter()->setModel(footerModel_);
    connect(tree->header(), &QHeaderView::sectionClicked, this, &TVSTGridViewer::HeaderClick);
    connect(tree, &QTreeView::clicked, this, &TVSTGridViewer::Clicked);
    connect(tree, &QTreeView::doubleClicked, this, &TVSTGridViewer::DoubleClicked);
    connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TVSTGridViewer::SelectionChanged);
    connect(frame_.get(), &TVSTFrame::BeforeSelectAll, this, [this] { bulkCheck_ = true; });
    connect(frame_.get(), &TVSTFrame::AfterSelectAll, this, [this] {
        bulkCheck_ = false;
        if (Frame()->chkSelectAll()->isChecked()) vstMain()->selectAll();
        else vstMain()->clearSelection();
        SelectionChanged();
    });
    tree->installEventFilter(this);
    tree->viewport()->installEventFilter(this);
    host_->installEventFilter(this);
    // As the model's flags give it: only the node callback gives a row children.
    frame_->RowsNeverHaveChildren = [this] { return !events_.OnInitNode; };
    options_.SavedFooterHeight = Frame()->FooterHeight();
    options_.SetSortable(true);
    ApplyLook();
}

TVSTGridViewer::~TVSTGridViewer() {
    host_->removeEventFilter(this);
    frame_.reset();
}

TVSTItem TVSTGridViewer::ItemOf(const QModelIndex& index) const { return model_->ItemOf(index); }
int TVSTGridViewer::LevelOf(const QModelIndex& index) const { return model_->LevelOf(index); }

// ---- columns -----------------------------------------------------------------------------

// Most grids fix no column: their overlays are not made (two trees, their
// headers and delegates, and their looks at every load).
void TVSTGridViewer::MakeFixedColumns() {
    if (fixedMain_) return;
    TVSTTree* tree = vstMain();
    // The overlays paint with delegates of their own: editors belong to the main tree.
    auto* mainDelegate = new TVSTGridDelegate(this, tree, false, tree);
    auto* footerDelegate = new TVSTGridDelegate(this, tree, true, vstFooter());
    mainDelegate->SetRowHeight(rowHeight_);
    footerDelegate->SetRowHeight(footerHeight_);
    fixedMain_ = new TVSTFixedColumns(tree, mainDelegate);
    fixedFooter_ = new TVSTFixedColumns(vstFooter(), footerDelegate);
    fixedMain_->Attach();
    fixedFooter_->Attach();
    connect(fixedMain_->View()->header(), &QHeaderView::sectionClicked, this, &TVSTGridViewer::HeaderClick);
    connect(fixedMain_, &TVSTFixedColumns::clicked, this, &TVSTGridViewer::Clicked);
    connect(fixedMain_, &TVSTFixedColumns::doubleClicked, this, &TVSTGridViewer::DoubleClicked);
    fixedMain_->View()->viewport()->installEventFilter(this);
    ApplyHeaderLook(fixedMain_->View());
}

void TVSTGridViewer::BuildHeader(QTreeView* tree, bool footer) {
    QHeaderView* h = tree->header();
    bool allHidden = true;
    for (int i = 0; i < columns_.Count(); ++i) {
        TVSTColumn* c = columns_.GetItem(i);
        h->resizeSection(i, std::max(0, c->Width));
        tree->setColumnHidden(i, !c->Visible);
        allHidden = allHidden && !c->Visible;
        if (!footer) c->GetFooterColumn()->MinWidth = CaptionMinWidth(tree, c->Caption);
    }
    if (footer) h->setSectionsClickable(false);
    tree->setHeaderHidden(footer || allHidden || columns_.Count() == 0);
}

void TVSTGridViewer::BuildColumns() {
    BeginUpdate();
    try {
        main_.FixedCount = 0;
        bool run = true, anyVisible = false;
        for (int i = 0; i < columns_.Count(); ++i) {
            run = run && columns_.GetItem(i)->Fixed;
            if (run) ++main_.FixedCount;
            anyVisible = anyVisible || columns_.GetItem(i)->Visible;
        }
        model_->ColumnsChanged();
        BuildHeader(vstMain(), false);
        footerModel_->Rebuild(anyVisible);
        BuildHeader(vstFooter(), true);
        if (main_.FixedCount > 0) MakeFixedColumns();
        if (fixedMain_) {
            fixedMain_->SetCount(main_.FixedCount);
            fixedFooter_->SetCount(main_.FixedCount);
        }
        if (anyVisible) LoadData();
        else model_->Clear();
        ApplySelectAll();
        frame_->setParent(host_);
        frame_->setGeometry(host_->rect());
        frame_->show();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// ---- data ----------------------------------------------------------------------------------

void TVSTGridViewer::BeginUpdate() {
    if (updateDepth_++ == 0) {
        vstMain()->setUpdatesEnabled(false);
        vstFooter()->setUpdatesEnabled(false);
    }
    model_->Clear();
    frame_->ClearGrid();
}

void TVSTGridViewer::EndUpdate() {
    if (updateDepth_ > 0 && --updateDepth_ == 0) {
        vstMain()->setUpdatesEnabled(true);
        vstFooter()->setUpdatesEnabled(true);
    }
}

void TVSTGridViewer::LoadData() {
    bool anyVisible = false;
    for (int i = 0; i < columns_.Count(); ++i) anyVisible = anyVisible || columns_.GetItem(i)->Visible;
    vstMain()->setHeaderHidden(!anyVisible);
    model_->Load(int(items_.size()));
    FitColumnsToTexts();
    if (items_.empty()) frame_->chkSelectAll()->setChecked(false);
    if (options_.ShowFooter) Summarize();
    if (fixedMain_) fixedMain_->Sync();
    frame_->UpdateScrollBars();
}

void TVSTGridViewer::FitColumnsToTexts() {
    QTreeView* tree = vstMain();
    QAbstractItemModel* m = tree->model();
    QHeaderView* h = tree->header();
    if (!m) return;
    const QFontMetrics cells(tree->font()), captions(h->font());
    const int rows = std::min(m->rowCount(), kFittedRows);
    // A text met again (a department, a kind, a month, a column shown
    // twice) is measured once.
    QHash<QString, int> widths;
    const auto widthOf = [&cells, &widths](const QString& text) {
        auto at = widths.constFind(text);
        if (at == widths.constEnd()) at = widths.insert(text, cells.horizontalAdvance(text));
        return *at;
    };
    for (int c = 0; c < columns_.Count() && c < h->count(); ++c) {
        if (h->isSectionHidden(c) || h->sectionResizeMode(c) == QHeaderView::Stretch || !columns_.GetItem(c)->FitsTexts)
            continue;
        int wanted = captions.horizontalAdvance(QString::fromStdString(columns_.GetItem(c)->Caption)) + kCellPadding;
        for (int r = 0; r < rows; ++r)
            wanted = std::max(wanted, widthOf(m->index(r, c).data(Qt::DisplayRole).toString()) + kCellPadding);
        // Only wider: the layout's width stays the least a column gets.
        if (wanted > h->sectionSize(c)) h->resizeSection(c, wanted);
    }
}

void TVSTGridViewer::Refresh(bool updateScrollBars) {
    vstMain()->viewport()->update();
    if (fixedMain_) fixedMain_->View()->viewport()->update();
    if (options_.ShowFooter) Summarize();
    vstFooter()->viewport()->update();
    if (updateScrollBars) frame_->UpdateScrollBars();
}

void TVSTGridViewer::Summarize() {
    footerValues_ = summary_.Summarize(items_, columns_, reader_.get(), events_.OnFooterValue);
    footerModel_->ValuesChanged();
}

// ---- rows ------------------------------------------------------------------------------------

TVSTItem TVSTGridViewer::GetFocusedItem() const { return ItemOf(vstMain()->currentIndex()); }

const TVSTItemList& TVSTGridViewer::GetSelectedItems() {
    QModelIndexList rows = vstMain()->selectionModel()->selectedRows(0);
    std::vector<std::pair<std::vector<int>, QModelIndex>> ordered;
    ordered.reserve(size_t(rows.size()));
    for (const QModelIndex& i : rows) ordered.emplace_back(PathOf(i), i);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    main_.SelectedItems.clear();
    for (const auto& [path, index] : ordered)
        if (TVSTItem item = ItemOf(index)) main_.SelectedItems.push_back(item);
    return main_.SelectedItems;
}

const TVSTItemList& TVSTGridViewer::GetCheckedItems() {
    main_.CheckedItems.clear();
    if (!options_.ShowCheckBox) return main_.CheckedItems;
    for (int r = 0; r < model_->RootCount(); ++r) {
        const QModelIndex i = model_->RootIndex(r);
        if (model_->NodeOf(i)->Check == Qt::Checked)
            if (TVSTItem item = ItemOf(i)) main_.CheckedItems.push_back(item);
    }
    return main_.CheckedItems;
}

TVSTColumn* TVSTGridViewer::GetFocusedColumn() const {
    const QModelIndex i = vstMain()->currentIndex();
    return i.isValid() ? columns_.GetItem(i.column()) : nullptr;
}

std::string TVSTGridViewer::GetBookmark() {
    QModelIndexList rows = vstMain()->selectionModel()->selectedRows(0);
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return PathOf(a) < PathOf(b); });
    main_.BookmarkNode = rows.isEmpty() ? QPersistentModelIndex() : QPersistentModelIndex(rows.first());
    return "Bookmark";
}

void TVSTGridViewer::GotoBookmark() {
    if (!main_.BookmarkNode.isValid()) return;
    const QModelIndex row = main_.BookmarkNode;
    QItemSelectionModel* selection = vstMain()->selectionModel();
    const bool blocked = selection->blockSignals(true);
    try {
        selection->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        vstMain()->scrollTo(row);
        vstMain()->setFocus();
        if (options_.ShowCheckBox) model_->NodeOf(row)->Check = Qt::Checked;
    } catch (...) {
        selection->blockSignals(blocked);
        throw;
    }
    selection->blockSignals(blocked);
    vstMain()->viewport()->update();
}

// ---- switches ---------------------------------------------------------------------------------

void TVSTGridViewer::SetEditable(bool v) {
    editable_ = v;
    vstMain()->viewport()->update();
}

void TVSTGridViewer::SetStyle(int style) {
    if (style < 2 || style > 4) return;
    style_ = style;
    main_.DrawHeaderLines = style == 4;
    const TVSTLook& look = LookOf(style);
    colors_.HeaderColor = look.HeaderColor;
    colors_.FooterColor = look.FooterColor;
    colors_.GridLineColor = look.GridLineColor;
    SetHeaderHeight(look.HeaderHeight);
    SetRowHeight(look.RowHeight);
    SetFooterHeight(look.FooterHeight);
    ApplyLook();
}

void TVSTGridViewer::ApplyLook() {
    ApplyHeaderLook(vstMain());
    if (fixedMain_) {
        ApplyHeaderLook(fixedMain_->View());
        fixedMain_->Sync();
    }
}

void TVSTGridViewer::ApplyHeaderLook(QTreeView* tree) {
    QFont headerFont = KitFont();
    if (const int pt = LookOf(style_).HeaderPointSize) headerFont.setPointSize(pt);
    tree->header()->setFont(headerFont);
    tree->header()->setStyleSheet(HeaderSheet(colors_.HeaderColor, colors_.GridLineColor, main_.DrawHeaderLines));
}

void TVSTGridViewer::ApplyCheckBoxes() {
    model_->ChecksChanged();
    vstMain()->viewport()->update();
}

void TVSTGridViewer::ApplySelectAll() {
    frame_->SetSelectAllVisible(options_.ShowCheckBox && options_.ShowSelectAll, colors_.HeaderColor);
}

void TVSTGridViewer::SetPropValueObject(IPropValueObject* reader) { reader_ = reader; }

int TVSTGridViewer::GetRowHeight() const { return rowHeight_; }

void TVSTGridViewer::SetRowHeight(int v) {
    rowHeight_ = v;
    mainDelegate_->SetRowHeight(v);
    frame_->SetNodeHeight(v);
    vstMain()->doItemsLayout();
    if (!fixedMain_) return;
    if (auto* d = qobject_cast<TVSTGridDelegate*>(fixedMain_->View()->itemDelegate())) d->SetRowHeight(v);
    fixedMain_->View()->doItemsLayout();
}

int TVSTGridViewer::GetHeaderHeight() const { return vstMain()->header()->height(); }

void TVSTGridViewer::SetHeaderHeight(int v) {
    vstMain()->header()->setMinimumHeight(v);
    vstMain()->header()->setFixedHeight(v);
    if (fixedMain_) fixedMain_->Sync();
}

void TVSTGridViewer::SetFooterHeight(int v) {
    footerHeight_ = v;
    footerDelegate_->SetRowHeight(v);
    if (fixedFooter_)
        if (auto* d = qobject_cast<TVSTGridDelegate*>(fixedFooter_->View()->itemDelegate())) d->SetRowHeight(v);
    options_.SavedFooterHeight = v;
    if (options_.ShowFooter) frame_->SetFooterHeight(v);
    vstFooter()->doItemsLayout();
}

void TVSTGridViewer::SetAutoSizeColumn(int index) {
    QHeaderView* h = vstMain()->header();
    if (index < 0 || index >= h->count()) return;
    h->setSectionResizeMode(index, QHeaderView::Stretch);
    for (int i = 0; i < columns_.Count() && i < h->count(); ++i)
        if (!h->isSectionHidden(i)) columns_.GetItem(i)->Width = h->sectionSize(i);
}

void TVSTGridViewer::SetAutoSizeColumnByName(const std::string& fieldName) {
    for (int i = 0; i < columns_.Count(); ++i)
        if (SameText(columns_.GetItem(i)->FieldName, fieldName)) return SetAutoSizeColumn(i);
}

bool TVSTGridViewer::EndEdit() {
    if (!vstMain()->IsEditing()) return false;
    if (TVSTEditLink* link = mainDelegate_->CurrentLink(); link && link->Control() && !link->Ended() && link->Finish) {
        link->Finish(true);
        return !vstMain()->IsEditing();
    }
    vstMain()->EndEditNode();
    return true;
}

void TVSTGridViewer::SetSelectAllChecked(bool v) { frame_->chkSelectAll()->setChecked(v); }

int TVSTGridViewer::GetDataSetAndColInfo(std::string& sortField, bool& ascending) {
    try {
        sortField = main_.SortField;
        ascending = main_.SortAscending;
        return 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TVSTGridViewer.GetDataSetAndColInfo]") + e.what());
        return -1;
    }
}

// ---- sorting ------------------------------------------------------------------------------------

void TVSTGridViewer::HeaderClick(int column) {
    if (!options_.Sortable || column < 0 || column >= columns_.Count()) return;
    if (options_.ShowCheckBox && column == 0) return;  // the check boxes' column
    TVSTColumn* c = columns_.GetItem(column);
    if (c->SortType >= stNone) return;
    const bool ascending = column == main_.SortColumn ? !main_.SortAscending : true;
    if (events_.OnSort) {
        const float position = frame_->GetHorzPosition();
        BeginUpdate();
        try {
            events_.OnSort(c, ascending);
        } catch (...) {
            EndUpdate();
            throw;
        }
        frame_->SetHorzPosition(position);
        EndUpdate();
    } else {
        SortRows(column, ascending);
    }
    vstMain()->header()->setSortIndicatorShown(true);
    vstMain()->header()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    main_.SortColumn = column;
    main_.SortField = c->FieldName;
    main_.SortAscending = ascending;
}

void TVSTGridViewer::SortRows(int column, bool ascending) {
    const TVSTColumn* c = columns_.GetItem(column);
    if (!c || c->FieldName.empty() || !reader_) return;
    const int n = model_->RootCount();
    // Each value is read once, not once per comparison, and kept only in
    // the form the comparisons take.
    const auto valueOf = [this, c](int i) {
        TVSTItem item = model_->RootItem(i);
        try {
            return item ? reader_->GetValue(item, c->FieldName) : TVariant{};
        } catch (const std::exception&) {
            return TVariant{};
        }
    };
    if (c->SortType == stNumeric) {
        std::vector<TSortNumber> numbers(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) numbers[size_t(i)] = SortNumberOf(valueOf(i));
        model_->SortRoots([&numbers, ascending](int a, int b) {
            const int r = CompareSortNumbers(numbers[size_t(a)], numbers[size_t(b)]);
            return ascending ? r < 0 : r > 0;
        });
        return;
    }
    if (c->SortType == stText) {
        std::vector<QString> keys(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) keys[size_t(i)] = QString::fromStdString(valueOf(i).ToText());
        model_->SortRoots([&keys, ascending](int a, int b) {
            const int r = keys[size_t(a)].compare(keys[size_t(b)], Qt::CaseInsensitive);
            return ascending ? r < 0 : r > 0;
        });
        return;
    }
    std::vector<TVariant> values(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) values[size_t(i)] = valueOf(i);
    const std::string field = UpperCase(Trim(c->FieldName));
    model_->SortRoots([this, &values, &field, ascending](int a, int b) {
        int r = 0;
        if (events_.OnCompare) events_.OnCompare(values[size_t(a)], values[size_t(b)], field, r);
        return ascending ? r < 0 : r > 0;
    });
}

// ---- check boxes and selection ------------------------------------------------------------------------

void TVSTGridViewer::SelectionChanged() {
    if (!options_.ShowCheckBox || bulkCheck_ || syncing_) return;
    syncing_ = true;
    std::vector<TVSTNode>& roots = model_->Roots();
    for (TVSTNode& n : roots) n.Check = Qt::Unchecked;
    int checked = 0;
    for (const QItemSelectionRange& range : vstMain()->selectionModel()->selection()) {
        if (range.parent().isValid()) continue;
        for (int r = range.top(); r <= range.bottom(); ++r) {
            TVSTNode* n = model_->NodeOf(model_->RootIndex(r));
            if (n->Check != Qt::Checked) ++checked;
            n->Check = Qt::Checked;
        }
    }
    model_->ChecksChanged();
    QCheckBox* box = frame_->chkSelectAll();
    const bool blocked = box->blockSignals(true);
    box->setChecked(checked > 0 && checked == int(roots.size()));
    box->blockSignals(blocked);
    syncing_ = false;
    if (events_.OnChangeItem) events_.OnChangeItem(GetFocusedItem());
}

void TVSTGridViewer::RowChecked(const QModelIndex& index) {
    if (bulkCheck_ || syncing_) return;
    if (events_.OnChecked) return events_.OnChecked(index);
    const bool checked = model_->NodeOf(index)->Check == Qt::Checked;
    vstMain()->selectionModel()->select(index, (checked ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                                   QItemSelectionModel::Rows);
}

void TVSTGridViewer::CheckAll() {
    if (!options_.ShowCheckBox) return;
    for (TVSTNode& n : model_->Roots()) n.Check = Qt::Checked;
    model_->ChecksChanged();
    if (!events_.OnChecked) vstMain()->selectAll();
}

// ---- clicks and editing ---------------------------------------------------------------------------------

void TVSTGridViewer::Clicked(const QModelIndex& index) {
    const QModelIndex focused = vstMain()->currentIndex();
    if (!focused.isValid()) return;
    if (events_.OnClick) events_.OnClick(ItemOf(focused), LevelOf(focused));
    const TVSTColumn* c = columns_.GetItem(index.column());
    if (editable_ && c && c->Editable && !index.parent().isValid())
        PostViewMessage(frame_.get(), WM_VSTEDITCELL, index.row(), index.column());
}

void TVSTGridViewer::DoubleClicked(const QModelIndex&) {
    const QModelIndex focused = vstMain()->currentIndex();
    if (focused.isValid() && events_.OnDblClick) events_.OnDblClick(ItemOf(focused), LevelOf(focused));
}

std::unique_ptr<TVSTEditLink> TVSTGridViewer::LinkFor(const QModelIndex& index) {
    TVSTItem item = ItemOf(index);
    bool allowed = true;
    if (events_.OnEditing) events_.OnEditing(item, index.column(), allowed);
    if (!allowed) return nullptr;
    std::unique_ptr<TVSTEditLink> link = std::make_unique<TVSTReadOnlyEditLink>([this] { DoubleClicked({}); });
    if (events_.OnCreateEditor) {
        link.reset();
        events_.OnCreateEditor(item, index.column(), link);
    }
    return link;
}

bool TVSTGridViewer::eventFilter(QObject* watched, QEvent* e) {
    if (watched == host_) {
        if (e->type() == QEvent::Resize && frame_ && frame_->parentWidget() == host_) frame_->setGeometry(host_->rect());
        return false;
    }
    switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (watched == vstMain() && k->key() == Qt::Key_A && k->modifiers() == Qt::ControlModifier &&
                options_.ShowCheckBox) {
                CheckAll();
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // A press in the check-box column toggles the box and keeps the selection.
            auto* m = static_cast<QMouseEvent*>(e);
            auto* view = qobject_cast<QAbstractItemView*>(static_cast<QWidget*>(watched)->parentWidget());
            if (!view || !options_.ShowCheckBox || m->button() != Qt::LeftButton) return false;
            const QModelIndex i = view->indexAt(m->position().toPoint());
            if (!i.isValid() || i.column() != 0) return false;
            if (e->type() == QEvent::MouseButtonPress) {
                TVSTNode* n = model_->NodeOf(i);
                model_->setData(i, n->Check == Qt::Checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
                vstMain()->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
            }
            return true;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (watched != vstMain()->viewport()) return false;
            const int column = vstMain()->header()->logicalIndexAt(m->position().toPoint().x());
            const TVSTColumn* c = columns_.GetItem(column);
            vstMain()->viewport()->setCursor(c ? c->Cursor : Qt::ArrowCursor);
            return false;
        }
        default: return false;
    }
}

}  // namespace kv
