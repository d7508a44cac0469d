#include "f_NetMgrImpl.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "f_BusinessIntf.h"
#include "f_FileNames.h"
#include "f_NetAnswer.h"
#include "f_NetInfoImpl.h"
#include "f_NetMgrCloudImpl.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSBHeadFile = "SB_HEAD.xml";
// An answer holds its head file and a few documents (a feedback one); more
// is refused before it can fill the disk.
constexpr int kMaxAnswerFiles = 64;
constexpr int64_t kMaxAnswerBytes = int64_t(512) << 20;
// First answers that end a feedback exchange at once.
constexpr int kFinalFirstCodes[] = {8001, 9001, 9002, 9999};

// The head fields sent as they are, in the order of the form.
constexpr const char* kPlainFormFields[] = {"ACTION_CODE", "SENDER", "XJHZBZ", "ZZDJXH", "CREATE_DATE",
                                            "CPBM",        "RESERVE", "SBMM",  "NEWSBMM", "WYSBH",
                                            "ZYXX",        "RESUME",  "RESUME_BEGIN"};
// Sent only when not empty.
constexpr const char* kOptionalFormFields[] = {"SBPCH", "SWJGDM", "DZBSZHH", "CAXLH", "ZFPCH"};
// The answer's fields that fill the response head.
constexpr const char* kAnswerFields[] = {"HAS_BODY", "IS_CRYPT", "SJJMFS", "IS_COMPRESS", "ACTION_CODE",
                                         "SENDER",   "XJHZBZ",   "ZZDJXH", "CREATE_DATE", "CPBM",
                                         "DATA",     "ZIPFILENAME", "RESERVE", "SBMM", "NEWSBMM",
                                         "WYSBH",    "ZYXX",     "RESUME", "RESUME_BEGIN"};

// New business codes and the older ones the main services take.
constexpr std::pair<const char*, const char*> kCodeMap[] = {
    {"NL001", "J034"}, {"NL002", "J069"}, {"NL003", "J071"}, {"NL004", "J072"}, {"NL005", "J157"},
    {"NL006", "J156"}, {"NL007", "J158"}, {"NL008", "J159"}, {"NL009", "J174"}, {"NL010", "J116"},
    {"NL011", "J177"}, {"NP001", "J139"}, {"NP002", "J130"}, {"NP003", "J154"}, {"NP004", "J146"},
    {"NP005", "J162"}, {"ND001", "J134"}, {"ND002", "J135"}, {"ND003", "J136"}, {"ND004", "J138"},
    {"ND005", "J137"}, {"NM001", "J142"}, {"NM002", "J147"}, {"NM003", "J143"}, {"NM004", "J144"},
    {"NM005", "J173"}, {"NM006", "J140"}, {"NM007", "J141"}, {"NM008", "J160"}, {"NM010", "J176"},
    {"NQ001", "J093"}, {"NQ002", "J092"}, {"NO001", "J155"}, {"NO002", "J114"}, {"NO003", "J113"},
    {"NO004", "J115"}, {"NO005", "J059"}, {"NO006", "J161"}, {"NO007", "J150"}, {"NO008", "J151"},
    {"NR001", "J096"}, {"NR002", "J095"}, {"NR003", "J110"}, {"NR004", "J152"}, {"NR005", "J098"},
    {"NR006", "J090"}, {"NR007", "J091"}, {"NR008", "J153"}, {"NR009", "J097"}, {"NR010", "J128"},
    {"NM009", "J148"}, {"NR011", "J178"}, {"NA001", "J167"}, {"NA002", "J168"}, {"NA003", "J169"},
    {"NA004", "J170"}, {"NA005", "J171"}, {"NA006", "J172"}, {"NA007", "J175"},
};

const TJsonChannelTexts kJsonTexts{
    "TNetManagerJson.HttpPost",     "TNetManager.BuildHttpRequest", "[TNetManager.HttpPost]",
    "[TNetManager.HttpPost]",       "TNetManagerJson.AsynHttpPost", "TNetManagerJson.AsynHttpPost",
    "TNetManagerJson.HttpPost",     "TNetManagerJson.FetchData",    false,
};

std::string FileMD5(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr) != 1) return {};
    static const char hex[] = "0123456789abcdef";
    std::string r;
    for (unsigned int i = 0; i < len; ++i) (r += hex[digest[i] >> 4]) += hex[digest[i] & 15];
    return r;
}

