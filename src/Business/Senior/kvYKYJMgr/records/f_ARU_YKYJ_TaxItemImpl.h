// The income records: the base record with the staff fallback, tags and
// verify entries, the three deduction parts, the thirteen income kinds and
// the keyed record list.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "f_ARU_YKYJ_TaxItemIntf.h"
#include "f_BusinessIntf.h"
#include "f_IdFormText.h"
#include "f_IncomeExcel.h"
#include "f_KeyedTaxItems.h"
#include "f_PackedTexts.h"
#include "f_SharedText.h"
#include "f_ShortTextProp.h"

namespace kv {

// Makes a new record of one kind.
using TTaxItemClass = IPtr<IARU_YKYJ_TaxItem> (*)();
template <class T>
IPtr<IARU_YKYJ_TaxItem> NewTaxItemOf() {
    return IPtr<IARU_YKYJ_TaxItem>::Adopt(new T());
}

// ===== Deduction parts ==========================================================

class TARU_YKYJ_BQZXKC : public TBusinessObject, public virtual IARU_YKYJ_BQZXKC {
    KV_BUSINESS_CLASS(TARU_YKYJ_BQZXKC, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_BQZXKC)
    Currency GetJBYLAOBXF() override { return JBYLAOBXF; }
    Currency GetJBYLBXF() override { return JBYLBXF; }
    Currency GetSYBXF() override { return SYBXF; }
    Currency GetZFGJJ() override { return ZFGJJ; }
    Currency GetBQZXKCHJ() override { return Total(); }
    void SetJBYLAOBXF(Currency v) override { JBYLAOBXF = v; }
    void SetJBYLBXF(Currency v) override { JBYLBXF = v; }
    void SetSYBXF(Currency v) override { SYBXF = v; }
    void SetZFGJJ(Currency v) override { ZFGJJ = v; }
    void Clear() override { JBYLAOBXF = JBYLBXF = SYBXF = ZFGJJ = Currency(); }
    Currency Total() const { return JBYLAOBXF + JBYLBXF + SYBXF + ZFGJJ; }

    Currency JBYLAOBXF, JBYLBXF, SYBXF, ZFGJJ;
};

class TARU_YKYJ_BQZXFJKC : public TBusinessObject, public virtual IARU_YKYJ_BQZXFJKC {
    KV_BUSINESS_CLASS(TARU_YKYJ_BQZXFJKC, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_BQZXFJKC)
    Currency GetZNJYZC() override { return ZNJYZC; }
    Currency GetDBYLZC() override { return DBYLZC; }
    Currency GetJXJYZC() override { return JXJYZC; }
    Currency GetZFDKLXZC() override { return ZFDKLXZC; }
    Currency GetZFZJZC() override { return ZFZJZC; }
    Currency GetBQZXFJKCHJ() override { return Total(); }
    Currency GetSYLRZC() override { return SYLRZC; }
    void SetZNJYZC(Currency v) override { ZNJYZC = v; }
    void SetDBYLZC(Currency v) override { DBYLZC = v; }
    void SetJXJYZC(Currency v) override { JXJYZC = v; }
    void SetZFDKLXZC(Currency v) override { ZFDKLXZC = v; }
    void SetZFZJZC(Currency v) override { ZFZJZC = v; }
    void SetSYLRZC(Currency v) override { SYLRZC = v; }
    void Clear() override { ZNJYZC = DBYLZC = JXJYZC = SYLRZC = ZFDKLXZC = ZFZJZC = YYZHZC = Currency(); }
    Currency GetYYZHZC() override { return YYZHZC; }
    void SetYYZHZC(Currency v) override { YYZHZC = v; }
    Currency Total() const { return ZNJYZC + DBYLZC + JXJYZC + SYLRZC + ZFDKLXZC + ZFZJZC + YYZHZC; }

