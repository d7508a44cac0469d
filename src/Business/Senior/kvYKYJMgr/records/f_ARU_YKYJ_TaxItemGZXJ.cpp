// The wage income record: deduction parts, apportionment and the wage rules.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_ARU_YKYJ_TaxItemImpl.h"
#include "f_ARU_YKYJ_Verify.h"
#include "f_DeductionStandards.h"

namespace kv {

KV_PUBLISH(TARU_YKYJ_TaxItemGZXJ) {
    using C = TARU_YKYJ_TaxItemGZXJ;
    p.ReadOnly("BQZXKC", &C::FBQZXKC);
    p.ReadOnly("BQZXFJKC", &C::FBQZXFJKC);
    p.ReadOnly("LJZXFJKC", &C::FLJZXFJKC);
    p.ReadOnly("BQQTKC", &C::FBQQTKC);
    p.Func<std::string>(
        "SYGS", [](const C& c) { return c.PackedText(kSYGSText); }, [](C& c, const std::string& v) { c.SetSYGS(v); });
    PublishWorkDays(p);
}

IPtr<TARU_YKYJ_BQQTKC> StartingQTKC() {
    const Currency jcfy = TaxItemEnv().MonthlyBasicDeduction();
    static std::mutex lock;
    // Never written, and kept past the records of the module's last statics.
    static auto* parts = new std::vector<IPtr<TARU_YKYJ_BQQTKC>>();
    std::lock_guard<std::mutex> hold(lock);
    for (const IPtr<TARU_YKYJ_BQQTKC>& part : *parts)
        if (part->JCFY == jcfy) return part;
    IPtr<TARU_YKYJ_BQQTKC> part = New<TARU_YKYJ_BQQTKC>();
    part->TJJCFY = false;
    part->JCFY = jcfy;
    part->SetStoodOn();
    parts->push_back(part);
    return part;
}

IPtr<TARU_YKYJ_BQQTKC> CopyQTKC(const TARU_YKYJ_BQQTKC& s) {
    IPtr<TARU_YKYJ_BQQTKC> part = New<TARU_YKYJ_BQQTKC>();
    part->NJ = s.NJ, part->SYJKBX = s.SYJKBX, part->SYYLBX = s.SYYLBX, part->QT = s.QT, part->JCFY = s.JCFY;
    part->TJJCFY = s.TJJCFY, part->YXKCDSF = s.YXKCDSF, part->ZYCB = s.ZYCB;
    return part;
}

TARU_YKYJ_TaxItemGZXJ::TARU_YKYJ_TaxItemGZXJ() : FBQQTKC(StartingQTKC()) {}

// A month holds wage rows by the hundred thousand: each in a heap block of
// 176 bytes, its header included (its row id in it, no block of texts).
static_assert(sizeof(TARU_YKYJ_TaxItemGZXJ) <= 168);

Currency TARU_YKYJ_TaxItemGZXJ::GetKCJJCHJ() {
    const TARU_YKYJ_BQQTKC& qt = FBQQTKC.Read();
    return qt.Total() + FBQZXKC.Read().Total() + FBQZXFJKC.Read().Total() + qt.JCFY;
}

void TARU_YKYJ_TaxItemGZXJ::ClearData() {
    inherited::ClearData();
    if (FBQQTKC.Made()) FBQQTKC.Edit().Clear();
    if (FBQZXKC.Made()) FBQZXKC.Edit().Clear();
    // A part stood on is read as the amounts it holds: cleared, the row
    // has a part of its own.
    for (TFJKCField* part : {&FBQZXFJKC, &FLJZXFJKC})
        if (part->Made() || &part->Read() != &TNewPart<TARU_YKYJ_BQZXFJKC>::Part()) part->Edit().Clear();
}

void TARU_YKYJ_TaxItemGZXJ::ShareParts(TFJKCParts& parts) {
    parts.Share(FBQZXFJKC);
    parts.Share(FLJZXFJKC);
}

IPtr<TARU_YKYJ_BQZXFJKC> CopyFJKC(const TARU_YKYJ_BQZXFJKC& s) {
    IPtr<TARU_YKYJ_BQZXFJKC> part = New<TARU_YKYJ_BQZXFJKC>();
    part->ZNJYZC = s.ZNJYZC, part->DBYLZC = s.DBYLZC, part->JXJYZC = s.JXJYZC, part->SYLRZC = s.SYLRZC;
    part->ZFDKLXZC = s.ZFDKLXZC, part->ZFZJZC = s.ZFZJZC, part->YYZHZC = s.YYZHZC;
    return part;
}

size_t TFJKCParts::THash::operator()(const TKey& key) const {
    size_t h = 0;
    for (const int64_t v : key) h = (h ^ std::hash<int64_t>()(v)) * 0x9E3779B97F4A7C15ull;
    return h;
}

void TFJKCParts::Share(TFJKCField& field) {
    if (!field.Made()) return;
    const IPtr<TARU_YKYJ_BQZXFJKC>& own = field.Get();
    // A part someone holds is written through that reference; a tagged one
    // is not only its amounts.
    if (own->GetRefCount() != 1 || !own->GetObjectTag().empty()) return;
    const TARU_YKYJ_BQZXFJKC& p = *own;
    IPtr<TARU_YKYJ_BQZXFJKC>& kept = parts_[{p.ZNJYZC.Raw(), p.DBYLZC.Raw(), p.JXJYZC.Raw(), p.SYLRZC.Raw(),
                                              p.ZFDKLXZC.Raw(), p.ZFZJZC.Raw(), p.YYZHZC.Raw()}];
    if (!kept) kept = own;
    field.StandOn(kept);
}

void TARU_YKYJ_TaxItemGZXJ::Assign(IBusinessObject* source) {
    inherited::Assign(source);
    if (!source) return;
    AssignAmounts(source, "BQZXKC", FBQZXKC, {"JBYLAOBXF", "JBYLBXF", "SYBXF", "ZFGJJ"});
    for (auto [prefix, part] : {std::pair{"BQZXFJKC", &FBQZXFJKC}, std::pair{"LJZXFJKC", &FLJZXFJKC}})
        AssignAmounts(source, prefix, *part,
                      {"ZNJYZC", "DBYLZC", "JXJYZC", "SYLRZC", "ZFDKLXZC", "ZFZJZC", "YYZHZC"});
    AssignAmounts(source, "BQQTKC", FBQQTKC, {"NJ", "SYJKBX", "SYYLBX", "QT", "JCFY"});
}

void TARU_YKYJ_TaxItemGZXJ::Calc(const std::string&) {
    LogDebug("TARU_YKYJ_TaxItemGZXJ.Calc Enter");
    try {
        Currency sre;
        if (ApportionedSRE(PackedText(kSYGSText), GetJNTS(), GetJWTS(), GetJNZF(), GetJWZF(), sre)) SetSRE(sre);
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemGZXJ.Calc", e);
    }
    LogDebug("TARU_YKYJ_TaxItemGZXJ.Calc Leave");
}

namespace {

// Month number of a "yyyymm" period, 0 when it is no number.
int MonthOf(const std::string& sdyf) { return sdyf.size() >= 6 ? StrToIntDef(sdyf.substr(4, 2), 0) : 0; }
int YearOf(const std::string& sdyf) { return sdyf.size() >= 4 ? StrToIntDef(sdyf.substr(0, 4), 0) : 0; }

std::string Amount2(Currency c) { return c.ToString(2); }

// The cumulative limits of the special additional deductions up to the
// row's month: the sum of the monthly standards of its year so far. The
// support of the elderly takes a sibling's share when the person's records
// say so, the children's kinds a child's standard for each child they list
// (without records the number of children is not known and nothing is
// limited), housing-loan interest only the months from the first repayment
// to the end of the loan's time limit when the records name them;
// continuing education a degree each month and one qualification. The
// person's case is asked only of an amount above the least limit the case
// could give.
class TCumulativeLimits {
public:
    TCumulativeLimits(TVerifier& v, IARU_YKYJ_TaxItem& row, const std::string& sdyf)
        : v_(v), row_(row), year_(YearOf(sdyf)), months_(MonthOf(sdyf)) {}

