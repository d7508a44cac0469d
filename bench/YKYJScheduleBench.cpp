// The tax-reduction schedule of a month of 100,000 wage rows, 10,000 of
// them with a reduction amount and a stored line (a tenth of those lines
// short of the amount): building the summaries and the filing gate's
// report, seconds and peak memory. And the health insurance schedule of
// 20,000 persons with SYJKBX whose policies stand two months back: the
// month's load with the carry-over, which checks and stores every policy.
// Each round by round beside its floor: the start's two reads into plain
// rows on the raw engine; the summaries (held as plain data, as the start
// left them) checked against their lines and the short ones written with
// fwrite; the month's insured persons and their latest policies read and
// the carried ones inserted again by one prepared INSERT in one transaction.
#include <benchmark/benchmark.h>

#include "BesideFloor.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_YKYJ_JMXXMgrImpl.h"
#include "f_ARU_YKYJ_SYJKBXMgrImpl.h"
#include "f_CodeDictIntf.h"

#include <iconv.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unordered_map>

namespace {

using namespace kv;

void Prepare(int persons) {
    bench::UseAgentOfSize(persons);
    test::TTestInstallation& i = bench::Installation();
    if (i.Count("ARU_YKYJ_JMMXB", Format("KJYWRID = %d", {persons})) == 0) {
        i.Exec(Format("UPDATE ARU_NSRJCXXZB SET SBFS = 1 WHERE KJYWRID = %d", {persons}));
        i.Exec(Format("UPDATE ARU_YKYJ_GZXJB SET JMSE = 10 WHERE KJYWRID = %d AND CAST(substr(NSRID, 2) AS INTEGER) "
                      "%% 10 = 0",
                      {persons}));
        i.Exec(Format("INSERT INTO ARU_YKYJ_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) SELECT "
                      "KJYWRID, NSRID, SDYF, SDXM, 'SXA031900042', '0005012710', CASE WHEN CAST(substr(NSRID, 2) AS "
                      "INTEGER) %% 100 = 0 THEN 9 ELSE 10 END, 0, 0 FROM ARU_YKYJ_GZXJB WHERE KJYWRID = %d AND JMSE <> 0",
                      {persons}));
    }
    bench::LoadStaff();
}

std::string ReductionSums(int persons) {
    return Format("SELECT NSRID, SDYF, SDXM, sum(JMSE) FROM ARU_YKYJ_GZXJB WHERE KJYWRID = %d AND SDYF = '202103' AND "
                  "JMSE <> 0 GROUP BY NSRID, SDXM",
                  {persons});
}

std::string ReductionLines(int persons) {
    return Format("SELECT * FROM ARU_YKYJ_JMMXB WHERE KJYWRID = %d AND SDYF = '202103'", {persons});
}

void BM_Init(benchmark::State& state) {
    const int persons = int(state.range(0));
    Prepare(persons);
    IPtr<TARU_YKYJ_JMXXManager> m = New<TARU_YKYJ_JMXXManager>();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    bench::TimeBesideFloor(
        state,
        [&]() -> std::string {
            if (m->Init("202103") != 0) return m->GetLastError()->GetErrorMsg();
            if (m->GetJSSummarys()->GetCount() != persons / 10) return "a summary is missing";
            return {};
        },
        [&] {
            benchmark::DoNotOptimize(bench::ReadRowTexts(*raw, ReductionSums(persons)) +
                                     bench::ReadRowTexts(*raw, ReductionLines(persons)));
        });
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_Init)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// The check's floor over the summaries as plain data (read before the
// rounds: the job checks the summaries its start left in memory): each
// summary's lines added up against its amount, a line of the report made
// for each short one (its person's document type, number and name, its
// item), the report written in the 8-bit code page with fwrite.
struct TPlainReduction {
    int64_t Amount = 0;
    std::vector<int64_t> Lines;
    std::string DocumentType, Zzhm, Xm, Item;
};

std::vector<TPlainReduction> PlainReductions(bench::TRawDB& raw, int persons) {
    std::vector<TPlainReduction> summaries;
    std::unordered_map<std::string, size_t> byKey;
    const auto text = [](sqlite3_stmt* st, int c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    const auto amount = [](sqlite3_stmt* st, int c) { return std::llround(sqlite3_column_double(st, c) * 10000); };
    bench::TRawDB::TStatement sums = raw.Prepare(
        Format("SELECT g.NSRID || '/' || g.SDXM, sum(g.JMSE), n.ZZLX, n.ZZHM, n.XM, g.SDXM FROM ARU_YKYJ_GZXJB g JOIN "
               "ARU_NSRJCXXZB n ON n.KJYWRID = g.KJYWRID AND n.NSRID = g.NSRID WHERE g.KJYWRID = %d AND g.SDYF = "
               "'202103' AND g.JMSE <> 0 GROUP BY g.NSRID, g.SDXM",
               {persons}));
    while (sums && sqlite3_step(*sums) == SQLITE_ROW) {
        byKey[text(*sums, 0)] = summaries.size();
        summaries.push_back({amount(*sums, 1), {}, GetZZLXCodeDict()->GetNameByCode(text(*sums, 2)).Text(),
                             text(*sums, 3), text(*sums, 4), GetSDXMCodeDict()->GetNameByCode(text(*sums, 5)).Text()});
    }
    bench::TRawDB::TStatement lines = raw.Prepare(Format(
        "SELECT NSRID || '/' || SDXM, JMJE FROM ARU_YKYJ_JMMXB WHERE KJYWRID = %d AND SDYF = '202103'", {persons}));
    while (lines && sqlite3_step(*lines) == SQLITE_ROW)
        if (auto it = byKey.find(text(*lines, 0)); it != byKey.end())
            summaries[it->second].Lines.push_back(amount(*lines, 1));
    return summaries;
}

// The floor's check; the number of short summaries.
size_t PlainCanDeclare(const std::vector<TPlainReduction>& summaries, const std::string& file) {
    std::string report = "减免信息数据校验失败，详细错误信息如下：";
    size_t short_ = 0;
    for (const TPlainReduction& s : summaries) {
        int64_t total = 0;
        for (int64_t line : s.Lines) total += line;
        if (!s.Lines.empty() && total == s.Amount) continue;
        report += "\r\n证件类型[" + s.DocumentType + "] 证件号码[" + s.Zzhm + "] 姓名[" + s.Xm + "] 原因：[" + s.Item +
                  (s.Lines.empty() ? "]所得项目的减免附表未填写。" : "]所得项目的减免税额和减免附表中的减免税额不一致。");
        ++short_;
    }
    std::string gbk(report.size(), '\0');
    iconv_t cd = iconv_open("GBK", "UTF-8");
    char* in = report.data();
    char* out = gbk.data();
    size_t inLeft = report.size(), outLeft = gbk.size();
    iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    gbk.resize(gbk.size() - outLeft);
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(gbk.data(), 1, gbk.size(), f);
        std::fclose(f);
    }
    return short_;
}

void BM_CanDeclare(benchmark::State& state) {
    const int persons = int(state.range(0));
    Prepare(persons);
    IPtr<TARU_YKYJ_JMXXManager> m = New<TARU_YKYJ_JMXXManager>();
    if (m->Init("202103") != 0) return state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    const std::vector<TPlainReduction> plain = PlainReductions(*raw, persons);
    if (plain.size() != size_t(m->GetJSSummarys()->GetCount())) return state.SkipWithError("the plain summaries differ");
    const std::string report = (std::filesystem::temp_directory_path() / "kv-floor-reduction-report.txt").string();
    size_t shortOnes = 0;
    const auto removeJobsReport = [&] {
        if (m->GetLastError()->GetErrorCode() == 2) std::filesystem::remove(m->GetLastError()->GetErrorMsg());
    };
    bench::TimeBesideFloor(
        state,
        [&]() -> std::string {
            // A tenth of the lines fall short: the answer is the report file.
            if (m->GetCanDeclare() || m->GetLastError()->GetErrorCode() != 2) return "no report";
            return {};
        },
        [&] { shortOnes = PlainCanDeclare(plain, report); }, removeJobsReport);
    removeJobsReport();
    std::filesystem::remove(report);
    if (shortOnes != plain.size() / 10) state.SkipWithError("the floor missed short summaries");
    state.counters["short"] = double(shortOnes);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_CanDeclare)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The list save of the month's 10,000 summaries, each person's lines
// replaced; beside the floor of the same lines deleted and inserted again by
// one prepared statement each, in a transaction each.
void BM_SaveObjects(benchmark::State& state) {
    const int persons = int(state.range(0));
    Prepare(persons);
    IPtr<TARU_YKYJ_JMXXManager> m = New<TARU_YKYJ_JMXXManager>();
    if (m->Init("202103") != 0) return state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
    IPtr<IARU_YKYJ_JMSummarys> list = m->GetJSSummarys();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    const std::string month = Format("KJYWRID = %d AND SDYF = '202103'", {persons});
    bench::TStoredRows lines(*raw, "ARU_YKYJ_JMMXB", month);
    if (!lines.ok()) return state.SkipWithError("no stored lines");
    const std::string copies = Format("KJYWRID = %d AND SDYF = 'F202103'", {persons});
    bench::TimeBesideFloor(
        state,
        [&]() -> std::string {
            if (m->SaveObjects(list.get(), "", nullptr) != 0) return m->GetLastError()->GetErrorMsg();
            return {};
        },
        [&] {
            if (lines.InsertCopies({"SDYF"}, "F")) lines.Delete(copies);
        });
    state.counters["persons"] = double(list->GetCount());
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_SaveObjects)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

void PrepareHealth(int persons) {
    bench::UseAgentOfSize(persons);
    test::TTestInstallation& i = bench::Installation();
    if (i.Count("ARU_YKYJ_SYJKBXMXB", Format("KJYWRID = %d AND SDYF = '202101'", {persons})) == 0) {
        i.Exec(Format("UPDATE ARU_NSRJCXXZB SET SBFS = 1 WHERE KJYWRID = %d", {persons}));
        i.Exec(Format("UPDATE ARU_YKYJ_GZXJB SET SYJKBX = 150 WHERE KJYWRID = %d", {persons}));
        i.Exec(Format("INSERT INTO ARU_YKYJ_SYJKBXMXB (KJYWRID, SYSBM, SDYF, NSRID, QSRQ, ZZRQ, BZ, NDBF, YDBF, BQKCJE, "
                      "BDSXRQ, SJLY, LSID) SELECT KJYWRID, '2018' || printf('%%013d', CAST(substr(NSRID, 2) AS INTEGER)) "
                      "|| '1', '202101', NSRID, '2021-01-01', '2021-01-31', '', 2400, 200, 150, '2020-06-01', 0, '' FROM "
                      "ARU_YKYJ_GZXJB WHERE KJYWRID = %d AND SDYF = '202103'",
                      {persons}));
    }
    // Every run carries the policies anew.
    i.Exec(Format("DELETE FROM ARU_YKYJ_SYJKBXMXB WHERE KJYWRID = %d AND SDYF = '202103'", {persons}));
    bench::LoadStaff();
}

// The month's insurance amounts of each person over the five income tables.
std::string HealthIncome(int persons) {
    std::string sql = "SELECT NSRID, SUM(SYJKBX) FROM (";
    const char* tables[] = {"ARU_YKYJ_FGZXJB", "ARU_YKYJ_GZXJB", "ARU_YKYJ_QNJMXB", "ARU_YKYJ_JCLDHTYCXBCB",
                            "ARU_YKYJ_NJLQMXB"};
    for (const char* t : tables)
        sql += Format("%sSELECT NSRID, SYJKBX FROM %s WHERE KJYWRID = %d AND SDYF = '202103' AND SYJKBX <> 0",
                      {t == tables[0] ? "" : " UNION ALL ", t, persons});
    return sql + ") GROUP BY NSRID";
}

// Each person's policies of the latest month before March within the last year.
std::string LatestPolicies(int persons) {
    return Format("SELECT t.* FROM ARU_YKYJ_SYJKBXMXB t JOIN (SELECT NSRID, MAX(SDYF) AS SDYF FROM ARU_YKYJ_SYJKBXMXB "
                  "WHERE KJYWRID = %d AND SDYF < '202103' AND SDYF > '202003' GROUP BY NSRID) m ON t.NSRID = m.NSRID "
                  "AND t.SDYF = m.SDYF WHERE t.KJYWRID = %d",
                  {persons, persons});
}

void BM_HealthInitWithCarryOver(benchmark::State& state) {
    const int persons = int(state.range(0));
    PrepareHealth(persons);
    for (const char* rule : {"pjgzxxGz", "gjjxxGz", "jcfyxxGz", "syjkbxxxGz"})
        bench::Installation().Exec(FormatSQL(
            "INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES (%q, %d, '{}', '2020-01-01')",
            {rule, persons}));
    GetZHCSCodeDict()->UpdateDict(0);
    const std::string carried = Format("KJYWRID = %d AND SDYF = '202103'", {persons});
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    bench::TRounds rounds;
    for (auto _ : state) {
        raw->Exec("DELETE FROM ARU_YKYJ_SYJKBXMXB WHERE " + carried);
        IPtr<TARU_YKYJ_SYJKBXManager> m = New<TARU_YKYJ_SYJKBXManager>();
        int result = 0;
        rounds.Job.push_back(bench::Seconds([&] { result = m->Init("202103", 0, true); }));
        if (result != 0) return state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        if (m->GetSummaryItems()->GetNsrCount() != persons) return state.SkipWithError("a policy was not carried");
        // The floor: the month's persons with insurance read from the income
        // tables, each person's latest policies of the last year read, the
        // carried ones inserted again as copies.
        bench::TStoredRows policies(*raw, "ARU_YKYJ_SYJKBXMXB", carried);
        bool ok = false;
        rounds.Floor.push_back(bench::Seconds([&] {
            benchmark::DoNotOptimize(bench::ReadRowTexts(*raw, HealthIncome(persons)));
            benchmark::DoNotOptimize(bench::ReadRowTexts(*raw, LatestPolicies(persons)));
            ok = policies.ok() && policies.InsertCopies({"SDYF"}, "F");
        }));
        policies.Delete(Format("KJYWRID = %d AND SDYF = 'F202103'", {persons}));
        if (!ok) return state.SkipWithError("the floor did not insert the policies");
    }
    rounds.Report(state);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_HealthInitWithCarryOver)->Arg(20000)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
