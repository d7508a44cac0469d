#include "f_ARU_YKYJ_TaxCalcItem.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"

namespace kv {

namespace {

Currency Max0(Currency v) { return Max(v, Currency()); }

// q / d rounded half away from zero.
__int128 RoundDiv(__int128 q, __int128 d) {
    const __int128 r = ((q < 0 ? -q : q) + d / 2) / d;
    return q < 0 ? -r : r;
}

// One rate in percent and quick deduction, as the tables give them.
struct TRate {
    Currency Percent, QuickDeduction;
};

// round2(a / n), exactly.
Currency DivRound2(Currency a, int64_t n) { return Currency::FromRaw(int64_t(RoundDiv(a.Raw(), __int128(n) * 100) * 100)); }

}  // namespace

Currency RateAmount(Currency ratePercent, Currency amount, Currency extra) {
    // raw × raw is in 1e-8 yuan-percent, that is 1e-10 yuan; a raw amount is
    // 1e-4 yuan. Cents are 1e-2 yuan.
    const __int128 exact = __int128(ratePercent.Raw()) * amount.Raw() + __int128(extra.Raw()) * 1000000;
    return Currency::FromRaw(int64_t(RoundDiv(exact, 100000000) * 100));
}

// ===== TYKYJCalcItemBase ============================================================

KV_PUBLISH(TYKYJCalcItemBase) {}

std::string TYKYJCalcItemBase::Param(const char* key) const { return GetBaseFuncs()->GetParamValue(Params, key); }

std::string TYKYJCalcItemBase::ItemName() { return GetSDXMCodeDict()->GetNameByCode(FSDXM).Text(); }

int TYKYJCalcItemBase::Failed(const char* method, const std::exception& e) {
    LogMethodError(method, e);
    SetError(1000001, std::string("[") + method + "]" + e.what());
    return -1;
}

int TYKYJCalcItemBase::WithholdFromTax() {
    FYINGKJSE = FYNSE - FJMSE;
    FYBTSE = Max0(FYINGKJSE - FYKJSE);
    return CheckJMSE() ? 0 : -1;
}

bool TYKYJCalcItemBase::AnnualRate(Currency amount) {
    return GetJSGSCodeDict()->GetYearSlSskcs(3, FSDYF, amount, FSL, FSSKCS);
}

bool TYKYJCalcItemBase::AnnualRate(Currency amount, const char* failure) {
    try {
        return AnnualRate(amount);
    } catch (const std::exception&) {
        SetError(1, failure);
        return false;
    }
}

void TYKYJCalcItemBase::MonthlyRate(Currency amount) {
    GetJSGSCodeDict()->GetSlSskcsFromTable(3, FSDYF, amount, FSL, FSSKCS);
}

bool TYKYJCalcItemBase::FormulaRate(const std::string& sdxm, Currency amount, Currency& rate,
                                    Currency& quickDeduction, Currency* tax) {
    Currency t, fraction;
    if (GetJSGSCodeDict()->GetSeSlSskcs(sdxm, t, amount, fraction, quickDeduction, FSDYF, "1", "") != 0) return false;
    rate = fraction * 100;
    if (tax) *tax = t;
    return true;
}

int TYKYJCalcItemBase::DoCalcTax(const std::string& params) {
    try {
        Params = params;
        if (!CheckData() || !CalcJCFY()) return -1;
        FKCXMHJ = FZXKC + FZXFJKC + FQTKC;
        FYNSSDE = Max0(FSRE - FFY - FMSSR - FJCFY - FKCXMHJ - FZYKCDJZE);
        if (!CalcSLSSKCS()) return -1;
        FYNSE = Max0(RateAmount(FSL, FYNSSDE) - FSSKCS);
        FYINGKJSE = Max0(FYNSE - FJMSE);
        FYBTSE = Max0(FYINGKJSE - FYKJSE);
        return CheckJMSE() ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TYKYJCalcItemBase.CalcTax", e);
    }
}

bool TYKYJCalcItemBase::CheckJMSE() {
    if (FJMSE <= FYNSE) return true;
    SetError(1, Format("姓名【%s】证件类型【%s】证件号码【%s】所得项目【%s】应纳税额不能小于减免税额。",
                       {IdentityName(), IdentityTypeName(), GetZZHM(), ItemName()}));
    return false;
}

bool TYKYJCalcItemBase::CumulativeJCFY(bool raiseHireTo2019, const char* logText) {
    try {
        if (Param("JCFY") == "0") return true;
        IPtr<ISIFUCodeDict> yesNo = GetSIFUCodeDict();
        if (FNsr && FNsr->GetSFKCJCFY() == yesNo->ParseYesNo(yesNo->GetNoText())) {
            FJCFY = Currency();
            return true;
        }
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        std::string text;
        if (FNsr) {
            std::string hire = FormatDateTime("yyyymmdd", FNsr->GetRZSGRQ());
            if (raiseHireTo2019 && hire < "20190101") hire = "20190101";
            if (hire > "19000101") funcs->SetParamValue(text, "RZRQ", hire);
            const std::string leave = FormatDateTime("yyyymmdd", FNsr->GetLZRQ());
            if (leave > "19000101") funcs->SetParamValue(text, "LZRQ", leave);
            funcs->SetParamValue(text, "RZNDJYQK", FNsr->GetRZNDJYQK());
        }
        const std::string sfkc6w = Param("SFKC6W");
        if (!sfkc6w.empty()) funcs->SetParamValue(text, "SFKC6W", sfkc6w);
        Currency amount;
        if (!GetJSGSCodeDict()->CalcWageAnnualAccumulateJCFY(FSDYF, amount, text)) return false;
        const Currency fullYear = 60000;
        if (FSDYF.substr(4, 2) != "01" && sfkc6w == "1" && amount == fullYear && FJCFY != fullYear) {
            SetError(1, Format("姓名【%s】证件类型【%s】证件号码【%s】：上一属期未按照6万扣除累计减除费用。",
                               {IdentityName(), IdentityTypeName(), GetZZHM()}));
            return false;
        }
        FJCFY = amount;
        return true;
    } catch (const std::exception& e) {
        LogError(std::string(logText) + e.what());
        return false;
    }
}

// ===== The calculators =============================================================

#define KV_CALCULATOR_CODE(Name, Getter)           \
    KV_PUBLISH(Name) {}                            \
    Name::Name() { FSDXM = GetSDXMCodeDict()->Getter(); }

KV_CALCULATOR_CODE(TYKYJCalcItemWage, GetDM0100)
KV_CALCULATOR_CODE(TYKYJCalcItemLabor, GetDM0400)
KV_CALCULATOR_CODE(TYKYJCalcItemRoyalty, GetDM0500)
KV_CALCULATOR_CODE(TYKYJCalcItemFranchise, GetDM0600)
KV_CALCULATOR_CODE(TYKYJCalcItemJCLDHTYCXBC, GetDM0108)
KV_CALCULATOR_CODE(TYKYJCalcItemQNJ, GetDM0103)
KV_CALCULATOR_CODE(TYKYJCalcItemYQFZRSR, GetDM0112)
KV_CALCULATOR_CODE(TYKYJCalcItemDWDJXZGSF, GetDM0113)
KV_CALCULATOR_CODE(TYKYJCalcItemSSDYXSYYLJ, GetDM0114)
KV_CALCULATOR_CODE(TYKYJCalcItemGQJL, GetDM0109)
KV_CALCULATOR_CODE(TYKYJCalcItemNJLQ, GetDM0110)
KV_CALCULATOR_CODE(TYKYJCalcItemTQTX, GetDM0111)
KV_CALCULATOR_CODE(TYKYJCalcItemNTBC, GetDM0107)
#undef KV_CALCULATOR_CODE

// ---- wages, labour, author's remuneration, royalties, termination -----------------

bool TYKYJCalcItemWage::CalcJCFY() {
    return CumulativeJCFY(false, "TYKYJCalcItemWage.CalcJCFY 计算累计减除费用时调用计税公式字典获取单月减除费用异常。");
}
bool TYKYJCalcItemWage::CalcSLSSKCS() { return AnnualRate(FYNSSDE); }
std::string TYKYJCalcItemWage::ItemName() { return GetSDXMCodeDict()->GetMC0100(); }

bool TYKYJCalcItemLabor::IsContinuous() const {
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    return FSDZM == d->GetDM0402() || FSDZM == d->GetDM0403() || FSDZM == d->GetDM0489();
}
bool TYKYJCalcItemLabor::CalcJCFY() {
    if (!IsContinuous()) {
        FJCFY = Currency();
        return true;
    }
    return CumulativeJCFY(true, "TYKYJCalcItemLabor.CalcJCFY 计算累计减除费用时调用计税公式字典获取单月减除费用异常。");
}
bool TYKYJCalcItemLabor::CalcSLSSKCS() {
    if (IsContinuous()) return AnnualRate(FYNSSDE);
    if (!FormulaRate(FSDXM, FYNSSDE, FSL, FSSKCS, &FYNSE)) return false;
    FYNSE = FYNSE.Round(2);
    return true;
}
bool TYKYJCalcItemLabor::CheckJMSE() { return IsContinuous() || TYKYJCalcItemBase::CheckJMSE(); }

bool TYKYJCalcItemRoyalty::CalcJCFY() { return NoBasicDeduction(); }
bool TYKYJCalcItemRoyalty::CalcSLSSKCS() { return FlatRate(20); }

bool TYKYJCalcItemFranchise::CalcJCFY() { return NoBasicDeduction(); }
bool TYKYJCalcItemFranchise::CalcSLSSKCS() { return FlatRate(20); }

bool TYKYJCalcItemJCLDHTYCXBC::CalcJCFY() { return NoBasicDeduction(); }
bool TYKYJCalcItemJCLDHTYCXBC::CalcSLSSKCS() { return AnnualRate(FYNSSDE, "计算全解除劳动合同一次性补偿金税款异常。"); }

// ---- the kinds taxed on a twelfth of the amount -------------------------------------

namespace {

// The monthly formula of normal wages on a twelfth of the taxable amount.
bool TwelfthRate(TYKYJCalcItemBase& item, Currency& sl, Currency& sskcs, const char* failText);

}  // namespace

bool TYKYJCalcItemQNJ::CalcJCFY() {
    FJCFY = FYGZXJSDYJCFYECE;
    return true;
}
bool TYKYJCalcItemQNJ::CalcSLSSKCS() { return TwelfthRate(*this, FSL, FSSKCS, nullptr); }

int TYKYJCalcItemQNJ::DoCalcTax(const std::string& params) {
    KV_TRACE("TYKYJCalcItemQNJ.CalcTax");
    try {
        Params = params;
        if (!CheckData() || !CalcJCFY()) return -1;
        FYNSSDE = Max0(FSRE - FFY - FMSSR - FJCFY - FKCXMHJ - FZYKCDJZE);
        if (!CalcSLSSKCS()) return -1;
        FYNSE = Max0(RateAmount(FSL, FYNSSDE) - FSSKCS);
        return WithholdFromTax();
    } catch (const std::exception& e) {
        return Failed("TYKYJCalcItemQNJ.CalcTax", e);
    }
}

namespace {

bool TwelfthRate(TYKYJCalcItemBase& item, Currency& sl, Currency& sskcs, const char* failText) {
    try {
        Currency tax, fraction;
        const int r = GetJSGSCodeDict()->GetSeSlSskcs(GetSDXMCodeDict()->GetDM0101(), tax, item.FYNSSDE / 12,
                                                      fraction, sskcs, item.FSDYF, "1", "");
        if (r != 0) return false;
        sl = (fraction * 100).Round(2);
        return true;
    } catch (const std::exception&) {
        if (!failText) throw;
        item.SetError(1, failText);
        return false;
    }
}

// Steps 3 to 7 of the common calculation, then the tax to withhold and to
// pay of the kinds with their own calculation.
int SeparateTax(TYKYJCalcItemBase& item, const std::string& params) {
    item.Params = params;
    if (!item.CheckData() || !item.CalcJCFY()) return -1;
    item.FKCXMHJ = item.FZXKC + item.FZXFJKC + item.FQTKC;
    item.FYNSSDE =
        Max0(item.FSRE - item.FFY - item.FMSSR - item.FJCFY - item.FKCXMHJ - item.FZYKCDJZE);
    if (!item.CalcSLSSKCS()) return -1;
    item.FYNSE = Max0(RateAmount(item.FSL, item.FYNSSDE) - item.FSSKCS);
    item.FYINGKJSE = item.FYNSE - item.FJMSE;
    item.FYBTSE = Max0(item.FYINGKJSE - item.FYKJSE);
    return item.CheckJMSE() ? 0 : -1;
}

}  // namespace

#define KV_SEPARATE_TAX(Name)                                         \
    int Name::DoCalcTax(const std::string& params) {                  \
        KV_TRACE(#Name ".CalcTax");                                   \
        try {                                                         \
            return SeparateTax(*this, params);      \
        } catch (const std::exception& e) {                           \
            return Failed(#Name ".CalcTax", e);                       \
        }                                                             \
    }

bool TYKYJCalcItemYQFZRSR::CalcJCFY() { return NoBasicDeduction(); }
bool TYKYJCalcItemYQFZRSR::CalcSLSSKCS() { return TwelfthRate(*this, FSL, FSSKCS, "计算央企负责人收入税款异常。"); }
KV_SEPARATE_TAX(TYKYJCalcItemYQFZRSR)

bool TYKYJCalcItemDWDJXZGSF::CalcJCFY() { return NoBasicDeduction(); }
bool TYKYJCalcItemDWDJXZGSF::CalcSLSSKCS() {
    return TwelfthRate(*this, FSL, FSSKCS, "计算单位低价向职工售房税款异常。");
}
KV_SEPARATE_TAX(TYKYJCalcItemDWDJXZGSF)

bool TYKYJCalcItemSSDYXSYYLJ::CalcJCFY() { return NoBasicDeduction(); }
bool TYKYJCalcItemSSDYXSYYLJ::CalcSLSSKCS() { return FlatRate(10); }
KV_SEPARATE_TAX(TYKYJCalcItemSSDYXSYYLJ)
#undef KV_SEPARATE_TAX

// ---- equity incentive ----------------------------------------------------------------

bool TYKYJCalcItemGQJL::CalcJCFY() { return true; }
bool TYKYJCalcItemGQJL::CalcSLSSKCS() { return AnnualRate(FYNSSDE, "计算个人股权激励收入税款异常。"); }
int TYKYJCalcItemGQJL::DoCalcTax(const std::string& params) {
    KV_TRACE("TYKYJCalcItemGQJL.CalcTax");
    try {
        Params = params;
        if (!CheckData()) return -1;
        FYNSSDE = Max0(FSRE + FLJSRE - FMSSR - FKCXMHJ - FZYKCDJZE);
        if (!CalcSLSSKCS()) return -1;
        FYNSE = Max0(RateAmount(FSL, FYNSSDE, -FSSKCS));
        return WithholdFromTax();
    } catch (const std::exception& e) {
        return Failed("TYKYJCalcItemGQJL.CalcTax", e);
    }
}

// ---- annuity receipts ----------------------------------------------------------------

bool TYKYJCalcItemNJLQ::CalcJCFY() { return NoBasicDeduction(); }
bool TYKYJCalcItemNJLQ::CalcSLSSKCS() {
    try {
        switch (FFTYFS) {
            case 12: return AnnualRate(FYNSSDE);
            case 3: MonthlyRate(FYNSSDE / 3); return true;
            case 1: MonthlyRate(FYNSSDE); return true;
            default: SetError(1, "税款计算-税率判断异常。"); return false;
        }
    } catch (const std::exception&) {
        SetError(1, "计算年金领取税款异常。");
        return false;
    }
}
int TYKYJCalcItemNJLQ::DoCalcTax(const std::string& params) {
    KV_TRACE("TYKYJCalcItemNJLQ.CalcTax");
    try {
        Params = params;
        if (!CheckData() || !CalcJCFY()) return -1;
        FKCXMHJ = FZXKC + FZXFJKC + FQTKC;
        if (!CalcSLSSKCS()) return -1;
        FYNSE = FFTYFS == 3 ? RateAmount(FSL, FYNSSDE, -(FSSKCS * 3)) : Max0(RateAmount(FSL, FYNSSDE, -FSSKCS));
        return WithholdFromTax();
    } catch (const std::exception& e) {
        return Failed("TYKYJCalcItemNJLQ.CalcTax", e);
    }
}

// ---- early retirement ------------------------------------------------------------------

bool TYKYJCalcItemTQTX::CalcJCFY() { return true; }
bool TYKYJCalcItemTQTX::CalcSLSSKCS() { return AnnualRate(FYNSSDE, "计算提前退休一次性补助税款异常。"); }
int TYKYJCalcItemTQTX::DoCalcTax(const std::string& params) {
    KV_TRACE("TYKYJCalcItemTQTX.CalcTax");
    try {
        Params = params;
        if (!CheckData() || !CalcJCFY()) return -1;
        const int64_t n = FFTYFS;
        FKCXMHJ = FZXKC + FZXFJKC + FJCFY + FQTKC;
        const Currency kept = FYNSSDE;
        FYNSSDE = n == 0 ? Currency() : FYNSSDE / n;
        const bool rated = CalcSLSSKCS();
        FYNSSDE = kept;
        if (!rated) return -1;
        // n × (SL% × (A / n − JCFY / n) − SSKCS) is SL% × (A − JCFY) − n × SSKCS.
        FYNSE = n > 0 ? Max0(RateAmount(FSL, FSRE - FMSSR - FQTKC - FZYKCDJZE - FJCFY, -(FSSKCS * n))) : Currency();
        return WithholdFromTax();
    } catch (const std::exception& e) {
        return Failed("TYKYJCalcItemTQTX.CalcTax", e);
    }
}

// ---- internal retirement -----------------------------------------------------------------

bool TYKYJCalcItemNTBC::CalcJCFY() {
    try {
        FJCFY = GetZHCSCodeDict()->GetYZSFYKCSBySDYF(FSDYF);
        return true;
    } catch (const std::exception&) {
        SetError(1, "计算内退一次性税款异常。");
        return false;
    }
}
bool TYKYJCalcItemNTBC::CalcSLSSKCS() {
    if (FFTYFS == 0) return false;
    try {
        const std::string wage = GetSDXMCodeDict()->GetDM0101();
        return FormulaRate(wage, DivRound2(FSRE, FFTYFS) + FDYGZ - FJCFY, FSL, FSSKCS) &&
               FormulaRate(wage, FDYGZ - FJCFY, DYGZSL, DYGZSSKCS);
    } catch (const std::exception&) {
        SetError(1, "计算内退一次性税款异常。");
        return false;
    }
}
int TYKYJCalcItemNTBC::DoCalcTax(const std::string& params) {
    KV_TRACE("TYKYJCalcItemNTBC.CalcTax");
    try {
        Params = params;
        if (!CheckData() || !CalcJCFY()) return -1;
        FKCXMHJ = FZXKC + FZXFJKC + FQTKC;
        FYNSSDE = Max0(FSRE - FFY - FMSSR - FJCFY - FKCXMHJ - FZYKCDJZE);
        if (!CalcSLSSKCS()) return -1;
        const Currency x = FSRE + FDYGZ - FMSSR - FKCXMHJ - FZYKCDJZE - FJCFY;
        const Currency w = Max0(FDYGZ - FJCFY);
        const Currency t = Max0(RateAmount(DYGZSL, w) - DYGZSSKCS);
        FYNSE = Max0(RateAmount(FSL, x) - FSSKCS - t);
        return WithholdFromTax();
    } catch (const std::exception& e) {
        return Failed("TYKYJCalcItemNTBC.CalcTax", e);
    }
}

// ===== Factory ===============================================================================

IPtr<TYKYJCalcItem> NewCalculator(const std::string& sdxm) {
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    auto is = [&](const std::string& code) { return SameText(sdxm, code); };
    if (is(d->GetDM0100())) return New<TYKYJCalcItemWage>();
    if (sdxm.size() >= 2 && SameText(sdxm.substr(0, 2), d->GetDM0400().substr(0, 2))) return New<TYKYJCalcItemLabor>();
    if (is(d->GetDM0500())) return New<TYKYJCalcItemRoyalty>();
    if (is(d->GetDM0600())) return New<TYKYJCalcItemFranchise>();
    if (is(d->GetDM0103())) return New<TYKYJCalcItemQNJ>();
    if (is(d->GetDM0110())) return New<TYKYJCalcItemNJLQ>();
    if (is(d->GetDM0108())) return New<TYKYJCalcItemJCLDHTYCXBC>();
    if (is(d->GetDM0112())) return New<TYKYJCalcItemYQFZRSR>();
    if (is(d->GetDM0111())) return New<TYKYJCalcItemTQTX>();
    if (is(d->GetDM0109())) return New<TYKYJCalcItemGQJL>();
    if (is(d->GetDM0113())) return New<TYKYJCalcItemDWDJXZGSF>();
    if (is(d->GetDM0107())) return New<TYKYJCalcItemNTBC>();
    if (is(d->GetDM0114())) return New<TYKYJCalcItemSSDYXSYYLJ>();
    return nullptr;
}

}  // namespace kv
