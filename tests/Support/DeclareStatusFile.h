// The declaration status broadcasts a return module leaves in the
// platform's Common/dkdjinfo.ini, undone by the inverse transform in the
// order the file holds them, and the event told with them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HostApi.h"
#include "TestInstallation.h"
#include "f_BaseFuncsIntf.h"
#include "f_IniFiles.h"
#include "f_NamedEvent.h"

namespace kv::test {

inline std::vector<nlohmann::json> StatusBroadcasts(const TTestInstallation& install, const std::string& agent) {
    std::vector<nlohmann::json> out;
    const std::string file = install.File("Common/dkdjinfo.ini");
    if (!std::filesystem::exists(file)) return out;
    TMemIniFile ini;
    ini.SetText(LoadStringFromFile(file));
    for (const std::string& key : ini.ReadSection(agent)) {
        std::string text;
        EXPECT_TRUE(GetBaseFuncs()->DecodeStatusText(ini.ReadString(agent, key, ""), text));
        out.push_back(nlohmann::json::parse(text));
    }
    return out;
}

inline TNamedEvent StatusEvent(const TTestInstallation& install) {
    return TNamedEvent("DS_SB_STATUS_CHANGED_2019", install.File("Common/"));
}

}  // namespace kv::test
