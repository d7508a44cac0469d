// The host's HTTP client service as the network channels see it: one server
// per client, synchronous and asynchronous posts of byte texts, request and
// response files in a log folder. No method raises: a failure is a false or
// 0 result and GetLastError tells why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "f_Interface.h"

namespace kv {

// Protocol choice of the system settings. Every value negotiates TLS 1.2 or
// newer: the obsolete protocols the names recall are never offered.
enum TSSLMethod { smSSLv2, smSSLv23, smSSLv3, smTLSv1 };

// The host-wide shared values (IServiceFactory::GetSharedValues) that every
// post carries, and the request header each travels in. A value that is
// empty or absent sends no header.
struct THttpSharedHeader {
    const char* ValueName;
    const char* HeaderName;
};
inline constexpr THttpSharedHeader kHttpSharedHeaders[] = {
    {"DJXH", "Dkdj-Djxh"},          {"NSRSBH", "Dkdj-Nsrsbh"}, {"VERSION", "Dkdj-Version"},
    {"REQSOURCE", "Dkdj-Reqsource"}, {"token", "Dkdj-Token"},   {"dlfs", "Dkdj-Dlfs"},
    {"bsydah", "Dkdj-Bsydah"},       {"swjgDm", "Dkdj-Swjgdm"}, {"xzqhDm", "Dkdj-Xzqhdm"},
    {"mac", "Dkdj-Mac"},
};
// What the tax-risk channel publishes for PostStream, which sends these
// instead of the list above.
inline constexpr THttpSharedHeader kHttpSxfwSharedHeaders[] = {
    {"sfpz", "Sxfw-Sfpz"},     {"qydjxh", "Sxfw-Qydjxh"}, {"nsrsbh", "Sxfw-Nsrsbh"},
    {"nsrmc", "Sxfw-Nsrmc"},   {"zgswjg", "Sxfw-Zgswjg"},
};
inline constexpr const char* kHttpTokenHeader = "Dkdj-Token";
inline constexpr const char* kHttpDjxhHeader = "Dkdj-Djxh";

// GetState values.
inline constexpr int kHttpStateReady = 0;   // opened; the last exchange or probe went through
inline constexpr int kHttpStateClosed = 1;  // not opened, or no server to probe
inline constexpr int kHttpStateFailed = 2;  // the last exchange or probe got no usable answer

// Extra request headers a caller attaches to one post. Names compare without
// regard to letter case; setting an empty value removes the header.
struct ICustomerReqHeader : virtual IInterface {
    KV_DECLARE_IID("{81B5494E-559F-40EF-BD1A-924848479ECC}");
    // False when the name is not a header name or the value holds a line break.
    virtual bool SetHeader(const std::string& name, const std::string& value) = 0;
    // Empty when absent.
    virtual std::string GetHeader(const std::string& name) = 0;
    virtual int Count() = 0;
    virtual std::string GetName(int index) = 0;
    virtual std::string GetValue(int index) = 0;
    virtual void Clear() = 0;
};

// The fields and file parts of a multipart form post, in the order added.
struct IHttpFormEncoder : virtual IInterface {
    KV_DECLARE_IID("{6D2F8A41-7C3B-4E95-B1A0-5E8D3C2F7B19}");
    virtual void Clear() = 0;
    virtual void AddField(const std::string& name, const std::string& value) = 0;
    // The file is read when the form is posted.
    virtual void AddFile(const std::string& name, const std::string& filePath) = 0;
};

// A multipart answer: its text fields and its one file part.
struct IHttpResponseParser : virtual IInterface {
    KV_DECLARE_IID("{A3C95E17-2B84-4D6F-9E0A-71F4B8C2D536}");
    virtual void Clear() = 0;
    // Empty when absent.
    virtual std::string GetValue(const std::string& name) = 0;
    virtual bool HasDataPart() = 0;
    // False when there is no file part or the file cannot be written.
    virtual bool SaveDataPart(const std::string& filePath) = 0;
    // Reads a multipart body of that content type; false when it is none.
    virtual bool Parse(const std::string& contentType, const std::string& body) = 0;
};

// What IHttpClient::Transfer hands on, on the calling thread.
struct IHttpTransferSink : virtual IInterface {
    KV_DECLARE_IID("{5B7E2C91-3D4A-4F86-A1C8-9E2D07B6F4A3}");
    // The final answer's status, its reason text (may be empty) and the raw
    // header block. False stops the transfer.
    virtual bool OnResponse(int status, const std::string& statusText, const std::string& headers) = 0;
    // The next piece of the body: bufferSize bytes, the last piece fewer.
    // False stops the transfer.
    virtual bool OnData(const char* data, size_t size) = 0;
};

struct IHttpClient : virtual IInterface {
    KV_DECLARE_IID("{B090CDDC-4970-4487-9A80-11BCEC534A97}");

