#include "ColumnSetManager.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "f_UserConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost {
namespace {

class TColumnSetItem : public kv::TBusinessObject, public virtual kv::IColumnSetItem {
    KV_BUSINESS_CLASS(TColumnSetItem, kv::TBusinessObject)
public:
    KV_INTERFACES(kv::TBusinessObject, kv::IColumnSetItem)
    std::string GetCaption() override { return Caption; }
    void SetCaption(const std::string& v) override { Caption = v; }
    std::string GetPropName() override { return PropName; }
    void SetPropName(const std::string& v) override { PropName = v; }
    bool GetShown() override { return Shown; }
    void SetShown(bool v) override { Shown = v; }
    int GetSummed() override { return Summed; }
    void SetSummed(int v) override { Summed = v; }
    int GetOrder() override { return Order; }
    void SetOrder(int v) override { Order = v; }
    bool GetLocked() override { return Locked; }
    void SetLocked(bool v) override { Locked = v; }
    bool GetAlwaysShown() override { return AlwaysShown; }
    void SetAlwaysShown(bool v) override { AlwaysShown = v; }

    std::string Caption, PropName;
    bool Shown = true, Locked = false, AlwaysShown = false;
    int32_t Summed = -1, Order = 0;
};

KV_PUBLISH(TColumnSetItem) {
    p.Prop("Caption", &TColumnSetItem::Caption);
    p.Prop("PropName", &TColumnSetItem::PropName);
    p.Prop("Shown", &TColumnSetItem::Shown);
    p.Prop("Summed", &TColumnSetItem::Summed);
    p.Prop("Order", &TColumnSetItem::Order);
    p.Prop("Locked", &TColumnSetItem::Locked);
    p.Prop("AlwaysShown", &TColumnSetItem::AlwaysShown);
}

class TColumnSetItems : public kv::TInterfacedObject, public virtual kv::IColumnSetItems {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IColumnSetItems)
    int Count() override { return int(items_.size()); }
    kv::IPtr<kv::IColumnSetItem> GetItem(int index) override {
        return index >= 0 && index < Count() ? items_[size_t(index)] : nullptr;
    }
    void Add(kv::IColumnSetItem* item) override { items_.emplace_back(item); }
    void Exchange(int a, int b) override {
        if (a >= 0 && b >= 0 && a < Count() && b < Count()) std::swap(items_[size_t(a)], items_[size_t(b)]);
    }
    void Clear() override { items_.clear(); }

private:
    std::vector<kv::IPtr<kv::IColumnSetItem>> items_;
};

bool Summable(int columnType) {
    return columnType == 1 || columnType == 2 || columnType == 3 || columnType == 10 || columnType == 12;
}

kv::IPtr<kv::IColumnSetItem> DefaultItem(kv::IColumnInfo* info, int order) {
    auto item = kv::IPtr<TColumnSetItem>::Adopt(new TColumnSetItem);
    item->Caption = info->GetCaption();
    item->PropName = info->GetPropName();
    item->Shown = info->GetVisible();
    item->Summed = Summable(info->GetColumnType()) ? 0 : -1;
    item->Order = order;
    item->Locked = info->GetFix();
    item->AlwaysShown = info->GetIsMust();
    return kv::IPtr<kv::IColumnSetItem>(item.get());
}

struct TStored {
    bool Shown = true;
    int Summed = 0, Order = 0;
};

std::map<std::string, TStored> ReadStored(const std::string& layoutName) {
    std::map<std::string, TStored> out;
    kv::IPtr<kv::IUserConfig> config = kv::GetGlobalUserConfig();
    if (!config) return out;
    const nlohmann::json list = nlohmann::json::parse(config->ReadValue(TColumnSetManager::kSection, layoutName, "[]"),
                                                      nullptr, false);
    if (!list.is_array()) return out;
    for (const auto& e : list) {
        if (!e.is_object() || !e.value("PropName", nlohmann::json()).is_string()) continue;
        TStored s;
        s.Shown = e.value("Shown", true);
        s.Summed = e.value("Summed", 0);
        s.Order = e.value("Order", 0);
        out[e["PropName"].get<std::string>()] = s;
    }
    return out;
}

// The stored order first; settings of equal order keep the descriptions' order.
void SortByOrder(std::vector<kv::IPtr<kv::IColumnSetItem>>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->GetOrder() < b->GetOrder(); });
}

}  // namespace

kv::TClass TColumnSetManager::ClassRef() {
    static const kv::TServiceClassRec rec{"TColumnSetManager", []() -> kv::IInterface* {
                                              return static_cast<kv::IColumnSetManager*>(new TColumnSetManager);
                                          }};
    return &rec;
}

kv::IPtr<kv::IColumnSetItem> TColumnSetManager::NewColumnSetItem() {
    return kv::IPtr<kv::IColumnSetItem>::Adopt(new TColumnSetItem);
}

