// The widgets' side of the payment views: rows shown and ticked in their
// grids (the kit's list grids, f_ListGrid.h), the labels and buttons in the
// kit's font.
#pragma once

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "f_ListGrid.h"
#include "f_QtText.h"
#include "f_VstGridView.h"

namespace kv {

// The rows in place of the grid's, in order.
void ShowRows(TVSTGridViewer& grid, const std::vector<IBusinessObject*>& rows);
// Ticks (or clears) a row and selects it with its tick; no check event.
void SetRowTicked(TVSTGridViewer& grid, int row, bool on);
bool RowTicked(TVSTGridViewer& grid, int row);

QLabel* NewPayLabel(const QString& text, QWidget* parent, int pixelSize = 14, bool bold = false);

// A payment view's white page under its object name, and its layout.
QVBoxLayout* NewPayViewPage(QWidget* view, const char* name);
// The top row of a payment view: the month's label and "税款缴纳", then
// the room the view's buttons take.
QHBoxLayout* NewPayTitleRow(QWidget* view, QLabel*& month);

// The dialogs listing a month's records from the office (the payment
// orders, the printed vouchers): the month edit set to a "yyyymm" month,
// the logic's rows of seven columns (the amount the fifth) in the list, the
// row the list's focus is on (-1 none).
void SetMonthEdit(QDateEdit* edit, const std::string& month);
void FillMonthList(QTreeWidget* list, int count, const std::function<std::string(int, int)>& cell);
int FocusedRowOf(const QTreeWidget* list);
template <class Logic>
void ShowMonthList(QTreeWidget* list, const Logic& logic) {
    FillMonthList(list, logic.Count(), [&](int r, int c) { return logic.CellText(r, c); });
}

}  // namespace kv
