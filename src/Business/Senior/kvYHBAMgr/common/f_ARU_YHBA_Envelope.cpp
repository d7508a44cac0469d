#include "f_ARU_YHBA_Envelope.h"

#include "f_Base64.h"
#include "f_JsonLimit.h"
#include "f_NetMgrIntf.h"
#include "f_OfficeHeldRequests.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

IPtr<IKjywrInfo> CurrentAgent() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("未获取到扣缴义务人信息。");
    return agent;
}

}  // namespace

TYHBAPeriod MonthPeriod(const std::string& sdyf) {
    if (!IsPeriod(sdyf)) throw EConvertError(Format("所属期[%s]不是有效的月份。", {sdyf}));
    IPtr<IBaseFuncs> funcs = GetGlobalBaseFuncs();
    return {IsoDate(funcs->MonthFirstDay(sdyf)), IsoDate(funcs->MonthLastDay(sdyf))};
}

json YHBAFilingEnvelope(const TYHBAEnvelope& envelope, const json& body) {
    return YHBAFilingEnvelopeOfText(envelope, body.dump());
}

json YHBAFilingEnvelopeOfText(const TYHBAEnvelope& envelope, const std::string& bodyText) {
    const TYHBAFilingKindInfo& kind = YHBAFilingKind(envelope.Kind);
    IPtr<IKjywrInfo> agent = CurrentAgent();
    json request = {{"yblsh", envelope.YBLSH},
                    {"djxh", agent->GetDJXH()},
                    {"nsrsbh", agent->GetKJYWRBM()},
                    {"sblx", envelope.SBLX},
                    {"ywlxDm", kind.YWLXDM},
                    {"ywbw", EncodeBase64(bodyText)},
                    {"swjgDm", agent->GetZGSWJG()}};
    if (*kind.BBLB) request["bblb"] = kind.BBLB;
    if (kind.SendsPeriod) {
        if (envelope.Period.First.empty() || envelope.Period.Last.empty())
            throw Exception("申报报文缺少所属期起止日期。");
        request["qsrq"] = envelope.Period.First;
        request["zzrq"] = envelope.Period.Last;
    }
    return request;
}

std::string YHBAFilingRequestOfText(const TYHBAEnvelope& envelope, const std::string& bodyText) {
    const json request = YHBAFilingEnvelopeOfText(envelope, std::string());
    std::string text;
    text.reserve(request.dump().size() + 4 * ((bodyText.size() + 2) / 3));
    // Member by member as the compact dump writes them, in its order.
    text += '{';
    for (auto it = request.begin(); it != request.end(); ++it) {
        if (it != request.begin()) text += ',';
        text += json(it.key()).dump();
        text += ':';
        if (it.key() == "ywbw") {
            text += '"';
            AppendBase64(bodyText, text);
            text += '"';
        } else {
            text += it->dump();
        }
    }
    text += '}';
    return text;
}

json YHBAFeedbackRequest(TYHBAFilingKind kind, const std::string& yblsh) {
    const TYHBAFilingKindInfo& info = YHBAFilingKind(kind);
    json request = {{"yblsh", yblsh}, {"ywlxDm", info.YWLXDM}};
    if (*info.BBLB) {
        request["djxh"] = CurrentAgent()->GetDJXH();
        request["bblb"] = info.BBLB;
    }
    return request;
}

namespace {

// The channel's request of the filing; nil when the channel has none (its
// reason in error).
IPtr<INetInfo> FilingRequest(INetManager& cloud, IErrorInfo& error) {
    IPtr<INetInfo> info = cloud.NewNetInfo(kYHBAFilingCode);
    if (!info) error.Assign(cloud.GetErrorInfo().get());
    return info;
}

// The serial number the request carries.
std::string RequestSerial(const std::string& request) {
    constexpr std::string_view key = "\"yblsh\":\"";
    const size_t at = request.find(key);
    if (at == std::string::npos) return {};
    const size_t from = at + key.size(), to = request.find('"', from);
    return to == std::string::npos ? std::string() : request.substr(from, to - from);
}

TYHBASending Post(INetManager& cloud, INetInfo& info, IErrorInfo& error) {
    if (cloud.HttpPost(&info) == 0) return TYHBASending::Sent;
    if (RefusedAsHeldSerial(info.GetRespText(), RequestSerial(info.GetReqText()))) {
        LogError("备案请求的流水号税务机关已收到，等待其反馈：" + cloud.GetErrorInfo()->GetErrorMsg());
        error.Clear();
        return TYHBASending::Sent;
    }
    error.Assign(cloud.GetErrorInfo().get());
    // The channel marks a request that never left it; any answer that came
    // back is the tax authority's refusal.
    const bool neverLeft =
        SameText(GetGlobalBaseFuncs()->GetParamValue(info.GetParamText(), "NETERROR"), "BUSINESS");
    if (neverLeft || !info.GetRespText().empty()) return TYHBASending::Refused;
    const std::string why = error.GetErrorMsg();
    error.SetError(1, std::string(kYHBAUnansweredText) + (why.empty() ? "" : "（" + why + "）"));
    LogError("备案请求未收到应答：" + why);
    return TYHBASending::Unanswered;
}

}  // namespace

TYHBASending SendYHBAFiling(const std::string& request, IErrorInfo& error) {
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    IPtr<INetInfo> info = FilingRequest(*cloud, error);
    if (!info) return TYHBASending::Refused;
    info->SetReqText(request);
    return Post(*cloud, *info, error);
}

TYHBASending SendYHBAFiling(std::string&& request, IErrorInfo& error) {
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    IPtr<INetInfo> info = FilingRequest(*cloud, error);
    if (!info) return TYHBASending::Refused;
    info->SetReqText(request);
    std::string().swap(request);
    return Post(*cloud, *info, error);
}

TYHBAAnswer ReadYHBAAnswer(std::string_view text) {
    TYHBAAnswer answer;
    const json j = ParseJsonLimited(text);
    if (!j.is_object()) return answer;
    answer.Code = JsonText(j, "errorCode");
    answer.Message = JsonText(j, "errorMessage");
    const auto data = j.find("data");
    if (data != j.end() && data->is_object()) answer.Number = JsonText(*data, "babh");
    if (answer.Code == "10042") answer.Kind = TYHBAAnswerKind::Pending;
    else if (answer.Code == "10043") answer.Kind = TYHBAAnswerKind::Refused;
    else answer.Kind = answer.Number.empty() ? TYHBAAnswerKind::NumberMissing : TYHBAAnswerKind::Accepted;
    return answer;
}

bool YHBAStillBeingWorkedIn(const std::string& refusal, TDateTime sent) {
    return SaysHoldsNone(refusal) && OfficeMayStillBeWorking(sent);
}

std::string YHBAAnswerText(const TYHBAAnswer& answer) {
    switch (answer.Kind) {
        case TYHBAAnswerKind::Pending: return kYHBAPendingText;
        case TYHBAAnswerKind::Refused: return answer.Message;
        case TYHBAAnswerKind::Accepted: return kYHBAAcceptedText;
        case TYHBAAnswerKind::NumberMissing: return kYHBANumberMissingText;
        case TYHBAAnswerKind::Unreadable: break;
    }
    return kYHBAUnreadableText;
}

}  // namespace kv
