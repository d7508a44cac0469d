// Interface methods of the layer never let an exception out: a failure is
// logged and turned into the method's failure value.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "f_BusinessIntf.h"

namespace quarrin {

inline void LogFailure(const char* what) noexcept {
    try {
        kv::LogError(std::string("[Quarrin]") + what);
    } catch (...) {
    }
}

// Runs body; on an exception keeps its text in error and answers fail.
template <class R, class F>
R Guarded(std::string& error, R fail, F&& body) noexcept {
    try {
        return std::forward<F>(body)();
    } catch (const std::exception& e) {
        LogFailure(e.what());
        try {
            error = e.what();
        } catch (...) {
        }
    } catch (...) {
        LogFailure("unknown exception");
    }
    return fail;
}

// The same for methods that have no error text to keep.
template <class R, class F>
R Guarded(R fail, F&& body) noexcept {
    std::string ignored;
    return Guarded(ignored, std::move(fail), std::forward<F>(body));
}

}  // namespace quarrin
