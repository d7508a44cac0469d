// The release notes and the repair tool, without a window: the address of
// the notes (a random number after "id=" so that no cached copy shows), the
// page of the full installation package, and starting the repair tool
// after the clerk agreed.
#pragma once

#include <functional>
#include <string>

#include "f_PlatformManagerIntf.h"
#include "f_SettingsServices.h"

namespace kv::appmain {

inline constexpr const char* kRepairTool = kRepairToolProgram;

// host + "/bbxzdownload/dorvekt/updatenotes.html?id=" + number.
std::string UpdateNotesAddress(const std::string& host, int number);
std::string InstallPackageAddress(const std::string& host);

class TUpdateInfoLogic {
public:
    explicit TUpdateInfoLogic(TSettingsServices& s) : s_(s) {}
    // 0 to 9999; the tests fix it.
    std::function<int()> Random;
    // Opens the notes; false with the reason shown.
    bool ShowNotes();
    std::string LastAddress() const { return last_; }

private:
    TSettingsServices& s_;
    std::string last_;
};

class TFixMgrLogic {
public:
    explicit TFixMgrLogic(TSettingsServices& s) : s_(s) {}
    // "自动修复": asks first; false when nothing started.
    bool Repair();
    // "【下载安装包】".
    bool OpenInstallPackage();

private:
    TSettingsServices& s_;
};

}  // namespace kv::appmain
