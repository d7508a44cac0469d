// The income manager of the restricted-share transfer return: set-up from
// the column file, loading a page (or every row) joined with the staff
// table, the checks, the generated save and delete statements with their
// log, the month's totals, the persons whose staff status blocks the return
// and the declaration confirmations the return waits for.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>

#include "f_ARU_FLSD_XSGItemImpl.h"
#include "f_ARU_FLSD_XSGItems.h"
#include "f_ARU_XSGZR_MgrIntf.h"
#include "f_ColumnStatements.h"

namespace kv {

class TARU_FLSD_XSGMgr : public TBusinessObject, public virtual IARU_FLSD_XSGMgr {
    KV_BUSINESS_CLASS(TARU_FLSD_XSGMgr, TBusinessObject)
public:
    TARU_FLSD_XSGMgr();
    KV_INTERFACES(TBusinessObject, IARU_FLSD_XSGMgr)
    KV_SERVICE_CLASS(TARU_FLSD_XSGMgr)

    static constexpr const char* kCaption = "限售股转让所得";
    static constexpr const char* kTable = "ARU_FLSD_XSGZRSDB";

    IPtr<IErrorInfo> GetLastError() override { return FError; }
    IPtr<IPageInfo> GetPageInfo() override { return FPageInfo; }
    void SetSBZRS(int32_t v) override { FSBZRS = v; }
    void SetSRZEHZ(Currency v) override { FSRZEHZ = v; }
    void SetYKJSEHZ(Currency v) override { FYKJSEHZ = v; }
    void SetYNSEHZ(Currency v) override { FYNSEHZ = v; }
    int32_t GetSBZRS() override { return FSBZRS; }
    Currency GetSRZEHZ() override { return FSRZEHZ; }
    Currency GetYKJSEHZ() override { return FYKJSEHZ; }
    Currency GetYNSEHZ() override { return FYNSEHZ; }
    std::string Getsdyf() override;
    std::string GetTempletMC() override { return kCaption; }
    std::string Getkjyf() override;
    std::string GetSDXM() override { return FSDXM; }
    IPtr<IColumnInfos> GetColunms() override { return FColumns; }
    int Init() override;
    int LoadObjects(IARU_FLSD_XSGZRQueryCondition* condition, IPtr<IARU_FLSD_XSGItems>& records,
                    IARU_FLSD_XSGItems* refused, IProgressView* progress, const std::string& params,
                    bool filterByStaff, bool clearFirst) override;
    int QueryObjects(IARU_FLSD_XSGZRQueryCondition* condition, IPtr<IARU_FLSD_XSGItems>& records,
                     IProgressView* progress, const std::string& params,
                     IPtr<IARU_FLSD_XSGItems>& refused) override;
    int VerifyObject(IARU_FLSD_XSGItem* item, std::string& caption) override;
    int SaveObjects(IARU_FLSD_XSGItems* records, const std::string& params, IProgressView* progress) override;
    int DeleteObjects(IStringList* wyids, IProgressView* progress, const std::string& params) override;
    int ImportObjects(const std::string& fileName, int& goodRows, IProgressView* progress, const std::string& params,
                      IPtr<IErrorList>& errors, int& badRows) override;
    int ExportObjects(const std::string& fileName, const std::string& option, IProgressView* progress,
                      const std::string& params, IStringList* wyids) override;
    IPtr<IARU_FLSD_XSGItems> NewTaxItems() override { return New<TARU_FLSD_XSGItems>(); }
    int NewTaxItem(IPtr<IARU_FLSD_XSGItem>& item) override;
    IPtr<IARU_FLSD_XSGZRQueryCondition> NewQueryCondition() override;
    IPtr<IErrorList> NewErrorList() override { return New<TErrorList>(); }
    IPtr<IARU_ExportMgr> GetExportMgr() override;
    int LoadNsrByOption(IPtr<INsrItems>& staff, bool clearFirst, IProgressView* progress, int option,
                        const std::string& sdyf) override;
    std::string GetDBTable() override { return kTable; }
    std::string GetDBTableBG() { return std::string(kTable) + "BG"; }
    void LoadDeclareConfirmationItems(const std::string& sdyf, const std::string& params) override;
    IPtr<IDeclareConfirmationItems> GetDeclareConfirmationItems() override { return FConfirmations; }

    // The month's totals over the agent's rows of the current income month,
    // each row counted only when its person passes the staff check.
    int QueryTotalInfo();

