// The income-item managers of the non-residents' return (one per income
// kind, each a service of the FJM module under its own GUID), their
// accessors and the lookup by GUID, and the declaration sub-table of the
// month's totals per income item.
#pragma once

#include <string>

#include "f_ARU_FJM_TaxItemIntf.h"
#include "f_DBIntf.h"
#include "f_ExcelColumnIntf.h"
#include "f_ServiceIntf.h"
#include "f_SubTableIntf.h"

namespace kv {

// Results: 0 success, -1 failure with the reason in GetLastError.
struct IARU_FJM_TaxItemManager : virtual IBusinessObject {
    KV_DECLARE_IID("{BE2AF7EB-FE96-48B6-8389-CEB59D06D245}");
    virtual IPtr<IColumnInfos> GetColunms() = 0;
    // The kind's detail table and its backup twin.
    virtual std::string GetTableName() = 0;
    virtual std::string GetBGTableName() = 0;
    virtual std::string GetSDXM() = 0;
    // The kind's name in messages.
    virtual std::string GetCaption() = 0;
    virtual bool IsInitialized() = 0;
    virtual IPtr<IPageInfo> GetPageInfo() = 0;
    virtual IPtr<IARU_FJM_TaxQueryCondition> GetQueryCondition() = 0;
    // Every loaded record, and those of the current page.
    virtual IPtr<IARU_FJM_TaxItems> GetTaxItems() = 0;
    virtual IPtr<IARU_FJM_TaxItems> GetPageTaxItems() = 0;
    virtual bool IsNsrUnique() = 0;
    // The display text of a record's column; empty for an unknown column.
    virtual std::string GetTextByCaption(IARU_FJM_TaxItem* item, const std::string& caption) = 0;
    virtual std::string GetTextByColumn(IARU_FJM_TaxItem* item, int index) = 0;
    virtual std::string GetTextByPropName(IARU_FJM_TaxItem* item, const std::string& propName) = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The totals of the kind's sub-table row of the month.
    virtual int GetTotalRS() = 0;
    virtual int GetTotalRC() = 0;
    virtual Currency GetTotalSRE() = 0;
    virtual Currency GetTotalMSSD() = 0;
    virtual Currency GetTotalYNSE() = 0;
    virtual Currency GetTotalYBTSE() = 0;
    virtual Currency GetTotalYKJSE() = 0;
    virtual Currency GetTotalYINGKJSE() = 0;
    virtual void SetNsrUnique(bool value) = 0;
    virtual void SetSDXM(const std::string& value) = 0;
    // Stores a typed text into a record's column: true, or false with the
    // message why the text cannot be stored.
    virtual bool TrySetTextByCaption(IARU_FJM_TaxItem* item, const std::string& caption, const std::string& text,
                                     std::string& failure) = 0;
    virtual bool TrySetTextByColumn(IARU_FJM_TaxItem* item, int index, const std::string& text,
                                    std::string& failure) = 0;
    virtual bool TrySetTextByPropName(IARU_FJM_TaxItem* item, const std::string& propName, const std::string& text,
                                      std::string& failure) = 0;
    virtual IPtr<IStringList> GetColumnCaptions() = 0;
    // A new record of the item (the manager's own when empty) for the
    // current agent and months.
    virtual int NewTaxItem(IPtr<IARU_FJM_TaxItem>& item, const std::string& sdxm) = 0;
    virtual IPtr<IARU_FJM_TaxItems> NewTaxItems() = 0;
    virtual IPtr<IExportInfo> NewExportInfo() = 0;
    virtual IPtr<IARU_FJM_TaxQueryCondition> NewQueryCondition() = 0;
    virtual int Init() = 0;
    virtual void ReSet() = 0;
    virtual void ClearQuery() = 0;
    // The record's own checks; the findings stay in its ErrorMsg.
    virtual int VerifyObject(IARU_FJM_TaxItem* item, const std::string& rowId) = 0;
    virtual int ClearMemItems() = 0;
    virtual bool IsSupportedSDXM(const std::string& sdxm) = 0;

