// The summary-declared record: construction, key, reset, copy, the tax
// figures by the item's group and quick-deduction table, and the checks.
#include <algorithm>
#include <iterator>

#include "f_ARU_YKYJ_HZXMItems.h"
#include "f_ARU_YKYJ_HZXMMgrImpl.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_ARU_YKYJ_Verify.h"

namespace kv {

// ---- the items and their tables ------------------------------------------------

namespace {

constexpr TSummaryRate kAnnual[] = {{3, 0},         {10, 2520},     {20, 16920}, {25, 31920},
                                    {30, 52920},    {35, 85920},    {45, 181920}};
constexpr TSummaryRate kMonthly[] = {{3, 0},      {10, 210},     {20, 1410}, {25, 2660},
                                     {30, 4410},  {35, 7160},    {45, 15160}};
constexpr TSummaryRate kLabour[] = {{20, 0}, {30, 2000}, {40, 7000}};
// Items without a quick deduction: the one rate the editor offers.
constexpr TSummaryRate kFlat20[] = {{20, 0}};
constexpr TSummaryRate kFlat10[] = {{10, 0}};

template <size_t N>
constexpr TSummaryRates Rates(const TSummaryRate (&rows)[N]) {
    return {rows, N};
}

using G = TSummaryGroup;
const TSummaryItem kItems[] = {
    {kSDXM_GZXJ, G::Cumulative, Rates(kAnnual)},          {kSDXM_QNJ, G::Period, Rates(kMonthly)},
    {kSDXM_NTBC, G::Period, Rates(kMonthly)},             {kSDXM_JCLDHTYCXBC, G::Period, Rates(kAnnual)},
    {kSDXM_GQJL, G::Cumulative, Rates(kAnnual)},          {kSDXM_NJLQ, G::Period, Rates(kMonthly)},
    {kSDXM_TQTX, G::EarlyRetirement, Rates(kAnnual)},     {kSDXM_YQFZRSR, G::Period, Rates(kMonthly)},
    {kSDXM_DWDJXZGSF, G::Period, Rates(kMonthly)},        {kSDXM_SSDYXSYYLJ, G::Period, Rates(kFlat10)},
    {kSDXM_YBLWBC, G::Period, Rates(kLabour)},            {kSDXM_BXYXYYJ, G::Cumulative, Rates(kAnnual)},
    {kSDXM_ZQJJRYJ, G::Cumulative, Rates(kAnnual)},       {kSDXM_QTLXLWBC, G::Cumulative, Rates(kAnnual)},
    {kSDXM_QTFLXLWBC, G::Period, Rates(kLabour)},         {kSDXM_GCSD, G::Period, Rates(kFlat20)},
    {kSDXM_TXQSYFSD, G::Period, Rates(kFlat20)},
};

}  // namespace

const TSummaryItem* FindSummaryItem(const std::string& sdxm) {
    auto it = std::find_if(std::begin(kItems), std::end(kItems), [&](const TSummaryItem& i) { return sdxm == i.Code; });
    return it == std::end(kItems) ? nullptr : &*it;
}

bool SummaryQuickDeduction(const std::string& sdxm, Currency sl, Currency& sskcs) {
    const TSummaryItem* item = FindSummaryItem(sdxm);
    if (!item) return false;
    sskcs = Currency();
    for (const TSummaryRate& r : item->Rates)
        if (sl == Currency(r.Rate)) sskcs = Currency(r.QuickDeduction);
    return true;
}

// ---- the record -------------------------------------------------------------------

KV_PUBLISH(TARU_YKYJ_TaxItemHZXM) {
    using C = TARU_YKYJ_TaxItemHZXM;
    p.Prop("YJCFY", &C::FYJCFY);
    p.Prop("FY", &C::FFY);
    p.Prop("LJSRE", &C::FLJSRE);
    p.Prop("LJFY", &C::FLJFY);
    p.Prop("LJJCFY", &C::FLJJCFY);
    p.Prop("LJZXKC", &C::FLJZXKC);
    p.Prop("LJQTKC", &C::FLJQTKC);
    p.Prop("LJZYKCDJZE", &C::FLJZYKCDJZE);
    p.Prop("YNSSDE", &C::FYNSSDE);
    p.Prop("SL", &C::FSL);
    p.Prop("SSKCS", &C::FSSKCS);
    p.Prop("YNSE", &C::FYNSE);
    p.Prop("YBTSE", &C::FYBTSE);
    p.ReadOnly("LJZXFJKC", &C::FLJZXFJKC);
    p.ReadOnly("BQQTKC", &C::FBQQTKC);
    p.ReadOnly("BQZXKC", &C::FBQZXKC);
}

TARU_YKYJ_TaxItemHZXM::TARU_YKYJ_TaxItemHZXM()
    : FBQZXKC(New<TARU_YKYJ_BQZXKC>()), FLJZXFJKC(New<TARU_YKYJ_BQZXFJKC>()), FBQQTKC(New<TARU_YKYJ_BQQTKC>()) {
    FBQQTKC->TJJCFY = false;
    FBQQTKC->JCFY = TaxItemEnv().MonthlyBasicDeduction();
    FYJCFY = FBQQTKC->JCFY;
}

std::string TARU_YKYJ_TaxItemHZXM::GetItemKey() {
    return Format("%d_%s_%s_%s", {GetKJYWRID(), FSL.ToShortString(), GetSDYF(), GetSDXM()});
}

void TARU_YKYJ_TaxItemHZXM::ClearData() {
    inherited::ClearData();
    FBQZXKC->Clear();
    FLJZXFJKC->Clear();
    FBQQTKC->Clear();
    FBQQTKC->JCFY = Currency();
}

void TARU_YKYJ_TaxItemHZXM::Assign(IBusinessObject* source) {
    inherited::Assign(source);
    if (!source) return;
    AssignAmounts(source, "BQZXKC", *FBQZXKC, {"JBYLAOBXF", "JBYLBXF", "SYBXF", "ZFGJJ"});
    AssignAmounts(source, "LJZXFJKC", *FLJZXFJKC,
                  {"ZNJYZC", "DBYLZC", "JXJYZC", "SYLRZC", "ZFDKLXZC", "ZFZJZC", "YYZHZC"});
    AssignAmounts(source, "BQQTKC", *FBQQTKC, {"NJ", "SYJKBX", "SYYLBX", "QT", "JCFY", "YXKCDSF"});
}

void TARU_YKYJ_TaxItemHZXM::Calc(const std::string&) {
    const TSummaryItem* item = FindSummaryItem(GetSDXM());
    SummaryQuickDeduction(GetSDXM(), FSL, FSSKCS);
    const TSummaryGroup group = item ? item->Group : TSummaryGroup::Period;
    Currency ynssde;
    switch (group) {
        case TSummaryGroup::Cumulative:
            ynssde = FLJSRE - FLJFY - FLJJCFY - FLJZXFJKC->Total() - FLJQTKC - FLJZXKC - FLJZYKCDJZE;
            break;
        case TSummaryGroup::EarlyRetirement:
            ynssde = GetSRE() - FLJJCFY - FBQQTKC->Total() - GetZYKCDJZE();
            break;
        case TSummaryGroup::Period:
            ynssde = GetSRE() - FFY - FYJCFY - FBQQTKC->Total() - GetZYKCDJZE();
            break;
    }
    FYNSSDE = std::max(Currency(), ynssde);
    FYBTSE = std::max(Currency(), FYNSE - GetJMSE() - GetYKJSE());
}

// ---- the checks -----------------------------------------------------------------

namespace {

bool OneOf(const std::string& sdxm, std::initializer_list<const char*> codes) {
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return sdxm == c; });
}


}  // namespace

