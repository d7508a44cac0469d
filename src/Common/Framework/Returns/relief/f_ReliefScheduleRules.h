// The rules of a relief schedule (减免事项附表) that every return with one
// follows alike, whatever its own interfaces are called: a summary states an
// amount of the income rows and owns lines that break it down; its fill
// state says whether they do, a list's state sums its summaries up, and a
// copy of a summary shares no line with its source.
//
// Line is the line interface (GetJMJE), Summary the summary interface
// (GetJMItems, GetJMJE, GetNSRID, GetSDXM, GetJMFS); the lists are IItems.
// Every comparison is exact on the four-decimal currency value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "f_CommonIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv::relief {

// Fill states of a summary; a list also gives kEmptyList.
inline constexpr int kNotFilled = 1;  // 未填写: no line
inline constexpr int kFilled = 2;     // 已填写: the lines add up to the amount
inline constexpr int kPartial = 3;    // 填写不完整: lines that do not add up
inline constexpr int kEmptyList = 4;  // nothing to fill

// The lines' amounts added up in list order; 0 for none.
template <class Line>
Currency LinesTotal(IItems& lines) {
    Currency total;
    for (int i = 0; i < lines.GetCount(); ++i)
        if (IPtr<Line> line = Supports<Line>(lines.GetItem(i))) total += line->GetJMJE();
    return total;
}

// kNotFilled without lines (whatever the amount), else kFilled when the
// lines add up to the amount exactly, else kPartial.
template <class Line>
int SummaryState(IItems& lines, Currency amount) {
    if (lines.GetCount() == 0) return kNotFilled;
    return amount == LinesTotal<Line>(lines) ? kFilled : kPartial;
}

template <class Line, class Summary>
int SummaryState(Summary& summary) {
    return SummaryState<Line>(*summary.GetJMItems(), summary.GetJMJE());
}

// The counts of summary states that give a list's state.
struct TStateTally {
    int NotFilled = 0, Filled = 0;
    void Add(int state) {
        NotFilled += state == kNotFilled;
        Filled += state == kFilled;
    }
    // The state of a list of n summaries, these counted.
    int Of(int n) const {
        if (n == 0) return kEmptyList;
        if (NotFilled == n) return kNotFilled;
        return Filled == n ? kFilled : kPartial;
    }
};

// The state of a list of n summaries whose states stateOf(i) gives:
// kEmptyList for none, kNotFilled or kFilled when every one is so,
// kPartial otherwise.
template <class StateOf>
int ListStateOf(int n, StateOf stateOf) {
    TStateTally tally;
    for (int i = 0; i < n; ++i) tally.Add(stateOf(i));
    return tally.Of(n);
}

// kEmptyList for no summary; kNotFilled or kFilled when every summary is
// so; kPartial otherwise. An entry that is no summary counts as not filled.
template <class Line, class Summary>
int ListState(IItems& list) {
    return ListStateOf(list.GetCount(), [&list](int i) {
        IPtr<Summary> s = Supports<Summary>(list.GetItem(i));
        return s ? SummaryState<Line>(*s) : kNotFilled;
    });
}

// The summaries with at least one line.
template <class Summary>
int FilledCount(IItems& list) {
    int filled = 0;
    for (int i = 0; i < list.GetCount(); ++i)
        if (IPtr<Summary> s = Supports<Summary>(list.GetItem(i)); s && s->GetJMItems()->GetCount() > 0) ++filled;
    return filled;
}

// The lines of every summary added up.
template <class Line, class Summary>
Currency ListLinesTotal(IItems& list) {
    Currency total;
    for (int i = 0; i < list.GetCount(); ++i)
        if (IPtr<Summary> s = Supports<Summary>(list.GetItem(i))) total += LinesTotal<Line>(*s->GetJMItems());
    return total;
}

// The first summary of exactly this person and income item (letter case
// counts) and relief method; nil when there is none.
template <class Summary>
IPtr<Summary> FindSummary(IItems& list, const std::string& nsrid, const std::string& sdxm, int32_t jmfs) {
    for (int i = 0; i < list.GetCount(); ++i) {
        IPtr<Summary> s = Supports<Summary>(list.GetItem(i));
        if (s && s->GetJMFS() == jmfs && s->GetNSRID() == nsrid && s->GetSDXM() == sdxm) return s;
    }
    return nullptr;
}

