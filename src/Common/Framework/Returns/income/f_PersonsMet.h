// The persons an import has met, for the rule of one row a person. A row
// matched to a staff record is known by that record: the register files
// one record under a type and number, so two rows name one person exactly
// when they were matched to one record, and a pointer is kept where the
// "ZZLX_ZZHM" text would take a block of its own. A row without a record
// is known by its text, and from the first such row on every person is.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "f_TaxNsrIntf.h"
#include "f_TextSet.h"

namespace kv {

class TPersonsMet {
public:
    explicit TPersonsMet(size_t expected) {
        size_t n = 16;
        while (n < expected * 2) n *= 2;
        persons_.assign(n, nullptr);
    }

    // True when the person was met before; the person is met after the
    // call. text is the row's "ZZLX_ZZHM", which a matched row reads from
    // its record.
    bool Meet(INsrItem* person, const std::string& text) {
        if (person && texts_.Count() == 0) return !MeetRecord(person);
        if (count_ > 0) {
            for (INsrItem* p : persons_)
                if (p) texts_.Insert(p->GetZZLX() + "_" + p->GetZZHM());
            std::vector<INsrItem*>().swap(persons_);
            count_ = 0;
        }
        return !texts_.Insert(text);
    }

private:
    // The records met, in slots probed one after another from the record's
    // hash; true when the record was not met before.
    bool MeetRecord(INsrItem* person) {
        if ((count_ + 1) * 2 > persons_.size()) Grow();
        INsrItem*& slot = persons_[Find(persons_, person)];
        if (slot) return false;
        slot = person;
        ++count_;
        return true;
    }
    static size_t Find(const std::vector<INsrItem*>& slots, INsrItem* person) {
        const size_t mask = slots.size() - 1;
        size_t i = size_t((uintptr_t(person) >> 4) * 0x9E3779B97F4A7C15ull >> 17) & mask;
        while (slots[i] && slots[i] != person) i = (i + 1) & mask;
        return i;
    }
    void Grow() {
        std::vector<INsrItem*> grown(std::max<size_t>(16, persons_.size() * 2), nullptr);
        for (INsrItem* p : persons_)
            if (p) grown[Find(grown, p)] = p;
        persons_.swap(grown);
    }

    std::vector<INsrItem*> persons_;
    size_t count_ = 0;
    TTextSet texts_;
};

}  // namespace kv