    Currency ZNJYZC, DBYLZC, JXJYZC, SYLRZC, ZFDKLXZC, ZFZJZC, YYZHZC;
};

// The special additional deductions a wage row stands on until it writes
// them: the process's new part, or one the rows of a load with the same
// amounts share (TFJKCParts).
IPtr<TARU_YKYJ_BQZXFJKC> CopyFJKC(const TARU_YKYJ_BQZXFJKC& stood);
using TFJKCField = TPartField<TARU_YKYJ_BQZXFJKC, TStandOn<TARU_YKYJ_BQZXFJKC, &CopyFJKC>>;

// The parts of special additional deductions of the rows of one load, one
// kept for each set of amounts: most rows of a month hold one of a few
// sets (the deductions are standard amounts).
class TFJKCParts {
public:
    // The field's own part, when nobody else holds it, given up for the
    // pool's part of the same amounts, which the field then stands on.
    void Share(TFJKCField& field);

private:
    using TKey = std::array<int64_t, 7>;
    struct THash {
        size_t operator()(const TKey& key) const;
    };
    std::unordered_map<TKey, IPtr<TARU_YKYJ_BQZXFJKC>, THash> parts_;
};

class TARU_YKYJ_BQQTKC : public TBusinessObject, public virtual IARU_YKYJ_BQQTKC {
    KV_BUSINESS_CLASS(TARU_YKYJ_BQQTKC, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_BQQTKC)
    Currency GetNJ() override { return NJ; }
    Currency GetSYJKBX() override { return SYJKBX; }
    Currency GetSYYLBX() override { return SYYLBX; }
    Currency GetQT() override { return QT; }
    Currency GetJCFY() override { return JCFY; }
    bool GetTJJCFY() override { return TJJCFY; }
    Currency GetBQQTKCHJ() override { return Total(); }
    void SetNJ(Currency v) override { NJ = v; }
    void SetSYJKBX(Currency v) override { SYJKBX = v; }
    void SetSYYLBX(Currency v) override { SYYLBX = v; }
    void SetQT(Currency v) override { QT = v; }
    void SetJCFY(Currency v) override { JCFY = v; }
    void SetTJJCFY(bool v) override { TJJCFY = v; }
    void Clear() override { NJ = SYJKBX = SYYLBX = QT = YXKCDSF = ZYCB = Currency(); }
    Currency GetYXKCDSF() override { return YXKCDSF; }
    Currency GetZYCB() override { return ZYCB; }
    void SetYXKCDSF(Currency v) override { YXKCDSF = v; }
    void SetZYCB(Currency v) override { ZYCB = v; }
    Currency Total() const { return NJ + QT + SYJKBX + SYYLBX + YXKCDSF + ZYCB + (TJJCFY ? JCFY : Currency()); }

    Currency NJ, SYJKBX, SYYLBX, QT, JCFY;
    bool TJJCFY = false;
    Currency YXKCDSF, ZYCB;
};

// The other deductions a wage row starts with: the month's basic deduction
// as it is when the row is made (not counted in the total), nothing else.
// The part it stands on is kept once for each deduction for the process.
IPtr<TARU_YKYJ_BQQTKC> StartingQTKC();
IPtr<TARU_YKYJ_BQQTKC> CopyQTKC(const TARU_YKYJ_BQQTKC& stood);
using TQTKCField = TPartField<TARU_YKYJ_BQQTKC, TStandOn<TARU_YKYJ_BQQTKC, &CopyQTKC>>;

// The staff loaders records are given, a handful for the process, each by
// a number of one byte that a record keeps (0 for none).
class TNsrLoaders {
public:
    static uint8_t NumberOf(TGetNsrProc proc);
    static TGetNsrProc Of(uint8_t number);
};

// The work days' methods of the wage and equity interfaces: the days and
// pay of a person's time at home and abroad in the month (a row of one who
// worked both sides), held among the record's texts while not nought.
#define KV_WORK_DAYS_ACCESSORS()                                                                     \
    Currency GetJNTS() override { return PackedAmount(kJNTSAmount); }                                \
    void SetJNTS(Currency v) override { SetPackedAmount(kJNTSAmount, v); }                           \
    Currency GetJWTS() override { return PackedAmount(kJWTSAmount); }                                \
    void SetJWTS(Currency v) override { SetPackedAmount(kJWTSAmount, v); }                           \
    Currency GetJNZF() override { return PackedAmount(kJNZFAmount); }                                \
    void SetJNZF(Currency v) override { SetPackedAmount(kJNZFAmount, v); }                           \
    Currency GetJWZF() override { return PackedAmount(kJWZFAmount); }                                \
    void SetJWZF(Currency v) override { SetPackedAmount(kJWZFAmount, v); }                           \
    Currency GetGZTS() override { return WorkDaysTotal(); }                                          \
    Currency GetSRZE() override { return WorkPayTotal(); }

// A date held as its day number in four bytes while it is a whole day
// number (the income periods' dates are); any other value is held among the
// owner's texts, in the slot given, as its 8 bytes.
class TDayNumber {
public:
    TDate Get(const TPackedTexts& texts, int slot) const {
        if (day_ != kElsewhere) return TDate(double(day_));
        double v = 0;
        const std::string_view bytes = texts.Get(slot);
        if (bytes.size() == sizeof v) std::memcpy(&v, bytes.data(), sizeof v);
        return TDate(v);
    }
    void Set(TPackedTexts& texts, int slot, TDate date) {
        const double v = date.Value;
        // Minus nought is not held as nought, nor is a NaN as a number.
        const bool whole =
            v > double(kElsewhere) && v <= double(INT32_MAX) && v == std::trunc(v) && !(v == 0 && std::signbit(v));
        day_ = whole ? int32_t(v) : kElsewhere;
        texts.Set(slot, whole ? std::string_view() : std::string_view(reinterpret_cast<const char*>(&v), sizeof v));
    }

private:
    static constexpr int32_t kElsewhere = INT32_MIN;
    int32_t day_ = 0;
};

// A month of the form yyyymm held as its number in four bytes while it has
// that form (the income and withholding months do); any other text is held
// among the owner's texts, in the slot given.
class TMonthNumber {
public:
    std::string Get(const TPackedTexts& texts, int slot) const {
        if (month_ == kElsewhere) return std::string(texts.Get(slot));
        if (!month_) return {};
        char digits[kDigits];
        for (uint32_t n = month_, i = kDigits; i-- > 0; n /= 10) digits[i] = char('0' + n % 10);
        return std::string(digits, kDigits);
    }
    void Set(TPackedTexts& texts, int slot, std::string_view text) {
        month_ = NumberOf(text);
        texts.Set(slot, month_ == kElsewhere ? text : std::string_view());
    }

private:
    static constexpr uint32_t kElsewhere = UINT32_MAX;
    static constexpr uint32_t kDigits = 6;
    // Nought for none; a leading nought would not come back.
    static uint32_t NumberOf(std::string_view text) {
        if (text.empty()) return 0;
        if (text.size() != kDigits || text[0] == '0') return kElsewhere;
        uint32_t n = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') return kElsewhere;
            n = n * 10 + uint32_t(c - '0');
        }
        return n;
    }
    uint32_t month_ = 0;
};

