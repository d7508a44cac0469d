// The base income record, the deduction parts and the shared rule helpers.
#include "f_ARU_YKYJ_TaxItemImpl.h"

#include <array>
#include <atomic>
#include <mutex>

#include <nlohmann/json.hpp>

#include "f_TaxItemFindings.h"

#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_ARU_YKYJ_Verify.h"
#include "f_BaseFuncsIntf.h"

namespace kv {

// ===== Parts ======================================================================

KV_PUBLISH(TARU_YKYJ_BQZXKC) {
    using C = TARU_YKYJ_BQZXKC;
    p.Prop("JBYLAOBXF", &C::JBYLAOBXF);
    p.Prop("JBYLBXF", &C::JBYLBXF);
    p.Prop("SYBXF", &C::SYBXF);
    p.Prop("ZFGJJ", &C::ZFGJJ);
    p.Prop("BQZXKCHJ", &C::Total);
}

KV_PUBLISH(TARU_YKYJ_BQZXFJKC) {
    using C = TARU_YKYJ_BQZXFJKC;
    p.Prop("ZNJYZC", &C::ZNJYZC);
    p.Prop("DBYLZC", &C::DBYLZC);
    p.Prop("JXJYZC", &C::JXJYZC);
    p.Prop("SYLRZC", &C::SYLRZC);
    p.Prop("ZFDKLXZC", &C::ZFDKLXZC);
    p.Prop("ZFZJZC", &C::ZFZJZC);
    p.Prop("YYZHZC", &C::YYZHZC);
    p.Prop("BQZXFJKCHJ", &C::Total);
}

KV_PUBLISH(TARU_YKYJ_BQQTKC) {
    using C = TARU_YKYJ_BQQTKC;
    p.Prop("NJ", &C::NJ);
    p.Prop("SYJKBX", &C::SYJKBX);
    p.Prop("SYYLBX", &C::SYYLBX);
    p.Prop("QT", &C::QT);
    p.Prop("JCFY", &C::JCFY);
    p.Prop("BQQTKCHJ", &C::Total);
    p.Prop("TJJCFY", &C::TJJCFY);
    p.Prop("YXKCDSF", &C::YXKCDSF);
    p.Prop("ZYCB", &C::ZYCB);
}

// ===== Rule helpers ===============================================================

void TVerifier::Error(const char* prop, const std::string& msg) {
    item_.AddVerifyInfo(prop, msg, rowId_, false, false);
    result_ = -1;
}

void TVerifier::Hint(const char* prop, const std::string& msg) {
    item_.AddVerifyInfo(prop, msg, rowId_, true, false);
    if (result_ != -1) result_ = 1;
}

void TVerifier::FailingHint(const char* prop, const std::string& msg) {
    item_.AddVerifyInfo(prop, msg, rowId_, true, false);
    result_ = -1;
}

void TVerifier::ConfirmHint(const char* prop, const std::string& msg) {
    item_.AddVerifyInfo(prop, msg, rowId_, true, true);
    if (result_ == 0) result_ = 1;
}

bool IsMultipleOf(Currency v, int64_t step) { return v.Raw() % (step * Currency::Scale) == 0; }

namespace {

struct TMultipleRule {
    const char* Prop;
    Currency TARU_YKYJ_BQZXFJKC::*Field;
    int64_t Step;
    const char* Name;
};

constexpr TMultipleRule kMultiples[] = {
    {"LJZXFJKC.ZNJYZC", &TARU_YKYJ_BQZXFJKC::ZNJYZC, 500, "子女教育"},
    {"LJZXFJKC.ZFDKLXZC", &TARU_YKYJ_BQZXFJKC::ZFDKLXZC, 500, "住房贷款利息"},
    {"LJZXFJKC.ZFZJZC", &TARU_YKYJ_BQZXFJKC::ZFZJZC, 100, "住房租金"},
    {"LJZXFJKC.JXJYZC", &TARU_YKYJ_BQZXFJKC::JXJYZC, 400, "继续教育"},
    {"LJZXFJKC.YYZHZC", &TARU_YKYJ_BQZXFJKC::YYZHZC, 500, "婴幼儿照护费用"},
};

}  // namespace

void VerifyDeductionMultiples(TVerifier& v, const TARU_YKYJ_BQZXFJKC& lj) {
    for (const TMultipleRule& r : kMultiples) {
        const Currency value = lj.*r.Field;
        if (value > Currency() && !IsMultipleOf(value, r.Step))
            v.Error(r.Prop, Format("【%s】请填写0元或%d元的整数倍", {r.Name, r.Step}));
    }
}

void VerifyWorkDays(TVerifier& v, Currency jnts, Currency jwts, Currency jnzf, Currency jwzf) {
    VerifyWorkDays([&v](const char* prop, const char* msg) { v.Error(prop, msg); }, jnts, jwts, jnzf, jwzf);
}

std::string ParamValue(const std::string& params, const std::string& key) {
    return GetBaseFuncs()->GetParamValue(params, key);
}

// ===== The base record ================================================================

namespace {

// Numbered from 1; a number once given stands for its loader for good.
constexpr size_t kMaxNsrLoaders = 255;
std::array<std::atomic<TGetNsrProc>, kMaxNsrLoaders + 1> g_nsrLoaders{};
std::atomic<size_t> g_nsrLoaderCount{1};
std::mutex g_nsrLoadersLock;

uint8_t FoundNsrLoader(TGetNsrProc proc) {
    const size_t count = g_nsrLoaderCount.load(std::memory_order_acquire);
    for (size_t i = 1; i < count; ++i)
        if (g_nsrLoaders[i].load(std::memory_order_relaxed) == proc) return uint8_t(i);
    return 0;
}

}  // namespace

uint8_t TNsrLoaders::NumberOf(TGetNsrProc proc) {
    if (!proc) return 0;
    if (const uint8_t n = FoundNsrLoader(proc)) return n;
    std::lock_guard<std::mutex> hold(g_nsrLoadersLock);
    if (const uint8_t n = FoundNsrLoader(proc)) return n;
    const size_t n = g_nsrLoaderCount.load(std::memory_order_relaxed);
    if (n > kMaxNsrLoaders) {
        LogError("[TNsrLoaders.NumberOf]纳税人加载过程过多，记录不再加载纳税人信息");
        return 0;
    }
    g_nsrLoaders[n].store(proc, std::memory_order_relaxed);
    g_nsrLoaderCount.store(n + 1, std::memory_order_release);
    return uint8_t(n);
}

TGetNsrProc TNsrLoaders::Of(uint8_t number) {
    return number ? g_nsrLoaders[number].load(std::memory_order_relaxed) : nullptr;
}

KV_PUBLISH(TARU_YKYJ_TaxItem) {
    using C = TARU_YKYJ_TaxItem;
    // The identity reads through the attached staff record.
    auto self = [](const C& c) -> C& { return const_cast<C&>(c); };
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("GXBZ", &C::FGXBZ);
    p.Func<std::string>(
        "NSRID", [self](const C& c) { return self(c).GetNSRID(); },
        [](C& c, const std::string& v) { c.SetNSRID(v); });
    p.Func<std::string>("GH", [self](const C& c) { return self(c).GetGH(); }, [](C& c, const std::string& v) { c.SetGH(v); });
    p.Func<std::string>("XM", [self](const C& c) { return self(c).GetXM(); }, [](C& c, const std::string& v) { c.SetXM(v); });
    p.Func<std::string>(
        "ZZLX", [self](const C& c) { return self(c).GetZZLX(); }, [](C& c, const std::string& v) { c.SetZZLX(v); });
    p.Func<std::string>(
        "ZZHM", [self](const C& c) { return self(c).GetZZHM(); }, [](C& c, const std::string& v) { c.SetZZHM(v); });
    // Published without a writer: the property copy leaves it; SetGJ sets it.
    p.Func<std::string>("GJ", [self](const C& c) { return self(c).GetGJ(); });
    p.Func<TDate>(
        "QSRQ", [self](const C& c) { return self(c).GetQSRQ(); }, [](C& c, const TDate& v) { c.SetQSRQ(v); });
    p.Func<TDate>(
        "ZZRQ", [self](const C& c) { return self(c).GetZZRQ(); }, [](C& c, const TDate& v) { c.SetZZRQ(v); });
    PublishShortText(p, "SDXM", &C::FSDXM);
    p.Func<std::string>(
        "SDYF", [](const C& c) { return c.FSDYF.Get(c.FTexts, kSDYFText); },
        [](C& c, const std::string& v) { c.SetSDYF(v); });
    p.Func<std::string>(
        "KJYF", [](const C& c) { return c.FKJYF.Get(c.FTexts, kKJYFText); },
        [](C& c, const std::string& v) { c.SetKJYF(v); });
    p.Prop("SJLY", &C::FSJLY);
    p.Prop("SRE", &C::FSRE);
    p.Prop("MSSD", &C::FMSSD);
    p.Func<Currency>("KCJJCHJ", [self](const C& c) { return self(c).GetKCJJCHJ(); });
    p.Func<Currency>("QTJE", [self](const C& c) { return self(c).GetQTJE(); });
    p.Prop("JMSE", &C::FJMSE);
    p.Func<Currency>(
        "ZYKCDJZE", [](const C& c) { return c.PackedAmount(kZYKCDJZEAmount); },
        [](C& c, const Currency& v) { c.SetZYKCDJZE(v); });
    p.Prop("YKJSE", &C::FYKJSE);
    p.Func<std::string>(
        "BZ", [](const C& c) { return c.PackedText(kBZText); }, [](C& c, const std::string& v) { c.SetBZ(v); });
    p.Func<std::string>(
        "Tag", [](const C& c) { return std::string(c.FTag); }, [](C& c, const std::string& v) { c.FTag = v; });
    p.Func<std::string>(
        "ErrorMsg", [](const C& c) { return c.PackedText(kErrorMsgText); },
        [](C& c, const std::string& v) { c.SetErrorMsg(v); });
    p.Func<std::string>(
        "ExcelContent", [](const C& c) { return TRowCells::TextOf(c.FTexts.Get(kExcelCells)); },
        [](C& c, const std::string& v) { c.SetExcelContent(v); });
    p.Func<std::string>(
        "WYID", [](const C& c) { return c.WYIDText(); }, [](C& c, const std::string& v) { c.SetWYID(v); });
}

IPtr<INsrItem> TARU_YKYJ_TaxItem::GetNsr() { return Person(); }

INsrItem* TARU_YKYJ_TaxItem::Person() {
    if (!FNsr && FOnGetNsr && !FNsrLoaded) {
        const TGetNsrProc load = TNsrLoaders::Of(FOnGetNsr);
        // The loader fails when the staff register is not initialised; that
        // is logged and tried again on the next call.
        try {
            IPtr<INsrItem> found;
            load(PackedText(kNSRIDText), found);
            FNsr = found;
            FNsrLoaded = true;
        } catch (const std::exception& e) {
            LogMethodError("TARU_YKYJ_TaxItem.GetNsr", e);
        }
    }
    return FNsr.get();
}

// The person's own columns where the record has one, else the record's copy.
std::string TARU_YKYJ_TaxItem::GetNSRID() {
    INsrItem* nsr = Person();
    return nsr ? nsr->GetNSRID() : PackedText(kNSRIDText);
}
std::string TARU_YKYJ_TaxItem::GetGH() {
    INsrItem* nsr = Person();
    return nsr ? nsr->GetGH() : PackedText(kGHText);
}
std::string TARU_YKYJ_TaxItem::GetXM() {
    INsrItem* nsr = Person();
    return nsr ? nsr->GetXM() : PackedText(kXMText);
}
std::string TARU_YKYJ_TaxItem::GetZZLX() {
    INsrItem* nsr = Person();
    return nsr ? nsr->GetZZLX() : PackedText(kZZLXText);
}
std::string TARU_YKYJ_TaxItem::GetZZHM() {
    INsrItem* nsr = Person();
    return nsr ? nsr->GetZZHM() : PackedText(kZZHMText);
}
std::string TARU_YKYJ_TaxItem::GetGJ() {
    INsrItem* nsr = Person();
    return nsr ? nsr->GetGJ() : PackedText(kGJText);
}

void TARU_YKYJ_TaxItem::KeepOwnNSRID() {
    if (!FNSRIDOfNsr) return;
    SetPackedText(kNSRIDText, FNsr->GetNSRID());
    FNSRIDOfNsr = false;
}

void TARU_YKYJ_TaxItem::SetNsr(INsrItem* v) {
    KeepOwnNSRID();
    FNsr = v;
    if (!v) FNsrLoaded = false;
    // A month's rows are loaded with their persons: the id is the person's.
    if (v && HasPackedText(kNSRIDText) && FTexts.Get(kNSRIDText) == v->GetNSRID()) {
        SetPackedText(kNSRIDText, {});
        FNSRIDOfNsr = true;
    }
}

void TARU_YKYJ_TaxItem::SetNSRID(const std::string& v) {
    KeepOwnNSRID();
    SetPackedText(kNSRIDText, v);
    if (FNsr && !SameText(FNsr->GetNSRID(), v)) {
        FNsr = nullptr;
        FNsrLoaded = false;
    }
}

void TARU_YKYJ_TaxItem::SetExcelContent(const std::string& v) {
    TRowCells cells;
    cells.SetText(v);
    SetExcelCells(cells);
}

void TARU_YKYJ_TaxItem::SetWYID(const std::string& v) {
    FWYIDHeld = FWYID.Assign(v);
    SetPackedText(kWYIDText, FWYIDHeld ? std::string_view() : std::string_view(v));
}

std::string TARU_YKYJ_TaxItem::GetItemKey() {
    return Format("%d_%s_%s_%s", {FKJYWRID, GetNSRID(), GetSDYF(), std::string(FSDXM)});
}

void TARU_YKYJ_TaxItem::ClearData() {
    SetPackedText(kErrorMsgText, {});
    FSDXM.clear();
    FSRE = FMSSD = FJMSE = FYKJSE = Currency();
    FOnGetNsr = 0;
}

void TARU_YKYJ_TaxItem::SetTagValue(const std::string& key, const std::string& value) {
    std::string tag(FTag);
    GetBaseFuncs()->SetParamValue(tag, key, value);
    FTag = tag;
}
std::string TARU_YKYJ_TaxItem::GetTagValue(const std::string& key) { return GetBaseFuncs()->GetParamValue(FTag, key); }
bool TARU_YKYJ_TaxItem::TagValueExists(const std::string& key) { return GetBaseFuncs()->HasParam(FTag, key); }
void TARU_YKYJ_TaxItem::DeleteTagValue(const std::string& key) {
    std::string tag(FTag);
    GetBaseFuncs()->DeleteParam(tag, key);
    FTag = tag;
}

void TARU_YKYJ_TaxItem::AddVerifyInfo(const std::string& propName, const std::string& errorMsg,
                                      const std::string& rowId, bool isHint, bool hintConfirm) {
    try {
        nlohmann::json entry = {{"PropName", propName}, {"RowId", rowId}, {"ErrorMsg", errorMsg}};
        entry["Type"] = isHint ? "Hint" : "Error";
        if (isHint && hintConfirm) entry["HintConfirm"] = GetBaseFuncs()->BoolToText(true);
        nlohmann::json entries = ReadFindings(PackedText(kErrorMsgText));
        entries.push_back(std::move(entry));
        SetPackedText(kErrorMsgText, WriteFindings(entries));
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItem.AddVerifyInfo", e);
    }
}

bool TARU_YKYJ_TaxItem::HasVerifyError() {
    if (!HasPackedText(kErrorMsgText)) return false;
    for (const nlohmann::json& e : ReadFindings(PackedText(kErrorMsgText)))
        if (e.is_object() && e.value("Type", "") == "Error") return true;
    return false;
}

int TARU_YKYJ_TaxItem::Verify(const std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItem.Verify");
    SetPackedText(kErrorMsgText, {});
    TVerifier v(*this, rowId, 0);
    try {
        if (!FNsr) v.Error("XM", "纳税人信息不全，系统不能保存，请检查。");
        if (GetZZRQ() < GetQSRQ()) v.Error("QSRQ", "所得起始日期不能大于所得终止日期。");
        if (FSRE > kMaxAmount) v.Error("SRE", MsgOverMax("收入"));
        const bool zeroAllowed = FSDXM == kSDXM_GZXJ || SameText(FSDXM.View(), kSDXM_BXYXYYJ) ||
                                 SameText(FSDXM.View(), kSDXM_ZQJJRYJ) || SameText(FSDXM.View(), kSDXM_GQJL) ||
                                 SameText(FSDXM.View(), kSDXM_QTLXLWBC);
        if (zeroAllowed && FSRE < Currency()) v.Error("SRE", "收入不能小于零，请检查。");
        if (!zeroAllowed && FSRE <= Currency()) v.Error("SRE", "收入不能小于等于零，请检查。");
        if (FSDXM != kSDXM_GQJL && FSRE < FMSSD) v.Error("MSSD", "免税收入不能大于收入，请检查。");
        v.OverMax("MSSD", FMSSD, "免税收入");
        v.Negative("MSSD", FMSSD, "免税收入");
        const Currency zykcdjze = PackedAmount(kZYKCDJZEAmount);
        v.Negative("ZYKCDJZE", zykcdjze, "准予扣除的捐赠额");
        v.OverMax("ZYKCDJZE", zykcdjze, "准予扣除的捐赠额");
        v.OverMax("JMSE", FJMSE, "减免税额");
        v.Negative("JMSE", FJMSE, "减免税额");
        v.OverMax("YKJSE", FYKJSE, "已缴税额");
        v.Negative("YKJSE", FYKJSE, "已缴税额");
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItem.Verify", e);
    }
    return v.Result() == 0 ? 0 : -1;
}

void TARU_YKYJ_TaxItem::Calc(const std::string&) {
    LogError(Format("[%s.Calc]该所得项目不支持计算。", {GetClassProps().ClassName}));
}

Currency TARU_YKYJ_TaxItem::CalcFY() {
    if (FSRE.IsZero()) return {};
    const bool continuous =
        SameText(FSDXM.View(), kSDXM_BXYXYYJ) || SameText(FSDXM.View(), kSDXM_ZQJJRYJ) || SameText(FSDXM.View(), kSDXM_QTLXLWBC);
    if (!continuous && FSRE <= Currency(4000)) return Currency(800);
    return MulDivRound2(FSRE, 20, 100);
}

bool TARU_YKYJ_TaxItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    auto report = [error](TPropErrorKind kind, const char* msg) {
        if (error) *error = TPropError{kind, msg};
        return false;
    };
    try {
        Assign(source);
        return true;
    } catch (const ERangeError& e) {
        return report(TPropErrorKind::Range, e.what());
    } catch (const EConvertError& e) {
        return report(TPropErrorKind::Convert, e.what());
    } catch (const std::exception& e) {
        return report(TPropErrorKind::Other, e.what());
    }
}

