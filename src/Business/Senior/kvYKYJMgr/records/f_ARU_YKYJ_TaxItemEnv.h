// What the income records ask of the running client: dictionary values,
// settings, the business months and the ceilings of the schedules. One
// seam, so that the rules of a record can be checked without a client.
#pragma once

#include <string>

#include "f_Currency.h"

namespace kv {

// The fixed income-item codes of the income-item dictionary.
inline constexpr const char* kSDXM_GZXJ = "0101";
inline constexpr const char* kSDXM_QNJ = "0103";
inline constexpr const char* kSDXM_NTBC = "0107";
inline constexpr const char* kSDXM_JCLDHTYCXBC = "0108";
inline constexpr const char* kSDXM_GQJL = "0109";
inline constexpr const char* kSDXM_NJLQ = "0110";
inline constexpr const char* kSDXM_TQTX = "0111";
inline constexpr const char* kSDXM_YQFZRSR = "0112";
inline constexpr const char* kSDXM_DWDJXZGSF = "0113";
inline constexpr const char* kSDXM_SSDYXSYYLJ = "0114";
inline constexpr const char* kSDXM_YBLWBC = "0401";
inline constexpr const char* kSDXM_BXYXYYJ = "0402";
inline constexpr const char* kSDXM_ZQJJRYJ = "0403";
inline constexpr const char* kSDXM_QTLXLWBC = "0489";
inline constexpr const char* kSDXM_QTFLXLWBC = "0499";
inline constexpr const char* kSDXM_GCSD = "0500";
inline constexpr const char* kSDXM_TXQSYFSD = "0600";

// Employment-type codes of the employment-type dictionary.
struct TEmploymentCodes {
    std::string Employee = "10";
    std::string InsuranceAgent = "21";
    std::string SecuritiesBroker = "22";
    std::string Intern = "23";
};

enum class TYKYJSetting { CheckZFGJJSX, CXGJJYXKC, CheckNJSX, CXNJYXKC };

// What a person's special-deduction records of a year say of the limits of
// the wage rows: whether the person shares the support of the elderly with
// siblings (the records say "not an only child"), how many children the
// children's education and infant care records list, and the periods
// ("yyyymm" as numbers) from the first repayment of the house's loans to
// the last month of their time limit. A person without records is an only
// child with no children listed and no loan known (periods 0).
struct TPersonDeductionCase {
    bool SiblingShare = false;
    int Children = 0;
    int Infants = 0;
    int LoanFrom = 0, LoanTo = 0;
};

class TTaxItemEnv {
public:
    virtual ~TTaxItemEnv() = default;
    // The monthly basic deduction of the month worked on.
    virtual Currency MonthlyBasicDeduction() = 0;
    virtual Currency BasicDeductionOf(const std::string& sdyf) = 0;
    virtual Currency HousingFundCap(const std::string& sdyf) = 0;
    virtual Currency AnnuityCap(const std::string& sdyf) = 0;
    // The local annual average wage of employees.
    virtual Currency AnnualAverageWage() = 0;
    // The largest monthly housing-rent deduction over the working cities.
    virtual Currency MaxMonthlyRent() = 0;
    virtual bool Setting(TYKYJSetting setting) = 0;
    // The annuity filing flag of the withholding agent.
    virtual int AgentNJBABZ() = 0;
    // The income and withholding months of the business calendar.
    virtual std::string BusinessSDYF() = 0;
    virtual std::string BusinessKJYF() = 0;
    // The income month of the declaration manager.
    virtual std::string DeclareSDYF() = 0;
    // The fixed monthly ceiling of tax-deferred pension insurance.
    virtual Currency SyylbxCeiling() = 0;
    virtual TEmploymentCodes EmploymentCodes() = 0;
    virtual std::string EmploymentTypeName(const std::string& code) = 0;
    virtual TPersonDeductionCase PersonDeductionCase(int agent, const std::string& nsrid, int year) = 0;
};

// The client's environment unless a test put another in place.
TTaxItemEnv& TaxItemEnv();
// nullptr puts the client's back. The caller keeps the object alive.
void SetTaxItemEnv(TTaxItemEnv* env);

}  // namespace kv
