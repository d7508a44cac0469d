#include "ReturnScreenshots.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "MainWindow.h"

namespace kvhost {
namespace {

void Settle(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        QThread::msleep(60);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Saves and closes the modal windows a step raises while it runs.
class TModalCloser {
public:
    TModalCloser(const TShotSave& save, const QString& name) : save_(save) {
        QObject::connect(&tick_, &QTimer::timeout, [this, name] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            ok_ = save_(modal->grab().toImage(), QString("%1_Dialog%2.png").arg(name).arg(++count_)) && ok_;
            if (auto* dialog = qobject_cast<QDialog*>(modal)) QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            else QMetaObject::invokeMethod(modal, "close", Qt::QueuedConnection);
        });
        tick_.start(100);
    }
    bool Ok() const { return ok_; }

private:
    const TShotSave& save_;
    QTimer tick_;
    int count_ = 0;
    bool ok_ = true;
};

}  // namespace

bool WriteReturnScreenshots(TMainWindow& window, QWidget* view, const QString& name, const TShotSave& save) {
    if (!view || view->objectName() != name) return true;
    TModalCloser closer(save, name);
    // The classified-income lists and editors, pictured over the month's managers.
    if (QObject* pictures = view->findChild<QObject*>("FLSDListPictures"))
        for (const char* picture : {"TfrmFLSDListBase_LGH", "TfrmFLSDListBase_CCZL", "TfrmFLSDListBase_CCZRSD",
                                    "TfrmFLSDListBase_ORSD", "TfrmFLSDEditBase_LGH", "TfrmFLSDEditBase_CCZRSD"}) {
            QImage image;
            QMetaObject::invokeMethod(pictures, "Picture", Q_RETURN_ARG(QImage, image), Q_ARG(QString, picture));
            if (!image.isNull() && !save(image, QString(picture) + ".png")) return false;
        }
    const std::pair<const char*, const char*> steps[] = {{"btnTXFB", "_Step2.png"}, {"btnSBBBS", "_Step3.png"},
                                                         {"btnTXBB", "_Step1.png"}};
    for (const auto& [button, file] : steps) {
        QWidget* step = view->findChild<QWidget*>(button);
        if (!step || !step->isVisible()) continue;
        QMetaObject::invokeMethod(step, "clicked");
        Settle(25);  // the filing step loads and asks for feedback on its timers
        if (!save(window.grab().toImage(), name + file)) return false;
        if (std::string(button) != "btnSBBBS") continue;
        // The demo month filed from the step; its waiting dialog and messages are saved and closed.
        for (QPushButton* send : view->findChildren<QPushButton*>())
            if (send->text() == QStringLiteral("发送申报") && send->isEnabled() && send->isVisible()) {
                QMetaObject::invokeMethod(send, "click", Qt::QueuedConnection);
                Settle(60);
                if (!save(window.grab().toImage(), name + "_Filed.png")) return false;
                break;
            }
    }
    return closer.Ok();
}

}  // namespace kvhost
