// The records of a relief schedule that every return with one keeps alike,
// whatever its own interfaces are called: the line, the summary owning its
// lines, their lists and the summaries' query condition. A return derives
// its classes from these, names the few methods its interfaces call
// otherwise (the staff record, the sums, the fill state, the copies) and
// publishes the columns through PublishLine, PublishSummary and
// PublishCondition.
//
// GetPerson is the interface's getter of the staff record (GetNsr or
// GetNsrItem): the copies take it from their source through it.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_ExactObject.h"
#include "f_KeptPersonTexts.h"
#include "f_ReliefMatters.h"
#include "f_ReliefScheduleRules.h"
#include "f_ReliefWorkbook.h"
#include "f_TaxNsrIntf.h"

namespace kv::relief {

// A field or getter of a base as one of Self, for Self's property builder.
template <class Self, class T, class Base>
T Self::*As(T Base::*field) {
    return field;
}
template <class Self, class T, class Base>
auto AsGetter(T (Base::*getter)() const) -> T (Self::*)() const {
    return getter;
}

// The count of changes a summary's kept sum of its lines could miss: a
// line's amount written, a line list changed, made or gone. Every record
// counts on the count of the module that made it; a summary keeps its sum
// only over a list and lines that count on its own, and only while that
// count stands.
using TLinesCount = std::atomic<uint64_t>;
inline TLinesCount* ModuleLinesCount() {
    static TLinesCount count{1};
    return &count;
}
inline void CountLinesChange(TLinesCount* count) { count->fetch_add(1, std::memory_order_relaxed); }

template <class Intf, IPtr<INsrItem> (Intf::*GetPerson)()>
class TLineRecord : public TBusinessObject, public virtual Intf {
public:
    int32_t GetKJYWRID() override { return FKJYWRID; }
    std::string GetNSRID() override { return FNSRID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetSDXM() override { return FSDXM; }
    std::string GetJMSX() override { return FJMSX; }
    std::string GetJMXZ() override { return FJMXZ; }
    Currency GetJMJE() override { return FJMJE; }
    int32_t GetSJLY() override { return FSJLY; }
    int32_t GetJMFS() override { return FJMFS; }
    std::string GetTag() override { return FTag; }
    void SetTag(const std::string& v) override { FTag = v; }
    void SetSJLY(int32_t v) override { FSJLY = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetNSRID(const std::string& v) override { FNSRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetJMSX(const std::string& v) override {
        FJMSX = v;
        ReadStoredMatter(FJMSX, FJMXZ);
    }
    void SetJMXZ(const std::string& v) override {
        FJMXZ = v;
        ReadStoredMatter(FJMSX, FJMXZ);
    }
    void SetJMJE(Currency v) override { SetLineAmount(v); }
    void SetJMFS(int32_t v) override { FJMFS = v; }
    // The count this line's amount is counted on.
    TLinesCount* Counts() const { return FCount; }
    // The published properties, then the source's staff record.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override {
        if (!TBusinessObject::TryAssignFrom(source, error)) return false;
        if (IPtr<Intf> line = Supports<Intf>(source)) FNsr = (line.get()->*GetPerson)();
        return true;
    }
    // The line of a good sheet row of the agent's month, the row in its tag.
    void SetImported(const TImportRow& row, int32_t agent, const std::string& sdyf, int sheetRow) {
        FKJYWRID = agent;
        FSDXM = row.Item;
        FJMFS = row.Method;
        FSDYF = sdyf;
        FJMSX = row.Matter;
        FJMXZ = row.Nature;
        ReadStoredMatter(FJMSX, FJMXZ);
        SetLineAmount(row.Amount);
        FNsr = row.Person;
        FNSRID = row.Person->GetNSRID();
        FTag = RowTag(sheetRow);
    }

protected:
    // The columns; withPerson also publishes the staff record as "Nsr".
    template <class Self>
    static void PublishLine(TPropBuilder<Self>& p, bool withPerson) {
        using B = TLineRecord;
        p.Prop("KJYWRID", As<Self>(&B::FKJYWRID));
        if (withPerson) p.Prop("Nsr", As<Self>(&B::FNsr));
        p.Prop("NSRID", As<Self>(&B::FNSRID));
        p.Prop("SDYF", As<Self>(&B::FSDYF));
        p.Prop("SDXM", As<Self>(&B::FSDXM));
        p.Prop("JMSX", As<Self>(&B::FJMSX));
        p.Prop("JMXZ", As<Self>(&B::FJMXZ));
        p.Prop("JMJE", AsGetter<Self>(&B::LineAmount), &B::SetLineAmount);
        p.Prop("SJLY", As<Self>(&B::FSJLY));
        p.Prop("JMFS", As<Self>(&B::FJMFS));
        p.Prop("Tag", As<Self>(&B::FTag));
    }

private:
    Currency LineAmount() const { return FJMJE; }
    // Every write of the amount, the property's by name included.
    void SetLineAmount(Currency v) {
        FJMJE = v;
        CountLinesChange(FCount);
    }

    // The amount and its count first, beside the object's own head: a
    // summary reads these of every line when it adds its lines up.
    Currency FJMJE;
    TLinesCount* const FCount = ModuleLinesCount();

protected:
    int32_t FKJYWRID = 0;
    int32_t FSJLY = 0, FJMFS = 0;
    IPtr<INsrItem> FNsr;
    std::string FNSRID, FSDYF, FSDXM, FJMSX, FJMXZ;
    std::string FTag;
};

// The good rows of an import sheet (ReadImportRows) appended to lines as
// new LineImpl lines of the agent's month.
template <class LineImpl, class Line>
void ReadImportLines(IExcelCells& cells, const TImportSheet& sheet, IProgressView& progress, bool percent,
                     std::string& entries, int& read, IItems& lines, int32_t agent, const std::string& sdyf) {
    ReadImportRows(cells, sheet, progress, percent, entries, read, [&](const TImportRow& row, int sheetRow) {
        IPtr<LineImpl> line = New<LineImpl>();
        line->SetImported(row, agent, sdyf, sheetRow);
        lines.Add(static_cast<Line*>(line.get()));
    });
}

// Every change of its entries, its making and its end are counted.
template <class Intf, class Line>
class TLineList : public TItems, public virtual Intf {
public:
    TLineList() { CountLinesChange(FCount); }
    ~TLineList() override { CountLinesChange(FCount); }
    // nil outside the list.
    IPtr<Line> GetJMItem(int index) override { return Supports<Line>(GetItem(index)); }
    void SetJMItem(int index, Line* item) override { SetItem(index, item); }
    void SetItem(int index, IInterface* item) override {
        TItems::SetItem(index, item);
        CountLinesChange(FCount);
    }
    void Clear() override {
        TItems::Clear();
        CountLinesChange(FCount);
    }
    void Delete(int index) override {
        TItems::Delete(index);
        CountLinesChange(FCount);
    }
    void Exchange(int index1, int index2) override {
        TItems::Exchange(index1, index2);
        CountLinesChange(FCount);
    }
    int Add(IInterface* item) override {
        const int index = TItems::Add(item);
        CountLinesChange(FCount);
        return index;
    }
    TLinesCount* Counts() const { return FCount; }
    // Asks for the head of the first line, where its amount and count lie,
    // ahead of AmountTotal.
    void PrefetchFirst() {
        if (List().Count() > 0) PrefetchAfter(List().Get(0), 40);
    }
    // LinesTotal of the list, the lines of the return's class LineImpl
    // read in place without counting references. counted stays true while
    // every line is of that class and counts on count.
    template <class LineImpl>
    Currency AmountTotal(const TLinesCount* count, bool& counted) {
        Currency total;
        for (int i = 0; i < List().Count(); ++i) {
            IInterface* entry = List().Get(i);
            if (LineImpl* own = ExactObject<LineImpl>(entry)) {
                total += own->LineImpl::GetJMJE();
                counted = counted && own->Counts() == count;
            } else {
                counted = false;
                if (IPtr<Line> line = Supports<Line>(entry)) total += line->GetJMJE();
            }
        }
        return total;
    }

private:
    TLinesCount* const FCount = ModuleLinesCount();
};

// What a list's filing condition reads of a summary whose lines' sum is
// kept, kept by the list beside the summary's entry: it stands while the
// entry is the same and the count the sum was kept at stands (the summary's
// amount, its list and its lines all count on it).
struct TSummaryCheck {
    const IInterface* Entry = nullptr;
    // The summary's kept count, twice, plus one when it had no line.
    uint64_t Kept = 0;
    Currency Total, SummaryAmount;

    bool Stands(const IInterface* entry, uint64_t now) const { return Entry == entry && Kept >> 1 == now; }
    // The summary's fill state as the check found it.
    int32_t State() const {
        if ((Kept & 1) != 0) return kNotFilled;
        return SummaryAmount == Total ? kFilled : kPartial;
    }
    // The summary's state added to tally, without a branch on it.
    void AddTo(TStateTally& tally) const {
        const bool empty = (Kept & 1) != 0;
        tally.NotFilled += empty;
        tally.Filled += !empty & (SummaryAmount == Total);
    }
};

// LinesImpl and LineImpl: the return's classes of the list and the line,
// made for a summary's own list and for the copies of lines.
template <class Intf, IPtr<INsrItem> (Intf::*GetPerson)(), class Lines, class Line, class LinesImpl, class LineImpl>
class TSummaryRecord : public TBusinessObject, public virtual Intf {
    // The list a summary starts with, made in the summary's own allocation,
    // just before it. It is counted and released as any list; the
    // allocation goes once the summary and it are both gone.
    class TOwnLines final : public LinesImpl {
    public:
        static void operator delete(void* p) { Leave(static_cast<char*>(p) - kBlockHead); }
    };
    // What the summary and its list share: how many of the two are alive,
    // and the allocation they lie in.
    struct TBlock {
        std::atomic<int> Alive{1};
        void* Allocation = nullptr;
    };
    static constexpr size_t kBlockHead = 16;
    static constexpr size_t kCacheLine = 64;
    static_assert(sizeof(TBlock) <= kBlockHead);
    static constexpr size_t SlotBytes() {
        return (sizeof(TOwnLines) + __STDCPP_DEFAULT_NEW_ALIGNMENT__ - 1) / __STDCPP_DEFAULT_NEW_ALIGNMENT__ *
               __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    }
    static void Leave(char* block) {
        TBlock* b = std::launder(reinterpret_cast<TBlock*>(block));
        if (b->Alive.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        void* allocation = b->Allocation;
        b->~TBlock();
        ::operator delete(allocation);
    }
    // The summary operator new placed last on this thread, until its
    // constructor takes it: a summary made otherwise (a derived class whose
    // summary part is not at its start, say) gets a list of its own apart.
    static inline thread_local void* tPlaced = nullptr;

public:
    // The allocation: the shared count, the room for the own list, the
    // summary at the start of a cache line, where all a filing condition
    // reads of it lies while its lines' sum is kept.
    static void* operator new(size_t size) {
        constexpr size_t before = kBlockHead + SlotBytes();
        char* allocation =
            static_cast<char*>(::operator new(before + kCacheLine - __STDCPP_DEFAULT_NEW_ALIGNMENT__ + size));
        const uintptr_t at = (reinterpret_cast<uintptr_t>(allocation) + before + kCacheLine - 1) & ~(kCacheLine - 1);
        char* summary = allocation + (at - reinterpret_cast<uintptr_t>(allocation));
        ::new (summary - before) TBlock{{1}, allocation};
        tPlaced = summary;
        return summary;
    }
    static void operator delete(void* p) {
        if (tPlaced == p) tPlaced = nullptr;
        Leave(static_cast<char*>(p) - SlotBytes() - kBlockHead);
    }

    TSummaryRecord() {
        if (tPlaced != static_cast<void*>(this)) {
            FItems = New<LinesImpl>();
            return;
        }
        tPlaced = nullptr;
        char* slot = Slot();
        TOwnLines* own = ::new (slot) TOwnLines();
        std::launder(reinterpret_cast<TBlock*>(slot - kBlockHead))->Alive.fetch_add(1, std::memory_order_relaxed);
        FItems = IPtr<Lines>::Adopt(own);
        FOwnLines = FItems.get();
    }
    // A summary made later where this one lay is another's: a list's kept
    // texts of its person stand no longer.
    ~TSummaryRecord() override {
        if (FItems) FItems->Clear();
        CountPersonChange();
    }
    int32_t GetKJYWRID() override { return FKJYWRID; }
    std::string GetNSRID() override { return FNSRID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetSDXM() override { return FSDXM; }
    IPtr<Lines> GetJMItems() override { return FItems; }
    int32_t GetJMFS() override { return FJMFS; }
    Currency GetJMJE() override { return FJMJE; }
    void SetJMFS(int32_t v) override { FJMFS = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetNSRID(const std::string& v) override { FNSRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetJMJE(Currency v) override { SetSummaryAmount(v); }
    // nil leaves the summary an empty list of its own.
    void SetJMItems(Lines* items) override {
        FItems = items ? IPtr<Lines>(items) : IPtr<Lines>(New<LinesImpl>());
        CountLinesChange(FCount);
    }
    // The published properties, the staff record, and copies of the lines.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override {
        if (!TBusinessObject::TryAssignFrom(source, error)) return false;
        IPtr<Intf> summary = Supports<Intf>(source);
        if (!summary || summary.get() == static_cast<Intf*>(this)) return true;
        SetPerson((summary.get()->*GetPerson)().get());
        IPtr<Lines> from = summary->GetJMItems();
        // Copies in a list of its own, also when the two shared one.
        if (from.get() == FItems.get()) SetJMItems(nullptr);
        CopyEntries<Line>(*FItems, from.get(), [] { return IPtr<Line>(New<LineImpl>()); });
        return true;
    }
    // The summary a stored line no income row backs falls under: the line's
    // agent, person, month, income item and method, without an amount.
    void SetKeyOf(Line& line, INsrItem* person) {
        FKJYWRID = line.GetKJYWRID();
        SetPerson(person);
        FNSRID = line.GetNSRID();
        FSDYF = line.GetSDYF();
        FSDXM = line.GetSDXM();
        FJMFS = line.GetJMFS();
    }

    // The staff record (nil for none, no reference taken) and the income
    // item, read in place.
    INsrItem* Person() const { return FNsr.get(); }
    const std::string& Item() const { return FSDXM; }
    // Made by this module, as its count of the lines says: its person's
    // writes count on this module's ModulePersonsCount.
    bool MadeHere() const { return FCount == ModuleLinesCount(); }

    // FillState from the kept sum; 0 when none stands.
    int32_t KeptState() const { return SumKept() ? StateOf({(FKept & 1) != 0, FKeptTotal}) : 0; }
    // The kept sum with the amount for a list's check, when the sum stands
    // on count; false otherwise.
    bool TakeCheck(const TLinesCount* count, TSummaryCheck& check) const {
        if (FCount != count || !SumKept()) return false;
        check.Kept = FKept;
        check.Total = FKeptTotal;
        check.SummaryAmount = FJMJE;
        return true;
    }
    // Asks for what FillState reads first when the sum is not kept: the own
    // list's head before the summary and the summary's head.
    static void PrefetchHeadAndList(const void* entry) {
        PrefetchAfter(static_cast<const char*>(entry) - SlotBytes(), long(SlotBytes() + kCacheLine));
    }
    // Asks for the first line ahead of FillState, once the list's head is
    // there, when the sum is not kept.
    void PrefetchFirstLine() const {
        if (SumKept()) return;
        if (LinesImpl* own = ExactLines()) own->PrefetchFirst();
    }
    // Asks for the staff record's interface and the bytes after it, where
    // a staff record keeps its name.
    void PrefetchPerson() const {
        if (FNsr) PrefetchAfter(FNsr.get(), long(kCacheLine + 16));
    }

    // SummaryState of the own lines; a list of the return's class is
    // added up in place and its sum kept (a filing condition asks every
    // summary of a month, and asks again).
    int32_t FillState() const {
        if (const int32_t kept = KeptState()) return kept;
        TLinesSum sum;
        return AddOwnLinesUp(sum) ? StateOf(sum) : SummaryState<Line>(*FItems, FJMJE);
    }

protected:
    Currency LinesTotal() const {
        if (SumKept()) return FKeptTotal;
        TLinesSum sum;
        return AddOwnLinesUp(sum) ? sum.Total : relief::LinesTotal<Line>(*FItems);
    }

    // The columns; withViews also publishes the staff record "Nsr", the
    // lines "JMItems", their total under totalName and the fill state "TXZT".
    template <class Self>
    static void PublishSummary(TPropBuilder<Self>& p, bool withViews, const char* totalName = nullptr) {
        using B = TSummaryRecord;
        p.Prop("KJYWRID", As<Self>(&B::FKJYWRID));
        if (withViews) p.Prop("Nsr", As<Self>(&B::FNsr), &B::SetPersonRef);
        p.Prop("NSRID", As<Self>(&B::FNSRID));
        p.Prop("SDYF", As<Self>(&B::FSDYF));
        p.Prop("SDXM", As<Self>(&B::FSDXM));
        if (withViews) p.Prop("JMItems", As<Self>(&B::FItems));
        p.Prop("JMJE", AsGetter<Self>(&B::SummaryAmount), &B::SetSummaryAmount);
        if (withViews) p.Prop(totalName, AsGetter<Self>(&B::LinesTotal));
        p.Prop("JMFS", As<Self>(&B::FJMFS));
        if (withViews) p.Prop("TXZT", AsGetter<Self>(&B::FillState));
    }

protected:
    // Every write of the staff record: a list's kept texts of it stand no
    // longer.
    void SetPerson(INsrItem* person) {
        FNsr = person;
        CountPersonChange();
    }

private:
    // The property's write by name.
    void SetPersonRef(const IPtr<INsrItem>& person) { SetPerson(person.get()); }

    // Beside the object's own head, in its first cache line, what a search
    // reads (the staff record) and what a filing condition reads (the
    // amount, the count and the kept sum of the lines); the lines follow,
    // read when the sum is not kept.
    IPtr<INsrItem> FNsr;
    Currency FJMJE;
    TLinesCount* const FCount = ModuleLinesCount();
    // The count the lines' sum was kept at, twice, plus one when there was
    // no line; 0 for none kept.
    mutable uint64_t FKept = 0;
    mutable Currency FKeptTotal;
    IPtr<Lines> FItems;
    // The list made in the summary's allocation, nil when it was made apart;
    // compared only, the list being alive while FItems holds it.
    Lines* FOwnLines = nullptr;

protected:
    int32_t FKJYWRID = 0;
    int32_t FJMFS = 0;
    std::string FNSRID, FSDYF, FSDXM;

private:
    struct TLinesSum {
        bool Empty = true;
        Currency Total;
    };

    bool SumKept() const { return FKept >> 1 == FCount->load(std::memory_order_relaxed); }
    Currency SummaryAmount() const { return FJMJE; }
    // Every write of the amount, the property's by name included: a list's
    // check keeps it.
    void SetSummaryAmount(Currency v) {
        FJMJE = v;
        CountLinesChange(FCount);
    }
    int32_t StateOf(const TLinesSum& sum) const {
        if (sum.Empty) return kNotFilled;
        return FJMJE == sum.Total ? kFilled : kPartial;
    }
    // The lines added up when the list is of the return's class; the sum is
    // kept when the list and every line count on FCount.
    bool AddOwnLinesUp(TLinesSum& sum) const {
        const uint64_t now = FCount->load(std::memory_order_relaxed);
        LinesImpl* own = ExactLines();
        if (!own) return false;
        bool counted = own->Counts() == FCount;
        sum.Empty = own->LinesImpl::GetCount() == 0;
        sum.Total = own->template AmountTotal<LineImpl>(FCount, counted);
        if (counted) {
            FKeptTotal = sum.Total;
            FKept = now << 1 | uint64_t(sum.Empty);
        }
        return true;
    }
    char* Slot() const { return const_cast<char*>(reinterpret_cast<const char*>(this)) - SlotBytes(); }
    // The list as the return's class when it is, read in place.
    LinesImpl* ExactLines() const {
        if (FOwnLines && FItems.get() == FOwnLines) return std::launder(reinterpret_cast<TOwnLines*>(Slot()));
        return ExactObject<LinesImpl>(FItems.get());
    }
};

template <class Intf, class Line, class Summary, class SummaryImpl>
class TSummaryList : public TItems, public virtual Intf {
public:
    IPtr<Summary> GetSummary(int index) override { return Supports<Summary>(GetItem(index)); }
    void SetSummary(int index, Summary* summary) override { SetItem(index, summary); }
    // Each entry's check goes with it, so that a reordered list's state stands.
    void Exchange(int index1, int index2) override {
        TItems::Exchange(index1, index2);
        const size_t n = FChecks.size();
        if (n == size_t(List().Count()) && size_t(index1) < n && size_t(index2) < n)
            std::swap(FChecks[size_t(index1)], FChecks[size_t(index2)]);
    }
    int GetFilledCount() override { return FilledCount<Summary>(*this); }
    IPtr<Summary> FindSummary(const std::string& nsrid, const std::string& sdxm, int32_t jmfs) override {
        return relief::FindSummary<Summary>(*this, nsrid, sdxm, jmfs);
    }
    // The amounts are read once, in place where the summary is of the
    // return's class, and the entries moved once, each with its check.
    void SortByAmount(bool ascending) override {
        const int n = List().Count();
        std::vector<TAmountAt> keys(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            if (i + kHeadAhead < n) PrefetchAfter(List().Get(i + kHeadAhead), 1);
            keys[size_t(i)] = {AmountOf(List().Get(i)), uint32_t(i)};
        }
        // The position breaks a tie, as a stable sort keeps it.
        if (ascending)
            std::sort(keys.begin(), keys.end(), [](const TAmountAt& a, const TAmountAt& b) {
                return a.Amount != b.Amount ? a.Amount < b.Amount : a.At < b.At;
            });
        else
            std::sort(keys.begin(), keys.end(), [](const TAmountAt& a, const TAmountAt& b) {
                return a.Amount != b.Amount ? b.Amount < a.Amount : a.At < b.At;
            });
        PutInOrder(keys);
    }
    // The summaries that pass filter added to target, in the list's order;
    // the position out of 100 goes to progress as it moves. A search by a
    // person's texts reads the list's kept copies of them (TKeptPersonTexts,
    // taken again where they no longer stand); the summaries of the return's
    // class are read in place, no reference counted, their heads asked for
    // ahead, and only where no text is named or a fill state is chosen.
    void AddPassing(const TReliefFilter& filter, IItems& target, IProgressView* progress) {
        const unsigned named = filter.NamedTexts();
        if (named) FPersonTexts.Refresh(List(), named, [this](int i, INsrItem*& person) { return KeptPerson(i, person); });
        const bool readsSummaries = !named || filter.ChoosesState();
        const int n = List().Count();
        for (int i = 0, shown = -1; i < n; ++i) {
            if (progress && i * 100 / n != shown) progress->SetPosition(shown = i * 100 / n);
            if (readsSummaries && i + kHeadAhead < n) PrefetchAfter(List().Get(i + kHeadAhead), 1);
            IInterface* entry = List().Get(i);
            if (!named || FPersonTexts.Apart(size_t(i))) {
                if (SummaryImpl* own = ExactObject<SummaryImpl>(entry); own && !named) {
                    if (filter.StatePasses([own] { return own->SummaryImpl::GetTXZT(); })) target.Add(entry);
                } else if (IPtr<Summary> s = Supports<Summary>(entry); s && filter.Passes(*s)) {
                    target.Add(s.get());
                }
                continue;
            }
            if (!FPersonTexts.Pass(filter, named, size_t(i))) continue;
            SummaryImpl* own = ExactObject<SummaryImpl>(entry);
            if (own && filter.StatePasses([own] { return own->SummaryImpl::GetTXZT(); })) target.Add(entry);
        }
    }
    // visit(entry, state) for every entry but those State last found
    // filled, in order: the state its check kept, 0 where none stands (the
    // caller asks the summary). A filing condition's report, right after
    // State, reads the checks straight through and touches only the
    // summaries it names.
    template <class Visit>
    void ForEachUnfilled(Visit&& visit) {
        const uint64_t now = ModuleLinesCount()->load(std::memory_order_relaxed);
        const int n = List().Count();
        const size_t checked = FChecks.size();
        for (int i = 0; i < n; ++i) {
            IInterface* entry = List().Get(i);
            int32_t state = 0;
            if (size_t(i) < checked && FChecks[size_t(i)].Stands(entry, now)) {
                state = FChecks[size_t(i)].State();
                if (state == kFilled) continue;
            }
            visit(entry, state);
        }
    }

protected:
    // ListState. Beside each entry the list keeps what its check read of
    // the summary (TSummaryCheck), in order, so that while the count stands
    // every summary is checked from memory read straight through; from the
    // first entry whose check does not stand on, AskedState goes on. The
    // loop calls nothing, its counts staying in registers.
    int32_t State() {
        const int n = List().Count();
        const uint64_t now = ModuleLinesCount()->load(std::memory_order_relaxed);
        if (FChecks.size() != size_t(n)) FChecks.resize(size_t(n));
        const TSummaryCheck* checks = FChecks.data();
        TStateTally tally;
        int i = 0;
        for (; i < n; ++i) {
            if (!checks[i].Stands(List().Get(i), now)) break;
            checks[i].AddTo(tally);
        }
        return i == n ? tally.Of(n) : AskedState(i, tally, now);
    }
    // ListState from the entry at i on, tally holding those before: a
    // check that stands is counted; any other summary is asked for its
    // state (its head, its list's head and its first line asked for ahead,
    // the lines read where no sum is kept) and its check taken anew. Apart
    // from State, whose loop would otherwise keep its counts in memory.
    [[gnu::noinline]] int32_t AskedState(int i, TStateTally tally, uint64_t now) {
        constexpr int kHeadAhead = 12, kLineAhead = 6;
        const int n = List().Count();
        const TLinesCount* count = ModuleLinesCount();
        for (; i < n; ++i) {
            IInterface* entry = List().Get(i);
            TSummaryCheck& check = FChecks[size_t(i)];
            if (check.Stands(entry, now)) {
                check.AddTo(tally);
                continue;
            }
            if (i + kHeadAhead < n) SummaryImpl::PrefetchHeadAndList(List().Get(i + kHeadAhead));
            if (i + kLineAhead < n)
                if (SummaryImpl* ahead = ExactObject<SummaryImpl>(List().Get(i + kLineAhead)))
                    ahead->PrefetchFirstLine();
            check.Entry = nullptr;
            if (SummaryImpl* own = ExactObject<SummaryImpl>(entry)) {
                tally.Add(own->SummaryImpl::FillState());
                if (own->SummaryImpl::TakeCheck(count, check)) check.Entry = entry;
            } else {
                IPtr<Summary> s = Supports<Summary>(entry);
                tally.Add(s ? SummaryState<Line>(*s) : kNotFilled);
            }
        }
        return tally.Of(n);
    }
    Currency AllLinesTotal() { return ListLinesTotal<Line, Summary>(*this); }
    // Copies of the source's summaries replace the list's.
    void CopyFrom(IItems* source) {
        CopyEntries<Summary>(*this, source, [] { return IPtr<Summary>(New<SummaryImpl>()); });
    }

private:
    // How far ahead of its turn a summary is asked for.
    static constexpr int kHeadAhead = 16;
    struct TAmountAt {
        Currency Amount;
        uint32_t At;
    };
    static Currency AmountOf(IInterface* entry) {
        if (SummaryImpl* own = ExactObject<SummaryImpl>(entry)) return own->SummaryImpl::GetJMJE();
        IPtr<Summary> s = Supports<Summary>(entry);
        return s ? s->GetJMJE() : Currency();
    }
    // The entry at order[k].At goes to k: each cycle of the order is walked
    // once, an exchange a step.
    void PutInOrder(const std::vector<TAmountAt>& order) {
        std::vector<bool> placed(order.size());
        for (size_t start = 0; start < order.size(); ++start) {
            for (size_t k = start; !placed[k];) {
                placed[k] = true;
                const size_t from = order[k].At;
                if (from == start) break;
                TSummaryList::Exchange(int(k), int(from));
                k = from;
            }
        }
    }

    // The person of the summary at i, read in place, its head and staff
    // record asked for ahead; false for an entry kept apart.
    bool KeptPerson(int i, INsrItem*& person) {
        constexpr int kPersonAhead = kHeadAhead / 2;
        const int n = List().Count();
        if (i + kHeadAhead < n) PrefetchAfter(List().Get(i + kHeadAhead), 1);
        if (i + kPersonAhead < n)
            if (SummaryImpl* ahead = ExactObject<SummaryImpl>(List().Get(i + kPersonAhead))) ahead->PrefetchPerson();
        SummaryImpl* own = ExactObject<SummaryImpl>(List().Get(i));
        if (!own || !own->MadeHere()) return false;
        person = own->Person();
        return true;
    }

    // One for each entry, in the entries' order, as State last took them.
    std::vector<TSummaryCheck> FChecks;
    // What searches read of the entries' persons.
    TKeptPersonTexts FPersonTexts;
};

// KJYWRID, SDYF and JMDM are carried for the callers; JMFS and TXZT filter.
template <class Intf>
class TConditionRecord : public TQueryCondition, public virtual Intf {
public:
    std::string GetJMDM() override { return FJMDM; }
    std::string GetSDYF() override { return FSDYF; }
    int32_t GetKJYWRID() override { return FKJYWRID; }
    int32_t GetJMFS() override { return FJMFS; }
    int32_t GetTXZT() override { return FTXZT; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetJMDM(const std::string& v) override { FJMDM = v; }
    void SetJMFS(int32_t v) override { FJMFS = v; }
    void SetTXZT(int32_t v) override { FTXZT = v; }

protected:
    template <class Self>
    static void PublishCondition(TPropBuilder<Self>& p) {
        using B = TConditionRecord;
        p.Prop("KJYWRID", As<Self>(&B::FKJYWRID));
        p.Prop("SDYF", As<Self>(&B::FSDYF));
        p.Prop("JMDM", As<Self>(&B::FJMDM));
        p.Prop("JMFS", As<Self>(&B::FJMFS));
        p.Prop("TXZT", As<Self>(&B::FTXZT));
    }
    void ClearFields() {
        FKJYWRID = 0;
        FSDYF.clear();
        FJMDM.clear();
        FJMFS = 0;
        FTXZT = 0;
    }

    int32_t FKJYWRID = 0;
    std::string FSDYF, FJMDM;
    int32_t FJMFS = 0, FTXZT = 0;
};

}  // namespace kv::relief
