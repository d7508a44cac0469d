// The value objects of every module: error information, paging, column
// descriptions, import, export and print information. The classes are
// registered under their GUID strings when the module starts; the module also
// exports NewErrorInfo, NewQueryCondition and NewPrintInfo.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "f_CommonIntf.h"

namespace kv {

class TColumnInfo : public TBusinessObject, public virtual IColumnInfo {
    KV_BUSINESS_CLASS(TColumnInfo, TBusinessObject)
public:
    TColumnInfo() { SetFieldDefText(""); }
    KV_INTERFACES(TBusinessObject, IColumnInfo)
    KV_SERVICE_CLASS(TColumnInfo)

    std::string GetCaption() override { return FCaption; }
    int GetColumnType() override { return FColumnType; }
    int GetWidth() override { return FWidth; }
    std::string GetFieldName() override { return FFieldName; }
    int GetFieldType() override { return FFieldType; }
    TVariant GetFieldDef() override { return FFieldDef; }
    int GetFieldWidth() override { return FFieldWidth; }
    bool GetFieldKey() override { return FFieldKey; }
    std::string GetPropName() override { return FPropName; }
    std::string GetTag() override { return FTag; }
    bool GetVisible() override { return FVisible; }
    bool GetFix() override { return FFix; }
    bool GetIsMust() override { return FIsMust; }
    bool GetIsImport() override { return FIsImport; }
    bool GetIsExport() override { return FIsExport; }
    bool GetEnable() override { return FEnable; }
    void SetCaption(const std::string& v) override { FCaption = v; }
    void SetColumnType(int v) override { FColumnType = v; }
    void SetWidth(int v) override { FWidth = v; }
    void SetFieldName(const std::string& v) override { FFieldName = v; }
    void SetFieldType(int v) override { FFieldType = v; }
    void SetFieldDef(const TVariant& v) override { FFieldDef = v; }
    void SetFieldWidth(int v) override { FFieldWidth = v; }
    void SetFieldKey(bool v) override { FFieldKey = v; }
    void SetPropName(const std::string& v) override { FPropName = v; }
    void SetTag(const std::string& v) override { FTag = v; }
    void SetVisible(bool v) override { FVisible = v; }
    void SetFix(bool v) override { FFix = v; }
    void SetIsMust(bool v) override { FIsMust = v; }
    void SetIsImport(bool v) override { FIsImport = v; }
    void SetIsExport(bool v) override { FIsExport = v; }
    void SetEnable(bool v) override { FEnable = v; }
    void Assign(IColumnInfo* other) override;
    void Clear() override;
    IPtr<IColumnInfo> Init(const std::string& caption, bool visible, bool fix, bool isMust, bool isImport,
                           bool isExport, int columnType, const std::string& propName, const std::string& fieldName,
                           int fieldType, const TVariant& fieldDef, int fieldWidth, bool fieldKey, int width,
                           bool enable, const std::string& tag) override;
    bool GetEditable() override { return FEditable; }
    void SetEditable(bool v) override { FEditable = v; }

private:
    // The default value is published as its text.
    std::string FieldDefText() const { return FFieldDef.ToText(); }
    void SetFieldDefText(const std::string& v);

    std::string FCaption;
    bool FVisible = false, FFix = false;
    int32_t FWidth = 100;
    bool FIsMust = false, FIsImport = false, FIsExport = false, FEnable = true;
    int32_t FColumnType = 0;
    std::string FPropName, FFieldName;
    int32_t FFieldType = 0;
    TVariant FFieldDef;
    int32_t FFieldWidth = 0;
    bool FFieldKey = false;
    std::string FTag;
    bool FEditable = false;
};

class TColumnInfos : public TBusinessObject, public virtual IColumnInfos {
    KV_BUSINESS_CLASS(TColumnInfos, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IColumnInfos)
    KV_SERVICE_CLASS(TColumnInfos)

    int Count() override { return int(columns_.size()); }
    IPtr<IColumnInfo> GetItem(int index) override;
    void SetItem(int index, IColumnInfo* column) override;
    bool Init(const std::string& fileName) override;
    void Clear() override;
    void Delete(int index) override;
    void Exchange(int index1, int index2) override;
    IPtr<IColumnInfo> First() override { return GetItem(0); }
    int IndexOf(IColumnInfo* column) override;
    int IndexOfCaption(const std::string& caption) override { return Lookup(byCaption_, caption); }
    int IndexOfPropName(const std::string& propName) override { return Lookup(byPropName_, propName); }
    int IndexOfFieldName(const std::string& fieldName) override { return Lookup(byFieldName_, fieldName); }
    std::string CaptionByPropName(const std::string& propName) override;
    std::string FieldNameByPropName(const std::string& propName) override;
    std::string PropNameByCaption(const std::string& caption) override;
    std::string FieldNameByCaption(const std::string& caption) override;
    std::string PropNameByFieldName(const std::string& fieldName) override;
    std::string CaptionByFieldName(const std::string& fieldName) override;
    int Add(IColumnInfo* column) override;
    void Insert(int index, IColumnInfo* column) override;
    IPtr<IColumnInfo> Last() override { return GetItem(Count() - 1); }
    int Remove(IColumnInfo* column) override;
    void Assign(IColumnInfos* other) override;

private:
    using TLookup = std::unordered_map<std::string, int>;
    bool InRange(int i) const { return i >= 0 && i < int(columns_.size()); }
    int Lookup(TLookup& table, const std::string& key);
    void InitList();
    void ReadDefinitionFile(const std::string& xmlFile);

