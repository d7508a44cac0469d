// The text in the room of a pointer against a plain string through every
// length across the in-place edge, copies, moves and reassignment.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "f_ShortText.h"

namespace kv {
namespace {

TEST(ShortText, HoldsEveryLengthInPlaceOrInABlockAsAStringWould) {
    static_assert(sizeof(TShortText) == sizeof(void*));
    std::vector<std::string> texts = {"", "2", "0101", "202103", "居民", "1234567", "12345678", "正常工资薪金",
                                      std::string(70000, 'x'), std::string("a\0b", 3), std::string(7, '\0')};
    for (size_t n = 0; n <= 20; ++n) texts.push_back(std::string(n, char('A' + n)));
    for (const std::string& text : texts) {
        TShortText t;
        t = text;
        EXPECT_EQ(std::string(t), text);
        EXPECT_EQ(t.size(), text.size());
        EXPECT_EQ(t.empty(), text.empty());
        EXPECT_TRUE(t == text);
        EXPECT_FALSE(t != text);

        TShortText copy(t), assigned;
        assigned = t;
        EXPECT_EQ(std::string(copy), text);
        EXPECT_EQ(std::string(assigned), text);
        TShortText moved(std::move(copy));
        EXPECT_EQ(std::string(moved), text);
        EXPECT_TRUE(copy.empty());
        assigned = std::move(moved);
        EXPECT_EQ(std::string(assigned), text);

        // Over every other length, and back.
        for (const std::string& other : {std::string(), std::string("7"), std::string(30, 'y')}) {
            TShortText u(t);
            u = other;
            EXPECT_EQ(std::string(u), other);
            const TShortText& same = u;
            u = same;
            EXPECT_EQ(std::string(u), other);
            u = u.View();
            EXPECT_EQ(std::string(u), other) << "assigned from its own text";
            u = text;
            EXPECT_EQ(std::string(u), text);
        }
        t.clear();
        EXPECT_TRUE(t.empty());
        EXPECT_EQ(t.View(), "");
    }
}

// Two texts are the same text exactly when a string says so, whether each
// stands in place or in a block of its own.
TEST(ShortText, IsTheSameTextExactlyWhenAStringSaysSo) {
    const std::string texts[] = {"", "2", "201", "299", "1234567", "12345678", std::string(30, 'x'),
                                 std::string(30, 'x') + "y", std::string("a\0b", 3)};
    for (const std::string& a : texts)
        for (const std::string& b : texts) EXPECT_EQ(TShortText(a).Is(TShortText(b)), a == b) << a << " / " << b;
}

}  // namespace
}  // namespace kv
