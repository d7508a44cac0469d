// The repair tool of the withholding client, in the client's folder of an
// installation: started with "02" (the repair page does), it ends the
// client running on that installation, repairs the installation from the
// build's data (the shipped files that are missing or fail their seal, the
// database checked and never changed, the temporary folders emptied),
// writes what it did to its log and starts the client again.
//
// Exit: 0 repaired, 1 repaired but the database or a file needs the user,
// 2 not started as the repair tool, 3 the client could not be ended.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "DrovaneARU/ProcessGuard.h"
#include "FixLog.h"
#include "Platform/Installation.h"
#include "Platform/InstallationGuard.h"
#include "Repair.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitRepaired = 0, kExitNeedsUser = 1, kExitUsage = 2, kExitClientStays = 3;

int Usage(const char* program) {
    std::fprintf(stderr,
                 "用法：%s 02 [--install 安装目录]\n"
                 "修复工具在客户端目录（安装目录/AppModules/ARUKHD/）中，由系统修复页面以参数 02 启动。\n",
                 program);
    return kExitUsage;
}

// The installation the tool belongs to: named, or the one whose client's
// folder holds the program (as it was started, links not followed).
std::string InstallationOf(const std::vector<std::string>& args, const char* program) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--install") return args[i + 1];
    return fs::absolute(program).lexically_normal().parent_path().parent_path().parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] != "02") return Usage(argv[0]);
    std::string guardError;
    if (!kvhost::GuardProcess(guardError)) {
        std::fprintf(stderr, "%s\n", guardError.c_str());
        return kExitUsage;
    }
    std::string root = InstallationOf(args, argv[0]);
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(root) / kvhost::kPlatformFile, ec)) {
        std::fprintf(stderr, "[%s]不是客户端的安装目录。\n", root.c_str());
        return Usage(argv[0]);
    }
    root = fs::absolute(root).lexically_normal().string();
    if (root.back() != '/') root += '/';
    const kvfix::TFixLog log(root);
    const auto say = [&log](const std::string& text) { log.Line(text); };
    say("开始修复安装目录：" + root);

    kvfix::TClientProcess client(root);
    const int pid = client.Find();
    if (pid > 0) say("结束正在运行的客户端（进程 " + std::to_string(pid) + "）。");
    std::string error;
    if (!client.EndAndLock(error)) {
        say(error + "修复没有进行。");
        return kExitClientStays;
    }
    kvhost::SetInstallationFolder(root);
    const kvfix::TRepairOutcome outcome = kvfix::RepairCurrentInstallation(KV_DATA_DIR, say);

    if (pid > 0) {
        const int started = client.StartAgain(error);
        say(started > 0 ? "已重新启动客户端（进程 " + std::to_string(started) + "）。" : error);
    } else {
        kvhost::UnlockInstallation();
        say("修复前没有运行的客户端，未启动客户端。");
    }
    const bool whole = outcome.FilesRestored && outcome.DatabaseIntact;
    say(whole ? "修复完成。" : "修复完成，但仍有问题需要处理（见上）。");
    return whole ? kExitRepaired : kExitNeedsUser;
}
