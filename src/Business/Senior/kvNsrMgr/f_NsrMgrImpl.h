// The staff manager service: every staff record of the current withholding
// agent in memory, queried, paged, looked up, shown as texts and saved.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <unordered_map>

#include "f_NsrItemImpl.h"
#include "f_TaxNsrIntf.h"

namespace kv {

class TNsrDAO;

class TTaxNsrManager : public TBusinessObject, public virtual ITaxNsrManager {
    KV_BUSINESS_CLASS(TTaxNsrManager, TBusinessObject)
public:
    TTaxNsrManager();
    ~TTaxNsrManager() override;
    KV_INTERFACES(TBusinessObject, ITaxNsrManager)
    KV_SERVICE_CLASS(TTaxNsrManager)

    IPtr<IErrorInfo> GetLastError() override { return lastError_; }
    std::string GetTextByCaption(INsrItem* item, const std::string& caption) override;
    std::string GetTextByColumn(INsrItem* item, int index) override;
    std::string GetTextByPropName(INsrItem* item, const std::string& propName) override;
    IPtr<INsrItem> FindNsrItem(const std::string& zzlx, const std::string& zzhm) override;
    IPtr<IColumnInfos> GetColunms() override { return columns_; }
    IPtr<INsrItems> GetPageNsrItems() override;
    bool TryGetNsrItems(IPtr<INsrItems>& items, std::string& failure) override;
    IPtr<INsrPageInfo> GetPageInfo() override { return pageInfo_; }
    IPtr<INsrQueryCondition> GetQueryCondition() override { return condition_; }
    IPtr<INsrItems> GetSpareNsrItems() override { return IPtr<INsrItems>(spareItems_.get()); }
    IPtr<INsrItems> GetEmployeeNsrItems() override { return IPtr<INsrItems>(employeeItems_.get()); }
    IPtr<INsrItems> GetNormalNsrItems() override { return IPtr<INsrItems>(normalItems_.get()); }
    IPtr<INsrItems> GetEmployedNsrItems() override { return IPtr<INsrItems>(employedItems_.get()); }
    IPtr<INsrItems> GetNonEmployeeNsrItems() override { return IPtr<INsrItems>(nonEmployeeItems_.get()); }
    int GetVerifyFailCount() override { return verifyFailCount_; }
    int GetHiredThisMonthCount() override { return hiredThisMonthCount_; }
    int GetLeftThisMonthCount() override { return leftThisMonthCount_; }
    int GetUnsubmittedCount() override { return unsubmittedCount_; }
    int GetSubmittedCount() override { return submittedCount_; }
    bool TrySetTextByCaption(INsrItem* item, const std::string& caption, const std::string& text,
                             std::string& failure) override;
    bool TrySetTextByColumn(INsrItem* item, int index, const std::string& text, std::string& failure) override;
    bool TrySetTextByPropName(INsrItem* item, const std::string& propName, const std::string& text,
                              std::string& failure) override;
    std::string GetCaption() override { return "纳税人基础信息管理"; }
    std::string GetDBTable() override { return kNsrMainTable; }
    IPtr<IColumnInfo> NewColumnInfo() override { return CreateColumnInfo(); }
    void AddColumnInfo(IColumnInfo* column) override;
    IPtr<INsrItems> NewNsrItems() override;
    IPtr<IExportInfo> NewExportInfo() override;
    IPtr<IImportInfo> NewImportInfo() override;
    IPtr<INsrItem> NewNsrItem() override;
    IPtr<INsrQueryCondition> NewQueryCondition() override;
    int Init(void* reserved, IProgressView* progress) override;
    void ReSet() override { ClearData(); }
    void ClearData() override;
    IPtr<IStringList> GetRZZTNames() override { return rzztNames_; }
    IPtr<IStringList> GetSBZTNames() override { return sbztNames_; }
    std::string GetRZZTNameByCode(int code) override;
    std::string GetSBZTNameByCode(int code) override;
    uint8_t GetRZZTCodeByName(const std::string& name) override;
    uint8_t GetSBZTCodeByName(const std::string& name) override;
    int VerifyObject(INsrItem* item, std::string& caption, std::string& params) override;
    int LoadObjects(INsrItems* items, bool clear, INsrQueryCondition* condition, IProgressView* progress) override;
    int FilterObjects(INsrItems* items, INsrQueryCondition* condition, IProgressView* progress) override;
    int SaveObjects(INsrItems* items, const std::string& params, bool askBeforeUpdate,
                    IProgressView* progress) override;
    int PLXGSX(INsrItems* items, const std::string& propName, const std::string& value, void* reserved,
               IProgressView* progress) override;
    bool HasIncomeData(INsrItem* item, const std::string& sdyf) override;
    IPtr<INsrItem> GetNsrItemByNsrid(const std::string& nsrid) override;
    int CheckErrorData() override;
    int VerifySFZYCRYInfo(int mode, INsrItems* items, IProgressView* progress) override;
    int SearchNSRInfo(INsrItem* item, const std::string& params, IProgressView* progress) override;
    int GetIdentityVerifyResult(INsrItems* items, IProgressView* progress) override;
    int DownBDXX(INsrItem* item, IPtr<INsrItems>& items, IProgressView* progress) override;
    int DeclareNSRJCXXToCloud(INsrItems* items, const std::string& params, IProgressView* progress) override;
    bool HasIdentityUnVerifiedData() override;
    bool HasDeclareFailData(IStringList* nsrids, IProgressView* progress) override;
    bool HasVerifiedFailData(IStringList* nsrids, IStringList* failedIds, IProgressView* progress) override;
    bool HasSpecialChar(const std::string& text) override;
    std::string GetSpecialCharHint() override;
    bool CheckExistTSZF_JN(const std::string& text) override;
    bool CheckExistZYZF(const std::string& text) override;
    int CheckChineseXM(const std::string& name, std::string& message) override;
    int GetCJRYInfos(INsrItem* item, IPtr<INsrItems>& items, IProgressView* progress) override;
    int GetSubmittedNormalCount() override { return submittedNormalCount_; }
    int downloadRyxx(const std::string& code, IProgressView* progress) override;
    int LoadObjects(INsrItems* items, INsrItems* allItems, INsrQueryCondition* condition,
                    IProgressView* progress) override;
    int DeleteDuplicateNsrItem(INsrItem* item, IProgressView* progress) override;
    int UpdateClerkStatus(INsrItems* items, uint8_t kinds, IProgressView* progress) override;
    bool CheckMobilePhone(INsrItem* item, std::string& message) override;
    bool CheckMobilePhoneBeforDeclare(IStringList* nsrids, int& count, std::string& message) override;

