// Scratch folders and connections through the built database layer, loaded
// the way the hub loads it.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "f_DBIntf.h"
#include "f_DBOpenImpl.h"

namespace kv::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvdb-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // With a trailing delimiter, as the hub passes folders.
    std::string Path() const { return path_.string() + "/"; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline IPtr<IDBService> NewLayerService() {
    static void* handle = dlopen(QUARRIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    auto proc = reinterpret_cast<TNewDBServiceProc>(dlsym(handle, kExportNewDBService));
    IDBService* raw = nullptr;
    if (proc) proc(&raw);
    return IPtr<IDBService>::Adopt(raw);
}

// A connection to folder/ARUKHDData.db under the key, without the schema.
inline IPtr<IDBMechanism> RawConnect(const std::string& folder, const std::string& key) {
    IPtr<IDBService> service = NewLayerService();
    if (!service || !service->LoadConfigText(folder, SecretDBConfigText(folder, key), 0, 0)) return nullptr;
    return service->GetDBMechanism(kMainConnectionName);
}

inline bool Exec(IDBMechanism* db, const std::string& sql) {
    IPtr<IDBCommand> cmd = db->NewCommand();
    const bool ok = cmd->ExecuteSQL(sql);
    EXPECT_TRUE(ok) << sql << ": " << cmd->GetLastError();
    return ok;
}

// The first column of every row, joined by commas; "!" and the reason when
// the query fails.
inline std::string Column(IDBMechanism* db, const std::string& sql) {
    IPtr<IDBQuery> q = db->NewQuery();
    if (!q->OpenSQL(sql)) return "!" + q->GetLastError();
    std::string out;
    for (; !q->Eof(); q->Next()) {
        if (!out.empty()) out += ',';
        out += q->GetFields()->GetField(0)->GetAsString();
    }
    return out;
}

// Whether the database opens under the key.
inline bool OpensWith(const std::string& folder, const std::string& key) {
    IPtr<IDBMechanism> db = RawConnect(folder, key);
    return db && db->NewCommand()->ExecuteSQL("SELECT count(*) FROM sqlite_master");
}

inline std::string CaseName(std::string_view text) {
    std::string name(text);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace kv::test
