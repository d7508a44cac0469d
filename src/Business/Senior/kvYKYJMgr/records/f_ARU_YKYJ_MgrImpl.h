// The income query condition, the base income-item manager (set-up, columns,
// text conversion, loading, in-memory query, staff filters, saving) and the
// managers of the income kinds.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "f_IncomeExcel.h"
#include "f_ARU_YKYJ_DeductionCases.h"
#include "f_ARU_YKYJ_KindDefs.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_TaxItemImpl.h"
#include "f_DBIntf.h"
#include "f_TaxItemCommon.h"

namespace kv {

// How a column shows the text of its stored value, in place: a rule of the
// text alone (a month in words) or a code by its name in a dictionary;
// neither for the stored text as it is.
struct TCellShow {
    void (*Rule)(std::string& text) = nullptr;
    TCodeDictOf Names = nullptr;

    explicit operator bool() const { return Rule || Names; }
    void Apply(std::string& text) const {
        if (Rule) Rule(text);
        else if (Names) text = ShownCodeName(Names, text);
    }
};

// ===== Query condition ============================================================

class TARU_YKYJ_TaxQueryCondition : public TIncomeQueryCondition<IARU_YKYJ_TaxQueryCondition> {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxQueryCondition, TQueryCondition)
public:
    TARU_YKYJ_TaxQueryCondition() { Reset(); }
    KV_INTERFACES(TQueryCondition, IARU_YKYJ_TaxQueryCondition)

    std::string GetWYID() override { return FWYID; }
    void SetWYID(const std::string& v) override { FWYID = v; }
    Currency GetSL() override { return FSL; }
    void SetSL(Currency v) override { FSL = v; }

protected:
    void ResetMonths(std::string& from, std::string& to) override;
    void ResetOwn() override { FSL = Currency(-1); }

private:
    std::string FWYID;
    Currency FSL = Currency(-1);
};

// Ends a started progress view on every way out.
struct TProgressGuard {
    IProgressView* View;
    ~TProgressGuard() { View->Finish(); }
};

// An employment-type code of the dictionary as the staff record holds it.
inline int EmploymentCodeNumber(const std::string& code) { return StrToIntDef(code, 10); }

// One prepared row statement of a kind: its SQL and how a record fills its
// parameters.
class TSaveBinder {
public:
    virtual ~TSaveBinder() = default;
    virtual void Bind(IDBParamList& params, IARU_YKYJ_TaxItem& item) const = 0;
};

// The id ranges (lower exclusive, upper inclusive) in which a month is
// deleted: blocks of blockSize ids from the least id on.
struct TIdBlock {
    int64_t Lower, Upper;
};
std::vector<TIdBlock> DeleteBlocks(int64_t minId, int64_t maxId, int64_t blockSize);

// The batch change's "＋", "－", "×", "÷" on four-decimal amounts (products
// and quotients rounded to four decimals, ties to even); false for any other.
bool AmountColumnResult(const std::string& op, Currency old, Currency v, Currency& out);

// ===== The base manager =============================================================

