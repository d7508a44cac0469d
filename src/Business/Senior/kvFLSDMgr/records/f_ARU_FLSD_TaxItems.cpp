// The row lists: totals kept beside the keyed list, and the rows of an open
// query made a step at a time.
#include "f_ARU_FLSD_TaxItems.h"

#include <algorithm>

namespace kv {

// ===== The keyed list =================================================================

void TARU_FLSD_TaxItems::Clear() {
    TKeyedTaxItems::Clear();
    FTotalSREHS = FTotalYBTSE = Currency();
    FTotalsStale = false;
}

void TARU_FLSD_TaxItems::Delete(int index) {
    TKeyedTaxItems::Delete(index);
    FTotalsStale = true;
}

int TARU_FLSD_TaxItems::CountIn(int index) {
    if (index >= 0 && indexed_ && FTotalsEnabled) {
        FTotalSREHS += At(index)->GetSREHS();
        FTotalYBTSE += At(index)->GetYBTSE();
    }
    return index;
}

int TARU_FLSD_TaxItems::Add(IInterface* item) { return CountIn(TKeyedTaxItems::Add(item)); }
int TARU_FLSD_TaxItems::AddTaxItem(IARU_FLSD_TaxItem* item) { return CountIn(DoAddTaxItem(item)); }

void TARU_FLSD_TaxItems::InsertTaxItem(int index, IARU_FLSD_TaxItem* item) {
    DoInsertTaxItem(index, item);
    FTotalsStale = true;
}

bool TARU_FLSD_TaxItems::TrySetIsUnique(bool value, std::string& failure) {
    if (value == indexed_) return true;
    if (List().Count() > 0) {
        failure = "在列表中有数据时不能设置IsUnique！";
        return false;
    }
    indexed_ = value;
    FTotalsStale = true;
    return true;
}

void TARU_FLSD_TaxItems::RefreshTotals() {
    // The totals a list over a query was given stand for the whole month.
    if (!FTotalsStale || !indexed_ || !FTotalsEnabled) return;
    FTotalSREHS = FTotalYBTSE = Currency();
    for (int i = 0; i < List().Count(); ++i) {
        FTotalSREHS += At(i)->GetSREHS();
        FTotalYBTSE += At(i)->GetYBTSE();
    }
    FTotalsStale = false;
}

Currency TARU_FLSD_TaxItems::GetTotalSRE() {
    RefreshTotals();
    return FTotalSREHS;
}

Currency TARU_FLSD_TaxItems::GetTotalYBTSE() {
    RefreshTotals();
    return FTotalYBTSE;
}

// ===== The list over a query ================================================================

TARU_FLSD_QueryTaxItems::TARU_FLSD_QueryTaxItems(IColumnInfos* columns, int fetchCount)
    : FFetchCount(fetchCount), FColumnInfos(columns) {}

TARU_FLSD_QueryTaxItems::~TARU_FLSD_QueryTaxItems() { CloseDataSet(); }

int TARU_FLSD_QueryTaxItems::GetCount() { return Open() ? FRowCount : List().Count(); }

void TARU_FLSD_QueryTaxItems::MakeRowsTo(int index) {
    if (!Open() || index < List().Count() || index >= FRowCount) return;
    const int step = std::max(FFetchCount, 1);
    while (Open() && index >= List().Count())
        for (int n = 0; n < step && Open(); ++n) MakeRow();
}

bool TARU_FLSD_QueryTaxItems::Fetched(int index) {
    try {
        FFetchError.clear();
        MakeRowsTo(index);
        return true;
    } catch (const std::exception& e) {
        FFetchError = e.what();
        LogMethodError("TQueryTaxItems.GetTaxItem", e);
        return false;
    }
}

IPtr<IARU_FLSD_TaxItem> TARU_FLSD_QueryTaxItems::GetTaxItem(int index) {
    return Fetched(index) ? DoGetTaxItem(index) : nullptr;
}

std::span<IARU_FLSD_TaxItem* const> TARU_FLSD_QueryTaxItems::TaxItemRange(int from, int count) {
    const int rows = GetCount();
    if (from < 0 || from >= rows || count <= 0) return {};
    Fetched(from + std::min(count, rows - from) - 1);
    return DoTaxItemRange(from, count);
}

IPtr<IInterface> TARU_FLSD_QueryTaxItems::GetItem(int index) {
    IPtr<IARU_FLSD_TaxItem> item = GetTaxItem(index);
    return item ? TItems::GetItem(index) : nullptr;
}

void TARU_FLSD_QueryTaxItems::SetItem(int index, IInterface* item) {
    GetTaxItem(index);
    TARU_FLSD_TaxItems::SetItem(index, item);
}

void TARU_FLSD_QueryTaxItems::SetTaxItem(int index, IARU_FLSD_TaxItem* item) {
    GetTaxItem(index);
    TARU_FLSD_TaxItems::SetTaxItem(index, item);
}

void TARU_FLSD_QueryTaxItems::Clear() {
    TARU_FLSD_TaxItems::Clear();
    CloseDataSet();
    FDataSet = nullptr;
    FFields = nullptr;
    FRowCount = 0;
    FSDXMColumn = FNSRIDColumn = -1;
    FTotalsEnabled = true;
}

void TARU_FLSD_QueryTaxItems::CloseDataSet() {
    if (FDataSet && FOpen) FDataSet->Close();
    FOpen = false;
}

void TARU_FLSD_QueryTaxItems::AttachDataSet(IDBQuery* dataSet, const TPropTable* props) {
    FLoadMap = std::make_unique<TLoadProps>(props);
    SetDataSet(dataSet);
    FTotalsEnabled = false;
}

void TARU_FLSD_QueryTaxItems::AttachCountedDataSet(IDBQuery* dataSet, const TPropTable* props, int rowCount) {
    FLoadMap = std::make_unique<TLoadProps>(props);
    if (dataSet != FDataSet.get()) {
        Clear();
        if (dataSet) Bind(dataSet, rowCount);
    }
    FTotalsEnabled = false;
}

void TARU_FLSD_QueryTaxItems::SetTotals(const Currency& totalSRE, const Currency& totalYBTSE) {
    FTotalSREHS = totalSRE;
    FTotalYBTSE = totalYBTSE;
}

void TARU_FLSD_QueryTaxItems::SetDataSet(IDBQuery* dataSet) {
    if (dataSet == FDataSet.get()) return;
    Clear();
    if (!dataSet) return;
    if (!FLoadMap) FLoadMap = std::make_unique<TLoadProps>(nullptr);
    Bind(dataSet, -1);
}

void TARU_FLSD_QueryTaxItems::Bind(IDBQuery* dataSet, int rowCount) {
    // The query reads forward only: uncounted, its rows are counted once and
    // it is run again from the first.
    if (rowCount >= 0) {
        FRowCount = rowCount;
    } else {
        for (; !dataSet->Eof(); dataSet->Next()) ++FRowCount;
        dataSet->First();
    }
    FDataSet = dataSet;
    FOpen = true;
    FFields = dataSet->GetFields();
    const int columns = FFields ? FFields->Count() : 0;
    FLoadMap->Init(columns);
    for (int c = 0; c < columns; ++c) {
        const std::string name = UpperCase(FFields->FieldName(c));
        if (name == "NSRID" && FNSRIDColumn < 0) FNSRIDColumn = c;
        if (name == "SDXM") {
            if (FSDXMColumn < 0) FSDXMColumn = c;
            continue;
        }
        const int described = FColumnInfos ? FColumnInfos->IndexOfFieldName(name) : -1;
        if (described >= 0) FLoadMap->SetColumn(c, FColumnInfos->GetItem(described)->GetPropName());
    }
}

void TARU_FLSD_QueryTaxItems::MakeRow() {
    if (FSDXMColumn < 0) throw Exception("TQueryTaxItems从数据集获取数据出错：数据集中[所得项目]字段不存在！");
    if (FDataSet->Eof()) throw Exception("TQueryTaxItems已经到数据集末尾！");
    const std::string sdxm = FFields->GetField(FSDXMColumn)->GetAsString();
    const std::string nsrid = FNSRIDColumn >= 0 ? FFields->GetField(FNSRIDColumn)->GetAsString() : std::string();
    if (!FOnNewTaxItem) throw Exception("TQueryTaxItems的OnNewTaxItem属性未设置，无法查询数据！");
    IPtr<IARU_FLSD_TaxItem> item;
    std::string errorText;
    if (FOnNewTaxItem.Code(FOnNewTaxItem.Self, item, sdxm, errorText, true, nsrid) != 0)
        throw Exception(Format("TQueryTaxItems从数据集获取[%s]数据出错：%s", {sdxm, errorText}));
    if (!item) throw Exception(Format("TQueryTaxItems从OnNewTaxItem中创建[%s]税项失败。", {sdxm}));
    for (int c = 0; c < FFields->Count(); ++c)
        if (c != FSDXMColumn) FLoadMap->LoadColumn(c, *item, *FFields);
    AddTaxItem(item.get());
    FDataSet->Next();
    if (FDataSet->Eof()) CloseDataSet();
}

}  // namespace kv
