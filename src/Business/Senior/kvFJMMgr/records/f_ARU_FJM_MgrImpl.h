// The income-item manager base of the non-residents' return (set-up,
// columns and page size, new records, display and input texts, the totals
// of the kind's sub-table row, storage, persons), the income kinds as data,
// and the managers of the kinds built so far.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "f_ARU_FJM_MgrIntf.h"
#include "f_ARU_FJM_QueryCondition.h"
#include "f_ARU_FJM_TaxItemImpl.h"
#include "f_CodeDictIntf.h"
#include "f_ColumnArithmetic.h"
#include "f_IncomeRowStatements.h"
#include "f_IncomeSave.h"

namespace kv {

struct TFJMKindMonth;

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
    // The columns the kind writes and the keys of its update and delete;
    // nullptr until the kind is built.
    const TIncomeStatementDef* (*Statements)();
};

// The thirteen kinds in the order of the lookup by GUID.
const TFJMKindDef& FJMKind(const char* kind);

// The text of the report file a save left (code 2), the file removed; else
// the error's text.
std::string TakeReport(IErrorInfo& error);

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
    int LoadObjects(IPtr<IARU_FJM_TaxItems>& items, bool clear, IARU_FJM_TaxItems* rejected, IProgressView* progress,
                    IARU_FJM_TaxQueryCondition* condition, bool checkNsr) override;
    int QueryObjects(IPtr<IARU_FJM_TaxItems>& result, IARU_FJM_TaxItems* source, IProgressView* progress,
                     IARU_FJM_TaxQueryCondition* condition, bool flag1, bool flag2) override;
    int SaveObjects(IARU_FJM_TaxItems* items, const std::string& params, IProgressView* progress) override;
    int SaveObject(IARU_FJM_TaxItem* item, const std::string& params) override;
    int LoadExistData(IARU_FJM_TaxItem* item, bool& found) override;
    int QueryNsrInfos(const std::string& params, IPtr<INsrItems>& list) override;
    IPtr<INsrItems> GetNsrInfos() override;
    int LoadNsrByOption(IPtr<INsrItems>& list, bool clear, IARU_FJM_TaxItems* records, IProgressView* progress,
                        int option, const std::string& month) override;
    int UpdateNsrInfo(const std::string& key, IARU_FJM_TaxItem* item, int rowNo, int reserved,
                      int lookupKind) override;
    int UpdateTaxItemBasicData(IARU_FJM_TaxItems* items, const std::string& data, bool flag) override;
    std::string GetTempletFileName() override;
    int DownLoadTemplet() override;
    int ImportExcelObjects(const std::string& fileName, IARU_FJM_TaxItems* items, IProgressView* progress,
                           std::string& rowList, IExcelColumnInfoRecs* columns, IARU_FJM_TaxItems* errorItems) override;
    int ExportObjects(IExportInfo* info, IProgressView* progress) override;
    int ExportObjectsWithColumns(IExportInfo* info, IColumnInfos* columns, IProgressView* progress) override;
    int ExportErrorObjects(IExportInfo* info, IExcelColumnInfoRecs* columns, IProgressView* progress) override;

    int ModifyEntireColumn(IARU_FJM_TaxItems* records, const std::string& operation, IProgressView* progress,
                           const std::string& value, const std::string& caption) override;
    int GenerateZeroSRObjects(INsrItems* persons, IARU_FJM_TaxItems* records, IProgressView* progress,
                              const std::string& params) override;
    // Copies the previous month's rows into month through the kind, in one
    // transaction level: 0, 6 when every row was refused, or -1.
    virtual int ImportFromPreMonth(const std::string& month, const std::string& reserved, IProgressView* progress,
                                   IARU_FJM_TaxItems* copied);

    // Run before and after a whole-column change sets one record's value.
    virtual void DoBeforeModifyColumn(IARU_FJM_TaxItem*, const std::string&) {}
    virtual void DoAfterModifyColumn(IARU_FJM_TaxItem*, const std::string&) {}
    // The statement of the record's "SAVETYPE" and what binds the record to
    // it: 0, or -1 with the reason (a record of another kind, a kind that
    // cannot save, a save type of none).
    virtual int DoGetSQL(std::string& sql, IARU_FJM_TaxItem* item, const TIncomeRowStatement*& binder);

    // An imported cell's text stored in its column's property (the kind's
    // text rules first, dates as "yyyy-mm-dd" or "yyyymmdd"); false with the
    // refusal in the clerk's words. A rule's own refusal raises.
    bool SetImportedText(IARU_FJM_TaxItem& item, IColumnInfo& column, const std::string& text, std::string& refusal);