// ===== The base record ============================================================

class TARU_YKYJ_TaxItem : public TBusinessObject, public virtual IARU_YKYJ_TaxItem {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_TaxItem)

    std::string GetErrorMsg() override { return PackedText(kErrorMsgText); }
    int32_t GetKJYWRID() override { return FKJYWRID; }
    int32_t GetGXBZ() override { return FGXBZ; }
    std::string GetNSRID() override;
    IPtr<INsrItem> GetNsr() override;
    std::string GetGH() override;
    std::string GetXM() override;
    std::string GetZZLX() override;
    std::string GetZZHM() override;
    std::string GetGJ() override;
    TDate GetQSRQ() override { return FQSRQ.Get(FTexts, kQSRQDate); }
    TDate GetZZRQ() override { return FZZRQ.Get(FTexts, kZZRQDate); }
    std::string GetSDXM() override { return FSDXM; }
    std::string GetSDYF() override { return FSDYF.Get(FTexts, kSDYFText); }
    std::string GetKJYF() override { return FKJYF.Get(FTexts, kKJYFText); }
    int32_t GetSJLY() override { return FSJLY; }
    Currency GetSRE() override { return FSRE; }
    Currency GetMSSD() override { return FMSSD; }
    std::string GetBZ() override { return PackedText(kBZText); }
    Currency GetJMSE() override { return FJMSE; }
    Currency GetKCJJCHJ() override { return Currency(); }
    Currency GetQTJE() override { return Currency(); }
    TGetNsrProc GetOnGetNsr() override { return TNsrLoaders::Of(FOnGetNsr); }
    Currency GetYKJSE() override { return FYKJSE; }
    std::string GetItemKey() override;
    std::string GetTag() override { return FTag; }
    std::string GetExcelContent() override { return TRowCells::TextOf(FTexts.Get(kExcelCells)); }
    Currency GetZYKCDJZE() override { return PackedAmount(kZYKCDJZEAmount); }
    std::string GetWYID() override { return WYIDText(); }
    void SetZYKCDJZE(Currency v) override { SetPackedAmount(kZYKCDJZEAmount, v); }
    void SetErrorMsg(const std::string& v) override { SetPackedText(kErrorMsgText, v); }
    void SetExcelContent(const std::string& v) override;
    void SetMSSD(Currency v) override { FMSSD = v; }
    void SetSRE(Currency v) override { FSRE = v; }
    void SetSJLY(int32_t v) override { FSJLY = v; }
    void SetKJYF(const std::string& v) override { FKJYF.Set(FTexts, kKJYFText, v); }
    void SetSDYF(const std::string& v) override { FSDYF.Set(FTexts, kSDYFText, v); }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetZZRQ(TDate v) override { FZZRQ.Set(FTexts, kZZRQDate, v); }
    void SetQSRQ(TDate v) override { FQSRQ.Set(FTexts, kQSRQDate, v); }
    void SetGJ(const std::string& v) override { SetPackedText(kGJText, v); }
    void SetZZHM(const std::string& v) override { SetPackedText(kZZHMText, v); }
    void SetZZLX(const std::string& v) override { SetPackedText(kZZLXText, v); }
    void SetXM(const std::string& v) override { SetPackedText(kXMText, v); }
    void SetGH(const std::string& v) override { SetPackedText(kGHText, v); }
    void SetNsr(INsrItem* v) override;
    void SetNSRID(const std::string& v) override;
    void SetGXBZ(int32_t v) override { FGXBZ = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetBZ(const std::string& v) override { SetPackedText(kBZText, v); }
    void SetJMSE(Currency v) override { FJMSE = v; }
    void SetYKJSE(Currency v) override { FYKJSE = v; }
    void SetOnGetNsr(TGetNsrProc v) override { FOnGetNsr = TNsrLoaders::NumberOf(v); }
    void SetTag(const std::string& v) override { FTag = v; }
    void SetWYID(const std::string& v) override;
    void ClearData() override;
    void ClearTag() override { FTag.clear(); }
    void SetTagValue(const std::string& key, const std::string& value) override;
    std::string GetTagValue(const std::string& key) override;
    bool TagValueExists(const std::string& key) override;
    void DeleteTagValue(const std::string& key) override;
    void AddVerifyInfo(const std::string& propName, const std::string& errorMsg, const std::string& rowId,
                       bool isHint, bool hintConfirm) override;
    int Verify(const std::string& rowId) override;
    bool HasVerifyError() override;
    // Kinds that can be calculated override it; the base record cannot.
    void Calc(const std::string& params) override;
    Currency CalcFY() override;

    // The parts the record loaded given up for those of the same amounts
    // that rows of the load share, where the kind has such parts.
    virtual void ShareParts(TFJKCParts&) {}

    // AssignFrom runs the record's Assign, which raises on a bad source text.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;
    virtual void Assign(IBusinessObject* source);

    bool NsrLoaded() const { return FNsrLoaded; }
    // The worksheet row the record was imported from, as its cells tell.
    int ExcelRow() const { return TRowCells::RowOf(FTexts.Get(kExcelCells)); }
    void SetExcelCells(const TRowCells& cells) { FTexts.Set(kExcelCells, cells.Bytes()); }

protected:
    // The texts a record mostly leaves empty (the attached person has the
    // identity) or that no rule of the hot paths reads, in one block of
    // their own by slot: an import or a month holds records by the hundred
    // thousand.
    enum TTextSlot {
        kNSRIDText,
        kGHText,
        kXMText,
        kZZLXText,
        kZZHMText,
        kGJText,
        kBZText,
        kErrorMsgText,
        kWYIDText,
        kSYGSText,  // the wage and equity rows'
        kZYKCDJZEAmount,  // an amount most rows leave nought, its 8 bytes only while it is not
        kJNTSAmount,  // the wage and equity rows' work days and pay, as that amount
        kJWTSAmount,
        kJNZFAmount,
        kJWZFAmount,
        kQSRQDate,  // a period's date that is not a whole day number: its 8 bytes
        kZZRQDate,
        kSDYFText,  // a month that is not of the form yyyymm
        kKJYFText,
        kExcelCells,  // the imported row's cells, in their own form
    };
    std::string PackedText(TTextSlot slot) const { return std::string(FTexts.Get(slot)); }
    bool HasPackedText(TTextSlot slot) const { return FTexts.Has(slot); }
    void SetPackedText(TTextSlot slot, std::string_view v) { FTexts.Set(slot, v); }
    Currency PackedAmount(TTextSlot slot) const {
        const std::string_view bytes = FTexts.Get(slot);
        int64_t raw = 0;
        if (bytes.size() == sizeof raw) std::memcpy(&raw, bytes.data(), sizeof raw);
        return Currency::FromRaw(raw);
    }
    void SetPackedAmount(TTextSlot slot, Currency v) {
        const int64_t raw = v.Raw();
        SetPackedText(slot, raw ? std::string_view(reinterpret_cast<const char*>(&raw), sizeof raw) : std::string_view());
    }

    // JNTS, JWTS, JNZF, JWZF and their sums GZTS and SRZE as properties.
    template <class C>
    static void PublishWorkDays(TPropBuilder<C>& p) {
        const std::pair<const char*, TTextSlot> amounts[] = {
            {"JNTS", kJNTSAmount}, {"JWTS", kJWTSAmount}, {"JNZF", kJNZFAmount}, {"JWZF", kJWZFAmount}};
        for (const auto& [name, slot] : amounts)
            p.template Func<Currency>(
                name, [slot = slot](const C& c) { return c.PackedAmount(slot); },
                [slot = slot](C& c, const Currency& v) { c.SetPackedAmount(slot, v); });
        p.template Func<Currency>("GZTS", [](const C& c) { return c.WorkDaysTotal(); });
        p.template Func<Currency>("SRZE", [](const C& c) { return c.WorkPayTotal(); });
    }
    // The days at home and abroad, and the pay for them.
    Currency WorkDaysTotal() const { return PackedAmount(kJNTSAmount) + PackedAmount(kJWTSAmount); }
    Currency WorkPayTotal() const { return PackedAmount(kJNZFAmount) + PackedAmount(kJWZFAmount); }

    // The row id, held as its bytes when it has the form the managers give.
    std::string WYIDText() const { return FWYIDHeld ? FWYID.Text() : PackedText(kWYIDText); }

    // The staff record without calling the loader.
    INsrItem* AttachedNsr() const { return FNsr.get(); }
    // The person loaded on first need, without a reference of its own: the
    // record holds it (the person's columns are read a cell at a time).
    INsrItem* Person();

private:
    // FNsr is a person other than the record's id says, or the same one; the record's
    // own copy is kept again before it is let go.
    void KeepOwnNSRID();

    int32_t FKJYWRID = 0, FGXBZ = 0;
    // While the attached person has the record's id exactly, the record
    // keeps no copy of it among its texts. The months are held as numbers,
    // the income item's code in the room of a pointer.
    TPackedTexts FTexts;
    TDayNumber FQSRQ, FZZRQ;
    TMonthNumber FSDYF, FKJYF;
    TShortText FSDXM;
    Currency FSRE, FMSSD, FJMSE, FYKJSE;
    // Rows made or saved together hold one tag text alike.
    TSharedText FTag;
    IPtr<INsrItem> FNsr;
    // The row id of the managers' form, while FWYIDHeld; any other is
    // among the texts.
    TIdFormText FWYID;
    // Beside the flags, in the room they leave.
    int32_t FSJLY = 0;
    uint8_t FOnGetNsr = 0;
    bool FNsrLoaded = false;
    // The record's id is left empty: it is FNsr's.
    bool FNSRIDOfNsr = false;
    bool FWYIDHeld = false;
};

