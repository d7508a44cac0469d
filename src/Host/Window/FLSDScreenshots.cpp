#include "FLSDScreenshots.h"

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
    explicit TModalCloser(const std::function<bool(const QImage&, const QString&)>& save) : save_(save) {
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            ok_ = save_(modal->grab().toImage(), QString("TFrmFLSDMgr_Dialog%1.png").arg(++count_)) && ok_;
            if (auto* dialog = qobject_cast<QDialog*>(modal)) QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            else QMetaObject::invokeMethod(modal, "close", Qt::QueuedConnection);
        });
        tick_.start(100);
    }
    bool Ok() const { return ok_; }

private:
    const std::function<bool(const QImage&, const QString&)>& save_;
    QTimer tick_;
    int count_ = 0;
    bool ok_ = true;
};

}  // namespace

bool WriteFLSDScreenshots(TMainWindow& window, QWidget* view,
                         const std::function<bool(const QImage&, const QString&)>& save) {
    if (!view || view->objectName() != "TFrmFLSDMgr") return true;
    TModalCloser closer(save);
    if (QObject* pictures = view->findChild<QObject*>("FLSDListPictures"))
        for (const char* name : {"TfrmFLSDListBase_LGH", "TfrmFLSDListBase_CCZL", "TfrmFLSDListBase_CCZRSD",
                                 "TfrmFLSDListBase_ORSD", "TfrmFLSDEditBase_LGH", "TfrmFLSDEditBase_CCZRSD"}) {
            QImage picture;
            QMetaObject::invokeMethod(pictures, "Picture", Q_RETURN_ARG(QImage, picture), Q_ARG(QString, name));
            if (!picture.isNull() && !save(picture, QString(name) + ".png")) return false;
        }
    const std::pair<const char*, const char*> steps[] = {{"btnTXFB", "TFrmFLSDMgr_Step2.png"},
                                                         {"btnSBBBS", "TFrmFLSDMgr_Step3.png"},
                                                         {"btnTXBB", "TFrmFLSDMgr_Step1.png"}};
    for (const auto& [button, file] : steps) {
        QWidget* step = view->findChild<QWidget*>(button);
        if (!step || !step->isVisible()) continue;
        QMetaObject::invokeMethod(step, "clicked");
        Settle(25);  // the sending step loads on its timers
        if (!save(window.grab().toImage(), file)) return false;
        if (std::string(button) != "btnSBBBS") continue;
        // The demo month filed from the step; its waiting dialog and messages are saved and closed.
        for (QPushButton* send : view->findChildren<QPushButton*>())
            if (send->text() == QStringLiteral("发送申报") && send->isEnabled() && send->isVisible()) {
                QMetaObject::invokeMethod(send, "click", Qt::QueuedConnection);
                Settle(60);
                if (!save(window.grab().toImage(), "TFrmFLSDMgr_Filed.png")) return false;
                break;
            }
    }
    return closer.Ok();
}

}  // namespace kvhost