    // The problems that keep the persons from being submitted, as report
    // lines; 0 none, -1 some (or a failure).
    int CheckDataBeforeDeclare(INsrItems* items, std::string& report, IProgressView* progress);

    // A file number as the verification request writes it.
    static std::string FileNumberJson(const std::string& zrrdah);
    int ImportExcelObjects(const std::string& fileName, INsrItems* items, INsrItems* errorItems,
                           IExcelColumnInfoRecs* columns, std::string& rowIds, IProgressView* progress) override;
    int ExportExcelObjects(const std::string& fileName, INsrItems* items, IColumnInfos* columns,
                           IProgressView* progress) override;
    int ExprotObjects(IExportInfo* info, IProgressView* progress) override;
    int ExprotObjects_BSDT(IExportInfo* info, IProgressView* progress) override;
    int ExportObjects_JZSB(IExportInfo* info, IProgressView* progress) override;
    // The columns marked for export, in column order.
    IPtr<IColumnInfos> GetExportLColunms();

    // Recomputes the statistics lists and counters from the main list.
    int RefreshCurrSdyfStatisticsInfo();
    // 0 insert, 1 update, 2 delete, -1 none.
    int getSaveType(const std::string& params);

private:
    bool DoInitColumnInfos();
    int DoInitNsrItems(IProgressView& progress);
    int QueryNsrFromNsrItems(INsrItems& target, INsrQueryCondition* condition, IProgressView& progress);
    int PageSize();
    // Pages the query's result, the first page filled at once.
    int InitPages(INsrItems* items);
    void Fail(const char* method, const std::exception& e);

