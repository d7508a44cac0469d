// What the roads through the preferential filing lists share: the month's
// filing the demo left unfiled found in the list, looked at in its detail
// view and left again, sent, and its feedback fetched until the list reads
// 申报成功; and the answer a clerk gives the boxes of a filing.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QListWidget>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {

// Answers a box of a filing as a clerk does: no to paying at once and to
// the usage report, on past the rest; false with the reason when it tells
// of a failure.
inline bool AnswerFilingListBox(TWalk& w, QMessageBox& box, std::string& why) {
    const QString text = box.text();
    if (text.contains(QStringLiteral("失败")) || text.contains(QStringLiteral("不能申报")) ||
        text.contains(QStringLiteral("请选择"))) {
        why = "提示框写的是：" + text.toStdString();
        return false;
    }
    const bool decline = text.contains(QStringLiteral("是否立即办理缴税")) || text.contains(QStringLiteral("使用情况报告"));
    for (const char* caption : decline ? std::vector<const char*>{"否", "不同意", "取消"}
                                       : std::vector<const char*>{"确定", "关闭", "是"})
        if (QAbstractButton* b = w.Button(QString::fromUtf8(caption), &box)) {
            w.Click(b);
            return true;
        }
    why = "提示框没有可按的按钮：" + text.toStdString();
    return false;
}

// Saved in a filing's editor: the box must say "保存成功" and is closed;
// done once the editor is as done() wants it.
inline std::function<TCheck(TWalk&, std::string&)> SaveSaid(std::function<bool(TWalk&)> done) {
    return [done](TWalk& w, std::string& why) {
        if (QMessageBox* box = w.Box()) {
            if (!box->text().contains(QStringLiteral("保存成功"))) {
                why = "保存时的提示：" + box->text().toStdString();
                return TCheck::Failed;
            }
            w.Click(w.Button(QStringLiteral("确定"), box));
            return TCheck::Wait;
        }
        return done(w) ? TCheck::Done : TCheck::Wait;
    };
}

// The person of a filing's editor typed by number and taken by one click
// on its entry ("003[张伟]") in the list that comes up; done once the name
// field shows the name.
inline TStep PersonByClick(std::string id, std::string caption, std::function<QWidget*(TWalk&)> editor,
                           const char* numberField, const char* nameField, QString number, QString name) {
    return Do(
        std::move(id), std::move(caption),
        [editor, numberField, number](TWalk& w) { KeysInto(w.Find(numberField, editor(w)), number); },
        [editor, nameField, entry = number + "[" + name + "]", name](TWalk& w, std::string&) {
            QWidget* dialog = editor(w);
            auto* list = dialog ? qobject_cast<QListWidget*>(w.Find("lstNsr", dialog)) : nullptr;
            if (list && list->isVisible() && !list->findItems(entry, Qt::MatchExactly).isEmpty()) {
                int row = -1;
                if (QAbstractItemView* found = GridWith(dialog, entry, 0, row)) ClickCell(found, row, 0);
                return TCheck::Wait;
            }
            return dialog && EditText(w.Find(nameField, dialog)) == name ? TCheck::Done : TCheck::Wait;
        });
}

// A filing list of the preferential filings: its object name, the column
// of the filing's kind and of its state.
struct TFilingList {
    const char* Menu;      // the menu item that opens it
    const char* View;      // the list's object name
    const char* Detail;    // the detail view's object name
    const char* Kind;      // the kind column's text of the demo's filing
    int KindColumn = 2;
    int StateColumn = 6;
};

namespace filinglist {

inline QWidget* List(TWalk& w, const TFilingList& l) {
    QWidget* view = w.CurrentView();
    return view && view->objectName() == QLatin1String(l.View) ? view : nullptr;
}

// The list's grid and the demo filing's row in it; nil while not shown.
inline QAbstractItemView* Grid(TWalk& w, const TFilingList& l, int& row) {
    QWidget* list = List(w, l);
    return list ? GridWith(list, QString::fromUtf8(l.Kind), l.KindColumn, row) : nullptr;
}

inline QString State(TWalk& w, const TFilingList& l) {
    int row = -1;
    QAbstractItemView* grid = Grid(w, l, row);
    return grid ? grid->model()->index(row, l.StateColumn, grid->rootIndex()).data().toString() : QString();
}

// Posted: the filing's row alone ticked, then the command's button clicked.
inline void TickAndPress(TWalk& w, const TFilingList& l, const QString& command) {
    int row = -1;
    QAbstractItemView* grid = Grid(w, l, row);
    if (!grid) return;
    QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(grid->rootIndex()); ++r) {
        const bool ticked = m->index(r, 0, grid->rootIndex()).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        if (ticked != (r == row)) ClickCell(grid, r, 0);
    }
    w.Click(w.Button(command, List(w, l)));
}

// Waits, answering the boxes, until the filing's state is done's.
inline std::function<TCheck(TWalk&, std::string&)> StateUntil(TFilingList l, std::function<bool(const QString&)> done) {
    return [l, done](TWalk& w, std::string& why) {
        if (QMessageBox* box = w.Box()) return AnswerFilingListBox(w, *box, why) ? TCheck::Wait : TCheck::Failed;
        if (w.ModalDialog()) return TCheck::Wait;
        return done(State(w, l)) ? TCheck::Done : TCheck::Wait;
    };
}

}  // namespace filinglist

// Opens the list, looks at the demo's filing and sends it until accepted.
inline std::vector<TStep> FileFromList(const std::string& id, const TFilingList& l) {
    using namespace filinglist;
    return {
        Do(id + "-list", std::string(l.Menu) + "：本月未申报的备案",
           [l](TWalk& w) { w.Menu(QString::fromUtf8(l.Menu)); },
           [l](TWalk& w, std::string& why) {
               const QString state = State(w, l);
               if (state.isEmpty() || w.ModalDialog()) return TCheck::Wait;
               if (state != QStringLiteral("未申报")) {
                   why = "演示备案的状态为：" + state.toStdString();
                   return TCheck::Failed;
               }
               return TCheck::Done;
           }),
        Do(id + "-detail", "勾选备案，查看", [l](TWalk& w) { TickAndPress(w, l, QStringLiteral("查看")); },
           Until([l](TWalk& w) {
               QWidget* detail = w.Find(QString::fromUtf8(l.Detail), w.CurrentView());
               if (!detail) return false;
               // The filing's persons listed.
               for (QAbstractItemView* grid : detail->findChildren<QAbstractItemView*>())
                   if (grid->isVisible() && grid->model() && grid->model()->rowCount(grid->rootIndex()) > 0) return true;
               return false;
           })),
        AnswersBoxes(Do(id + "-back", "退出，回到备案列表",
                        [l](TWalk& w) {
                            QWidget* detail = w.Find(QString::fromUtf8(l.Detail), w.CurrentView());
                            w.Click(w.Button(QStringLiteral("退出"), detail));
                        },
                        StateUntil(l, [](const QString& state) { return !state.isEmpty(); }))),
        AnswersBoxes(Do(id + "-send", "勾选备案，发送申报",
                        [l](TWalk& w) { TickAndPress(w, l, QStringLiteral("发送申报")); },
                        StateUntil(l, [](const QString& state) { return !state.isEmpty() && state != QStringLiteral("未申报"); }))),
        AnswersBoxes(Do(id + "-feedback", "勾选备案，获取反馈：申报成功",
                        [l](TWalk& w) { TickAndPress(w, l, QStringLiteral("获取反馈")); },
                        StateUntil(l, [](const QString& state) { return state == QStringLiteral("申报成功"); }))),
    };
}

}  // namespace kvwalk