// The YBFK form field of a post; empty: neither YBFK nor YBLSH is sent.
std::string FeedbackFlag(TPostKind kind, const std::string& yblsh) {
    if (kind == TPostKind::First) return "N";
    if (kind == TPostKind::Poll) return "Y";
    return yblsh.empty() ? "" : "N";
}

}  // namespace

// ---- TNetManager -----------------------------------------------------------------------

TNetManager::TNetManager() : error_(NewManagerErrorInfo()) {
    try {
        IPtr<IHttpClient> client = DefaultClient();
        form_ = client->NewFormEncoder();
        parser_ = client->NewResponseParser();
        tempPath_ = GetGlobalVars()->GetSubAppInfo()->GetTempPath();
    } catch (const std::exception& e) {
        LogMethodError("TNetManager.Create", e);
    }
}

void TNetManager::ApplyServerSettings() {
    IPtr<IGlobalVars> hub = GetGlobalVars();
    IPtr<IHttpClient> client = DefaultClient();
    std::string address, action;
    int port = 0, timeout = 0;
    if (hub->GetPlatformManager()->GetServerInfo(address, action, port, timeout, hub->GetSubAppInfo()->GetCode())) {
        ApplySSL(*client, address);
        client->SetServer(0, Trim(address) + ":" + IntToStr(port) + "/" + Trim(action), port, timeout, 0, 0);
    }
    ApplyProxy(*client);
}

int TNetManager::Init() {
    KV_TRACE("TNetManager.Init");
    try {
        ApplyServerSettings();
        IPtr<IHttpClient> client = DefaultClient();
        return OpenClient(*client, true) ? 0 : -1;
    } catch (const std::exception& e) {
        StoreException(error_.get(), "TNetManager.Init", e);
        return -1;
    }
}

int TNetManager::RefreshConnection() {
    KV_TRACE("TNetManager.RefreshConnection");
    try {
        ApplyServerSettings();
        IPtr<IHttpClient> client = DefaultClient();
        client->Reset();
        return client->GetState();
    } catch (const std::exception& e) {
        StoreException(error_.get(), "TNetManager.RefreshConnection", e);
        return -1;
    }
}

void TNetManager::InitNetInfo(INetInfo* request, const std::string& code) {
    ::kv::InitNetInfo(request, code, kActionIni, "TNetManager.InitNetInfo");
}

IPtr<INetInfo> TNetManager::NewNetInfo(const std::string& code) {
    KV_TRACE("TNetManager.NewNetInfo");
    try {
        IPtr<INetInfo> request = New<TNetInfo>();
        InitNetInfo(request.get(), code);
        return request;
    } catch (const std::exception& e) {
        StoreException(error_.get(), "TNetManager.NewNetInfo", e);
        return nullptr;
    }
}

int TNetManager::AsynHttpPost(int, INetInfo*) {
    const char* text = "TNetManager.AsynHttpPost 暂不支持";
    LogError(std::string("[TNetManager.AsynHttpPost]") + text);
    error_->SetError(-1, text);
    return -1;
}

int TNetManager::FetchData(int, IPtr<INetInfo>& request, int& pending) {
    pending = 0;
    request = nullptr;
    const char* text = "TNetManager.FetchData 暂不支持";
    LogError(std::string("[TNetManager.FetchData]") + text);
    error_->SetError(-1, text);
    return -1;
}

int TNetManager::HttpPost(INetInfo* request) {
    KV_TRACE("TNetManager.HttpPost");
    try {
        if (!request) throw Exception("请求对象为空");
        SetNetError(request, kNotSent);
        if (GetDKDJCompanyManager()->GetLoginState() == kLoginOffline) {
            error_->SetError(1, kOfflineText);
            return -1;
        }
        LogDebug("开始连税局网站...");
        if (RefreshConnection() != 0) {
            error_->SetError(1, "连接税务局受理服务器失败！");
            return -1;
        }
        LogDebug("连税局网站成功...");
        IPtr<IHttpHead> head = request->GetReqHead();
        const std::string ybfk = head->GetYBFK();
        if (ybfk == "2") return PostOnce(request, TPostKind::First);
        if (ybfk == "3") return PostOnce(request, TPostKind::Poll);
        if (ybfk != "1") return PostOnce(request, TPostKind::Plain);
        const int first = PostOnce(request, TPostKind::First);
        if (first == -1) return -1;
        for (int code : kFinalFirstCodes)
            if (first == code) {
                LogError("[TNetManager.HttpPost]第一次请求反馈错误：" + IntToStr(first));
                return first;
            }
        int result = first;
        for (int n = head->GetYBQQCS() - 1; n > 0; --n) {
            WaitWithProgress(head->GetYBFKSJ() * 1000, true);
            result = PostOnce(request, TPostKind::Poll);
            if (result == 0) break;
        }
        return result;
    } catch (const std::exception& e) {
        StoreException(error_.get(), "TNetManager.HttpPost", e);
        return -1;
    }
}

