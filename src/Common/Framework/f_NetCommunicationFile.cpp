// Apart from the parser, which the answer fuzzer links on its own.
#include <filesystem>

#include "f_BusinessIntf.h"
#include "f_NetCommunication.h"
#include "f_ServiceIntf.h"

namespace kv {

bool GetHttpServerInfo(const std::string& file, std::string& server, std::string& action, int& port, int& timeout) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        LogError(Format("GetHttpServerInfo 文件【%s】不存在。", {file}));
        return false;
    }
    TServerEntry entry{server, action, port, timeout, false};
    switch (ReadNetCommunication(LoadStringFromFile(file), kCloudCommunication, entry)) {
        case TCommRead::NoRoot:
            LogError(Format("GetHttpServerInfo 网络配置文件缺少【%s】节点。", {"ROOT"}));
            return false;
        case TCommRead::NoEntry:
            return false;
        case TCommRead::Ok:
            break;
    }
    server = entry.Address, action = entry.Action, port = entry.Port, timeout = entry.Timeout;
    return true;
}

}  // namespace kv
