// What the roads through the special additional deductions share: the
// list and its editor, the search box's drop-down, a grid cell edited as a
// clerk edits it, the "导入" menu, the file dialogs and the result boxes.
#pragma once

#include <QAbstractItemView>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "Walk.h"

namespace kvwalk {

// The employee the staff road added.
inline constexpr const char* kWalkEmployee = "钱多多";
extern const std::string kWalkEmployeeNumber;

// The list's columns: the children's education count, the parents', the state.
inline constexpr int kListChildren = 5, kListElderly = 9, kListState = 11;

// The per-taxpayer editor while it shows.
QWidget* DeductionEditor(TWalk& w);
// The drop-down of a search box, while it shows.
QWidget* SearchPopup();
// The visible list or grid under root with a cell in column 0 that is part,
// else one that holds it; its row in row.
QAbstractItemView* RowContaining(QWidget* root, const QString& part, int& row);
// A cell's text as the grid shows it.
QString CellText(QAbstractItemView* grid, int row, int column);
// The list's grid and the row of the walk's employee; nil when not shown.
QAbstractItemView* ListRowOf(TWalk& w, int& row);

// 专项附加扣除信息采集 from the menu, until the list shows its persons (an
// annual confirmation is put off: "稍后迁入").
TStep OpenDeductionList(std::string id);

// How a cell takes its value: typed into its edit, chosen in its list, a
// date typed into its date edit, picked in its search box's drop-down.
enum class TCellInput { Typed, Chosen, Dated, Searched };
// A click on the cell, the value given through its editor, the edit ended
// with Enter (a pick ends it itself), until the cell shows `shows` (the value
// when empty).
TStep EditCell(std::string id, std::string caption, std::function<QAbstractItemView*(TWalk&)> grid, int row,
               int column, TCellInput input, QString value, QString shows = {});
// As above, on the row the grid names when the step looks (a row just
// added: LastRow).
TStep EditCell(std::string id, std::string caption, std::function<QAbstractItemView*(TWalk&)> grid,
               std::function<int(QAbstractItemView*)> row, int column, TCellInput input, QString value,
               QString shows = {});
// A grid's last row (the one just added); -1 for none.
int LastRow(QAbstractItemView* grid);
// The grid of a kind page of the per-taxpayer editor (the page's object
// name): its visible grid of more than five columns.
QAbstractItemView* KindPageGrid(TWalk& w, const char* page);

// Waits for the result box of that title, checks that it says part and the
// tax office received a request of the business code (each when given) and
// closes the box.
// The listed person ticked, submitted, the office's answer read and its
// feedback fetched until the list reads 报送成功.
std::vector<TStep> SubmitListedPerson(const std::string& id);
TStep ReadResult(std::string id, std::string caption, QString title, std::string code = {}, QStringList parts = {});

// Posted: the "导入" button of the list pressed and, from its menu, the
// entry of that caption clicked.
void ImportMenu(TWalk& w, const QString& entry);
// The file dialog on top; nil when none.
QWidget* FileDialog(TWalk& w);
// The file dialog on top once it lists its folder's entries.
bool FileDialogListed(TWalk& w);
// Posted: the path typed into the file dialog's name and the dialog's
// accepting button pressed.
void ChooseInFileDialog(TWalk& w, const QString& path);

}  // namespace kvwalk
