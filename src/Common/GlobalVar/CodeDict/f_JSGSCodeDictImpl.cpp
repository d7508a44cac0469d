#include "f_JSGSCodeDictImpl.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>

#include "f_CalcExpr.h"
#include "f_FixedCodeDictImpl.h"
#include "f_SDXMCodeDictImpl.h"
#include "f_UIIntf.h"
#include "f_ZHCSCodeDictImpl.h"

namespace kv {
namespace {

// ---- Built-in rate tables ------------------------------------------------------------

struct TRateRow {
    int RatePercent;
    int QuickDeduction;
    // Upper bounds of the tax (kind 1), the amount after tax (2) and the
    // taxable amount (3); each row's lower bounds are the previous row's.
    int64_t High[3];
};
using TRateTable = TRateRow[7];

constexpr int64_t kTop = 10000000000000;

// Monthly, before the month 201710.
constexpr TRateTable kT1 = {
    {3, 0, {45, 1455, 1500}},
    {10, 105, {345, 4155, 4500}},
    {20, 555, {1245, 7755, 9000}},
    {25, 1005, {7745, 27255, 35000}},
    {30, 2755, {13745, 41255, 55000}},
    {35, 5505, {22495, 57505, 80000}},
    {45, 13505, {kTop, kTop, kTop}},
};
// Monthly, from the month 201710 on.
constexpr TRateTable kT2 = {
    {3, 0, {90, 2910, 3000}},
    {10, 210, {990, 11010, 12000}},
    {20, 1410, {3590, 21410, 25000}},
    {25, 2660, {6090, 28910, 35000}},
    {30, 4410, {12090, 42910, 55000}},
    {35, 7160, {20840, 59160, 80000}},
    {45, 15160, {kTop, kTop, kTop}},
};
// Annual.
constexpr TRateTable kT3 = {
    {3, 0, {1080, 34920, 36000}},
    {10, 2520, {11880, 132120, 144000}},
    {20, 16920, {43080, 256920, 300000}},
    {25, 31920, {73080, 346920, 420000}},
    {30, 52920, {145080, 514920, 660000}},
    {35, 85920, {250080, 709920, 960000}},
    {45, 181920, {kTop, kTop, kTop}},
};

void FromTable(const TRateTable& table, int kind, Currency amount, Currency& ratePercent, Currency& quickDeduction) {
    ratePercent = quickDeduction = Currency();
    if (kind < 1 || kind > 3) return;
    // The amount is never below the first row's lower bound, which lies
    // just below zero.
    const Currency x = amount > Currency() ? amount : Currency(1);
    for (const TRateRow& row : table) {
        if (x <= Currency(row.High[kind - 1])) {
            ratePercent = row.RatePercent;
            quickDeduction = row.QuickDeduction;
            return;
        }
    }
}

// ---- Texts and numbers ------------------------------------------------------------------

// Cut to a capacity in bytes of the 8-bit code page, never inside a character.
std::string CutToCapacity(std::string text, size_t capacity) {
    if (AnsiLength(text) <= capacity) return text;
    const std::string gbk = Utf8ToGbk(text);
    size_t n = 0;
    while (n < gbk.size()) {
        const size_t len = static_cast<unsigned char>(gbk[n]) >= 0x81 ? 2 : 1;
        if (n + len > capacity) break;
        n += len;
    }
    return GbkToUtf8(gbk.substr(0, n));
}

bool IsNumber(const std::string& text) {
    double unused;
    return !text.empty() && text == Trim(text) && TryStrToFloat(text, unused);
}

bool IsExpression(const std::string& text) { return !text.empty() && !IsNumber(text); }

// a <=> b as texts, for the few characters of a month: no library call.
int CompareShort(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return (unsigned char)a[i] < (unsigned char)b[i] ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool ValidInMonth(const TTaxFormula& f, const std::string& month) {
    // Asked for every row: the months compared where they stand.
    const auto month6 = [](const std::string& date) { return std::string_view(date).substr(0, 6); };
    return CompareShort(month6(f.qsrq), month) <= 0 && CompareShort(month, month6(f.zzrq)) <= 0;
}

// Whether the case value lies in the formula's bracket; raises where a
// bound it reaches is no number.
bool InBracket(const TTaxFormula& f, Currency caseValue) {
    const auto bound = [](const std::optional<Currency>& value, const std::string& text) {
        if (!value) throw EConvertError(Format("[%s]不是有效的数值", {text}));
        return *value;
    };
    return f.Open ? caseValue > bound(f.Low, f.low) : bound(f.Low, f.low) < caseValue && caseValue <= bound(f.Max, f.max);
}

// A formula whose bounds are both numbers: one of another month is never
// selected, nor does its bracket raise.
bool BoundsRead(const TTaxFormula& f) { return f.Low && (f.Open || f.Max); }

// Every occurrence of the word, letter case ignored.
std::string ReplaceWord(const std::string& text, const std::string& word, const std::string& value) {
    return StringReplace(text, word, value, true, true);
}

bool ContainsWord(const std::string& text, const std::string& word) {
    return LowerCase(text).find(word) != std::string::npos;
}

std::string PreviousMonth(const std::string& month) {
    int y = StrToIntDef(month.substr(0, 4), 0), m = StrToIntDef(month.substr(4, 2), 0);
    if (--m < 1) {
        m = 12;
        --y;
    }
    const std::string mm = IntToStr(m);
    return IntToStr(y) + (m < 10 ? "0" + mm : mm);
}

// The evaluated text as money, four decimals.
Currency Evaluate(const std::string& text, bool isExpression) {
    const std::string value = Trim(isExpression ? Calc(text) : text);
    Currency c;
    if (!Currency::TryParse(value, c)) throw ECalcError(value);
    return c;
}

// The value of a program on the amount as money, four decimals.
Currency Money(const TCalcProgram& program, const TCalcAmount& amount) {
    Currency c;
    if (!program.RunMoney(amount, c)) throw ECalcError(program.Run(amount.Text()));
    return c;
}

std::optional<Currency> Number(const std::string& text) {
    Currency c;
    if (!Currency::TryParse(Trim(text), c)) return std::nullopt;
    return c;
}

// A number written in the configuration, read when it loaded.
Currency Written(const std::optional<Currency>& value, const std::string& text) {
    if (!value) throw ECalcError(Trim(text));
    return *value;
}

// A threshold written in for "qzd" before the amount is: a number, which
// can neither make nor break the amount's name.
bool IsPlainThreshold(const std::string& qzd) {
    return !qzd.empty() && qzd.find_first_not_of("0123456789.+-") == std::string::npos;
}

// The text in the amount "jsje" with the threshold written in.
TCalcProgram AmountProgram(const std::string& text, const std::string& qzd) {
    return TCalcProgram(ReplaceWord(text, "qzd", qzd), "jsje");
}

}  // namespace

TJSGSCodeDict::TJSGSCodeDict() : TCodeDict("计算公式", "1002") {}

int TJSGSCodeDict::Fail(int code, const std::string& msg) {
    SetError(code, msg);
    return -1;
}

// ---- Load -----------------------------------------------------------------------------------

// A data file that is there but fails its seal was damaged or changed: the
// user is told, and no tax is worked out until it is repaired, not even
// from the built-in wage tables, so that no return is filed on a table
// nobody can vouch for.
void TJSGSCodeDict::ReportDamage() {
    damaged_ = Format("计算公式数据文件[%s]未通过完整性校验（文件已损坏或被改动），无法计算税款。请修复或重新安装客户端后再计算。",
                      {kConfigFile});
    LogError(damaged_);
    try {
        if (IPtr<IUIService> ui = GetUIService()) ui->ShowError(damaged_);
    } catch (const std::exception& e) {
        LogMethodError("TJSGSCodeDict.ReportDamage", e);
    }
}

int TJSGSCodeDict::DoUpdateDict(int) {
    return RunLoad("TJSGSCodeDict.DoUpdateDict", [this] { return Load(); });
}

int TJSGSCodeDict::Load() {
    // Whatever this load ends in, what was resolved before is stale.
    ++generation_;
    Clear();
    LogUpdate();
    std::string text;
    damaged_.clear();
    if (!ReadSealedFile(ConfigFile("JSGSConfig"), text)) {
        const std::string msg = Format("系统异常，解密[%s]失败。", {kConfigFile});
        LogError(msg);
        GetErrorInfo()->SetErrorMsg(msg);
        std::error_code ec;
        if (std::filesystem::exists(ConfigFile("JSGSConfig"), ec)) ReportDamage();
        return -1;
    }
    pugi::xml_document doc;
    const pugi::xml_node root =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8) ? doc.document_element()
                                                                                            : pugi::xml_node();
    if (!root) return Fail(2000005, Format("编码字典[%s]配置文件不存在！", {dictName_}));

