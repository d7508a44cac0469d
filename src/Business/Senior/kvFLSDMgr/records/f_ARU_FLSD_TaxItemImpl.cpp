// The classified-income row: values, staff link, tag, findings and the
// checks of every kind.
#include "f_ARU_FLSD_TaxItemImpl.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <sys/mman.h>
#include <new>
#include <utility>

#include "f_BaseFuncsIntf.h"
#include "f_TaxItemCommon.h"
#include "f_TaxItemFindings.h"
#include "f_VarConstIntf.h"

namespace kv {

KV_PUBLISH(TARU_FLSD_TaxItem) {
    using C = TARU_FLSD_TaxItem;
    auto self = [](const C& c) -> C& { return const_cast<C&>(c); };
    auto person = [self](std::string (C::*getter)()) {
        return [self, getter](const C& c) { return (self(c).*getter)(); };
    };
    // The values held apart, as the fields they were.
    auto apart = [](auto field) { return [field](const C& c) { return c.Apart(field); }; };
    auto setApart = [](auto field) {
        return [field](C& c, const auto& v) { c.SetApart(field, v); };
    };
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Func<std::string>("WYID", apart(&TFLSDRowApart::WYID), setApart(&TFLSDRowApart::WYID));
    p.Func<std::string>("NSRID", person(&C::GetNSRID), [](C& c, const std::string& v) { c.SetNSRID(v); });
    p.Func<std::string>("GH", person(&C::GetGH), setApart(&TFLSDRowApart::GH));
    p.Func<std::string>("XM", person(&C::GetXM), setApart(&TFLSDRowApart::XM));
    p.Func<std::string>("ZZLX", person(&C::GetZZLX), setApart(&TFLSDRowApart::ZZLX));
    p.Func<std::string>("ZZHM", person(&C::GetZZHM), setApart(&TFLSDRowApart::ZZHM));
    // Written through the interface only.
    p.Func<std::string>("GJ", person(&C::GetGJ));
    p.Prop("QSRQ", &C::FQSRQ);
    p.Prop("ZZRQ", &C::FZZRQ);
    // Through the kind's setter, which may react to the change.
    p.Func<std::string>("SDXM", [](const C& c) { return c.FSDXM; }, [](C& c, const std::string& v) { c.SetSDXM(v); });
    p.Prop("SDYF", &C::FSDYF);
    p.Func<std::string>("KJYF", apart(&TFLSDRowApart::KJYF), setApart(&TFLSDRowApart::KJYF));
    p.Prop("SJLY", &C::FSJLY);
    p.Prop("SRE", &C::FSRE);
    p.Prop("MSSD", &C::FMSSD);
    p.Prop("SREHS", &C::FSREHS);
    p.Func<Currency>("SJJZE", apart(&TFLSDRowApart::SJJZE), setApart(&TFLSDRowApart::SJJZE));
    p.Prop("JZLX", &C::FJZLX);
    p.Prop("ZYKCJZE", &C::FZYKCJZE);
    p.Func<Currency>("ZYKCJZE_SX", apart(&TFLSDRowApart::ZYKCJZE_SX), setApart(&TFLSDRowApart::ZYKCJZE_SX));
    p.Prop("KCJJCXMHJ", &C::FKCJJCXMHJ);
    p.Prop("YNSSDE", &C::FYNSSDE);
    p.Prop("SQKCXMHJ", &C::FSQKCXMHJ);
    p.Prop("MSXMHJ", &C::FMSXMHJ);
    p.Prop("SL", &C::FSL);
    p.Prop("YNSE", &C::FYNSE);
    p.Prop("JMSE", &C::FJMSE);
    p.Prop("YINGKJSE", &C::FYINGKJSE);
    p.Prop("YKJSE", &C::FYKJSE);
    p.Prop("YBTSE", &C::FYBTSE);
    p.Prop("BZ", &C::FBZ);
    p.Prop("QT", &C::FQT);
    p.Prop("QTHJ", &C::FQTHJ);
    p.Prop("CanSelectSl", &C::FCanSelectSl);
    p.Func<std::string>("Tag", apart(&TFLSDRowApart::Tag), setApart(&TFLSDRowApart::Tag));
    p.Func<std::string>("UniqueID", apart(&TFLSDRowApart::WYID));
    p.Prop("ErrorMsg", &C::FErrorMsg);
    p.Func<std::string>("ExcelContent", apart(&TFLSDRowApart::ExcelContent), setApart(&TFLSDRowApart::ExcelContent));
}

IPtr<ISDXMCodeDict> FLSDItemDict() {
    IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict();
    if (!dict) throw Exception("创建所得项目字典失败！");
    return dict;
}

bool IsReducedRatioItem(const std::string& sdxm) { return IsReducedRatioItem(*FLSDItemDict(), sdxm); }

bool IsReducedRatioItem(ISDXMCodeDict& dict, const std::string& sdxm) {
    return sdxm == dict.GetDM0701() || sdxm == dict.GetDM0702() || sdxm == dict.GetDM0709();
}

bool IsReducedRatioItem(const TFLSDItemCodes& codes, const std::string& sdxm) {
    return SameShortText(sdxm, codes.DM0701) || SameShortText(sdxm, codes.DM0702) || SameShortText(sdxm, codes.DM0709);
}

// ---- the run of many rows -------------------------------------------------------------

// Asked once: a failure to fetch is logged and leaves nil, which the row
// meets as it would alone.
template <class T, class Fetch>
T* TARU_FLSD_CalcRun::Fetched(IPtr<T>& held, bool& asked, Fetch fetch) {
    if (!asked) {
        asked = true;
        try {
            held = fetch();
        } catch (const std::exception& e) {
            LogMethodError("TARU_FLSD_CalcRun.Fetched", e);
        }
    }
    return held.get();
}

ISDXMCodeDict* TARU_FLSD_CalcRun::GetItemDict() {
    return Fetched(items_, itemsAsked_, [] { return GetCodeDictService()->GetSDXMCodeDict(); });
}
IJSGSCodeDict* TARU_FLSD_CalcRun::GetFormulaDict() {
    return Fetched(formulas_, formulasAsked_, [] { return GetCodeDictService()->GetJSGSCodeDict(); });
}
IKjywrInfo* TARU_FLSD_CalcRun::GetAgent() {
    return Fetched(agent_, agentAsked_, [] { return GetGlobalKjywrInfo(); });
}
ISysConfig* TARU_FLSD_CalcRun::GetSysConfig() {
    return Fetched(config_, configAsked_, [] { return GetGlobalSysConfig(); });
}

namespace {

using TItemCodeGetter = std::string (ISDXMCodeDict::*)();
// Each rule code's getter and its place.
struct TRuleCode {
    TItemCodeGetter Getter;
    std::string TFLSDItemCodes::*Code;
};
const TRuleCode kRuleCodes[] = {
    {&ISDXMCodeDict::GetDM0701, &TFLSDItemCodes::DM0701}, {&ISDXMCodeDict::GetDM0702, &TFLSDItemCodes::DM0702},
    {&ISDXMCodeDict::GetDM0708, &TFLSDItemCodes::DM0708}, {&ISDXMCodeDict::GetDM0709, &TFLSDItemCodes::DM0709},
    {&ISDXMCodeDict::GetDM0801, &TFLSDItemCodes::DM0801}, {&ISDXMCodeDict::GetDM0899, &TFLSDItemCodes::DM0899},
    {&ISDXMCodeDict::GetDM0904, &TFLSDItemCodes::DM0904}, {&ISDXMCodeDict::GetDM0905, &TFLSDItemCodes::DM0905},
    {&ISDXMCodeDict::GetDM1001, &TFLSDItemCodes::DM1001}, {&ISDXMCodeDict::GetDM1008, &TFLSDItemCodes::DM1008},
};

}  // namespace

const TFLSDItemCodes* TARU_FLSD_CalcRun::GetItemCodes() {
    if (ruleCodesRead_) return &ruleCodes_;
    ISDXMCodeDict* dict = GetItemDict();
    if (!dict) return nullptr;
    for (const TRuleCode& rule : kRuleCodes) ruleCodes_.*rule.Code = (dict->*rule.Getter)();
    ruleCodesRead_ = true;
    return &ruleCodes_;
}

const std::string* TARU_FLSD_CalcRun::GetItemCode(std::string (ISDXMCodeDict::*getter)()) {
    for (const TRuleCode& rule : kRuleCodes) {
        if (rule.Getter != getter) continue;
        const TFLSDItemCodes* codes = GetItemCodes();
        return codes ? &(codes->*rule.Code) : nullptr;
    }
    for (const TItemCode& held : codes_)
        if (held.Getter == getter) return &held.Code;
    ISDXMCodeDict* dict = GetItemDict();
    if (!dict) return nullptr;
    codes_.push_back({getter, (dict->*getter)()});
    return &codes_.back().Code;
}

IJSGSItemTax* TARU_FLSD_CalcRun::GetItemTax(const std::string& itemCode, const std::string& month) {
    const auto held = [&](const THeldTax& t) { return SameShortText(t.Code, itemCode) && SameShortText(t.Month, month); };
    if (lastTax_ < taxes_.size() && held(taxes_[lastTax_])) return taxes_[lastTax_].Tax.get();
    for (size_t i = 0; i < taxes_.size(); ++i) {
        if (held(taxes_[i])) {
            lastTax_ = i;
            return taxes_[i].Tax.get();
        }
    }
    IPtr<IJSGSItemTaxes> offered = Supports<IJSGSItemTaxes>(GetFormulaDict());
    lastTax_ = taxes_.size();
    taxes_.push_back({itemCode, month, offered ? offered->GetItemTax(itemCode, month) : nullptr});
    return taxes_.back().Tax.get();
}

ISDXMCodeDict& RunItemDict(IARU_FLSD_CalcRun& run) {
    ISDXMCodeDict* dict = run.GetItemDict();
    if (!dict) throw Exception("创建所得项目字典失败！");
    return *dict;
}

const std::string& RunItemCode(IARU_FLSD_CalcRun& run, std::string (ISDXMCodeDict::*getter)()) {
    const std::string* code = run.GetItemCode(getter);
    if (!code) throw Exception("创建所得项目字典失败！");
    return *code;
}

const TFLSDItemCodes& RunItemCodes(IARU_FLSD_CalcRun& run) {
    const TFLSDItemCodes* codes = run.GetItemCodes();
    if (!codes) throw Exception("创建所得项目字典失败！");
    return *codes;
}

IJSGSCodeDict& RunFormulaDict(IARU_FLSD_CalcRun& run) {
    IJSGSCodeDict* formulas = run.GetFormulaDict();
    if (!formulas) throw Exception("创建计算公式字典失败！");
    return *formulas;
}

bool RunAgentIsListed(IARU_FLSD_CalcRun& run) {
    IKjywrInfo* agent = run.GetAgent();
    if (!agent) throw Exception("没有当前扣缴义务人信息。");
    return agent->GetSFSS();
}

ISysConfig& RunSysConfig(IARU_FLSD_CalcRun& run) {
    ISysConfig* config = run.GetSysConfig();
    if (!config) throw Exception("没有系统设置。");
    return *config;
}

// ---- the row ----------------------------------------------------------------------------

namespace {

// The rows' memory. A large return makes its rows by the hundred thousand,
// as it reads them, and calculates and checks them in that order: made by
// the general allocator they lie scattered (the kinds apart, among other
// allocations), and each row is a wait on memory. Here every row takes a
// slot of the same size, in slabs, the slots in the order the rows are made,
// so that the rows a pass reads next are on their way while it works. A slab
// is one huge page where the system gives them, so that a pass over many
// rows does not walk the page tables for every few rows. A slot freed is
// taken again first; the slabs go back once no row is left.
class TRowPool {
    static_assert(TARU_FLSD_TaxItem::kRowSlot % 64 == 0, "a slot starts a cache line");

public:
    static constexpr size_t kSlot = TARU_FLSD_TaxItem::kRowSlot, kSlabBytes = size_t(2) << 20,
                            kSlotsASlab = kSlabBytes / kSlot;

