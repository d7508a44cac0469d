#include "f_VstFixedColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

#include "f_frmVST.h"

namespace kv {
namespace {

// The base's style sheet and font, set only where they differ.
void TakeLook(QWidget* mine, const QWidget* base) {
    if (mine->styleSheet() != base->styleSheet()) mine->setStyleSheet(base->styleSheet());
    if (!mine->testAttribute(Qt::WA_SetFont) || mine->font() != base->font()) mine->setFont(base->font());
}

}  // namespace

TVSTFixedColumns::TVSTFixedColumns(QTreeView* base, QAbstractItemDelegate* delegate)
    : QObject(base), base_(base), view_(new QTreeView(base)) {
    view_->setObjectName("vstFixed");
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setUniformRowHeights(true);
    view_->setSelectionMode(base->selectionMode());
    view_->setSelectionBehavior(base->selectionBehavior());
    view_->header()->setStretchLastSection(false);
    view_->header()->setSectionsMovable(false);
    view_->setItemDelegate(delegate);
    view_->hide();
    connect(base->verticalScrollBar(), &QScrollBar::valueChanged, view_->verticalScrollBar(), &QScrollBar::setValue);
    connect(base->header(), &QHeaderView::sectionResized, this, [this](int i, int, int size) {
        if (i < count_) {
            view_->header()->resizeSection(i, size);
            Place();
        }
    });
    connect(base, &QTreeView::expanded, view_, &QTreeView::expand);
    connect(base, &QTreeView::collapsed, view_, &QTreeView::collapse);
    connect(view_, &QTreeView::clicked, this, &TVSTFixedColumns::clicked);
    connect(view_, &QTreeView::doubleClicked, this, &TVSTFixedColumns::doubleClicked);
    base->installEventFilter(this);
    base->viewport()->installEventFilter(this);
    if (auto* tree = qobject_cast<TVSTTree*>(base)) {
        connect(tree, &TVSTTree::EditorOpened, this, [this](const QModelIndex& index) {
            if (index.column() >= count_) return;
            editingFixed_ = true;
            view_->hide();
        });
        connect(tree, &TVSTTree::EditorClosed, this, [this] {
            if (!editingFixed_) return;
            editingFixed_ = false;
            Sync();
        });
    }
}

void TVSTFixedColumns::Attach() {
    if (view_->model() != base_->model()) view_->setModel(base_->model());
    if (base_->selectionModel() && view_->selectionModel() != base_->selectionModel())
        view_->setSelectionModel(base_->selectionModel());
    Sync();
}

void TVSTFixedColumns::SetCount(int count) {
    count_ = count;
    Sync();
}

void TVSTFixedColumns::Sync() {
    if (!view_->model()) return;
    const QHeaderView* h = base_->header();
    // Nothing fixed: the overlay stays hidden and takes the rest when a
    // column is fixed. A change of its fonts or sheets lays out every row
    // of the model at once, shown or not.
    if (count_ <= 0 || h->count() == 0 || editingFixed_) {
        view_->hide();
        return;
    }
    QHeaderView* mine = view_->header();
    for (int i = 0; i < h->count(); ++i) {
        view_->setColumnHidden(i, i >= count_ || h->isSectionHidden(i));
        if (i < count_) mine->resizeSection(i, h->sectionSize(i));
    }
    view_->setHeaderHidden(base_->isHeaderHidden());
    mine->setFixedHeight(h->height());
    TakeLook(mine, h);
    TakeLook(view_, base_);
    view_->setRootIsDecorated(base_->rootIsDecorated());
    view_->setIndentation(base_->indentation());
    view_->show();
    Place();
}

void TVSTFixedColumns::Place() {
    if (view_->isHidden()) return;
    int width = 0;
    const QHeaderView* h = base_->header();
    for (int i = 0; i < count_ && i < h->count(); ++i)
        if (!h->isSectionHidden(i)) width += h->sectionSize(i);
    const int top = base_->frameWidth();
    const int headerHeight = base_->isHeaderHidden() ? 0 : h->height();
    view_->setGeometry(base_->frameWidth(), top, width, base_->viewport()->height() + headerHeight);
    view_->verticalScrollBar()->setValue(base_->verticalScrollBar()->value());
    view_->raise();
}

bool TVSTFixedColumns::eventFilter(QObject*, QEvent* e) {
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show) Place();
    return false;
}

}  // namespace kv
