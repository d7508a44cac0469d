// The code dictionaries on their own: a context standing in for the hub,
// over a scratch installation folder and a database opened through the
// built database layer with the module's schema.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "HostApi.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictContext.h"
#include "f_DBSchema.h"

namespace kv::test {

class TFakeContext : public ICodeDictContext {
public:
    IPtr<IDBMechanism> DB;
    bool HasAgent = true;
    int KJYWRID = 1;
    std::string KJYWRBM = "91110108MA01TEST9X";
    std::string AgentTaxOffice = "11101080000";
    std::string SDYF = "202006";
    std::string SDNF = "2020";
    std::string ConfigsPath, ReportsPath;
    // The user settings: section, key, value.
    std::map<std::string, std::map<std::string, std::string>> UserSettings;
    std::string Key = "the-data-file-key-of-this-installation";

    IPtr<IDBMechanism> GetDBMechanism() override { return DB; }
    int GetKJYWRID() override {
        if (!HasAgent) throw Exception("没有当前扣缴义务人");
        return KJYWRID;
    }
    std::string GetKJYWRBM() override {
        if (!HasAgent) throw Exception("没有当前扣缴义务人");
        return KJYWRBM;
    }
    std::string GetAgentRegionCode() override { return GetRegionCode(AgentTaxOffice); }
    // Province, or one of the separately planned cities.
    std::string GetRegionCode(const std::string& office) override {
        const std::string piece = office.size() > 1 ? office.substr(1, 4) : std::string();
        static const char* kCities[] = {"2102", "3302", "3502", "3702", "4403"};
        for (const char* c : kCities)
            if (piece == c) return piece;
        return piece.substr(0, 2);
    }
    std::string GetSDYF() override { return SDYF; }
    std::string GetConfigsPath() override { return ConfigsPath; }
    std::string GetDataFileKey() override { return Key; }
    IPtr<IBaseFuncs> GetBaseFuncs() override { return kv::GetBaseFuncs(); }
    std::string GetReportsPath() override { return ReportsPath; }
    std::string GetSDNF() override { return SDNF; }
    bool UserSectionExists(const std::string& section) override { return UserSettings.count(section) > 0; }
    std::string ReadUserValue(const std::string& section, const std::string& key, const std::string& def) override {
        const auto s = UserSettings.find(section);
        if (s == UserSettings.end()) return def;
        const auto k = s->second.find(key);
        return k == s->second.end() ? def : k->second;
    }
    void WriteUserValue(const std::string& section, const std::string& key, const std::string& value) override {
        UserSettings[section][key] = value;
    }
    void EraseUserSection(const std::string& section) override { UserSettings.erase(section); }
};

inline std::string DBConfig(const std::string& file, const std::string& key) {
    return "<?xml version=\"1.0\" encoding=\"GBK\"?><DBCONFIG><DATABASES><DATABASE>"
           "<NAME>ARUKHDMainCon</NAME><ENABLE>True</ENABLE><DBTYPE>SQLITE3</DBTYPE><CONTYPE>SQLITE</CONTYPE>"
           "<LOCALDB>" + file + "</LOCALDB>"
           "<CONSTR>Provider=wxsqlite3.dll;Data Source=%LOCALDB%;Username=;Password=" + key + ";</CONSTR>"
           "</DATABASE></DATABASES></DBCONFIG>";
}

// A connection through the built layer, with every table of the schema.
inline IPtr<IDBMechanism> OpenDatabase(const std::string& folder) {
    static void* layer = dlopen(QUARRIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!layer) return nullptr;
    auto newService = reinterpret_cast<TNewDBServiceProc>(dlsym(layer, kExportNewDBService));
    IDBService* raw = nullptr;
    if (newService) newService(&raw);
    IPtr<IDBService> service = IPtr<IDBService>::Adopt(raw);
    if (!service || !service->LoadConfigText(folder, DBConfig(folder + "/ARUKHDData.db", "k3y"), 0, 0)) return nullptr;
    IPtr<IDBMechanism> db = service->GetDBMechanism("ARUKHDMainCon");
    std::string error;
    if (!db || !EnsureSchema(db.get(), error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    return db;
}

inline std::string CaseName(std::string_view text) {
    std::string name(text);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// A scratch installation: the configuration folder, the database, the
// context installed for new dictionaries.
class CodeDictTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ServiceFactory();
        std::string pattern = (std::filesystem::temp_directory_path() / "kvdict-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ / "Configs");
        std::filesystem::create_directories(root_ / "Report");
        ctx_->ConfigsPath = (root_ / "Configs").string() + "/";
        ctx_->ReportsPath = (root_ / "Report").string() + "/";
        SetCodeDictContext(ctx_);
    }
    void TearDown() override {
        SetCodeDictContext(nullptr);
        ctx_->DB = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    IDBMechanism* DB() {
        if (!ctx_->DB) ctx_->DB = OpenDatabase(root_.string());
        return ctx_->DB.get();
    }
    void Exec(const std::string& sql) {
        IPtr<IDBCommand> cmd = DB()->NewCommand();
        ASSERT_TRUE(cmd->ExecuteSQL(sql)) << sql << ": " << cmd->GetLastError();
    }
    // A configuration as the server issues it to an agent.
    void Issue(int agent, const std::string& type, const std::string& gzxx, const std::string& gxsj = "2020-01-01 10:00:00") {
        Exec(FormatSQL("INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES (%q, %d, %q, %q)",
                       {type, agent, gzxx, gxsj}));
    }
    std::string ConfigFile(const std::string& name) const { return ctx_->ConfigsPath + name; }
    void WriteConfig(const std::string& name, const std::string& text) const {
        std::ofstream(ConfigFile(name), std::ios::binary) << text;
    }
    // Seals a readable text into the configuration folder with the key.
    void WriteSealed(const std::string& name, const std::string& text, const std::string& key = {}) const {
        const std::string plain = (root_ / "plain.tmp").string();
        std::ofstream(plain, std::ios::binary) << text;
        ASSERT_TRUE(GetBaseFuncs()->SealFile(plain, ConfigFile(name), 0, key.empty() ? ctx_->Key : key));
        std::filesystem::remove(plain);
    }

    // The shipped data set as the installation lays it out: the files the
    // manifest lists for the configuration and report folders, sealed ones
    // sealed with the installation's key.
    void InstallShippedData() const {
        std::ifstream manifest(std::string(KV_SOURCE_DATA) + "/manifest");
        ASSERT_TRUE(manifest) << "no manifest";
        std::string line;
        while (std::getline(manifest, line)) {
            std::istringstream in(line);
            std::string mode, source, target;
            if (!(in >> mode >> source >> target) || mode[0] == '#') continue;
            const std::filesystem::path t(target);
            const std::string folder = t.parent_path().filename().string();
            const std::string into = folder == "Configs" ? ctx_->ConfigsPath : folder == "Report" ? ctx_->ReportsPath : "";
            if (into.empty()) continue;
            const std::string from = std::string(KV_SOURCE_DATA) + "/" + source;
            if (mode == "sealed") {
                std::ifstream f(from, std::ios::binary);
                std::stringstream text;
                text << f.rdbuf();
                WriteSealed(t.filename().string(), text.str());
            } else {
                std::filesystem::copy_file(from, into + t.filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
    }

    std::shared_ptr<TFakeContext> ctx_ = std::make_shared<TFakeContext>();
    std::filesystem::path root_;
};

}  // namespace kv::test
