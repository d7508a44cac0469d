// What the screenshot writers share: letting posted events run, the shown
// top-level window of a name, and the grab of a modal dialog.
#pragma once

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace kvhost {

using TSave = std::function<bool(const QImage&, const QString&)>;

inline void SettleEvents() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// nullptr when no visible top-level window has that object name.
inline QWidget* ShownWindow(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// One modal dialog: run opens it; each page is set (when given) and the
// dialog grabbed, then it is closed with reject (or waits to close itself).
struct TShot {
    const char* Name;
    std::vector<std::pair<std::function<void(QWidget*)>, QString>> Pages;
    bool ClosesItself = false;
    bool OnlyDone = false;  // ignores reject: ended by done(0)
};

// False when a picture was not written or the dialog never showed.
inline bool ShootModal(const TShot& shot, const std::function<void()>& run, const TSave& save) {
    bool ok = true, done = false;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        QWidget* dialog = ShownWindow(shot.Name);
        if (done || !dialog) return;
        done = true;
        for (const auto& [set, file] : shot.Pages) {
            if (set) set(dialog);
            SettleEvents();
            ok = save(dialog->grab().toImage(), file) && ok;
        }
        if (shot.OnlyDone) QMetaObject::invokeMethod(dialog, "done", Qt::QueuedConnection, Q_ARG(int, 0));
        else if (!shot.ClosesItself) QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    tick.start(50);
    run();
    tick.stop();
    return ok && done;
}

}  // namespace kvhost
