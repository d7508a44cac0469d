// The income-item managers of the classified-income return: the query
// condition, the manager every kind shares (set-up from the kind's column
// file, text access, new rows and their persons, loading a page or row by
// row, the month's totals, saving) and the four kind managers.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_FLSD_KindDefs.h"
#include "f_ARU_FLSD_MgrExcel.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_FLSD_TaxItemKinds.h"
#include "f_ARU_FLSD_TaxItems.h"
#include "f_ColumnArithmetic.h"
#include "f_ColumnStatements.h"
#include "f_ExcelServiceIntf.h"

namespace kv {

class TARU_FLSD_TaxQueryCondition : public TTaxRangeQueryCondition<IARU_FLSD_TaxQueryCondition, TDate> {
    KV_BUSINESS_CLASS(TARU_FLSD_TaxQueryCondition, TQueryCondition)
public:
    TARU_FLSD_TaxQueryCondition() { Reset(); }
    KV_INTERFACES(TQueryCondition, IARU_FLSD_TaxQueryCondition)

protected:
    void ResetMonths(std::string& from, std::string& to) override;
};

class TARU_FLSD_TaxItemManager : public TBusinessObject, public virtual IARU_FLSD_TaxItemManager {
    KV_BUSINESS_CLASS(TARU_FLSD_TaxItemManager, TBusinessObject)
public:
    TARU_FLSD_TaxItemManager();
    KV_INTERFACES(TBusinessObject, IARU_FLSD_TaxItemManager)

    static constexpr const char* kTable = "ARU_FLSD_MXB";

