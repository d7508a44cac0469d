// The month's non-resident return, filed and left unpaid on its road, paid
// on the payment platform's page: 第三方支付 lists it, the clerk ticks it and
// presses 立即缴税, the page the client opened in the browser is visited as
// the payer's browser does, the page dialog closed; the client asks the
// return's payment result, the paid arrears leave the list and the return
// reads 缴款成功.
#include <httplib.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMessageBox>

#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

int ArrearsRows(TWalk& w) {
    QAbstractItemView* grid = PlatformArrears(w);
    return grid ? grid->model()->rowCount(grid->rootIndex()) : -1;
}

constexpr const char* kNonResidentReturn = "非居民个人所得税扣缴申报表";

// The arrears grid and the row of the non-resident return; nil while not listed.
QAbstractItemView* NonResidentRow(TWalk& w, int& row) {
    return PlatformArrears(w) ? GridWith(w.CurrentView(), QString::fromUtf8(kNonResidentReturn), 2, row) : nullptr;
}

QWidget* PageDialog(TWalk& w) {
    QWidget* modal = w.ModalDialog();
    return modal && modal->objectName() == QLatin1String("TfrmPayTaxThirdOperateView") ? modal : nullptr;
}

// The page as the payer's browser asks for it: "status body".
std::string Visit(const std::string& url) {
    const size_t hostAt = url.find("://");
    if (hostAt == std::string::npos || url.compare(0, hostAt, "http") != 0) return "0 不是网页地址";
    const size_t pathAt = url.find('/', hostAt + 3);
    const std::string hostPort = url.substr(hostAt + 3, pathAt == std::string::npos ? std::string::npos : pathAt - hostAt - 3);
    const size_t colon = hostPort.rfind(':');
    if (colon == std::string::npos || pathAt == std::string::npos) return "0 地址没有端口或路径";
    httplib::Client client(hostPort.substr(0, colon), std::stoi(hostPort.substr(colon + 1)));
    // The address is sent as the client built it, its parameters encoded.
    client.set_url_encode(false);
    client.set_read_timeout(10, 0);
    const auto answer = client.Get(url.substr(pathAt).c_str());
    return answer ? std::to_string(answer->status) + " " + answer->body : "0 没有应答";
}

}  // namespace

KV_WALK_ROAD(85, "第三方支付") {
    return {
        AnswersBoxes(Do("thirdpay-open", "第三方支付：列出未缴的非居民所得申报",
                        [](TWalk& w) { w.Menu(QStringLiteral("第三方支付")); },
                        [](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) {
                                why = "欠税列表的提示：" + box->text().toStdString();
                                return TCheck::Failed;
                            }
                            int row = -1;
                            if (!ConfirmPlatformNotice(w) || !NonResidentRow(w, row)) return TCheck::Wait;
                            w.Value("thirdpay-rows") = std::to_string(ArrearsRows(w));
                            return TCheck::Done;
                        })),
        Do("thirdpay-tick", "勾选非居民所得申报的欠税",
           [](TWalk& w) {
               int row = -1;
               if (QAbstractItemView* grid = NonResidentRow(w, row)) ClickCell(grid, row, 0);
           },
           Until([](TWalk& w) {
               int row = -1;
               QAbstractItemView* grid = NonResidentRow(w, row);
               return grid && grid->model()->index(row, 0, grid->rootIndex()).data(Qt::CheckStateRole).toInt() == Qt::Checked;
           })),
        AnswersBoxes(Do("thirdpay-pay", "立即缴税：确认缴税，打开支付页面",
                        [](TWalk& w) { w.Click(w.Button(QStringLiteral("立即缴税"), w.CurrentView())); },
                        [](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) {
                                if (!box->text().contains(QStringLiteral("是否确认要对勾选记录进行缴税"))) {
                                    why = "缴税被拒绝：" + box->text().toStdString();
                                    return TCheck::Failed;
                                }
                                w.Click(w.Button(QStringLiteral("是"), box));
                                return TCheck::Wait;
                            }
                            return PageDialog(w) ? TCheck::Done : TCheck::Wait;
                        })),
        Do("thirdpay-paid", "在浏览器中付款",
           [](TWalk& w) {
               auto* address = qobject_cast<QLineEdit*>(w.Find("edtAddress", PageDialog(w)));
               w.Value("thirdpay-visit") = address ? Visit(address->text().toStdString()) : "0 没有支付页面的地址";
           },
           [](TWalk& w, std::string& why) {
               const std::string& visit = w.Value("thirdpay-visit");
               if (visit.empty()) return TCheck::Wait;
               if (visit.rfind("200 ", 0) == 0 && visit.find("缴款成功") != std::string::npos) return TCheck::Done;
               why = "支付页面：" + visit;
               return TCheck::Failed;
           }),
        AnswersBoxes(Do("thirdpay-closed", "关闭缴款窗口：已缴的申报离开欠税列表",
                        [](TWalk& w) {
                            if (QWidget* dialog = PageDialog(w)) QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
                        },
                        [](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) {
                                // The list read afresh is empty when nothing else is owed.
                                if (!box->text().contains(QStringLiteral("未查询到欠税信息"))) {
                                    why = "缴款结果：" + box->text().toStdString();
                                    return TCheck::Failed;
                                }
                                w.Click(w.Button(QStringLiteral("确定"), box));
                                return TCheck::Wait;
                            }
                            if (w.ModalDialog()) return TCheck::Wait;
                            int row = -1;
                            const int before = std::stoi(w.Value("thirdpay-rows"));
                            return ArrearsRows(w) >= 0 && ArrearsRows(w) < before && !NonResidentRow(w, row)
                                       ? TCheck::Done
                                       : TCheck::Wait;
                        })),
        Do("thirdpay-return", "非居民所得申报", [](TWalk& w) { w.Menu(QStringLiteral("非居民所得申报")); },
           Until([](TWalk& w) { return ViewIs(w, "TFrmFJMMgr") && StepButton(w, "SBBBS"); })),
        Do("thirdpay-state", "申报表报送：申报成功,缴款成功", [](TWalk& w) { Press(StepButton(w, "SBBBS")); },
           Until([](TWalk& w) {
               QWidget* sent = ViewIs(w, "TFrmFJMMgr") ? w.Find("pnlSent", w.CurrentView()) : nullptr;
               return sent && Shown(sent).contains(QStringLiteral("缴款成功"));
           })),
    };
}

}  // namespace kvwalk
