// The text that rows set alike share: equal texts set one after another
// hold one block, each holder keeps its text whatever the others do, and
// a text set long after the block was given up is made again.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "f_SharedText.h"

namespace kv {
namespace {

TEST(SharedText, EqualTextsSetInTurnShareOneBlockAndEachKeepsItsOwn) {
    static_assert(sizeof(TSharedText) == sizeof(void*));
    const std::string tag = "STATE=1\r\nEDITSTATE=0\r\n";
    std::vector<TSharedText> rows(1000);
    for (TSharedText& row : rows) row = tag;
    for (const TSharedText& row : rows) {
        EXPECT_EQ(std::string(row), tag);
        EXPECT_EQ(row.View().data(), rows[0].View().data()) << "one block for the texts alike";
    }
    // A row's change is its own: the others keep the text.
    rows[1] = tag + "SAVETYPE=INSERT\r\n";
    rows[2].clear();
    EXPECT_EQ(std::string(rows[1]), tag + "SAVETYPE=INSERT\r\n");
    EXPECT_TRUE(rows[2].empty());
    EXPECT_EQ(rows[2].View(), "");
    EXPECT_EQ(std::string(rows[0]), tag);
    EXPECT_EQ(std::string(rows[3]), tag);

    // Copies, moves and a text assigned from itself.
    TSharedText copy(rows[1]), moved(std::move(rows[4]));
    EXPECT_EQ(std::string(copy), std::string(rows[1]));
    EXPECT_EQ(std::string(moved), tag);
    EXPECT_TRUE(rows[4].empty());
    const TSharedText& self = copy;
    copy = self;
    copy = copy.View();
    EXPECT_EQ(std::string(copy), tag + "SAVETYPE=INSERT\r\n");
    copy = std::move(moved);
    EXPECT_EQ(std::string(copy), tag);
    EXPECT_EQ(std::string(TSharedText("")), "");
    EXPECT_TRUE(TSharedText("").empty());
}

// More texts set in between than are kept for sharing: every holder still
// reads its own text, and the first text is made again, equal, after the
// last holder of its block let it go.
TEST(SharedText, TextsBeyondTheRecentOnesAreHeldApartAndMadeAgain) {
    std::vector<TSharedText> held;
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 20; ++i) held.emplace_back("EDITSTATE=" + std::to_string(i));
    for (size_t k = 0; k < held.size(); ++k) EXPECT_EQ(std::string(held[k]), "EDITSTATE=" + std::to_string(k % 20));
    held.clear();
    TSharedText again("EDITSTATE=0");
    EXPECT_EQ(std::string(again), "EDITSTATE=0");
}

// Threads setting and letting go of the same texts at once: each reads
// what it set (under the sanitizers this finds a block freed twice).
TEST(SharedText, ThreadsSettingTheSameTextsEachReadTheirOwn) {
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 20000; ++i) {
                const std::string text = "SAVERESULT=" + std::to_string(i % 6);
                TSharedText a(text), b;
                b = a;
                a.clear();
                if (std::string(b) != text) ++wrong[size_t(t)];
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace kv
