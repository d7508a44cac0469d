#include "SettingsScreenshots.h"

#include <QCoreApplication>
#include <QWidget>

#include "HostApi.h"
#include "f_ShellEntriesIntf.h"

namespace kvhost {
namespace {

using TSettingsEntry = void (*)(intptr_t, QWidget*, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                intptr_t);

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

}  // namespace

bool WriteSettingsScreenshots(const std::function<bool(const QImage&, const QString&)>& save) {
    static const char* const entries[] = {"ShowDeclareModeSet", "ShowPayTaxModeSet",  "ShowTaxBaseSetting",
                                          "ShowAmendBackupSetting", "ShowDownLoadZXFJKC", "ShowLogPwdMgr",
                                          "ShowDeclareSecuritySet", "ShowARUKHDFixMgrView"};
    TModuleLoader* loader = CurrentLoader();
    if (!loader) return true;
    for (const char* name : entries) {
        auto entry = reinterpret_cast<TSettingsEntry>(loader->FindModuleProc(kShellModule, name));
        if (!entry) continue;
        QWidget host;
        host.resize(860, 520);
        entry(0, &host, 0, 0, 0, 0, 0, 0, 0);
        host.show();
        Settle();
        if (!save(host.grab().toImage(), QString::fromUtf8(name) + ".png")) return false;
    }
    return true;
}

}  // namespace kvhost
