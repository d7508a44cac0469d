// The code dictionaries as every module sees them: the code/name/extra
// dictionaries, the income items, identity-document types, tax formulas and
// calculation parameters, the fixed attribute tables, and the service that
// hands them all out, with its accessors.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"
#include "f_Currency.h"

namespace kv {

// A lookup answer: a text, or none when nothing matched. None is not the
// empty text: an item may well have an empty name.
class TDictText {
public:
    TDictText() = default;
    TDictText(std::string text) : found_(true), text_(std::move(text)) {}
    TDictText(const char* text) : TDictText(std::string(text)) {}

    bool IsNone() const { return !found_; }
    explicit operator bool() const { return found_; }
    // The empty text for none.
    const std::string& Text() const { return text_; }
    const std::string& operator*() const { return text_; }
    friend bool operator==(const TDictText&, const TDictText&) = default;

private:
    bool found_ = false;
    std::string text_;
};

struct ICodeDict : virtual IInterface {
    KV_DECLARE_IID("{831443AD-5D64-4EE9-95F5-D752907BA565}");
    virtual std::string GetDictName() = 0;
    virtual std::string GetDictType() = 0;
    // The same object on every call.
    virtual IPtr<IErrorInfo> GetErrorInfo() = 0;
    // Loads the dictionary; 0 on success, -1 with the reason in the error info.
    virtual int UpdateDict(int mode) = 0;
    virtual void Clear() = 0;
};

// Three parallel columns: code, name, extra. Lookups ignore the case of
// ASCII letters, trim nothing and take the first match.
struct IBaseCodeDict : virtual ICodeDict {
    KV_DECLARE_IID("{78E72270-C09D-4120-B6A7-E89F86E1A9FE}");
    virtual TDictText GetCodeByName(const std::string& name) = 0;
    virtual TDictText GetNameByCode(const std::string& code) = 0;
    // By name, else by extra; the empty text when neither matches.
    virtual std::string GetCodeByText(const std::string& text) = 0;
    virtual TDictText GetExtraByCode(const std::string& code) = 0;
    // A name or an extra gives the code, a code gives the name.
    virtual TDictText ConvertCodeName(const std::string& text) = 0;
    // Each entry followed by CR LF.
    virtual std::string GetCodeList() = 0;
    virtual std::string GetNameList() = 0;
    virtual std::string GetExtraList() = 0;
    virtual int IndexOfCode(const std::string& code) = 0;
    virtual int IndexOfName(const std::string& name) = 0;
    virtual int IndexOfExtra(const std::string& extra) = 0;
};

// ===== Identity-document types ================================================

struct IZZLXCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{46D41499-3F9C-4B9E-BFFD-B9F5D82676DB}");
    virtual TDictText GetNewCodeByCode(const std::string& code) = 0;
    virtual TDictText GetCodeByNewCode(const std::string& newCode) = 0;
    virtual std::string GetHxscCodeList() = 0;
    // Separated by CR LF, nothing after the last.
    virtual std::string GetOtherZZLXNameList() = 0;
    virtual std::string GetMC201Ex() = 0;
    virtual std::string GetDM201() = 0;
    virtual std::string GetMC201() = 0;
    virtual std::string GetMCSFZ() = 0;
    virtual std::string GetDM208() = 0;
    virtual std::string GetMC208() = 0;
    virtual std::string GetDM227() = 0;
    virtual std::string GetMC227() = 0;
    virtual std::string GetDM30() = 0;
    virtual std::string GetMC30() = 0;
    virtual std::string GetDM210() = 0;
    virtual std::string GetMC210() = 0;
    virtual std::string GetDM213() = 0;
    virtual std::string GetMC213() = 0;
    virtual std::string GetDM40() = 0;
    virtual std::string GetMC40() = 0;
    virtual std::string GetDM99() = 0;
    virtual std::string GetMC99() = 0;
    virtual std::string GetDM50() = 0;
    virtual std::string GetMC50() = 0;
    // The pseudo-persons filed under document type 50.
    virtual std::string GetNCXYSZJHM() = 0;
    virtual std::string GetSSGSGDZJHM() = 0;
    virtual std::string GetSSGSGDZMC() = 0;
    virtual std::string GetNCXYSMC() = 0;
    virtual std::string GetSSGSGDZKey() = 0;
    virtual std::string GetNCXYSKey() = 0;
    virtual int IndexOfNewCode(const std::string& newCode) = 0;
    virtual bool IsNotJMSFZ(const std::string& code) = 0;
    // For SQL IN lists.
    virtual std::string GetOtherZZLXCodeSQL(const std::string& separator, const std::string& quote) = 0;
    virtual std::string GetJMSFZCodeSQL(const std::string& separator, const std::string& quote) = 0;
    virtual std::string GetDM203() = 0;
    virtual std::string GetMC203() = 0;
    virtual std::string GetDM219() = 0;
    virtual std::string GetMC219() = 0;
    virtual std::string GetDM221() = 0;
    virtual std::string GetMC221() = 0;
    virtual std::string GetDM220() = 0;
    virtual std::string GetMC220() = 0;
    virtual std::string GetDM233() = 0;
    virtual std::string GetMC233() = 0;
    virtual std::string GetHZSBKey() = 0;
    virtual std::string GetHZSBZJHM() = 0;
    virtual std::string GetHZSBMC() = 0;
    virtual std::string GetMC233Ex() = 0;
    // The registration type a document type implies.
    virtual std::string GetZRRDJZCLXByCode(const std::string& code) = 0;
    // A copy of the list; nil when the host's list service is unreachable.
    virtual IPtr<IStringList> GetDsfjyCodes() = 0;
    virtual std::string GetDM237() = 0;
    virtual std::string GetMC237() = 0;
    virtual std::string GetDM238() = 0;
    virtual std::string GetMC238() = 0;
    virtual std::string GetPairedZZLXName(const std::string& name) = 0;
    virtual std::string GetDM239() = 0;
    virtual std::string GetMC239() = 0;
    virtual std::string GetDM240() = 0;
    virtual std::string GetMC240() = 0;
    virtual std::string GetDM241() = 0;
    virtual std::string GetMC241() = 0;
    virtual std::string GetDM299() = 0;
    virtual std::string GetMC299() = 0;
    virtual std::string GetDM291() = 0;
    virtual std::string GetMC291() = 0;
    virtual std::string GetZrrCodeList() = 0;
    virtual std::string GetZrrNameList() = 0;
    virtual TDictText GetZrrCodeByName(const std::string& name) = 0;
    virtual TDictText GetZrrNameByCode(const std::string& code) = 0;
    virtual int IndexOfZrrCode(const std::string& code) = 0;
    virtual int IndexOfZrrName(const std::string& name) = 0;
    // The insurance platform's code of a document type, and the document
    // type of a platform code; empty when the table does not know it.
    virtual std::string ToPlatformCode(const std::string& code) = 0;
    virtual std::string FromPlatformCode(const std::string& platformCode) = 0;
};

