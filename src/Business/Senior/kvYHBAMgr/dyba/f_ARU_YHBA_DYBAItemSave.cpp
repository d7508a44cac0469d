// Saving the detail rows of a filing: one transaction of inserts, updates
// or deletes, the row numbers (XH) of the persons of an insert batch, and
// the head's person counts.
#include <algorithm>
#include <set>
#include <tuple>

#include "f_ARU_YHBA_DYBAItemManager.h"
#include "f_ARU_YHBA_DYBARecord.h"
#include "f_ARU_YHBA_SaveProtocol.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

std::string NsrIdOf(IARU_YHBA_DYBAItem& row) {
    IPtr<INsrItem> nsr = row.GetNSR();
    return nsr ? nsr->GetNSRID() : std::string();
}

// The NSRID the stored row goes by: the one it was loaded or stored with.
std::string StoredNsrIdOf(IARU_YHBA_DYBAItem& row) {
    const std::string stored = row.GetStoredNSRID();
    return stored.empty() ? NsrIdOf(row) : stored;
}

// The statement over every detail table of the kind, joined by glue.
std::string OverDetailTables(const TDYBAHeadKind& kind, const char* part, const std::string& wyid,
                             const char* glue) {
    std::string sql;
    for (const TDYBARowKind* row : kind.Rows)
        sql += (sql.empty() ? "" : glue) + FormatSQL(part, {std::string(row->Table), wyid});
    return sql;
}

// A small batch asks only for its own persons; a large one reads the
// whole filing once.
std::string PersonsClause(const std::map<std::pair<std::string, std::string>, int>& plan, const std::string& wyid) {
    constexpr size_t kListedPersons = 500;
    std::string list;
    size_t count = 0;
    for (const auto& [person, xh] : plan) {
        if (person.first != wyid || xh > 0) continue;
        if (++count > kListedPersons) return {};
        list += (list.empty() ? "" : ", ") + FormatSQL("%q", {person.second});
    }
    return list.empty() ? std::string() : " WHERE NSRID IN (" + list + ")";
}

}  // namespace

bool TARU_YHBA_DYBAItemManager::Execute(const std::string& sql, const char* method, int64_t* rows) {
    IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
    if (command->ExecuteSQL(sql)) {
        if (rows) *rows = command->RowsAffected();
        return true;
    }
    LogError(std::string("TARU_YHBA_DYBAItemManager.") + method + " Execute SQL ERROR: " + sql + " " +
             command->GetLastError());
    return false;
}

int TARU_YHBA_DYBAItemManager::SaveObjects(IARU_YHBA_DYBAItems* items, const std::string& saveType,
                                           IProgressView*) {
    KV_TRACE("TARU_YHBA_DYBAItemManager.SaveObjects");
    try {
        if (!items) return -1;
        const TYHBASaveType type = ParseSaveType(saveType);
        TDBTransaction transaction(GetGlobalDBMechanism().get());
        if (!transaction.Began()) {
            FLastError->SetError(1, "数据库执行失败。");
            return -1;
        }
        bool recount = type == TYHBASaveType::Insert || type == TYHBASaveType::Delete;
        if (SaveRows(*items, saveType, recount) != 0) return -1;
        if (recount) {
            if (items->GetCount() == 0) {
                FLastError->SetError(1, "无法更新申报对象错误");
                return -1;
            }
            std::set<std::string> filings;
            for (int i = 0; i < items->GetCount(); ++i) filings.insert(items->GetDYBAItem(i)->GetWYID());
            if (filings.count("")) {
                FLastError->SetError(1, "申报对象WYID为空，不能更新");
                return -1;
            }
            for (const std::string& wyid : filings)
                if (SummaryDeclareInfo(wyid) != 0) return -1;
        }
        if (!transaction.Commit()) {
            FLastError->SetError(1, "数据库执行失败。");
            return -1;
        }
        // The stored rows now go by their current persons.
        if (type != TYHBASaveType::Delete)
            for (int i = 0; i < items->GetCount(); ++i) {
                IPtr<IARU_YHBA_DYBAItem> row = items->GetDYBAItem(i);
                row->SetStoredNSRID(NsrIdOf(*row));
            }
        return 0;
    } catch (const std::exception& e) {
        return Failed("SaveObjects", e);
    }
}

