#include "AsynQueue.h"

#include <chrono>
#include <vector>

namespace kvhost::http {

TAsynQueue::~TAsynQueue() {
    CURLM* multi = nullptr;
    {
        std::lock_guard<std::mutex> g(mu_);
        stop_ = true;
        multi = multi_;
    }
    if (multi) Curl().multi_wakeup(multi);
    if (worker_.joinable()) worker_.join();
    queued_.clear();
    done_.clear();
    if (multi_) Curl().multi_cleanup(multi_);
}

bool TAsynQueue::Submit(int key, int id, std::unique_ptr<TExchange> ex, std::string& error) {
    CURLM* multi = nullptr;
    {
        std::lock_guard<std::mutex> g(mu_);
        if (!multi_) {
            if (!EnsureCurl() || !(multi_ = Curl().multi_init())) {
                error = "网络组件初始化失败";
                return false;
            }
            try {
                worker_ = std::thread([this] { Run(); });
            } catch (const std::exception&) {
                Curl().multi_cleanup(multi_);
                multi_ = nullptr;
                error = "无法启动异步请求线程";
                return false;
            }
        }
        auto job = std::make_unique<TJob>();
        job->Key = key;
        job->Id = id;
        job->Ex = std::move(ex);
        queued_.push_back(std::move(job));
        multi = multi_;
    }
    Curl().multi_wakeup(multi);
    return true;
}

int TAsynQueue::Outstanding(int key) const {
    int n = 0;
    for (const auto& j : queued_) n += j->Key == key;
    for (const auto& [h, j] : active_) n += j->Key == key && !j->Cancelled;
    for (const auto& d : done_) n += d.Key == key;
    return n;
}

bool TAsynQueue::Fetch(int key, long waitMs, TAsynResult& out, int& pending) {
    std::unique_lock<std::mutex> lk(mu_);
    auto finished = [&] {
        for (auto it = done_.begin(); it != done_.end(); ++it)
            if (it->Key == key) return it;
        return done_.end();
    };
    cv_.wait_for(lk, std::chrono::milliseconds(waitMs),
                 [&] { return finished() != done_.end() || Outstanding(key) == 0; });
    const auto it = finished();
    if (it != done_.end()) {
        out = std::move(it->Result);
        done_.erase(it);
        pending = Outstanding(key);
        return out.Ok;
    }
    pending = Outstanding(key);
    out = TAsynResult{};
    out.Error = pending == 0 ? "没有等待应答的异步请求" : "等待异步请求的应答超时";
    return false;
}

void TAsynQueue::Cancel(int key) {
    std::vector<std::unique_ptr<TJob>> dropped;
    CURLM* multi = nullptr;
    {
        std::lock_guard<std::mutex> g(mu_);
        const auto match = [key](int k) { return key == 0 || k == key; };
        for (auto it = queued_.begin(); it != queued_.end();) {
            if (match((*it)->Key)) {
                dropped.push_back(std::move(*it));
                it = queued_.erase(it);
            } else {
                ++it;
            }
        }
        // Running transfers belong to the worker's multi handle: it takes
        // them off at its next turn; none of them is reported any more.
        for (auto& [h, j] : active_)
            if (match(j->Key)) j->Cancelled = true;
        std::erase_if(done_, [&](const TDone& d) { return match(d.Key); });
        multi = multi_;
        cv_.notify_all();
    }
    if (multi) Curl().multi_wakeup(multi);
}

void TAsynQueue::Run() {
    for (;;) {
        std::vector<std::unique_ptr<TJob>> dropped;
        {
            std::lock_guard<std::mutex> g(mu_);
            if (stop_) break;
            for (auto it = active_.begin(); it != active_.end();) {
                if (it->second->Cancelled) {
                    Curl().multi_remove_handle(multi_, it->first);
                    dropped.push_back(std::move(it->second));
                    it = active_.erase(it);
                } else {
                    ++it;
                }
            }
            while (active_.size() < kParallel && !queued_.empty()) {
                std::unique_ptr<TJob> job = std::move(queued_.front());
                queued_.pop_front();
                CURL* h = job->Ex->Handle();
                if (Curl().multi_add_handle(multi_, h) != CURLM_OK) {
                    TDone d{job->Key, {job->Id, false, {}, "网络请求无法开始"}};
                    done_.push_back(std::move(d));
                    cv_.notify_all();
                    dropped.push_back(std::move(job));
                    continue;
                }
                active_[h] = std::move(job);
            }
        }
        dropped.clear();

        int running = 0;
        Curl().multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* m = Curl().multi_info_read(multi_, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            CURL* h = m->easy_handle;
            const CURLcode rc = m->data.result;
            // The job stays listed while it is finished, so a waiting fetch
            // still counts it as outstanding; only this thread erases it.
            TJob* job = nullptr;
            {
                std::lock_guard<std::mutex> g(mu_);
                auto it = active_.find(h);
                if (it != active_.end()) job = it->second.get();
            }
            Curl().multi_remove_handle(multi_, h);
            if (!job) continue;
            TDone d{job->Key, {job->Id, false, {}, {}}};
            d.Result.Ok = job->Ex->Finish(rc, d.Result.Error);
            d.Result.Response = job->Ex->TakeResponse();
            std::unique_ptr<TJob> owned;
            std::lock_guard<std::mutex> g(mu_);
            auto it = active_.find(h);
            owned = std::move(it->second);
            active_.erase(it);
            if (!owned->Cancelled) done_.push_back(std::move(d));
            cv_.notify_all();
        }
        Curl().multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }

    std::map<CURL*, std::unique_ptr<TJob>> rest;
    {
        std::lock_guard<std::mutex> g(mu_);
        rest.swap(active_);
    }
    for (auto& [h, j] : rest) Curl().multi_remove_handle(multi_, h);
}

}  // namespace kvhost::http