    // ---- storage ----
    // The rows of the condition (a new one of the current month when nil)
    // into the list (made when nil, emptied when clear). checkNsr attaches
    // each row's person by the person checks, a refused row goes to
    // rejected instead; without it the register's person is attached.
    virtual int LoadObjects(IPtr<IARU_FJM_TaxItems>& items, bool clear, IARU_FJM_TaxItems* rejected,
                            IProgressView* progress, IARU_FJM_TaxQueryCondition* condition, bool checkNsr) = 0;
    // The records of source that meet the condition, appended to result
    // (made when nil).
    virtual int QueryObjects(IPtr<IARU_FJM_TaxItems>& result, IARU_FJM_TaxItems* source, IProgressView* progress,
                             IARU_FJM_TaxQueryCondition* condition, bool flag1, bool flag2) = 0;
    // "SAVETYPE" INSERT (a stored record is updated), UPDATE, DELETE, or the
    // month's deletion DELFFYF / DELETEBySJLY ("DELSDYF", "DELSJLY"); the
    // sub-table row and the declaration's totals follow, all in one
    // transaction level. 0 (a list save leaves its report as code 2),
    // 6 with nothing to save, or -1.
    virtual int SaveObjects(IARU_FJM_TaxItems* items, const std::string& params, IProgressView* progress) = 0;
    virtual int SaveObject(IARU_FJM_TaxItem* item, const std::string& params) = 0;
    // A stored record of the same person and income item copied into item.
    virtual int LoadExistData(IARU_FJM_TaxItem* item, bool& found) = 0;

    // ---- persons ----
    // The persons of a parameter text ("GH", "XM", "ZZLX", "ZZHM", "GJ",
    // "NSRZT", "SFGY", …) who may have the kind this month.
    virtual int QueryNsrInfos(const std::string& params, IPtr<INsrItems>& list) = 0;
    // The kind's persons, queried once.
    virtual IPtr<INsrItems> GetNsrInfos() = 0;
    // Option 0: the persons who may have the kind and have no row (of the
    // records given, else of the month); 1 and 2: those whose rows sum to
    // no income, or to some; 5: those with rows who may not have the kind.
    // Any other option -1, the list untouched.
    virtual int LoadNsrByOption(IPtr<INsrItems>& list, bool clear, IARU_FJM_TaxItems* records, IProgressView* progress,
                                int option, const std::string& month) = 0;
    // Attaches the person of key to the record: lookup kind 0 takes
    // "identity type_document number", 1 an NSRID; a pseudo person's NSRID
    // always resolves. A failure is an import error of the record.
    virtual int UpdateNsrInfo(const std::string& key, IARU_FJM_TaxItem* item, int rowNo, int reserved,
                              int lookupKind) = 0;
    virtual int UpdateTaxItemBasicData(IARU_FJM_TaxItems* items, const std::string& data, bool flag) = 0;

    // ---- Excel ----
    // The kind's import template: "zy/<SDXMName>.xlsx" in the help folder.
    virtual std::string GetTempletFileName() = 0;
    // Copies the template where the clerk chooses: 0 (also when the clerk
    // cancels) or -1.
    virtual int DownLoadTemplet() = 0;
    // Reads the workbook's rows into records of the kind: those that pass
    // into items, the others with their findings into errorItems; nothing
    // is stored. The row list (one line a sheet row, the NSRID read from
    // it or empty) goes in and out: with lines only the failed rows are
    // read again. -1 only when the workbook cannot be read at all.
    virtual int ImportExcelObjects(const std::string& fileName, IARU_FJM_TaxItems* items, IProgressView* progress,
                                   std::string& rowList, IExcelColumnInfoRecs* columns,
                                   IARU_FJM_TaxItems* errorItems) = 0;
    // The records of the description with the kind's export columns, or
    // with the caller's visible columns.
    virtual int ExportObjects(IExportInfo* info, IProgressView* progress) = 0;
    virtual int ExportObjectsWithColumns(IExportInfo* info, IColumnInfos* columns, IProgressView* progress) = 0;
    // Failed records of an import: their findings, then the cells they were
    // read from under the workbook's headings.
    virtual int ExportErrorObjects(IExportInfo* info, IExcelColumnInfoRecs* columns, IProgressView* progress) = 0;

