// The FLSD module's services as other modules and the views reach them: the
// category facade (the report categories of the return, its declaration
// and export managers, the reset at the switch of the income month), the
// income-item managers of the four kinds, the donation and equity-transfer
// schedule managers, and the cached accessors of each.
#pragma once

#include <vector>

#include "f_ARU_CategoryIntf.h"
#include "f_ARU_DeclareManagerIntf.h"
#include "f_ARU_FLSD_JZXXIntf.h"
#include "f_ARU_FLSD_TaxItemIntf.h"
#include "f_ARU_GQZRIntf.h"
#include "f_ARU_YKYJ_ScheduleIntf.h"
#include "f_ExcelColumnIntf.h"
#include "f_IncomeQueryCondition.h"
#include "f_ServiceIntf.h"

namespace kv {

// ===== Report categories ==============================================================

struct TFLSDCategoryNames {
    static constexpr TGUID ReportItemIID{"{AE1F3F9E-C291-46BF-88EA-146DBD8A820D}"};
    static constexpr TGUID ReportItemsIID{"{AC9C81EF-CE21-4363-8D2D-D1B57EF0E17C}"};
    static constexpr TGUID CategoryItemIID{"{97123FC0-2BFB-490A-9ABA-960AA04D279E}"};
    static constexpr TGUID CategoryItemsIID{"{51F7A14B-1F54-4D32-8F3A-A46E4043DA11}"};
};
using IARU_FLSD_ReportItem = IARU_ReportItemT<TFLSDCategoryNames>;
using IARU_FLSD_ReportItems = IARU_ReportItemsT<TFLSDCategoryNames>;
using IARU_FLSD_CategoryItem = IARU_CategoryItemT<TFLSDCategoryNames>;
using IARU_FLSD_CategoryItems = IARU_CategoryItemsT<TFLSDCategoryNames>;

// ===== Income-item managers ===========================================================

// The query condition of the income-item managers, its dates days.
struct IARU_FLSD_TaxQueryCondition : ITaxRangeColumns<IARU_FLSD_TaxQueryCondition, TDate> {
    KV_DECLARE_IID("{C6FEA388-3347-49DA-8AD6-A6E11421D237}");
};

// The income-item manager of a kind: the rows of the kind's income items in
// ARU_FLSD_MXB, loaded a page at a time, made, filled with their person and
// saved. Integer results are 0, or -1 with the reason in GetLastError,
// unless a line says otherwise.
struct IARU_FLSD_TaxItemManager : virtual IBusinessObject {
    KV_DECLARE_IID("{00696EBF-AAD8-43B6-9263-74D849CFAAE1}");
    virtual IPtr<IColumnInfos> GetColunms() = 0;
    // "ARU_FLSD_MXB", and its amendment twin "ARU_FLSD_MXBBG".
    virtual std::string GetDBTable() = 0;
    virtual std::string GetBGDBTable() = 0;
    // The kind's default income item.
    virtual std::string GetSDXM() = 0;
    // The income items of the kind's rows, as its loads filter them.
    virtual std::vector<std::string> GetItemCodes() = 0;
    // The kind's caption, "利息股息红利所得" and the others.
    virtual std::string GetKindCaption() = 0;
    virtual bool IsInitialized() = 0;
    virtual IPtr<IPageInfo> GetPageInfo() = 0;
    virtual IPtr<IARU_FLSD_TaxQueryCondition> GetQueryCondition() = 0;
    // The paged source list (nil before Init) and the page's rows.
    virtual IPtr<IARU_FLSD_TaxItems> GetTaxItems() = 0;
    virtual IPtr<IARU_FLSD_TaxItems> GetPageTaxItems() = 0;
    // The display text of a row's column; empty for what cannot be resolved.
    virtual std::string GetTextByCaption(IARU_FLSD_TaxItem* item, const std::string& caption) = 0;
    virtual std::string GetTextByColumn(IARU_FLSD_TaxItem* item, int column) = 0;
    virtual std::string GetTextByPropName(IARU_FLSD_TaxItem* item, const std::string& propName) = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The totals of the declaration month, each computed once until Init,
    // a save or ClearQuery.
    virtual int GetSumRS() = 0;
    virtual Currency GetSumSRE() = 0;
    virtual Currency GetSumYNSE() = 0;
    virtual Currency GetSumYINGKJSE() = 0;
    virtual Currency GetSumYKJSE() = 0;
    virtual Currency GetSumYBTSE() = 0;
    // The kind's name as the return writes it.
    virtual std::string GetKindName() = 0;
    virtual bool CanDeclare() = 0;
    // The persons that rows of the month may name, queried once.
    virtual IPtr<INsrItems> GetNsrInfos() = 0;
    virtual void SetSDXM(const std::string& sdxm) = 0;
    // Writes display text into a row's column; raises (in the caller's
    // module) a text that cannot be parsed.
    virtual bool TrySetTextByCaption(IARU_FLSD_TaxItem* item, const std::string& caption, const std::string& text,
                                     std::string& failure) = 0;
    virtual bool TrySetTextByColumn(IARU_FLSD_TaxItem* item, int column, const std::string& text,
                                    std::string& failure) = 0;
    virtual bool TrySetTextByPropName(IARU_FLSD_TaxItem* item, const std::string& propName, const std::string& text,
                                      std::string& failure) = 0;
    virtual void AddColumnInfo(IColumnInfo* column) = 0;
    // A new row of the kind for the current months; a row held in item
    // whose income item belongs to the kind gives its income item.
    virtual int NewTaxItem(IPtr<IARU_FLSD_TaxItem>& item) = 0;
    virtual IPtr<IARU_FLSD_TaxItems> NewTaxItems() = 0;
    virtual IPtr<IARU_FLSD_TaxQueryCondition> NewQueryCondition(int unused) = 0;
    // Nothing to bring up to date in a classified-income row: 0.
    virtual int UpdateTaxItemBasicData(IInterface* source, IInterface* target, bool flag) = 0;
    // Attaches the person of the text (an NSRID when byNsrid, else
    // "ZZLX_ZZHM") after the staff check; a failure is also put on the row.
    virtual int UpdateNsrInfo(const std::string& text, IARU_FLSD_TaxItem* item, bool byNsrid, int unused,
                              int rowNo) = 0;
    // Whether the current month holds a row of the person and income item:
    // the row then takes the stored values.
    virtual int LoadExistData(IARU_FLSD_TaxItem* item, bool& exists) = 0;
    // The staff of a parameter text ("GH", "XM", "ZZLX", "ZZHM", "GJ",
    // "QUERYMATCH", "ADVANCE", "NSRZT", "SFGY", "SFGDTZZ", "SFCJLSGL",
    // "SFWJR") that rows of the month may name.
    virtual int QueryNsrInfos(const std::string& params, IPtr<INsrItems>& staff) = 0;
    virtual int Init() = 0;
    // Drops what the manager holds of the month; the next use loads again.
    virtual void ClearQuery() = 0;
    virtual void ReSet() = 0;
    // The rows of the condition: paged into the manager's own list when no
    // error list is given, else made one by one, the rows whose person is
    // refused going to errorItems when updateNsr.
    virtual int LoadObjects(IPtr<IARU_FLSD_TaxItems>& items, bool clear, IItems* errorItems, IProgressView* progress,
                            IARU_FLSD_TaxQueryCondition* condition, bool updateNsr) = 0;
    // The rows of source that pass the condition, not copied.
    virtual int QueryObjects(IPtr<IARU_FLSD_TaxItems>& result, IARU_FLSD_TaxItems* source, IProgressView* progress,
                             IARU_FLSD_TaxQueryCondition* condition) = 0;
    // "SAVETYPE=INSERT|UPDATE|DELETE|DELFFYF|CANCELFFYF|DELETEBySJLY;" with
    // SAVEBG, DELSDYF and DELSJLY, in one transaction level with the
    // month's declaration: 0 (a list save leaves code 2, its report's
    // file), 6 with no records, or -1 and nothing of the call kept.
    virtual int SaveObjects(IARU_FLSD_TaxItems* records, const std::string& params, IProgressView* progress) = 0;
    // The month's totals from the table.
    virtual int GetTotalYNSE(const std::string& sdyf, Currency& sum) = 0;
    virtual int GetTotalYBTSE(const std::string& sdyf, Currency& sum) = 0;
    virtual int GetTotalSRE(const std::string& sdyf, Currency& sum) = 0;
    virtual int GetTotalRS(const std::string& sdyf, int& count) = 0;
    // An INSERT save updates the stored row of the person, month and item.
    virtual bool GetCheckRepeatNsr() = 0;
    virtual void SetCheckRepeatNsr(bool value) = 0;
    // One value ("=") or one step of arithmetic ("＋", "－", "×", "÷") on
    // the column of the caption in every record, each recalculated and
    // checked; the records that pass are saved in one call. 0 or -1 with
    // code 2, the report's file; 6 with no record; -1 with the reason when
    // the month is declared, the column unknown or the divisor 0.
    virtual int ModifyEntireColumn(IARU_FLSD_TaxItems* records, const std::string& operation,
                                   const std::string& caption, const std::string& operand,
                                   IProgressView* progress) = 0;
    // The record's checks, caption that of the failing column: 0 no
    // finding, 1 hints only, -1 an error (the record's error in the last
    // error).
    virtual int VerifyObject(IARU_FLSD_TaxItem* item, std::string& caption, const std::string& params) = 0;
    // The rows of a workbook with the header row of the kind's template,
    // appended to list when they pass: 0 with code 2, the report's file;
    // -1 with the reason.
    virtual int ImportObjects(IPtr<IARU_FLSD_TaxItems>& list, const std::string& fileName,
                              IProgressView* progress) = 0;
    // The name of the kind's import template ("利息、股息、红利所得"), without
    // folder or extension: the installation keeps it as Help/zy/<name>.xlsx.
    virtual std::string GetTempletName() = 0;
    // Whether the workbook's header row is the kind's template's.
    virtual bool IsSystemTemplate(const std::string& fileName, std::string& message) = 0;
    // The rows of a workbook through the clerk's column mapping into the
    // records that can be saved and those with errors; the row map (a line
    // a sheet row, the accepted record's NSRID or empty) goes in and out:
    // with lines only the failed rows are read again. 0, or -1 with the
    // reason when the import stopped.
    virtual int ImportExcelObjects(const std::string& fileName, IARU_FLSD_TaxItems* okList,
                                   IARU_FLSD_TaxItems* errorList, IExcelColumnInfoRecs* mapping, std::string& rowMap,
                                   IProgressView* progress) = 0;
    // The records of the description with the kind's export columns, or
    // with the caller's visible ones: 0 with "成功导出%d条信息。" as code 1.
    virtual int ExportObjects(IExportInfo* info, IProgressView* progress) = 0;
    virtual int ExportObjectsWithColumns(IExportInfo* info, IColumnInfos* columns, IProgressView* progress) = 0;
    // Records an import refused: their findings, then the cells they were
    // read from under the workbook's headings.
    virtual int ExportErrorObjects(IExportInfo* info, IExcelColumnInfoRecs* columns, IProgressView* progress) = 0;
    // A run for the calculations and checks of many rows (CalcTaxIn,
    // VerifyIn): what every row would fetch, fetched once. Never nil.
    virtual IPtr<IARU_FLSD_CalcRun> NewCalcRun() = 0;

