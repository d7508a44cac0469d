#include "ServiceConfig.h"

#include <filesystem>

#include "f_BusinessIntf.h"
#include "f_IniFiles.h"

namespace kvhost {

bool CheckServiceConfig(const std::string& file, const std::function<bool(const std::string&)>& hasClass,
                        std::string& error) {
    try {
        std::error_code ec;
        if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
            error = kv::Format("服务配置文件[%s]不存在。", {file});
            return false;
        }
        kv::TMemIniFile ini;
        ini.SetText(kv::LoadStringFromFile(file));
        const std::vector<std::string> services = ini.ReadSection("HostServices");
        if (services.empty()) {
            error = kv::Format("服务配置文件[%s]没有列出任何服务。", {file});
            return false;
        }
        for (const char* section : {"HostServices", "Modules"})
            for (const std::string& name : ini.ReadSection(section)) {
                const std::string guid = ini.ReadString(section, name, "");
                kv::TGUID parsed;
                if (!kv::TGUID::TryParse(guid, parsed)) {
                    error = kv::Format("服务配置文件[%s]中[%s]的标识[%s]格式错误。", {file, name, guid});
                    return false;
                }
                if (hasClass(parsed.ToString())) continue;
                error = std::string(section) == "Modules"
                            ? kv::Format("服务配置文件[%s]所需的模块[%s]未加载。", {file, name})
                            : kv::Format("服务[%s]%s不存在或尚未注册！", {name, guid});
                return false;
            }
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace kvhost
