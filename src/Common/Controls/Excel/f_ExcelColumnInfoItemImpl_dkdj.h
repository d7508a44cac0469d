// One column description of a clerk's workbook and their list, with the
// fields as published properties so the generic property access reads them.
#pragma once

#include "f_ExcelColumnInfoItemIntf_dkdj.h"

namespace kv {

class TExcelColumnInfoItem : public TBusinessObject, public virtual IExcelColumnInfoItem {
    KV_BUSINESS_CLASS(TExcelColumnInfoItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IExcelColumnInfoItem)

    std::string GetCaption() override { return FCaption; }
    int32_t GetColumnIndex() override { return FColumnIndex; }
    TColumnState GetColumnState() override { return FColumnState; }
    std::string GetExcelCaption() override { return FExcelCaption; }
    std::string GetJSGS() override { return FJSGS; }
    std::string GetXTSBX() override { return FXTSBX; }
    std::string GetZDM() override { return FZDM; }
    void SetCaption(const std::string& v) override { FCaption = v; }
    void SetColumnIndex(int32_t v) override { FColumnIndex = v; }
    void SetColumnState(TColumnState v) override { FColumnState = v; }
    void SetExcelCaption(const std::string& v) override { FExcelCaption = v; }
    void SetJSGS(const std::string& v) override { FJSGS = v; }
    void SetXTSBX(const std::string& v) override { FXTSBX = v; }
    void SetZDM(const std::string& v) override { FZDM = v; }
    TImageState GetImageState() override { return FImageState; }
    void SetImageState(TImageState v) override { FImageState = v; }
    TColumnStyle GetColumnStyle() override { return FColumnStyle; }
    void SetColumnStyle(TColumnStyle v) override { FColumnStyle = v; }
    int32_t GetColumnValueType() override { return FColumnValueType; }
    void SetColumnValueType(int32_t v) override { FColumnValueType = v; }

private:
    std::string FCaption;
    int32_t FColumnIndex = 0;
    TColumnState FColumnState = csNotImport;
    std::string FExcelCaption, FJSGS, FXTSBX, FZDM;
    TImageState FImageState = isNone;
    TColumnStyle FColumnStyle = csCombobox;
    int32_t FColumnValueType = fdtUnknown;
};

class TExcelColumnInfoItems : public TItems, public virtual IExcelColumnInfoItems {
public:
    KV_INTERFACES(TItems, IExcelColumnInfoItems)
    IPtr<IExcelColumnInfoItem> GetColumnItem(int index) override;
    void PutColumnItem(int index, IExcelColumnInfoItem* item) override;
    IPtr<IExcelColumnInfoItem> NewItem() override;
};

}  // namespace kv