    IPtr<IColumnInfos> GetColunms() override { return FColunms; }
    std::string GetDBTable() override { return kTable; }
    std::string GetBGDBTable() override { return GetDBTable() + "BG"; }
    std::string GetSDXM() override { return FSDXM; }
    std::vector<std::string> GetItemCodes() override { return ItemCodes(); }
    std::string GetKindCaption() override { return {}; }
    bool IsInitialized() override { return FInitialized; }
    IPtr<IPageInfo> GetPageInfo() override { return FPageInfo; }
    IPtr<IARU_FLSD_TaxQueryCondition> GetQueryCondition() override { return FQueryCondition; }
    IPtr<IARU_FLSD_TaxItems> GetTaxItems() override;
    // The rows of the current page, made as far as the page reaches.
    IPtr<IARU_FLSD_TaxItems> GetPageTaxItems() override {
        FPageInfo->GetPageItems();
        return FPageTaxItems;
    }
    std::string GetTextByCaption(IARU_FLSD_TaxItem* item, const std::string& caption) override;
    std::string GetTextByColumn(IARU_FLSD_TaxItem* item, int column) override;
    std::string GetTextByPropName(IARU_FLSD_TaxItem* item, const std::string& propName) override;
    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    int GetSumRS() override;
    Currency GetSumSRE() override { return CachedSum(TTotal::SRE); }
    Currency GetSumYNSE() override { return CachedSum(TTotal::YNSE); }
    Currency GetSumYINGKJSE() override { return CachedSum(TTotal::YINGKJSE); }
    Currency GetSumYKJSE() override { return CachedSum(TTotal::YKJSE); }
    Currency GetSumYBTSE() override { return CachedSum(TTotal::YBTSE); }
    std::string GetKindName() override { return {}; }
    bool CanDeclare() override { return true; }
    IPtr<INsrItems> GetNsrInfos() override;
    void SetSDXM(const std::string& sdxm) override { FSDXM = sdxm; }
    bool TrySetTextByCaption(IARU_FLSD_TaxItem* item, const std::string& caption, const std::string& text,
                             std::string& failure) override;
    bool TrySetTextByColumn(IARU_FLSD_TaxItem* item, int column, const std::string& text,
                            std::string& failure) override;
    bool TrySetTextByPropName(IARU_FLSD_TaxItem* item, const std::string& propName, const std::string& text,
                              std::string& failure) override;
    void AddColumnInfo(IColumnInfo* column) override { FColunms->Add(column); }
    int NewTaxItem(IPtr<IARU_FLSD_TaxItem>& item) override;
    IPtr<IARU_FLSD_TaxItems> NewTaxItems() override;
    IPtr<IARU_FLSD_TaxQueryCondition> NewQueryCondition(int unused) override;
    int UpdateTaxItemBasicData(IInterface*, IInterface*, bool) override { return 0; }
    int UpdateNsrInfo(const std::string& text, IARU_FLSD_TaxItem* item, bool byNsrid, int unused,
                      int rowNo) override;
    int LoadExistData(IARU_FLSD_TaxItem* item, bool& exists) override;
    int QueryNsrInfos(const std::string& params, IPtr<INsrItems>& staff) override;
    int Init() override;
    void ClearQuery() override;
    void ReSet() override { ClearQuery(); }
    int LoadObjects(IPtr<IARU_FLSD_TaxItems>& items, bool clear, IItems* errorItems, IProgressView* progress,
                    IARU_FLSD_TaxQueryCondition* condition, bool updateNsr) override;
    int QueryObjects(IPtr<IARU_FLSD_TaxItems>& result, IARU_FLSD_TaxItems* source, IProgressView* progress,
                     IARU_FLSD_TaxQueryCondition* condition) override;
    int SaveObjects(IARU_FLSD_TaxItems* records, const std::string& params, IProgressView* progress) override;
    int GetTotalYNSE(const std::string& sdyf, Currency& sum) override { return MonthSum(TTotal::YNSE, sdyf, sum); }
    int GetTotalYBTSE(const std::string& sdyf, Currency& sum) override { return MonthSum(TTotal::YBTSE, sdyf, sum); }
    int GetTotalSRE(const std::string& sdyf, Currency& sum) override { return MonthSum(TTotal::SRE, sdyf, sum); }
    int GetTotalYINGKJSE(const std::string& sdyf, Currency& sum) { return MonthSum(TTotal::YINGKJSE, sdyf, sum); }
    int GetTotalYKJSE(const std::string& sdyf, Currency& sum) { return MonthSum(TTotal::YKJSE, sdyf, sum); }
    int GetTotalRS(const std::string& sdyf, int& count) override;
    bool GetCheckRepeatNsr() override { return FCheckRepeatNsr; }
    void SetCheckRepeatNsr(bool value) override { FCheckRepeatNsr = value; }
    int ModifyEntireColumn(IARU_FLSD_TaxItems* records, const std::string& operation, const std::string& caption,
                           const std::string& operand, IProgressView* progress) override;
    int DoModifyEntireColumn(IARU_FLSD_TaxItems& records, const std::string& operation, const std::string& caption,
                             const std::string& operand, IProgressView& progress);
    // f_ARU_FLSD_MgrExcel.cpp
    int VerifyObject(IARU_FLSD_TaxItem* item, std::string& caption, const std::string& params) override;
    int ImportObjects(IPtr<IARU_FLSD_TaxItems>& list, const std::string& fileName, IProgressView* progress) override;
    bool IsSystemTemplate(const std::string& fileName, std::string& message) override;
    int ExportObjects(IExportInfo* info, IProgressView* progress) override;
    int ExportObjectsWithColumns(IExportInfo* info, IColumnInfos* columns, IProgressView* progress) override;
    int ExportErrorObjects(IExportInfo* info, IExcelColumnInfoRecs* columns, IProgressView* progress) override;
    IPtr<IARU_FLSD_CalcRun> NewCalcRun() override;
    // The kind's import template: the help folder's "zy/" and the kind's name.
    std::string TemplateFile();
    std::string GetTempletName() override { return GetKindName(); }
    // f_ARU_FLSD_MgrImport.cpp
    int ImportExcelObjects(const std::string& fileName, IARU_FLSD_TaxItems* okList, IARU_FLSD_TaxItems* errorList,
                           IExcelColumnInfoRecs* mapping, std::string& rowMap, IProgressView* progress) override;

