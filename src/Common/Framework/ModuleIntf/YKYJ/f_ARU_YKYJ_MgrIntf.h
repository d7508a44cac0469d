// The YKYJ module's services as other modules reach them: the income query
// condition, the income-item managers of the thirteen kinds and the category
// facade that hands them out.
#pragma once

#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_ARU_YKYJ_QueryIntf.h"
#include "f_ARU_YKYJ_ScheduleIntf.h"
#include "f_ARU_YKYJ_TaxItemIntf.h"
#include "f_ExcelColumnIntf.h"
#include "f_IncomeQueryCondition.h"
#include "f_ServiceIntf.h"

namespace kv {

// ===== Query condition ===========================================================

// The criteria a view narrows the rows of a manager with, and the row's
// unique id and the tax rate (-1.00 not set).
struct IARU_YKYJ_TaxQueryCondition : IIncomeQueryColumns<IARU_YKYJ_TaxQueryCondition> {
    KV_DECLARE_IID("{E0F67CFE-17DC-4467-8A0A-C91CA57AAB78}");
    virtual std::string GetWYID() = 0;
    virtual void SetWYID(const std::string& v) = 0;
    virtual Currency GetSL() = 0;
    virtual void SetSL(Currency v) = 0;
};

// ===== Income-item managers ======================================================

// One column's cell texts as a grid shows them: the column and its property
// found once for each class of record met, not by name for every cell.
struct IARU_YKYJ_ColumnTexts : virtual IInterface {
    KV_DECLARE_IID("{1A58AE49-335D-476A-8628-C607C45A6481}");
    // The record's text in the column as GetTextByColumn gives it; absent
    // for a record whose class has no such property (a dotted property is
    // asked of the record each time).
    virtual std::string GetText(IARU_YKYJ_TaxItem* item, const std::string& absent) = 0;
    // The same with GetTextByColumn's text for such a record (the column
    // type's empty text).
    virtual std::string GetColumnText(IARU_YKYJ_TaxItem* item) = 0;
    // GetColumnText of each of count records, into texts[0 .. count): the
    // column's texts of many rows (a sort's keys) in one call.
    virtual void GetColumnTextsOf(IARU_YKYJ_TaxItem* const* items, size_t count, std::string* texts) = 0;
};

// Many columns' cell texts of one row as a grid shows them, each column as
// IARU_YKYJ_ColumnTexts finds it; the record and its parts are read once a
// row, not once a cell.
struct IARU_YKYJ_RowTexts : virtual IInterface {
    KV_DECLARE_IID("{6D0B7E52-93A1-4F0C-9C4E-2B8F5A7D13C6}");
    // The columns it was made for.
    virtual size_t Count() = 0;
    // GetText(item, absent) of each column, into texts[0 .. Count()).
    virtual void GetRowTexts(IARU_YKYJ_TaxItem* item, const std::string& absent, std::string* texts) = 0;
};

// Results 0 success, -1 failure with the reason in GetLastError; SaveObjects
// answers 6 when there is nothing to save.
struct IARU_YKYJ_TaxItemManager : virtual IBusinessObject {
    KV_DECLARE_IID("{56C7CF95-AB28-47E1-B441-4E1DF7BC5402}");
    virtual IPtr<IColumnInfos> GetColunms() = 0;
    virtual std::string GetTableName() = 0;
    virtual std::string GetBGTableName() = 0;
    virtual std::string GetSDXM() = 0;
    virtual std::string GetCaption() = 0;
    virtual bool IsInitialized() = 0;
    virtual IPtr<IPageInfo> GetPageInfo() = 0;
    virtual IPtr<IARU_YKYJ_TaxQueryCondition> GetQueryCondition() = 0;
    virtual IPtr<IARU_YKYJ_TaxItems> GetTaxItems() = 0;
    virtual IPtr<IARU_YKYJ_TaxItems> GetPageItems() = 0;
    virtual std::string GetTextByCaption(IARU_YKYJ_TaxItem* item, const std::string& caption) = 0;
    virtual std::string GetTextByColumn(IARU_YKYJ_TaxItem* item, int index) = 0;
    virtual std::string GetTextByPropName(IARU_YKYJ_TaxItem* item, const std::string& propName) = 0;
    // The texts of the column at index, nil outside the columns.
    virtual IPtr<IARU_YKYJ_ColumnTexts> GetColumnTexts(int index) = 0;
    // The texts of the columns at indexes, in that order; nil when one lies
    // outside the columns.
    virtual IPtr<IARU_YKYJ_RowTexts> GetRowTexts(const std::vector<int>& indexes) = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The kind's summary row of the current month.
    virtual int GetSBRS() = 0;
    virtual int GetSBRC() = 0;
    virtual Currency GetSRE() = 0;
    virtual Currency GetMSSD() = 0;
    virtual Currency GetKCJJCHJ() = 0;
    virtual IPtr<INsrItems> GetNsrItems() = 0;
    virtual void SetSDXM(const std::string& value) = 0;
    // False with the reason when the text cannot be stored; the wrappers
    // below raise it in the caller's module.
    virtual bool TrySetTextByCaption(IARU_YKYJ_TaxItem* item, const std::string& caption, const std::string& text,
                                     std::string& failure) = 0;
    virtual bool TrySetTextByColumn(IARU_YKYJ_TaxItem* item, int index, const std::string& text,
                                    std::string& failure) = 0;
    virtual bool TrySetTextByPropName(IARU_YKYJ_TaxItem* item, const std::string& propName, const std::string& text,
                                      std::string& failure) = 0;
    virtual void AddColumnInfo(IColumnInfo* column) = 0;
    virtual int NewTaxItem(IPtr<IARU_YKYJ_TaxItem>& item, const std::string& sdxm) = 0;
    virtual IPtr<IARU_YKYJ_TaxItems> NewTaxItems() = 0;
    virtual IPtr<IExportInfo> NewExportInfo() = 0;
    virtual IPtr<IARU_YKYJ_TaxQueryCondition> NewQueryCondition() = 0;
    virtual int UpdateNsrInfo(const std::string& key, IARU_YKYJ_TaxItem* item, bool byNsrid, int reserved,
                              int rowNo) = 0;
    virtual int QueryNsrInfos(const std::string& params, IPtr<INsrItems>& nsrItems) = 0;
    virtual int Init() = 0;
    virtual void Clear() = 0;
    virtual void ClearQuery() = 0;
    virtual int DownLoadTemplet() = 0;
    virtual int VerifyObject(IARU_YKYJ_TaxItem* item, std::string& rowId) = 0;
    virtual int LoadExistData(IARU_YKYJ_TaxItem* item, bool& exists) = 0;
    // Options: 0 persons without a row, 1 without income, 2 with income, 5
    // with rows who fail the staff filter.
    virtual int LoadNsrByOption(IPtr<INsrItems>& nsrs, bool clear, const std::string& sdyf, int option,
                                IProgressView* progress, IARU_YKYJ_TaxItems* items) = 0;
    // A nil list is replaced by a new one.
    virtual int LoadObjects(IPtr<IARU_YKYJ_TaxItems>& items, bool clear, bool checkNsr,
                            IARU_YKYJ_TaxQueryCondition* condition, IProgressView* progress,
                            IARU_YKYJ_TaxItems* failedItems) = 0;
    virtual int QueryObjects(IPtr<IARU_YKYJ_TaxItems>& result, IARU_YKYJ_TaxItems* source, bool flag1, bool flag2,
                             IARU_YKYJ_TaxQueryCondition* condition, IProgressView* progress) = 0;
    virtual int SaveObjects(IARU_YKYJ_TaxItems* items, std::string& params, IProgressView* progress) = 0;
    virtual int SaveObject(IARU_YKYJ_TaxItem* item, const std::string& params, IProgressView* progress) = 0;
    virtual int ExportObjects(IExportInfo* info, IProgressView* progress) = 0;
    virtual int ExportObjectsWithColumns(IExportInfo* info, IColumnInfos* columns, IProgressView* progress) = 0;
    virtual int ExportErrorObjects(IExportInfo* info, IProgressView* progress) = 0;
    // Rows without errors into items, rows with errors into errorItems; the
    // row-id text (one line per worksheet row) in and out.
    virtual int ImportExcelObjects(const std::string& fileName, IARU_YKYJ_TaxItems* items,
                                   IARU_YKYJ_TaxItems* errorItems, IExcelColumnInfoRecs* columns,
                                   std::string& rowTexts, IProgressView* progress) = 0;
    virtual int ModifyEntireColumn(IARU_YKYJ_TaxItems* items, const std::string& op, const std::string& caption,
                                   const std::string& value, IProgressView* progress) = 0;
    virtual int ClearMemItems() = 0;
    virtual bool SupportsSDXM(const std::string& sdxm) = 0;
    virtual std::string GetTempletFileName() = 0;
    virtual Currency GetTotalLJSRE() = 0;
    virtual Currency GetTotalYingKJSE() = 0;
    virtual Currency GetTotalYKJSE() = 0;
    virtual Currency GetTotalYBTSE() = 0;
    virtual Currency GetTotalYNSE() = 0;

