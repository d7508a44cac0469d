#include "f_JobPool.h"

#include <chrono>
#include <exception>
#include <string>

#include "f_BusinessIntf.h"

namespace kv {

TJobPool::TJobPool(int maxWorkers, int maxLongRunning)
    : maxWorkers_(maxWorkers < 1 ? 1 : maxWorkers), maxLong_(maxLongRunning < 0 ? 0 : maxLongRunning) {}

TJobPool::~TJobPool() {
    {
        std::unique_lock<std::mutex> g(mu_);
        stopping_ = true;
        wake_.notify_all();
    }
    for (std::thread& t : workers_) t.join();
    for (TLong& l : long_) l.Thread.join();
}

void TJobPool::SetMaxWorkers(int count) {
    std::lock_guard<std::mutex> g(mu_);
    maxWorkers_ = count < 1 ? 1 : count;
    wake_.notify_all();
}

int TJobPool::MaxWorkers() const {
    std::lock_guard<std::mutex> g(mu_);
    return maxWorkers_;
}

void TJobPool::SetMaxLongRunning(int count) {
    std::lock_guard<std::mutex> g(mu_);
    maxLong_ = count < 0 ? 0 : count;
}

void TJobPool::RunGuarded(const TQueued& job, const char* where) {
    try {
        job.Job(job.Data);
    } catch (const std::exception& e) {
        LogError(std::string("[") + where + "]" + e.what());
    } catch (...) {
        LogError(std::string("[") + where + "]未知异常");
    }
}

void TJobPool::Post(TJob job, intptr_t data) {
    std::lock_guard<std::mutex> g(mu_);
    queue_.push_back({std::move(job), data});
    if (idleWorkers_ > 0) {
        wake_.notify_one();
        return;
    }
    if (liveWorkers_ < maxWorkers_ && !stopping_) {
        ++liveWorkers_;
        workers_.emplace_back([this] { WorkerLoop(); });
    }
}

void TJobPool::WorkerLoop() {
    std::unique_lock<std::mutex> g(mu_);
    for (;;) {
        if (liveWorkers_ > maxWorkers_ && queue_.empty()) break;
        if (queue_.empty()) {
            if (stopping_) break;
            ++idleWorkers_;
            wake_.wait(g, [this] { return !queue_.empty() || stopping_ || liveWorkers_ > maxWorkers_; });
            --idleWorkers_;
            continue;
        }
        TQueued job = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        g.unlock();
        RunGuarded(job, "TJobPool.Worker");
        g.lock();
        --busy_;
        idle_.notify_all();
    }
    --liveWorkers_;
    idle_.notify_all();
}

void TJobPool::ReapLongRunning() {
    for (auto it = long_.begin(); it != long_.end();) {
        if (it->Done) {
            it->Thread.join();
            it = long_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TJobPool::PostLongRunning(TJob job, intptr_t data) {
    std::lock_guard<std::mutex> g(mu_);
    ReapLongRunning();
    if (stopping_ || liveLong_ >= maxLong_) return false;
    ++liveLong_;
    long_.emplace_back();
    TLong* place = &long_.back();
    place->Thread = std::thread([this, place, queued = TQueued{std::move(job), data}] {
        RunGuarded(queued, "TJobPool.LongRunning");
        std::lock_guard<std::mutex> done(mu_);
        place->Done = true;
        --liveLong_;
        idle_.notify_all();
    });
    return true;
}

void TJobPool::PostToMain(TJob job, intptr_t data) {
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> g(mainMu_);
        mainQueue_.push_back({std::move(job), data});
        wake = mainWake_;
    }
    if (wake) wake();
}

void TJobPool::SetMainDispatcher(std::function<void()> wake) {
    std::lock_guard<std::mutex> g(mainMu_);
    mainWake_ = std::move(wake);
}

int TJobPool::RunMainJobs() {
    std::deque<TQueued> jobs;
    {
        std::lock_guard<std::mutex> g(mainMu_);
        jobs.swap(mainQueue_);
    }
    for (const TQueued& job : jobs) RunGuarded(job, "TJobPool.Main");
    return int(jobs.size());
}

bool TJobPool::WaitIdle(int timeoutMs) {
    std::unique_lock<std::mutex> g(mu_);
    return idle_.wait_for(g, std::chrono::milliseconds(timeoutMs),
                          [this] { return queue_.empty() && busy_ == 0 && liveLong_ == 0; });
}

int TJobPool::LongRunningCount() const {
    std::lock_guard<std::mutex> g(mu_);
    return liveLong_;
}

int TJobPool::WorkerCount() const {
    std::lock_guard<std::mutex> g(mu_);
    return liveWorkers_;
}

}  // namespace kv