    void* Take() {
        std::lock_guard<std::mutex> lock(mutex_);
        void* p = free_;
        if (p) {
            free_ = *static_cast<void**>(p);
        } else {
            if (next_ == end_) NewSlab();
            p = next_;
            next_ += kSlot;
        }
        ++alive_;
        return p;
    }
    void Give(void* p) {
        std::lock_guard<std::mutex> lock(mutex_);
        *static_cast<void**>(p) = free_;
        free_ = p;
        if (--alive_ != 0) return;
        for (char* slab : slabs_) std::free(slab);
        slabs_.clear();
        free_ = nullptr;
        next_ = end_ = nullptr;
    }

private:
    void NewSlab() {
        slabs_.reserve(slabs_.size() + 1);
        char* slab = static_cast<char*>(std::aligned_alloc(kSlabBytes, kSlabBytes));
        if (!slab) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(slab, kSlabBytes, MADV_HUGEPAGE);
#endif
        slabs_.push_back(slab);
        next_ = slab;
        end_ = slab + kSlot * kSlotsASlab;
    }

    std::mutex mutex_;
    std::vector<char*> slabs_;
    void* free_ = nullptr;
    char *next_ = nullptr, *end_ = nullptr;
    size_t alive_ = 0;
};

// Never destroyed: rows may outlive the module's statics.
TRowPool& RowPool() {
    static TRowPool* pool = new TRowPool;
    return *pool;
}

}  // namespace

void* TARU_FLSD_TaxItem::operator new(size_t size) {
    return size <= TRowPool::kSlot ? RowPool().Take() : ::operator new(size);
}

void TARU_FLSD_TaxItem::operator delete(void* p, size_t size) {
    if (size <= TRowPool::kSlot)
        RowPool().Give(p);
    else
        ::operator delete(p);
}

TARU_FLSD_TaxItem::TARU_FLSD_TaxItem() : FLastError(NewModuleErrorInfo()) {
    SetApart(&TFLSDRowApart::WYID, GetBaseFuncs()->NewUniqueID());
}

// ---- the values held apart ---------------------------------------------------------------

template <class Edit>
void TARU_FLSD_TaxItem::EditApart(std::string TFLSDRowApart::*text, Edit edit) {
    if (FApart) return edit((*FApart).*text);
    std::string made;
    edit(made);
    SetApart(text, made);
}

void TARU_FLSD_TaxItem::Failed(const char* method, const std::exception& e) {
    LogMethodError(method, e);
    FLastError->SetError(1000001, std::string("[") + method + "]" + e.what());
}

// ---- staff record ---------------------------------------------------------------------

IPtr<INsrItem> TARU_FLSD_TaxItem::GetNsr() {
    if (!FNsr && FOnGetNsr && !FNsrLoaded) {
        // A person the loader does not find is asked for once only.
        FNsrLoaded = true;
        try {
            IPtr<INsrItem> found;
            FOnGetNsr(Apart(&TFLSDRowApart::NSRID), found);
            FNsr = found;
        } catch (const std::exception& e) {
            LogMethodError("TARU_FLSD_TaxItem.GetNsr", e);
        }
    }
    return FNsr;
}

void TARU_FLSD_TaxItem::SetNsr(INsrItem* v) {
    FNsr = v;
    if (!v) FNsrLoaded = false;
}

void TARU_FLSD_TaxItem::SetNSRID(const std::string& v) {
    if (v != Apart(&TFLSDRowApart::NSRID)) SetApart(&TFLSDRowApart::NSRID, v);
    if (FNsr && !SameText(FNsr->GetNSRID(), v)) {
        FNsr = nullptr;
        FNsrLoaded = false;
    }
}

std::string TARU_FLSD_TaxItem::PersonField(const std::string& own, std::string (INsrItem::*getter)()) {
    IPtr<INsrItem> nsr = GetNsr();
    return nsr ? (nsr.get()->*getter)() : own;
}

std::string TARU_FLSD_TaxItem::GetNSRID() { return PersonField(Apart(&TFLSDRowApart::NSRID), &INsrItem::GetNSRID); }
std::string TARU_FLSD_TaxItem::GetGH() { return PersonField(Apart(&TFLSDRowApart::GH), &INsrItem::GetGH); }
std::string TARU_FLSD_TaxItem::GetXM() { return PersonField(Apart(&TFLSDRowApart::XM), &INsrItem::GetXM); }
std::string TARU_FLSD_TaxItem::GetZZLX() { return PersonField(Apart(&TFLSDRowApart::ZZLX), &INsrItem::GetZZLX); }
std::string TARU_FLSD_TaxItem::GetZZHM() { return PersonField(Apart(&TFLSDRowApart::ZZHM), &INsrItem::GetZZHM); }
std::string TARU_FLSD_TaxItem::GetGJ() { return PersonField(Apart(&TFLSDRowApart::GJ), &INsrItem::GetGJ); }

bool TARU_FLSD_TaxItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!TBusinessObject::TryAssignFrom(source, error)) return false;
    if (IPtr<IARU_FLSD_TaxItem> item = Supports<IARU_FLSD_TaxItem>(source)) FNsr = item->GetNsr();
    return true;
}

