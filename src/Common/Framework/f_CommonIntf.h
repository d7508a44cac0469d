// Record lists and their sorting, the query condition of the staff and record
// lists, and the small value objects (error, paging, columns, import, export,
// print) whose classes the global-services module implements.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "f_BusinessIntf.h"

namespace kv {

class TItems;

// ===== Record lists ==========================================================

enum class TItemsChange { Added, Deleted };

// A method pointer: code and object. The list keeps no reference to the
// object; whoever subscribes removes the handler before it goes away.
struct TItemsNotifyEvent {
    void (*Code)(void* self, IInterface* item, TItemsChange change) = nullptr;
    void* Self = nullptr;

    explicit operator bool() const { return Code != nullptr; }
    friend bool operator==(const TItemsNotifyEvent&, const TItemsNotifyEvent&) = default;
};

template <class T, void (T::*Method)(IInterface*, TItemsChange)>
TItemsNotifyEvent MakeItemsNotify(T* self) {
    return {[](void* s, IInterface* item, TItemsChange change) { (static_cast<T*>(s)->*Method)(item, change); },
            self};
}

struct IItems : virtual IInterface {
    KV_DECLARE_IID("{0D9245BA-BE8E-4BD3-A675-9062D92C523F}");
    // nil outside 0 .. count - 1
    virtual IPtr<IInterface> GetItem(int index) = 0;
    virtual int GetCount() = 0;
    virtual TItemsNotifyEvent GetOnNotify() = 0;
    virtual void SetOnNotify(const TItemsNotifyEvent& handler) = 0;
    virtual void SetItem(int index, IInterface* item) = 0;
    // The implementing object; meaningful only inside its own module.
    virtual TItems* GetObject() = 0;
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    virtual void Exchange(int index1, int index2) = 0;
    virtual int Add(IInterface* item) = 0;
};

struct ISortItems : virtual IItems {
    KV_DECLARE_IID("{0A261F8C-0688-483D-AEB8-B6F201F4B1FB}");
    // 0 on success, -1 on failure (logged).
    virtual int SortBy(const std::string& first, const std::string& second, bool firstAscending,
                       bool secondAscending) = 0;
};

// Supplies the value of a property of an item for TSortImpl.
struct TGetValueEvent {
    void (*Code)(void* self, IInterface* item, const std::string& propName, TVariant& value,
                 TBusinessPropKind& kind) = nullptr;
    void* Self = nullptr;

    explicit operator bool() const { return Code != nullptr; }
    friend bool operator==(const TGetValueEvent&, const TGetValueEvent&) = default;
};

struct ISortIntf : virtual IInterface {
    KV_DECLARE_IID("{3EAAA2EE-6B14-4131-B8DA-87CB2291E255}");
    virtual TGetValueEvent GetOnGetValue() = 0;
    virtual void SetOnGetValue(const TGetValueEvent& callback) = 0;
    virtual void Sort(const std::string& propName, bool ascending) = 0;
};

// The entries of a list. Add reports after appending; each removal reports
// after the entry has left the list, while the entry is still referenced, so
// the handler may look at it but must not keep it. Clear reports from the
// last entry to the first. Exchange and SetItem do not report.
class TInternalList {
public:
    int Count() const { return int(items_.size()); }
    bool InRange(int i) const { return i >= 0 && i < Count(); }
    IInterface* Get(int i) const { return items_[size_t(i)].get(); }
    void Set(int i, IInterface* item) { items_[size_t(i)] = IPtr<IInterface>(item); }
    int Add(IInterface* item);
    void Delete(int i);
    void Clear();
    void Exchange(int i, int j) { items_[size_t(i)].swap(items_[size_t(j)]); }

    TItemsNotifyEvent OnNotify;

private:
    void Notify(IInterface* item, TItemsChange change) {
        if (OnNotify) OnNotify.Code(OnNotify.Self, item, change);
    }
    std::vector<IPtr<IInterface>> items_;
};

class TItems : public TInterfacedObject, public virtual IItems {
public:
    TItems() = default;
    ~TItems() override;
    KV_INTERFACES(TInterfacedObject, IItems)