    std::vector<IPtr<IColumnInfo>> columns_;
    // keyed by the ANSI text; a later column hides an earlier one
    TLookup byCaption_, byPropName_, byFieldName_;
    bool stale_ = true;
};

class TPageInfo : public TBusinessObject, public virtual IPageInfo {
    KV_BUSINESS_CLASS(TPageInfo, TBusinessObject)
public:
    TPageInfo();
    ~TPageInfo() override;
    KV_INTERFACES(TBusinessObject, IPageInfo)
    KV_SERVICE_CLASS(TPageInfo)

    IPtr<IErrorInfo> GetErrorInfo() override { return error_; }
    int GetRecordCount() override;
    int GetPageCount() override;
    int GetPageSize() override { return pageSize_; }
    int GetPageIndex() override;
    IPtr<IItems> GetSource() override { return source_; }
    IPtr<IItems> GetPageItems() override;
    void SetPageIndex(int index) override;
    void SetPageSize(int size) override;
    int Init(IItems* source, IItems* pageItems, int pageSize) override;
    bool NextPage() override;
    bool PriorPage() override;
    void GotoPage(int index) override { SetPageIndex(index); }
    bool IsLastPage() override { return GetPageIndex() >= GetPageCount(); }
    bool IsFirstPage() override { return GetPageIndex() <= 1; }
    void RebuildPage() override;
    int InitNew(IItems* source, int pageSize) override;
    void SetRecordCount(int count) override { recordCount_ = count; }
    void SetRange(int from, int to) override {
        rangeFrom_ = from;
        rangeTo_ = to;
    }
    void GetRange(int& from, int& to) override {
        from = rangeFrom_;
        to = rangeTo_;
    }

private:
    void OnSourceChanged(IInterface*, TItemsChange) { dirty_ = true; }
    TItemsNotifyEvent Handler() { return MakeItemsNotify<TPageInfo, &TPageInfo::OnSourceChanged>(this); }
    void Unsubscribe();

    IPtr<IErrorInfo> error_;
    bool dirty_ = true;
    int pageIndex_ = 0;
    int pageSize_ = 1000;
    IPtr<IItems> source_;
    IPtr<IItems> pageItems_;
    int recordCount_ = -1;
    int rangeFrom_ = 0, rangeTo_ = 0;
};

class TImportInfo : public TBusinessObject, public virtual IImportInfo {
    KV_BUSINESS_CLASS(TImportInfo, TBusinessObject)
public:
    TImportInfo() { TImportInfo::Reset(); }
    KV_INTERFACES(TBusinessObject, IImportInfo)
    KV_SERVICE_CLASS(TImportInfo)

    std::string GetText1() override { return text1_; }
    int GetNumber() override { return number_; }
    std::string GetText2() override { return text2_; }
    std::string GetText3() override { return text3_; }
    void SetText1(const std::string& v) override { text1_ = v; }
    void SetNumber(int v) override { number_ = v; }
    void SetText2(const std::string& v) override { text2_ = v; }
    void SetText3(const std::string& v) override { text3_ = v; }
    void Reset() override;

private:
    std::string text1_;
    int number_ = 0;
    std::string text2_, text3_;
};

class TExportInfo : public TBusinessObject, public virtual IExportInfo {
    KV_BUSINESS_CLASS(TExportInfo, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IExportInfo)
    KV_SERVICE_CLASS(TExportInfo)

    std::string GetFileName() override { return fileName_; }
    int GetFileType() override { return fileType_; }
    int GetExportKind() override { return exportKind_; }
    std::string GetExtraText() override { return extraText_; }
    IPtr<IItems> GetItems() override { return items_; }
    void SetFileName(const std::string& v) override { fileName_ = v; }
    void SetFileType(int v) override { fileType_ = v; }
    void SetExportKind(int v) override { exportKind_ = v; }
    void SetItems(IItems* v) override { items_ = v; }
    void SetExtraText(const std::string& v) override { extraText_ = v; }
    void Reset() override;
    int GetExportRange() override { return exportRange_; }
    void SetExportRange(int v) override { exportRange_ = v; }

private:
    std::string fileName_;
    int fileType_ = 0;
    int exportKind_ = 0;
    int exportRange_ = 1;
    IPtr<IItems> items_;
    std::string extraText_;
};

class TPrintInfo : public TBusinessObject, public virtual IPrintInfo {
    KV_BUSINESS_CLASS(TPrintInfo, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IPrintInfo)

    int GetMode() override { return mode_; }
    int GetIndex() override { return index_; }
    std::string GetText() override { return text_; }
    IPtr<IItems> GetData() override { return data_; }
    void SetMode(int v) override { mode_ = v; }
    void SetIndex(int v) override { index_ = v; }
    void SetData(IItems* v) override { data_ = v; }
    void SetText(const std::string& v) override { text_ = v; }
    void Reset() override;

private:
    int index_ = 0;
    int mode_ = 0;
    IPtr<IItems> data_;
    std::string text_;
};

// Deciphers a column definition file into target: by default the host's
// file cipher with the hub's data-file key; tests put in their own.
using TColumnFileDecipher = bool (*)(const std::string& source, const std::string& target);
void SetColumnFileDecipher(TColumnFileDecipher decipher);  // nullptr: the built-in one

}  // namespace kv