// ===== Income items =============================================================

#define KV_SDXM_CODE_NAME(c)               \
    virtual std::string GetDM##c() = 0;    \
    virtual std::string GetMC##c() = 0;

struct ISDXMCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{5CAC0D06-FC8F-44E0-8DA0-0B747C5E48A8}");
    virtual TDictText GetZspmByName(const std::string& name) = 0;
    virtual TDictText GetZspmByCode(const std::string& code) = 0;
    virtual TDictText GetZspmByText(const std::string& text) = 0;
    virtual TDictText GetNewCodeByCode(const std::string& code) = 0;

    KV_SDXM_CODE_NAME(0800)
    KV_SDXM_CODE_NAME(0900)
    KV_SDXM_CODE_NAME(0500)
    KV_SDXM_CODE_NAME(0701)
    virtual std::string GetDM0400() = 0;
    KV_SDXM_CODE_NAME(1001)
    KV_SDXM_CODE_NAME(0904)
    KV_SDXM_CODE_NAME(9901)
    KV_SDXM_CODE_NAME(0600)
    virtual std::string GetMC0400() = 0;
    KV_SDXM_CODE_NAME(0101)
    KV_SDXM_CODE_NAME(0102)
    KV_SDXM_CODE_NAME(0103)
    KV_SDXM_CODE_NAME(0104)
    KV_SDXM_CODE_NAME(0105)
    KV_SDXM_CODE_NAME(0106)
    KV_SDXM_CODE_NAME(0107)
    KV_SDXM_CODE_NAME(0108)
    KV_SDXM_CODE_NAME(0109)
    KV_SDXM_CODE_NAME(0110)
    KV_SDXM_CODE_NAME(0111)
    KV_SDXM_CODE_NAME(0903)
    KV_SDXM_CODE_NAME(0112)
    KV_SDXM_CODE_NAME(0113)
    KV_SDXM_CODE_NAME(0100)
    KV_SDXM_CODE_NAME(0200)
    KV_SDXM_CODE_NAME(0301)
    KV_SDXM_CODE_NAME(0902)

    // The items outside wages and salaries.
    virtual bool IsOtherSDXM(const std::string& code) = 0;
    virtual std::string GetOtherSDXMCodeSQL(const std::string& separator, const std::string& quote) = 0;
    virtual std::string GetOtherSDXMNameSQL(const std::string& separator, const std::string& quote) = 0;
    // Codes as a comma text; the names joined by ",".
    virtual std::string GetNamesByCodes(const std::string& codes) = 0;
    virtual TDictText GetSubItemNames(const std::string& code) = 0;
    virtual TDictText GetSubItemCodes(const std::string& code) = 0;
    virtual int IndexOfSubItemCode(const std::string& code, const std::string& subCode) = 0;
    virtual int IndexOfSubItemName(const std::string& code, const std::string& subName) = 0;
    virtual int GetSubItemCount(const std::string& code) = 0;
    virtual std::string GetSubItemNameByCode(const std::string& code, const std::string& subCode) = 0;
    virtual std::string GetSubItemCodeByName(const std::string& code, const std::string& subName) = 0;

    KV_SDXM_CODE_NAME(0801)
    KV_SDXM_CODE_NAME(0899)
    KV_SDXM_CODE_NAME(0905)
    KV_SDXM_CODE_NAME(0901)
    KV_SDXM_CODE_NAME(0999)
    KV_SDXM_CODE_NAME(9999)
    KV_SDXM_CODE_NAME(0702)
    KV_SDXM_CODE_NAME(0703)
    KV_SDXM_CODE_NAME(0704)
    KV_SDXM_CODE_NAME(0705)
    KV_SDXM_CODE_NAME(0706)
    KV_SDXM_CODE_NAME(0707)
    KV_SDXM_CODE_NAME(0799)
    KV_SDXM_CODE_NAME(1002)
    KV_SDXM_CODE_NAME(1003)
    KV_SDXM_CODE_NAME(1004)
    KV_SDXM_CODE_NAME(1005)
    KV_SDXM_CODE_NAME(1006)
    KV_SDXM_CODE_NAME(1099)
    virtual std::string GetDM0401() = 0;
    virtual std::string GetDM0402() = 0;
    virtual std::string GetDM0403() = 0;
    virtual std::string GetDM0499() = 0;
    virtual std::string GetMC0401() = 0;
    virtual std::string GetMC0402() = 0;
    virtual std::string GetMC0403() = 0;
    virtual std::string GetMC0499() = 0;
    KV_SDXM_CODE_NAME(0708)
    KV_SDXM_CODE_NAME(0112Ex)
    KV_SDXM_CODE_NAME(0113Ex)
    KV_SDXM_CODE_NAME(0709)
    KV_SDXM_CODE_NAME(0114)
    KV_SDXM_CODE_NAME(1008)
    KV_SDXM_CODE_NAME(0489)
    // The income item of restricted-share transfers ("限售股转让所得").
    virtual std::string GetXSGZRCode() = 0;
};

#undef KV_SDXM_CODE_NAME

// ===== Tax formulas and rate tables ================================================

// Amounts, rates and deductions are money values. Rates in percent (3 for
// three percent) come from the table operations, rates as fractions (0.03)
// from GetSeSlSskcs and GetDefaultSl.
struct IJSGSCodeDict : virtual ICodeDict {
    KV_DECLARE_IID("{0B63F279-613A-4580-B19D-CE4D7678E11F}");
    // Kind 1 bounds the tax, 2 the amount after tax, 3 the taxable amount.
    virtual void GetSlSskcsFromTable(int kind, const std::string& month, Currency amount, Currency& ratePercent,
                                     Currency& quickDeduction) = 0;
    // 0 on success, -1 with the reason in the error info.
    virtual int GetSeSlSskcs(const std::string& itemCode, Currency& tax, Currency amount, Currency& rate,
                             Currency& quickDeduction, const std::string& month, const std::string& calcKind,
                             const std::string& userParams) = 0;
    // The configured rates in percent, two digits each, CR LF after each.
    virtual TDictText GetSlList(const std::string& itemCode, const std::string& month) = 0;
    virtual Currency GetDefaultSl(const std::string& itemCode, const std::string& month) = 0;
    virtual bool IsNewRateTableMonth(const std::string& month) = 0;
    virtual bool GetYearSlSskcs(int kind, const std::string& month, Currency amount, Currency& ratePercent,
                                Currency& quickDeduction) = 0;
    // The accumulated basic deduction of one employee from January to the
    // month; params is a key=value text (RZRQ, LZRQ, RZNDJYQK, SFKC6W).
    virtual bool CalcWageAnnualAccumulateJCFY(const std::string& month, Currency& jcfy,
                                              const std::string& params) = 0;
    // Why no tax may be worked out at all, not even from the built-in
    // tables (the formula file is there but damaged or not sealed, and
    // named in the text); empty when tax may be worked out.
    virtual std::string GetUnusableReason() = 0;
};

