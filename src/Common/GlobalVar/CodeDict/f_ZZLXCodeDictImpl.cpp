#include "f_ZZLXCodeDictImpl.h"

#include <filesystem>

#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

struct TZZLXRow {
    const char* Code;
    const char* Name;
    const char* Extra;
    const char* RegType;  // empty: none
    bool Hxsc, Dsfjy, Zrr;
};

constexpr TZZLXRow kTypes[] = {
    {"201", "居民身份证", "居民身份证", "431", false, true, true},
    {"227", "中国护照", "中国护照", "431", true, true, true},
    {"210", "港澳居民来往内地通行证", "港澳居民来往内地通行证", "432", true, true, true},
    {"213", "台湾居民来往大陆通行证", "台湾居民来往大陆通行证", "432", true, true, true},
    {"237", "中华人民共和国港澳居民居住证", "港澳居民居住证", "432", true, true, true},
    {"238", "中华人民共和国台湾居民居住证", "台湾居民居住证", "432", true, true, true},
    {"208", "外国护照", "外国护照", "433", true, false, true},
    {"233", "外国人永久居留身份证（外国人永久居留证）", "外国人永久居留身份证", "433", true, true, true},
    {"299", "其他个人证件", "其他个人证件", "299", true, false, true},
    {"239", "中华人民共和国外国人工作许可证（A类）", "外国人工作许可证（A类）", "", false, false, false},
    {"240", "中华人民共和国外国人工作许可证（B类）", "外国人工作许可证（B类）", "", false, false, false},
    {"241", "中华人民共和国外国人工作许可证（C类）", "外国人工作许可证（C类）", "", false, false, false},
    {"50", "特殊证件类型", "特殊证件类型", "431", false, true, false},
};

constexpr const char* kSFZ = "身份证";
constexpr const char* kSpecialName = "特殊证件类型";
constexpr const char* kSpecialAlias = "特别证件";

}  // namespace

TZZLXCodeDict::TZZLXCodeDict() : TBaseCodeDict("证件类型对照表", "zzlxGz") {
    for (const char* code : {"201", "208", "227", "30", "210", "213", "40", "99", "50", "203", "219", "221", "220",
                             "233", "237", "238", "291", "431", "432", "433"})
        codeFields_[code] = code;
    nameFields_["SFZ"] = kSFZ;
    nameFields_["99"] = "外籍人编码";
    nameFields_["50"] = kSpecialName;
}

std::string TZZLXCodeDict::CodeField(const char* code) const {
    const auto it = codeFields_.find(code);
    return it == codeFields_.end() ? std::string() : it->second;
}

std::string TZZLXCodeDict::NameField(const char* code) const {
    const auto it = nameFields_.find(code);
    return it == nameFields_.end() ? std::string() : it->second;
}

std::vector<std::string> TZZLXCodeDict::NamesOf(std::initializer_list<const char*> codes) const {
    std::vector<std::string> names;
    for (const char* code : codes) names.push_back(NameField(code));
    return names;
}

void TZZLXCodeDict::Clear() {
    TBaseCodeDict::Clear();
    NewCodes.Clear();
    HxscCodes.Clear();
    RegTypeCodes.Clear();
    RegTypes.Clear();
    DsfjyCodes.Clear();
    ZrrCodes.Clear();
    ZrrNames.Clear();
}

int TZZLXCodeDict::DoUpdateDict(int) {
    return RunLoad("TZZLXCodeDict.DoUpdateDict", [this] { return LoadTable(); });
}

int TZZLXCodeDict::LoadTable() {
    KV_TRACE("TZZLXCodeDict.PraseGzxx");
    try {
        Clear();
        LogUpdate();
        for (const TZZLXRow& row : kTypes) {
            codeFields_[row.Code] = row.Code;
            nameFields_[row.Code] = row.Name;
            Append(row.Code, row.Name, row.Extra);
            NewCodes.Add(row.Code);
            if (*row.RegType) {
                RegTypeCodes.Add(row.Code);
                RegTypes.Add(row.RegType);
            }
            if (row.Hxsc) HxscCodes.Add(row.Code);
            if (row.Dsfjy) DsfjyCodes.Add(row.Code);
            if (row.Zrr) {
                ZrrCodes.Add(row.Code);
                ZrrNames.Add(row.Name);
            }
        }
        nameFields_["233Ex"] = nameFields_["233"];
        ZrrCodes.Add("291");
        ZrrNames.Add("医学出生证明");
        codeFields_["291"] = "291";
        nameFields_["291"] = "医学出生证明";
        return 0;
    } catch (const std::exception& e) {
        return Failed("TZZLXCodeDict.PraseGzxx", e);
    }
}

TDictText TZZLXCodeDict::GetCodeByName(const std::string& name) {
    if (SameText(name, kSFZ)) return CodeField("201");
    if (SameText(name, kSpecialName)) return CodeField("50");
    if (TDictText code = TBaseCodeDict::GetCodeByName(name)) return code;
    return GetCodeByText(name);
}

TDictText TZZLXCodeDict::GetNameByCode(const std::string& code) {
    if (code == "50") return kSpecialName;
    return TBaseCodeDict::GetNameByCode(code);
}

