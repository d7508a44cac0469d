// The AES string wrapper against FIPS-197 vectors and independently computed
// blocks: its output is stored in a file, so every byte counts.
#include <gtest/gtest.h>

#include <string>

#include "DBTestUtil.h"
#include "f_AESString.h"

namespace kv::test {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += char(v);
    return s;
}
std::string Counting(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char(i);
    return s;
}
const std::string kFipsPlain = Bytes(
    {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff});

struct AESCase {
    const char* Name;
    std::string Plain;
    std::string Key;
    bool NoLength;
    int KeyType;
    std::string Expected;
    friend void PrintTo(const AESCase& c, std::ostream* os) { *os << c.Name; }
};

class AESString : public ::testing::TestWithParam<AESCase> {};

TEST_P(AESString, SealsToTheExpectedHex) {
    const AESCase& c = GetParam();
    EXPECT_EQ(AESEncryptString(c.Plain, c.Key, c.NoLength, c.KeyType), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AESString,
    ::testing::Values(
        AESCase{"EmptyWithLength", "", "key", false, 0, "0000000000000000"},
        AESCase{"EmptyWithoutLength", "", "key", true, 0, ""},
        AESCase{"Fips128", kFipsPlain, Counting(16), false, 0, "100000000000000069C4E0D86A7B0430D8CDB78070B4C55A"},
        AESCase{"Fips128FullBlockAddsCountBlock", kFipsPlain, Counting(16), true, 0,
                "69C4E0D86A7B0430D8CDB78070B4C55A954F64F2E4E86E9EEE82D20216684899"},
        AESCase{"Fips192", kFipsPlain, Counting(24), false, 1, "1000000000000000DDA97CA4864CDFE06EAF70A0EC0D7191"},
        AESCase{"Fips256", kFipsPlain, Counting(32), false, 2, "10000000000000008EA2B7CA516745BFEAFC49904B496089"},
        AESCase{"ShortKeyZeroFilledZeroPadding", "abc", "k", false, 0, "0300000000000000DEF401D1C1ACA8282F4CDE6EB46592B8"},
        AESCase{"ShortKeyCountPadding", "abc", "k", true, 0, "AA215862CFA049B2886E7E0A97EC8AD3"},
        AESCase{"LongKeyCutTwoBlocks", "12345678901234567890", "0123456789abcdefIGNORED", false, 0,
                "1400000000000000BD3B4C8C399317BAFF56135852C1286CFD2456009DCD475E28628FF115522E7B"},
        AESCase{"UnknownKeyTypeOnlyLength", "abc", "k", false, 3, "0300000000000000"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kv::test
