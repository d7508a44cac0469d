// The log sink: information and error lines in day files, and the recent
// lines in memory for whoever watches the process (tests, the host).
#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "HostApi.h"
#include "Debugger.h"
#include "f_BusinessIntf.h"
#include "f_SysUtils.h"

namespace kvhost {
namespace {

struct TSinkState {
    std::mutex mu;
    std::string folder;
    // Asked by every trace scope of the hot paths: read without the lock.
    std::atomic<bool> active{false};
    std::deque<std::string> recent;
};
TSinkState& Sink() {
    static auto* s = new TSinkState;
    return *s;
}
constexpr size_t kRecent = 2000;

void Write(const char* tag, const std::string& category, const std::string& text, bool error) {
    TSinkState& s = Sink();
    const kv::TDateTime now = kv::Now();
    std::string line = "[" + kv::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", now) + "][" + tag + "]";
    if (!category.empty()) line += "[" + category + "]";
    line += " " + text;
    std::lock_guard<std::mutex> g(s.mu);
    s.recent.push_back(line);
    if (s.recent.size() > kRecent) s.recent.pop_front();
    if (s.folder.empty()) return;
    // The day logs name agents and requests: owner-only, as the folder.
    kv::ForceOwnerOnlyFolders(s.folder);
    const std::string day = kv::FormatDateTime("yyyy-mm-dd", now);
    try {
        kv::AppendStringToFile(line + "\n", s.folder + "/" + day + (error ? "_error.log" : ".log"));
    } catch (const std::exception&) {
        // A log that cannot be written loses the line, never the operation.
    }
}

}  // namespace

bool TDebugger::Active() { return Sink().active.load(std::memory_order_relaxed); }
void TDebugger::EnterProc(const std::string& name, const std::string& category) {
    Write("进入", category, name + " Enter", false);
}
void TDebugger::ExitProc(const std::string& name, const std::string& category) {
    Write("离开", category, name + " Leave", false);
}
void TDebugger::WriteLog(const std::string& text, const std::string& category, int) {
    Write("调试", category, text, false);
}
void TDebugger::WriteText(const std::string& text, const std::string& category, int) {
    Write("信息", category, text, false);
}
void TDebugger::WriteTitled(const std::string& text, const std::string& category, int) {
    Write("SQL", category, text, true);
}
void TDebugger::WriteError(const std::string& text, const std::string& category, int) {
    Write("错误", category, text, true);
}

void SetLogFolder(const std::string& folder) {
    std::lock_guard<std::mutex> g(Sink().mu);
    Sink().folder = folder;
}
void SetDebugActive(bool active) { Sink().active.store(active, std::memory_order_relaxed); }
std::vector<std::string> RecentLogLines() {
    std::lock_guard<std::mutex> g(Sink().mu);
    return {Sink().recent.begin(), Sink().recent.end()};
}
void ClearRecentLogLines() {
    std::lock_guard<std::mutex> g(Sink().mu);
    Sink().recent.clear();
}

}  // namespace kvhost
