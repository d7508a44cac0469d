// The dictionaries of the special additional deductions: the deduction item
// codes, the special deduction categories the server issues, relations to
// the taxpayer, only-child status, the sharing of the elderly-support
// deduction, and the education phases and degree levels.
#pragma once

#include "f_FixedCodeDictImpl.h"

namespace kv {

// Constants only; the service hands it out unloaded.
class TZXFJKCCodeDict : public TBaseCodeDict, public virtual IZXFJKCCodeDict {
public:
    TZXFJKCCodeDict() : TBaseCodeDict("", "") {}
    KV_INTERFACES(TBaseCodeDict, IZXFJKCCodeDict)
    std::string GetZXFJKCDM_0203() override { return "0203"; }
    std::string GetZXFJKCDM_0204() override { return "0204"; }
    std::string GetZXFJKCDM_0202() override { return "0202"; }
    std::string GetZXFJKCDM_0206() override { return "0206"; }
    std::string GetZXFJKCDM_0205() override { return "0205"; }
    std::string GetZXFJKCDM_0201() override { return "0201"; }
    std::string GetZXFJKCDM_0207() override { return "0207"; }
};

// The top-level categories of the issued table; the children's education
// and serious-illness categories by name.
class TTaxDeductCodeDict : public TBaseCodeDictEx, public virtual ITaxDeductCodeDict {
    KV_BUSINESS_CLASS(TTaxDeductCodeDict, TBaseCodeDictEx)
public:
    TTaxDeductCodeDict();
    KV_INTERFACES(TBaseCodeDictEx, ITaxDeductCodeDict)
    std::string GetZNJYZCDM() override { return ZNJYZCDM; }
    std::string GetZNJYZCMC() override { return ZNJYZCMC; }
    std::string GetDBYLCZDM() override { return DBYLCZDM; }
    std::string GetDBYLCZMC() override { return DBYLCZMC; }

protected:
    int DoUpdateDict(int mode) override;
    int PraseGzxx(const std::string& arrayPath) override;

private:
    std::string ZNJYZCDM = "0100", ZNJYZCMC, DBYLCZDM = "0200", DBYLCZMC;
};

class TRelationShipCodeDict : public TBaseCodeDictEx, public virtual IRelationShipCodeDict {
public:
    TRelationShipCodeDict();
    KV_INTERFACES(TBaseCodeDictEx, IRelationShipCodeDict)
    void Clear() override;
    std::string GetSelfCode() override { return "0"; }
    std::string GetSpouseCode() override { return "1"; }
    std::string GetSonCode() override { return "2"; }
    std::string GetDaughterCode() override { return "3"; }
    std::string GetGrandparentsCode() override { return "6"; }
    std::string GetParentsCode() override { return "5"; }
    std::string GetSiblingsCode() override { return "7"; }
    std::string GetElderCodes() override { return ElderCodes.Text(); }
    std::string GetChildCodes() override { return ChildCodes.Text(); }
    std::string GetRelationList4() override { return RelationList4.Text(); }
    std::string GetElderNames() override { return ElderNames.Text(); }
    int IndexOfElderCode(const std::string& code) override { return ElderCodes.IndexOf(code); }

protected:
    int DoUpdateDict(int mode) override;

private:
    int LoadTable();
    THashedStringList ElderCodes, ElderNames, ChildCodes, RelationList4;
};

class TNSRSFCodeDict : public TFixedCodeDict, public virtual INSRSFCodeDict {
public:
    TNSRSFCodeDict();
    KV_INTERFACES(TFixedCodeDict, INSRSFCodeDict)
    std::string GetOnlyChildCode() override { return "10"; }
    std::string GetOnlyChildName() override { return "独生子女"; }
    std::string GetNotOnlyChildCode() override { return "20"; }
    std::string GetNotOnlyChildName() override { return "非独生子女"; }
};

class TSYLRFTFSCodeDict : public TFixedCodeDict, public virtual ISYLRFTFSCodeDict {
public:
    TSYLRFTFSCodeDict();
    KV_INTERFACES(TFixedCodeDict, ISYLRFTFSCodeDict)
    std::string GetEqualShareCode() override { return "1"; }
    std::string GetEqualShareName() override { return "赡养人平均分摊"; }
    std::string GetAgreedShareCode() override { return "2"; }
    std::string GetAgreedShareName() override { return "赡养人约定分摊"; }
    std::string GetAssignedShareCode() override { return "3"; }
    std::string GetAssignedShareName() override { return "被赡养人指定分摊"; }
};

class TEduPhaseCodeDict : public TBaseCodeDict, public virtual IEduPhaseCodeDict {
public:
    TEduPhaseCodeDict();
    KV_INTERFACES(TBaseCodeDict, IEduPhaseCodeDict)
    void Clear() override;
    std::string GetLevelCodes() override { return LevelCodes.Text(); }
    std::string GetLevelNames() override { return LevelNames.Text(); }
    std::string GetPhaseCodes() override { return PhaseCodes.Text(); }
    std::string GetPhaseNames() override { return PhaseNames.Text(); }
    int IndexOfPhaseCode(const std::string& code) override { return PhaseCodes.IndexOf(code); }
    int IndexOfLevelCode(const std::string& code) override { return LevelCodes.IndexOf(code); }
    std::string GetPreschoolPhaseCode() override { return PreschoolPhaseCode; }
    std::string GetPhaseNameByCode(const std::string& code) override;
    std::string GetPhaseCodeByName(const std::string& name) override;
    std::string GetLevelNameByCode(const std::string& code) override;
    std::string GetLevelCodeByName(const std::string& name) override;

protected:
    int DoUpdateDict(int mode) override;

private:
    int LoadTables();
    std::string PreschoolPhaseCode;
    THashedStringList PhaseCodes, PhaseNames, LevelCodes, LevelNames;
};

}  // namespace kv
