#include "SettingsScreenshots.h"

#include <QCheckBox>
#include <QWidget>

#include "HostApi.h"
#include "ScreenshotSteps.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_ShellEntriesIntf.h"

namespace kvhost {
namespace {

using TSettingsEntry = void (*)(intptr_t, QWidget*, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                intptr_t);

TSettingsEntry Entry(const char* name) {
    TModuleLoader* loader = CurrentLoader();
    return loader ? reinterpret_cast<TSettingsEntry>(loader->FindModuleProc(kShellModule, name)) : nullptr;
}

// With a login password stored: the page's change layout, and the
// confirmation switching it off asks for. The demo's operator is put back.
bool ShootLoginPasswordSet(const TSave& save) {
    TSettingsEntry entry = Entry("ShowLogPwdMgr");
    kv::IPtr<kv::ICZYManager> op = kv::GetCZYManager();
    if (!entry || !op || op->IsLoginPasswordEnabled()) return true;
    if (op->SetLoginPassword("Demo2024@pwd") != 0) return true;
    op->SetLoginPasswordEnabled(true);
    bool ok = op->SaveOperator() == 0;
    if (ok) {
        QWidget host;
        host.resize(860, 520);
        entry(0, &host, 0, 0, 0, 0, 0, 0, 0);
        host.show();
        SettleEvents();
        ok = save(host.grab().toImage(), "ShowLogPwdMgr_Change.png");
        QCheckBox* enabled = nullptr;
        for (QCheckBox* box : host.findChildren<QCheckBox*>())
            if (box->text() == QStringLiteral("启用登录密码")) enabled = box;
        TShot confirm{"Tfrm_CancelLogSet", {{nullptr, "Tfrm_CancelLogSet.png"}}};
        if (enabled) ok = ShootModal(confirm, [enabled] { enabled->click(); }, save) && ok;
    }
    op->SetLoginPassword("");
    op->SetLoginPasswordEnabled(false);
    op->SaveOperator();
    return ok;
}

}  // namespace

bool WriteSettingsScreenshots(const TSave& save) {
    static const char* const entries[] = {"ShowDeclareModeSet", "ShowPayTaxModeSet",  "ShowTaxBaseSetting",
                                          "ShowAmendBackupSetting", "ShowDownLoadZXFJKC", "ShowLogPwdMgr",
                                          "ShowDeclareSecuritySet", "ShowARUKHDFixMgrView"};
    for (const char* name : entries) {
        TSettingsEntry entry = Entry(name);
        if (!entry) continue;
        QWidget host;
        host.resize(860, 520);
        entry(0, &host, 0, 0, 0, 0, 0, 0, 0);
        host.show();
        SettleEvents();
        if (!save(host.grab().toImage(), QString::fromUtf8(name) + ".png")) return false;
    }
    return ShootLoginPasswordSet(save);
}

}  // namespace kvhost
