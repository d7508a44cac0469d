// The income row of the classified-income return (one income item of one
// person, or of one of the three group pseudo-persons, in one month), the
// interfaces of its four income kinds, the row lists and the texts of the
// holding period, and what a run of many rows' calculations fetches once.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "f_CommonIntf.h"
#include "f_DBIntf.h"
#include "f_JSGSItemTaxIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// The row's values that are read and written as they are stored:
// X(type, name), in the order of the readers.
#define KV_FLSD_PLAIN_FIELDS(X) \
    X(int32_t, KJYWRID)         \
    X(std::string, WYID)        \
    X(TDate, QSRQ)              \
    X(TDate, ZZRQ)              \
    X(std::string, SDXM)        \
    X(std::string, SDYF)        \
    X(std::string, KJYF)        \
    X(int32_t, SJLY)            \
    X(Currency, SRE)            \
    X(Currency, SREHS)          \
    X(Currency, MSSD)           \
    X(Currency, SJJZE)          \
    X(int32_t, JZLX)            \
    X(Currency, ZYKCJZE)        \
    X(Currency, ZYKCJZE_SX)     \
    X(Currency, KCJJCXMHJ)      \
    X(Currency, YNSSDE)         \
    X(Currency, SL)             \
    X(Currency, YNSE)           \
    X(Currency, JMSE)           \
    X(Currency, YINGKJSE)       \
    X(Currency, YKJSE)          \
    X(Currency, YBTSE)          \
    X(Currency, ExtraAmount)    \
    X(std::string, BZ)          \
    X(bool, CanSelectSl)        \
    X(std::string, Tag)         \
    X(Currency, SQKCXMHJ)       \
    X(Currency, MSXMHJ)         \
    X(Currency, QT)             \
    X(Currency, QTHJ)           \
    X(std::string, ErrorMsg)    \
    X(std::string, ExcelContent)

struct ISDXMCodeDict;
struct IJSGSCodeDict;
struct IKjywrInfo;
struct ISysConfig;

// What the calculations and checks of many rows share instead of fetching
// for every row: the income-item and formula dictionaries, the withholding
// agent and the system settings, each fetched at its first use and held
// while the run lives (a dictionary reloaded meanwhile is not seen: make a
// run for one operation only). Nil where it cannot be had; a row then fails
// as it does alone. Made by the income manager (NewCalcRun); read by the
// rows of the module that made it, on one thread.
// The codes of the income items the rows' rules name, as the item
// dictionary's getters of the same names give them.
struct TFLSDItemCodes {
    std::string DM0701, DM0702, DM0708, DM0709, DM0801, DM0899, DM0904, DM0905, DM1001, DM1008;
};

struct IARU_FLSD_CalcRun : virtual IInterface {
    KV_DECLARE_IID("{6FFC6352-FBBA-4295-B912-6799FB44677A}");
    virtual ISDXMCodeDict* GetItemDict() = 0;
    virtual IJSGSCodeDict* GetFormulaDict() = 0;
    virtual IKjywrInfo* GetAgent() = 0;
    virtual ISysConfig* GetSysConfig() = 0;
    // An income item's code as the item dictionary's getter gives it (one of
    // its GetDM...), asked of the dictionary once a run and held while the
    // run lives; nil where the dictionary cannot be had.
    virtual const std::string* GetItemCode(std::string (ISDXMCodeDict::*getter)()) = 0;
    // The rules' codes, asked of the dictionary together at the first ask
    // and held while the run lives (GetItemCode gives the same places);
    // nil where the dictionary cannot be had.
    virtual const TFLSDItemCodes* GetItemCodes() = 0;
    // An income item's tax in a month (yyyymm) as the formula dictionary
    // resolves it, asked once a run for each item and month and held while
    // the run lives; nil where the dictionary offers none or the month is
    // empty: the row then asks the dictionary itself.
    virtual IJSGSItemTax* GetItemTax(const std::string& itemCode, const std::string& month) = 0;
};