kv::IPtr<kv::IColumnSetItems> TColumnSetManager::NewColumnSetItems() {
    return kv::IPtr<kv::IColumnSetItems>::Adopt(new TColumnSetItems);
}

kv::IPtr<kv::IColumnSetItems> TColumnSetManager::GetDefaultColumnSet(kv::IColumnInfos* defaults) {
    kv::IPtr<kv::IColumnSetItems> out = NewColumnSetItems();
    for (int i = 0; defaults && i < defaults->Count(); ++i)
        if (kv::IPtr<kv::IColumnInfo> info = defaults->GetItem(i)) out->Add(DefaultItem(info.get(), i).get());
    return out;
}

kv::IPtr<kv::IColumnSetItems> TColumnSetManager::GetColumnSet(const std::string& layoutName,
                                                              kv::IColumnInfos* columns) {
    const std::map<std::string, TStored> stored = ReadStored(layoutName);
    std::vector<kv::IPtr<kv::IColumnSetItem>> items;
    for (int i = 0; columns && i < columns->Count(); ++i) {
        kv::IPtr<kv::IColumnInfo> info = columns->GetItem(i);
        if (!info) continue;
        kv::IPtr<kv::IColumnSetItem> item = DefaultItem(info.get(), int(stored.size()) + i);
        if (auto s = stored.find(item->GetPropName()); s != stored.end() && !item->GetLocked()) {
            item->SetShown(s->second.Shown || (item->GetAlwaysShown() && item->GetShown()));
            if (item->GetSummed() >= 0) item->SetSummed(s->second.Summed > 0 ? 1 : 0);
            item->SetOrder(s->second.Order);
        } else if (s != stored.end()) {
            item->SetOrder(s->second.Order);
        }
        items.push_back(item);
    }
    SortByOrder(items);
    kv::IPtr<kv::IColumnSetItems> out = NewColumnSetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->SetOrder(int(i));
        out->Add(items[i].get());
    }
    return out;
}

int TColumnSetManager::SaveColumnSet(const std::string& layoutName, kv::IColumnSetItems* items) {
    try {
        kv::IPtr<kv::IUserConfig> config = kv::GetGlobalUserConfig();
        if (!config || !items || layoutName.empty()) return -1;
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < items->Count(); ++i) {
            kv::IPtr<kv::IColumnSetItem> item = items->GetItem(i);
            list.push_back({{"PropName", item->GetPropName()},
                            {"Shown", item->GetShown()},
                            {"Summed", item->GetSummed()},
                            {"Order", item->GetOrder()}});
        }
        config->WriteValue(kSection, layoutName, list.dump());
        return 0;
    } catch (const std::exception& e) {
        kv::LogError(std::string("[TColumnSetManager.SaveColumnSet]") + e.what());
        return -1;
    }
}

void TColumnSetManager::ApplyColumnSet(const std::string& layoutName, kv::IColumnInfos* columns) {
    if (!columns) return;
    kv::IPtr<kv::IColumnSetItems> set = GetColumnSet(layoutName, columns);
    std::vector<kv::IPtr<kv::IColumnInfo>> ordered;
    for (int i = 0; i < set->Count(); ++i) {
        kv::IPtr<kv::IColumnSetItem> item = set->GetItem(i);
        const int at = columns->IndexOfPropName(item->GetPropName());
        if (at < 0) continue;
        kv::IPtr<kv::IColumnInfo> info = columns->GetItem(at);
        info->SetVisible(item->GetShown());
        ordered.push_back(info);
    }
    if (int(ordered.size()) != columns->Count()) return;  // descriptions without a name keep their place
    columns->Clear();
    for (const auto& info : ordered) columns->Add(info.get());
}

std::string TColumnSetManager::GetSortSettings(const std::string& layoutName) {
    kv::IPtr<kv::IUserConfig> config = kv::GetGlobalUserConfig();
    return config && !layoutName.empty() ? config->ReadValue(kSortSection, layoutName, "") : std::string();
}

int TColumnSetManager::SaveSortSettings(const std::string& layoutName, const std::string& settings) {
    try {
        kv::IPtr<kv::IUserConfig> config = kv::GetGlobalUserConfig();
        if (!config || layoutName.empty()) return -1;
        config->WriteValue(kSortSection, layoutName, settings);
        return 0;
    } catch (const std::exception& e) {
        kv::LogError(std::string("[TColumnSetManager.SaveSortSettings]") + e.what());
        return -1;
    }
}

bool TColumnSetManager::GetCurrentSort(const std::string& layoutName, std::string& fieldName, int& direction) {
    for (const std::string& pair : kv::SplitString(GetSortSettings(layoutName), ';')) {
        const size_t at = pair.find('=');
        if (at == std::string::npos) continue;
        const int d = kv::StrToIntDef(pair.substr(at + 1), 0);
        if (d != 1 && d != 2) continue;
        fieldName = pair.substr(0, at);
        direction = d;
        return true;
    }
    return false;
}

}  // namespace kvhost
