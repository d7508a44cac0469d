#include "TestInstallation.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

#include "BaseFuncs/BaseFuncs.h"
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

// Making an installation lays out and seals its data set and makes its
// database, and ctest runs every test in a process of its own. So each test
// binary makes its installation once per state of the data set (and of the
// binary itself) and every test copies it.
class TInstallationTemplate {
public:
    static TInstallationTemplate& Instance() {
        static TInstallationTemplate instance;
        return instance;
    }

    // Copies the prepared installation into an empty folder; false when
    // there is none (the caller then makes the installation itself).
    bool CopyInto(const fs::path& root) {
        if (!ready_) return false;
        std::error_code ec;
        if (fs::exists(root, ec) && !fs::is_empty(root, ec)) return false;
        ::flock(lock_, LOCK_SH);
        fs::copy(folder_, root, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
        ::flock(lock_, LOCK_UN);
        return !ec;
    }

private:
    TInstallationTemplate() {
        const char* build = std::getenv("KV_BUILD_DIR");
        const fs::path self = fs::read_symlink("/proc/self/exe");
        const fs::path base = build ? fs::path(build) / "test-installations"
                                    : fs::temp_directory_path() / ("kvinst-templates-" + std::to_string(::getuid()));
        folder_ = base / self.filename();
        std::error_code ec;
        fs::create_directories(base, ec);
        lock_ = ::open((folder_.string() + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (lock_ < 0 || ::flock(lock_, LOCK_EX) != 0) return;
        const std::string stamp = Fingerprint(self);
        const std::string stampFile = folder_.string() + ".stamp";
        try {
            ready_ = fs::is_directory(folder_, ec) && fs::exists(stampFile, ec) && LoadStringFromFile(stampFile) == stamp;
            if (!ready_) ready_ = Make(stampFile, stamp);
        } catch (const std::exception&) {
            ready_ = false;
        }
        ::flock(lock_, LOCK_UN);
    }

    bool Make(const std::string& stampFile, const std::string& stamp) {
        std::error_code ec;
        fs::remove(stampFile, ec);
        fs::remove_all(folder_, ec);
        const fs::path fresh = folder_.string() + ".new";
        fs::remove_all(fresh, ec);
        std::string error;
        if (!kvhost::CreateDemoInstallation(fresh.string(), KV_SOURCE_DATA, "", QUARRIN_LIBRARY, error)) return false;
        fs::rename(fresh, folder_, ec);
        if (ec) return false;
        SaveStringToFile(stamp, stampFile);
        return true;
    }

    // Names, sizes and times of the binary and of every data file.
    static std::string Fingerprint(const fs::path& self) {
        std::vector<std::string> lines;
        const auto add = [&lines](const fs::path& file) {
            std::error_code ec;
            const auto size = fs::file_size(file, ec);
            const auto time = fs::last_write_time(file, ec).time_since_epoch().count();
            lines.push_back(file.string() + " " + std::to_string(size) + " " + std::to_string(time));
        };
        add(self);
        for (const fs::path& folder : {fs::path(KV_SOURCE_DATA), fs::path(KV_BUILT_DATA)}) {
            std::error_code ec;
            for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
                if (it->is_regular_file(ec)) add(it->path());
        }
        std::sort(lines.begin(), lines.end());
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }

    fs::path folder_;
    int lock_ = -1;
    bool ready_ = false;
};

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
                                     std::string startParams, std::filesystem::path folder, TKeys keys)
    : startParams_(std::move(startParams)) {
    StartLinkedModules();
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "kvinst-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
    } else {
        root_ = fs::absolute(folder).lexically_normal();
        ownsFolder_ = false;
    }
    if (keys == TKeys::Shared) TInstallationTemplate::Instance().CopyInto(root_);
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
    kvhost::ForgetDerivedKeys();
    kvhost::SetInstallationFolder(root_.string());
}

int TTestInstallation::KeyDerivations() {
    // The layer the hub loaded, by its own counter.
    void* layer = ::dlopen(QUARRIN_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    const auto count = layer ? reinterpret_cast<int (*)()>(::dlsym(layer, "QuarrinKeyDerivations")) : nullptr;
    const int derived = kvhost::KeyDerivations() + (count ? count() : 0);
    if (layer) ::dlclose(layer);
    return derived;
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

std::string TTestInstallation::Dump(const std::string& table, const std::string& where, const std::string& columns) {
    std::vector<std::string> names;
    for (const std::string& c : SplitString(columns, ','))
        if (!Trim(c).empty()) names.push_back(Trim(c));
    if (names.empty()) {
        IPtr<IDBQuery> q = DB()->NewQuery();
        if (!q->OpenSQL("PRAGMA table_info(" + table + ")")) return "no table " + table;
        for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next()) names.push_back(f->FieldByName("name")->GetAsString());
    }
    std::string row;
    for (const std::string& c : names) row += (row.empty() ? "" : "||','||") + ("quote(" + c + ")");
    return Value("SELECT group_concat(r, ' | ') FROM (SELECT " + row + " AS r FROM " + table + " WHERE " + where +
                 " ORDER BY r)");
}

std::unique_ptr<TTestInstallation> StartedForAgent(int32_t agent, const std::string& month) {
    auto install = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       "STARTTYPE=1;SDYF=" + month);
    install->InitHub();
    install->Hub()->GetKjywrInfo()->SetKJYWRID(agent);
    return install;
}

}  // namespace kv::test