// ---- tag, findings and reset -----------------------------------------------------------

void TARU_FLSD_TaxItem::SetTagValue(const std::string& key, const std::string& value) {
    EditApart(&TFLSDRowApart::Tag, [&](std::string& tag) { GetBaseFuncs()->SetParamValue(tag, key, value); });
}
std::string TARU_FLSD_TaxItem::GetTagValue(const std::string& key) {
    return GetBaseFuncs()->GetParamValue(Apart(&TFLSDRowApart::Tag), key);
}
bool TARU_FLSD_TaxItem::TagValueExists(const std::string& key) {
    return GetBaseFuncs()->HasParam(Apart(&TFLSDRowApart::Tag), key);
}
void TARU_FLSD_TaxItem::DeleteTagValue(const std::string& key) {
    EditApart(&TFLSDRowApart::Tag, [&](std::string& tag) { GetBaseFuncs()->DeleteParam(tag, key); });
}

void TARU_FLSD_TaxItem::AddVerifyInfo(const std::string& propName, const std::string& msg, bool isHint,
                                      const std::string& rowId) {
    AddFinding(FErrorMsg, propName, msg, isHint, rowId);
}

std::string TARU_FLSD_TaxItem::GetFirstErrorMsg() { return FirstFindingText(FErrorMsg); }

