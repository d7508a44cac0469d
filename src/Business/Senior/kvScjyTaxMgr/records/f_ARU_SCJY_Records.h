// What the engine's records and managers share: records whose published
// properties are the table columns, typed lists of them, and the storage
// steps of the managers (queries by the current agent, period and kind,
// statements, transactions).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_ARU_SCJY_TaxCommonIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_DBIntf.h"
#include "f_ExactObject.h"
#include "f_UIIntf.h"

namespace kv::scjy {

// A list of records of one interface.
template <class ListIntf, class ItemIntf, class ItemClass>
class TScjyItems : public TItems, public virtual ListIntf {
public:
    KV_INTERFACES(TItems, ListIntf)

    IPtr<ItemIntf> ItemAt(int index) { return Supports<ItemIntf>(GetItem(index)); }
    void PutItem(int index, ItemIntf* item) { SetItem(index, item); }
    // Copies of the source's rows replace the list's.
    void AssignRows(ListIntf* source) {
        Clear();
        if (!source) return;
        for (int i = 0; i < source->GetCount(); ++i) {
            IPtr<IBusinessObject> row = Supports<IBusinessObject>(source->GetItem(i));
            if (!row) continue;
            IPtr<ItemClass> copy = New<ItemClass>();
            copy->AssignFrom(row.get());
            Add(static_cast<ItemIntf*>(copy.get()));
        }
    }
    // The bytes of a record a loop reads: the class says when it is not all.
    static long ReadBytes() {
        if constexpr (requires { ItemClass::HotBytes(); }) return ItemClass::HotBytes();
        else return long(sizeof(ItemClass));
    }
    // Each entry in order as the list's interface of records (nil for an
    // entry that is none), the records of the list's own class as that class
    // without a counted reference (its calls need not reach the interfaces'
    // tables, laid out at the object's end): a return's tax walks 100,000 of
    // them. fn takes either; it must not change the list.
    template <class Fn>
    void EachItem(Fn fn) {
        // A record eight ahead is fetched, the bytes it reads (an entry is
        // its record's IInterface, which starts the object); four ahead, once it is
        // there, the parts it owns, where it tells them.
        constexpr int kAhead = 8, kPartsAhead = 4;
        const long read = ReadBytes();
        for (int i = 0; i < List().Count(); ++i) {
            if (i + kAhead < List().Count()) PrefetchAfter(List().Get(i + kAhead), read);
            if constexpr (requires(ItemClass& c) { c.Parts().Prefetch(); })
                if (i + kPartsAhead < List().Count())
                    if (ItemClass* next = ExactObject<ItemClass>(List().Get(i + kPartsAhead))) next->Parts().Prefetch();
            IInterface* entry = List().Get(i);
            if (ItemClass* own = ExactObject<ItemClass>(entry)) {
                fn(own);
            } else {
                IPtr<ItemIntf> other = Supports<ItemIntf>(entry);
                fn(other.get());
            }
        }
    }
    template <class Getter>
    Currency Total(Getter get) {
        Currency sum;
        for (int i = 0; i < GetCount(); ++i)
            if (IPtr<ItemIntf> row = ItemAt(i)) sum += get(*row);
        return sum;
    }
};

// The tables of the schedules the investors own, shared by both returns.
inline constexpr const char* kReliefTable = "ARU_SCJY_JMSXB";
inline constexpr const char* kHealthTable = "ARU_SCJY_SYJKBXMXB";
inline constexpr const char* kPensionTable = "ARU_SCJY_SYYLBXMXB";
inline constexpr const char* kTreatyTable = "ARU_SCJY_SSXDSXB";
// The BBLB of a table without that column.
inline constexpr int kNoBBLB = 0;

using i128 = __int128;
// num / den in raw units (1/10000), rounded half away from zero to the
// decimals: exact, so a product is rounded once. Always inline: a return's
// tax takes two or three for each investor, its divisors constants.
[[gnu::always_inline]] inline Currency Ratio(i128 num, i128 den, int decimals) {
    if (den == 0) return Currency();
    // The raw units of one unit of the last decimal kept.
    static constexpr int64_t kSteps[] = {10000, 1000, 100, 10, 1};
    i128 step = 1;
    if (decimals >= 0 && decimals <= 4) step = kSteps[decimals];
    else for (int d = decimals; d < 4; ++d) step *= 10;
    const i128 unit = den * step;
    return Currency::FromRaw(int64_t(DivRoundHalfAway(num, unit) * step));
}

// Every published property equal, texts without regard to letter case and
// amounts by value (their text shows two of the four decimals).
bool SameProps(IBusinessObject& a, IBusinessObject& b);

// One statement's column and value lists, in the order added; money with
// two decimals, FPBL and YSSDL with four.
struct TColumns {
    // Without literals only the names and the bound values are kept: for
    // rows that go through a prepared statement; without namesText the
    // names only as given, for rows after rows whose statement is made once.
    explicit TColumns(bool literals = true, bool namesText = true)
        : literals(literals), namesText(literals || namesText) {}
    bool literals, namesText;
    std::string names, values;
    // Each column's name as it was given: a text that stays, as a literal
    // does (a save gives the same ones row after row).
    std::vector<const char*> columns;
    // Each value as a parameter of the statement with a "?" for it: what
    // the engine stores is what it stores of the written value.
    struct TBound {
        enum { Text, Int, Real } Kind;
        std::string T;
        int64_t I = 0;
        double R = 0;
    };
    std::vector<TBound> bound;
    // Room for that many columns: a save builds the columns of every row.
    void Reserve(size_t count) {
        bound.reserve(count);
        columns.reserve(count);
    }
    // No columns, the room kept: a save fills one for row after row.
    void Clear() {
        names.clear();
        values.clear();
        columns.clear();
        bound.clear();
    }
    // The same columns in the same order.
    bool SameColumns(const std::vector<const char*>& other) const;
    void Add(const char* name, const std::string& sqlValue);
    void Text(const char* name, std::string v) {
        Add(name, literals ? QuotedSQL(v) : std::string());
        bound.push_back({TBound::Text, std::move(v)});
    }
    void Int(const char* name, int32_t v) {
        Add(name, literals ? IntToStr(v) : std::string());
        bound.push_back({TBound::Int, {}, v});
    }
    void Money(const char* name, Currency v, int decimals = 2);
    // "INSERT INTO table (names) VALUES (?, …)".
    std::string InsertWithParameters(const char* table) const;
    void Bind(IDBParamList& params) const;
};
inline void AddColumn(TColumns& c, const char* name, std::string v) { c.Text(name, std::move(v)); }
inline void AddColumn(TColumns& c, const char* name, int32_t v) { c.Int(name, v); }
// Inlined where the name is written, so the name's test is made there.
[[gnu::always_inline]] inline void AddColumn(TColumns& c, const char* name, Currency v) {
    c.Money(name, v, std::string_view(name) == "FPBL" || std::string_view(name) == "YSSDL" ? 4 : 2);
}

// The donations of an investor against their limits: before the tax year
// 2021 the base itself, from 2021 the summary's total and each row's
// limit worked out from the base. The message (after the investor's name)
// of the first excess, caption naming the return's field; empty when none
// or without donation rows. shortLimit writes the total limit without
// trailing zeros, else with two decimals.
std::string CheckDonations(IARU_ZYKCDJZZCSummaryItem* summary, const std::string& SKSSQQ, Currency base,
                           Currency amount, const char* caption, bool shortLimit);

// Takes the reason of a failed service (when it has one); false.
bool CopyError(IErrorInfo* to, IErrorInfo* from);

// The current withholding agent's key; raises when there is none.
int32_t CurrentAgentId();

// "KJYWRID=… AND SKSSQQ=… AND SKSSQZ=… AND BBLB=…" of the current agent.
std::string PeriodFilter(const std::string& skssqq, const std::string& skssqz, int bblb);

// Fills list with one new record per result row, each property set from
// the column of its name (other columns skipped). False when the query
// fails; the reason is logged with the SQL text.
template <class ItemIntf, class ItemClass, class List>
bool LoadRecords(IDBMechanism* db, const std::string& sql, List& list);
bool OpenQuery(IDBMechanism* db, const std::string& sql, IPtr<IDBQuery>& query);
void SetFromRow(IDBQuery* query, IBusinessObject* record);

// Runs one statement; false, the reason logged with the SQL text, on failure.
bool Execute(IDBMechanism* db, const std::string& sql);

// An INSERT of the current agent's KJYWRID and every published property
// of the row, the columns named as the properties: money "%16.2f".
std::string InsertSQL(const char* table, int32_t agent, IBusinessObject& row);
// Inserts every row of the list in one bracket: all or none. 0, or -1 with
// failText in error.
int SaveRows(IDBMechanism* db, IErrorInfo* error, const char* table, IItems* items, const char* failText);
// Deletes one investor's rows of the period and kind: 0, or -1 with failText.
int DeleteRows(IDBMechanism* db, IErrorInfo* error, const char* table, const std::string& skssqq,
               const std::string& skssqz, int bblb, const std::string& nsrid, const char* failText);

// Deletes the rows of the period and kind (kNoBBLB: a table without BBLB)
// of every NSRID listed, a few statements for all: 0, or -1 with failText.
int DeleteRowsOf(IDBMechanism* db, IErrorInfo* error, const char* table, const std::string& skssqq,
                 const std::string& skssqz, int bblb, const std::vector<std::string>& nsrids, const char* failText);

// A failure the user reads: code 1 and the text, logged.
int Fail(IErrorInfo* error, const std::string& text);

// One bracket of the main connection: rolled back unless committed. Inside
// a caller's bracket it is a savepoint, so the caller's rollback undoes it.
class TTransaction {
public:
    explicit TTransaction(IDBMechanism* db);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;
    bool Started() const { return open_; }
    bool Commit();

private:
    IDBMechanism* db_;
    bool open_ = false;
};

// The progress of a long operation on the caller's view (one that shows
// nothing when nil): started with the text, maximum 100, caption "进度";
// the message loop runs after each position; at 100 and finished on every
// way out.
class TProgressPhase {
public:
    TProgressPhase(IProgressView* view, const char* text);
    ~TProgressPhase();
    TProgressPhase(const TProgressPhase&) = delete;
    TProgressPhase& operator=(const TProgressPhase&) = delete;
    void MoveTo(int position);
    void Advance(int by) { MoveTo(position_ + by); }

private:
    IPtr<IProgressView> view_;
    int position_ = 0;
};

template <class ItemIntf, class ItemClass, class List>
bool LoadRecords(IDBMechanism* db, const std::string& sql, List& list) {
    IPtr<IDBQuery> query;
    if (!OpenQuery(db, sql, query)) return false;
    list.Clear();
    for (; !query->Eof(); query->Next()) {
        IPtr<ItemClass> row = New<ItemClass>();
        SetFromRow(query.get(), row.get());
        list.Add(static_cast<ItemIntf*>(row.get()));
    }
    return true;
}

}  // namespace kv::scjy
