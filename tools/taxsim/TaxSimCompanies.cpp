#include "TaxSimCompanies.h"

#include <map>

#include "TaxSimDesk.h"
#include <mutex>

namespace taxsim {
namespace {

struct TRegister {
    std::map<std::string, json> units;            // by tax number: an array
    std::map<std::string, std::string> authorities;  // code → name
    int nc002 = 0, qy001 = 0;
};

std::mutex g_mu;
std::map<const TSimulator*, TRegister> g_registers;

TRegister& RegisterOf(const TSimulator& sim) {
    TRegister& r = g_registers[&sim];
    if (r.authorities.empty())
        r.authorities = {{"14403000000", "国家税务总局深圳市税务局"},
                         {"14403040000", "国家税务总局深圳市福田区税务局"},
                         {"14403040100", "国家税务总局深圳市福田区税务局第一税务所"},
                         {"14403050000", "国家税务总局深圳市南山区税务局"},
                         {"14403050100", "国家税务总局深圳市南山区税务局第一税务所"},
                         {"11101050000", "国家税务总局北京市朝阳区税务局"}};
    return r;
}

void LearnAuthorities(TRegister& r, const json& unit) {
    for (const auto& [code, name] : {std::pair<const char*, const char*>{"zgswjg", "zgswjgmc"},
                                     std::pair<const char*, const char*>{"zgswskfjDm", "zgswskfjMc"}}) {
        const std::string c = Text(unit, code), n = Text(unit, name);
        if (!c.empty() && !n.empty()) r.authorities[c] = n;
    }
}

json CodeNames(const TSimulator& sim, const TRequest& req) {
    if (Text(req.Body, "codeType") != "DM_GY_SWJG") return Failure(kBadCodeQuery, "codeType应为DM_GY_SWJG。");
    const auto codes = req.Body.find("codes");
    if (codes == req.Body.end() || !codes->is_array()) return Failure(kBadCodeQuery, "缺少codes。");
    if (codes->size() > kMaxCodesPerQuery) return Failure(kBadCodeQuery, "每次最多查询100个代码。");
    std::lock_guard<std::mutex> g(g_mu);
    TRegister& r = RegisterOf(sim);
    ++r.nc002;
    json data = json::array();
    for (const json& code : *codes) {
        if (!code.is_string()) return Failure(kBadCodeQuery, "代码应为字符串。");
        const auto it = r.authorities.find(code.get<std::string>());
        if (it != r.authorities.end()) data.push_back({{"code", it->first}, {"name", it->second}});
    }
    json answer = Success();
    answer["data"] = data;
    return answer;
}

json Units(const TSimulator& sim, const TRequest& req) {
    const std::string nsrsbh = Text(req.Body, "nsrsbh");
    std::lock_guard<std::mutex> g(g_mu);
    TRegister& r = RegisterOf(sim);
    ++r.qy001;
    const auto it = r.units.find(nsrsbh);
    if (nsrsbh.empty() || it == r.units.end()) return Failure(kUnknownTaxNumber, "该纳税人识别号未在税务机关登记。");
    json answer = Success();
    answer["data"] = it->second;
    return answer;
}

json Control(const TSimulator& sim, const json& request, int& status) {
    std::lock_guard<std::mutex> g(g_mu);
    TRegister& r = RegisterOf(sim);
    if (request.contains("nsrsbh")) {
        const json units = request.value("units", json::array());
        if (!units.is_array()) {
            status = 400;
            return {{"error", "units应为数组。"}};
        }
        r.units[Text(request, "nsrsbh")] = units;
        for (const json& u : units) LearnAuthorities(r, u);
    }
    if (request.contains("authorities") && request["authorities"].is_object())
        for (const auto& [code, name] : request["authorities"].items())
            if (name.is_string()) r.authorities[code] = name.get<std::string>();
    return {{"nc002", r.nc002}, {"qy001", r.qy001}};
}

}  // namespace

void RegisterCompanyHandlers(TSimulator& sim) {
    sim.RegisterWithoutAgent("NC002", [&sim](const TRequest& r, TAgent&) { return CodeNames(sim, r); });
    sim.RegisterWithoutAgent("QY001", [&sim](const TRequest& r, TAgent&) { return Units(sim, r); });
    sim.RegisterControl("companies", [&sim](const json& request, TAgent*, int& status) {
        return Control(sim, request, status);
    });
}

void SeedDemoCompany(TSimulator& sim, const std::string& nsrsbh, const std::string& djxh) {
    json unit = {{"djxh", djxh},          {"nsrmc", "宁波演示科技有限公司"}, {"zgswjg", "13302000000"},
                 {"zgswjgmc", "国家税务总局宁波市税务局"}, {"zgswskfjDm", "13302030100"},
                 {"zgswskfjMc", "国家税务总局宁波市海曙区税务局第一税务所"}, {"kzztdjlxMc", "单位纳税人税务登记"},
                 {"nsrztMc", "正常"}, {"fddbrxm", "周明"}, {"scjydz", "宁波市海曙区演示路1号"},
                 {"lxdh", "0574-87000000"}};
    int status = 200;
    Control(sim, {{"nsrsbh", nsrsbh}, {"units", json::array({unit})}}, status);
}

}  // namespace taxsim
