#include "f_frmVST.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QCoreApplication>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "f_KitFont.h"
#include "f_VstEditLink.h"
#include "f_VstGridModel.h"
#include "f_PlatformManagerIntf.h"

namespace kv {
namespace {

constexpr TColor kGridBorder = 0xE0E0E0;

// Rows of one height; the first column centred when the frame asks.
class TRowDelegate : public QStyledItemDelegate {
public:
    TRowDelegate(int height, const bool* centreFirst, QObject* parent)
        : QStyledItemDelegate(parent), height_(height), centreFirst_(centreFirst) {}
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        return QSize(QStyledItemDelegate::sizeHint(o, i).width(), height_);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        if (centreFirst_ && *centreFirst_ && i.column() == 0) o->displayAlignment = Qt::AlignCenter;
    }

private:
    int height_;
    const bool* centreFirst_;
};

// The tree asks its header's size hint at every geometry update and
// keeps the header within its least and greatest heights; the grids fix
// the height, so the hint is that height (and the sections' length), not
// the height every caption's size from the style would give.
class TFixedHeightHeader : public QHeaderView {
public:
    explicit TFixedHeightHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    QSize sizeHint() const override {
        if (minimumHeight() == maximumHeight()) return QSize(length(), maximumHeight());
        return QHeaderView::sizeHint();
    }
};

QString DefaultImageFolder() {
    std::string root;
    try {
        if (IPtr<IPlatformManager> platform = GetPlatformManager()) root = platform->GetRootPath();
    } catch (const std::exception&) {
        root.clear();  // no host: the program's folder
    }
    const QString base = root.empty() ? QCoreApplication::applicationDirPath() : QString::fromStdString(root);
    return base + "/AppModules/ARUKHD/image/Tradition/";
}

// The main grid's sheet; the footer has its own.
const char* const kMainSheet = "QTreeView { gridline-color: #E0E0E0; selection-background-color: #E5F7DF; "
                               "selection-color: black; }";
const char* const kFooterSheet = "QTreeView { background: #F0FBFF; }";

// A sheet is set once: each one set re-polishes the tree and its parts.
void SetUpGrid(QTreeView* grid, const char* sheet) {
    grid->setFrameShape(QFrame::NoFrame);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->setUniformRowHeights(true);
    grid->setFont(KitFont(12));
    grid->header()->setFont(KitFont(12));
    grid->header()->setStretchLastSection(false);
    grid->setStyleSheet(sheet);
}

TMorvPanel* Panel(QWidget* parent) {
    TMorvPanel* p = new TMorvPanel(parent);
    p->SetColor(clWhite);
    return p;
}

}  // namespace

TVSTFrame::TVSTFrame(QWidget* parent, const QString& imageFolder) : QWidget(parent) {
    setFont(KitFont(12));
    panel4_ = Panel(this);
    panel1_ = Panel(panel4_);
    panel1_->SetBorderColor(kGridBorder);
    panel1_->SetBorderWidth(1);
    main_ = new TVSTTree(panel1_);
    SetUpGrid(main_, kMainSheet);
    main_->setItemDelegate(new TRowDelegate(kDefaultNodeHeight, &firstCentred_, main_));
    main_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    main_->setSelectionBehavior(QAbstractItemView::SelectRows);
    main_->header()->setMinimumHeight(kHeaderHeight);
    main_->header()->setFixedHeight(kHeaderHeight);
    rule_ = Panel(panel1_);
    rule_->SetBorderColor(kGridBorder);
    rule_->SetBorderSides(sdBottom);
    footer_ = new QTreeView(panel1_);
    SetUpGrid(footer_, kFooterSheet);
    footer_->setItemDelegate(new TRowDelegate(kFooterHeight, nullptr, footer_));
    footer_->setHeaderHidden(true);
    footer_->setRootIsDecorated(false);
    footer_->setSelectionMode(QAbstractItemView::NoSelection);
    selectAll_ = new QCheckBox(panel1_);
    selectAll_->setGeometry(6, 11, 14, 14);
    selectAll_->hide();
    bar2_ = new QScrollBar(Qt::Horizontal, panel4_);
    bar2_->setFixedHeight(10);
    bar2_->setPageStep(100);
    bar2_->hide();
    vbarPanel_ = Panel(this);
    vbarPanel_->SetBorderColor(kGridBorder);
    vbarPanel_->SetBorderSides(sdTop | sdRight | sdBottom);
    vbarPanel_->SetBorderWidth(1);
    vbarPanel_->hide();
    vbarTop_ = Panel(vbarPanel_);
    bar1_ = new QScrollBar(Qt::Vertical, vbarPanel_);
    bar1_->setFixedWidth(10);
    bar1_->setPageStep(100);
    vbarBottom_ = Panel(vbarPanel_);
    const QString barSheet = "QScrollBar { background: #F4F4F4; border: none; } "
                             "QScrollBar::handle { background: #C9C9C9; border-radius: 3px; min-width: 20px; min-height: 20px; } "
                             "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }";
    bar1_->setStyleSheet(barSheet);
    bar2_->setStyleSheet(barSheet);
    LoadPictures(imageFolder.isEmpty() ? DefaultImageFolder() : imageFolder);

    connect(bar1_, &QScrollBar::valueChanged, this, &TVSTFrame::RangeBar1Change);
    connect(bar2_, &QScrollBar::valueChanged, this, &TVSTFrame::RangeBar2Change);
    connect(main_->verticalScrollBar(), &QScrollBar::valueChanged, this, &TVSTFrame::MainScrolled);
    connect(main_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TVSTFrame::MainScrolled);
    connect(footer_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TVSTFrame::FooterScrolled);
    connect(main_->header(), &QHeaderView::sectionResized, this, &TVSTFrame::MainColumnResized);
    connect(main_, &QTreeView::expanded, this, &TVSTFrame::UpdateScrollBars);
    connect(main_, &QTreeView::collapsed, this, &TVSTFrame::UpdateScrollBars);
    connect(selectAll_, &QCheckBox::clicked, this, &TVSTFrame::SelectAllClick);
    main_->viewport()->installEventFilter(this);
    footer_->viewport()->installEventFilter(this);
    resize(980, 680);
    Relayout();
}