    // A workbook cell's text into the record's property of the column (by
    // caption, or index in the column list); raises why the text cannot be
    // stored. Unknown captions and indexes change nothing.
    void SetPropByCaption(IARU_FLSD_XSGItem& item, const std::string& caption, const std::string& text);
    void SetPropByColumn(IARU_FLSD_XSGItem& item, int column, const std::string& text);
    // The text a workbook shows of the record's column; empty outside the list.
    std::string GetExportText(IARU_FLSD_XSGItem& item, int column);
    // The row is one whose document type the export leaves empty.
    static bool BlanksDocumentType(IARU_FLSD_XSGItem& item);

protected:
    // The workbook text of a stored value of the column, and the stored
    // value of a workbook text (true when it set the property; raises why a
    // text cannot be stored).
    virtual std::string DoConvertExportValue(const std::string& text, IColumnInfo& column);
    virtual bool DoConvertImportValue(IARU_FLSD_XSGItem& item, IColumnInfo& column, const std::string& text);
    virtual int DoNewTaxItem(IPtr<IARU_FLSD_XSGItem>& item, const std::string& sdxm);
    virtual int DoLoadObjects(IPtr<IARU_FLSD_XSGItems>& records, IARU_FLSD_XSGZRQueryCondition* condition,
                              const std::string& params, IProgressView* progress, IARU_FLSD_XSGItems* refused,
                              bool filterByStaff, bool clearFirst);
    // The criteria text of the condition (each begins with " AND "); joinNsr
    // tells whether it reads the staff register's columns (alias n).
    virtual std::string DoGetFilterSQL(IARU_FLSD_XSGZRQueryCondition* condition, bool& joinNsr);
    // Binds the record to the command of its save type: 0, or -1.
    virtual int DoSetSQLParams(IDBCommand* command, IARU_FLSD_XSGItem& item, TSaveParams& cache,
                               const TColumnStatements& statements);
    // The good rows of the workbook into records, every rejected row into
    // the log (left as code 2) and the error list: 0, or -1.
    virtual int DoImportObjects(IARU_FLSD_XSGItems& records, const std::string& fileName, IProgressView& view,
                                bool clearFirst, IErrorList& errors, int& badRows, int& goodRows);
    // Attaches the staff record of the key (an NSRID, or "ZZLX_ZZHM" when
    // not byNsrid) to the record after the staff check: 0, or -1 with the
    // reason in the manager's and the record's last error.
    virtual int DoUpdateNsrInfo(const std::string& key, IARU_FLSD_XSGItem& item, bool byNsrid);
    // -1 (2002023) when the month is not before the withholding month and
    // the person's staff status is not normal.
    virtual int DoFilterNsr(INsrItem& nsr);

    int DoInitColumnInfos();
    std::string DoGetLoadSQL(const std::string& params, IARU_FLSD_XSGZRQueryCondition* condition);
    int DoSaveObjects(IARU_FLSD_XSGItems& records, const std::string& params, IProgressView& progress);
    // Whether the workbook's header row is the import template's.
    bool CheckTemplate(const std::string& fileName, std::string& message);
    int DoExportObjects(const std::string& fileName, const std::string& option, IProgressView& view,
                        IStringList* wyids);
    int DoLoadNsrUnNormal(IPtr<INsrItems>& staff, bool clearFirst, IProgressView& progress,
                          const std::string& sdyf);

private:
    static int NewTaxItemEvent(void* self, IPtr<IARU_FLSD_XSGItem>& item, const std::string& sdxm,
                               std::string& errorText, bool flag, const std::string& nsrid);
    int Failed(const char* method, const std::exception& e);
    bool EnsureInit() { return FInitialized || Init() == 0; }
    void ResetTotals();
    void CountRow(IARU_FLSD_XSGItem& item);
    void CountRow(const std::string& nsrid, Currency sre, Currency ynse, Currency sjynse);
    // The keys of the group pseudo-persons (the listed company's
    // shareholders only for a listed agent); none known without the dictionary.
    struct TVirtualKeys {
        bool Known = false, ListedCount = false;
        std::string Listed, Rural, Group;
    };
    static TVirtualKeys VirtualKeys();
    // The staff record of a group pseudo-person of that key; nil for anyone else.
    IPtr<INsrItem> VirtualNsr(const std::string& key);
    static IPtr<INsrItem> VirtualNsr(const std::string& key, const TVirtualKeys& keys);
    int DBFailed(const std::string& text);
    // Runs the work in a transaction level of its own (a savepoint inside a
    // caller's transaction), committed when the work gives 0 and rolled
    // back otherwise; the work's result, or -1 when the level fails.
    int InOwnLevel(const std::function<int()>& work);

    IPtr<IErrorInfo> FError;
    IPtr<IPageInfo> FPageInfo;
    IPtr<IARU_FLSD_XSGItems> FPageItems;
    IPtr<IColumnInfos> FColumns;
    IPtr<TARU_FLSD_QueryXSGItems> FQueryItems;
    IPtr<IARU_FLSD_XSGZRQueryCondition> FCondition;
    int32_t FSBZRS = 0;
    Currency FSRZEHZ, FYNSEHZ, FYKJSEHZ;
    std::unordered_set<std::string> FCounted;
    bool FInitialized = false;
    std::string FSDXM;
    std::string FNewItemTag;
    IPtr<IDeclareConfirmationItems> FConfirmations;
    IPtr<IARU_ExportMgr> FExportMgr;
};

}  // namespace kv
