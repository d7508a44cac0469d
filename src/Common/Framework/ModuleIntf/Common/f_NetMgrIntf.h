// The network managers: one channel each to a service of the tax authority,
// and the request object a business module fills, posts and reads back.
#pragma once

#include <string>

#include "f_CommonIntf.h"
#include "f_HttpClientIntf.h"

namespace kv {

// One file sent or received with a request.
struct INetFileItem : virtual IInterface {
    KV_DECLARE_IID("{1A8B88F8-5A35-4437-ACDB-7C4015385CE5}");
    // Without folder.
    virtual std::string GetFileName() = 0;
    virtual std::string GetFilePath() = 0;
    virtual void SetFileName(const std::string& name) = 0;
    virtual void SetFilePath(const std::string& path) = 0;
};

struct INetFileItems : virtual IItems {
    KV_DECLARE_IID("{4C36D39E-C911-4951-8429-2D85DA8E6DED}");
    // nil outside the range.
    virtual IPtr<INetFileItem> GetFileItem(int index) = 0;
    // By identity; -1 when absent.
    virtual int IndexOfItem(INetFileItem* item) = 0;
    virtual int AddItem(INetFileItem* item) = 0;
    virtual void InsertItem(int index, INetFileItem* item) = 0;
    // The former index of the item, -1 when absent.
    virtual int RemoveItem(INetFileItem* item) = 0;
    // A new item, not yet added.
    virtual IPtr<INetFileItem> NewItem() = 0;
};

// The text fields of a request or answer head: the TaxML-over-HTTP head
// (whose names are also its form fields), in interface order.
#define KV_HTTP_HEAD_FIELDS(X)                                                                              \
    X(ACTION_CODE) X(CPBM) X(CREATE_DATE) X(DATA) X(HAS_BODY) X(IS_COMPRESS) X(IS_CRYPT) X(NEWSBMM) X(RESERVE) \
    X(RESUME) X(RESUME_BEGIN) X(SBMM) X(SENDER) X(SJJMFS) X(WYSBH) X(XJHZBZ) X(ZIPFILENAME) X(ZYXX) X(ZZDJXH)   \
    X(SBPCH) X(SWJGDM)
// The further text fields: the head, the per-code settings and the tax-risk flag.
#define KV_HTTP_HEAD_MORE_FIELDS(X) \
    X(VERSION) X(DZBSZHH) X(CAXLH) X(ZFPCH) X(TAG) X(DJXHHZBZ) X(YBLSH) X(YBFK) X(JSONUrl) X(JSONUrlFK) X(sfpz)

struct IHttpHead : virtual IInterface {
    KV_DECLARE_IID("{22EF3F54-EA63-43F8-8D7E-41DDE022FA0A}");
#define KV_HEAD_GET(N) virtual std::string Get##N() = 0;
#define KV_HEAD_SET(N) virtual void Set##N(const std::string& value) = 0;
#define KV_HEAD_PAIR(N) KV_HEAD_GET(N) KV_HEAD_SET(N)
    KV_HTTP_HEAD_FIELDS(KV_HEAD_GET)
    KV_HTTP_HEAD_FIELDS(KV_HEAD_SET)
    KV_HTTP_HEAD_MORE_FIELDS(KV_HEAD_PAIR)
#undef KV_HEAD_PAIR
#undef KV_HEAD_SET
#undef KV_HEAD_GET
    // Seconds between feedback polls, and the number of requests of a
    // feedback exchange (the first included).
    virtual int GetYBFKSJ() = 0;
    virtual void SetYBFKSJ(int value) = 0;
    virtual int GetYBQQCS() = 0;
    virtual void SetYBQQCS(int value) = 0;
    // Any field by its name (the names above); empty and false for another name.
    virtual std::string GetField(const std::string& name) = 0;
    virtual bool SetField(const std::string& name, const std::string& value) = 0;

    // The custom request header of the default HTTP client; nil until enabled.
    virtual IPtr<ICustomerReqHeader> GethttpHeader() = 0;
    // A new header object replaces any earlier one; false when none was had.
    virtual bool EnabledCustomerHttpHeader() = 0;
    // The header "rzxxDynr" Base64-decoded; empty without a header object.
    virtual std::string GetRZXXDYNR() = 0;
    // A new header object with "rzxxDynr" set to the Base64 of the text.
    virtual void SetRZXXDYNR(const std::string& text) = 0;
};

// One request to the tax authority and its answer.
struct INetInfo : virtual IInterface {
    KV_DECLARE_IID("{17A3AAD9-9087-44B7-8CE5-B702BD0AAF0D}");
    virtual IPtr<INetFileItems> GetReqFiles() = 0;
    virtual IPtr<IHttpHead> GetReqHead() = 0;
    virtual IPtr<INetFileItems> GetRespFiles() = 0;
    virtual IPtr<IHttpHead> GetRespHead() = 0;
    virtual void SetReqFiles(INetFileItems* value) = 0;
    virtual void SetReqHead(IHttpHead* value) = 0;
    virtual void SetRespFiles(INetFileItems* value) = 0;
    virtual void SetRespHead(IHttpHead* value) = 0;
#define KV_NETINFO_PAIR(N)                  \
    virtual std::string Get##N() = 0;       \
    virtual void Set##N(const std::string& value) = 0;
    // The answer and request bodies of the JSON channels, the answer's
    // errorCode, errorMessage and reason, the "key=value;" parameters
    // ("IgnoreToken=true" keeps a token error from asking for a new login;
    // after a post "NETERROR=BUSINESS" tells that the request never left,
    // or on the TaxML channel that the answer's head refused it) and a
    // spare text.
    KV_NETINFO_PAIR(RespText)
    KV_NETINFO_PAIR(ReqText)
    KV_NETINFO_PAIR(ErrorCode)
    KV_NETINFO_PAIR(ErrorMessage)
    KV_NETINFO_PAIR(Reason)
    KV_NETINFO_PAIR(ParamText)
    KV_NETINFO_PAIR(ExtraText)
#undef KV_NETINFO_PAIR
};

// A channel. Every failing operation leaves its code and text in
// GetErrorInfo; none raises.
struct INetManager : virtual IInterface {
    KV_DECLARE_IID("{AFE0DE50-13C0-40D2-8625-BAEDA0A46CBF}");
    virtual IPtr<IErrorInfo> GetErrorInfo() = 0;
    // Prepares the channel's HTTP client: 0 ready, -1 failed.
    virtual int Init() = 0;
    // 0 success, -1 failure; the TaxML channel can also answer the code of
    // the authority's feedback head or the HTTP client's state.
    virtual int HttpPost(INetInfo* request) = 0;
    // Applies the server settings again; the default client's state (0 connected).
    virtual int RefreshConnection() = 0;
    // A new request whose head is filled from the settings of the code; nil
    // on failure.
    virtual IPtr<INetInfo> NewNetInfo(const std::string& code) = 0;
    // 0 where the channel has no asynchronous mode.
    virtual int NewAsynKey() = 0;
    // 0 started, -1 failure.
    virtual int AsynHttpPost(int key, INetInfo* request) = 0;
    // 0 when an answer of one of the key's requests was taken (the request
    // is handed back), -1 failure; pending: further answers are outstanding.
    virtual int FetchData(int key, IPtr<INetInfo>& request, int& pending) = 0;
    // Key 0 drops all.
    virtual void CancelAsynRequests(int key) = 0;
    // A usage-tracking record; true when the service answered with success.
    virtual bool SendHotTrackData(const std::string& text) = 0;
};

}  // namespace kv
