#include "TaxSimStaff.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <set>

namespace taxsim {
namespace {

// {"persons": {type "|" number: person}, "seq": n, "tokens": [...],
//  "refuse": {...}, "limit": bool, "zrrdah": {...}, "sfyzzt": {...},
//  "yhkyzzt": {...}} in TAgent::Data.
json& Registry(TAgent& agent) {
    json& r = agent.Data["staff"];
    if (!r.is_object()) r = {{"persons", json::object()}, {"seq", 0}, {"tokens", json::array()}};
    for (const char* k : {"refuse", "zrrdah", "sfyzzt", "yhkyzzt"})
        if (!r.contains(k)) r[k] = json::object();
    return r;
}

std::string Str(const json& j, const char* key) {
    if (!j.is_object() || !j.contains(key)) return {};
    const json& v = j[key];
    return v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
}

std::string Key(const std::string& type, const std::string& number) { return type + "|" + number; }

const std::set<std::string>& KnownTypes() {
    static const std::set<std::string> s{"201", "227", "210", "213", "237", "238", "208", "233",
                                         "299", "239", "240", "241", "291"};
    return s;
}
bool Verified(const std::string& type) {
    static const std::set<std::string> s{"201", "227", "210", "213", "237", "238", "233"};
    return s.count(type) > 0;
}

bool IsDate(const std::string& s) {
    if (s.empty()) return true;
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    const int m = std::stoi(s.substr(5, 2)), d = std::stoi(s.substr(8, 2));
    return m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

// Milliseconds since 1970 of a date "yyyy-MM-dd" at midnight, China time.
json Millis(const std::string& date) {
    if (date.empty()) return nullptr;
    std::tm t{};
    t.tm_year = std::stoi(date.substr(0, 4)) - 1900;
    t.tm_mon = std::stoi(date.substr(5, 2)) - 1;
    t.tm_mday = std::stoi(date.substr(8, 2));
    return (int64_t(timegm(&t)) - 8 * 3600) * 1000;
}

constexpr const char* kTopKeys[] = {"kjywrdjxh", "kjywrmc", "kjywrnsrsbh", "bmbh", "nsrlxDm"};
constexpr const char* kPersonKeys[] = {
    "djxh", "nsrsbh", "zrrdah", "zwxm", "ywxm", "sfzjlxDm", "sfzjhm", "gjhdqszDm", "csrq", "csdgjhdqszDm", "xbDm",
    "zyDm", "xlDm", "hjszdsjxzqhszDm", "hjszddsxzqhszDm", "hjszdqxxzqhszDm", "hjszdjdxzDm", "hjszdxxdz",
    "jzdsjxzqhszDm", "jzddsxzqhszDm", "jzdqxxzqhszDm", "jzdjdxzDm", "jzdxxdz", "sjhm", "lxfslxDm", "lxfs", "cjbz",
    "cjzjhm", "lsbz", "lszjhm", "glbz", "khhsfxzqhszdm", "khyhDm", "yhzh", "rzsgcylxDm", "rzndjyqxDm", "rzsgrq",
    "lzrq", "gszbgbze", "grtzgbe", "tzbl", "sfjnwzsgr", "jwnsrsbh", "lxdsjxzqhszDm", "lxddsxzqhszDm",
    "lxdqxxzqhszDm", "lxdjdxzDm", "lxdxxdz", "scrjsj", "bnrjsj", "rzqx", "yjljsj", "jnzw", "jwzw", "zfd",
    "jwzfggbdq", "bz", "fddbrxm", "jbrxm", "dljgmc", "dljgjbrxm", "dljgjbrzyzjhm", "dlsbrq", "tbrq", "slrDm",
    "slrq", "slswjgDm", "jyqdDm", "sfkcjcfy"};
constexpr const char* kDateKeys[] = {"csrq", "rzsgrq", "lzrq", "scrjsj", "yjljsj", "dlsbrq", "tbrq", "slrq"};

std::string PersonFault(const json& p, size_t i) {
    const std::string at = "ryxxLb[" + std::to_string(i) + "]";
    if (!p.is_object()) return at + "应为JSON对象。";
    for (const char* k : kPersonKeys)
        if (!p.contains(k) || !p[k].is_string()) return at + "缺少文本字段" + k + "。";
    for (const char* k : {"fzzjxxList", "sssyDmList"})
        if (!p.contains(k) || !p[k].is_array()) return at + "缺少数组字段" + k + "。";
    for (const char* k : kDateKeys)
        if (!IsDate(Str(p, k))) return at + "的" + k + "【" + Str(p, k) + "】不是yyyy-MM-dd格式的日期。";
    if (!KnownTypes().count(Str(p, "sfzjlxDm"))) return at + "的证件类型代码【" + Str(p, "sfzjlxDm") + "】不存在。";
    for (const json& f : p["fzzjxxList"]) {
        if (!f.is_object() || !f.contains("sfzjlxDm") || !f.contains("sfzjhm")) return at + "的fzzjxxList格式不正确。";
        const std::string t = Str(f, "sfzjlxDm");
        if (!t.empty() && !KnownTypes().count(t)) return at + "的其他证件类型代码【" + t + "】不存在。";
    }
    return {};
}

std::string SubmissionFault(const TRequest& r) {
    for (unsigned char c : r.RawBody)
        if (c >= 0x80) return "请求报文应为纯ASCII文本（非ASCII字符须转义）。";
    const json& b = r.Body;
    if (!b.is_object()) return "请求报文应为JSON对象。";
    for (const char* k : kTopKeys)
        if (!b.contains(k) || !b[k].is_string()) return std::string("请求缺少文本字段") + k + "。";
    if (Str(b, "kjywrdjxh") != r.Djxh) return "扣缴义务人登记序号【" + Str(b, "kjywrdjxh") + "】与登录的扣缴义务人不一致。";
    if (Str(b, "nsrlxDm") != "1") return "纳税人类型代码nsrlxDm应为\"1\"。";
    if (!b.contains("ryxxLb") || !b["ryxxLb"].is_array()) return "请求缺少数组字段ryxxLb。";
    if (b["ryxxLb"].empty() || b["ryxxLb"].size() > 50) return "每次报送人员应为1至50人。";
    for (size_t i = 0; i < b["ryxxLb"].size(); ++i)
        if (std::string f = PersonFault(b["ryxxLb"][i], i); !f.empty()) return f;
    return {};
}

// The person as the registry keeps it: the download's field names.
json RegistryPerson(const json& p, json old) {
    if (!old.is_object()) old = json::object();
    static const std::pair<const char*, const char*> kRenamed[] = {
        {"gjhdqszDm", "gj"},          {"hjszdsjxzqhszDm", "hjdsjxzqhszDm"}, {"hjszddsxzqhszDm", "hjddsxzqhszDm"},
        {"hjszdqxxzqhszDm", "hjdqxxzqhszDm"}, {"hjszdjdxzDm", "hjdjdxzDm"},   {"hjszdxxdz", "hjdxxdz"},
        {"khyhDm", "yhhbDm"},         {"csdgjhdqszDm", "csd"}};
    for (auto it = p.begin(); it != p.end(); ++it) {
        if (!it->is_string()) continue;
        std::string key = it.key();
        // The numbers the peer gave stay when the client sends none.
        if ((key == "zrrdah" || key == "nsrsbh") && it->get<std::string>().empty()) continue;
        for (const auto& [from, to] : kRenamed)
            if (key == from) key = to;
        old[key] = *it;
    }
    for (const char* k : {"csrq", "rzsgrq", "lzrq", "scrjsj", "yjljsj"}) old[k] = Millis(Str(p, k));
    old["sgqxq"] = old["rzsgrq"];
    old["sgqxz"] = old["lzrq"];
    std::string sssy;
    for (const json& s : p["sssyDmList"]) sssy += (sssy.empty() ? "" : ",") + (s.is_string() ? s.get<std::string>() : "");
    old["sssydm"] = sssy;
    return old;
}

std::string Take(json& script, const std::string& key) {
    if (!script.contains(key)) return {};
    std::string v = Str(script, key.c_str());
    return v;
}

json Submit(const TRequest& r, TAgent& agent) {
    if (const std::string f = SubmissionFault(r); !f.empty()) return Failure(kStaffBadRequest, f);
    json& reg = Registry(agent);
    if (reg.value("limit", false)) return Failure(kStaffLimitCode, "该单位报送失败次数已超过系统允许的上限。");
    json data = json::array();
    for (const json& p : r.Body["ryxxLb"]) {
        const std::string type = Str(p, "sfzjlxDm"), number = Str(p, "sfzjhm");
        const std::string key = Key(type, number);
        json& persons = reg["persons"];
        json* known = persons.contains(key) ? &persons[key] : nullptr;
        json result = {{"sfzjlxDm", type}, {"sfzjhm", number}, {"zrrdah", ""}, {"nsrsbh", ""},
                       {"sfyzzt", ""},     {"yhkyzzt", ""},    {"btgyy", ""},  {"message", ""}};
        std::string refusal = Take(reg["refuse"], number);
        const std::string name = Str(p, "zwxm") + "|" + Str(p, "ywxm");
        if (refusal.empty() && known && known->value("accepted", false) &&
            Str(*known, "zwxm") + "|" + Str(*known, "ywxm") != name)
            refusal = kStaffOtherName;
        if (!refusal.empty()) {
            result["code"] = refusal;
            result["message"] = refusal == kStaffOtherName ? "已存在相同证件号码但姓名不同的自然人。" : "自然人信息校验不通过。";
            data.push_back(result);
            continue;
        }
        json person = RegistryPerson(p, known ? *known : json());
        std::string zrrdah = Str(person, "zrrdah");
        if (const std::string scripted = Take(reg["zrrdah"], number); !scripted.empty()) {
            zrrdah = scripted;
            reg["zrrdah"].erase(number);
        }
        if (zrrdah.empty() || !known || !known->value("accepted", false)) {
            if (zrrdah.empty()) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "1%018d", reg["seq"].get<int>() + 1);
                zrrdah = buf;
            }
            reg["seq"] = reg["seq"].get<int>() + 1;
        }
        person["zrrdah"] = zrrdah;
        if (Str(person, "nsrsbh").empty()) person["nsrsbh"] = type == "201" ? number : "9" + zrrdah.substr(1);
        std::string sfyzzt = Take(reg["sfyzzt"], number);
        if (sfyzzt.empty()) sfyzzt = Verified(type) ? "1" : "0";
        person["sfyzzt"] = sfyzzt;
        std::string yhkyzzt;
        if (!Str(p, "yhzh").empty()) {
            yhkyzzt = Take(reg["yhkyzzt"], number);
            if (yhkyzzt.empty()) yhkyzzt = "1";
        }
        person["yhkyzzt"] = yhkyzzt;
        person["accepted"] = true;
        persons[key] = person;
        result.update({{"code", "SUCCESS"}, {"zrrdah", zrrdah}, {"nsrsbh", Str(person, "nsrsbh")}, {"sfyzzt", sfyzzt},
                       {"yhkyzzt", yhkyzzt}, {"btgyy", yhkyzzt == "2" ? "银行账号与户名不符。" : ""}});
        data.push_back(result);
    }
    json answer = Success();
    answer["data"] = data;
    return answer;
}

json* ByZrrdah(TAgent& agent, const std::string& zrrdah) {
    for (auto& [key, p] : Registry(agent)["persons"].items())
        if (Str(p, "zrrdah") == zrrdah) return &p;
    return nullptr;
}

// A file number of a request: a text, or a JSON number written out.
bool FileNumber(const json& v, std::string& out) {
    if (v.is_string()) out = v.get<std::string>();
    else if (v.is_number_unsigned() || v.is_number_integer()) out = v.dump();
    else return false;
    return true;
}

json Identity(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (Str(b, "djxh") != r.Djxh) return Failure(kStaffBadRequest, "djxh与登录的扣缴义务人不一致。");
    if (!b.contains("zrrdahs") || !b["zrrdahs"].is_array() || b["zrrdahs"].size() > 50)
        return Failure(kStaffBadRequest, "zrrdahs应为不超过50个档案号的数组。");
    json data = json::array();
    for (const json& v : b["zrrdahs"]) {
        std::string zrrdah;
        if (!FileNumber(v, zrrdah)) return Failure(kStaffBadRequest, "zrrdahs中的档案号格式不正确。");
        json* p = ByZrrdah(agent, zrrdah);
        if (p) data.push_back({{"zrrdah", zrrdah}, {"sfyzzt", Str(*p, "sfyzzt")}});
    }
    json answer = Success();
    answer["data"] = data;
    return answer;
}

json Bank(const TRequest& r, TAgent& agent) {
    if (!r.Body.is_array() || r.Body.size() > 50) return Failure(kStaffBadRequest, "请求应为不超过50人的JSON数组。");
    json data = json::array();
    for (const json& e : r.Body) {
        if (!e.is_object() || !e.contains("zrrdah") || !e.contains("yhzh") || !e["yhzh"].is_string())
            return Failure(kStaffBadRequest, "每人应有zrrdah和yhzh。");
        std::string zrrdah;
        FileNumber(e["zrrdah"], zrrdah);
        // A person whose account the peer does not hold is not answered.
        json* p = ByZrrdah(agent, zrrdah);
        if (p && !Str(*p, "yhzh").empty()) data.push_back({{"zrrdah", zrrdah}, {"yhkyzzt", Str(*p, "yhkyzzt")}});
    }
    json answer = Success();
    answer["data"] = data;
    return answer;
}

json Lookup(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    const std::string type = Str(b, "sfzjlxdm"), number = Str(b, "sfzjhm"), nsrsbh = Str(b, "nsrsbh");
    for (auto& [key, p] : Registry(agent)["persons"].items()) {
        const bool match = !number.empty() ? Str(p, "sfzjlxDm") == type && Str(p, "sfzjhm") == number
                                           : !nsrsbh.empty() && Str(p, "nsrsbh") == nsrsbh;
        if (!match) continue;
        json answer = Success();
        answer["data"] = {{"sfzjlxdm", Str(p, "sfzjlxDm")}, {"zrrdah", Str(p, "zrrdah")}, {"sfzjhm", Str(p, "sfzjhm")},
                          {"xm", Str(p, "zwxm")},           {"gjhdqdm", Str(p, "gj")},      {"xb", Str(p, "xbDm")},
                          {"csrq", ""},                     {"scrjsj", ""},                 {"yjljsj", ""},
                          {"csd", Str(p, "csd")}};
        return answer;
    }
    return Failure(kStaffUnknownPerson, "未查询到该自然人的登记信息。");
}

json Search(const TRequest& r, TAgent& agent) {
    json* p = ByZrrdah(agent, Str(r.Body, "zrrdah"));
    json answer = Success();
    if (r.Body.contains("bmbh")) {
        answer["data"] = p ? json{{"xm", Str(*p, "zwxm")}} : json();
        return answer;
    }
    json list = json::array();
    if (p) list.push_back({{"jybz", Str(*p, "sfyzzt") == "1" ? "1" : "0"}, {"sfzjlxDm", Str(*p, "sfzjlxDm")},
                           {"sfzjhm", Str(*p, "sfzjhm")}, {"xm", Str(*p, "zwxm")}});
    if (p && p->contains("otherIds"))
        for (const json& o : (*p)["otherIds"])
            list.push_back({{"jybz", Str(o, "jybz")}, {"sfzjlxDm", Str(o, "sfzjlxDm")}, {"sfzjhm", Str(o, "sfzjhm")},
                            {"xm", Str(o, "xm")}});
    answer["data"] = list;
    return answer;
}

json Merged(const TRequest& r, TAgent& agent) {
    const std::string zrrdah = Str(r.Body, "zrrdah");
    json& reg = Registry(agent);
    json merged = reg.contains("merged") ? reg["merged"] : json::object();
    std::string main = zrrdah;
    for (auto& [m, list] : merged.items())
        for (const json& n : list)
            if (n == zrrdah) main = m;
    json* p = ByZrrdah(agent, main);
    if (!p) return Failure(kStaffUnknownPerson, "未查询到该自然人的档案信息。");
    json zjxx = json::array();
    zjxx.push_back({{"sfzjlxDm", Str(*p, "sfzjlxDm")}, {"sfzjhm", Str(*p, "sfzjhm")}, {"xm", Str(*p, "zwxm")},
                    {"gjhdqszDm", Str(*p, "gj")}, {"nsrsbh", Str(*p, "nsrsbh")},
                    {"jybz", Str(*p, "sfyzzt") == "1" ? "1" : "0"}, {"csrq", ""}});
    if (p->contains("otherIds"))
        for (const json& o : (*p)["otherIds"]) zjxx.push_back(o);
    json answer = Success();
    answer["data"] = {{"zrrdah", main}, {"bdxxlb", merged.contains(main) ? merged[main] : json::array()}, {"zjxxlb", zjxx}};
    return answer;
}

json Unmerge(const TRequest& r, TAgent& agent) {
    if (Str(r.Body, "zrrdah").empty()) return Failure(kStaffBadRequest, "缺少zrrdah。");
    json& reg = Registry(agent);
    if (reg.contains("merged"))
        for (auto& [m, list] : reg["merged"].items())
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i] == Str(r.Body, "zrrdah")) list.erase(i--);
    return Success();
}

