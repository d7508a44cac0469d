// A manual-reset event that another process can wait for: the event is the
// file "<folder>/<name>.event" holding its state ("1" signalled, "0" not)
// and a sequence number that grows on every Set. The file is replaced as a
// whole, so a reader never sees half a state; a waiting process watches the
// folder (inotify) and reads the file again on each change.
//
// Like its Windows model the event stays signalled until someone resets it;
// a process that handles the signal calls Reset before waiting again.
#pragma once

#include <cstdint>
#include <string>

namespace kv {

class TNamedEvent {
public:
    // The name becomes a file name: letters, digits, "_", "-" and "." only,
    // not beginning with "."; any other name raises.
    TNamedEvent(const std::string& name, const std::string& folder);

    const std::string& FileName() const { return file_; }
    // Creates the event with the state given unless another process created
    // it already (then it is only opened). False when the folder cannot be
    // written.
    bool Create(bool signalled = false);
    // True when some process has created the event.
    bool Exists() const;
    // Set counts one more signal; both false when the file cannot be written.
    bool Set();
    bool Reset();
    bool IsSignalled() const;
    // Signals so far; 0 for an event that was never set or does not exist.
    uint64_t Sequence() const;
    // True as soon as the event is signalled; false when timeoutMs passed
    // without a signal (0 only tests).
    bool Wait(int timeoutMs) const;

private:
    struct TState {
        bool Signalled = false;
        uint64_t Sequence = 0;
    };
    bool ReadState(TState& state) const;
    // Under the event's lock file: reads, changes and writes the state.
    template <class F>
    bool Change(F change);

    std::string name_, folder_, file_;
};

}  // namespace kv
