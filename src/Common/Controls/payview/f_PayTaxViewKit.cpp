#include "f_PayTaxViewKit.h"

#include <QTreeView>
#include <QVBoxLayout>

#include "f_KitFont.h"
#include "f_SysUtils.h"
#include "f_VSTPublic.h"
#include "f_VstGridModel.h"

namespace kv {

void ShowRows(TVSTGridViewer& grid, const std::vector<IBusinessObject*>& rows) {
    // The views' logic reloads its records behind a progress that lets the
    // grid paint: the grid keeps what it lists until it lists the next.
    std::vector<IPtr<IBusinessObject>> held(rows.begin(), rows.end());
    grid.BeginUpdate();
    grid.Items() = rows;
    grid.LoadData();
    grid.EndUpdate();
    grid.HeldItems().swap(held);
}

void SetRowTicked(TVSTGridViewer& grid, int row, bool on) {
    TVSTGridModel* model = grid.Model();
    const QModelIndex index = model->index(row, 0);
    if (!index.isValid()) return;
    TVSTEvents& events = grid.Events();
    auto checked = std::move(events.OnChecked);
    events.OnChecked = [](const QModelIndex&) {};
    model->setData(index, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    events.OnChecked = std::move(checked);
    grid.vstMain()->selectionModel()->select(
        index, (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
}

bool RowTicked(TVSTGridViewer& grid, int row) {
    const QModelIndex index = grid.Model()->index(row, 0);
    return index.isValid() && grid.Model()->data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
}

QLabel* NewPayLabel(const QString& text, QWidget* parent, int pixelSize, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFont(pixelSize, bold));
    return label;
}

}  // namespace kv

namespace kv {

QVBoxLayout* NewPayViewPage(QWidget* view, const char* name) {
    view->setObjectName(name);
    view->setStyleSheet(QString("%1 { background: white; }").arg(QLatin1String(name)));
    view->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(10);
    return layout;
}

QHBoxLayout* NewPayTitleRow(QWidget* view, QLabel*& month) {
    auto* top = new QHBoxLayout;
    month = NewPayLabel({}, view, 16, true);
    top->addWidget(month);
    top->addWidget(NewPayLabel(QStringLiteral("税款缴纳"), view, 16, true));
    top->addStretch(1);
    return top;
}

void SetMonthEdit(QDateEdit* edit, const std::string& month) {
    int y = 0, m = 0;
    if (ParsePeriod(month, y, m)) edit->setDate(QDate(y, m, 1));
}

void FillMonthList(QTreeWidget* list, int count, const std::function<std::string(int, int)>& cell) {
    list->clear();
    for (int r = 0; r < count; ++r) {
        auto* item = new QTreeWidgetItem(list);
        for (int c = 0; c < 7; ++c) item->setText(c, Q(cell(r, c)));
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        item->setSizeHint(0, QSize(0, 30));
    }
}

int FocusedRowOf(const QTreeWidget* list) {
    const QModelIndex current = list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

}  // namespace kv
