#include "YHBAScreenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QThread>

namespace kvhost {
namespace {

void Wait() {
    for (int i = 0; i < 4; ++i) {
        QThread::msleep(60);
        SettleEvents();
    }
}

// The deferred-tax list: the demo filing's detail view and its dialog, then
// an annual report begun in the detail view and its dialog with two counts.
bool WriteDYBAScreenshots(QWidget* listView, const TSave& save) {
    QMetaObject::invokeMethod(listView, "OpenRow", Q_ARG(int, 0), Q_ARG(int, 1));
    SettleEvents();
    QWidget* detail = listView->findChild<QWidget*>("Tfrm_DYBADetailViewMgr");
    if (!detail) return true;
    Wait();
    bool ok = save(listView->window()->grab().toImage(), "Tfrm_DYBADetailViewMgr_FSSGS.png");
    ok = ShootModal({"Tfrm_DYBADetailEdit", {{nullptr, "Tfrm_FSSGSDYNSEdit.png"}}},
                    [&] { QMetaObject::invokeMethod(detail, "RunCommand", Q_ARG(QString, "btn_Modify"), Q_ARG(int, 1)); },
                    save) &&
         ok;
    QMetaObject::invokeMethod(listView, "ShowList");
    SettleEvents();
    // A new filing may change its category.
    QMetaObject::invokeMethod(listView, "ChangeForm", Q_ARG(int, 0));
    SettleEvents();
    // The view left before may still wait for its deletion.
    detail = nullptr;
    for (QWidget* w : listView->findChildren<QWidget*>("Tfrm_DYBADetailViewMgr"))
        if (w->isVisible()) detail = w;
    auto* category = detail ? detail->findChild<QComboBox*>("cbbDYBALB") : nullptr;
    if (category && category->isEnabled()) {
        QMetaObject::invokeMethod(category, "activated", Q_ARG(int, 3));
        SettleEvents();
        for (const char* box : {"chkGQJLFSGPQQ", "chkGQJLFSJSRG"})
            if (auto* check = detail->findChild<QCheckBox*>(box)) check->click(), SettleEvents();
        Wait();
        ok = save(listView->window()->grab().toImage(), "Tfrm_DYBADetailViewMgr_NDBGB.png") && ok;
        auto fill = [](QWidget* dialog) {
            QMetaObject::invokeMethod(dialog, "ChoosePerson", Q_ARG(QString, "李"));
            QMetaObject::invokeMethod(dialog, "TypeInto", Q_ARG(QString, "edtGPQQ_ZRGS"), Q_ARG(QString, "100"));
            QMetaObject::invokeMethod(dialog, "TypeInto", Q_ARG(QString, "edtJSRG_ZRGS"), Q_ARG(QString, "50"));
        };
        ok = ShootModal({"Tfrm_DYBADetailEdit", {{fill, "Tfrm_NDBGBEdit.png"}}},
                        [&] { QMetaObject::invokeMethod(detail, "RunCommand", Q_ARG(QString, "btn_Add"), Q_ARG(int, 0)); },
                        save) &&
             ok;
    }
    QMetaObject::invokeMethod(listView, "ShowList");
    SettleEvents();
    return ok;
}

}  // namespace

bool WriteYHBAScreenshots(QWidget* listView, const TSave& save) {
    if (listView && listView->objectName() == "Tfrm_DYBADeclareViewMgr") return WriteDYBAScreenshots(listView, save);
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
