// A non-resident's income row through the lists of 非居民所得申报: the labour
// list opened from the income kinds, a row for the second demo non-resident
// typed into the record dialog (the person picked in the name search), the
// list showing it, its income changed in the grid's cell, and the row
// deleted again, so the month's demo rows stay as they were for its filing.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "IncomeRowSteps.h"

namespace kvwalk {
namespace {

constexpr const char* kPerson = "Anna Berg";  // the demo's non-resident without labour income
constexpr const char* kLabour = "劳务报酬所得";

bool InFJM(TWalk& w) { return ViewIs(w, "TFrmFJMMgr"); }
constexpr const char* kEditor = "TfrmFJMEditBase";

QWidget* List(TWalk& w) { return ViewIs(w, "TfrmFJMListBase") ? w.Find("TfrmFJMListBase") : nullptr; }
QWidget* Editor(TWalk& w) { return incomerows::Editor(w, kEditor); }

// The list's grid and the person's row in it (by the name column); -1 while
// the list does not show it.
int PersonRow(TWalk& w, QAbstractItemView*& grid) {
    grid = nullptr;
    QWidget* list = List(w);
    auto* vst = list ? qobject_cast<QAbstractItemView*>(w.Find("vstGrid", list)) : nullptr;
    if (!vst || !vst->model()) return -1;
    QAbstractItemModel* m = vst->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal).toString() != QStringLiteral("姓名")) continue;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, c).data().toString() == QLatin1String(kPerson)) {
                grid = vst;
                return r;
            }
    }
    return -1;
}

// The column of a header caption; -1.
int ColumnOf(QAbstractItemView* grid, const QString& caption) {
    QAbstractItemModel* m = grid ? grid->model() : nullptr;
    for (int c = 0; m && c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption) return c;
    return -1;
}

// The person's income cell: clicked, 1200 typed into its editor and Enter,
// until the cell shows the saved value.
TCheck IncomeTyped(TWalk& w, std::string& why) {
    QAbstractItemView* grid = nullptr;
    const int row = PersonRow(w, grid), column = ColumnOf(grid, QStringLiteral("收入"));
    if (row < 0 || column < 0) return TCheck::Wait;
    if (w.Box()) {
        why = "提示框写的是：" + w.Box()->text().toStdString();
        return TCheck::Failed;
    }
    const QString shown = grid->model()->index(row, column).data().toString();
    if (shown == QLatin1String("1200.00")) return TCheck::Done;
    auto* edit = grid->viewport()->findChild<QLineEdit*>("TaxBaseCellEdit");
    // The first click may only have chosen the row.
    if (!edit || !edit->isVisible()) ClickCell(grid, row, column);
    else if (edit->text() != QLatin1String("1200")) {
        edit->setText(QStringLiteral("1200"));
        QPointer<QLineEdit> target = edit;
        QTimer::singleShot(0, edit, [target] {
            if (target) QTest::keyClick(target, Qt::Key_Return);
        });
    }
    return TCheck::Wait;
}

// Answers the deletion's question yes and closes its result until the row is gone.
TCheck DeletedUntilGone(TWalk& w, std::string& why) {
    if (QMessageBox* box = w.Box()) {
        const QString text = box->text();
        if (text.contains(QStringLiteral("失败"))) {
            why = "提示框写的是：" + text.toStdString();
            return TCheck::Failed;
        }
        for (const char* caption : {"是", "确定", "关闭"})
            if (QAbstractButton* b = w.Button(QString::fromUtf8(caption), box)) {
                w.Click(b);
                return TCheck::Wait;
            }
        return TCheck::Wait;
    }
    if (QWidget* dialog = w.ModalDialog()) {
        if (QAbstractButton* b = w.Button(QStringLiteral("关闭"), dialog)) w.Click(b);
        return TCheck::Wait;
    }
    QAbstractItemView* grid = nullptr;
    return List(w) && PersonRow(w, grid) < 0 ? TCheck::Done : TCheck::Wait;
}

}  // namespace

