// Worker threads for work that must not hold the user-interface thread: a
// settable maximum of workers that take one-off jobs in the order they were
// posted, jobs handed to the user-interface thread, and long-running jobs
// (loops that watch or listen until told to stop) on threads kept for them,
// refused without a word when every long-running place is taken.
//
// The user-interface thread runs its jobs in RunMainJobs; a windowed host
// installs a dispatcher that is called after each posting so that it can
// run them from its event loop.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace kv {

class TJobPool {
public:
    using TJob = std::function<void(intptr_t data)>;

    explicit TJobPool(int maxWorkers = 6, int maxLongRunning = 3);
    // Lets the queued one-off jobs run, then waits for every thread; a
    // long-running job must have been told to end.
    ~TJobPool();
    TJobPool(const TJobPool&) = delete;
    TJobPool& operator=(const TJobPool&) = delete;

    // At least 1; workers beyond a lowered maximum end when idle.
    void SetMaxWorkers(int count);
    int MaxWorkers() const;
    void SetMaxLongRunning(int count);

    void Post(TJob job, intptr_t data);
    bool PostLongRunning(TJob job, intptr_t data);
    void PostToMain(TJob job, intptr_t data);
    // Called (on the posting thread) after every PostToMain.
    void SetMainDispatcher(std::function<void()> wake);
    // On the user-interface thread: runs the jobs queued for it so far, in
    // order; the number run.
    int RunMainJobs();

    // Until no one-off or long-running job is queued or running; false
    // when timeoutMs passed first. Main jobs are not waited for.
    bool WaitIdle(int timeoutMs);
    int LongRunningCount() const;
    int WorkerCount() const;

private:
    struct TQueued {
        TJob Job;
        intptr_t Data;
    };
    void WorkerLoop();
    static void RunGuarded(const TQueued& job, const char* where);
    void ReapLongRunning();

    mutable std::mutex mu_;
    std::condition_variable wake_, idle_;
    std::deque<TQueued> queue_;
    std::list<std::thread> workers_;
    struct TLong {
        std::thread Thread;
        bool Done = false;
    };
    std::list<TLong> long_;
    int maxWorkers_, maxLong_;
    int idleWorkers_ = 0, busy_ = 0, liveWorkers_ = 0, liveLong_ = 0;
    bool stopping_ = false;

    std::mutex mainMu_;
    std::deque<TQueued> mainQueue_;
    std::function<void()> mainWake_;
};

}  // namespace kv
