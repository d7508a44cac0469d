// Persons sent to the tax authority in batches of one request each: on the
// caller's thread one after the other, or as asynchronous groups whose
// answers are collected after each group. The group is given back on
// every exit.
#pragma once

#include <functional>
#include <string>

#include "f_NetMgrIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct TCloudBatches {
    const char* Code = "";
    int Count = 0;          // persons
    int PerRequest = 50;
    int PerGroup = 20;      // requests in flight before their answers are taken
    int SyncLimit = 3;      // batches sent one by one up to this number; -1 never
    IProgressView* View = nullptr;
    int From = 0, To = 100; // the progress span of the whole run
    IErrorInfo* Error = nullptr;
    std::string ParamText;  // the parameters of each request

    // The request of the persons first..last; false stops the run (the
    // builder leaves the reason).
    std::function<bool(int first, int last, std::string& request)> Build;
    // An answer, or a failure (posted false; info nil when nothing came
    // back, the channel's error already in Error); false stops the run.
    std::function<bool(INetInfo* info, bool posted, bool asynchronous)> Answer;

    // 0 every batch went, -1 stopped.
    int Run();
    int Batches() const { return Count <= 0 ? 0 : (Count + PerRequest - 1) / PerRequest; }
};

}  // namespace kv