class TARU_YKYJ_TaxItemManager : public TBusinessObject, public virtual IARU_YKYJ_TaxItemManager {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemManager, TBusinessObject)
public:
    TARU_YKYJ_TaxItemManager();
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_TaxItemManager)

    IPtr<IColumnInfos> GetColunms() override { return FColumnInfos; }
    std::string GetSDXM() override { return FSDXM; }
    std::string GetCaption() override { return {}; }
    bool IsInitialized() override { return FInitialized; }
    IPtr<IPageInfo> GetPageInfo() override { return FPageInfo; }
    IPtr<IARU_YKYJ_TaxQueryCondition> GetQueryCondition() override { return FQueryCondition; }
    IPtr<IARU_YKYJ_TaxItems> GetTaxItems() override;
    IPtr<IARU_YKYJ_TaxItems> GetPageItems() override;
    std::string GetTextByCaption(IARU_YKYJ_TaxItem* item, const std::string& caption) override;
    std::string GetTextByColumn(IARU_YKYJ_TaxItem* item, int index) override;
    std::string GetTextByPropName(IARU_YKYJ_TaxItem* item, const std::string& propName) override;
    IPtr<IARU_YKYJ_ColumnTexts> GetColumnTexts(int index) override;
    IPtr<IARU_YKYJ_RowTexts> GetRowTexts(const std::vector<int>& indexes) override;
    IPtr<IErrorInfo> GetLastError() override { return FErrorInfo; }
    int GetSBRS() override;
    int GetSBRC() override;
    Currency GetSRE() override;
    Currency GetMSSD() override;
    Currency GetKCJJCHJ() override;
    IPtr<INsrItems> GetNsrItems() override;
    void SetSDXM(const std::string& value) override { FSDXM = value; }
    bool TrySetTextByCaption(IARU_YKYJ_TaxItem* item, const std::string& caption, const std::string& text,
                             std::string& failure) override;
    bool TrySetTextByColumn(IARU_YKYJ_TaxItem* item, int index, const std::string& text,
                            std::string& failure) override;
    bool TrySetTextByPropName(IARU_YKYJ_TaxItem* item, const std::string& propName, const std::string& text,
                              std::string& failure) override;
    void AddColumnInfo(IColumnInfo* column) override;
    int NewTaxItem(IPtr<IARU_YKYJ_TaxItem>& item, const std::string& sdxm) override;
    IPtr<IARU_YKYJ_TaxItems> NewTaxItems() override;
    IPtr<IExportInfo> NewExportInfo() override;
    IPtr<IARU_YKYJ_TaxQueryCondition> NewQueryCondition() override;
    int UpdateNsrInfo(const std::string& key, IARU_YKYJ_TaxItem* item, bool byNsrid, int reserved, int rowNo) override;
    int QueryNsrInfos(const std::string& params, IPtr<INsrItems>& nsrItems) override;
    int Init() override;
    void Clear() override { ClearQuery(); }
    void ClearQuery() override;
    int DownLoadTemplet() override;
    int VerifyObject(IARU_YKYJ_TaxItem* item, std::string& rowId) override;
    int LoadExistData(IARU_YKYJ_TaxItem* item, bool& exists) override;
    int LoadNsrByOption(IPtr<INsrItems>& nsrs, bool clear, const std::string& sdyf, int option,
                        IProgressView* progress, IARU_YKYJ_TaxItems* items) override;
    int LoadObjects(IPtr<IARU_YKYJ_TaxItems>& items, bool clear, bool checkNsr, IARU_YKYJ_TaxQueryCondition* condition,
                    IProgressView* progress, IARU_YKYJ_TaxItems* failedItems) override;
    int QueryObjects(IPtr<IARU_YKYJ_TaxItems>& result, IARU_YKYJ_TaxItems* source, bool flag1, bool flag2,
                     IARU_YKYJ_TaxQueryCondition* condition, IProgressView* progress) override;
    int SaveObjects(IARU_YKYJ_TaxItems* items, std::string& params, IProgressView* progress) override;
    int SaveObject(IARU_YKYJ_TaxItem*, const std::string&, IProgressView*) override { return 0; }
    int ExportObjects(IExportInfo* info, IProgressView* progress) override;
    int ExportObjectsWithColumns(IExportInfo* info, IColumnInfos* columns, IProgressView* progress) override;
    int ExportErrorObjects(IExportInfo* info, IProgressView* progress) override;
    int ImportExcelObjects(const std::string& fileName, IARU_YKYJ_TaxItems* items, IARU_YKYJ_TaxItems* errorItems,
                           IExcelColumnInfoRecs* columns, std::string& rowIds, IProgressView* progress) override;
    int ModifyEntireColumn(IARU_YKYJ_TaxItems* items, const std::string& op, const std::string& caption,
                           const std::string& value, IProgressView* progress) override;
    int ClearMemItems() override;
    bool SupportsSDXM(const std::string&) override { return false; }
    std::string GetTempletFileName() override;

    // Hooks the kind managers override.
    virtual void BeforeColumnChange(IARU_YKYJ_TaxItem*, const std::string&) {}
    virtual void AfterColumnChange(IARU_YKYJ_TaxItem*, const std::string&) {}
    // Each imported row before it is computed.
    virtual void DoImportRow(IARU_YKYJ_TaxItem*) {}
    // The income item of a record made for a row whose own item is refused.
    virtual std::string DefaultSDXM() { return FSDXM; }

    // How the column whose property prop names (upper-cased) shows its
    // values; a column's texts decide it once.
    virtual TCellShow ShowOf(IColumnInfo& column, const std::string& prop);
    // The text of a stored value in the column whose property prop names.
    std::string DoGetTextByColumn(const std::string& value, IColumnInfo* column, const std::string& prop);
    // The record's text in the column; the column type's empty text for a
    // record without its property.
    std::string TextOfColumn(IARU_YKYJ_TaxItem& item, IColumnInfo& column, const std::string& prop);

