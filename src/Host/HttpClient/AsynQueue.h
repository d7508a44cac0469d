// The asynchronous posts of one client: a worker thread drives up to a few
// transfers at once through one libcurl multi handle and queues the
// finished ones for FetchAsyn. Destroying the queue stops and joins it.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "Exchange.h"

namespace kvhost::http {

struct TAsynResult {
    int Id = 0;
    bool Ok = false;
    std::string Response;
    std::string Error;
};

class TAsynQueue {
public:
    TAsynQueue() = default;
    ~TAsynQueue();
    TAsynQueue(const TAsynQueue&) = delete;
    TAsynQueue& operator=(const TAsynQueue&) = delete;

    // Takes the prepared exchange under key and id; false when the worker
    // cannot be started.
    bool Submit(int key, int id, std::unique_ptr<TExchange> ex, std::string& error);
    // The next finished post of key. False with Id 0 when none finished
    // within waitMs or the key has nothing outstanding.
    bool Fetch(int key, long waitMs, TAsynResult& out, int& pending);
    // Key 0: every key.
    void Cancel(int key);

private:
    struct TJob {
        int Key = 0;
        int Id = 0;
        std::unique_ptr<TExchange> Ex;
        bool Cancelled = false;
    };
    struct TDone {
        int Key = 0;
        TAsynResult Result;
    };

    void Run();
    int Outstanding(int key) const;

    static constexpr size_t kParallel = 4;

    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::deque<std::unique_ptr<TJob>> queued_;
    std::map<CURL*, std::unique_ptr<TJob>> active_;
    std::deque<TDone> done_;
    bool stop_ = false;
    CURLM* multi_ = nullptr;
    std::thread worker_;
};

}  // namespace kvhost::http
