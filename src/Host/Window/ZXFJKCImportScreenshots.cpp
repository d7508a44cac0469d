#include "ZXFJKCImportScreenshots.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QThread>

#include "ScreenshotSteps.h"

namespace kvhost {
namespace {

template <class W>
W* Shown(const std::function<bool(W*)>& wanted) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<W*>(top); w && w->isVisible() && wanted(w)) return w;
    return nullptr;
}

QAbstractButton* ButtonOf(QMessageBox* box, const QString& caption) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == caption) return b;
    return nullptr;
}

}  // namespace

bool WriteZXFJKCImportScreenshots(QWidget* listView, const std::function<bool(const QImage&, const QString&)>& save) {
    if (!listView || listView->objectName() != "TfrmZXFJKCMgrView") return true;
    QTemporaryDir folder;
    if (!folder.isValid()) return false;
    bool ok = true, progressShot = false, resultShot = false;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!progressShot)
            if (auto* progress = Shown<QProgressDialog>([](QProgressDialog* d) { return !d->labelText().isEmpty(); })) {
                progressShot = true;
                ok = save(progress->grab().toImage(), "ZXFJKCImport_Progress.png") && ok;
            }
        QMessageBox* box = Shown<QMessageBox>([](QMessageBox*) { return true; });
        if (!box) return;
        if (box->windowTitle() == QStringLiteral("导入") && !resultShot) {
            resultShot = true;
            ok = save(box->grab().toImage(), "ZXFJKCImport_Result.png") && ok;
        }
        // The result read, a repair offer declined.
        QAbstractButton* close = ButtonOf(box, QStringLiteral("确定"));
        if (!close) close = ButtonOf(box, QStringLiteral("否"));
        if (close) QMetaObject::invokeMethod(close, "click", Qt::QueuedConnection);
    });
    tick.start(20);
    bool started = false;
    QMetaObject::invokeMethod(listView, "ImportListedWorkbooks", Q_RETURN_ARG(bool, started),
                              Q_ARG(QString, folder.path()));
    QElapsedTimer clock;
    clock.start();
    while (started && !resultShot && clock.elapsed() < 90000) {
        QThread::msleep(20);
        SettleEvents();
    }
    // The list reloads once the result was read.
    for (int i = 0; i < 10; ++i) {
        QThread::msleep(30);
        SettleEvents();
    }
    tick.stop();
    return ok && started && progressShot && resultShot;
}

}  // namespace kvhost
