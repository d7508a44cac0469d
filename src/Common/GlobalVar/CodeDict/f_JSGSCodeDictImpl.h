// The tax formulas of the individual income tax: for an income item, a
// month and an amount the tax, rate and quick deduction, from the formula
// configuration of the installation (JSGSConfig.dat) and from the statutory
// rate tables built in; and the accumulated basic deduction of a wage
// earner.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "f_BaseCodeDictImpl.h"
#include "f_CalcExpr.h"
#include "f_JSGSItemTaxIntf.h"

namespace kv {

// One bracket of one period. Texts are cut to their capacity in bytes of
// the 8-bit code page.
struct TTaxFormula {
    std::string qsrq, zzrq;  // validity, yyyymmdd
    std::string low, max;    // bounds of the case value: low < value <= max ("max": none)
    std::string jsgs, jsgs_kce, jsgs_sl, jsgs_sskcs;
    bool KceIsExpression = false, SlIsExpression = false, SskcsIsExpression = false;
    // Read when the dictionary loads: the bounds (none when not a number),
    // the tax, rate and quick-deduction expressions in the amount, and the
    // rate and quick deduction as written (none when not a number).
    std::optional<Currency> Low, Max;
    bool Open = false;  // max is "max": no upper bound
    TCalcProgram Tax, Rate, QuickDeduction;
    bool RateBlank = true;
    std::optional<Currency> WrittenRate, WrittenQuickDeduction;
};

// The formulas of one income item.
struct TTaxType {
    std::string id, sdxm, sdxm_bm, sf_hs, qzd;
    std::string case_;  // selects the bracket
    bool CaseIsExpression = false;
    int FormulaCount = 0;
    std::vector<TTaxFormula> Formulas;
    // A threshold that is a plain number: the expressions are read once,
    // with it written in, when the dictionary loads.
    bool ReadOnce = false;
    TCalcProgram Case;
};

struct TUserList {
    std::string Name, Value;
};

class TJSGSCodeDict : public TCodeDict, public virtual IJSGSCodeDict, public virtual IJSGSItemTaxes {
public:
    static constexpr const char* kConfigFile = "JSGSConfig.dat";
    // From this month on the monthly table of the 2018 amendment applies.
    static constexpr const char* kNewTableMonth = "201710";

    TJSGSCodeDict();
    KV_INTERFACES(TCodeDict, IJSGSCodeDict, IJSGSItemTaxes)

    void GetSlSskcsFromTable(int kind, const std::string& month, Currency amount, Currency& ratePercent,
                             Currency& quickDeduction) override;
    int GetSeSlSskcs(const std::string& itemCode, Currency& tax, Currency amount, Currency& rate,
                     Currency& quickDeduction, const std::string& month, const std::string& calcKind,
                     const std::string& userParams) override;
    TDictText GetSlList(const std::string& itemCode, const std::string& month) override;
    Currency GetDefaultSl(const std::string& itemCode, const std::string& month) override;
    bool IsNewRateTableMonth(const std::string& month) override;
    bool GetYearSlSskcs(int kind, const std::string& month, Currency amount, Currency& ratePercent,
                        Currency& quickDeduction) override;
    bool CalcWageAnnualAccumulateJCFY(const std::string& month, Currency& jcfy, const std::string& params) override;
    std::string GetUnusableReason() override { return damaged_; }
    IPtr<IJSGSItemTax> GetItemTax(const std::string& itemCode, const std::string& month) override;

    const std::vector<TTaxType>& TaxTypes() const { return TaxTypes_; }

protected:
    int DoUpdateDict(int mode) override;

private:
    class TItemTax;
    friend class TItemTax;
    int Load();
    void ReportDamage();
    // Why no tax may be worked out from this dictionary; "" when it may.
    std::string damaged_;
    const TTaxType* FindType(const std::string& itemCode, bool ignoreCase) const;
    // The rate of the first formula valid on the day; error text for a
    // rate written in percent.
    Currency DefaultRate(const std::string& itemCode, const std::string& month, std::string* error);
    // The same for the type found of the code (nil: none).
    Currency DefaultRate(const TTaxType* type, const std::string& month, std::string* error,
                         const std::string& itemCode);
    // The monthly table's tax of a wage.
    int WageTax(const std::string& month, Currency amount, Currency& tax, Currency& rate, Currency& quickDeduction);
    int CalcByFormula(const TTaxType& type, Currency& tax, Currency amount, Currency& rate, Currency& quickDeduction,
                      const std::string& month, const std::string& userParams);
    // The parts of a calculation by formula: the value that selects the
    // bracket (caseText: the case written out, where not read once), then
    // the figures of the formula selected; 0, or -1 with the reason set.
    int CaseValue(const TTaxType& type, bool readOnce, Currency amount, const TCalcAmount& amountValue,
                  const std::string& caseText, Currency& caseValue);
    int FormulaFigures(const TTaxType& type, const TTaxFormula& formula, bool readOnce,
                       const TCalcAmount& amountValue, const std::string& userParams, Currency& tax, Currency& rate,
                       Currency& quickDeduction);
    bool ParseUserParams(const std::string& text);
    std::string ReplaceUserParams(std::string text) const;
    int Fail(int code, const std::string& msg);

    // Counts the loads: an item's tax resolved before another load is resolved anew.
    uint64_t generation_ = 0;
    std::string LastJCFYMonth;
    Currency LastJCFY;
    std::string LastJCFYParams;
    std::vector<TTaxType> TaxTypes_;
    // The first type of each code, as written and in upper case.
    std::unordered_map<std::string, const TTaxType*> byCode_, byUpperCode_;
    // What an item code resolves to: whether it is an income item and a
    // wage, its type, and the type of its default rate.
    struct TResolvedCode {
        bool IncomeItem = false, Wage = false;
        const TTaxType* Type = nullptr;
        const TTaxType* RateType = nullptr;
    };
    TResolvedCode Resolve(const std::string& itemCode) const;
    // What the tax of one code in one month finds before it reaches the
    // amount (its refusals in their order, the wage table, the rate, the
    // formulas that month may reach), found once a load.
    struct TItemSteps {
        TItemSteps(const std::string& code, const std::string& month) : Code(code), Month(month) {}
        std::string Code, Month;
        bool Resolved = false;
        uint64_t Generation = 0;
        // A refusal before the rate (the rate then 0) or after it; 0: none.
        int Refusal = 0;
        bool RefusedWithRate = false;
        std::string RefusalText;
        bool WageTable = false;
        Currency Rate;
        const TTaxType* Type = nullptr;
        struct TMonthFormula {
            const TTaxFormula* Formula;
            bool Valid;
        };
        std::vector<TMonthFormula> Formulas;
    };
    void ResolveSteps(TItemSteps& steps);
    int StepsTax(TItemSteps& steps, Currency& tax, Currency amount, Currency& rate, Currency& quickDeduction,
                 const std::string& userParams);
    // The steps of the few codes and months met since the load (a return's
    // rows name a handful).
    TItemSteps& HeldSteps(const std::string& itemCode, const std::string& month);
    std::vector<TItemSteps> steps_;
    std::vector<TUserList> UserParams;
};

}  // namespace kv
