#include "uMutiEventMgnt.h"

#include <filesystem>
#include <fstream>

#include "f_BusinessIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_ServiceIntf.h"

namespace fs = std::filesystem;

namespace kv {
namespace {

// A name that can only be a file of the folder.
bool PlainName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

}  // namespace

const std::string& TMutiEventMgnt::DataFolder() {
    if (folder_.empty()) folder_ = IncludeTrailingPathDelimiter(GetPlatformManager()->GetRootPath()) + "Common/Data/";
    folder_ = IncludeTrailingPathDelimiter(folder_);
    return folder_;
}

int TMutiEventMgnt::AddEvent(const std::string& data, const std::string& name) {
    KV_TRACE("TMutiEventMgnt.AddEvent");
    if (!PlainName(name)) {
        LogError("[TMutiEventMgnt.AddEvent]事件名称不合法：" + name);
        return -1;
    }
    try {
        std::error_code ec;
        fs::create_directories(DataFolder(), ec);
        std::ofstream out(DataFileName(name), std::ios::binary | std::ios::trunc);
        out << data;
    } catch (const std::exception& e) {
        LogError(std::string("[TMutiEventMgnt.AddEvent]") + e.what());
    }
    try {
        auto it = signalled_.find(name);
        if (it == signalled_.end()) {
            auto event = std::make_unique<TNamedEvent>(name, DataFolder());
            if (!event->Create(false)) LogError("[TMutiEventMgnt.AddEvent]无法创建事件" + event->FileName());
            it = signalled_.emplace(name, std::move(event)).first;
        }
        if (!it->second->Set()) LogError("[TMutiEventMgnt.AddEvent]无法置位事件" + it->second->FileName());
    } catch (const std::exception& e) {
        LogError(std::string("[TMutiEventMgnt.AddEvent]") + e.what());
    }
    return 0;
}

}  // namespace kv