int TARU_YHBA_DYBAItemManager::SaveRows(IARU_YHBA_DYBAItems& items, const std::string& saveType, bool& recount) {
    const TYHBASaveType type = ParseSaveType(saveType);
    TXHPlan plan;
    if (type == TYHBASaveType::Insert && GetAddsXH(items, plan) != 0) return -1;
    for (int i = 0; i < items.GetCount(); ++i) {
        IPtr<IARU_YHBA_DYBAItem> row = items.GetDYBAItem(i);
        if (!row) return -1;
        // A row goes by its person; a stored row whose person is gone can still be deleted.
        if (!row->GetNSR() && type != TYHBASaveType::Delete) {
            FLastError->SetError(1, "明细数据未关联纳税人，不能保存。");
            return -1;
        }
        int result = -1;
        bool moved = false;
        switch (type) {
            case TYHBASaveType::Insert: result = SaveObject_Insert(*row, plan[{row->GetWYID(), NsrIdOf(*row)}]); break;
            case TYHBASaveType::Update: result = SaveObject_Update(*row, moved); break;
            case TYHBASaveType::Delete: result = SaveObject_Delete(*row); break;
            case TYHBASaveType::Other: break;
        }
        if (result != 0) return -1;
        recount = recount || moved;
    }
    return 0;
}

int TARU_YHBA_DYBAItemManager::GetAddsXH(IARU_YHBA_DYBAItems& items, TXHPlan& plan) {
    // Each person's first preset number, and one row per kind and person.
    std::set<std::tuple<std::string, std::string, std::string>> kinds;
    std::set<std::string> filings;
    for (int i = 0; i < items.GetCount(); ++i) {
        IPtr<IARU_YHBA_DYBAItem> row = items.GetDYBAItem(i);
        if (!row || !row->GetNSR()) continue;
        const std::pair<std::string, std::string> person{row->GetWYID(), NsrIdOf(*row)};
        if (!kinds.insert({person.first, person.second, row->GetBBLB()}).second) {
            FLastError->SetError(1, Format("纳税人[%s]在本次保存的数据中有多条[%s]明细，请分次保存。",
                                           {row->GetXM(), DYBARowKinds()->GetNameByCode(row->GetBBLB()).Text()}));
            return -1;
        }
        filings.insert(person.first);
        int& xh = plan[person];
        if (xh == 0 && row->GetXH() > 0) xh = row->GetXH();
    }
    // The others get one above their highest number in the filing.
    for (const std::string& wyid : filings) {
        const bool numbered = std::all_of(plan.begin(), plan.end(),
                                          [&](const auto& entry) { return entry.first.first != wyid || entry.second > 0; });
        if (numbered) continue;
        const std::string sql = "SELECT NSRID, (IFNULL(MAX(XH),0)+1) AS MAXXH FROM( " +
                                OverDetailTables(FKind, "SELECT NSRID, XH FROM %s WHERE WYID = %q ", wyid, "UNION ALL ") +
                                ")" + PersonsClause(plan, wyid) + " GROUP BY NSRID";
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            LogError("TARU_YHBA_DYBAItemManager.GetAddsXH Execute SQL ERROR: " + sql + " " + query->GetLastError());
            return -1;
        }
        std::map<std::string, int> next;
        for (; !query->Eof(); query->Next())
            next[query->GetFields()->FieldByName("NSRID")->GetAsString()] =
                query->GetFields()->FieldByName("MAXXH")->AsInteger();
        for (auto& [person, xh] : plan) {
            if (person.first != wyid || xh > 0) continue;
            const auto it = next.find(person.second);
            xh = it == next.end() ? 1 : it->second;
        }
    }
    return 0;
}