// The summaries of lists by person, income item and relief method: the
// first of a key, the one FindSummary gives, found without a walk (loads
// attach thousands of stored lines). A load that has a row's key in hand
// adds and finds by it, asking the records nothing. Summaries mostly come
// in their keys' order (grouped rows): while every key added is above the
// last, the entries in order are the index, searched by halves; the first
// key out of order builds a table of them. The keys, the entries and the
// table lie in blocks of the index's own, given back at once when it goes:
// a load indexing its summaries as it makes them leaves no holes among them.
template <class Summary>
class TSummaryIndex {
public:
    void AddList(IItems& list) {
        order_.reserve(order_.size() + size_t(list.GetCount()));
        for (int i = 0; i < list.GetCount(); ++i) Add(Supports<Summary>(list.GetItem(i)).get());
    }
    void Add(Summary* s) {
        if (s) Add(s->GetNSRID(), s->GetSDXM(), s->GetJMFS(), s);
    }
    // s under the key it was made with; the first of a key stays.
    void Add(std::string_view nsrid, std::string_view sdxm, int32_t jmfs, Summary* s) {
        const TKey key{nsrid, sdxm, jmfs};
        if (!table_) {
            // Above every key so far: a new one.
            if (order_.empty() || order_.back().Key < key) return Append(key, s);
            BuildTable();
        }
        // Entered under the caller's texts, then pointed at the kept copies.
        const auto [at, added] = table_->emplace(key, order_.size());
        if (!added) return;
        Append(key, s);
        at->first.NSRID = order_.back().Key.NSRID;
        at->first.SDXM = order_.back().Key.SDXM;
    }
    // A line or a summary: whatever answers the three.
    template <class Keyed>
    Summary* Find(Keyed& of) const {
        return Find(of.GetNSRID(), of.GetSDXM(), of.GetJMFS());
    }
    // Stored lines mostly come in their summaries' order: the key last found
    // and the one entered after it are tried first.
    Summary* Find(std::string_view nsrid, std::string_view sdxm, int32_t jmfs) const {
        const TKey key{nsrid, sdxm, jmfs};
        for (size_t at : {next_ - 1, next_})
            if (at < order_.size() && order_[at].Key == key) return Found(at);
        if (table_) {
            auto it = table_->find(key);
            return it == table_->end() ? nullptr : Found(it->second);
        }
        const auto it = std::lower_bound(order_.begin(), order_.end(), key,
                                         [](const TEntry& e, const TKey& k) { return e.Key < k; });
        return it != order_.end() && it->Key == key ? Found(size_t(it - order_.begin())) : nullptr;
    }

private:
    // The texts of a table's key change only from the caller's to equal copies.
    struct TKey {
        mutable std::string_view NSRID, SDXM;
        int32_t JMFS;
        bool operator==(const TKey& o) const { return JMFS == o.JMFS && NSRID == o.NSRID && SDXM == o.SDXM; }
        bool operator<(const TKey& o) const {
            if (JMFS != o.JMFS) return JMFS < o.JMFS;
            if (const int c = NSRID.compare(o.NSRID)) return c < 0;
            return SDXM < o.SDXM;
        }
    };
    struct THash {
        size_t operator()(const TKey& k) const {
            const size_t h = std::hash<std::string_view>{}(k.NSRID);
            return h ^ (std::hash<std::string_view>{}(k.SDXM) + size_t(uint32_t(k.JMFS)) * 0x9e3779b97f4a7c15ULL +
                        (h << 6) + (h >> 2));
        }
    };
    // Each key once, the first summary of it, in the order added.
    struct TEntry {
        TKey Key;
        Summary* Of;
    };
    std::string_view Keep(std::string_view text) {
        if (text.empty()) return {};
        char* at = static_cast<char*>(arena_.allocate(text.size(), 1));
        std::memcpy(at, text.data(), text.size());
        return {at, text.size()};
    }
    void Append(const TKey& key, Summary* s) { order_.push_back({TKey{Keep(key.NSRID), Keep(key.SDXM), key.JMFS}, s}); }
    void BuildTable() {
        table_.emplace(&arena_);
        table_->reserve(order_.size());
        for (size_t i = 0; i < order_.size(); ++i) table_->emplace(order_[i].Key, i);
    }
    Summary* Found(size_t at) const {
        next_ = at + 1;
        return order_[at].Of;
    }
    using TTable = std::pmr::unordered_map<TKey, size_t, THash>;
    std::pmr::monotonic_buffer_resource arena_{size_t(64) << 10};
    std::pmr::vector<TEntry> order_{&arena_};
    // Built once a key comes out of order.
    std::optional<TTable> table_;
    // The entry after the last found.
    mutable size_t next_ = 0;
};

