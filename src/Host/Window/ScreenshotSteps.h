// What the screenshot writers share: letting posted events run, and the
// shown top-level window of a name.
#pragma once

#include <QApplication>
#include <QWidget>

namespace kvhost {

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

}  // namespace kvhost
