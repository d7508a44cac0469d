// The migration of last year's deductions into the new deduction year and
// the annual confirmation it answers: only what the agent collected, still
// valid in the new year, of employees who may still claim it and have no
// deductions of the new year yet; all or nothing.
#include "DeductionExchange.h"
#include "PersonManager.h"
#include "f_BaseFuncsIntf.h"

namespace kvhost::deduction {

namespace {

// The persons of the year before who may be migrated into year: employees
// (RZSGLX 10) not left, normal, identity not failed, not frozen, without a
// record of the new year.
std::string Candidates(int agent, int year) {
    return FormatSQL(
        "SELECT Z.NSRID FROM ARU_ZXFJKC_ZRRXXB Z JOIN ARU_NSRJCXXZB N ON N.KJYWRID = Z.KJYWRID AND N.NSRID = Z.NSRID "
        "WHERE Z.KJYWRID = %d AND Z.BSND = %q AND IFNULL(Z.SBBZ, 0) <> 5 AND IFNULL(N.RZSGLX, 0) = 10 AND "
        "IFNULL(N.NSRZT, 0) <> 1 AND IFNULL(N.RZZT, 0) <> 3 AND IFNULL(N.LZRQ, '') IN ('', '0100-01-01') AND "
        "NOT EXISTS (SELECT 1 FROM ARU_ZXFJKC_ZRRXXB Y WHERE Y.KJYWRID = Z.KJYWRID AND Y.BSND = %q AND "
        "Y.NSRID = Z.NSRID)",
        {agent, IntToStr(year - 1), IntToStr(year)});
}

// The agent's rows of a table in year that run to its end: still valid
// in the next.
std::string ValidRows(const char* table, int agent, int year) {
    return FormatSQL(std::string(" FROM ") + table +
                         " R WHERE R.KJYWRID = %d AND R.BSND = %q AND IFNULL(R.SJLY, '1') = '1' AND "
                         "IFNULL(R.CZBZ, 0) <> 2 AND R.KCYXQZ >= %q",
                     {agent, IntToStr(year), IntToStr(year) + "-12-31"});
}

// The end of a copied row's validity: its own when it falls in the new
// year, else the year's end.
std::string NewValidityEnd(const std::string& start, const std::string& end) {
    return FormatSQL("CASE WHEN R.KCYXQZ >= %q AND R.KCYXQZ <= %q THEN R.KCYXQZ ELSE %q END", {start, end, end});
}

std::vector<std::string> Columns(IDBMechanism& db, const char* table) {
    std::vector<std::string> columns;
    IPtr<IDBQuery> query = db.NewQuery();
    if (!query->OpenSQL(std::string("SELECT * FROM ") + table + " LIMIT 0")) return columns;
    for (int i = 0; i < query->GetFields()->Count(); ++i) columns.push_back(query->GetFields()->FieldName(i));
    return columns;
}

// "INSERT INTO table (columns) SELECT values FROM ..." with the columns of
// replaced given their new value expressions.
std::string CopyStatement(IDBMechanism& db, const char* table, const std::map<std::string, std::string>& replaced,
                          const std::string& from) {
    std::string names, values;
    for (const std::string& c : Columns(db, table)) {
        const auto r = replaced.find(UpperCase(c));
        names += (names.empty() ? "" : ", ") + c;
        values += (values.empty() ? "" : ", ") + (r == replaced.end() ? "R." + c : r->second);
    }
    return std::string("INSERT INTO ") + table + " (" + names + ") SELECT " + values + from;
}

// The persons a migration into year would take: candidates with a row
// still valid, of the chosen ones when chosen is not empty.
std::string Migratable(int agent, int year, const std::vector<std::string>& chosen = {}) {
    std::string unions, among;
    for (TKind kind : AllKinds())
        if (!KindCode(kind).empty())
            unions += (unions.empty() ? "" : " UNION ") + std::string("SELECT R.NSRID") +
                      ValidRows(KindDef(kind).RowTable, agent, year - 1);
    for (const std::string& nsrid : chosen) among += (among.empty() ? "" : ", ") + QuotedSQL(nsrid);
    return "SELECT V.NSRID FROM (" + unions + ") V WHERE V.NSRID IN (" + Candidates(agent, year) + ")" +
           (chosen.empty() ? std::string() : " AND V.NSRID IN (" + among + ")");
}

int MigratableCount(TDeductionStore& store, int year, std::string& error,
                    const std::vector<std::string>& chosen = {}) {
    IPtr<IDBQuery> query = store.DB().NewQuery();
    if (!query->OpenSQL("SELECT COUNT(*) FROM (" + Migratable(store.Agent(), year, chosen) + ")")) {
        error = "查询上年专项附加扣除信息出错：" + query->GetLastError();
        return -1;
    }
    return query->GetFields()->GetField(0)->AsInteger();
}

// The persons of the running migration, fixed before anything is copied.
constexpr const char* kMigratingTable = "temp.ZXFJKC_QRRY";

}  // namespace

int TPersonManager::MigrateLastYear(const std::string& params, IProgressView* progress) {
    return Guarded("TPersonManager.MigrateLastYear", [&] {
        const std::string yearText = DeductionYear(params);
        const int year = StrToIntDef(yearText, 0);
        if (year < 2020 || yearText.size() != 4) return Fail("扣除年度不正确：" + yearText);
        // "NSRIDS=<id>,<id>" names the persons; without it every person may come.
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const bool listed = funcs && !funcs->GetParamValue(params, "NSRIDS").empty();
        std::vector<std::string> chosen;
        if (listed)
            for (const std::string& nsrid : SplitString(funcs->GetParamValue(params, "NSRIDS"), ','))
                if (!Trim(nsrid).empty()) chosen.push_back(Trim(nsrid));
        if (listed && chosen.empty()) return Fail("请选择需要迁入的人员。");
        TDeductionStore store;
        std::string error;
        const int count = MigratableCount(store, year, error, chosen);
        if (count < 0) return Fail(error, 2002007);
        if (count == 0) {
            error_->SetError(0, "没有可迁入的上年专项附加扣除信息。");
            return 0;
        }
        const std::string start = yearText + "-01-01", end = yearText + "-12-31", now = NowText();
        const std::string persons = std::string(" AND R.NSRID IN (SELECT NSRID FROM ") + kMigratingTable + ")";
        const std::string lastYear = IntToStr(year - 1);
        const auto lastYears = [&](const char* table) {
            return FormatSQL(std::string(" FROM ") + table + " R WHERE R.KJYWRID = %d AND R.BSND = %q",
                             {store.Agent(), lastYear}) +
                   persons;
        };
        std::vector<std::string> statements = {
            std::string("DELETE FROM ") + kMigratingTable,
            std::string("INSERT INTO ") + kMigratingTable + " (NSRID) " + Migratable(store.Agent(), year, chosen),
            FormatSQL("INSERT INTO ARU_ZXFJKC_ZRRXXB (KJYWRID, BSND, NSRID, SBBZ, GXSJ, FKXX) SELECT %d, %q, NSRID, 0, "
                      "%q, '' FROM ",
                      {store.Agent(), yearText, now}) +
                kMigratingTable};
        for (TKind kind : AllKinds()) {
            if (KindCode(kind).empty()) continue;
            const TKindDef& def = KindDef(kind);
            statements.push_back(CopyStatement(
                store.DB(), def.RowTable,
                {{"BSND", QuotedSQL(yearText)}, {"MXID", "R.MXID || '-' || " + QuotedSQL(yearText)},
                 {"KCYXQQ", QuotedSQL(start)}, {"KCYXQZ", NewValidityEnd(start, end)},
                 {"SBXH", "''"}, {"ZTXX", "''"}, {"CZBZ", "0"}, {"GXSJ", QuotedSQL(now)}},
                ValidRows(def.RowTable, store.Agent(), year - 1) + persons));
            // The head only where rows of the kind came along.
            statements.push_back(CopyStatement(
                store.DB(), def.MainTable,
                {{"BSND", QuotedSQL(yearText)}, {"SBBZ", "0"}, {"SJLY", "'1'"}, {"GXSJ", QuotedSQL(now)}},
                lastYears(def.MainTable) +
                    FormatSQL(std::string(" AND EXISTS (SELECT 1 FROM ") + def.RowTable +
                                  " M WHERE M.KJYWRID = R.KJYWRID AND M.BSND = %q AND M.NSRID = R.NSRID)",
                              {yearText})));
        }
        // The family of a migrated person comes along, the agent's members only.
        statements.push_back(
            CopyStatement(store.DB(), "ARU_ZXFJKC_JTXXB", {{"BSND", QuotedSQL(yearText)}}, lastYears("ARU_ZXFJKC_JTXXB")));
        statements.push_back(CopyStatement(store.DB(), "ARU_ZXFJKC_JTCYB", {{"BSND", QuotedSQL(yearText)}},
                                           lastYears("ARU_ZXFJKC_JTCYB") + " AND IFNULL(R.SJLY, '1') = '1'"));
        IPtr<IDBCommand> scratch = store.DB().NewCommand();
        if (!scratch->ExecuteSQL(std::string("CREATE TABLE IF NOT EXISTS ") + kMigratingTable +
                                 " (NSRID TEXT PRIMARY KEY)"))
            return Fail("迁入上年专项附加扣除信息出错：" + scratch->GetLastError(), 1000002);
        std::string failure;
        const bool done = store.Transaction(
            [&](std::string& e) {
                for (size_t i = 0; i < statements.size(); ++i) {
                    if (progress) progress->SetPosition(int(i * 100 / statements.size()));
                    IPtr<IDBCommand> command = store.DB().NewCommand();
                    if (!command->ExecuteSQL(statements[i])) {
                        LogSQLError(statements[i], command->GetLastError());
                        e = "迁入上年专项附加扣除信息出错：" + command->GetLastError();
                        return false;
                    }
                }
                return true;
            },
            failure);
        if (!done) return Fail(failure, 1000002);
        error_->SetError(0, Format("成功迁入%d人的上年专项附加扣除信息，请核对后报送。", {count}));
        return 0;
    });
}

int TPersonManager::GetNDQRState() {
    return Guarded("TPersonManager.GetNDQRState", [&] {
        const int year = StrToIntDef(DeductionYear(""), 0);
        if (year < 2020) return 0;
        TDeductionStore store;
        std::string unions;
        for (TKind kind : AllKinds())
            if (!KindCode(kind).empty())
                unions += (unions.empty() ? "" : " UNION ALL ") +
                          FormatSQL(std::string("SELECT 1 FROM ") + KindDef(kind).RowTable +
                                        " WHERE KJYWRID = %d AND BSND = %q AND IFNULL(SJLY, '1') = '1'",
                                    {store.Agent(), IntToStr(year)});
        IPtr<IDBQuery> query = store.DB().NewQuery();
        if (!query->OpenSQL("SELECT EXISTS (" + unions + ")"))
            return Fail("查询专项附加扣除信息出错：" + query->GetLastError(), 2002007);
        if (query->GetFields()->GetField(0)->AsInteger() != 0) return 0;
        std::string error;
        const int count = MigratableCount(store, year, error);
        if (count < 0) return Fail(error, 2002007);
        return count > 0 ? 1 : 0;
    });
}

}  // namespace kvhost::deduction