// ===== Wages =======================================================================

class TARU_YKYJ_TaxItemGZXJ : public TARU_YKYJ_TaxItem, public virtual IARU_YKYJ_TaxItemGZXJ {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemGZXJ, TARU_YKYJ_TaxItem)
public:
    TARU_YKYJ_TaxItemGZXJ();
    KV_INTERFACES(TARU_YKYJ_TaxItem, IARU_YKYJ_TaxItemGZXJ)

    Currency GetKCJJCHJ() override;
    Currency GetQTJE() override { return FBQQTKC.Read().QT; }
    int Verify(const std::string& rowId) override;
    void ClearData() override;
    void Assign(IBusinessObject* source) override;
    void Calc(const std::string& params) override;
    void ShareParts(TFJKCParts& parts) override;

    IPtr<IARU_YKYJ_BQZXKC> GetBQZXKC() override { return FBQZXKC.Get(); }
    IPtr<IARU_YKYJ_BQZXFJKC> GetBQZXFJKC() override { return FBQZXFJKC.Get(); }
    IPtr<IARU_YKYJ_BQZXFJKC> GetLJZXFJKC() override { return FLJZXFJKC.Get(); }
    IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() override { return FBQQTKC.Get(); }
    std::string GetSYGS() override { return PackedText(kSYGSText); }
    void SetSYGS(const std::string& v) override { SetPackedText(kSYGSText, v); }
    KV_WORK_DAYS_ACCESSORS()

