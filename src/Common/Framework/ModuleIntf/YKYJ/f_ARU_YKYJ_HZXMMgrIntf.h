// The summary-declared items of the YKYJ return: one line per agent, month,
// income item and rate that declares a group of payees as totals, and the
// manager that keeps them.
#pragma once

#include "f_ARU_YKYJ_TaxItemIntf.h"
#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"

namespace kv {

struct IARU_YKYJ_TaxQueryCondition;

struct IARU_YKYJ_TaxItemHZXM : virtual IARU_YKYJ_TaxItem {
    KV_DECLARE_IID("{7EBB3EC3-AC28-403C-82DB-300750419C38}");
    virtual Currency GetYJCFY() = 0;
    virtual Currency GetFY() = 0;
    virtual Currency GetLJSRE() = 0;
    virtual Currency GetLJFY() = 0;
    virtual Currency GetLJJCFY() = 0;
    virtual Currency GetLJZXKC() = 0;
    virtual Currency GetLJQTKC() = 0;
    virtual Currency GetLJZYKCDJZE() = 0;
    virtual Currency GetYNSSDE() = 0;
    virtual Currency GetSL() = 0;
    virtual Currency GetSSKCS() = 0;
    virtual Currency GetYNSE() = 0;
    virtual Currency GetYBTSE() = 0;
    virtual IPtr<IARU_YKYJ_BQZXKC> GetBQZXKC() = 0;
    virtual IPtr<IARU_YKYJ_BQZXFJKC> GetLJZXFJKC() = 0;
    virtual IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() = 0;
    virtual void SetYJCFY(Currency v) = 0;
    virtual void SetFY(Currency v) = 0;
    virtual void SetLJSRE(Currency v) = 0;
    virtual void SetLJFY(Currency v) = 0;
    virtual void SetLJJCFY(Currency v) = 0;
    virtual void SetLJZXKC(Currency v) = 0;
    virtual void SetLJQTKC(Currency v) = 0;
    virtual void SetLJZYKCDJZE(Currency v) = 0;
    virtual void SetYNSSDE(Currency v) = 0;
    virtual void SetSL(Currency v) = 0;
    virtual void SetSSKCS(Currency v) = 0;
    virtual void SetYNSE(Currency v) = 0;
    virtual void SetYBTSE(Currency v) = 0;
};

// The summary records of the current agent and month: created only for an
// item opened for summary filing, loaded, checked, saved one by one or as a
// list, a month deleted, totals per item, display texts and rate lists.
struct IARU_YKYJ_TaxItemManagerHZXM : virtual IBusinessObject {
    KV_DECLARE_IID("{0DEF7DE0-8065-4EF6-9A04-A45F636274E9}");
    virtual bool IsInit() = 0;
    virtual IPtr<IColumnInfos> GetColunms() = 0;
    virtual IPtr<IPageInfo> GetPageInfo() = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<IARU_YKYJ_TaxItems> GetTaxItems() = 0;
    virtual IPtr<IARU_YKYJ_TaxItems> GetPageTaxItems() = 0;
    virtual std::string GetTableName() = 0;
    virtual std::string GetBGTableName() = 0;
    virtual std::string GetTextByCaption(IARU_YKYJ_TaxItem* item, const std::string& caption) = 0;
    virtual std::string GetTextByColumn(IARU_YKYJ_TaxItem* item, int index) = 0;
    virtual std::string GetTextByPropName(IARU_YKYJ_TaxItem* item, const std::string& propName) = 0;
    virtual void SetColunms(IColumnInfos* columns) = 0;
    // False with the reason when the text cannot be stored; the wrappers
    // below raise it in the caller's module.
    virtual bool TrySetTextByCaption(IARU_YKYJ_TaxItem* item, const std::string& caption, const std::string& text,
                                     std::string& failure) = 0;
    virtual bool TrySetTextByColumn(IARU_YKYJ_TaxItem* item, int index, const std::string& text,
                                    std::string& failure) = 0;
    virtual bool TrySetTextByPropName(IARU_YKYJ_TaxItem* item, const std::string& propName, const std::string& text,
                                      std::string& failure) = 0;
    virtual int NewTaxItem(IPtr<IARU_YKYJ_TaxItem>& item, const std::string& sdxm) = 0;
    virtual int NewTaxItems(IPtr<IARU_YKYJ_TaxItems>& items) = 0;
    // A nil list is replaced by a new one; a nil condition loads the month.
    virtual int LoadObjects(IPtr<IARU_YKYJ_TaxItems>& items, bool clear, IARU_YKYJ_TaxQueryCondition* condition,
                            IProgressView* progress, int unused) = 0;
    // The stored record of the item's rate and item in the month, other
    // than the item itself, copied into it.
    virtual int LoadExistData(IARU_YKYJ_TaxItem* item, bool& found) = 0;
    virtual int VerifyObject(IARU_YKYJ_TaxItem* item, const std::string& rowId) = 0;
    // 0, -1, or 6 when there is nothing to save.
    virtual int SaveObjects(IARU_YKYJ_TaxItems* items, const std::string& params, IProgressView* progress) = 0;
    virtual int SaveObject(IARU_YKYJ_TaxItem* item, const std::string& params) = 0;
    // The month's stored totals of an item, or of every opened item for an
    // empty one.
    virtual int GetCount(const std::string& sdxm) = 0;
    virtual Currency GetSRE(const std::string& sdxm) = 0;
    virtual Currency GetLJSRE(const std::string& sdxm) = 0;
    virtual Currency GetYingKJSE(const std::string& sdxm) = 0;
    virtual Currency GetYKJSE(const std::string& sdxm) = 0;
    virtual Currency GetYBTSE(const std::string& sdxm) = 0;
    virtual Currency GetYNSE(const std::string& sdxm) = 0;
    // The rates an item allows with their quick deductions, in step; nil
    // lists are made.
    virtual bool GetSLSSKCSListFromSDXM(const std::string& sdxm, const std::string& sdyf, IPtr<IStringList>& rates,
                                        IPtr<IStringList>& quickDeductions) = 0;
    virtual int Init(const std::string& unused) = 0;
    virtual void ClearMemItems() = 0;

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

}  // namespace kv
