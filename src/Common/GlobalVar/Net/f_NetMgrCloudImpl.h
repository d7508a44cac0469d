// The cloud channel: JSON requests to the tax authority's cloud services,
// the road of almost every filing.
#pragma once

#include "f_NetAnswer.h"
#include "f_NetJsonExchange.h"

namespace kv {

class TNetManagerCloud : public TInterfacedObject, public virtual INetManager, public TJsonExchange {
public:
    TNetManagerCloud();
    ~TNetManagerCloud() override;
    KV_INTERFACES(TInterfacedObject, INetManager)

    IPtr<IErrorInfo> GetErrorInfo() override { return error_; }
    int Init() override;
    int HttpPost(INetInfo* request) override { return DoHttpPost(request); }
    int RefreshConnection() override;
    IPtr<INetInfo> NewNetInfo(const std::string& code) override;
    int NewAsynKey() override { return DoNewAsynKey(); }
    int AsynHttpPost(int key, INetInfo* request) override { return DoAsynHttpPost(key, request); }
    int FetchData(int key, IPtr<INetInfo>& request, int& pending) override {
        return DoFetchData(key, request, pending);
    }
    void CancelAsynRequests(int key) override { DoCancelAsynRequests(key); }
    bool SendHotTrackData(const std::string& text) override;

protected:
    IPtr<IHttpClient> JsonClient() override { return GetGlobalVars()->GetCloudHttpClient(); }
    IErrorInfo* Error() override { return error_.get(); }
    std::string ConfigBaseParams(INetInfo* request, TPostKind kind) override;

private:
    void ApplyServerSettings();
    bool GetHttpServerInfo(TServerEntry& entry);

    IPtr<IErrorInfo> error_;
};

// The six-digit region of the current agent for the base parameters.
std::string CloudRegionCode();

// The error object of a new manager.
IPtr<IErrorInfo> NewManagerErrorInfo();

}  // namespace kv