protected:
    // ---- storage (f_ARU_FJM_MgrImpl_Load, f_ARU_FJM_MgrImpl_Save) ----
    virtual int DoLoadObjects(IARU_FJM_TaxItems* items, bool clear, IARU_FJM_TaxItems* rejected,
                              IProgressView* progress, IARU_FJM_TaxQueryCondition* condition, bool checkNsr);
    virtual int DoGetLoadSQL(std::string& sql, const std::string& params, IARU_FJM_TaxQueryCondition* condition);
    virtual int DoGetWhereSQL(std::string& where, const std::string& params, IARU_FJM_TaxQueryCondition* condition,
                              bool& joinNsr);
    virtual int DoQueryObjects(IARU_FJM_TaxItems* result, IARU_FJM_TaxItems* source, IProgressView* progress,
                               IARU_FJM_TaxQueryCondition* condition);
    virtual int DoSaveObjects(IARU_FJM_TaxItems* items, const std::string& params, IProgressView* progress);
    virtual int DoBeforeSaveObjects(const std::string& saveType, IARU_FJM_TaxItems* items, IProgressView* progress,
                                    const std::string& params);
    virtual int DoAfterSaveObjects(IARU_FJM_TaxItems*, const std::string&, IProgressView*) { return 0; }
    int CreateSaveFilter(TSaveFilter& filter, IProgressView* progress);
    int DoSaveObjectsByList(IARU_FJM_TaxItems* items, const std::string& params, IProgressView* progress);
    int DoDeleteObjectsBySDYF(const std::string& month, const std::string& range, IProgressView* progress);
    // The kind's row of the declaration sub-table from the month's rows;
    // the month's what the return's totals read from the same rows.
    int UpdateSBCB(TFJMKindMonth& month);
    // The sub-table row, then the declaration record's totals: 0; -1 when
    // the row cannot be written, withoutSummary when the totals cannot.
    int RefreshTotals(IProgressView* progress, int withoutSummary);
    // Opens the query after counting its rows, a load in its stored order
    // read by the rows' keys; false with error 2002007.
    bool OpenCounted(IDBQuery& query, const std::string& sql, int& rows, const char* method);
    // The income items of the kind's rows.
    virtual std::vector<std::string> GetSDXMFilter() { return {FSDXM}; }
    // Runs one row statement for the record; false with the engine's text.
    bool ExecuteRow(TPreparedCommands& commands, const std::string& sql, const TIncomeRowStatement* binder,
                    IARU_FJM_TaxItem& item, std::string& failure);
    // The kind's row statements, built on first use; nil for a kind that
    // cannot save.
    const TIncomeRowStatements* Statements();

    // ---- persons (f_ARU_FJM_MgrImpl_Nsr) ----
    // 0 when the person may have the kind this month; else the refused
    // property in propName and the reason in the error information.
    virtual int DoFilterNsr(INsrItem* nsr, std::string& propName, IARU_FJM_TaxItem* item);
    virtual int DoQueryNsrInfos(const std::string& params, IPtr<INsrItems>& list);
    virtual int DoUpdateNsrInfo(const std::string& key, IARU_FJM_TaxItem* item, int rowNo, int reserved,
                                int lookupKind);
    // Copies the first found record into item.
    virtual int DoFilterLoadedList(IARU_FJM_TaxItem* item, IARU_FJM_TaxItems* found, bool& exists);
    virtual int DoUpdateTaxItemBasicData(IARU_FJM_TaxItems*, const std::string&, bool) { return 0; }
    // Whether the income month lies before the withholding month.
    static bool MonthBeforeKJYF();

    // ---- Excel (excel/f_ARU_FJM_MgrImpl_Import, _Export) ----
    virtual int DoImportExcelObjects(const std::string& fileName, IARU_FJM_TaxItems* items, IProgressView* progress,
                                     std::string& rowList, IExcelColumnInfoRecs* columns,
                                     IARU_FJM_TaxItems* errorItems);
    // A kind's own work on an imported record before its cells are set, and
    // after its calculation.
    virtual void DoPrepareImportRecord(IARU_FJM_TaxItem*) {}
    virtual void DoAfterImportCalc(IARU_FJM_TaxItem*) {}
    virtual int DoExportObjects(IExportInfo* info, IColumnInfos* columns, IProgressView* progress);
    virtual int DoExportErrorObjects(IExportInfo* info, IExcelColumnInfoRecs* columns, IProgressView* progress);
    // The kind's name in the template's file name.
    std::string GetSDXMName();

    virtual std::string GetColumnConfigName() { return FKind.ColumnFile; }
    virtual int DoInitColumnInfos();
    // False when the manager makes no record of the code.
    virtual bool CanNewTaxItem(std::string&) { return true; }
    virtual int DoNewTaxItem(IPtr<IARU_FJM_TaxItem>& item, const std::string& sdxm);
    virtual std::string DoGetDisplayText(const std::string& value, IColumnInfo* column);
    // True when the value was stored; raises for a text that cannot be.
    virtual bool DoParseText(IARU_FJM_TaxItem* item, IColumnInfo* column, const std::string& text);

    // ---- month operations (f_ARU_FJM_MgrImpl_Month) ----
    // False, with error 2002004, when the month's return is filed.
    bool MonthOpen();
    virtual bool CanImportFromPreMonth() { return false; }
    virtual int DoImportFromPreMonth(const std::string&, const std::string&, IProgressView*, IARU_FJM_TaxItems*) {
        return -1;
    }
    virtual int DoModifyEntireColumn(IARU_FJM_TaxItems& records, const std::string& operation,
                                     IProgressView& progress, const std::string& value, const std::string& caption);
    // The record saved through the list save, so that the kind's save hooks
    // run for it too.
    int SaveObjectAsList(IARU_FJM_TaxItem* item, const std::string& params);
    // The person checks of every kind, then, from the withholding month on,
    // an employee or a full-time student intern (2002027 on "SFGY").
    int FilterEmployee(INsrItem* nsr, std::string& propName, IARU_FJM_TaxItem* item);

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
    // The pseudo persons of the identity-type dictionary (the first only
    // while the agent's record allows it), read once for a run of rows.
    struct TPseudoPerson {
        std::string NSRID, ZZHM, XM;
    };
    struct TPseudoPersons {
        std::string Type;
        std::vector<TPseudoPerson> Persons;
    };
    static TPseudoPersons ReadPseudoPersons();
    int UpdateRowNsr(const std::string& key, IARU_FJM_TaxItem* item, int rowNo, int lookupKind,
                     const TPseudoPersons& pseudo);
    // One record's column change; false (the record restored) when it did
    // not pass. line gathers the record's report.
    bool ChangeColumnOfRecord(IARU_FJM_TaxItem& item, int number, int index, const TColumnStep& step,
                              std::string& line);
    IARU_FJM_SBCBItem* TotalsRow();
    std::unique_ptr<TIncomeRowStatements> FStatements;
    const TPropTable* FRecordProps = nullptr;  // of the records the statements bind
};

// ===== The kind managers ===============================================================

class TARU_FJM_TaxItemManagerSSDYXSYYLJ : public TARU_FJM_TaxItemManager,
                                          public virtual IARU_FJM_TaxItemManagerSSDYXSYYLJ {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManagerSSDYXSYYLJ, TARU_FJM_TaxItemManager)
public:
    TARU_FJM_TaxItemManagerSSDYXSYYLJ();
    KV_INTERFACES(TARU_FJM_TaxItemManager, IARU_FJM_TaxItemManagerSSDYXSYYLJ)
    KV_SERVICE_CLASS(TARU_FJM_TaxItemManagerSSDYXSYYLJ)

    void DoAfterModifyColumn(IARU_FJM_TaxItem* item, const std::string& propName) override;
};

// The income-item manager or schedule manager of a GUID as the category
// facade reaches it; nil for a GUID that none has.
IPtr<IBusinessObject> GetTaxItemManagerByGUID(const TGUID& guid);
IPtr<IBusinessObject> GetScheduleManagerByGUID(const TGUID& guid);

}  // namespace kv
