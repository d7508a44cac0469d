// The host program's windowed mode: one QApplication for the process, the
// on-screen UI service and the message service in place of the headless
// ones, and the main window over the loaded modules. Made before the
// modules start (so they find the on-screen services), run after.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QApplication;
class QWidget;

namespace kvhost {

// Loads Qt's own Chinese texts (the standard dialogs' buttons and labels)
// into the application and makes Chinese (China) the default locale; false
// when the installed translations lack them.
bool LoadQtChinese(QApplication& app);

class TWindowedHost {
public:
    // Not interactive (screenshots): the headless UI service stays, so no
    // message box waits for a user.
    TWindowedHost(int& argc, char** argv, bool interactive);
    ~TWindowedHost();
    TWindowedHost(const TWindowedHost&) = delete;
    TWindowedHost& operator=(const TWindowedHost&) = delete;

    // Shows the main window and runs until it is closed; the exit code. With
    // a folder, writes the screenshots there instead and returns. The home
    // page, when given, is shown first in the window's view area; leave,
    // when given, is asked before the window closes (false keeps it open).
    int Run(const std::string& screenshotFolder, const std::function<void(QWidget* area)>& showHome = {},
            std::function<bool()> leave = {});

private:
    std::unique_ptr<QApplication> app_;
};

}  // namespace kvhost