// Raises the dictionary's reason when no tax may be worked out: a
// calculation stops before it stores anything.
inline void RequireUsableFormulas(IJSGSCodeDict& formulas) {
    const std::string reason = formulas.GetUnusableReason();
    if (!reason.empty()) throw Exception(reason);
}

// ===== Comprehensive calculation parameters =======================================

struct IZHCSCodeDict : virtual ICodeDict {
    KV_DECLARE_IID("{0FB7BA89-3BAB-40E4-9FA2-AB25AA6CB4C2}");
    virtual Currency GetReservedAmount1() = 0;
    virtual Currency GetDDZGPJGZ() = 0;
    virtual Currency GetZYKCGJJ() = 0;
    virtual Currency GetReservedAmount2() = 0;
    virtual Currency GetReservedAmount3() = 0;
    virtual Currency GetYZSFYKCS() = 0;
    virtual Currency GetWZSFYKCS() = 0;
    virtual Currency GetYYCYFYFJJCS() = 0;
    virtual Currency GetDDZGPJGZBySDYF(const std::string& month) = 0;
    virtual Currency GetZYKCGJJBySDYF(const std::string& month) = 0;
    virtual Currency GetYZSFYKCSBySDYF(const std::string& month) = 0;
    virtual Currency GetWZSFYKCSBySDYF(const std::string& month) = 0;
    virtual Currency GetYYCYFYFJJCSBySDYF(const std::string& month) = 0;
    virtual void GetDDZGPJGZ_YXQQ(const std::string& month, std::string& date) = 0;
    virtual void GetDDZGPJGZ_YXQZ(const std::string& month, std::string& date) = 0;
    virtual void GetSBQX(const std::string& value, std::string& deadline) = 0;
    virtual Currency GetSYJKBXKCSX() = 0;
    virtual Currency GetTDHYSYJKBXKCSX() = 0;
    virtual Currency GetDDZGNDPJGZ() = 0;
    virtual Currency GetZYKCNJBySDYF(const std::string& month) = 0;
    virtual Currency GetCJRJMSX() = 0;
    virtual int GetZfgjjNjJyGz() = 0;
};

// ===== Fixed attribute tables =====================================================

struct IRZSGCYLXCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{AF37BD44-4B45-456B-BA4D-27D046B88835}");
    virtual std::string GetEmployeeCode() = 0;
    virtual std::string GetInsuranceAgentCode() = 0;
    virtual std::string GetSecuritiesBrokerCode() = 0;
    virtual std::string GetOtherEmploymentCode() = 0;
    virtual std::string GetInternStudentCode() = 0;
};

struct ISSSYCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{27151928-5F68-42D8-A709-51A5CD335A2F}");
    // Comma lists in and out; pieces that match nothing are dropped.
    virtual std::string CodeListByNameList(const std::string& names) = 0;
    virtual std::string NameListByCodeList(const std::string& codes) = 0;
};

struct ILJJZTSCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{26897074-2AD0-4DDE-AC98-016E9B509A27}");
    virtual std::string GetNotOver90Code() = 0;
    virtual std::string GetNotOver90Name() = 0;
    virtual std::string GetOver90Under183Code() = 0;
    virtual std::string GetOver90Under183Name() = 0;
    virtual std::string GetNotOver183Code() = 0;
    virtual std::string GetNotOver183Name() = 0;
    virtual std::string GetUnderSixYearsCode() = 0;
    virtual std::string GetUnderSixYearsName() = 0;
    virtual std::string GetSixYearsCode() = 0;
    virtual std::string GetSixYearsName() = 0;
    virtual std::string GetTreatyResidentCode() = 0;
    virtual std::string GetTreatyResidentName() = 0;
};

struct IRZNDJYQKCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{6C3176B1-3BC0-42E8-A893-835E77DD4CA2}");
    virtual std::string GetFirstJobStudentCode() = 0;
    virtual std::string GetFirstJobOtherCode() = 0;
};

struct IKCBLCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{7C034471-BE6B-458C-8AC3-45EB93F3579C}");
    virtual std::string GetRatio30Code() = 0;
    virtual std::string GetRatio100Code() = 0;
};

struct ISBFSCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{FC46FABC-8784-4D48-9056-B68C542ECD61}");
    virtual std::string GetDetailFilingCode() = 0;
    virtual std::string GetSummaryFilingCode() = 0;
};

struct IYQQRZTCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{D2E8BA38-8763-4D0E-A5F6-6A764C960D3D}");
    virtual std::string GetNotSentCode() = 0;
    virtual std::string GetPendingCode() = 0;
    virtual std::string GetAgreedCode() = 0;
    virtual std::string GetDisagreedCode() = 0;
};

struct ISKZLCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{6A3BB817-8098-4052-BDB6-29C358892F5C}");
    virtual std::string GetTaxCode() = 0;
    virtual std::string GetLateFeeCode() = 0;
};

struct IXSXZFXXCLXCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{42D186FC-A358-42C6-84D9-A4E9568E4A8B}");
    virtual std::string GetNotEliminatedCode() = 0;
    virtual std::string GetEliminatedCode() = 0;
    virtual std::string GetRevokedCode() = 0;
};

struct INJLQFSCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{1B05848C-0845-4B2D-ACBE-886B51A5FECC}");
    virtual std::string GetMonthlyCode() = 0;
    virtual std::string GetQuarterlyCode() = 0;
    virtual std::string GetYearlyCode() = 0;
};

struct INJLQYYCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{6CFDE7E1-E51C-4705-AA03-5521ECAD1EA2}");
    virtual std::string GetEmigrationOrDeathCode() = 0;
    virtual std::string GetOtherReasonCode() = 0;
};

// ===== Rows flagged in use ==============================================================

// The code/name/extra columns hold only the rows of a server-issued table
// that are flagged in use; the in-use lists repeat them.
struct IBaseCodeDictEx : virtual IBaseCodeDict {
    KV_DECLARE_IID("{29B4D49B-206A-4A49-8F25-D3FFF507609A}");
    virtual std::string GetInUseCodeList() = 0;
    virtual std::string GetInUseNameList() = 0;
    virtual int IndexOfInUseCode(const std::string& code) = 0;
    virtual int IndexOfInUseName(const std::string& name) = 0;
};

