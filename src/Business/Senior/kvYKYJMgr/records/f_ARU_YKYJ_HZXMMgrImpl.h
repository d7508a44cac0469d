// The summary-declared items: the record (the totals of one agent, month,
// income item and rate on the income record with its three deduction parts,
// its key, calculation and checks) and the manager that keeps them in
// ARU_YKYJ_HZSJMXB.
#pragma once

#include <string>
#include <unordered_set>

#include "f_ARU_YKYJ_HZXMMgrIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_TaxItemImpl.h"

namespace kv {

// The keys already stored in the month, by record key.
using TSaveFilterKeys = std::unordered_set<std::string>;

class TARU_YKYJ_TaxItemHZXM : public TARU_YKYJ_TaxItem, public virtual IARU_YKYJ_TaxItemHZXM {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemHZXM, TARU_YKYJ_TaxItem)
public:
    TARU_YKYJ_TaxItemHZXM();
    KV_INTERFACES(TARU_YKYJ_TaxItem, IARU_YKYJ_TaxItemHZXM)

    Currency GetQTJE() override { return FBQQTKC->QT; }
    // Agent, rate in its shortest text, month and item.
    std::string GetItemKey() override;
    int Verify(const std::string& rowId) override;
    void ClearData() override;
    void Assign(IBusinessObject* source) override;
    void Calc(const std::string& params) override;

#define KV_HZXM_AMOUNT(n) \
    Currency Get##n() override { return F##n; } \
    void Set##n(Currency v) override { F##n = v; }
    KV_HZXM_AMOUNT(YJCFY)
    KV_HZXM_AMOUNT(FY)
    KV_HZXM_AMOUNT(LJSRE)
    KV_HZXM_AMOUNT(LJFY)
    KV_HZXM_AMOUNT(LJJCFY)
    KV_HZXM_AMOUNT(LJZXKC)
    KV_HZXM_AMOUNT(LJQTKC)
    KV_HZXM_AMOUNT(LJZYKCDJZE)
    KV_HZXM_AMOUNT(YNSSDE)
    KV_HZXM_AMOUNT(SL)
    KV_HZXM_AMOUNT(SSKCS)
    KV_HZXM_AMOUNT(YNSE)
    KV_HZXM_AMOUNT(YBTSE)
#undef KV_HZXM_AMOUNT
    IPtr<IARU_YKYJ_BQZXKC> GetBQZXKC() override { return FBQZXKC; }
    IPtr<IARU_YKYJ_BQZXFJKC> GetLJZXFJKC() override { return FLJZXFJKC; }
    IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() override { return FBQQTKC; }

private:
    Currency FYJCFY, FFY, FLJSRE, FLJFY, FLJJCFY, FLJZXKC, FLJQTKC, FLJZYKCDJZE, FYNSSDE, FSL, FSSKCS, FYNSE, FYBTSE;
    IPtr<TARU_YKYJ_BQZXKC> FBQZXKC;
    IPtr<TARU_YKYJ_BQZXFJKC> FLJZXFJKC;
    IPtr<TARU_YKYJ_BQQTKC> FBQQTKC;
};

// The quick deduction of a rate for an income item: false when the item is
// none of the summary items (the record keeps its value then); 0 for a rate
// the item's table does not list.
bool SummaryQuickDeduction(const std::string& sdxm, Currency sl, Currency& sskcs);

// The number of rows a SELECT gives; -1 when it fails.
int SummaryRowCount(const std::string& sql);

