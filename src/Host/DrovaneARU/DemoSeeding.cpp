#include "DemoSeeding.h"

#include <filesystem>
#include <fstream>

namespace kvdemo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBeingMade = "Common/demo.being-made";
// The lock the running client holds stays where it is.
constexpr const char* kLockFolder = "Common";
constexpr const char* kLockFile = "client.lock";

fs::path Mark(const std::string& folder) { return fs::path(folder) / kBeingMade; }

}  // namespace

bool HalfMadeDemo(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && fs::exists(Mark(folder), ec);
}

bool ClearHalfMadeDemo(const std::string& folder, std::string& error) {
    std::error_code ec;
    const fs::path root(folder);
    for (const fs::directory_entry& e : fs::directory_iterator(root, ec)) {
        if (e.path().filename() == kLockFolder) {
            for (const fs::directory_entry& inner : fs::directory_iterator(e.path(), ec))
                if (inner.path().filename() != kLockFile && fs::remove_all(inner.path(), ec) == static_cast<std::uintmax_t>(-1))
                    break;
        } else if (fs::remove_all(e.path(), ec) == static_cast<std::uintmax_t>(-1)) {
            break;
        }
        if (ec) break;
    }
    if (!ec) return true;
    error = "未能清除上次未建完的演示安装[" + folder + "]：" + ec.message();
    return false;
}

bool MarkDemoBeingMade(const std::string& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(Mark(folder).parent_path(), ec);
    std::ofstream out(Mark(folder), std::ios::trunc);
    out << "The demo installation is being made; a start that finds this file makes it afresh.\n";
    out.close();
    if (out) return true;
    error = "无法写入演示安装的标记[" + Mark(folder).string() + "]。";
    return false;
}

bool MarkDemoMade(const std::string& folder, std::string& error) {
    std::error_code ec;
    fs::remove(Mark(folder), ec);
    if (!ec) return true;
    error = "无法清除演示安装的标记[" + Mark(folder).string() + "]：" + ec.message();
    return false;
}

}  // namespace kvdemo
