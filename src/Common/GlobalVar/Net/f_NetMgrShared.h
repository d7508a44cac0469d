// What the channels share: the texts they report, the per-business-code
// settings that fill a new request, the folders of the exchange files and
// their clean-up, the login token a request carries, the server settings,
// the wait between feedback polls and the question after a token error.
#pragma once

#include <string>

#include "f_DKDJCompanyManagerIntf.h"
#include "f_NetMgrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

inline constexpr const char* kOfflineText =
    "当前为离线登录模式，请先在系统右上角点击【登录状态】切换到在线登录模式后再来执行此操作。";
inline constexpr const char* kAbnormalAgentText =
    "企业当前状态不支持通过客户端渠道办理该业务。如需办理，请前往办税服务厅处理。";
inline constexpr const char* kNoJsonUrlText = "JSON请求配置地址为空！";
inline constexpr const char* kBadJsonText = "JSON请求字符串不合法！";
inline constexpr const char* kTryLaterText = "系统异常，请稍后再试！";
inline constexpr const char* kBadAnswerText = "局端返回信息有误。";
inline constexpr const char* kTokenExpiredFmt = "错误代码【%s】，令牌失效。";
inline constexpr const char* kStillProcessingCode = "10042";

// A post of an exchange: a request without feedback, the first request of a
// feedback exchange, or a feedback poll.
enum class TPostKind { Plain, First, Poll };

// The file of the per-code settings, below the module folder.
struct TCodeSettingsFile {
    const char* FileName;
    bool ReadsCrypt;  // else IS_CRYPT is always "1"
    const char* DefaultFeedbackUrl;
};
inline constexpr TCodeSettingsFile kActionIni{"Action.ini", false, "/dkdj/service/synfk"};
inline constexpr TCodeSettingsFile kCloudActionsIni{"Actions.ini", true, "/dkdj/synfk"};
inline constexpr TCodeSettingsFile kSxfwActionsIni{"Actions.ini", true, "/dkdj/service/synfk"};

// Fills the request head of a new request; an exception is logged under
// "[" traceName "]" and the head stays as far as it was filled.
void InitNetInfo(INetInfo* request, const std::string& code, const TCodeSettingsFile& settings,
                 const char* traceName);
// A new request of the code, or nil with the error stored as
// "[" traceName "]" and the reason.
IPtr<INetInfo> NewNetInfoOf(const std::string& code, const TCodeSettingsFile& settings, const char* initTrace,
                            const char* newTrace, IErrorInfo* error);

// The request's "NETERROR" parameter: kNotSent while the request has not
// left (and, on the TaxML channel, when the answer's head refused it: the
// office did nothing with it), empty once it was posted.
inline constexpr const char* kNotSent = "BUSINESS";
void SetNetError(INetInfo* request, const std::string& value);

// <module folder>Logs/NetworkInteraction/<SDYF>/[<agentCode>/]<code>/; raises
// when a part cannot be used as a folder name.
std::string NetworkLogFolder(const std::string& code, const std::string& agentCode);
// Hands the folder to the client and makes it when the client says it is missing.
void UseLogFolder(IHttpClient& client, const std::string& folder);
// Deletes the folders of the twelve periods before the five that precede
// the withholding month.
void CleanNetworkLogs();

std::string RequestSource();
// The token of the declaration-password login, or of the identity when it
// holds the current agent (always for identityCode).
std::string ServiceLoginToken(const std::string& code, const char* identityCode);
bool IdentityHoldsAgent();

// SSL for an https address and the platform's proxy.
void ApplySSL(IHttpClient& client, const std::string& address);
void ApplyProxy(IHttpClient& client);
// Init's common tail: open, the deletion of exchange files, the extra header.
bool OpenClient(IHttpClient& client, bool extraHeader);

// Sleeps in short slices, moving the shared progress view on by a step each
// whole second when advance is wanted; 0 ms or less returns at once.
void WaitWithProgress(int ms, bool advance);

// The host-wide shared values that travel with every post.
void PublishShared(const std::string& name, const std::string& value);
void RemoveShared(const std::string& name);

// After a synchronous post: a token error becomes the error and, unless the
// request says IgnoreToken=true, the question whether to log in again.
void CheckTokenError(INetInfo* request, IErrorInfo* error);
bool IsTokenError(const std::string& code);

// The decimal text as a number; raises for any other text.
int ParsedInt(const std::string& text);

// Trace helper: "[" name "]" text, logged and stored as error -1.
void StoreException(IErrorInfo* error, const char* traceName, const std::exception& e);

}  // namespace kv