struct IARU_FLSD_TaxItem : virtual IBusinessObject {
    KV_DECLARE_IID("{657CBAED-9DA1-4174-87F7-DF62C9184EA8}");
    // The reason of the row's last failed calculation or check.
    virtual IPtr<IErrorInfo> GetLastError() = 0;

#define KV_FLSD_DECLARE_FIELD(T, N) \
    virtual T Get##N() = 0;         \
    virtual void Set##N(const T& v) = 0;
    KV_FLSD_PLAIN_FIELDS(KV_FLSD_DECLARE_FIELD)
#undef KV_FLSD_DECLARE_FIELD

    // Asks the staff loader once when no staff record is attached; nil when none.
    virtual IPtr<INsrItem> GetNsr() = 0;
    // Attaches the staff record; nil also lets the loader be asked again.
    virtual void SetNsr(INsrItem* v) = 0;
    virtual TGetNsrProc GetOnGetNsr() = 0;
    virtual void SetOnGetNsr(TGetNsrProc v) = 0;
    // The person readers give the attached staff record's value when there is one.
    virtual std::string GetNSRID() = 0;
    virtual std::string GetGH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetGJ() = 0;
    // A different id drops an attached staff record of another person.
    virtual void SetNSRID(const std::string& v) = 0;
    // The row's own fields; the attached staff record stays.
    virtual void SetGH(const std::string& v) = 0;
    virtual void SetXM(const std::string& v) = 0;
    virtual void SetZZLX(const std::string& v) = 0;
    virtual void SetZZHM(const std::string& v) = 0;
    virtual void SetGJ(const std::string& v) = 0;

    // 0 no finding, 1 hints only, -1 an error. The findings join ErrorMsg
    // (the kinds empty it first); fieldName ends as the last property found;
    // "EXCEL_ROW" of params names the sheet row of the findings.
    virtual int Verify(std::string& fieldName, const std::string& params) = 0;
    // The kind's calculation: 0, or -1 with the reason in GetLastError.
    virtual int CalcTax(const std::string& options) = 0;
    // Brings the inputs that depend on one another in line: 0.
    virtual int AdjustDependentFields() = 0;
    // The rate choices, "0.00" texts separated by CR LF, and the default's
    // position; both stay as they were where the kind offers no choice.
    virtual int GetSLList(std::string& rates, int& defaultIndex) = 0;
    // Back to an empty calculation; the row's identity, person and period stay.
    virtual void ResetValues() = 0;

    virtual void ClearTag() = 0;
    virtual void SetTagValue(const std::string& key, const std::string& value) = 0;
    virtual std::string GetTagValue(const std::string& key) = 0;
    virtual bool TagValueExists(const std::string& key) = 0;
    virtual void DeleteTagValue(const std::string& key) = 0;
    // The WYID.
    virtual std::string GetUniqueID() = 0;
    // A finding of one property: an error takes over the text of the
    // property's earlier finding, a hint is added only when there is none.
    virtual void AddVerifyInfo(const std::string& propName, const std::string& msg, bool isHint,
                               const std::string& rowId) = 0;
    // The text of the first finding; empty when there is none.
    virtual std::string GetFirstErrorMsg() = 0;
    // CalcTax and Verify within a run of many rows (nil: fetched for this
    // row alone, as CalcTax and Verify do).
    virtual int CalcTaxIn(IARU_FLSD_CalcRun* run) = 0;
    virtual int VerifyIn(IARU_FLSD_CalcRun* run, std::string& fieldName, const std::string& params) = 0;
};

