#include "f_ZHCSCodeDictImpl.h"

namespace kv {
namespace {

constexpr const char* kAverageWageRule = "pjgzxxGz";
const Currency kBasicDeduction = 5000;

std::string Month6(const std::string& date) { return date.substr(0, 6); }

bool ValidIn(const std::string& month, const std::string& from, const std::string& to) {
    return Month6(from) <= month && month <= Month6(to);
}

Currency NumberOr0(const std::string& text) {
    Currency c;
    return Currency::TryParse(Trim(text), c) ? c : Currency();
}

}  // namespace

struct TZHCSCodeDict::TStep {
    const char* Trace;
    const char* Label;
    const char* RuleName;
    // The rule check of the housing fund and annuity only logs its failure.
    bool RecordsError;
    void (*Run)(TZHCSCodeDict& dict, const std::string& month);
};

TZHCSCodeDict::TZHCSCodeDict() : TCodeDict("综合参数", "1016") {}

Currency TZHCSCodeDict::MonthlyBasicDeduction(const std::string&) { return kBasicDeduction; }

void TZHCSCodeDict::Clear() {
    TCodeDict::Clear();
    for (Currency* c : {&ReservedAmount1, &MonthlyAverageWage, &AnnualAverageWage, &ReservedAmount2, &ReservedAmount3,
                        &DomiciledDeduction, &NonDomiciledDeduction, &AdditionalDeduction, &HousingFundCap,
                        &HealthInsuranceCap, &HealthInsuranceCapIndustry, &AnnuityCap, &DisabledReliefCap})
        *c = Currency();
    SBQXEnabled = true;
    HousingFundAnnuityRule = -1;
}

nlohmann::json TZHCSCodeDict::Rule(const std::string& name) {
    nlohmann::json rule = ParseJsonObject(Trim(GetConfigJOSN(name, Context().GetKJYWRID())));
    if (rule.is_null()) throw Exception(Format("规则[%s]未下发或不是JSON对象", {name}));
    return rule;
}

const nlohmann::json* TZHCSCodeDict::Array(const nlohmann::json& rule, const char* name) {
    const auto it = rule.find(name);
    return it != rule.end() && it->is_array() ? &*it : nullptr;
}

void TZHCSCodeDict::LogValue(const char* label, Currency value) const {
    LogDebugFmt("%s的值为%f", {label, value});
}

Currency TZHCSCodeDict::GetFloatNodeSDYF(const nlohmann::json* list, const std::string& key,
                                         const std::string& month) {
    KV_TRACE("TZHCSCodeDict.GetFloatNodeSDYF");
    try {
        if (!list) return {};
        for (const nlohmann::json& element : *list) {
            LastValidFrom = JsonMemberText(element, "yxqq");
            LastValidTo = JsonMemberText(element, "yxqz");
            if (ValidIn(month, LastValidFrom, LastValidTo)) return NumberOr0(JsonMemberText(element, key));
        }
        return {};
    } catch (const std::exception& e) {
        Failed("TZHCSCodeDict.GetFloatNodeSDYF", e);
        return {};
    }
}

// ---- Load ------------------------------------------------------------------------------

int TZHCSCodeDict::DoUpdateDict(int) {
    static const TStep kSteps[] = {
        {"TZHCSCodeDict.DoUpdateDict_Pjgzxx", "平均工资信息", kAverageWageRule, true, 
         [](TZHCSCodeDict& d, const std::string& m) { d.LoadPjgzxx(m); }},
        {"TZHCSCodeDict.DoUpdateDict_Gjjxx", "公积金信息规则", "gjjxxGz", true, 
         [](TZHCSCodeDict& d, const std::string& m) { d.LoadGjjxx(m); }},
        {"TZHCSCodeDict.DoUpdateDict_Jcfyxx", "减除费用信息", "jcfyxxGz", true,
         [](TZHCSCodeDict& d, const std::string&) {
             d.DomiciledDeduction = kBasicDeduction;
             d.NonDomiciledDeduction = kBasicDeduction;
             d.AdditionalDeduction = 0;
         }},
        {"TZHCSCodeDict.DoUpdateDict_Syjkbx", "商业健康保险信息", "syjkbxxxGz", true,
         [](TZHCSCodeDict& d, const std::string&) {
             d.HealthInsuranceCap = 200;
             d.LogValue("扣缴所得税报告表商业健康保险扣除上限", d.HealthInsuranceCap);
             d.HealthInsuranceCapIndustry = 2400;
             d.LogValue("特定行业报表商业健康保险扣除上限", d.HealthInsuranceCapIndustry);
         }},
        {"TZHCSCodeDict.DoUpdateDict_Njxx", "年金信息规则", "njxxGz", true, 
         [](TZHCSCodeDict& d, const std::string& m) { d.LoadNjxx(m); }},
        {"TZHCSCodeDict.DoUpdateDict_Cjrjmxx", "残疾人减免上限规则", "cjrjmsxGz", true, 
         [](TZHCSCodeDict& d, const std::string& m) { d.LoadCjrjmxx(m); }},
        {"TZHCSCodeDict.DoUpdateDict_ZfgjjNjJyGz", "住房公积金年金校验规则", "zfgjjnjjyxxGz", false,
         [](TZHCSCodeDict& d, const std::string&) { d.LoadZfgjjNjJyGz(); }},
    };
    return RunLoad("TZHCSCodeDict.DoUpdateDict", [this] {
        Clear();
        const std::string month = Context().GetSDYF();
        for (const TStep& step : kSteps) {
            KV_TRACE(step.Trace);
            LogDebugFmt("更新编码字典[%s] 类型ID[%s]", {step.Label, step.RuleName});
            try {
                step.Run(*this, month);
            } catch (const std::exception& e) {
                const std::string text = std::string("[") + step.Trace + "]" + e.what();
                LogError(text);
                if (step.RecordsError) SetError(1000001, text);
                return -1;
            }
        }
        return 0;
    });
}

void TZHCSCodeDict::LoadPjgzxx(const std::string& month) {
    const nlohmann::json rule = Rule(kAverageWageRule);
    MonthlyAverageWage = GetFloatNodeSDYF(Array(rule, "ypjgzLb"), "pjgz", month);
    LogValue("当地职工平均工资", MonthlyAverageWage);
    if (MonthlyAverageWage.IsZero())
        LogErrorFmt("获取平均工资信息异常，没有获取到所得月份[%s]的平均工资信息", {month});
    AnnualAverageWage = GetFloatNodeSDYF(Array(rule, "npjgzLb"), "pjgz", month);
    if (AnnualAverageWage <= Currency()) AnnualAverageWage = MonthlyAverageWage * 12;
    LogValue("当地职工年度平均工资", AnnualAverageWage);
}

void TZHCSCodeDict::LoadGjjxx(const std::string& month) {
    HousingFundCap = GetFloatNodeSDYF(Array(Rule("gjjxxGz"), "gjjsxLb"), "gjjsx", month).Round(4);
    LogValue("当地职工公积金上限", HousingFundCap);
}

void TZHCSCodeDict::LoadNjxx(const std::string& month) {
    AnnuityCap = GetFloatNodeSDYF(Array(Rule("njxxGz"), "njsxLb"), "njsx", month);
    LogValue("年金扣除上限", AnnuityCap);
}

void TZHCSCodeDict::LoadCjrjmxx(const std::string& month) {
    DisabledReliefCap = Currency();
    const nlohmann::json rule = Rule("cjrjmsxGz");
    if (const nlohmann::json* list = Array(rule, "jmsxLb")) {
        // Only this rule writes its dates with dashes.
        const auto month6 = [](const std::string& date) { return StringReplace(date, "-", "").substr(0, 6); };
        for (const nlohmann::json& element : *list) {
            if (month6(JsonMemberText(element, "yxqq")) <= month && month <= month6(JsonMemberText(element, "yxqz"))) {
                DisabledReliefCap = NumberOr0(JsonMemberText(element, "jmsx"));
                break;
            }
        }
    }
    LogValue("残疾人减免上限上限", DisabledReliefCap);
}

void TZHCSCodeDict::LoadZfgjjNjJyGz() {
    HousingFundAnnuityRule = -1;
    const std::string text = Trim(GetConfigJOSN("zfgjjnjjyxxGz", Context().GetKJYWRID()));
    if (text.empty()) return;
    const nlohmann::json rule = ParseJsonObject(text);
    if (rule.is_null()) throw Exception("规则[zfgjjnjjyxxGz]不是JSON对象");
    const nlohmann::json* list = Array(rule, "zfgjjnjjygzLb");
    if (!list) return;
    const std::string region = Context().GetAgentRegionCode();
    HousingFundAnnuityRule = 2;
    for (const nlohmann::json& element : *list) {
        if (Context().GetRegionCode(JsonMemberText(element, "swjgDm")) != region) continue;
        int64_t value = 0;
        if (!TryStrToInt64(JsonMemberText(element, "jygz"), value))
            throw Exception(Format("校验规则[%s]不是整数", {JsonMemberText(element, "jygz")}));
        HousingFundAnnuityRule = int(value);
        return;
    }
}

// ---- Month lookups -----------------------------------------------------------------------

Currency TZHCSCodeDict::GetDDZGPJGZBySDYF(const std::string& month) {
    KV_TRACE("TZHCSCodeDict.GetDDZGPJGZBySDYF");
    try {
        if (month == Context().GetSDYF()) return MonthlyAverageWage;
        const Currency value = GetFloatNodeSDYF(Array(Rule(kAverageWageRule), "ypjgzLb"), "pjgz", month);
        return value.IsZero() ? MonthlyAverageWage : value;
    } catch (const std::exception& e) {
        LogMethodError("TZHCSCodeDict.GetDDZGPJGZBySDYF", e);
        return {};
    }
}

Currency TZHCSCodeDict::GetZYKCGJJBySDYF(const std::string& month) {
    try {
        if (month == Context().GetSDYF()) return HousingFundCap;
        return GetFloatNodeSDYF(Array(Rule("gjjxxGz"), "gjjsxLb"), "gjjsx", month).Round(4);
    } catch (const std::exception& e) {
        LogMethodError("TZHCSCodeDict.GetZYKCGJJBySDYF", e);
        return HousingFundCap;
    }
}

Currency TZHCSCodeDict::GetZYKCNJBySDYF(const std::string& month) {
    KV_TRACE("TZHCSCodeDict.GetZYKCNJBySDYF");
    try {
        if (month == Context().GetSDYF()) return AnnuityCap;
        return GetFloatNodeSDYF(Array(Rule("njxxGz"), "njsxLb"), "njsx", month);
    } catch (const std::exception& e) {
        LogMethodError("TZHCSCodeDict.GetZYKCNJBySDYF", e);
        return {};
    }
}

Currency TZHCSCodeDict::GetYZSFYKCSBySDYF(const std::string& month) {
    KV_TRACE("TZHCSCodeDict.GetYZSFYKCSBySDYF");
    return MonthlyBasicDeduction(month);
}

Currency TZHCSCodeDict::GetWZSFYKCSBySDYF(const std::string&) {
    KV_TRACE("TZHCSCodeDict.GetWZSFYKCSBySDYF");
    return kBasicDeduction;
}

Currency TZHCSCodeDict::GetYYCYFYFJJCSBySDYF(const std::string&) {
    KV_TRACE("TZHCSCodeDict.GetYYCYFYFJJCSBySDYF");
    return {};
}

void TZHCSCodeDict::AverageWageValidity(const char* trace, const std::string& month, bool start, std::string& date) {
    KV_TRACE(trace);
    try {
        date = FormatDateTime("yyyy", Now()) + (start ? "0101" : "1231");
        const nlohmann::json rule = Rule(kAverageWageRule);
        GetFloatNodeSDYF(Array(rule, "ypjgzLb"), "pjgz", month);
        const std::string mFrom = LastValidFrom, mTo = LastValidTo;
        const bool monthly = ValidIn(month, mFrom, mTo);
        GetFloatNodeSDYF(Array(rule, "npjgzLb"), "pjgz", month);
        const std::string aFrom = LastValidFrom, aTo = LastValidTo;
        const bool annual = ValidIn(month, aFrom, aTo);
        const std::string& m = start ? mFrom : mTo;
        const std::string& a = start ? aFrom : aTo;
        if (monthly && annual)
            date = start ? std::min(m, a) : std::max(m, a);
        else if (annual)
            date = a;
        else if (monthly)
            date = m;
        else
            date.clear();
    } catch (const std::exception& e) {
        Failed(trace, e);
    }
}

void TZHCSCodeDict::GetDDZGPJGZ_YXQQ(const std::string& month, std::string& date) {
    AverageWageValidity("TZHCSCodeDict.GetDDZGPJGZ_YXQQ", month, true, date);
}

void TZHCSCodeDict::GetDDZGPJGZ_YXQZ(const std::string& month, std::string& date) {
    AverageWageValidity("TZHCSCodeDict.GetDDZGPJGZ_YXQZ", month, false, date);
}

void TZHCSCodeDict::GetSBQX(const std::string&, std::string& deadline) {
    KV_TRACE("TZHCSCodeDict.GetSBQX");
    deadline.clear();
    // The declaration deadlines have no source in this system.
    SBQXEnabled = false;
    LogDebugFmt("编码字典[%s]配置文件不存在！", {"申报期限"});
}

}  // namespace kv
