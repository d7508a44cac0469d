// Reading the income rows of a kind: the WHERE and load statements of a
// condition, the row loop with or without the person checks, the query of
// loaded records in memory, and the stored record of a person.
#include <optional>

#include "f_ARU_FJM_MgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_IncomeQuery.h"
#include "f_VarConstIntf.h"

namespace kv {

int TARU_FJM_TaxItemManager::DoGetWhereSQL(std::string& where, const std::string&, IARU_FJM_TaxQueryCondition* c,
                                           bool& joinNsr) {
    where = StaffWhereSQL(*c, joinNsr) + RecordWhereSQL(IncomeCriteriaOf(*c));
    const std::vector<std::string> items = GetSDXMFilter();
    where += items.size() == 1 ? " AND SDXM = " + QuotedSQL(c->GetSDXM().empty() ? items.front() : c->GetSDXM())
                               : SDXMFilterSQL(items);
    return 0;
}

int TARU_FJM_TaxItemManager::DoGetLoadSQL(std::string& sql, const std::string& params,
                                          IARU_FJM_TaxQueryCondition* condition) {
    std::string where;
    bool joinNsr = false;
    if (DoGetWhereSQL(where, params, condition, joinNsr) != 0) return -1;
    sql = IncomeLoadSQL(GetTableName(), AgentID(), where, joinNsr);
    return 0;
}

bool TARU_FJM_TaxItemManager::OpenCounted(IDBQuery& query, const std::string& sql, int& rows, const char* method) {
    auto open = [&](const std::string& text) {
        if (query.OpenSQL(text)) return true;
        LogSQLError(text, query.GetLastError(), Method(method));
        FErrorInfo->SetError(2002007, "查询数据库信息失败！");
        return false;
    };
    if (!open(IncomeCountSQL(sql))) return false;
    rows = query.GetFields()->GetField(0)->AsInteger();
    query.Close();
    return open(IncomeRowOrderSQL(sql));
}

int TARU_FJM_TaxItemManager::LoadObjects(IPtr<IARU_FJM_TaxItems>& items, bool clear, IARU_FJM_TaxItems* rejected,
                                         IProgressView* progress, IARU_FJM_TaxQueryCondition* condition,
                                         bool checkNsr) {
    const std::string method = Method("LoadObjects");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        if (!items) items = NewTaxItems();
        return DoLoadObjects(items.get(), clear, rejected, view.get(), condition, checkNsr);
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_FJM_TaxItemManager::DoLoadObjects(IARU_FJM_TaxItems* items, bool clear, IARU_FJM_TaxItems* rejected,
                                           IProgressView* progress, IARU_FJM_TaxQueryCondition* condition,
                                           bool checkNsr) {
    if (clear) items->Clear();
    IPtr<IARU_FJM_TaxQueryCondition> c = condition ? IPtr<IARU_FJM_TaxQueryCondition>(condition) : NewQueryCondition();
    TProgressScope scope(*progress, "正在查询[" + GetCaption() + "]数据，请稍等", 100, "进度");
    std::string sql;
    if (DoGetLoadSQL(sql, "", c.get()) != 0) return -1;
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    int rows = 0;
    if (!OpenCounted(*query, sql, rows, "DoLoadObjects")) return -1;
    progress->SetMax(rows - 1);
    // The register, for rows taken without the person checks.
    IPtr<INsrItems> staff;
    if (!checkNsr) {
        std::string failure;
        if (IPtr<ITaxNsrManager> manager = GetTaxNsrManager()) manager->TryGetNsrItems(staff, failure);
    }
    IPtr<IDBFields> fields = query->GetFields();
    std::vector<std::string> names(size_t(fields->Count()));
    int sdxmField = -1, nsridField = -1;
    for (int f = 0; f < fields->Count(); ++f) {
        names[size_t(f)] = fields->FieldName(f);
        if (SameText(names[size_t(f)], "SDXM")) sdxmField = f;
        if (SameText(names[size_t(f)], "NSRID")) nsridField = f;
    }
    if (sdxmField < 0 || nsridField < 0) throw Exception("[" + GetTableName() + "]表没有SDXM或NSRID列。");
    // Each column's value object, read once: it follows the cursor.
    std::vector<IPtr<IDBValue>> values;
    for (int f = 0; f < fields->Count(); ++f) values.push_back(fields->GetField(f));
    // Each column's property, found once for all the rows.
    const TIncomeRowStatements* statements = Statements();
    std::vector<int> props(names.size(), -1);
    if (statements)
        for (size_t f = 0; f < names.size(); ++f) props[f] = statements->FieldOf(names[f]);
    std::optional<TPseudoPersons> pseudo;  // read at the first row checked
    const std::string caption = GetCaption();
    for (int row = 1; !query->Eof(); query->Next(), ++row) {
        ShowLoadProgress(*progress, caption, row, rows);
        const std::string sdxm = values[size_t(sdxmField)]->GetAsString();
        if (sdxm.empty()) {
            LogDebug(Method("DoLoadObjects") + " 跳过所得项目为空的记录");
            continue;
        }
        IPtr<IARU_FJM_TaxItem> item;
        if (NewTaxItem(item, sdxm) != 0) {
            LogDebug(FErrorInfo->GetErrorMsg());
            FErrorInfo->Clear();
            continue;
        }
        if (!item) {
            FErrorInfo->SetError(2002008, "未成功创建数据对象！");
            return -1;
        }
        if (statements)
            for (size_t f = 0; f < names.size(); ++f)
                if (int(f) != nsridField) statements->LoadField(props[f], values[f].get(), *item->GetObject());
        const std::string nsrid = values[size_t(nsridField)]->GetAsString();
        if (checkNsr) {
            if (!pseudo) pseudo = ReadPseudoPersons();
            if (UpdateRowNsr(nsrid, item.get(), row, 1, *pseudo) != 0) {
                if (rejected) rejected->AddTaxItem(item.get());
                continue;
            }
        } else {
            item->SetNSRID(nsrid);
            const int index = staff ? staff->IndexOfNSRID(nsrid) : -1;
            if (index >= 0) item->SetNsr(staff->GetNsrItem(index).get());
        }
        items->AddTaxItem(item.get());
    }
    query->Close();
    FErrorInfo->Clear();
    return 0;
}

int TARU_FJM_TaxItemManager::LoadExistData(IARU_FJM_TaxItem* item, bool& found) {
    const std::string method = Method("LoadExistData");
    KV_TRACE(method);
    found = false;
    try {
        if (!item) throw Exception("没有要查询的记录。");
        IPtr<IARU_FJM_TaxQueryCondition> c = NewQueryCondition();
        c->SetNSRID(item->GetNSRID());
        c->SetSDXM(item->GetSDXM());
        c->SetPreciseQuery(true);
        IPtr<IARU_FJM_TaxItems> stored = NewTaxItems();
        if (LoadObjects(stored, true, nullptr, nullptr, c.get(), false) != 0) {
            FErrorInfo->SetError(2002035, Format("查询纳税人[%s]证件号码[%s]的[%s]相关信息出错。",
                                                 {item->GetXM(), item->GetZZHM(), GetCaption()}));
            return -1;
        }
        return stored->GetCount() > 0 ? DoFilterLoadedList(item, stored.get(), found) : 0;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_FJM_TaxItemManager::DoFilterLoadedList(IARU_FJM_TaxItem* item, IARU_FJM_TaxItems* stored, bool& found) {
    if (stored->GetCount() == 0) return 0;
    item->AssignFrom(stored->GetTaxItem(0).get());
    found = true;
    return 0;
}

// ===== In memory ============================================================================

int TARU_FJM_TaxItemManager::QueryObjects(IPtr<IARU_FJM_TaxItems>& result, IARU_FJM_TaxItems* source,
                                          IProgressView* progress, IARU_FJM_TaxQueryCondition* condition, bool,
                                          bool) {
    const std::string method = Method("QueryObjects");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        if (!result) result = NewTaxItems();
        return DoQueryObjects(result.get(), source, progress, condition);
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_FJM_TaxItemManager::DoQueryObjects(IARU_FJM_TaxItems* result, IARU_FJM_TaxItems* source, IProgressView*,
                                            IARU_FJM_TaxQueryCondition* condition) {
    if (!source) return 0;
    IPtr<IARU_FJM_TaxQueryCondition> c = condition ? IPtr<IARU_FJM_TaxQueryCondition>(condition) : NewQueryCondition();
    const TIncomeCriteria criteria = IncomeCriteriaOf(*c);
    const Currency seFrom = c->GetSE_Q(), seTo = c->GetSE_Z();
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const TForeignTest mayHaveFJM = [](INsrItem& nsr) { return nsr.CanHaveFJMIncome(); };
    for (int i = 0; i < source->GetCount(); ++i) {
        IPtr<IARU_FJM_TaxItem> item = source->GetTaxItem(i);
        if (!item || !IncomeRecordMatches(*item, *c, criteria, *funcs, mayHaveFJM)) continue;
        if (seFrom != Currency(-1) && item->GetYBTSE() < seFrom) continue;
        if (seTo != Currency(-1) && item->GetYBTSE() > seTo) continue;
        result->AddTaxItem(item.get());
    }
    return 0;
}

}  // namespace kv
