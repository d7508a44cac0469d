// Plain INI files, and emptying a folder.
#include <filesystem>

#include "BaseFuncs.h"
#include "f_BusinessIntf.h"
#include "f_IniFiles.h"

namespace fs = std::filesystem;

namespace kvhost {
namespace {

bool LoadIni(const std::string& file, kv::TMemIniFile& ini) {
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec)) return false;
    ini.SetText(kv::LoadStringFromFile(file));
    return true;
}

// The new text replaces the file in one step, so a reader never sees half of it.
void SaveIni(const std::string& file, const kv::TMemIniFile& ini) {
    const fs::path path(file);
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    const std::string temp = file + "." + kv::TGUID::NewGUID().ToString() + ".tmp";
    kv::SaveStringToFile(ini.GetText(), temp);
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw kv::EFileError(kv::Format("写入文件[%s]失败", {file}));
    }
}

}  // namespace

std::string TBaseFuncs::ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                                      const std::string& def) {
    try {
        kv::TMemIniFile ini;
        return LoadIni(file, ini) ? ini.ReadString(section, key, def) : def;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.ReadIniString", e);
        return def;
    }
}

bool TBaseFuncs::WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& value) {
    try {
        if (file.empty() || kv::Trim(key).empty()) return false;
        kv::TMemIniFile ini;
        LoadIni(file, ini);
        ini.WriteString(section, key, value);
        SaveIni(file, ini);
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.WriteIniString", e);
        return false;
    }
}

bool TBaseFuncs::IniSectionExists(const std::string& file, const std::string& section) {
    try {
        kv::TMemIniFile ini;
        return LoadIni(file, ini) && ini.SectionExists(section);
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.IniSectionExists", e);
        return false;
    }
}

void TBaseFuncs::EraseIniSection(const std::string& file, const std::string& section) {
    try {
        kv::TMemIniFile ini;
        if (!LoadIni(file, ini) || !ini.SectionExists(section)) return;
        ini.EraseSection(section);
        SaveIni(file, ini);
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.EraseIniSection", e);
    }
}

void TBaseFuncs::ClearFolder(const std::string& folder, int flag) {
    try {
        // An empty name would clear the working folder.
        const fs::path dir = fs::path(folder).lexically_normal();
        if (folder.empty() || dir == dir.root_path()) throw kv::Exception(kv::Format("不能清空目录[%s]", {folder}));
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) return;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
                if (flag == 1) fs::remove_all(entry.path(), ec);
            } else {
                fs::remove(entry.path(), ec);
            }
        }
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.ClearFolder", e);
    }
}

}  // namespace kvhost