json Token(const TRequest& r, TAgent& agent) {
    for (const char* k : {"code", "zrrdah", "bmbh"})
        if (!r.Body.contains(k) || !r.Body[k].is_string()) return Failure(kStaffBadRequest, std::string("缺少文本字段") + k + "。");
    json& reg = Registry(agent);
    // A code sent by NP012 is asked for once.
    if (reg.contains("smsCode")) {
        const bool same = Str(r.Body, "code") == Str(reg, "smsCode");
        reg.erase("smsCode");
        if (!same) return Failure(kStaffBadRequest, "手机验证码不正确或已失效，请重新获取。");
    }
    json list = json::array();
    for (auto& [key, p] : reg["persons"].items())
        if (p.value("accepted", false)) list.push_back({{"zrrdah", Str(p, "zrrdah")}});
    json answer = Success();
    if (list.empty()) {
        answer["data"] = "";
        answer["errorMessage"] = "未查询到该单位报送过的人员信息。";
        return answer;
    }
    const std::string token = "T" + std::to_string(reg["tokens"].size() + 1) + "-" + r.Djxh;
    reg["tokens"].push_back(token);
    answer["data"] = {{"token", token}, {"zrrJbxxList", list}};
    return answer;
}

// The state of the agent's staff download function, "02" (open) unless set.
json FunctionState(const TRequest&, TAgent& agent) {
    json& reg = Registry(agent);
    json answer = Success();
    answer["data"] = {{"gnzt", reg.contains("downloadState") ? Str(reg, "downloadState") : std::string("02")}};
    return answer;
}