void TARU_FLSD_TaxItem::ResetValues() {
    FErrorMsg.clear();
    FLastError->Clear();
    // Plainly: a kind's reaction to a new income item is not wanted here.
    FSDXM.clear();
    for (Currency* amount :
         {&FSRE, &FSREHS, &FMSSD, &FZYKCJZE, &FKCJJCXMHJ, &FYNSSDE, &FSL, &FYNSE, &FJMSE, &FYINGKJSE, &FYKJSE, &FYBTSE})
        *amount = Currency();
    for (Currency TFLSDRowApart::*amount :
         {&TFLSDRowApart::SJJZE, &TFLSDRowApart::ZYKCJZE_SX, &TFLSDRowApart::ExtraAmount})
        SetApart(amount, Currency());
    FOnGetNsr = nullptr;
}

// ---- calculation helpers ---------------------------------------------------------------

int TARU_FLSD_TaxItem::CalcTaxIn(IARU_FLSD_CalcRun* run) {
    if (run) return CalcTax_HS(*run);
    IPtr<IARU_FLSD_CalcRun> own = New<TARU_FLSD_CalcRun>();
    return CalcTax_HS(*own);
}

int TARU_FLSD_TaxItem::VerifyIn(IARU_FLSD_CalcRun* run, std::string& fieldName, const std::string& params) {
    if (run) return Verify_HS(*run, fieldName, params);
    IPtr<IARU_FLSD_CalcRun> own = New<TARU_FLSD_CalcRun>();
    return Verify_HS(*own, fieldName, params);
}

