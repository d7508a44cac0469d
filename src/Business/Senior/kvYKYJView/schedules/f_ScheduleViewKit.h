// What the schedule views and their editors build alike: the head with the
// month and the schedule's title, a grid in the kit's look watched by its
// form, a reload that keeps the focused line, and the editors' four buttons.
#pragma once

#include <QString>
#include <functional>

class QAbstractItemModel;
class QLabel;
class QObject;
class QPushButton;
class QTreeView;
class QWidget;

namespace kv {

// The 56-pixel head: the month label (lbl_NY, empty until shown) and the title (lblBBInfo).
QWidget* NewScheduleHead(QWidget* parent, const QString& title, QLabel*& month);

// A grid of whole lines over the model, columns as wide as given, in the
// kit's look, its pointer watched by watcher.
QTreeView* NewScheduleGrid(QWidget* parent, const char* name, QAbstractItemModel* model, const int* widths,
                           int columns, QObject* watcher);

// Runs reset (a model reset) and focuses and selects the line that was
// focused before, while it still exists.
void ResetKeepingFocus(QTreeView* grid, const std::function<void()>& reset);

// "上一条", "下一条", "保存", "取消" at the right of the dialog's bottom bar.
struct TEditorButtons {
    QPushButton *Prev, *Next, *Save, *Cancel;
};
TEditorButtons NewEditorButtons(QWidget* bar, int dialogWidth);

}  // namespace kv