// Interest, dividends and bonuses.
struct IARU_FLSD_TaxItemLGH : virtual IARU_FLSD_TaxItem {
    KV_DECLARE_IID("{866E850D-05F3-4F0D-B843-28DC93B34425}");
    // Months the shares were held: 0 not given, 13 more than twelve.
    virtual int32_t GetCGYFS() = 0;
    // Halved where the setting of rural credit cooperatives is on.
    virtual bool GetNCXYS() = 0;
    virtual void SetCGYFS(int32_t v) = 0;
    virtual void SetNCXYS(bool v) = 0;
    // "－请选择－", "1个月" … "12个月", "12个月以上", CR LF between; default 0.
    virtual int GetCGYFSList(std::string& list, int& defaultIndex) = 0;
    virtual int32_t TextToCGYFS(const std::string& text) = 0;
    virtual std::string CGYFSToText(int32_t months) = 0;
    // The share of the income taxed, in percent.
    virtual Currency GetJJBL() = 0;
    virtual void SetJJBL(const Currency& v) = 0;
    // "0", "50", "100"; default 2.
    virtual int GetJJBLList(std::string& list, int& defaultIndex) = 0;
};

// Property lease.
struct IARU_FLSD_TaxItemCCZL : virtual IARU_FLSD_TaxItem {
    KV_DECLARE_IID("{88EB0CAB-6376-4781-85EF-988C10502B87}");
    // Taxes and fees allowed as a deduction.
    virtual Currency GetYXKCSF() = 0;
    // The expense deduction the calculation sets: 800 or a fifth.
    virtual Currency GetJCFY() = 0;
    virtual void SetYXKCSF(const Currency& v) = 0;
    virtual void SetJCFY(const Currency& v) = 0;
};

// Property transfer.
struct IARU_FLSD_TaxItemCCZRSD : virtual IARU_FLSD_TaxItem {
    KV_DECLARE_IID("{3E2FE4B7-651B-4EE7-BF71-CD1A5387F101}");
    virtual Currency GetYXKCSF() = 0;
    // The original value of the property.
    virtual Currency GetCCYZ() = 0;
    // Whether proof of the original value is given: 1 yes, 0 no.
    virtual int32_t GetSFTGCCYZPZ() = 0;
    // The investment offset of an equity transfer.
    virtual Currency GetTZDK() = 0;
    virtual void SetYXKCSF(const Currency& v) = 0;
    virtual void SetCCYZ(const Currency& v) = 0;
    virtual void SetSFTGCCYZPZ(int32_t v) = 0;
    virtual void SetTZDK(const Currency& v) = 0;
};

// Incidental income.
struct IARU_FLSD_TaxItemORSD : virtual IARU_FLSD_TaxItem {
    KV_DECLARE_IID("{20117B7A-3930-4131-8396-95186DA08528}");
};

// ===== Row lists ======================================================================

// The rows in order with indexes by WYID and person (letter case ignored)
// and the totals of SREHS and YBTSE, brought up to date lazily after an edit
// other than an append.
struct IARU_FLSD_TaxItems : virtual IItems {
    KV_DECLARE_IID("{A1E3D0FE-7C99-4357-AEA4-5218CBB2F926}");
    virtual bool SupportsTaxItems() = 0;
    // nil outside the list.
    virtual IPtr<IARU_FLSD_TaxItem> GetTaxItem(int index) = 0;
    // The records from index from on, as many as count and the list allow,
    // as the list holds them, without a reference of their own: valid until
    // the list next changes. Empty for a from outside the list. A list over
    // a query makes them first; a row it cannot make ends the range there.
    virtual std::span<IARU_FLSD_TaxItem* const> TaxItemRange(int from, int count) = 0;
    virtual Currency GetTotalSRE() = 0;
    virtual Currency GetTotalYBTSE() = 0;
    virtual std::string GetTableName() = 0;
    // Replaces the row; the entry's key, the indexes and the totals stay.
    virtual void SetTaxItem(int index, IARU_FLSD_TaxItem* item) = 0;
    // Whether the list keeps the indexes and totals; refused while the list
    // holds rows.
    virtual bool TrySetIsUnique(bool value, std::string& failure) = 0;
    virtual void SetTableName(const std::string& name) = 0;
    virtual TItems* GetListObject() = 0;
    // The position of that very row; -1.
    virtual int IndexOfItem(IARU_FLSD_TaxItem* item) = 0;
    // The row filed last under the id; -1 (always, where no indexes are kept).
    virtual int IndexOfWYID(const std::string& wyid) = 0;
    virtual int IndexOfNSRID(const std::string& nsrid) = 0;
    // The nth (from 0) row of the income item, letter case ignored; -1.
    virtual int IndexOfSDXM(const std::string& sdxm, int nth) = 0;
    virtual int IndexOfNSRIDAndSDXM(const std::string& nsrid, const std::string& sdxm, int nth) = 0;
    virtual int AddTaxItem(IARU_FLSD_TaxItem* item) = 0;
    // Nothing is inserted where a row of the same WYID is in a keyed list.
    virtual void InsertTaxItem(int index, IARU_FLSD_TaxItem* item) = 0;
    // The position the row had; -1.
    virtual int RemoveTaxItem(IARU_FLSD_TaxItem* item) = 0;
    // Sorts by the first property; the second only has to exist. 0, or -1
    // with nothing sorted.
    virtual int SortBy(const std::string& prop1, const std::string& prop2, bool ascending, bool ascending2) = 0;