    // The kind's column file (without extension) and its income items: the
    // codes quoted and joined by commas, and their number.
    virtual std::string GetColumnFileName() { return kTable; }
    virtual int GetSDXMList(std::string& list);
    virtual bool IsKindSDXM(const std::string&) { return true; }

    // The display text of a property's raw text in the column.
    virtual std::string FormatColumnText(const std::string& text, IColumnInfo& column);
    // Writes the property from display text where a rule applies: true;
    // false leaves it to the plain property write. Raises a bad text.
    virtual bool ParseColumnText(IARU_FLSD_TaxItem& item, IColumnInfo& column, const std::string& text);

    // The load statement of the condition (totals: the sums of SREHS and
    // YBTSE instead of the rows); 0, or -1.
    int DoGetLoadSQL(std::string& sql, const std::string& params, bool totals, IARU_FLSD_TaxQueryCondition* c);
    virtual int DoGetConditionSQL(std::string& where, IARU_FLSD_TaxQueryCondition* c, bool& joinNsr);

protected:
    virtual int DoInitColumnInfos();
    virtual int DoNewTaxItem(IPtr<IARU_FLSD_TaxItem>& item, const std::string& sdxm);
    virtual IPtr<TARU_FLSD_TaxItem> MakeRecord() = 0;
    virtual int DoUpdateNsrInfo(const std::string& text, IARU_FLSD_TaxItem& item, bool byNsrid, int rowNo);
    virtual int DoFilterNsr(INsrItem& nsr, std::string& fieldName);
    virtual int DoLoadObjects(IARU_FLSD_TaxItems& items, bool clear, IItems* errorItems, IProgressView& progress,
                              IARU_FLSD_TaxQueryCondition* condition, bool updateNsr);
    virtual int DoSetSQLParams(IDBCommand* command, IARU_FLSD_TaxItem& record, TSaveParams& layout,
                               const TColumnStatements& statements);
    int DoSaveObjects(IARU_FLSD_TaxItems& records, const std::string& params, IProgressView& progress);

    int Failed(const char* operation, const std::exception& e);
    // A declared month takes no new rows: true with the refusal under code.
    bool RefusedAsDeclared(int code);
    bool EnsureInit() { return FInitialized || Init() == 0; }
    // The income items of the kind as a filter " AND SDXM …".
    std::string ItemFilterSQL();
    std::vector<std::string> ItemCodes();

    std::string FSDXM;
    IPtr<IErrorInfo> FLastError;

private:
    // The step on one row of the whole-column change: true to save the row;
    // named false when there is nothing to report, line the report's words.
    bool ChangeColumnOfRow(IARU_FLSD_TaxItem& item, IARU_FLSD_CalcRun& run, int index, const TColumnStep& step,
                           std::string& line, bool& named);

