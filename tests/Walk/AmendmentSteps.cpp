#include "AmendmentSteps.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

QWidget* Editor(TWalk& w) {
    QWidget* modal = w.ModalDialog();
    return modal && modal->objectName() == QLatin1String("TFrm_YJYKReportEdit") ? modal : nullptr;
}

// ---- the payment view ----

constexpr int kStateColumn = 6;  // 缴款状态 of the arrears grid

QWidget* PayView(TWalk& w) {
    QWidget* view = w.CurrentView();
    return view && view->objectName() == QLatin1String("Tfrm_PayTaxG3SKJNMain") ? view : nullptr;
}

// The arrears grid of the payment view; nil before it shows.
QAbstractItemView* Arrears(TWalk& w) {
    QWidget* view = PayView(w);
    if (!view) return nullptr;
    for (QAbstractItemView* grid : view->findChildren<QAbstractItemView*>())
        if (grid->isVisible() && grid->model() && grid->model()->columnCount(grid->rootIndex()) > kStateColumn)
            return grid;
    return nullptr;
}

int ArrearsRows(TWalk& w) {
    QAbstractItemView* grid = Arrears(w);
    return grid ? grid->model()->rowCount(grid->rootIndex()) : -1;
}

QWidget* ChooseDialog(TWalk& w) {
    QWidget* modal = w.ModalDialog();
    return modal && modal->objectName() == QLatin1String("Tfrm_PayTaxChoose") ? modal : nullptr;
}

// The text of the hidden ticked total (what is paid) of the view.
QString TickedTotal(TWalk& w) {
    QWidget* view = PayView(w);
    auto* total = view ? view->findChild<QLabel*>("lblYBTSE") : nullptr;
    return total ? total->text() : QString();
}

qint64 Cents(const QString& amount) { return qRound64(QString(amount).remove(',').toDouble() * 100); }

}  // namespace

QAbstractItemView* WageRow(TWalk& w, int& row) {
    if (!ViewIs(w, "TFrm_YKYJView_ReportFill")) return nullptr;
    for (int column : {1, 2})
        if (QAbstractItemView* grid = GridWith(w.CurrentView(), QString::fromUtf8(kNewEmployee), column, row))
            return grid;
    return nullptr;
}

void ConfirmDeductionHint(TWalk& w) {
    QWidget* modal = w.ModalDialog();
    if (modal && modal->objectName() == QLatin1String("Tfrm_ZxfjkcHint"))
        w.Click(w.Button(QStringLiteral("确定"), modal));
}

qint64 DeclaredCents(TWalk& w, const QString& caption) {
    int row = -1;
    QAbstractItemView* grid = ViewIs(w, "Tfrm_YKYJReportDeclare")
                                  ? GridWith(w.CurrentView(), QStringLiteral("综合所得预扣预缴表"), 0, row)
                                  : nullptr;
    if (!grid) return -1;
    QAbstractItemModel* m = grid->model();
    for (int c = 0; c < m->columnCount(grid->rootIndex()); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption) {
            bool number = false;
            const double value = m->index(row, c, grid->rootIndex()).data().toString().remove(',').toDouble(&number);
            return number ? qRound64(value * 100) : -1;
        }
    return -1;
}

