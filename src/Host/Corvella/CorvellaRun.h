// The deduction import's workbook reader: reads the workbooks of a list
// file (absolute paths, each ended by a NUL) and leaves their cells for the
// client in the work folder (the list file's folder): per part of at most
// 50 workbooks a record table pair in Temp — "<part>.dae" (one record per
// workbook) and "<part>.dat" (the cell texts of the first ten sheets, rows 0
// to 20, columns 0 to 19) — each written aside and renamed into place when
// whole, the .dae first; the workbooks it could not read in "<part>.daf",
// a path list as the list file is. A workbook is read only as the regular
// file the list names (no link, FIFO or device, at most the workbook cap),
// and only one whose texts are all UTF-8 goes into a pair. It raises the
// event aru_event_ui after every workbook and aru_event_finishAll at the
// end. SIGINT stops it between two workbooks, leaving "<list>.stp" in the
// work folder; SIGTERM and SIGHUP end it there without the marker.
//
// "DealFail=1" is the repair run: each workbook is first saved again by the
// office suite, headless, in a folder of its own in the work folder, and
// that copy is read. The suite and whatever it starts stay in this
// program's process group (the client ends the group with it); this program
// ends them on the suite's time-out and on a stop or end, and removes the
// suite's folder.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "f_ReaderExchange.h"

namespace corvella {

inline constexpr int kPartSize = 50;
inline constexpr int kSheets = 10;
inline constexpr int kRows = 21;
inline constexpr int kTexts = 20;

struct TRunOptions {
    std::string ListFile;
    bool Repair = false;
    // The office suite's program for the repair run.
    std::string Office = "/usr/bin/soffice";
    int OfficeSeconds = kv::kRepairWorkbookSeconds;
    // The child program that reads a legacy workbook.
    std::string XlsChild;
};

// The options of the command line; false with the usage text.
bool ParseArguments(const std::vector<std::string>& args, TRunOptions& options, std::string& error);

// 0 when the list was read to the end or stopped; 2 when the list or the
// work folder cannot be used.
// stop: the signal that stopped the run, 0 while none did.
int Run(const TRunOptions& options, const std::atomic<int>& stop);

}  // namespace corvella
