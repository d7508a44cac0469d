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

// The list of a menu function, loaded; false when it did not open.
QWidget* OpenLoaded(TMainWindow& window, const char* code, const char* viewName) {
    TMenuItemView item;
    if (!window.Model().FindFunction(code, item) || !window.Open(item)) return nullptr;
    Wait(4);
    QWidget* view = window.Area()->CurrentView();
    if (!view || view->objectName() != viewName) return nullptr;
    QMetaObject::invokeMethod(view, "FireLoad");
    Wait(4);
    return view;
}

// The bank-side voucher, UnionPay and scan-to-pay lists with the demo
// investors, the scan-to-pay card of the first and the payment records.
bool WriteScjyPayKindScreenshots(TMainWindow& window, const TSave& save) {
    const std::pair<const char*, const char*> lists[] = {{"M9300-15-02-00-00", "TfrmYHDCXJSView"},
                                                         {"M9300-15-04-00-00", "TfrmYLJSView"},
                                                         {"M9300-15-05-00-00", "TfrmSMJSView"}};
    for (const auto& [code, name] : lists) {
        QWidget* view = OpenLoaded(window, code, name);
        if (!view) continue;
        if (!save(window.grab().toImage(), QString(code) + "_Loaded.png")) return false;
        if (QString(name) == "TfrmSMJSView")
            ShootModal({"TfrmQRCodePreView", {{[](QWidget*) { Wait(2); }, "TfrmQRCodePreView.png"}}},
                       [view] { QMetaObject::invokeMethod(view, "OpenCardForPicture"); }, save);
    }
    TMenuItemView item;
    if (!window.Model().FindFunction("M9300-15-03-00-00", item) || !window.Open(item)) return true;
    Wait(4);
    QWidget* records = window.Area()->CurrentView();
    if (!records || records->objectName() != "TfrmJKJLCXView") return true;
    if (auto* query = records->findChild<QPushButton*>("btnQuery")) query->click();
    QMetaObject::invokeMethod(records, "FireLoad");
    Wait(4);
    return save(window.grab().toImage(), "M9300-15-03-00-00_Loaded.png");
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
    return WriteScjyPayKindScreenshots(window, save);
}

}  // namespace kvhost