private:
    // The deduction parts are as a new row has them on nearly every
    // imported or new row: made when first asked for.
    TPartField<TARU_YKYJ_BQZXKC> FBQZXKC;
    TFJKCField FBQZXFJKC;
    TQTKCField FBQQTKC;
    TFJKCField FLJZXFJKC;
};

// ===== Labour, author's remuneration, royalties ==================================

// The kinds whose rows carry the other-deductions part: the part and the
// copy of its amounts on Assign.
class TARU_YKYJ_TaxItemWithQTKC : public TARU_YKYJ_TaxItem {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemWithQTKC, TARU_YKYJ_TaxItem)
public:
    explicit TARU_YKYJ_TaxItemWithQTKC(bool countJCFY = false);
    TARU_YKYJ_BQQTKC& Part() const { return *FBQQTKC; }
    IPtr<IARU_YKYJ_BQQTKC> PartIntf() const { return FBQQTKC; }

protected:
    // Copies the named amounts of the source's part ("NJ", "QT", ...).
    void AssignPart(IBusinessObject* source, std::initializer_list<const char*> names);

private:
    IPtr<TARU_YKYJ_BQQTKC> FBQQTKC;
};

class TARU_YKYJ_TaxItemLWBC : public TARU_YKYJ_TaxItemWithQTKC, public virtual IARU_YKYJ_TaxItemLWBC {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemLWBC, TARU_YKYJ_TaxItemWithQTKC)
public:
    KV_INTERFACES(TARU_YKYJ_TaxItemWithQTKC, IARU_YKYJ_TaxItemLWBC)
    Currency GetKCJJCHJ() override { return Part().Total(); }
    Currency GetQTJE() override { return Part().JCFY + Part().QT + Part().ZYCB; }
    std::string GetItemKey() override;
    int Verify(const std::string& rowId) override;
    void ClearData() override;
    void Assign(IBusinessObject* source) override;
    void Calc(const std::string& params) override;

    IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() override { return PartIntf(); }
    Currency GetFY() override { return FFY; }
    void SetFY(Currency v) override { FFY = v; }
    Currency GetJCFY() override { return FJCFY; }
    void SetJCFY(Currency v) override { FJCFY = v; }

    // Insurance agents, securities brokers and other continuous labour.
    bool IsContinuousLabourItem();

