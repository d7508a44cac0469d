// The item managers of the deferred-tax filings: the query condition of
// heads and rows, the base manager that keeps the detail rows of one
// filing kind in the local database (new rows and heads, loading, saving
// with the row numbers XH, the head's person counts, the column
// descriptions, the staff who may appear in a filing) and the four kind
// managers the filing manager hands out by head-kind code.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "f_ARU_YHBA_DYBAKinds.h"
#include "f_ARU_YHBA_DYBAMgrIntf.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_ServiceIntf.h"

namespace kv {

struct TDYBAPrintField;
// The print fields each row kind fills, by row-kind code.
using TDYBAPrintFields = std::map<std::string, std::vector<TDYBAPrintField>>;

class TARU_YHBA_DYBAQueryCondition : public TBusinessObject, public virtual IARU_YHBA_DYBAQueryCondition {
    KV_BUSINESS_CLASS(TARU_YHBA_DYBAQueryCondition, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YHBA_DYBAQueryCondition)

    std::string GetWYID() override { return FWYID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetBALB() override { return FBALB; }
    void SetWYID(const std::string& value) override { FWYID = value; }
    void SetSDYF(const std::string& value) override { FSDYF = value; }
    void SetBALB(const std::string& value) override { FBALB = value; }
    void Clear() override { FWYID.clear(), FSDYF.clear(), FBALB.clear(), FBBLB.clear(); }
    std::string GetBABH() override { return FBABH; }
    void SetBABH(const std::string& value) override { FBABH = value; }
    std::string GetBBLB() override { return FBBLB; }
    void SetBBLB(const std::string& value) override { FBBLB = value; }

private:
    std::string FWYID, FSDYF, FBALB, FBABH, FBBLB;
};

class TARU_YHBA_DYBAItemManager : public TBusinessObject, public virtual IARU_YHBA_DYBAItemManager {
    KV_BUSINESS_CLASS(TARU_YHBA_DYBAItemManager, TBusinessObject)
public:
    explicit TARU_YHBA_DYBAItemManager(const TDYBAHeadKind& kind);
    KV_INTERFACES(TBusinessObject, IARU_YHBA_DYBAItemManager)

    void NewItem(IARU_YHBA_DYBADeclareItem* head, const std::string& rowKind,
                 IPtr<IARU_YHBA_DYBAItem>& item) override;
    void NewDeclareInfo(IPtr<IARU_YHBA_DYBADeclareItem>& head) override;
    int LoadObjects(IPtr<IARU_YHBA_DYBAItems>& items, IARU_YHBA_DYBAQueryCondition* condition,
                    IProgressView* progress) override;
    // One transaction: the rows, then (after inserts and deletes, or an
    // update that moved a row to another person) the heads' person counts.
    int SaveObjects(IARU_YHBA_DYBAItems* items, const std::string& saveType, IProgressView* progress) override;
    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    void GetColumnInfos(const std::string& rowKind, IPtr<IColumnInfos>& columns) override;
    int PrintObject(IARU_YHBA_DYBADeclareItem* head, IPrintInfo* info, IProgressView* progress) override;
    int ExportObject(IARU_YHBA_DYBADeclareItem* head, IExportInfo* info, IProgressView* progress) override;
    IPtr<INsrItems> GetQueryNsrItems() override;
    // The kind's import template; empty for the annual report.
    void GetImportTemplatesFile(std::string& fileName) override;
    int ImportDYBAsFromFile(const std::string& fileName, IARU_YHBA_DYBADeclareItem* head,
                            IPtr<IARU_YHBA_DYBAImportRows>& rows, IProgressView* progress) override;
    int SaveImportObjects(IARU_YHBA_DYBAImportRows* rows, const std::string& saveParams,
                          IProgressView* progress) override;

    const TDYBAHeadKind& Kind() const { return FKind; }
    // The kind's row-kind codes in the kind's order.
    std::vector<std::string> GetBALBList() const;
    // The column folder + the row kind's description name + ".dat"; empty
    // for a code of another kind.
    std::string GetColumnInfoFile(const std::string& rowKind) const;
    std::string GetColumnInfoName(const std::string& rowKind) const;
    bool LoadColumnInfo();
    // Counts the filing's rows (NSRC) and persons (NSRS) into its head.
    int SummaryDeclareInfo(const std::string& wyid);
    // The staff of the filter text (key=value pairs) who may appear in a
    // filing: persons with an abnormal status are dropped.
    int QueryNsrInfos(const std::string& filter, IPtr<INsrItems>& staff);
    // 0 keep, -1 drop with the reason's property.
    int DoFilterNsr(INsrItem* nsr, std::string& reason);
    // A row of one of the kind's row kinds; nil for another code.
    IPtr<IARU_YHBA_DYBAItem> DoNewItem(const std::string& rowKind) const;

