// The cipher of the data files and of short texts. Data files go through the
// file seal under the caller's key; short texts under the installation's own
// key from its secrets file.
#include "../Platform/Installation.h"
#include "BaseFuncs.h"
#include "ShortText.h"
#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

bool InstallationTextKey(std::string& key) {
    auto installation = CurrentInstallation();
    return installation && installation->Secret("ShortTextKey", key);
}

}  // namespace

bool TBaseFuncs::CommonEncryptFile(const std::string& source, const std::string& target, const std::string& key,
                                   int mode) {
    return SealFile(source, target, uint8_t(mode), key);
}

bool TBaseFuncs::CommonDecryptFile(const std::string& source, const std::string& target, const std::string& key,
                                   int) {
    return UnsealFile(source, target, key);
}

bool TBaseFuncs::EncryptShortText(const std::string& plain, std::string& sealed) {
    try {
        std::string key;
        return InstallationTextKey(key) && SealShortText(key, plain, sealed);
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.EncryptShortText", e);
        return false;
    }
}

bool TBaseFuncs::DecryptShortText(const std::string& sealed, std::string& plain) {
    try {
        std::string key;
        return InstallationTextKey(key) && OpenShortText(key, sealed, plain);
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.DecryptShortText", e);
        return false;
    }
}

}  // namespace kvhost
