// Property lease: the expense deduction of 800 or a fifth, and the rates
// of the two lease items.
#include "f_ARU_FLSD_TaxItemKinds.h"

#include <vector>

#include "f_TaxItemCommon.h"

namespace kv {

KV_PUBLISH(TARU_FLSD_TaxItemCCZL) {
    using C = TARU_FLSD_TaxItemCCZL;
    p.Prop("YXKCSF", &C::FYXKCSF);
    p.Prop("JCFY", &C::FJCFY);
}

namespace {

// Individual Income Tax Law, article 6, item 4: a lease income of up to 4000
// a time less 800, above that less a fifth.
const Currency kFixedExpenseLimit = Currency(4000);
const Currency kFixedExpense = Currency(800);
constexpr int64_t kExpenseShareDen = 5;

// The rates an item allows, the first its default in the rate list. Lease
// of a dwelling by an individual also at 10 % (Caishui [2008] No. 24,
// article 2); the other leases at 20 % (the law, article 3).
struct TLeaseRates {
    std::string (ISDXMCodeDict::*Item)();
    std::vector<int> Rates;
    int DefaultIndex;
    const char* Message;
};
const TLeaseRates kLeaseRates[] = {
    {&ISDXMCodeDict::GetDM0801, {10, 20}, 1, "[%s]税率只能为10%%或20%%"},
    {&ISDXMCodeDict::GetDM0899, {20}, 0, "[%s]税率只能为20%%"},
};

// code: the item's code of a dictionary getter.
template <class Code>
const TLeaseRates* RatesOf(Code code, const std::string& sdxm) {
    for (const TLeaseRates& r : kLeaseRates)
        if (sdxm == code(r.Item)) return &r;
    return nullptr;
}

}  // namespace

TARU_FLSD_TaxItemCCZL::TARU_FLSD_TaxItemCCZL() { FSL = 20; }

int TARU_FLSD_TaxItemCCZL::GetSLList(std::string& rates, int& defaultIndex) {
    KV_TRACE("TARU_FLSD_TaxItemCCZL.GetSLList");
    return Guarded("TARU_FLSD_TaxItemCCZL.GetSLList", [&] {
        IPtr<ISDXMCodeDict> dict = FLSDItemDict();
        const TLeaseRates* allowed = RatesOf([&](auto getter) { return (dict.get()->*getter)(); }, FSDXM);
        rates = allowed ? RateList(allowed->Rates) : RateList({20});
        defaultIndex = allowed ? allowed->DefaultIndex : 0;
        return 0;
    });
}

void TARU_FLSD_TaxItemCCZL::ResetValues() {
    TARU_FLSD_TaxItem::ResetValues();
    FYXKCSF = Currency();
}

int TARU_FLSD_TaxItemCCZL::CalcTax_HS(IARU_FLSD_CalcRun&) {
    return Guarded("TARU_FLSD_TaxItemCCZL.CalcTax_HS", [&] {
        FSREHS = FSRE;
        const Currency base = FSREHS - FYXKCSF - FMSSD;
        FJCFY = base > kFixedExpenseLimit ? MulDivRound2(base, 1, kExpenseShareDen) : kFixedExpense;
        FSQKCXMHJ = FYXKCSF;
        FMSXMHJ = FYXKCSF + FJCFY + FZYKCJZE + FMSSD;
        FYNSSDE = Max(Currency(), FSREHS - FMSXMHJ);
        // The rate the row holds: the user's choice.
        FYNSE = MulDivRound2(FYNSSDE, FSL, Currency(100));
        SettleTax();
        FKCJJCXMHJ = FMSXMHJ - FMSSD;
        return 0;
    });
}

int TARU_FLSD_TaxItemCCZL::Verify_HS(IARU_FLSD_CalcRun& calc, std::string& fieldName, const std::string& params) {
    return RunVerify("TARU_FLSD_TaxItemCCZL.Verify", calc, fieldName, params, true, [&](TVerifyRun& run) {
        VerifyBase(run);
        VerifyTaxesAndFees(run, FYXKCSF);
        const TLeaseRates* allowed = RatesOf([&](auto getter) -> const std::string& { return run.Code(getter); }, FSDXM);
        if (!allowed) return;
        for (int rate : allowed->Rates)
            if (FSL == rate) return;
        run.Error("SL", Format(allowed->Message, {SDXMName(FSDXM)}));
    });
}

}  // namespace kv
