// The lists of classified-income rows: the keyed list with its running
// totals, the list over an open query that makes its rows a step at a time,
// and the map from a query's columns to the rows' properties.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_FLSD_TaxItemIntf.h"
#include "f_KeyedTaxItems.h"
#include "f_QueryRows.h"

namespace kv {

class TARU_FLSD_TaxItems : public TKeyedTaxItems<IARU_FLSD_TaxItem, IARU_FLSD_TaxItems> {
public:
    TARU_FLSD_TaxItems() : TKeyedTaxItems("TTaxItems") {}

    int Add(IInterface* item) override;
    void Clear() override;
    void Delete(int index) override;

    bool SupportsTaxItems() override { return true; }
    IPtr<IARU_FLSD_TaxItem> GetTaxItem(int index) override { return DoGetTaxItem(index); }
    std::span<IARU_FLSD_TaxItem* const> TaxItemRange(int from, int count) override {
        return DoTaxItemRange(from, count);
    }
    Currency GetTotalSRE() override;
    Currency GetTotalYBTSE() override;
    std::string GetTableName() override { return FTableName; }
    void SetTaxItem(int index, IARU_FLSD_TaxItem* item) override { DoSetTaxItem(index, item); }
    bool TrySetIsUnique(bool value, std::string& failure) override;
    void SetTableName(const std::string& name) override { FTableName = name; }
    TItems* GetListObject() override { return GetObject(); }
    int IndexOfItem(IARU_FLSD_TaxItem* item) override { return DoIndexOf(item); }
    int IndexOfWYID(const std::string& wyid) override { return DoIndexOfKey(wyid); }
    int IndexOfNSRID(const std::string& nsrid) override { return DoIndexOfNSRID(nsrid); }
    int IndexOfSDXM(const std::string& sdxm, int nth) override { return DoIndexOfSDXM(sdxm, nth); }
    int IndexOfNSRIDAndSDXM(const std::string& nsrid, const std::string& sdxm, int nth) override {
        return DoIndexOfNSRIDAndSDXM(nsrid, sdxm, nth);
    }
    int AddTaxItem(IARU_FLSD_TaxItem* item) override;
    void InsertTaxItem(int index, IARU_FLSD_TaxItem* item) override;
    int RemoveTaxItem(IARU_FLSD_TaxItem* item) override { return DoRemove(item); }
    // Only the first property orders the list.
    int SortBy(const std::string& prop1, const std::string& prop2, bool ascending, bool) override {
        return DoSortBy(prop1, prop2, ascending);
    }

protected:
    std::string KeyOf(IARU_FLSD_TaxItem& item) override { return item.GetWYID(); }

    // Whether an append adds to the totals; a list over a query takes the
    // month's totals from its manager instead.
    bool FTotalsEnabled = true;
    Currency FTotalSREHS, FTotalYBTSE;

private:
    // An appended row joins the totals.
    int CountIn(int index);
    // The totals of the rows after an edit that left them behind.
    void RefreshTotals();

    bool FTotalsStale = false;
    std::string FTableName;
};

class TARU_FLSD_QueryTaxItems : public TARU_FLSD_TaxItems, public virtual IARU_FLSD_QueryTaxItems {
public:
    TARU_FLSD_QueryTaxItems(IColumnInfos* columns, int fetchCount);
    ~TARU_FLSD_QueryTaxItems() override;
    KV_INTERFACES(TARU_FLSD_TaxItems, IARU_FLSD_QueryTaxItems)

    // The query's rows while it is bound and open, else the rows made.
    int GetCount() override;
    IPtr<IInterface> GetItem(int index) override;
    IPtr<IARU_FLSD_TaxItem> GetTaxItem(int index) override;
    // The rows of the range made first, as GetTaxItem makes a row.
    std::span<IARU_FLSD_TaxItem* const> TaxItemRange(int from, int count) override;
    void SetItem(int index, IInterface* item) override;
    void SetTaxItem(int index, IARU_FLSD_TaxItem* item) override;
    // Also closes and unbinds the query.
    void Clear() override;

    int GetFetchCount() override { return FFetchCount; }
    IPtr<IDBQuery> GetDataSet() override { return FDataSet; }
    TFLSDNewTaxItemEvent GetOnNewTaxItem() override { return FOnNewTaxItem; }
    void SetFetchCount(int count) override { FFetchCount = count; }
    void SetDataSet(IDBQuery* dataSet) override;
    void SetOnNewTaxItem(const TFLSDNewTaxItemEvent& handler) override { FOnNewTaxItem = handler; }
    void AttachDataSet(IDBQuery* dataSet, const TPropTable* props) override;
    void AttachCountedDataSet(IDBQuery* dataSet, const TPropTable* props, int rowCount) override;
    void SetTotals(const Currency& totalSRE, const Currency& totalYBTSE) override;
    std::string GetFetchError() override { return FFetchError; }

private:
    // The rows made from the query as far as index; raises why a row cannot
    // be made.
    void MakeRowsTo(int index);
    // The same with the failure kept as the fetch error (logged): false then.
    bool Fetched(int index);
    bool Open() const { return FDataSet && FOpen; }
    // rowCount: the query's rows, or -1 to count them by stepping it.
    void Bind(IDBQuery* dataSet, int rowCount);
    void MakeRow();
    void CloseDataSet();

    int FFetchCount;
    IPtr<IDBQuery> FDataSet;
    IPtr<IDBFields> FFields;
    bool FOpen = false;
    int FRowCount = 0;
    TFLSDNewTaxItemEvent FOnNewTaxItem;
    int FSDXMColumn = -1, FNSRIDColumn = -1;
    IPtr<IColumnInfos> FColumnInfos;
    std::unique_ptr<TLoadProps> FLoadMap;
    std::string FFetchError;
};

}  // namespace kv
