// What the store tests of both returns share: an investor's rows in each
// table a return's save touches, stored beforehand and counted after.
#pragma once

#include <initializer_list>
#include <string>

#include "ScjyTestEnv.h"

namespace kv::test {

// The tables of one return: its investor table, the schedules it shares
// with the other return (told apart by BBLB), the donations (by ZBLX) and
// the declaration rows. The filters narrow a count to this return's rows;
// empty counts the rows of both.
struct TReturnTables {
    const char* Investors;
    const char* From;
    const char* To;
    int DonationKind;
    std::string KindFilter;
    std::string DonationFilter;
};

inline constexpr const char* kScheduleTables[] = {"ARU_SCJY_JMSXB", "ARU_SCJY_SYJKBXMXB", "ARU_SCJY_SYYLBXMXB",
                                                  "ARU_SCJY_SSXDSXB"};

struct TStoredRows {
    int investor, reliefs, health, pension, treaty, donations, declarations;
    bool operator==(const TStoredRows&) const = default;
};

inline TStoredRows StoredRowsOf(TTestInstallation& install, const TReturnTables& r, int i) {
    const std::string who = "NSRID='" + InvestorId(i) + "'";
    return {install.Count(r.Investors, who),
            install.Count(kScheduleTables[0], who + r.KindFilter),
            install.Count(kScheduleTables[1], who + r.KindFilter),
            install.Count(kScheduleTables[2], who + r.KindFilter),
            install.Count(kScheduleTables[3], who + r.KindFilter),
            install.Count("ARU_SCJY_JZKCMXB", who + r.DonationFilter),
            install.Count("ARU_SCJY_SBZB", who + r.KindFilter)};
}

// Investor i stored with its return's row, one row in each schedule of
// each report kind given, and one donation.
inline void StoreRows(TTestInstallation& install, const TReturnTables& r, int i, std::initializer_list<int> kinds) {
    install.Exec(Format("INSERT INTO %s (KJYWRID, NSRID, SKSSQQ, SKSSQZ) VALUES (%d, '%s', '%s', '%s')",
                        {r.Investors, kScjyAgent, InvestorId(i), r.From, r.To}));
    for (int bblb : kinds) {
        const std::string key = Format("%d, %d, '%s', '%s', '%s'", {kScjyAgent, bblb, InvestorId(i), r.From, r.To});
        for (const char* table : kScheduleTables)
            install.Exec(std::string("INSERT INTO ") + table + " (KJYWRID, BBLB, NSRID, SKSSQQ, SKSSQZ) VALUES (" + key + ")");
    }
    install.Exec(Format("INSERT INTO ARU_SCJY_JZKCMXB (KJYWRID, ZBLX, NSRID, SKSSQQ, SKSSQZ, XH, KCJE) VALUES "
                        "(%d, %d, '%s', '%s', '%s', 1, 100)",
                        {kScjyAgent, r.DonationKind, InvestorId(i), r.From, r.To}));
}

// Every stored row of the tables but the declaration rows.
inline void ClearStoredRows(TTestInstallation& install, const TReturnTables& r) {
    install.Exec(std::string("DELETE FROM ") + r.Investors);
    for (const char* table : kScheduleTables) install.Exec(std::string("DELETE FROM ") + table);
    install.Exec("DELETE FROM ARU_SCJY_JZKCMXB");
}

}  // namespace kv::test
