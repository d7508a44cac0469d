// The income row of the classified-income return: its values, the lazy
// link to the person's staff record, the tag, the findings and the checks
// every income kind runs. The kinds add their own values, calculation and
// checks (f_ARU_FLSD_TaxItemKinds.h); the run that many rows' calculations
// share.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>
#include <string>

#include "f_ARU_FLSD_TaxItemIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"

namespace kv {

class TARU_FLSD_TaxItem;

// What the rows of one operation fetch once (the dictionaries, the agent,
// the settings), each at its first use.
class TARU_FLSD_CalcRun : public TInterfacedObject, public virtual IARU_FLSD_CalcRun {
public:
    KV_INTERFACES(TInterfacedObject, IARU_FLSD_CalcRun)
    ISDXMCodeDict* GetItemDict() override;
    IJSGSCodeDict* GetFormulaDict() override;
    IKjywrInfo* GetAgent() override;
    ISysConfig* GetSysConfig() override;
    const std::string* GetItemCode(std::string (ISDXMCodeDict::*getter)()) override;
    const TFLSDItemCodes* GetItemCodes() override;
    IJSGSItemTax* GetItemTax(const std::string& itemCode, const std::string& month) override;

private:
    template <class T, class Fetch>
    T* Fetched(IPtr<T>& held, bool& asked, Fetch fetch);
    IPtr<ISDXMCodeDict> items_;
    IPtr<IJSGSCodeDict> formulas_;
    IPtr<IKjywrInfo> agent_;
    IPtr<ISysConfig> config_;
    bool itemsAsked_ = false, formulasAsked_ = false, agentAsked_ = false, configAsked_ = false;
    TFLSDItemCodes ruleCodes_;
    bool ruleCodesRead_ = false;
    // Other codes asked for, a handful; a deque keeps each where it was given.
    struct TItemCode {
        std::string (ISDXMCodeDict::*Getter)();
        std::string Code;
    };
    std::deque<TItemCode> codes_;
    // The items' taxes asked for, a handful (a return's items and months);
    // the last one found is tried first.
    struct THeldTax {
        std::string Code, Month;
        IPtr<IJSGSItemTax> Tax;
    };
    std::vector<THeldTax> taxes_;
    size_t lastTax_ = 0;
};

// Whether two item codes or months are the same text: a row compares its
// own with the run's several times, so the few bytes are compared in place,
// not by a library call, and in the caller. (A string's buffer holds at
// least 16 bytes.)
[[gnu::always_inline]] inline bool SameShortText(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 8) return a.compare(b) == 0;
    uint64_t x, y;
    __builtin_memcpy(&x, a.data(), 8);
    __builtin_memcpy(&y, b.data(), 8);
    const uint64_t mask = n == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * n)) - 1;
    return ((x ^ y) & mask) == 0;
}

// What a row needs of a run; each raises where the run could not have it.
ISDXMCodeDict& RunItemDict(IARU_FLSD_CalcRun& run);
// The run's code of an income item (getter: the dictionary's GetDM...).
const std::string& RunItemCode(IARU_FLSD_CalcRun& run, std::string (ISDXMCodeDict::*getter)());
// The run's codes of the rules' items.
const TFLSDItemCodes& RunItemCodes(IARU_FLSD_CalcRun& run);
IJSGSCodeDict& RunFormulaDict(IARU_FLSD_CalcRun& run);
bool RunAgentIsListed(IARU_FLSD_CalcRun& run);
ISysConfig& RunSysConfig(IARU_FLSD_CalcRun& run);

// One run of a row's checks: each finding goes to the row's ErrorMsg with
// the sheet row of the parameter text ("EXCEL_ROW", "-1" without it) and
// names the field; the result is -1 after an error, else 1 after a hint.
class TVerifyRun {
public:
    TVerifyRun(TARU_FLSD_TaxItem& item, IARU_FLSD_CalcRun& calc, std::string& fieldName, const std::string& params,
               int& result);
    TVerifyRun(const TVerifyRun&) = delete;
    TVerifyRun& operator=(const TVerifyRun&) = delete;
    void Error(const char* prop, const std::string& msg);
    void Hint(const char* prop, const std::string& msg);
    bool Failed() const { return result_ < 0; }
    // The dictionaries and agent of the run the checks belong to.
    IARU_FLSD_CalcRun& Calc() { return calc_; }
    ISDXMCodeDict& Items() { return RunItemDict(calc_); }
    const std::string& Code(std::string (ISDXMCodeDict::*getter)()) { return RunItemCode(calc_, getter); }
    const TFLSDItemCodes& Codes() { return RunItemCodes(calc_); }

private:
    TARU_FLSD_TaxItem& item_;
    IARU_FLSD_CalcRun& calc_;
    std::string& fieldName_;
    // The sheet row of the parameters, else "-1" (no text made a row).
    std::string ownRowId_;
    const std::string* rowId_;
    int& result_;
};

