// Small built-in code tables of staff, filing, payment and annuity
// attributes, each with getters for its fixed codes.
#pragma once

#include <span>

#include "f_BaseCodeDictImpl.h"

namespace kv {

struct TCodeRow {
    const char* Code;
    const char* Name;
};

// Loaded from a table built in: the rows in order, the names repeated as
// extras unless the table has none.
class TFixedCodeDict : public TBaseCodeDict {
protected:
    TFixedCodeDict(const char* className, std::string dictName, std::string dictType, std::span<const TCodeRow> rows,
                   bool extrasFromNames = true);
    int DoUpdateDict(int mode) override;
    // After the rows: sets what the class keeps besides them.
    virtual void OnLoaded() {}

private:
    std::string loadTrace_;
    std::span<const TCodeRow> rows_;
    bool extrasFromNames_;
};

class TRZSGCYLXCodeDict : public TFixedCodeDict, public virtual IRZSGCYLXCodeDict {
public:
    TRZSGCYLXCodeDict();
    KV_INTERFACES(TFixedCodeDict, IRZSGCYLXCodeDict)
    std::string GetEmployeeCode() override { return "10"; }
    std::string GetInsuranceAgentCode() override { return "21"; }
    std::string GetSecuritiesBrokerCode() override { return "22"; }
    std::string GetOtherEmploymentCode() override { return "29"; }
    std::string GetInternStudentCode() override { return "23"; }
};

class TSSSYCodeDict : public TFixedCodeDict, public virtual ISSSYCodeDict {
public:
    TSSSYCodeDict();
    KV_INTERFACES(TFixedCodeDict, ISSSYCodeDict)
    std::string CodeListByNameList(const std::string& names) override;
    std::string NameListByCodeList(const std::string& codes) override;

private:
    std::string MapList(const char* method, const std::string& list, bool namesToCodes);
};

class TLJJZTSCodeDict : public TFixedCodeDict, public virtual ILJJZTSCodeDict {
public:
    static constexpr const char* kNotOver90Code = "0";
    static constexpr const char* kOver90Under183Code = "1";
    static constexpr const char* kNotOver183Code = "2";
    static constexpr const char* kUnderSixYearsCode = "3";
    static constexpr const char* kSixYearsCode = "4";
    static constexpr const char* kTreatyResidentCode = "5";

    TLJJZTSCodeDict();
    KV_INTERFACES(TFixedCodeDict, ILJJZTSCodeDict)
    std::string GetNotOver90Code() override { return kNotOver90Code; }
    std::string GetNotOver90Name() override { return "不超过90天"; }
    std::string GetOver90Under183Code() override { return kOver90Under183Code; }
    std::string GetOver90Under183Name() override { return "超过90天不满183天"; }
    std::string GetNotOver183Code() override { return kNotOver183Code; }
    std::string GetNotOver183Name() override { return "不超过183天"; }
    std::string GetUnderSixYearsCode() override { return kUnderSixYearsCode; }
    std::string GetUnderSixYearsName() override { return "满183天的年度连续不满六年"; }
    std::string GetSixYearsCode() override { return kSixYearsCode; }
    std::string GetSixYearsName() override { return "满183天的年度连续满六年"; }
    std::string GetTreatyResidentCode() override { return kTreatyResidentCode; }
    std::string GetTreatyResidentName() override { return "税收协定居民超过183天，但满183天的年度连续不满六年"; }
};

class TRZNDJYQKCodeDict : public TFixedCodeDict, public virtual IRZNDJYQKCodeDict {
public:
    static constexpr const char* kFirstJobStudentCode = "01";
    static constexpr const char* kFirstJobOtherCode = "99";

    TRZNDJYQKCodeDict();
    KV_INTERFACES(TFixedCodeDict, IRZNDJYQKCodeDict)
    std::string GetFirstJobStudentCode() override { return kFirstJobStudentCode; }
    std::string GetFirstJobOtherCode() override { return kFirstJobOtherCode; }
};

class TKCBLCodeDict : public TFixedCodeDict, public virtual IKCBLCodeDict {
public:
    TKCBLCodeDict();
    KV_INTERFACES(TFixedCodeDict, IKCBLCodeDict)
    std::string GetRatio30Code() override { return "1"; }
    std::string GetRatio100Code() override { return "2"; }
};

class TSBFSCodeDict : public TFixedCodeDict, public virtual ISBFSCodeDict {
public:
    TSBFSCodeDict();
    KV_INTERFACES(TFixedCodeDict, ISBFSCodeDict)
    std::string GetDetailFilingCode() override { return "1"; }
    std::string GetSummaryFilingCode() override { return "2"; }
};

class TYQQRZTCodeDict : public TFixedCodeDict, public virtual IYQQRZTCodeDict {
public:
    TYQQRZTCodeDict();
    KV_INTERFACES(TFixedCodeDict, IYQQRZTCodeDict)
    std::string GetNotSentCode() override { return "0"; }
    std::string GetPendingCode() override { return "2"; }
    std::string GetAgreedCode() override { return "3"; }
    std::string GetDisagreedCode() override { return "1"; }
};

class TSKZLCodeDict : public TFixedCodeDict, public virtual ISKZLCodeDict {
public:
    TSKZLCodeDict();
    KV_INTERFACES(TFixedCodeDict, ISKZLCodeDict)
    std::string GetTaxCode() override { return "10"; }
    std::string GetLateFeeCode() override { return "20"; }
};

class TXSXZFXXCLXCodeDict : public TFixedCodeDict, public virtual IXSXZFXXCLXCodeDict {
public:
    TXSXZFXXCLXCodeDict();
    KV_INTERFACES(TFixedCodeDict, IXSXZFXXCLXCodeDict)
    std::string GetNotEliminatedCode() override { return "1"; }
    std::string GetEliminatedCode() override { return "0"; }
    std::string GetRevokedCode() override { return "2"; }
};

class TNJLQFSCodeDict : public TFixedCodeDict, public virtual INJLQFSCodeDict {
public:
    TNJLQFSCodeDict();
    KV_INTERFACES(TFixedCodeDict, INJLQFSCodeDict)
    std::string GetMonthlyCode() override { return "01"; }
    std::string GetQuarterlyCode() override { return "02"; }
    std::string GetYearlyCode() override { return "03"; }
};

class TNJLQYYCodeDict : public TFixedCodeDict, public virtual INJLQYYCodeDict {
public:
    TNJLQYYCodeDict();
    KV_INTERFACES(TFixedCodeDict, INJLQYYCodeDict)
    std::string GetEmigrationOrDeathCode() override { return "01"; }
    std::string GetOtherReasonCode() override { return "02"; }
};

}  // namespace kv