    // The filing written into the kind's form (f_ARU_YHBA_DYBAExport.cpp).
    int DoExportObject(IARU_YHBA_DYBADeclareItem* head, IExportInfo* info, IProgressView* progress);
    // The head cells and the persons into the opened template's sheet; 0,
    // or -1 with the last error (a head of another kind, a failed write).
    int DoWriteToExcel(IExcelService& excel, IExcelCells& sheet, IARU_YHBA_DYBADeclareItem& head,
                       IARU_YHBA_DYBAItems& rows);
    // The kind's export template in the installation's templates folder.
    void GetExportTemplateFile(std::string& path);

    // The filing printed through the platform (f_ARU_YHBA_DYBAPrint.cpp).
    int DoPrintObject(IARU_YHBA_DYBADeclareItem* head, IPrintInfo* info, IProgressView& progress);
    // One record per person entry; nil before the column descriptions are
    // loaded or when the rows cannot be sorted.
    IPtr<IMemTable> DoCreatePrintDataSet(IARU_YHBA_DYBAItems& rows, IProgressView& progress);
    // The kind's parameters and report files; -1 for a head of another kind.
    int DoSetPrintParams(IARU_YHBA_DYBADeclareItem& head, IARU_YHBA_DYBAItems& rows, IStringList& params,
                         IStringList& second, std::string& templateFile, std::string& descriptionFile,
                         std::string& printerFile);

private:
    bool DefinePrintFields(IMemTable& data, TDYBAPrintFields& fields, IProgressView& progress);
    int WriteWorkbook(const std::string& path, const std::string& target, IARU_YHBA_DYBADeclareItem& head,
                      IARU_YHBA_DYBAItems& rows);
    // The XH of every person of an insert batch, by WYID and NSRID: the
    // first XH preset among the person's rows, else one above the
    // person's highest XH in the filing. A batch holding two rows of one
    // kind for one person is refused (they would share a number).
    using TXHPlan = std::map<std::pair<std::string, std::string>, int>;
    int GetAddsXH(IARU_YHBA_DYBAItems& items, TXHPlan& plan);
    int SaveRows(IARU_YHBA_DYBAItems& items, const std::string& saveType, bool& recount);
    int SaveObject_Insert(IARU_YHBA_DYBAItem& row, int xh);
    int SaveObject_Update(IARU_YHBA_DYBAItem& row, bool& moved);
    int SaveObject_Delete(IARU_YHBA_DYBAItem& row);
    int DoLoadDataFromSpecifiedTable(IARU_YHBA_DYBAItems& items, IARU_YHBA_DYBAQueryCondition& condition,
                                     const std::string& rowKind, INsrItems* staff);
    // The columns of a load's query and the property each sets in a row of
    // the class they were looked up for (-1: none, or a part's, set by name).
    struct TLoadColumns {
        const TPropTable* Table = nullptr;
        std::vector<std::pair<std::string, int>> Props;
    };
    bool FillItemByDBQuery(IARU_YHBA_DYBAItem& row, IDBQuery& query, INsrItems* staff, TLoadColumns& columns);
    int DoQueryNsrInfos(const std::string& filter, IPtr<INsrItems>& staff, bool pump);
    bool Execute(const std::string& sql, const char* method, int64_t* rows = nullptr);
    int Failed(const char* method, const std::exception& e);
    std::string Method(const char* name) const;

    const TDYBAHeadKind& FKind;
    IPtr<IErrorInfo> FLastError;
    std::map<std::string, IPtr<IColumnInfos>> FColumnInfos;
    IPtr<INsrItems> FQueryNsrItems;
};

// True when the row belongs to the person entry of the document and
// number XH.
bool IsSameEntry(IARU_YHBA_DYBAItem& row, const std::string& zzlx, const std::string& zzhm, int32_t xh);

#define KV_DYBA_KIND_MANAGER(Class)                                    \
    class Class : public TARU_YHBA_DYBAItemManager {                   \
        KV_BUSINESS_CLASS(Class, TARU_YHBA_DYBAItemManager)            \
    public:                                                            \
        Class();                                                       \
    };
KV_DYBA_KIND_MANAGER(TARU_YHBA_DYBAItemFSSGSManager)
KV_DYBA_KIND_MANAGER(TARU_YHBA_DYBAItemsSGSManager)
KV_DYBA_KIND_MANAGER(TARU_YHBA_DYBAItemJSRGManager)
KV_DYBA_KIND_MANAGER(TARU_YHBA_DYBAItemNDBGBManager)
#undef KV_DYBA_KIND_MANAGER

}  // namespace kv
