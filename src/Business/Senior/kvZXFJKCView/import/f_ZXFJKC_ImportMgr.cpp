#include "f_ZXFJKC_ImportMgr.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_NamedEvent.h"
#include "f_OfficeSuite.h"
#include "f_PlatformManagerIntf.h"
#include "f_ZXFJKC_ImportFiles.h"

extern char** environ;

namespace kv {
namespace fs = std::filesystem;

namespace {

const std::string kLine(51, '=');
constexpr const char* kUnreadableFolder = "无法导入的文件";
constexpr const char* kNoOfficeSuite =
    "您导入的文件存在部分读取失败的。本机没有安装办公软件（LibreOffice），无法自动修复；"
    "请用Excel或LibreOffice打开这些文件，另存为.xlsx格式后重新导入。";
// What a reader asked to end has before it is killed: it ends at once, or
// after the workbook it reads.
constexpr int64_t kReaderGraceMs = 3000;
constexpr const char* kReaderStoppedText = "Excel读取程序意外终止";

int64_t Tick() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// An entry at the end of a list, its pieces appended in place: a run's
// lists grow to megabytes.
void AppendEntry(std::string& list, std::initializer_list<std::string_view> pieces) {
    if (!list.empty()) list += "\r\n";
    for (std::string_view piece : pieces) list += piece;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A new folder for the run's exchange files in the installation's temporary
// folder (emptied at every start of the client): the clerk's folder is only
// read.
std::string NewWorkFolder() {
    const std::string folder = GetBaseFuncs()->NewTempFolder("ZXFJKCImport-");
    if (folder.empty()) throw Exception("无法创建导入工作目录");
    return folder + "/";
}

std::vector<std::string> ListWorkbooks(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string(), ext = it->path().extension().string();
        if (name.find("~$") == std::string::npos && (ext == ".xls" || ext == ".xlsx") && it->is_regular_file(ec))
            found.push_back(it->path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

// ---- booking -----------------------------------------------------------------

void BookFailed(TImportTally& tally, const std::string& file, const std::string& reason) {
    ++tally.Failed;
    AppendEntry(tally.FailedList, {"[", file, "]文件导入失败:", reason});
}

void BookOutcome(TImportTally& tally, const std::string& file, const TWorkbookResult& result) {
    switch (result.Outcome) {
        case TImportOutcome::Failed: BookFailed(tally, file, result.Message); break;
        case TImportOutcome::Partly:
            ++tally.Partly;
            AppendEntry(tally.PartlyList, {"[", file, "]文件部分导入成功:", result.Message});
            break;
        case TImportOutcome::NoData:
            ++tally.NoData;
            AppendEntry(tally.NoDataList, {"[", file, "]文件无法导入:", result.Message});
            break;
        case TImportOutcome::Imported:
            ++tally.Imported;
            if (result.BlankRemark)
                AppendEntry(tally.Abnormal, {Format("[%s]文件存在异常数据：%s。", {file, result.Message})});
            break;
    }
}

std::string ResultText(const TImportTally& t, const std::string& message) {
    std::string text;
    text.reserve(t.PartlyList.size() + t.FailedList.size() + t.Abnormal.size() + t.NoDataList.size() +
                 message.size() + 1024);
    text += kLine + "\r\n" + Format("共读取[%d]个Excel文件", {t.Total});
    if (!message.empty()) text += "\r\n" + message;
    bool first = true;
    const auto count = [&](int n, const char* what) {
        if (n <= 0) return;
        text += Format(first ? "，其中[%d]个文件%s" : "，[%d]个文件%s", {n, what});
        first = false;
    };
    count(t.Imported, "导入成功");
    count(t.Partly, "部分导入成功");
    count(t.Failed, "导入失败");
    count(t.NoData, "无可导数据");
    text += "\r\n" + kLine + "\r\n";
    for (const auto& [list, heading] : {std::pair{&t.PartlyList, "以下文件部分导入成功："},
                                        std::pair{&t.FailedList, "以下文件导入失败："},
                                        std::pair{&t.Abnormal, "以下文件导入异常："},
                                        std::pair{&t.NoDataList, "以下文件无可导数据："}})
        if (!list->empty()) text.append(heading).append("\r\n").append(*list).append("\r\n").append(kLine).append("\r\n");
    return text;
}

// ---- the run -----------------------------------------------------------------

TZXFJKC_View_Manager::TZXFJKC_View_Manager() = default;

TZXFJKC_View_Manager::~TZXFJKC_View_Manager() {
    finished_ = true;
    ended_ = true;
    EndReader();
    jobs_.WaitIdle(10000);
    RemoveSpentFolders();
}

TZXFJKC_View_Manager& ImportManager() {
    static TZXFJKC_View_Manager manager;
    return manager;
}

std::string TZXFJKC_View_Manager::LastResult() {
    std::lock_guard<std::mutex> g(stateMu_);
    return result_;
}

TImportTally TZXFJKC_View_Manager::Tally() {
    std::lock_guard<std::mutex> g(stateMu_);
    return tally_;
}

std::string TZXFJKC_View_Manager::ReaderProgram() {
    std::string folder = settings_.ReaderFolder;
    if (folder.empty()) {
        std::string key;
        IPtr<IPlatformManager> platform = GetPlatformManager();
        if (!platform->GetModuleKey(key) || !platform->GetKeyFolder(key, folder)) return {};
    }
    return (fs::path(folder) / settings_.ReaderName).string();
}

bool TZXFJKC_View_Manager::ImportExcelFilesByThread(const std::vector<std::string>& files, const std::string& params) {
    try {
        if (running_.exchange(true)) {
            GetUIService()->ShowInfo("专项附加扣除导入正在进行中，请稍后再试。");
            return false;
        }
        jobs_.WaitIdle(10000);
        const int n = int(files.size());
        repair_ = params == "DealFail=1";
        abnormal_ = false;
        finished_ = false;
        ended_ = false;
        readerCancelled_ = false;
        readerDied_ = false;
        unread_.clear();
        progress_ = GetUIService()->GetProgressView();
        progress_->Start("正在导入Excel文件，请稍等", 100, "进度");
        // Its cancel stops the reader between two workbooks.
        progress_->SetCancelEnabled(true);
        const std::string program = ReaderProgram();
        if (!program.empty()) GetBaseFuncs()->KillProcess(program);
        const int units = n + (n / 50 + 1) + 2 * (n / 500 + 1);
        progress_->SetMax(units + units * 5 / 100);
        progress_->SetPosition(units / 100);
        startTick_ = Tick();
        {
            std::lock_guard<std::mutex> g(stateMu_);
            tally_ = {};
            tally_.Total = n;
            result_.clear();
            booked_.clear();
            taken_.clear();
        }
        importer_.Clear();
        progress_->ProcessMessages();
        workFolder_ = NewWorkFolder();
        spent_.push_back(workFolder_);
        const std::string source = files.empty() ? std::string() : fs::path(files.front()).parent_path().string();
        LogDebug("开始导入目录：" + ShownFileName(source) + " 工作目录：" + workFolder_);
        fs::create_directories(workFolder_ + "Temp");
        if (!repair_) unreadableFolder_ = workFolder_ + kUnreadableFolder + "/";
        TakeFiles(files);
        TNamedEvent("aru_event_ui", workFolder_).Create(false);
        TNamedEvent("aru_event_finishAll", workFolder_).Create(false);
        TNamedEvent("aru_event_data_read", workFolder_).Create(false);
        jobs_.SetMaxWorkers(6);
        jobs_.Post([this](intptr_t) { RunReaderBatches(); }, 0);
        jobs_.PostLongRunning([this](intptr_t) { WatchReaderProgress(); }, 0);
        jobs_.PostLongRunning([this](intptr_t) { ListenGetExcelData(); }, 0);
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TZXFJKC_View_Manager.ImportExcelFilesByThread]") + e.what());
        FinishImport(e.what());
        return false;
    }
}

void TZXFJKC_View_Manager::TakeFiles(const std::vector<std::string>& files) {
    const std::string folder = files.empty() ? std::string() : fs::path(files.front()).parent_path().string();
    std::lock_guard<std::mutex> g(stateMu_);
    files_.clear();
    listed_.clear();
    for (const std::string& file : files) {
        const std::string refusal = RefusalOf(file, folder);
        if (refusal.empty() && listed_.insert(file).second) {
            files_.push_back(file);
        } else if (booked_.insert(file).second) {
            // Its line shows the name whatever it holds: the files that
            // pass have plain names.
            ++tally_.Processed;
            std::lock_guard<std::mutex> f(failMu_);
            BookFailed(tally_, ShownFileName(file), refusal.empty() ? "文件重复" : refusal);
        }
    }
}

void TZXFJKC_View_Manager::RunReaderBatches() {
    std::atomic<bool> stopMonitor{false};
    std::thread monitor;
    if (!repair_)
        monitor = std::thread([this, &stopMonitor] {
            TNamedEvent done("aru_event_finishAll", workFolder_);
            while (!stopMonitor) {
                if (done.IsSignalled()) {
                    done.Reset();
                    std::lock_guard<std::mutex> g(processMu_);
                    if (reader_ > 0) {
                        AskReaderToEnd();
                        LogDebug("收到完成消息，关闭进程");
                    }
                }
                Sleep(100);
            }
        });
    try {
        const int size = settings_.BatchSize;
        for (size_t first = 0, b = 1; first < files_.size() && !ended_; first += size_t(size), ++b) {
            const std::string list = workFolder_ + "Files" + std::to_string(b) + ".txt";
            const std::vector<std::string> batch(files_.begin() + std::ptrdiff_t(first),
                                                 files_.begin() + std::ptrdiff_t(std::min(files_.size(), first + size_t(size))));
            std::string error;
            if (!SavePathList(list, batch, error)) {
                LogError("[RunReaderBatches]" + error);
                break;
            }
            if (!StartReader(list, int(batch.size()))) break;
        }
        std::lock_guard<std::mutex> pass(passMu_);
        ProcessUploadFiles();
        if (!ended_) jobs_.PostToMain([this](intptr_t) { BookLeftovers(); }, 0);
    } catch (const std::exception& e) {
        LogError(std::string("[RunReaderBatches]") + e.what());
        FinishImport(e.what());
    }
    stopMonitor = true;
    if (monitor.joinable()) monitor.join();
}

bool TZXFJKC_View_Manager::StartReader(const std::string& listFile, int count) {
    const std::string program = ReaderProgram();
    std::error_code ec;
    if (program.empty() || !fs::is_regular_file(program, ec)) {
        if (!repair_) FinishImport("专项扣除导入组件丢失！");
        else FinishImport("");
        return false;
    }
    std::vector<std::string> args = {program, listFile};
    if (repair_) args.push_back("DealFail=1");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    {
        std::lock_guard<std::mutex> g(processMu_);
        // The reader is stopped by an interrupt: it must not inherit an
        // ignored or blocked one from however the client was started. Its
        // own process group ends with it whatever it started.
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t none, stops;
        sigemptyset(&none);
        sigemptyset(&stops);
        sigaddset(&stops, SIGINT);
        sigaddset(&stops, SIGTERM);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &stops);
        posix_spawnattr_setpgroup(&attr, 0);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
        const int spawned = posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
        posix_spawnattr_destroy(&attr);
        if (spawned != 0) return true;
        reader_ = pid;
        readerEndAt_ = 0;
    }
    LogDebug(Format("分配新进程%d，共%d个文件：%s", {int(pid), count, listFile}));
    // A repair run's workbook may take the office suite's whole limit.
    const int64_t wait = settings_.ReaderWaitMs + (repair_ ? int64_t(count) * settings_.RepairWorkbookSeconds * 1000 : 0);
    const int64_t until = Tick() + wait;
    while (!ReapReader(until)) Sleep(20);
    return true;
}

bool TZXFJKC_View_Manager::ReapReader(int64_t until) {
    std::lock_guard<std::mutex> g(processMu_);
    int status = 0;
    if (reader_ <= 0) return true;
    if (::waitpid(reader_, &status, WNOHANG) != 0) {
        // Ended unasked by a signal none of ours (we stop it by SIGTERM, SIGINT
        // or SIGKILL), or failing: it stopped of its own.
        const bool crashed = WIFSIGNALED(status) && WTERMSIG(status) != SIGTERM && WTERMSIG(status) != SIGINT &&
                             WTERMSIG(status) != SIGKILL;
        if (readerEndAt_ == 0 && (crashed || (WIFEXITED(status) && WEXITSTATUS(status) != 0))) {
            LogError(Format("Excel读取程序%d意外终止，状态%d。", {int(reader_), status}));
            readerDied_ = true;
        }
        reader_ = -1;
        return true;
    }
    if (readerEndAt_ == 0 && (Tick() >= until || ended_)) {
        LogDebug(Format("存在异常进程2，结束%d", {int(reader_)}));
        AskReaderToEnd();
    } else if (readerEndAt_ > 0 && Tick() - readerEndAt_ >= kReaderGraceMs) {
        // Not yet reaped: the group's number is still the reader's.
        ::kill(-reader_, SIGKILL);
    }
    return false;
}

void TZXFJKC_View_Manager::AskReaderToEnd() {
    if (reader_ <= 0 || readerEndAt_ != 0) return;
    ::kill(-reader_, SIGTERM);
    readerEndAt_ = Tick();
}

void TZXFJKC_View_Manager::EndReader() {
    std::lock_guard<std::mutex> g(processMu_);
    AskReaderToEnd();
}

void TZXFJKC_View_Manager::WatchReaderProgress() {
    TNamedEvent progress("aru_event_ui", workFolder_);
    int silence = 0;
    while (!finished_) {
        if (progress.IsSignalled()) {
            progress.Reset();
            jobs_.PostToMain([this](intptr_t d) { UpdateProgressUI(d); }, 1);
            silence = 0;
        }
        ++silence;
        if (progress_ && progress_->IsCancelled() && !readerCancelled_.exchange(true)) {
            std::lock_guard<std::mutex> g(processMu_);
            if (reader_ > 0) ::kill(reader_, SIGINT);
            else FinishImport("用户终止操作");
        }
        if (repair_ && silence / 10 > std::max(timeBudgetSeconds_, settings_.RepairWorkbookSeconds) + 10)
            FinishImport("导入异常，请检查导入文件是否是正确，或用微软Excel打开保存后重试！");
        Sleep(100);
    }
}

void TZXFJKC_View_Manager::ListenGetExcelData() {
    while (!finished_) {
        try {
            std::lock_guard<std::mutex> pass(passMu_);
            ProcessUploadFiles();
        } catch (const std::exception& e) {
            LogError(std::string("[ListenGetExcelData]") + e.what());
        }
        Sleep(settings_.PollMs);
    }
}

void TZXFJKC_View_Manager::ProcessUploadFiles() {
    try {
        const std::string temp = workFolder_ + "Temp";
        std::vector<std::string> pairs;
        for (const std::string& data : FindFilesByExt(temp, ".dat"))
            if (taken_.insert(data).second) pairs.push_back(data);
        if (!pairs.empty()) jobs_.PostToMain([this, pairs](intptr_t) { ImportPairs(pairs); }, 0);
        for (const std::string& failures : FindFilesByExt(temp, ".daf")) {
            if (taken_.count(failures)) continue;
            LogDebug("[处理失败的文件内容]" + failures);
            taken_.insert(failures);
            ReadFailureList(failures);
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TZXFJKC_View_Manager.ProcessUploadFiles]") + e.what());
    }
    const std::string stop = FindFileByExt(workFolder_, ".stp");
    if (!stop.empty()) {
        LogDebug("[用户终止操作]" + stop);
        FinishImport("用户终止操作");
    }
}

void TZXFJKC_View_Manager::ReadFailureList(const std::string& file) {
    std::vector<std::string> lines;
    std::string error;
    if (!LoadPathList(file, lines, error)) LogError("[ReadFailureList]" + error);
    int booked = 0;
    for (const std::string& line : lines) {
        {
            std::lock_guard<std::mutex> g(stateMu_);
            // Only the run's own files: the list names nothing else.
            if (!listed_.count(line) || !booked_.insert(line).second) continue;
            ++tally_.Processed;
            ++tally_.Unreadable;
        }
        AddFailedFile(line, "读取失败,请检查文件是否异常");
        ++booked;
    }
    if (booked > 0) jobs_.PostToMain([this](intptr_t d) { UpdateProgressUI(d); }, booked);
    bool all = false;
    {
        std::lock_guard<std::mutex> g(stateMu_);
        all = tally_.Processed >= tally_.Total;
    }
    if (all) FinishImport("");
}

void TZXFJKC_View_Manager::AddFailedFile(const std::string& file, const std::string& reason) {
    {
        // The state's lock before the failures', as the import of a pair takes them.
        std::lock_guard<std::mutex> s(stateMu_);
        std::lock_guard<std::mutex> g(failMu_);
        BookFailed(tally_, file, reason);
    }
    // Kept for the repair run, in the run's folder: workbooks only.
    if (!repair_ && !CopyWorkbook(file, unreadableFolder_)) LogDebug("[AddFailedFile]未复制" + ShownFileName(file));
}

bool TZXFJKC_View_Manager::ReadPair(const std::string& dataFile, std::vector<TMyExcel>& books) {
    std::string error;
    if (!GetMyExcelListFromFile(dataFile, books, error)) {
        LogError("[GetMyExcelListFromFile] nil " + dataFile + "：" + error);
        return false;
    }
    LogDebug(Format("[处理成功的文件内容]%s 共%d个", {dataFile, int(books.size())}));
    // Only the workbooks the run handed over: the reader's pairs name
    // nothing else.
    std::lock_guard<std::mutex> g(stateMu_);
    std::erase_if(books, [this](const TMyExcel& book) { return !listed_.count(book.FileName); });
    return true;
}

// A failed save fails the workbooks whose records it held. The pairs' files
// are removed only after their rows were committed.
void TZXFJKC_View_Manager::ImportPairs(const std::vector<std::string>& dataFiles) {
    if (ended_) return;
    const int64_t started = Tick();
    LogDebug("开始队列处理");
    importer_.SetDeductionYear(TSheetImporter::CurrentDeductionYear());
    std::vector<TSheetImporter::TDataFile> files(dataFiles.size());
    importer_.ImportDataFiles(files, [&](size_t f, std::vector<TMyExcel>& books) { return ReadPair(dataFiles[f], books); });
    int booked = 0, saves = 0;
    bool all = false;
    {
        std::lock_guard<std::mutex> g(stateMu_);
        for (const TSheetImporter::TDataFile& file : files) {
            if (!file.Read) continue;
            if (!file.Saved) LogError("[BatchSaveSheetData]fail" + file.Message);
            booked += BookPair(file);
            ++saves;
        }
        all = tally_.Processed >= tally_.Total;
        LogDebug(Format("本次处理耗时：%d ms,共处理 %d 文件总数：%d",
                        {int(Tick() - started), tally_.Processed, tally_.Total}));
    }
    for (size_t f = 0; f < files.size(); ++f) {
        if (!files[f].Read) {
            // Tried again by the next pass.
            std::lock_guard<std::mutex> pass(passMu_);
            taken_.erase(dataFiles[f]);
            continue;
        }
        std::error_code ec;
        fs::remove(dataFiles[f], ec);
    }
    UpdateProgressUI(booked + saves);
    if (all) FinishImport("");
}

int TZXFJKC_View_Manager::BookPair(const TSheetImporter::TDataFile& file) {
    int booked = 0;
    for (size_t i = 0; i < file.Names.size(); ++i) {
        const std::string& name = file.Names[i];
        if (!booked_.insert(name).second) continue;
        TWorkbookResult r = file.Results[i];
        if (!file.Saved && (r.Outcome == TImportOutcome::Imported || r.Outcome == TImportOutcome::Partly))
            r = {TImportOutcome::Failed, file.Message, false};
        ++tally_.Processed;
        ++booked;
        if (r.Outcome == TImportOutcome::Failed) {
            std::lock_guard<std::mutex> f(failMu_);
            BookFailed(tally_, name, r.Message);
        } else {
            BookOutcome(tally_, name, r);
        }
    }
    return booked;
}

void TZXFJKC_View_Manager::BookLeftovers() {
    const bool died = readerDied_;
    {
        std::lock_guard<std::mutex> g(stateMu_);
        for (const std::string& file : files_)
            if (booked_.insert(file).second) {
                ++tally_.Processed;
                BookFailed(tally_, file, died ? kReaderStoppedText : "文件读取失败");
                if (died) unread_.push_back(file);
            }
    }
    FinishImport(died && !unread_.empty()
                     ? Format("%s，%d个文件未能读取，可重新导入。", {kReaderStoppedText, int(unread_.size())})
                     : std::string());
}

void TZXFJKC_View_Manager::FinishImport(const std::string& message) {
    if (ended_.exchange(true)) return;
    {
        std::lock_guard<std::mutex> g(stateMu_);
        LogDebug(Format("%d个文件，任务总耗时：%d ms", {tally_.Total, int(Tick() - startTick_)}));
        abnormal_ = !message.empty();
        result_ = ResultText(tally_, message);
    }
    EndReader();
    jobs_.PostToMain([this](intptr_t d) { UpdateProgressUI(d); }, 99);
}

void TZXFJKC_View_Manager::UpdateProgressUI(intptr_t data) {
    try {
        if (data != 99) {
            if (progress_) progress_->SetPosition(progress_->GetPosition() + int(data));
            return;
        }
        if (finished_.exchange(true)) return;
        if (progress_) progress_->Finish();
        jobs_.WaitIdle(10000);
        const std::string text = LastResult();
        GetUIService()->ShowResultText(text, "保存;确定", "导入");
        if (onFinished_) onFinished_();
        running_ = false;
        OfferRepair();
        OfferRerun();
    } catch (const std::exception& e) {
        LogError(std::string("[TZXFJKC_View_Manager.UpdateProgressUI]") + e.what());
        running_ = false;
    }
    // A repair run started goes on from this run's copies.
    if (!running_) RemoveSpentFolders();
}

void TZXFJKC_View_Manager::RemoveSpentFolders() {
    for (const std::string& folder : spent_) {
        std::error_code ec;
        fs::remove_all(folder, ec);
        if (ec) LogError("[RemoveSpentFolders]" + folder + "：" + ec.message());
    }
    spent_.clear();
}

void TZXFJKC_View_Manager::OfferRerun() {
    if (!readerDied_ || repair_ || unread_.empty()) return;
    const std::vector<std::string> files = std::exchange(unread_, {});
    if (!GetUIService()->AskYesNo(
            Format("%s，有%d个文件未能读取，是否重新导入这些文件？", {kReaderStoppedText, int(files.size())})))
        return;
    ImportExcelFilesByThread(files, "");
}

void TZXFJKC_View_Manager::OfferRepair() {
    int unreadable = 0;
    {
        std::lock_guard<std::mutex> g(stateMu_);
        unreadable = tally_.Unreadable;
    }
    if (repair_ || abnormal_ || unreadable <= 0) return;
    // The repair is the office suite's re-save: without one it would only
    // fail again, minutes later.
    if (!OfficeSuiteInstalled()) {
        GetUIService()->ShowInfo(kNoOfficeSuite);
        return;
    }
    const int minutes = std::max(1, unreadable * 10 / 60);
    if (!GetUIService()->AskYesNo(
            Format("您导入的文件存在部分读取失败的，程序将自动尝试修复，%s可能耗时%d分钟，是否继续？", {"\r\n", minutes})))
        return;
    const std::vector<std::string> files = ListWorkbooks(unreadableFolder_);
    if (files.empty()) return;
    timeBudgetSeconds_ = minutes * 60;
    ImportExcelFilesByThread(files, "DealFail=1");
}

}  // namespace kv