int TNetManager::PostOnce(INetInfo* request, TPostKind kind) {
    if (!form_ || !parser_) {
        error_->SetError(-1, "[TNetManager.PostOnce]网络组件未能创建表单");
        return -1;
    }
    if (!BuildHttpRequest(request, kind)) return -1;
    IPtr<IHttpHead> head = request->GetReqHead();
    LogDebug(Format("请求/响应码（ACTION_CODE）：%s", {head->GetACTION_CODE()}));
    LogDebug(Format("扣缴义务人编码（SENDER ACTION_CODE）：%s", {head->GetSENDER()}));
    parser_->Clear();
    IPtr<IHttpClient> client = DefaultClient();
    UseLogFolder(*client, NetworkLogFolder(head->GetACTION_CODE(), head->GetSENDER()));
    SetNetError(request, "");
    if (!client->PostForm(form_.get(), parser_.get(), 0)) {
        // A post that did not complete is a failure whatever the state reads.
        const int state = client->GetState();
        error_->SetError(1, std::string(kTryLaterText) + client->GetLastError());
        LogError("POST请求失败:" + client->GetBaseUrl() + " " + client->GetLastError());
        return state != 0 ? state : -1;
    }
    LogDebug("POST数据成功");
    if (PhraseHttpRespose(request) != 0) return -1;
    return PhraseSBHeadFile(request);
}

std::string TNetManager::FileKey() { return GetGlobalVars()->GetDataFileKey(); }

bool TNetManager::BuildHttpRequest(INetInfo* request, TPostKind kind) {
    KV_TRACE("TNetManager.BuildHttpRequest");
    try {
        IPtr<IHttpHead> head = request->GetReqHead();
        IPtr<IBaseFuncs> funcs = GetGlobalVars()->GetBaseFuncs();
        form_->Clear();
        form_->AddField("HAS_BODY", head->GetHAS_BODY());
        form_->AddField("IS_CRYPT", kind == TPostKind::Poll ? std::string("0") : head->GetIS_CRYPT());
        form_->AddField("SJJMFS", "0004");
        form_->AddField("IS_COMPRESS", head->GetIS_COMPRESS());
        for (const char* name : kPlainFormFields) form_->AddField(name, head->GetField(name));
        for (const char* name : kOptionalFormFields)
            if (!head->GetField(name).empty()) form_->AddField(name, head->GetField(name));
        std::string tag = head->GetTAG();
        if (!tag.empty() && tag.back() != ';') tag += ';';
        if (!funcs->HasParam(tag, "reqsource")) funcs->SetParamValue(tag, "reqsource", RequestSource());
        if (!tag.empty()) form_->AddField("TAG", tag);
        form_->AddField("DJXHHZBZ", head->GetDJXHHZBZ());
        if (const std::string ybfk = FeedbackFlag(kind, head->GetYBLSH()); !ybfk.empty()) {
            form_->AddField("YBFK", ybfk);
            form_->AddField("YBLSH", head->GetYBLSH());
        }
        form_->AddField("VERSION", head->GetVERSION());
        form_->AddField("token", ServiceLoginToken(head->GetACTION_CODE(), "J177"));
        if (head->GetHAS_BODY() == "1" && !AddDataPart(request, kind)) return false;
        form_->AddField("ZIPFILENAME", head->GetZIPFILENAME());
        return true;
    } catch (const std::exception& e) {
        StoreException(error_.get(), "TNetManager.BuildHttpRequest", e);
        return false;
    }
}

