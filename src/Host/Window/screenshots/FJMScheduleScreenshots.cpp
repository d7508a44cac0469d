#include "FJMScheduleScreenshots.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

namespace kvhost {

bool WriteFJMScheduleScreenshots(QWidget* view, const std::function<bool(const QImage&, const QString&)>& save) {
    if (!view || view->objectName() != "TfrmFJMJMSXMgr") return true;
    QWidget* tab = view->findChild<QWidget*>("btnSSXD");
    if (!tab) return true;
    QMetaObject::invokeMethod(tab, "click");
    for (int i = 0; i < 4; ++i) {
        QThread::msleep(60);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QWidget* window = view->window();
    if (!save(window->grab().toImage(), "TfrmFJMJMSXMgr_SSXD.png")) return false;
    QImage picture;
    QMetaObject::invokeMethod(view, "EditorPicture", Q_RETURN_ARG(QImage, picture));
    return picture.isNull() || save(picture, "TfrmFJMSSXDMXEdit.png");
}

}  // namespace kvhost
