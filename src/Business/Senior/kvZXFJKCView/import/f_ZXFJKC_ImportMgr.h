// The batch import of deduction workbooks: one run at a time over the
// workbooks of a folder. The reader program Corvella reads them, a
// thousand per list file, into record table pairs in the run's work
// folder; a listener picks the pairs up as they appear, and the user-
// interface thread turns them into records and saves each pair's records
// at once. Every listed workbook ends with one outcome, booked after its
// pair's save; the result text of the whole run is shown at the end, and
// workbooks the reader could not read may be run through its repair mode.
// Only the regular files directly in the chosen folder go to the reader;
// any other listed file is one line of the result. A run's exchange files
// live in a folder of the installation's temporary folder, removed when the
// run (and the repair that may follow it) ends.
//
// Threads: the start, the imports, the saves, the booking's display and
// the end run on the user-interface thread (jobs posted to it); workers run
// the batches (the reader process, waited for), the watcher of the reader's
// progress and the listener that reads the pairs.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "f_JobPool.h"
#include "f_ReaderExchange.h"
#include "f_UIIntf.h"
#include "f_ZXFJKC_SheetImport.h"

namespace kv {

// What a run may be told apart from its defaults (tests and the settings).
struct TImportSettings {
    std::string ReaderFolder;  // empty: the module's own folder
    std::string ReaderName = "Corvella";
    int ReaderWaitMs = 200000;
    // What one workbook may take in the repair run: the office suite's
    // limit, which the waits of a repair run cover.
    int RepairWorkbookSeconds = kRepairWorkbookSeconds;
    int BatchSize = 1000;
    int PollMs = 200;
};

// The counters and texts of a run.
struct TImportTally {
    int Processed = 0, Imported = 0, Failed = 0, Total = 0, NoData = 0, Partly = 0, Unreadable = 0;
    std::string Abnormal, PartlyList, FailedList, NoDataList;
};

// The outcome of one workbook into the tally.
void BookOutcome(TImportTally& tally, const std::string& file, const TWorkbookResult& result);
void BookFailed(TImportTally& tally, const std::string& file, const std::string& reason);
// The result text at the end of a run; message is the run's own, if any.
std::string ResultText(const TImportTally& tally, const std::string& message);

class TZXFJKC_View_Manager {
public:
    TZXFJKC_View_Manager();
    // Ends the run's reader (by its id, while not reaped) and the jobs, and
    // removes the run's folders.
    ~TZXFJKC_View_Manager();

    void SetSettings(const TImportSettings& settings) { settings_ = settings; }
    // Called once at the end of a run, on the user-interface thread (the
    // view reloads on it); a view binds message 0x046F to its window.
    void SetOnFinished(std::function<void()> notify) { onFinished_ = std::move(notify); }
    TJobPool& Jobs() { return jobs_; }

    // Starts a run; "DealFail=1" a repair run. False, with the reason
    // shown, when a run is going on.
    bool ImportExcelFilesByThread(const std::vector<std::string>& files, const std::string& params);
    bool Running() const { return running_; }
    // The result text of the last run.
    std::string LastResult();
    TImportTally Tally();

    // Used by the run's jobs.
    void UpdateProgressUI(intptr_t data);
    void FinishImport(const std::string& message);

private:
    // The listed files that may go to the reader; the others booked.
    void TakeFiles(const std::vector<std::string>& files);
    void RunReaderBatches();
    bool StartReader(const std::string& listFile, int count);
    // Under the process lock: true once the reader ended and was reaped,
    // its id cleared with it; a reader past its time or of an ended run is
    // asked to end, and made to after the grace.
    bool ReapReader(int64_t until);
    // Under the process lock: the reader's process group asked to end.
    void AskReaderToEnd();
    void WatchReaderProgress();
    void ListenGetExcelData();
    // Under the pass lock: the pairs not yet taken are handed to the
    // user-interface thread; the failure lists booked.
    void ProcessUploadFiles();
    // On the user-interface thread: the pass's pairs (their data files)
    // read, imported, committed once (each pair still all or nothing),
    // booked, then removed; a pair that cannot be read is left for the
    // next pass.
    void ImportPairs(const std::vector<std::string>& dataFiles);
    // A pair's workbooks that the run handed over; false with the reason
    // logged when it cannot be read.
    bool ReadPair(const std::string& dataFile, std::vector<TMyExcel>& books);
    // Under the state lock: a pair's workbooks booked as it came out; how
    // many were booked.
    int BookPair(const TSheetImporter::TDataFile& file);
    void ReadFailureList(const std::string& file);
    void AddFailedFile(const std::string& file, const std::string& reason);
    void BookLeftovers();
    void EndReader();
    std::string ReaderProgram();
    void OfferRepair();
    // The folders of the run and of the run it repairs, removed.
    void RemoveSpentFolders();
    // A reader that stopped of its own (a crash, a signal not ours) left
    // workbooks unread: the run is offered again for them.
    void OfferRerun();

    TImportSettings settings_;
    std::function<void()> onFinished_;
    TSheetImporter importer_;

    std::mutex passMu_, failMu_, processMu_, stateMu_;
    std::atomic<bool> running_{false}, finished_{false}, ended_{false};
    bool repair_ = false, abnormal_ = false;
    int timeBudgetSeconds_ = 0;
    IPtr<IProgressView> progress_;
    // The files handed to the reader: only their outcomes are booked.
    std::vector<std::string> files_;
    std::unordered_set<std::string> listed_;
    std::set<std::string> taken_, booked_;
    // Folders to remove when the run ends, unless a repair run takes them on.
    std::vector<std::string> spent_;
    TImportTally tally_;
    std::string result_, workFolder_, unreadableFolder_;
    int64_t startTick_ = 0;
    // Under the process lock: the reader's id (its process group's too)
    // until it is reaped, and when it was asked to end.
    pid_t reader_ = -1;
    int64_t readerEndAt_ = 0;
    std::atomic<bool> readerCancelled_{false}, readerDied_{false};
    std::vector<std::string> unread_;  // the workbooks a stopped reader left
    // Last, so that its threads end before the state they use goes.
    TJobPool jobs_;
};

// The module's one manager.
TZXFJKC_View_Manager& ImportManager();

}  // namespace kv
