#include "f_Cal_CRC.h"

namespace kv {

uint16_t CRC16OfText(uint16_t initial, std::string_view text, bool foldCase) {
    uint16_t crc = initial;
    for (const char c : text) UpdateCRC16(crc, static_cast<uint8_t>(c), foldCase);
    return crc;
}

}  // namespace kv
