// The investors' payment views of the demo, after road 80 paid by
// agreement: 扫码缴税 lists the two investors left to pay; 缴税记录查询 opens
// without loading, and 查询 over the assessed quarter lists the investors'
// payments and enables 导出; 银行端缴款凭证 prints the last investor's
// voucher and says where its file is, with 打开文件夹 (the first is left
// for the QR payment of road 84).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QMessageBox>
#include <algorithm>

#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

QWidget* ViewNamed(TWalk& w, const char* name) {
    QWidget* view = w.CurrentView();
    return view && view->objectName() == QLatin1String(name) ? view : nullptr;
}

int ListRows(QWidget* view) {
    if (!view) return -1;
    for (QAbstractItemView* grid : view->findChildren<QAbstractItemView*>())
        if (grid->isVisible() && grid->model() && grid->model()->columnCount(grid->rootIndex()) > 8)
            return grid->model()->rowCount(grid->rootIndex());
    return -1;
}

bool Disabled(TWalk& w, QWidget* view, const char* name) {
    auto* button = view ? view->findChild<QAbstractButton*>(name) : nullptr;
    return button && !button->isEnabled();
}

size_t RecordQueries(TWalk& w) {
    const std::vector<std::string> paths = w.ReceivedPaths();
    return size_t(std::count_if(paths.begin(), paths.end(),
                                [](const std::string& p) { return p.find("NR015") != std::string::npos; }));
}

QAbstractItemView* ListOf(QWidget* view) {
    for (QAbstractItemView* grid : view ? view->findChildren<QAbstractItemView*>() : QList<QAbstractItemView*>())
        if (grid->isVisible() && grid->model() && grid->model()->columnCount(grid->rootIndex()) > 8) return grid;
    return nullptr;
}

bool Ticked(QAbstractItemView* grid, int row) {
    return grid && grid->model()->index(row, 0, grid->rootIndex()).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

}  // namespace

KV_WALK_ROAD(83, "经营所得缴税") {
    return {
        Do("scjy-scan", "经营所得缴税：扫码缴税，列出另两名投资者的欠税",
           [](TWalk& w) { w.Menu(QStringLiteral("扫码缴税")); },
           [](TWalk& w, std::string& why) {
               QWidget* view = ViewNamed(w, "TfrmSMJSView");
               if (!view || w.ModalDialog()) return TCheck::Wait;
               const int rows = ListRows(view);
               if (rows > 2) {
                   why = "三方协议已缴一名投资者，扫码缴税却列出" + std::to_string(rows) + "行";
                   return TCheck::Failed;
               }
               return rows == 2 ? TCheck::Done : TCheck::Wait;
           }),
        Do("scjy-records", "缴税记录查询：打开时不查询",
           [](TWalk& w) {
               w.Value("recordQueries") = std::to_string(RecordQueries(w));
               w.Menu(QStringLiteral("缴税记录查询"));
           },
           Until([](TWalk& w) {
               QWidget* view = ViewNamed(w, "TfrmJKJLCXView");
               return view && Disabled(w, view, "btnExport") && Disabled(w, view, "btnWSZMKJ") &&
                      std::to_string(RecordQueries(w)) == w.Value("recordQueries");
           })),
        Do("scjy-records-query", "查询：列出投资者的缴款记录",
           [](TWalk& w) {
               QWidget* view = ViewNamed(w, "TfrmJKJLCXView");
               w.Click(view ? view->findChild<QAbstractButton*>("btnQuery") : nullptr);
           },
           [](TWalk& w, std::string& why) {
               QWidget* view = ViewNamed(w, "TfrmJKJLCXView");
               if (!view) return TCheck::Wait;
               // The download's progress may show; a message box fails the step.
               if (QMessageBox* box = w.Box()) {
                   why = "查询时出现了提示：" + box->text().toStdString();
                   return TCheck::Failed;
               }
               if (w.ModalDialog()) return TCheck::Wait;
               const bool asked = std::to_string(RecordQueries(w)) != w.Value("recordQueries");
               return asked && ListRows(view) > 0 && !Disabled(w, view, "btnExport") ? TCheck::Done : TCheck::Wait;
           }),
        Do("scjy-voucher-view", "银行端缴款凭证：列出待缴的投资者",
           [](TWalk& w) { w.Menu(QStringLiteral("银行端缴款凭证")); },
           Until([](TWalk& w) {
               QWidget* view = ViewNamed(w, "TfrmYHDCXJSView");
               return view && !w.ModalDialog() && ListRows(view) == 2;
           })),
        Do("scjy-voucher-tick", "勾选最后一名投资者",
           [](TWalk& w) {
               QAbstractItemView* grid = ListOf(ViewNamed(w, "TfrmYHDCXJSView"));
               if (grid && !Ticked(grid, 1)) ClickCell(grid, 1, 0);
           },
           Until([](TWalk& w) { return Ticked(ListOf(ViewNamed(w, "TfrmYHDCXJSView")), 1); })),
        Do("scjy-voucher-print", "打印",
           [](TWalk& w) {
               QWidget* view = ViewNamed(w, "TfrmYHDCXJSView");
               w.Click(view ? view->findChild<QAbstractButton*>("btnDYJSPZ") : nullptr);
           },
           nullptr),
        Answer("scjy-voucher-tips", "订单管理提示，确定", QStringLiteral("可通过订单管理作废订单")),
        // No viewer runs offscreen: the box says so and names the file all the same.
        AnswersBoxes(Do("scjy-voucher-file", "打印结果：凭证文件的位置，可打开文件夹", nullptr,
           [](TWalk& w, std::string& why) {
               QMessageBox* box = w.Box();
               if (!box) return TCheck::Wait;
               const QString text = box->text();
               if (!text.contains(QStringLiteral("/Output/")) || !text.contains(QStringLiteral(".pdf"))) {
                   why = "打印后的提示没有写出文件位置：" + text.toStdString();
                   return TCheck::Failed;
               }
               if (!w.Button(QStringLiteral("打开文件夹"), box)) {
                   why = "打印后的提示没有【打开文件夹】";
                   return TCheck::Failed;
               }
               w.Click(w.Button(QStringLiteral("确定"), box));
               return TCheck::Done;
           })),
    };
}

}  // namespace kvwalk
