// The other income kinds: termination and early-retirement payments, the
// deferred pay of state-enterprise leaders, housing sold below cost, the
// internal-retirement compensation and the tax-deferred pension.
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_ARU_YKYJ_TaxItemImpl.h"
#include "f_ARU_YKYJ_Verify.h"

namespace kv {

namespace {

// One rule on an amount of the other-deductions part.
enum class TPartCheck { NotZero, Negative, OverMax };
struct TPartRule {
    TPartCheck Check;
    const char* Prop;
    Currency TARU_YKYJ_BQQTKC::*Field;
    const char* Name;
};

using Q = TARU_YKYJ_BQQTKC;
constexpr TPartRule kNoNJ{TPartCheck::NotZero, "BQQTKC.NJ", &Q::NJ, "年金"};
constexpr TPartRule kNoSYJKBX{TPartCheck::NotZero, "BQQTKC.SYJKBX", &Q::SYJKBX, "商业健康保险费"};
constexpr TPartRule kNoSYYLBX{TPartCheck::NotZero, "BQQTKC.SYYLBX", &Q::SYYLBX, "税延养老保险费"};
constexpr TPartRule kQTNegative{TPartCheck::Negative, "BQQTKC.QT", &Q::QT, "其他"};
constexpr TPartRule kQTOverMax{TPartCheck::OverMax, "BQQTKC.QT", &Q::QT, "其他"};
constexpr TPartRule kJCFYNegative{TPartCheck::Negative, "BQQTKC.JCFY", &Q::JCFY, "减除费用"};
constexpr TPartRule kNoJCFY{TPartCheck::NotZero, "BQQTKC.JCFY", &Q::JCFY, "减除费用"};
constexpr TPartRule kNoYXKCDSF{TPartCheck::NotZero, "BQQTKC.YXKCDSF", &Q::YXKCDSF, "允许扣除的税费"};
constexpr TPartRule kNoZYCB{TPartCheck::NotZero, "BQQTKC.ZYCB", &Q::ZYCB, "展业成本"};
// Stands in a rule list for the remark rule of "其他".
constexpr TPartRule kRemark{TPartCheck::NotZero, "BZ", nullptr, nullptr};

void Run(TVerifier& v, TARU_YKYJ_TaxItem& item, const Q& qt, std::initializer_list<TPartRule> rules) {
    for (const TPartRule& r : rules) {
        if (!r.Field) {
            if (qt.QT > Currency() && item.GetBZ().empty()) v.Error("BZ", kMsgRemarkForQT);
            continue;
        }
        const Currency value = qt.*r.Field;
        switch (r.Check) {
            case TPartCheck::NotZero: v.NotZero(r.Prop, value, r.Name); break;
            case TPartCheck::Negative: v.Negative(r.Prop, value, r.Name); break;
            case TPartCheck::OverMax: v.OverMax(r.Prop, value, r.Name); break;
        }
    }
}

// The rules after the first of JCLDHTYCXBC, YQFZRSR, DWDJXZGSF and
// SSDYXSYYLJ; jcfyRule is the one place where they differ.
void RunPartRules(TVerifier& v, TARU_YKYJ_TaxItem& item, const Q& qt, const TPartRule& jcfyRule) {
    Run(v, item, qt, {kNoNJ, kNoSYJKBX, kNoSYYLBX, kQTNegative, kQTOverMax, kRemark, jcfyRule, kNoYXKCDSF, kNoZYCB});
}

constexpr std::initializer_list<const char*> kPartAmounts = {"NJ", "SYJKBX", "SYYLBX", "QT", "JCFY"};

template <class F>
int Verified(const char* method, TARU_YKYJ_TaxItem& item, const std::string& rowId, int start, F&& rules) {
    TVerifier v(item, rowId, start);
    try {
        rules(v);
    } catch (const std::exception& e) {
        LogMethodError(method, e);
    }
    return v.Result();
}

}  // namespace

// ===== Termination compensation ===========================================================

KV_PUBLISH(TARU_YKYJ_TaxItemJCLDHTYCXBC) {
    using C = TARU_YKYJ_TaxItemJCLDHTYCXBC;
    p.Func<IPtr<IARU_YKYJ_BQQTKC>>("BQQTKC", [](const C& c) { return c.PartIntf(); });
}

void TARU_YKYJ_TaxItemJCLDHTYCXBC::ClearData() {
    inherited::ClearData();
    Part().Clear();
}

void TARU_YKYJ_TaxItemJCLDHTYCXBC::Assign(IBusinessObject* source) {
    inherited::Assign(source);
    if (source) AssignPart(source, kPartAmounts);
}

Currency TARU_YKYJ_TaxItemJCLDHTYCXBC::CalcMSSD() { return Min(TaxItemEnv().AnnualAverageWage() * 3, GetSRE()); }

void TARU_YKYJ_TaxItemJCLDHTYCXBC::Calc(const std::string& params) {
    KV_TRACE("TARU_YKYJ_TaxItemJCLDHTYCXBC.Calc");
    try {
        if (ParamValue(params, kTagSaveType) == "IMPORT_EXCEL" && GetMSSD().IsZero()) SetMSSD(CalcMSSD());
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemJCLDHTYCXBC.Calc", e);
    }
}

int TARU_YKYJ_TaxItemJCLDHTYCXBC::Verify(const std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItemJCLDHTYCXBC.Verify");
    const int start = inherited::Verify(rowId);
    return Verified("TARU_YKYJ_TaxItemJCLDHTYCXBC.Verify", *this, rowId, start, [&](TVerifier& v) {
        if (Part().Total() > GetSRE()) v.Error("SRE", "本期其他扣除不能大于一次性补偿收入，请检查。");
        if (GetMSSD() > TaxItemEnv().AnnualAverageWage() * 3) v.Error("MSSD", "免税收入不能大于本地年平均工资的3倍");
        RunPartRules(v, *this, Part(), kJCFYNegative);
    });
}

// ===== Early retirement ====================================================================

KV_PUBLISH(TARU_YKYJ_TaxItemTQTX) {
    using C = TARU_YKYJ_TaxItemTQTX;
    p.Prop("NJJCFY", &C::FNJJCFY);
    p.Prop("YearNum", &C::FYearNum);
    p.Prop("JCFY", &C::FJCFY);
    p.Func<IPtr<IARU_YKYJ_BQQTKC>>("BQQTKC", [](const C& c) { return c.PartIntf(); });
}

TARU_YKYJ_TaxItemTQTX::TARU_YKYJ_TaxItemTQTX() : TARU_YKYJ_TaxItemWithQTKC(true), FNJJCFY(60000) {
    Part().JCFY = FJCFY;
}

void TARU_YKYJ_TaxItemTQTX::Assign(IBusinessObject* source) {
    inherited::Assign(source);
    if (!source) return;
    FYearNum = int32_t(StrToInt64Def(source->GetPropAsTextByName("YearNum"), 0));
    Currency c;
    if (!Currency::TryParse(Trim(source->GetPropAsTextByName("JCFY")), c))
        throw EConvertError("'" + source->GetPropAsTextByName("JCFY") + "' is not a valid floating point value");
    FJCFY = c;
    AssignPart(source, {"QT"});
    Part().JCFY = FJCFY;
}

void TARU_YKYJ_TaxItemTQTX::Calc(const std::string&) {
    KV_TRACE("TARU_YKYJ_TaxItemTQTX.Calc");
    try {
        FJCFY = MulDivRound2(FNJJCFY, FYearNum, 1);
        Part().JCFY = FJCFY;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemTQTX.Calc", e);
    }
}

int TARU_YKYJ_TaxItemTQTX::Verify(const std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItemTQTX.Verify");
    const int start = inherited::Verify(rowId);
    return Verified("TARU_YKYJ_TaxItemTQTX.Verify", *this, rowId, start, [&](TVerifier& v) {
        if (GetSRE() <= Currency()) return v.Error("SRE", "一次性补贴收入不能小于等于0");
        if (FYearNum <= 0) return v.Error("YEARNUM", "分摊年度数不能小于等于0");
        if (FYearNum > 99) return v.Error("YEARNUM", "分摊年度数不能大于99");
        Run(v, *this, Part(),
            {kNoNJ, kNoSYJKBX, kNoSYYLBX, kQTNegative, kQTOverMax, kJCFYNegative, kRemark, kNoYXKCDSF, kNoZYCB});
    });
}

// ===== Deferred pay of state-enterprise leaders ============================================

KV_PUBLISH(TARU_YKYJ_TaxItemYQFZRSR) {
    using C = TARU_YKYJ_TaxItemYQFZRSR;
    p.Func<IPtr<IARU_YKYJ_BQQTKC>>("BQQTKC", [](const C& c) { return c.PartIntf(); });
}

void TARU_YKYJ_TaxItemYQFZRSR::ClearData() {
    inherited::ClearData();
    Part().Clear();
}

void TARU_YKYJ_TaxItemYQFZRSR::Assign(IBusinessObject* source) {
    inherited::Assign(source);
    if (source) AssignPart(source, kPartAmounts);
}

int TARU_YKYJ_TaxItemYQFZRSR::Verify(const std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItemYQFZRSR.Verify");
    const int start = inherited::Verify(rowId);
    return Verified("TARU_YKYJ_TaxItemYQFZRSR.Verify", *this, rowId, start, [&](TVerifier& v) {
        if (Part().Total() > GetSRE()) v.Error("SRE", "本期其他扣除不能大于收入，请检查。");
        RunPartRules(v, *this, Part(), kJCFYNegative);
    });
}

// ===== Housing sold below cost ==============================================================

KV_PUBLISH(TARU_YKYJ_TaxItemDWDJXZGSF) {
    using C = TARU_YKYJ_TaxItemDWDJXZGSF;
    p.Func<IPtr<IARU_YKYJ_BQQTKC>>("BQQTKC", [](const C& c) { return c.PartIntf(); });
}

void TARU_YKYJ_TaxItemDWDJXZGSF::ClearData() {
    inherited::ClearData();
    Part().Clear();
}

void TARU_YKYJ_TaxItemDWDJXZGSF::Assign(IBusinessObject* source) {
    inherited::Assign(source);
    if (source) AssignPart(source, kPartAmounts);
}

int TARU_YKYJ_TaxItemDWDJXZGSF::Verify(const std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItemDWDJXZGSF.Verify");
    const int start = inherited::Verify(rowId);
    return Verified("TARU_YKYJ_TaxItemDWDJXZGSF.Verify", *this, rowId, start, [&](TVerifier& v) {
        if (Part().Total() > GetSRE()) v.Error("SRE", "本期其他扣除不能大于收入，请检查。");
        RunPartRules(v, *this, Part(), kNoJCFY);
    });
}

// ===== Internal-retirement compensation ======================================================

KV_PUBLISH(TARU_YKYJ_TaxItemNTBC) {
    using C = TARU_YKYJ_TaxItemNTBC;
    p.Prop("FTYFS", &C::FFTYFS);
    p.Func<IPtr<IARU_YKYJ_BQQTKC>>("BQQTKC", [](const C& c) { return c.PartIntf(); });
    p.Func<Currency>(
        "FTYSRE", [](const C& c) { return const_cast<C&>(c).GetFTYSRE(); }, [](C&, const Currency&) {});
}

TARU_YKYJ_TaxItemNTBC::TARU_YKYJ_TaxItemNTBC() : TARU_YKYJ_TaxItemWithQTKC(false) {
    TTaxItemEnv& env = TaxItemEnv();
    Part().JCFY = env.BasicDeductionOf(env.DeclareSDYF());
}

Currency TARU_YKYJ_TaxItemNTBC::GetFTYSRE() {
    if (FFTYFS == 0) return {};
    // Four decimals, a half to the even neighbour.
    const int64_t raw = GetSRE().Raw(), n = FFTYFS;
    int64_t q = raw / n, r = raw % n;
    if (r != 0) {
        const int64_t twice = 2 * (r < 0 ? -r : r), an = n < 0 ? -n : n;
        const int64_t dir = (raw < 0) != (n < 0) ? -1 : 1;
        if (twice > an || (twice == an && (q % 2 != 0))) q += dir;
    }
    return Currency::FromRaw(q);
}

void TARU_YKYJ_TaxItemNTBC::ClearData() {
    inherited::ClearData();
    Part().Clear();
}

void TARU_YKYJ_TaxItemNTBC::Assign(IBusinessObject* source) {
    inherited::Assign(source);
    if (source) AssignPart(source, kPartAmounts);
}

int TARU_YKYJ_TaxItemNTBC::Verify(const std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItemNTBC.Verify");
    const int start = inherited::Verify(rowId);
    return Verified("TARU_YKYJ_TaxItemNTBC.Verify", *this, rowId, start, [&](TVerifier& v) {
        const Q& qt = Part();
        if (FFTYFS <= 0) v.Error("FTYFS", Format("项目[%s]不能小于等于0！", {"分摊月份数"}));
        if (FFTYFS >= 1000) v.Error("FTYFS", Format("%s不能大于999", {"分摊月份数"}));
        Run(v, *this, qt, {kQTNegative, kQTOverMax});
        if (qt.QT > GetSRE()) v.Error("SRE", "其他不能大于收入，请检查。");
        Run(v, *this, qt, {kRemark});
        if (qt.JCFY != TaxItemEnv().BasicDeductionOf(GetSDYF())) v.Error("BQQTKC.JCFY", "减除费用不正确。");
    });
}

// ===== Tax-deferred commercial pension ========================================================

KV_PUBLISH(TARU_YKYJ_TaxItemSSDYXSYYLJ) {
    using C = TARU_YKYJ_TaxItemSSDYXSYYLJ;
    p.Func<IPtr<IARU_YKYJ_BQQTKC>>("BQQTKC", [](const C& c) { return c.PartIntf(); });
}

void TARU_YKYJ_TaxItemSSDYXSYYLJ::ClearData() {
    inherited::ClearData();
    Part().Clear();
}

void TARU_YKYJ_TaxItemSSDYXSYYLJ::Assign(IBusinessObject* source) {
    inherited::Assign(source);
    if (source) AssignPart(source, kPartAmounts);
}

Currency TARU_YKYJ_TaxItemSSDYXSYYLJ::CalcMSSD() { return MulDivRound2(GetSRE(), 25, 100); }

void TARU_YKYJ_TaxItemSSDYXSYYLJ::Calc(const std::string&) {
    KV_TRACE("TARU_YKYJ_TaxItemSSDYXSYYLJ.Calc");
    try {
        SetMSSD(Max(GetMSSD(), CalcMSSD()));
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemSSDYXSYYLJ.Calc", e);
    }
}

int TARU_YKYJ_TaxItemSSDYXSYYLJ::Verify(const std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItemSSDYXSYYLJ.Verify");
    const int start = inherited::Verify(rowId);
    return Verified("TARU_YKYJ_TaxItemSSDYXSYYLJ.Verify", *this, rowId, start, [&](TVerifier& v) {
        if (Part().Total() > GetSRE()) v.Error("SRE", "本期其他扣除不能大于收入，请检查。");
        RunPartRules(v, *this, Part(), kNoJCFY);
    });
}

}  // namespace kv
