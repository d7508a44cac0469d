// The checks beyond the income kinds: persons an amendment added, the
// integrity mark of the wage rows and the persons never submitted.
#include <unordered_set>
#include <vector>

#include "f_ARU_YKYJ_CheckSupport.h"
#include "f_ARU_YKYJ_Check_DeclareData.h"
#include "f_ARU_YKYJ_DeclareExchange.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_RecordMark.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// The tables an amendment must not add persons to; each has its state
// before the amendment in the twin named with "BG" appended.
constexpr const char* kAmendedTables[] = {
    "ARU_YKYJ_GZXJB",         "ARU_YKYJ_FGZXJB",        "ARU_YKYJ_GRGQJLSRMXB", "ARU_YKYJ_JCLDHTYCXBCB",
    "ARU_YKYJ_NJLQMXB",       "ARU_YKYJ_QNJMXB",        "ARU_YKYJ_NTBCMXB",     "ARU_YKYJ_TQTXMXB",
    "ARU_YKYJ_YQFZRSRMXB",    "ARU_YKYJ_DWDJXZGSFMXB",  "ARU_YKYJ_SSDYXSYYLJMXB"};

// The income tables whose persons make up the month, in the order of the
// submission check.
constexpr const char* kSubmittedTables[] = {
    "ARU_YKYJ_FGZXJB",       "ARU_YKYJ_GZXJB",        "ARU_YKYJ_QNJMXB",   "ARU_YKYJ_JCLDHTYCXBCB",
    "ARU_YKYJ_YQFZRSRMXB",   "ARU_YKYJ_DWDJXZGSFMXB", "ARU_YKYJ_TQTXMXB",  "ARU_YKYJ_NJLQMXB",
    "ARU_YKYJ_NTBCMXB",      "ARU_YKYJ_GRGQJLSRMXB",  "ARU_YKYJ_SSDYXSYYLJMXB"};

constexpr const char* kWageTable = "ARU_YKYJ_GZXJB";
// The wage rows whose mark is tested, in the order they were stored.
constexpr int kCheckedWYIDs = 50;

// The first column of every row; false when the query fails.
bool ReadColumn(IDBQuery& query, const std::string& sql, std::vector<std::string>& values) {
    values.clear();
    if (!query.OpenSQL(sql)) return false;
    for (; !query.Eof(); query.Next()) values.push_back(query.GetFields()->GetField(0)->GetAsString());
    query.Close();
    return true;
}

// Moves the position of a pass over count rows after row i, and lets the
// view paint when it changed.
void PassPosition(IProgressView& progress, size_t i, size_t count) {
    const int position = int((i + 1) * 100 / count);
    if (position == progress.GetPosition()) return;
    progress.SetPosition(position);
    progress.ProcessMessages();
}

}  // namespace

// ===== Persons an amendment added ==========================================================

int TYKYJDeclareDataChecker::HasAddTaxItemAfterAmend(IProgressView* progress) {
    KV_TRACE("TYKYJDeclareDataChecker.HasAddTaxItemAfterAmend");
    try {
        return DoHasAddTaxItemAfterAmend(ProgressViewOrDefault(progress).get());
    } catch (const std::exception& e) {
        Failed("HasAddTaxItemAfterAmend", e);
        return -1;
    }
}

int TYKYJDeclareDataChecker::DoHasAddTaxItemAfterAmend(IProgressView* progress) {
    IARU_DeclareInfo* record = FScope.Record.get();
    if (!record || record->GetSBLX() != 1 || record->GetSBBZ() == 2) return 0;
    const int nextDeclared = FScope.Manager->IsDeclaredNextSDYF(record);
    if (nextDeclared < 0) {
        // Not knowing whether the next month is filed is no pass.
        FErrorInfo->Assign(FScope.Manager->GetLastError().get());
        return -1;
    }
    if (nextDeclared != 1) return 0;
    progress->Start("正在校验数据，请稍候...", 100, "进度");
    TProgressEnd end{progress};
    const int offset = 1 + RandomBelow(5);
    const int share = (100 - offset) / int(std::size(kAmendedTables));
    std::string added;
    for (size_t i = 0; i < std::size(kAmendedTables); ++i) {
        const int from = offset + int(i) * share;
        progress->BeginSubRange(from, from + share);
        std::string text;
        const bool read = HasSDXMAddTaxItem(kAmendedTables[i], text, progress, std::string(kAmendedTables[i]) + "BG");
        progress->EndSubRange();
        // A table that cannot be read could hide added persons.
        if (!read) return -1;
        if (!text.empty()) added += text + "\r\n";
    }
    if (added.empty()) return 0;
    FErrorInfo->SetError(1, "本次更正，不允许新增人员，以下为新增人员，请确认：\r\n" + added);
    return 1;
}

bool TYKYJDeclareDataChecker::HasSDXMAddTaxItem(const std::string& table, std::string& text,
                                                IProgressView* progress, const std::string& backupTable) {
    KV_TRACE("TYKYJDeclareDataChecker.HasSDXMAddTaxItem");
    text.clear();
    try {
        return DoHasSDXMAddTaxItem(table, text, progress, backupTable);
    } catch (const std::exception& e) {
        Failed("HasSDXMAddTaxItem", e);
        return false;
    }
}