bool TNetManager::AddDataPart(INetInfo* request, TPostKind kind) {
    IPtr<IHttpHead> head = request->GetReqHead();
    IPtr<IBaseFuncs> funcs = GetGlobalVars()->GetBaseFuncs();
    IPtr<INetFileItems> files = request->GetReqFiles();
    std::vector<std::string> paths;
    for (int i = 0; files && i < files->GetCount(); ++i)
        if (IPtr<INetFileItem> f = files->GetFileItem(i)) paths.push_back(f->GetFilePath());
    const std::string base = tempPath_ + "Request_" + CheckedFileName(head->GetACTION_CODE(), "业务编码") + "_" + funcs->FileStamp();
    const std::string plain = base + ".dat";
    std::error_code ec;
    fs::create_directories(tempPath_, ec);
    if (head->GetIS_COMPRESS() != "1") {
        if (paths.size() != 1) {
            LogError("[TNetManager.BuildHttpRequest]系统异常，请求报文必须进行压缩！");
            error_->SetError(-1, "系统异常，请求报文必须进行压缩！");
            return false;
        }
        fs::copy_file(paths[0], plain, fs::copy_options::overwrite_existing);
    } else {
        std::string list;
        for (const std::string& p : paths) list += p + "\r\n";
        if (!funcs->ZipFiles(list, plain)) {
            LogError("[TNetManager.BuildHttpRequest]系统异常，压缩报文失败！");
            error_->SetError(-1, "系统异常，压缩报文失败！");
            return false;
        }
    }
    std::string data = plain;
    if (head->GetIS_CRYPT() == "1" && kind != TPostKind::Poll) {
        form_->AddField("SJJMFS", "0004");
        data = base + "_Encrpt.dat";
        if (!funcs->CommonEncryptFile(plain, data, FileKey(), 1)) {
            error_->SetError(1, "申报时总局加密失败。");
            LogError("TNetManager.BuildHttpRequest 调用BaseFuncs.CommonEncryptFile失败：" + plain);
            return false;
        }
    }
    form_->AddFile("DATA", data);
    return true;
}

int TNetManager::PhraseHttpRespose(INetInfo* request) {
    KV_TRACE("TNetManager.PhraseHttpRespose");
    try {
        IPtr<IHttpHead> resp = request->GetRespHead();
        for (const char* name : kAnswerFields) resp->SetField(name, parser_->GetValue(name));
        resp->SetSJJMFS(Trim(resp->GetSJJMFS()));
        if (resp->GetHAS_BODY() != "1") return 0;
        IPtr<IBaseFuncs> funcs = GetGlobalVars()->GetBaseFuncs();
        const std::string base = tempPath_ + "Response_" + CheckedFileName(resp->GetACTION_CODE(), "业务编码") + "_" + funcs->FileStamp();
        std::string data = base + ".dat";
        parser_->SaveDataPart(data);
        if (resp->GetIS_CRYPT() == "1") {
            const std::string plain = base + "_Decrpt.dat";
            if (!funcs->CommonDecryptFile(data, plain, FileKey(), 1)) {
                LogError("[TNetManager.PhraseHttpRespose]系统异常，解密失败！");
                error_->SetError(-1, "系统异常，解密失败！");
                return -1;
            }
            data = plain;
        }
        if (resp->GetIS_COMPRESS() == "1") {
            const std::string folder = tempPath_ + funcs->NewUniqueID() + "/";
            std::string list;
            if (!funcs->UnzipFileCapped(data, folder, list, kMaxAnswerFiles, kMaxAnswerBytes)) {
                LogError("[TNetManager.PhraseHttpRespose]系统异常，解压缩失败！");
                error_->SetError(-1, "系统异常，解压缩失败！");
                return -1;
            }
            IPtr<INetFileItems> files = request->GetRespFiles();
            for (const std::string& path : SplitString(StringReplace(list, "\r\n", "\n"), '\n')) {
                if (path.empty()) continue;
                IPtr<INetFileItem> item = files->NewItem();
                item->SetFileName(fs::path(path).filename().string());
                item->SetFilePath(path);
                files->AddItem(item.get());
            }
        }
        if (request->GetReqHead()->GetACTION_CODE() == "6032") resp->SetZYXX(FileMD5(data));
        return 0;
    } catch (const std::exception& e) {
        StoreException(error_.get(), "TNetManager.PhraseHttpRespose", e);
        return -1;
    }
}

