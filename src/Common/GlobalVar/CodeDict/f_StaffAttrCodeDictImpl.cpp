#include "f_StaffAttrCodeDictImpl.h"

namespace kv {
namespace {

constexpr TCodeRow kFormulaKinds[] = {
    {"0", "公式(1) 不超过90天(非高管)"},
    {"1", "公式(4) 不超过90天(高管)"},
    {"2", "公式(2) 超过90天不满183天(非高管)"},
    {"3", "公式(3) 超过90天不满183天(高管)"},
    {"4", "公式(1) 税收协定居民不超过183天"},
    {"5", "公式(3) 满183天的年度连续不满六年"},
    {"6", "公式(2) 税收协定居民超过183天，但满183天的年度连续不满六年"},
    {"7", "公式(5) 满183天的年度连续满六年"},
    {"8", "公式(5) 有住所居民"},
};
constexpr TCodeRow kPositions[] = {{"1", "高层"}, {"3", "普通"}};
constexpr TCodeRow kTaxpayerStates[] = {{"0", "正常"}, {"1", "非正常"}};
constexpr TCodeRow kSexes[] = {{"-1", "－请选择－"}, {"1", "男"}, {"2", "女"}};

}  // namespace

TSYGSCodeDict::TSYGSCodeDict() : TFixedCodeDict("TSYGSCodeDict", "外籍人员适用公式", "9001", kFormulaKinds) {}

std::string TSYGSCodeDict::KindName(int kind) { return kFormulaKinds[kind].Name; }

std::string TSYGSCodeDict::GetFormulaCode(bool hasDomicile, bool isTreatyResident, bool isSeniorManager,
                                          const std::string& daysCode) {
    // The codes of the cumulative residence days.
    using Days = TLJJZTSCodeDict;
    if (hasDomicile) return "8";
    if (isTreatyResident) {
        if (daysCode == Days::kNotOver183Code) return "4";
        if (daysCode == Days::kTreatyResidentCode) return "6";
        return {};
    }
    std::string kind;
    if (daysCode == Days::kNotOver90Code) kind = isSeniorManager ? "1" : "0";
    if (daysCode == Days::kOver90Under183Code) kind = isSeniorManager ? "3" : "2";
    if (daysCode == Days::kSixYearsCode) kind = "7";
    if (daysCode == Days::kUnderSixYearsCode) kind = "5";
    return kind;
}

TZIWUCodeDict::TZIWUCodeDict() : TFixedCodeDict("TZIWUCodeDict", "职务", "9002", kPositions) {}
TNSRZTCodeDict::TNSRZTCodeDict() : TFixedCodeDict("TNSRZTCodeDict", "纳税人状态", "9003", kTaxpayerStates) {}
TNSRXBCodeDict::TNSRXBCodeDict() : TFixedCodeDict("TNSRXBCodeDict", "性别", "9004", kSexes) {}

// ---- Yes and no --------------------------------------------------------------------

TSIFUCodeDict::TSIFUCodeDict() : TCodeDict("是否", "9006") {}

int TSIFUCodeDict::DoUpdateDict(int) {
    return RunLoad("TSIFUCodeDict.DoUpdateDict", [this] {
        LogUpdate();
        return 0;
    });
}

int TSIFUCodeDict::ParseYesNo(const std::string& text) {
    // Any part of the lists counts, as the answers were always read.
    if (text.empty()) return -1;
    if (std::string_view("是|有|T|Y|Yes|OK|确定|正确|").find(text) != std::string_view::npos) return 1;
    if (std::string_view("否|不|无|F|N|No|Cancel|取消|错误|").find(text) != std::string_view::npos) return 0;
    return -1;
}

std::string TSIFUCodeDict::GetNameOfValue(int value) {
    if (value == 1) return YesText;
    if (value == 0) return NoText;
    return PromptText;
}

TDictText TSIFUCodeDict::GetNameOfCode(const std::string& code) {
    if (code.empty()) return {};
    int64_t value = 0;
    return GetNameOfValue(TryStrToInt64(code, value) ? int(value) : -1);
}

}  // namespace kv