// ===== Foreign staff, positions, status, sex, yes/no ========================================

struct ISYGSCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{3658AFF7-1DD8-4998-889C-C5043E981063}");
#define KV_SYGS_GETTERS(n)                 \
    virtual std::string GetSYGS##n##Code() = 0; \
    virtual std::string GetSYGS##n##Name() = 0;
    KV_SYGS_GETTERS(0)
    KV_SYGS_GETTERS(1)
    KV_SYGS_GETTERS(2)
    KV_SYGS_GETTERS(3)
    KV_SYGS_GETTERS(4)
    KV_SYGS_GETTERS(5)
    KV_SYGS_GETTERS(6)
    KV_SYGS_GETTERS(7)
    KV_SYGS_GETTERS(8)
#undef KV_SYGS_GETTERS
    // The formula kind of a foreign person; daysCode is a code of the
    // cumulative residence days. Empty when none applies.
    virtual std::string GetFormulaCode(bool hasDomicile, bool isTreatyResident, bool isSeniorManager,
                                       const std::string& daysCode) = 0;
};

struct IZIWUCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{648C5159-A1D8-4E2A-9473-AE1555970722}");
    virtual std::string GetSeniorCode() = 0;
    virtual std::string GetSeniorName() = 0;
    virtual std::string GetMiddleCode() = 0;
    virtual std::string GetMiddleName() = 0;
    virtual std::string GetOrdinaryCode() = 0;
    virtual std::string GetOrdinaryName() = 0;
};

struct INSRZTCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{2B14ECFC-2C41-4552-B78F-69FB8F3D5894}");
};

struct INSRXBCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{1A1882EB-956A-4B26-A33F-337F8CEF956D}");
};

struct ISIFUCodeDict : virtual ICodeDict {
    KV_DECLARE_IID("{AB95B6E4-2AE3-4ACF-ADBD-F2A83A5046B5}");
    virtual std::string GetPromptText() = 0;
    virtual std::string GetYesText() = 0;
    virtual std::string GetNoText() = 0;
    virtual std::string GetSIFUName() = 0;
    virtual std::string GetYesNoList() = 0;
    // 1 yes, 0 no, -1 neither.
    virtual int ParseYesNo(const std::string& text) = 0;
    virtual int ParseYesNoValue(const std::string& text) = 0;
    virtual std::string GetNameOfValue(int value) = 0;
    // None for an empty code.
    virtual TDictText GetNameOfCode(const std::string& code) = 0;
    virtual std::string GetValueList() = 0;
    virtual std::string GetPromptNameList() = 0;
    virtual void SetPromptText(const std::string& text) = 0;
    virtual void SetYesText(const std::string& text) = 0;
    virtual void SetNoText(const std::string& text) = 0;
};

// ===== Countries, divisions, treaty rates, field hints =========================================

struct IGJDQCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{558AD0C5-DAF5-4A02-9CF9-3D2DD95002C3}");
    virtual std::string GetChinaCode() = 0;
    virtual std::string GetChinaName() = 0;
    virtual std::string GetHongKongCode() = 0;
    virtual std::string GetHongKongName() = 0;
    virtual std::string GetMacaoCode() = 0;
    virtual std::string GetMacaoName() = 0;
    virtual std::string GetTaiwanCode() = 0;
    virtual std::string GetTaiwanName() = 0;
    virtual bool IsChineseRegion(const std::string& code) = 0;
    virtual bool IsChineseRegionByName(const std::string& name) = 0;
    // The short names a nationality may take with the identity-document type.
    virtual std::string GetNamesForZZLX(const std::string& zzlx) = 0;
};

struct IXZQHDMCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{C040963A-9DA1-44B0-8F09-3926B939C956}");
    // Province name, two blanks, city name.
    virtual std::string GetFullName(const std::string& code) = 0;
};

// Rates in percent that tax treaties allow per income item.
struct IXDSLCodeDict : virtual ICodeDict {
    KV_DECLARE_IID("{C26D9606-A2B3-4778-A577-0305DC1EB1BA}");
    virtual TDictText GetRatesCommaText(const std::string& itemCode, const std::string& period) = 0;
    virtual TDictText GetRatesText(const std::string& itemCode, const std::string& period) = 0;
    // -1 when the rate is not listed, 0 when no record applies.
    virtual int IndexOfRate(const std::string& rate, const std::string& itemCode, const std::string& period) = 0;
};

// Codes: property names; names: hints; extras: captions.
struct IFollowHelpCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{62C15BE6-25E0-444D-B88F-29E1B2F5F4E1}");
    virtual TDictText HintByPropName(const std::string& propName, const std::string& prefix) = 0;
    virtual int ReLoadDict(const std::string& fileName) = 0;
    virtual int SetPropNameByCaption(const std::string& caption, const std::string& propName) = 0;
    virtual int Save() = 0;
};

// ===== Reductions and treaty relief ==================================================================