    void SetTextByColumn(IARU_FLSD_TaxItem* item, int column, const std::string& text) {
        std::string failure;
        if (!TrySetTextByColumn(item, column, text, failure)) throw Exception(failure);
    }
    void SetTextByCaption(IARU_FLSD_TaxItem* item, const std::string& caption, const std::string& text) {
        std::string failure;
        if (!TrySetTextByCaption(item, caption, text, failure)) throw Exception(failure);
    }
    void SetTextByPropName(IARU_FLSD_TaxItem* item, const std::string& propName, const std::string& text) {
        std::string failure;
        if (!TrySetTextByPropName(item, propName, text, failure)) throw Exception(failure);
    }
};

struct IARU_FLSD_TaxItemManagerLGH : virtual IARU_FLSD_TaxItemManager {
    KV_DECLARE_IID("{A0D55D8C-0E5E-4AD1-BCA6-595D9B4F5C37}");
    // 5 when the current month holds a row of the lapsed tax-deferred
    // pension item (the reason as code 1), 0 when none, -1 on failure.
    virtual int CheckExistSSDYXSYYLJ() = 0;
};
struct IARU_FLSD_TaxItemManagerCCZL : virtual IARU_FLSD_TaxItemManager {
    KV_DECLARE_IID("{18CE97B8-ABDA-4F3C-ABA1-DAD74C2FEF93}");
};
struct IARU_FLSD_TaxItemManagerORSD : virtual IARU_FLSD_TaxItemManager {
    KV_DECLARE_IID("{A4C65384-F6F3-450D-8714-54CA883A3FF7}");
};
struct IARU_FLSD_TaxItemManagerCCZRSD : virtual IARU_FLSD_TaxItemManager {
    KV_DECLARE_IID("{14313DF7-AAF6-4422-B037-6F35C40C262B}");
};

// nil (logged under the accessor's name) while the module serves none.
inline IPtr<IARU_FLSD_TaxItemManagerLGH> ARU_FLSD_TaxItemManagerLGH() {
    static IARU_FLSD_TaxItemManagerLGH* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建利息股息红利管理接口失败！", "[ARU_FLSD_TaxItemManagerLGH]");
}
inline IPtr<IARU_FLSD_TaxItemManagerCCZL> ARU_FLSD_TaxItemManagerCCZL() {
    static IARU_FLSD_TaxItemManagerCCZL* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建其他财产租赁管理接口失败！", "[ARU_FLSD_TaxItemManagerCCZL]");
}
inline IPtr<IARU_FLSD_TaxItemManagerORSD> ARU_FLSD_TaxItemManagerORSD() {
    static IARU_FLSD_TaxItemManagerORSD* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建偶然所得管理接口失败！", "[ARU_FLSD_TaxItemManagerORSD]");
}
inline IPtr<IARU_FLSD_TaxItemManagerCCZRSD> ARU_FLSD_TaxItemManagerCCZRSD() {
    static IARU_FLSD_TaxItemManagerCCZRSD* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建财产转让管理接口失败！", "[ARU_FLSD_TaxItemManagerCCZRSD]");
}

// ===== Schedule managers ==============================================================

// The donation schedule manager and its accessor: f_ARU_FLSD_JZXXIntf.h.

// The equity-transfer schedule of the month (f_ARU_GQZRIntf.h).
struct IFLSD_GQZRFB_Manager : virtual IGQZRFB_Schedule {
    KV_DECLARE_IID("{7B9F2869-4F26-459A-AF3E-ABE162033EBE}");
};

inline IPtr<IFLSD_GQZRFB_Manager> FLSD_GQZRFB_Manager() {
    static IFLSD_GQZRFB_Manager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建分类所得股权转让附表管理接口失败！", "[FLSD_GQZRFB_Manager]");
}

// ===== The category facade ============================================================

struct IARU_FLSD_CategoryManager : virtual IInterface {
    KV_DECLARE_IID("{C08742A4-FBF6-4C21-909F-2BF5A2AAF5A4}");
    // The income-kind categories of the category configuration (the list
    // itself); nil where the facade has none.
    virtual IPtr<IARU_FLSD_CategoryItems> GetTaxItemCategories() { return nullptr; }
    // The schedule categories.
    virtual IPtr<IARU_FLSD_CategoryItems> GetScheduleCategories() { return nullptr; }
    // The module's one declaration manager, made on first request.
    virtual IPtr<IARU_DeclareManager> GetDeclareManager() { return nullptr; }
    // Drops the in-memory records of the income-item managers and the
    // declaration manager's record: 0, or -1.
    virtual int ReSet() = 0;
    // The module's one export manager, made on first request.
    virtual IPtr<IARU_ExportMgr> GetExportMgr() { return nullptr; }
};

// nil when the module does not provide it (logged as "[CategoryManager]").
inline IPtr<IARU_FLSD_CategoryManager> GetFLSDCategoryManager() {
    static IARU_FLSD_CategoryManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建填写报表模式管理接口失败！", "[CategoryManager]");
}
inline IPtr<IARU_FLSD_CategoryManager> ARU_FLSD_CategoryManager() { return GetFLSDCategoryManager(); }

}  // namespace kv
