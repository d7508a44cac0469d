#include "f_Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace kv {
namespace {

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Whole quads of the alphabet; "=" only as the last one or two characters.
size_t PaddingOf(const std::string& text, bool& valid) {
    valid = text.size() % 4 == 0;
    if (!valid) return 0;
    size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    valid = std::all_of(text.begin(), text.end() - std::ptrdiff_t(pad), IsBase64Char);
    return pad;
}

}  // namespace

std::string EncodeBase64(const std::string& bytes) {
    std::string out;
    AppendBase64(bytes, out);
    return out;
}

void AppendBase64(const std::string& bytes, std::string& out) {
    const size_t at = out.size();
    out.resize(at + 4 * ((bytes.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + at),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    out.resize(at + size_t(n));
}

bool DecodeBase64(const std::string& text, std::string& bytes) {
    bytes.clear();
    bool valid = false;
    const size_t pad = PaddingOf(text, valid);
    if (!valid) return false;
    std::string out(3 * (text.size() / 4) + 1, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    // The block decoder counts the padding as bytes.
    if (n < 0 || size_t(n) < pad) return false;
    out.resize(size_t(n) - pad);
    bytes = std::move(out);
    return true;
}

}  // namespace kv
