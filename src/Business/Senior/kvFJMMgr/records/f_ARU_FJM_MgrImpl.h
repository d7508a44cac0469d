// The income-item manager base of the non-residents' return (set-up,
// columns and page size, new records, display and input texts, the totals
// of the kind's sub-table row), the income kinds as data, and the managers
// of the kinds built so far.
#pragma once

#include <string>

#include "f_ARU_FJM_MgrIntf.h"
#include "f_ARU_FJM_QueryCondition.h"
#include "f_ARU_FJM_TaxItemImpl.h"
#include "f_CodeDictIntf.h"

namespace kv {

// One income kind: its item by role of the income-item dictionary, names,
// tables and the column file. Caption and SDXMName may take the item's name
// in the dictionary.
struct TFJMKindDef {
    const char* Kind;
    std::string (ISDXMCodeDict::*Code)();
    const char* SDXMName;      // nullptr: the dictionary's name of the item
    const char* Caption;       // nullptr: the dictionary's name of the item
    bool NsrUnique;
    const char* Table;
    const char* BGTable;
    const char* ColumnFile;
    TFJMItemClass ItemClass;   // nullptr until the kind is built
};

// The thirteen kinds in the order of the lookup by GUID.
const TFJMKindDef& FJMKind(const char* kind);

class TARU_FJM_TaxItemManager : public TBusinessObject, public virtual IARU_FJM_TaxItemManager {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManager, TBusinessObject)
public:
    explicit TARU_FJM_TaxItemManager(const TFJMKindDef& kind);
    KV_INTERFACES(TBusinessObject, IARU_FJM_TaxItemManager)

    IPtr<IColumnInfos> GetColunms() override { return FColumnInfos; }
    std::string GetTableName() override { return FKind.Table; }
    std::string GetBGTableName() override { return FKind.BGTable; }
    std::string GetSDXM() override { return FSDXM; }
    std::string GetCaption() override;
    bool IsInitialized() override { return FInitialized; }
    IPtr<IPageInfo> GetPageInfo() override { return FPageInfo; }
    IPtr<IARU_FJM_TaxQueryCondition> GetQueryCondition() override { return FQueryCondition; }
    IPtr<IARU_FJM_TaxItems> GetTaxItems() override { return FTaxItems; }
    IPtr<IARU_FJM_TaxItems> GetPageTaxItems() override { return FPageItems; }
    bool IsNsrUnique() override { return FNsrUnique; }
    std::string GetTextByCaption(IARU_FJM_TaxItem* item, const std::string& caption) override;
    std::string GetTextByColumn(IARU_FJM_TaxItem* item, int index) override;
    std::string GetTextByPropName(IARU_FJM_TaxItem* item, const std::string& propName) override;
    IPtr<IErrorInfo> GetLastError() override { return FErrorInfo; }
    int GetTotalRS() override;
    int GetTotalRC() override;
    Currency GetTotalSRE() override;
    Currency GetTotalMSSD() override;
    Currency GetTotalYNSE() override;
    Currency GetTotalYBTSE() override;
    Currency GetTotalYKJSE() override;
    Currency GetTotalYINGKJSE() override;
    void SetNsrUnique(bool value) override { FNsrUnique = value; }
    void SetSDXM(const std::string& value) override { FSDXM = value; }
    bool TrySetTextByCaption(IARU_FJM_TaxItem* item, const std::string& caption, const std::string& text,
                             std::string& failure) override;
    bool TrySetTextByColumn(IARU_FJM_TaxItem* item, int index, const std::string& text,
                            std::string& failure) override;
    bool TrySetTextByPropName(IARU_FJM_TaxItem* item, const std::string& propName, const std::string& text,
                              std::string& failure) override;
    IPtr<IStringList> GetColumnCaptions() override;
    int NewTaxItem(IPtr<IARU_FJM_TaxItem>& item, const std::string& sdxm) override;
    IPtr<IARU_FJM_TaxItems> NewTaxItems() override;
    IPtr<IExportInfo> NewExportInfo() override;
    IPtr<IARU_FJM_TaxQueryCondition> NewQueryCondition() override;
    int Init() override;
    void ReSet() override { ClearQuery(); }
    void ClearQuery() override;
    int VerifyObject(IARU_FJM_TaxItem* item, const std::string& rowId) override;
    int ClearMemItems() override;
    bool IsSupportedSDXM(const std::string& sdxm) override { return sdxm == FSDXM; }