TDictText TZZLXCodeDict::ConvertCodeName(const std::string& text) {
    if (TDictText r = TBaseCodeDict::ConvertCodeName(text)) return r;
    if (text == "上市公司股东组" || text == kSpecialAlias || text == kSpecialName) return "50";
    return {};
}

std::string TZZLXCodeDict::GetNameList() {
    std::vector<std::string> names;
    for (const std::string& name : Names.Items())
        if (!SameText(name, kSpecialName)) names.push_back(name);
    return JoinStrings(names, "\r\n");
}

int TZZLXCodeDict::IndexOfName(const std::string& name) {
    if (SameText(name, kSFZ)) return IndexOfCode("201");
    if (SameText(name, kSpecialAlias)) return IndexOfCode("50");
    const int i = TBaseCodeDict::IndexOfName(name);
    return i >= 0 ? i : IndexOfExtra(name);
}

int TZZLXCodeDict::IndexOfExtra(const std::string& extra) {
    const int i = TBaseCodeDict::IndexOfExtra(extra);
    if (i < 0 && extra == kSpecialAlias) return IndexOfCode("50");
    return i;
}

std::string TZZLXCodeDict::GetOtherZZLXNameList() {
    return JoinStrings(NamesOf({"227", "210", "213", "237", "238", "208", "233", "239", "240", "241"}), "\r\n");
}

std::string TZZLXCodeDict::GetSSGSGDZJHM() {
    try {
        return "XX" + Context().GetKJYWRBM();
    } catch (const std::exception& e) {
        LogMethodError("TZZLXCodeDict.GetSSGSGDZJHM", e);
        return {};
    }
}

bool TZZLXCodeDict::IsNotJMSFZ(const std::string& code) { return !code.empty() && code != "-1" && code != "201"; }

std::string TZZLXCodeDict::GetOtherZZLXCodeSQL(const std::string& separator, const std::string& quote) {
    std::string out;
    for (const char* code : {"227", "210", "213", "237", "238", "208", "233", "239", "240", "241"}) {
        if (!out.empty()) out += separator;
        (out += quote).append(code) += quote;
    }
    return out;
}

std::string TZZLXCodeDict::GetJMSFZCodeSQL(const std::string&, const std::string& quote) {
    return quote + "201" + quote;
}

std::string TZZLXCodeDict::GetZRRDJZCLXByCode(const std::string& code) {
    if (code.empty() || code == "50") return "431";
    if (code == "99") return "433";
    std::string type = At(RegTypes, RegTypeCodes.IndexOf(code)).Text();
    if (type.empty()) LogError("[TZZLXCodeDict.GetZRRDJZCLXByCode]获取不到登记注册类型ACode：" + code);
    return type;
}

IPtr<IStringList> TZZLXCodeDict::GetDsfjyCodes() {
    try {
        IPtr<IListService> lists = GetListService();
        IPtr<IStringList> copy = lists ? lists->NewStringList() : nullptr;
        if (copy)
            for (const std::string& code : DsfjyCodes.Items()) copy->Add(code);
        return copy;
    } catch (const std::exception& e) {
        LogMethodError("TZZLXCodeDict.GetDsfjyCodes", e);
        return nullptr;
    }
}

std::string TZZLXCodeDict::GetPairedZZLXName(const std::string& name) {
    const auto is = [&](const char* code) { return name == NameField(code); };
    if (is("210")) return NameField("237");
    if (is("237")) return NameField("210");
    if (is("213")) return NameField("238");
    if (is("238")) return NameField("213");
    if (is("208")) return JoinStrings(NamesOf({"208", "233", "239", "240", "241"}), "\r\n");
    if (is("233") || is("239") || is("240") || is("241")) return NameField("208");
    if (is("227")) return NameField("227");
    return {};
}

// Lines "document type=platform code" of Configs/zbxZjlxDz.dat; "#" begins
// a comment. Without the file every code is unknown.
void TZZLXCodeDict::LoadPlatformCodes() {
    if (platformLoaded_) return;
    platformLoaded_ = true;
    try {
        IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
        if (!app) return;
        const std::string file = app->GetConfigsPath() + "zbxZjlxDz.dat";
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return;
        for (const std::string& raw : SplitString(LoadStringFromFile(file), '\n')) {
            const std::string line = Trim(raw);
            const size_t eq = line.find('=');
            if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
            const std::string code = Trim(line.substr(0, eq)), platform = Trim(line.substr(eq + 1));
            if (code.empty() || platform.empty()) continue;
            toPlatform_.emplace(code, platform);
            fromPlatform_.emplace(platform, code);
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TZZLXCodeDict.LoadPlatformCodes]") + e.what());
    }
}

std::string TZZLXCodeDict::ToPlatformCode(const std::string& code) {
    LoadPlatformCodes();
    const auto it = toPlatform_.find(code);
    return it == toPlatform_.end() ? std::string() : it->second;
}

std::string TZZLXCodeDict::FromPlatformCode(const std::string& platformCode) {
    LoadPlatformCodes();
    const auto it = fromPlatform_.find(platformCode);
    return it == fromPlatform_.end() ? std::string() : it->second;
}

}  // namespace kv
