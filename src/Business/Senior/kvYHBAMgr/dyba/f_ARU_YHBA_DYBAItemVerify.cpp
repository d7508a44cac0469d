// The checks of the deferred-tax rows: the common part, each kind's rules
// in order as a table (import form, plain form), the empty-field checks an
// editor runs, and the annual report's rules per incentive kind.

#include "f_ARU_YHBA_DYBAItem.h"
#include "f_BaseFuncsIntf.h"

namespace kv {
namespace {

bool Empty(TDate d) { return d.Value == 0; }
bool Empty(Currency c) { return c.IsZero(); }
bool Empty(int32_t n) { return n == 0; }
bool AfterToday(TDate d) { return d > Today(); }
bool Above100(Currency c) { return c > Currency(100); }
// The same month and day n years later, 29 February becoming 28 February.
TDate PlusYears(TDate d, int years) { return IncMonth(d, 12 * years); }

template <class C>
struct TRowRule {
    const char* Field;
    const char* ImportForm;
    const char* PlainForm;  // nullptr: the rule has one form
    bool (*Fails)(C& row);
};

template <class C, size_t N>
bool PassesRules(C& row, const TRowRule<C> (&rules)[N], std::string& msg, std::string& field) {
    for (const TRowRule<C>& rule : rules) {
        if (!rule.Fails(row)) continue;
        field = rule.Field;
        msg = row.ImportMode() || !rule.PlainForm ? rule.ImportForm : rule.PlainForm;
        return false;
    }
    return true;
}

// EmptyVerify: the name a caller passes, the value it stands for.
template <class C>
struct TEmptyRule {
    const char* Name;
    const char* Message;
    bool (*IsEmpty)(C& row);
};

template <class C, size_t N>
bool PassesEmptyRules(C& row, const TEmptyRule<C> (&rules)[N], std::string& msg, const std::string& field) {
    for (const TEmptyRule<C>& rule : rules) {
        if (field != rule.Name) continue;
        if (!rule.IsEmpty(row)) return true;
        msg = rule.Message;
        return false;
    }
    return true;
}

}  // namespace

bool TARU_YHBA_DYBAItem::Verify(std::string& msg, std::string& field) {
    KV_TRACE("TARU_YHBA_DYBAItem.Verify");
    try {
        FImportMode = GetBaseFuncs()->GetParamValue(FTag, kDYBAImportDataKey) == kDYBAImportDataYes;
        if (FNSR) return true;
        field.clear();
        msg = "请选择纳税人。";
        return false;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YHBA_DYBAItem.Verify", e);
        return false;
    }
}

// ---- non-listed companies -----------------------------------------------------------

bool TARU_YHBA_DYBAFSSGSGPQQItem::Verify(std::string& msg, std::string& field) {
    using C = TARU_YHBA_DYBAFSSGSGPQQItem;
    static const TRowRule<C> rules[] = {
        {"SYR", "股票(权)期权【授予日】项未填写，无法导入，请检查。", "股票(权)期权[授予日]未填写。",
         [](C& r) { return Empty(r.GetSYR()); }},
        {"SYR", "股票(权)期权【授予日】不能大于当前系统日期。", "股票(权)期权[授予日]不能大于当前系统日期。",
         [](C& r) { return AfterToday(r.GetSYR()); }},
        {"XQR", "股票(权)期权【行权日】项未填写，无法导入，请检查。", "股票(权)期权[行权日]未填写。",
         [](C& r) { return Empty(r.GetXQR()); }},
        {"SYR", "股票(权)期权【授予日】必须小于【行权日】。", "股票(权)期权[授予日]必须小于[行权日]。",
         [](C& r) { return r.GetSYR() >= r.GetXQR(); }},
        {"XQR", "股票(权)期权自【授予日】至【行权日】的时间不得超过10年。",
         "股票(权)期权自[授予日]至[行权日]的时间不得超过10年。",
         [](C& r) { return r.GetXQR() > PlusYears(r.GetSYR(), 10); }},
        {"KCSR", "股票(权)期权【可出售日】项未填写，无法导入，请检查。", "股票(权)期权[可出售日]未填写。",
         [](C& r) { return Empty(r.GetKCSR()); }},
        {"KCSR", "股票(权)期权自【授予日】起应持有满3年。即【可出售日】必须大于[授予日]+3年。",
         "股票(权)期权自[授予日]起应持有满3年。即[可出售日]必须大于[授予日]+3年。",
         [](C& r) { return r.GetKCSR() <= PlusYears(r.GetSYR(), 3); }},
        {"KCSR", "股票(权)期权自【行权日】起应持有满1年。即【可出售日】必须大于【行权日】+1年。",
         "股票(权)期权自[行权日]起应持有满1年。即[可出售日]必须大于[行权日]+1年。",
         [](C& r) { return r.GetKCSR() <= PlusYears(r.GetXQR(), 1); }},
        {"CGBL", "股票(权)期权【持股比例%】项未填写，无法导入，请检查。", "股票(权)期权[持股比例%]未填写。",
         [](C& r) { return Empty(r.GetCGBL()); }},
        {"CGBL", "股票(权)期权【持股比例%】不能大于100。", "股票(权)期权[持股比例%]不能大于100。",
         [](C& r) { return Above100(r.GetCGBL()); }},
    };
    return TARU_YHBA_DYBAItem::Verify(msg, field) && PassesRules(*this, rules, msg, field);
}

bool TARU_YHBA_DYBAFSSGSGPQQItem::EmptyVerify(std::string& msg, std::string& field) {
    using C = TARU_YHBA_DYBAFSSGSGPQQItem;
    static const TEmptyRule<C> rules[] = {
        {"SYR", "股票(权)期权[授予日]未填写。", [](C& r) { return Empty(r.GetSYR()); }},
        {"XQR", "股票(权)期权[行权日]未填写。", [](C& r) { return Empty(r.GetXQR()); }},
        {"KCSR", "股票(权)期权[可出售日]未填写。", [](C& r) { return Empty(r.GetKCSR()); }},
        {"FQDCB", "股票(权)期权[取得成本]未填写。", [](C& r) { return Empty(r.GetQDCB()); }},
        {"FGS", "股票(权)期权[股数]未填写。", [](C& r) { return Empty(r.GetGS()); }},
        {"CGBL", "股票(权)期权[持股比例%]未填写。", [](C& r) { return Empty(r.GetCGBL()); }},
    };
    return PassesEmptyRules(*this, rules, msg, field);
}

bool TARU_YHBA_DYBAFSSGSGQJLItem::Verify(std::string& msg, std::string& field) {
    using C = TARU_YHBA_DYBAFSSGSGQJLItem;
    static const TRowRule<C> rules[] = {
        {"SYR", "股权奖励【授予日】项未填写，无法导入，请检查。", "股权奖励[授予日]未填写。",
         [](C& r) { return Empty(r.GetSYR()); }},
        {"SYR", "股权奖励【授予日】不能大于当前系统日期。", "股权奖励[授予日]不能大于当前系统日期。",
         [](C& r) { return AfterToday(r.GetSYR()); }},
        {"KCSR", "股权奖励【可出售日】项未填写，无法导入，请检查。", "股权奖励[可出售日]未填写。",
         [](C& r) { return Empty(r.GetKCSR()); }},
        {"KCSR", "股权奖励自获得奖励之日起应持有满3年。即【可出售日】必须大于【授予日】+3年。",
         "股权奖励自获得奖励之日起应持有满3年。即[可出售日]必须大于[授予日]+3年。",
         [](C& r) { return r.GetKCSR() <= PlusYears(r.GetSYR(), 3); }},
        {"CGBL", "股权奖励【持股比例%】项未填写，无法导入，请检查。", "股权奖励[持股比例%]未填写。",
         [](C& r) { return Empty(r.GetCGBL()); }},
        {"CGBL", "股权奖励【持股比例%】不能大于100。", "股权奖励[持股比例%]不能大于100。",
         [](C& r) { return Above100(r.GetCGBL()); }},
    };
    return TARU_YHBA_DYBAItem::Verify(msg, field) && PassesRules(*this, rules, msg, field);
}

bool TARU_YHBA_DYBAFSSGSGQJLItem::EmptyVerify(std::string& msg, std::string& field) {
    using C = TARU_YHBA_DYBAFSSGSGQJLItem;
    static const TEmptyRule<C> rules[] = {
        {"SYR", "股权奖励[授予日]未填写。", [](C& r) { return Empty(r.GetSYR()); }},
        {"KCSR", "股权奖励[可出售日]未填写。", [](C& r) { return Empty(r.GetKCSR()); }},
        {"FGS", "股权奖励[股数]未填写。", [](C& r) { return Empty(r.GetGS()); }},
        {"CGBL", "股权奖励[持股比例%]未填写。", [](C& r) { return Empty(r.GetCGBL()); }},
    };
    return PassesEmptyRules(*this, rules, msg, field);
}

bool TARU_YHBA_DYBAFSSGSXZXGPItem::Verify(std::string& msg, std::string& field) {
    using C = TARU_YHBA_DYBAFSSGSXZXGPItem;
    static const TRowRule<C> rules[] = {
        {"SYR", "限制性股票【授予日】项未填写，无法导入，请检查。", "限制性股票[授予日]未填写。",
         [](C& r) { return Empty(r.GetSYR()); }},
        {"SYR", "限制性股票【授予日】不能大于当前系统日期。", "限制性股票[授予日]不能大于当前系统日期。",
         [](C& r) { return AfterToday(r.GetSYR()); }},
        {"JJR", "限制性股票【解禁日】项未填写，无法导入，请检查。", "限制性股票[解禁日]未填写。",
         [](C& r) { return Empty(r.GetJJR()); }},
        {"JJR", "限制性股票【授予日】必须小于【解禁日】。", "限制性股票[授予日]必须小于[解禁日]。",
         [](C& r) { return r.GetSYR() >= r.GetJJR(); }},
        {"KCSR", "限制性股票【可出售日】项未填写，无法导入，请检查。", "限制性股票[可出售日]未填写。",
         [](C& r) { return Empty(r.GetKCSR()); }},
        {"KCSR", "限制性股票自【授予日】起应持有满3年。即【可出售日】必须大于【授予日】+3年。",
         "限制性股票自[授予日]起应持有满3年。即[可出售日]必须大于[授予日]+3年。",
         [](C& r) { return r.GetKCSR() <= PlusYears(r.GetSYR(), 3); }},
        {"KCSR", "限制性股票自【解禁日】起应持有满1年。即【可出售日】必须大于【解禁日】+1年。",
         "限制性股票自[解禁日]起应持有满1年。即[可出售日]必须大于[解禁日]+1年",
         [](C& r) { return r.GetKCSR() <= PlusYears(r.GetJJR(), 1); }},
        {"CGBL", "限制性股票【持股比例%】项未填写，无法导入，请检查。", "限制性股票[持股比例%]未填写。",
         [](C& r) { return Empty(r.GetCGBL()); }},
        {"CGBL", "限制性股票【持股比例%】不能大于100。", "限制性股票[持股比例%]不能大于100。",
         [](C& r) { return Above100(r.GetCGBL()); }},
    };
    return TARU_YHBA_DYBAItem::Verify(msg, field) && PassesRules(*this, rules, msg, field);
}

bool TARU_YHBA_DYBAFSSGSXZXGPItem::EmptyVerify(std::string& msg, std::string& field) {
    using C = TARU_YHBA_DYBAFSSGSXZXGPItem;
    static const TEmptyRule<C> rules[] = {
        {"SYR", "限制性股票[授予日]未填写。", [](C& r) { return Empty(r.GetSYR()); }},
        {"JJR", "限制性股票[解禁日]未填写。", [](C& r) { return Empty(r.GetJJR()); }},
        {"KCSR", "限制性股票[可出售日]未填写。", [](C& r) { return Empty(r.GetKCSR()); }},
        {"FQDCB", "限制性股票[取得成本]未填写。", [](C& r) { return Empty(r.GetQDCB()); }},
        {"FGS", "限制性股票[股数]未填写。", [](C& r) { return Empty(r.GetGS()); }},
        {"CGBL", "限制性股票[持股比例%]未填写。", [](C& r) { return Empty(r.GetCGBL()); }},
    };
    return PassesEmptyRules(*this, rules, msg, field);
}

// ---- listed companies ---------------------------------------------------------------

namespace {

inline constexpr const char* kRZSGYSImport = "【任职受雇月数】项未填写，无法导入，请检查。";
inline constexpr const char* kRZSGYSPlain = "[任职受雇月数]未填写。";

}  // namespace

bool TARU_YHBA_DYBASSGSGQJLItem::Verify(std::string& msg, std::string& field) {
    using C = TARU_YHBA_DYBASSGSGQJLItem;
    static const TRowRule<C> rules[] = {
        {"RZSGYS", kRZSGYSImport, kRZSGYSPlain, [](C& r) { return Empty(r.GetRZSGYS()); }},
        {"SYR", "股权奖励【授予日】项未填写，无法导入，请检查。", "[授予日]未填写。",
         [](C& r) { return Empty(r.GetSYR()); }},
        {"SYR", "股权奖励【授予日】不能大于当前系统日期。", "股权奖励[授予日]不能大于当前系统日期。",
         [](C& r) { return AfterToday(r.GetSYR()); }},
        {"SYRSJ", "股权奖励【授予日市价】项未填写，无法导入，请检查。", "[授予日市价]未填写。",
         [](C& r) { return Empty(r.GetSYRSJ()); }},
        {"JLGPS", "股权奖励【奖励股票数】项未填写，无法导入，请检查。", "[奖励股票数]未填写。",
         [](C& r) { return Empty(r.GetJLGPS()); }},
    };
    return TARU_YHBA_DYBAItem::Verify(msg, field) && PassesRules(*this, rules, msg, field);
}

bool TARU_YHBA_DYBASSGSGQJLItem::EmptyVerify(std::string& msg, std::string& field) {
    using C = TARU_YHBA_DYBASSGSGQJLItem;
    static const TEmptyRule<C> rules[] = {
        {"RZSGYS", kRZSGYSPlain, [](C& r) { return Empty(r.GetRZSGYS()); }},
        {"SYR", "[授予日]未填写。", [](C& r) { return Empty(r.GetSYR()); }},
        {"SYRSJ", "[授予日市价]未填写。", [](C& r) { return Empty(r.GetSYRSJ()); }},
        {"JLGPS", "[奖励股票数]未填写。", [](C& r) { return Empty(r.GetJLGPS()); }},
    };
    return PassesEmptyRules(*this, rules, msg, field);
}

bool TARU_YHBA_DYBASSGSXZXGPItem::Verify(std::string& msg, std::string& field) {
    using C = TARU_YHBA_DYBASSGSXZXGPItem;
    static const TRowRule<C> rules[] = {
        {"RZSGYS", kRZSGYSImport, kRZSGYSPlain, [](C& r) { return Empty(r.GetRZSGYS()); }},
        {"GPDJR", "限制性股票【股票登记日】项未填写，无法导入，请检查。", "限制性股票[股票登记日]未填写。",
         [](C& r) { return Empty(r.GetGPDJR()); }},
        {"GPDJR", "限制性股票【股票登记日】不能大于当前系统日期。", "限制性股票[股票登记日]不能大于当前系统日期。",
         [](C& r) { return AfterToday(r.GetGPDJR()); }},
        {"GPDJRSJ", "限制性股票【股票登记日市价】项未填写，无法导入，请检查。", "限制性股票[股票登记日市价]未填写。",
         [](C& r) { return Empty(r.GetGPDJRSJ()); }},
        {"JJR", "限制性股票【解禁日】项未填写，无法导入，请检查。", "限制性股票[解禁日]未填写。",
         [](C& r) { return Empty(r.GetJJR()); }},
        {"GPDJR", "限制性股票【股票登记日】必须小于【解禁日】。", "限制性股票[股票登记日]必须小于[解禁日]。",
         [](C& r) { return r.GetGPDJR() >= r.GetJJR(); }},
        {"JJRSJ", "限制性股票【解禁日市价】项未填写，无法导入，请检查。", "限制性股票[解禁日市价]未填写。",
         [](C& r) { return Empty(r.GetJJRSJ()); }},
        {"SJCZZE", "限制性股票【实际出资总额】项未填写，无法导入，请检查。", "限制性股票[实际出资总额]未填写。",
         [](C& r) { return Empty(r.GetSJCZZE()); }},
        {"BPCJJS", "限制性股票【本批次解禁数】项未填写，无法导入，请检查。", "限制性股票[本批次解禁数]未填写。",
         [](C& r) { return Empty(r.GetBPCJJS()); }},
        {"ZGPS", "限制性股票【总股票数】项未填写，无法导入，请检查。", "限制性股票[总股票数]未填写。",
         [](C& r) { return Empty(r.GetZGPS()); }},
    };
    return TARU_YHBA_DYBAItem::Verify(msg, field) && PassesRules(*this, rules, msg, field);
}

bool TARU_YHBA_DYBASSGSXZXGPItem::EmptyVerify(std::string& msg, std::string& field) {
    using C = TARU_YHBA_DYBASSGSXZXGPItem;
    static const TEmptyRule<C> rules[] = {
        {"RZSGYS", kRZSGYSPlain, [](C& r) { return Empty(r.GetRZSGYS()); }},
        {"GPDJR", "限制性股票[股票登记日]未填写。", [](C& r) { return Empty(r.GetGPDJR()); }},
        {"GPDJRSJ", "限制性股票[股票登记日市价]未填写。", [](C& r) { return Empty(r.GetGPDJRSJ()); }},
        {"JJR", "限制性股票[解禁日]未填写。", [](C& r) { return Empty(r.GetJJR()); }},
        {"JJRSJ", "限制性股票[解禁日市价]未填写。", [](C& r) { return Empty(r.GetJJRSJ()); }},
        {"SJCZZE", "限制性股票[实际出资总额]未填写。", [](C& r) { return Empty(r.GetSJCZZE()); }},
        {"BPCJJS", "限制性股票[本批次解禁数]未填写。", [](C& r) { return Empty(r.GetBPCJJS()); }},
        {"ZGPS", "限制性股票[总股票数]未填写。", [](C& r) { return Empty(r.GetZGPS()); }},
    };
    return PassesEmptyRules(*this, rules, msg, field);
}

bool TARU_YHBA_DYBASSGSGPQQItem::Verify(std::string& msg, std::string& field) {
    using C = TARU_YHBA_DYBASSGSGPQQItem;
    static const TRowRule<C> rules[] = {
        {"RZSGYS", kRZSGYSImport, kRZSGYSPlain, [](C& r) { return Empty(r.GetRZSGYS()); }},
        {"XQR", "股票期权【行权日】项未填写，无法导入，请检查。", "[行权日]未填写。",
         [](C& r) { return Empty(r.GetXQR()); }},
        {"XQRSJ", "股票期权【行权日市价】项未填写，无法导入，请检查。", "[行权日市价]未填写。",
         [](C& r) { return Empty(r.GetXQRSJ()); }},
        {"XQJ", "股票期权【行权价】项未填写，无法导入，请检查。", "[行权价]未填写。",
         [](C& r) { return Empty(r.GetXQJ()); }},
        {"XQGS", "股票期权【行权股数】项未填写，无法导入，请检查。", "[行权股数]未填写。",
         [](C& r) { return Empty(r.GetXQGS()); }},
    };
    return TARU_YHBA_DYBAItem::Verify(msg, field) && PassesRules(*this, rules, msg, field);
}

bool TARU_YHBA_DYBASSGSGPQQItem::EmptyVerify(std::string& msg, std::string& field) {
    using C = TARU_YHBA_DYBASSGSGPQQItem;
    static const TEmptyRule<C> rules[] = {
        {"RZSGYS", kRZSGYSPlain, [](C& r) { return Empty(r.GetRZSGYS()); }},
        {"XQR", "[行权日]未填写。", [](C& r) { return Empty(r.GetXQR()); }},
        {"XQRSJ", "[行权日市价]未填写。", [](C& r) { return Empty(r.GetXQRSJ()); }},
        {"XQJ", "[行权价]未填写。", [](C& r) { return Empty(r.GetXQJ()); }},
        {"XQGS", "[行权股数]未填写。", [](C& r) { return Empty(r.GetXQGS()); }},
    };
    return PassesEmptyRules(*this, rules, msg, field);
}

// ---- technology achievements and the annual report ------------------------------------

bool TARU_YHBA_DYBAJSRGItem::Verify(std::string& msg, std::string& field) {
    using C = TARU_YHBA_DYBAJSRGItem;
    static const TRowRule<C> rules[] = {
        {"GS", "【股数】项未填写，无法导入，请检查。", "[股数]未填写。", [](C& r) { return Empty(r.GetGS()); }},
        {"CGBL", "【持股比例】项未填写，无法导入，请检查。", "[持股比例]未填写。",
         [](C& r) { return Empty(r.GetCGBL()); }},
        {"CGBL", "【持股比例%】不能大于100。", "[持股比例%]不能大于100。", [](C& r) { return Above100(r.GetCGBL()); }},
    };
    return TARU_YHBA_DYBAItem::Verify(msg, field) && PassesRules(*this, rules, msg, field);
}

bool TARU_YHBA_DYBAJSRGItem::EmptyVerify(std::string&, std::string&) { return true; }

namespace {

// One incentive kind of the annual report: its label and values.
struct TReportPart {
    const char* Prefix;
    const char* Label;
    int32_t ZRGS;
    Currency ZRCGBL;
    int32_t SYGS;
    Currency SYCGBL;
};

bool ReportPartPasses(const TReportPart& part, std::string& msg, std::string& field) {
    // A kind whose four values add up to 0 is not filled in.
    if ((Currency(part.ZRGS) + part.ZRCGBL + Currency(part.SYGS) + part.SYCGBL).IsZero()) return true;
    const std::string prefix = part.Prefix;
    const struct {
        bool Fails;
        const char* Column;
        const char* Text;
    } rules[] = {
        {Empty(part.ZRCGBL), "_ZRCGBL", "[转让持股比例(%)]未填写。"},
        {Empty(part.SYCGBL), "_SYCGBL", "[剩余持股比例(%)]未填写。"},
        {Above100(part.ZRCGBL), "_ZRCGBL", "[转让持股比例(%)]不能大于100。"},
        {Above100(part.SYCGBL), "_SYCGBL", "[剩余持股比例(%)]不能大于100。"},
    };
    for (const auto& rule : rules) {
        if (!rule.Fails) continue;
        field = prefix + rule.Column;
        msg = std::string(part.Label) + rule.Text;
        return false;
    }
    return true;
}

}  // namespace

bool TARU_YHBA_DYBANDBGBItem::Verify(std::string& msg, std::string& field) {
    using C = TARU_YHBA_DYBANDBGBItem;
    if (!TARU_YHBA_DYBAItem::Verify(msg, field)) return false;
    const TReportPart parts[] = {
        {"GPQQ", "股票(权)期权", FGPQQ_ZRGS, FGPQQ_ZRCGBL, FGPQQ_SYGS, FGPQQ_SYCGBL},
        {"XZXGP", "限制性股票", FXZXGP_ZRGS, FXZXGP_ZRCGBL, FXZXGP_SYGS, FXZXGP_SYCGBL},
        {"GQJL", "股权奖励", FGQJL_ZRGS, FGQJL_ZRCGBL, FGQJL_SYGS, FGQJL_SYCGBL},
        {"JSRG", "技术成果投资入股", FJSRG_ZRGS, FJSRG_ZRCGBL, FJSRG_SYGS, FJSRG_SYCGBL},
    };
    for (const TReportPart& part : parts)
        if (!ReportPartPasses(part, msg, field)) return false;
    // The messages have one form; the counts' rules point at the percentage
    // columns beside them.
    static const TRowRule<C> overall[] = {
        {"ZTQK_ZRCGBL", "总体情况[总体转让持股比例(%)]未填写。", nullptr,
         [](C& r) { return Empty(r.FZTQK_ZRCGBL); }},
        {"ZTQK_SYCGBL", "总体情况[总体剩余持股比例(%)]未填写。", nullptr,
         [](C& r) { return Empty(r.FZTQK_SYCGBL); }},
        {"ZTQK_ZRCGBL", "总体情况[总体转让持股比例(%)]不能大于100。", nullptr,
         [](C& r) { return Above100(r.FZTQK_ZRCGBL); }},
        {"ZTQK_SYCGBL", "总体情况[总体剩余持股比例(%)]不能大于100。", nullptr,
         [](C& r) { return Above100(r.FZTQK_SYCGBL); }},
        {"ZTQK_ZRCGBL", "总体情况[总体转让股数]不能小于0。", nullptr,
         [](C& r) { return r.FZTQK_ZRGS < 0; }},
        {"ZTQK_SYCGBL", "总体情况[总体剩余股数]不能小于0。", nullptr,
         [](C& r) { return r.FZTQK_SYGS < 0; }},
    };
    return PassesRules(*this, overall, msg, field);
}

bool TARU_YHBA_DYBANDBGBItem::EmptyVerify(std::string&, std::string&) { return true; }

}  // namespace kv
