// The housing dictionaries: loan, certificate and lessor types built in, and
// the monthly housing-rent deduction per work city from the file of the tax
// year.
#pragma once

#include "f_FixedCodeDictImpl.h"

namespace kv {

class TDKFSCodeDict : public TFixedCodeDict, public virtual IDKFSCodeDict {
public:
    TDKFSCodeDict();
    KV_INTERFACES(TFixedCodeDict, IDKFSCodeDict)
    std::string GetFundLoanCode() override { return FundLoanCode; }
    std::string GetCommercialLoanCode() override { return CommercialLoanCode; }
    void SetFundLoanCode(const std::string& code) override {
        FundLoanCode = code;
        MoveCodeDictsRevision();
    }
    void SetCommercialLoanCode(const std::string& code) override {
        CommercialLoanCode = code;
        MoveCodeDictsRevision();
    }

protected:
    void OnLoaded() override;

private:
    std::string FundLoanCode = "1", CommercialLoanCode = "2", CombinedLoanCode = "3";
};

class TFWZSLXCodeDict : public TFixedCodeDict, public virtual IFWZSLXCodeDict {
public:
    TFWZSLXCodeDict();
    KV_INTERFACES(TFixedCodeDict, IFWZSLXCodeDict)
};

class TCZFLXCodeDict : public TFixedCodeDict, public virtual ICZFLXCodeDict {
public:
    TCZFLXCodeDict();
    KV_INTERFACES(TFixedCodeDict, ICZFLXCodeDict)
    std::string GetPersonLessorCode() override { return PersonLessorCode; }
    std::string GetOrganizationLessorCode() override { return OrganizationLessorCode; }

protected:
    void OnLoaded() override;

private:
    std::string PersonLessorCode, OrganizationLessorCode;
};

// Lines "city name|city code|amount" of ZFZJDKJE_<year>.dat; the newest
// file from the tax year back to 2019.
class TZFZJDKJECodeDict : public TBaseCodeDict, public virtual IZFZJDKJECodeDict {
public:
    static constexpr const char* kFirstYear = "2019";

    TZFZJDKJECodeDict();
    KV_INTERFACES(TBaseCodeDict, IZFZJDKJECodeDict)
    void Clear() override;
    Currency GetAmountByCode(const std::string& cityCode) override;
    Currency GetMaxAmount() override { return MaxAmount; }

protected:
    int DoUpdateDict(int mode) override;

private:
    int Load();
    std::vector<std::string> Amounts;
    Currency MaxAmount;
};

}  // namespace kv