protected:
    // A list of the manager's table that is only walked and saved, never
    // searched: it files no record keys.
    IPtr<IARU_YKYJ_TaxItems> NewWalkedTaxItems();
    // True when the column was handled; raises for a text that cannot be stored.
    virtual bool DoSetTextByColumn(IARU_YKYJ_TaxItem* item, IColumnInfo* column, const std::string& text);
    // A cell's text stored in its column's property; a text the property
    // does not take raises in the clerk's words (a date's example in the
    // month sdyf).
    void SetCellText(IARU_YKYJ_TaxItem* item, IColumnInfo* column, const std::string& text, const std::string& sdyf);
    virtual int DoInitColumnInfos();
    virtual int DoInitColumnInfos_HZXM();
    virtual std::string GetColumnFileName() { return {}; }
    // The name of the import template under "Help/zy/".
    virtual std::string TemplateName() { return GetCaption(); }
    virtual int DoNewTaxItem(IPtr<IARU_YKYJ_TaxItem>& item, const std::string& sdxm);
    virtual int DoUpdateNsrInfo(const std::string& key, IARU_YKYJ_TaxItem* item, bool byNsrid, int reserved,
                                int rowNo);
    virtual int DoFilterNsr(INsrItem* nsr, std::string& propName, IARU_YKYJ_TaxItem* item);
    virtual int DoGetWhereSQL(std::string& where, const std::string& params, IARU_YKYJ_TaxQueryCondition* condition,
                              bool& joinNsr);
    virtual int DoGetLoadSQL(std::string& sql, const std::string& params, IARU_YKYJ_TaxQueryCondition* condition);
    // The row statement of the record's "SAVETYPE"; the base has none.
    virtual int DoGetSaveSQL(std::string& sql, IARU_YKYJ_TaxItem* item, const TSaveBinder*& binder);
    // A loaded column's place among the record's stored columns, found once a
    // statement and handed to each row's DoLoadFieldValue; -1 for none.
    virtual int DoFindLoadColumn(const std::string& name) { return -1; }
    virtual void DoLoadFieldValue(const std::string& name, int column, IDBValue* value, IARU_YKYJ_TaxItem* item) = 0;
    virtual int DoLoadObjects(IARU_YKYJ_TaxItems* items, bool clear, bool checkNsr,
                              IARU_YKYJ_TaxQueryCondition* condition, IProgressView* progress,
                              IARU_YKYJ_TaxItems* failedItems);
    virtual int DoBeforeSaveObjects(const std::string& saveType, IARU_YKYJ_TaxItems* items, std::string& params,
                                    IProgressView* progress);
    virtual int DoAfterSaveObjects(IARU_YKYJ_TaxItems*, const std::string&, IProgressView*) { return 0; }
    virtual int UpdateGXBZByNSR(const std::string&) { return 0; }
    virtual std::string GetExtraWhereSQL() { return {}; }
    virtual int UpdateSBCB();
    // What the summary row sums as income and as deductions.
    virtual std::pair<const char*, const char*> SummarySums() { return {"SRE", "KCJJCHJ"}; }
    virtual int GetSDXMListText(std::string& text, bool quoted);

    int DoImportExcelObjects(const std::string& fileName, IARU_YKYJ_TaxItems* items, IARU_YKYJ_TaxItems* errorItems,
                             IExcelColumnInfoRecs* columns, std::string& rowIds, IProgressView* progress);
    // One workbook's import, its steps (f_ARU_YKYJ_MgrImpl_Import.cpp).
    class TExcelImport;
    int ExportWrapper(const char* method, IExportInfo* info, IColumnInfos* columns, bool withErrors,
                      IProgressView* progress);
    // Caller's columns when given, else the manager's; withErrors puts the
    // findings in front.
    int DoExportObjects(IExportInfo* info, IColumnInfos* callerColumns, bool withErrors, IProgressView* progress);
    int DoModifyEntireColumn(IARU_YKYJ_TaxItems* items, const std::string& op, const std::string& caption,
                             const std::string& value, IProgressView* progress);
    // The wage rows' cumulative special deductions are fixed once the next
    // month of an amended return was filed.
    bool DeductionsLocked();
    int DoSaveObjects(IARU_YKYJ_TaxItems* items, std::string& params, IProgressView* progress);
    // Runs work in a transaction of its own when none is open: kept when
    // work gives 0, rolled back otherwise and on an exception; a begin or
    // commit that fails gives -1 with 1000002.
    int InOwnTransaction(const std::function<int()>& work);
    int DoSaveObjectsByList(IARU_YKYJ_TaxItems* items, std::string& params, IProgressView* progress);
    int CreateSaveFilter(std::unordered_map<std::string, bool>& filter, IProgressView* progress);
    // Adds the line of a row that was not saved to the report.
    void NoteRowFailure(std::string& report, const std::string& line);
    int DoDeleteObjectsBySDYF(const std::string& month, const std::string& range, std::string& params,
                              IProgressView* progress);
    int DoQueryNsrInfos(const std::string& params, IPtr<INsrItems>& nsrItems, bool processMessages);
    int GetNsrListFromDB(std::vector<std::string>& list, const std::string& sdyf, const std::string& extra,
                         IProgressView* progress, bool selector);
    // The staff without a row of the month (option 0 of LoadNsrByOption)
    // whom the kind lets have rows; the row holders are the persons of the
    // records of items when given, else of the month's stored rows.
    virtual int DoLoadNsrZeroData(IPtr<INsrItems>& nsrs, bool clear, const std::string& sdyf, IProgressView* progress,
                                  IARU_YKYJ_TaxItems* items);
    // The persons of an option: the row holders are those of the records of
    // items (only those of the item sdxm when it is set) or of the stored rows.
    int SelectStaffByOption(IPtr<INsrItems>& nsrs, bool clear, const std::string& sdyf, int option,
                            IProgressView* progress, IARU_YKYJ_TaxItems* items, const std::string& sdxm);
    // Turns an exception into error 1000001 under "[method]".
    int Failed(const char* method, const std::exception& e);
    int NotYet(const char* method);
    std::string DeclareSDYF();
    // The tax year of the declaration month.
    int DeclareYear();
    int32_t AgentID();
    void RefreshSBCB();

    bool FSingleRowPerPerson = true;
    bool FSBCBDirty = true;
    std::string FLastRowFailure;  // of the last list save
    IPtr<IARU_YKYJ_SBCBItem> FSBCBRow;
    IPtr<IColumnInfos> FColumnInfos;
    IPtr<IPageInfo> FPageInfo;
    IPtr<IARU_YKYJ_TaxQueryCondition> FQueryCondition;
    IPtr<IARU_YKYJ_TaxItems> FAllItems;
    IPtr<IARU_YKYJ_TaxItems> FPageItems;
    IPtr<IErrorInfo> FErrorInfo;
    bool FInitialized = false;
    TTaxItemClass FRecordClass = nullptr;
    std::string FNewItemTag;
    IPtr<INsrItems> FNsrItems;
    std::string FSDXM;
    std::string FCaption;
};

