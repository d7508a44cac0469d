#include "f_ARU_YKYJ_DeclareExchange.h"

#include <nlohmann/json.hpp>

#include <random>

#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

TMonthDays MonthDays(const std::string& sdyf) {
    IPtr<IBaseFuncs> funcs = GetGlobalBaseFuncs();
    return {IsoDate(funcs->MonthFirstDay(sdyf)), IsoDate(funcs->MonthLastDay(sdyf))};
}

std::string DeclareLogText(IARU_DeclareInfo* record, const char* what) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    return Format("ID[%d]税号[%s]登记序号[%s]所得月份[%s]报表类别[%s]：%s。",
                  {record->GetKJYWRID(), agent->GetKJYWRBM(), agent->GetDJXH(), record->GetSDYF(), kYKYJReportName,
                   what});
}

int RandomBelow(int n) {
    static thread_local std::minstd_rand random{std::random_device{}()};
    return n > 0 ? int(random() % unsigned(n)) : 0;
}

std::string AnswerText(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

const nlohmann::json& AnswerData(const nlohmann::json& answer) {
    static const nlohmann::json empty = nlohmann::json::object();
    if (!answer.is_object()) return empty;
    const auto it = answer.find("data");
    return it != answer.end() && it->is_object() ? *it : empty;
}

}  // namespace kv
