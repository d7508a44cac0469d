#include "TaxSimQRCode.h"

#include <qrencode.h>
#include <zlib.h>

#include <cstdint>
#include <memory>

namespace taxsim {
namespace {

void PutBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

void PutChunk(std::string& png, const char* kind, const std::string& data) {
    PutBigEndian(png, uint32_t(data.size()));
    const std::string typed = std::string(kind, 4) + data;
    png += typed;
    PutBigEndian(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

std::string Base64(const std::string& bytes) {
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 |
                           (i + 1 < bytes.size() ? uint32_t(uint8_t(bytes[i + 1])) << 8 : 0) |
                           (i + 2 < bytes.size() ? uint32_t(uint8_t(bytes[i + 2])) : 0);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

}  // namespace

std::string QRCodePngBase64(const std::string& text, int side) {
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1),
                                                    QRcode_free);
    if (!code) return {};
    const int modules = code->width + 8;  // four modules of quiet zone each side
    const int px = side / modules;
    if (px < 1) return {};
    const int margin = (side - code->width * px) / 2;
    std::string raw;
    raw.reserve(size_t(side) * size_t(side + 1));
    for (int y = 0; y < side; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < side; ++x) {
            const int mx = (x - margin) / px, my = (y - margin) / px;
            const bool dark = x >= margin && y >= margin && mx < code->width && my < code->width &&
                              (code->data[my * code->width + mx] & 1);
            raw += dark ? '\0' : '\xFF';
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                 uLong(raw.size())) != Z_OK)
        return {};
    packed.resize(packedSize);
    std::string header;
    PutBigEndian(header, uint32_t(side));
    PutBigEndian(header, uint32_t(side));
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return Base64(png);
}

}  // namespace taxsim
