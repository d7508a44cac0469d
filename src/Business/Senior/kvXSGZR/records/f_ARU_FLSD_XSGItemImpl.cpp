#include "f_ARU_FLSD_XSGItemImpl.h"

#include <cctype>

#include "f_BaseFuncsIntf.h"
#include "f_DeductionStandards.h"
#include "f_TaxItemCommon.h"

namespace kv {

// The columns in the order of the table.
KV_PUBLISH(TARU_FLSD_XSGItem) {
    using C = TARU_FLSD_XSGItem;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("WYID", &C::FWYID);
    p.Prop("NSRID", &C::FNSRID);
    p.Prop("GH", &C::FGH);
    p.Prop("XM", &C::FXM);
    p.Prop("ZZLX", &C::FZZLX);
    p.Prop("ZZLXMC", &C::FZZLXMC);
    p.Prop("ZZHM", &C::FZZHM);
    p.Prop("GJ", &C::FGJ);
    p.Prop("GZDW", &C::FGZDW);
    p.Prop("QSRQ", &C::FQSRQ);
    p.Prop("ZZRQ", &C::FZZRQ);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("SDXM", &C::FSDXM);
    p.Prop("SDZM", &C::FSDZM);
    p.Prop("KJYF", &C::FKJYF);
    p.Prop("GXBZ", &C::FGXBZ);
    p.Prop("SJLY", &C::FSJLY);
    p.Prop("ZQZH", &C::FZQZH);
    p.Prop("GPMC", &C::FGPMC);
    p.Prop("GPDM", &C::FGPDM);
    p.Prop("MGJSJG", &C::FMGJSJG);
    p.Prop("ZRGS", &C::FZRGS);
    p.Prop("XSGYZ", &C::FXSGYZ);
    p.Prop("SRE_CJ", &C::FSRE_CJ);
    p.Prop("SRE", &C::FSRE);
    p.Prop("HLSF", &C::FHLSF);
    p.Prop("YZSFHJ", &C::FYZSFHJ);
    p.Prop("YNSSDE", &C::FYNSSDE);
    p.Prop("SL", &C::FSL);
    p.Prop("SSKCS", &C::FSSKCS);
    p.Prop("YNSE", &C::FYNSE);
    p.Prop("JMSE", &C::FJMSE);
    p.Prop("MSSD", &C::FMSSD);
    p.Prop("KCJJCXMHJ", &C::FKCJJCXMHJ);
    p.Prop("YSBSRE", &C::FYSBSRE);
    p.Prop("CBYNSE", &C::FCBYNSE);
    p.Prop("SJYNSE", &C::FSJYNSE);
    p.Prop("SFDY", &C::FSFDY);
    p.Prop("MSXMHJ", &C::FMSXMHJ);
    p.Prop("BZ", &C::FBZ);
    p.Prop("XZCS", &C::FXZCS);
}

TARU_FLSD_XSGItem::TARU_FLSD_XSGItem() : FWYID(GetBaseFuncs()->NewUniqueID()) {}

TARU_FLSD_XSGItem::TARU_FLSD_XSGItem(const TARU_FLSD_XSGItem& like, TNoWYID)
    :
#define KV_XSG_COPY(T, N) F##N(like.F##N),
      KV_XSG_PLAIN_PROPERTIES(KV_XSG_COPY)
#undef KV_XSG_COPY
      FMGJSJG(like.FMGJSJG),
      FMSXMHJ(like.FMSXMHJ),
      FTag(like.FTag),
      FOnGetNsr(like.FOnGetNsr) {
    FWYID.clear();
}

IPtr<TARU_FLSD_XSGItem> TARU_FLSD_XSGItem::NewRowLike() const {
    return IPtr<TARU_FLSD_XSGItem>::Adopt(new TARU_FLSD_XSGItem(*this, TNoWYID{}));
}

void TARU_FLSD_XSGItem::GiveNewWYID() { FWYID = GetBaseFuncs()->NewUniqueID(); }

IErrorInfo& TARU_FLSD_XSGItem::Error() {
    if (!FLastError) FLastError = NewModuleErrorInfo();
    return *FLastError;
}

// ---- the person ---------------------------------------------------------------------

IPtr<INsrItem> TARU_FLSD_XSGItem::GetNsr() {
    if (!FNsr && FOnGetNsr && !FNsrAsked) {
        IPtr<INsrItem> found;
        FOnGetNsr(FNSRID, found);
        FNsr = found;
        FNsrAsked = true;
    }
    return FNsr;
}

void TARU_FLSD_XSGItem::SetNsr(INsrItem* v) {
    FNsr = v;
    if (!v) {
        FNsrAsked = false;
        return;
    }
    FGH = v->GetGH();
    FGJ = v->GetGJ();
    FXM = v->GetXM();
    FZZHM = v->GetZZHM();
    FZZLX = v->GetZZLX();
    FNSRID = v->GetNSRID();
    FZZLXMC = ZZLXName(FZZLX);
}

// ---- tag and texts ------------------------------------------------------------------

void TARU_FLSD_XSGItem::SetTagValue(const std::string& key, const std::string& value) {
    GetBaseFuncs()->SetParamValue(FTag, key, value);
}

std::string TARU_FLSD_XSGItem::GetTagValue(const std::string& key) { return GetBaseFuncs()->GetParamValue(FTag, key); }

namespace {

bool IsPrice(const TPropInfo& p) { return p.Name == "MGJSJG"; }

std::string PriceText(double v) { return Format("%.15g", {v}); }

}  // namespace

std::string TARU_FLSD_XSGItem::GetPropAsText(int index) {
    const TPropTable& t = Props();
    if (index >= 0 && size_t(index) < t.Props.size() && IsPrice(t.Props[size_t(index)])) return PriceText(FMGJSJG);
    return TBusinessObject::GetPropAsText(index);
}

std::string TARU_FLSD_XSGItem::GetPropAsTextByName(const std::string& name) {
    return SameText(name, "MGJSJG") ? PriceText(FMGJSJG) : TBusinessObject::GetPropAsTextByName(name);
}

void TARU_FLSD_XSGItem::SetPropInfoAsText(const TPropInfo& prop, const std::string& text) {
    if (!IsPrice(prop)) return TBusinessObject::SetPropInfoAsText(prop, text);
    double v = 0;
    const std::string t = Trim(StringReplace(text, ",", ""));
    // A text that is no number goes to the generic conversion, which raises.
    if (!t.empty() && !TryStrToFloat(t, v)) return TBusinessObject::SetPropInfoAsText(prop, text);
    FMGJSJG = GetBaseFuncs()->RoundTo(v, 6);
}

// ---- the tax ------------------------------------------------------------------------

namespace {

std::string DeemedCostHint(bool feesEntered) {
    return Format("限售股原值为0，已按转让收入额的%d%%核定限售股原值及合理税费", {kRestrictedShareDeemedCostPercent}) +
           (feesEntered ? "，填写的合理税费不再扣除。" : "。");
}

}  // namespace

int TARU_FLSD_XSGItem::CalcTax_HS() {
    try {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        auto round2 = [&](double v) { return Currency::FromDouble(funcs->RoundTo(v, 2)); };
        FSRE_CJ = round2(double(FZRGS) * FMGJSJG);
        FSRE = FSRE_CJ;
        // Without a proved original value a share of the income stands for
        // it and the fees together: fees entered stay, not deducted again.
        const bool deemed = FXSGYZ.IsZero();
        const Currency share = Currency::FromRaw(kRestrictedShareDeemedCostPercent * Currency::Scale / 100);
        FYZSFHJ = deemed ? round2((FSRE * share).ToDouble()) : FXSGYZ + FHLSF;
        SetTagValue(kTagHint, deemed ? DeemedCostHint(!FHLSF.IsZero()) : std::string());
        FMSXMHJ = FYZSFHJ + FMSSD;
        FYNSSDE = Max(FSRE - FYZSFHJ - FMSSD, Currency());
        FSL = Currency(20);
        FYNSE = round2((FYNSSDE * FSL / 100).ToDouble());
        FSJYNSE = Max(FYNSE - FJMSE, Currency());
        FKCJJCXMHJ = FMSXMHJ - FMSSD;
        return 0;
    } catch (const std::exception& e) {
        const std::string text = std::string("[TTaxItemXSG.CalcTax_HS]") + e.what();
        LogError(text);
        Error().SetError(1000001, text);
        return -1;
    }
}

// ---- the checks ---------------------------------------------------------------------

namespace {

constexpr double kMaxPrice = 99999999999.9999;

// Only English letters and digits in the 8-bit code page; a character it
// cannot hold fails as well.
bool LettersAndDigitsOnly(const std::string& text) {
    for (unsigned char c : Utf8ToGbk(text))
        if (!std::isalnum(c)) return false;
    return true;
}

std::string Differs(const char* what, const std::string& own, const std::string& staff) {
    return Format("您输入的%s[%s]与系统中信息[%s]不一致，请检查！", {what, own, staff});
}

}  // namespace

TARU_FLSD_XSGItem::TFinding TARU_FLSD_XSGItem::PersonFinding() {
    if (FNSRID.empty()) return {1, "纳税人信息不全，系统不能进行保存，请检查！", "NSRID"};
    IPtr<INsrItem> nsr = GetNsr();
    if (!nsr) return {1, "纳税人信息在系统中不存在！", "NSRID"};
    if (nsr->GetGH() != FGH) return {1, Differs("工号", FGH, nsr->GetGH()), "GH"};
    if (nsr->GetXM() != FXM) return {1, Differs("姓名", FXM, nsr->GetXM()), "XM"};
    if (nsr->GetZZHM() != FZZHM) return {1, Differs("证件号码", FZZHM, nsr->GetZZHM()), "ZZHM"};
    return {};
}

TARU_FLSD_XSGItem::TFinding TARU_FLSD_XSGItem::StockFinding() {
    const std::string zqzh = Trim(FZQZH), gpmc = Trim(FGPMC);
    if (zqzh.empty()) return {1, "证券账户号不能为空！", "ZQZH"};
    if (Utf8Length(zqzh) > 20) return {1, "证券账户号长度不能超过20位！", "ZQZH"};
    if (gpmc.empty()) return {1, "股票名称不能为空！", "GPMC"};
    if (Utf8Length(gpmc) > 10) return {1, "股票名称长度不能超过10个字！", "GPMC"};
    if (Trim(FGPDM).empty()) return {1, "股票代码不能为空，且长度必须为6位！", "GPDM"};
    if (Utf8Length(FGPDM) != 6) return {1, "股票代码长度必须为6位！", "GPDM"};
    if (!LettersAndDigitsOnly(FGPDM)) return {1, "股票代码不能含有除英文字母和数字外的字符！", "GPDM"};
    if (!LettersAndDigitsOnly(FZQZH)) return {1, "证券账户号不能含有除英文字母和数字外的字符！", "ZQZH"};
    return {};
}

TARU_FLSD_XSGItem::TFinding TARU_FLSD_XSGItem::AmountFinding() {
    // An amount above its ceiling or below zero, in the order of the checks.
    struct TLimit {
        const char* Prop;
        const char* Caption;
        bool Over, Negative;
    };
    const TLimit limits[] = {{"ZRGS", "转让股数", false, FZRGS < 0},
                             {"XSGYZ", "限售股原值", FXSGYZ > kMaxAmount, FXSGYZ < Currency()},
                             {"MGJSJG", "每股计税价格", FMGJSJG > kMaxPrice, FMGJSJG < 0},
                             {"HLSF", "合理税费", FHLSF > kMaxAmount, FHLSF < Currency()},
                             {"YZSFHJ", "小计", FYZSFHJ > kMaxAmount, FYZSFHJ < Currency()}};
    for (const TLimit& l : limits) {
        if (l.Over) return {2002049, MsgOverMax(l.Caption), l.Prop};
        if (l.Negative) return {2002048, MsgNegative(l.Caption), l.Prop};
    }
    const std::string notPositive = Format("项目[%s]不能小于等于0！", {"转让收入额"});
    if (FSRE.Raw() <= 10 && FSRE.Raw() >= -10) return {2002052, notPositive, "SRE"};  // |SRE| <= 0.001
    if (FSRE < Currency()) return {2002048, notPositive, "SRE"};
    if (FMSSD < Currency()) return {2002048, MsgNegative("免税收入"), "MSSD"};
    if (FSJYNSE < Currency()) return {2002048, MsgNegative("应扣缴税额"), "SJYNSE"};
    if (FYNSE < Currency()) return {1, "应纳税额不能小于0。", "YNSE"};
    if (FZZRQ < FQSRQ) return {1, "所得起始日期不能大于所得终止日期。", "QSRQ"};
    if (FJMSE > FYNSE) return {1, "减免税额不能大于应纳税额。", "JMSE"};
    if (FJMSE < Currency()) return {2002048, MsgNegative("减免税额"), "JMSE"};
    if (FKCJJCXMHJ > kMaxAmount) return {2002049, MsgOverMax("扣除及减除项目合计"), "KCJJCXMHJ"};
    return {};
}

TARU_FLSD_XSGItem::TFinding TARU_FLSD_XSGItem::FirstFinding() {
    if (TFinding f = PersonFinding()) return f;
    if (TFinding f = StockFinding()) return f;
    return AmountFinding();
}

int TARU_FLSD_XSGItem::Verify(std::string& propName) {
    KV_TRACE("TARU_FLSD_XSGItem.Verify");
    try {
        propName.clear();
        const TFinding f = FirstFinding();
        if (!f) return 0;
        propName = f.Prop;
        Error().SetError(f.Code, f.Message);
        return -1;
    } catch (const std::exception& e) {
        const std::string text = std::string("[TARU_FLSD_XSGItem.Verify]") + e.what();
        LogError(text);
        Error().SetError(1000001, text);
        return -1;
    }
}

}  // namespace kv
