// The repair tool's day log beside the client's logs: each line the time
// with milliseconds, ": [Trd:", the thread's id, "]" and the text; every
// line also goes to the standard output.
#pragma once

#include <string>

namespace kvfix {

class TFixLog {
public:
    // The log of the installation in root (a trailing "/").
    explicit TFixLog(std::string root) : root_(std::move(root)) {}
    void Line(const std::string& text) const;
    // The day's file.
    std::string File() const;

private:
    std::string root_;
};

}  // namespace kvfix
