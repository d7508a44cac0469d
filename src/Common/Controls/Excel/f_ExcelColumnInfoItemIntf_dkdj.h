// The column descriptions of a clerk's workbook as the import matching
// finds them, and the encoder that finds them: where the table sits, which
// workbook column holds which template field and how sure the match is.
// No widgets: the column-role dialog drives it.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"
#include "f_ExcelServiceIntf.h"

namespace kv {

struct IInterLigentMatchDict;

// Stored as one byte, in this order.
enum TColumnState : uint8_t { csNotImport = 0, csNew = 1, csMatch = 2 };
enum TImageState : uint8_t { isNone = 0, isNew = 1, isMatch = 2 };
enum TColumnStyle : uint8_t { csCombobox = 0, csText = 1 };
// The value kind of a column's field; the matching leaves it unknown.
inline constexpr int32_t fdtUnknown = 0;

struct IExcelColumnInfoItem : virtual IBusinessObject {
    KV_DECLARE_IID("{74A9B572-1B9A-4C49-91F2-9FF048D9A28B}");
    virtual std::string GetCaption() = 0;
    virtual int32_t GetColumnIndex() = 0;
    virtual TColumnState GetColumnState() = 0;
    virtual std::string GetExcelCaption() = 0;
    virtual std::string GetJSGS() = 0;
    virtual std::string GetXTSBX() = 0;
    virtual std::string GetZDM() = 0;
    virtual void SetCaption(const std::string& v) = 0;
    virtual void SetColumnIndex(int32_t v) = 0;
    virtual void SetColumnState(TColumnState v) = 0;
    virtual void SetExcelCaption(const std::string& v) = 0;
    virtual void SetJSGS(const std::string& v) = 0;
    virtual void SetXTSBX(const std::string& v) = 0;
    virtual void SetZDM(const std::string& v) = 0;
    virtual TImageState GetImageState() = 0;
    virtual void SetImageState(TImageState v) = 0;
    virtual TColumnStyle GetColumnStyle() = 0;
    virtual void SetColumnStyle(TColumnStyle v) = 0;
    virtual int32_t GetColumnValueType() = 0;
    virtual void SetColumnValueType(int32_t v) = 0;
};

struct IExcelColumnInfoItems : virtual IItems {
    KV_DECLARE_IID("{C5C79509-3A85-4606-9BE6-3332E1A24D9B}");
    // nil outside the list.
    virtual IPtr<IExcelColumnInfoItem> GetColumnItem(int index) = 0;
    virtual void PutColumnItem(int index, IExcelColumnInfoItem* item) = 0;
    // An empty description, not added.
    virtual IPtr<IExcelColumnInfoItem> NewItem() = 0;
};

struct IExcelDataEncode : virtual IBusinessObject {
    KV_DECLARE_IID("{C7594D22-C597-4E6C-AE63-E975F26B8A0C}");
    virtual std::string GetCellText(int col, int row) = 0;
    virtual int GetFirstDataRow() = 0;
    virtual int GetFirstColumn() = 0;
    virtual int GetLastColumn() = 0;
    virtual int GetLastDataRow() = 0;
    virtual int GetHeaderRow() = 0;
    virtual IPtr<IExcelColumnInfoItems> GetColumnInfoItems() = 0;
    virtual IPtr<IInterLigentMatchDict> GetMatchDict() = 0;
    virtual std::string GetHeaderKeys() = 0;
    virtual void SetHeaderKeys(const std::string& keys) = 0;
    // dictSpec: the dictionary file, ";" and the settings-section prefix of
    // the learned captions; mapping: "caption=field" items as comma text.
    // 0 on success, -1 on failure (the reason in GetLastErrorText).
    virtual int LoadExcel(const std::string& fileName, const std::string& dictSpec, const std::string& mapping) = 0;
    // A delimited text export; the file is only read. The separator found
    // is in GetTextSeparator.
    virtual int LoadText(const std::string& fileName, const std::string& dictSpec, const std::string& mapping) = 0;
    // 0 and the list when it holds a description, else non-zero and nil.
    virtual int GetImportColumns(IPtr<IExcelColumnInfoItems>& items) = 0;
    virtual std::string GetLastErrorText() = 0;
    // '\t', ',' or ' ' after a successful LoadText; 0 before.
    virtual char GetTextSeparator() = 0;
};

}  // namespace kv