// Replaces the target's entries by copies of the source's (none for nil):
// each made by newCopy(), assigned from the source entry, appended. The
// source is read first, so a target that is the source stays as it is.
template <class Entry, class NewCopy>
void CopyEntries(IItems& target, IItems* source, NewCopy&& newCopy) {
    if (source == &target) return;
    target.Clear();
    for (int i = 0; source && i < source->GetCount(); ++i) {
        IPtr<Entry> from = Supports<Entry>(source->GetItem(i));
        if (!from) continue;
        IPtr<Entry> copy = newCopy();
        copy->AssignFrom(from.get());
        target.Add(copy.get());
    }
}

// The texts of a person a relief condition names, in the order the
// filter reads them, and the staff record's getter of each.
enum TPersonText : uint8_t { kGHText, kXMText, kZZLXText, kZZHMText, kPersonTexts };
inline constexpr std::string (INsrItem::*kPersonTextGetters[kPersonTexts])() = {
    &INsrItem::GetGH, &INsrItem::GetXM, &INsrItem::GetZZLX, &INsrItem::GetZZHM};

// A condition's fill state (TXZT, 0 for any) and person criteria (GH, XM,
// ZZLX, ZZHM), read once for a pass over a list. An empty criterion lets
// every person through; ZZLX is compared equal, the others contained,
// letter case counting. Without a person every value is empty.
class TReliefFilter {
public:
    template <class Condition>
    explicit TReliefFilter(Condition& c)
        : state_(c.GetTXZT()), criteria_{c.GetGH(), c.GetXM(), c.GetZZLX(), c.GetZZHM()} {}

    // An entry with its fill state (GetTXZT) and person (GetNsr).
    template <class Entry>
    bool Passes(Entry& e) const {
        return (state_ == 0 || state_ == e.GetTXZT()) && PersonPasses(e.GetNsr().get());
    }
    // The same of a person and a fill state read by the caller, the state
    // (stateOf()) only when one is chosen.
    template <class StateOf>
    bool Passes(INsrItem* person, StateOf stateOf) const {
        return StatePasses(stateOf) && PersonPasses(person);
    }
    bool ChoosesState() const { return state_ != 0; }
    template <class StateOf>
    bool StatePasses(StateOf stateOf) const {
        return state_ == 0 || state_ == stateOf();
    }
    // The person is asked only for what a criterion names.
    bool PersonPasses(INsrItem* person) const {
        for (int k = 0; k < kPersonTexts; ++k)
            if (!criteria_[k].empty() &&
                !TextPasses(TPersonText(k), person ? (person->*kPersonTextGetters[k])() : std::string()))
                return false;
        return true;
    }
    // The texts a criterion names, bit k for TPersonText k.
    unsigned NamedTexts() const {
        unsigned named = 0;
        for (int k = 0; k < kPersonTexts; ++k) named |= unsigned(!criteria_[k].empty()) << k;
        return named;
    }
    // Whether a person's text of kind k (empty without a person) meets its
    // criterion; true when none is given.
    bool TextPasses(TPersonText k, std::string_view value) const {
        const std::string& criterion = criteria_[k];
        if (criterion.empty()) return true;
        return k == kZZLXText ? value == criterion : value.find(criterion) != std::string_view::npos;
    }

private:
    int32_t state_;
    std::string criteria_[kPersonTexts];
};

// Relief method codes (JMFS).
inline constexpr int32_t kReduction = 0;  // 减免税额, the income rows' JMSE
inline constexpr int32_t kExemption = 1;  // 免税收入, the income rows' MSSD

}  // namespace kv::relief
