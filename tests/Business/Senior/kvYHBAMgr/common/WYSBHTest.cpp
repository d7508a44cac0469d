// The local filing numbers: five parts, and never one number twice in a
// process, also when asked within one millisecond or at a minute's turn.
#include <gtest/gtest.h>

#include <set>

#include "f_ARU_YHBA_WYSBH.h"

namespace kv::test {
namespace {

TEST(YHBAWYSBH, PartsAndTheNextMillisecondOnARepeat) {
    TYHBAStamps stamps;
    const TDateTime t = EncodeDateTime(2031, 12, 31, 23, 59, 59, 999);
    EXPECT_EQ(MakeYHBAWYSBH("SB06GS86", "91110105MA01ABCD2X", 0, "01", t, stamps),
              "SB06GS86_91110105MA01ABCD2X_20311231235959999_0_01");
    // The same moment again moves on a millisecond, into the next year;
    // a clock set back does not repeat a number either.
    EXPECT_EQ(stamps.Next(t), "20320101000000000");
    EXPECT_EQ(stamps.Next(EncodeDateTime(2031, 1, 1, 0, 0, 0)), "20320101000000001");
    EXPECT_EQ(stamps.Next(EncodeDateTime(2032, 3, 1, 8, 5, 9, 7)), "20320301080509007");
}

TEST(YHBAWYSBH, ThousandsAskedAtOnceAreAllDifferent) {
    std::set<std::string> seen;
    for (int i = 0; i < 5000; ++i) EXPECT_TRUE(seen.insert(MakeYHBAWYSBH("SB06GS86", "X", 0)).second);
}

}  // namespace
}  // namespace kv::test
