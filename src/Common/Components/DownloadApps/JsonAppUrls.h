// The bindings of the download list DownloadApps.cfg: the document with
// "Version" and "appUrls", an app entry with its string keys and its
// "userData" list.
#pragma once

#include <memory>
#include <string>

#include "SuperBind.h"

namespace kv::download {

using TJsonUserDataTypeList = TJsonDataBindingList<TJsonDataBinding>;

// The string keys of an app entry, in the order of the getters.
#define KV_APP_URL_KEYS(X)                                                                                    \
    X(PreFilename, "preFilename") X(BeloneGroup, "beloneGroup") X(Forced, "forced") X(BakUrl, "bakUrl")        \
    X(Desc, "desc") X(Url, "url") X(Ver, "ver") X(Md5, "md5") X(Id, "id") X(SetupPath, "setupPath")           \
    X(XsbSetupFile, "xsbSetupFile") X(InstallExe, "InstallExe") X(Waitforsingle, "waitforsingle")            \
    X(XsbDestPath, "xsbDestPath") X(DigestType, "digestType") X(BlankNsrFile, "blankNsrFile")

class TJsonAppUrlsType : public TJsonDataBinding {
public:
    using TJsonDataBinding::TJsonDataBinding;
#define KV_APP_URL_ACCESS(Name, Key)                      \
    std::string Get##Name() { return S(Key); }            \
    void Set##Name(const std::string& v) { SetS(Key, v); }
    KV_APP_URL_KEYS(KV_APP_URL_ACCESS)
#undef KV_APP_URL_ACCESS
    // Creates "userData" as "[]" when the entry has none.
    std::unique_ptr<TJsonUserDataTypeList> GetUserData() {
        return std::make_unique<TJsonUserDataTypeList>(Document(), ArrayAt("userData"));
    }
};

using TJsonAppUrlsTypeList = TJsonDataBindingList<TJsonAppUrlsType>;

class TJsonPredownloadUrlsType : public TJsonDataBinding {
public:
    using TJsonDataBinding::TJsonDataBinding;
    std::string GetVersion() { return S("Version"); }
    void SetVersion(const std::string& v) { SetS("Version", v); }
    // Creates "appUrls" as "[]" when the document has none.
    std::unique_ptr<TJsonAppUrlsTypeList> GetAppUrls() {
        return std::make_unique<TJsonAppUrlsTypeList>(Document(), ArrayAt("appUrls"));
    }
};

// Wraps a parsed document as the download list (the document is shared,
// not copied).
inline std::unique_ptr<TJsonPredownloadUrlsType> GetPredownloadUrls(std::shared_ptr<json> document) {
    return std::make_unique<TJsonPredownloadUrlsType>(std::move(document), json::json_pointer());
}

}  // namespace kv::download
