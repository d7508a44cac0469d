// The JSON exchange that the cloud channel and the JSON channel share: the
// request checked and built, posted through the channel's own HTTP client,
// the answer read, the feedback polled where the per-code settings ask for
// it, and the asynchronous posts with their pending records.
#pragma once

#include <vector>

#include "f_NetMgrShared.h"

namespace kv {

// Where the two channels differ in what they trace and log.
struct TJsonChannelTexts {
    const char* HttpPostTrace;     // "TNetManagerCloud.HttpPost"
    const char* BuildTrace;        // "TNetManagerCloud.BuildHttpRequest"
    const char* FeedbackTag;       // "[TNetManagerCloud.HttpPost]"
    const char* FetchFeedbackTag;  // "[TNetManagerCloud.FetchData]"
    const char* AsynTrace;         // "TNetManagerCloud.AsynHttpPost"
    const char* AsynLogTrace;      // logged for an exception of an asynchronous post
    const char* AsynStoreTrace;    // stored for it
    const char* FetchTrace;        // "TNetManagerCloud.FetchData"
    bool ChecksAgentState;
};

class TJsonExchange {
public:
    explicit TJsonExchange(const TJsonChannelTexts& texts) : texts_(texts) {}
    virtual ~TJsonExchange() = default;
    TJsonExchange(const TJsonExchange&) = delete;
    TJsonExchange& operator=(const TJsonExchange&) = delete;

    // Records of the asynchronous posts under way, for tests of the channel.
    size_t PendingCount() const { return pending_.size(); }

protected:
    virtual IPtr<IHttpClient> JsonClient() = 0;
    virtual IErrorInfo* Error() = 0;
    // Publishes the channel's base parameters; the URL of the post.
    virtual std::string ConfigBaseParams(INetInfo* request, TPostKind kind) = 0;

    int DoHttpPost(INetInfo* request);
    int DoAsynHttpPost(int key, INetInfo* request);
    int DoFetchData(int key, IPtr<INetInfo>& request, int& pending);
    void DoCancelAsynRequests(int key);
    int DoNewAsynKey();
    // Through the hub's manager of the channel.
    static bool DoSendHotTrackData(INetManager* via, const char* code, const char* tag, const std::string& text);

    // The log folder set on the client, and the URL of the post.
    std::string PrepareClient(INetInfo* request, TPostKind kind);

private:
    struct TReqDataInfo {
        int Key = 0;
        int RequestId = 0;
        int State = 0;  // 0 plain, 1 first request of a feedback exchange, 2 feedback poll
        IPtr<INetInfo> NetInfo;
        int RemainingPolls = 0;
    };

    int Feedback(INetInfo* request);
    int PostOnce(INetInfo* request, TPostKind kind);
    bool ValidateRequest(INetInfo* request, TPostKind kind);
    bool BuildHttpRequest(INetInfo* request, TPostKind kind);
    int ParseJsonResponse(INetInfo* request, const std::string& response);
    int PostAsynOnce(int key, INetInfo* request, TPostKind kind, int& requestId);
    int FetchFeedback(int key, TReqDataInfo& record, IPtr<INetInfo>& request, int& pending);
    int RepostPoll(int key, TReqDataInfo& record, IPtr<INetInfo>& request, int& pending);
    void AsynTokenError(INetInfo* request);

    const TJsonChannelTexts& texts_;
    std::string requestBytes_;
    std::vector<TReqDataInfo> pending_;
};

// errorCode, errorMessage and reason of the answer text into the request.
void CopyAnswerError(INetInfo* request);

}  // namespace kv