// The row's values that neither a calculation nor a check reads: its
// identity, month of withholding, tag and sheet cells, the person's texts
// and three amounts. A large return calculates and checks its rows by the
// hundred thousand, and held in the row these values took half of each
// row's memory; held apart they are made at the first value written to them
// that is not empty (or zero).
struct TFLSDRowApart {
    std::string WYID, KJYF, Tag, ExcelContent, NSRID, GH, XM, ZZLX, ZZHM, GJ;
    Currency SJJZE, ZYKCJZE_SX, ExtraAmount;
};

// The plain fields the row holds itself: the interface's list less those
// held apart (KV_FLSD_APART_FIELDS).
#define KV_FLSD_ROW_FIELDS(X) \
    X(int32_t, KJYWRID)       \
    X(TDate, QSRQ)            \
    X(TDate, ZZRQ)            \
    X(std::string, SDXM)      \
    X(std::string, SDYF)      \
    X(int32_t, SJLY)          \
    X(Currency, SRE)          \
    X(Currency, SREHS)        \
    X(Currency, MSSD)         \
    X(int32_t, JZLX)          \
    X(Currency, ZYKCJZE)      \
    X(Currency, KCJJCXMHJ)    \
    X(Currency, YNSSDE)       \
    X(Currency, SL)           \
    X(Currency, YNSE)         \
    X(Currency, JMSE)         \
    X(Currency, YINGKJSE)     \
    X(Currency, YKJSE)        \
    X(Currency, YBTSE)        \
    X(std::string, BZ)        \
    X(bool, CanSelectSl)      \
    X(Currency, SQKCXMHJ)     \
    X(Currency, MSXMHJ)       \
    X(Currency, QT)           \
    X(Currency, QTHJ)         \
    X(std::string, ErrorMsg)
#define KV_FLSD_APART_FIELDS(X) \
    X(std::string, WYID)        \
    X(std::string, KJYF)        \
    X(Currency, SJJZE)          \
    X(Currency, ZYKCJZE_SX)     \
    X(Currency, ExtraAmount)    \
    X(std::string, Tag)         \
    X(std::string, ExcelContent)

class TARU_FLSD_TaxItem : public TBusinessObject, public virtual IARU_FLSD_TaxItem {
    KV_BUSINESS_CLASS(TARU_FLSD_TaxItem, TBusinessObject)
public:
    TARU_FLSD_TaxItem();
    KV_INTERFACES(TBusinessObject, IARU_FLSD_TaxItem)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    // Rows lie one after another, a slot each, in the order they are made
    // (see f_ARU_FLSD_TaxItemImpl.cpp): six cache lines, which every kind
    // fits with its seldom-read values held apart.
    static constexpr size_t kRowSlot = 384;
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);
#define KV_FLSD_FIELD_ACCESS(T, N)                 \
    T Get##N() override final { return F##N; }     \
    void Set##N(const T& v) override { F##N = v; }
    KV_FLSD_ROW_FIELDS(KV_FLSD_FIELD_ACCESS)
#undef KV_FLSD_FIELD_ACCESS
#define KV_FLSD_APART_ACCESS(T, N)                                 \
    T Get##N() override final { return Apart(&TFLSDRowApart::N); } \
    void Set##N(const T& v) override { SetApart(&TFLSDRowApart::N, v); }
    KV_FLSD_APART_FIELDS(KV_FLSD_APART_ACCESS)