// Loads itself when made; lists are CR LF texts, a lookup that finds nothing
// gives the empty text.
struct IJMXXCodeDict : virtual IInterface {
    KV_DECLARE_IID("{B0537904-AF81-411C-A932-58A11DBCE252}");
    virtual std::string GetJMSXDMList() = 0;
    virtual std::string GetJMSXMCList() = 0;
    virtual std::string GetJMXZDMList(const std::string& itemCode) = 0;
    virtual std::string GetJMXZMCList(const std::string& itemCode) = 0;
    virtual std::string GetValidJMSXDMList() = 0;
    virtual std::string GetValidJMSXMCList() = 0;
    virtual std::string GetValidJMXZDMList(const std::string& itemCode) = 0;
    virtual std::string GetValidJMXZMCList(const std::string& itemCode) = 0;
    virtual std::string GetXDNRDMList() = 0;
    virtual std::string GetXDNRMCList() = 0;
    virtual bool GetLoaded() = 0;
    virtual std::string GetInterestCode() = 0;
    virtual std::string GetDividendCode() = 0;
    virtual std::string GetRoyaltyCode() = 0;
    virtual std::string GetMinPeriod() = 0;
    virtual std::string GetJMSXMCByDM(const std::string& itemCode) = 0;
    virtual std::string GetJMSXDMByMC(const std::string& itemName) = 0;
    virtual std::string GetJMXZMCByDM(const std::string& itemCode, const std::string& natureCode) = 0;
    virtual std::string GetJMXZDMByMC(const std::string& itemCode, const std::string& natureName) = 0;
    virtual std::string GetXDNRMCByDM(const std::string& contentCode) = 0;
    virtual std::string GetXDNRDMByMC(const std::string& contentName) = 0;
    // Reloads for the period (the income month when empty).
    virtual void Update(const std::string& period) = 0;
    virtual IPtr<IJMXXCodeDict> NewCodeDict() = 0;
    virtual std::string GetTreatyItemCode() = 0;
    virtual std::string GetTreatyJMSXDM(const std::string& contentCode) = 0;
    virtual std::string GetTreatyJMSXDM2(const std::string& contentCode) = 0;
    virtual std::string GetTreatyJMSXMC(const std::string& contentCode) = 0;
    virtual std::string GetTreatyJMSXMC2(const std::string& contentCode) = 0;
    virtual std::string GetTreatyJMXZDM(const std::string& contentCode, const std::string& itemCode) = 0;
    virtual std::string GetTreatyJMXZDM2(const std::string& contentCode, const std::string& itemCode) = 0;
    virtual std::string GetTreatyJMXZMC(const std::string& contentCode, const std::string& itemCode) = 0;
    virtual std::string GetTreatyJMXZMC2(const std::string& contentCode, const std::string& itemCode) = 0;
    virtual std::string GetSSXDDMList() = 0;
    virtual std::string GetValidSSXDDMList() = 0;
    virtual std::string GetSSXDMCList() = 0;
    virtual std::string GetValidSSXDMCList() = 0;
    virtual std::string GetSSXDMCByDM(const std::string& treatyCode) = 0;
    virtual std::string GetSSXDDMByMC(const std::string& treatyName) = 0;
    virtual std::string GetTreatyJMSXMCByDM(const std::string& contentCode, const std::string& itemCode) = 0;
    virtual std::string GetTreatyJMSXDMByMC(const std::string& contentCode, const std::string& itemName) = 0;
    virtual std::string GetTreatyJMXZMCByDM(const std::string& contentCode, const std::string& itemCode,
                                            const std::string& natureCode) = 0;
    virtual std::string GetTreatyJMXZDMByMC(const std::string& contentCode, const std::string& itemCode,
                                            const std::string& natureName) = 0;
    virtual std::string GetTreatyReliefJMSXDM() = 0;
    virtual std::string GetDisabledReliefJMSXMC() = 0;
    virtual std::string GetSSYHSXDMByXDNRDM(const std::string& contentCode) = 0;
    virtual std::string GetSSYHSXMCByXDNRDM(const std::string& contentCode) = 0;
    virtual std::string GetJMJZDMByXDNRDM(const std::string& contentCode) = 0;
    virtual std::string GetJMJZMCByXDNRDM(const std::string& contentCode) = 0;
    // The matter of the reduction for disabled persons, lonely elderly and
    // martyrs' families (the treaty relief's item is another).
    virtual std::string GetCJLSGLJMSXDM() = 0;
    // A treaty's code as the dictionary numbers it now: a former code gives
    // its treaty's present one, any other code stays as it is.
    virtual std::string GetCurrentSSXDDM(const std::string& treatyCode) = 0;
};

// Reduction items and natures by kind (0 or 1), income item and period.
struct IJMXXYHCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{2FA779A9-8366-48D3-854F-96A2F79F6D28}");
    virtual std::string GetJMSXDMList(int kind, const std::string& incomeItem) = 0;
    virtual std::string GetJMSXMCList(int kind, const std::string& incomeItem) = 0;
    virtual std::string GetValidJMXZDMList(int kind, const std::string& incomeItem, const std::string& itemCode) = 0;
    virtual std::string GetValidJMXZMCList(int kind, const std::string& incomeItem, const std::string& itemCode) = 0;
    virtual std::string GetJMXZDMList(int kind, const std::string& incomeItem, const std::string& itemCode) = 0;
    virtual std::string GetJMXZMCList(int kind, const std::string& incomeItem, const std::string& itemCode) = 0;
    virtual std::string GetJMSXMCByDM(const std::string& itemCode) = 0;
    virtual std::string GetJMSXDMByMC(const std::string& itemName) = 0;
    virtual std::string GetJMXZMCByDM(int kind, const std::string& incomeItem, const std::string& itemCode,
                                      const std::string& natureCode) = 0;
    virtual std::string GetJMXZDMByMC(int kind, const std::string& incomeItem, const std::string& itemCode,
                                      const std::string& natureName) = 0;
    // 0 when the item exists for the kind and income item, else -1.
    virtual int VerifyJMSXDM(int kind, const std::string& incomeItem, const std::string& itemCode) = 0;
    // Periods as "yyyy-mm-dd".
    virtual std::string GetJMSXDMListInPeriod(int kind, const std::string& incomeItem, const std::string& from,
                                              const std::string& to) = 0;
    virtual std::string GetJMSXMCListInPeriod(int kind, const std::string& incomeItem, const std::string& from,
                                              const std::string& to) = 0;
    virtual std::string GetJMXZDMListInPeriod(int kind, const std::string& incomeItem, const std::string& itemCode,
                                              const std::string& from, const std::string& to) = 0;
    virtual std::string GetJMXZMCListInPeriod(int kind, const std::string& incomeItem, const std::string& itemCode,
                                              const std::string& from, const std::string& to) = 0;
};

// ===== Column matching of imported sheets ===============================================================

struct IMatchDictItem : virtual IInterface {
    KV_DECLARE_IID("{54A9568C-03F2-47DE-A9AB-0E4F0471C272}");
    virtual std::string GetBaseCaption() = 0;
    virtual std::string GetExCaptions() = 0;
    virtual std::string GetFieldName() = 0;
    // "Empty" for a field the user unassigned.
    virtual std::string GetMatchCaption() = 0;
    virtual void SetBaseCaption(const std::string& caption) = 0;
    virtual void SetFieldName(const std::string& name) = 0;
    virtual void SetMatchCaption(const std::string& caption) = 0;
    virtual int IndexOfExCaption(const std::string& caption) = 0;
    virtual int AddExCaption(const std::string& caption) = 0;
    virtual int GetMatchLevel() = 0;
    virtual void SetMatchLevel(int level) = 0;
};