    IPtr<IInterface> GetItem(int index) override;
    int GetCount() override { return list_.Count(); }
    TItemsNotifyEvent GetOnNotify() override { return list_.OnNotify; }
    void SetOnNotify(const TItemsNotifyEvent& handler) override { list_.OnNotify = handler; }
    void SetItem(int index, IInterface* item) override;
    TItems* GetObject() override { return this; }
    void Clear() override;
    void Delete(int index) override;
    void Exchange(int index1, int index2) override;
    int Add(IInterface* item) override;

    // Set by Clear, Delete and Exchange; not by Add or SetItem.
    bool Changed() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }

protected:
    TInternalList& List() { return list_; }

private:
    TInternalList list_;
    bool changed_ = false;
};

class TSortItems : public TItems, public virtual ISortItems {
public:
    KV_INTERFACES(TItems, ISortItems)
    int SortBy(const std::string& first, const std::string& second, bool firstAscending,
               bool secondAscending) override;
};

// Quicksort of any list by one property, through the records' business
// objects or through the value callback.
class TSortImpl : public TInterfacedObject, public virtual ISortIntf {
public:
    explicit TSortImpl(IItems* items);
    ~TSortImpl() override;
    KV_INTERFACES(TInterfacedObject, ISortIntf)

    TGetValueEvent GetOnGetValue() override { return onGetValue_; }
    void SetOnGetValue(const TGetValueEvent& callback) override { onGetValue_ = callback; }
    void Sort(const std::string& propName, bool ascending) override;

private:
    int ComparePivot(IInterface* x, IInterface* pivot, const std::string& propName, bool ascending);
    void QuickSort(int left, int right, const std::string& propName, bool ascending);

    TGetValueEvent onGetValue_;
    IPtr<IItems> items_;
};

// 1 when a's value is greater, -1 when smaller, 0 when equal, -2 when the
// values cannot be ordered. A non-integer text of an integer property raises
// EConvertError.
int CompareItem(IBusinessObject* a, IBusinessObject* b, const std::string& propName);
// The same on values already read: kind is a's, "GH" goes to the host's
// staff-number comparison.
int CompareValues(TBusinessPropKind kind, const std::string& a, const std::string& b, const std::string& propName);

// ===== Value objects ===========================================================

struct IErrorInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{47E59546-745A-4695-BB19-1B2166794D00}");
    virtual int GetErrorCode() = 0;
    virtual std::string GetErrorMsg() = 0;
    virtual void SetErrorCode(int code) = 0;
    virtual void SetErrorMsg(const std::string& msg) = 0;
    virtual void Assign(IErrorInfo* other) = 0;
    // Code 1, empty message.
    virtual void Clear() = 0;
    virtual void SetError(int code, const std::string& msg) = 0;
    virtual void SetErrorFmt(int code, std::string_view fmt, TVarRecs args) = 0;
    // The text to show the user.
    virtual std::string GetErrorText() = 0;
};

struct IColumnInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{E45E6A27-9287-45FC-9842-7AF0528BBF49}");
    virtual std::string GetCaption() = 0;
    virtual int GetColumnType() = 0;
    virtual int GetWidth() = 0;
    virtual std::string GetFieldName() = 0;
    virtual int GetFieldType() = 0;
    virtual TVariant GetFieldDef() = 0;
    virtual int GetFieldWidth() = 0;
    virtual bool GetFieldKey() = 0;
    virtual std::string GetPropName() = 0;
    virtual std::string GetTag() = 0;
    virtual bool GetVisible() = 0;
    virtual bool GetFix() = 0;
    virtual bool GetIsMust() = 0;
    virtual bool GetIsImport() = 0;
    virtual bool GetIsExport() = 0;
    virtual bool GetEnable() = 0;
    virtual void SetCaption(const std::string& v) = 0;
    virtual void SetColumnType(int v) = 0;
    virtual void SetWidth(int v) = 0;
    virtual void SetFieldName(const std::string& v) = 0;
    virtual void SetFieldType(int v) = 0;
    virtual void SetFieldDef(const TVariant& v) = 0;
    virtual void SetFieldWidth(int v) = 0;
    virtual void SetFieldKey(bool v) = 0;
    virtual void SetPropName(const std::string& v) = 0;
    virtual void SetTag(const std::string& v) = 0;
    virtual void SetVisible(bool v) = 0;
    virtual void SetFix(bool v) = 0;
    virtual void SetIsMust(bool v) = 0;
    virtual void SetIsImport(bool v) = 0;
    virtual void SetIsExport(bool v) = 0;
    virtual void SetEnable(bool v) = 0;
    virtual void Assign(IColumnInfo* other) = 0;
    virtual void Clear() = 0;
    // Stores the sixteen values (Caption, PropName and FieldName trimmed) and
    // answers the column itself; Editable stays.
    virtual IPtr<IColumnInfo> Init(const std::string& caption, bool visible, bool fix, bool isMust, bool isImport,
                                   bool isExport, int columnType, const std::string& propName,
                                   const std::string& fieldName, int fieldType, const TVariant& fieldDef,
                                   int fieldWidth, bool fieldKey, int width, bool enable, const std::string& tag) = 0;
    virtual bool GetEditable() = 0;
    virtual void SetEditable(bool v) = 0;
};

