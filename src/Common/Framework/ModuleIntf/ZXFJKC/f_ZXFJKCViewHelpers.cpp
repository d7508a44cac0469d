#include "f_ZXFJKCViewHelpers.h"

#include <algorithm>

#include "f_CodeDictIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

std::string GetCJLYText(const std::string& code) {
    if (code == "0") return "纳税人";
    if (code == "1") return "扣缴义务人";
    return {};
}

std::string GetYZZTText(int state) {
    static const char* const texts[] = {"未验证", "验证通过", "验证不通过"};
    return state >= 0 && state < 3 ? texts[state] : std::string();
}

std::string AddPleaseChoose(const std::string& listText) {
    if (Trim(listText).empty()) return kPleaseChoose;
    return std::string(kPleaseChoose) + "\r\n" + listText;
}

namespace {

constexpr int kMaxPageSize = 10000;

int StrictInt(const std::string& text) {
    int64_t value = 0;
    if (!TryStrToInt64(Trim(text), value) || value < INT32_MIN || value > INT32_MAX)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return int(value);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& line : SplitString(StringReplace(text, "\r", ""), '\n'))
        if (!line.empty()) out.push_back(line);
    return out;
}

IPtr<IGJDQCodeDict> Nationalities() {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<IGJDQCodeDict> dict = dicts ? dicts->GetGJDQCodeDict() : nullptr;
    if (!dict) throw Exception("取不到国籍或地区字典。");
    return dict;
}

}  // namespace

int ZXFJKCPageSize(const std::string& userValue, const std::string& systemValue) {
    int size = StrictInt(userValue);
    if (size == 0) size = StrictInt(systemValue);
    return std::min(size, kMaxPageSize);
}

int GetZXFJKCPageSize() {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    if (!app) return 1000;
    return ZXFJKCPageSize(app->ReadUserIniValue("SysConfig", "PageSize", "0"),
                          app->ReadSysConfigValue("SysConfig", "PageSize", "1000"));
}

bool IsGJDQAllowed(const std::string& zzlx, const std::string& gjdq) {
    const std::string type = UpperCase(Trim(zzlx));
    const std::string code = UpperCase(Trim(gjdq));
    if (type == "201" || type == "227") return code == "156";
    if (type == "213" || type == "238") return code == "158";
    if (type == "210" || type == "237") return code == "344" || code == "446";
    if (!Nationalities()->GetNameByCode(code)) return false;
    if (type == "208" || type == "233") return code != "156" && code != "158" && code != "344" && code != "446";
    return true;
}

std::vector<std::string> TGJDQMgr::Choices(const std::string& zzlxCode) {
    IPtr<IGJDQCodeDict> dict = Nationalities();
    std::vector<std::string> candidates;
    if (zzlxCode.empty()) candidates = Lines(dict->GetExtraList());
    else if (zzlxCode == "201" || zzlxCode == "227") candidates = {dict->GetChinaName()};
    else if (zzlxCode == "213" || zzlxCode == "238") candidates = {dict->GetTaiwanName()};
    else candidates = Lines(dict->GetNamesForZZLX(zzlxCode));
    std::vector<std::string> out;
    for (const std::string& name : SplitString(preferredNames_, ','))
        if (std::find(candidates.begin(), candidates.end(), Trim(name)) != candidates.end() &&
            std::find(out.begin(), out.end(), Trim(name)) == out.end())
            out.push_back(Trim(name));
    for (const std::string& name : candidates)
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    preferredNames_.clear();
    return out;
}

TGJDQMgr::TBoxState TGJDQMgr::ChoicesForIDType(const std::string& zzlxName) {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<IZZLXCodeDict> types = dicts ? dicts->GetZZLXCodeDict() : nullptr;
    IPtr<IGJDQCodeDict> dict = Nationalities();
    const auto nameOf = [&](const char* code) { return types ? types->GetNameByCode(code).Text() : std::string(); };
    const auto is = [&](std::initializer_list<const char*> codes) {
        for (const char* code : codes)
            if (!zzlxName.empty() && nameOf(code) == zzlxName) return true;
        return false;
    };
    TBoxState state;
    if (is({"201", "227"})) {
        state = {false, {}, dict->GetChinaName(), false};
    } else if (types && !zzlxName.empty() && types->GetMC291() == zzlxName) {
        state = {true, Choices(""), dict->GetChinaName(), true};
    } else if (is({"213", "238"})) {
        state = {false, {}, dict->GetTaiwanName(), false};
    } else if (is({"210", "237"})) {
        state = {true, Choices("210"), dict->GetHongKongName(), true};
    } else if (is({"233"})) {
        state = {true, Choices("233"), "", true};
    } else if (is({"208"})) {
        state = {true, Choices("208"), "", true};
    } else {
        state = {true, Choices(""), "", true};
    }
    return state;
}

TGJDQMgr::TBoxState TGJDQMgr::InitSearchBox(const std::string& cellText) {
    TBoxState state;
    if (!pendingIDTypeName_.empty()) {
        state = ChoicesForIDType(pendingIDTypeName_);
        pendingIDTypeName_.clear();
    } else {
        state.Choices = Choices("");
    }
    state.Text = cellText;
    return state;
}

std::string TGJDQMgr::GetChosenCode(const std::string& text) {
    IPtr<IGJDQCodeDict> dict = Nationalities();
    if (std::string code = dict->GetCodeByText(text); !code.empty()) return code;
    return dict->GetCodeByName(text).Text();
}

TGJDQMgr& GetGJDQMgr() {
    static TGJDQMgr mgr;
    return mgr;
}

std::string DateCellText(const std::string& text, int mode) {
    std::string result = text;
    if (mode != 2 && text.size() == 7) {
        int year = 0, month = 0;
        if (!ParsePeriod(text.substr(0, 4) + text.substr(5, 2), year, month)) return text;
        const int day = mode == 0 ? 1 : DaysInMonth(year, month);
        result = FormatDateTime("yyyy-mm-dd", EncodeDate(year, month, day));
    }
    if (Trim(result).empty()) result = FormatDateTime("yyyy-mm-dd", TDateTime(kEmptyDate));
    return result;
}

bool SetDatePropText(IBusinessObject& row, const std::string& prop, const std::string& text, int mode) {
    try {
        const std::string value = DateCellText(text, mode);
        if (value == row.GetPropAsTextByName(prop)) return false;
        row.SetPropAsTextByName(prop, value);
        return true;
    } catch (const std::exception& e) {
        LogMethodError("SetDatePropValue", e);
        return false;
    }
}

}  // namespace kv