    int DoSaveObject_insert(INsrItems& items, bool askBeforeUpdate, IProgressView& progress);
    int DoSaveObject_update(INsrItems& items, IProgressView* progress);
    int DoSaveObject_delete(INsrItems& items, IProgressView& progress);
    // The outcome of a save of several records: the report in a new file.
    void ReportToFile(const std::string& report);
    void NotifyTablesChanged();

    // The verification states an answer gives.
    static int RzztOfAnswer(const std::string& sfyzzt, const std::string& zzlx);
    static int BankStateOfAnswer(const std::string& yhkyzzt);
    bool BuildNsrJCXXJson_Cloud(std::string& json, INsrItems& items, int first, int last);
    int DealWithNSRXXFKWJ_Cloud(INsrItems& items, const std::string& answer, bool single);
    void DealWithNSRXXBSSB(INsrItems& items, const std::string& answer);
    // Stores records an answer changed, without a report of its own.
    int SaveAnswered(INsrItems& changed);

    // File number -> state of the persons sent for an update.
    using TStatusTable = std::unordered_map<std::string, int>;
    bool DoUpdateIdentifyStatus(INsrItems& items, TStatusTable& table, IProgressView& view);
    int DealWithIdentityResponse(INsrItems& items, const std::string& answer, TStatusTable& table);
    bool DoUpdateBankStatus(INsrItems& items, TStatusTable& table, IProgressView& view);
    bool DealWithBankResponse(INsrItems& items, const std::string& answer, TStatusTable& table);
    std::string OrganiseClerkUpdateMsg(INsrItems& items, const TStatusTable& identity, const TStatusTable& bank);
    bool DoDownBDXX(INsrItem& item, nlohmann::json& data);
    IPtr<INsrItem> GetMainZrrDAHNsrItem(INsrItem& item);
    IPtr<INsrItem> GetSameZrrDAHNsrItem(INsrItem& item);
    // Stores the persons of a download answer; -1 with the reason.
    int SaveDownloaded(const std::string& answer, std::string& failure);
    // Visits the persons of the NSRIDs (nil for an unknown one) until visit
    // answers false; false then.
    template <class F>
    bool EachListedPerson(IStringList* nsrids, IProgressView* progress, const char* method, F&& visit);
    int DoExprotObjects(IExportInfo& info, IProgressView& progress);
    int DoExprotObjects_Excel(IExportInfo& info, IProgressView& progress);
    int DoExprotObjects_Text(IExportInfo& info, IProgressView& progress);
    int DoExportExcelObjects(const std::string& fileName, INsrItems& items, IColumnInfos* columns,
                             IProgressView& progress);
    int DoExprotObjects_BSDT(IExportInfo& info, int from, int to, const std::string& fileName,
                             IProgressView& progress);
    // Saves the export's workbook: the success text, or the file-in-use one.
    int SaveExport(const std::string& fileName, int count, IProgressView& progress);
    // Logs "[method]" and the message; LastError 1000001 with that text or the message alone.
    int ExportFailed(const char* method, const std::exception& e, bool bracketed);
    int DoImportExcelObjects(const std::string& fileName, INsrItems& items, INsrItems& errorItems,
                             IExcelColumnInfoRecs& columns, std::string& rowIds, IProgressView& progress);
    // One workbook's import, its steps (f_NsrMgrImpl_Import.cpp).
    class TExcelImport;

    // VerifyObject of an imported record, its refusal added to the record's findings.
    void CheckImportedRecord(INsrItem& item, const std::string& params, int rowId);

    IPtr<IErrorInfo> lastError_;
    IPtr<IColumnInfos> columns_;
    IPtr<INsrPageInfo> pageInfo_;
    IPtr<INsrQueryCondition> condition_;
    IPtr<TNsrItems> spareItems_, pageItems_, mainItems_, normalItems_, employedItems_, employeeItems_,
        nonEmployeeItems_;
    bool initialized_ = false;
    int unsubmittedCount_ = 0, submittedCount_ = 0, verifyFailCount_ = 0, hiredThisMonthCount_ = 0,
        leftThisMonthCount_ = 0, submittedNormalCount_ = 0;
    IPtr<IStringList> rzztNames_, sbztNames_;
};

}  // namespace kv
