// The TaxML-over-HTTP channel (the head as form fields, the files zipped
// and enciphered as the data part, the feedback head file of the answer),
// and the two channels derived from it: the JSON channel to the main
// services and the tax-risk channel.
#pragma once

#include "f_NetJsonExchange.h"

namespace kv {

class TNetManager : public TInterfacedObject, public virtual INetManager {
public:
    TNetManager();
    KV_INTERFACES(TInterfacedObject, INetManager)

    IPtr<IErrorInfo> GetErrorInfo() override { return error_; }
    int Init() override;
    int HttpPost(INetInfo* request) override;
    int RefreshConnection() override;
    IPtr<INetInfo> NewNetInfo(const std::string& code) override;
    int NewAsynKey() override { return 0; }
    int AsynHttpPost(int key, INetInfo* request) override;
    int FetchData(int key, IPtr<INetInfo>& request, int& pending) override;
    void CancelAsynRequests(int) override {}
    bool SendHotTrackData(const std::string&) override { return false; }

protected:
    virtual void InitNetInfo(INetInfo* request, const std::string& code);
    // The platform's acceptance server on the default client.
    void ApplyServerSettings();
    IPtr<IHttpClient> DefaultClient() { return GetGlobalVars()->GetHttpClient(); }

    IPtr<IErrorInfo> error_;
    IPtr<IHttpFormEncoder> form_;
    IPtr<IHttpResponseParser> parser_;
    std::string tempPath_;

private:
    int PostOnce(INetInfo* request, TPostKind kind);
    bool BuildHttpRequest(INetInfo* request, TPostKind kind);
    bool AddDataPart(INetInfo* request, TPostKind kind);
    int PhraseHttpRespose(INetInfo* request);
    int PhraseSBHeadFile(INetInfo* request);
    std::string FileKey();
};

class TNetManagerJson : public TNetManager, public TJsonExchange {
public:
    TNetManagerJson();
    KV_INTERFACES(TNetManager, INetManager)

    int Init() override;
    int HttpPost(INetInfo* request) override { return DoHttpPost(request); }
    IPtr<INetInfo> NewNetInfo(const std::string& code) override;
    int NewAsynKey() override { return DoNewAsynKey(); }
    int AsynHttpPost(int key, INetInfo* request) override { return DoAsynHttpPost(key, request); }
    int FetchData(int key, IPtr<INetInfo>& request, int& pending) override {
        return DoFetchData(key, request, pending);
    }
    void CancelAsynRequests(int key) override { DoCancelAsynRequests(key); }
    bool SendHotTrackData(const std::string& text) override;

    // The older code the main services take for a new one; the code itself
    // when it has none.
    static std::string OlderCode(const std::string& code);

protected:
    IPtr<IHttpClient> JsonClient() override { return GetGlobalVars()->GetNetHttpClient(); }
    IErrorInfo* Error() override { return error_.get(); }
    std::string ConfigBaseParams(INetInfo* request, TPostKind kind) override;
};

class TNetManagerSxfw : public TNetManager {
public:
    TNetManagerSxfw() = default;
    KV_INTERFACES(TNetManager, INetManager)

    int Init() override;
    int HttpPost(INetInfo* request) override;
    int RefreshConnection() override;

protected:
    void InitNetInfo(INetInfo* request, const std::string& code) override;

private:
    void SetNetParam();
    IPtr<IHttpClient> SxfwClient() { return GetGlobalVars()->GetSxfwHttpClient(); }
};

}  // namespace kv
