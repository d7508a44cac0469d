// A fuzz target's scratch workbook: one name for the process, on the
// memory file system where the machine has one, removed when the run ends
// (a run ends by its time limit, through exit).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

class TFuzzScratch {
public:
    explicit TFuzzScratch(const std::string& stem)
        : path_(Folder() + "/kv_" + stem + "_" + std::to_string(::getpid()) + ".xlsx") {}
    ~TFuzzScratch() { std::remove(path_.c_str()); }
    TFuzzScratch(const TFuzzScratch&) = delete;
    TFuzzScratch& operator=(const TFuzzScratch&) = delete;
    const std::string& Path() const { return path_; }

private:
    static std::string Folder() { return std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp"; }
    std::string path_;
};