#undef KV_FLSD_APART_ACCESS

    IPtr<INsrItem> GetNsr() override;
    void SetNsr(INsrItem* v) override;
    TGetNsrProc GetOnGetNsr() override { return FOnGetNsr; }
    void SetOnGetNsr(TGetNsrProc v) override { FOnGetNsr = v; }
    std::string GetNSRID() override;
    std::string GetGH() override;
    std::string GetXM() override;
    std::string GetZZLX() override;
    std::string GetZZHM() override;
    std::string GetGJ() override;
    void SetNSRID(const std::string& v) override;
    void SetGH(const std::string& v) override { SetApart(&TFLSDRowApart::GH, v); }
    void SetXM(const std::string& v) override { SetApart(&TFLSDRowApart::XM, v); }
    void SetZZLX(const std::string& v) override { SetApart(&TFLSDRowApart::ZZLX, v); }
    void SetZZHM(const std::string& v) override { SetApart(&TFLSDRowApart::ZZHM, v); }
    void SetGJ(const std::string& v) override { SetApart(&TFLSDRowApart::GJ, v); }

    int Verify(std::string& fieldName, const std::string& params) override { return VerifyIn(nullptr, fieldName, params); }
    int CalcTax(const std::string&) override { return CalcTaxIn(nullptr); }
    int CalcTaxIn(IARU_FLSD_CalcRun* run) override;
    int VerifyIn(IARU_FLSD_CalcRun* run, std::string& fieldName, const std::string& params) override;
    int AdjustDependentFields() override { return 0; }
    int GetSLList(std::string&, int&) override { return 0; }
    void ResetValues() override;

    void ClearTag() override { SetApart(&TFLSDRowApart::Tag, std::string()); }
    void SetTagValue(const std::string& key, const std::string& value) override;
    std::string GetTagValue(const std::string& key) override;
    bool TagValueExists(const std::string& key) override;
    void DeleteTagValue(const std::string& key) override;
    std::string GetUniqueID() override { return Apart(&TFLSDRowApart::WYID); }
    void AddVerifyInfo(const std::string& propName, const std::string& msg, bool isHint,
                       const std::string& rowId) override;
    std::string GetFirstErrorMsg() override;

    // The copy of the published properties, then the source's staff record.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

    // The kind's calculation chain: 0, or -1. The base changes nothing.
    virtual int CalcTax_HS(IARU_FLSD_CalcRun&) { return 0; }
    // The kind's checks; the base's are those every kind runs, joining the
    // findings already there.
    virtual int Verify_HS(IARU_FLSD_CalcRun& calc, std::string& fieldName, const std::string& params);

protected:
    // A kind's CalcTaxIn and VerifyIn: its own calculation and checks called
    // as its own, not through the row's table of methods, which lies in a
    // cache line of the row that neither reads otherwise (a large return
    // calculates and checks rows by the hundred thousand, each row's memory
    // a wait). Kind's CalcTax_HS and Verify_HS are final.
    template <class Kind>
    static int CalcTaxOf(Kind& row, IARU_FLSD_CalcRun* run) {
        row.template PrefetchRowAhead<false>();
        if (run) return row.Kind::CalcTax_HS(*run);
        IPtr<IARU_FLSD_CalcRun> own = New<TARU_FLSD_CalcRun>();
        return row.Kind::CalcTax_HS(*own);
    }
    template <class Kind>
    static int VerifyOf(Kind& row, IARU_FLSD_CalcRun* run, std::string& fieldName, const std::string& params) {
        row.template PrefetchRowAhead<true>();
        if (run) return row.Kind::Verify_HS(*run, fieldName, params);
        IPtr<IARU_FLSD_CalcRun> own = New<TARU_FLSD_CalcRun>();
        return row.Kind::Verify_HS(*own, fieldName, params);
    }

    // A pass calculates or checks the rows in the order they were read, and
    // so made: the row made a few after this one, which lies that many slots
    // on, is asked for now, to be there when the pass comes to it (eight
    // rows on rather than four made a pass some 5 % faster). A row that is
    // not there costs one request, nothing else. A calculation leaves out
    // the line of the findings, which only the checks read.
    template <bool Checks>
    void PrefetchRowAhead() const {
        // The cache line of the findings (FErrorMsg, at 280 of the slot).
        constexpr size_t kRowsAhead = 8, kChecksLine = 256;
        const char* ahead = reinterpret_cast<const char*>(this) + kRowsAhead * kRowSlot;
        for (size_t line = 0; line < kRowSlot; line += 64)
            if (Checks || line != kChecksLine) __builtin_prefetch(ahead + line);
    }

    // A kind's CalcTaxIn and VerifyIn, as above.
