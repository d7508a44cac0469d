// The identity-document types a natural person is registered with, their
// short names and implied registration types, the subsets other modules
// check against and the pseudo-persons of document type 50. The table is
// built in.
#pragma once

#include <unordered_map>

#include "f_BaseCodeDictImpl.h"

namespace kv {

#define KV_ZZLX_FIELDS(c)                                        \
    std::string GetDM##c() override { return CodeField(#c); }   \
    std::string GetMC##c() override { return NameField(#c); }

class TZZLXCodeDict : public TBaseCodeDict, public virtual IZZLXCodeDict {
public:
    TZZLXCodeDict();
    KV_INTERFACES(TBaseCodeDict, IZZLXCodeDict)

    void Clear() override;
    TDictText GetCodeByName(const std::string& name) override;
    TDictText GetNameByCode(const std::string& code) override;
    TDictText ConvertCodeName(const std::string& text) override;
    std::string GetNameList() override;
    int IndexOfName(const std::string& name) override;
    int IndexOfExtra(const std::string& extra) override;

    TDictText GetNewCodeByCode(const std::string& code) override { return At(NewCodes, Codes.IndexOf(code)); }
    TDictText GetCodeByNewCode(const std::string& newCode) override { return At(Codes, NewCodes.IndexOf(newCode)); }
    std::string GetHxscCodeList() override { return HxscCodes.Text(); }
    std::string GetOtherZZLXNameList() override;
    std::string GetMC201Ex() override { return NameField("201"); }
    KV_ZZLX_FIELDS(201)
    std::string GetMCSFZ() override { return NameField("SFZ"); }
    KV_ZZLX_FIELDS(208)
    KV_ZZLX_FIELDS(227)
    KV_ZZLX_FIELDS(30)
    KV_ZZLX_FIELDS(210)
    KV_ZZLX_FIELDS(213)
    KV_ZZLX_FIELDS(40)
    KV_ZZLX_FIELDS(99)
    KV_ZZLX_FIELDS(50)
    std::string GetNCXYSZJHM() override { return kNCXYSZJHM; }
    std::string GetSSGSGDZJHM() override;
    std::string GetSSGSGDZMC() override { return "上市公司股东组"; }
    std::string GetNCXYSMC() override { return "农村信用社"; }
    std::string GetSSGSGDZKey() override { return "50_" + GetSSGSGDZJHM(); }
    std::string GetNCXYSKey() override { return std::string("50_") + kNCXYSZJHM; }
    int IndexOfNewCode(const std::string& newCode) override { return NewCodes.IndexOf(newCode); }
    bool IsNotJMSFZ(const std::string& code) override;
    std::string GetOtherZZLXCodeSQL(const std::string& separator, const std::string& quote) override;
    std::string GetJMSFZCodeSQL(const std::string& separator, const std::string& quote) override;
    KV_ZZLX_FIELDS(203)
    KV_ZZLX_FIELDS(219)
    KV_ZZLX_FIELDS(221)
    KV_ZZLX_FIELDS(220)
    KV_ZZLX_FIELDS(233)
    std::string GetHZSBKey() override { return std::string("50_") + kHZSBZJHM; }
    std::string GetHZSBZJHM() override { return kHZSBZJHM; }
    std::string GetHZSBMC() override { return {}; }
    std::string GetMC233Ex() override { return NameField("233Ex"); }
    std::string GetZRRDJZCLXByCode(const std::string& code) override;
    IPtr<IStringList> GetDsfjyCodes() override;
    KV_ZZLX_FIELDS(237)
    KV_ZZLX_FIELDS(238)
    std::string GetPairedZZLXName(const std::string& name) override;
    KV_ZZLX_FIELDS(239)
    KV_ZZLX_FIELDS(240)
    KV_ZZLX_FIELDS(241)
    KV_ZZLX_FIELDS(299)
    KV_ZZLX_FIELDS(291)
    std::string GetZrrCodeList() override { return ZrrCodes.Text(); }
    std::string GetZrrNameList() override { return ZrrNames.Text(); }
    TDictText GetZrrCodeByName(const std::string& name) override { return At(ZrrCodes, ZrrNames.IndexOf(name)); }
    TDictText GetZrrNameByCode(const std::string& code) override { return At(ZrrNames, ZrrCodes.IndexOf(code)); }
    int IndexOfZrrCode(const std::string& code) override { return ZrrCodes.IndexOf(code); }
    int IndexOfZrrName(const std::string& name) override { return ZrrNames.IndexOf(name); }
    std::string ToPlatformCode(const std::string& code) override;
    std::string FromPlatformCode(const std::string& platformCode) override;

protected:
    int DoUpdateDict(int mode) override;

private:
    static constexpr const char* kNCXYSZJHM = "NCXYS0000000000";
    static constexpr const char* kHZSBZJHM = "HZSB0000000000";

    int LoadTable();
    std::string CodeField(const char* code) const;
    std::string NameField(const char* code) const;
    // Names of the given codes, as the name fields hold them.
    std::vector<std::string> NamesOf(std::initializer_list<const char*> codes) const;

    THashedStringList NewCodes, HxscCodes, DsfjyCodes, ZrrCodes, ZrrNames;
    // Document type code and the registration type it implies.
    THashedStringList RegTypeCodes, RegTypes;
    std::unordered_map<std::string, std::string> codeFields_, nameFields_;
    // The insurance platform's codes, read from the installation once.
    void LoadPlatformCodes();
    bool platformLoaded_ = false;
    std::unordered_map<std::string, std::string> toPlatform_, fromPlatform_;
};

#undef KV_ZZLX_FIELDS

}  // namespace kv