private:
    Currency FFY, FJCFY;
};

class TARU_YKYJ_TaxItemGCSD : public TARU_YKYJ_TaxItemWithQTKC, public virtual IARU_YKYJ_TaxItemGCSD {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemGCSD, TARU_YKYJ_TaxItemWithQTKC)
public:
    TARU_YKYJ_TaxItemGCSD() : TARU_YKYJ_TaxItemWithQTKC(true) {}
    KV_INTERFACES(TARU_YKYJ_TaxItemWithQTKC, IARU_YKYJ_TaxItemGCSD)
    Currency GetKCJJCHJ() override { return Part().Total(); }
    Currency GetQTJE() override { return Part().JCFY + Part().QT; }
    std::string GetItemKey() override;
    int Verify(const std::string& rowId) override;
    void ClearData() override;
    void Assign(IBusinessObject* source) override;
    void Calc(const std::string& params) override;

    IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() override { return PartIntf(); }
    Currency GetFY() override { return FFY; }
    void SetFY(Currency v) override { FFY = v; }
    Currency GetDefaultMSSD() override;

private:
    Currency FFY;
};

class TARU_YKYJ_TaxItemTXQSYFSD : public TARU_YKYJ_TaxItemWithQTKC, public virtual IARU_YKYJ_TaxItemTXQSYFSD {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemTXQSYFSD, TARU_YKYJ_TaxItemWithQTKC)
public:
    TARU_YKYJ_TaxItemTXQSYFSD() : TARU_YKYJ_TaxItemWithQTKC(true) {}
    KV_INTERFACES(TARU_YKYJ_TaxItemWithQTKC, IARU_YKYJ_TaxItemTXQSYFSD)
    Currency GetKCJJCHJ() override { return Part().Total(); }
    Currency GetQTJE() override { return Part().JCFY + Part().QT; }
    std::string GetItemKey() override;
    int Verify(const std::string& rowId) override;
    void ClearData() override;
    void Assign(IBusinessObject* source) override;
    void Calc(const std::string& params) override;

    IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() override { return PartIntf(); }
    Currency GetFY() override { return FFY; }
    void SetFY(Currency v) override { FFY = v; }

private:
    Currency FFY;
};

// ===== Annual bonus, annuity, equity incentive ===================================

class TARU_YKYJ_TaxItemQNJ : public TARU_YKYJ_TaxItemWithQTKC, public virtual IARU_YKYJ_TaxItemQNJ {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemQNJ, TARU_YKYJ_TaxItemWithQTKC)
public:
    KV_INTERFACES(TARU_YKYJ_TaxItemWithQTKC, IARU_YKYJ_TaxItemQNJ)
    Currency GetKCJJCHJ() override { return Part().Total(); }
    Currency GetQTJE() override { return Part().JCFY + Part().QT; }
    int Verify(const std::string& rowId) override;
    void ClearData() override;
    void Assign(IBusinessObject* source) override;
    void Calc(const std::string& params) override;

    IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() override { return PartIntf(); }
    Currency GetDYGZ() override { return FDYGZ; }
    Currency GetDYGZJCFY() override { return FDYGZJCFY; }
    Currency GetYGZXJSDYJCFYECE() override { return FYGZXJSDYJCFYECE; }
    void SetDYGZ(Currency v) override { FDYGZ = v; }
    void SetDYGZJCFY(Currency v) override { FDYGZJCFY = v; }
    void SetYGZXJSDYJCFYECE(Currency v) override { FYGZXJSDYJCFYECE = v; }
    int CheckGzxjExist(std::string& msg) override;
    int CheckQnjExist(std::string& msg) override;

private:
    Currency FDYGZ, FDYGZJCFY, FYGZXJSDYJCFYECE;
};

class TARU_YKYJ_TaxItemNJLQ : public TARU_YKYJ_TaxItemWithQTKC, public virtual IARU_YKYJ_TaxItemNJLQ {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemNJLQ, TARU_YKYJ_TaxItemWithQTKC)
public:
    KV_INTERFACES(TARU_YKYJ_TaxItemWithQTKC, IARU_YKYJ_TaxItemNJLQ)
    Currency GetKCJJCHJ() override { return Part().Total(); }
    Currency GetQTJE() override { return Part().QT; }
    int Verify(const std::string& rowId) override;
    void Assign(IBusinessObject* source) override;
    void Calc(const std::string& params) override;

    Currency GetYWSJFE() override { return FYWSJFE; }
    Currency GetQBJFE() override { return FQBJFE; }
    int32_t GetFTYFS() override { return FFTYFS; }
    int32_t GetSFYCXLQ() override { return FSFYCXLQ; }
    IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() override { return PartIntf(); }
    void SetYWSJFE(Currency v) override { FYWSJFE = v; }
    void SetQBJFE(Currency v) override { FQBJFE = v; }
    void SetFTYFS(int32_t v) override { FFTYFS = v; }
    void SetSFYCXLQ(int32_t v) override { FSFYCXLQ = v; }
    std::string GetLQFS() override { return FLQFS; }
    std::string GetLQYY() override { return FLQYY; }
    void SetLQFS(const std::string& v) override { FLQFS = v; }
    void SetLQYY(const std::string& v) override { FLQYY = v; }

