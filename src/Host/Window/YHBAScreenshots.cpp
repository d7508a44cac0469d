#include "YHBAScreenshots.h"

#include <QThread>

namespace kvhost {

bool WriteYHBAScreenshots(QWidget* listView, const TSave& save) {
    if (!listView || listView->objectName() != "Tfrm_FQBADeclare") return true;
    QMetaObject::invokeMethod(listView, "OpenRow", Q_ARG(int, 0), Q_ARG(int, 1));
    SettleEvents();
    QWidget* detail = listView->findChild<QWidget*>("Tfrm_FQBAMgr");
    if (!detail) return true;
    for (int i = 0; i < 4; ++i) {
        QThread::msleep(60);
        SettleEvents();
    }
    bool ok = save(listView->window()->grab().toImage(), "Tfrm_FQBAMgr.png");
    ok = ShootModal({"Tfrm_FQBAEdit", {{nullptr, "Tfrm_FQBAEdit.png"}}},
                    [&] { QMetaObject::invokeMethod(detail, "RunCommand", Q_ARG(QString, "btn_Modify"), Q_ARG(int, 1)); },
                    save) &&
         ok;
    QMetaObject::invokeMethod(listView, "ShowList");
    SettleEvents();
    return ok;
}

}  // namespace kvhost