// An SMS code to the login's phone: the control's "smsCode", else "000000".
json SendSms(const TRequest& r, TAgent& agent) {
    if (!r.Body.contains("ywlx") || !r.Body["ywlx"].is_string()) return Failure(kStaffBadRequest, "缺少文本字段ywlx。");
    json& reg = Registry(agent);
    reg["smsCode"] = reg.contains("nextSmsCode") ? Str(reg, "nextSmsCode") : std::string("000000");
    json answer = Success();
    answer["data"] = {{"sjhm", "138****0000"}};
    return answer;
}

json Download(const TRequest& r, TAgent& agent) {
    json& reg = Registry(agent);
    const std::string token = Str(r.Body, "token");
    bool known = false;
    for (const json& t : reg["tokens"]) known = known || t == token;
    if (!known) return Failure(kStaffBadRequest, "令牌token无效。");
    if (!r.Body.contains("zrrdahList") || !r.Body["zrrdahList"].is_array() || r.Body["zrrdahList"].size() > 50)
        return Failure(kStaffBadRequest, "zrrdahList应为不超过50个档案号的数组。");
    json data = json::array();
    for (const json& v : r.Body["zrrdahList"]) {
        if (!v.is_string()) return Failure(kStaffBadRequest, "zrrdahList中的档案号应为文本。");
        if (reg.contains("refuseDownload") && reg["refuseDownload"].contains(v.get<std::string>()))
            return Failure(kStaffBadRequest, "人员信息下载失败。");
        json* p = ByZrrdah(agent, v.get<std::string>());
        if (!p) continue;
        json person = *p;
        person.erase("accepted");
        person["type"] = "SUCCESS";
        const std::string s = Str(*p, "sfyzzt");
        person["jybz"] = s == "1" ? "1" : (s == "0" || s == "9") ? "0" : "2";
        data.push_back(person);
    }
    json answer = Success();
    answer["data"] = data;
    return answer;
}