struct IInterLigentMatchDict : virtual IInterface {
    KV_DECLARE_IID("{A9433761-7066-42B9-940B-B616EB986E2C}");
    virtual bool LoadFromFile(const std::string& fileName) = 0;
    // Applies the assignments saved under the key.
    virtual bool SetUserKey(const std::string& key) = 0;
    virtual IPtr<IMatchDictItem> GetItem(int index) = 0;
    // In four passes of falling certainty; nil when nothing matches.
    virtual IPtr<IMatchDictItem> Match(const std::string& caption) = 0;
    virtual int GetCount() = 0;
    virtual void Clear() = 0;
    virtual void Save() = 0;
    virtual void SetMatch(const std::string& caption, const std::string& fieldName, const std::string& newCaption) = 0;
    virtual IPtr<IMatchDictItem> FindByFieldName(const std::string& fieldName) = 0;
    virtual std::string GetAllCaptions() = 0;
    // Writes field names and captions back to the template file.
    virtual void UpdateDict() = 0;
};

// ===== Installment, deferral and donation filings =======================================================

struct IFQBALXCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{BBC96BEA-949E-4A2C-AE21-9C8BDD189AAD}");
};

struct IYXLZJZECodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{DF0A5DF1-5382-464E-9605-2A810DFE5525}");
    // Positions of the three ways; -1 while the dictionary is empty.
    virtual int GetLZBLCode_30() = 0;
    virtual int GetLZBLCode_100() = 0;
    virtual int GetLZBLCode_HH() = 0;
    virtual std::string GetRatio(const std::string& code) = 0;
    // The code of a ratio text ("1.0", "0.3"), compared as a number; empty
    // when no way has it.
    virtual std::string GetCodeByRatio(const std::string& ratio) = 0;
};

struct IDYBASBLBCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{DF68D7DB-D207-4DAF-B9B2-071AC3B433C5}");
    virtual std::string GetBALB_FSSGS() = 0;
    virtual std::string GetBALB_SSGS() = 0;
    virtual std::string GetBALB_JSRG() = 0;
    virtual std::string GetBALB_NDBGB() = 0;
};

struct IDYBASJLBCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{194945B8-2FCB-4FA4-BBBB-B5807A85242E}");
    virtual std::string GetFSSGS_GPQQ() = 0;
    virtual std::string GetFSSGS_GQJL() = 0;
    virtual std::string GetFSSGS_XZXGP() = 0;
    virtual std::string GetSSGS_GPQQ() = 0;
    virtual std::string GetSSGS_GQJL() = 0;
    virtual std::string GetSSGS_XZXGP() = 0;
    virtual std::string GetJSRG_BASE() = 0;
    virtual std::string GetNDBGB() = 0;
};

struct IDYBAJSCGCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{A990D459-8C6A-48D6-A786-81699F066E5E}");
    virtual int GetJSZL() = 0;
    virtual int GetJSJZZ() = 0;
    virtual int GetJCDL() = 0;
    virtual int GetZWPZ() = 0;
    virtual int GetSWYY() = 0;
    virtual int GetQTCG() = 0;
};

// ===== Special additional deductions ======================================================================

struct IZXFJKCCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{E95D5865-61B2-486D-9E5B-5E24FC61094B}");
    virtual std::string GetZXFJKCDM_0203() = 0;
    virtual std::string GetZXFJKCDM_0204() = 0;
    virtual std::string GetZXFJKCDM_0202() = 0;
    virtual std::string GetZXFJKCDM_0206() = 0;
    virtual std::string GetZXFJKCDM_0205() = 0;
    virtual std::string GetZXFJKCDM_0201() = 0;
    virtual std::string GetZXFJKCDM_0207() = 0;
};

struct ITaxDeductCodeDict : virtual IBaseCodeDictEx {
    KV_DECLARE_IID("{B24AB744-248A-451E-B24A-968BF75C12F8}");
    virtual std::string GetZNJYZCDM() = 0;
    virtual std::string GetZNJYZCMC() = 0;
    virtual std::string GetDBYLCZDM() = 0;
    virtual std::string GetDBYLCZMC() = 0;
};

struct IRelationShipCodeDict : virtual IBaseCodeDictEx {
    KV_DECLARE_IID("{D8026A65-2852-4AD8-994F-4AA0D9E86147}");
    virtual std::string GetSelfCode() = 0;
    virtual std::string GetSpouseCode() = 0;
    virtual std::string GetSonCode() = 0;
    virtual std::string GetDaughterCode() = 0;
    virtual std::string GetGrandparentsCode() = 0;
    virtual std::string GetParentsCode() = 0;
    virtual std::string GetSiblingsCode() = 0;
    virtual std::string GetElderCodes() = 0;
    virtual std::string GetChildCodes() = 0;
    // A list no load fills.
    virtual std::string GetRelationList4() = 0;
    virtual std::string GetElderNames() = 0;
    virtual int IndexOfElderCode(const std::string& code) = 0;
};

// The two have no identifier of their own elsewhere; these are this
// system's.
struct INSRSFCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{7E0B3C2A-5D4F-4C61-9A8E-2F6B1D9C4E53}");
    virtual std::string GetOnlyChildCode() = 0;
    virtual std::string GetOnlyChildName() = 0;
    virtual std::string GetNotOnlyChildCode() = 0;
    virtual std::string GetNotOnlyChildName() = 0;
};

struct ISYLRFTFSCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{A3C95E14-8B27-4F0D-B6E2-71D4C08A95F6}");
    virtual std::string GetEqualShareCode() = 0;
    virtual std::string GetEqualShareName() = 0;
    virtual std::string GetAgreedShareCode() = 0;
    virtual std::string GetAgreedShareName() = 0;
    virtual std::string GetAssignedShareCode() = 0;
    virtual std::string GetAssignedShareName() = 0;
};

// Phases and degree levels in lists of their own; the code/name columns stay
// empty.
struct IEduPhaseCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{4C5A2CEA-F685-4476-9F95-69657B6AF8B9}");
    virtual std::string GetLevelCodes() = 0;
    virtual std::string GetLevelNames() = 0;
    virtual std::string GetPhaseCodes() = 0;
    virtual std::string GetPhaseNames() = 0;
    virtual int IndexOfPhaseCode(const std::string& code) = 0;
    virtual int IndexOfLevelCode(const std::string& code) = 0;
    virtual std::string GetPreschoolPhaseCode() = 0;
    virtual std::string GetPhaseNameByCode(const std::string& code) = 0;
    virtual std::string GetPhaseCodeByName(const std::string& name) = 0;
    virtual std::string GetLevelNameByCode(const std::string& code) = 0;
    virtual std::string GetLevelCodeByName(const std::string& name) = 0;
};

// ===== Continuing education and qualifications ===============================================================

struct IJXJYLXCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{9858E3FE-0828-40A5-A332-278B46AE9870}");
    // Empty before the first load.
    virtual std::string GetDegreeEducationCode() = 0;
    virtual std::string GetSkillQualificationCode() = 0;
    virtual std::string GetProfessionalQualificationCode() = 0;
};

