// The host program's part of the main-view module: its entries called in
// their order, found by name in the loaded module; nothing when the module
// is not loaded.
#pragma once

#include <string>

#include "HostApi.h"

class QWidget;

namespace kvhost {

class TShellRun {
public:
    explicit TShellRun(TModuleLoader& loader) : loader_(loader) {}

    bool Present() const;
    // InitSubApp: the service library, the company manager and the hub.
    bool Init();
    // ExtraInit with the start parameters, after Init: the login; the
    // parameters as ExtraInit wrote them back (ExecuteRet, returncode).
    // False when the login failed or was given up.
    bool Login(const std::string& params, std::string& result);
    // Both in order.
    bool Start(const std::string& params, std::string& result) { return Init() && Login(params, result); }
    // ShowFrmView into the host's view area; false when the module shows no
    // home page.
    bool ShowHome(QWidget* area);
    // FreeDLLProc, once it answered true (the window's closing asks it
    // first, the program's end again); false when the module may not be
    // left yet.
    bool Exit();

private:
    void* Entry(const char* name) const;

    TModuleLoader& loader_;
    bool started_ = false;
    bool left_ = false;
};

}  // namespace kvhost