int TARU_YKYJ_TaxItemHZXM::Verify(const std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItemHZXM.Verify");
    SetErrorMsg("");
    TVerifier v(*this, rowId, 0);
    try {
        const std::string sdxm = GetSDXM();
        const std::string sdyf = GetSDYF();
        const Currency sre = GetSRE(), mssd = GetMSSD(), jmse = GetJMSE(), ykjse = GetYKJSE();
        const Currency standard = TaxItemEnv().BasicDeductionOf(sdyf);

        if (OneOf(sdxm, {kSDXM_GZXJ, kSDXM_GQJL, kSDXM_BXYXYYJ, kSDXM_ZQJJRYJ, kSDXM_QTLXLWBC}))
            v.OverMax("SRE", sre, "收入");
        if (OneOf(sdxm, {kSDXM_GZXJ, kSDXM_BXYXYYJ, kSDXM_ZQJJRYJ, kSDXM_SSDYXSYYLJ, kSDXM_QTLXLWBC})) {
            if (sre < Currency()) v.Error("SRE", "收入不能小于零，请检查。");
        } else if (sre <= Currency()) {
            v.Error("SRE", "收入不能小于等于零，请检查。");
        }
        if (sdxm != kSDXM_GQJL && sre < mssd) v.Error("MSSD", "免税收入不能大于收入，请检查。");
        for (auto [prop, value, name] : {std::tuple{"MSSD", mssd, "免税收入"}, std::tuple{"JMSE", jmse, "减免税额"},
                                         std::tuple{"YKJSE", ykjse, "已缴税额"}}) {
            v.OverMax(prop, value, name);
            v.Negative(prop, value, name);
        }

        const bool withStandard =
            OneOf(sdxm, {kSDXM_GZXJ, kSDXM_TQTX, kSDXM_BXYXYYJ, kSDXM_ZQJJRYJ, kSDXM_QTLXLWBC, kSDXM_NTBC});
        if (FYJCFY != (withStandard ? standard : Currency())) v.Error("YJCFY", "减除费用标准错误。");
        if (FLJJCFY > Currency()) {
            const int64_t step = standard.Trunc(0).Raw() / Currency::Scale;
            if (step <= 0 || !IsMultipleOf(FLJJCFY, step))
                v.Error("LJJCFY", Format("累计减除费用只能为%s的倍数。", {standard.ToString(2)}));
        }

        const TARU_YKYJ_BQZXFJKC& lj = *FLJZXFJKC;
        if (lj.YYZHZC > Currency() && sdyf < "202201")
            v.Error("LJZXFJKC.YYZHZC", "税款所属期不支持填写婴幼儿照护费用。");
        VerifyDeductionMultiples(v, lj);

        if (FBQQTKC->QT > Currency() && GetBZ().empty()) {
            const Currency limit = std::max(Currency(), (sre - FFY) * Currency::FromRaw(Currency::Scale / 4));
            if (OneOf(sdxm, {kSDXM_BXYXYYJ, kSDXM_ZQJJRYJ}) && FBQQTKC->QT <= limit)
                v.Hint("BZ", kMsgRemarkForQT);
            else
                v.Error("BZ", kMsgRemarkForQT);
        }
        if (sre + FLJSRE < FFY + FLJFY) v.Error("FY", "费用合计不能大于收入合计。");
        if (sre < FFY) v.Error("FY", "本期费用不能大于本期收入。");
        if (FYNSSDE > sre + FLJSRE) v.Error("YNSSDE", "应纳税所得额不能大于收入合计。");
        if (FSL.ToString(2) == "0.00") v.Error("SL", "税率/预扣率不能为空。");
        if (FYNSSDE < FYNSE) v.Error("YNSE", "应纳税额不能大于应纳税所得额。");
        if (FYNSE < ykjse) v.Error("YKJSE", "已缴税额不能大于应纳税额。");
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemHZXM.Verify", e);
    }
    return v.Result();
}

}  // namespace kv
