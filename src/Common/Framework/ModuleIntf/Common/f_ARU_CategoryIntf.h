// The report categories that a return module's category facade hands out:
// the income kinds (tax items) and the schedules of the return, each
// category holding report items, each naming a kind or schedule, the host
// function that fills it and the manager that keeps its rows. The FLSD and
// the FJM facade offer the same interfaces under their own GUIDs, given by
// the module's names type N (ReportItemIID, ReportItemsIID, CategoryItemIID,
// CategoryItemsIID).
#pragma once

#include <string>

#include "f_CommonIntf.h"

namespace kv {

template <class N>
struct IARU_ReportItemT : virtual IBusinessObject {
    static constexpr TGUID IID = N::ReportItemIID;
    virtual std::string GetName() = 0;
    // The manager's service GUID in registry form; any text for a report
    // without a manager.
    virtual std::string GetCode() = 0;
    virtual bool GetEnable() = 0;
    // The manager, resolved from Code on first use; raises
    // "未找到[%s]相关的税项管理对象！" (the Name) when no manager has that GUID.
    virtual IPtr<IBusinessObject> GetManager() = 0;
    // "300-" and the host's function code of the fill view.
    virtual std::string GetNbFuncCode() = 0;
    virtual void SetName(const std::string& v) = 0;
    virtual void SetCode(const std::string& v) = 0;
    virtual void SetEnable(bool v) = 0;
    virtual void SetNbFuncCode(const std::string& v) = 0;
    virtual void SetManager(IBusinessObject* v) = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
};

template <class N>
struct IARU_ReportItemsT : virtual IItems {
    static constexpr TGUID IID = N::ReportItemsIID;
    using Item = IARU_ReportItemT<N>;
    // nil outside the range.
    virtual IPtr<Item> GetReportItem(int index) = 0;
    // By the implementing object; -1 for nil or when absent.
    virtual int IndexOf(Item* item) = 0;
    // The first of that Code (letter case counts); -1 when absent.
    virtual int IndexOfCode(const std::string& code) = 0;
    // The first of that Name (letter case counts); -1 when absent.
    virtual int IndexOfName(const std::string& name) = 0;
    // A new item appended: its index.
    virtual int AddNew(IPtr<Item>& item) = 0;
    virtual int AddItem(Item* item) = 0;
    virtual void Insert(int index, Item* item) = 0;
    // The former index, -1 when absent.
    virtual int Remove(Item* item) = 0;
    // A copy of every item of source appended (the list emptied first when
    // clearFirst).
    virtual void Assign(IARU_ReportItemsT* source, bool clearFirst) = 0;
};

template <class N>
struct IARU_CategoryItemT : virtual IBusinessObject {
    static constexpr TGUID IID = N::CategoryItemIID;
    using Reports = IARU_ReportItemsT<N>;
    virtual std::string GetName() = 0;
    virtual std::string GetCode() = 0;
    // True when one of the reports is enabled.
    virtual bool GetEnable() = 0;
    // The category's own list.
    virtual IPtr<Reports> GetReportItems() = 0;
    // A new empty list, not the category's.
    virtual IPtr<Reports> NewReportItems() = 0;
    virtual void SetName(const std::string& v) = 0;
    virtual void SetCode(const std::string& v) = 0;
};

template <class N>
struct IARU_CategoryItemsT : virtual IItems {
    static constexpr TGUID IID = N::CategoryItemsIID;
    using Item = IARU_CategoryItemT<N>;
    virtual IPtr<Item> GetCategoryItem(int index) = 0;
    virtual int IndexOf(Item* item) = 0;
    // The first of that Name (letter case counts); -1 when absent.
    virtual int IndexOfName(const std::string& name) = 0;
    // The first of that Code, letter case ignored; -1 when absent.
    virtual int IndexOfCode(const std::string& code) = 0;
    virtual int AddNew(IPtr<Item>& item) = 0;
    virtual int AddItem(Item* item) = 0;
    virtual void Insert(int index, Item* item) = 0;
    virtual int Remove(Item* item) = 0;
    virtual void Assign(IARU_CategoryItemsT* source, bool clearFirst) = 0;
};

}  // namespace kv
