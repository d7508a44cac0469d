// An investor's arrears paid by QR code: 扫码缴税 ticks the first investor
// the list shows, 生成二维码 shows the card, the code on it is read
// as the payer's phone reads it and the page it leads to is visited (the
// office here is the simulator); 支付完成 closes the card and the row leaves
// the list. 缴税记录查询 then lists the payment of today with its amount.
#include <httplib.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDate>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

// Columns after the check-box column.
constexpr int kNameColumn = 1;   // 姓名
constexpr int kDueColumn = 10;   // 欠税金额 of the list
constexpr int kPaidColumn = 8;   // 缴税金额 of the records
constexpr int kDateColumn = 10;  // 缴款日期 of the records

QWidget* ViewNamed(TWalk& w, const char* name) {
    QWidget* view = w.CurrentView();
    return view && view->objectName() == QLatin1String(name) ? view : nullptr;
}

QWidget* Card(TWalk& w) {
    QWidget* modal = w.ModalDialog();
    return modal && modal->objectName() == QLatin1String("TfrmQRCodePreView") ? modal : nullptr;
}

QString Investor(TWalk& w) { return QString::fromStdString(w.Value("qrName")); }

// The list of the scan-to-pay view and the paid investor's row; nil while not listed.
QAbstractItemView* InvestorRow(TWalk& w, int& row) {
    return GridWith(ViewNamed(w, "TfrmSMJSView"), Investor(w), kNameColumn, row);
}

QString CellAt(QAbstractItemView* grid, int row, int column) {
    return grid->model()->index(row, column, grid->rootIndex()).data().toString();
}

// The row of the investor's payment made today in the records; -1 when none.
int PaidToday(TWalk& w, QAbstractItemView* grid) {
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    for (int row = 0; grid && row < grid->model()->rowCount(grid->rootIndex()); ++row)
        if (CellAt(grid, row, kNameColumn) == Investor(w) && CellAt(grid, row, kDateColumn).startsWith(today)) return row;
    return -1;
}

int Rows(QAbstractItemView* grid) { return grid ? grid->model()->rowCount(grid->rootIndex()) : -1; }

QAbstractItemView* ScanList(TWalk& w) {
    QWidget* view = ViewNamed(w, "TfrmSMJSView");
    if (!view) return nullptr;
    for (QAbstractItemView* grid : view->findChildren<QAbstractItemView*>())
        if (grid->isVisible() && grid->model() && grid->model()->columnCount(grid->rootIndex()) > 8) return grid;
    return nullptr;
}

// What the payer's phone reads from the card: the text of its QR code
// (zbarimg over the card's picture); empty when none is read.
std::string ScannedCode(QWidget* card) {
    auto* image = card ? card->findChild<QLabel*>("imgQRCode") : nullptr;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("card.png"));
    if (!image || !dir.isValid() || !image->pixmap().save(file, "PNG")) return {};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    if (!zbar.waitForFinished(10000) || zbar.exitCode() != 0) return {};
    return zbar.readAllStandardOutput().trimmed().toStdString();
}

// The code's page opened as the phone opens it, on the simulator: "status body".
std::string PayOnPhone(TWalk& w, const std::string& code) {
    const size_t path = code.find("/scjy/smjk?");
    if (path == std::string::npos) return "0 二维码不是扫码缴税的地址：" + code;
    httplib::Client office("127.0.0.1", w.Port);
    office.set_read_timeout(10, 0);
    const auto answer = office.Get(code.substr(path).c_str());
    return answer ? std::to_string(answer->status) + " " + answer->body : "0 没有应答";
}

}  // namespace