// ===== The kind managers ===========================================================

// Traces a kind's method under its own class name.
class TKindTrace {
public:
    explicit TKindTrace(std::string name) : name_(std::move(name)) { LogEnter(name_); }
    ~TKindTrace() { LogLeave(name_); }
    TKindTrace(const TKindTrace&) = delete;
    TKindTrace& operator=(const TKindTrace&) = delete;

private:
    std::string name_;
};

// A kind manager answering from its kind definition: table, caption, items,
// record class, person rule, load and row statements, single saves, totals.
class TARU_YKYJ_KindManager : public TARU_YKYJ_TaxItemManager {
    KV_BUSINESS_CLASS(TARU_YKYJ_KindManager, TARU_YKYJ_TaxItemManager)
public:
    explicit TARU_YKYJ_KindManager(const TKindDef& kind);
    ~TARU_YKYJ_KindManager() override;

    std::string GetTableName() override { return FKind.Table; }
    std::string GetBGTableName() override { return FKind.BGTable; }
    std::string GetCaption() override { return FCaption; }
    bool SupportsSDXM(const std::string& sdxm) override { return FKind.Handles(sdxm); }
    std::string DefaultSDXM() override { return FKind.Items.empty() ? FSDXM : std::string(FKind.Items[0]); }
    int SaveObject(IARU_YKYJ_TaxItem* item, const std::string& params, IProgressView* progress) override;
    // Over the calculated results of the declaration month; 0 when the
    // kind has none or the statement fails (logged).
    Currency GetTotalLJSRE() override;
    Currency GetTotalYingKJSE() override;
    Currency GetTotalYKJSE() override;
    Currency GetTotalYBTSE() override;
    Currency GetTotalYNSE() override;

