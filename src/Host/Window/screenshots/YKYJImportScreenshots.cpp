#include "YKYJImportScreenshots.h"

#include "ScreenshotSteps.h"

namespace kvhost {
namespace {

const char* const kReminders[] = {"Tfrm_ZxfjkcHint", "TFrm_YKYJZxfjkcTS"};

}  // namespace

TYKYJReminderCloser::TYKYJReminderCloser(TSaveShot save) : save_(std::move(save)) {
    QObject::connect(&tick_, &QTimer::timeout, [this] {
        for (const char* name : kReminders) {
            QWidget* dialog = ShownWindow(name);
            if (!dialog) continue;
            if (shot_.insert(name).second) save_(dialog->grab().toImage(), QString(name) + ".png");
            // Confirmed, so that the calculation step goes on to its view.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    tick_.start(100);
}

bool WriteYKYJImportScreenshots(QWidget* fillView, const TSaveShot& save) {
    if (!fillView || fillView->objectName() != "TFrm_YKYJView_ReportFill") return true;
    QObject* pictures = fillView->findChild<QObject*>("YKYJImportPictures");
    if (!pictures) return true;
    for (const char* name : {"TFrm_ImportConfig", "TFrm_AccuLaborImportConfig", "Tfrm_ImportForBatchDel",
                             "TfrmShowExcelContent", "Tfrm_YKYJSelect", "Tfrm_ZxfjkcHint", "TFrm_YKYJZxfjkcTS"}) {
        QImage picture;
        QMetaObject::invokeMethod(pictures, "Picture", Q_RETURN_ARG(QImage, picture), Q_ARG(QString, name));
        if (!picture.isNull() && !save(picture, QString(name) + ".png")) return false;
    }
    return true;
}

}  // namespace kvhost
