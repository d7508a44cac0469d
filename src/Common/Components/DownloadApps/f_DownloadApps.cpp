#include "f_DownloadApps.h"

#include <openssl/evp.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "f_BusinessIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_ServiceIntf.h"
#include "f_SyncTaskUtils.h"
#include "f_SysUtils.h"
#include "f_WinHttpIEProxy.h"
#include "HttpClientImpl.h"

namespace fs = std::filesystem;

namespace kv::download {
namespace {

constexpr int kTaskTimeOutMs = 25000;
constexpr int kTaskBufferSize = 131072;

// The platform's proxy settings, when they enable an HTTP proxy; false when
// there are none (or no platform), so the environment is asked.
bool ApplyPlatformProxy(IDownloadHttpClient& client) {
    try {
        IPtr<IProxyInfo> proxy = GetPlatformManager()->GetProxy(0, 0);
        if (!proxy || !proxy->GetEnabled() || proxy->GetKind() != 0 || Trim(proxy->GetHost()).empty()) return false;
        client.SetProxyMode(2);
        client.SetProxyServer(Format("HTTP=%s:%d", {Trim(proxy->GetHost()), proxy->GetPort() > 0 ? proxy->GetPort() : 80}));
        client.SetProxyUser(proxy->GetUser());
        client.SetProxyPassword(proxy->GetPassword());
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TDownLoadAppMgr.Proxy]") + e.what());
        return false;
    }
}

}  // namespace

std::string FileMd5Hex(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return {};
    std::vector<char> buf(1 << 16);
    while (in) {
        in.read(buf.data(), std::streamsize(buf.size()));
        if (in.gcount() > 0 && EVP_DigestUpdate(ctx.get(), buf.data(), size_t(in.gcount())) != 1) return {};
    }
    if (in.bad()) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &n) != 1) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < n; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string UrlFileName(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    std::string name = path.substr(path.find_last_of('/') + 1);
    std::string safe;
    for (unsigned char c : name)
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') safe += char(c);
    while (!safe.empty() && safe.front() == '.') safe.erase(0, 1);
    return safe;
}

TDownLoadAppMgr& TDownLoadAppMgr::Instance() {
    static TDownLoadAppMgr mgr;
    return mgr;
}

TDownLoadAppMgr::TDownLoadAppMgr() : list_(std::make_shared<json>(json::object())) {}

void TDownLoadAppMgr::LoadList(const json* value) {
    if (!value) return;
    items_.clear();
    lastError_.clear();
    try {
        list_ = std::make_shared<json>(*value);
        if (!list_->is_object()) throw Exception("下载清单不是JSON对象");
    } catch (const std::exception& e) {
        LogError(std::string("[TDownLoadAppMgr.LoadList]") + e.what());
        list_ = std::make_shared<json>(json::object());
    }
}

void TDownLoadAppMgr::SetDownloadDir(const std::string& folder) { folder_ = IncludeTrailingPathDelimiter(folder); }

IPtr<IDownloadHttpClient> TaskHttpClient(IDownloadHttpClient& base, const std::string& url) {
    IPtr<IDownloadHttpClient> client = base.Clone();
    client->SetResumeEnabled(true);
    client->SetTimeOut(kTaskTimeOutMs);
    client->SetBufferSize(kTaskBufferSize);
    if (ApplyPlatformProxy(*client)) return client;
    std::string host, port, bypass;
    bool autoConfig = false;
    TURLParts parts;
    if (GetIEProxyForUrl(url, host, port, autoConfig, bypass) == 0 && !host.empty() &&
        !(client->CrackUrl(url, parts) && ProxyBypassed(parts.HostName, bypass))) {
        client->SetProxyMode(2);
        client->SetProxyServer(Format("HTTP=%s:%d", {host, StrToIntDef(port, 80)}));
    }
    return client;
}

bool TDownLoadAppMgr::DownloadOne(TJsonAppUrlsType& entry, int index) {
    const std::string url = entry.GetUrl();
    std::string name = UrlFileName(url);
    if (name.empty()) name = UrlFileName(entry.GetId());
    if (url.empty() || name.empty() || folder_.empty()) {
        lastError_ = Format("DownloadFile [%s] Fail!", {url});
        return false;
    }
    const std::string file = folder_ + name;
    IPtr<IDownloadHttpClient> client = TaskHttpClient(base_ ? *base_ : *BaseHttpClient(), url);
    TSyncTaskHelper runner(1);
    runner.SetTimeOut(INT_MAX);
    const THttpProgressProc progress = [this](const THttpDownloadInfo& info, bool& cancel) {
        if (progress_) progress_(info, cancel);
        cancel = cancel || stop_;
    };
    runner.SetTaskMethod([client, url, file, index, progress](std::string& error, const std::atomic<bool>&) {
        const int rc = client->Download(url, file, {}, index, progress);
        if (rc != kDownloadOk) error = client->GetLastError();
        return rc;
    });
    const int rc = runner.Execute();
    if (rc != kDownloadOk) {
        lastError_ = Format("DownloadFile [%s] Fail!", {url});
        LogError("[TDownLoadAppMgr.DownloadAll]" + lastError_ + runner.Error());
        return false;
    }
    // Only the archive the list vouches for is kept.
    const std::string md5 = entry.GetMd5();
    if (md5.empty() || !SameText(FileMd5Hex(file), md5)) {
        client->DeleteDownload(file);
        lastError_ = Format("DownloadFile [%s] Fail!", {url});
        LogError("[TDownLoadAppMgr.DownloadAll]" + lastError_ + "文件校验码与下载清单不符，已删除：" + file);
        return false;
    }
    items_.push_back({entry.GetId(), file});
    return true;
}

int TDownLoadAppMgr::DownloadAll() {
    KV_TRACE("TDownLoadAppMgr.DownloadAll");
    items_.clear();
    lastError_.clear();
    try {
        auto urls = GetPredownloadUrls(list_)->GetAppUrls();
        std::error_code ec;
        fs::create_directories(folder_, ec);
        for (int i = 0; i < urls->Count(); ++i) {
            auto entry = urls->GetItem(i);
            if (!entry || !DownloadOne(*entry, i)) return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        lastError_ = e.what();
        LogError(std::string("[TDownLoadAppMgr.DownloadAll]") + e.what());
        return -1;
    }
}

}  // namespace kv::download
