// What a search of a relief summary list reads of its summaries' persons,
// kept by the list beside its entries, in their order: of each entry the
// texts a condition names (work number, name, document type, document
// number), each kind taken when a search first names it. A later search
// reads them straight through, where the summaries and their staff records
// lie scattered in memory, a cache line or two of each far apart.
//
// The texts stand while the list holds the same entries in the same order,
// no summary of the module has had its person written or has gone (the
// module's count of those, ModulePersonsCount, stands), and no staff record
// has had a text written (the count the persons' module keeps, which every
// person kept counts on, stands). Where one of these moved, the texts are
// taken again, never trusted. An entry whose person counts elsewhere, or
// that is not a summary of the list's own module, is kept apart: the
// search asks it through its interfaces every time.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "f_CommonIntf.h"
#include "f_ReliefScheduleRules.h"
#include "f_TaxNsrIntf.h"

namespace kv::relief {

// The count of writes of a summary's staff record, and of summaries gone,
// of every summary a module makes.
using TPersonsCount = std::atomic<uint64_t>;
inline TPersonsCount* ModulePersonsCount() {
    static TPersonsCount count{1};
    return &count;
}
inline void CountPersonChange() { ModulePersonsCount()->fetch_add(1, std::memory_order_relaxed); }

class TKeptPersonTexts {
public:
    // Makes the texts of the kinds named (bit k for TPersonText k) stand
    // for the list's entries. personOf(i, person) gives the person of the
    // entry at i (nil for none) and true where the entry is a summary of
    // this module, false for one kept apart.
    template <class PersonOf>
    void Refresh(const TInternalList& list, unsigned named, PersonOf&& personOf) {
        if (!Stand(list)) Reset(list);
        if (const unsigned missing = named & ~taken_) Take(missing, personOf);
    }
    // The entry at i is asked through its interfaces.
    bool Apart(size_t i) const { return apart_[i] != 0; }
    // Whether the kept texts of the entry at i meet the filter's criteria
    // of the kinds named (all taken by Refresh).
    bool Pass(const TReliefFilter& filter, unsigned named, size_t i) const {
        for (int k = 0; k < kPersonTexts; ++k)
            if ((named >> k & 1) != 0 && !filter.TextPasses(TPersonText(k), Text(TPersonText(k), i))) return false;
        return true;
    }
    std::string_view Text(TPersonText k, size_t i) const {
        const TColumn& c = columns_[k];
        const uint32_t begin = i ? c.Ends[i - 1] : 0;
        return {c.Bytes.data() + begin, size_t(c.Ends[i] - begin)};
    }

private:
    struct TColumn {
        std::string Bytes;
        // Where each entry's text ends in Bytes.
        std::vector<uint32_t> Ends;
    };

    bool Stand(const TInternalList& list) const {
        if (ModulePersonsCount()->load(std::memory_order_relaxed) != personsAt_) return false;
        if (textsCount_ && textsCount_->load(std::memory_order_relaxed) != textsAt_) return false;
        const size_t n = size_t(list.Count());
        if (entries_.size() != n) return false;
        for (size_t i = 0; i < n; ++i)
            if (entries_[i] != list.Get(int(i))) return false;
        return true;
    }
    void Reset(const TInternalList& list) {
        personsAt_ = ModulePersonsCount()->load(std::memory_order_relaxed);
        textsCount_ = nullptr;
        taken_ = 0;
        const size_t n = size_t(list.Count());
        entries_.resize(n);
        for (size_t i = 0; i < n; ++i) entries_[i] = list.Get(int(i));
        apart_.assign(n, 0);
        for (TColumn& c : columns_) {
            c.Bytes.clear();
            c.Ends.clear();
        }
    }
    // The texts of the kinds missing, of every entry; the first take after
    // a reset decides which entries are kept apart.
    template <class PersonOf>
    void Take(unsigned missing, PersonOf& personOf) {
        const bool first = taken_ == 0;
        const size_t n = entries_.size();
        for (int k = 0; k < kPersonTexts; ++k)
            if ((missing >> k & 1) != 0) columns_[k].Ends.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            INsrItem* person = nullptr;
            if (first) apart_[i] = !personOf(int(i), person) || !CountsHere(person);
            else if (!apart_[i]) personOf(int(i), person);
            for (int k = 0; k < kPersonTexts; ++k) {
                if ((missing >> k & 1) == 0) continue;
                TColumn& c = columns_[k];
                if (person && !apart_[i]) c.Bytes += (person->*kPersonTextGetters[k])();
                c.Ends.push_back(uint32_t(c.Bytes.size()));
            }
        }
        taken_ |= missing;
    }
    // Whether the person's texts count on the count the kept ones do (the
    // first person's, taken before any text of it is read).
    bool CountsHere(INsrItem* person) {
        if (!person) return true;
        const std::atomic<uint64_t>* count = person->GetTextsChanges();
        if (!count) return false;
        if (!textsCount_) {
            textsCount_ = count;
            textsAt_ = count->load(std::memory_order_relaxed);
        }
        return count == textsCount_;
    }

    std::vector<const IInterface*> entries_;
    std::vector<uint8_t> apart_;
    unsigned taken_ = 0;
    uint64_t personsAt_ = 0;
    const std::atomic<uint64_t>* textsCount_ = nullptr;
    uint64_t textsAt_ = 0;
    TColumn columns_[kPersonTexts];
};

}  // namespace kv::relief
