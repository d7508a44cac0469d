// What every preferential-treatment filing sends and reads: the filing
// envelope (NO007) around a kind's body, the feedback request (NO008) and
// the reading of the tax authority's answer.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "f_ARU_YHBA_FilingKinds.h"
#include "f_CommonIntf.h"

namespace kv {

// First and last day of a period, "yyyy-mm-dd".
struct TYHBAPeriod {
    std::string First, Last;
};
// The bounds of a "yyyymm" month; raises for a text that is no month.
TYHBAPeriod MonthPeriod(const std::string& sdyf);

struct TYHBAEnvelope {
    TYHBAFilingKind Kind = TYHBAFilingKind::DYBA_FSSGS;
    // The head's serial number of this request (its YBLSH).
    std::string YBLSH;
    std::string SBLX = "0";
    // Sent by the kinds that name a period.
    TYHBAPeriod Period;
};

// The filing request of the current withholding agent: every value a
// string; ywbw the Base64 of the body's compact JSON text in UTF-8 (a name
// outside the 8-bit code page survives). Raises when there is no agent or a
// kind that names a period has none.
nlohmann::json YHBAFilingEnvelope(const TYHBAEnvelope& envelope, const nlohmann::json& body);
// The same around a body already written as compact JSON text (UTF-8):
// a large body need not be held as a JSON tree.
nlohmann::json YHBAFilingEnvelopeOfText(const TYHBAEnvelope& envelope, const std::string& bodyText);
// That envelope's compact JSON text, the Base64 written straight into it:
// a large body is not held again as a text of its own and a tree.
std::string YHBAFilingRequestOfText(const TYHBAEnvelope& envelope, const std::string& bodyText);
// The feedback request of a filing: yblsh and ywlxDm, and for the kinds
// that send bblb also djxh and bblb.
nlohmann::json YHBAFeedbackRequest(TYHBAFilingKind kind, const std::string& yblsh);

// ---- the sending -------------------------------------------------------------

// How a filing request went. A filing whose answer never came may be kept
// by the tax authority: its head stays sent under the serial number of
// that request, and only the feedback of that serial (NO008) may free it.
enum class TYHBASending {
    Sent,        // the tax authority took it
    Refused,     // it never left, or the tax authority refused it: nothing is kept there
    Unanswered,  // it left and no answer came back
};

inline constexpr const char* kYHBAUnansweredText =
    "备案请求已发送，但未收到局端应答，备案结果未知，请稍后获取反馈，勿重复申报。";

// What a filing still waiting for its feedback is refused with.
inline constexpr const char* kYHBAAwaitingFeedbackText = "该备案已发送，正在等待局端反馈，请先获取反馈，勿重复申报。";

// The error information as it is when made, put back when it goes: what
// is stored after a failed sending does not replace the reason of it.
class TYHBAKeptError {
public:
    explicit TYHBAKeptError(IErrorInfo& error) : error_(error), kept_(NewModuleErrorInfo()) { kept_->Assign(&error); }
    ~TYHBAKeptError() { error_.Assign(kept_.get()); }
    TYHBAKeptError(const TYHBAKeptError&) = delete;
    TYHBAKeptError& operator=(const TYHBAKeptError&) = delete;

private:
    IErrorInfo& error_;
    IPtr<IErrorInfo> kept_;
};

// Posts the filing request (NO007) through the cloud channel; a failure
// leaves its reason in error (for an unanswered one kYHBAUnansweredText
// with the channel's reason). A refusal of the request's own serial as one
// already had is Sent: the office holds this very filing (the request
// reached it twice).
TYHBASending SendYHBAFiling(const std::string& request, IErrorInfo& error);
// The same, the request handed over: its text goes once the channel holds
// its own copy.
TYHBASending SendYHBAFiling(std::string&& request, IErrorInfo& error);

// ---- the answer -------------------------------------------------------------

enum class TYHBAAnswerKind {
    Pending,        // "10042": the tax authority is still processing it
    Refused,        // "10043": the filing failed, the reason in Message
    Accepted,       // any other code with a filing number
    NumberMissing,  // any other code without a filing number
    Unreadable,     // no JSON object
};

struct TYHBAAnswer {
    TYHBAAnswerKind Kind = TYHBAAnswerKind::Unreadable;
    std::string Code, Message;
    // data.babh: the filing number the tax authority gave.
    std::string Number;
};

TYHBAAnswer ReadYHBAAnswer(std::string_view text);

// A feedback request refused because the office holds nothing of the serial
// ("未查询到"), while it may still be working in the filing sent at that
// time: no answer yet, the head keeps waiting.
bool YHBAStillBeingWorkedIn(const std::string& refusal, TDateTime sent);

inline constexpr const char* kYHBAPendingText = "局端正在处理中。";
inline constexpr const char* kYHBANumberMissingText = "反馈报文异常：备案编号丢失。";
inline constexpr const char* kYHBAAcceptedText = "申报成功。";
inline constexpr const char* kYHBAUnreadableText = "反馈报文异常，请重试或联系主管税务机关。";

// The line a feedback reports for the answer: the refusal's reason, else
// the text of its kind.
std::string YHBAAnswerText(const TYHBAAnswer& answer);

}  // namespace kv
