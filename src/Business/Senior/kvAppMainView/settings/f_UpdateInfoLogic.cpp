#include "f_UpdateInfoLogic.h"

#include <filesystem>
#include <random>

namespace kv::appmain {
namespace {

std::string WithoutTrailingSlash(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

int RandomNumber() {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 9999)(engine);
}

}  // namespace

std::string UpdateNotesAddress(const std::string& host, int number) {
    return WithoutTrailingSlash(host) + "/bbxzdownload/dorvekt/updatenotes.html?id=" + std::to_string(number);
}

std::string InstallPackageAddress(const std::string& host) {
    return WithoutTrailingSlash(host) + "/webstatic/download-service/100001";
}

bool TUpdateInfoLogic::ShowNotes() {
    const std::string host = s_.DownloadHost();
    if (host.empty()) {
        s_.ShowInfo("未设置税务局下载服务地址，无法查看升级说明。");
        return false;
    }
    last_ = UpdateNotesAddress(host, Random ? Random() : RandomNumber());
    if (s_.OpenWebPage(last_)) return true;
    s_.ShowInfo("无法打开升级说明：" + last_);
    return false;
}

bool TFixMgrLogic::Repair() {
    if (!s_.AskYesNo("是否确认对系统进行修复？")) return false;
    const std::string program = s_.InstallFolder() + kRepairTool;
    std::error_code ec;
    std::string error;
    if (!std::filesystem::is_regular_file(program, ec)) error = "修复工具[" + program + "]不存在，请下载安装包进行修复安装。";
    else if (s_.StartProgram(program, {"02"}, error)) return true;
    s_.ShowInfo(error);
    return false;
}

bool TFixMgrLogic::OpenInstallPackage() {
    const std::string host = s_.WebHost();
    if (host.empty() || !s_.OpenWebPage(InstallPackageAddress(host))) {
        s_.ShowInfo("无法打开安装包下载页面，请检查网络设置。");
        return false;
    }
    return true;
}

}  // namespace kv::appmain