void TVSTFrame::LoadPictures(const QString& folder) {
    const QString unchecked = folder + "MulSelect1.png", checked = folder + "MulSelect2.png";
    QString sheet = "QCheckBox::indicator { width: 14px; height: 14px; }";
    if (QFileInfo::exists(unchecked)) sheet += QString(" QCheckBox::indicator:unchecked { image: url(%1); }").arg(unchecked);
    if (QFileInfo::exists(checked)) sheet += QString(" QCheckBox::indicator:checked { image: url(%1); }").arg(checked);
    selectAll_->setStyleSheet(sheet);
}

void TVSTFrame::Post(uint32_t msg, intptr_t wparam, intptr_t lparam) {
    if (!PostViewMessage(this, msg, wparam, lparam)) {
        TViewMessageEvent e(msg, wparam, lparam, {});
        event(&e);
    }
}

bool TVSTFrame::event(QEvent* e) {
    if (TViewMessageEvent* m = TViewMessageEvent::Of(e)) {
        if (m->Msg == WM_VSTRELAYOUT) {
            relayoutPending_ = false;
            Relayout();
            return true;
        }
        if (m->Msg == WM_VSTEDITCELL) {
            if (QAbstractItemModel* model = main_->model()) {
                const QModelIndex i = model->index(int(m->WParam), int(m->LParam));
                if (i.isValid()) {
                    main_->setCurrentIndex(i);
                    main_->edit(i);
                }
            }
            return true;
        }
    }
    return QWidget::event(e);
}

void TVSTFrame::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (relayoutPending_) return;
    relayoutPending_ = true;
    Post(WM_VSTRELAYOUT);
}

void TVSTFrame::Relayout() {
    const int vbarWidth = vbarPanel_->isHidden() ? 0 : 12;
    panel4_->setGeometry(0, 0, width() - vbarWidth, height());
    const int bar2Height = bar2_->isHidden() ? 0 : bar2_->height();
    panel1_->setGeometry(0, 0, panel4_->width(), panel4_->height() - bar2Height);
    bar2_->setGeometry(0, panel4_->height() - bar2Height, panel4_->width(), 10);
    const QMargins m = panel1_->contentsMargins();
    const QRect inner = panel1_->rect().marginsRemoved(m);
    const int footerHeight = FooterHeight();
    footer_->setGeometry(inner.left(), inner.bottom() + 1 - footerHeight, inner.width(), footerHeight);
    rule_->setGeometry(inner.left(), footer_->y() - 5, inner.width(), 5);
    main_->setGeometry(inner.left(), inner.top(), inner.width(), rule_->y() - inner.top());
    vbarPanel_->setGeometry(width() - 12, 0, 12, height());
    const int topHeight = main_->header()->height() - 1;
    vbarTop_->setGeometry(0, 0, 10, topHeight);
    const int bottomHeight = vbarBottom_->isHidden() ? 0 : 9;
    vbarBottom_->setGeometry(0, height() - bottomHeight, 10, bottomHeight);
    bar1_->setGeometry(0, topHeight, 10, height() - topHeight - bottomHeight);
    UpdateScrollBars();
    if (!selectAll_->isHidden()) selectAll_->move(selectAll_->x(), (44 - selectAll_->height()) / 2);
    vbarPanel_->raise();
    bar2_->raise();
    selectAll_->raise();
}

