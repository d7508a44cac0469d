// The keyed list of income records that every return module keeps: the
// entries in order, each with the key the record had when it was added, and
// two indexes (record key and person id, upper-cased) rebuilt when an edit
// other than an append has left them behind. An appended entry's key and
// person are filed by the next lookup (they are those taken at the add), so
// that a list filled and never searched pays for no index.
// A lookup answers the entry filed last under a text. The texts lie in one
// block, which the indexes refer to: a month holds records by the hundred
// thousand.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_TextBlock.h"

namespace kv {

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
        texts_.clear();
        byKey_.Clear();
        byNSRID_.Clear();
        block_.Clear();
        keysFiled_ = 0;
        dirty_ = true;
    }
    void Delete(int index) override {
        if (!List().InRange(index)) return LogErrorFmt("[" + logName_ + ".Delete]列表索引越界(%d)", {index});
        // The record stays referenced by the list's entry until that is gone.
        items_.erase(items_.begin() + index);
        texts_.erase(texts_.begin() + index);
        TItems::Delete(index);
        dirty_ = true;
    }
    void Exchange(int index1, int index2) override {
        if (!List().InRange(index1) || !List().InRange(index2))
            return LogErrorFmt("[" + logName_ + ".Exchange]列表索引越界(%d,%d)", {index1, index2});
        TItems::Exchange(index1, index2);
        std::swap(items_[size_t(index1)], items_[size_t(index2)]);
        std::swap(texts_[size_t(index1)], texts_[size_t(index2)]);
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
        const TEntryTexts texts = indexed_ ? Texts(KeyOf(*item), item->GetNSRID()) : Texts({}, {});
        const int index = List().Add(item);
        items_.push_back(item);
        texts_.push_back(texts);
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
        const int* found = byKey_.Find(block_, UpperCase(key));
        return found ? *found : -1;
    }
    // Looks at the person index even when keys are not kept: it then holds
    // what the last rebuild with keys found and the entries added with keys.
    int DoIndexOfNSRID(const std::string& nsrid) {
        Rebuild();
        FileKeys();
        const int* found = byNSRID_.Find(block_, UpperCase(nsrid));
        return found ? *found : -1;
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
    // An entry's key and person id, upper-cased, as numbers of block_.
    struct TEntryTexts {
        uint32_t key, person;
    };
    TEntryTexts Texts(std::string_view key, std::string_view person) {
        return {block_.Add(UpperCase(key)), block_.Add(UpperCase(person))};
    }

    // Every entry filed under its key and its record's person id of now.
    // The block is written again when the texts of entries gone or persons
    // changed have come to take as much room as those kept.
    void Rebuild() {
        if (!dirty_ || !indexed_) return;
        byKey_.Clear();
        byNSRID_.Clear();
        size_t kept = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            const std::string person = UpperCase(items_[i]->GetNSRID());
            if (block_.Text(texts_[i].person) != person) texts_[i].person = block_.Add(person);
            kept += 2 * sizeof(uint32_t) + block_.Text(texts_[i].key).size() + person.size();
        }
        if (block_.Bytes() > 2 * kept) Rewrite();
        byKey_.Reserve(block_, items_.size());
        byNSRID_.Reserve(block_, items_.size());
        for (size_t i = 0; i < items_.size(); ++i) {
            byKey_.Set(block_, texts_[i].key, int(i));
            byNSRID_.Set(block_, texts_[i].person, int(i));
        }
        keysFiled_ = items_.size();
        dirty_ = false;
    }
    // The entries' texts alone in a new block (the indexes are refiled after).
    void Rewrite() {
        TTextBlock block;
        for (TEntryTexts& t : texts_) t = {block.Add(block_.Text(t.key)), block.Add(block_.Text(t.person))};
        block_.Swap(block);
    }
    // The keys and persons of the entries appended since the indexes were
    // brought up to date, in order.
    void FileKeys() {
        if (dirty_) return;
        for (size_t i = keysFiled_; i < items_.size(); ++i) {
            byKey_.Set(block_, texts_[i].key, int(i));
            byNSRID_.Set(block_, texts_[i].person, int(i));
        }
        keysFiled_ = items_.size();
    }
    // The entry goes to the end and moves down to its place.
    void Insert(int index, Item* item, const std::string& key) {
        List().Add(item);
        items_.push_back(item);
        texts_.push_back(Texts(key, {}));
        for (int i = List().Count() - 1; i > index; --i) {
            List().Exchange(i, i - 1);
            std::swap(items_[size_t(i)], items_[size_t(i - 1)]);
            std::swap(texts_[size_t(i)], texts_[size_t(i - 1)]);
        }
    }

    std::string logName_;
    // Beside the list's entries: the record as its interface, and the key
    // and the upper-cased person id taken when the entry was made.
    std::vector<Item*> items_;
    std::vector<TEntryTexts> texts_;
    TTextBlock block_;
    TTextIndex byKey_, byNSRID_;
    // The entries before keysFiled_ are in byKey_ and byNSRID_ (unless dirty_).
    size_t keysFiled_ = 0;
    bool dirty_ = false;
};

}  // namespace kv
