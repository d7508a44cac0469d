#include "f_NsrCodeText.h"

#include <atomic>
#include <mutex>
#include <optional>

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"

namespace kv {
namespace {

IPtr<IBaseCodeDict> BaseDict(TNsrDict dict) {
    IPtr<ICodeDictService> s = GetCodeDictService();
    IPtr<IInterface> d;
    switch (dict) {
        case TNsrDict::ZZLX: d = IPtr<IInterface>(s->GetZZLXCodeDict().get()); break;
        case TNsrDict::NSRXB: d = IPtr<IInterface>(s->GetNSRXBCodeDict().get()); break;
        case TNsrDict::NSRZT: d = IPtr<IInterface>(s->GetNSRZTCodeDict().get()); break;
        case TNsrDict::RZSGCYLX: d = IPtr<IInterface>(s->GetRZSGCYLXCodeDict().get()); break;
        case TNsrDict::XELI: d = IPtr<IInterface>(s->GetXELICodeDict().get()); break;
        case TNsrDict::RZNDJYQK: d = IPtr<IInterface>(s->GetRZNDJYQKCodeDict().get()); break;
        case TNsrDict::ZIWU: d = IPtr<IInterface>(s->GetZIWUCodeDict().get()); break;
        case TNsrDict::Banks: d = IPtr<IInterface>(s->GetBanksCodeDict().get()); break;
        case TNsrDict::SBFS: d = IPtr<IInterface>(s->GetSBFSCodeDict().get()); break;
    }
    return Supports<IBaseCodeDict>(d);
}

IPtr<IGJDQCodeDict> Countries() { return GetCodeDictService()->GetGJDQCodeDict(); }
IPtr<ISIFUCodeDict> YesNo() { return GetCodeDictService()->GetSIFUCodeDict(); }
IPtr<IJZDZCodeDict> Divisions() { return GetCodeDictService()->GetJZDZCodeDict(); }

// Runs a lookup; a missing dictionary or a failure answers the empty value.
template <class T, class F>
T Lookup(const char* method, T none, F&& lookup) {
    try {
        return lookup();
    } catch (const std::exception& e) {
        LogMethodError(method, e);
        return none;
    }
}

std::optional<TNsrCodes> ReadCodes() {
    try {
        IPtr<ICodeDictService> s = GetCodeDictService();
        IPtr<IZZLXCodeDict> zzlx = s->GetZZLXCodeDict();
        IPtr<IGJDQCodeDict> gjdq = s->GetGJDQCodeDict();
        IPtr<IRZSGCYLXCodeDict> rzsg = s->GetRZSGCYLXCodeDict();
        IPtr<ISBFSCodeDict> sbfs = s->GetSBFSCodeDict();
        IPtr<ISIFUCodeDict> sifu = s->GetSIFUCodeDict();
        if (!zzlx || !gjdq || !rzsg || !sbfs || !sifu) return std::nullopt;
        TNsrCodes c;
        c.ResidentCard = zzlx->GetDM201();
        c.OtherPersonalID = zzlx->GetDM299();
        c.ForeignerCode = zzlx->GetDM99();
        c.China = gjdq->GetChinaCode();
        c.Employee = rzsg->GetEmployeeCode();
        c.DefaultSBFS = StrToIntDef(sbfs->GetDetailFilingCode(), 1);
        c.DefaultSFKCJCFY = sifu->ParseYesNo(sifu->GetYesText()) == 1 ? 1 : 0;
        return c;
    } catch (const std::exception&) {
        return std::nullopt;  // no service yet: asked again next time
    }
}

}  // namespace

std::string NsrAuthorityZZLX(const std::string& zzlx) {
    return Lookup("NsrAuthorityZZLX", std::string(), [&] {
        IPtr<IZZLXCodeDict> d = GetCodeDictService()->GetZZLXCodeDict();
        return d ? d->GetNewCodeByCode(zzlx).Text() : std::string();
    });
}

std::string NsrLocalZZLX(const std::string& authorityCode) {
    return Lookup("NsrLocalZZLX", std::string(), [&] {
        IPtr<IZZLXCodeDict> d = GetCodeDictService()->GetZZLXCodeDict();
        return d ? d->GetCodeByNewCode(authorityCode).Text() : std::string();
    });
}

bool NsrAuthorityVerifies(const std::string& zzlx) {
    return Lookup("NsrAuthorityVerifies", false, [&] {
        IPtr<IZZLXCodeDict> d = GetCodeDictService()->GetZZLXCodeDict();
        IPtr<IStringList> codes = d ? d->GetDsfjyCodes() : nullptr;
        return codes && codes->IndexOf(zzlx) >= 0;
    });
}

std::string NsrDictName(TNsrDict dict, const std::string& code) {
    return Lookup("NsrDictName", std::string(), [&] {
        IPtr<IBaseCodeDict> d = BaseDict(dict);
        return d ? d->GetNameByCode(code).Text() : std::string();
    });
}

std::string NsrDictCode(TNsrDict dict, const std::string& name) {
    return Lookup("NsrDictCode", std::string(), [&] {
        IPtr<IBaseCodeDict> d = BaseDict(dict);
        return d ? d->GetCodeByName(name).Text() : std::string();
    });
}

bool NsrCountryKnown(const std::string& code) {
    return Lookup("NsrCountryKnown", false, [&] {
        IPtr<IGJDQCodeDict> d = Countries();
        return d && !d->GetNameByCode(code).Text().empty();
    });
}

std::string NsrCountryDisplayName(const std::string& code) {
    return Lookup("NsrCountryDisplayName", std::string(), [&] {
        IPtr<IGJDQCodeDict> d = Countries();
        return d ? d->GetExtraByCode(code).Text() : std::string();
    });
}

std::string NsrCountryCode(const std::string& text) {
    return Lookup("NsrCountryCode", std::string(), [&] {
        IPtr<IGJDQCodeDict> d = Countries();
        if (!d) return std::string();
        std::string code = d->GetCodeByText(text);
        if (!code.empty()) return code;
        if (!text.empty() && d->IndexOfCode(text) >= 0) return text;
        return d->GetChinaCode();
    });
}

std::string NsrYesNoName(int value) {
    return Lookup("NsrYesNoName", std::string(), [&] {
        IPtr<ISIFUCodeDict> d = YesNo();
        return d ? d->GetNameOfValue(value) : std::string();
    });
}

int NsrYesNoValue(const std::string& text) {
    return Lookup("NsrYesNoValue", -1, [&] {
        IPtr<ISIFUCodeDict> d = YesNo();
        return d ? d->ParseYesNo(text) : -1;
    });
}

std::string NsrTaxReasonNames(const std::string& codes) {
    return Lookup("NsrTaxReasonNames", std::string(), [&] {
        IPtr<ISSSYCodeDict> d = GetCodeDictService()->GetSSSYCodeDict();
        return d ? d->NameListByCodeList(codes) : std::string();
    });
}

std::string NsrTaxReasonCodes(const std::string& names) {
    return Lookup("NsrTaxReasonCodes", std::string(), [&] {
        IPtr<ISSSYCodeDict> d = GetCodeDictService()->GetSSSYCodeDict();
        return d ? d->CodeListByNameList(names) : std::string();
    });
}

std::string NsrDivisionName(TNsrDivision level, const TNsrDivisions& c) {
    return Lookup("NsrDivisionName", std::string(), [&] {
        IPtr<IJZDZCodeDict> d = Divisions();
        if (!d) return std::string();
        switch (level) {
            case TNsrDivision::Province: return d->GetProvinceName(c.Province);
            case TNsrDivision::City: return d->GetCityName(c.Province, c.City);
            case TNsrDivision::County: return d->GetCountyName(c.Province, c.City, c.County);
            case TNsrDivision::Street: return d->GetStreetName(c.Province, c.City, c.County, c.Street);
        }
        return std::string();
    });
}

std::string NsrDivisionCode(TNsrDivision level, const TNsrDivisions& c, const std::string& name) {
    return Lookup("NsrDivisionCode", std::string(), [&] {
        IPtr<IJZDZCodeDict> d = Divisions();
        if (!d) return std::string();
        // The tree is searched by name from the province down.
        if (level == TNsrDivision::Province) return d->GetProvinceCode(name);
        const std::string province = d->GetProvinceName(c.Province);
        if (level == TNsrDivision::City) return d->GetCityCode(province, name);
        const std::string city = d->GetCityName(c.Province, c.City);
        if (level == TNsrDivision::County) return d->GetCountyCode(province, city, name);
        return d->GetStreetCode(province, city, d->GetCountyName(c.Province, c.City, c.County), name);
    });
}

const TNsrCodes& NsrCodes() {
    static const TNsrCodes fixed;
    static std::optional<TNsrCodes> read;
    static std::atomic<bool> done{false};
    static std::mutex lock;
    if (done.load(std::memory_order_acquire)) return *read;
    std::lock_guard<std::mutex> guard(lock);
    if (!done.load(std::memory_order_relaxed)) {
        read = ReadCodes();
        if (!read) return fixed;
        done.store(true, std::memory_order_release);
    }
    return *read;
}

}  // namespace kv
