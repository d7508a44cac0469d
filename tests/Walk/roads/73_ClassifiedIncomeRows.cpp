// The classified-income rows through the interest list of 分类所得申报, on
// the return road 72 filed: the filing amended (更正申报), the list opened
// from 填写报表, a row of the first demo employee added in the editor (the
// person picked in the name search), changed and deleted again, and the
// amendment revoked (撤销更正), so the month reads as road 72 left it.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>

#include <memory>

#include "IncomeRowSteps.h"

namespace kvwalk {
namespace {

constexpr const char* kPerson = "王伟";  // the first demo employee
constexpr const char* kItem = "其他利息、股息、红利所得";
constexpr const char* kInterest = "利息股息红利所得";

constexpr const char* kEditor = "TfrmFLSDEditBase";

bool InFLSD(TWalk& w) { return ViewIs(w, "TFrmFLSDMgr"); }
QWidget* List(TWalk& w) { return ViewIs(w, "TfrmFLSDListBase") ? w.Find("TfrmFLSDListBase") : nullptr; }
QWidget* Editor(TWalk& w) { return incomerows::Editor(w, kEditor); }

QString FilingState(TWalk& w) {
    QWidget* sent = InFLSD(w) ? w.Find("pnlSent", w.CurrentView()) : nullptr;
    return sent ? Shown(sent) : QString();
}

// The list's main grid, the added row (by its income item) and the
// column of a caption in it; -1 while the list does not show the row.
int AddedRow(TWalk& w, QAbstractItemView*& grid, const char* caption, int& column) {
    grid = nullptr;
    QWidget* panel = List(w) ? w.Find("pnlMainGrd", List(w)) : nullptr;
    for (QAbstractItemView* view : panel ? panel->findChildren<QAbstractItemView*>() : QList<QAbstractItemView*>()) {
        QAbstractItemModel* m = view->model();
        if (!view->isVisible() || !m || view->objectName() == QLatin1String("vstFixed")) continue;
        int item = -1;
        column = -1;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString head = m->headerData(c, Qt::Horizontal).toString();
            if (head == QStringLiteral("所得项目")) item = c;
            if (head == QString::fromUtf8(caption)) column = c;
        }
        if (item < 0 || column < 0) continue;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, item).data().toString() == QString::fromUtf8(kItem)) {
                grid = view;
                return r;
            }
    }
    return -1;
}

QString AddedIncome(TWalk& w) {
    QAbstractItemView* grid = nullptr;
    int column = -1;
    const int row = AddedRow(w, grid, "收入额", column);
    return row >= 0 ? grid->model()->index(row, column).data().toString() : QString();
}

// Answers the boxes and result dialogs of a step (yes to its questions)
// until done holds; a box telling a failure fails the step.
std::function<TCheck(TWalk&, std::string&)> AnsweredUntil(std::function<bool(TWalk&)> done) {
    return [done](TWalk& w, std::string& why) {
        if (QMessageBox* box = w.Box()) {
            const QString text = box->text();
            if (text.contains(QStringLiteral("失败")) || text.contains(QStringLiteral("不可执行"))) {
                why = "提示框写的是：" + text.toStdString();
                return TCheck::Failed;
            }
            for (const char* caption : {"是", "确定", "关闭", "OK"})
                if (QAbstractButton* b = w.Button(QString::fromUtf8(caption), box)) {
                    w.Click(b);
                    return TCheck::Wait;
                }
            return TCheck::Wait;
        }
        if (QWidget* dialog = w.ModalDialog(); dialog && !Editor(w)) {
            if (QAbstractButton* b = w.Button(QStringLiteral("关闭"), dialog)) w.Click(b);
            return TCheck::Wait;
        }
        return done(w) ? TCheck::Done : TCheck::Wait;
    };
}

void ClickAdd(TWalk& w, QElapsedTimer& clicked) {
    w.Click(w.Button(QStringLiteral("添加"), List(w)));
    clicked.start();
}

}  // namespace

