#include "f_TaxItemCommon.h"

#include <vector>

#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv {

std::string MsgOverMax(const char* name) { return Format("项目[%s]数据超过了最大范围，请检查！", {name}); }
std::string MsgNegative(const char* name) { return Format("项目[%s]不能小于零！", {name}); }
std::string MsgNotAllowed(const char* name) { return Format("数据项[%s]不可填写。", {name}); }

void FindTaxItemNsr(const std::string& nsrid, IPtr<INsrItem>& nsr) {
    nsr = nullptr;
    IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    auto special = [&](const std::string& zzhm, const std::string& xm) {
        nsr = GetTaxNsrManager()->NewNsrItem();
        nsr->SetZZLX(zzlx->GetDM50());
        nsr->SetZZHM(zzhm);
        nsr->SetXM(xm);
        nsr->SetNSRID(nsrid);
    };
    if (zzlx) {
        if (agent && agent->GetSFSS() && SameText(nsrid, zzlx->GetSSGSGDZKey()))
            return special(zzlx->GetSSGSGDZJHM(), zzlx->GetSSGSGDZMC());
        if (SameText(nsrid, zzlx->GetNCXYSKey())) return special(zzlx->GetNCXYSZJHM(), zzlx->GetNCXYSMC());
        if (SameText(nsrid, zzlx->GetHZSBKey())) return special(zzlx->GetHZSBZJHM(), "");
    }
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    const int index = staff->IndexOfNSRID(nsrid);
    if (index >= 0) nsr = staff->GetNsrItem(index);
}

int IncomePageSize(TPageSizeOverride level) {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    if (level == TPageSizeOverride::SysConfig) {
        int value = StrToIntDef(app->ReadSysConfigValue("SysConfig", "PageSize", "0"), 0);
        if (value == 0) value = StrToIntDef(app->ReadAppIniValue("SysConfig", "PageSize", "1000"), 1000);
        return value < 1 ? 1000 : value;
    }
    const std::string text = level == TPageSizeOverride::Host ? app->ReadAppIniValue("SysConfig", "PageSize", "0")
                                                              : app->ReadUserIniValue("SysConfig", "PageSize", "0");
    if (const int value = StrToIntDef(text, 0); value != 0) return value;
    return StrToIntDef(app->ReadSysConfigValue("SysConfig", "PageSize", "1000"), 1000);
}

namespace {

bool InBarList(const std::string& text, const char* list) {
    return std::string(list).find("|" + text + "|") != std::string::npos;
}

template <class D>
std::string NameOf(const IPtr<D>& dict, const std::string& code) {
    return dict ? dict->GetNameByCode(code).Text() : code;
}

template <class D>
std::string CodeOf(const IPtr<D>& dict, const std::string& name) {
    return dict ? dict->GetCodeByName(name).Text() : std::string();
}

}  // namespace

std::string MonthDisplayText(const std::string& month) {
    return month.size() == 6 ? month.substr(0, 4) + "年" + month.substr(4, 2) + "月" : month;
}

std::string YesNoDisplayText(const std::string& value) {
    return InBarList(UpperCase(value), "|1|TRUE|T|Y|是|对|正确|有|") ? "是" : "否";
}

std::string ColumnDefaultText(int columnType) {
    switch (columnType) {
        case 1: return "0";
        case 2:
        case 3: return "0.00";
        case 10: return "%";
        case 11: return "否";
        default: return {};
    }
}

IPtr<IBaseCodeDict> ZZLXNamesDict() { return GetCodeDictService()->GetZZLXCodeDict(); }
IPtr<IBaseCodeDict> SDXMNamesDict() { return GetCodeDictService()->GetSDXMCodeDict(); }
IPtr<IBaseCodeDict> GJNamesDict() { return GetCodeDictService()->GetGJDQCodeDict(); }
IPtr<IBaseCodeDict> SYGSNamesDict() { return GetCodeDictService()->GetSYGSCodeDict(); }

std::string ShownCodeName(TCodeDictOf dict, const std::string& code) { return NameOf(dict(), code); }

std::string ZZLXName(const std::string& code) { return ShownCodeName(&ZZLXNamesDict, code); }
std::string SDXMName(const std::string& code) { return ShownCodeName(&SDXMNamesDict, code); }
std::string GJName(const std::string& code) { return ShownCodeName(&GJNamesDict, code); }
std::string SYGSName(const std::string& code) { return ShownCodeName(&SYGSNamesDict, code); }
std::string JZLXName(const std::string& code) { return NameOf(GetCodeDictService()->GetYXLZJZECodeDict(), code); }

void TCodeNames::Show(std::string& code) {
    // Read before the fetch: a load the fetch sets off moves it, and the
    // next call fetches again rather than keep what the load may change.
    const uint64_t now = CodeDictRevision();
    if (now != revision_ || !dict_) {
        names_.clear();
        dict_ = dictOf_();
        revision_ = now;
        if (!dict_) return;  // the code itself; the service is asked again next time
    }
    if (const auto it = names_.find(code); it != names_.end()) {
        code = it->second;
        return;
    }
    // Unknown codes are kept too, up to a bound: a column of stray texts
    // stops filling the map.
    constexpr size_t kMostKept = 4096;
    std::string name = dict_->GetNameByCode(code).Text();
    if (names_.size() < kMostKept) names_.emplace(code, name);
    code = std::move(name);
}

std::string ParseMonthText(const std::string& text) {
    const std::vector<char32_t> cps = Utf8Decode(text);
    if (cps.size() == 6) return text;
    if (cps.size() != 8) throw EConvertError(Format("[%s]不是正确的月份数据格式。", {text}));
    std::string month;
    for (size_t i : {0, 1, 2, 3, 5, 6}) month += Utf8Encode(cps[i]);
    return month;
}

std::string ParseYesNoText(const std::string& text) {
    return InBarList(text, "|是|有|True|T|Y|1|对|正确|") ? "1" : "0";
}

std::string ParseZZLXText(const std::string& name, const std::string& refusedCode) {
    const std::string code = CodeOf(GetCodeDictService()->GetZZLXCodeDict(), name);
    if (code.empty() || code == refusedCode) throw EConvertError(Format("[%s]为不支持的证件类型。", {name}));
    return code;
}

std::string ParseSDXMText(const std::string& name) {
    const std::string code = CodeOf(GetCodeDictService()->GetSDXMCodeDict(), name);
    if (code.empty()) throw EConvertError(Format("[%s]为不支持的所得项目。", {name}));
    return code;
}

std::string ParseGJText(const std::string& name) {
    IPtr<IGJDQCodeDict> dict = GetCodeDictService()->GetGJDQCodeDict();
    return dict ? dict->GetCodeByName(name).Text() : name;
}

std::string ParseSYGSText(const std::string& name) { return CodeOf(GetCodeDictService()->GetSYGSCodeDict(), name); }

std::string ParseJZLXText(const std::string& text) {
    IPtr<IYXLZJZECodeDict> dict = GetCodeDictService()->GetYXLZJZECodeDict();
    if (!dict) return {};
    const std::string code = dict->GetCodeByRatio(text);
    return code.empty() ? dict->GetCodeByRatio("0.3") : code;
}

}  // namespace kv
