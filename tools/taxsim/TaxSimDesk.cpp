#include "TaxSimDesk.h"

namespace taxsim {
namespace {

std::string Digits(const std::string& s, size_t n) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    if (d.size() > n) return d.substr(d.size() - n);
    return std::string(n - d.size(), '0') + d;
}

void Merge(json& into, const json& entry, const char* name) {
    const auto it = entry.find(name);
    if (it != entry.end() && it->is_object())
        for (const auto& [k, v] : it->items()) into[k] = v;
}

}  // namespace

json& Desk(TAgent& agent) {
    json& d = agent.Data["ykyj"];
    if (!d.is_object())
        d = {{"returns", json::object()}, {"periods", json::object()}, {"script", json::array()}, {"seq", 0}};
    return d;
}

std::string Text(const json& j, const char* name) {
    const auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string NewSerial(json& desk, char kind, const std::string& skssqq) {
    const int seq = desk["seq"].get<int>() + 1;
    desk["seq"] = seq;
    return std::string(1, kind) + skssqq.substr(0, 4) + skssqq.substr(5, 2) + Digits(desk.value("djxh", ""), 8) +
           Digits(std::to_string(seq), 8);
}

std::string InForce(const json& desk, const std::string& skssqq, const std::string& ywlxDm) {
    const auto p = desk["periods"].find(skssqq);
    if (p == desk["periods"].end()) return {};
    for (auto it = p->rbegin(); it != p->rend(); ++it) {
        const json& filing = desk["returns"][it->get<std::string>()];
        if (Text(filing, "state") == "accepted" && Text(filing, "ywlxDm") == ywlxDm) return it->get<std::string>();
    }
    return {};
}

json* FindFiling(json& desk, const char* key, const std::string& value, std::string& yblsh) {
    if (value.empty()) return nullptr;
    for (auto& [k, filing] : desk["returns"].items())
        if (Text(filing, key) == value) {
            yblsh = k;
            return &filing;
        }
    return nullptr;
}

json TakeScript(json& desk, const std::string& code, const std::string& yblsh) {
    json& script = desk["script"];
    for (auto it = script.begin(); it != script.end(); ++it) {
        const std::string target = Text(*it, "yblsh");
        if (Text(*it, "code") == code && (target.empty() || target == yblsh)) {
            json entry = std::move(*it);
            script.erase(it);
            return entry;
        }
    }
    return nullptr;
}

json Envelope(json data, const json& entry, const char* code, const std::string& message) {
    json e = Success();
    e["errorCode"] = code;
    e["errorMessage"] = message;
    if (!entry.is_null()) Merge(data, entry, "data");
    e["data"] = std::move(data);
    if (!entry.is_null()) Merge(e, entry, "answer");
    return e;
}

}  // namespace taxsim
