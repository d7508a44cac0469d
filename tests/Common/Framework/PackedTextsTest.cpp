// A record's texts in one block against an array of plain strings, through
// writes in every slot of texts of every length class (lengths of one, two
// and three bytes), copies, moves, a fill at once and writes from the
// block's own texts.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "f_PackedTexts.h"

namespace kv {
namespace {

using TPlain = std::array<std::string, TPackedTexts::kSlots>;

void ExpectSame(const TPackedTexts& packed, const TPlain& plain, const char* where) {
    size_t bytes = sizeof(uint64_t);
    bool any = false;
    for (int i = 0; i < TPackedTexts::kSlots; ++i) {
        ASSERT_EQ(packed.Get(i), plain[size_t(i)]) << where << ", slot " << i;
        EXPECT_EQ(packed.Has(i), !plain[size_t(i)].empty()) << where << ", slot " << i;
        if (const size_t n = plain[size_t(i)].size()) {
            any = true;
            bytes += n + (n < 0x80 ? 1 : n < 0x4000 ? 2 : 3);
        }
    }
    EXPECT_EQ(packed.Empty(), !any) << where;
    EXPECT_EQ(packed.Bytes(), any ? bytes : 0) << where << ": the block is the mask, the lengths and the bytes";
}

const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = {
        "", "2", "201", "张三", "110105198001010011", std::string(32, 'a'), std::string(0x7F, 'b'),
        std::string(0x80, 'c'), std::string(0x3FFF, 'd'), std::string(0x4000, 'e'), std::string(70000, 'f'),
        std::string("a\0b", 3), std::string(5, '\0')};
    return texts;
}

TEST(PackedTexts, ReadsBackWhatEachSlotWasGivenInAnyOrderOfWrites) {
    std::mt19937 random(165);
    TPackedTexts packed;
    TPlain plain;
    ExpectSame(packed, plain, "new");
    for (int round = 0; round < 3000; ++round) {
        const int slot = int(random() % TPackedTexts::kSlots);
        const std::string& text = Texts()[random() % Texts().size()];
        packed.Set(slot, text);
        plain[size_t(slot)] = text;
        if (round % 50 == 0) ExpectSame(packed, plain, "after a write");
    }
    ExpectSame(packed, plain, "after the writes");
    for (int i = 0; i < TPackedTexts::kSlots; ++i) {
        packed.Set(i, "");
        plain[size_t(i)].clear();
    }
    ExpectSame(packed, plain, "every slot emptied");
}

TEST(PackedTexts, EdgeSlotsAndWritesFromItsOwnTexts) {
    TPackedTexts packed;
    TPlain plain;
    for (int slot : {0, 63, 1, 62, 31, 32}) {
        const std::string text = "slot " + std::to_string(slot) + std::string(size_t(slot) * 3, 'x');
        packed.Set(slot, text);
        plain[size_t(slot)] = text;
        ExpectSame(packed, plain, "an edge slot written");
    }
    // A view into the block is read before the block is made again.
    packed.Set(5, packed.Get(63));
    plain[5] = plain[63];
    packed.Set(63, packed.Get(63).substr(2));
    plain[63] = plain[63].substr(2);
    packed.Set(0, packed.Get(0));
    ExpectSame(packed, plain, "written from its own texts");
}

TEST(PackedTexts, CopiesMovesAndAFillAtOnce) {
    TPlain plain;
    std::array<std::string_view, 40> views{};
    for (size_t i = 0; i < views.size(); ++i) {
        plain[i] = i % 3 == 0 ? std::string() : Texts()[i % Texts().size()];
        views[i] = plain[i];
    }
    TPackedTexts filled;
    filled.Set(50, "gone after the fill");
    filled.Assign(views);
    ExpectSame(filled, plain, "filled at once");

    TPackedTexts written;
    for (size_t i = 0; i < views.size(); ++i) written.Set(int(i), views[i]);
    EXPECT_TRUE(written == filled) << "one set of texts is one block";
    written.Set(7, "other");
    EXPECT_FALSE(written == filled);

    TPackedTexts copy(filled), assigned;
    assigned = filled;
    ExpectSame(copy, plain, "copied");
    ExpectSame(assigned, plain, "assigned");
    const TPackedTexts& same = assigned;
    assigned = same;
    ExpectSame(assigned, plain, "assigned to itself");
    TPackedTexts moved(std::move(copy));
    ExpectSame(moved, plain, "moved");
    EXPECT_TRUE(copy.Empty());
    assigned = std::move(moved);
    ExpectSame(assigned, plain, "moved over a block");
    EXPECT_TRUE(moved.Empty());

    filled.Assign({});
    ExpectSame(filled, TPlain{}, "filled with nothing");
    assigned.Clear();
    ExpectSame(assigned, TPlain{}, "cleared");
}

}  // namespace
}  // namespace kv
