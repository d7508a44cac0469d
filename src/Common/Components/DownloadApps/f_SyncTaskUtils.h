// The task runner: a task method runs on a worker thread while the calling
// thread keeps the user interface alive, until it ends or a time-out passes.
// A task that times out is told to stop and goes on alone; it is freed when
// it ends.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kv::download {

// The task's work: the error text to fill and the stop request to heed;
// answers the task's result.
using TTaskMethod = std::function<int(std::string& error, const std::atomic<bool>& stop)>;

inline constexpr int kTaskNotRun = -1;      // also: the method raised
inline constexpr int kTaskTimedOut = -2;
inline constexpr int kTaskBadSyncType = -3;

class TSyncTask {
public:
    explicit TSyncTask(TTaskMethod method = nullptr) : method_(std::move(method)) {}
    virtual ~TSyncTask() = default;

    virtual std::string ClassName() const { return "TSyncTask"; }
    // The three steps in a guard; a raise leaves the formatted error and
    // the result -1. Done is set at the end in every case.
    void doSysTask();

    int Result() const { return result_; }
    const std::string& Error() const { return error_; }
    bool Done() const { return done_; }
    void RequestStop() { stop_ = true; }

protected:
    virtual void BeforeTask() {}
    virtual void DoTask();
    virtual void AfterTask() {}

private:
    TTaskMethod method_;
    int result_ = 0;
    std::string error_;
    std::atomic<bool> done_{false};
    std::atomic<bool> stop_{false};
};

class TSyncTaskHelper {
public:
    // 1: each Execute runs a new task of the method; 0: the current task.
    explicit TSyncTaskHelper(uint8_t syncType = 1) : syncType_(syncType) {}

    void SetTaskMethod(TTaskMethod method) { method_ = std::move(method); }
    // <= 0: no time-out.
    void SetTimeOut(int64_t ms) { timeOutMs_ = ms; }
    // Starts the time-out anew (a task that reports progress).
    void RestartTimeOut();
    // The result code; the error text in Error().
    int Execute();

    int Result() const { return result_; }
    const std::string& Error() const { return error_; }

private:
    uint8_t syncType_;
    TTaskMethod method_;
    int64_t timeOutMs_ = 0;
    std::atomic<int64_t> startTick_{0};
    std::shared_ptr<TSyncTask> current_;
    int result_ = kTaskNotRun;
    std::string error_;
};

// Runs the caller's pending user-interface events while it waits (nothing
// outside the main thread of a Qt application).
void ProcessPendingEvents();

}  // namespace kv::download
