#include "f_NsrSpzSupport.h"

#include <QFontDatabase>
#include <QUrl>
#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_NetCommunication.h"
#include "f_PlatformManagerIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kSection = "spz";

bool IsFile(const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::u8path(file), ec);
}

}  // namespace

std::string WebAddress(const std::string& url) {
    if (Trim(url).empty()) return {};
    const QUrl address = QUrl::fromUserInput(QString::fromStdString(url));
    const QString scheme = address.scheme().toLower();
    return scheme == "http" || scheme == "https" ? address.toString().toStdString() : std::string();
}

TNsrSpzHost TNsrSpzHost::Default() {
    TNsrSpzHost h;
    h.AppFolder = [] {
        IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
        return app ? IncludeTrailingPathDelimiter(app->GetPath()) : std::string();
    };
    h.ReadIni = [](const std::string& file, const std::string& section, const std::string& key, const std::string& def) {
        return GetBaseFuncs()->ReadIniString(file, section, key, def);
    };
    h.AddFont = [](const std::string& file) { return QFontDatabase::addApplicationFont(QString::fromStdString(file)); };
    h.RemoveFont = [](int id) { QFontDatabase::removeApplicationFont(id); };
    h.OpenUrl = [](const std::string& url) {
        IPtr<IPlatformManager> platform = GetPlatformManager();
        return platform && platform->ShowWebPage(nullptr, url, 0, 1);
    };
    h.DownloadHost = [] {
        IPtr<IKVAPPDownLoadUrlCodeDict> urls = GetCodeDictService()->GetKVAPPDownLoadUrlCodeDict();
        return urls ? urls->GetWebUrl("") : std::string();
    };
    h.ShowInfo = [](const std::string& text) { GetGlobalUIService()->ShowInfo(text); };
    return h;
}

TNsrSpzSupport::TNsrSpzSupport(TNsrSpzHost host) : host_(std::move(host)) {
    fontFile_ = FontFolder() + kFontFile;
}

TNsrSpzSupport::~TNsrSpzSupport() { UnloadSpzFont(); }

std::string TNsrSpzSupport::Config(const std::string& key, const std::string& def) const {
    if (!host_.ReadIni || !host_.AppFolder) return def;
    return host_.ReadIni(host_.AppFolder() + kConfigFile, kSection, key, def);
}

std::string TNsrSpzSupport::FontFolder() const {
    const std::string folder = Trim(Config("fontdir", ""));
    if (!folder.empty()) return IncludeTrailingPathDelimiter(folder);
    return (host_.AppFolder ? host_.AppFolder() : std::string()) + "FZFont/";
}

bool TNsrSpzSupport::SpzFontExists() const { return IsFile(fontFile_); }

void TNsrSpzSupport::LoadSpzFont() {
    if (loaded_) return;
    const std::string folder = FontFolder();
    for (const char* name : {kFontFile, kFontFile2}) {
        const std::string file = folder + name;
        if (!IsFile(file) || !host_.AddFont) continue;
        if (const int id = host_.AddFont(file); id >= 0) fontIds_.push_back(id);
    }
    loaded_ = true;
}

void TNsrSpzSupport::UnloadSpzFont() {
    if (!loaded_) return;
    for (int id : fontIds_)
        if (host_.RemoveFont) host_.RemoveFont(id);
    fontIds_.clear();
    loaded_ = false;
}

std::string TNsrSpzSupport::PageUrl() const {
    std::string url = Config("url", "");
    if (url.find("http") == std::string::npos) url = GetSpzServerAddr() + url;
    return url;
}

std::string TNsrSpzSupport::PatchUrl() const {
    const std::string host = host_.DownloadHost ? host_.DownloadHost() : std::string();
    std::string def = host;
    while (!def.empty() && def.back() == '/') def.pop_back();
    return Trim(Config("down", host.empty() ? std::string() : def + kPatchPath));
}

bool TNsrSpzSupport::labSPZClick() {
    try {
        LoadSpzFont();
        const std::string url = PageUrl();
        LogDebug("生僻字URL:" + url);
        const std::string address = WebAddress(url);
        if (address.empty()) {
            LogError("[TfrmNsrEditView.labSPZClick]生僻字页面地址不是http或https地址：" + url);
            return false;
        }
        return host_.OpenUrl && host_.OpenUrl(address);
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrEditView.labSPZClick]") + e.what());
        return false;
    }
}

bool TNsrSpzSupport::Label5Click() {
    try {
        const std::string address = WebAddress(PatchUrl());
        if (address.empty()) {
            if (host_.ShowInfo) host_.ShowInfo(kNoPatchAddress);
            return false;
        }
        if (host_.OpenUrl && host_.OpenUrl(address)) return true;
        if (host_.ShowInfo) host_.ShowInfo(kPatchFailed);
        return false;
    } catch (const std::exception& e) {
        if (host_.ShowInfo) host_.ShowInfo(std::string(kPatchFailed) + e.what());
        return false;
    }
}

std::string TNsrSpzSupport::GetSpzServerAddr() const {
    std::string server, action;
    int port = 0, timeout = 120;
    const std::string folder = host_.AppFolder ? host_.AppFolder() : std::string();
    GetHttpServerInfo(folder + "AppComs/Net/NetCommunication.ncc", server, action, port, timeout);
    return server + ":" + IntToStr(port);
}

bool TNsrSpzSupport::GetHttpServerInfo(const std::string& file, std::string& server, std::string& action, int& port,
                                       int& timeout) {
    return kv::GetHttpServerInfo(file, server, action, port, timeout);
}

}  // namespace kv
