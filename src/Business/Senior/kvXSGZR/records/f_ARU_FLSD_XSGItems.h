// The companions of the XSGZR row: the row list, the list over an open
// query that makes its rows a page at a time, the query condition and the
// list of rejected import rows.
#pragma once

#include <string>

#include "f_ARU_XSGZR_MgrIntf.h"
#include "f_KeyedTaxItems.h"
#include "f_QueryRows.h"

namespace kv {

// The rows in the order they were added, keyed by WYID.
class TARU_FLSD_XSGItems : public TKeyedTaxItems<IARU_FLSD_XSGItem, IARU_FLSD_XSGItems> {
public:
    TARU_FLSD_XSGItems() : TKeyedTaxItems("TARU_FLSD_XSGItems") {}

    IPtr<IARU_FLSD_XSGItem> GetTaxItem(int index) override { return DoGetTaxItem(index); }
    void SetTaxItem(int index, IARU_FLSD_XSGItem* item) override { DoSetTaxItem(index, item); }
    bool GetKeyIndexed() override { return indexed_; }
    void SetKeyIndexed(bool value) override { indexed_ = value; }
    int AddTaxItem(IARU_FLSD_XSGItem* item) override { return DoAddTaxItem(item); }
    int IndexOf(const std::string& wyid) override;

protected:
    std::string KeyOf(IARU_FLSD_XSGItem& item) override { return item.GetWYID(); }
};

class TARU_FLSD_QueryXSGItems : public TARU_FLSD_XSGItems, public virtual IARU_FLSD_QueryXSGItems {
public:
    // columns: the manager's column list, which names the property of each
    // field; pageSize: the rows made at a time.
    TARU_FLSD_QueryXSGItems(IColumnInfos* columns, int pageSize) : FColumns(columns), FPageSize(pageSize) {}
    KV_INTERFACES(TARU_FLSD_XSGItems, IARU_FLSD_QueryXSGItems)

    // The query's rows while it is open, else the rows made.
    int GetCount() override;
    IPtr<IInterface> GetItem(int index) override;
    IPtr<IARU_FLSD_XSGItem> GetTaxItem(int index) override;
    // Replaces a row only where one is found.
    void SetItem(int index, IInterface* item) override;
    void SetTaxItem(int index, IARU_FLSD_XSGItem* item) override;
    // Also closes and forgets the query.
    void Clear() override;

    int GetPageSize() override { return FPageSize; }
    IPtr<IDBQuery> GetDataSet() override { return FRows.DataSet(); }
    TXSGNewTaxItemEvent GetOnNewTaxItem() override { return FOnNewTaxItem; }
    void SetPageSize(int size) override { FPageSize = size; }
    void SetDataSet(IDBQuery* dataSet) override;
    void SetOnNewTaxItem(const TXSGNewTaxItemEvent& handler) override { FOnNewTaxItem = handler; }
    void SetDataSetWithProps(IDBQuery* dataSet, const TPropTable* props) override;
    std::string GetFetchError() override { return FFetchError; }

    // The row at index, made from the query as far as needed; nil beyond
    // its rows. Raises why a row cannot be made.
    IPtr<IARU_FLSD_XSGItem> FetchTaxItem(int index);

private:
    void Bind(IDBQuery* dataSet);

    IPtr<IColumnInfos> FColumns;
    // The record class's table once given; the columns map by name till then.
    const TPropTable* FProps = nullptr;
    int FPageSize;
    TQueryRows FRows;
    TXSGNewTaxItemEvent FOnNewTaxItem;
    std::string FFetchError;
};

class TARU_FLSD_XSGZRQueryCondition : public TQueryCondition, public virtual IARU_FLSD_XSGZRQueryCondition {
    KV_BUSINESS_CLASS(TARU_FLSD_XSGZRQueryCondition, TQueryCondition)
public:
    KV_INTERFACES(TQueryCondition, IARU_FLSD_XSGZRQueryCondition)
    std::string GetZQZH() override { return FZQZH; }
    std::string GetSDYF() override { return FSDYF; }
    void SetZQZH(const std::string& v) override { FZQZH = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }

private:
    std::string FZQZH, FSDYF;
};

class TErrorList : public TItems, public virtual IErrorList {
public:
    KV_INTERFACES(TItems, IErrorList)
    IPtr<IErrorInfo> GetErrorItem(int index) override { return Supports<IErrorInfo>(GetItem(index)); }
};

}  // namespace kv
