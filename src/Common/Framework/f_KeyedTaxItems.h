// The keyed list of income records that every return module keeps: the
// entries in order, each with the key the record had when it was added, and
// two indexes (record key and person id, upper-cased) rebuilt when an edit
// other than an append has left them behind. An appended entry's key and
// person are filed by the next lookup (they are those taken at the add), so
// that a list filled and never searched pays for no index.
// A lookup answers the entry filed last under a text. An entry keeps only
// the fingerprints of the texts it was filed under, not the texts: a month
// holds records by the hundred thousand, which have the texts themselves.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"

namespace kv {

// Positions filed under the 64-bit fingerprints of texts, a slot of four
// bytes a position; the fingerprint a position was filed under is the
// caller's (printOf). The slots are probed one after another from the
// fingerprint; a fingerprint answers the position filed last under it.
class TPrintIndex {
public:
    static uint64_t Print(std::string_view text) { return std::hash<std::string_view>()(text); }

    template <class PrintOf>
    void Set(uint64_t print, size_t position, const PrintOf& printOf) {
        if ((count_ + 1) * 2 > slots_.size()) Rehash(std::max<size_t>(16, slots_.size() * 2), printOf);
        for (size_t i = print & Mask();; i = (i + 1) & Mask()) {
            uint32_t& slot = slots_[i];
            if (!slot) ++count_;
            if (!slot || printOf(slot - 1) == print) {
                slot = uint32_t(position + 1);
                return;
            }
        }
    }
    // The position filed under print that holds(position) accepts; -1 for none.
    template <class PrintOf, class Holds>
    int Find(uint64_t print, const PrintOf& printOf, const Holds& holds) const {
        if (slots_.empty()) return -1;
        for (size_t i = print & Mask();; i = (i + 1) & Mask()) {
            const uint32_t slot = slots_[i];
            if (!slot) return -1;
            if (printOf(slot - 1) == print && holds(slot - 1)) return int(slot - 1);
        }
    }
    template <class PrintOf>
    void Reserve(size_t count, const PrintOf& printOf) {
        size_t n = std::max<size_t>(16, slots_.size());
        while (n < count * 2) n *= 2;
        if (n > slots_.size()) Rehash(n, printOf);
    }
    // Empty; the slots keep their number.
    void Clear() {
        std::fill(slots_.begin(), slots_.end(), 0);
        count_ = 0;
    }
    // Empty, without slots.
    void Release() {
        std::vector<uint32_t>().swap(slots_);
        count_ = 0;
    }

private:
    size_t Mask() const { return slots_.size() - 1; }
    template <class PrintOf>
    void Rehash(size_t size, const PrintOf& printOf) {
        std::vector<uint32_t> old(size, 0);
        old.swap(slots_);
        for (const uint32_t slot : old) {
            if (!slot) continue;
            size_t i = printOf(slot - 1) & Mask();
            while (slots_[i]) i = (i + 1) & Mask();
            slots_[i] = slot;
        }
    }

    std::vector<uint32_t> slots_;
    size_t count_ = 0;
};

// Item is the record interface (GetNSRID, GetSDXM, GetObject and the
// property access of IBusinessObject); ListIntf the module's list interface.
// A module's list derives this, names the operations of its interface after
// the Do… routines and gives the record key in KeyOf.
template <class Item, class ListIntf>
class TKeyedTaxItems : public TItems, public virtual ListIntf {
public:
    explicit TKeyedTaxItems(std::string logName) : logName_(std::move(logName)) {}
    KV_INTERFACES(TItems, ListIntf)