    void Verify(const TARU_YKYJ_BQZXFJKC& lj, Currency maxMonthlyRent) {
        if (lj.ZFDKLXZC > Currency())
            Check("LJZXFJKC.ZFDKLXZC", lj.ZFDKLXZC,
                  CumulativeDeductionStandardWithin(TDeductionKind::HousingLoan, TDeductionCase::Monthly, year_,
                                                    months_, Case().LoanFrom, Case().LoanTo),
                  "住房贷款利息支出");
        Check("LJZXFJKC.JXJYZC", lj.JXJYZC, ContinuingEducationLimit(year_, months_), "继续教育支出");
        Check("LJZXFJKC.ZFZJZC", lj.ZFZJZC, maxMonthlyRent * months_, "住房租金支出");
        if (lj.SYLRZC > Standard(TDeductionKind::ElderlySupport, TDeductionCase::SiblingShare))
            Check("LJZXFJKC.SYLRZC", lj.SYLRZC,
                  Standard(TDeductionKind::ElderlySupport,
                           Case().SiblingShare ? TDeductionCase::SiblingShare : TDeductionCase::Monthly),
                  "赡养老人支出");
        PerChild("LJZXFJKC.ZNJYZC", lj.ZNJYZC, TDeductionKind::ChildEducation, &TPersonDeductionCase::Children,
                 "子女教育支出");
        PerChild("LJZXFJKC.YYZHZC", lj.YYZHZC, TDeductionKind::InfantCare, &TPersonDeductionCase::Infants,
                 "婴幼儿照护费用");
    }

private:
    Currency Standard(TDeductionKind kind, TDeductionCase c = TDeductionCase::Monthly) const {
        return CumulativeDeductionStandard(kind, c, year_, months_);
    }
    const TPersonDeductionCase& Case() {
        if (!case_) case_ = TaxItemEnv().PersonDeductionCase(row_.GetKJYWRID(), row_.GetNSRID(), year_);
        return *case_;
    }
    void Check(const char* prop, Currency value, Currency cap, const char* name) {
        if (value > cap)
            v_.Error(prop, Format("当前税款所属期，【%s】不能超过最大扣除额度【%s】元", {name, cap.ToShortString()}));
    }
    // A kind without a standard in the period has its own rule.
    void PerChild(const char* prop, Currency value, TDeductionKind kind, int TPersonDeductionCase::*children,
                  const char* name) {
        const Currency perChild = Standard(kind);
        if (perChild.IsZero() || value <= perChild) return;
        if (const int n = Case().*children; n > 0) Check(prop, value, perChild * n, name);
    }

