// The calculators: one calculation record class per income kind, with the
// common calculation of taxable income, tax payable, tax to withhold and
// tax to pay, and the kinds' own basic deduction, rate lookup and steps.
// Money stays fixed point throughout: rate products are formed exactly and
// rounded to cents half away from zero.
#pragma once

#include <string>

#include "f_ARU_YKYJ_TaxCalcPublicImpl.h"

namespace kv {

class TYKYJCalcItemBase : public TYKYJCalcItem {
    KV_BUSINESS_CLASS(TYKYJCalcItemBase, TYKYJCalcItem)
public:
    int DoCalcTax(const std::string& params) override;
    virtual bool CheckJMSE();

    // The parameter text of the current calculation.
    std::string Params;

protected:
    // The income item's name in the messages.
    virtual std::string ItemName();
    std::string Param(const char* key) const;
    // The stop of a kind's own calculation on an exception.
    int Failed(const char* method, const std::exception& e);
    // The lookups of the tax-formula dictionary on an amount; false when
    // the dictionary refused (its error information holds the reason).
    bool AnnualRate(Currency amount);
    // The same, reporting a failed lookup under the kind's own message.
    bool AnnualRate(Currency amount, const char* failure);
    void MonthlyRate(Currency amount);
    bool FormulaRate(const std::string& sdxm, Currency amount, Currency& rate, Currency& quickDeduction,
                     Currency* tax = nullptr);
    // From the tax payable on: the tax to withhold after the relief, the tax
    // to pay after what was withheld, and the relief's check (0 or -1).
    int WithholdFromTax();
    // The cumulative basic deduction of wages up to the month.
    bool CumulativeJCFY(bool raiseHireTo2019, const char* logText);
    // The kinds without a basic deduction, and those taxed at one rate
    // without a quick deduction.
    bool NoBasicDeduction() {
        FJCFY = Currency();
        return true;
    }
    bool FlatRate(int percent) {
        FSL = percent;
        FSSKCS = Currency();
        return true;
    }
};

#define KV_CALCULATOR(Name)                                     \
    class Name : public TYKYJCalcItemBase {                     \
        KV_BUSINESS_CLASS(Name, TYKYJCalcItemBase)              \
    public:                                                     \
        Name();                                                 \
        bool CalcJCFY() override;                               \
        bool CalcSLSSKCS() override;

#define KV_CALCULATOR_OWN_TAX int DoCalcTax(const std::string& params) override;

KV_CALCULATOR(TYKYJCalcItemWage)
    bool CheckJMSE() override { return true; }

protected:
    std::string ItemName() override;
};
KV_CALCULATOR(TYKYJCalcItemLabor)
    bool CheckJMSE() override;
    bool IsContinuous() const;
};
KV_CALCULATOR(TYKYJCalcItemRoyalty)
};
KV_CALCULATOR(TYKYJCalcItemFranchise)
};
KV_CALCULATOR(TYKYJCalcItemJCLDHTYCXBC)
};
KV_CALCULATOR(TYKYJCalcItemQNJ)
    KV_CALCULATOR_OWN_TAX
};
KV_CALCULATOR(TYKYJCalcItemYQFZRSR)
    KV_CALCULATOR_OWN_TAX
};
KV_CALCULATOR(TYKYJCalcItemDWDJXZGSF)
    KV_CALCULATOR_OWN_TAX
};
KV_CALCULATOR(TYKYJCalcItemSSDYXSYYLJ)
    KV_CALCULATOR_OWN_TAX
};
KV_CALCULATOR(TYKYJCalcItemGQJL)
    KV_CALCULATOR_OWN_TAX
};
KV_CALCULATOR(TYKYJCalcItemNJLQ)
    KV_CALCULATOR_OWN_TAX
};
KV_CALCULATOR(TYKYJCalcItemTQTX)
    KV_CALCULATOR_OWN_TAX
};
KV_CALCULATOR(TYKYJCalcItemNTBC)
    KV_CALCULATOR_OWN_TAX
    // The rate and quick deduction of the month's wage alone.
    Currency DYGZSL, DYGZSSKCS;
};

#undef KV_CALCULATOR
#undef KV_CALCULATOR_OWN_TAX

// The calculator of an income-item code (any labour code gives the labour
// calculator); nil for a code without one.
IPtr<TYKYJCalcItem> NewCalculator(const std::string& sdxm);

// round2(SL × amount / 100 + extra), the product formed exactly.
Currency RateAmount(Currency ratePercent, Currency amount, Currency extra = Currency());

}  // namespace kv
