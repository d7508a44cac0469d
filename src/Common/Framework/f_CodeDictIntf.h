// The code dictionaries as every module sees them: the code/name/extra
// dictionaries, the income items, identity-document types, tax formulas and
// calculation parameters, the fixed attribute tables, and the service that
// hands them all out, with its accessors.
#pragma once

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
};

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

// ===== The service ===================================================================

// Dictionaries still to come: each gets its identifier and operations with
// its unit. Until then its getter answers nil and the service's error.
struct IGJDQCodeDict : virtual ICodeDict {};
struct ISYGSCodeDict : virtual ICodeDict {};
struct IZIWUCodeDict : virtual ICodeDict {};
struct IXELICodeDict : virtual ICodeDict {};
struct IXDSLCodeDict : virtual ICodeDict {};
struct INSRZTCodeDict : virtual ICodeDict {};
struct INSRXBCodeDict : virtual ICodeDict {};
struct ISIFUCodeDict : virtual ICodeDict {};
struct IXZQHDMCodeDict : virtual ICodeDict {};
struct IFollowHelpCodeDict : virtual ICodeDict {};
struct IJMXXCodeDict : virtual ICodeDict {};
struct IInterLigentMatchDict : virtual ICodeDict {};
struct IFQBALXCodeDict : virtual ICodeDict {};
struct IYXLZJZECodeDict : virtual ICodeDict {};
struct IDYBASBLBCodeDict : virtual ICodeDict {};
struct IDYBASJLBCodeDict : virtual ICodeDict {};
struct IDYBAJSCGCodeDict : virtual ICodeDict {};
struct ITaxDeductCodeDict : virtual ICodeDict {};
struct IJZDZCodeDict : virtual ICodeDict {};
struct IBanksCodeDict : virtual ICodeDict {};
struct IEduPhaseCodeDict : virtual ICodeDict {};
struct IRelationShipCodeDict : virtual ICodeDict {};
struct IXTCSCodeDict : virtual ICodeDict {};
struct IJMXXYHCodeDict : virtual ICodeDict {};
struct IFWZSLXCodeDict : virtual ICodeDict {};
struct IDKFSCodeDict : virtual ICodeDict {};
struct IJXJYLXCodeDict : virtual ICodeDict {};
struct ICZFLXCodeDict : virtual ICodeDict {};
struct ISYLRFTFSCodeDict : virtual ICodeDict {};
struct INSRSFCodeDict : virtual ICodeDict {};
struct IZFZJDKJECodeDict : virtual ICodeDict {};
struct IZXFJKCCodeDict : virtual ICodeDict {};
struct IJNRYZYZGCodeDict : virtual ICodeDict {};
struct IZYJSRYZYZGCodeDict : virtual ICodeDict {};
struct IHZSBKTXXCodeDict : virtual ICodeDict {};
struct IKVAPPDownLoadUrlCodeDict : virtual ICodeDict {};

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
};

// ===== Accessors ===================================================================

// The one service of the process; raises "创建编码字典访问接口失败！" when the
// factory cannot give it.
IPtr<ICodeDictService> GetCodeDictService();

// Raises when the service gives none.
IPtr<IZHCSCodeDict> GetZHCSCodeDict();

}  // namespace kv