    const TKindDef& Kind() const { return FKind; }

protected:
    std::string GetColumnFileName() override { return FKind.ColumnFile; }
    std::string TemplateName() override { return FKind.TemplateName ? FKind.TemplateName : FCaption; }
    std::string GetExtraWhereSQL() override { return FKind.ExtraWhereSQL(); }
    int GetSDXMListText(std::string& text, bool quoted) override;
    int DoFilterNsr(INsrItem* nsr, std::string& propName, IARU_YKYJ_TaxItem* item) override;
    int DoGetSaveSQL(std::string& sql, IARU_YKYJ_TaxItem* item, const TSaveBinder*& binder) override;
    int DoFindLoadColumn(const std::string& name) override;
    void DoLoadFieldValue(const std::string& name, int column, IDBValue* value, IARU_YKYJ_TaxItem* item) override;
    std::pair<const char*, const char*> SummarySums() override {
        return {FKind.SummaryIncome, FKind.SummaryDeduction};
    }

    std::string Method(const char* name) const { return FKind.ClassName() + "." + name; }
    // Error 2002004 and true when the declaration month is filed.
    bool RefuseDeclaredMonth();
    // The earlier months the declaration manager holds filed, each once.
    std::vector<std::string> FiledEarlierMonths();
    // GenerateZeroSRObjects of the kinds that make zero-income rows: an
    // initialised manager, a month not filed, then DoGenerateZeroSRObjects.
    int GenerateZeroRows(INsrItems* nsrs, IARU_YKYJ_TaxItems* target, const std::string& params,
                         IProgressView* progress);
    // Saves a row without income for each person ZeroRowItem gives an item,
    // leaving persons who have a row of the month, and appends the rows to
    // target (nil: the loaded list); the report's lines go to a file named
    // by error code 2.
    int DoGenerateZeroSRObjects(INsrItems& nsrs, IARU_YKYJ_TaxItems* target, const std::string& params,
                                IProgressView& progress);
    // The income item of a person's zero-income row, empty for none; line
    // tells the report why, when it should. requested: "SDXM" of the
    // caller's parameters.
    virtual std::string ZeroRowItem(INsrItem&, const std::string&, std::string&) { return {}; }
    // Sets the refusal of a person and answers -1.
    int Refuse(std::string& propName, const char* prop, int code, const std::string& msg);
    // The first field of the statement's first row; 0 when it fails (logged).
    Currency Total(const char* method, const std::string& sql);
    Currency ResultTotal(const char* method, const char* column, const char* table);

private:
    int SaveOneRecord(IARU_YKYJ_TaxItem* item, const std::string& params);
    struct TStatements;
    TStatements& Statements();
    const TKindDef& FKind;
    TStatements* FStatements = nullptr;
};

