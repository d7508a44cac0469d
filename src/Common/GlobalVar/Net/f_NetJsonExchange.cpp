#include "f_NetJsonExchange.h"

#include <algorithm>

#include "f_BusinessIntf.h"
#include "f_NetAnswer.h"

namespace kv {
namespace {

// What an abnormal agent may still send.
constexpr const char* kAbnormalAgentCodes[] = {"NL001", "NL002", "NL003", "NL004", "NL005", "NL006",
                                               "NL007", "NL008", "NL009", "NL010", "NL011", "NL012"};

bool AllowedForAbnormalAgent(const std::string& code) {
    for (const char* c : kAbnormalAgentCodes)
        if (code == c) return true;
    return false;
}

// Answers are logged whole up to this much.
constexpr size_t kLoggedAnswer = 4000;

std::string Clipped(const std::string& text) {
    return text.size() <= kLoggedAnswer ? text : text.substr(0, kLoggedAnswer) + "...";
}

// The bracket of every post, also when it fails early.
class TNetOperation {
public:
    TNetOperation() : funcs_(GetGlobalVars()->GetBaseFuncs()) { funcs_->BeginNetOperation(); }
    ~TNetOperation() { funcs_->EndNetOperation(); }

private:
    IPtr<IBaseFuncs> funcs_;
};

}  // namespace

void CopyAnswerError(INetInfo* request) {
    const TJsonAnswer a = ReadJsonAnswer(request->GetRespText());
    request->SetErrorCode(a.Code);
    request->SetErrorMessage(a.Message);
    request->SetReason(a.Reason);
}

// ---- synchronous posts ------------------------------------------------------------------

int TJsonExchange::DoHttpPost(INetInfo* request) {
    KV_TRACE(texts_.HttpPostTrace);
    int result = -1;
    try {
        TNetOperation bracket;
        if (!request) throw Exception("请求对象为空");
        SetNetError(request, kNotSent);
        if (GetDKDJCompanyManager()->GetLoginState() == kLoginOffline) {
            Error()->SetError(1, kOfflineText);
        } else if (texts_.ChecksAgentState && GetGlobalVars()->GetKjywrInfo()->GetSFYC() &&
                   !AllowedForAbnormalAgent(request->GetReqHead()->GetACTION_CODE())) {
            Error()->SetError(1, kAbnormalAgentText);
        } else {
            try {
                result = request->GetReqHead()->GetYBFK() == "1" ? Feedback(request) : PostOnce(request, TPostKind::Plain);
            } catch (const std::exception& e) {
                result = -1;
                StoreException(Error(), texts_.HttpPostTrace, e);
            }
        }
        CheckTokenError(request, Error());
    } catch (const std::exception& e) {
        // A host manager that cannot be had.
        result = -1;
        StoreException(Error(), texts_.HttpPostTrace, e);
    }
    return result;
}

int TJsonExchange::Feedback(INetInfo* request) {
    IPtr<IHttpHead> head = request->GetReqHead();
    int result = PostOnce(request, TPostKind::First);
    if (result == -1) return -1;
    for (int n = head->GetYBQQCS() - 1; n >= 1; --n) {
        WaitWithProgress(head->GetYBFKSJ() * 1000, head->GetACTION_CODE() != "J062");
        result = PostOnce(request, TPostKind::Poll);
        if (result == -1) return -1;
        CopyAnswerError(request);
        const std::string code = request->GetErrorCode();
        if (code.empty() || code == "null") {
            Error()->Clear();
            return 0;
        }
        result = -1;
        Error()->SetError(1, request->GetErrorMessage());
        if (code != kStillProcessingCode) {
            LogError(std::string(texts_.FeedbackTag) + "异步请求反馈错误：" + request->GetErrorMessage());
            return -1;
        }
        LogError(std::string(texts_.FeedbackTag) + "异步请求反馈正在处理中：" + request->GetErrorMessage());
    }
    return result;
}

int TJsonExchange::PostOnce(INetInfo* request, TPostKind kind) {
    SetNetError(request, kNotSent);
    if (!ValidateRequest(request, kind)) return -1;
    // Taken, not copied: a filing's body is tens of megabytes, and the next
    // post builds its own.
    const std::string body = std::move(requestBytes_);
    const std::string url = ConfigBaseParams(request, kind);
    SetNetError(request, "");
    IPtr<IHttpClient> client = JsonClient();
    std::string response;
    if (!client->Post(url, request->GetReqHead()->GethttpHeader().get(), body, response, 0)) {
        Error()->SetError(1, kTryLaterText);
        LogError("POST请求失败:" + url + " " + client->GetLastError());
        return -1;
    }
    return ParseJsonResponse(request, response);
}

bool TJsonExchange::ValidateRequest(INetInfo* request, TPostKind kind) {
    if (Trim(request->GetReqHead()->GetJSONUrl()).empty()) {
        Error()->SetError(1, kNoJsonUrlText);
        return false;
    }
    // A request answered by feedback polls carries its flow number as a member.
    const std::string& text = request->GetReqText();
    if (kind == TPostKind::First ? !IsJsonObject(text) : !IsJsonRequestBody(text)) {
        Error()->SetError(1, kBadJsonText);
        return false;
    }
    return BuildHttpRequest(request, kind);
}

bool TJsonExchange::BuildHttpRequest(INetInfo* request, TPostKind kind) {
    KV_TRACE(texts_.BuildTrace);
    try {
        IPtr<IHttpHead> head = request->GetReqHead();
        if (kind == TPostKind::First) {
            std::string text = request->GetReqText();
            SetJsonMember(text, "yblsh", head->GetYBLSH());
            request->SetReqText(text);
        } else if (kind == TPostKind::Poll) {
            request->SetReqText(FeedbackPollBody(head->GetYBLSH()));
        }
        // The body goes as its UTF-8 text: neither zipped nor enciphered here.
        requestBytes_ = request->GetReqText();
        LogDebug("请求ID：" + head->GetACTION_CODE());
        LogDebug("JSon请求URL：" + (kind == TPostKind::Poll ? head->GetJSONUrlFK() : head->GetJSONUrl()));
        LogDebug("加密方式：" + head->GetSJJMFS());
        LogDebug("扣缴义务人编码：" + GetGlobalVars()->GetKjywrInfo()->GetKJYWRBM());
        return true;
    } catch (const std::exception& e) {
        StoreException(Error(), texts_.BuildTrace, e);
        return false;
    }
}

int TJsonExchange::ParseJsonResponse(INetInfo* request, const std::string& response) {
    const TJsonAnswer a = ReadJsonAnswer(response);
    if (!a.Valid) {
        Error()->SetError(1, kBadAnswerText);
        LogError("局端返回信息有误:" + Clipped(response));
        return -1;
    }
    request->SetRespText(response);
    if (a.Type == "SUCCESS") return 0;
    request->SetErrorCode(a.Code);
    request->SetErrorMessage(a.Message);
    request->SetReason(a.Reason);
    Error()->SetError(1, a.Message);
    return -1;
}

std::string TJsonExchange::PrepareClient(INetInfo* request, TPostKind kind) {
    IPtr<IHttpHead> head = request->GetReqHead();
    std::string failure;
    IPtr<IKjywrInfo> agent = GetGlobalVars()->QueryGetKjywrInfo(failure);
    IPtr<IHttpClient> client = JsonClient();
    UseLogFolder(*client, NetworkLogFolder(head->GetACTION_CODE(), agent ? agent->GetKJYWRBM() : std::string()));
    return client->GetBaseUrl() + (kind == TPostKind::Poll ? head->GetJSONUrlFK() : head->GetJSONUrl());
}

// ---- asynchronous posts ------------------------------------------------------------------

int TJsonExchange::DoNewAsynKey() {
    try {
        return JsonClient()->NewAsynKey();
    } catch (const std::exception& e) {
        StoreException(Error(), texts_.AsynTrace, e);
        return 0;
    }
}

int TJsonExchange::DoAsynHttpPost(int key, INetInfo* request) {
    KV_TRACE(texts_.AsynTrace);
    int result = -1;
    try {
        TNetOperation bracket;
        if (!request) throw Exception("请求对象为空");
        SetNetError(request, kNotSent);
        if (GetDKDJCompanyManager()->GetLoginState() == kLoginOffline) {
            Error()->SetError(1, kOfflineText);
            return -1;
        }
        try {
            IPtr<IHttpHead> head = request->GetReqHead();
            const bool feedback = head->GetYBFK() == "1";
            int id = 0;
            result = PostAsynOnce(key, request, feedback ? TPostKind::First : TPostKind::Plain, id);
            if (result == 0)
                pending_.push_back({key, id, feedback ? 1 : 0, IPtr<INetInfo>(request), feedback ? head->GetYBQQCS() - 1 : 0});
        } catch (const std::exception& e) {
            const std::string text = e.what();
            LogError(std::string("[") + texts_.AsynLogTrace + "]" + text);
            Error()->SetError(-1, std::string("[") + texts_.AsynStoreTrace + "]" + text);
            result = -1;
        }
    } catch (const std::exception& e) {
        StoreException(Error(), texts_.AsynTrace, e);
        result = -1;
    }
    return result;
}

int TJsonExchange::PostAsynOnce(int key, INetInfo* request, TPostKind kind, int& requestId) {
    if (!ValidateRequest(request, kind)) return -1;
    const std::string body = std::move(requestBytes_);
    const std::string url = ConfigBaseParams(request, kind);
    IPtr<IHttpClient> client = JsonClient();
    requestId = client->PostAsyn(key, url, body);
    if (requestId == 0) {
        Error()->SetError(1, kTryLaterText);
        LogError("POST请求失败:" + url + " " + client->GetLastError());
        return -1;
    }
    return 0;
}

int TJsonExchange::DoFetchData(int key, IPtr<INetInfo>& request, int& pending) {
    KV_TRACE(texts_.FetchTrace);
    request = nullptr;
    try {
        std::string response;
        int id = 0;
        pending = 0;
        IPtr<IHttpClient> client = JsonClient();
        if (!client->FetchAsyn(key, response, &pending, id, 0)) {
            Error()->SetError(1, kTryLaterText);
            LogError("异步请求等待反馈数据时超时! " + client->GetLastError());
            return -1;
        }
        auto record = std::find_if(pending_.begin(), pending_.end(),
                                   [&](const TReqDataInfo& r) { return r.Key == key && r.RequestId >= 0 && r.RequestId == id; });
        if (record == pending_.end()) {
            Error()->SetError(1, kTryLaterText);
            LogError("异步请求时，原始请求丢失!");
            return -1;
        }
        request = record->NetInfo;
        if (ParseJsonResponse(request.get(), response) == -1) return -1;
        if (record->State == 0) return 0;
        if (record->State == 1) {
            record->State = 2;
            return RepostPoll(key, *record, request, pending);
        }
        return FetchFeedback(key, *record, request, pending);
    } catch (const std::exception& e) {
        StoreException(Error(), texts_.FetchTrace, e);
        return -1;
    }
}

// Posts the next poll of the record and takes its answer at once.
int TJsonExchange::RepostPoll(int key, TReqDataInfo& record, IPtr<INetInfo>& request, int& pending) {
    int id = 0;
    IPtr<INetInfo> held = record.NetInfo;
    if (PostAsynOnce(key, held.get(), TPostKind::Poll, id) != 0) return -1;
    record.RequestId = id;
    return DoFetchData(key, request, pending);
}

int TJsonExchange::FetchFeedback(int key, TReqDataInfo& record, IPtr<INetInfo>& request, int& pending) {
    INetInfo* r = request.get();
    CopyAnswerError(r);
    const std::string code = r->GetErrorCode();
    if (code.empty() || code == "null") {
        record.RemainingPolls = 0;
        Error()->Clear();
        return 0;
    }
    if (code == kStillProcessingCode) {
        if (--record.RemainingPolls > 0) return RepostPoll(key, record, request, pending);
        Error()->SetError(1, r->GetErrorMessage());
        LogError(std::string(texts_.FetchFeedbackTag) + "异步请求反馈正在处理中：" + r->GetErrorMessage());
        return -1;
    }
    if (IsTokenError(code)) {
        AsynTokenError(r);
        return -1;
    }
    Error()->SetError(1, r->GetErrorMessage());
    LogError(std::string(texts_.FeedbackTag) + "异步请求反馈错误：" + r->GetErrorMessage());
    return -1;
}

// No question during asynchronous work: the token is dropped and the host
// told, once, that the login timed out.
void TJsonExchange::AsynTokenError(INetInfo* request) {
    const std::string message = request->GetErrorMessage();
    Error()->SetError(1, !message.empty() ? message : Format(kTokenExpiredFmt, {request->GetErrorCode()}));
    IPtr<ISBMMManager> sbmm = GetSBMMManager();
    const std::string token = sbmm->GetToken();
    sbmm->ClearToken();
    IPtr<IServiceFactory> factory = GetServiceFactory();
    IPtr<IStringList> shared = factory ? factory->GetSharedValues() : nullptr;
    if (shared && SameText(token, GetIdentityManager()->GetToken()) && shared->IndexOfName("login_token_timeout") < 0)
        shared->Add("login_token_timeout=0");
}

void TJsonExchange::DoCancelAsynRequests(int key) {
    try {
        JsonClient()->CancelAsyn(key);
        std::erase_if(pending_, [key](const TReqDataInfo& r) { return key == 0 || r.Key == key; });
    } catch (const std::exception& e) {
        StoreException(Error(), "CancelAsynRequests", e);
    }
}

// ---- usage tracking -----------------------------------------------------------------------

bool TJsonExchange::DoSendHotTrackData(INetManager* via, const char* code, const char* tag, const std::string& text) {
    try {
        IPtr<INetInfo> request = via->NewNetInfo(code);
        if (!request) throw Exception(via->GetErrorInfo()->GetErrorMsg());
        request->SetReqText(text);
        request->GetReqHead()->SetRZXXDYNR(text);
        if (via->HttpPost(request.get()) != 0) {
            LogError(std::string(tag) + via->GetErrorInfo()->GetErrorMsg());
            return false;
        }
        const TJsonAnswer a = ReadJsonAnswer(request->GetRespText());
        if (SameText(a.Type, "SUCCESS")) return true;
        LogError(std::string(tag) + a.Message);
        return false;
    } catch (const std::exception& e) {
        LogError(std::string(tag) + e.what());
        return false;
    }
}

}  // namespace kv