// The column list is registered under the GUID of IItems but has a layout of
// its own, so its C++ identifier differs: only the class-list key
// (kColumnInfosClassName) is IItems' GUID, and a query for IItems on a
// column list finds nothing.
struct IColumnInfos : virtual IBusinessObject {
    KV_DECLARE_IID("{EC791D00-C12B-4DAA-9A53-677C39F1C1B4}");
    virtual int Count() = 0;
    virtual IPtr<IColumnInfo> GetItem(int index) = 0;
    virtual void SetItem(int index, IColumnInfo* column) = 0;
    // Fills the list from a sealed column definition file.
    virtual bool Init(const std::string& fileName) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    virtual void Exchange(int index1, int index2) = 0;
    virtual IPtr<IColumnInfo> First() = 0;
    virtual int IndexOf(IColumnInfo* column) = 0;
    virtual int IndexOfCaption(const std::string& caption) = 0;
    virtual int IndexOfPropName(const std::string& propName) = 0;
    virtual int IndexOfFieldName(const std::string& fieldName) = 0;
    virtual std::string CaptionByPropName(const std::string& propName) = 0;
    virtual std::string FieldNameByPropName(const std::string& propName) = 0;
    virtual std::string PropNameByCaption(const std::string& caption) = 0;
    virtual std::string FieldNameByCaption(const std::string& caption) = 0;
    virtual std::string PropNameByFieldName(const std::string& fieldName) = 0;
    virtual std::string CaptionByFieldName(const std::string& fieldName) = 0;
    virtual int Add(IColumnInfo* column) = 0;
    virtual void Insert(int index, IColumnInfo* column) = 0;
    virtual IPtr<IColumnInfo> Last() = 0;
    virtual int Remove(IColumnInfo* column) = 0;
    virtual void Assign(IColumnInfos* other) = 0;
};

struct IPageInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{C212DB2E-E0F7-48E7-8C73-B67C657D6778}");
    virtual IPtr<IErrorInfo> GetErrorInfo() = 0;
    virtual int GetRecordCount() = 0;
    virtual int GetPageCount() = 0;
    virtual int GetPageSize() = 0;
    // Pages count from 1; 0 until a page is chosen or when there are none.
    virtual int GetPageIndex() = 0;
    virtual IPtr<IItems> GetSource() = 0;
    virtual IPtr<IItems> GetPageItems() = 0;
    virtual void SetPageIndex(int index) = 0;
    virtual void SetPageSize(int size) = 0;
    virtual int Init(IItems* source, IItems* pageItems, int pageSize) = 0;
    virtual bool NextPage() = 0;
    virtual bool PriorPage() = 0;
    virtual void GotoPage(int index) = 0;
    virtual bool IsLastPage() = 0;
    virtual bool IsFirstPage() = 0;
    virtual void RebuildPage() = 0;
    virtual int InitNew(IItems* source, int pageSize) = 0;
    virtual void SetRecordCount(int count) = 0;
    virtual void SetRange(int from, int to) = 0;
    virtual void GetRange(int& from, int& to) = 0;
};