    // The statements of one record of the kind; empty when the record is
    // not of the kind (the reason in the error information).
    virtual std::string GetInsertSQL(IARU_FJM_TaxItem*) { return {}; }
    virtual std::string GetDeleteSQL(IARU_FJM_TaxItem*) { return {}; }
    virtual std::string GetUpdateSQL(IARU_FJM_TaxItem*) { return {}; }
    // Runs after a whole-column change has set one record's value.
    virtual void DoAfterModifyColumn(IARU_FJM_TaxItem*, const std::string&) {}

protected:
    virtual std::string GetColumnConfigName() { return FKind.ColumnFile; }
    virtual int DoInitColumnInfos();
    // False when the manager makes no record of the code.
    virtual bool CanNewTaxItem(std::string&) { return true; }
    virtual int DoNewTaxItem(IPtr<IARU_FJM_TaxItem>& item, const std::string& sdxm);
    virtual std::string DoGetDisplayText(const std::string& value, IColumnInfo* column);
    // True when the value was stored; raises for a text that cannot be.
    virtual bool DoParseText(IARU_FJM_TaxItem* item, IColumnInfo* column, const std::string& text);

    // Turns an exception into error 1000001 under "[method]".
    int Failed(const char* method, const std::exception& e);
    std::string Method(const char* name) const { return std::string(FKind.Kind) + "." + name; }
    int32_t AgentID();

    const TFJMKindDef& FKind;
    bool FTotalsDirty = true;
    IPtr<IARU_FJM_SBCBItem> FSBCBRow;
    IPtr<IColumnInfos> FColumnInfos;
    IPtr<IPageInfo> FPageInfo;
    IPtr<IARU_FJM_TaxQueryCondition> FQueryCondition;
    IPtr<IARU_FJM_TaxItems> FTaxItems;
    IPtr<IARU_FJM_TaxItems> FPageItems;
    IPtr<IErrorInfo> FErrorInfo;
    bool FInitialized = false;
    std::string FMonthText;
    TDateTime FPeriodStart, FPeriodEnd;
    std::string FNewItemTag;
    IPtr<INsrItems> FNsrInfos;
    std::string FSDXM;
    bool FNsrUnique = false;

private:
    IARU_FJM_SBCBItem* TotalsRow();
};

// ===== The kind managers ===============================================================

class TARU_FJM_TaxItemManagerSSDYXSYYLJ : public TARU_FJM_TaxItemManager,
                                          public virtual IARU_FJM_TaxItemManagerSSDYXSYYLJ {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManagerSSDYXSYYLJ, TARU_FJM_TaxItemManager)
public:
    TARU_FJM_TaxItemManagerSSDYXSYYLJ();
    KV_INTERFACES(TARU_FJM_TaxItemManager, IARU_FJM_TaxItemManagerSSDYXSYYLJ)
    KV_SERVICE_CLASS(TARU_FJM_TaxItemManagerSSDYXSYYLJ)

    std::string GetInsertSQL(IARU_FJM_TaxItem* item) override;
    std::string GetDeleteSQL(IARU_FJM_TaxItem* item) override;
    std::string GetUpdateSQL(IARU_FJM_TaxItem* item) override;
    void DoAfterModifyColumn(IARU_FJM_TaxItem* item, const std::string& propName) override;

private:
    // The statement of a pension record, empty (error 1000001) for another.
    template <class Build>
    std::string Statement(const char* method, IARU_FJM_TaxItem* item, Build build);
};

// The income-item manager or schedule manager of a GUID as the category
// facade reaches it; nil for a GUID that none has.
IPtr<IBusinessObject> GetTaxItemManagerByGUID(const TGUID& guid);
IPtr<IBusinessObject> GetScheduleManagerByGUID(const TGUID& guid);

}  // namespace kv
