#include "Service.h"

#include <fstream>
#include <iterator>

#include "DBConfig.h"
#include "Guard.h"
#include "f_SysUtils.h"

namespace quarrin {
namespace {

bool ReadFile(const std::string& fileName, std::string& bytes) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

kv::IPtr<kv::IDBMechanism> TDBService::GetDBMechanism(const std::string& name) {
    for (const auto& m : mechanisms_)
        if (kv::SameText(m->Name(), name)) return m;
    return nullptr;
}

bool TDBService::LoadConfigFile(const std::string& appFolder, const std::string& fileName, bool, bool) {
    return Guarded(lastError_, false, [&] {
        lastError_.clear();
        std::string bytes;
        if (!ReadFile(fileName, bytes)) {
            lastError_ = "cannot read the configuration file " + fileName;
            return false;
        }
        return Load(appFolder, ConfigFileText(std::move(bytes)));
    });
}

bool TDBService::LoadConfigText(const std::string& appFolder, const std::string& xml, int, int) {
    return Guarded(lastError_, false, [&] {
        lastError_.clear();
        return Load(appFolder, xml);
    });
}

std::string TDBService::GetLastError() {
    return Guarded(std::string(), [&] { return lastError_; });
}

bool TDBService::Load(const std::string& appFolder, const std::string& xml) {
    std::vector<TDBConfigEntry> entries;
    if (!ParseDBConfig(xml, entries, lastError_)) return false;
    for (TDBConfigEntry& e : entries)
        Put(kv::New<TDBMechanism>(std::move(e.Name), std::move(e.ConnectionString), appFolder));
    return true;
}

void TDBService::Put(kv::IPtr<TDBMechanism> mechanism) {
    for (auto& m : mechanisms_) {
        if (kv::SameText(m->Name(), mechanism->Name())) {
            m = std::move(mechanism);
            return;
        }
    }
    mechanisms_.push_back(std::move(mechanism));
}

}  // namespace quarrin