    enum class TTotal { RS, SRE, YNSE, YINGKJSE, YKJSE, YBTSE, Count };
    struct TCachedTotal {
        bool Dirty = true;
        std::string Month;
        Currency Value;
    };
    static int NewTaxItemEvent(void* self, IPtr<IARU_FLSD_TaxItem>& item, const std::string& sdxm,
                               std::string& errorText, bool updateNsr, const std::string& nsrid);
    int MonthSums(const std::string& sdyf, TTotal asked, Currency (&sums)[int(TTotal::Count)]);
    int MonthSum(TTotal total, const std::string& sdyf, Currency& sum);
    Currency CachedSum(TTotal total);
    void MarkTotalsDirty(bool resetValues);
    int LoadPaged(IARU_FLSD_QueryTaxItems& items, IDBQuery& rows, IARU_FLSD_TaxQueryCondition* condition);
    // rowCount: the rows sql gives where known, else -1.
    int LoadRowByRow(IARU_FLSD_TaxItems& items, IDBQuery& rows, const std::string& sql, int rowCount,
                     IItems* errorItems, IProgressView& progress, bool updateNsr);
    // The rows the open load statement sql gives.
    static int CountRows(IDBQuery& rows, const std::string& sql);
    // A load statement that joins the staff table counted by its rows'
    // ids; a few of them then read by their ids, sql rewritten to that.
    // The count, or -1 where sql is left to count itself.
    static int CountByRowIds(std::string& sql);
    void PutErrorOnRow(IARU_FLSD_TaxItem& item, const char* field, int rowNo);
    // The income item a new row of the text takes: the text where it is
    // another item of the kind, else the manager's own.
    std::string RowItemCode(const std::string& text);
    // A new row of the income item sdxm into item; item stays on failure.
    int NewTaxItemOf(const std::string& sdxm, IPtr<IARU_FLSD_TaxItem>& item);
    // The pseudo persons of the identity-type dictionary, read once for a
    // run of rows.
    struct TPseudoPerson {
        std::string Id, Number, Name;
    };
    struct TPseudoPersons {
        std::string Type;
        std::vector<TPseudoPerson> Persons;
    };
    static TPseudoPersons ReadPseudoPersons();
    int UpdateRowNsr(const std::string& text, IARU_FLSD_TaxItem& item, bool byNsrid, int rowNo,
                     const TPseudoPersons& pseudo);
    int PageSize();
    int DoQueryNsrInfos(const std::string& params, IPtr<INsrItems>& staff, bool serveMessages);
    int DoImportObjects(IARU_FLSD_TaxItems& list, const std::string& fileName, IProgressView& progress);
    // VerifyObject within a run of many rows.
    int VerifyObjectIn(IARU_FLSD_TaxItem* item, IARU_FLSD_CalcRun* run, std::string& caption,
                       const std::string& params);
    bool ImportTemplateRow(IARU_FLSD_CalcRun& run, IExcelCells& cells, int row, const TTemplateRoles& roles,
                           IARU_FLSD_TaxItems& list,
                           TImportReport& report);
    // The fingerprint of the workbook's header row; false with the reason.
    bool HeaderFingerprint(const std::string& fileName, uint32_t& fingerprint);
    int DoImportExcelObjects(const std::string& fileName, IARU_FLSD_TaxItems& okList, IARU_FLSD_TaxItems& errorList,
                             IExcelColumnInfoRecs& mapping, std::string& rowMap, IProgressView& progress);
    struct TMappedImport;
    std::vector<int> RowsToRead(TMappedImport& in, const std::string& rowMap, IProgressView& progress);
    bool ImportMappedRow(TMappedImport& in, int row);
    bool FillMappedCells(TMappedImport& in, IARU_FLSD_TaxItem& item, int row);
    // An imported cell's trimmed text written into the record by its
    // column's rules; false with the refusal in the clerk's words (a date's
    // example in the month sdyf).
    bool TakeImportedCell(IARU_FLSD_TaxItem& item, IColumnInfo& column, const std::string& text,
                          const std::string& sdyf, std::string& refusal);
    int MarkDuplicatePerson(TMappedImport& in, IARU_FLSD_TaxItem& item, int row);
    int SaveList(IARU_FLSD_TaxItems& records, const std::string& params, IProgressView& progress);
    int DeleteMonth(const std::string& params, const std::string& saveType, IProgressView& progress);
    bool ClassifyForInsert(IARU_FLSD_TaxItems& records, bool withBG, IProgressView& progress);

    IPtr<IColumnInfos> FColunms;
    IPtr<IPageInfo> FPageInfo;
    IPtr<IARU_FLSD_TaxQueryCondition> FQueryCondition;
    IPtr<TARU_FLSD_QueryTaxItems> FTaxItems;
    IPtr<IARU_FLSD_TaxItems> FPageTaxItems;
    bool FInitialized = false;
    bool FCheckRepeatNsr = false;
    std::string FDateMonth;
    TDate FMonthFirst, FMonthLast;
    std::string FDefaultRowTag;
    IPtr<INsrItems> FNsrInfos;
    TCachedTotal FTotals[int(TTotal::Count)];
};

// A kind manager: the kind's table entry, its record class and interface.
template <class I, class Record, TFLSDKind Kind>
class TARU_FLSD_KindManager : public TARU_FLSD_TaxItemManager, public virtual I {
    KV_BUSINESS_CLASS(TARU_FLSD_KindManager, TARU_FLSD_TaxItemManager)
public:
    TARU_FLSD_KindManager() { FSDXM = FLSDKindCode(Def().DefaultItem); }
    KV_INTERFACES(TARU_FLSD_TaxItemManager, I)
    KV_SERVICE_CLASS(TARU_FLSD_KindManager)