    // ---- month operations (refused with 2002004 once the month is filed) ----
    // Sets one column of every record to the value ("="), or computes it
    // with "＋", "－", "×", "÷"; the records that pass are saved, the
    // report goes out as a file (code 2). 6 without records.
    virtual int ModifyEntireColumn(IARU_FJM_TaxItems* records, const std::string& operation, IProgressView* progress,
                                   const std::string& value, const std::string& caption) = 0;
    // One record of no income per person ("SDXM", "SJLY" of params),
    // calculated, checked and saved; the new records join records (the
    // manager's TaxItems when nil). Persons refused with errors go to the
    // report file (code 2).
    virtual int GenerateZeroSRObjects(INsrItems* persons, IARU_FJM_TaxItems* records, IProgressView* progress,
                                      const std::string& params) = 0;
};

#define KV_FJM_KIND_MANAGER_INTF(Name, Guid)               \
    struct Name : virtual IARU_FJM_TaxItemManager {        \
        KV_DECLARE_IID(Guid);                              \
    };
KV_FJM_KIND_MANAGER_INTF(IARU_FJM_TaxItemManagerWJRYSYJJ, "{212A2EEB-2278-4341-8553-AA1FDF8E812A}")
KV_FJM_KIND_MANAGER_INTF(IARU_FJM_TaxItemManagerJCLDHTYCXBC, "{1950365F-9807-4470-A81C-B500F1539593}")
KV_FJM_KIND_MANAGER_INTF(IARU_FJM_TaxItemManagerGPQQXQSR, "{E355C807-28EF-4C49-9341-19E904453424}")
KV_FJM_KIND_MANAGER_INTF(IARU_FJM_TaxItemManagerLWBC, "{F67DA4AB-BB58-4EC2-A601-63C61560CA11}")
KV_FJM_KIND_MANAGER_INTF(IARU_FJM_TaxItemManagerGCSD, "{70143A2A-09CF-4BEE-823C-D814B7873275}")
KV_FJM_KIND_MANAGER_INTF(IARU_FJM_TaxItemManagerTXQSYFSD, "{853EF1BA-B769-4F21-A187-424BF3986DD6}")
KV_FJM_KIND_MANAGER_INTF(IARU_FJM_TaxItemManagerQTCCZL, "{CEBBDFFB-1B6B-4577-B5B9-2240B769313A}")
KV_FJM_KIND_MANAGER_INTF(IARU_FJM_TaxItemManagerCCZRSD, "{4496A602-2A59-426C-A743-289D97578C35}")
KV_FJM_KIND_MANAGER_INTF(IARU_FJM_TaxItemManagerORSD, "{4B879CEC-647C-42A7-B305-F5FD576DE4D1}")
KV_FJM_KIND_MANAGER_INTF(IARU_FJM_TaxItemManagerQNJ, "{33640ED8-CACC-4628-A5CB-D6BFC6915335}")
KV_FJM_KIND_MANAGER_INTF(IARU_FJM_TaxItemManagerSSDYXSYYLJ, "{F90120C2-57D1-4F10-9836-E4862D3040DC}")
#undef KV_FJM_KIND_MANAGER_INTF

// The interest manager also tells whether the month holds rows of the
// expired tax-deferred pension item, which cannot be filed: 0 none, 5 some
// (the message in the last error), -1 the query failed.
struct IARU_FJM_TaxItemManagerLGH : virtual IARU_FJM_TaxItemManager {
    KV_DECLARE_IID("{5C41F2A3-5C1E-493F-B4D2-912026F678B5}");
    virtual int CheckExistSSDYXSYYLJ() = 0;
};

// The wage kind alone copies the previous month's rows into the month:
// 0, 6 when every row was refused, -1; the summary goes out as a file
// (code 2). The copies that were saved join copied when it is given.
struct IARU_FJM_TaxItemManagerWJRZCGZXJ : virtual IARU_FJM_TaxItemManager {
    KV_DECLARE_IID("{01B335A8-6DC7-4238-9743-8894A91ABC23}");
    virtual int ImportFromPreMonth(const std::string& month, const std::string& reserved, IProgressView* progress,
                                   IARU_FJM_TaxItems* copied) = 0;
};

// The kind managers, each created once; nil (logged under the accessor's
// name) when it cannot be had.
#define KV_FJM_KIND_ACCESSOR(Name, Intf, FailText)                                   \
    inline IPtr<Intf> Name() {                                                       \
        static Intf* cache = nullptr; /* announced to the factory */                 \
        return TaggedSingletonService(cache, FailText, "[" #Name "]");               \
    }
KV_FJM_KIND_ACCESSOR(ARU_FJM_TaxItemManagerWJRZCGZXJ, IARU_FJM_TaxItemManagerWJRZCGZXJ,
                     "创建外籍人正常工资薪金管理接口失败！")
KV_FJM_KIND_ACCESSOR(ARU_FJM_TaxItemManagerWJRYSYJJ, IARU_FJM_TaxItemManagerWJRYSYJJ, "创建外籍人数月奖金管理接口失败！")
KV_FJM_KIND_ACCESSOR(ARU_FJM_TaxItemManagerJCLDHTYCXBC, IARU_FJM_TaxItemManagerJCLDHTYCXBC,
                     "创建解除劳动合同管理接口失败！")
KV_FJM_KIND_ACCESSOR(ARU_FJM_TaxItemManagerGPQQXQSR, IARU_FJM_TaxItemManagerGPQQXQSR, "创建股票期权行权管理接口失败！")
KV_FJM_KIND_ACCESSOR(ARU_FJM_TaxItemManagerLWBC, IARU_FJM_TaxItemManagerLWBC, "创建劳务报酬管理接口失败！")
KV_FJM_KIND_ACCESSOR(ARU_FJM_TaxItemManagerGCSD, IARU_FJM_TaxItemManagerGCSD, "创建稿酬所得管理接口失败！")
KV_FJM_KIND_ACCESSOR(ARU_FJM_TaxItemManagerTXQSYFSD, IARU_FJM_TaxItemManagerTXQSYFSD,
                     "创建特许权使用费所得管理接口失败！")
KV_FJM_KIND_ACCESSOR(ARU_FJM_TaxItemManagerLGH, IARU_FJM_TaxItemManagerLGH, "创建利息股息红利管理接口失败！")
KV_FJM_KIND_ACCESSOR(ARU_FJM_TaxItemManagerQTCCZL, IARU_FJM_TaxItemManagerQTCCZL, "创建其他财产租赁管理接口失败！")
KV_FJM_KIND_ACCESSOR(ARU_FJM_TaxItemManagerCCZRSD, IARU_FJM_TaxItemManagerCCZRSD, "创建财产转让所得管理接口失败！")
KV_FJM_KIND_ACCESSOR(ARU_FJM_TaxItemManagerORSD, IARU_FJM_TaxItemManagerORSD, "创建偶然所得管理接口失败！")
KV_FJM_KIND_ACCESSOR(ARU_FJM_TaxItemManagerQNJ, IARU_FJM_TaxItemManagerQNJ, "创建全年一次性奖金收入管理接口失败！")
KV_FJM_KIND_ACCESSOR(ARU_FJM_TaxItemManagerSSDYXSYYLJ, IARU_FJM_TaxItemManagerSSDYXSYYLJ,
                     "创建税收递延型商业养老金管理接口失败！")
#undef KV_FJM_KIND_ACCESSOR

// ---- the declaration sub-table ----------------------------------------------------------

// A row of ARU_FJM_SBCB: the month's rows, persons and totals of one income item.
struct IARU_FJM_SBCBItem : ISubTableRowColumns<IARU_FJM_SBCBItem> {
    KV_DECLARE_IID("{1EE578E7-57C2-482B-93A7-EF806588C91C}");
    virtual Currency GetYINGKJSE() = 0;
    virtual Currency GetYKJSE() = 0;
    virtual Currency GetYNSE() = 0;
    virtual void SetYINGKJSE(Currency v) = 0;
    virtual void SetYKJSE(Currency v) = 0;
    virtual void SetYNSE(Currency v) = 0;
    // Every value but MSSD.
    virtual void Assign(IARU_FJM_SBCBItem* source) = 0;
};

struct IARU_FJM_SBCBItems : ISubTableRowList<IARU_FJM_SBCBItems, IARU_FJM_SBCBItem> {
    KV_DECLARE_IID("{60CFA0F0-46BC-4B50-A266-F125E62C20BD}");
};

// GetSBCBItems leaves the caller's list as it was when the month has no rows.
struct IARU_FJM_SBCBManager : ISubTableManager<IARU_FJM_SBCBManager, IARU_FJM_SBCBItem, IARU_FJM_SBCBItems> {
    KV_DECLARE_IID("{46507939-4908-44CD-81FA-142604B5BD04}");
};

inline IPtr<IARU_FJM_SBCBManager> ARU_FJM_SBCBManager() {
    static IARU_FJM_SBCBManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建申报从表管理接口失败！", "[ARU_FJM_SBCBManager]");
}

}  // namespace kv