int TNetManager::PhraseSBHeadFile(INetInfo* request) {
    KV_TRACE("TNetManager.PhraseSBHeadFile");
    try {
        IPtr<INetFileItems> files = request->GetRespFiles();
        IPtr<INetFileItem> headFile;
        for (int i = 0; i < files->GetCount() && !headFile; ++i)
            if (IPtr<INetFileItem> f = files->GetFileItem(i); f && f->GetFileName() == kSBHeadFile) headFile = f;
        if (!headFile) {
            const bool feedback = request->GetReqHead()->GetACTION_CODE() == "6012";
            error_->SetError(1, feedback ? "当前网络不稳定，请检查网络后，点击【获取反馈】按钮，获取申报结果。"
                                         : "当前网络不稳定，请检查网络并稍后重试。");
            LogError("[局端反馈文件中没有反馈头文件！]");
            return feedback ? 0 : -1;
        }
        const TSBHead sb = ReadSBHead(LoadStringFromFile(headFile->GetFilePath()));
        switch (sb.State) {
            case TSBHead::NotXml:
                error_->SetError(1, "局端反馈的头文件不合法，不是合法的XML文件！");
                return -1;
            case TSBHead::Incomplete:
                error_->SetError(1, "局端反馈的头文件不合法， 没有错误提示信息！");
                return -1;
            case TSBHead::NoError:
                files->RemoveItem(headFile.get());
                return 0;
            case TSBHead::Error:
                break;
        }
        error_->SetError(1, "局端服务器处理结果如下：\r\n[" + sb.Code + "]" + sb.Text);
        SetNetError(request, kNotSent);
        files->RemoveItem(headFile.get());
        return ParsedInt(sb.Code);
    } catch (const std::exception& e) {
        StoreException(error_.get(), "TNetManager.PhraseSBHeadFile", e);
        return -1;
    }
}

// ---- TNetManagerJson -----------------------------------------------------------------------

TNetManagerJson::TNetManagerJson() : TJsonExchange(kJsonTexts) { CleanNetworkLogs(); }

std::string TNetManagerJson::OlderCode(const std::string& code) {
    for (const auto& [now, old] : kCodeMap)
        if (SameText(code, now)) return old;
    return code;
}

int TNetManagerJson::Init() {
    KV_TRACE("TNetManagerJson.Init");
    try {
        IPtr<IGlobalVars> hub = GetGlobalVars();
        IPtr<IHttpClient> client = JsonClient();
        std::string address, action;
        int port = 0, timeout = 0;
        if (hub->GetPlatformManager()->GetServerInfo(address, action, port, timeout, hub->GetSubAppInfo()->GetCode())) {
            ApplySSL(*client, address);
            client->SetServer(0, Trim(address) + ":" + IntToStr(port), port, timeout, 0, 0);
        }
        ApplyProxy(*client);
        return OpenClient(*client, true) ? 0 : -1;
    } catch (const std::exception& e) {
        StoreException(error_.get(), "TNetManagerJson.Init", e);
        return -1;
    }
}

IPtr<INetInfo> TNetManagerJson::NewNetInfo(const std::string& code) {
    KV_TRACE("TNetManagerJson.NewNetInfo");
    try {
        IPtr<INetInfo> request = New<TNetInfo>();
        InitNetInfo(request.get(), OlderCode(code));
        return request;
    } catch (const std::exception& e) {
        StoreException(error_.get(), "TNetManagerJson.NewNetInfo", e);
        return nullptr;
    }
}

std::string TNetManagerJson::ConfigBaseParams(INetInfo* request, TPostKind kind) {
    const std::string url = PrepareClient(request, kind);
    IPtr<IKjywrInfo> agent = GetGlobalVars()->GetKjywrInfo();
    IPtr<IHttpHead> head = request->GetReqHead();
    PublishShared("DJXH", agent->GetDJXH());
    PublishShared("NSRSBH", agent->GetSWDJZH());
    PublishShared("VERSION", head->GetVERSION());
    PublishShared("REQSOURCE", RequestSource());
    PublishShared("token", ServiceLoginToken(head->GetACTION_CODE(), "J177"));
    return url;
}

bool TNetManagerJson::SendHotTrackData(const std::string& text) {
    KV_TRACE("TNetManagerJson.SendHotTrackData");
    try {
        return DoSendHotTrackData(GetGlobalVars()->GetJsonNetManager().get(), "J161",
                                  "[TNetManagerJson.SendHotTrackData]", text);
    } catch (const std::exception& e) {
        LogError(std::string("[TNetManagerJson.SendHotTrackData]") + e.what());
        return false;
    }
}

// ---- TNetManagerSxfw -----------------------------------------------------------------------

void TNetManagerSxfw::InitNetInfo(INetInfo* request, const std::string& code) {
    ::kv::InitNetInfo(request, code, kSxfwActionsIni, "TNetManagerSxfw.InitNetInfo");
}

