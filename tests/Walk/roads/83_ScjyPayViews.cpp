// The investors' payment views of the demo: the demo installation has no
// investor in its staff register, so there is nothing to pay. 扫码缴税
// opens with an empty list; 缴税记录查询 opens without loading, and 查询
// without a period asks nothing of the office and leaves 导出 and
// 完税证明开具 disabled.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <algorithm>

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

}  // namespace

KV_WALK_ROAD(83, "经营所得缴税") {
    return {
        Do("scjy-scan", "经营所得缴税：扫码缴税，无投资者欠税",
           [](TWalk& w) { w.Menu(QStringLiteral("扫码缴税")); },
           [](TWalk& w, std::string& why) {
               QWidget* view = ViewNamed(w, "TfrmSMJSView");
               if (!view || w.ModalDialog()) return TCheck::Wait;
               const int rows = ListRows(view);
               if (rows < 0) return TCheck::Wait;
               if (rows > 0) {
                   why = "演示单位没有投资者，列表却有" + std::to_string(rows) + "行";
                   return TCheck::Failed;
               }
               return TCheck::Done;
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
        Do("scjy-records-query", "查询：未选税款所属期，不向税务机关查询",
           [](TWalk& w) {
               QWidget* view = ViewNamed(w, "TfrmJKJLCXView");
               w.Click(view ? view->findChild<QAbstractButton*>("btnQuery") : nullptr);
           },
           [](TWalk& w, std::string& why) {
               QWidget* view = ViewNamed(w, "TfrmJKJLCXView");
               if (!view) return TCheck::Wait;
               if (w.ModalDialog()) {
                   why = "查询时出现了对话框";
                   return TCheck::Failed;
               }
               if (std::to_string(RecordQueries(w)) != w.Value("recordQueries")) {
                   why = "没有税款所属期也查询了缴款记录";
                   return TCheck::Failed;
               }
               return Disabled(w, view, "btnExport") ? TCheck::Done : TCheck::Wait;
           }),
    };
}

}  // namespace kvwalk
