#include "DeductionChecks.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "f_BaseFuncsIntf.h"
#include "f_DeductionStandards.h"
#include "f_ZXFJKCViewHelpers.h"

namespace kvhost::deduction {

using C = TCheck;

namespace {

// The validity of every kind: inside the year, not before the kind began.
std::vector<TRowRule> Validity(TCheck from) {
    return {{"KCYXQQ", "扣除有效期起", from}, {"KCYXQZ", "扣除有效期止", from}};
}

// A person of a row: name, ID type and number, nationality.
std::vector<TRowRule> Identity(const char* xm, const char* zzlx, const char* zzhm, const char* gjdq,
                               const char* nameCaption, const char* typeCaption, const char* numberCaption) {
    return {{xm, nameCaption, C::Required},        {zzlx, typeCaption, C::Required},
            {zzhm, numberCaption, C::Required},    {zzhm, numberCaption, C::ResidentId, zzlx},
            {gjdq, "国籍(地区)", C::Required},     {gjdq, "国籍(地区)", C::NationalityFits, zzlx}};
}

std::vector<TRowRule> Joined(std::initializer_list<std::vector<TRowRule>> parts) {
    std::vector<TRowRule> all;
    for (const std::vector<TRowRule>& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<TRowRule> kChild = Joined({Identity("ZNXM", "ZNZZLX", "ZNZZHM", "ZNGJDQ", "子女姓名", "证件类型", "证件号码"),
                                             {{"GX", "关系", C::Required}, {"ZNCSNY", "出生日期", C::Required}}});
const std::vector<TRowRule> kElder = Identity("XM", "ZZLX", "ZZHM", "GJDQ", "姓名", "身份证件类型", "身份证件号码");

}  // namespace

const std::vector<TRowRule> kZNJYRules = Joined({kChild,
                                                 {{"SJYJD", "当前受教育阶段", C::Required},
                                                  {"SJYRQQ", "受教育日期起", C::RequiredUnlessPreschool},
                                                  {"JDGJDQ", "就读国家(地区)", C::RequiredUnlessPreschool},
                                                  {"JDXX", "就读学校名称", C::RequiredUnlessPreschool},
                                                  {"FPBL", "本人扣除比例(%)", C::Share}},
                                                 Validity(C::ValidFrom2019)});

const std::vector<TRowRule> kYYZHRules =
    Joined({kChild, {{"FPBL", "本人扣除比例(%)", C::Share}}, Validity(C::ValidFrom2022)});

const std::vector<TRowRule> kXLJYRules = Joined({{{"RXSJ", "入学时间起", C::Required},
                                                  {"BYSJ", "(预计)毕业时间", C::Required},
                                                  {"JYJD", "教育阶段", C::Required},
                                                  {"RXSJ", "入学时间起", C::DegreeTerm}},
                                                 Validity(C::ValidFrom2019)});

const std::vector<TRowRule> kFXLJYRules = Joined({{{"JXJYLX", "继续教育类型", C::Required},
                                                   {"ZSQDSJ", "发证(批准)日期", C::Required},
                                                   {"ZSMC", "证书名称", C::Required},
                                                   {"ZSBH", "证书编号", C::Required},
                                                   {"FZJG", "发证机关", C::Required},
                                                   {"ZSQDSJ", "发证(批准)日期", C::QualificationYear}},
                                                  Validity(C::ValidFrom2019)});

const std::vector<TRowRule> kZFZJRules = Joined({{{"GZCS", "主要工作城市", C::Required},
                                                  {"CZFLX", "出租方类型", C::Required},
                                                  {"CZFMC", "出租方姓名（组织名称）", C::Required},
                                                  {"CZFTYSHXYDM", "出租方证件号码（统一社会信用代码）", C::ResidentId,
                                                   "CZFZZLX"},
                                                  {"ZLRQQ", "租赁期起", C::Required},
                                                  {"ZLRQZ", "租赁期止", C::Required}},
                                                 Validity(C::ValidFrom2019)});

const std::vector<TRowRule> kZFDKRules = Joined({{{"FWZSLX", "房屋证书类型", C::Required},
                                                  {"FWZSBH", "房屋证书号码", C::Required},
                                                  {"KCBL", "本人扣除比例(%)", C::Share},
                                                  {"GJJ_SCHKRQ", "首次还款日期", C::LoanTerm},
                                                  {"SYD_SCHKRQ", "首次还款日期", C::LoanTerm}},
                                                 Validity(C::ValidFrom2019)});

const std::vector<TRowRule> kSYLRRules = Joined(
    {kElder, {{"YNSRGX", "与纳税人关系", C::Required}, {"CSRQ", "出生日期", C::Required}}, Validity(C::ValidFrom2019)});

const std::vector<TRowRule> kGTSYRRules = kElder;

const std::vector<TRowRule> kDBYLRules =
    Joined({Identity("HZXM", "ZZLX", "ZZHM", "GJDQ", "患者姓名", "身份证件类型", "身份证件号码"),
            {{"GX", "关系", C::Required}},
            Validity(C::ValidFrom2019)});


namespace {

constexpr const char* kPreschool = "10";

bool IsEmptyText(const std::string& value) {
    const std::string_view text = TrimView(value);
    return text.empty() || text == kEmptyDateText;
}

// A row's property text by name, as GetPropAsTextByName gives it. Every
// rule of every row reads one: the name's place in the row's table is looked
// up once a table and name, not upper-cased and hashed for every row.
std::string RowText(IBusinessObject& row, const char* name) {
    TBusinessObject* object = row.GetObject();
    if (!object) return row.GetPropAsTextByName(name);
    struct TKey {
        const TPropTable* Table;
        const char* Name;
        bool operator==(const TKey&) const = default;
    };
    struct THash {
        size_t operator()(const TKey& k) const {
            return std::hash<const void*>()(k.Table) * 31 + std::hash<const void*>()(k.Name);
        }
    };
    constexpr int kByName = -2;  // a sub-object's property: read by its path
    thread_local std::unordered_map<TKey, int, THash> places;
    const TPropTable& table = object->Props();
    const auto [at, fresh] = places.try_emplace(TKey{&table, name}, kByName);
    if (fresh && !std::strchr(name, '.')) at->second = table.IndexOf(name);
    if (at->second == kByName) return row.GetPropAsTextByName(name);
    return at->second < 0 ? std::string() : row.GetPropAsText(at->second);
}

std::string Bracketed(const char* caption) { return std::string("【") + caption + "】"; }

std::string CheckValidity(IBusinessObject& row, const TRowRule& rule, const std::string& value, const std::string& year,
                          const char* first) {
    if (IsEmptyText(value)) return Bracketed(rule.Caption) + "未填写，请检查";
    // A row not yet in a record of a year is checked against the year on saving.
    if (!year.empty() && value.substr(0, 4) != year)
        return Bracketed(rule.Caption) + "必须在扣除年度" + year + "年内";
    if (value < first)
        return Bracketed(rule.Caption) + "不能早于" + std::string(first).substr(0, 4) + "年" +
               IntToStr(StrToIntDef(std::string(first).substr(5, 2), 1)) + "月";
    if (rule.Prop == std::string("KCYXQZ") && value < RowText(row, "KCYXQQ"))
        return "【扣除有效期止】不能早于【扣除有效期起】";
    return {};
}

TDate FirstOfMonth(TDate d) {
    int y, m, day;
    DecodeDate(d, y, m, day);
    return EncodeDate(y, m, 1);
}

TDate LastOfMonth(TDate d) {
    int y, m, day;
    DecodeDate(d, y, m, day);
    return EncodeDate(y, m, DaysInMonth(y, m));
}

bool IsSet(TDate d) { return d.Value != kEmptyDate; }

int YearOf(TDate d) {
    int y, m, day;
    DecodeDate(d, y, m, day);
    return y;
}

std::string MonthText(TDate d) {
    int y, m, day;
    DecodeDate(d, y, m, day);
    return IntToStr(y) + "年" + IntToStr(m) + "月";
}

// A limit ended before the deduction year: its last month was in an earlier year.
bool EndedBefore(TDate end, const std::string& year) {
    return IsSet(end) && !year.empty() && YearOf(end) < StrToIntDef(year, 0);
}

std::string TermEndedText(const char* what, int months, const std::string& start, TDate end, const std::string& year) {
    return Format("%s的扣除期限最长不能超过%d个月，%s的扣除期限已于%s届满，%s年度不能再扣除", {what, months, start, MonthText(end), year});
}

std::string DegreeTermFault(IBusinessObject& row, const std::string& year) {
    IPtr<IARU_ZXFJKC_XLJYMXB> study = Supports<IARU_ZXFJKC_XLJYMXB>(&row);
    if (!study || !IsSet(study->GetRXSJ())) return {};
    const TDate end = TermEnd(TDeductionKind::ContinuingEducation, study->GetRXSJ());
    // A degree that ended earlier by its own end date is the validity's to tell.
    if (!EndedBefore(end, year) || (IsSet(study->GetBYSJ()) && LastOfMonth(study->GetBYSJ()) < end)) return {};
    return TermEndedText("同一学历（学位）继续教育", DeductionTermMonths(TDeductionKind::ContinuingEducation),
                         "入学时间起为" + MonthText(study->GetRXSJ()), end, year);
}

std::string QualificationYearFault(IBusinessObject& row, const std::string& year) {
    IPtr<IARU_ZXFJKC_FXLJYMXB> q = Supports<IARU_ZXFJKC_FXLJYMXB>(&row);
    if (!q || !IsSet(q->GetZSQDSJ()) || year.empty() || YearOf(q->GetZSQDSJ()) == StrToIntDef(year, 0)) return {};
    return "职业资格继续教育在取得证书的当年扣除，【发证(批准)日期】" + IsoDate(q->GetZSQDSJ()) + "不在扣除年度" +
           year + "年内";
}

// Every loan of the house that is set ended its months before the year.
std::string LoanTermFault(IBusinessObject& row, const std::string& year) {
    IPtr<IARU_ZXFJKC_ZFDKZCMXB> house = Supports<IARU_ZXFJKC_ZFDKZCMXB>(&row);
    if (!house || year.empty()) return {};
    IPtr<IARU_ZXFJKC_DKFSItem> latest;
    TDate latestEnd(kEmptyDate);
    for (IPtr<IARU_ZXFJKC_DKFSItem> loan : {house->GetGJJLoan(), house->GetSYDLoan()}) {
        if (!loan || !IsSet(loan->GetSCHKRQ())) continue;
        const TDate end = TermEnd(TDeductionKind::HousingLoan, loan->GetSCHKRQ());
        if (!EndedBefore(end, year)) return {};
        if (!latest || end > latestEnd) latest = loan, latestEnd = end;
    }
    if (!latest) return {};
    return TermEndedText("住房贷款利息", DeductionTermMonths(TDeductionKind::HousingLoan),
                         "首次还款日期为" + IsoDate(latest->GetSCHKRQ()) + "的贷款", latestEnd, year);
}

// Each property the rule names is read once: a check runs every rule of
// every row of the persons it is given.
std::string CheckRule(IBusinessObject& row, const TRowRule& rule, const std::string& year) {
    const std::string value = RowText(row, rule.Prop);
    switch (rule.Check) {
        case C::Required: return IsEmptyText(value) ? Bracketed(rule.Caption) + "未填写，请检查" : std::string();
        case C::RequiredUnlessPreschool:
            if (RowText(row, "SJYJD") == kPreschool) return {};
            return IsEmptyText(value) ? Bracketed(rule.Caption) + "未填写，请检查" : std::string();
        case C::ResidentId: {
            if (RowText(row, rule.Other) != "201" || IsEmptyText(value)) return {};
            std::string message;
            IPtr<IBaseFuncs> funcs = GetBaseFuncs();
            if (funcs && funcs->CheckSFZHM(Trim(value), message) != 0)
                return Bracketed(rule.Caption) + "不是有效的居民身份证号码" + (message.empty() ? "" : "：" + message);
            return {};
        }
        case C::NationalityFits: {
            const std::string other = RowText(row, rule.Other);
            if (IsEmptyText(value) || IsEmptyText(other)) return {};
            return IsGJDQAllowed(other, value) ? std::string()
                                               : "证件类型与" + Bracketed(rule.Caption) + "不匹配，请确认。";
        }
        case C::Share: {
            Currency share;
            Currency::TryParse(Trim(value), share);
            return share == Currency(50) || share == Currency(100) ? std::string()
                                                                   : Bracketed(rule.Caption) + "只能是50或100";
        }
        case C::ValidFrom2019: return CheckValidity(row, rule, value, year, "2019-01-01");
        case C::ValidFrom2022: return CheckValidity(row, rule, value, year, "2022-01-01");
        case C::DegreeTerm: return DegreeTermFault(row, year);
        case C::QualificationYear: return QualificationYearFault(row, year);
        case C::LoanTerm: return LoanTermFault(row, year);
    }
    return {};
}

}  // namespace

std::string CheckRow(IBusinessObject& row, const std::vector<TRowRule>& rules, const std::string& prop,
                     const std::string& year) {
    for (const TRowRule& rule : rules) {
        if (!prop.empty() && !SameText(prop, rule.Prop)) continue;
        if (std::string text = CheckRule(row, rule, year); !text.empty()) return text;
    }
    return {};
}

namespace {

// The months of the year from the month of start to that of the earliest
// end, not before the kind's first month; unset dates bound nothing.
bool Span(int year, TDate first, TDate start, std::initializer_list<TDate> ends, TDate& from, TDate& to) {
    from = std::max(TDate(EncodeDate(year, 1, 1)), first);
    if (IsSet(start)) from = std::max(from, FirstOfMonth(start));
    to = EncodeDate(year, 12, 31);
    for (TDate end : ends)
        if (IsSet(end)) to = std::min(to, LastOfMonth(end));
    return from <= to;
}

const TDate kFirst2019 = EncodeDate(2019, 1, 1);

}  // namespace

TDate TermEnd(TDeductionKind kind, TDate start, int ownMonths) {
    if (!IsSet(start)) return TDate(kEmptyDate);
    int y, m, d;
    DecodeDate(start, y, m, d);
    const int last = LastPeriodOfTerm(kind, TDeductionCase::Monthly, y * 100 + m, ownMonths);
    if (last == 0) return TDate(kEmptyDate);
    return EncodeDate(last / 100, last % 100, DaysInMonth(last / 100, last % 100));
}

bool ChildrenEducationValidity(IARU_ZXFJKC_ZNJYMXB& row, int year, TDate& from, TDate& to) {
    TDate start = row.GetSJYRQQ();
    if (row.GetSJYJD() == kPreschool && IsSet(row.GetZNCSNY())) start = IncMonth(row.GetZNCSNY(), 36);
    return Span(year, kFirst2019, start, {row.GetSJYRQZ(), row.GetJYZZRQ()}, from, to);
}

// Up to the month before the third birthday.
bool InfantCareValidity(IARU_ZXFJKC_YYZHMXB& row, int year, TDate& from, TDate& to) {
    if (!IsSet(row.GetZNCSNY())) return false;
    return Span(year, EncodeDate(2022, 1, 1), row.GetZNCSNY(), {IncMonth(row.GetZNCSNY(), 35)}, from, to);
}

bool ValidityInYear(TKind kind, size_t section, TRow& row, int year, TDate& from, TDate& to) {
    IARU_ZXFJKC_SBMXB* intf = &row;
    switch (kind) {
        case TKind::ZNJY:
            if (IPtr<IARU_ZXFJKC_ZNJYMXB> child = Supports<IARU_ZXFJKC_ZNJYMXB>(intf))
                return ChildrenEducationValidity(*child, year, from, to);
            return false;
        case TKind::YYZH:
            if (IPtr<IARU_ZXFJKC_YYZHMXB> infant = Supports<IARU_ZXFJKC_YYZHMXB>(intf))
                return InfantCareValidity(*infant, year, from, to);
            return false;
        case TKind::JXJY:
            if (IPtr<IARU_ZXFJKC_XLJYMXB> study = Supports<IARU_ZXFJKC_XLJYMXB>(intf); study && section == 0)
                return Span(year, kFirst2019, study->GetRXSJ(),
                            {study->GetBYSJ(), TermEnd(TDeductionKind::ContinuingEducation, study->GetRXSJ())}, from,
                            to);
            // A qualification counts in the year of its certificate only.
            if (IPtr<IARU_ZXFJKC_FXLJYMXB> qualification = Supports<IARU_ZXFJKC_FXLJYMXB>(intf)) {
                int y, m, d;
                DecodeDate(qualification->GetZSQDSJ(), y, m, d);
                return IsSet(qualification->GetZSQDSJ()) && y == year &&
                       Span(year, kFirst2019, TDate(kEmptyDate), {}, from, to);
            }
            return false;
        case TKind::ZFZJ:
            if (IPtr<IARU_ZXFJKC_ZFZJZCMXB> lease = Supports<IARU_ZXFJKC_ZFZJZCMXB>(intf))
                return Span(year, kFirst2019, lease->GetZLRQQ(), {lease->GetZLRQZ()}, from, to);
            return false;
        case TKind::ZFDK: {
            IPtr<IARU_ZXFJKC_ZFDKZCMXB> house = Supports<IARU_ZXFJKC_ZFDKZCMXB>(intf);
            if (!house) return false;
            if (!house->HasLoan()) return Span(year, kFirst2019, TDate(kEmptyDate), {}, from, to);
            row.SetKCND(IntToStr(year));
            row.SetKCYXQQ(TDate(kEmptyDate));
            row.SetKCYXQZ(TDate(kEmptyDate));
            row.Derive();
            from = row.GetKCYXQQ();
            to = row.GetKCYXQZ();
            return IsSet(from) && IsSet(to) && from <= to;
        }
        case TKind::SYLR:
            // From the month of the 60th birthday; the co-supporters have no months of their own.
            if (IPtr<IARU_ZXFJKC_SYLRMXB> elder = Supports<IARU_ZXFJKC_SYLRMXB>(intf); elder && section == 0)
                return Span(year, kFirst2019, IsSet(elder->GetCSRQ()) ? TDate(IncMonth(elder->GetCSRQ(), 720)) : TDate(kEmptyDate),
                            {}, from, to);
            return Span(year, kFirst2019, TDate(kEmptyDate), {}, from, to);
        case TKind::DBYL: return false;
    }
    return false;
}

std::string CheckHead(TMainRecord& record) {
    const int year = StrToIntDef(record.GetKCND(), 0);
    if (IPtr<IARU_ZXFJKC_SYLRZB> elderly = Supports<IARU_ZXFJKC_SYLRZB>(static_cast<IARU_ZXFJKC_SBZB*>(&record))) {
        if (record.Rows().empty()) return {};
        const bool onlyChild = elderly->GetNSRSF() == "10";
        if (elderly->GetNSRSF().empty()) return "【是否独生子女】未填写，请检查";
        if (!onlyChild && elderly->GetFTFS().empty()) return "【分摊方式】未填写，请检查";
        const Currency cap = MonthlyDeductionStandard(
            TDeductionKind::ElderlySupport, onlyChild ? TDeductionCase::Monthly : TDeductionCase::SiblingShare, year);
        const Currency amount = elderly->GetBNDYKCJE();
        if (amount <= Currency()) return "【本年度月扣除金额】未填写，请检查";
        if (onlyChild && amount != cap) return "独生子女的【本年度月扣除金额】应为" + cap.ToString(0) + "元";
        if (!onlyChild && amount > cap) return "非独生子女的【本年度月扣除金额】不能超过" + cap.ToString(0) + "元";
    }
    if (IPtr<IARU_ZXFJKC_ZFDKZCZB> loan = Supports<IARU_ZXFJKC_ZFDKZCZB>(static_cast<IARU_ZXFJKC_SBZB*>(&record))) {
        int houses = 0;
        for (const IPtr<TRow>& row : record.Rows()) houses += row->GetOpMark() != 2 ? 1 : 0;
        if (houses > 1) return "住房贷款利息只能采集一套住房";
        if (loan->GetHASPO() == 1 && (Trim(loan->GetPOXM()).empty() || Trim(loan->GetPOZZHM()).empty()))
            return "【配偶信息】未填写完整，请检查";
    }
    return {};
}

std::string CheckMember(IARU_ZXFJKC_JTCYItem& member, const std::string& prop) {
    static const std::vector<TRowRule> rules =
        Identity("XM", "ZZLX", "ZZHM", "GJDQ", "配偶姓名", "配偶证件类型", "配偶证件号码");
    return CheckRow(member, rules, prop, "");
}

}  // namespace kvhost::deduction
