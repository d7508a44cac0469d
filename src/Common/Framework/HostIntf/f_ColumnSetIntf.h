// The host's column-set manager: which columns of a list are shown, in
// which order, and which shown ones carry a footer sum, kept per layout
// name (a list's caption) for the user. The column-settings dialog of the
// view kit edits them; a view applies them to its column descriptions.
#pragma once

#include <string>

#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"

namespace kv {

struct IColumnSetItem : virtual IBusinessObject {
    KV_DECLARE_IID("{85E34D54-60CD-4D42-9275-98028D7B03B2}");
    virtual std::string GetCaption() = 0;
    virtual void SetCaption(const std::string& v) = 0;
    // The description's property name: what a setting is matched by.
    virtual std::string GetPropName() = 0;
    virtual void SetPropName(const std::string& v) = 0;
    virtual bool GetShown() = 0;
    virtual void SetShown(bool v) = 0;
    // -1 the column cannot be summed, 0 no sum, 1 sum.
    virtual int GetSummed() = 0;
    virtual void SetSummed(int v) = 0;
    virtual int GetOrder() = 0;
    virtual void SetOrder(int v) = 0;
    // Neither moved nor changed.
    virtual bool GetLocked() = 0;
    virtual void SetLocked(bool v) = 0;
    // Once shown, it cannot be hidden.
    virtual bool GetAlwaysShown() = 0;
    virtual void SetAlwaysShown(bool v) = 0;
};

struct IColumnSetItems : virtual IInterface {
    KV_DECLARE_IID("{C39153C9-23B8-43C5-9FE4-BB465BB68746}");
    virtual int Count() = 0;
    virtual IPtr<IColumnSetItem> GetItem(int index) = 0;
    virtual void Add(IColumnSetItem* item) = 0;
    virtual void Exchange(int index1, int index2) = 0;
    virtual void Clear() = 0;
};

struct IColumnSetManager : virtual IInterface {
    KV_DECLARE_IID("{D3DC1C9B-13A0-484F-BD08-D6810F23BD2C}");
    virtual IPtr<IColumnSetItem> NewColumnSetItem() = 0;
    virtual IPtr<IColumnSetItems> NewColumnSetItems() = 0;
    // The stored settings of a list, one per description in the stored
    // order; descriptions without a stored setting take their defaults.
    virtual IPtr<IColumnSetItems> GetColumnSet(const std::string& layoutName, IColumnInfos* columns) = 0;
    // 0 when stored.
    virtual int SaveColumnSet(const std::string& layoutName, IColumnSetItems* items) = 0;
    // The stored shown flags and order put into the descriptions.
    virtual void ApplyColumnSet(const std::string& layoutName, IColumnInfos* columns) = 0;
    // The settings the descriptions give by themselves.
    virtual IPtr<IColumnSetItems> GetDefaultColumnSet(IColumnInfos* defaults) = 0;
    // The sort order kept for a list: "FIELD=direction;" pairs, direction 0
    // none, 1 ascending, 2 descending.
    virtual std::string GetSortSettings(const std::string&) { return {}; }
    // 0 when stored.
    virtual int SaveSortSettings(const std::string&, const std::string&) { return -1; }
    // The field the list is sorted by and the direction; false when none.
    virtual bool GetCurrentSort(const std::string&, std::string&, int&) { return false; }
};

// Cached; a failure is logged as "[ColumnSetManager]创建列设置管理接口失败！"
// and gives nil.
inline IPtr<IColumnSetManager> GetColumnSetManager() {
    static IColumnSetManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建列设置管理接口失败！", "[ColumnSetManager]");
}

}  // namespace kv