struct IImportInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{56B7423F-4B0F-4D90-98AF-FC5B2749739E}");
    virtual std::string GetText1() = 0;
    virtual int GetNumber() = 0;
    virtual std::string GetText2() = 0;
    virtual std::string GetText3() = 0;
    virtual void SetText1(const std::string& v) = 0;
    virtual void SetNumber(int v) = 0;
    virtual void SetText2(const std::string& v) = 0;
    virtual void SetText3(const std::string& v) = 0;
    virtual void Reset() = 0;
};

struct IExportInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{06DAD754-41BD-4A19-B6E8-EBA7A050950F}");
    virtual std::string GetFileName() = 0;
    // 1: an Excel workbook
    virtual int GetFileType() = 0;
    // 0 list form, 1 the tax authority's standard form, -1 not chosen
    virtual int GetExportKind() = 0;
    virtual std::string GetExtraText() = 0;
    virtual IPtr<IItems> GetItems() = 0;
    virtual void SetFileName(const std::string& v) = 0;
    virtual void SetFileType(int v) = 0;
    virtual void SetExportKind(int v) = 0;
    virtual void SetItems(IItems* v) = 0;
    virtual void SetExtraText(const std::string& v) = 0;
    virtual void Reset() = 0;
    // Staff lists: 1 all, 2 only "正常", 3 only "非正常".
    virtual int GetExportRange() = 0;
    virtual void SetExportRange(int v) = 0;
};

// The print information goes by the GUID of IExportInfo elsewhere, with
// another layout; its C++ identifier is its own. It is only reached through
// the export NewPrintInfo.
struct IPrintInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{9B24A5A4-E945-4D60-A77D-FBA7FB1D9352}");
    virtual int GetMode() = 0;
    virtual int GetIndex() = 0;
    virtual std::string GetText() = 0;
    virtual IPtr<IItems> GetData() = 0;
    virtual void SetMode(int v) = 0;
    virtual void SetIndex(int v) = 0;
    virtual void SetData(IItems* v) = 0;
    virtual void SetText(const std::string& v) = 0;
    virtual void Reset() = 0;
};

// Class-list keys of the value objects the global-services module registers.
// The message a clerk sees when a statement of the database fails (the
// statement and the engine's reason go to the log).
inline constexpr const char* kDBOperationFailed = "执行数据库操作失败，请联系主管税务机关。";
inline constexpr const char* kErrorInfoClassName = "{47E59546-745A-4695-BB19-1B2166794D00}";
inline constexpr const char* kColumnInfoClassName = "{E45E6A27-9287-45FC-9842-7AF0528BBF49}";
inline constexpr const char* kColumnInfosClassName = "{0D9245BA-BE8E-4BD3-A675-9062D92C523F}";
inline constexpr const char* kPageInfoClassName = "{C212DB2E-E0F7-48E7-8C73-B67C657D6778}";
inline constexpr const char* kImportInfoClassName = "{56B7423F-4B0F-4D90-98AF-FC5B2749739E}";
inline constexpr const char* kExportInfoClassName = "{06DAD754-41BD-4A19-B6E8-EBA7A050950F}";

// ===== Query condition =========================================================