KV_WALK_ROAD(68, "非居民所得填写") {
    return Steps({{
        Do("fjm-rows-open", "非居民所得申报", [](TWalk& w) { w.Menu(QStringLiteral("非居民所得申报")); },
           Until([](TWalk& w) {
               int row = -1;
               return InFJM(w) && GridWith(w.CurrentView(), QString::fromUtf8(kLabour), 0, row);
           })),
        Do("fjm-labour-list", "打开劳务报酬所得",
           [](TWalk& w) {
               int row = -1;
               if (QAbstractItemView* grid = GridWith(w.CurrentView(), QString::fromUtf8(kLabour), 0, row))
                   ClickCell(grid, row, 0);
           },
           Until([](TWalk& w) { return List(w) && w.Button(QStringLiteral("添加"), List(w)); })),
        Do("fjm-labour-add", "添加", [](TWalk& w) { w.Click(w.Button(QStringLiteral("添加"), List(w))); },
           Until([](TWalk& w) { return Editor(w) != nullptr; })),
    }, PickPerson("fjm", kEditor, kPerson), {
        Do("fjm-labour-item", "所得项目：第一项",
           [](TWalk& w) {
               if (auto* item = qobject_cast<QComboBox*>(w.Find("cbbEdtSDXM", Editor(w))); item && item->count() > 1)
                   Choose(item, item->itemText(1));
           },
           Until([](TWalk& w) {
               auto* item = qobject_cast<QComboBox*>(w.Find("cbbEdtSDXM", Editor(w)));
               return item && item->currentIndex() > 0;
           })),
        Do("fjm-labour-typed", "收入 1000", [](TWalk& w) { TypeInto(w.Find("edtEdtSRE", Editor(w)), QStringLiteral("1000")); },
           Until([](TWalk& w) {
               QLineEdit* income = EditOf(w.Find("edtEdtSRE", Editor(w)));
               return income && income->text().startsWith(QStringLiteral("1000"));
           })),
    }, SaveAndClose("fjm-labour-save", "fjm-labour-saved", "fjm-editor-closed", kEditor, QStringLiteral("新增成功"),
                    [](TWalk& w) { return !Editor(w); }), {
        Do("fjm-labour-listed", "列表中有新的劳务报酬", nullptr,
           Until([](TWalk& w) {
               QAbstractItemView* grid = nullptr;
               return PersonRow(w, grid) >= 0;
           })),
        Do("fjm-cell-income", "收入单元格改为 1200",
           [](TWalk& w) {
               QAbstractItemView* grid = nullptr;
               if (const int row = PersonRow(w, grid); row >= 0)
                   ClickCell(grid, row, ColumnOf(grid, QStringLiteral("收入")));
           },
           IncomeTyped),
        Do("fjm-row-chosen", "选中这一行",
           [](TWalk& w) {
               QAbstractItemView* grid = nullptr;
               if (const int row = PersonRow(w, grid); row >= 0) ClickCell(grid, row, 1);
           },
           Until([](TWalk& w) {
               QAbstractItemView* grid = nullptr;
               const int row = PersonRow(w, grid);
               return row >= 0 && grid->selectionModel() && grid->selectionModel()->isRowSelected(row, QModelIndex());
           })),
        AnswersBoxes(Do("fjm-row-deleted", "更多操作：删除",
                        [](TWalk& w) {
                            QPointer<QAction> del = List(w) ? List(w)->findChild<QAction*>("M_Del") : nullptr;
                            if (del) QTimer::singleShot(0, del, [del] { del->trigger(); });
                        },
                        DeletedUntilGone)),
        Do("fjm-rows-back", "返回", [](TWalk& w) { w.Click(w.Button(QStringLiteral("返回"), List(w))); },
           Until([](TWalk& w) { return InFJM(w); })),
    }});
}

}  // namespace kvwalk
