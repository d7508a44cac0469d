// The database service: loads connection configurations and hands out
// their connections by name.
#pragma once

#include <string>
#include <vector>

#include "Mechanism.h"
#include "f_DBIntf.h"

namespace quarrin {

class TDBService final : public kv::TInterfacedObject, public virtual kv::IDBService {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IDBService, kv::IDBObject)

    kv::IPtr<kv::IDBMechanism> GetDBMechanism(const std::string& name) override;
    // The flags have no meaning for this layer. A connection loaded again
    // under a known name replaces the earlier one for later lookups; holders
    // of the earlier one keep it working.
    bool LoadConfigFile(const std::string& appFolder, const std::string& fileName, bool flag1, bool flag2) override;
    bool LoadConfigText(const std::string& appFolder, const std::string& xml, int flag1, int flag2) override;
    std::string GetLastError() override;

private:
    bool Load(const std::string& appFolder, const std::string& xml);
    void Put(kv::IPtr<TDBMechanism> mechanism);

    std::vector<kv::IPtr<TDBMechanism>> mechanisms_;
    std::string lastError_;
};

}  // namespace quarrin
