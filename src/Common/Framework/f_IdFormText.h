// A text of the identifier form the managers give rows
// ("XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", 32 upper-case hexadecimal
// digits in five groups) held as the 16 bytes its digits stand for: a
// month holds rows by the hundred thousand, each with such an id.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

class TIdFormText {
public:
    static constexpr size_t kLength = 36;

    // Takes text when it has the form exactly (a lower-case digit, a brace
    // or a group of another length does not); false, and unchanged, when
    // it has not.
    bool Assign(std::string_view text) {
        if (text.size() != kLength) return false;
        std::array<uint8_t, 16> bytes{};
        size_t at = 0;
        for (size_t i = 0; i < kLength; ++i) {
            if (IsDash(i)) {
                if (text[i] != '-') return false;
                continue;
            }
            const int digit = Digit(text[i]);
            if (digit < 0) return false;
            bytes[at / 2] = uint8_t(bytes[at / 2] | (at % 2 ? digit : digit << 4));
            ++at;
        }
        bytes_ = bytes;
        return true;
    }

    std::string Text() const {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string text(kLength, '-');
        size_t at = 0;
        for (size_t i = 0; i < kLength; ++i) {
            if (IsDash(i)) continue;
            const uint8_t byte = bytes_[at / 2];
            text[i] = kDigits[at % 2 ? byte & 15 : byte >> 4];
            ++at;
        }
        return text;
    }

private:
    static bool IsDash(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }
    static int Digit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    std::array<uint8_t, 16> bytes_{};
};

}  // namespace kv
