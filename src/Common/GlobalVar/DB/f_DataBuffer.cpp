#include "f_DataBuffer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "f_AESString.h"
#include "f_Interface.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Owner-only: the file carries key material.
void WritePrivateFile(const std::string& fileName, const std::string& bytes) {
    const int fd = open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    if (fd >= 0 && close(fd) != 0) ok = false;
    if (!ok) {
        std::error_code ec;
        fs::remove(fileName, ec);
        throw EFileError(Format("写入文件[%s]失败", {fileName}));
    }
}

}  // namespace

std::string DataBufferBytes(const TDataBufferSecrets& secrets) {
    const int aes128 = int(TAESKeyType::AES128);
    const std::string first = AESEncryptString(secrets.TextA, secrets.KeyB, false, aes128);
    const std::string second = AESEncryptString(secrets.KeyBlob, secrets.TextA, false, aes128);
    std::string bytes;
    bytes.reserve(4 + first.size() + second.size());
    const uint32_t n = uint32_t(first.size());
    for (int i = 0; i < 4; ++i) bytes += char((n >> (8 * i)) & 0xFF);
    bytes += first;
    bytes += second;
    return bytes;
}

void WriteDataBuffer(const std::string& folder, const TDataBufferSecrets& secrets, bool replace) {
    const fs::path file = fs::path(folder) / kDataBufferFileName;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        if (!replace) return;
        fs::remove(file, ec);
        if (fs::exists(file, ec)) fs::rename(file, fs::path(folder) / TGUID::NewGUID().ToString(), ec);
    }
    WritePrivateFile(file.string(), DataBufferBytes(secrets));
}

}  // namespace kv
