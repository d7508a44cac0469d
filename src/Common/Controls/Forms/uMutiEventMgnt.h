// Tells another process of the platform that something happened: the
// event's data goes to "<name>.dat" in the common data folder, then the
// named event of that name is set. The other process waits on the event
// and reads the file. Names are plain file names (letters, digits, "_",
// "-", "."); nothing here watches events, so no thread runs.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "f_NamedEvent.h"

namespace kv {

inline constexpr const char* kShowBizHintEvent = "WQ_SHOW_BIZ_HINT";
inline constexpr const char* kHideBizHintEvent = "WQ_HIDE_BIZ_HINT";

class TMutiEventMgnt {
public:
    // folder: the data folder; empty: the platform's folder + "Common/Data/",
    // found at the first AddEvent.
    explicit TMutiEventMgnt(std::string folder = {}) : folder_(std::move(folder)) {}

    // Writes data to the event's file (a failure does not stop the signal)
    // and sets the event, made at the first call of the name and kept open
    // until Terminate. 0; -1 for a name that is no plain file name.
    int AddEvent(const std::string& data, const std::string& name);
    // Closes the events.
    void Terminate() { signalled_.clear(); }

    const std::string& DataFolder();
    int SignalledCount() const { return int(signalled_.size()); }
    // The data file of an event.
    std::string DataFileName(const std::string& name) { return DataFolder() + name + ".dat"; }

private:
    std::string folder_;
    std::map<std::string, std::unique_ptr<TNamedEvent>> signalled_;
};

}  // namespace kv
