// The month's instalment filing: 分期备案申报 lists the demo's equity-award
// filing unfiled; the clerk looks at its persons and plan, sends it and
// fetches the office's feedback until it reads 申报成功. Then a new filing:
// 添加, the company's facts, a person taken by one click, the award and a
// two-year plan typed into the plan's cells, saved, sent and accepted.
#include <QAbstractButton>
#include <QDate>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "FilingListSteps.h"

namespace kvwalk {
namespace {

const TFilingList kInstalment{"分期备案申报", "Tfrm_FQBADeclare", "Tfrm_FQBAMgr", "股权奖励个人所得税分期缴纳备案"};

QWidget* Detail(TWalk& w) { return w.Find(QString::fromUtf8(kInstalment.Detail), w.CurrentView()); }
QWidget* Editor(TWalk& w) {
    QWidget* modal = w.ModalDialog();
    return modal && modal->objectName() == QLatin1String("Tfrm_FQBAEdit") ? modal : nullptr;
}
QString IncomeYear() { return QString::number(QDate::currentDate().addMonths(-1).year()); }
QString AwardDay() {
    const QDate month = QDate::currentDate().addMonths(-1);
    return QDate(month.year(), month.month(), 1).toString(QStringLiteral("yyyy-MM-dd"));
}

// The plan's grid in the editor.
QAbstractItemView* Plan(TWalk& w) {
    QWidget* host = Editor(w) ? w.Find("morvpnlJSJH", Editor(w)) : nullptr;
    for (QAbstractItemView* v : host ? host->findChildren<QAbstractItemView*>() : QList<QAbstractItemView*>())
        if (v->isVisible() && v->model() && v->model()->columnCount(v->rootIndex()) == 3) return v;
    return nullptr;
}
QString PlanCell(TWalk& w, int row, int column) {
    QAbstractItemView* plan = Plan(w);
    return plan ? plan->model()->index(row, column, plan->rootIndex()).data().toString() : QString();
}

// Posted: one click on the plan's cell opens its editor; the text goes in
// and Enter takes it.
void TypeIntoPlan(TWalk& w, int row, int column, const QString& text) {
    QPointer<QAbstractItemView> plan = Plan(w);
    if (!plan) return;
    QTimer::singleShot(0, plan, [plan, row, column, text] {
        if (!plan) return;
        const QModelIndex cell = plan->model()->index(row, column, plan->rootIndex());
        QTest::mouseClick(plan->viewport(), Qt::LeftButton, {}, plan->visualRect(cell).center());
        QTimer::singleShot(300, plan, [plan, text] {
            if (!plan) return;
            for (QLineEdit* e : plan->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible()) {
                    e->setText(text);
                    QTest::keyClick(e, Qt::Key_Return);
                    return;
                }
        });
    });
}

TStep PlanTyped(std::string id, std::string caption, int row, int column, QString text, QString shown) {
    return Do(std::move(id), std::move(caption), [=](TWalk& w) { TypeIntoPlan(w, row, column, text); },
              Until([=](TWalk& w) { return PlanCell(w, row, column) == shown; }));
}

// The filing's row of that state in the list: its grid and row.
QAbstractItemView* RowOfState(TWalk& w, const QString& state, int& row) {
    return filinglist::List(w, kInstalment) ? GridWith(w.CurrentView(), state, kInstalment.StateColumn, row) : nullptr;
}

// Posted: the new filing alone ticked (the one not yet sent), then the command.
void TickNewAndPress(TWalk& w, const QString& command) {
    int row = -1;
    QAbstractItemView* grid = RowOfState(w, QStringLiteral("未申报"), row);
    if (!grid) return;
    QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(grid->rootIndex()); ++r) {
        const bool ticked = m->index(r, 0, grid->rootIndex()).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        if (ticked != (r == row)) ClickCell(grid, r, 0);
    }
    w.Click(w.Button(command, filinglist::List(w, kInstalment)));
}

// Answers the boxes of saving: done once the box that says so went.
std::function<TCheck(TWalk&, std::string&)> SavedThen(std::function<bool(TWalk&)> done) {
    return [done](TWalk& w, std::string& why) {
        if (QMessageBox* box = w.Box()) return AnswerFilingListBox(w, *box, why) ? TCheck::Wait : TCheck::Failed;
        return done(w) ? TCheck::Done : TCheck::Wait;
    };
}

std::vector<TStep> NewFiling() {
    return {
        Do("instalment-new", "添加：新的分期备案", [](TWalk& w) { w.Click(w.Button(QStringLiteral("添加"), w.CurrentView())); },
           Until([](TWalk& w) { return Detail(w) && w.Find("cbbFQBALB", Detail(w)); })),
        Do("instalment-new-kind", "分期备案类别：股权奖励",
           [](TWalk& w) { Choose(w.Find("cbbFQBALB", Detail(w)), QString::fromUtf8(kInstalment.Kind) + QStringLiteral("表")); },
           Until([](TWalk& w) { return Detail(w) && w.Find("edtMGJG", Detail(w)); })),
        Do("instalment-new-head", "单位情况：证书编号、地址、联系人、电话、总股本、每股价格、净资产法",
           [](TWalk& w) {
               QWidget* d = Detail(w);
               const std::pair<const char*, const char*> values[] = {
                   {"edtGXJSQYZSBH", "GR202633020001"}, {"edtDZ", "浙江省宁波市海曙区演示路1号"}, {"edtLXR", "陈会计"},
                   {"edtDH", "0574-87000000"},          {"edtGBZE", "5000000"},                     {"edtMGJG", "2.5"}};
               for (const auto& [name, value] : values) TypeInto(w.Find(name, d), QString::fromUtf8(value));
               if (auto* method = qobject_cast<QRadioButton*>(w.Find("rbJZC", d))) w.Click(method);
           },
           Until([](TWalk& w) { return EditText(w.Find("edtMGJG", Detail(w))).startsWith(QStringLiteral("2.5")); })),
        AnswersBoxes(Do("instalment-new-add", "添加：分期备案新增",
                        [](TWalk& w) { w.Click(w.Button(QStringLiteral("添加"), Detail(w))); },
                        SavedThen([](TWalk& w) { return Editor(w) && Plan(w); }))),
        PersonByClick("instalment-new-person", "工号 004：单击列表中的人员", Editor, "edt_GH", "edt_XM",
                      QStringLiteral("004"), QStringLiteral("刘伟")),
        Do("instalment-new-award", "股权奖励：时间、股份数 4000（计税金额 10000.00）、持股比例、应缴个人所得税 990",
           [](TWalk& w) {
               QWidget* editor = Editor(w);
               TypeInto(w.Find("edtGQJLSJ", editor), AwardDay());
               TypeInto(w.Find("edtCGFS", editor), QStringLiteral("4000"));
               TypeInto(w.Find("edtCGBL", editor), QStringLiteral("0.08"));
               TypeInto(w.Find("edtYNSSDE", editor), QStringLiteral("990"));
           },
           Until([](TWalk& w) {
               return EditText(w.Find("edtJSJG", Editor(w))) == QStringLiteral("10000.00") &&
                      EditText(w.Find("edtYNSSDE", Editor(w))).startsWith(QStringLiteral("990"));
           })),
        PlanTyped("instalment-plan-1-date", "第1年：计划缴税时间", 0, 1, IncomeYear() + QStringLiteral("-12-31"),
                  IncomeYear() + QStringLiteral("-12-31")),
        PlanTyped("instalment-plan-1-amount", "第1年：计划缴税金额 495", 0, 2, QStringLiteral("495"), QStringLiteral("495.00")),
        PlanTyped("instalment-plan-2-date", "第2年：计划缴税时间", 1, 1, QString::number(IncomeYear().toInt() + 1) + QStringLiteral("-12-31"),
                  QString::number(IncomeYear().toInt() + 1) + QStringLiteral("-12-31")),
        PlanTyped("instalment-plan-2-amount", "第2年：计划缴税金额 495，合计 990.00", 1, 2, QStringLiteral("495"),
                  QStringLiteral("495.00")),
        AnswersBoxes(Do("instalment-new-save", "保存：编辑窗口等待下一人",
                        [](TWalk& w) { w.Click(w.Button(QStringLiteral("保存"), Editor(w))); },
                        // Saved: the editor starts the next row with an empty person.
                        SaveSaid([](TWalk& w) {
                            return Editor(w) && EditText(w.Find("edt_XM", Editor(w))) != QStringLiteral("刘伟");
                        }))),
        AnswersBoxes(Do("instalment-new-close", "关闭：备案列出新人员",
                        [](TWalk& w) { w.Click(w.Button(QStringLiteral("关闭"), Editor(w))); },
                        SavedThen([](TWalk& w) {
                            int row = -1;
                            bool listed = false;
                            for (int column = 0; column < 5 && !listed; ++column)
                                listed = !Editor(w) && Detail(w) && GridWith(Detail(w), QStringLiteral("刘伟"), column, row);
                            return listed;
                        }))),
        AnswersBoxes(Do("instalment-new-saved", "保存备案，退出：列表中有新备案",
                        [](TWalk& w) {
                            w.Click(w.Button(QStringLiteral("保存"), Detail(w)));
                            QTimer::singleShot(500, [&w] {
                                if (Detail(w) && !w.Box()) w.Click(w.Button(QStringLiteral("退出"), Detail(w)));
                            });
                        },
                        [](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) {
                                const bool saved = box->text().contains(QStringLiteral("保存成功"));
                                if (!AnswerFilingListBox(w, *box, why)) return TCheck::Failed;
                                if (saved && Detail(w))
                                    QTimer::singleShot(300, [&w] {
                                        if (Detail(w) && !w.Box()) w.Click(w.Button(QStringLiteral("退出"), Detail(w)));
                                    });
                                return TCheck::Wait;
                            }
                            int row = -1;
                            return !Detail(w) && RowOfState(w, QStringLiteral("未申报"), row) ? TCheck::Done : TCheck::Wait;
                        })),
        AnswersBoxes(Do("instalment-new-send", "勾选新备案，发送申报",
                        [](TWalk& w) { TickNewAndPress(w, QStringLiteral("发送申报")); },
                        SavedThen([](TWalk& w) {
                            int row = -1;
                            return !w.ModalDialog() && !RowOfState(w, QStringLiteral("未申报"), row);
                        }))),
        AnswersBoxes(Do("instalment-new-feedback", "获取反馈：两份备案都申报成功",
                        [](TWalk& w) {
                            int row = -1;
                            QAbstractItemView* grid = RowOfState(w, QStringLiteral("申报处理中"), row);
                            if (!grid) return;
                            QAbstractItemModel* m = grid->model();
                            for (int r = 0; r < m->rowCount(grid->rootIndex()); ++r) {
                                const bool ticked = m->index(r, 0, grid->rootIndex()).data(Qt::CheckStateRole).toInt() == Qt::Checked;
                                if (ticked != (r == row)) ClickCell(grid, r, 0);
                            }
                            w.Click(w.Button(QStringLiteral("获取反馈"), filinglist::List(w, kInstalment)));
                        },
                        SavedThen([](TWalk& w) {
                            int row = -1;
                            QAbstractItemView* grid = RowOfState(w, QStringLiteral("申报成功"), row);
                            if (!grid || w.ModalDialog()) return false;
                            int accepted = 0;
                            QAbstractItemModel* m = grid->model();
                            for (int r = 0; r < m->rowCount(grid->rootIndex()); ++r)
                                accepted += m->index(r, kInstalment.StateColumn, grid->rootIndex()).data().toString() ==
                                            QStringLiteral("申报成功");
                            return accepted == 2;
                        }))),
    };
}

}  // namespace

KV_WALK_ROAD(75, "分期备案申报") {
    std::vector<TStep> steps = FileFromList("instalment", kInstalment);
    for (TStep& s : NewFiling()) steps.push_back(std::move(s));
    return steps;
}

}  // namespace kvwalk