    static const TFLSDKindDef& Def() { return FLSDKindDef(Kind); }
    std::string GetKindCaption() override { return TextOf(Def().Caption); }
    std::string GetKindName() override { return TextOf(Def().Name); }
    std::string GetColumnFileName() override { return Def().ColumnFile; }
    int GetSDXMList(std::string& list) override;
    bool IsKindSDXM(const std::string& code) override;

protected:
    IPtr<TARU_FLSD_TaxItem> MakeRecord() override { return New<Record>(); }

private:
    static std::string TextOf(const char* text) { return *text ? text : FLSDKindCode(Def().GroupName); }
};

template <class I, class Record, TFLSDKind Kind>
const TPropTable& TARU_FLSD_KindManager<I, Record, Kind>::ClassProps() {
    static const TPropTable table =
        TPropBuilder<TARU_FLSD_KindManager>::Build(Def().ColumnFile, TARU_FLSD_TaxItemManager::ClassProps());
    return table;
}
template <class I, class Record, TFLSDKind Kind>
void TARU_FLSD_KindManager<I, Record, Kind>::PublishProps(TPropBuilder<TARU_FLSD_KindManager>&) {}

template <class I, class Record, TFLSDKind Kind>
int TARU_FLSD_KindManager<I, Record, Kind>::GetSDXMList(std::string& list) {
    list.clear();
    const std::vector<std::string> codes = FLSDKindCodes(Def().Listed);
    for (const std::string& code : codes) list += (list.empty() ? "" : ",") + QuotedSQL(code);
    return int(codes.size());
}

template <class I, class Record, TFLSDKind Kind>
bool TARU_FLSD_KindManager<I, Record, Kind>::IsKindSDXM(const std::string& code) {
    for (const auto* codes : {&Def().Listed, &Def().AlsoAccepted})
        for (const std::string& c : FLSDKindCodes(*codes))
            if (c == code) return true;
    return false;
}

using TARU_FLSD_TaxItemManagerCCZL =
    TARU_FLSD_KindManager<IARU_FLSD_TaxItemManagerCCZL, TARU_FLSD_TaxItemCCZL, TFLSDKind::CCZL>;
using TARU_FLSD_TaxItemManagerCCZRSD =
    TARU_FLSD_KindManager<IARU_FLSD_TaxItemManagerCCZRSD, TARU_FLSD_TaxItemCCZRSD, TFLSDKind::CCZRSD>;
using TARU_FLSD_TaxItemManagerORSD =
    TARU_FLSD_KindManager<IARU_FLSD_TaxItemManagerORSD, TARU_FLSD_TaxItemORSD, TFLSDKind::ORSD>;

// The LGH manager refuses the month while it holds a row of the lapsed
// tax-deferred pension item.
class TARU_FLSD_TaxItemManagerLGH
    : public TARU_FLSD_KindManager<IARU_FLSD_TaxItemManagerLGH, TARU_FLSD_TaxItemLGH, TFLSDKind::LGH> {
    KV_BUSINESS_CLASS(TARU_FLSD_TaxItemManagerLGH, TARU_FLSD_KindManager)
public:
    KV_SERVICE_CLASS(TARU_FLSD_TaxItemManagerLGH)
    bool CanDeclare() override { return CheckExistSSDYXSYYLJ() == 0; }
    int CheckExistSSDYXSYYLJ() override;
};

}  // namespace kv