#define KV_YKYJ_KIND_MANAGER(Class, Intf, KindFn)                                   \
    class Class : public TARU_YKYJ_KindManager, public virtual Intf {               \
        KV_BUSINESS_CLASS(Class, TARU_YKYJ_KindManager)                             \
    public:                                                                         \
        Class() : TARU_YKYJ_KindManager(KindFn()) {}                                \
        KV_INTERFACES(TARU_YKYJ_KindManager, Intf)                                  \
        KV_SERVICE_CLASS(Class)

// Wages and the equity incentive empty the apportionment formula when the
// income is changed; the labour manager recomputes the expense deduction.
// A deleted wage row marks the person's other rows of the month for
// calculation.
// Its shortcuts fill the month's list with zero-income rows or the rows of
// the previous month and pre-fill the cumulative special deductions.
KV_YKYJ_KIND_MANAGER(TARU_YKYJ_TaxItemManagerGZXJ, IARU_YKYJ_TaxItemManagerGZXJ, KindGZXJ)
    void BeforeColumnChange(IARU_YKYJ_TaxItem* item, const std::string& propName) override;
    std::string GetHistorySBYFList() override;
    int GenerateZeroSRObjects(INsrItems* nsrs, IARU_YKYJ_TaxItems* target, const std::string& params,
                              IProgressView* progress) override {
        return GenerateZeroRows(nsrs, target, params, progress);
    }
    int ImportFromPreMonth(const std::string& sdyf, std::string& text, IARU_YKYJ_TaxItems* target,
                           IProgressView* progress) override;
    int ZxfjkcYT(INsrItems* nsrs, const std::string& params, IProgressView* progress) override;
    Currency GetTotalZXFJKCHJLJ() override;
    bool CanImportFromPreMonth(const std::string& sdyf) override;
    int CheckZxfjkcYTJE(IInterface* reserved, IPtr<INsrItems>& noDeduction, IPtr<INsrItems>& noData) override;
    int CheckZxfjkcChanged(IInterface* reserved, IARU_YKYJ_TaxItem* item, IARU_YKYJ_TaxItem* reference) override;

protected:
    int DoAfterSaveObjects(IARU_YKYJ_TaxItems* items, const std::string& params, IProgressView* progress) override;
    int UpdateGXBZByNSR(const std::string& where) override;
    int DoLoadNsrZeroData(IPtr<INsrItems>& nsrs, bool clear, const std::string& sdyf, IProgressView* progress,
                          IARU_YKYJ_TaxItems* items) override;
    std::string ZeroRowItem(INsrItem& nsr, const std::string& requested, std::string& line) override;
    int DoImportFromPreMonth(const std::string& sdyf, IARU_YKYJ_TaxItems* target, IProgressView& progress);
    // The condition that selects the kind's rows of month.
    IPtr<IARU_YKYJ_TaxQueryCondition> MonthCondition(const std::string& month);
};
KV_YKYJ_KIND_MANAGER(TARU_YKYJ_TaxItemManagerLWBC, IARU_YKYJ_TaxItemManagerLWBC, KindLWBC)
    void AfterColumnChange(IARU_YKYJ_TaxItem* item, const std::string& propName) override;

protected:
    explicit TARU_YKYJ_TaxItemManagerLWBC(const TKindDef& kind) : TARU_YKYJ_KindManager(kind) {}
};
class TARU_YKYJ_TaxItemManagerAccumulateLWBC : public TARU_YKYJ_TaxItemManagerLWBC,
                                               public virtual IARU_YKYJ_TaxItemManagerLWBCAccumulate {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemManagerAccumulateLWBC, TARU_YKYJ_TaxItemManagerLWBC)
