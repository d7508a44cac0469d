// The one-time repairs of the local database when the shell starts: each
// reads its done flag in USERPZB (agent -1), does nothing when it is "1",
// and otherwise does its work and writes the flag in one transaction, so a
// failed repair leaves nothing and runs again at the next start. None of
// them raises or stops the start-up.
#pragma once

#include <string>

namespace kv::appmain {

// The date's "yyyy-mm-dd" when it lies between 1900-01-01 and 9999-12-31,
// else the empty text.
std::string NormalizeDateText(const std::string& value);

// Migrates the staff of the old tables once (and marks RepairRQGSForNSR
// done with it); when it was done, runs RepairRQGSForNSR.
void DoNsrDataTransfer();
void RepairRQGSForNSR();
void TBZxfjkcPoXX();
void RepairZxfjkcZnjyGX();
void UpdateNsrKHYH();
void HintAndRepairJKZB();
void UpdateTzggIsRead();
void Repair6WBZ();
bool RepairTableBZ(const std::string& table, const std::string& caption);
// The seven in their order.
void RunStartupRepairs();

// Removes the leftover browser-runtime libraries in "CefLib" below the
// program's folder.
void ClearEnvironment(const std::string& programFolder);

}  // namespace kv::appmain