private:
    Currency FYWSJFE, FQBJFE;
    int32_t FFTYFS = 0, FSFYCXLQ = -1;
    std::string FLQFS, FLQYY;
};

class TARU_YKYJ_TaxItemGQJL : public TARU_YKYJ_TaxItem, public virtual IARU_YKYJ_TaxItemGQJL {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemGQJL, TARU_YKYJ_TaxItem)
public:
    KV_INTERFACES(TARU_YKYJ_TaxItem, IARU_YKYJ_TaxItemGQJL)
    int Verify(const std::string& rowId) override;
    void Calc(const std::string& params) override;

    Currency GetLJSRE() override { return FLJSRE; }
    void SetLJSRE(Currency v) override { FLJSRE = v; }
    Currency GetQT() override { return FQT; }
    void SetQT(Currency v) override { FQT = v; }
    void LoadPreMonthLJSRE() override;
    std::string GetSYGS() override { return PackedText(kSYGSText); }
    void SetSYGS(const std::string& v) override { SetPackedText(kSYGSText, v); }
    KV_WORK_DAYS_ACCESSORS()
    void LoadPreMonthYKJSE() override;

private:
    Currency FLJSRE, FQT;
};

// ===== The other kinds ================================================================

class TARU_YKYJ_TaxItemJCLDHTYCXBC : public TARU_YKYJ_TaxItemWithQTKC,
                                     public virtual IARU_YKYJ_TaxItemJCLDHTYCXBC {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemJCLDHTYCXBC, TARU_YKYJ_TaxItemWithQTKC)
public:
    TARU_YKYJ_TaxItemJCLDHTYCXBC() : TARU_YKYJ_TaxItemWithQTKC(true) {}
    KV_INTERFACES(TARU_YKYJ_TaxItemWithQTKC, IARU_YKYJ_TaxItemJCLDHTYCXBC)
    Currency GetKCJJCHJ() override { return Part().Total(); }
    Currency GetQTJE() override { return Part().QT; }
    int Verify(const std::string& rowId) override;
    void ClearData() override;
    void Assign(IBusinessObject* source) override;
    void Calc(const std::string& params) override;
    IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() override { return PartIntf(); }
    Currency CalcMSSD() override;
};

class TARU_YKYJ_TaxItemTQTX : public TARU_YKYJ_TaxItemWithQTKC, public virtual IARU_YKYJ_TaxItemTQTX {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemTQTX, TARU_YKYJ_TaxItemWithQTKC)
public:
    TARU_YKYJ_TaxItemTQTX();
    KV_INTERFACES(TARU_YKYJ_TaxItemWithQTKC, IARU_YKYJ_TaxItemTQTX)
    int Verify(const std::string& rowId) override;
    void Assign(IBusinessObject* source) override;
    void Calc(const std::string& params) override;

    Currency GetNJJCFY() override { return FNJJCFY; }
    int32_t GetYearNum() override { return FYearNum; }
    Currency GetJCFY() override { return FJCFY; }
    IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() override { return PartIntf(); }
    void SetNJJCFY(Currency v) override { FNJJCFY = v; }
    void SetYearNum(int32_t v) override { FYearNum = v; }
    void SetJCFY(Currency v) override { FJCFY = v; }

private:
    Currency FNJJCFY;
    int32_t FYearNum = 0;
    Currency FJCFY;
};

class TARU_YKYJ_TaxItemYQFZRSR : public TARU_YKYJ_TaxItemWithQTKC, public virtual IARU_YKYJ_TaxItemYQFZRSR {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemYQFZRSR, TARU_YKYJ_TaxItemWithQTKC)
public:
    TARU_YKYJ_TaxItemYQFZRSR() : TARU_YKYJ_TaxItemWithQTKC(true) {}
    KV_INTERFACES(TARU_YKYJ_TaxItemWithQTKC, IARU_YKYJ_TaxItemYQFZRSR)
    Currency GetKCJJCHJ() override { return Part().Total(); }
    Currency GetQTJE() override { return Part().QT; }
    int Verify(const std::string& rowId) override;
    void ClearData() override;
    void Assign(IBusinessObject* source) override;
    void Calc(const std::string&) override {}
    IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() override { return PartIntf(); }
};

