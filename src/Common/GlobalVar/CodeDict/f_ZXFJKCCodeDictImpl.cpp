#include "f_ZXFJKCCodeDictImpl.h"

namespace kv {
namespace {

constexpr TCodeRow kRelations[] = {
    {"0", "本人或户主"}, {"1", "配偶"}, {"2", "子"}, {"3", "女"}, {"4", "孙子、孙女，或外孙子、外孙女"},
    {"5", "父母"},       {"6", "祖（外祖）父母"}, {"7", "兄、弟、姐、妹"}, {"8", "其他"},
};
constexpr TCodeRow kOnlyChild[] = {{"10", "独生子女"}, {"20", "非独生子女"}};
constexpr TCodeRow kElderSharing[] = {{"1", "赡养人平均分摊"}, {"2", "赡养人约定分摊"}, {"3", "被赡养人指定分摊"}};
constexpr TCodeRow kPhases[] = {{"10", "学前教育阶段"}, {"20", "义务教育"}, {"30", "高中阶段教育"}, {"40", "高等教育"}};
constexpr TCodeRow kLevels[] = {
    {"30", "大学专科"}, {"20", "大学本科"}, {"14", "硕士研究生"}, {"11", "博士研究生"}, {"91", "其他"}};

std::string Lookup(const THashedStringList& from, const std::string& text, const THashedStringList& to) {
    const int i = from.IndexOf(text);
    return to.InRange(i) ? to[i] : std::string();
}

}  // namespace

// ---- Special deduction categories ------------------------------------------------------------

KV_PUBLISH(TTaxDeductCodeDict) {
    p.ReadOnly("ZNJYZCDM", &TTaxDeductCodeDict::ZNJYZCDM);
    p.ReadOnly("ZNJYZCMC", &TTaxDeductCodeDict::ZNJYZCMC);
    p.ReadOnly("DBYLCZDM", &TTaxDeductCodeDict::DBYLCZDM);
    p.ReadOnly("DBYLCZMC", &TTaxDeductCodeDict::DBYLCZMC);
}

TTaxDeductCodeDict::TTaxDeductCodeDict() : TBaseCodeDictEx("专项扣除字典", "zxkcdmGz") {}

int TTaxDeductCodeDict::DoUpdateDict(int mode) {
    const int result = TBaseCodeDictEx::DoUpdateDict(mode);
    ZNJYZCMC = GetNameByCode(ZNJYZCDM).Text();
    DBYLCZMC = GetNameByCode(DBYLCZDM).Text();
    return result;
}

int TTaxDeductCodeDict::PraseGzxx(const std::string& arrayPath) {
    KV_TRACE("TTaxDeductCodeDict.PraseGzxx");
    try {
        Clear();
        LogUpdate();
        const nlohmann::json config = ParseJsonObject(Trim(GetConfigJOSN(dictType_, Context().GetKJYWRID())));
        if (config.is_null()) {
            LogError("字典未下发！");
            return -1;
        }
        const nlohmann::json* list = JsonArray(config, arrayPath);
        if (!list) return -1;
        for (const nlohmann::json& item : *list) {
            // Only the categories, not the items under them.
            if (!JsonMemberText(item, "sjdm").empty()) continue;
            const std::string code = JsonMemberText(item, CodeKey);
            const std::string name = JsonMemberText(item, NameKey);
            Append(code, name, name);
            if (UpperCase(JsonMemberText(item, InUseKey)) == InUseValue) {
                InUseCodes.Add(code);
                InUseNames.Add(name);
            }
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TTaxDeductCodeDict.PraseGzxx", e);
    }
}

// ---- Relations ------------------------------------------------------------------------------

TRelationShipCodeDict::TRelationShipCodeDict() : TBaseCodeDictEx("与纳税人关系字典", "nsrgxGz") {}

void TRelationShipCodeDict::Clear() {
    TBaseCodeDictEx::Clear();
    ElderCodes.Clear();
    ElderNames.Clear();
    ChildCodes.Clear();
    RelationList4.Clear();
}

int TRelationShipCodeDict::DoUpdateDict(int) {
    return RunLoad("TRelationShipCodeDict.DoUpdateDict", [this] { return LoadTable(); });
}

int TRelationShipCodeDict::LoadTable() {
    KV_TRACE("TRelationShipCodeDict.PraseGzxx");
    try {
        Clear();
        LogUpdate();
        for (const TCodeRow& row : kRelations) {
            const std::string code = Trim(row.Code), name = Trim(row.Name);
            Codes.Add(code);
            InUseCodes.Add(code);
            Names.Add(name);
            InUseNames.Add(name);
            if (code == GetSonCode() || code == GetDaughterCode()) ChildCodes.Add(code);
            if (code == GetParentsCode() || code == GetGrandparentsCode()) {
                ElderCodes.Add(code);
                ElderNames.Add(name);
            }
        }
        for (const std::string& name : Names.Items()) Extras.Add(name);
        return 0;
    } catch (const std::exception& e) {
        return Failed("TRelationShipCodeDict.PraseGzxx", e);
    }
}

// ---- Only child, elderly-support sharing -----------------------------------------------------------

TNSRSFCodeDict::TNSRSFCodeDict() : TFixedCodeDict("TNSRSFCodeDict", "纳税人身份", "NSRSF", kOnlyChild, false) {}
TSYLRFTFSCodeDict::TSYLRFTFSCodeDict()
    : TFixedCodeDict("TSYLRFTFSCodeDict", "赡养老人分摊方式", "SYLRFTFS", kElderSharing, false) {}

// ---- Education phases ------------------------------------------------------------------------------

TEduPhaseCodeDict::TEduPhaseCodeDict() : TBaseCodeDict("教育阶段字典", "sjyjdGz", "dm", "mc") {}

void TEduPhaseCodeDict::Clear() {
    TBaseCodeDict::Clear();
    PhaseCodes.Clear();
    PhaseNames.Clear();
    LevelCodes.Clear();
    LevelNames.Clear();
}

int TEduPhaseCodeDict::DoUpdateDict(int) {
    KV_TRACE("TEduPhaseCodeDict.DoUpdateDict");
    try {
        return LoadTables();
    } catch (const std::exception& e) {
        LogMethodError("TEduPhaseCodeDict.DoUpdateDict", e);
        return -1;
    }
}

int TEduPhaseCodeDict::LoadTables() {
    KV_TRACE("TEduPhaseCodeDict.PraseGzxx");
    try {
        Clear();
        LogUpdate();
        PreschoolPhaseCode = "10";
        for (const TCodeRow& row : kPhases) {
            PhaseCodes.Add(row.Code);
            PhaseNames.Add(row.Name);
        }
        for (const TCodeRow& row : kLevels) {
            LevelCodes.Add(row.Code);
            LevelNames.Add(row.Name);
        }
        return 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TEduPhaseCodeDict.PraseGzxx_NZ]") + e.what());
        SetError(1000001, std::string("[TEduPhaseCodeDict.PraseGzxx]") + e.what());
        return -1;
    }
}

std::string TEduPhaseCodeDict::GetPhaseNameByCode(const std::string& code) { return Lookup(PhaseCodes, code, PhaseNames); }
std::string TEduPhaseCodeDict::GetPhaseCodeByName(const std::string& name) { return Lookup(PhaseNames, name, PhaseCodes); }
std::string TEduPhaseCodeDict::GetLevelNameByCode(const std::string& code) { return Lookup(LevelCodes, code, LevelNames); }
std::string TEduPhaseCodeDict::GetLevelCodeByName(const std::string& name) { return Lookup(LevelNames, name, LevelCodes); }

}  // namespace kv
