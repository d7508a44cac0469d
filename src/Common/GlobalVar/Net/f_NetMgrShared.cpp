#include "f_NetMgrShared.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "f_BusinessIntf.h"
#include "f_FileNames.h"
#include "f_ModuleClock.h"
#include "f_NetInfoImpl.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

}  // namespace

// ---- new requests ----------------------------------------------------------------------

void InitNetInfo(INetInfo* request, const std::string& code, const TCodeSettingsFile& settings,
                 const char* traceName) {
    try {
        IPtr<IGlobalVars> hub = GetGlobalVars();
        IPtr<IBaseFuncs> funcs = hub->GetBaseFuncs();
        IPtr<ISubAppInfo> app = hub->GetSubAppInfo();
        IPtr<IHttpHead> head = request->GetReqHead();
        const std::string file = app->GetPath() + settings.FileName;
        const auto read = [&](const char* key, const char* def) { return funcs->ReadIniString(file, code, key, def); };
        head->SetHAS_BODY(read("HasBody", "1"));
        head->SetIS_COMPRESS(read("IsCompress", "1"));
        head->SetIS_CRYPT(settings.ReadsCrypt ? read("IsCrypt", "1") : std::string("1"));
        head->SetACTION_CODE(code);
        head->SetSJJMFS("0004");
        IPtr<IKjywrInfo> agent = hub->GetKjywrInfo();
        head->SetSENDER(agent->GetKJYWRBM());
        head->SetXJHZBZ(agent->GetXJHZBZ().empty() ? std::string("N") : agent->GetXJHZBZ());
        head->SetZZDJXH(agent->GetDJXH());
        head->SetCREATE_DATE(FormatDateTime("yyyy-mm-dd hh:nn:ss", ModuleNow()));
        head->SetCPBM(app->GetProductCode());
        head->SetVERSION(app->GetVersion());
        head->SetDZBSZHH(agent->GetDZBSZH());
        head->SetSWJGDM(agent->GetZGSWJG());
        head->SetDJXHHZBZ(IntToStr(agent->GetDJXHGHBZ()));
        head->SetYBFK(read("YBFK", "0"));
        head->SetYBFKSJ(StrToIntDef(Trim(read("YBFKSJ", "5")), 5));
        if (head->GetYBFK() == "1") head->SetYBLSH(funcs->NewUniqueID());
        head->SetYBQQCS(StrToIntDef(Trim(read("YBQQCS", "2")), 2));
        head->SetJSONUrl(read("JSONUrl", ""));
        head->SetJSONUrlFK(read("JSONUrlFK", settings.DefaultFeedbackUrl));
    } catch (const std::exception& e) {
        LogError(std::string("[") + traceName + "]" + e.what());
    }
}

void SetNetError(INetInfo* request, const std::string& value) {
    IPtr<IBaseFuncs> funcs = GetGlobalVars()->GetBaseFuncs();
    std::string params = request->GetParamText();
    funcs->SetParamValue(params, "NETERROR", value);
    request->SetParamText(params);
}

IPtr<INetInfo> NewNetInfoOf(const std::string& code, const TCodeSettingsFile& settings, const char* initTrace,
                            const char* newTrace, IErrorInfo* error) {
    try {
        IPtr<INetInfo> request = New<TNetInfo>();
        InitNetInfo(request.get(), code, settings, initTrace);
        return request;
    } catch (const std::exception& e) {
        StoreException(error, newTrace, e);
        return nullptr;
    }
}

// ---- exchange files --------------------------------------------------------------------

std::string NetworkLogFolder(const std::string& code, const std::string& agentCode) {
    IPtr<IGlobalVars> hub = GetGlobalVars();
    std::string folder = hub->GetSubAppInfo()->GetPath() + "Logs/NetworkInteraction/" +
                         CheckedFileName(hub->GetSystemBusinessInfo()->GetSDYF(), "所得月份") + "/";
    if (!agentCode.empty()) folder += CheckedFileName(agentCode, "扣缴义务人编码") + "/";
    return folder + CheckedFileName(code, "业务编码") + "/";
}

void UseLogFolder(IHttpClient& client, const std::string& folder) {
    client.SetLogFolder(folder);
    std::error_code ec;
    const std::string used = client.GetLogFolder();
    if (!used.empty() && !fs::exists(used, ec)) ForceOwnerOnlyFolders(used);
}

void CleanNetworkLogs() {
    try {
        IPtr<IGlobalVars> hub = GetGlobalVars();
        IPtr<IBaseFuncs> funcs = hub->GetBaseFuncs();
        const std::string root = hub->GetSubAppInfo()->GetPath() + "Logs/NetworkInteraction/";
        std::string period = hub->GetSystemBusinessInfo()->GetKJYF();
        for (int i = 0; i < 5; ++i) period = funcs->PriorPeriod(period);
        for (int i = 0; i < 12 && !period.empty(); ++i) {
            period = funcs->PriorPeriod(period);
            std::error_code ec;
            if (!period.empty() && fs::is_directory(root + period, ec)) fs::remove_all(root + period, ec);
        }
    } catch (const std::exception& e) {
        LogMethodError("CleanNetworkLogs", e);
    }
}

// ---- the login a request carries -----------------------------------------------------------

std::string RequestSource() {
    IPtr<IPlatformManager> p = GetGlobalVars()->GetPlatformManager();
    const std::string pt = p->GetProductType(), ec = p->GetEditionCode();
    const bool newEdition = ec == "yqhs20" || p->IsNewEdition();
    if (pt == "13") return "VI3.VEZID.KJXT.SJXT";
    if (ec.empty() && p->GetAreaCode() == "A02") return "VI3.VEZID.KJXT.YQHS11";
    if (newEdition && SameText(pt, "XSB2")) return "VI3.VEZID.KJXT.XINSB2";
    if (newEdition) return "VI3.VEZID.KJXT.YQHS20";
    return "VI3.VEZID.KJXT";
}