    // Raises the refusal in the caller's module.
    void SetIsUnique(bool value) {
        std::string failure;
        if (!TrySetIsUnique(value, failure)) throw Exception(failure);
    }
};

// Makes the row of a stored record of the income item: 0 with the row, any
// other value with the reason in errorText.
struct TFLSDNewTaxItemEvent {
    int (*Code)(void* self, IPtr<IARU_FLSD_TaxItem>& item, const std::string& sdxm, std::string& errorText,
                bool updateNsr, const std::string& nsrid) = nullptr;
    void* Self = nullptr;

    explicit operator bool() const { return Code != nullptr; }
    friend bool operator==(const TFLSDNewTaxItemEvent&, const TFLSDNewTaxItemEvent&) = default;
};

// The list over an open query: counts the query's rows at once and makes
// rows only as far as they are asked for, a step of rows at a time.
struct IARU_FLSD_QueryTaxItems : virtual IARU_FLSD_TaxItems {
    KV_DECLARE_IID("{368A35BA-5FA6-4E4C-BBB2-CFC67A9F3573}");
    virtual int GetFetchCount() = 0;
    virtual IPtr<IDBQuery> GetDataSet() = 0;
    virtual TFLSDNewTaxItemEvent GetOnNewTaxItem() = 0;
    virtual void SetFetchCount(int count) = 0;
    // Needs the column map of an AttachDataSet.
    virtual void SetDataSet(IDBQuery* dataSet) = 0;
    virtual void SetOnNewTaxItem(const TFLSDNewTaxItemEvent& handler) = 0;
    // Binds an open query; its columns go to the properties of the same
    // field name in the list's columns, by position in props (the row
    // class's table, meaningful only inside the module that made the rows)
    // or, without it, by name. The totals are then the ones SetTotals gives.
    virtual void AttachDataSet(IDBQuery* dataSet, const TPropTable* props) = 0;
    // As AttachDataSet, with the query's rows counted by the caller (one
    // COUNT over the same condition), so that the query is not stepped
    // through twice.
    virtual void AttachCountedDataSet(IDBQuery* dataSet, const TPropTable* props, int rowCount) = 0;
    virtual void SetTotals(const Currency& totalSRE, const Currency& totalYBTSE) = 0;
    // Why the last row could not be made; empty when it could.
    virtual std::string GetFetchError() = 0;
};

// ===== Holding period texts =============================================================

// "12个月以上" is 13; "n个月" or a number is n, clamped to 0..13; no number is 0.
int TextToCGYFS(const std::string& text);
// Empty for 0 or less, "12个月以上" above 12, else "n个月".
std::string CGYFSToText(int months);

}  // namespace kv
