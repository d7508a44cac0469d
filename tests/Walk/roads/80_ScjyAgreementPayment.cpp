// A business-operation investor's return paid by agreement: 经营所得缴税 ›
// 三方协议缴税 lists the demo investors' owed prepayment returns, named as
// the assessment the view's first opening fetched from the tax office; the
// first is ticked and 立即缴款, once the clerk confirms, pays it; the text
// window says it was paid and, once closed, the row has left the list (the
// assessment not asked for again).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

constexpr int kDemoInvestors = 3;
constexpr int kNameColumn = 1;  // 姓名, after the check-box column

QWidget* AgreementView(TWalk& w) {
    QWidget* view = w.CurrentView();
    return view && view->objectName() == QLatin1String("TfrmSFXYJSView") ? view : nullptr;
}

QAbstractItemView* List(TWalk& w) {
    QWidget* view = AgreementView(w);
    if (!view) return nullptr;
    for (QAbstractItemView* grid : view->findChildren<QAbstractItemView*>())
        if (grid->isVisible() && grid->model()) return grid;
    return nullptr;
}

int Rows(TWalk& w) {
    QAbstractItemView* grid = List(w);
    return grid ? grid->model()->rowCount(grid->rootIndex()) : -1;
}

QString NameAt(TWalk& w, int row) {
    QAbstractItemView* grid = List(w);
    return grid ? grid->model()->index(row, kNameColumn, grid->rootIndex()).data().toString() : QString();
}

bool Ticked(TWalk& w, int row) {
    QAbstractItemView* grid = List(w);
    return grid && grid->model()->index(row, 0, grid->rootIndex()).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// The office's requests of the business code.
int Requests(TWalk& w, const char* code) {
    const std::vector<std::string> paths = w.ReceivedPaths();
    return int(std::count_if(paths.begin(), paths.end(),
                             [code](const std::string& p) { return p.find(code) != std::string::npos; }));
}
int Payments(TWalk& w) { return Requests(w, "NM004"); }
int Assessments(TWalk& w) { return Requests(w, "NR022"); }

// Empty when the office was asked for the assessment once.
std::string AssessedOnce(TWalk& w) {
    const int n = Assessments(w);
    return n == 1 ? std::string() : "核定信息向税务机关请求了 " + std::to_string(n) + " 次，应为 1 次";
}

// Posted: the item of that caption in the top menu of that caption (the
// withholding return's payment menu has one of the same name).
void MenuOf(TWalk& w, const QString& top, const QString& caption) {
    QTimer::singleShot(0, qApp, [&w, top, caption] {
        auto* window = qobject_cast<QMainWindow*>(w.MainWindow());
        if (!window) return;
        for (QAction* menu : window->menuBar()->actions())
            if (menu->menu() && menu->text().remove(' ') == top)
                for (QAction* item : menu->menu()->actions())
                    if (item->isEnabled() && item->text().remove(' ') == caption) return item->trigger();
        std::fprintf(stderr, "走查：菜单[%s]中没有可用的[%s]。\n", top.toUtf8().constData(), caption.toUtf8().constData());
    });
}

}  // namespace

KV_WALK_ROAD(80, "三方协议缴税") {
    return {
        Do("scjy-pay-view", "经营所得缴税：三方协议缴税，核定信息取自税务机关，列出投资者的应缴税款",
           [](TWalk& w) { MenuOf(w, QStringLiteral("经营所得缴税"), QStringLiteral("三方协议缴税")); },
           [](TWalk& w, std::string& why) {
               if (w.ModalDialog() || Rows(w) < kDemoInvestors) return TCheck::Wait;
               if (Rows(w) > kDemoInvestors) {
                   why = "列表中有 " + std::to_string(Rows(w)) + " 条应缴记录，应为 " + std::to_string(kDemoInvestors) + " 条";
                   return TCheck::Failed;
               }
               if (why = AssessedOnce(w); !why.empty()) return TCheck::Failed;
               w.Value("scjyPaid") = NameAt(w, 0).toStdString();
               w.Value("scjyPayments") = std::to_string(Payments(w));
               return w.Value("scjyPaid").empty() ? TCheck::Wait : TCheck::Done;
           }),
        Do("scjy-pay-tick", "勾选第一名投资者",
           [](TWalk& w) {
               if (!Ticked(w, 0)) ClickCell(List(w), 0, 0);
           },
           Until([](TWalk& w) { return Ticked(w, 0); })),
        Do("scjy-pay-now", "立即缴款",
           [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnPay", AgreementView(w)))); }, nullptr),
        Answer("scjy-pay-ask", "是否确认要对勾选记录进行缴税？是", QStringLiteral("是否确认要对勾选记录进行缴税？"),
               QStringLiteral("是")),
        Answer("scjy-pay-result", "提示信息：缴款成功，确定", QStringLiteral("缴款成功")),
        Do("scjy-pay-gone", "已缴的记录离开列表", nullptr,
           [](TWalk& w, std::string& why) {
               if (w.ModalDialog() || Rows(w) != kDemoInvestors - 1) return TCheck::Wait;
               for (int row = 0; row < Rows(w); ++row)
                   if (NameAt(w, row).toStdString() == w.Value("scjyPaid")) {
                       why = "已缴款的" + w.Value("scjyPaid") + "仍在列表中";
                       return TCheck::Failed;
                   }
               if (why = AssessedOnce(w); !why.empty()) return TCheck::Failed;
               if (Payments(w) != std::stoi(w.Value("scjyPayments")) + 1) {
                   why = "缴款请求发送了 " + std::to_string(Payments(w) - std::stoi(w.Value("scjyPayments"))) + " 次";
                   return TCheck::Failed;
               }
               return TCheck::Done;
           }),
    };
}

}  // namespace kvwalk