public:
    TARU_YKYJ_TaxItemManagerAccumulateLWBC() : TARU_YKYJ_TaxItemManagerLWBC(KindAccumulateLWBC()) {}
    KV_INTERFACES(TARU_YKYJ_TaxItemManagerLWBC, IARU_YKYJ_TaxItemManagerLWBCAccumulate)
    std::string GetHistorySBYFList() override;
    int GenerateZeroSRObjects(INsrItems* nsrs, IARU_YKYJ_TaxItems* target, const std::string& params,
                              IProgressView* progress) override {
        return GenerateZeroRows(nsrs, target, params, progress);
    }
    int ImportFromPreMonth(const std::string&, std::string&, IARU_YKYJ_TaxItems*, IProgressView*) override;

protected:
    int DoFilterNsr(INsrItem* nsr, std::string& propName, IARU_YKYJ_TaxItem* item) override;
    std::string ZeroRowItem(INsrItem& nsr, const std::string& requested, std::string& line) override;
};
KV_YKYJ_KIND_MANAGER(TARU_YKYJ_TaxItemManagerGCSD, IARU_YKYJ_TaxItemManagerGCSD, KindGCSD)
};
KV_YKYJ_KIND_MANAGER(TARU_YKYJ_TaxItemManagerTXQSYFSD, IARU_YKYJ_TaxItemManagerTXQSYFSD, KindTXQSYFSD)
};
KV_YKYJ_KIND_MANAGER(TARU_YKYJ_TaxItemManagerQNJ, IARU_YKYJ_TaxItemManagerQNJ, KindQNJ)
};
// Annuity texts: the one-off flag as 是/否, the manner and reason by name.
KV_YKYJ_KIND_MANAGER(TARU_YKYJ_TaxItemManagerNJLQ, IARU_YKYJ_TaxItemManagerNJLQ, KindNJLQ)
protected:
    TCellShow ShowOf(IColumnInfo& column, const std::string& prop) override;
    bool DoSetTextByColumn(IARU_YKYJ_TaxItem* item, IColumnInfo* column, const std::string& text) override;
};
KV_YKYJ_KIND_MANAGER(TARU_YKYJ_TaxItemManagerGQJL, IARU_YKYJ_TaxItemManagerGQJL, KindGQJL)
    void BeforeColumnChange(IARU_YKYJ_TaxItem* item, const std::string& propName) override;
    Currency GetBQSRE() override;
};
KV_YKYJ_KIND_MANAGER(TARU_YKYJ_TaxItemManagerJCLDHTYCXBC, IARU_YKYJ_TaxItemManagerJCLDHTYCXBC, KindJCLDHTYCXBC)
};
// The stored JCFY is the record's and also its other-deductions part's.
KV_YKYJ_KIND_MANAGER(TARU_YKYJ_TaxItemManagerTQTX, IARU_YKYJ_TaxItemManagerTQTX, KindTQTX)
protected:
    void DoLoadFieldValue(const std::string& name, int column, IDBValue* value, IARU_YKYJ_TaxItem* item) override;
};
KV_YKYJ_KIND_MANAGER(TARU_YKYJ_TaxItemManagerYQFZRSR, IARU_YKYJ_TaxItemManagerYQFZRSR, KindYQFZRSR)
};
KV_YKYJ_KIND_MANAGER(TARU_YKYJ_TaxItemManagerDWDJXZGSF, IARU_YKYJ_TaxItemManagerDWDJXZGSF, KindDWDJXZGSF)
};
// An empty number of months of the internal-retirement compensation is 0.
KV_YKYJ_KIND_MANAGER(TARU_YKYJ_TaxItemManagerNTBC, IARU_YKYJ_TaxItemManagerNTBC, KindNTBC)
protected:
    bool DoSetTextByColumn(IARU_YKYJ_TaxItem* item, IColumnInfo* column, const std::string& text) override;
};
KV_YKYJ_KIND_MANAGER(TARU_YKYJ_TaxItemManagerSSDYXSYYLJ, IARU_YKYJ_TaxItemManagerSSDYXSYYLJ, KindSSDYXSYYLJ)
    void AfterColumnChange(IARU_YKYJ_TaxItem* item, const std::string& propName) override;
};

#undef KV_YKYJ_KIND_MANAGER

}  // namespace kv
