#include "f_ARU_FLSD_XSGItems.h"

namespace kv {

KV_PUBLISH(TARU_FLSD_XSGZRQueryCondition) {
    using C = TARU_FLSD_XSGZRQueryCondition;
    p.Prop("ZQZH", &C::FZQZH);
    p.Prop("SDYF", &C::FSDYF);
}

int TARU_FLSD_XSGItems::IndexOf(const std::string& wyid) {
    for (int i = 0; i < List().Count(); ++i)
        if (At(i)->GetWYID() == wyid) return i;
    return -1;
}

// ===== The list over a query =========================================================

int TARU_FLSD_QueryXSGItems::GetCount() { return FRows.IsOpen() ? FRows.RowCount() : List().Count(); }

IPtr<IARU_FLSD_XSGItem> TARU_FLSD_QueryXSGItems::FetchTaxItem(int index) {
    if (index < 0) return nullptr;
    if (index >= List().Count() && FRows.IsOpen()) {
        TQueryRows::TMakeRecord<IARU_FLSD_XSGItem> make;
        if (FOnNewTaxItem)
            make = [this](IPtr<IARU_FLSD_XSGItem>& item, const std::string& sdxm, std::string& error,
                          const std::string& nsrid) {
                return FOnNewTaxItem.Code(FOnNewTaxItem.Self, item, sdxm, error, true, nsrid);
            };
        FRows.FetchUntil(
            index, [this] { return List().Count(); }, FPageSize,
            [&] { DoAddTaxItem(FRows.TakeRow(make).get()); });
    }
    return DoGetTaxItem(index);
}

IPtr<IARU_FLSD_XSGItem> TARU_FLSD_QueryXSGItems::GetTaxItem(int index) {
    try {
        FFetchError.clear();
        return FetchTaxItem(index);
    } catch (const std::exception& e) {
        FFetchError = e.what();
        LogMethodError("TARU_FLSD_QueryXSGItems.GetTaxItem", e);
        return nullptr;
    }
}

IPtr<IInterface> TARU_FLSD_QueryXSGItems::GetItem(int index) {
    return GetTaxItem(index) ? TItems::GetItem(index) : nullptr;
}

void TARU_FLSD_QueryXSGItems::SetItem(int index, IInterface* item) {
    if (GetTaxItem(index)) TARU_FLSD_XSGItems::SetItem(index, item);
}

void TARU_FLSD_QueryXSGItems::SetTaxItem(int index, IARU_FLSD_XSGItem* item) {
    if (GetTaxItem(index)) TARU_FLSD_XSGItems::SetTaxItem(index, item);
}

void TARU_FLSD_QueryXSGItems::Clear() {
    TARU_FLSD_XSGItems::Clear();
    FRows.Close();
}

void TARU_FLSD_QueryXSGItems::Bind(IDBQuery* dataSet) {
    Clear();
    if (dataSet) FRows.Bind(dataSet, FColumns.get(), std::make_unique<TLoadProps>(FProps));
}

void TARU_FLSD_QueryXSGItems::SetDataSet(IDBQuery* dataSet) {
    if (dataSet && dataSet == FRows.DataSet().get()) return;
    Bind(dataSet);
}

void TARU_FLSD_QueryXSGItems::SetDataSetWithProps(IDBQuery* dataSet, const TPropTable* props) {
    FProps = props;
    Bind(dataSet);
}

}  // namespace kv
