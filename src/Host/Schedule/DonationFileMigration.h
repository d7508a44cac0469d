// The donation schedules an earlier version kept in a file of the user data
// ("Schedules/JZKC.json", in clear and outside the database's transactions)
// move into the database once: the whole file or nothing of it. The file is
// removed once its rows are committed (with the caller's transaction when
// one is open); a damaged file is set aside beside it, nothing of it
// imported, and the user told: at start by a warning, else by the failure
// of the operation that found it. An interrupted write of the old version
// ("JZKC.json.part") was never the schedule and goes with it.
#pragma once

#include <filesystem>
#include <string>

#include "HostApi.h"
#include "f_DBIntf.h"

namespace kvhost {

struct TDonationFileOutcome {
    bool Found = false;     // a file was there to move
    bool Moved = false;     // its rows are written (committed, or with the open transaction)
    bool Failed = false;    // the database refused them: the file stays for the next start
    std::string KeptAs;     // a damaged file's new name
    std::string Message;    // what the user is told; empty when nothing was there
};

// The file of the current sub-application's user data.
std::filesystem::path DonationFile();

TDonationFileOutcome MoveDonationFile(kv::IDBMechanism& db, const std::filesystem::path& file);

// At start, once the hub's database is open: the current installation's
// file into that database; a damaged or refused file is also shown as a
// warning.
KVHOST_API TDonationFileOutcome MoveDonationFileIntoDatabase();

}  // namespace kvhost
