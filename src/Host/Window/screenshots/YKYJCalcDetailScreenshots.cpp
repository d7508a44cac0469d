#include "YKYJCalcDetailScreenshots.h"

#include <QApplication>
#include <QTimer>
#include <QTreeView>

#include "ScreenshotSteps.h"

namespace kvhost {
namespace {

// The results tree of the view's grid: the grid's main tree with rows.
QTreeView* ResultsTree(QWidget* view) {
    for (QTreeView* tree : view->findChildren<QTreeView*>())
        if (tree->inherits("kv::TVSTTree") && tree->model() && tree->model()->rowCount() > 0) return tree;
    return nullptr;
}

}  // namespace

bool WriteYKYJCalcDetailScreenshots(QWidget* calcView, const std::function<bool(const QImage&, const QString&)>& save) {
    QTreeView* tree = calcView ? ResultsTree(calcView) : nullptr;
    if (!tree) return true;
    const QModelIndex first = tree->model()->index(0, 1);
    tree->setCurrentIndex(first);
    bool ok = true;
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        QWidget* dialog = ShownWindow("Tfrm_CalcItem_GZXJMX");
        if (!dialog && ++ticks > 200) {  // another dialog came: leave it unshot
            tick.stop();
            if (QWidget* modal = QApplication::activeModalWidget())
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return;
        }
        if (!dialog || ++ticks < 4) return;
        tick.stop();
        SettleEvents();
        ok = save(dialog->grab().toImage(), "Tfrm_CalcItem_GZXJMX.png");
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    tick.start(50);
    // The dialog is modal: its loop runs inside this call until the timer closes it.
    QMetaObject::invokeMethod(tree, "doubleClicked", Qt::DirectConnection, Q_ARG(QModelIndex, first));
    tick.stop();
    SettleEvents();
    return ok;
}

}  // namespace kvhost
