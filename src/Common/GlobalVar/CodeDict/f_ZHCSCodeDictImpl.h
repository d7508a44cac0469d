// The numeric parameters of the tax calculation that depend on the agent's
// region or on the month: average wages, housing-fund, annuity and disabled
// relief ceilings from the rules the server issues, the basic deduction
// standards and health-insurance ceilings the program fixes.
#pragma once

#include "f_BaseCodeDictImpl.h"

namespace kv {

class TZHCSCodeDict : public TCodeDict, public virtual IZHCSCodeDict {
public:
    TZHCSCodeDict();
    KV_INTERFACES(TCodeDict, IZHCSCodeDict)

    // The monthly basic deduction of residents with a domicile in a month,
    // for the other dictionaries.
    static Currency MonthlyBasicDeduction(const std::string& month);

    void Clear() override;

    Currency GetReservedAmount1() override { return ReservedAmount1; }
    Currency GetDDZGPJGZ() override { return MonthlyAverageWage; }
    Currency GetZYKCGJJ() override { return HousingFundCap; }
    Currency GetReservedAmount2() override { return ReservedAmount2; }
    Currency GetReservedAmount3() override { return ReservedAmount3; }
    Currency GetYZSFYKCS() override { return DomiciledDeduction; }
    Currency GetWZSFYKCS() override { return NonDomiciledDeduction; }
    Currency GetYYCYFYFJJCS() override { return AdditionalDeduction; }
    Currency GetDDZGPJGZBySDYF(const std::string& month) override;
    Currency GetZYKCGJJBySDYF(const std::string& month) override;
    Currency GetYZSFYKCSBySDYF(const std::string& month) override;
    Currency GetWZSFYKCSBySDYF(const std::string& month) override;
    Currency GetYYCYFYFJJCSBySDYF(const std::string& month) override;
    void GetDDZGPJGZ_YXQQ(const std::string& month, std::string& date) override;
    void GetDDZGPJGZ_YXQZ(const std::string& month, std::string& date) override;
    void GetSBQX(const std::string& value, std::string& deadline) override;
    Currency GetSYJKBXKCSX() override { return HealthInsuranceCap; }
    Currency GetTDHYSYJKBXKCSX() override { return HealthInsuranceCapIndustry; }
    Currency GetDDZGNDPJGZ() override { return AnnualAverageWage; }
    Currency GetZYKCNJBySDYF(const std::string& month) override;
    Currency GetCJRJMSX() override { return DisabledReliefCap; }
    int GetZfgjjNjJyGz() override { return HousingFundAnnuityRule; }

protected:
    int DoUpdateDict(int mode) override;
    // The value under key of the first element of the rule array valid in
    // the month; 0 when none is.
    virtual Currency GetFloatNodeSDYF(const nlohmann::json* list, const std::string& key, const std::string& month);

private:
    struct TStep;
    // Of the current agent; raises when the text holds no object.
    nlohmann::json Rule(const std::string& name);
    static const nlohmann::json* Array(const nlohmann::json& rule, const char* name);
    void LogValue(const char* label, Currency value) const;
    void LoadPjgzxx(const std::string& month);
    void LoadGjjxx(const std::string& month);
    void LoadNjxx(const std::string& month);
    void LoadCjrjmxx(const std::string& month);
    void LoadZfgjjNjJyGz();
    // Both ends of the average wages' validity in the month.
    void AverageWageValidity(const char* trace, const std::string& month, bool start, std::string& date);

    Currency ReservedAmount1, MonthlyAverageWage, AnnualAverageWage, ReservedAmount2, ReservedAmount3;
    Currency DomiciledDeduction, NonDomiciledDeduction, AdditionalDeduction;
    std::string LastValidFrom, LastValidTo;
    bool SBQXEnabled = true;
    Currency HousingFundCap, HealthInsuranceCap, HealthInsuranceCapIndustry, AnnuityCap, DisabledReliefCap;
    int HousingFundAnnuityRule = -1;
};

}  // namespace kv