int TARU_FLSD_TaxItem::TaxByFormula(IARU_FLSD_CalcRun& calc, const std::string& itemCode) {
    static const std::string kCalcKind = "1", kNoParams;
    Currency tax, rate, quickDeduction;
    // An item's tax comes of the formula dictionary, which the run then
    // holds: the dictionary is asked for only where there is none, or for
    // the reason of a refusal.
    IJSGSItemTax* const itemTax = calc.GetItemTax(itemCode, FSDYF);
    const int result = itemTax ? itemTax->GetSeSlSskcs(tax, FYNSSDE, rate, quickDeduction)
                               : RunFormulaDict(calc).GetSeSlSskcs(itemCode, tax, FYNSSDE, rate, quickDeduction, FSDYF,
                                                                   kCalcKind, kNoParams);
    FYNSE = tax;
    FSL = rate;
    if (result != 0) {
        FLastError->Assign(RunFormulaDict(calc).GetErrorInfo().get());
        return -1;
    }
    FSL = rate * 100;
    FYNSE = tax.Round(2);
    return 0;
}

void TARU_FLSD_TaxItem::SettleTax() {
    // A negative amount to pay keeps its sign: the check refuses the row.
    FYBTSE = FYNSE - FJMSE - FYKJSE;
    FYINGKJSE = Max(Currency(), FYNSE - FJMSE);
}