class TARU_YKYJ_TaxItemManagerHZXM : public TBusinessObject, public virtual IARU_YKYJ_TaxItemManagerHZXM {
    KV_BUSINESS_CLASS(TARU_YKYJ_TaxItemManagerHZXM, TBusinessObject)
public:
    TARU_YKYJ_TaxItemManagerHZXM();
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_TaxItemManagerHZXM)

    bool IsInit() override { return FInitialized; }
    IPtr<IColumnInfos> GetColunms() override { return FColumns; }
    IPtr<IPageInfo> GetPageInfo() override { return FPageInfo; }
    IPtr<IErrorInfo> GetLastError() override { return FError; }
    IPtr<IARU_YKYJ_TaxItems> GetTaxItems() override;
    IPtr<IARU_YKYJ_TaxItems> GetPageTaxItems() override { return FPageItems; }
    std::string GetTableName() override { return "ARU_YKYJ_HZSJMXB"; }
    std::string GetBGTableName() override { return "ARU_YKYJ_HZSJMXBBG"; }
    std::string GetTextByCaption(IARU_YKYJ_TaxItem* item, const std::string& caption) override;
    std::string GetTextByColumn(IARU_YKYJ_TaxItem* item, int index) override;
    std::string GetTextByPropName(IARU_YKYJ_TaxItem* item, const std::string& propName) override;
    void SetColunms(IColumnInfos* columns) override;
    bool TrySetTextByCaption(IARU_YKYJ_TaxItem* item, const std::string& caption, const std::string& text,
                             std::string& failure) override;
    bool TrySetTextByColumn(IARU_YKYJ_TaxItem* item, int index, const std::string& text,
                            std::string& failure) override;
    bool TrySetTextByPropName(IARU_YKYJ_TaxItem* item, const std::string& propName, const std::string& text,
                              std::string& failure) override;
    int NewTaxItem(IPtr<IARU_YKYJ_TaxItem>& item, const std::string& sdxm) override;
    int NewTaxItems(IPtr<IARU_YKYJ_TaxItems>& items) override;
    int LoadObjects(IPtr<IARU_YKYJ_TaxItems>& items, bool clear, IARU_YKYJ_TaxQueryCondition* condition,
                    IProgressView* progress, int unused) override;
    int LoadExistData(IARU_YKYJ_TaxItem* item, bool& found) override;
    int VerifyObject(IARU_YKYJ_TaxItem* item, const std::string& rowId) override;
    int SaveObjects(IARU_YKYJ_TaxItems* items, const std::string& params, IProgressView* progress) override;
    int SaveObject(IARU_YKYJ_TaxItem* item, const std::string& params) override;
    int GetCount(const std::string& sdxm) override;
    Currency GetSRE(const std::string& sdxm) override;
    Currency GetLJSRE(const std::string& sdxm) override;
    Currency GetYingKJSE(const std::string& sdxm) override;
    Currency GetYKJSE(const std::string& sdxm) override;
    Currency GetYBTSE(const std::string& sdxm) override;
    Currency GetYNSE(const std::string& sdxm) override;
    bool GetSLSSKCSListFromSDXM(const std::string& sdxm, const std::string& sdyf, IPtr<IStringList>& rates,
                                IPtr<IStringList>& quickDeductions) override;
    int Init(const std::string& unused) override;
    void ClearMemItems() override;

protected:
    // Tags the records of a list save with their statement; false on failure.
    virtual bool DoBeforeSaveObjects(const std::string& saveType, IARU_YKYJ_TaxItems& items, IProgressView& progress);

private:
    int Failed(const char* method, const std::exception& e);
    int DoInitColumnInfos();
    int DoNewTaxItem(IPtr<IARU_YKYJ_TaxItem>& item, const std::string& sdxm);
    int DoLoadObjects(IARU_YKYJ_TaxItems& items, bool clear, IARU_YKYJ_TaxQueryCondition* condition,
                      IProgressView& progress);
    std::string DoGetLoadSQL(IARU_YKYJ_TaxQueryCondition& condition);
    int DoSaveObjects(IARU_YKYJ_TaxItems* items, const std::string& params, IProgressView& progress);
    int DoSaveObjectsByList(const std::string& saveType, IARU_YKYJ_TaxItems& items, IProgressView& progress);
    bool CreateSaveFilter(TSaveFilterKeys& keys, IProgressView& progress);
    int DoDeleteObjectsBySDYF(const std::string& month, IProgressView& progress, const std::string& params);
    bool DoSetTextByColumn(IARU_YKYJ_TaxItem& item, IColumnInfo& column, const std::string& text);
    std::string DoGetTextByColumn(const std::string& value, IColumnInfo& column);
    // The first field of the month's total over one item or every opened one.
    bool QueryTotal(const char* expression, const std::string& sdxm, IPtr<IDBValue>& value);
    Currency SumOf(const char* expression, const std::string& sdxm, bool floorAtZero);

    bool FInitialized = false;
    IPtr<IErrorInfo> FError;
    IPtr<IColumnInfos> FColumns;
    IPtr<IPageInfo> FPageInfo;
    IPtr<IARU_YKYJ_TaxItems> FItems, FPageItems;
};

}  // namespace kv