struct IQueryCondition : virtual IBusinessObject {
    KV_DECLARE_IID("{A60B6756-25DD-4012-8658-1EE92A04E926}");
    virtual std::string GetGH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetGJ() = 0;
    virtual std::string GetTag() = 0;
    virtual bool GetPreciseQuery() = 0;
    virtual int32_t GetNSRZT() = 0;
    virtual uint8_t GetSFCJLSGL() = 0;
    virtual uint8_t GetSFGDTZZ() = 0;
    virtual int32_t GetSFGY() = 0;
    virtual uint8_t GetReservedFlag() = 0;
    virtual uint8_t GetSFWJR() = 0;
    virtual int32_t GetXB() = 0;
    virtual int32_t GetAGE_Q() = 0;
    virtual int32_t GetAGE_Z() = 0;
    virtual std::string GetGH_Q() = 0;
    virtual std::string GetGH_Z() = 0;
    virtual void SetGH(const std::string& v) = 0;
    virtual void SetXM(const std::string& v) = 0;
    virtual void SetZZLX(const std::string& v) = 0;
    virtual void SetZZHM(const std::string& v) = 0;
    virtual void SetGJ(const std::string& v) = 0;
    virtual void SetTag(const std::string& v) = 0;
    virtual void SetPreciseQuery(bool v) = 0;
    virtual void SetNSRZT(int32_t v) = 0;
    virtual void SetSFCJLSGL(uint8_t v) = 0;
    virtual void SetSFGDTZZ(uint8_t v) = 0;
    virtual void SetSFGY(int32_t v) = 0;
    virtual void SetReservedFlag(uint8_t v) = 0;
    virtual void SetSFWJR(uint8_t v) = 0;
    virtual void SetXB(int32_t v) = 0;
    virtual void SetAGE_Q(int32_t v) = 0;
    virtual void SetAGE_Z(int32_t v) = 0;
    virtual void SetGH_Q(const std::string& v) = 0;
    virtual void SetGH_Z(const std::string& v) = 0;
    // Every criterion but LBBH back to "not set".
    virtual void Reset() = 0;
    virtual std::string GetLBBH() = 0;
    virtual void SetLBBH(const std::string& v) = 0;
    virtual std::string GetGXSJ_Q() = 0;
    virtual void SetGXSJ_Q(const std::string& v) = 0;
    virtual std::string GetGXSJ_Z() = 0;
    virtual void SetGXSJ_Z(const std::string& v) = 0;
    virtual std::string GetRZZT() = 0;
    virtual std::string GetSBZT() = 0;
    virtual std::string GetNSRSBH() = 0;
    virtual int32_t GetSBFS() = 0;
    virtual void SetNSRSBH(const std::string& v) = 0;
    virtual void SetRZZT(const std::string& v) = 0;
    virtual void SetSBZT(const std::string& v) = 0;
    virtual void SetSBFS(int32_t v) = 0;
};

// Base of every module's query condition. A module's condition that adds
// criteria overrides Reset (inherited first) and calls its own Reset in its
// constructor, as C++ constructors do not reach the override.
class TQueryCondition : public TBusinessObject, public virtual IQueryCondition {
    KV_BUSINESS_CLASS(TQueryCondition, TBusinessObject)
public:
    TQueryCondition();
    KV_INTERFACES(TBusinessObject, IQueryCondition)

