#include "YKYJCalcTaxScreenshots.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

#include "MainWindow.h"
#include "YKYJCalcDetailScreenshots.h"

namespace kvhost {
namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

}  // namespace

bool WriteYKYJCalcTaxScreenshots(TMainWindow& window, QWidget* view,
                                 const std::function<bool(const QImage&, const QString&)>& save) {
    if (!view || view->objectName() != "Tfrm_YKYJView_Main") return true;
    QWidget* step = view->findChild<QWidget*>("btnSKJS");
    if (!step) return true;
    QMetaObject::invokeMethod(step, "clicked");
    for (int i = 0; i < 4; ++i) {
        QThread::msleep(60);
        Settle();
    }
    if (!view->findChild<QWidget*>("Tfrm_YKYJCalcTax")) return true;  // the step asked for the wages first
    return save(window.grab().toImage(), "Tfrm_YKYJCalcTax.png") &&
           WriteYKYJCalcDetailScreenshots(view->findChild<QWidget*>("Tfrm_YKYJCalcTax"), save);
}

}  // namespace kvhost