std::vector<TStep> AmendWage(const std::string& id, const QString& wage, bool owes) {
    return {
        AnswersBoxes(Do(id, "更正申报",
                        [](TWalk& w) { ClickWhenSettled(w, QStringLiteral("更正申报")); },
                        [](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) return AnswerActionBox(w, *box, why, "更正被拒绝：");
                            if (w.ModalDialog()) return TCheck::Wait;
                            // The return's type reads 更正申报 once the amendment began.
                            return Shown(w.CurrentView()).contains(QStringLiteral("更正申报")) &&
                                           w.Button(QStringLiteral("发送申报"), w.CurrentView())
                                       ? TCheck::Done
                                       : TCheck::Wait;
                        })),
        Do(id + "-fill", "1 收入及减除填写", [](TWalk& w) { Press(StepButton(w, "TXBB")); },
           Until([](TWalk& w) {
               int row = -1;
               return !w.Find("Tfrm_YKYJReportDeclare") && GridWith(w.CurrentView(), QString::fromUtf8(kWageItem), 0, row);
           })),
        AnswersBoxes(Do(id + "-wage-item", "打开正常工资薪金所得",
                        [](TWalk& w) {
                            int row = -1;
                            if (QAbstractItemView* grid = GridWith(w.CurrentView(), QString::fromUtf8(kWageItem), 0, row))
                                ClickCell(grid, row, 0);
                        },
                        [](TWalk& w, std::string&) {
                            ConfirmDeductionHint(w);
                            int row = -1;
                            return !w.ModalDialog() && WageRow(w, row) ? TCheck::Done : TCheck::Wait;
                        })),
        Do(id + "-wage-open", "双击新人员的工资",
           [](TWalk& w) {
               int row = -1;
               if (QAbstractItemView* grid = WageRow(w, row)) DoubleClickCell(grid, row, 1);
           },
           Until([](TWalk& w) {
               QWidget* close = Editor(w) ? Editor(w)->findChild<QWidget*>("btnCancel") : nullptr;
               return close && close->isEnabled();
           })),
        Do(id + "-wage-typed", "本期收入改为 " + wage.toStdString(),
           [wage](TWalk& w) { TypeInto(w.Find("edtSRE_GZXJ", Editor(w)), wage); },
           Until([wage](TWalk& w) {
               QLineEdit* income = EditOf(w.Find("edtSRE_GZXJ", Editor(w)));
               return income && income->text().startsWith(wage);
           })),
        Do(id + "-wage-save", "保存", [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnSave", Editor(w)))); },
           nullptr),
        Answer(id + "-wage-saved", "修改成功", QStringLiteral("成功")),
        AnswersBoxes(Do(id + "-editor-closed", "关闭编辑窗口",
                        [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnCancel", Editor(w)))); },
                        [](TWalk& w, std::string&) {
                            ConfirmDeductionHint(w);
                            int row = -1;
                            return !w.ModalDialog() && WageRow(w, row) ? TCheck::Done : TCheck::Wait;
                        })),
        Do(id + "-back", "返回", [](TWalk& w) { w.Click(w.Button(QStringLiteral("返回"), w.CurrentView())); },
           Until([](TWalk& w) { return ViewIs(w, "Tfrm_YKYJView_Main") && StepButton(w, "SKJS"); })),
        Calculate(id + "-calculate", owes),
    };
}

std::vector<TStep> PayByAgreement(const std::string& id, std::function<qint64(TWalk&)> due) {
    return {
        Do(id + "-view", "税款缴纳：三方协议缴税，列出本月应缴",
           [](TWalk& w) { w.Menu(QStringLiteral("三方协议缴税")); },
           [id, due](TWalk& w, std::string& why) {
               if (w.ModalDialog() || ArrearsRows(w) < 1) return TCheck::Wait;
               QAbstractItemView* grid = Arrears(w);
               const QString state = grid->model()->index(0, kStateColumn, grid->rootIndex()).data().toString();
               // The month's return, filed and owed, ticked for payment.
               if (TickedTotal(w).isEmpty() || TickedTotal(w) == QStringLiteral("0.00")) return TCheck::Wait;
               if (state.contains(QStringLiteral("成功"))) {
                   why = "尚未缴款的申报显示为：" + state.toStdString();
                   return TCheck::Failed;
               }
               if (due && Cents(TickedTotal(w)) != due(w)) {
                   why = "应缴 " + TickedTotal(w).toStdString() + " 元，应为 " + std::to_string(due(w)) + " 分";
                   return TCheck::Failed;
               }
               w.Value(id + "-due") = TickedTotal(w).toStdString();
               return TCheck::Done;
           }),
        Do(id + "-choose", "立即缴款：选择三方协议",
           [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnTaxPay", PayView(w)))); },
           [id](TWalk& w, std::string& why) {
               QWidget* dialog = ChooseDialog(w);
               auto* amount = dialog ? dialog->findChild<QLabel*>("lblJE") : nullptr;
               if (!amount || amount->text().isEmpty()) return TCheck::Wait;
               // The dialog offers the ticked batch's amount.
               const QString ticked = QString::fromStdString(w.Value(id + "-due"));
               if (amount->text() != ticked + QStringLiteral("元")) {
                   why = "缴款金额为" + amount->text().toStdString() + "，应为" + ticked.toStdString() + "元";
                   return TCheck::Failed;
               }
               // The company's agreements downloaded from the office.
               for (QAbstractItemView* grid : dialog->findChildren<QAbstractItemView*>())
                   if (grid->isVisible() && grid->model() && grid->model()->rowCount(grid->rootIndex()) > 0)
                       return TCheck::Done;
               return TCheck::Wait;
           }),
        AnswersBoxes(Do(id + "-confirm", "确认扣款：缴款成功，应缴的申报离开欠税列表",
                        [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnOK", ChooseDialog(w)))); },
                        [id](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) {
                                if (box->text().contains(QStringLiteral("失败")) ||
                                    box->text().contains(QStringLiteral("请选择"))) {
                                    why = "缴款时的提示：" + box->text().toStdString();
                                    return TCheck::Failed;
                                }
                                if (box->text().contains(QStringLiteral("缴款成功"))) w.Value(id + "-said") = "1";
                                w.Click(w.Button(QStringLiteral("确定"), box));
                                return TCheck::Wait;
                            }
                            if (w.ModalDialog()) return TCheck::Wait;
                            if (ArrearsRows(w) != 0) return TCheck::Wait;
                            if (w.Value(id + "-said") != "1") {
                                why = "缴款后没有提示缴款成功";
                                return TCheck::Failed;
                            }
                            return TCheck::Done;
                        })),
    };
}

}  // namespace kvwalk
