#include "f_DeclareViewPublic.h"

#include <nlohmann/json.hpp>

#include "f_FloatFormat.h"

namespace kv {

TVariant TextValue(std::string text) {
    TVariant v;
    v.VType = TVariant::Type::Str;
    v.S = std::move(text);
    return v;
}

std::string FormatErrorMsg(const std::string& errorMsgJson) {
    std::string joined;
    if (errorMsgJson.empty()) return joined;
    try {
        const nlohmann::json errors = nlohmann::json::parse(errorMsgJson);
        for (const nlohmann::json& e : errors) {
            if (e.value("Type", std::string()) == "Hint") continue;
            joined += (joined.empty() ? "" : "\r\n") + e.at("ErrorMsg").get<std::string>();
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TTaxItemBaseErrorValueObject.FormatErrorMsg]") + e.what());
    }
    return joined;
}

TColor DeclareStateColor(const std::string& text) {
    if (text == "待申报") return 0xA69D99;
    if (text.rfind("申报成功", 0) == 0) return 0x7CC331;
    if (text == "申报失败") return 0x4155FC;
    if (text == "申报处理中" || text == "作废处理中" || text == "更正处理中") return 0xF2BB00;
    return 0x333333;
}

bool IsDeclareSucceeded(const std::string& text) { return text.rfind("申报成功", 0) == 0; }

std::string GetFillStateName(int state) {
    switch (state) {
        case 1: return "未填写";
        case 2: return "已填写";
        case 3: return "填写不完整";
        default: return {};
    }
}

TColor GetFillStateColor(const std::string&) { return 0x333333; }

std::string FormatMoney(const Currency& amount) { return FormatFloat("#,##0.00", amount.ToDouble()); }

}  // namespace kv
