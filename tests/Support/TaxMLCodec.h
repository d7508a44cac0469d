// How the simulator zips and enciphers the TaxML data part in tests: as the
// installation does it, through the host's common functions and the
// installation's file key, with its work files in a folder of the test.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TaxSim.h"
#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

inline std::string ReadFileBytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

inline taxsim::TTaxMLCodec InstallationCodec(IGlobalVars& hub, const std::filesystem::path& work) {
    IPtr<IBaseFuncs> funcs = hub.GetBaseFuncs();
    const std::string key = hub.GetDataFileKey();
    auto seq = std::make_shared<std::atomic<int>>(0);
    const auto name = [work, seq](const char* what) { return (work / (what + std::to_string(++*seq))).string(); };
    const auto crypt = [=](bool seal) {
        return [=](const std::string& in, std::string& out) {
            const std::string a = name("in"), b = name("out");
            WriteFileBytes(a, in);
            const bool ok = seal ? funcs->CommonEncryptFile(a, b, key, 1) : funcs->CommonDecryptFile(a, b, key, 1);
            if (ok) out = ReadFileBytes(b);
            return ok;
        };
    };
    taxsim::TTaxMLCodec codec;
    codec.Seal = crypt(true);
    codec.Unseal = crypt(false);
    codec.Zip = [=](const std::map<std::string, std::string>& files, std::string& zip) {
        const std::filesystem::path dir = name("zipsrc");
        std::string list;
        for (const auto& [n, bytes] : files) {
            WriteFileBytes(dir / n, bytes);
            list += (dir / n).string() + "\r\n";
        }
        const std::string target = name("zip");
        if (!funcs->ZipFiles(list, target)) return false;
        zip = ReadFileBytes(target);
        return true;
    };
    codec.Unzip = [=](const std::string& zip, std::map<std::string, std::string>& files) {
        const std::string source = name("unzip");
        WriteFileBytes(source, zip);
        std::string list;
        if (!funcs->UnzipFile(source, source + "_dir", list)) return false;
        for (const std::string& p : SplitString(StringReplace(list, "\r\n", "\n"), '\n'))
            if (!p.empty()) files[std::filesystem::path(p).filename().string()] = ReadFileBytes(p);
        return true;
    };
    return codec;
}

}  // namespace kv::test