int TARU_YHBA_DYBAItemManager::SaveObject_Insert(IARU_YHBA_DYBAItem& row, int xh) {
    const TDYBARowKind* kind = DYBARowKind(row.GetBBLB());
    if (!kind || DYBAHeadKindOfRow(row.GetBBLB()) != &FKind) return -1;
    row.SetXH(xh < 1 ? 1 : xh);
    const std::string sql = FormatSQL("INSERT OR REPLACE INTO %s(XH, KJYWRID, WYID, SDYF, NSRID, %s) VALUES(%d, %d, %q, "
                                      "%q, %q, %s)",
                                      {std::string(kind->Table), JoinColumns(kind->Columns), row.GetXH(),
                                       row.GetKJYWRID(), row.GetWYID(), row.GetSDYF(), NsrIdOf(row),
                                       SQLValuesOf(row, kind->Columns, FKind.DateFormat)});
    return Execute(sql, "SaveObject_Insert") ? 0 : -1;
}

int TARU_YHBA_DYBAItemManager::SaveObject_Update(IARU_YHBA_DYBAItem& row, bool& moved) {
    const TDYBARowKind* kind = DYBARowKind(row.GetBBLB());
    if (!kind || DYBAHeadKindOfRow(row.GetBBLB()) != &FKind) return -1;
    const std::string stored = StoredNsrIdOf(row), current = NsrIdOf(row);
    const std::string sql =
        FormatSQL("UPDATE %s SET KJYWRID = %d, SDYF = %q, NSRID = %q, %s WHERE WYID = %q AND NSRID = %q AND XH = %d",
                  {std::string(kind->Table), row.GetKJYWRID(), row.GetSDYF(), current,
                   SQLAssignmentsOf(row, kind->Columns, FKind.DateFormat), row.GetWYID(), stored, row.GetXH()});
    int64_t changed = 0;
    if (!Execute(sql, "SaveObject_Update", &changed)) return -1;
    if (changed == 0) {
        FLastError->SetError(1, Format("纳税人[%s]的明细数据已不存在，不能更新，请刷新后重试。", {row.GetXM()}));
        return -1;
    }
    moved = stored != current;
    return 0;
}

int TARU_YHBA_DYBAItemManager::SaveObject_Delete(IARU_YHBA_DYBAItem& row) {
    const TDYBARowKind* kind = DYBARowKind(row.GetBBLB());
    if (!kind || DYBAHeadKindOfRow(row.GetBBLB()) != &FKind) return -1;
    const std::string sql = FormatSQL("DELETE FROM %s WHERE WYID = %q AND NSRID = %q AND XH = %d",
                                      {std::string(kind->Table), row.GetWYID(), StoredNsrIdOf(row), row.GetXH()});
    return Execute(sql, "SaveObject_Delete") ? 0 : -1;
}

int TARU_YHBA_DYBAItemManager::SummaryDeclareInfo(const std::string& wyid) {
    KV_TRACE("TARU_YHBA_DYBAItemManager.SummaryDeclareInfo");
    try {
        const std::string count = "SELECT COUNT(*) AS NSRC, COUNT(DISTINCT NSRID) AS NSRS FROM(" +
                                  OverDetailTables(FKind, "SELECT NSRID FROM %s WHERE WYID = %q", wyid, " UNION ALL ") +
                                  ")";
        const auto failed = [&](const std::string& sql, const std::string& reason) {
            LogError(std::string(GetClassProps().ClassName) + ".SummaryDeclareInfo Execute SQL ERROR: " + sql + " " + reason);
            FLastError->SetError(1, "数据库执行失败。");
            return -1;
        };
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(count)) return failed(count, query->GetLastError());
        if (query->Eof()) return -1;
        const int nsrs = query->GetFields()->FieldByName("NSRS")->AsInteger();
        const int nsrc = query->GetFields()->FieldByName("NSRC")->AsInteger();
        query->Close();
        const std::string update = FormatSQL("UPDATE %s SET NSRS = %d, NSRC = %d WHERE WYID = %q",
                                             {std::string(FKind.HeadTable), nsrs, nsrc, wyid});
        IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
        if (!command->ExecuteSQL(update)) return failed(update, command->GetLastError());
        return 0;
    } catch (const std::exception& e) {
        return Failed("SummaryDeclareInfo", e);
    }
}

}  // namespace kv
