// The donation schedules of the monthly returns in the local database
// (ARU_JZKCMXB): one row per donation of an agent's return kind, income
// month and person, in the order of the month's schedule. Every write goes
// through the hub's connection, so inside a caller's transaction it commits
// or rolls back with the caller's own rows. Values are bound, never written
// into the statements, so a failed statement logs no personal data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "f_ARU_ScheduleIntf.h"
#include "f_DBIntf.h"

namespace kvhost {

struct TDonationMonth {
    int32_t Agent = 0;
    int Kind = 0;
    std::string Month;  // "yyyymm"
};

// One stored donation: its person and its place in the month's schedule.
struct TStoredDonation {
    std::string NSRID;
    int XH = 0;
    kv::IPtr<kv::IARU_ZYKCDJZZCItem> Item;
};

// Every failure raises kv::Exception with the text the user reads; the
// statement and the engine's reason go to the log.
class TDonationStore {
public:
    explicit TDonationStore(kv::IDBMechanism& db) : db_(db) {}

    // The month's donations in the schedule's order; a person's follow one
    // another.
    std::vector<TStoredDonation> ReadMonth(const TDonationMonth& month);
    // The person's donations of the month become these (none: removed),
    // placed at the end of the month's schedule.
    void ReplacePerson(const TDonationMonth& month, const std::string& nsrid,
                       const std::vector<kv::IPtr<kv::IARU_ZYKCDJZZCItem>>& donations);
    void DeletePerson(const TDonationMonth& month, const std::string& nsrid);
    void DeleteDonation(const TDonationMonth& month, int xh);

private:
    kv::IDBCommand& Prepared(kv::IPtr<kv::IDBCommand>& command, const char* sql);
    static void BindMonth(kv::IDBParamList& params, const TDonationMonth& month);
    void Execute(kv::IDBCommand& command, const char* sql);
    int NextPlace(const TDonationMonth& month);

    kv::IDBMechanism& db_;
    kv::IPtr<kv::IDBCommand> insert_, deletePerson_, deleteDonation_;
};

}  // namespace kvhost
