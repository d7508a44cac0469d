#include "TaxSimInsurance.h"

#include <cstdio>
#include <ctime>
#include <random>
#include <set>
#include <vector>

namespace taxsim {
namespace {

json SxfwSuccess(json data = nullptr) {
    json j = {{"type", "SUCCESS"}, {"code", ""}, {"content", ""}, {"cause", ""}};
    if (!data.is_null()) j["data"] = std::move(data);
    return j;
}

json SxfwFailure(const std::string& code, const std::string& content) {
    return {{"type", "FAIL"}, {"code", code}, {"content", content}, {"cause", ""}};
}

std::string Base64(const std::string& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        for (int s : {18, 12, 6, 0}) out += table[(v >> s) & 63];
    }
    if (const size_t rest = bytes.size() - i; rest > 0) {
        unsigned v = (unsigned char)bytes[i] << 16;
        if (rest == 2) v |= (unsigned char)bytes[i + 1] << 8;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += rest == 2 ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string NewVoucher() {
    static std::mt19937_64 random{std::random_device{}()};
    char text[40];
    std::snprintf(text, sizeof text, "SFPZ%016llx%08llx", (unsigned long long)random(),
                  (unsigned long long)(random() & 0xffffffffULL));
    return text;
}

// The object has exactly the members named, each a text; optional ones may lack.
std::string MemberFault(const json& o, std::initializer_list<const char*> required,
                        std::initializer_list<const char*> optional = {}) {
    if (!o.is_object()) return "报文不是JSON对象。";
    std::set<std::string> known;
    for (const char* k : required) {
        known.insert(k);
        if (!o.contains(k)) return std::string("缺少节点") + k + "。";
        if (!o[k].is_string()) return std::string("节点") + k + "必须是字符串。";
    }
    for (const char* k : optional) {
        known.insert(k);
        if (o.contains(k) && !o[k].is_string()) return std::string("节点") + k + "必须是字符串。";
    }
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!known.count(it.key())) return "未知节点" + it.key() + "。";
    return {};
}

bool ReadDate(const std::string& text, int& y, int& m, int& d) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    y = std::stoi(text.substr(0, 4));
    m = std::stoi(text.substr(5, 2));
    d = std::stoi(text.substr(8, 2));
    return m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

int DaysOf(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// "yyyymm" when the two texts are the first and last day of one month, else empty.
std::string MonthOf(const json& body, const char* from, const char* to) {
    int y1, m1, d1, y2, m2, d2;
    if (!ReadDate(body[from], y1, m1, d1) || !ReadDate(body[to], y2, m2, d2)) return {};
    if (y1 != y2 || m1 != m2 || d1 != 1 || d2 != DaysOf(y2, m2)) return {};
    char month[8];
    std::snprintf(month, sizeof month, "%04d%02d", y1, m1);
    return month;
}

bool IsDateTime(const std::string& t) {
    int y, m, d;
    if (t.size() != 19 || !ReadDate(t.substr(0, 10), y, m, d) || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return false;
    for (size_t i : {11, 12, 14, 15, 17, 18})
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

bool IsAmount(const std::string& t) {
    if (t.empty()) return false;
    size_t i = t[0] == '-' ? 1 : 0, dots = 0, digits = 0;
    for (; i < t.size(); ++i) {
        if (t[i] == '.') ++dots;
        else if (t[i] >= '0' && t[i] <= '9') ++digits;
        else return false;
    }
    return dots <= 1 && digits > 0 && t.back() != '.';
}

json Refusal(json& state, const std::string& code) {
    const json& refuse = state["refuse"];
    if (!refuse.contains(code)) return nullptr;
    return refuse[code];
}

json HandleVoucher(const TRequest& r, TAgent& agent) {
    json& state = InsuranceState(agent);
    if (const json refused = Refusal(state, "NO005"); !refused.is_null())
        return Failure(refused.value("code", kInsuranceRefused), refused.value("message", "身份凭证申请被拒绝。"));
    if (const std::string fault = MemberFault(r.Body, {"yblsh", "djxh", "nsrsbh", "rzfs", "sbmm", "data"}); !fault.empty())
        return Failure(kBadBody, fault);
    const json& b = r.Body;
    if (b["djxh"] != r.Djxh) return Failure(kBadBody, "djxh与请求方不符。");
    if (b["nsrsbh"] != state.value("nsrsbh", "")) return Failure(kBadBody, "nsrsbh与扣缴义务人编码不符。");
    if (b["rzfs"] != "0001") return Failure(kBadBody, "rzfs必须是0001。");
    if (b["sbmm"] != state.value("sbmm", "")) return Failure(kInsuranceRefused, "申报密码错误。");
    if (b["data"] != Base64(r.Djxh)) return Failure(kBadBody, "data不是djxh的Base64。");
    const std::string yblsh = b["yblsh"];
    json& seen = state["yblsh"];
    if (yblsh.empty() || std::find(seen.begin(), seen.end(), yblsh) != seen.end())
        return Failure(kDuplicateYblsh, "流水号重复：" + yblsh);
    seen.push_back(yblsh);
    const std::string voucher = NewVoucher();
    state["vouchers"].push_back(voucher);
    json answer = Success();
    answer["data"] = voucher;
    return answer;
}

// The voucher of the header was issued to this agent.
bool HoldsVoucher(const TRequest& r, json& state) {
    const auto it = r.Headers.find("sxfw-sfpz");
    if (it == r.Headers.end() || it->second.empty()) return false;
    const json& vouchers = state["vouchers"];
    return std::find(vouchers.begin(), vouchers.end(), it->second) != vouchers.end();
}

THandler Download(const std::string& code, const char* kind) {
    return [code, kind](const TRequest& r, TAgent& agent) {
        json& state = InsuranceState(agent);
        if (const json refused = Refusal(state, code); !refused.is_null())
            return SxfwFailure(refused.value("code", kInsuranceRefused), refused.value("message", "请求被拒绝。"));
        if (!HoldsVoucher(r, state)) return SxfwFailure(kInsuranceRefused, "身份凭证无效，请重新获取。");
        if (const std::string fault = MemberFault(r.Body, {"skssqq", "skssqz"}); !fault.empty())
            return SxfwFailure(kBadBody, fault);
        const std::string month = MonthOf(r.Body, "skssqq", "skssqz");
        if (month.empty()) return SxfwFailure(kBadBody, "所属期起止必须是同一月份的首日和末日。");
        const json& nodata = state["nodata"];
        if (std::find(nodata.begin(), nodata.end(), code) != nodata.end()) return SxfwSuccess();
        const json& seeded = state[kind];
        return SxfwSuccess(seeded.contains(month) ? seeded[month] : json::array());
    };
}

std::string ItemFault(const json& item, bool pension) {
    std::string fault =
        pension ? MemberFault(item, {"xm", "gj", "zjlx", "zjhm", "syylzhbh", "bsjym", "sbkcyfq", "sbkcyfz", "ydbf",
                                     "bqkcje"},
                              {"ndbf"})
                : MemberFault(item, {"xm", "gj", "zjlx", "zjhm", "ssyhm", "bdsxrq", "ydbf", "bqkcje"}, {"ndbf"});
    if (!fault.empty()) return fault;
    for (const char* amount : {"ndbf", "ydbf", "bqkcje"})
        if (item.contains(amount) && !IsAmount(item[amount])) return std::string("节点") + amount + "不是金额。";
    int y, m, d;
    static const std::vector<const char*> pensionDates{"sbkcyfq", "sbkcyfz"}, healthDates{"bdsxrq"};
    for (const char* date : pension ? pensionDates : healthDates)
        if (!ReadDate(item[date], y, m, d)) return std::string("节点") + date + "不是日期。";
    if (item["zjlx"] == "") return "证件类型不能为空。";
    return {};
}

THandler Upload(const std::string& code, bool pension) {
    return [code, pension](const TRequest& r, TAgent& agent) {
        json& state = InsuranceState(agent);
        if (const json refused = Refusal(state, code); !refused.is_null())
            return SxfwFailure(refused.value("code", kInsuranceRefused), refused.value("message", "请求被拒绝。"));
        if (!HoldsVoucher(r, state)) return SxfwFailure(kInsuranceRefused, "身份凭证无效，请重新获取。");
        const json& b = r.Body;
        if (!b.is_object() || !b.contains("mxsjx") || !b["mxsjx"].is_array()) return SxfwFailure(kBadBody, "缺少明细mxsjx。");
        json head = b;
        head.erase("mxsjx");
        const std::string fault = pension ? MemberFault(head, {"pzzldm", "tbrsf", "skssqq", "skssqz", "fbscsj"})
                                          : MemberFault(head, {"pzzldm", "skssqq", "skssqz", "fbscsj"});
        if (!fault.empty()) return SxfwFailure(kBadBody, fault);
        if (b["pzzldm"] != "BDA0610135") return SxfwFailure(kBadBody, "凭证种类代码错误。");
        if (pension && b["tbrsf"] != "扣缴义务人") return SxfwFailure(kBadBody, "填报人身份错误。");
        if (MonthOf(b, "skssqq", "skssqz").empty()) return SxfwFailure(kBadBody, "所属期起止必须是同一月份的首日和末日。");
        if (!IsDateTime(b["fbscsj"])) return SxfwFailure(kBadBody, "fbscsj不是时间。");
        for (const json& item : b["mxsjx"])
            if (const std::string f = ItemFault(item, pension); !f.empty()) return SxfwFailure(kBadBody, f);
        state["uploads"][code].push_back(b);
        return SxfwSuccess(json::array());
    };
}

json Control(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = 404;
        return {{"error", "unknown agent"}};
    }
    json& state = InsuranceState(*agent);
    if (!request.contains("nsrsbh") && !request.contains("sbmm") && !request.contains("health") &&
        !request.contains("pension") && !request.contains("refuse") && !request.contains("nodata") &&
        !request.contains("vouchers"))
        return state;
    for (const char* key : {"nsrsbh", "sbmm"})
        if (request.contains(key)) state[key] = request[key];
    for (const char* kind : {"health", "pension"})
        if (request.contains(kind))
            for (auto it = request[kind].begin(); it != request[kind].end(); ++it) state[kind][it.key()] = it.value();
    if (request.contains("refuse")) state["refuse"] = request["refuse"];
    if (request.contains("nodata")) state["nodata"] = request["nodata"];
    if (request.contains("vouchers"))
        for (const json& v : request["vouchers"]) state["vouchers"].push_back(v);
    return state;
}

}  // namespace

json& InsuranceState(TAgent& agent) {
    json& state = agent.Data["insurance"];
    if (!state.is_object()) state = json::object();
    for (const char* list : {"vouchers", "yblsh", "nodata"})
        if (!state.contains(list)) state[list] = json::array();
    for (const char* object : {"health", "pension", "refuse", "uploads"})
        if (!state.contains(object)) state[object] = json::object();
    return state;
}

void RegisterInsuranceHandlers(TSimulator& sim) {
    sim.Register("NO005", HandleVoucher);
    sim.RegisterSxfw(std::string(kInsurancePath) + "NO009", Download("NO009", "health"));
    sim.RegisterSxfw(std::string(kInsurancePath) + "NO010", Download("NO010", "pension"));
    sim.RegisterSxfw(std::string(kInsurancePath) + "J025", Upload("J025", false));
    sim.RegisterSxfw(std::string(kInsurancePath) + "J061", Upload("J061", true));
    sim.RegisterControl("insurance", Control);
}

}  // namespace taxsim