std::string TARU_FLSD_TaxItem::RateList(const std::vector<int>& percents) {
    std::string list;
    for (int percent : percents) {
        if (!list.empty()) list += "\r\n";
        list += Currency(percent).ToString(2);
    }
    return list;
}

// ---- the checks of every kind -----------------------------------------------------------

namespace {
const std::string kNoSheetRow = "-1";
}  // namespace

TVerifyRun::TVerifyRun(TARU_FLSD_TaxItem& item, IARU_FLSD_CalcRun& calc, std::string& fieldName,
                       const std::string& params, int& result)
    : item_(item), calc_(calc), fieldName_(fieldName), rowId_(&kNoSheetRow), result_(result) {
    // Checked for every row: a row checked without parameters has no sheet row.
    if (params.empty()) return;
    ownRowId_ = GetBaseFuncs()->GetParamValue(params, "EXCEL_ROW");
    if (!ownRowId_.empty()) rowId_ = &ownRowId_;
}

void TVerifyRun::Error(const char* prop, const std::string& msg) {
    item_.AddVerifyInfo(prop, msg, false, *rowId_);
    fieldName_ = prop;
    result_ = -1;
}

void TVerifyRun::Hint(const char* prop, const std::string& msg) {
    item_.AddVerifyInfo(prop, msg, true, *rowId_);
    fieldName_ = prop;
    if (result_ == 0) result_ = 1;
}