int TVSTFrame::CountRows(const QModelIndex& parent) const {
    const QAbstractItemModel* model = main_->model();
    if (!model) return 0;
    if (RowsNeverHaveChildren && RowsNeverHaveChildren()) return model->rowCount(parent);
    int n = 0;
    for (int r = 0, rows = model->rowCount(parent); r < rows; ++r) {
        ++n;
        const QModelIndex child = model->index(r, 0, parent);
        if (main_->isExpanded(child)) n += CountRows(child);
    }
    return n;
}

int TVSTFrame::ShownColumnsWidth() const {
    const QHeaderView* h = main_->header();
    int width = 0;
    for (int i = 0; i < h->count(); ++i)
        if (!h->isSectionHidden(i)) width += h->sectionSize(i);
    return width;
}

void TVSTFrame::CalcContentSize() { logic_.SetContent(CountRows(QModelIndex()), ShownColumnsWidth(), nodeHeight_); }

TVSTFrameMetrics TVSTFrame::Metrics() const {
    TVSTFrameMetrics m;
    m.ClientWidth = width();
    m.ClientHeight = height();
    m.HeaderHeight = main_->header()->height();
    m.FooterHeight = FooterHeight();
    m.MainClientWidth = main_->viewport()->width();
    m.MainClientHeight = main_->viewport()->height();
    m.DefaultNodeHeight = nodeHeight_;
    m.ColumnCount = main_->header()->count();
    return m;
}

void TVSTFrame::ArrangeHorzBar() {
    logic_.Bars.VBarPanelVisible = !vbarPanel_->isHidden();
    logic_.ArrangeHorzBar(Metrics());
    ApplyBars();
}

void TVSTFrame::ArrangeVertBar() {
    logic_.Bars.RangeBar2Visible = !bar2_->isHidden();
    logic_.ArrangeVertBar(Metrics());
    ApplyBars();
}

void TVSTFrame::UpdateScrollBars() {
    CalcContentSize();
    const bool vbarBefore = !vbarPanel_->isHidden(), bar2Before = !bar2_->isHidden(),
               bottomBefore = !vbarBottom_->isHidden();
    ArrangeHorzBar();
    ArrangeVertBar();
    // A bar that came or went changes the grids' room.
    if (vbarBefore != !vbarPanel_->isHidden() || bar2Before != !bar2_->isHidden() ||
        bottomBefore != !vbarBottom_->isHidden())
        Relayout();
}

void TVSTFrame::ApplyBars() {
    const TVSTBars& b = logic_.Bars;
    barChanging_ = true;
    vbarPanel_->setHidden(!b.VBarPanelVisible);
    bar2_->setHidden(!b.RangeBar2Visible);
    vbarBottom_->setHidden(!b.VBarBottomPanelVisible);
    auto setUp = [](QScrollBar* bar, const TRangeBarSetup& s) {
        bar->setPageStep(std::max(1, s.PageSize));
        bar->setRange(0, std::max(0, s.Max - s.PageSize));
        bar->setSingleStep(std::max(1, s.SmallChange));
        bar->setValue(s.Position);
    };
    setUp(bar1_, b.Bar1);
    setUp(bar2_, b.Bar2);
    main_->verticalScrollBar()->setValue(0);
    main_->horizontalScrollBar()->setValue(0);
    footer_->horizontalScrollBar()->setValue(0);
    barChanging_ = false;
}

TVSTTree::TVSTTree(QWidget* parent) : QTreeView(parent) {
    // As the tree's own header is set up.
    auto* header = new TFixedHeightHeader(this);
    header->setSectionsMovable(true);
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHeader(header);
}

// A grid closing ends no edit: its editor is cancelled while the grid is
// whole, before the focus leaving the dying editor could end it.
TVSTTree::~TVSTTree() {
    for (TVSTEditLink* link : viewport()->findChildren<TVSTEditLink*>())
        if (!link->Ended()) link->CancelEdit();
}

void TVSTTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    auto* grid = qobject_cast<TVSTGridModel*>(model());
    if (!grid) return QTreeView::drawRow(painter, option, index);
    struct THold {
        TVSTGridModel& Model;
        ~THold() { Model.ReleaseRow(); }
    } hold{*grid};
    grid->HoldRow(index);
    QTreeView::drawRow(painter, option, index);
}

bool TVSTTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool was = IsEditing();
    const bool opened = QTreeView::edit(index, trigger, event);
    if (opened && !was && IsEditing()) emit EditorOpened(index);
    return opened;
}

void TVSTTree::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTreeView::closeEditor(editor, hint);
    if (!IsEditing()) emit EditorClosed();
}