    void SetItem(int index, IInterface* item) override {
        IPtr<Item> record = Supports<Item>(item);
        if (!record) return LogError("[" + logName_ + ".SetItem]对象不支持所得项目接口");
        DoSetTaxItem(index, record.get());
    }
    int Add(IInterface* item) override {
        IPtr<Item> record = Supports<Item>(item);
        if (!record) {
            LogError("[" + logName_ + ".Add]对象不支持所得项目接口");
            return -1;
        }
        return DoAddTaxItem(record.get());
    }
    void Clear() override {
        TItems::Clear();
        items_.clear();
        prints_.clear();
        byKey_.Release();
        byNSRID_.Release();
        keysFiled_ = 0;
        dirty_ = true;
    }
    void Delete(int index) override {
        if (!List().InRange(index)) return LogErrorFmt("[" + logName_ + ".Delete]列表索引越界(%d)", {index});
        // The record stays referenced by the list's entry until that is gone.
        items_.erase(items_.begin() + index);
        prints_.erase(prints_.begin() + index);
        TItems::Delete(index);
        dirty_ = true;
    }
    void Exchange(int index1, int index2) override {
        if (!List().InRange(index1) || !List().InRange(index2))
            return LogErrorFmt("[" + logName_ + ".Exchange]列表索引越界(%d,%d)", {index1, index2});
        TItems::Exchange(index1, index2);
        std::swap(items_[size_t(index1)], items_[size_t(index2)]);
        std::swap(prints_[size_t(index1)], prints_[size_t(index2)]);
        dirty_ = true;
    }

    // The record at index without a new reference; index must be valid.
    Item* At(int index) const { return items_[size_t(index)]; }

protected:
    virtual std::string KeyOf(Item& item) = 0;

    IPtr<Item> DoGetTaxItem(int index) {
        return List().InRange(index) ? IPtr<Item>(items_[size_t(index)]) : nullptr;
    }
    // The records from index from on, as many as count and the list allow,
    // as the list holds them (no reference of their own): valid until the
    // list next changes. Empty for a from outside the list.
    std::span<Item* const> DoTaxItemRange(int from, int count) const {
        const int size = int(items_.size());
        if (from < 0 || from >= size || count <= 0) return {};
        return {items_.data() + from, size_t(std::min(count, size - from))};
    }
    // Replaces the record; the entry's key stays.
    void DoSetTaxItem(int index, Item* item) {
        if (!List().InRange(index) || !item)
            return LogErrorFmt("[" + logName_ + ".SetTaxItem]列表索引越界(%d)", {index});
        List().Set(index, item);
        items_[size_t(index)] = item;
    }
    int DoAddTaxItem(Item* item) {
        if (!item) return -1;
        // An entry added while keys are not kept is never filed under its
        // key or person (until a rebuild); the entries waiting before it are.
        if (!indexed_) FileKeys();
        const TPrints prints = indexed_ ? Prints(KeyOf(*item), item->GetNSRID()) : Prints({}, {});
        const int index = List().Add(item);
        items_.push_back(item);
        prints_.push_back(prints);
        if (!indexed_ && !dirty_) keysFiled_ = items_.size();
        return index;
    }
    // A record whose key is in the list already is not inserted.
    void DoInsertTaxItem(int index, Item* item) {
        if (!item || index < 0 || index > List().Count())
            return LogErrorFmt("[" + logName_ + ".InsertTaxItem]列表索引越界(%d)", {index});
        if (!indexed_) {
            Insert(index, item, {});
        } else if (const std::string key = KeyOf(*item); DoIndexOfKey(key) < 0) {
            Insert(index, item, key);
        }
        dirty_ = true;
    }
    int DoIndexOf(Item* item) {
        if (!item) return -1;
        TBusinessObject* target = item->GetObject();
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i]->GetObject() == target) return int(i);
        return -1;
    }
    int DoRemove(Item* item) {
        const int index = DoIndexOf(item);
        if (index >= 0) Delete(index);
        return index;
    }
    int DoIndexOfKey(const std::string& key) {
        if (!indexed_) return -1;
        Rebuild();
        FileKeys();
        const std::string text = UpperCase(key);
        return byKey_.Find(TPrintIndex::Print(text), KeyPrint(), [&](size_t i) {
            return Holds(text, prints_[i].key, UpperCase(KeyOf(*items_[i])));
        });
    }
    // Looks at the person index even when keys are not kept: it then holds
    // what the last rebuild with keys found and the entries added with keys,
    // until an edit other than an append moves the entries; then none is
    // found, where the positions filed would name other entries.
    int DoIndexOfNSRID(const std::string& nsrid) {
        Rebuild();
        if (dirty_) return -1;
        FileKeys();
        const std::string text = UpperCase(nsrid);
        return byNSRID_.Find(TPrintIndex::Print(text), PersonPrint(), [&](size_t i) {
            return Holds(text, prints_[i].person, UpperCase(items_[i]->GetNSRID()));
        });
    }
    // The nth (from 0) record of the income item, ignoring case.
    int DoIndexOfSDXM(const std::string& sdxm, int nth) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (SameText(items_[i]->GetSDXM(), sdxm) && nth-- == 0) return int(i);
        return -1;
    }
    int DoIndexOfNSRIDAndSDXM(const std::string& nsrid, const std::string& sdxm, int nth) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (SameText(items_[i]->GetNSRID(), nsrid) && SameText(items_[i]->GetSDXM(), sdxm) && nth-- == 0)
                return int(i);
        return -1;
    }
    // Sorts by the first property; the second only has to exist. -1 when
    // nothing was sorted.
    int DoSortBy(const std::string& first, const std::string& second, bool ascending) {
        const std::string method = logName_ + ".SortBy";
        KV_TRACE(method);
        dirty_ = true;
        try {
            const std::string p1 = Trim(first), p2 = Trim(second);
            if (p1.empty() || items_.empty()) return -1;
            if (!items_[0]->HasProp(p1) || (!p2.empty() && !items_[0]->HasProp(p2))) return -1;
            IPtr<TSortImpl> sorter = New<TSortImpl>(this);
            sorter->Sort(p1, ascending);
            return 0;
        } catch (const std::exception& e) {
            LogMethodError(method.c_str(), e);
            return -1;
        }
    }

    bool indexed_ = true;

