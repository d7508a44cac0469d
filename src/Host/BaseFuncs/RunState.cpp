#include "RunState.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "../Platform/Installation.h"
#include "f_BusinessIntf.h"
#include "f_IniFiles.h"

namespace kvhost {
namespace fs = std::filesystem;
namespace {

constexpr const char* kSection = "RunState";

class TRunState : public kv::TInterfacedObject, public virtual kv::IRunState {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IRunState)

    bool IsDisabled() override {
        auto installation = CurrentInstallation();
        return !installation || installation->Value("RunStateDisabled") == "1";
    }
    std::string GetValue(const std::string& key) override {
        std::lock_guard<std::mutex> g(mu_);
        auto it = values_.find(key);
        return it == values_.end() ? std::string() : it->second;
    }
    void SetValue(const std::string& key, const std::string& value) override {
        std::lock_guard<std::mutex> g(mu_);
        values_[key] = value;
    }
    bool SaveToShareMem() override {
        try {
            const std::string file = File();
            if (file.empty()) return false;
            kv::TMemIniFile ini;
            {
                std::lock_guard<std::mutex> g(mu_);
                for (const auto& [k, v] : values_) ini.WriteString(kSection, k, v);
            }
            std::error_code ec;
            fs::create_directories(fs::path(file).parent_path(), ec);
            const std::string aside = file + kv::Format(".%d.tmp", {int(getpid())});
            try {
                kv::SaveStringToFile(ini.GetText(), aside);  // owner-only
            } catch (const std::exception&) {
                fs::remove(aside, ec);
                return false;
            }
            fs::rename(aside, file, ec);
            if (ec) fs::remove(aside, ec);
            return !ec;
        } catch (const std::exception& e) {
            kv::LogMethodError("TRunState.SaveToShareMem", e);
            return false;
        }
    }
    bool LoadFromShareMem() override {
        try {
            const std::string file = File();
            std::error_code ec;
            if (file.empty() || !fs::is_regular_file(file, ec)) return false;
            kv::TMemIniFile ini;
            ini.SetText(kv::LoadStringFromFile(file));
            std::map<std::string, std::string> values;
            for (const std::string& key : ini.ReadSection(kSection)) values[key] = ini.ReadString(kSection, key, "");
            std::lock_guard<std::mutex> g(mu_);
            values_ = std::move(values);
            return true;
        } catch (const std::exception& e) {
            kv::LogMethodError("TRunState.LoadFromShareMem", e);
            return false;
        }
    }

private:
    static std::string File() {
        auto installation = CurrentInstallation();
        return installation ? installation->Root() + kRunStateFile : std::string();
    }

    std::mutex mu_;
    std::map<std::string, std::string> values_;
};

}  // namespace

kv::IPtr<kv::IRunState> ProcessRunState() {
    static auto* state = new TRunState;  // its first reference is the process's, never released
    return kv::IPtr<kv::IRunState>(state);
}

}  // namespace kvhost
