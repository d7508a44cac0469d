// The classified-income schedules as the demo left them filled in, before
// the month is filed: 分类所得申报, 附表填写, the relief schedule opened from
// its 填写, the first summary's editor, its amount typed again and saved
// (保存成功。), closed, the summary 已填写; back to the steps; the donation
// schedule opened, the first person's frame, the project of the line typed
// and saved, back to the list, the person 已填写.
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QTest>
#include <QStackedWidget>
#include <memory>

#include "DeductionSteps.h"
#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

constexpr const char* kEditor = "TfrmFLSDJMSXEdit";
constexpr int kReliefState = 6, kReliefOperation = 7;  // the relief list's 填写状态 and 操作
constexpr int kReliefAmount = 3;                        // the editor's 减免税额
constexpr int kScheduleOperation = 3;                   // the main window's schedule grid's 操作
constexpr int kDonationProject = 2;                     // the frame's 项目名称

bool InFLSD(TWalk& w) { return ViewIs(w, "TFrmFLSDMgr"); }
bool InRelief(TWalk& w) { return ViewIs(w, "TfrmJMSXMgr"); }
bool InDonations(TWalk& w) { return ViewIs(w, "Tfrm_QtfbJZQKFB"); }

QWidget* Editor(TWalk& w) {
    QWidget* dialog = w.ModalDialog();
    return dialog && dialog->objectName() == QLatin1String(kEditor) ? dialog : nullptr;
}

// The first visible grid under root that lists a row.
QAbstractItemView* FirstGrid(QWidget* root) {
    if (!root) return nullptr;
    for (QAbstractItemView* grid : root->findChildren<QAbstractItemView*>())
        if (grid->isVisible() && grid->model() && grid->model()->rowCount(grid->rootIndex()) > 0) return grid;
    return nullptr;
}

QString Cell(QAbstractItemView* grid, int row, int column) {
    return grid ? grid->model()->index(row, column, grid->rootIndex()).data().toString() : QString();
}

// The schedule's 操作 in the main window's 其他附表.
void OpenSchedule(TWalk& w, const QString& name) {
    int row = -1;
    if (QAbstractItemView* grid = GridWith(w.CurrentView(), name, 0, row)) ClickCell(grid, row, kScheduleOperation);
}

// The donation view's edit frame, while it is shown.
QWidget* Frame(TWalk& w) {
    if (!InDonations(w)) return nullptr;
    auto* pages = qobject_cast<QStackedWidget*>(w.Find(QStringLiteral("pgBase"), w.CurrentView()));
    QWidget* frame = pages && pages->currentWidget() ? w.Find(QStringLiteral("Tfra_JZQKEdit"), pages->currentWidget()) : nullptr;
    return frame && frame->isVisible() ? frame : nullptr;
}

// The donation list's row of the first person and its 填写状态.
QString DonationState(TWalk& w) {
    if (!InDonations(w) || Frame(w)) return {};
    QAbstractItemView* grid = FirstGrid(w.CurrentView());
    if (!grid) return {};
    for (int c = 0; c < grid->model()->columnCount(grid->rootIndex()); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("填写状态")) return Cell(grid, 0, c);
    return {};
}

int DonationOperation(QAbstractItemView* grid) {
    for (int c = 0; grid && c < grid->model()->columnCount(grid->rootIndex()); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("操作")) return c;
    return -1;
}

// The editor's first amount typed through its cell editor, the edit ended with Enter.
TStep TypeAmount(std::string id, std::string caption, std::function<QString(TWalk&)> amount) {
    auto typed = std::make_shared<bool>(false);
    return Do(
        std::move(id), std::move(caption),
        [typed](TWalk& w) {
            *typed = false;
            ClickCell(FirstGrid(Editor(w)), 0, kReliefAmount);
        },
        [typed, amount](TWalk& w, std::string&) {
            QAbstractItemView* lines = FirstGrid(Editor(w));
            if (!lines) return TCheck::Wait;
            if (*typed) return Cell(lines, 0, kReliefAmount).remove(',') == amount(w) ? TCheck::Done : TCheck::Wait;
            QLineEdit* edit = nullptr;
            for (QLineEdit* e : lines->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible()) edit = e;
            if (!edit) return TCheck::Wait;
            TypeInto(edit, amount(w));
            QTest::keyClick(edit, Qt::Key_Return);
            *typed = true;
            return TCheck::Wait;
        });
}

// 保存 in the editor, until its box shows (the next step answers it).
TStep SaveUntilBox() {
    TStep s = Do("flsd-relief-save-click", "保存", [](TWalk& w) { w.Click(w.Button(QStringLiteral("保存"), Editor(w))); },
                 [](TWalk& w, std::string&) { return w.Box() ? TCheck::Done : TCheck::Wait; });
    s.BoxesAllowed = true;
    return s;
}

}  // namespace

