// The floors of the zipped and sealed files a filing writes, at the
// libraries' limit: bytes deflated as the zip writer deflates them (raw
// deflate at zlib's fastest level, the entry's CRC-32 beside it), and a
// file sealed as the host seals one (under a key derived once a process
// by PBKDF2-HMAC-SHA256 in the sealing rounds, the bytes enciphered by
// AES-256-GCM with the header authenticated, header, cipher text and tag
// written with fwrite). Both take their bytes as they come, so a floor
// never reads back a file it wrote.
// (Used with zlib and OpenSSL's libcrypto linked.)
#pragma once

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kv::bench {

// The rounds the host seals in: the setting KV_SEAL_KDF_ITER, 100,000 without it.
inline int SealingRounds() {
    const char* setting = std::getenv("KV_SEAL_KDF_ITER");
    const long n = setting ? std::strtol(setting, nullptr, 10) : 0;
    return n >= 1 && n <= 100'000'000 ? int(n) : 100000;
}

// A file opened for writing with a buffer of 1 MiB, as the job's writers
// buffer theirs (stdio's own 4 KiB would cost a system call a few rows).
inline std::FILE* OpenForWriting(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f) std::setvbuf(f, nullptr, _IOFBF, 1 << 20);
    return f;
}

// A document row of a floor made up to the document's average row size by
// its own texts repeated, so that it deflates about as the job's rows do (a
// run of one byte deflates at no cost).
inline void PadToSize(std::string& row, size_t size) {
    if (row.empty()) row = "x";
    while (row.size() < size) row.append(row, 0, std::min(row.size(), size - row.size()));
}

class TDeflatedFloor {
public:
    TDeflatedFloor() { deflateInit2(&z_, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY); }
    ~TDeflatedFloor() { deflateEnd(&z_); }
    TDeflatedFloor(const TDeflatedFloor&) = delete;
    TDeflatedFloor& operator=(const TDeflatedFloor&) = delete;

    // The zip writer checksums an entry's bytes as it deflates them (the
    // CRC-32 the zip format stores beside every entry).
    void Add(const std::string& bytes) {
        crc_ = crc32_z(crc_, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
        Pack(bytes.data(), bytes.size(), Z_NO_FLUSH);
    }
    uLong Crc() const { return crc_; }
    // The deflated bytes of all that was added.
    const std::string& Finish() {
        Pack(nullptr, 0, Z_FINISH);
        out_.resize(used_);
        return out_;
    }

private:
    void Pack(const char* data, size_t size, int flush) {
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z_.avail_in = uInt(size);
        do {
            if (out_.size() - used_ < (1 << 16)) out_.resize(std::max(out_.size() * 2, size_t(1) << 20));
            z_.next_out = reinterpret_cast<Bytef*>(out_.data() + used_);
            z_.avail_out = uInt(out_.size() - used_);
            const uInt room = z_.avail_out;
            deflate(&z_, flush);
            used_ += room - z_.avail_out;
        } while (z_.avail_out == 0);
    }

    z_stream z_{};
    std::string out_;
    size_t used_ = 0;
    uLong crc_ = crc32_z(0, nullptr, 0);
};

class TSealedFloorFile {
public:
    explicit TSealedFloorFile(const std::string& path) : file_(OpenForWriting(path)) {
        const TKey& key = Key();
        unsigned char nonce[12];
        RAND_bytes(nonce, sizeof nonce);
        const int rounds = SealingRounds();
        std::string header = "KVSF";
        header += char(2);
        header += char(0);
        header.append(reinterpret_cast<const char*>(&rounds), sizeof rounds);
        header.append(reinterpret_cast<const char*>(key.Salt), sizeof key.Salt);
        header.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
        int len = 0;
        EVP_EncryptInit_ex(ctx_, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
        EVP_CIPHER_CTX_ctrl(ctx_, EVP_CTRL_GCM_SET_IVLEN, sizeof nonce, nullptr);
        EVP_EncryptInit_ex(ctx_, nullptr, nullptr, key.Bytes, nonce);
        EVP_EncryptUpdate(ctx_, nullptr, &len, reinterpret_cast<const unsigned char*>(header.data()),
                          int(header.size()));
        if (file_) std::fwrite(header.data(), 1, header.size(), file_);
    }
    ~TSealedFloorFile() {
        unsigned char tag[16];
        int len = 0;
        EVP_EncryptFinal_ex(ctx_, tag, &len);
        EVP_CIPHER_CTX_ctrl(ctx_, EVP_CTRL_GCM_GET_TAG, sizeof tag, tag);
        if (file_) {
            std::fwrite(tag, 1, sizeof tag, file_);
            std::fclose(file_);
        }
        EVP_CIPHER_CTX_free(ctx_);
    }
    TSealedFloorFile(const TSealedFloorFile&) = delete;
    TSealedFloorFile& operator=(const TSealedFloorFile&) = delete;

    void Write(const std::string& bytes) {
        buffer_.resize(bytes.size() + 16);
        int len = 0;
        EVP_EncryptUpdate(ctx_, buffer_.data(), &len, reinterpret_cast<const unsigned char*>(bytes.data()),
                          int(bytes.size()));
        if (file_) std::fwrite(buffer_.data(), 1, size_t(len), file_);
    }

private:
    // The host derives a sealing key once a process for each key text and
    // seals every file under it (a fresh nonce a file): so does the floor.
    struct TKey {
        unsigned char Salt[16];
        unsigned char Bytes[32];
    };
    static const TKey& Key() {
        static const TKey key = [] {
            TKey k;
            RAND_bytes(k.Salt, sizeof k.Salt);
            const std::string text = "the floor's key text";
            PKCS5_PBKDF2_HMAC(text.data(), int(text.size()), k.Salt, sizeof k.Salt, SealingRounds(), EVP_sha256(),
                              sizeof k.Bytes, k.Bytes);
            return k;
        }();
        return key;
    }

    std::FILE* file_;
    EVP_CIPHER_CTX* ctx_ = EVP_CIPHER_CTX_new();
    std::vector<unsigned char> buffer_;
};

// The zip of a document, in a temporary file beside the sealed files, then
// sealed as each of the given files: the zip written and its copies sealed.
inline void WriteZipAndSealedCopies(const std::string& zip, const std::string& zipPath,
                                    const std::vector<std::string>& sealedPaths) {
    if (std::FILE* f = std::fopen(zipPath.c_str(), "wb")) {
        std::fwrite(zip.data(), 1, zip.size(), f);
        std::fclose(f);
    }
    for (const std::string& path : sealedPaths) TSealedFloorFile(path).Write(zip);
}

}  // namespace kv::bench