KV_WALK_ROAD(73, "分类所得明细填写") {
    auto clicked = std::make_shared<QElapsedTimer>();
    return Steps({{
        Do("flsd-rows-open", "分类所得申报", [](TWalk& w) { w.Menu(QStringLiteral("分类所得申报")); },
           Until([](TWalk& w) { return InFLSD(w) && StepButton(w, "SBBBS"); })),
        AnswersBoxes(Do("flsd-amend-view", "申报表报送：已申报", [](TWalk& w) { Press(StepButton(w, "SBBBS")); },
                        AnsweredUntil([](TWalk& w) { return w.Button(QStringLiteral("更正申报"), w.CurrentView()); }))),
        AnswersBoxes(Do("flsd-amend", "更正申报",
                        [](TWalk& w) { w.Click(w.Button(QStringLiteral("更正申报"), w.CurrentView())); },
                        AnsweredUntil([](TWalk& w) { return w.Button(QStringLiteral("撤销更正"), w.CurrentView()); }))),
        Do("flsd-fill", "填写报表", [](TWalk& w) { Press(StepButton(w, "TXBB")); },
           Until([](TWalk& w) {
               int row = -1;
               return InFLSD(w) && GridWith(w.CurrentView(), QString::fromUtf8(kInterest), 0, row);
           })),
        Do("flsd-lgh-list", "打开利息股息红利所得",
           [](TWalk& w) {
               int row = -1;
               if (QAbstractItemView* grid = GridWith(w.CurrentView(), QString::fromUtf8(kInterest), 0, row))
                   ClickCell(grid, row, 0);
           },
           Until([](TWalk& w) {
               QAbstractButton* add = List(w) ? w.Button(QStringLiteral("添加"), List(w)) : nullptr;
               return add && add->isEnabled();
           })),
        Do("flsd-lgh-add", "添加", [clicked](TWalk& w) { ClickAdd(w, *clicked); },
           [clicked](TWalk& w, std::string&) {
               if (Editor(w)) return TCheck::Done;
               // Under load the click was seen lost while the list settled
               // after the amendment (no editor, the list as it was): again.
               if (!w.ModalDialog() && clicked->elapsed() > 2000) ClickAdd(w, *clicked);
               return TCheck::Wait;
           }),
    }, PickPerson("flsd", kEditor, kPerson), {
        Do("flsd-lgh-item", "所得项目：其他利息、股息、红利所得",
           [](TWalk& w) { Choose(w.Find("cbbEdtSDXM", Editor(w)), QString::fromUtf8(kItem)); },
           Until([](TWalk& w) {
               auto* item = qobject_cast<QComboBox*>(w.Find("cbbEdtSDXM", Editor(w)));
               return item && item->currentText() == QString::fromUtf8(kItem);
           })),
        Do("flsd-lgh-typed", "收入 500", [](TWalk& w) { TypeInto(w.Find("edtEdtSRE", Editor(w)), QStringLiteral("500")); },
           Until([](TWalk& w) {
               QLineEdit* tax = EditOf(w.Find("edtEdtYNSE", Editor(w)));
               return tax && tax->text() == QStringLiteral("100.00");
           })),
    }, SaveAndClose("flsd-lgh-save", "flsd-lgh-saved", "flsd-editor-closed", kEditor, QStringLiteral("新增成功"),
                    [](TWalk& w) { return !Editor(w) && AddedIncome(w) == QStringLiteral("500.00"); }), {
        Do("flsd-row-chosen", "选中新增的一行",
           [](TWalk& w) {
               QAbstractItemView* grid = nullptr;
               int column = -1;
               if (const int row = AddedRow(w, grid, "收入额", column); row >= 0) ClickCell(grid, row, column);
           },
           Until([](TWalk& w) {
               QAbstractItemView* grid = nullptr;
               int column = -1;
               const int row = AddedRow(w, grid, "收入额", column);
               return row >= 0 && grid->selectionModel() && grid->selectionModel()->isRowSelected(row, QModelIndex());
           })),
        Do("flsd-row-edit", "修改", [](TWalk& w) { w.Click(w.Button(QStringLiteral("修改"), List(w))); },
           Until([](TWalk& w) { return Editor(w) != nullptr; })),
        Do("flsd-row-typed", "收入改为 600",
           [](TWalk& w) { TypeInto(w.Find("edtEdtSRE", Editor(w)), QStringLiteral("600")); },
           Until([](TWalk& w) {
               QLineEdit* tax = EditOf(w.Find("edtEdtYNSE", Editor(w)));
               return tax && tax->text() == QStringLiteral("120.00");
           })),
    }, SaveAndClose("flsd-row-save", "flsd-row-saved", "flsd-row-closed", kEditor, QStringLiteral("修改成功"),
                    [](TWalk& w) { return !Editor(w) && AddedIncome(w) == QStringLiteral("600.00"); }), {
        Do("flsd-row-chosen-again", "选中修改的一行",
           [](TWalk& w) {
               QAbstractItemView* grid = nullptr;
               int column = -1;
               if (const int row = AddedRow(w, grid, "收入额", column); row >= 0) ClickCell(grid, row, column);
           },
           Until([](TWalk& w) {
               QAbstractItemView* grid = nullptr;
               int column = -1;
               const int row = AddedRow(w, grid, "收入额", column);
               return row >= 0 && grid->selectionModel() && grid->selectionModel()->isRowSelected(row, QModelIndex());
           })),
        AnswersBoxes(Do("flsd-row-deleted", "删除", [](TWalk& w) { w.Click(w.Button(QStringLiteral("删除"), List(w))); },
                        AnsweredUntil([](TWalk& w) {
                            QAbstractItemView* grid = nullptr;
                            int column = -1;
                            return List(w) && AddedRow(w, grid, "收入额", column) < 0;
                        }))),
        Do("flsd-rows-back", "返回", [](TWalk& w) { w.Click(w.Button(QStringLiteral("返回"), List(w))); },
           Until([](TWalk& w) { return InFLSD(w); })),
        AnswersBoxes(Do("flsd-revoke-view", "申报表报送：更正申报，待申报", [](TWalk& w) { Press(StepButton(w, "SBBBS")); },
                        AnsweredUntil([](TWalk& w) {
                            return w.Button(QStringLiteral("撤销更正"), w.CurrentView()) &&
                                   FilingState(w).contains(QStringLiteral("待申报"));
                        }))),
        AnswersBoxes(Do("flsd-revoke", "撤销更正",
                        [](TWalk& w) { ClickWhenSettled(w, QStringLiteral("撤销更正")); },
                        [](TWalk& w, std::string& why) {
                            // The step reloads on its timers first; a click while it loads is not taken.
                            static int polls = 0;
                            const TCheck c = AnsweredUntil([](TWalk& w) {
                                return FilingState(w).contains(QStringLiteral("申报成功")) &&
                                       w.Button(QStringLiteral("更正申报"), w.CurrentView());
                            })(w, why);
                            if (c == TCheck::Wait && !w.Box() && !w.ModalDialog() && ++polls % 40 == 0)
                                ClickWhenSettled(w, QStringLiteral("撤销更正"));
                            return c;
                        })),
    }});
}

}  // namespace kvwalk