#define KV_FLSD_KIND_RUNS                                                                               \
    int CalcTaxIn(IARU_FLSD_CalcRun* run) override { return CalcTaxOf(*this, run); }                    \
    int VerifyIn(IARU_FLSD_CalcRun* run, std::string& fieldName, const std::string& params) override { \
        return VerifyOf(*this, run, fieldName, params);                                                 \
    }

    // The work of a kind's operation: an exception is logged as "[method]"
    // and its message, kept as error 1000001, and gives -1.
    template <class Work>
    int Guarded(const char* method, Work work) {
        try {
            return work();
        } catch (const std::exception& e) {
            Failed(method, e);
            return -1;
        }
    }
    // A kind's Verify: the findings emptied when fresh, then the checks;
    // an exception ends them with the result reached.
    template <class Checks>
    int RunVerify(const char* method, IARU_FLSD_CalcRun& calc, std::string& fieldName, const std::string& params,
                  bool fresh, Checks checks) {
        KV_TRACE(method);
        // Only a row with findings is written: a pass over many clean rows
        // then leaves their memory clean, with nothing to write back.
        if (fresh && !FErrorMsg.empty()) FErrorMsg.clear();
        int result = 0;
        try {
            TVerifyRun run(*this, calc, fieldName, params, result);
            checks(run);
        } catch (const std::exception& e) {
            Failed(method, e);
        }
        return result;
    }
    void Failed(const char* method, const std::exception& e);

    // The checks of every kind.
    void VerifyBase(TVerifyRun& run);
    // The taxes and fees of a lease or transfer against the income.
    void VerifyTaxesAndFees(TVerifyRun& run, Currency yxkcsf);
    // YNSE and SL (in percent) from the formula of the income item on
    // YNSSDE in the row's month: 0, or -1 with the dictionary's reason.
    int TaxByFormula(IARU_FLSD_CalcRun& calc, const std::string& itemCode);
    // What is left to withhold and to pay once YNSE and JMSE stand.
    void SettleTax();
    // The rates as the rate list gives them: "20.00", CR LF between.
    static std::string RateList(const std::vector<int>& percents);

    // The fields by hand: what a calculation and a check read comes first,
    // right after the object's head, in as few cache lines as they fit; the
    // error holder, the part held apart (TFLSDRowApart) and the staff link
    // follow. A large return calculates and checks rows by the hundred
    // thousand, and the cache lines of each row are most of its time.
    int32_t FKJYWRID{}, FSJLY{}, FJZLX{};
    bool FCanSelectSl{};
    // Whether the staff loader was asked (here, where the row has room).
    bool FNsrLoaded = false;
    // Read by the calculation and the checks.
    std::string FSDXM, FSDYF;
    Currency FSRE, FSREHS, FMSSD, FZYKCJZE, FKCJJCXMHJ, FYNSSDE, FSL, FYNSE, FJMSE, FYINGKJSE, FYKJSE, FYBTSE,
        FSQKCXMHJ, FMSXMHJ, FQT, FQTHJ;
    // Read by the checks.
    TDate FQSRQ{}, FZZRQ{};
    std::string FBZ, FErrorMsg;
    // Seldom read.
    IPtr<IErrorInfo> FLastError;
    std::unique_ptr<TFLSDRowApart> FApart;

    // A value held apart; with nothing held apart, the empty text or zero.
    template <class T>
    const T& Apart(T TFLSDRowApart::*field) const {
        static const T kNone{};
        return FApart ? (*FApart).*field : kNone;
    }
    // An empty text or zero written where nothing is held apart makes nothing.
    template <class T>
    void SetApart(T TFLSDRowApart::*field, const T& v) {
        if (!FApart) {
            if (v == T{}) return;
            FApart = std::make_unique<TFLSDRowApart>();
        }
        (*FApart).*field = v;
    }
    // The text changed in place (made apart only where it ends non-empty).
    template <class Edit>
    void EditApart(std::string TFLSDRowApart::*text, Edit edit);

private:
    // The staff record's value when one is attached, else the row's own.
    std::string PersonField(const std::string& own, std::string (INsrItem::*getter)());

    IPtr<INsrItem> FNsr;
    TGetNsrProc FOnGetNsr = nullptr;
};

// The income-item dictionary; raises where the code dictionaries cannot be had.
IPtr<ISDXMCodeDict> FLSDItemDict();
// The dividends of listed companies (0701, 0702, 0709): the only items
// taxed on a reduced share (JJBL) of the income.
bool IsReducedRatioItem(const std::string& sdxm);
bool IsReducedRatioItem(ISDXMCodeDict& dict, const std::string& sdxm);
bool IsReducedRatioItem(const TFLSDItemCodes& codes, const std::string& sdxm);

}  // namespace kv
