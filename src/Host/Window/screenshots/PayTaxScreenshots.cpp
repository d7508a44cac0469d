#include "PayTaxScreenshots.h"

#include <QApplication>
#include <QMessageBox>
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

// The view of the menu item, opened and loaded; nil when it did not open
// as the named view.
QWidget* OpenLoaded(TMainWindow& window, const char* code, const char* name) {
    TMenuItemView item;
    if (!window.Model().FindFunction(code, item) || !window.Open(item)) return nullptr;
    Wait(10);  // the view loads on its start timer
    QWidget* view = window.Area()->CurrentView();
    return view && view->objectName() == name ? view : nullptr;
}

// A dialog the view opens by a method of its own, shot and closed.
bool ShootViewDialog(QWidget* view, const char* dialog, const char* method, const QString& arg, const TSave& save) {
    return ShootModal({dialog, {{{}, QString(dialog) + ".png"}}},
                      [&] { QMetaObject::invokeMethod(view, method, Q_ARG(QString, arg)); }, save);
}

}  // namespace

TPayTaxNoticeCloser::TPayTaxNoticeCloser(TSave save) : save_(std::move(save)) {
    QObject::connect(&tick_, &QTimer::timeout, [this] {
        QWidget* dialog = ShownWindow("TfrmPayTaxUpgradeTips");
        // A writer that opened the notice itself takes it first.
        waited_ = dialog ? waited_ + 1 : 0;
        if (waited_ < 3) return;
        if (!shot_) shot_ = save_(dialog->grab().toImage(), "TfrmPayTaxUpgradeTips_ThirdPay.png");
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    // The fee refund's reminder or closing notice on its load.
    QObject::connect(&tick_, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text().contains("手续费"))
                box->done(0);
    });
    tick_.start(100);
}

bool WritePayTaxScreenshots(TMainWindow& window, const TSave& save) {
    if (QWidget* view = OpenLoaded(window, "M9300-07-01-00-00", "Tfrm_PayTaxG3SKJNMain")) {
        if (!save(window.grab().toImage(), "M9300-07-01-00-00_Filed.png")) return false;
        if (auto* pay = view->findChild<QPushButton*>("btnTaxPay"))
            ShootModal({"Tfrm_PayTaxChoose", {{{}, "Tfrm_PayTaxChoose.png"}}}, [pay] { pay->click(); }, save);
        const std::pair<const char*, const char*> dialogs[] = {{"Tfrm_AutoFeedback", "wait"},
                                                               {"TfrmDialog", "pay"},
                                                               {"TfrmPayTaxUpgradeTips", "upgrade"},
                                                               {"TfrmPayTaxModelChangeTips", "change"}};
        for (const auto& [dialog, arg] : dialogs)
            ShootViewDialog(view, dialog, "OpenDialogForPicture", arg, save);
    }
    if (QWidget* view = OpenLoaded(window, "M9300-07-03-00-00", "Tfrm_PayTaxYHDJKPZView")) {
        if (!save(window.grab().toImage(), "M9300-07-03-00-00_Filed.png")) return false;
        ShootModal({"TfrmYHXXSelectView", {{{}, "TfrmYHXXSelectView.png"}}},
                   [view] { QMetaObject::invokeMethod(view, "OpenBankChoice"); }, save);
        ShootModal({"TfrmPayTaxYHDYDYView", {{[](QWidget*) { Wait(6); }, "TfrmPayTaxYHDYDYView.png"}}},
                   [view] { QMetaObject::invokeMethod(view, "OpenIssued"); }, save);
    }
    if (OpenLoaded(window, "M9300-07-05-00-00", "TfrmYLJKView"))
        if (!save(window.grab().toImage(), "M9300-07-05-00-00_Filed.png")) return false;
    if (QWidget* third = OpenLoaded(window, "M9300-20-00-00-00", "TfrmPayTaxThirdMainView")) {
        Wait(6);
        if (!save(window.grab().toImage(), "M9300-20-00-00-00_Filed.png")) return false;
        ShootModal({"TfrmPayTaxOrderView", {{[](QWidget*) { Wait(6); }, "TfrmPayTaxOrderView_ThirdPay.png"}}},
                   [third] { QMetaObject::invokeMethod(third, "OpenDialogForPicture", Q_ARG(QString, "orders")); }, save);
        ShootModal({"TfrmPayTaxThirdOperateView", {{{}, "TfrmPayTaxThirdOperateView.png"}}},
                   [third] { QMetaObject::invokeMethod(third, "OpenDialogForPicture", Q_ARG(QString, "page")); }, save);
    }
    if (QWidget* refund = OpenLoaded(window, "M9300-07-04-00-00", "TFrm_HdTfSxf")) {
        Wait(20);  // the first load runs a second after the view shows
        if (!save(window.grab().toImage(), "M9300-07-04-00-00_CheckList.png")) return false;
        QMetaObject::invokeMethod(refund, "ShowStatementStep");
        Wait(4);
        if (!save(window.grab().toImage(), "M9300-07-04-00-00_Statement.png")) return false;
        const std::pair<const char*, const char*> dialogs[] = {{"Tfrm_SXFTFSQ", "apply"}, {"TFrm_TFSXFExportOption", "export"}};
        for (const auto& [dialog, arg] : dialogs) ShootViewDialog(refund, dialog, "OpenDialogForPicture", arg, save);
    }
    return true;
}

}  // namespace kvhost
