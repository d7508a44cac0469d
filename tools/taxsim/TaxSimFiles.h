// The simulator's file server: the downloads of the component list. Files
// are served under /files/ with Content-Length, Last-Modified, HEAD and
// byte ranges; a POST is answered with the file too and its body recorded;
// a file can be told to break off, come one byte short or be missing for
// its next requests.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace taxsim {

inline constexpr const char* kFilesPath = "/files/";

enum class TFileFault {
    Drop,      // a GET breaks off after DropAfter bytes of the file
    Short,     // a GET delivers the file without its last byte (its length says so)
    NotFound,  // HEAD and GET answer 404
};

// One request for a file, in the order received.
struct TFileRequest {
    std::string Method;  // "GET", "HEAD" or "POST"
    std::string Name;    // below /files/
    std::string Range;   // the Range header as sent; empty when none
    std::string Body;    // of a POST
};

class TFileStore {
public:
    // Serves content as /files/<name>; lastModified in seconds since 1970,
    // 0: served without Last-Modified.
    void Put(const std::string& name, std::string content, int64_t lastModified);
    void Remove(const std::string& name);
    // The next count GETs of name (HEADs too for NotFound) meet the fault.
    void SetFault(const std::string& name, TFileFault fault, int count = 1, int64_t dropAfter = 0);
    std::vector<TFileRequest> Requests() const;
    void ClearRequests();

    void Install(httplib::Server& server);

private:
    struct TFile {
        std::string Content;
        int64_t LastModified = 0;
    };
    struct TFaultState {
        TFileFault Fault;
        int Left;
        int64_t DropAfter;
    };

    mutable std::mutex mu_;
    std::map<std::string, TFile> files_;
    std::map<std::string, TFaultState> faults_;
    std::vector<TFileRequest> requests_;
};

}  // namespace taxsim
