// The host's column-set manager: the settings of each list are one JSON
// text in the user settings (section "ColumnSet", key the layout name):
// [{"PropName","Shown","Summed","Order"}, ...]. A description's defaults:
// shown as it is visible, summable when its column type is a number (1, 2,
// 3, 10, 12), locked when fixed, always shown when required (IsMust).
// The sort order of a list is kept beside them.
#pragma once

#include "HostApi.h"
#include "f_ColumnSetIntf.h"

namespace kvhost {

class TColumnSetManager : public kv::TInterfacedObject, public virtual kv::IColumnSetManager {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IColumnSetManager)
    kv::IPtr<kv::IColumnSetItem> NewColumnSetItem() override;
    kv::IPtr<kv::IColumnSetItems> NewColumnSetItems() override;
    kv::IPtr<kv::IColumnSetItems> GetColumnSet(const std::string& layoutName, kv::IColumnInfos* columns) override;
    int SaveColumnSet(const std::string& layoutName, kv::IColumnSetItems* items) override;
    void ApplyColumnSet(const std::string& layoutName, kv::IColumnInfos* columns) override;
    kv::IPtr<kv::IColumnSetItems> GetDefaultColumnSet(kv::IColumnInfos* defaults) override;
    // Kept as the text itself (section "ColumnSort", key the layout name).
    std::string GetSortSettings(const std::string& layoutName) override;
    int SaveSortSettings(const std::string& layoutName, const std::string& settings) override;
    bool GetCurrentSort(const std::string& layoutName, std::string& fieldName, int& direction) override;

    static kv::TClass ClassRef();
    static constexpr const char* kSection = "ColumnSet";
    static constexpr const char* kSortSection = "ColumnSort";
};

}  // namespace kvhost
