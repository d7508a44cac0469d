// The keyed list of income records.
#include "f_ARU_YKYJ_TaxItemImpl.h"

namespace kv {

IPtr<TARU_YKYJ_TaxItems> NewTaxItemList() { return New<TARU_YKYJ_TaxItems>(); }

void TARU_YKYJ_TaxItems::Rebuild() {
    if (!dirty_) return;
    byKey_.clear();
    byNSRID_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        byKey_[UpperCase(keys_[i])] = int(i);
        byNSRID_[UpperCase(items_[i]->GetNSRID())] = int(i);
    }
    dirty_ = false;
}

int TARU_YKYJ_TaxItems::AddTaxItem(IARU_YKYJ_TaxItem* item) {
    if (!item) return -1;
    const std::string key = item->GetItemKey();
    const int index = List().Add(item);
    items_.push_back(item);
    keys_.push_back(key);
    if (!dirty_) {
        byKey_[UpperCase(key)] = index;
        byNSRID_[UpperCase(item->GetNSRID())] = index;
    }
    return index;
}

int TARU_YKYJ_TaxItems::Add(IInterface* item) {
    IPtr<IARU_YKYJ_TaxItem> record = Supports<IARU_YKYJ_TaxItem>(item);
    if (!record) {
        LogError("[TTaxItems.Add]对象不支持所得项目接口");
        return -1;
    }
    return AddTaxItem(record.get());
}

void TARU_YKYJ_TaxItems::Insert(int index, IARU_YKYJ_TaxItem* item, const std::string& key) {
    // The entry goes to the end and moves down to its place.
    List().Add(item);
    items_.push_back(item);
    keys_.push_back(key);
    for (int i = GetCount() - 1; i > index; --i) {
        List().Exchange(i, i - 1);
        std::swap(items_[size_t(i)], items_[size_t(i - 1)]);
        std::swap(keys_[size_t(i)], keys_[size_t(i - 1)]);
    }
}

void TARU_YKYJ_TaxItems::InsertTaxItem(int index, IARU_YKYJ_TaxItem* item) {
    if (!item || index < 0 || index > GetCount()) {
        LogErrorFmt("[TTaxItems.InsertTaxItem]列表索引越界(%d)", {index});
        return;
    }
    const std::string key = item->GetItemKey();
    if (IndexOfKey(key) < 0) Insert(index, item, key);
    dirty_ = true;
}

IPtr<IARU_YKYJ_TaxItem> TARU_YKYJ_TaxItems::GetTaxItem(int index) {
    return List().InRange(index) ? IPtr<IARU_YKYJ_TaxItem>(items_[size_t(index)]) : nullptr;
}

void TARU_YKYJ_TaxItems::SetTaxItem(int index, IARU_YKYJ_TaxItem* item) {
    if (!List().InRange(index) || !item) {
        LogErrorFmt("[TTaxItems.SetTaxItem]列表索引越界(%d)", {index});
        return;
    }
    List().Set(index, item);
    items_[size_t(index)] = item;
}

void TARU_YKYJ_TaxItems::SetItem(int index, IInterface* item) {
    IPtr<IARU_YKYJ_TaxItem> record = Supports<IARU_YKYJ_TaxItem>(item);
    if (!record) {
        LogError("[TTaxItems.SetItem]对象不支持所得项目接口");
        return;
    }
    SetTaxItem(index, record.get());
}

void TARU_YKYJ_TaxItems::Clear() {
    TItems::Clear();
    items_.clear();
    keys_.clear();
    dirty_ = true;
}

void TARU_YKYJ_TaxItems::Delete(int index) {
    if (!List().InRange(index)) {
        LogErrorFmt("[TTaxItems.Delete]列表索引越界(%d)", {index});
        return;
    }
    // The record stays referenced by the list's entry until that is gone.
    items_.erase(items_.begin() + index);
    keys_.erase(keys_.begin() + index);
    TItems::Delete(index);
    dirty_ = true;
}

void TARU_YKYJ_TaxItems::Exchange(int index1, int index2) {
    if (!List().InRange(index1) || !List().InRange(index2)) {
        LogErrorFmt("[TTaxItems.Exchange]列表索引越界(%d,%d)", {index1, index2});
        return;
    }
    TItems::Exchange(index1, index2);
    std::swap(items_[size_t(index1)], items_[size_t(index2)]);
    std::swap(keys_[size_t(index1)], keys_[size_t(index2)]);
    dirty_ = true;
}

int TARU_YKYJ_TaxItems::IndexOf(IARU_YKYJ_TaxItem* item) {
    if (!item) return -1;
    TBusinessObject* target = item->GetObject();
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->GetObject() == target) return int(i);
    return -1;
}

int TARU_YKYJ_TaxItems::IndexOfKey(const std::string& key) {
    Rebuild();
    auto it = byKey_.find(UpperCase(key));
    return it == byKey_.end() ? -1 : it->second;
}

int TARU_YKYJ_TaxItems::IndexOfNSRID(const std::string& nsrid) {
    Rebuild();
    auto it = byNSRID_.find(UpperCase(nsrid));
    return it == byNSRID_.end() ? -1 : it->second;
}

int TARU_YKYJ_TaxItems::IndexOfSDXM(const std::string& sdxm, int nth) {
    for (size_t i = 0; i < items_.size(); ++i)
        if (SameText(items_[i]->GetSDXM(), sdxm) && nth-- == 0) return int(i);
    return -1;
}

int TARU_YKYJ_TaxItems::IndexOfNSRIDAndSDXM(const std::string& nsrid, const std::string& sdxm, int nth) {
    for (size_t i = 0; i < items_.size(); ++i)
        if (SameText(items_[i]->GetNSRID(), nsrid) && SameText(items_[i]->GetSDXM(), sdxm) && nth-- == 0)
            return int(i);
    return -1;
}

int TARU_YKYJ_TaxItems::Remove(IARU_YKYJ_TaxItem* item) {
    const int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
}

int TARU_YKYJ_TaxItems::SortBy(const std::string& first, const std::string& second, bool firstAscending, bool) {
    KV_TRACE("TTaxItems.SortBy");
    dirty_ = true;
    try {
        const std::string p1 = Trim(first), p2 = Trim(second);
        if (p1.empty() || items_.empty()) return -1;
        if (!items_[0]->HasProp(p1) || (!p2.empty() && !items_[0]->HasProp(p2))) return -1;
        IPtr<TSortImpl> sorter = New<TSortImpl>(this);
        sorter->Sort(p1, firstAscending);
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TTaxItems.SortBy", e);
        return -1;
    }
}

}  // namespace kv
