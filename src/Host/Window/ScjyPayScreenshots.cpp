#include "ScjyPayScreenshots.h"

#include <QPushButton>
#include <QThread>

#include "MainWindow.h"

namespace kvhost {
namespace {

void Wait(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        QThread::msleep(60);
        SettleEvents();
    }
}

std::function<bool()>& DemoData() {
    static auto* add = new std::function<bool()>;
    return *add;
}

}  // namespace

void SetScjyPayDemoData(std::function<bool()> add) { DemoData() = std::move(add); }

bool WriteScjyPayScreenshots(TMainWindow& window, const TSave& save) {
    if (DemoData() && !DemoData()()) return true;
    TMenuItemView item;
    if (!window.Model().FindFunction("M9300-15-01-00-00", item) || !window.Open(item)) return true;
    Wait(4);
    QWidget* view = window.Area()->CurrentView();
    if (!view || view->objectName() != "TfrmSFXYJSView") return true;
    QMetaObject::invokeMethod(view, "FireLoad");
    Wait(4);
    if (!save(window.grab().toImage(), "M9300-15-01-00-00_Loaded.png")) return false;
    if (auto* search = view->findChild<QPushButton*>("btnSearch")) {
        search->click();
        Wait(2);
        if (!save(window.grab().toImage(), "M9300-15-01-00-00_Search.png")) return false;
        search->click();
    }
    const std::pair<const char*, const char*> dialogs[] = {{"Tfrm_DelayPayConfirm", "delay"},
                                                           {"Tfrm_AdvancePayConfirm", "advance"},
                                                           {"TfrmPayTaxOrderView", "orders"}};
    for (const auto& [dialog, which] : dialogs)
        ShootModal({dialog, {{[](QWidget*) { Wait(4); }, QString(dialog) + ".png"}}},
                   [view, which] { QMetaObject::invokeMethod(view, "OpenDialogForPicture", Q_ARG(QString, which)); },
                   save);
    return true;
}

}  // namespace kvhost