    TVerifier& v_;
    IARU_YKYJ_TaxItem& row_;
    int year_, months_;
    std::optional<TPersonDeductionCase> case_;
};

}  // namespace

int TARU_YKYJ_TaxItemGZXJ::Verify(const std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItemGZXJ.Verify");
    TVerifier v(*this, rowId, inherited::Verify(rowId));
    try {
        TTaxItemEnv& env = TaxItemEnv();
        const TARU_YKYJ_BQZXKC& zx = FBQZXKC.Read();
        const TARU_YKYJ_BQZXFJKC& bq = FBQZXFJKC.Read();
        const TARU_YKYJ_BQZXFJKC& lj = FLJZXFJKC.Read();
        const TARU_YKYJ_BQQTKC& qt = FBQQTKC.Read();
        const Currency sre = GetSRE();
        const std::string sdyf = GetSDYF();

        for (auto [prop, value, name] : {std::tuple{"BQZXKC.JBYLBXF", zx.JBYLBXF, "基本医疗保险费"},
                                         std::tuple{"BQZXKC.JBYLAOBXF", zx.JBYLAOBXF, "基本养老保险费"},
                                         std::tuple{"BQZXKC.SYBXF", zx.SYBXF, "失业保险费"}}) {
            v.OverMax(prop, value, name);
            v.Negative(prop, value, name);
        }
        if (zx.ZFGJJ > kMaxAmount) {
            v.Error("BQZXKC.ZFGJJ", MsgOverMax("住房公积金"));
        } else if (env.Setting(TYKYJSetting::CheckZFGJJSX)) {
            const Currency cap = env.HousingFundCap(sdyf).Round(2);
            if (zx.ZFGJJ > cap) {
                if (env.Setting(TYKYJSetting::CXGJJYXKC))
                    v.Hint("BQZXKC.ZFGJJ", Format("您填写的公积金已超过本地可扣除上限%s元，请注意。", {Amount2(cap)}));
                else
                    v.Error("BQZXKC.ZFGJJ",
                            Format("您填写的公积金已超过本地可扣除上限%s元，按政策规定只能按上限标准扣除，请修改。"
                                   "并请确认填写的收入是否已包含单位缴纳公积金超过上限部分。",
                                   {Amount2(cap)}));
            }
        }
        v.Negative("BQZXKC.ZFGJJ", zx.ZFGJJ, "住房公积金");
        if (zx.Total() > sre) v.Hint("BQZXKC.BQZXKCHJ", "本期专项扣除一般不会大于本期收入，请注意核实。");
        if (bq.ZFDKLXZC > Currency() && bq.ZFZJZC > Currency())
            v.Error("BQZXFJKC.ZFDKLXZC", "住房贷款利息支出和租房租金支出不允许同时填写");

        for (auto [prop, value, msg] :
             {std::tuple{"LJZXFJKC.ZNJYZC", lj.ZNJYZC, "累计子女教育不能小于0"},
              std::tuple{"LJZXFJKC.DBYLZC", lj.DBYLZC, "累计大病医疗不能小于0"},
              std::tuple{"LJZXFJKC.JXJYZC", lj.JXJYZC, "累计继续教育不能小于0"},
              std::tuple{"LJZXFJKC.SYLRZC", lj.SYLRZC, "累计赡养老人不能小于0"},
              std::tuple{"LJZXFJKC.YYZHZC", lj.YYZHZC, "累计婴幼儿照护费用不能小于0"}})
            if (value < Currency()) v.Error(prop, msg);
        if (lj.YYZHZC > Currency() && sdyf < "202201")
            v.Error("LJZXFJKC.YYZHZC", "税款所属期不支持填写婴幼儿照护费用。");
        if (lj.ZFDKLXZC < Currency()) v.Error("LJZXFJKC.ZFDKLXZC", "累计住房贷款利息不能小于0");
        if (lj.ZFZJZC < Currency()) v.Error("LJZXFJKC.ZFZJZC", "累计住房租金不能小于0");
        if (lj.ZFDKLXZC > Currency() && lj.ZFZJZC > Currency()) {
            const std::string changed = GetTagValue(kTagColUserChange);
            if (SameText(changed, "LJZXFJKC.ZFDKLXZC"))
                v.Error("LJZXFJKC.ZFDKLXZC", "已填写了住房租金支出扣除额，不允许同时享受这两项扣除");
            else if (SameText(changed, "LJZXFJKC.ZFZJZC"))
                v.Error("LJZXFJKC.ZFZJZC", "已填写了住房贷款利息支出扣除额，不允许同时享受这两项扣除");
            else
                v.Error("LJZXFJKC.ZFDKLXZC", "纳税人不得同时享受住房贷款利息专项附加扣除和住房租金专项附加扣除");
        }
        if (lj.ZFDKLXZC > Currency() || lj.ZFZJZC > Currency() || lj.SYLRZC > Currency() ||
            lj.ZNJYZC > Currency() || lj.YYZHZC > Currency() || lj.JXJYZC > Currency())
            TCumulativeLimits(v, *this, sdyf).Verify(lj, env.MaxMonthlyRent());
        VerifyDeductionMultiples(v, lj);

        if (qt.NJ > Currency() && env.AgentNJBABZ() != 1) {
            v.Error("BQQTKC.NJ", "系统未获取到本单位的年金申报资格，请到主管税务机关备案后重新获取税务局信息。");
        } else if (qt.NJ > kMaxAmount) {
            v.Error("BQQTKC.NJ", MsgOverMax("年金"));
        } else if (env.Setting(TYKYJSetting::CheckNJSX)) {
            const Currency cap = env.AnnuityCap(sdyf).Round(2);
            if (qt.NJ > cap) {
                if (!env.Setting(TYKYJSetting::CXNJYXKC))
                    v.Error("BQQTKC.NJ", Format("您填写的【年金】已超过本地缴存上限[%s]，请修改。", {Amount2(cap)}));
                else if (v.Result() != -1)
                    v.Hint("BQQTKC.NJ", Format("您填写的【年金】已超过本地缴存上限[%s]，请注意。", {Amount2(cap)}));
            }
        }
        v.Negative("BQQTKC.NJ", qt.NJ, "年金");
        if (qt.NJ > sre) v.Hint("BQQTKC.NJ", "企业（职业）年金一般不会大于本期收入，请注意核实。");

        if (qt.SYJKBX > kMaxAmount)
            v.Error("BQQTKC.SYJKBX", MsgOverMax("商业健康保险费"));
        else if (qt.SYJKBX > Currency(200))
            v.FailingHint("BQQTKC.SYJKBX", Format("填写的[商业健康保险费]超过上限[%s]元，请注意。", {"200.00"}));
        v.Negative("BQQTKC.SYJKBX", qt.SYJKBX, "商业健康保险费");
        if (qt.SYYLBX > kMaxAmount) {
            v.Error("BQQTKC.SYYLBX", MsgOverMax("税延养老保险费"));
        } else {
            const Currency ceiling = env.SyylbxCeiling();
            if (qt.SYYLBX > ceiling)
                v.FailingHint("BQQTKC.SYYLBX", Format("税延养老保险费每月最多允许扣除%s元，您填写的值已超上限，请注意。",
                                                      {Amount2(ceiling)}));
        }
        v.Negative("BQQTKC.SYYLBX", qt.SYYLBX, "税延养老保险费");
        v.Negative("BQQTKC.JCFY", qt.JCFY, "减除费用");
        v.Negative("BQQTKC.QT", qt.QT, "其他");
        v.OverMax("BQQTKC.QT", qt.QT, "其他");
        if (qt.QT > sre) v.Hint("BQQTKC.QT", "本期其他扣除的其他一般不会大于本期收入，请注意核实。");
        if (qt.QT > Currency() && GetBZ().empty()) v.Error("BZ", kMsgRemarkForQT);
        v.NotZero("BQQTKC.YXKCDSF", qt.YXKCDSF, "允许扣除的税费");
        v.NotZero("BQQTKC.ZYCB", qt.ZYCB, "展业成本");

        if (!SkipsDayRules(PackedText(kSYGSText))) {
            VerifyWorkDays(v, GetJNTS(), GetJWTS(), GetJNZF(), GetJWZF());
        }
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemGZXJ.Verify", e);
    }
    return v.Result();
}

}  // namespace kv