    // Posts request to url and waits. True when an answer with a 2xx status
    // came back whole; its bytes are in response. header may be nil. flags
    // is reserved (0).
    virtual bool Post(const std::string& url, ICustomerReqHeader* header, const std::string& request,
                      std::string& response, int flags) = 0;
    // The server's address as SetServer gave it, with scheme and port and
    // without a final "/"; the per-code path is appended to it.
    virtual std::string GetBaseUrl() = 0;
    // Folder of the request and response files of the next exchanges; empty
    // writes none. Backslashes are taken as folder separators.
    virtual void SetLogFolder(const std::string& folder) = 0;
    virtual std::string GetLogFolder() = 0;
    // slot: only 0. address: the server with or without scheme (https when
    // SetUseSSL is on) and with or without port (port fills in a missing
    // one). timeoutSeconds bounds every exchange (<= 0: 120); timeoutMs,
    // when above 0, replaces it. reserved: 0.
    virtual bool SetServer(int slot, const std::string& address, int port, int timeoutSeconds, int timeoutMs,
                           int reserved) = 0;
    // On: every request must go over https, loopback included.
    virtual void SetUseSSL(bool on) = 0;
    virtual void SetSSLMethod(TSSLMethod method) = 0;
    // kind 0: HTTP proxy, 1: SOCKS5; an empty host uses no proxy. Loopback
    // addresses never go through the proxy. timeoutSeconds bounds the
    // connection to the proxy (<= 0: the server's time-out).
    virtual void SetProxy(int kind, const std::string& host, int port, int timeoutSeconds,
                          const std::string& user, const std::string& password) = 0;
    // Prepares the transfer library; false when it cannot do TLS.
    virtual bool Open(int slot) = 0;
    // On: the request and response files of an exchange that got its answer
    // are removed once it is over; a failed exchange keeps its files.
    virtual void SetDeleteNetFiles(bool on) = 0;
    // Lines "name=value" separated by CR LF, sent as headers with every post.
    virtual void SetExtraHeaderText(const std::string& text) = 0;

    // A new key (> 0) to group asynchronous posts.
    virtual int NewAsynKey() = 0;
    // Starts a post on a worker; the request id (> 0), or 0 when refused.
    virtual int PostAsyn(int key, const std::string& url, const std::string& request) = 0;
    // Takes the next finished post of key, waiting up to waitMs (0: the
    // server's time-out and a little more). True when it was answered, its
    // bytes in response; false when it failed (requestId says which) or
    // nothing finished in time (requestId 0). *pending (may be nil) counts
    // the key's posts not yet taken.
    virtual bool FetchAsyn(int key, std::string& response, int* pending, int& requestId, int waitMs) = 0;
    // Drops the key's posts, queued, running or finished; key 0 drops all.
    virtual void CancelAsyn(int key) = 0;

    virtual IPtr<ICustomerReqHeader> NewCustomerReqHeader() = 0;
    // Forgets the last error and probes the server with a bare connection
    // (a TLS handshake for https); GetState tells the outcome.
    virtual void Reset() = 0;
    virtual int GetState() = 0;
    // Why the last failing call failed; empty after a successful post or
    // fetch.
    virtual std::string GetLastError() = 0;

    virtual IPtr<IHttpFormEncoder> NewFormEncoder() = 0;
    virtual IPtr<IHttpResponseParser> NewResponseParser() = 0;
    // Posts the form to the base URL and reads the multipart answer into
    // parser. True when a 2xx answer came whole and parsed; otherwise the
    // state tells the failure. flags is reserved (0).
    virtual bool PostForm(IHttpFormEncoder* form, IHttpResponseParser* parser, int flags) = 0;
    // Post without the shared values and the extra header text (the
    // tax-risk service takes its own).
    virtual bool PostStream(const std::string& url, const std::string& request, std::string& response) = 0;
    // A request of any verb to a whole URL (not the server of SetServer),
    // with headers as given (may be nil) and none of the shared values; a
    // rangeOffset above 0 asks for the bytes from there on. An answer of any
    // status goes to sink, its body in pieces of bufferSize bytes. timeoutMs
    // bounds the connection and any pause of the data (<= 0: the server's
    // time-out), not the whole transfer. The proxy of SetProxy applies.
    // True when the answer came whole; false when the transfer failed or the
    // sink stopped it (GetLastError says which). Redirects are not followed.
    virtual bool Transfer(const std::string& verb, const std::string& url, ICustomerReqHeader* headers,
                          int64_t rangeOffset, const std::string& body, int bufferSize, int timeoutMs,
                          IHttpTransferSink* sink) = 0;
};

}  // namespace kv
