// What the schedule views and their editors build alike: the command strip
// with its import menu, a click on a line's edit picture, a reload that
// keeps the focused line, the move of the focus to the next or previous
// line, and the editors' header, money cells, row pictures, buttons and
// kept dialog.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>

#include <QWidget>

#include "f_ViewGridKit.h"

class QAbstractItemDelegate;
class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPainter;
class QPoint;
class QPushButton;
class QRect;
class QTreeView;

namespace kv {

constexpr TColor kScheduleLinkColor = 16024898;  // #4285F4
constexpr TColor kScheduleTextColor = 0x333333;

QLabel* NewScheduleLabel(const QString& text, QWidget* parent, int size = 13, bool bold = false);

// "返回", the popup "导入" ("导入数据", "模板下载") and "修改" at the left,
// room for more, and "导出" at the right; each click runs its function.
struct TScheduleCommands {
    QWidget* Strip;
    QHBoxLayout* Layout;  // before "导出"
    QPushButton *Back, *Import, *Edit, *Export;
    QAction *ImportFile, *Download;
};
struct TScheduleActions {
    std::function<void()> Back, ImportFile, Download, Edit, Export;
};
TScheduleCommands NewScheduleCommands(QWidget* parent, const TScheduleActions& actions);
// The commands of a schedule view over its logic: "返回" closes the view,
// "修改" runs edit, the others the logic's Import, DownloadTemplate and Export.
template <class Logic>
TScheduleCommands NewScheduleCommands(QWidget* view, Logic& logic, std::function<void()> edit) {
    return NewScheduleCommands(view, {[view] { view->close(); }, [&logic] { logic.Import(); },
                                      [&logic] { logic.DownloadTemplate(); }, std::move(edit), [&logic] { logic.Export(); }});
}

// The cells of a schedule view's grid: the edit picture in the operation
// column, the amount right-aligned, the lines painted by their state.
TCellsModel::TCells ScheduleCells(int columns, int amountColumn, int operationColumn,
                                  std::function<int()> rows, std::function<std::string(int, int)> text,
                                  std::function<TColor(int)> background, std::function<QString(int)> header);

// A release at a point of a schedule grid: beside the lines only the focused
// line stays selected; on a line's operation cell that line is focused and
// selected, and true is answered (the editor opens).
bool ReleaseOpensLine(QTreeView* grid, const QPoint& pos, int operationColumn);

// Runs reset (a model reset) and focuses and selects the line that was
// focused before, while it still exists.
void ResetKeepingFocus(QTreeView* grid, const std::function<void()>& reset);

// The focus moved to the next (or previous) of count lines, staying at the
// ends, the first line when none was focused; the line focused.
int MoveFocus(QTreeView* grid, int count, bool forward);

// The editors' header: caption and value labels, the values bold.
struct THeaderPair {
    QString Caption;
    QLabel** Value;
    const char* Name;
    int Row, Column;
    QLabel* CaptionLabel = nullptr;  // made when nil
};
QWidget* NewEditorHeader(QWidget* parent, const char* name, std::initializer_list<THeaderPair> pairs);

// A cell editor of amounts with two decimals.
QLineEdit* NewMoneyEditor(QWidget* parent);

// The add and delete pictures of a detail grid's operation cell: which one
// lies at x from the cell's left edge, and their painting.
enum class TRowPicture { None, Add, Delete };
TRowPicture RowPictureAt(int xInCell);
void PaintRowPictures(QPainter& p, const QRect& cell);
// The picture under a point of the grid's operation column.
TRowPicture RowPictureAt(QTreeView* grid, const QPoint& pos, int operationColumn);

// "上一条", "下一条", "保存", "取消" at the right of the dialog's bottom bar.
struct TEditorButtons {
    QPushButton *Prev, *Next, *Save, *Cancel;
};
TEditorButtons NewEditorButtons(QWidget* bar, int dialogWidth);

// The editor's client (the header over the grid) and its four buttons:
// "上一条"/"下一条" move, "保存" ends a running cell edit and saves.
TEditorButtons LayOutEditor(QWidget* dialog, QWidget* client, QWidget* bar, QWidget* header, QTreeView* grid,
                            const std::function<void(bool forward)>& move, const std::function<void()>& save);

// A picture of the dialog that open (an editor on a line) shows, grabbed
// in place of its modal loop; its object name under the text key "Name".
QImage GrabModalDialog(const std::function<void()>& open);

// The editor kept for the module's life: made on the first opening,
// dropped when the application ends.
template <class Dialog, class... Args>
Dialog& KeptDialog(QPointer<Dialog>& kept, void (*drop)(), Args&&... args) {
    if (!kept) {
        static const bool dropped = (qAddPostRoutine(drop), true);
        (void)dropped;
        kept = new Dialog(std::forward<Args>(args)...);
    }
    return *kept;
}

}  // namespace kv
