#include <gtest/gtest.h>

#include "f_Cal_CRC.h"

namespace kv {
namespace {

TEST(CalCRC, TableEntries) {
    EXPECT_EQ(CRC16Table[0], 0x0000);
    EXPECT_EQ(CRC16Table[1], 0xC0C1);
    EXPECT_EQ(CRC16Table[128], 0xA001);
    EXPECT_EQ(CRC16Table[255], 0x4040);
}

struct TCrcCase {
    const char* text;
    uint16_t initial;
    bool fold;
    uint16_t expected;
};

class CalCRCText : public testing::TestWithParam<TCrcCase> {};

TEST_P(CalCRCText, MatchesCrc16Arc) {
    const TCrcCase& c = GetParam();
    EXPECT_EQ(CRC16OfText(c.initial, c.text, c.fold), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, CalCRCText,
                         testing::Values(TCrcCase{"abc", 0, false, 0x9738},
                                         TCrcCase{"ABC", 0, true, 0x9738},
                                         TCrcCase{"ABC", 0, false, 0x4521},
                                         TCrcCase{"123456789", 0, false, 0xBB3D},
                                         TCrcCase{"", 0, false, 0},
                                         TCrcCase{"", 0x1234, true, 0x1234},
                                         // Stops at the terminating zero.
                                         TCrcCase{"abc\0def", 0, false, 0x9738}));

TEST(CalCRC, FoldsOnlyAsciiCapitals) {
    // The neighbours of A and Z, and a byte of a multi-byte character.
    for (const char* s : {"@", "[", "`", "{", "\xC4", "\xE5\xBC\xA0"})
        EXPECT_EQ(CRC16OfText(7, s, true), CRC16OfText(7, s, false)) << s;
}

}  // namespace
}  // namespace kv