// The two qualification dictionaries and the rent amounts answer one
// identifier. Each object implements only one of the three interfaces, so a
// query by the identifier always gives the object's own; the service hands
// each out under its own getter, and no caller asks one of them for another's
// interface.
#define KV_SHARED_QUALIFICATION_IID "{E3A8CD86-96A7-4D53-B8F0-B3BE40EE4D2F}"

struct IJNRYZYZGCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID(KV_SHARED_QUALIFICATION_IID);
};

struct IZYJSRYZYZGCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID(KV_SHARED_QUALIFICATION_IID);
};

// ===== Housing ====================================================================================================

struct IDKFSCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{ED5B96D7-AE9C-4E92-BAF4-773440113D68}");
    virtual std::string GetFundLoanCode() = 0;
    virtual std::string GetCommercialLoanCode() = 0;
    // Until the next load; the columns stay as they are.
    virtual void SetFundLoanCode(const std::string& code) = 0;
    virtual void SetCommercialLoanCode(const std::string& code) = 0;
};

struct IFWZSLXCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{F4E00987-B933-4254-973D-F00327161949}");
};

struct ICZFLXCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{C828B3FD-4728-4148-9732-33CD30934C51}");
    // Empty before the first load.
    virtual std::string GetPersonLessorCode() = 0;
    virtual std::string GetOrganizationLessorCode() = 0;
};

// Monthly housing-rent deduction per work city of the tax year.
struct IZFZJDKJECodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID(KV_SHARED_QUALIFICATION_IID);
    // 0 for a city that is not listed.
    virtual Currency GetAmountByCode(const std::string& cityCode) = 0;
    virtual Currency GetMaxAmount() = 0;
};

#undef KV_SHARED_QUALIFICATION_IID

// ===== Residence addresses ==========================================================================================

// Provinces, cities, counties and streets in a tree that reloads on a worker
// thread. Lookups give the empty text when a code or name on the way is
// unknown, also while the first load is still under way.
struct IJZDZCodeDict : virtual ICodeDict {
    KV_DECLARE_IID("{1AF84379-E198-4604-A278-6F89163F9078}");
    virtual std::string GetProvincesCodeList() = 0;
    virtual std::string GetProvincesNameList() = 0;
    virtual std::string GetProvinceName(const std::string& provinceCode) = 0;
    virtual std::string GetProvinceCode(const std::string& provinceName) = 0;
    virtual std::string GetCityCode(const std::string& provinceName, const std::string& cityName) = 0;
    virtual std::string GetCitiesCodeList(const std::string& provinceName) = 0;
    virtual std::string GetCityName(const std::string& provinceCode, const std::string& cityCode) = 0;
    virtual std::string GetCitiesNameList(const std::string& provinceName) = 0;
    virtual std::string GetCountyCode(const std::string& provinceName, const std::string& cityName,
                                      const std::string& countyName) = 0;
    virtual std::string GetCountiesCodeList(const std::string& provinceName, const std::string& cityName) = 0;
    virtual std::string GetCountyName(const std::string& provinceCode, const std::string& cityCode,
                                      const std::string& countyCode) = 0;
    virtual std::string GetCountiesNameList(const std::string& provinceName, const std::string& cityName) = 0;
    virtual std::string GetStreetCode(const std::string& provinceName, const std::string& cityName,
                                      const std::string& countyName, const std::string& streetName) = 0;
    virtual std::string GetStreetsCodeList(const std::string& provinceName, const std::string& cityName,
                                           const std::string& countyName) = 0;
    virtual std::string GetStreetName(const std::string& provinceCode, const std::string& cityCode,
                                      const std::string& countyCode, const std::string& streetCode) = 0;
    virtual std::string GetStreetsNameList(const std::string& provinceName, const std::string& cityName,
                                           const std::string& countyName) = 0;
    virtual std::string GetProvincesCodeListWithoutGAT() = 0;
    virtual std::string GetProvincesNameListWithoutGAT() = 0;
    // The provinces followed by the five cities with provincial-level planning.
    virtual std::string GetRegionsCodeList() = 0;
    virtual std::string GetRegionsNameList() = 0;
    virtual std::string GetRegionName(const std::string& code) = 0;
    virtual std::string GetRegionCode(const std::string& name) = 0;
    virtual bool AddressCodeExist(const std::string& code) = 0;
};

// ===== Education levels and banks ===================================================================================

struct IXELICodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{8637B00A-0986-452B-A35E-2080CA79140D}");
};

struct IBanksCodeDict : virtual IBaseCodeDictEx {
    KV_DECLARE_IID("{FD53748F-AA04-487B-BF99-D88038030EF9}");
};

// ===== System parameters, summary filing, app addresses ===============================================================

struct IXTCSCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{D4B8552E-090A-4863-A9F1-049F22081AED}");
    virtual std::string GetSecondTexts() = 0;
    virtual std::string GetNRTexts() = 0;
    virtual int IndexOfSecondText(const std::string& text) = 0;
    virtual int IndexOfNR(const std::string& text) = 0;
    // The content of the parameter; empty when it is not there.
    virtual std::string GetNRByCode(const std::string& code) = 0;
#define KV_XTCS_GETTERS(n)                 \
    virtual std::string Get##n##DM() = 0;  \
    virtual std::string Get##n##MC() = 0;  \
    virtual std::string Get##n##NR() = 0;
    KV_XTCS_GETTERS(HQSB)
    KV_XTCS_GETTERS(QZSBBS)
    KV_XTCS_GETTERS(SFRZ)
    KV_XTCS_GETTERS(SBCSQZ)
    KV_XTCS_GETTERS(GZ_SFYZCXKG)
#undef KV_XTCS_GETTERS
};

// The income items the tax authority enabled for summary filing by this
// agent.
struct IHZSBKTXXCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{506B0176-66E2-4013-96E6-2B379CDDD241}");
    virtual bool IsItemEnabled(const std::string& itemCode) = 0;
    // The opened codes, a listed category's items with it, one a line.
    virtual std::string GetCodesText() = 0;
};

struct IKVAPPDownLoadUrlCodeDict : virtual IBaseCodeDict {
    KV_DECLARE_IID("{C7841DB5-B440-47B3-B04D-81EE07964F3E}");
    // The argument is not used.
    virtual std::string GetWebUrl(const std::string& unused) = 0;
    virtual std::string GetAppUrl(const std::string& unused) = 0;
};

// ===== The service ===================================================================

