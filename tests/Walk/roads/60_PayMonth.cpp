// The filed month paid: 三方协议缴税 lists the month's return as owed,
// 立即缴款 with the company's agreement, 确认扣款; the return leaves the
// arrears, and its declaration view reads 缴款成功.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QMessageBox>

#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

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

}  // namespace

KV_WALK_ROAD(60, "税款缴纳") {
    return {
        Do("pay-view", "税款缴纳：三方协议缴税，列出本月应缴",
           [](TWalk& w) { w.Menu(QStringLiteral("三方协议缴税")); },
           [](TWalk& w, std::string& why) {
               if (w.ModalDialog() || ArrearsRows(w) < 1) return TCheck::Wait;
               QAbstractItemView* grid = Arrears(w);
               const QString state = grid->model()->index(0, kStateColumn, grid->rootIndex()).data().toString();
               // The month's return, filed and owed, ticked for payment.
               if (TickedTotal(w).isEmpty() || TickedTotal(w) == QStringLiteral("0.00")) return TCheck::Wait;
               if (state.contains(QStringLiteral("成功"))) {
                   why = "尚未缴款的申报显示为：" + state.toStdString();
                   return TCheck::Failed;
               }
               w.Value("payDue") = TickedTotal(w).toStdString();
               return TCheck::Done;
           }),
        Do("pay-choose", "立即缴款：选择三方协议",
           [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnTaxPay", PayView(w)))); },
           [](TWalk& w, std::string& why) {
               QWidget* dialog = ChooseDialog(w);
               auto* amount = dialog ? dialog->findChild<QLabel*>("lblJE") : nullptr;
               if (!amount || amount->text().isEmpty()) return TCheck::Wait;
               // The dialog offers the ticked batch's amount.
               const QString due = QString::fromStdString(w.Value("payDue"));
               if (amount->text() != due + QStringLiteral("元")) {
                   why = "缴款金额为" + amount->text().toStdString() + "，应为" + due.toStdString() + "元";
                   return TCheck::Failed;
               }
               // The company's agreements downloaded from the office.
               for (QAbstractItemView* grid : dialog->findChildren<QAbstractItemView*>())
                   if (grid->isVisible() && grid->model() && grid->model()->rowCount(grid->rootIndex()) > 0)
                       return TCheck::Done;
               return TCheck::Wait;
           }),
        AnswersBoxes(Do("pay-confirm", "确认扣款：应缴的申报离开欠税列表",
                        [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnOK", ChooseDialog(w)))); },
                        [](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) {
                                if (box->text().contains(QStringLiteral("失败")) ||
                                    box->text().contains(QStringLiteral("请选择"))) {
                                    why = "缴款时的提示：" + box->text().toStdString();
                                    return TCheck::Failed;
                                }
                                w.Click(w.Button(QStringLiteral("确定"), box));
                                return TCheck::Wait;
                            }
                            if (w.ModalDialog()) return TCheck::Wait;
                            return ArrearsRows(w) == 0 ? TCheck::Done : TCheck::Wait;
                        })),
        Do("pay-return", "综合所得申报", [](TWalk& w) { w.Menu(QStringLiteral("综合所得申报")); },
           Until([](TWalk& w) { return ViewIs(w, "Tfrm_YKYJView_Main") && StepButton(w, "SBBBS"); })),
        Do("pay-state", "4 申报表报送：申报成功,缴款成功", [](TWalk& w) { Press(StepButton(w, "SBBBS")); },
           Until([](TWalk& w) {
               return ViewIs(w, "Tfrm_YKYJReportDeclare") &&
                      Shown(w.CurrentView()).contains(QStringLiteral("缴款成功"));
           })),
    };
}

}  // namespace kvwalk
