#include "TestInstallation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "HostApi.h"
#include "Platform/Installation.h"
#include "Platform/LoopbackServices.h"
#include "f_BusinessIntf.h"
#include "f_IniFiles.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

TClass LinkedClass(const char* name, const char** errorText) {
    static thread_local std::string error;
    TClass cls = LookupServiceClass(name ? name : "", error);
    if (errorText) *errorText = error.c_str();
    return cls;
}
void LinkedInit(const char* params) { RunServicesInit(params ? params : ""); }
void LinkedFinal() { RunServicesFinal(); }

void SetPlatformValues(const fs::path& root, std::initializer_list<std::pair<std::string, std::string>> values) {
    const std::string file = (root / kvhost::kPlatformFile).string();
    TMemIniFile ini;
    ini.SetText(LoadStringFromFile(file));
    for (const auto& [key, value] : values) ini.WriteString("Platform", key, value);
    SaveStringToFile(ini.GetText(), file);
}

}  // namespace

void StartLinkedModules() {
    static const bool started = [] {
        kvhost::ServiceFactory();
        auto* loader = new kvhost::TModuleLoader;  // lives as long as the process
        loader->AddInProcess("linked", &LinkedClass, &LinkedInit, &LinkedFinal);
        loader->InitAll("SERVICEDLL=libSvalinor.so;");
        return true;
    }();
    (void)started;
}

TTestInstallation::TTestInstallation(std::initializer_list<std::pair<std::string, std::string>> platform,
                                     std::string startParams, std::filesystem::path folder)
    : startParams_(std::move(startParams)) {
    StartLinkedModules();
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "kvinst-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
    } else {
        root_ = fs::absolute(folder).lexically_normal();
        ownsFolder_ = false;
    }
    std::string error;
    if (!kvhost::CreateDemoInstallation(root_.string(), KV_SOURCE_DATA, "", QUARRIN_LIBRARY, error))
        ADD_FAILURE() << error;
    if (platform.size() > 0) {
        SetPlatformValues(root_, platform);
        kvhost::SetInstallationFolder(root_.string());
    }
    kvhost::SetStartArguments({"DrovaneARU", startParams_});
}

TTestInstallation::~TTestInstallation() {
    kvhost::DropServices();
    kvhost::SetInstallationFolder("");
    kvhost::SetStartArguments({"DrovaneARU"});
    std::error_code ec;
    if (ownsFolder_) fs::remove_all(root_, ec);
}

IPtr<IGlobalVars> TTestInstallation::Hub() { return GetGlobalVars(); }

void TTestInstallation::InitHub() {
    IPtr<IGlobalVars> hub = Hub();
    ASSERT_EQ(hub->Init(startParams_), 0) << hub->GetLastError()->GetErrorMsg();
}

void TTestInstallation::Restart() {
    kvhost::DropServices();
    kvhost::SetInstallationFolder(root_.string());
}

void TTestInstallation::MoveTo(const std::filesystem::path& folder) {
    kvhost::DropServices();
    const fs::path target = fs::absolute(folder).lexically_normal();
    fs::rename(root_, target);
    root_ = target;
    kvhost::SetInstallationFolder(root_.string());
}

void TTestInstallation::SetPlatformValue(const std::string& key, const std::string& value) {
    SetPlatformValues(root_, {{key, value}});
    kvhost::SetInstallationFolder(root_.string());
}

void TTestInstallation::WriteFile(const std::string& relative, const std::string& text) {
    const fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    SaveStringToFile(text, file.string());
}

void TTestInstallation::UseLoopbackServices(int port, int timeoutSeconds) {
    kvhost::SetInstallationFolder(root_.string());
    std::string error;
    if (!kvhost::UseLoopbackServices(port, timeoutSeconds, error)) ADD_FAILURE() << error;
}

IPtr<IDBMechanism> TTestInstallation::DB() { return Hub()->GetDBMechanism(); }

void TTestInstallation::Exec(const std::string& sql) {
    IPtr<IDBCommand> command = DB()->NewCommand();
    ASSERT_TRUE(command->ExecuteSQL(sql)) << sql << ": " << command->GetLastError();
}

std::string TTestInstallation::Value(const std::string& sql) {
    IPtr<IDBQuery> query = DB()->NewQuery();
    query->SetSQL(sql);
    if (!query->Open()) {
        ADD_FAILURE() << sql << ": " << query->GetLastError();
        return {};
    }
    return query->Eof() ? std::string() : query->GetFields()->GetField(0)->GetAsString();
}

int TTestInstallation::Count(const std::string& table, const std::string& where) {
    return StrToIntDef(Value("SELECT COUNT(*) FROM " + table + (where.empty() ? "" : " WHERE " + where)), -1);
}

}  // namespace kv::test