KV_WALK_ROAD(84, "扫码缴税") {
    return {
        Do("scjy-qr-view", "扫码缴税：列出尚未缴款的投资者",
           [](TWalk& w) { w.Menu(QStringLiteral("扫码缴税")); },
           [](TWalk& w, std::string&) {
               QAbstractItemView* grid = ScanList(w);
               if (w.ModalDialog() || Rows(grid) < 1 || CellAt(grid, 0, kNameColumn).isEmpty()) return TCheck::Wait;
               w.Value("qrRows") = std::to_string(Rows(grid));
               w.Value("qrName") = CellAt(grid, 0, kNameColumn).toStdString();
               w.Value("qrDue") = CellAt(grid, 0, kDueColumn).toStdString();
               return TCheck::Done;
           }),
        Do("scjy-qr-tick", "勾选第一名投资者",
           [](TWalk& w) {
               int row = -1;
               if (QAbstractItemView* grid = InvestorRow(w, row)) ClickCell(grid, row, 0);
           },
           Until([](TWalk& w) {
               int row = -1;
               QAbstractItemView* grid = InvestorRow(w, row);
               return grid && grid->model()->index(row, 0, grid->rootIndex()).data(Qt::CheckStateRole).toInt() == Qt::Checked;
           })),
        AnswersBoxes(Do("scjy-qr-card", "生成二维码：订单管理的提示、生成结果，显示二维码卡片",
                        [](TWalk& w) {
                            QWidget* view = ViewNamed(w, "TfrmSMJSView");
                            w.Click(view ? view->findChild<QAbstractButton*>("btnSCEWM") : nullptr);
                        },
                        [](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) {
                                const QString text = box->text();
                                if (!text.contains(QStringLiteral("可通过订单管理作废订单")) &&
                                    !text.contains(QStringLiteral("生成成功1条"))) {
                                    why = "生成二维码：" + text.toStdString();
                                    return TCheck::Failed;
                                }
                                w.Click(w.Button(QStringLiteral("确定"), box));
                                return TCheck::Wait;
                            }
                            return Card(w) ? TCheck::Done : TCheck::Wait;
                        })),
        Do("scjy-qr-scan", "手机扫描卡片上的二维码并付款",
           [](TWalk& w) {
               const std::string code = ScannedCode(Card(w));
               w.Value("qrVisit") = code.empty() ? "0 卡片上没有可读的二维码" : PayOnPhone(w, code);
           },
           [](TWalk& w, std::string& why) {
               const std::string& visit = w.Value("qrVisit");
               if (visit.empty()) return TCheck::Wait;
               if (visit.rfind("200 ", 0) == 0 && visit.find("缴款成功") != std::string::npos) return TCheck::Done;
               why = "扫码缴款页面：" + visit;
               return TCheck::Failed;
           }),
        Do("scjy-qr-paid", "支付完成：已缴的记录离开列表",
           [](TWalk& w) { w.Click(w.Button(QStringLiteral("支付完成"), Card(w))); },
           [](TWalk& w, std::string& why) {
               if (w.ModalDialog()) return TCheck::Wait;
               int row = -1;
               const int rows = Rows(ScanList(w));
               if (rows != std::stoi(w.Value("qrRows")) - 1) return TCheck::Wait;
               if (InvestorRow(w, row)) {
                   why = "已缴款的" + w.Value("qrName") + "仍在列表中";
                   return TCheck::Failed;
               }
               return TCheck::Done;
           }),
        Do("scjy-qr-records", "缴税记录查询",
           [](TWalk& w) { w.Menu(QStringLiteral("缴税记录查询")); },
           Until([](TWalk& w) { return ViewNamed(w, "TfrmJKJLCXView") && !w.ModalDialog(); })),
        Do("scjy-qr-record", "查询：列出刚缴的税款",
           [](TWalk& w) {
               QWidget* view = ViewNamed(w, "TfrmJKJLCXView");
               w.Click(view ? view->findChild<QAbstractButton*>("btnQuery") : nullptr);
           },
           [](TWalk& w, std::string& why) {
               QWidget* view = ViewNamed(w, "TfrmJKJLCXView");
               if (QMessageBox* box = w.Box()) {
                   why = "查询时出现了提示：" + box->text().toStdString();
                   return TCheck::Failed;
               }
               if (w.ModalDialog()) return TCheck::Wait;
               int any = -1;
               QAbstractItemView* grid = GridWith(view, Investor(w), kNameColumn, any);
               const int row = PaidToday(w, grid);
               if (row < 0) return TCheck::Wait;
               const QString paid = CellAt(grid, row, kPaidColumn);
               if (paid.toStdString() == w.Value("qrDue")) return TCheck::Done;
               why = w.Value("qrName") + "今天的缴税金额为" + paid.toStdString() + "，应为" + w.Value("qrDue");
               return TCheck::Failed;
           }),
    };
}

}  // namespace kvwalk
