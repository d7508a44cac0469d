#include "FLSDScheduleScreenshots.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

#include "MainWindow.h"
#include "MainWindowModel.h"

namespace kvhost {
namespace {

void Settle(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        QThread::msleep(60);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The view of a function opened over the main window; nil when the host
// does not serve it.
QWidget* Open(TMainWindow& window, const char* code) {
    TMenuItemView item;
    std::string error;
    if (!window.Model().FindFunction(code, item)) return nullptr;
    QWidget* view = window.Model().OpenView(item, window.Area(), error, "");
    if (!view) return nullptr;
    window.Area()->ShowView(view, true);
    Settle(8);  // the first load runs on the view's timer
    return view;
}

// A picture the view makes of one of its dialogs, saved under its name.
bool SavePicture(QWidget* view, const char* method, const QString& file,
                 const std::function<bool(const QImage&, const QString&)>& save) {
    if (view->metaObject()->indexOfMethod(QByteArray(method) + "()") < 0) return true;
    QImage picture;
    QMetaObject::invokeMethod(view, method, Q_RETURN_ARG(QImage, picture));
    return picture.isNull() || save(picture, file);
}

}  // namespace

bool WriteFLSDScheduleScreenshots(TMainWindow& window, QWidget* view,
                                  const std::function<bool(const QImage&, const QString&)>& save) {
    if (!view || view->objectName() != "TFrmFLSDMgr") return true;
    bool ok = true;
    if (QWidget* relief = Open(window, "M9300-05-03-01-00")) {
        ok = save(window.grab().toImage(), "M9300-05-03-01-00.png");
        // The tab not shown first.
        for (const auto& [tab, file] : {std::pair{"btnJSSX", "TfrmJMSXMgr_JSSX.png"}, {"btnMSSX", "TfrmJMSXMgr_MSSX.png"}}) {
            QWidget* button = relief->findChild<QWidget*>(tab);
            if (!ok || !button || !button->isVisible() || button->property("checked").toBool()) continue;
            QMetaObject::invokeMethod(button, "click");
            Settle(3);
            ok = save(window.grab().toImage(), file);
        }
        ok = ok && SavePicture(relief, "EditorPicture", "TfrmFLSDJMSXEdit.png", save);
    }
    if (QWidget* donations = ok ? Open(window, "M9300-05-03-03-00") : nullptr) {
        ok = save(window.grab().toImage(), "M9300-05-03-03-00.png") &&
             SavePicture(donations, "FramePicture", "Tfra_JZQKEdit.png", save) &&
             SavePicture(donations, "ErrorInfoPicture", "Tfrm_QtfbJZQKErrorInfo.png", save);
    }
    window.Area()->ShowView(view);
    Settle(2);
    return ok;
}

}  // namespace kvhost
