#include "f_ScheduleViewKit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_VSTPublic.h"

namespace kv {

QWidget* NewScheduleHead(QWidget* parent, const QString& title, QLabel*& month) {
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

QTreeView* NewScheduleGrid(QWidget* parent, const char* name, QAbstractItemModel* model, const int* widths,
                           int columns, QObject* watcher) {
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
    return grid;
}

void ResetKeepingFocus(QTreeView* grid, const std::function<void()>& reset) {
    const int focused = grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
    reset();
    if (focused < 0 || focused >= grid->model()->rowCount()) return;
    const QModelIndex index = grid->model()->index(focused, 0);
    grid->setCurrentIndex(index);
    grid->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

TEditorButtons NewEditorButtons(QWidget* bar, int dialogWidth) {
    TEditorButtons b{NewKitButton(QStringLiteral("上一条"), bar), NewKitButton(QStringLiteral("下一条"), bar),
                     NewKitButton(QStringLiteral("保存"), bar, true), NewKitButton(QStringLiteral("取消"), bar)};
    int x = dialogWidth - 4 * 96 - 16;
    for (QPushButton* button : {b.Prev, b.Next, b.Save, b.Cancel}) {
        button->move(x, 12);
        x += 96;
    }
    return b;
}

}  // namespace kv
