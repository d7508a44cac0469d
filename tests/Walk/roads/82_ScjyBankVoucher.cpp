// The investors' arrears past their deadline: 经营所得缴税 › 银行端缴款凭证
// lists the two investors still owing, each with the late fee the office
// charges by its one rule (0.05 % of the tax a day after the deadline);
// the last one's voucher printed names the investor's identification
// number, carries the late fee on a line of its own and says the deadline
// is past.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDate>
#include <QMessageBox>
#include <cmath>

#include "ReturnSteps.h"
#include "WalkDocuments.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

QWidget* VoucherView(TWalk& w) {
    QWidget* view = w.CurrentView();
    return view && view->objectName() == QLatin1String("TfrmYHDCXJSView") ? view : nullptr;
}

QAbstractItemView* List(TWalk& w) {
    QWidget* view = VoucherView(w);
    for (QAbstractItemView* grid : view ? view->findChildren<QAbstractItemView*>() : QList<QAbstractItemView*>())
        if (grid->isVisible() && grid->model() && grid->model()->columnCount(grid->rootIndex()) > 8) return grid;
    return nullptr;
}

// The cell of the row under the column of that caption.
QString Cell(QAbstractItemView* grid, int row, const QString& caption) {
    QAbstractItemModel* m = grid->model();
    for (int c = 0; c < m->columnCount(grid->rootIndex()); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption) return m->index(row, c, grid->rootIndex()).data().toString();
    return {};
}

qint64 Cents(const QString& text) { return qRound64(QString(text).remove(',').toDouble() * 100); }

// The office's late fee of the tax owed since the deadline, as of today.
qint64 LateFee(qint64 taxCents, const QString& deadline) {
    const qint64 days = QDate::fromString(deadline.left(10), QStringLiteral("yyyy-MM-dd")).daysTo(QDate::currentDate());
    return days > 0 ? (taxCents * days + 1000) / 2000 : 0;
}

}  // namespace

KV_WALK_ROAD(82, "银行端缴款凭证") {
    return {
        Do("scjy-voucher-view", "经营所得缴税：银行端缴款凭证，滞纳金按税务机关的规则计",
           [](TWalk& w) { w.Menu(QStringLiteral("银行端缴款凭证")); },
           [](TWalk& w, std::string& why) {
               QAbstractItemView* grid = List(w);
               if (!grid || w.ModalDialog() || grid->model()->rowCount(grid->rootIndex()) < 2) return TCheck::Wait;
               for (int row = 0; row < grid->model()->rowCount(grid->rootIndex()); ++row) {
                   const qint64 due = LateFee(Cents(Cell(grid, row, QStringLiteral("欠税金额"))),
                                              Cell(grid, row, QStringLiteral("缴税期限")));
                   const QString shown = Cell(grid, row, QStringLiteral("滞纳金"));
                   if (due == 0 || Cents(shown) != due) {
                       why = (Cell(grid, row, QStringLiteral("姓名")) + QStringLiteral("的滞纳金为") + shown +
                              QStringLiteral("，按规则应为") + QString::number(double(due) / 100, 'f', 2))
                                 .toStdString();
                       return TCheck::Failed;
                   }
               }
               return TCheck::Done;
           }),
        Do("scjy-voucher-tick", "勾选最后一名投资者",
           [](TWalk& w) {
               QAbstractItemView* grid = List(w);
               if (!grid) return;
               const int last = grid->model()->rowCount(grid->rootIndex()) - 1;
               w.Value("voucherInvestor") = Cell(grid, last, QStringLiteral("证件号码")).toStdString();
               w.Value("voucherDocuments") = std::to_string(TWalkDocuments::Instance().Opened().size());
               ClickCell(grid, last, 0);
           },
           Until([](TWalk& w) {
               QAbstractItemView* grid = List(w);
               if (!grid) return false;
               const int last = grid->model()->rowCount(grid->rootIndex()) - 1;
               return grid->model()->index(last, 0, grid->rootIndex()).data(Qt::CheckStateRole).toInt() == Qt::Checked;
           })),
        AnswersBoxes(Do("scjy-voucher-print", "打印：凭证写明投资者纳税人识别号、滞纳金，并提示已过限缴日期",
                        [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnDYJSPZ", VoucherView(w)))); },
                        [](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) {
                                const QString text = box->text();
                                if (text.contains(QStringLiteral("失败"))) {
                                    why = "打印时的提示：" + text.toStdString();
                                    return TCheck::Failed;
                                }
                                QAbstractButton* b = w.Button(QStringLiteral("确定"), box);
                                w.Click(b ? b : w.Button(QStringLiteral("否"), box));
                                return TCheck::Wait;
                            }
                            const std::vector<std::string>& opened = TWalkDocuments::Instance().Opened();
                            if (opened.size() <= size_t(std::stoul(w.Value("voucherDocuments")))) return TCheck::Wait;
                            const QString text = QString::fromStdString(PdfText(opened.back()));
                            const char* const wanted[] = {"投资者纳税人识别号", "滞纳金", "已超过限缴日期", "含税务机关加收的滞纳金"};
                            for (const char* part : wanted)
                                if (!text.contains(QString::fromUtf8(part))) {
                                    why = std::string("凭证中没有“") + part + "”：" + text.toStdString();
                                    return TCheck::Failed;
                                }
                            if (!text.contains(QString::fromStdString(w.Value("voucherInvestor")))) {
                                why = "凭证中没有投资者的纳税人识别号" + w.Value("voucherInvestor") + "：" + text.toStdString();
                                return TCheck::Failed;
                            }
                            return TCheck::Done;
                        })),
    };
}

}  // namespace kvwalk
