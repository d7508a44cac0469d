#include "f_NsrCodeText.h"

#include <array>
#include <atomic>
#include <span>

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"

namespace kv {
namespace {

struct TFixedRow {
    const char* Code;
    const char* Name;
};

// The built-in copies of the dictionaries whose contents the program fixes.
constexpr TFixedRow kSex[] = {{"-1", "－请选择－"}, {"1", "男"}, {"2", "女"}};
constexpr TFixedRow kState[] = {{"0", "正常"}, {"1", "非正常"}};
constexpr TFixedRow kPosition[] = {{"1", "高层"}, {"3", "普通"}};

struct TDictKind {
    IPtr<IInterface> (*Get)(ICodeDictService&);
    std::span<const TFixedRow> Fixed;
};

template <class F>
TDictKind Kind(F get, std::span<const TFixedRow> fixed = {}) {
    return {+[](ICodeDictService& s) { return IPtr<IInterface>(F{}(s).get()); }, fixed};
}

#define KV_DICT_GETTER(Getter) [](ICodeDictService& s) { return s.Getter(); }

const TDictKind& KindOf(TNsrDict dict) {
    static const std::array<TDictKind, 12> kinds = {
        Kind(KV_DICT_GETTER(GetZZLXCodeDict)),
        Kind(KV_DICT_GETTER(GetGJDQCodeDict)),
        Kind(KV_DICT_GETTER(GetNSRXBCodeDict), kSex),
        Kind(KV_DICT_GETTER(GetNSRZTCodeDict), kState),
        Kind(KV_DICT_GETTER(GetRZSGCYLXCodeDict)),
        Kind(KV_DICT_GETTER(GetSIFUCodeDict)),
        Kind(KV_DICT_GETTER(GetXELICodeDict)),
        Kind(KV_DICT_GETTER(GetRZNDJYQKCodeDict)),
        Kind(KV_DICT_GETTER(GetZIWUCodeDict), kPosition),
        Kind(KV_DICT_GETTER(GetBanksCodeDict)),
        Kind(KV_DICT_GETTER(GetSSSYCodeDict)),
        Kind(KV_DICT_GETTER(GetSBFSCodeDict)),
    };
    return kinds[size_t(dict)];
}

#undef KV_DICT_GETTER

// Kinds the service of this build does not have: asked once, not again
// (the service logs every request of a kind it lacks).
std::array<std::atomic<bool>, 12> g_notBuilt{};

IPtr<IBaseCodeDict> BaseDict(TNsrDict dict) {
    if (g_notBuilt[size_t(dict)]) return nullptr;
    IPtr<ICodeDictService> service;
    try {
        service = GetCodeDictService();
    } catch (const std::exception&) {
        return nullptr;  // no service yet: ask again next time
    }
    if (!service) return nullptr;
    IPtr<IInterface> d = KindOf(dict).Get(*service);
    if (!d) {
        g_notBuilt[size_t(dict)] = true;
        return nullptr;
    }
    return Supports<IBaseCodeDict>(d);
}

const TFixedRow* FixedByCode(std::span<const TFixedRow> rows, const std::string& code) {
    for (const TFixedRow& r : rows)
        if (SameText(r.Code, code)) return &r;
    return nullptr;
}
const TFixedRow* FixedByName(std::span<const TFixedRow> rows, const std::string& name) {
    for (const TFixedRow& r : rows)
        if (SameText(r.Name, name)) return &r;
    return nullptr;
}

}  // namespace

std::string NsrDictName(TNsrDict dict, const std::string& code) {
    try {
        if (dict == TNsrDict::SIFU) return code.empty() ? std::string() : NsrYesNoName(StrToIntDef(code, -1));
        if (dict == TNsrDict::SSSY) {
            IPtr<ISSSYCodeDict> sssy = Supports<ISSSYCodeDict>(BaseDict(dict));
            return sssy ? sssy->NameListByCodeList(code) : std::string();
        }
        if (IPtr<IBaseCodeDict> d = BaseDict(dict)) return d->GetNameByCode(code).Text();
        const TFixedRow* r = FixedByCode(KindOf(dict).Fixed, code);
        return r ? r->Name : "";
    } catch (const std::exception& e) {
        LogMethodError("NsrDictName", e);
        return "";
    }
}

std::string NsrDictCode(TNsrDict dict, const std::string& name) {
    try {
        if (dict == TNsrDict::SIFU) return IntToStr(NsrYesNoValue(name));
        if (dict == TNsrDict::SSSY) {
            IPtr<ISSSYCodeDict> sssy = Supports<ISSSYCodeDict>(BaseDict(dict));
            return sssy ? sssy->CodeListByNameList(name) : std::string();
        }
        if (IPtr<IBaseCodeDict> d = BaseDict(dict)) {
            if (TDictText code = d->GetCodeByName(name)) return code.Text();
            if (dict == TNsrDict::GJDQ && d->IndexOfCode(name) >= 0) return name;
            return "";
        }
        const TFixedRow* r = FixedByName(KindOf(dict).Fixed, name);
        return r ? r->Code : "";
    } catch (const std::exception& e) {
        LogMethodError("NsrDictCode", e);
        return "";
    }
}

bool NsrDictAvailable(TNsrDict dict) {
    if (dict == TNsrDict::SIFU || !KindOf(dict).Fixed.empty()) return true;
    return static_cast<bool>(BaseDict(dict));
}

const TNsrCodes& NsrCodes() {
    static const TNsrCodes codes = [] {
        TNsrCodes c;
        try {
            IPtr<ICodeDictService> service = GetCodeDictService();
            if (IPtr<IZZLXCodeDict> zzlx = service->GetZZLXCodeDict()) {
                if (!zzlx->GetDM201().empty()) c.ResidentCard = zzlx->GetDM201();
                if (!zzlx->GetDM99().empty()) c.ForeignerCode = zzlx->GetDM99();
                if (!zzlx->GetDM299().empty()) c.OtherPersonalID = zzlx->GetDM299();
            }
            if (IPtr<IRZSGCYLXCodeDict> rzsg = service->GetRZSGCYLXCodeDict())
                if (!rzsg->GetEmployeeCode().empty()) c.Employee = rzsg->GetEmployeeCode();
            if (IPtr<ISBFSCodeDict> sbfs = service->GetSBFSCodeDict())
                c.DefaultSBFS = StrToIntDef(sbfs->GetDetailFilingCode(), 1);
        } catch (const std::exception&) {
            // the program's values stay
        }
        c.DefaultSFKCJCFY = NsrYesNoValue("是") == 1 ? 1 : 0;
        return c;
    }();
    return codes;
}

std::string NsrYesNoName(int value) {
    switch (value) {
        case 1: return "是";
        case 0: return "否";
        default: return "－请选择－";
    }
}

int NsrYesNoValue(const std::string& text) {
    if (text.empty()) return -1;
    static const std::string yes = "是|有|T|Y|Yes|OK|确定|正确|";
    static const std::string no = "否|不|无|F|N|No|Cancel|取消|错误|";
    if (yes.find(text) != std::string::npos) return 1;
    if (no.find(text) != std::string::npos) return 0;
    return -1;
}

}  // namespace kv
