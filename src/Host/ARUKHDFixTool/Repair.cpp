#include "Repair.h"

#include <filesystem>
#include <vector>

#include "Connection.h"
#include "Platform/Installation.h"
#include "Platform/InstallationGuard.h"
#include "f_BusinessIntf.h"
#include "f_PlatformManagerIntf.h"

namespace fs = std::filesystem;

namespace kvfix {
namespace {

using TSay = std::function<void(const std::string&)>;

bool RestoreFiles(const std::string& dataFolder, const TSay& say) {
    std::vector<std::string> restored;
    std::string error;
    const bool done = kvhost::RepairInstallation(dataFolder, restored, error);
    for (const std::string& file : restored) say("已恢复文件：" + file);
    if (done && restored.empty()) say("安装文件完整，无需恢复。");
    if (!done) say("恢复安装文件失败：" + error);
    return done;
}

// A database that is there is read through under its key (or the one
// before); it is never written, deleted or made anew.
bool CheckDatabase(const TSay& say) {
    const std::string db = kvhost::InstallationDatabaseFile();
    std::string error;
    if (!kvhost::CheckInstallationDatabase(error)) {
        say(error);
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(db, ec)) {
        say("尚未建立数据库，客户端启动时建立。");
        return true;
    }
    std::string current, previous;
    if (!kvhost::InstallationDatabaseKeys(current, previous, error)) {
        say(error);
        return false;
    }
    std::string problem;
    bool intact = quarrin::CheckDatabaseFile(db, current, problem);
    if (!intact && !previous.empty()) intact = quarrin::CheckDatabaseFile(db, previous, error);
    if (intact) {
        say("数据库检查通过：" + db);
        return true;
    }
    say("数据库文件[" + db + "]已损坏或无法读取（" + problem + "）。修复工具没有改动它：请从备份目录[" +
        kv::DefaultDataBackupFolder() + "]恢复该文件。");
    return false;
}

// What a run left in a temporary folder; the folder stays.
int EmptyFolder(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code rm;
        if (fs::remove_all(it->path(), rm) > 0 && !rm) ++removed;
    }
    return removed;
}

void EmptyTemporaryFolders(const TSay& say) {
    const fs::path root = kvhost::InstallationFolder();
    for (const fs::path& folder : {fs::path(kvhost::InstallationTempFolder()), root / "AppModules/ARUKHD/temp"}) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        const int removed = EmptyFolder(folder);
        say("已清空临时目录[" + folder.string() + "]：删除 " + std::to_string(removed) + " 项。");
    }
}

}  // namespace

TRepairOutcome RepairCurrentInstallation(const std::string& dataFolder, const TSay& say) {
    TRepairOutcome outcome;
    outcome.FilesRestored = RestoreFiles(dataFolder, say);
    outcome.DatabaseIntact = CheckDatabase(say);
    EmptyTemporaryFolders(say);
    return outcome;
}

}  // namespace kvfix