    std::string GetGH() override { return FGH; }
    std::string GetXM() override { return FXM; }
    std::string GetZZLX() override { return FZZLX; }
    std::string GetZZHM() override { return FZZHM; }
    std::string GetGJ() override { return FGJ; }
    std::string GetTag() override { return FTag; }
    bool GetPreciseQuery() override { return FPreciseQuery; }
    int32_t GetNSRZT() override { return FNSRZT; }
    uint8_t GetSFCJLSGL() override { return FSFCJLSGL; }
    uint8_t GetSFGDTZZ() override { return FSFGDTZZ; }
    int32_t GetSFGY() override { return FSFGY; }
    uint8_t GetReservedFlag() override { return FReservedFlag; }
    uint8_t GetSFWJR() override { return FSFWJR; }
    int32_t GetXB() override { return FXB; }
    int32_t GetAGE_Q() override { return FAGE_Q; }
    int32_t GetAGE_Z() override { return FAGE_Z; }
    std::string GetGH_Q() override { return FGH_Q; }
    std::string GetGH_Z() override { return FGH_Z; }
    void SetGH(const std::string& v) override { FGH = v; }
    void SetXM(const std::string& v) override { FXM = v; }
    void SetZZLX(const std::string& v) override { FZZLX = v; }
    void SetZZHM(const std::string& v) override { FZZHM = v; }
    void SetGJ(const std::string& v) override { FGJ = v; }
    void SetTag(const std::string& v) override { FTag = v; }
    void SetPreciseQuery(bool v) override { FPreciseQuery = v; }
    void SetNSRZT(int32_t v) override { FNSRZT = v; }
    void SetSFCJLSGL(uint8_t v) override { FSFCJLSGL = v; }
    void SetSFGDTZZ(uint8_t v) override { FSFGDTZZ = v; }
    void SetSFGY(int32_t v) override { FSFGY = v; }
    void SetReservedFlag(uint8_t v) override { FReservedFlag = v; }
    void SetSFWJR(uint8_t v) override { FSFWJR = v; }
    void SetXB(int32_t v) override { FXB = v; }
    void SetAGE_Q(int32_t v) override { FAGE_Q = v; }
    void SetAGE_Z(int32_t v) override { FAGE_Z = v; }
    void SetGH_Q(const std::string& v) override { FGH_Q = v; }
    void SetGH_Z(const std::string& v) override { FGH_Z = v; }
    void Reset() override;
    std::string GetLBBH() override { return FLBBH; }
    void SetLBBH(const std::string& v) override { FLBBH = v; }
    std::string GetGXSJ_Q() override { return FGXSJ_Q; }
    void SetGXSJ_Q(const std::string& v) override { FGXSJ_Q = v; }
    std::string GetGXSJ_Z() override { return FGXSJ_Z; }
    void SetGXSJ_Z(const std::string& v) override { FGXSJ_Z = v; }
    std::string GetRZZT() override { return FRZZT; }
    std::string GetSBZT() override { return FSBZT; }
    std::string GetNSRSBH() override { return FNSRSBH; }
    int32_t GetSBFS() override { return FSBFS; }
    void SetNSRSBH(const std::string& v) override { FNSRSBH = v; }
    void SetRZZT(const std::string& v) override { FRZZT = v; }
    void SetSBZT(const std::string& v) override { FSBZT = v; }
    void SetSBFS(int32_t v) override { FSBFS = v; }

private:
    std::string FGH, FGH_Q, FGH_Z, FXM, FZZLX, FZZHM;
    bool FPreciseQuery = false;
    std::string FGJ, FTag, FLBBH;
    int32_t FNSRZT = -1;
    uint8_t FSFCJLSGL = 255;
    uint8_t FSFGDTZZ = 255;
    int32_t FSFGY = -1;
    uint8_t FReservedFlag = 255;
    uint8_t FSFWJR = 255;
    int32_t FXB = -1;
    int32_t FAGE_Q = 0;
    int32_t FAGE_Z = 300;
    std::string FGXSJ_Q, FGXSJ_Z;
    std::string FRZZT = "-1";
    std::string FSBZT = "-1";
    std::string FNSRSBH;
    int32_t FSBFS = -1;
};

// ===== Creators and exports ====================================================

extern "C" {
// The factory exports of the global-services module; each fills *out with a
// new object carrying one reference for the caller.
typedef void (*TNewErrorInfoProc)(IErrorInfo** out);
typedef void (*TNewQueryConditionProc)(IQueryCondition** out);
typedef void (*TNewPrintInfoProc)(IPrintInfo** out);
}
inline constexpr const char* kExportNewErrorInfo = "NewErrorInfo";
inline constexpr const char* kExportNewQueryCondition = "NewQueryCondition";
inline constexpr const char* kExportNewPrintInfo = "NewPrintInfo";

// The error object of every module: code and message of the last failure.
class TErrorInfo : public TBusinessObject, public virtual IErrorInfo {
    KV_BUSINESS_CLASS(TErrorInfo, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IErrorInfo)
    KV_SERVICE_CLASS(TErrorInfo)

    int GetErrorCode() override { return code_; }
    std::string GetErrorMsg() override { return msg_; }
    void SetErrorCode(int code) override { code_ = code; }
    void SetErrorMsg(const std::string& msg) override { msg_ = msg; }
    void Assign(IErrorInfo* other) override;
    void Clear() override;
    void SetError(int code, const std::string& msg) override;
    void SetErrorFmt(int code, std::string_view fmt, TVarRecs args) override;
    std::string GetErrorText() override;

private:
    int code_ = 0;
    std::string msg_;
};

// Each gives a new object, or nil while no module provides it.
IPtr<IErrorInfo> MakeErrorInfo();
// The global services' error object, or the framework's own while no module
// provides one (a module's code tested on its own).
IPtr<IErrorInfo> NewModuleErrorInfo();
IPtr<IColumnInfo> CreateColumnInfo();
IPtr<IColumnInfos> CreateColumnInfos();
IPtr<IPageInfo> CreatePageInfo();
IPtr<IExportInfo> CreateExportInfo();

}  // namespace kv