bool TYKYJDeclareDataChecker::DoHasSDXMAddTaxItem(const std::string& table, std::string& text,
                                                  IProgressView* progress, const std::string& backupTable) {
    IARU_DeclareInfo& record = *FScope.Record;
    std::string sql;
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    const auto failed = [&](IDBQuery& q) {
        return DatabaseFailed("TYKYJDeclareDataChecker.HasSDXMAddTaxItem 执行【%s】失败，原因：%s。", sql,
                              q.GetLastError());
    };
    std::vector<std::string> items, before, now;
    sql = FormatSQL("SELECT DISTINCT SDXM FROM %s WHERE KJYWRID = %d AND SDYF = %q",
                    {table, record.GetKJYWRID(), record.GetSDYF()});
    if (!ReadColumn(*query, sql, items)) return failed(*query);
    if (items.empty()) return true;
    IPtr<IDBQuery> shared = GetGlobalDBQuery();
    const auto persons = [&](const std::string& from, const std::string& sdxm, std::vector<std::string>& out) {
        sql = FormatSQL("SELECT NSRID FROM %s WHERE KJYWRID = %d AND SDYF = %q AND SDXM = %q",
                        {from, record.GetKJYWRID(), record.GetSDYF(), sdxm});
        return ReadColumn(*shared, sql, out);
    };
    TCheckStaff staff;
    std::vector<std::string> entries;
    const int part = 50 / int(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const int at = 2 * int(i) * part;
        progress->BeginSubRange(at, at + part);
        const bool readBefore = persons(backupTable, items[i], before);
        std::unordered_set<std::string> known(before.size() + 1);
        for (size_t r = 0; r < before.size(); ++r) {
            known.insert(before[r]);
            PassPosition(*progress, r, before.size());
        }
        progress->EndSubRange();
        if (!readBefore) return failed(*shared);
        progress->BeginSubRange(at + part, at + 2 * part);
        const bool readNow = persons(table, items[i], now);
        std::string lines;
        for (size_t r = 0; r < now.size(); ++r) {
            // Each added person once, however many rows they have.
            if (known.insert(now[r]).second)
                if (IPtr<INsrItem> n = staff.Find(now[r])) lines += "\r\n" + CheckPersonLine(*n);
            PassPosition(*progress, r, now.size());
        }
        progress->EndSubRange();
        if (!readNow) return failed(*shared);
        if (!lines.empty()) entries.push_back(Format("【%s】", {SDXMName(items[i])}) + lines);
    }
    for (const std::string& e : entries) text += (text.empty() ? "" : "\r\n") + e;
    return true;
}

// ===== Integrity of the wage rows ==========================================================

bool TYKYJDeclareDataChecker::DoCheckWYID() {
    KV_TRACE("TYKYJDeclareDataChecker.DoCheckWYID");
    try {
        // The rows as the wage manager loads them, in the order they were
        // stored; only their identifiers are needed.
        const std::string sql =
            FormatSQL("SELECT WYID FROM %s WHERE KJYWRID = %d AND SDYF = %q ORDER BY rowid LIMIT %d",
                      {kWageTable, CurrentAgentID(), FScope.SDYF, kCheckedWYIDs});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        std::vector<std::string> wyids;
        if (!ReadColumn(*query, sql, wyids))
            return DatabaseFailed("TYKYJDeclareDataChecker.DoCheckWYID 执行SQL【%s】异常，原因：%s。", sql,
                                  query->GetLastError());
        const TWYIDMarkTest mark;
        for (const std::string& wyid : wyids)
            if (!mark.Passes(wyid)) {
                FErrorInfo->SetError(1, "数据非法修改，不能申报！");
                return false;
            }
        return true;
    } catch (const std::exception& e) {
        Failed("DoCheckWYID", e);
        return false;
    }
}

// ===== Persons never submitted =============================================================

bool TYKYJDeclareDataChecker::checkNSRDjxh() {
    KV_TRACE("TYKYJDeclareDataChecker.checkNSRDjxh");
    try {
        const int32_t agent = CurrentAgentID();
        std::string tables;
        for (const char* t : kSubmittedTables)
            tables += (tables.empty() ? "" : " UNION ") +
                      FormatSQL("SELECT NSRID FROM %s WHERE KJYWRID = %d AND SDYF = %q", {t, agent, FScope.SDYF});
        // The submission records the archive number the tax office gives;
        // a person with neither it nor a registration number never passed.
        const std::string sql = FormatSQL(
            "SELECT NSRID FROM ARU_NSRJCXXZB WHERE KJYWRID = %d AND NSRID IN (%s) AND IFNULL(ZRRDJXH, '') = '' AND "
            "IFNULL(ZRRDZDAH, '') = '' LIMIT 1",
            {agent, tables});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            FErrorInfo->SetError(1, kDBOperationFailed);
            LogErrorFmt("checkNSRDjxh 执行SQL【%s】异常，原因：%s。", {sql, query->GetLastError()});
            return false;
        }
        const bool found = !query->Eof();
        query->Close();
        if (!found) return true;
        FErrorInfo->SetError(1, "存在人员信息采集后，从未报送成功过的人员，请从【人员信息采集】菜单进行【报送】和【获取反馈】。");
        return false;
    } catch (const std::exception& e) {
        Failed("checkNSRDjxh", e);
        return false;
    }
}

}  // namespace kv