class TARU_YKYJ_TaxItemDWDJXZGSF : public TARU_YKYJ_TaxItemWithQTKC, public virtual IARU_YKYJ_TaxItemDWDJXZGSF {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemDWDJXZGSF, TARU_YKYJ_TaxItemWithQTKC)
public:
    KV_INTERFACES(TARU_YKYJ_TaxItemWithQTKC, IARU_YKYJ_TaxItemDWDJXZGSF)
    Currency GetKCJJCHJ() override { return Part().Total(); }
    Currency GetQTJE() override { return Part().QT; }
    int Verify(const std::string& rowId) override;
    void ClearData() override;
    void Assign(IBusinessObject* source) override;
    void Calc(const std::string&) override {}
    IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() override { return PartIntf(); }
};

class TARU_YKYJ_TaxItemNTBC : public TARU_YKYJ_TaxItemWithQTKC, public virtual IARU_YKYJ_TaxItemNTBC {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemNTBC, TARU_YKYJ_TaxItemWithQTKC)
public:
    TARU_YKYJ_TaxItemNTBC();
    KV_INTERFACES(TARU_YKYJ_TaxItemWithQTKC, IARU_YKYJ_TaxItemNTBC)
    Currency GetKCJJCHJ() override { return Part().Total(); }
    Currency GetQTJE() override { return Part().QT; }
    int Verify(const std::string& rowId) override;
    void ClearData() override;
    void Assign(IBusinessObject* source) override;
    void Calc(const std::string&) override {}

    IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() override { return PartIntf(); }
    int32_t GetFTYFS() override { return FFTYFS; }
    Currency GetFTYSRE() override;
    void SetFTYFS(int32_t v) override { FFTYFS = v; }
    void SetFTYSRE(Currency) override {}

private:
    int32_t FFTYFS = 0;
};

class TARU_YKYJ_TaxItemSSDYXSYYLJ : public TARU_YKYJ_TaxItemWithQTKC, public virtual IARU_YKYJ_TaxItemSSDYXSYYLJ {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemSSDYXSYYLJ, TARU_YKYJ_TaxItemWithQTKC)
public:
    KV_INTERFACES(TARU_YKYJ_TaxItemWithQTKC, IARU_YKYJ_TaxItemSSDYXSYYLJ)
    Currency GetKCJJCHJ() override { return Part().Total(); }
    Currency GetQTJE() override { return Part().QT; }
    int Verify(const std::string& rowId) override;
    void ClearData() override;
    void Assign(IBusinessObject* source) override;
    void Calc(const std::string& params) override;
    Currency CalcMSSD() override;
    IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() override { return PartIntf(); }
};

// ===== The list =========================================================================

class TARU_YKYJ_TaxItems : public TKeyedTaxItems<IARU_YKYJ_TaxItem, IARU_YKYJ_TaxItems> {
public:
    TARU_YKYJ_TaxItems() : TKeyedTaxItems("TTaxItems") {}

    IPtr<IARU_YKYJ_TaxItem> GetTaxItem(int index) override { return DoGetTaxItem(index); }
    int PeekTaxItems(int from, int count, IARU_YKYJ_TaxItem** out) override;
    std::string GetText() override { return FText; }
    void SetTaxItem(int index, IARU_YKYJ_TaxItem* item) override { DoSetTaxItem(index, item); }
    void SetText(const std::string& value) override { FText = value; }
    int IndexOf(IARU_YKYJ_TaxItem* item) override { return DoIndexOf(item); }
    int IndexOfKey(const std::string& key) override { return DoIndexOfKey(key); }
    int IndexOfNSRID(const std::string& nsrid) override { return DoIndexOfNSRID(nsrid); }
    int IndexOfSDXM(const std::string& sdxm, int nth) override { return DoIndexOfSDXM(sdxm, nth); }
    int IndexOfNSRIDAndSDXM(const std::string& nsrid, const std::string& sdxm, int nth) override {
        return DoIndexOfNSRIDAndSDXM(nsrid, sdxm, nth);
    }
    int AddTaxItem(IARU_YKYJ_TaxItem* item) override { return DoAddTaxItem(item); }
    void InsertTaxItem(int index, IARU_YKYJ_TaxItem* item) override { DoInsertTaxItem(index, item); }
    int Remove(IARU_YKYJ_TaxItem* item) override { return DoRemove(item); }
    int SortBy(const std::string& first, const std::string& second, bool firstAscending, bool) override {
        return DoSortBy(first, second, firstAscending);
    }
    // Off: the records' keys are not filed, a key or person is not found.
    void SetIndexed(bool value) { indexed_ = value; }

protected:
    std::string KeyOf(IARU_YKYJ_TaxItem& item) override { return item.GetItemKey(); }

private:
    std::string FText;
};

IPtr<TARU_YKYJ_TaxItems> NewTaxItemList();

}  // namespace kv