void TNetManagerSxfw::SetNetParam() {
    KV_TRACE("TNetManagerSXFW.SetNetParam");
    try {
        const std::string file = GetGlobalVars()->GetSubAppInfo()->GetPath() + "AppComs/Net/SxfwCommunication.ncc";
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) {
            LogError("[TNetManagerSXFW.SetNetParam] 税险服务网络配置文件不存在！");
            return;
        }
        TSxfwServerTexts t;
        if (!ReadSxfwCommunication(LoadStringFromFile(file), t)) {
            LogError("[TNetManagerSXFW.SetNetParam] 解析税险服务网络配置文件失败！");
            return;
        }
        if (!t.HasServer || !t.HasPort || !t.HasTimeout) throw Exception("税险服务网络配置文件缺少SERVERIP、PORT或TIMEOUT");
        const int timeout = ParsedInt(Trim(t.Timeout));
        IPtr<IHttpClient> client = SxfwClient();
        ApplySSL(*client, t.Server);
        const int port = ParsedInt(Trim(t.Port));
        client->SetServer(0, Trim(t.Server) + ":" + Trim(t.Port), port, timeout, 0, 0);
        ApplyProxy(*client);
    } catch (const std::exception& e) {
        LogError(std::string("[TNetManagerSXFW.SetNetParam]") + e.what());
    }
}

int TNetManagerSxfw::Init() {
    KV_TRACE("TNetManagerSxfw.Init");
    try {
        SetNetParam();
        IPtr<IHttpClient> client = SxfwClient();
        return OpenClient(*client, false) ? 0 : -1;
    } catch (const std::exception& e) {
        StoreException(error_.get(), "TNetManagerSxfw.Init", e);
        return -1;
    }
}

int TNetManagerSxfw::RefreshConnection() {
    SetNetParam();
    return 0;
}

int TNetManagerSxfw::HttpPost(INetInfo* request) {
    KV_TRACE("TNetManagerSxfw.HttpPost");
    try {
        if (!request) throw Exception("请求对象为空");
        IPtr<IHttpHead> head = request->GetReqHead();
        if (Trim(head->GetJSONUrl()).empty()) {
            error_->SetError(1, kNoJsonUrlText);
            return -1;
        }
        if (!IsJsonObject(request->GetReqText())) {
            error_->SetError(1, kBadJsonText);
            return -1;
        }
        RefreshConnection();
        LogDebug("连接税险服务器成功...");
        IPtr<IGlobalVars> hub = GetGlobalVars();
        IPtr<IKjywrInfo> agent = hub->GetKjywrInfo();
        std::string body;
        try {
            // UTF-8 as it stands: a detour through the 8-bit code page would lose characters outside it.
            body = request->GetReqText();
            LogDebug("请求ID：" + head->GetACTION_CODE());
            LogDebug("JSon请求URL：" + head->GetJSONUrl());
            LogDebug("扣缴义务人编码：" + agent->GetKJYWRBM());
        } catch (const std::exception& e) {
            StoreException(error_.get(), "TNetManagerSxfw.BuildHttpRequest", e);
            return -1;
        }
        IPtr<IHttpClient> client = SxfwClient();
        UseLogFolder(*client, NetworkLogFolder(head->GetACTION_CODE(), ""));
        PublishShared("sfpz", head->Getsfpz());
        PublishShared("qydjxh", agent->GetDJXH());
        PublishShared("nsrsbh", agent->GetSWDJZH());
        PublishShared("nsrmc", agent->GetKJYWRMC());
        PublishShared("zgswjg", agent->GetZGSWJG());
        const std::string url = client->GetBaseUrl() + head->GetJSONUrl();
        std::string response;
        if (!client->PostStream(url, body, response)) {
            error_->SetError(1, kTryLaterText);
            LogError("POST请求失败:" + url + " " + client->GetLastError());
            return -1;
        }
        const TJsonAnswer a = ReadJsonAnswer(response, kSxfwAnswerKeys);
        if (!a.Valid) {
            error_->SetError(1, "税险系统返回信息有误。");
            LogError("税险系统返回信息有误:" + response.substr(0, 4000));
            return -1;
        }
        request->SetRespText(response);
        if (a.Type == "SUCCESS") return 0;
        request->SetErrorCode(a.Code);
        request->SetErrorMessage(a.Message);
        request->SetReason(a.Reason);
        error_->SetError(1, a.Message);
        return -1;
    } catch (const std::exception& e) {
        StoreException(error_.get(), "TNetManagerSxfw.HttpPost", e);
        return -1;
    }
}

}  // namespace kv
