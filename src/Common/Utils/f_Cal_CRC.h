// CRC-16/ARC (reflected polynomial 0xA001, no final XOR), one byte per step,
// with optional folding of ASCII capitals so that names hash case-blind.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kv {

namespace detail {
constexpr std::array<uint16_t, 256> BuildCRC16Table() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t crc = 0;
        unsigned bits = i;
        for (int k = 0; k < 8; ++k, bits >>= 1) {
            const bool mix = ((crc ^ bits) & 1) != 0;
            crc >>= 1;
            if (mix) crc ^= 0xA001;
        }
        table[i] = crc;
    }
    return table;
}
}  // namespace detail

// In the header so that the per-byte step of the JSON reader inlines.
inline constexpr std::array<uint16_t, 256> CRC16Table = detail::BuildCRC16Table();

inline void UpdateCRC16(uint16_t& crc, uint8_t b, bool foldCase) {
    if (foldCase && b >= 'A' && b <= 'Z') b += 32;
    crc = static_cast<uint16_t>((crc >> 8) ^ CRC16Table[(crc ^ b) & 0xFF]);
}

// A const char* argument is taken up to its terminating zero.
uint16_t CRC16OfText(uint16_t initial, std::string_view text, bool foldCase);

}  // namespace kv