KV_WALK_ROAD(71, "分类所得附表填写") {
    return {
        Do("flsd-sched-open", "分类所得申报", [](TWalk& w) { w.Menu(QStringLiteral("分类所得申报")); },
           Until([](TWalk& w) { return InFLSD(w) && StepButton(w, "TXFB"); })),
        Do("flsd-sched-step2", "附表填写：其他附表", [](TWalk& w) { Press(StepButton(w, "TXFB")); },
           Until([](TWalk& w) {
               int row = -1;
               return InFLSD(w) && GridWith(w.CurrentView(), QStringLiteral("减免事项附报表"), 0, row);
           })),
        Do("flsd-relief", "填写：减免事项附表列出演示的减免",
           [](TWalk& w) { OpenSchedule(w, QStringLiteral("减免事项附报表")); },
           Until([](TWalk& w) { return InRelief(w) && FirstGrid(w.CurrentView()); })),
        Do("flsd-relief-editor", "填写：减免事项附表填写",
           [](TWalk& w) { ClickCell(FirstGrid(w.CurrentView()), 0, kReliefOperation); },
           [](TWalk& w, std::string& why) {
               QWidget* editor = Editor(w);
               if (!editor) return TCheck::Wait;
               QAbstractItemView* lines = FirstGrid(editor);
               if (!lines) return TCheck::Wait;
               auto* save = w.Button(QStringLiteral("保存"), editor);
               if (save && save->isEnabled()) {
                   w.Value("relief-amount") = qobject_cast<QLabel*>(w.Find(QStringLiteral("lblTotal"), editor))->text().toStdString();
                   return TCheck::Done;
               }
               why = "减免事项附表填写不可编辑";
               return TCheck::Failed;
           }),
        TypeAmount("flsd-relief-amount-other", "减免税额：改为0.01", [](TWalk&) { return QStringLiteral("0.01"); }),
        TypeAmount("flsd-relief-amount", "减免税额：填回应减免的金额",
                   [](TWalk& w) { return QString::fromStdString(w.Value("relief-amount")).remove(','); }),
        SaveUntilBox(),
        Answer("flsd-relief-save", "保存：保存成功。", QStringLiteral("保存成功。")),
        Do("flsd-relief-close", "关闭：已填写", [](TWalk& w) { w.Click(w.Button(QStringLiteral("关闭"), Editor(w))); },
           [](TWalk& w, std::string& why) {
               if (w.ModalDialog()) return TCheck::Wait;
               const QString state = Cell(FirstGrid(w.CurrentView()), 0, kReliefState);
               if (state == QStringLiteral("已填写")) return TCheck::Done;
               why = "减免事项的填写状态为：" + state.toStdString();
               return TCheck::Failed;
           }),
        Do("flsd-relief-back", "返回", [](TWalk& w) { w.Click(w.Button(QStringLiteral("返回"), w.CurrentView())); },
           Until([](TWalk& w) { return InFLSD(w); })),
        Do("flsd-donations", "填写：捐赠情况附表列出演示的捐赠",
           [](TWalk& w) {
               if (!w.Find(QStringLiteral("pnlFLSDFB"), w.CurrentView())->isVisible()) Press(StepButton(w, "TXFB"));
               OpenSchedule(w, QStringLiteral("捐赠情况附表"));
           },
           Until([](TWalk& w) { return InDonations(w) && FirstGrid(w.CurrentView()); })),
        Do("flsd-donation-frame", "填写：捐赠情况",
           [](TWalk& w) {
               QAbstractItemView* grid = FirstGrid(w.CurrentView());
               ClickCell(grid, 0, DonationOperation(grid));
           },
           [](TWalk& w, std::string& why) {
               QWidget* frame = Frame(w);
               if (!frame || !FirstGrid(frame)) return TCheck::Wait;
               if (w.Button(QStringLiteral("保存"), frame)->isEnabled()) return TCheck::Done;
               why = "捐赠情况不可编辑";
               return TCheck::Failed;
           }),
        EditCell("flsd-donation-project", "项目名称：助学捐赠", [](TWalk& w) { return FirstGrid(Frame(w)); }, 0,
                 kDonationProject, TCellInput::Typed, QStringLiteral("助学捐赠")),
        Do("flsd-donation-save", "保存", [](TWalk& w) { w.Click(w.Button(QStringLiteral("保存"), Frame(w))); },
           [](TWalk& w, std::string& why) {
               if (w.Box()) {
                   why = "保存被拒：" + w.Box()->text().toStdString();
                   return TCheck::Failed;
               }
               return Frame(w) ? TCheck::Done : TCheck::Wait;
           }),
        Do("flsd-donation-back", "返回：已填写", [](TWalk& w) { w.Click(w.Button(QStringLiteral("返回"), Frame(w))); },
           [](TWalk& w, std::string& why) {
               if (w.Box()) {
                   why = "返回时提问：" + w.Box()->text().toStdString();
                   return TCheck::Failed;
               }
               const QString state = DonationState(w);
               if (state.isEmpty()) return TCheck::Wait;
               if (state == QStringLiteral("已填写")) return TCheck::Done;
               why = "捐赠情况的填写状态为：" + state.toStdString();
               return TCheck::Failed;
           }),
    };
}

}  // namespace kvwalk
