// The component downloader: the entries of a download list, each fetched
// through the task runner with a clone of the module's base client, resumed
// after a break and kept only when its MD5 matches the list. Nothing it
// fetches is run.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "HttpClientIntf.h"
#include "JsonAppUrls.h"

namespace kv::download {

// A downloaded entry: its "id" and the archive's local file.
struct TDownloadApp {
    std::string Id;
    std::string LocalFile;
};
using TDownloadApps = std::vector<TDownloadApp>;

class TDownLoadAppMgr {
public:
    // The module's one manager, made on first use.
    static TDownLoadAppMgr& Instance();

    TDownLoadAppMgr();
    // Binds value (a download list: "Version", "appUrls") and starts anew; a
    // nil value is ignored, a value that cannot be bound leaves the list empty.
    void LoadList(const json* value);
    void SetDownloadDir(const std::string& folder);
    void SetProgressEvent(THttpProgressProc progress) { progress_ = std::move(progress); }
    // The client each task clones (tests set their own; nil: the base client).
    void SetBaseClient(IPtr<IDownloadHttpClient> client) { base_ = std::move(client); }
    // 0 when every entry came, -1 at the first that did not (LastError).
    int DownloadAll();
    // Cancels the running download and every later one: the module is
    // going away.
    void RequestStop() { stop_ = true; }
    // Downloads go again (the stopped ones have ended).
    void ClearStop() { stop_ = false; }
    const TDownloadApps& Items() const { return items_; }
    const std::string& LastError() const { return lastError_; }

private:
    bool DownloadOne(TJsonAppUrlsType& entry, int index);

    std::shared_ptr<json> list_;
    std::string folder_;
    THttpProgressProc progress_;
    IPtr<IDownloadHttpClient> base_;
    std::atomic<bool> stop_{false};
    TDownloadApps items_;
    std::string lastError_;
};

// The client of one download: a clone of base that resumes, waits 25 s and
// reads 131072 bytes a piece, through the platform's HTTP proxy when its
// settings enable one, else through the environment's proxy of url.
IPtr<IDownloadHttpClient> TaskHttpClient(IDownloadHttpClient& base, const std::string& url);
// The MD5 of a file as 32 hexadecimal digits (lower case); empty when it
// cannot be read.
std::string FileMd5Hex(const std::string& file);
// The last path segment of a URL made a safe file name; empty when none.
std::string UrlFileName(const std::string& url);

}  // namespace kv::download