bool IdentityHoldsAgent() {
    IPtr<IStringList> companies = GetIdentityManager()->GetCompanies();
    IPtr<IKjywrInfo> agent = GetGlobalVars()->GetKjywrInfo();
    return companies && agent && !agent->GetDJXH().empty() && companies->IndexOf(agent->GetDJXH()) >= 0;
}

std::string ServiceLoginToken(const std::string& code, const char* identityCode) {
    const int state = GetDKDJCompanyManager()->GetLoginState();
    if (state != kLoginIdentity && state != kLoginIdentityTicket) return GetSBMMManager()->GetToken();
    if (code == identityCode || IdentityHoldsAgent()) return GetIdentityManager()->GetToken();
    return GetSBMMManager()->GetToken();
}

// ---- server settings -----------------------------------------------------------------------

void ApplySSL(IHttpClient& client, const std::string& address) {
    if (Trim(address).compare(0, 5, "https") != 0) return;
    client.SetUseSSL(true);
    client.SetSSLMethod(GetGlobalVars()->GetSysConfig()->GetSSLMethod());
}

void ApplyProxy(IHttpClient& client) {
    IPtr<IProxyInfo> proxy = GetGlobalVars()->GetPlatformManager()->GetProxy(0, 0);
    if (proxy && proxy->GetEnabled())
        client.SetProxy(proxy->GetKind(), proxy->GetHost(), proxy->GetPort(), 120, proxy->GetUser(), proxy->GetPassword());
}

bool OpenClient(IHttpClient& client, bool extraHeader) {
    if (!client.Open(0)) return false;
    IPtr<IServiceFactory> factory = GetServiceFactory();
    IPtr<IStringList> shared = factory ? factory->GetSharedValues() : nullptr;
    client.SetDeleteNetFiles(!shared || shared->GetValueDef("DeleteNetFile", "") != "FALSE");
    if (extraHeader) client.SetExtraHeaderText(Format("TaxId=%s\r\nVersion=", {"06"}));
    return true;
}

// ---- the wait between polls ------------------------------------------------------------------

void WaitWithProgress(int ms, bool advance) {
    if (ms <= 0) return;
    using clock = std::chrono::steady_clock;
    IPtr<IProgressView> view;
    try {
        view = GetGlobalVars()->GetUIService()->GetProgressView();
    } catch (const std::exception& e) {
        LogMethodError("WaitWithProgress", e);
    }
    const int step = view ? int((view->GetMax() - view->GetPosition()) / (ms / 1000.0)) : 0;
    const auto start = clock::now();
    const auto end = start + std::chrono::milliseconds(ms);
    long advanced = 0;
    for (auto now = start; now < end; now = clock::now()) {
        const long seconds = long(std::chrono::duration_cast<std::chrono::seconds>(now - start).count());
        if (seconds == advanced + 1) {
            advanced = seconds;
            if (advance && view && view->IsShowing() && view->GetPosition() < view->GetMax())
                view->SetPosition(view->GetPosition() + step);
        }
        if (view) view->ProcessMessages();
        std::this_thread::sleep_for(std::min<clock::duration>(std::chrono::milliseconds(50), end - now));
    }
}

// ---- shared values ---------------------------------------------------------------------------

void RemoveShared(const std::string& name) {
    IPtr<IServiceFactory> factory = GetServiceFactory();
    IPtr<IStringList> shared = factory ? factory->GetSharedValues() : nullptr;
    if (!shared) return;
    for (int i = shared->IndexOfName(name); i >= 0; i = shared->IndexOfName(name)) shared->Delete(i);
}

void PublishShared(const std::string& name, const std::string& value) {
    RemoveShared(name);
    IPtr<IServiceFactory> factory = GetServiceFactory();
    IPtr<IStringList> shared = factory ? factory->GetSharedValues() : nullptr;
    if (shared) shared->Add(name + "=" + value);
}

// ---- token errors ----------------------------------------------------------------------------

bool IsTokenError(const std::string& code) { return code == "19008" || code == "19009"; }

void CheckTokenError(INetInfo* request, IErrorInfo* error) {
    try {
        if (!request || !IsTokenError(request->GetErrorCode())) return;
        const std::string message = request->GetErrorMessage();
        error->SetError(1, !message.empty() ? message : Format(kTokenExpiredFmt, {request->GetErrorCode()}));
        IPtr<IGlobalVars> hub = GetGlobalVars();
        if (hub->GetBaseFuncs()->GetParamValue(request->GetParamText(), "IgnoreToken") == "true") return;
        if (hub->GetUIService()->AskThreeButtons("提示", "您的登录已超时，请重新登录。", ";确定;") == 2)
            hub->GetPlatformManager()->Relogin();
    } catch (const std::exception& e) {
        LogMethodError("CheckTokenError", e);
    }
}

int ParsedInt(const std::string& text) {
    int64_t v = 0;
    if (!TryStrToInt64(text, v) || v < INT32_MIN || v > INT32_MAX) throw Exception("'" + text + "'不是有效的整数");
    return int(v);
}

void StoreException(IErrorInfo* error, const char* traceName, const std::exception& e) {
    const std::string text = std::string("[") + traceName + "]" + e.what();
    LogError(text);
    if (error) error->SetError(-1, text);
}

}  // namespace kv
