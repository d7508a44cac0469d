#include "DataSet.h"

#include "../BaseFuncs/BaseFuncs.h"
#include "Installation.h"
#include "f_BusinessIntf.h"
#include "f_MorvDESCryptFile.h"
#include "f_PlatformManagerIntf.h"

namespace fs = std::filesystem;

namespace kvhost {
namespace {

bool KnownKind(const std::string& kind) {
    return kind == "plain" || kind == "built" || kind == "sealed" || kind == "textsealed";
}

std::vector<TDataFile> ReadManifest(const fs::path& dataFolder) {
    const fs::path file = dataFolder / "manifest";
    std::error_code ec;
    const std::string text = fs::is_regular_file(file, ec) ? kv::LoadStringFromFile(file.string()) : std::string();
    if (text.empty()) throw kv::Exception(kv::Format("安装数据清单[%s]不存在", {file.string()}));
    std::vector<TDataFile> files;
    for (const std::string& raw : kv::SplitString(text, '\n')) {
        const std::string line = kv::Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        for (const std::string& f : kv::SplitString(line, ' '))
            if (!kv::Trim(f).empty()) fields.push_back(kv::Trim(f));
        if (fields.size() != 3 || !KnownKind(fields[0])) throw kv::Exception(kv::Format("安装数据清单行无效：%s", {line}));
        files.push_back({fields[0], fields[1], fields[2]});
    }
    return files;
}

}  // namespace

fs::path BuiltDataFolder() {
    if (const char* env = std::getenv("KV_BUILT_DATA")) return env;
#ifdef KV_BUILT_DATA_DIR
    return KV_BUILT_DATA_DIR;
#else
    return "data";
#endif
}

TDataSet::TDataSet(const TInstallation& installation, fs::path dataFolder)
    : installation_(installation), dataFolder_(std::move(dataFolder)), files_(ReadManifest(dataFolder_)) {}

fs::path TDataSet::TargetOf(const TDataFile& file) const { return fs::path(installation_.Root()) / file.Target; }

fs::path TDataSet::SourceOf(const TDataFile& file) const {
    return (file.Kind == "built" ? BuiltDataFolder() : dataFolder_) / file.Source;
}

std::string TDataSet::KeyOf(const TDataFile& file) const {
    std::string key;
    if (!installation_.Secret(file.Kind == "textsealed" ? kv::kSecretSealedTextKey : kv::kSecretDataFileKey, key))
        throw kv::Exception("安装密钥不完整，无法加密安装数据");
    return key;
}

void TDataSet::Install(const TDataFile& file) {
    const fs::path source = SourceOf(file), target = TargetOf(file);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) throw kv::EFileError(kv::Format("安装数据[%s]不存在", {source.string()}));
    fs::create_directories(target.parent_path());
    // Written, not copied: a copy would take the source's mode.
    const std::string text = kv::LoadStringFromFile(source.string());
    if (!file.Keyed()) kv::SaveStringToFile(text, target.string());
    else if (file.Kind == "textsealed") kv::SaveStringToFile(kv::EncryptTextWithCheck(text, KeyOf(file)), target.string());
    else kv::SaveStringToFile(SealText(text, 0, KeyOf(file)), target.string());
}

bool TDataSet::Intact(const TDataFile& file) const {
    const fs::path target = TargetOf(file);
    std::error_code ec;
    if (!fs::is_regular_file(target, ec)) return false;
    if (!file.Keyed()) return true;
    const std::string sealed = kv::LoadStringFromFile(target.string());
    std::string plain;
    if (file.Kind == "textsealed") return kv::DecryptTextWithCheck(sealed, KeyOf(file), plain) == kv::kSealedOk;
    try {
        OpenSealedText(sealed, KeyOf(file), target.string());
        return true;
    } catch (const kv::Exception&) {
        return false;
    }
}

}  // namespace kvhost
