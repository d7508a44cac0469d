#include "YKYJScheduleScreenshots.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

#include "MainWindow.h"

namespace kvhost {

bool WriteYKYJScheduleScreenshots(TMainWindow& window, QWidget* view,
                                  const std::function<bool(const QImage&, const QString&)>& save) {
    if (!view || view->objectName() != "Tfrm_YKYJView_Main") return true;
    QWidget* step = view->findChild<QWidget*>("btnTXFB");
    if (!step) return true;
    QMetaObject::invokeMethod(step, "clicked");
    for (int i = 0; i < 4; ++i) {
        QThread::msleep(60);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    if (!view->findChild<QWidget*>("Tfrm_SelectFuB")) return true;
    return save(window.grab().toImage(), "Tfrm_SelectFuB.png");
}

bool WriteYKYJScheduleEditorScreenshot(QWidget* view, const std::function<bool(const QImage&, const QString&)>& save) {
    if (!view || view->metaObject()->indexOfMethod("EditorPicture()") < 0) return true;
    QImage picture;
    QMetaObject::invokeMethod(view, "EditorPicture", Q_RETURN_ARG(QImage, picture));
    return picture.isNull() || save(picture, picture.text("Name") + ".png");
}

}  // namespace kvhost

