// What the YKYJ benchmarks share: one scratch installation for the run,
// its database on the raw engine for the floors, an agent of a given size
// with its staff and March 2021 wage rows written by SQL, and the
// process's peak memory, whole or since a reset.
#pragma once

#include <malloc.h>
#include <sys/resource.h>

#include <fstream>
#include <memory>
#include <string>

#include "FloorSupport.h"
#include "TestInstallation.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::bench {

inline test::TTestInstallation& Installation() {
    static auto* install = [] {
        auto* i = new test::TTestInstallation({}, "STARTTYPE=1;SDYF=202103");
        RemoveAtExit(i->Root());
        i->InitHub();
        return i;
    }();
    return *install;
}

// The installation's own database on the raw engine, with the layer's key
// and settings: what the floors read and write.
inline std::unique_ptr<TRawDB> RawDatabase() { return RawConnection(*Installation().DB()); }

// The rows 1..n of a statement that selects FROM s.
inline std::string Series(int n) {
    return Format("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %d) ", {n});
}

// The agent made current, with its staff of persons written on first use;
// false when they were there.
inline bool UseAgentWithStaff(int agent, int persons) {
    test::TTestInstallation& i = Installation();
    i.Hub()->GetKjywrInfo()->SetKJYWRID(agent);
    i.Hub()->GetKjywrInfo()->SetKJYWRBM(Format("AGENT%d", {agent}));
    GetGlobalSystemBusinessInfo()->SetSDYF("202103");
    GetGlobalSystemBusinessInfo()->SetKJYF("202103");
    if (i.Count("ARU_NSRJCXXZB", Format("KJYWRID = %d", {agent})) != 0) return false;
    i.Exec(Series(persons) + Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, GH, XM, GJ, RZSGLX, "
                                    "RZSGRQ, NSRZT, SBZT, SFKCJCFY) SELECT %d, printf('N%%031d', i), '201', "
                                    "printf('1101051980%%08d', i), printf('%%06d', i), '张' || char(19968 + i %% 20000), "
                                    "'156', 10, '2018-01-01', 0, 2, 1 FROM s",
                                    {agent}));
    return true;
}

// The agent whose id is the number of its persons, made current; its staff
// and March's wage rows (6,000 to 105,000 a month, so every bracket is
// reached) are written on first use.
inline void UseAgentOfSize(int persons) {
    test::TTestInstallation& i = Installation();
    if (!UseAgentWithStaff(persons, persons)) return;
    i.Exec(Series(persons) + Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, "
                                    "BQZXKCHJ, ZNJYZC, BQZXFJKCHJ, ZXFJKCHJLJ, GXBZ, WYID) SELECT %d, "
                                    "printf('N%%031d', i), '2021-03-01', '2021-03-31', '202103', '0101', '202103', "
                                    "6000 + (i %% 100) * 1000 + 0.37, 1200.55, 2000, 2000, 6000, 1, "
                                    "printf('%%08X-0000-4000-8000-%%012X', i, i) FROM s",
                                    {persons}));
}

// The agent's calculated March: a wage split result of every person beside
// the wage rows, written once.
inline void CalculatedWages(int persons) {
    UseAgentOfSize(persons);
    test::TTestInstallation& i = Installation();
    if (i.Count("ARU_YKYJ_GZXJFCB", Format("KJYWRID = %d", {persons})) != 0) return;
    i.Exec(Format("UPDATE ARU_YKYJ_GZXJB SET JCFY = 5000, GXBZ = 0 WHERE KJYWRID = %d", {persons}));
    i.Exec(Series(persons) +
           Format("INSERT INTO ARU_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, JCFY, ZXKC, YNSSDE, SL, "
                  "SSKCS, YNSE, YINGKJSE, YKJSE, YBTSE) SELECT %d, '202103', printf('N%%031d', i), '0101', "
                  "3 * (6000 + (i %% 100) * 1000), 0, 15000, 3601.65, 3000 + i %% 100 * 10, 3, 0, 90.25, 90.25, "
                  "0, 90.25 FROM s",
                  {persons}));
}

// The month's wage rows with their persons, the 40 columns of the
// declaration form and of the hall's layout, in the register's order.
inline std::string WageRowsOfTheForm(int persons) {
    return Format(
        "SELECT n.XM, n.ZZLX, n.ZZHM, n.GJ, g.NSRID, g.SDXM, g.SRE, g.MSSD, g.JBYLAOBXF, g.JBYLBXF, g.SYBXF, g.ZFGJJ, "
        "g.BQZXKCHJ, g.ZNJYZC, g.DBYLZC, g.JXJYZC, g.SYLRZC, g.ZFDKLXZC, g.ZFZJZC, g.YYZHZC, g.BQZXFJKCHJ, g.NJ, "
        "g.SYJKBX, g.SYYLBX, g.JCFY, g.QT, g.QTJE, g.BQQTKCHJ, g.KCJJCHJ, g.JMSE, g.YKJSE, g.ZNJYZCLJ, g.DBYLZCLJ, "
        "g.JXJYZCLJ, g.SYLRZCLJ, g.ZFDKLXZCLJ, g.ZFZJZCLJ, g.YYZHZCLJ, g.ZXFJKCHJLJ, g.ZYKCDJZE FROM ARU_YKYJ_GZXJB g "
        "JOIN ARU_NSRJCXXZB n ON n.KJYWRID = g.KJYWRID AND n.NSRID = g.NSRID WHERE g.KJYWRID = %d AND g.SDYF = "
        "'202103' ORDER BY n.rowid",
        {persons});
}

inline void LoadStaff() {
    GetTaxNsrManager()->ReSet();
    GetTaxNsrManager()->Init(nullptr, nullptr);
}

inline double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// Starts a new peak of the process's resident memory.
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A figure of /proc/self/status ("VmHWM:", "VmRSS:"), in megabytes.
inline double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return StrToInt64Def(Trim(line.substr(key.size(), line.size() - key.size() - 3)), 0) / 1024.0;
    return 0;
}

// The peak since the last reset, in megabytes.
inline double PeakSinceReset() { return StatusMegabytes("VmHWM:"); }
// What is resident now: the start of a peak after ResetPeak.
inline double ResidentMegabytes() { return StatusMegabytes("VmRSS:"); }

// One measurement's memory: the resident peak from its start, and how far
// that rose above what was resident then (the installation's own).
struct TPeakMeter {
    double Resident = 0;
    TPeakMeter() {
        ResetPeak();
        Resident = ResidentMegabytes();
    }
    double Peak() const { return PeakSinceReset(); }
    double Grown() const { return Peak() > Resident ? Peak() - Resident : 0; }
};

// The bytes the heap holds in its chunks now, its own mappings included.
inline size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The megabytes the work raised the resident peak by, from a heap whose
// free pages were first given back, so that what an earlier measurement
// freed neither hides nor swells this one.
template <class F>
double GrownMegabytes(F&& work) {
    malloc_trim(0);
    const TPeakMeter meter;
    work();
    return meter.Grown();
}

// A memory figure beside its floor on the benchmark's line: job_MB,
// floor_MB and mem_ratio.
inline void ReportMemoryAgainstFloor(benchmark::State& state, double job, double floor) {
    state.counters["job_MB"] = job;
    state.counters["floor_MB"] = floor;
    state.counters["mem_ratio"] = floor > 0 ? job / floor : 0;
}

}  // namespace kv::bench
