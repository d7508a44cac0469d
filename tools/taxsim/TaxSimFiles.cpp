#include "TaxSimFiles.h"

#include <httplib.h>

#include <algorithm>
#include <ctime>
#include <memory>

namespace taxsim {
namespace {

std::string HttpDate(int64_t seconds) {
    const std::time_t t = std::time_t(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return buf;
}

}  // namespace

void TFileStore::Put(const std::string& name, std::string content, int64_t lastModified) {
    std::lock_guard<std::mutex> g(mu_);
    files_[name] = TFile{std::move(content), lastModified};
}

void TFileStore::Remove(const std::string& name) {
    std::lock_guard<std::mutex> g(mu_);
    files_.erase(name);
}

void TFileStore::SetFault(const std::string& name, TFileFault fault, int count, int64_t dropAfter) {
    std::lock_guard<std::mutex> g(mu_);
    if (count <= 0) faults_.erase(name);
    else faults_[name] = TFaultState{fault, count, dropAfter};
}

std::vector<TFileRequest> TFileStore::Requests() const {
    std::lock_guard<std::mutex> g(mu_);
    return requests_;
}

void TFileStore::ClearRequests() {
    std::lock_guard<std::mutex> g(mu_);
    requests_.clear();
}

void TFileStore::Install(httplib::Server& server) {
    // HEAD is answered by the GET route without the body; a POST as a GET,
    // its body kept with the request.
    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        const bool head = req.method == "HEAD";
        auto file = std::make_shared<std::string>();
        int64_t lastModified = 0;
        bool found = false, drop = false, cutShort = false;
        int64_t dropAfter = 0;
        {
            std::lock_guard<std::mutex> g(mu_);
            requests_.push_back({req.method, name, req.get_header_value("Range"),
                                 req.method == "POST" ? req.body : std::string()});
            auto it = files_.find(name);
            found = it != files_.end();
            if (found) {
                *file = it->second.Content;
                lastModified = it->second.LastModified;
            }
            auto f = faults_.find(name);
            if (f != faults_.end() && (!head || f->second.Fault == TFileFault::NotFound)) {
                found = found && f->second.Fault != TFileFault::NotFound;
                drop = f->second.Fault == TFileFault::Drop;
                cutShort = f->second.Fault == TFileFault::Short;
                dropAfter = f->second.DropAfter;
                if (--f->second.Left <= 0) faults_.erase(f);
            }
        }
        if (!found) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        if (cutShort && !file->empty()) file->pop_back();
        if (lastModified > 0) res.set_header("Last-Modified", HttpDate(lastModified));
        res.set_header("Accept-Ranges", "bytes");
        const size_t size = file->size();
        res.set_content_provider(size, "application/octet-stream",
                                 [file, drop, dropAfter](size_t offset, size_t length, httplib::DataSink& sink) {
                                     size_t n = std::min<size_t>(length, 64 * 1024);
                                     if (drop) {
                                         if (int64_t(offset) >= dropAfter) return false;
                                         n = std::min<size_t>(n, size_t(dropAfter - int64_t(offset)));
                                     }
                                     return sink.write(file->data() + offset, n);
                                 });
    };
    server.Get(std::string(kFilesPath) + "(.+)", serve);
    server.Post(std::string(kFilesPath) + "(.+)", serve);
}

}  // namespace taxsim