void TVSTTree::EndEditNode() {
    if (!IsEditing()) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TVSTFrame::EndEdit() {
    if (!main_->IsEditing()) return;
    main_->EndEditNode();
    main_->setFocus();
}

void TVSTFrame::RangeBar1Change() {
    if (barChanging_ || wheelSyncing_) return;
    barChanging_ = true;
    main_->verticalScrollBar()->setValue(bar1_->value());
    main_->horizontalScrollBar()->setValue(bar2_->value());
    EndEdit();
    barChanging_ = false;
}

void TVSTFrame::RangeBar2Change() {
    if (barChanging_ || wheelSyncing_) return;
    barChanging_ = true;
    main_->horizontalScrollBar()->setValue(bar2_->value());
    EndEdit();
    if (!footer_->isHidden()) footer_->horizontalScrollBar()->setValue(bar2_->value());
    barChanging_ = false;
}

void TVSTFrame::MainScrolled() {
    if (barChanging_) return;
    barChanging_ = true;
    bar1_->setValue(main_->verticalScrollBar()->value());
    // Sideways by keyboard too: the totals row and the bar follow.
    bar2_->setValue(main_->horizontalScrollBar()->value());
    if (!footer_->isHidden()) footer_->horizontalScrollBar()->setValue(main_->horizontalScrollBar()->value());
    barChanging_ = false;
}

void TVSTFrame::FooterScrolled() {
    if (barChanging_) return;
    bar2_->setValue(footer_->horizontalScrollBar()->value());
    main_->viewport()->update();
    footer_->viewport()->update();
}

bool TVSTFrame::MainWheel() {
    if (barChanging_) return false;
    if (main_->IsEditing()) return true;  // the grid stays under the editor
    wheelSyncing_ = true;
    bar1_->setValue(main_->verticalScrollBar()->value());
    if (!footer_->isHidden()) {
        bar2_->setValue(main_->horizontalScrollBar()->value());
        footer_->horizontalScrollBar()->setValue(main_->horizontalScrollBar()->value());
    }
    wheelSyncing_ = false;
    return false;
}

void TVSTFrame::FooterWheel() {
    if (barChanging_) return;
    wheelSyncing_ = true;
    bar2_->setValue(footer_->horizontalScrollBar()->value());
    wheelSyncing_ = false;
    main_->horizontalScrollBar()->setValue(bar2_->value());
    footer_->horizontalScrollBar()->setValue(bar2_->value());
}

bool TVSTFrame::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Wheel) {
        if (watched == main_->viewport()) return MainWheel();
        if (watched == footer_->viewport()) FooterWheel();
    }
    return QWidget::eventFilter(watched, e);
}

void TVSTFrame::MainColumnResized(int index, int, int newSize) {
    if (footer_->header()->count() > index) footer_->header()->resizeSection(index, newSize);
    // A width changes no row: the rows are counted (every one of them) where
    // the height is wanted.
    logic_.ContentWidth = ShownColumnsWidth();
    bar2_->setRange(0, std::max(0, logic_.ContentWidth - bar2_->pageStep()));
    main_->viewport()->update();
    footer_->viewport()->update();
}

void TVSTFrame::SetFooterHeight(int height) {
    footerHeight_ = std::max(0, height);
    footer_->setHidden(footerHeight_ == 0);
    Relayout();
}

void TVSTFrame::ClearGrid() {
    if (QAbstractItemModel* model = main_->model()) model->removeRows(0, model->rowCount());
    selectAll_->setChecked(false);
}

void TVSTFrame::SetSelectAllVisible(bool visible, TColor color) {
    selectAll_->setVisible(visible);
    firstCentred_ = visible && main_->header()->count() > 0;
    if (visible) {
        QPalette pal = selectAll_->palette();
        pal.setColor(QPalette::Window, ToQColor(color));
        selectAll_->setPalette(pal);
        selectAll_->move(6, (44 - selectAll_->height()) / 2);
    }
    main_->viewport()->update();
}

void TVSTFrame::SetHorzPosition(float position) {
    if (!bar2_->isHidden()) bar2_->setValue(int(position));
}

void TVSTFrame::SelectAllClick() {
    QAbstractItemModel* model = main_->model();
    if (!model || model->rowCount() == 0) return;
    emit BeforeSelectAll(this);
    const Qt::CheckState state = selectAll_->isChecked() ? Qt::Checked : Qt::Unchecked;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0, rows = model->rowCount(parent); r < rows; ++r) {
            const QModelIndex i = model->index(r, 0, parent);
            model->setData(i, state, Qt::CheckStateRole);
            walk(i);
        }
    };
    main_->setUpdatesEnabled(false);
    walk(QModelIndex());
    main_->setUpdatesEnabled(true);
    emit AfterSelectAll(this);
}

}  // namespace kv