private:
    // The fingerprints of an entry's key and person id, upper-cased.
    struct TPrints {
        uint64_t key, person;
    };
    static TPrints Prints(std::string_view key, std::string_view person) {
        return {TPrintIndex::Print(UpperCase(key)), TPrintIndex::Print(UpperCase(person))};
    }
    auto KeyPrint() const {
        return [this](size_t i) { return prints_[i].key; };
    }
    auto PersonPrint() const {
        return [this](size_t i) { return prints_[i].person; };
    }
    // Whether an entry filed under the fingerprint print was filed under
    // text, the record's text being now: it was when now is text; when now
    // has another fingerprint the record's text changed since, and the
    // fingerprint answers, as the copy of the text filed would have; else
    // the entry was filed under now, which text is not.
    static bool Holds(const std::string& text, uint64_t print, const std::string& now) {
        return now == text || TPrintIndex::Print(now) != print;
    }

    // Every entry filed under its key and its record's person id of now.
    void Rebuild() {
        if (!dirty_ || !indexed_) return;
        byKey_.Clear();
        byNSRID_.Clear();
        for (size_t i = 0; i < items_.size(); ++i)
            prints_[i].person = TPrintIndex::Print(UpperCase(items_[i]->GetNSRID()));
        byKey_.Reserve(items_.size(), KeyPrint());
        byNSRID_.Reserve(items_.size(), PersonPrint());
        for (size_t i = 0; i < items_.size(); ++i) {
            byKey_.Set(prints_[i].key, i, KeyPrint());
            byNSRID_.Set(prints_[i].person, i, PersonPrint());
        }
        keysFiled_ = items_.size();
        dirty_ = false;
    }
    // The keys and persons of the entries appended since the indexes were
    // brought up to date, in order.
    void FileKeys() {
        if (dirty_) return;
        for (size_t i = keysFiled_; i < items_.size(); ++i) {
            byKey_.Set(prints_[i].key, i, KeyPrint());
            byNSRID_.Set(prints_[i].person, i, PersonPrint());
        }
        keysFiled_ = items_.size();
    }
    // The entry goes to the end and moves down to its place.
    void Insert(int index, Item* item, const std::string& key) {
        List().Add(item);
        items_.push_back(item);
        prints_.push_back(Prints(key, {}));
        for (int i = List().Count() - 1; i > index; --i) {
            List().Exchange(i, i - 1);
            std::swap(items_[size_t(i)], items_[size_t(i - 1)]);
            std::swap(prints_[size_t(i)], prints_[size_t(i - 1)]);
        }
    }

    std::string logName_;
    // Beside the list's entries: the record as its interface, and the
    // fingerprints of the key and the upper-cased person id taken when the
    // entry was made (the person's again at a rebuild).
    std::vector<Item*> items_;
    std::vector<TPrints> prints_;
    TPrintIndex byKey_, byNSRID_;
    // The entries before keysFiled_ are in byKey_ and byNSRID_ (unless dirty_).
    size_t keysFiled_ = 0;
    bool dirty_ = false;
};

}  // namespace kv
