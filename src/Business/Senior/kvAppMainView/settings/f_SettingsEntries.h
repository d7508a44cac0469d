// The entries by which the host embeds the settings pages into one of its
// controls: the host's application window, the control, seven ignored.
// The page fills the control and lives until the host destroys it.
#pragma once

#include <cstdint>

#include "PluginExports.h"
#include "f_ShellEntriesIntf.h"

class QWidget;

#define KV_SETTINGS_ENTRY(Name)                                                                                   \
    KV_EXPORT void Name(intptr_t appWindow, QWidget* parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, \
                        intptr_t, intptr_t)
KV_SETTINGS_ENTRY(ShowDeclareModeSet);
KV_SETTINGS_ENTRY(ShowPayTaxModeSet);
KV_SETTINGS_ENTRY(ShowTaxBaseSetting);
KV_SETTINGS_ENTRY(ShowAmendBackupSetting);
KV_SETTINGS_ENTRY(ShowDownLoadZXFJKC);
KV_SETTINGS_ENTRY(ShowLogPwdMgr);
KV_SETTINGS_ENTRY(ShowDeclareSecuritySet);
KV_SETTINGS_ENTRY(ShowARUKHDFixMgrView);
#undef KV_SETTINGS_ENTRY

// The release notes of this version, in the system browser.
KV_EXPORT void ShowUpdateInfo(intptr_t, intptr_t, intptr_t);

// The entries' shape, as the host calls them.
using TSettingsEntryProc = TShellPageProc;
