#include "f_NetMgrCloudImpl.h"

#include <algorithm>
#include <filesystem>

#include "f_BusinessIntf.h"
#include "f_CommonImpl.h"

namespace kv {
namespace {


const TJsonChannelTexts kCloudTexts{
    "TNetManagerCloud.HttpPost",     "TNetManagerCloud.BuildHttpRequest", "[TNetManagerCloud.HttpPost]",
    "[TNetManagerCloud.FetchData]",  "TNetManagerCloud.AsynHttpPost",     "TNetManagerCloud.AsynHttpPost",
    "TNetManagerCloud.AsynHttpPost", "TNetManagerCloud.FetchData",        true,
};

// The leading characters of a UTF-8 text, whole characters only.
std::string Utf8Prefix(const std::string& s, size_t chars) {
    size_t i = 0;
    for (size_t n = 0; i < s.size() && n < chars; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(0, i);
}

}  // namespace

IPtr<IErrorInfo> NewManagerErrorInfo() {
    IPtr<IErrorInfo> error = MakeErrorInfo();
    return error ? error : IPtr<IErrorInfo>(New<TErrorInfo>());
}

bool AllAsciiDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A header carries ASCII only: when the area text is a name ("宁波市")
// rather than a code, the platform's area code stands in for it.
std::string CloudRegionCode() {
    IPtr<IGlobalVars> hub = GetGlobalVars();
    std::string region = hub->GetBusinFuncs()->GetRegionCode(nullptr);
    if (region.empty()) region = Utf8Prefix(hub->GetPlatformManager()->GetAreaText(), 6);
    if (!AllAsciiDigits(region)) region = hub->GetPlatformManager()->GetAreaCode();
    if (!AllAsciiDigits(region)) region.clear();
    while (region.size() < 6) region += '0';
    return region;
}

TNetManagerCloud::TNetManagerCloud() : TJsonExchange(kCloudTexts), error_(NewManagerErrorInfo()) {
    CleanNetworkLogs();
}

TNetManagerCloud::~TNetManagerCloud() = default;

int TNetManagerCloud::Init() {
    KV_TRACE("TNetManagerCloud.Init");
    try {
        ApplyServerSettings();
        IPtr<IHttpClient> client = JsonClient();
        return OpenClient(*client, true) ? 0 : -1;
    } catch (const std::exception& e) {
        StoreException(error_.get(), "TNetManagerCloud.Init", e);
        return -1;
    }
}

void TNetManagerCloud::ApplyServerSettings() {
    IPtr<IHttpClient> client = JsonClient();
    TServerEntry entry;
    if (GetHttpServerInfo(entry)) {
        ApplySSL(*client, entry.Address);
        client->SetServer(0, entry.Address + ":" + IntToStr(entry.Port), entry.Port, entry.Timeout, 0, 0);
    }
    ApplyProxy(*client);
}

bool TNetManagerCloud::GetHttpServerInfo(TServerEntry& entry) {
    const std::string file = GetGlobalVars()->GetSubAppInfo()->GetPath() + "AppComs/Net/NetCommunication.ncc";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        LogError(Format("TNetManagerCloud.GetHttpServerInfo 文件【%s】不存在。", {file}));
        return false;
    }
    switch (ReadNetCommunication(LoadStringFromFile(file), kCloudCommunication, entry)) {
        case TCommRead::NoRoot:
            LogError(Format("TNetManagerCloud.GetHttpServerInfo 网络配置文件缺少【%s】节点。", {"ROOT"}));
            return false;
        case TCommRead::NoEntry:
            return false;
        case TCommRead::Ok:
            break;
    }
    if (!entry.HasTimeout)
        LogError(Format("TNetManagerCloud.GetHttpServerInfo 网络配置文件缺少【%s】节点，超时按%d秒。", {"TIMEOUT", 120}));
    return true;
}

int TNetManagerCloud::RefreshConnection() {
    KV_TRACE("TNetManagerCloud.RefreshConnection");
    try {
        ApplyServerSettings();
        IPtr<IHttpClient> client = GetGlobalVars()->GetHttpClient();
        client->Reset();
        return client->GetState();
    } catch (const std::exception& e) {
        StoreException(error_.get(), "TNetManagerCloud.RefreshConnection", e);
        return -1;
    }
}

IPtr<INetInfo> TNetManagerCloud::NewNetInfo(const std::string& code) {
    KV_TRACE("TNetManagerCloud.NewNetInfo");
    return NewNetInfoOf(code, kCloudActionsIni, "TNetManagerCloud.InitNetInfo", "TNetManagerCloud.NewNetInfo",
                        error_.get());
}

std::string TNetManagerCloud::ConfigBaseParams(INetInfo* request, TPostKind kind) {
    const std::string url = PrepareClient(request, kind);
    IPtr<IGlobalVars> hub = GetGlobalVars();
    IPtr<IKjywrInfo> agent = hub->GetKjywrInfo();
    IPtr<IHttpHead> head = request->GetReqHead();
    const std::string code = head->GetACTION_CODE();
    PublishShared("DJXH", agent->GetDJXH());
    PublishShared("NSRSBH", agent->GetSWDJZH());
    PublishShared("VERSION", head->GetVERSION());
    PublishShared("REQSOURCE", RequestSource());
    RemoveShared("token");
    RemoveShared("dlfs");
    const int state = GetDKDJCompanyManager()->GetLoginState();
    std::string token, dlfs;
    if (state == kLoginIdentity || state == kLoginIdentityTicket) {
        if (code == "NL011") {
            token = GetIdentityManager()->GetToken();
        } else if (IdentityHoldsAgent()) {
            token = GetIdentityManager()->GetToken();
            dlfs = "1";
        } else {
            token = GetSBMMManager()->GetToken();
            dlfs = "2";
        }
    } else {
        token = GetSBMMManager()->GetToken();
        dlfs = "3";
    }
    PublishShared("token", token);
    if (!dlfs.empty()) PublishShared("dlfs", dlfs);
    PublishShared("bsydah", GetIdentityManager()->GetBsydah());
    PublishShared("swjgDm", agent->GetZGSWJG());
    PublishShared("xzqhDm", CloudRegionCode());
    try {
        PublishShared("mac", hub->GetPlatformManager()->GetMac());
    } catch (const std::exception& e) {
        LogError(std::string("TNetManagerCloud.ConfigBaseParams 通过门户获取mac失败:") + e.what());
    }
    return url;
}

bool TNetManagerCloud::SendHotTrackData(const std::string& text) {
    KV_TRACE("TNetManagerCloud.SendHotTrackData");
    try {
        return DoSendHotTrackData(GetGlobalVars()->GetCloudNetManager().get(), "NO006",
                                  "[TNetManagerCloud.SendHotTrackData]", text);
    } catch (const std::exception& e) {
        LogError(std::string("[TNetManagerCloud.SendHotTrackData]") + e.what());
        return false;
    }
}

}  // namespace kv
