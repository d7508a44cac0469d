// The income-item manager's reading: the load statement of a condition,
// the paged and the row-by-row load, the search for a stored row, the
// in-memory query, the reset of the loaded state and the month's totals.
#include "f_ARU_FLSD_MgrImpl.h"

#include <algorithm>

#include "f_ARU_FLSD_Public.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_IncomeQuery.h"
#include "f_VarConstIntf.h"

namespace kv {

// ---- statements -----------------------------------------------------------------------

int TARU_FLSD_TaxItemManager::DoGetConditionSQL(std::string& where, IARU_FLSD_TaxQueryCondition* c, bool& joinNsr) {
    where.clear();
    if (!c) return 0;
    where = StaffWhereSQL(*c, joinNsr) + RecordWhereSQL(IncomeCriteriaOf(*c));
    const std::vector<std::string> codes = ItemCodes();
    where += codes.size() == 1 ? " AND SDXM = " + QuotedSQL(c->GetSDXM()) : SDXMFilterSQL(codes);
    return 0;
}

int TARU_FLSD_TaxItemManager::DoGetLoadSQL(std::string& sql, const std::string& params, bool totals,
                                           IARU_FLSD_TaxQueryCondition* c) {
    KV_TRACE("TARU_FLSD_TaxItemManager.DoGetLoadSQL");
    try {
        sql.clear();
        const std::string table =
            GetBaseFuncs()->GetParamValue(params, "SAVEBG").empty() ? GetDBTable() : GetBGDBTable();
        bool joinNsr = false;
        std::string where;
        DoGetConditionSQL(where, c, joinNsr);
        if (!FSDXM.empty()) {
            std::string list;
            where += GetSDXMList(list) > 1 ? " and t.SDXM  IN (" + list + ")" : " and t.SDXM  = " + QuotedSQL(list);
        }
        sql = IncomeLoadSQL(table, GetGlobalAgentID(), where, joinNsr);
        if (totals) {
            const std::string head = "SELECT t.* FROM";
            sql.replace(0, head.size(), "SELECT SUM(SREHS)+0.0 AS TotalSRE, SUM(YBTSE)+0.0 as TotalYBTSE, COUNT(*) AS TotalRows FROM");
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.DoGetLoadSQL", e);
    }
}

// ---- loading --------------------------------------------------------------------------

int TARU_FLSD_TaxItemManager::LoadObjects(IPtr<IARU_FLSD_TaxItems>& items, bool clear, IItems* errorItems,
                                          IProgressView* progress, IARU_FLSD_TaxQueryCondition* condition,
                                          bool updateNsr) {
    KV_TRACE("TARU_FLSD_TaxItemManager.LoadObjects");
    try {
        FLastError->Clear();
        if (!EnsureInit()) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        if (!items) items = NewTaxItems();
        return DoLoadObjects(*items, clear, errorItems, *view, condition, updateNsr) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.LoadObjects", e);
    }
}

int TARU_FLSD_TaxItemManager::DoLoadObjects(IARU_FLSD_TaxItems& items, bool clear, IItems* errorItems,
                                            IProgressView& progress, IARU_FLSD_TaxQueryCondition* condition,
                                            bool updateNsr) {
    KV_TRACE("TARU_FLSD_TaxItemManager.DoLoadObjects");
    if (clear) items.Clear();
    IPtr<IARU_FLSD_TaxQueryCondition> c(condition);
    if (!c) c = NewQueryCondition(0);
    TProgressScope scope(progress, "正在查询[" + GetKindCaption() + "]数据，请稍等", 100, "进度");
    struct TServeOnce {
        IProgressView& View;
        ~TServeOnce() { View.ProcessMessages(); }
    } serve{progress};
    std::string sql;
    if (DoGetLoadSQL(sql, "", false, c.get()) != 0) return -1;
    IPtr<IARU_FLSD_QueryTaxItems> paged = Supports<IARU_FLSD_QueryTaxItems>(&items);
    const bool rowByRow = !paged || errorItems;
    const int rowCount = rowByRow ? CountByRowIds(sql) : -1;
    if (rowCount == 0) return 0;
    IPtr<IDBQuery> rows = GetGlobalDBMechanism()->NewQuery();
    if (!rows->OpenSQL(sql)) {
        LogSQLError(sql, rows->GetLastError(), "TARU_FLSD_TaxItemManager.DoLoadObjects");
        FLastError->SetError(2002007, "查询数据库信息失败！");
        return -1;
    }
    if (rows->Eof()) return 0;
    if (!rowByRow) return LoadPaged(*paged, *rows, c.get());
    return LoadRowByRow(items, *rows, sql, rowCount, errorItems, progress, updateNsr);
}

// Counting a search by the staff's texts costs as much as reading it: the
// join is the work. So its rows' ids are read once, which counts them, and
// where they are few the rows are read by their ids, not along the month
// again. Many are read by the statement itself, which no list of ids
// should grow to.
int TARU_FLSD_TaxItemManager::CountByRowIds(std::string& sql) {
    constexpr size_t kRowsById = 10000;
    if (!IncomeJoinsStaff(sql)) return -1;
    const std::string idSql = IncomeRowIdSQL(sql);
    IPtr<IDBQuery> found = GetGlobalDBMechanism()->NewQuery();
    if (!found->OpenSQL(idSql)) {
        LogSQLError(idSql, found->GetLastError(), "TARU_FLSD_TaxItemManager.CountByRowIds");
        return -1;
    }
    std::vector<int64_t> ids;
    for (IPtr<IDBValue> id = found->GetFields()->GetField(0); !found->Eof(); found->Next()) ids.push_back(id->AsInt64());
    found->Close();
    if (ids.empty() || ids.size() > kRowsById) return int(ids.size());
    std::sort(ids.begin(), ids.end());
    sql = IncomeRowsByIdSQL(sql, ids);
    return int(ids.size());
}

int TARU_FLSD_TaxItemManager::LoadPaged(IARU_FLSD_QueryTaxItems& items, IDBQuery& rows,
                                        IARU_FLSD_TaxQueryCondition* condition) {
    // The rows are counted with the totals, over the load's own condition,
    // rather than by stepping the load through before its first page.
    std::string sql;
    if (DoGetLoadSQL(sql, "", true, condition) != 0) return -1;
    IPtr<IDBQuery> sums = GetGlobalDBMechanism()->NewQuery();
    if (!sums->OpenSQL(sql)) {
        LogSQLError(sql, sums->GetLastError(), "TARU_FLSD_TaxItemManager.DoLoadObjects");
        FLastError->SetError(2002007, "查询数据库信息失败！");
        return -1;
    }
    IPtr<IDBFields> fields = sums->GetFields();
    items.AttachCountedDataSet(&rows, &MakeRecord()->GetClassProps(), fields->FieldByName("TotalRows")->AsInteger());
    items.SetTotals(fields->FieldByName("TotalSRE")->AsCurrency(), fields->FieldByName("TotalYBTSE")->AsCurrency());
    sums->Close();
    return 0;
}

// Counted by a statement of their own, which need not sort them, rather
// than by stepping the load through and running it again; stepped only
// where that statement fails.
int TARU_FLSD_TaxItemManager::CountRows(IDBQuery& rows, const std::string& sql) {
    {
        const std::string counting = IncomeCountSQL(sql);
        IPtr<IDBQuery> count = GetGlobalDBMechanism()->NewQuery();
        if (count->OpenSQL(counting) && !count->Eof()) return count->GetFields()->GetField(0)->AsInteger();
        LogSQLError(counting, count->GetLastError(), "TARU_FLSD_TaxItemManager.CountRows");
    }
    int rowCount = 0;
    for (; !rows.Eof(); rows.Next()) ++rowCount;
    rows.First();
    return rowCount;
}

int TARU_FLSD_TaxItemManager::LoadRowByRow(IARU_FLSD_TaxItems& items, IDBQuery& rows, const std::string& sql,
                                           int knownCount, IItems* errorItems, IProgressView& progress,
                                           bool updateNsr) {
    const int rowCount = knownCount >= 0 ? knownCount : CountRows(rows, sql);
    IPtr<IDBFields> fields = rows.GetFields();
    IPtr<TARU_FLSD_TaxItem> prototype = MakeRecord();
    TLoadProps map(&prototype->GetClassProps());
    const int columns = fields->Count();
    map.Init(columns);
    int sdxmColumn = -1, nsridColumn = -1, jzlxColumn = -1;
    for (int c = 0; c < columns; ++c) {
        const std::string name = UpperCase(fields->FieldName(c));
        if (name == "SDXM" && sdxmColumn < 0) sdxmColumn = c;
        if (name == "NSRID" && nsridColumn < 0) nsridColumn = c;
        if (name == "JZLX" && jzlxColumn < 0) jzlxColumn = c;
        if (name == "NSRID" || name == "JZLX") continue;
        if (const int described = FColunms->IndexOfFieldName(name); described >= 0)
            map.SetColumn(c, FColunms->GetItem(described)->GetPropName());
    }
    IPtr<IZZLXCodeDict> types = GetCodeDictService()->GetZZLXCodeDict();
    const std::string summaryId = types ? types->GetHZSBKey() : std::string();
    const TPseudoPersons pseudo = updateNsr ? ReadPseudoPersons() : TPseudoPersons();
    // Each column's value object, read once: it follows the cursor.
    std::vector<IPtr<IDBValue>> values;
    for (int c = 0; c < columns; ++c) values.push_back(fields->GetField(c));
    progress.SetMax(rowCount - 1);
    IPtr<IARU_FLSD_TaxItem> item;
    // The item of the last row's text, which the next rows mostly share.
    std::string lastText, lastCode;
    const std::string caption = GetKindCaption();
    for (int i = 0; !rows.Eof(); rows.Next(), ++i) {
        ShowLoadProgress(progress, caption, i + 1, rowCount);
        const std::string sdxm = sdxmColumn < 0 ? std::string() : values[size_t(sdxmColumn)]->GetAsString();
        if (sdxm.empty()) {
            LogDebug(FLastError->GetErrorMsg());
            continue;
        }
        // The record is made with the row's own income item, so that a
        // stored value the item's setter would change is loaded as it is.
        if (sdxm != lastText) lastCode = RowItemCode(sdxm), lastText = sdxm;
        if (NewTaxItemOf(lastCode, item) != 0) {
            LogDebug(FLastError->GetErrorMsg());
            continue;
        }
        if (!item) {
            FLastError->SetError(2002008, "未成功创建数据对象！");
            return -1;
        }
        bool keep = true;
        for (int c = 0; c < columns; ++c) {
            IDBValue& value = *values[size_t(c)];
            if (c == nsridColumn) {
                const std::string nsrid = value.GetAsString();
                if (!updateNsr) {
                    item->SetNSRID(nsrid);
                    item->SetNsr(FLSDPublic().GetNsrItem(nsrid).get());
                } else if (UpdateRowNsr(nsrid, *item, true, -1, pseudo) != 0) {
                    if (errorItems) errorItems->Add(item.get());
                    keep = false;
                }
            } else if (c == jzlxColumn) {
                const std::string text = value.GetAsString();
                item->SetJZLX(text.empty() ? 2 : StrToIntDef(text, 2));
            } else if (c != sdxmColumn) {
                map.LoadColumn(c, *item, value);
            }
        }
        if (!summaryId.empty() && SameText(item->GetNSRID(), summaryId)) {
            item->SetXM("汇总申报");
            if (IPtr<INsrItem> nsr = item->GetNsr()) nsr->SetXM("汇总申报");
        }
        if (keep) items.AddTaxItem(item.get());
    }
    rows.Close();
    return 0;
}

int TARU_FLSD_TaxItemManager::LoadExistData(IARU_FLSD_TaxItem* item, bool& exists) {
    KV_TRACE("TARU_FLSD_TaxItemManager.LoadExistData");
    try {
        exists = false;
        if (!item) throw Exception("没有要查询的记录。");
        IPtr<IARU_FLSD_TaxQueryCondition> c = NewQueryCondition(0);
        c->SetNSRID(item->GetNSRID());
        c->SetSDXM(item->GetSDXM());
        c->SetPreciseQuery(true);
        IPtr<IARU_FLSD_TaxItems> loaded = NewTaxItems();
        if (LoadObjects(loaded, true, nullptr, nullptr, c.get(), false) != 0) {
            FLastError->SetError(2002035, Format("查询纳税人[%s]证件号码[%s]的[%s]相关信息出错。",
                                                 {item->GetXM(), item->GetZZHM(), GetKindCaption()}));
            return -1;
        }
        for (int i = 0; i < loaded->GetCount(); ++i) {
            IPtr<IARU_FLSD_TaxItem> stored = loaded->GetTaxItem(i);
            if (!stored || !SameText(stored->GetSDXM(), item->GetSDXM())) continue;
            exists = true;
            item->AssignFrom(stored.get());
            break;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.LoadExistData", e);
    }
}

// ---- in memory ------------------------------------------------------------------------

int TARU_FLSD_TaxItemManager::QueryObjects(IPtr<IARU_FLSD_TaxItems>& result, IARU_FLSD_TaxItems* source,
                                           IProgressView*, IARU_FLSD_TaxQueryCondition* condition) {
    KV_TRACE("TARU_FLSD_TaxItemManager.QueryObjects");
    try {
        FLastError->Clear();
        if (!EnsureInit()) return -1;
        if (!result) result = NewTaxItems();
        if (!source) return 0;
        IPtr<IARU_FLSD_TaxQueryCondition> c(condition);
        if (!c) c = NewQueryCondition(0);
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        IPtr<IZZLXCodeDict> types = GetCodeDictService()->GetZZLXCodeDict();
        const std::string foreign = types ? types->GetOtherZZLXCodeSQL(",", "'") : std::string();
        const TForeignTest isForeign = [&](INsrItem& nsr) {
            return foreign.find("'" + nsr.GetZZLX() + "'") != std::string::npos;
        };
        const TIncomeCriteria criteria = IncomeCriteriaOf(*c);
        const Currency unset(-1), low = c->GetSE_Q(), high = c->GetSE_Z();
        for (int i = 0; i < source->GetCount(); ++i) {
            IPtr<IARU_FLSD_TaxItem> item = source->GetTaxItem(i);
            if (!item || !IncomeRecordMatches(*item, *c, criteria, *funcs, isForeign)) continue;
            if ((low != unset && item->GetYBTSE() < low) || (high != unset && item->GetYBTSE() > high)) continue;
            result->AddTaxItem(item.get());
        }
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FLSD_TaxItemManager.DoQueryObjects", e);
        FLastError->SetError(1000001, std::string("TARU_FLSD_TaxItemManager.DoQueryObjects") + e.what());
        return -1;
    }
}

void TARU_FLSD_TaxItemManager::ClearQuery() {
    for (TCachedTotal& total : FTotals) total.Month.clear();
    if (!FInitialized) return;
    FQueryCondition->ResetCondition(false);
    if (FTaxItems) FTaxItems->Clear();
    FPageTaxItems->Clear();
    FPageInfo->SetPageIndex(1);
}

// ---- totals ---------------------------------------------------------------------------

namespace {

// The month's figures by TTotal, the persons first: counted as the groups
// of the month's index (a sort), not by a distinct count beside the sums
// (a search tree filled a row at a time); NULL is no person, as there.
const char* const kMonthTotalsHead =
    "SELECT (SELECT COUNT(*) FROM (SELECT NsrId FROM %s WHERE %s AND NsrId IS NOT NULL GROUP BY NsrId)), "
    "SUM(SREHS)+0.0, SUM(YNSE)+0.0, SUM(YINGKJSE)+0.0, SUM(YKJSE)+0.0, SUM(YBTSE)+0.0 FROM %s WHERE %s";

const char* FailureOf(int total) { return total == 0 ? "查询人数信息出错！" : "查询收入信息出错！"; }

}  // namespace

// The persons travel as a whole-unit currency. On failure every figure is
// zero and the error names the figure asked for.
int TARU_FLSD_TaxItemManager::MonthSums(const std::string& sdyf, TTotal asked, Currency (&sums)[int(TTotal::Count)]) {
    KV_TRACE("TARU_FLSD_TaxItemManager.GetTotal");
    try {
        for (Currency& sum : sums) sum = Currency();
        const std::vector<std::string> codes = ItemCodes();
        // No codes keeps the empty list, which matches no row.
        const std::string month = "KJYWRID=? AND SDYF=? AND SDXM IN (" + SQLParamMarks(codes.size()) + ")";
        const std::string sql = Format(kMonthTotalsHead, {std::string(kTable), month, std::string(kTable), month});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        query->SetSQL(sql);
        IPtr<IDBParamList> params = query->GetParams();
        int n = 0;
        // The same month for the count and for the sums.
        for (int pass = 0; pass < 2; ++pass) {
            params->SetInt(++n, GetGlobalAgentID());
            params->SetText(++n, sdyf);
            for (const std::string& code : codes) params->SetText(++n, code);
        }
        if (!query->Open()) {
            LogSQLError(sql, query->GetLastError(), "TARU_FLSD_TaxItemManager.GetTotal");
            FLastError->SetError(1000002, FailureOf(int(asked)));
            return -1;
        }
        IPtr<IDBFields> fields = query->GetFields();
        sums[0] = Currency(fields->GetField(0)->AsInt64());
        for (int i = 1; i < int(TTotal::Count); ++i) sums[i] = fields->GetField(i)->AsCurrency();
        query->Close();
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.GetTotal", e);
    }
}

int TARU_FLSD_TaxItemManager::MonthSum(TTotal total, const std::string& sdyf, Currency& sum) {
    Currency sums[int(TTotal::Count)];
    const int result = MonthSums(sdyf, total, sums);
    sum = sums[int(total)];
    return result;
}

int TARU_FLSD_TaxItemManager::GetTotalRS(const std::string& sdyf, int& count) {
    Currency persons;
    const int result = MonthSum(TTotal::RS, sdyf, persons);
    count = int(persons.Trunc(0).ToDouble());
    return result;
}

Currency TARU_FLSD_TaxItemManager::CachedSum(TTotal total) {
    TCachedTotal& entry = FTotals[int(total)];
    const std::string month = FLSDPublic().GetSDYF();
    if (!entry.Dirty && !entry.Month.empty() && entry.Month == month) return entry.Value;
    // One pass fills every figure of the month, so the others asked next are
    // read from the cache.
    Currency sums[int(TTotal::Count)];
    MonthSums(month, total, sums);
    for (int i = 0; i < int(TTotal::Count); ++i) {
        FTotals[i].Value = sums[i];
        FTotals[i].Month = month;
        FTotals[i].Dirty = false;
    }
    return entry.Value;
}

int TARU_FLSD_TaxItemManager::GetSumRS() { return int(CachedSum(TTotal::RS).Trunc(0).ToDouble()); }

void TARU_FLSD_TaxItemManager::MarkTotalsDirty(bool resetValues) {
    for (TCachedTotal& total : FTotals) {
        total.Dirty = true;
        if (resetValues) total.Value = Currency();
    }
}

}  // namespace kv