    const auto field = [](const pugi::xml_node& n, const char* name, size_t capacity) {
        return CutToCapacity(n.child(name).child_value(), capacity);
    };
    const auto formula = [&](const pugi::xml_node& n, const std::string& qsrq, const std::string& zzrq,
                             const TTaxType& type) {
        TTaxFormula f;
        f.qsrq = CutToCapacity(qsrq, 8);
        f.zzrq = CutToCapacity(zzrq, 8);
        f.low = field(n, "low", 8);
        f.max = field(n, "max", 10);
        f.jsgs = field(n, "jsgs", 100);
        f.jsgs_kce = field(n, "jsgs_kce", 50);
        f.jsgs_sl = field(n, "jsgs_sl", 50);
        f.jsgs_sskcs = field(n, "jsgs_sskcs", 50);
        f.KceIsExpression = IsExpression(f.jsgs_kce);
        f.SlIsExpression = IsExpression(f.jsgs_sl);
        f.SskcsIsExpression = IsExpression(f.jsgs_sskcs);
        f.Low = Number(f.low);
        f.Open = f.max == "max";
        if (!f.Open) f.Max = Number(f.max);
        f.RateBlank = Trim(f.jsgs_sl).empty();
        f.WrittenRate = Number(f.jsgs_sl);
        f.WrittenQuickDeduction = Number(f.jsgs_sskcs);
        if (type.ReadOnce) {
            f.Tax = AmountProgram(f.jsgs, type.qzd);
            f.Rate = AmountProgram(f.jsgs_sl, type.qzd);
            f.QuickDeduction = AmountProgram(f.jsgs_sskcs, type.qzd);
        }
        return f;
    };
    std::vector<TTaxType> types;
    for (const pugi::xml_node& n : root.children("individual_income_tax")) {
        TTaxType& t = types.emplace_back();
        t.id = field(n, "id", 3);
        t.sdxm = field(n, "sdxm", 100);
        t.sdxm_bm = field(n, "sdxm_bm", 10);
        t.sf_hs = field(n, "sf_hs", 1);
        t.qzd = field(n, "qzd", 15);
        t.case_ = field(n, "case", 50);
        t.CaseIsExpression = IsExpression(t.case_);
        t.ReadOnce = IsPlainThreshold(t.qzd);
        if (t.ReadOnce) t.Case = AmountProgram(t.case_, t.qzd);
        if (n.child("formulas_v2")) {
            for (const pugi::xml_node& period : n.children("formulas_v2"))
                for (const pugi::xml_node& d : period.children("design_formulas"))
                    t.Formulas.push_back(
                        formula(d, period.attribute("qsrq").value(), period.attribute("zzrq").value(), t));
        } else {
            for (const pugi::xml_node& period : n.children("formulas"))
                for (const pugi::xml_node& d : period.children("design_formulas"))
                    t.Formulas.push_back(formula(d, "00000000", "99999999", t));
        }
        t.FormulaCount = int(t.Formulas.size());
    }
    TaxTypes_ = std::move(types);
    steps_.clear();
    byCode_.clear();
    byUpperCode_.clear();
    for (const TTaxType& t : TaxTypes_) {
        byCode_.emplace(t.sdxm_bm, &t);
        byUpperCode_.emplace(UpperCase(t.sdxm_bm), &t);
    }
    return 0;
}

const TTaxType* TJSGSCodeDict::FindType(const std::string& itemCode, bool ignoreCase) const {
    const auto& index = ignoreCase ? byUpperCode_ : byCode_;
    // Item codes are digits: most need no upper-cased copy.
    const bool lower = ignoreCase && std::any_of(itemCode.begin(), itemCode.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const auto found = index.find(lower ? UpperCase(itemCode) : itemCode);
    return found == index.end() ? nullptr : found->second;
}

// ---- Tables ---------------------------------------------------------------------------------

bool TJSGSCodeDict::IsNewRateTableMonth(const std::string& month) { return !month.empty() && month >= kNewTableMonth; }

void TJSGSCodeDict::GetSlSskcsFromTable(int kind, const std::string& month, Currency amount, Currency& ratePercent,
                                        Currency& quickDeduction) {
    FromTable(month < kNewTableMonth ? kT1 : kT2, kind, amount, ratePercent, quickDeduction);
}

bool TJSGSCodeDict::GetYearSlSskcs(int kind, const std::string& month, Currency amount, Currency& ratePercent,
                                   Currency& quickDeduction) {
    ratePercent = quickDeduction = Currency();
    if (!damaged_.empty()) {
        SetError(2000011, damaged_);
        return false;
    }
    if (month < kNewTableMonth) {
        SetError(1, Format("所得月份低于【%s】时不适用年度税率表。", {kNewTableMonth}));
        return false;
    }
    FromTable(kT3, kind, amount, ratePercent, quickDeduction);
    return true;
}

// ---- Tax ------------------------------------------------------------------------------------

int TJSGSCodeDict::GetSeSlSskcs(const std::string& itemCode, Currency& tax, Currency amount, Currency& rate,
                                Currency& quickDeduction, const std::string& month, const std::string& calcKind,
                                const std::string& userParams) {
    KV_TRACE("TJSGSCodeDict.GetSeSlSskcs");
    tax = rate = quickDeduction = Currency();
    try {
        // The row's month, nearly always given: no copy of it.
        std::string current;
        const std::string& m = month.empty() ? (current = Context().GetSDYF()) : month;
        return StepsTax(HeldSteps(itemCode, m), tax, amount, rate, quickDeduction, userParams);
    } catch (const std::exception& e) {
        return Failed("TJSGSCodeDict.GetSeSlSskcs", e);
    }
}

int TJSGSCodeDict::WageTax(const std::string& month, Currency amount, Currency& tax, Currency& rate,
                           Currency& quickDeduction) {
    Currency percent, qd;
    GetSlSskcsFromTable(3, month, amount, percent, qd);
    rate = percent / 100;
    quickDeduction = qd;
    tax = (amount * rate).Round(2) - qd;
    return 0;
}

TJSGSCodeDict::TResolvedCode TJSGSCodeDict::Resolve(const std::string& itemCode) const {
    TResolvedCode r;
    r.IncomeItem = TSDXMCodeDict::IsIncomeItem(itemCode);
    r.Type = FindType(itemCode, false);
    // Wages take the monthly table on the amount itself; the annual
    // one-off bonus has its own table in the configuration (the amount
    // divided by 12 picks the row), so it never goes this way.
    r.Wage = r.IncomeItem && !TSDXMCodeDict::IsOtherItem(itemCode) && !SameText(itemCode, TSDXMCodeDict::kDM0903) &&
             !SameText(itemCode, "0103");
    // A code of digits only names the same type whatever the case; another
    // finds its default rate's type with the case ignored.
    const bool digits = std::all_of(itemCode.begin(), itemCode.end(), [](char c) { return c >= '0' && c <= '9'; });
    r.RateType = digits ? r.Type : FindType(itemCode, true);
    return r;
}

TJSGSCodeDict::TItemSteps& TJSGSCodeDict::HeldSteps(const std::string& itemCode, const std::string& month) {
    for (TItemSteps& s : steps_)
        if (s.Code == itemCode && s.Month == month) return s;
    // Past a return's handful each is resolved anew in the last place.
    constexpr size_t kKept = 32;
    if (steps_.size() == kKept) steps_.pop_back();
    return steps_.emplace_back(itemCode, month);
}

void TJSGSCodeDict::ResolveSteps(TItemSteps& s) {
    s.Resolved = true;
    s.Generation = generation_;
    s.Refusal = 0;
    s.RefusedWithRate = s.WageTable = false;
    s.RefusalText.clear();
    s.Rate = Currency();
    s.Type = nullptr;
    s.Formulas.clear();
    const auto refuse = [&s](int code, const std::string& text) {
        s.Refusal = code;
        s.RefusalText = text;
    };
    // Refused before any table: the table path would tax an unknown code
    // as wages and report success.
    if (!damaged_.empty()) return refuse(2000011, damaged_);
    if (s.Code.empty()) return refuse(2000009, "所得项目为空");
    const TResolvedCode code = Resolve(s.Code);
    if (!code.IncomeItem && !code.Type) return refuse(2000010, "没找到对应公式");
    if (code.Wage && IsNewRateTableMonth(s.Month)) {
        s.WageTable = true;
        return;
    }
    s.Rate = DefaultRate(code.RateType, s.Month, nullptr, s.Code);
    s.RefusedWithRate = true;
    if (TaxTypes_.empty()) return refuse(2000008, "没有任何税种计算公式");
    if (!code.Type) return refuse(2000010, "没找到对应公式");
    s.Type = code.Type;
    for (const TTaxFormula& f : s.Type->Formulas) {
        const bool valid = ValidInMonth(f, s.Month);
        if (valid || !BoundsRead(f)) s.Formulas.push_back({&f, valid});
    }
}

int TJSGSCodeDict::StepsTax(TItemSteps& s, Currency& tax, Currency amount, Currency& rate, Currency& quickDeduction,
                            const std::string& userParams) {
    if (!s.Resolved || s.Generation != generation_) ResolveSteps(s);
    if (s.Refusal != 0 && !s.RefusedWithRate) return Fail(s.Refusal, s.RefusalText);
    if (s.WageTable) return WageTax(s.Month, amount, tax, rate, quickDeduction);
    rate = s.Rate;
    if (s.Refusal != 0) return Fail(s.Refusal, s.RefusalText);
    if (!s.Type->ReadOnce || !userParams.empty())
        return CalcByFormula(*s.Type, tax, amount, rate, quickDeduction, s.Month, userParams);
    // Read once: no case text written out, no parameters written in.
    static const std::string kNone;
    const TCalcAmount amountValue(amount);
    Currency caseValue;
    if (CaseValue(*s.Type, true, amount, amountValue, kNone, caseValue) != 0) return -1;
    for (const TItemSteps::TMonthFormula& f : s.Formulas)
        if (InBracket(*f.Formula, caseValue) && f.Valid)
            return FormulaFigures(*s.Type, *f.Formula, true, amountValue, kNone, tax, rate, quickDeduction);
    return Fail(2000015, Format("配置文件中[%s]的公式配置上下界不对", {s.Type->sdxm_bm}));
}

int TJSGSCodeDict::CalcByFormula(const TTaxType& type, Currency& tax, Currency amount, Currency& rate,
                                 Currency& quickDeduction, const std::string& month, const std::string& userParams) {
    // Read once for every expression run on it.
    const TCalcAmount amountValue(amount);
    // User parameters are written into the texts at each run; otherwise the
    // expressions read at load are run on the amount.
    const bool readOnce = type.ReadOnce && userParams.empty();
    std::string caseText;
    if (!readOnce) {
        caseText = type.case_;
        if (ContainsWord(caseText, "qzd")) caseText = ReplaceWord(caseText, "qzd", type.qzd);
        caseText = ReplaceWord(caseText, "jsje", amountValue.Text());
        if (!userParams.empty()) {
            if (!ParseUserParams(userParams)) return Fail(2000017, "用户参数不合格式");
            caseText = ReplaceUserParams(caseText);
        }
    }
    Currency caseValue;
    if (CaseValue(type, readOnce, amount, amountValue, caseText, caseValue) != 0) return -1;
    const TTaxFormula* formula = nullptr;
    for (const TTaxFormula& f : type.Formulas) {
        if (InBracket(f, caseValue) && ValidInMonth(f, month)) {
            formula = &f;
            break;
        }
    }
    if (!formula) return Fail(2000015, Format("配置文件中[%s]的公式配置上下界不对", {type.sdxm_bm}));
    return FormulaFigures(type, *formula, readOnce, amountValue, userParams, tax, rate, quickDeduction);
}

int TJSGSCodeDict::CaseValue(const TTaxType& type, bool readOnce, Currency amount, const TCalcAmount& amountValue,
                             const std::string& caseText, Currency& caseValue) {
    try {
        // The text is written only where the value is no money, to tell why.
        // A case of the amount alone is the amount (its short text reads
        // back to it exactly, well inside the range of money).
        constexpr int64_t kSureRaw = 100000000000000000;
        const bool plainCase = readOnce && type.Case.IsIdentity() && amount.Raw() > -kSureRaw && amount.Raw() < kSureRaw;
        if (plainCase) caseValue = amount;
        const bool read = plainCase || (readOnce && type.Case.RunMoney(amountValue, caseValue));
        const std::string value =
            read ? std::string() : Trim(readOnce ? type.Case.Run(amountValue.Text()) : Calc(caseText));
        if (!read && !Currency::TryParse(value, caseValue)) {
            double tooLarge;
            if (TryStrToFloat(value, tooLarge)) return Fail(2000013, "输入值太大！");
            return Fail(2000011, "输入算式不正确或者没有输入");
        }
    } catch (const ECalcError&) {
        return Fail(2000011, "输入算式不正确或者没有输入");
    }
    if (Currency::FromRaw(caseValue.Raw() < 0 ? -caseValue.Raw() : caseValue.Raw()) < Currency::FromRaw(10))
        caseValue = Currency::FromRaw(10);
    if (caseValue > Currency::FromRaw(99999999999999999)) return Fail(2000013, "输入值太大！");
    if (type.Formulas.empty()) return Fail(2000014, "该项目配置中没有公式");
    return 0;
}

int TJSGSCodeDict::FormulaFigures(const TTaxType& type, const TTaxFormula& formula, bool readOnce,
                                  const TCalcAmount& amountValue, const std::string& userParams, Currency& tax,
                                  Currency& rate, Currency& quickDeduction) {
    try {
        // The rate is read to four decimals whatever the calculation kind.
        if (readOnce) {
            rate = formula.SlIsExpression ? Money(formula.Rate, amountValue) : Written(formula.WrittenRate, formula.jsgs_sl);
            quickDeduction = formula.SskcsIsExpression ? Money(formula.QuickDeduction, amountValue)
                                                       : Written(formula.WrittenQuickDeduction, formula.jsgs_sskcs);
            tax = Money(formula.Tax, amountValue);
            return 0;
        }
        const auto substitute = [&](std::string text) {
            if (ContainsWord(text, "jsje")) text = ReplaceWord(text, "jsje", amountValue.Text());
            if (ContainsWord(text, "qzd")) text = ReplaceWord(text, "qzd", type.qzd);
            return text;
        };
        const std::string d = formula.SskcsIsExpression ? substitute(formula.jsgs_sskcs) : formula.jsgs_sskcs;
        const std::string s = formula.SlIsExpression ? substitute(formula.jsgs_sl) : formula.jsgs_sl;
        std::string f = substitute(formula.jsgs);
        if (!userParams.empty()) f = ReplaceUserParams(f);
        rate = Evaluate(s, formula.SlIsExpression);
        quickDeduction = Evaluate(d, formula.SskcsIsExpression);
        tax = Evaluate(f, true);
        return 0;
    } catch (const ECalcError&) {
        return Fail(2000016, "计算出现错误，检查输入合法性");
    }
}

// ---- An item's tax in one month ------------------------------------------------------------

// GetSeSlSskcs for one code and month, held by a calculation run.
class TJSGSCodeDict::TItemTax : public TInterfacedObject, public virtual IJSGSItemTax {
public:
    KV_INTERFACES(TInterfacedObject, IJSGSItemTax)
    TItemTax(TJSGSCodeDict& dict, const std::string& itemCode, const std::string& month)
        : dict_(dict), held_(&dict), steps_(itemCode, month) {}
    int GetSeSlSskcs(Currency& tax, Currency amount, Currency& rate, Currency& quickDeduction) override {
        KV_TRACE("TJSGSCodeDict.GetSeSlSskcs");
        tax = rate = quickDeduction = Currency();
        try {
            static const std::string kNoParams;
            return dict_.StepsTax(steps_, tax, amount, rate, quickDeduction, kNoParams);
        } catch (const std::exception& e) {
            return dict_.Failed("TJSGSCodeDict.GetSeSlSskcs", e);
        }
    }

private:
    TJSGSCodeDict& dict_;
    IPtr<IJSGSCodeDict> held_;
    TItemSteps steps_;
};

IPtr<IJSGSItemTax> TJSGSCodeDict::GetItemTax(const std::string& itemCode, const std::string& month) {
    if (month.empty()) return nullptr;
    return New<TItemTax>(*this, itemCode, month);
}

bool TJSGSCodeDict::ParseUserParams(const std::string& text) {
    const std::string s = StringReplace(text, " ", "");
    std::vector<TUserList> params;
    size_t at = 0;
    do {
        const size_t slash = s.find('/', at);
        if (slash == std::string::npos) return false;
        const std::string pair = s.substr(at, slash - at);
        const size_t comma = pair.find(',');
        if (comma == std::string::npos || comma == 0 || !IsNumber(pair.substr(comma + 1))) return false;
        params.push_back({pair.substr(0, comma), pair.substr(comma + 1)});
        at = slash + 1;
    } while (at < s.size());
    // Longer names first, so that no name replaces a part of a longer one.
    std::stable_sort(params.begin(), params.end(),
                     [](const TUserList& a, const TUserList& b) { return a.Name.size() > b.Name.size(); });
    UserParams = std::move(params);
    return true;
}

std::string TJSGSCodeDict::ReplaceUserParams(std::string text) const {
    for (const TUserList& p : UserParams) text = ReplaceWord(text, p.Name, p.Value);
    return text;
}

// ---- Rates ----------------------------------------------------------------------------------

Currency TJSGSCodeDict::DefaultRate(const std::string& itemCode, const std::string& month, std::string* error) {
    if (itemCode.empty()) return {};
    return DefaultRate(FindType(itemCode, true), month, error, itemCode);
}

Currency TJSGSCodeDict::DefaultRate(const TTaxType* type, const std::string& month, std::string* error,
                                    const std::string& itemCode) {
    if (!type) return 1;
    const std::string day = (month.empty() ? Context().GetSDYF() : month) + "01";
    for (const TTaxFormula& f : type->Formulas) {
        if (!(f.qsrq <= day && day <= f.zzrq) || f.RateBlank) continue;
        if (!f.WrittenRate) return 1;
        const Currency r = *f.WrittenRate;
        // A rate is a fraction; one written in percent would make 20 a rate
        // of 2000% or, capped, 100%.
        if (r > Currency(1)) {
            if (error) *error = Format("配置文件中[%s]的税率[%s]大于1，税率应以小数表示", {itemCode, f.jsgs_sl});
            return {};
        }
        return r;
    }
    return 1;
}

Currency TJSGSCodeDict::GetDefaultSl(const std::string& itemCode, const std::string& month) {
    KV_TRACE("TJSGSCodeDict.GetDefaultSl");
    try {
        std::string error;
        const Currency rate = DefaultRate(itemCode, month, &error);
        if (!error.empty()) SetError(2000012, error);
        return rate;
    } catch (const std::exception& e) {
        Failed("TJSGSCodeDict.GetDefaultSl", e);
        return {};
    }
}

TDictText TJSGSCodeDict::GetSlList(const std::string& itemCode, const std::string& month) {
    try {
        if (itemCode.empty() || month.empty()) return {};
        const TTaxType* type = FindType(itemCode, false);
        if (!type || type->Formulas.empty()) return {};
        std::vector<std::string> rates{"00"};
        for (const TTaxFormula& f : type->Formulas) {
            Currency r;
            if (!ValidInMonth(f, month) || !Currency::TryParse(Trim(f.jsgs_sl), r)) continue;
            if (r < Currency(1)) r = r * 100;
            std::string text = IntToStr(r.Round(0).Raw() / Currency::Scale);
            if (text.size() < 2) text = "0" + text;
            rates.push_back(std::move(text));
        }
        std::stable_sort(rates.begin(), rates.end(),
                         [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
        std::string list;
        for (const std::string& r : rates) (list += r) += "\r\n";
        return list;
    } catch (const std::exception& e) {
        LogMethodError("TJSGSCodeDict.GetSlList", e);
        return {};
    }
}

// ---- Accumulated basic deduction -------------------------------------------------------------

bool TJSGSCodeDict::CalcWageAnnualAccumulateJCFY(const std::string& month, Currency& jcfy, const std::string& params) {
    KV_TRACE("TJSGSCodeDict.CalcWageAnnualAccumulateJCFY");
    jcfy = Currency();
    try {
        if (SameText(month, LastJCFYMonth) && SameText(params, LastJCFYParams)) {
            jcfy = LastJCFY;
            return true;
        }
        if (month.empty()) {
            SetError(1, Format("参数【%s】不是有效的所得月份。", {month}));
            return false;
        }
        if (month < "201901") {
            SetError(1, Format("参数【%s】不能小于政策生效日期【%s】。", {month, "201901"}));
            return false;
        }
        IPtr<IBaseFuncs> funcs = Context().GetBaseFuncs();
        const std::string hire = funcs->GetParamValue(params, "RZRQ").substr(0, 6);
        const std::string leave = funcs->GetParamValue(params, "LZRQ").substr(0, 6);
        const std::string employment = funcs->GetParamValue(params, "RZNDJYQK");
        const bool fullYear = funcs->GetParamValue(params, "SFKC6W") == "1";
        const std::string yearStart = month.substr(0, 4) + "01";

        // Those first hired in the year count from January from 202007 on.
        const bool firstJob =
            employment == TRZNDJYQKCodeDict::kFirstJobStudentCode || employment == TRZNDJYQKCodeDict::kFirstJobOtherCode;
        std::string start;
        if (firstJob && month >= "202007" && hire <= month)
            start = yearStart;
        else
            start = hire.empty() || hire < yearStart ? yearStart : hire;
        const std::string end = leave.empty() || leave > month || leave == "010001" ? month : leave;

        Currency sum;
        if (start <= end) {
            const int c = StrToIntDef(start.substr(4, 2), 0), d = StrToIntDef(end.substr(4, 2), 0);
            if (c == 0 || d == 0) {
                SetError(1, "计算累计减除费用时任职受雇日期起止参数异常。");
                LogErrorFmt("[TJSGSCodeDict.CalcWageAnnualAccumulateJCFY]任职受雇起止月份异常：起[%s]止[%s]",
                            {start, end});
                return false;
            }
            if (fullYear && hire <= yearStart) {
                sum = TZHCSCodeDict::MonthlyBasicDeduction(end) * 12;
            } else {
                std::string m = end;
                for (int i = 0; i < d - c + 1; ++i, m = PreviousMonth(m)) sum += TZHCSCodeDict::MonthlyBasicDeduction(m);
            }
        }
        if (sum.IsZero())
            LogErrorFmt("[TJSGSCodeDict.CalcWageAnnualAccumulateJCFY]累计减除费用为0：起[%s]止[%s]", {start, end});
        jcfy = Max(sum, Currency());
        LastJCFYMonth = month;
        LastJCFYParams = params;
        LastJCFY = jcfy;
        return true;
    } catch (const std::exception& e) {
        Failed("TJSGSCodeDict.CalcWageAnnualAccumulateJCFY", e);
        return false;
    }
}

}  // namespace kv
