// A scratch folder with a database opened through the layer, the way the
// global-variables hub opens it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "Service.h"

namespace quarrin::test {

// The configuration text the hub builds for the enciphered database.
inline std::string HubConfig(const std::string& localDB, const std::string& key,
                             const std::string& name = "ARUKHDMainCon") {
    return "<?xml version=\"1.0\" encoding=\"GBK\"?><DBCONFIG>  <DATABASES>    <DATABASE>"
           "      <DISPLAY>代扣代缴数据库</DISPLAY>      <NAME>" +
           name +
           "</NAME>      <ENABLE>True</ENABLE>"
           "      <DBTYPE>SQLITE3</DBTYPE>      <CONTYPE>SQLITE</CONTYPE>      <LOCALDB>" +
           localDB +
           "</LOCALDB>"
           "      <CONSTR>Provider=wxsqlite3.dll;Data Source=%LOCALDB%;Username=;Password=" +
           key +
           ";</CONSTR>"
           "      <COMMENT>代扣代缴数据库<!-- 类型：MSACCESS --></COMMENT>      <DETAILS>"
           "        <PROVIDER>Microsoft.Jet.OLEDB.4.0</PROVIDER>        <DATASOURCE>" +
           localDB +
           "</DATASOURCE>"
           "        <PERSIST_SECURITY_INFO>True</PERSIST_SECURITY_INFO>        <USERID>admin</USERID>"
           "        <JET_OLEDB_PASSWORD>" +
           key +
           "</JET_OLEDB_PASSWORD>        <MODE>share deny none</MODE>"
           "        <PASSWORD></PASSWORD>      </DETAILS>    </DATABASE>  </DATABASES>"
           "  <DATABACKUP_PATH></DATABACKUP_PATH>  <DATABACKUP_LOG></DATABACKUP_LOG></DBCONFIG>";
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarrin-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// How a table row shows in a test name: ASCII letters and digits, the rest '_'.
inline std::string CaseName(std::string_view text) {
    std::string name(text);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

inline constexpr const char* kKey = "K3y-of-the-test";

// A fresh service and its main connection to a database in a scratch folder.
class QuarrinDB : public ::testing::Test {
protected:
    kv::IPtr<kv::IDBMechanism> Connect(const std::string& key = kKey) {
        auto service = kv::New<TDBService>();
        EXPECT_TRUE(service->LoadConfigText(folder_.Path().string(), HubConfig(DBPath(), key), 0, 0))
            << service->GetLastError();
        return service->GetDBMechanism("ARUKHDMainCon");
    }
    std::string DBPath() const { return folder_.File("ARUKHDData.db"); }

    void SetUp() override { db_ = Connect(); }

    bool Exec(const std::string& sql) {
        auto cmd = db_->NewCommand();
        const bool ok = cmd->ExecuteSQL(sql);
        EXPECT_TRUE(ok) << sql << ": " << cmd->GetLastError();
        return ok;
    }

    // The first column of every row, as text, separated by commas.
    std::string Column(const std::string& sql) { return Column(db_, sql); }
    static std::string Column(const kv::IPtr<kv::IDBMechanism>& db, const std::string& sql) {
        auto q = db->NewQuery();
        EXPECT_TRUE(q->OpenSQL(sql)) << sql << ": " << q->GetLastError();
        std::string out;
        for (; !q->Eof(); q->Next()) {
            if (!out.empty()) out += ',';
            out += q->GetFields()->GetField(0)->GetAsString();
        }
        return out;
    }

    TempFolder folder_;
    kv::IPtr<kv::IDBMechanism> db_;
};

}  // namespace quarrin::test