void TARU_YKYJ_TaxItem::Assign(IBusinessObject* source) {
    if (!source) return;
    TPropError e;
    if (!TBusinessObject::TryAssignFrom(source, &e)) RaisePropError(e);
    if (IPtr<IARU_YKYJ_TaxItem> item = Supports<IARU_YKYJ_TaxItem>(source)) {
        KeepOwnNSRID();
        FNsr = item->GetNsr();
    }
}

// ===== Records with the other-deductions part ======================================

KV_PUBLISH(TARU_YKYJ_TaxItemWithQTKC) {}

TARU_YKYJ_TaxItemWithQTKC::TARU_YKYJ_TaxItemWithQTKC(bool countJCFY) : FBQQTKC(New<TARU_YKYJ_BQQTKC>()) {
    FBQQTKC->TJJCFY = countJCFY;
}

namespace {

Currency SourceAmount(IBusinessObject* source, const std::string& name) {
    const std::string text = Trim(source->GetPropAsTextByName(name));
    Currency c;
    if (!Currency::TryParse(text, c)) throw EConvertError(Format("'%s' is not a valid floating point value", {text}));
    return c;
}

}  // namespace

void TARU_YKYJ_TaxItemWithQTKC::AssignPart(IBusinessObject* source, std::initializer_list<const char*> names) {
    const TPropTable& props = FBQQTKC->Props();
    for (const char* name : names) {
        const Currency c = SourceAmount(source, std::string("BQQTKC.") + name);
        props.Props[size_t(props.IndexOf(name))].Access->SetCurr(FBQQTKC.get(), c);
    }
}

// Amount texts of a source part: used by the wage record for its three parts.
void AssignAmounts(IBusinessObject* source, const char* prefix, TBusinessObject& part,
                   std::initializer_list<const char*> names) {
    AssignAmounts(source, prefix, part, [&part]() -> TBusinessObject& { return part; }, names);
}

void AssignAmounts(IBusinessObject* source, const char* prefix, const TBusinessObject& empty,
                   const std::function<TBusinessObject&()>& make, std::initializer_list<const char*> names) {
    const TPropTable& props = empty.Props();
    TBusinessObject* part = nullptr;
    for (const char* name : names) {
        const Currency c = SourceAmount(source, std::string(prefix) + "." + name);
        const TPropAccessor& amount = *props.Props[size_t(props.IndexOf(name))].Access;
        if (!part && amount.GetCurr(&empty) == c) continue;
        if (!part) part = &make();
        amount.SetCurr(part, c);
    }
}

}  // namespace kv
