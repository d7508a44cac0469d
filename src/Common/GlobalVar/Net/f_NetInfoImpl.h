// The request object of the network channels: its two heads, its two file
// lists and the texts of a JSON exchange.
#pragma once

#include "f_Base64.h"

#include <array>

#include "f_NetMgrIntf.h"

namespace kv {

class TNetFileItem : public TInterfacedObject, public virtual INetFileItem {
public:
    KV_INTERFACES(TInterfacedObject, INetFileItem)
    std::string GetFileName() override { return name_; }
    std::string GetFilePath() override { return path_; }
    void SetFileName(const std::string& name) override { name_ = name; }
    void SetFilePath(const std::string& path) override { path_ = path; }

private:
    std::string name_, path_;
};

class TNetFileItems : public TItems, public virtual INetFileItems {
public:
    KV_INTERFACES(TItems, INetFileItems)
    IPtr<INetFileItem> GetFileItem(int index) override;
    int IndexOfItem(INetFileItem* item) override;
    int AddItem(INetFileItem* item) override { return Add(item); }
    void InsertItem(int index, INetFileItem* item) override;
    int RemoveItem(INetFileItem* item) override;
    IPtr<INetFileItem> NewItem() override { return New<TNetFileItem>(); }
};

class THttpHead : public TInterfacedObject, public virtual IHttpHead {
public:
    THttpHead();
    ~THttpHead() override = default;
    KV_INTERFACES(TInterfacedObject, IHttpHead)

    enum TField : int {
#define KV_HEAD_ENUM(N) f##N,
        KV_HTTP_HEAD_FIELDS(KV_HEAD_ENUM) KV_HTTP_HEAD_MORE_FIELDS(KV_HEAD_ENUM)
#undef KV_HEAD_ENUM
            kFieldCount
    };

#define KV_HEAD_ACCESS(N)                                           \
    std::string Get##N() override { return fields_[f##N]; }         \
    void Set##N(const std::string& value) override { fields_[f##N] = value; }
    KV_HTTP_HEAD_FIELDS(KV_HEAD_ACCESS)
    KV_HTTP_HEAD_MORE_FIELDS(KV_HEAD_ACCESS)
#undef KV_HEAD_ACCESS
    int GetYBFKSJ() override { return ybfksj_; }
    void SetYBFKSJ(int value) override { ybfksj_ = value; }
    int GetYBQQCS() override { return ybqqcs_; }
    void SetYBQQCS(int value) override { ybqqcs_ = value; }
    std::string GetField(const std::string& name) override;
    bool SetField(const std::string& name, const std::string& value) override;

    IPtr<ICustomerReqHeader> GethttpHeader() override { return header_; }
    bool EnabledCustomerHttpHeader() override;
    std::string GetRZXXDYNR() override;
    void SetRZXXDYNR(const std::string& text) override;

private:
    std::array<std::string, kFieldCount> fields_;
    int ybfksj_ = 0, ybqqcs_ = 0;
    IPtr<ICustomerReqHeader> header_;
};

class TNetInfo : public TInterfacedObject, public virtual INetInfo {
public:
    TNetInfo();
    KV_INTERFACES(TInterfacedObject, INetInfo)

    IPtr<INetFileItems> GetReqFiles() override { return reqFiles_; }
    IPtr<IHttpHead> GetReqHead() override { return reqHead_; }
    IPtr<INetFileItems> GetRespFiles() override { return respFiles_; }
    IPtr<IHttpHead> GetRespHead() override { return respHead_; }
    void SetReqFiles(INetFileItems* value) override { reqFiles_ = value; }
    void SetReqHead(IHttpHead* value) override { reqHead_ = value; }
    void SetRespFiles(INetFileItems* value) override { respFiles_ = value; }
    void SetRespHead(IHttpHead* value) override { respHead_ = value; }
#define KV_NETINFO_ACCESS(N)                                 \
    std::string Get##N() override { return F##N; }           \
    void Set##N(const std::string& value) override { F##N = value; }
    KV_NETINFO_ACCESS(RespText)
    KV_NETINFO_ACCESS(ReqText)
    KV_NETINFO_ACCESS(ErrorCode)
    KV_NETINFO_ACCESS(ErrorMessage)
    KV_NETINFO_ACCESS(Reason)
    KV_NETINFO_ACCESS(ParamText)
    KV_NETINFO_ACCESS(ExtraText)
#undef KV_NETINFO_ACCESS

private:
    IPtr<INetFileItems> reqFiles_, respFiles_;
    IPtr<IHttpHead> reqHead_, respHead_;
    std::string FRespText, FReqText, FErrorCode, FErrorMessage, FReason, FParamText, FExtraText;
};

}  // namespace kv