// Creates each dictionary on first request, loads it and keeps it; a caller
// that keeps a dictionary across UpdateAllDict keeps the old contents.
struct ICodeDictService : virtual IBusinessObject {
    KV_DECLARE_IID("{5E66734C-D7F6-412E-BB11-75A736E78733}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<IZZLXCodeDict> GetZZLXCodeDict() = 0;
    virtual IPtr<ISDXMCodeDict> GetSDXMCodeDict() = 0;
    virtual IPtr<IGJDQCodeDict> GetGJDQCodeDict() = 0;
    virtual IPtr<ISYGSCodeDict> GetSYGSCodeDict() = 0;
    virtual IPtr<IZIWUCodeDict> GetZIWUCodeDict() = 0;
    virtual IPtr<IXELICodeDict> GetXELICodeDict() = 0;
    virtual IPtr<IXDSLCodeDict> GetXDSLCodeDict() = 0;
    virtual IPtr<IZHCSCodeDict> GetZHCSCodeDict() = 0;
    virtual IPtr<INSRZTCodeDict> GetNSRZTCodeDict() = 0;
    virtual IPtr<INSRXBCodeDict> GetNSRXBCodeDict() = 0;
    virtual IPtr<ISIFUCodeDict> GetSIFUCodeDict() = 0;
    virtual IPtr<IJSGSCodeDict> GetJSGSCodeDict() = 0;
    virtual IPtr<IXZQHDMCodeDict> GetXZQHDMCodeDict() = 0;
    virtual IPtr<IFollowHelpCodeDict> GetFollowHelpCodeDict() = 0;
    virtual IPtr<IJMXXCodeDict> GetJMXXCodeDict() = 0;
    // 0 on success, -1 after an exception.
    virtual int UpdateAllDict(int mode) = 0;
    virtual IPtr<IInterLigentMatchDict> GetInterLigentMatchDict() = 0;
    virtual IPtr<IFQBALXCodeDict> GetFQBALXCodeDict() = 0;
    virtual IPtr<IYXLZJZECodeDict> GetYXLZJZECodeDict() = 0;
    virtual IPtr<IDYBASBLBCodeDict> GetDYBASBLBCodeDict() = 0;
    virtual IPtr<IDYBASJLBCodeDict> GetDYBASJLBCodeDict() = 0;
    virtual IPtr<IDYBAJSCGCodeDict> GetDYBAJSCGCodeDict() = 0;
    virtual IPtr<ITaxDeductCodeDict> GetTaxDeductCodeDict() = 0;
    virtual IPtr<IJZDZCodeDict> GetJZDZCodeDict() = 0;
    virtual IPtr<IBanksCodeDict> GetBanksCodeDict() = 0;
    virtual IPtr<IEduPhaseCodeDict> GetEduPhaseCodeDict() = 0;
    virtual IPtr<IRelationShipCodeDict> GetRelationShipCodeDict() = 0;
    virtual IPtr<IXTCSCodeDict> GetXTCSCodeDict() = 0;
    virtual IPtr<IJMXXYHCodeDict> GetJMXXYHCodeDict() = 0;
    virtual IPtr<IFWZSLXCodeDict> GetFWZSLXCodeDict() = 0;
    virtual IPtr<IDKFSCodeDict> GetDKFSCodeDict() = 0;
    virtual IPtr<IJXJYLXCodeDict> GetJXJYLXCodeDict() = 0;
    virtual IPtr<ICZFLXCodeDict> GetCZFLXCodeDict() = 0;
    virtual IPtr<ISYLRFTFSCodeDict> GetSYLRFTFSCodeDict() = 0;
    virtual IPtr<INSRSFCodeDict> GetNSRSFCodeDict() = 0;
    virtual IPtr<IZFZJDKJECodeDict> GetZFZJDKJECodeDict() = 0;
    virtual IPtr<IZXFJKCCodeDict> GetZXFJKCCodeDict() = 0;
    virtual IPtr<IJNRYZYZGCodeDict> GetJNRYZYZGCodeDict() = 0;
    virtual IPtr<IZYJSRYZYZGCodeDict> GetZYJSRYZYZGCodeDict() = 0;
    virtual IPtr<IRZSGCYLXCodeDict> GetRZSGCYLXCodeDict() = 0;
    virtual IPtr<IHZSBKTXXCodeDict> GetHZSBKTXXCodeDict() = 0;
    virtual IPtr<ISSSYCodeDict> GetSSSYCodeDict() = 0;
    virtual IPtr<ILJJZTSCodeDict> GetLJJZTSCodeDict() = 0;
    virtual IPtr<IKVAPPDownLoadUrlCodeDict> GetKVAPPDownLoadUrlCodeDict() = 0;
    virtual IPtr<ISBFSCodeDict> GetSBFSCodeDict() = 0;
    virtual IPtr<IKCBLCodeDict> GetKCBLCodeDict() = 0;
    virtual IPtr<IRZNDJYQKCodeDict> GetRZNDJYQKCodeDict() = 0;
    virtual IPtr<IYQQRZTCodeDict> GetYQQRZTCodeDict() = 0;
    virtual IPtr<ISKZLCodeDict> GetSKZLCodeDict() = 0;
    virtual IPtr<IXSXZFXXCLXCodeDict> GetXSXZFXXCLXCodeDict() = 0;
    virtual IPtr<INJLQFSCodeDict> GetNJLQFSCodeDict() = 0;
    virtual IPtr<INJLQYYCodeDict> GetNJLQYYCodeDict() = 0;
    // Moves whenever a dictionary may answer otherwise than before: each
    // load, clear or drop, and a new service; never the same number twice
    // in the process. What a caller worked out from the dictionaries holds
    // while it stays.
    virtual uint64_t GetRevision() = 0;
};

// ===== Accessors ===================================================================

// The one service of the process; raises "创建编码字典访问接口失败！" when the
// factory cannot give it.
IPtr<ICodeDictService> GetCodeDictService();
// The service's revision, read without a counted reference; raises as
// GetCodeDictService.
uint64_t CodeDictRevision();

// The dictionaries through the service, in the order of its operations;
// each raises when the service gives none.
#define KV_CODE_DICT_GETTERS(X) X(ZZLX) X(SDXM) X(GJDQ) X(SYGS) X(ZHCS) X(SIFU) X(JSGS) X(JMXX) X(JMXXYH) X(ZFZJDKJE) X(ZXFJKC) X(RZSGCYLX) X(HZSBKTXX) X(SBFS) X(KCBL) X(NJLQFS) X(NJLQYY)
#define KV_DECLARE_CODE_DICT_GETTER(Code) IPtr<I##Code##CodeDict> Get##Code##CodeDict();
KV_CODE_DICT_GETTERS(KV_DECLARE_CODE_DICT_GETTER)
#undef KV_DECLARE_CODE_DICT_GETTER

}  // namespace kv
