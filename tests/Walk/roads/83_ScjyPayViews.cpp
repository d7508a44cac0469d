// The investors' payment views of the demo, after road 80 paid by
// agreement: 扫码缴税 lists the two investors left to pay; 缴税记录查询 opens
// without loading, and 查询 over the assessed quarter lists the investors'
// payments and enables 导出.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QProgressDialog>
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
               QWidget* dialog = w.ModalDialog();
               // The query's own progress may show while it runs.
               if (qobject_cast<QProgressDialog*>(dialog)) return TCheck::Wait;
               if (dialog) {
                   why = "查询时出现了对话框：" + dialog->objectName().toStdString();
                   return TCheck::Failed;
               }
               const bool asked = std::to_string(RecordQueries(w)) != w.Value("recordQueries");
               return asked && ListRows(view) > 0 && !Disabled(w, view, "btnExport") ? TCheck::Done : TCheck::Wait;
           }),
    };
}

}  // namespace kvwalk
