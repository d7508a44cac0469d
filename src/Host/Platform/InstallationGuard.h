// What the host makes sure of before the modules touch an installation:
// one client at a time on it (an exclusive lock on a file of the
// installation, which names the process holding it), its own temporary
// folder emptied of what a killed run left there, and a database that was
// there before still there.
#pragma once

#include <string>

#include "HostApi.h"

namespace kvhost {

// Takes the lock of the installation in folder (made when missing) for
// the life of the process (again: true), before anything is written
// there. False with the reason when another process holds it or it cannot
// be taken.
KVHOST_API bool LockInstallation(const std::string& folder, std::string& error);
// Gives the lock back (for tests; the process's end does it too).
KVHOST_API void UnlockInstallation();
// The process that holds the lock of the installation in folder: its id
// (the holder writes it into the lock file, and holds that file open), 0
// when none holds it, -1 when a process holds it that cannot be told.
KVHOST_API int InstallationLockHolder(const std::string& folder);

// The installation's folder of temporary files ("temp/", owner-only),
// made when missing; empty while the host has no installation.
KVHOST_API std::string InstallationTempFolder();
// Empties it: what is there was left by a run that ended before it could
// remove its files. Call it only while holding the lock.
KVHOST_API void ClearInstallationTemp();

// The main database of the current installation, as its configuration
// names it.
KVHOST_API std::string InstallationDatabaseFile();
// False with the reason when the installation had a database and it is
// gone or empty now (opening it would make a new, empty one and the
// months kept there would be entered and filed again). A database that is
// there is remembered for the next start.
KVHOST_API bool CheckInstallationDatabase(std::string& error);

}  // namespace kvhost
