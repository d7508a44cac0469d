#include "AssessmentAnswer.h"

#include <set>

#include "f_JsonLimit.h"
#include "f_SysUtils.h"

namespace kvhost::assessment {
namespace {

using nlohmann::json;
using kv::Currency;

const Currency kWholeShare = Currency(100);

// The member as a whole number; false when missing or not one.
bool WholeNumber(const json& object, const char* key, int32_t& out) {
    int64_t v = 0;
    if (!kv::TryStrToInt64(kv::Trim(kv::JsonText(object, key)), v) || v < INT32_MIN || v > INT32_MAX) return false;
    out = int32_t(v);
    return true;
}

// The member as an amount, an empty or missing one 0; false when it is no
// number or lies outside [low, high].
bool Amount(const json& object, const char* key, Currency low, Currency high, Currency& out) {
    const std::string text = kv::Trim(kv::JsonText(object, key));
    if (text.empty()) return out = Currency(), true;
    return Currency::TryParse(text, out) && out >= low && out <= high;
}

std::string Member(const char* key) { return std::string("成员") + key + "缺失或无效"; }

std::string ReadEnterprise(const json& data, TAssessment& out) {
    if (!WholeNumber(data, "jsbs", out.JSBS)) return Member("jsbs");
    if (!WholeNumber(data, "qylx", out.QYLX)) return Member("qylx");
    if (!WholeNumber(data, "jbzsbz", out.HalfLevyFlag)) return Member("jbzsbz");
    out.NSQXDM = kv::Trim(kv::JsonText(data, "nsqxDm"));
    if (out.NSQXDM.empty()) return Member("nsqxDm");
    if (!Amount(data, "yssdl", Currency(), Currency(1), out.YSSDL)) return "应税所得率yssdl应为0至1之间的数";
    if (!Amount(data, "yynssde", Currency(), Currency(INT64_C(100000000000)), out.YYNSSDE))
        return "应纳税所得额yynssde应为不小于0的数";
    const std::string equity = kv::JsonText(data, "yxqyxtzbz");
    if (equity != "Y" && equity != "N") return "权益性投资标志yxqyxtzbz应为Y或N";
    out.ValidEquity = equity == "Y";
    return {};
}

std::string ReadInvestors(const json& data, std::vector<TInvestor>& out) {
    const auto list = data.find("tzzxxList");
    if (list == data.end() || !list->is_array() || list->empty()) return "没有投资者";
    std::set<std::string> ids;
    Currency total;
    for (const json& e : *list) {
        TInvestor t;
        t.XM = kv::Trim(kv::JsonText(e, "xm"));
        t.ZZLX = kv::Trim(kv::JsonText(e, "zjlxDm"));
        t.ZZHM = kv::Trim(kv::JsonText(e, "zjhm"));
        const std::string who = "投资者【" + t.XM + "】";
        if (t.ZZLX.empty() || t.ZZHM.empty()) return who + "缺少证件类型或证件号码";
        if (!ids.insert(t.ZZLX + "|" + t.ZZHM).second) return who + "重复";
        if (!Amount(e, "fpbl", Currency(), kWholeShare, t.FPBL) || t.FPBL.IsZero())
            return who + "的分配比例应大于0且不超过100";
        total += t.FPBL;
        out.push_back(std::move(t));
    }
    if (total != kWholeShare) return "投资者的分配比例合计为" + total.ToShortString() + "%，应为100%";
    return {};
}

}  // namespace

std::string AssessmentRequest(const std::string& from, const std::string& to) {
    return json{{"skssqq", from}, {"skssqz", to}}.dump();
}

TAnswer ReadAssessmentAnswer(const std::string& text, TAssessment& out, std::string& fault) {
    out = TAssessment();
    const json answer = kv::ParseJsonLimited(text);
    const auto data = answer.is_object() ? answer.find("data") : answer.end();
    if (!answer.is_object() || data == answer.end()) fault = "应答中没有data";
    else if (data->is_null()) return TAnswer::None;
    else if (!data->is_object()) fault = "data应为JSON对象";
    else if (fault = ReadEnterprise(*data, out); fault.empty()) fault = ReadInvestors(*data, out.Investors);
    if (fault.empty()) return TAnswer::Assessment;
    out = TAssessment();
    return TAnswer::Faulty;
}

}  // namespace kvhost::assessment