namespace {

enum class TMsgKind { OverMax, NotPositive, Negative, Text };

// One check of every kind: the row fails it when Fails holds; the message
// is Text itself or Text as the label of a message kind.
struct TBaseCheck {
    bool (*Fails)(TARU_FLSD_TaxItem& r, bool equityTransfer);
    const char* Prop;
    TMsgKind Kind;
    const char* Text;
};

constexpr Currency kThousandth = Currency::FromRaw(10);
Currency Abs(Currency v) { return v < Currency() ? -v : v; }

// In this order; every one runs.
constexpr TBaseCheck kBaseChecks[] = {
    {[](TARU_FLSD_TaxItem& r, bool) { return r.GetSRE() > kMaxAmount; }, "SRE", TMsgKind::OverMax, "收入"},
    // Other items need more than a thousandth of a yuan.
    {[](TARU_FLSD_TaxItem& r, bool equity) { return !equity && (Abs(r.GetSRE()) <= kThousandth || r.GetSRE() <= 0); },
     "SRE", TMsgKind::NotPositive, "收入"},
    {[](TARU_FLSD_TaxItem& r, bool equity) { return equity && r.GetSRE() < 0; }, "SRE", TMsgKind::Text,
     "收入不能小于0，请检查！"},
    {[](TARU_FLSD_TaxItem& r, bool) { return r.GetMSSD() < 0; }, "MSSD", TMsgKind::Negative, "免税收入"},
    {[](TARU_FLSD_TaxItem& r, bool) { return r.GetYKJSE() < 0; }, "YKJSE", TMsgKind::Negative, "已缴税额"},
    {[](TARU_FLSD_TaxItem& r, bool) { return r.GetZYKCJZE() < 0; }, "ZYKCJZE", TMsgKind::Negative, "准予扣除捐赠额"},
    {[](TARU_FLSD_TaxItem& r, bool) { return r.GetZYKCJZE() > kMaxAmount; }, "ZYKCJZE", TMsgKind::OverMax,
     "准予扣除捐赠额"},
    {[](TARU_FLSD_TaxItem& r, bool) { return r.GetSRE() < r.GetMSSD(); }, "MSSD", TMsgKind::Text,
     "免税收入不能大于收入，请修改。"},
    {[](TARU_FLSD_TaxItem& r, bool) { return r.GetQT() > kMaxAmount; }, "QT", TMsgKind::OverMax, "其他"},
    {[](TARU_FLSD_TaxItem& r, bool) { return r.GetQT() <= kMaxAmount && r.GetSRE() < r.GetQT(); }, "QT",
     TMsgKind::Text, "其他不能大于收入。"},
    {[](TARU_FLSD_TaxItem& r, bool) {
         return r.GetQT() <= kMaxAmount && r.GetSRE() >= r.GetQT() && r.GetQT() > 0 && r.GetBZ().empty();
     },
     "BZ", TMsgKind::Text, kMsgRemarkForQT},
    {[](TARU_FLSD_TaxItem& r, bool) { return r.GetQT() < 0; }, "QT", TMsgKind::Negative, "其他"},
    {[](TARU_FLSD_TaxItem& r, bool) { return r.GetYNSE() < 0; }, "YNSE", TMsgKind::Text, "应纳税额不能小于0。"},
    {[](TARU_FLSD_TaxItem& r, bool) { return r.GetZZRQ() < r.GetQSRQ(); }, "QSRQ", TMsgKind::Text,
     "所得起始日期不能大于所得终止日期。"},
    {[](TARU_FLSD_TaxItem& r, bool) { return r.GetYNSE() < r.GetJMSE(); }, "JMSE", TMsgKind::Text,
     "减免税额不能大于应纳税额。"},
    {[](TARU_FLSD_TaxItem& r, bool) { return r.GetJMSE() < 0; }, "JMSE", TMsgKind::Negative, "减免税额"},
    {[](TARU_FLSD_TaxItem& r, bool) { return r.GetYBTSE() < 0; }, "YBTSE", TMsgKind::Text, "应补退税额不能小于0。"},
    {[](TARU_FLSD_TaxItem& r, bool) { return r.GetKCJJCXMHJ() > kMaxAmount; }, "KCJJCXMHJ", TMsgKind::OverMax,
     "扣除及减除项目合计"},
};
constexpr size_t kBaseCheckCount = sizeof(kBaseChecks) / sizeof(kBaseChecks[0]);
static_assert(kBaseCheckCount == 18);

// The checks the row fails, bit i for kBaseChecks[i]: each test is known
// here, so a row that passes them all is read once, with no call a check.
template <size_t... I>
uint32_t FailedBaseChecks(TARU_FLSD_TaxItem& r, bool equity, std::index_sequence<I...>) {
    static_assert(sizeof...(I) <= 32);
    return ((uint32_t(kBaseChecks[I].Fails(r, equity)) << I) | ...);
}

std::string MessageOf(const TBaseCheck& check) {
    switch (check.Kind) {
        case TMsgKind::OverMax: return MsgOverMax(check.Text);
        case TMsgKind::NotPositive: return Format("项目[%s]不能小于等于0！", {check.Text});
        case TMsgKind::Negative: return MsgNegative(check.Text);
        case TMsgKind::Text: break;
    }
    return check.Text;
}

}  // namespace

void TARU_FLSD_TaxItem::VerifyBase(TVerifyRun& run) {
    const bool equity = SameShortText(FSDXM, run.Codes().DM0905);
    const uint32_t failed = FailedBaseChecks(*this, equity, std::make_index_sequence<kBaseCheckCount>());
    for (size_t i = 0; failed != 0 && i < kBaseCheckCount; ++i)
        if (failed & (uint32_t(1) << i)) run.Error(kBaseChecks[i].Prop, MessageOf(kBaseChecks[i]));
}

int TARU_FLSD_TaxItem::Verify_HS(IARU_FLSD_CalcRun& calc, std::string& fieldName, const std::string& params) {
    return RunVerify("TARU_FLSD_TaxItem.Verify", calc, fieldName, params, false,
                     [&](TVerifyRun& run) { VerifyBase(run); });
}

void TARU_FLSD_TaxItem::VerifyTaxesAndFees(TVerifyRun& run, Currency yxkcsf) {
    if (yxkcsf > FSREHS) run.Error("YXKCSF", "允许扣除的税费不能大于含税收入");
    if (yxkcsf < 0) run.Error("YXKCSF", MsgNegative("允许扣除的税费"));
}

}  // namespace kv