json StaffControl(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = request.contains("djxh") ? 404 : 400;
        return {{"error", request.contains("djxh") ? "没有这个纳税人。" : "缺少djxh。"}};
    }
    json& reg = Registry(*agent);
    if (request.contains("persons")) {
        if (!request["persons"].is_array()) {
            status = 400;
            return {{"error", "persons应为数组。"}};
        }
        for (json p : request["persons"]) {
            if (!p.is_object() || Str(p, "sfzjhm").empty()) {
                status = 400;
                return {{"error", "每个人员应有sfzjlxDm和sfzjhm。"}};
            }
            if (!p.contains("accepted")) p["accepted"] = true;
            if (Str(p, "zrrdah").empty()) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "1%018d", reg["seq"].get<int>() + 1);
                p["zrrdah"] = buf;
                reg["seq"] = reg["seq"].get<int>() + 1;
            }
            reg["persons"][Key(Str(p, "sfzjlxDm"), Str(p, "sfzjhm"))] = p;
        }
    }
    for (const char* k : {"refuse", "zrrdah", "sfyzzt", "yhkyzzt"})
        if (request.contains(k) && request[k].is_object()) reg[k].update(request[k]);
    if (request.contains("limit")) reg["limit"] = request["limit"].is_boolean() && request["limit"].get<bool>();
    if (request.contains("downloadState") && request["downloadState"].is_string())
        reg["downloadState"] = request["downloadState"];
    if (request.contains("smsCode") && request["smsCode"].is_string()) reg["nextSmsCode"] = request["smsCode"];
    if (request.contains("merged")) reg["merged"] = request["merged"];
    if (request.contains("refuseDownload")) {
        reg["refuseDownload"] = json::object();
        for (const json& n : request["refuseDownload"]) reg["refuseDownload"][n.get<std::string>()] = true;
    }
    return reg;
}

}  // namespace

void RegisterStaffHandlers(TSimulator& sim) {
    sim.Register("NP001", Submit);
    sim.Register("NP002", Lookup);
    sim.Register("NP003", Identity);
    sim.Register("NP004", Merged);
    sim.Register("NP005", Search);
    sim.Register("NP007", Token);
    sim.Register("NP008", Download);
    sim.Register("NP009", Unmerge);
    sim.Register("NP010", Bank);
    sim.Register("NP011", FunctionState);
    sim.Register("NP012", SendSms);
    sim.RegisterControl("staff", StaffControl);
}

}  // namespace taxsim
