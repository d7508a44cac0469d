#include "f_DayLog.h"

#include <filesystem>
#include <fstream>

#include "f_BusinessIntf.h"
#include "f_PlatformManagerIntf.h"

namespace kv::appmain {

std::string DayLogFile(const std::string& root, TDateTime at) {
    return root + "AppModules/ARUKHD/Logs/日志_" + FormatDateTime("yyyy-mm", at) + ".LOG";
}

void WriteDayLog(const std::string& text) {
    if (text.empty()) return;
    try {
        const std::string root = GetPlatformManager()->GetRootPath();
        if (root.empty()) return;
        const TDateTime now = Now();
        const std::string file = DayLogFile(root, now);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::app);
        if (!out) return;
        out << Utf8ToGbk("[" + FormatDateTime("yyyy-mm-dd hh:nn:ss", now) + "][信息]  " + text) << "\r\n";
    } catch (const std::exception&) {
        // the day log never stops the caller
    }
}

}  // namespace kv::appmain
