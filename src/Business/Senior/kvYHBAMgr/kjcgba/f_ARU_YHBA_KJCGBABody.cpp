// The body of a technology-achievement award filing: the agent and the
// contact, one object per award person and one per achievement; every
// value a string.
#include <nlohmann/json.hpp>

#include <cstdio>

#include "f_ARU_YHBA_KJCGBAManager.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

constexpr const char* kNines11 = "99999999999";
constexpr const char* kNines10 = "9999999999";

// The shortest decimal text of up to 15 significant digits.
std::string Shortest(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

json PersonObject(IARU_YHBA_KJCGBAHJRYItem& person, IZZLXCodeDict& codes) {
    IPtr<INsrItem> nsr = person.GetNsr();
    return {{"zrrdah", nsr->GetZRRDZDAH()},
            {"xm", nsr->GetXM()},
            {"sfzjlxDm", codes.GetNewCodeByCode(nsr->GetZZLX()).Text()},
            {"sfzjhm", nsr->GetZZHM()},
            {"gjhdqDm", nsr->GetGJ()},
            {"zw", person.GetZW()},
            {"hjsj", IsoDate(person.GetHJSJ())},
            {"gfs", Shortest(person.GetGFSL())},
            // The stored fraction, 1 meaning 100 %.
            {"czbl", Shortest(person.GetCZBL())},
            {"sjdwmc1", person.GetSJDWMC()},
            {"xjjlje", person.GetHJJE().ToShortString()}};
}

}  // namespace

std::string TARU_YHBA_KJCGBAManager::FilingBody(IARU_YHBA_KJCGBASBInfo& head) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("未获取到扣缴义务人信息。");
    const std::string today = IsoDate(Now());
    const std::string office = agent->GetZGSWJG();
    json body = {{"baxh", ""},           {"nsrdah", agent->GetDJXH()}, {"lxr", head.GetLXR()},
                 {"lxdh", head.GetLXDH()}, {"jbr", kNines11},          {"sjblrq", today},
                 {"slswjgDm", office},   {"slrDm", kNines11},          {"slrq", today},
                 {"lrrDm", kNines10},    {"lrrq", today},              {"xgrDm", kNines11},
                 {"xgrq", today},        {"sjgsdq", office},           {"sjxgdq", office},
                 {"jyqdDm", "13"},       {"requestid", GetGlobalBaseFuncs()->NewGuidText()}};
    IPtr<IZZLXCodeDict> codes = GetZZLXCodeDict();
    json persons = json::array();
    IPtr<IARU_YHBA_KJCGBAHJRYItems> people = head.GetHJRYItems();
    for (int i = 0; i < people->GetCount(); ++i) persons.push_back(PersonObject(*people->GetHJRYItem(i), *codes));
    json achievements = json::array();
    IPtr<IARU_YHBA_KJCGBAJBQKItems> items = head.GetJBQKItems();
    for (int i = 0; i < items->GetCount(); ++i) {
        IPtr<IARU_YHBA_KJCGBAJBQKItem> a = items->GetJBQKItem(i);
        achievements.push_back({{"kjcgmc", a->GetKJCGMC()}, {"jbqksm", a->GetJBQKSM()}});
    }
    body["ryjbqkList"] = std::move(persons);
    body["kjcgJbqkList"] = std::move(achievements);
    return body.dump();
}

}  // namespace kv
