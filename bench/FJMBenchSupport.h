// What the FJM benchmarks share: the pension manager of an agent with as many
// non-residents (NSRID "F" and 31 digits, passport "E" and 8 digits) in the
// staff register, income month 202103; a month's income rows in both income
// tables; the floor of the relief schedule's start (its four statements).
#pragma once

#include <cstdio>
#include <string>

#include "YKYJBenchSupport.h"
#include "f_ARU_FJM_MgrIntf.h"

namespace kv::bench {

inline IPtr<IARU_FJM_TaxItemManager> PensionManagerWithStaff(int32_t agent, int persons) {
    test::TTestInstallation& i = Installation();
    i.Hub()->GetKjywrInfo()->SetKJYWRID(agent);
    GetGlobalSystemBusinessInfo()->SetSDYF("202103");
    GetGlobalSystemBusinessInfo()->SetKJYF("202103");
    i.Exec(Series(persons) +
           Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT) SELECT %d, "
                  "printf('F%%031d', i), '208', printf('E%%08d', i), 'Person ' || i, '840', 10, 0 FROM s",
                  {agent}));
    LoadStaff();
    IPtr<IARU_FJM_TaxItemManager> m(ARU_FJM_TaxItemManagerSSDYXSYYLJ());
    m->Init();
    return m;
}

// A labour row and a non-labour row of the month 202103 for each of the
// agent's persons, 1000 to 5999 each, 20 percent; the rows' keys begin with
// their table's name and idTag (a second agent's rows need a tag of their own).
inline void StoreFjmIncomeRows(int32_t agent, int persons, const std::string& idTag = "") {
    for (const char* table : {"ARU_FJM_LDSDB", "ARU_FJM_FLDSDB"})
        Installation().Exec(Series(persons) +
                            Format("INSERT INTO %s (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSSDE, YNSE, YBTSE, "
                                   "JMSE) SELECT %d, '%s' || i, printf('F%%031d', i), '202103', '0402', '202103', 1000 + "
                                   "i %% 5000, 20, 800, 160, 160, 0 FROM s",
                                   {std::string(table), agent, std::string(table) + idTag}));
}

// The floor of the relief schedule's start: the four statements the start
// runs over the month 202103 (the reduction sums, the stored lines, the
// income rows with a treaty reduction and the stored treaty lines), read on
// the raw engine, every column's text into plain rows; says so when they did
// not give the rows expected.
inline double ReliefStartFloor(TRawDB& raw, int32_t agent, size_t expectedRows) {
    const std::string sums = FormatSQL(
        "SELECT NSRID, SDYF, SDXM, sum(JMSE)*1.00 as JMSE FROM ARU_FJM_LDSDB  WHERE KJYWRID = %d AND SDYF = %q AND "
        "JMSE <> 0 GROUP BY NSRID, SDXM  UNION ALL SELECT NSRID, SDYF, SDXM, sum(JMSE)*1.00 as JMSE FROM "
        "ARU_FJM_FLDSDB  WHERE KJYWRID = %d AND SDYF = %q AND JMSE <> 0 GROUP BY NSRID, SDXM",
        {agent, "202103", agent, "202103"});
    const std::string lines =
        FormatSQL(" SELECT * FROM ARU_FJM_JMMXB WHERE KJYWRID = %d AND SDYF = %q AND JMFS = %d", {agent, "202103", 0});
    const std::string treatyRows = FormatSQL(
        "SELECT NSRID, SDYF, SDXM, SRE, XDJM, '' FLDBID FROM ARU_FJM_LDSDB  WHERE KJYWRID = %d AND SDYF = %q AND XDJM <> "
        "0  UNION ALL SELECT NSRID, SDYF, SDXM, SRE, XDJM, WYID FLDBID FROM ARU_FJM_FLDSDB  WHERE KJYWRID = %d AND SDYF = "
        "%q AND XDJM <> 0 ",
        {agent, "202103", agent, "202103"});
    const std::string treaties = FormatSQL(" SELECT * FROM ARU_FJM_SSXDSXB WHERE KJYWRID = %d AND SDYF = %q", {agent, "202103"});
    size_t rows = 0;
    const double seconds = Seconds([&] {
        rows = ReadRowTexts(raw, sums) + ReadRowTexts(raw, lines) + ReadRowTexts(raw, treatyRows) +
               ReadRowTexts(raw, treaties);
    });
    if (rows != expectedRows) std::fprintf(stderr, "the floor read %zu rows: %s\n", rows, raw.Error().c_str());
    return seconds;
}

// The month's totals a save of income rows stores after its rows (persons,
// rows and the sums of its declaration) read once by one aggregate
// statement on the raw engine, the persons along the month's index; false
// when it fails.
inline bool MonthTotalsRead(TRawDB& raw, const std::string& table, const std::string& where) {
    const std::string rows = " FROM " + table + " WHERE " + where;
    TRawDB::TStatement st = raw.Prepare(
        "SELECT (SELECT count(NSRID) FROM (SELECT DISTINCT NSRID" + rows +
        ")), count(*), sum(SRE), sum(YINGKJSE), sum(YKJSE), sum(MSSD), sum(YNSE), sum(YBTSE)" + rows);
    if (!st) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(*st)) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(*st, 0));
    return rc == SQLITE_DONE;
}

}  // namespace kv::bench