    void SetTextByCaption(IARU_YKYJ_TaxItem* item, const std::string& caption, const std::string& text) {
        std::string failure;
        if (!TrySetTextByCaption(item, caption, text, failure)) throw Exception(failure);
    }
    void SetTextByColumn(IARU_YKYJ_TaxItem* item, int index, const std::string& text) {
        std::string failure;
        if (!TrySetTextByColumn(item, index, text, failure)) throw Exception(failure);
    }
    void SetTextByPropName(IARU_YKYJ_TaxItem* item, const std::string& propName, const std::string& text) {
        std::string failure;
        if (!TrySetTextByPropName(item, propName, text, failure)) throw Exception(failure);
    }
};

// The kinds. Callers tell the kind of a manager by asking for these; the
// operations of the wage and continuous-labour kinds beyond the common ones
// come with their managers.
// The shortcuts of the month's wage list and the checks of the special
// additional deductions. Months are "yyyymm"; rows are written into the
// declaration month. Where the outcome waits in a report file, the error
// information holds code 2 and the file's name.
struct IARU_YKYJ_TaxItemManagerGZXJ : virtual IARU_YKYJ_TaxItemManager {
    KV_DECLARE_IID("{CB589ECE-584C-4595-A43C-6B3F87337841}");
    // The filed earlier months as "yyyy年MM月", one a line, each ended by CR LF.
    virtual std::string GetHistorySBYFList() = 0;
    // Saves a row without income of the item "SDXM" of params for each
    // eligible employee of nsrs and appends the rows to target (nil: the
    // loaded list); "SJLY" sets their source. 0, or -1.
    virtual int GenerateZeroSRObjects(INsrItems* nsrs, IARU_YKYJ_TaxItems* target, const std::string& params,
                                      IProgressView* progress) = 0;
    // Copies the wage rows of the month before sdyf into the declaration
    // month without their cumulative special additional deductions, the
    // saved ones appended to target: 0, 6 when nothing was copied, or -1.
    // text is left as it is.
    virtual int ImportFromPreMonth(const std::string& sdyf, std::string& text, IARU_YKYJ_TaxItems* target,
                                   IProgressView* progress) = 0;
    // Pre-fills the cumulative special additional deductions of the persons
    // of nsrs (nil: every person) from their deduction data: "FG" 1
    // overwrites, "FW" 2 clears only these persons' rows. 0 with the count
    // as code 1, or -1.
    virtual int ZxfjkcYT(INsrItems* nsrs, const std::string& params, IProgressView* progress) = 0;
    // The cumulative special additional deductions of every wage row of the month.
    virtual Currency GetTotalZXFJKCHJLJ() = 0;
    virtual bool CanImportFromPreMonth(const std::string& sdyf) = 0;
    // noDeduction: persons who have left with no cumulative deductions in
    // their row; noData: persons declaring themselves with cumulative
    // deductions but no deduction data of the year. Nil lists are made.
    // 0, or -1 (logged).
    virtual int CheckZxfjkcYTJE(IInterface* reserved, IPtr<INsrItems>& noDeduction, IPtr<INsrItems>& noData) = 0;
    // 0 when the cumulative special additional deductions of item equal
    // those of reference, 1 when not (the warning in GetLastError), -1
    // for a missing or foreign record.
    virtual int CheckZxfjkcChanged(IInterface* reserved, IARU_YKYJ_TaxItem* item, IARU_YKYJ_TaxItem* reference) = 0;
};
struct IARU_YKYJ_TaxItemManagerLWBC : virtual IARU_YKYJ_TaxItemManager {
    KV_DECLARE_IID("{FFAC7EC8-0175-4D96-B771-918A00B6D537}");
};
struct IARU_YKYJ_TaxItemManagerLWBCAccumulate : virtual IARU_YKYJ_TaxItemManagerLWBC {
    KV_DECLARE_IID("{9199A135-E576-4BA9-8430-06E8D9B7A120}");
    // The earlier income months that were filed, one a line, each ended by CR LF.
    virtual std::string GetHistorySBYFList() = 0;
    // Saves a row without income for each person whose employment type has
    // a continuous item and appends the rows to target (nil: the loaded
    // list); persons that get none are listed in a file named by error
    // code 2. 0, or -1.
    virtual int GenerateZeroSRObjects(INsrItems* nsrs, IARU_YKYJ_TaxItems* target, const std::string& params,
                                      IProgressView* progress) = 0;
    // Always fails with "暂不支持该功能。".
    virtual int ImportFromPreMonth(const std::string& sdyf, std::string& text, IARU_YKYJ_TaxItems* target,
                                   IProgressView* progress) = 0;
};
struct IARU_YKYJ_TaxItemManagerGCSD : virtual IARU_YKYJ_TaxItemManager {
    KV_DECLARE_IID("{777A3559-01BF-462D-971B-CBF0DF624EF1}");
};
struct IARU_YKYJ_TaxItemManagerTXQSYFSD : virtual IARU_YKYJ_TaxItemManager {
    KV_DECLARE_IID("{EB4AF757-5ECF-446F-B6F3-2552FBE067EB}");
};
struct IARU_YKYJ_TaxItemManagerQNJ : virtual IARU_YKYJ_TaxItemManager {
    KV_DECLARE_IID("{9DE73FDA-C700-4477-B051-33B4DB03C785}");
};
struct IARU_YKYJ_TaxItemManagerNJLQ : virtual IARU_YKYJ_TaxItemManager {
    KV_DECLARE_IID("{555AB13A-AB46-4C37-B734-14D855FC7F8B}");
};
struct IARU_YKYJ_TaxItemManagerGQJL : virtual IARU_YKYJ_TaxItemManager {
    KV_DECLARE_IID("{9F5ABC74-EFAA-4156-BEDE-5A386AB9D51A}");
    // Income total of the equity-incentive rows of the current month.
    virtual Currency GetBQSRE() = 0;
};
struct IARU_YKYJ_TaxItemManagerJCLDHTYCXBC : virtual IARU_YKYJ_TaxItemManager {
    KV_DECLARE_IID("{08B04656-D881-4CB5-B151-E909833C1D5C}");
};
struct IARU_YKYJ_TaxItemManagerTQTX : virtual IARU_YKYJ_TaxItemManager {
    KV_DECLARE_IID("{FF277458-F1C3-4E9F-AFE3-E2F6123D0860}");
};
struct IARU_YKYJ_TaxItemManagerYQFZRSR : virtual IARU_YKYJ_TaxItemManager {
    KV_DECLARE_IID("{385C0360-62A7-4DE8-991C-96DD166C5D89}");
};
struct IARU_YKYJ_TaxItemManagerDWDJXZGSF : virtual IARU_YKYJ_TaxItemManager {
    KV_DECLARE_IID("{43048E0D-5DED-4D2D-9B60-2281E756FD7C}");
};
struct IARU_YKYJ_TaxItemManagerNTBC : virtual IARU_YKYJ_TaxItemManager {
    KV_DECLARE_IID("{BB5D7DD4-5408-41D1-BBF8-D46EAE73F1A4}");
};
struct IARU_YKYJ_TaxItemManagerSSDYXSYYLJ : virtual IARU_YKYJ_TaxItemManager {
    KV_DECLARE_IID("{4327709E-1D33-436A-8D1E-2ECBB2DBE816}");
};

// ===== Category facade ============================================================

// The one entry to the module's managers. Each getter makes its manager on
// the first request, directly by class, and hands out the same object for
// the life of the module, to every facade instance; nil when it cannot be
// made (logged). ReSet comes first: the business-months switch of the hub
// calls it through stand-ins that implement nothing else.
struct IARU_YKYJ_CategoryManager : virtual IBusinessObject {
    KV_DECLARE_IID("{0688C2F6-B7AE-4D0F-9565-F680E8C8BF2E}");
    // Empties the records the income-kind managers hold: 0, or -1 (logged).
    virtual int ReSet() = 0;
    virtual IPtr<IARU_YKYJ_TaxItemManagerGZXJ> GetTaxItemManagerGZXJ() { return nullptr; }
    virtual IPtr<IARU_YKYJ_TaxItemManagerLWBC> GetTaxItemManagerLWBC() { return nullptr; }
    virtual IPtr<IARU_YKYJ_TaxItemManagerGCSD> GetTaxItemManagerGCSD() { return nullptr; }
    virtual IPtr<IARU_YKYJ_TaxItemManagerTXQSYFSD> GetTaxItemManagerTXQSYFSD() { return nullptr; }
    virtual IPtr<IARU_YKYJ_JMXXManager> GetJMXXManager() { return nullptr; }
    virtual IPtr<IARU_YKYJ_SYJKBXManager> GetSYJKBXManager() { return nullptr; }
    virtual IPtr<IARU_YKYJ_SYYLBXManager> GetSYYLBXManager() { return nullptr; }
    virtual IPtr<IARU_YKYJ_ZBXZDDKManager> GetZBXZDDKManager() { return nullptr; }
    virtual IPtr<IARU_YKYJ_ZBXSYJKBXManager> GetZBXSYJKBXManager() { return nullptr; }
    virtual IPtr<IARU_YKYJ_ZBXSYYLBXManager> GetZBXSYYLBXManager() { return nullptr; }
    virtual IPtr<IYKYJDeclareManager> GetDeclareManager() { return nullptr; }
    virtual IPtr<IARU_YKYJ_QueryManager> GetQueryManager() { return nullptr; }
    virtual IPtr<IARU_YKYJ_TaxItemManagerQNJ> GetTaxItemManagerQNJ() { return nullptr; }
    virtual IPtr<IARU_YKYJ_TaxItemManagerNJLQ> GetTaxItemManagerNJLQ() { return nullptr; }
    virtual IPtr<IARU_YKYJ_TaxItemManagerTQTX> GetTaxItemManagerTQTX() { return nullptr; }
    virtual IPtr<IARU_YKYJ_TaxItemManagerJCLDHTYCXBC> GetTaxItemManagerJCLDHTYCXBC() { return nullptr; }
    virtual IPtr<IARU_YKYJ_TaxItemManagerGQJL> GetTaxItemManagerGQJL() { return nullptr; }
    virtual IPtr<IARU_YKYJ_TaxItemManagerLWBCAccumulate> GetTaxItemManagerAccumulateLWBC() { return nullptr; }
    virtual IPtr<IARU_YKYJ_TaxItemManagerHZXM> GetTaxItemManagerHZXM() { return nullptr; }
    virtual IPtr<IARU_YKYJ_TaxItemManagerYQFZRSR> GetTaxItemManagerYQFZRSR() { return nullptr; }
    virtual IPtr<IARU_YKYJ_TaxItemManagerDWDJXZGSF> GetTaxItemManagerDWDJXZGSF() { return nullptr; }
    virtual IPtr<IARU_YKYJ_TaxItemManagerNTBC> GetTaxItemManagerNTBC() { return nullptr; }
    virtual IPtr<IARU_ExportMgr> GetExportMgr() { return nullptr; }
    virtual IPtr<IARU_YKYJ_TaxItemManagerSSDYXSYYLJ> GetTaxItemManagerSSDYXSYYLJ() { return nullptr; }
};

// nil when the module does not provide it (logged as "[ARU_YKYJ_CategoryManager]").
inline IPtr<IARU_YKYJ_CategoryManager> GetYKYJCategoryManager() {
    static IARU_YKYJ_CategoryManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建所得项目管理接口失败！", "[ARU_YKYJ_CategoryManager]");
}

}  // namespace kv
