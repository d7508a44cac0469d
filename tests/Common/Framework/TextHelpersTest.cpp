#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unordered_map>

#include <unistd.h>

#include "NumericLocale.h"
#include "f_BusinessIntf.h"
#include "f_ShortText.h"
#include "f_TextBlock.h"
#include "f_TextSet.h"

using namespace kv;

namespace {

TEST(TextHelpers, TrimAndLetterCase) {
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(Trim("中文 "), "中文");
    EXPECT_EQ(UpperCase("abC中z"), "ABC中Z");
    EXPECT_EQ(LowerCase("ABc中Z"), "abc中z");
    EXPECT_TRUE(SameText("Boolean", "BOOLEAN"));
    EXPECT_FALSE(SameText("Bool", "Boolean"));
    EXPECT_TRUE(StartsText("sel", "SELECT"));
    EXPECT_TRUE(EndsText("ID", "nsrid"));
    EXPECT_FALSE(EndsText("long suffix", "id"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_EQ(CompareText("abc", "ABC"), 0);
    EXPECT_GT(CompareText("abcd", "ABC"), 0);
}

TEST(TextHelpers, AShortTextKeepsItsTextAndNoBlockWhileEmpty) {
    for (const std::string& text : {std::string(), std::string("201"), std::string("110105198001010011"),
                                    std::string("a\0b", 3), std::string(300, 'x')}) {
        TShortText t;
        t = text;
        EXPECT_EQ(std::string(t), text);
        EXPECT_EQ(t.View(), text);
        EXPECT_EQ(t.size(), text.size());
        EXPECT_EQ(t.empty(), text.empty());
        EXPECT_TRUE(t == text);
        TShortText copy(t), assigned;
        assigned = t;
        EXPECT_EQ(std::string(copy), text);
        EXPECT_EQ(std::string(assigned), text);
        const TShortText& same = t;
        t = same;
        EXPECT_EQ(std::string(t), text);
        TShortText moved(std::move(copy));
        EXPECT_EQ(std::string(moved), text);
        t.clear();
        EXPECT_TRUE(t.empty());
        EXPECT_EQ(std::string(t), "");
    }
}

// Every text is found once inserted and only then, through the growth of
// the set: the empty text, texts that are prefixes of one another, texts
// with NUL characters, thousands of numbers.
TEST(TextHelpers, ATextSetKnowsTheTextsInsertedAndNoOther) {
    TTextSet set;
    const std::vector<std::string> few{"", "201_1101", "201_11010", std::string("a\0b", 3), std::string("a\0c", 3), "中文"};
    for (const std::string& t : few) {
        EXPECT_FALSE(set.Contains(t)) << t;
        EXPECT_TRUE(set.Insert(t)) << t;
        EXPECT_FALSE(set.Insert(t)) << t;
        EXPECT_TRUE(set.Contains(t)) << t;
    }
    EXPECT_FALSE(set.Contains("201_110"));
    EXPECT_FALSE(set.Contains(std::string("a\0", 2)));
    TTextSet many(10);
    for (int i = 0; i < 5000; i += 2) ASSERT_TRUE(many.Insert("201_" + std::to_string(i)));
    for (int i = 0; i < 5000; ++i) EXPECT_EQ(many.Contains("201_" + std::to_string(i)), i % 2 == 0) << i;
    for (int i = 0; i < 5000; ++i) EXPECT_EQ(many.Insert("201_" + std::to_string(i)), i % 2 == 1) << i;
    EXPECT_EQ(many.Count(), 5000u);
    EXPECT_EQ(set.Count(), few.size());
}

// A text map answers the value filed last under a text, nothing for a
// text never filed, and keeps its texts through growth, a reserve and a
// clear; Add files only a new text.
TEST(TextHelpers, ATextMapAnswersTheValueFiledLastUnderEachText) {
    TTextMap map;
    map.Set("201_A", 1);
    map.Set("", 2);
    map.Set("201_A", 3);
    ASSERT_TRUE(map.Find("201_A"));
    EXPECT_EQ(*map.Find("201_A"), 3);
    ASSERT_TRUE(map.Find(""));
    EXPECT_EQ(*map.Find(""), 2);
    EXPECT_FALSE(map.Find("201_"));
    EXPECT_FALSE(map.Add("201_A", 9));
    EXPECT_EQ(*map.Find("201_A"), 3);
    EXPECT_TRUE(map.Add("201_B", 9));
    EXPECT_EQ(*map.Find("201_B"), 9);
    EXPECT_EQ(map.Count(), 3u);
    map.Reserve(3000);
    for (int i = 0; i < 3000; ++i) map.Set(std::to_string(i), i * 7);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(map.Find(std::to_string(i))) << i;
        EXPECT_EQ(*map.Find(std::to_string(i)), i * 7) << i;
    }
    EXPECT_EQ(*map.Find("201_A"), 3);
    map.Clear();
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_FALSE(map.Find("201_A"));
    EXPECT_FALSE(map.Find("7"));
    map.Set("7", 1);
    EXPECT_EQ(*map.Find("7"), 1);
}

TEST(TextHelpers, ABlockKeepsEveryTextAddedAcrossItsBlocksAndAnIndexAnswersTheLastFiled) {
    TTextBlock block;
    TTextIndex index;
    std::vector<std::pair<uint32_t, std::string>> added;
    // Texts of every length up to past a block, NUL characters, the empty
    // text, and equal texts filed under numbers of their own.
    for (int i = 0; i < 3000; ++i) {
        std::string text = i == 1000 ? std::string(70000, 'y') : std::string(size_t(i % 97), char('a' + i % 26));
        if (i % 5 == 0) text += std::string(1, '\0') + std::to_string(i % 300);
        const uint32_t id = block.Add(text);
        ASSERT_NE(id, 0u);
        index.Set(block, id, i);
        added.emplace_back(id, text);
    }
    std::unordered_map<std::string, int> last;
    size_t bytes = 0;
    for (size_t i = 0; i < added.size(); ++i) {
        ASSERT_EQ(block.Text(added[i].first), added[i].second) << i;
        last[added[i].second] = int(i);
        bytes += 4 + added[i].second.size();
    }
    EXPECT_EQ(block.Bytes(), bytes);
    EXPECT_EQ(index.Count(), last.size());
    for (const auto& [text, i] : last) {
        ASSERT_TRUE(index.Find(block, text)) << i;
        EXPECT_EQ(*index.Find(block, text), i);
    }
    EXPECT_FALSE(index.Find(block, "not added"));
    EXPECT_FALSE(index.Find(block, std::string(69999, 'y')));
    TTextBlock other;
    other.Swap(block);
    EXPECT_EQ(block.Bytes(), 0u);
    EXPECT_EQ(other.Text(added[1000].first), added[1000].second);
    index.Clear();
    EXPECT_EQ(index.Count(), 0u);
    EXPECT_FALSE(index.Find(other, added[5].second));
    other.Clear();
    const uint32_t id = other.Add("A");
    index.Reserve(other, 5000);
    index.Set(other, id, 4);
    EXPECT_EQ(*index.Find(other, "A"), 4);
    EXPECT_FALSE(index.Find(other, "a"));
}

TEST(TextHelpers, ReplaceSplitJoin) {
    EXPECT_EQ(StringReplace("a.b.c", ".", "-"), "a-b-c");
    EXPECT_EQ(StringReplace("a.b.c", ".", "-", false), "a-b.c");
    EXPECT_EQ(StringReplace("Select SELECT", "select", "x", true, true), "x x");
    EXPECT_EQ(StringReplace("Select", "select", "x"), "Select");
    EXPECT_EQ(StringReplace("aaa", "aa", "a"), "aa");
    EXPECT_EQ(StringReplace("abc", "", "x"), "abc");
    EXPECT_EQ(StringReplace("2019年01月", "年", "-"), "2019-01月");
    EXPECT_EQ(SplitString("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(SplitString("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(JoinStrings({"a", "b", "c"}, ", "), "a, b, c");
}

TEST(TextHelpers, IntegerTexts) {
    const struct {
        const char* text;
        bool ok;
        int64_t value;
    } cases[] = {
        {"42", true, 42},
        {" -42 ", true, -42},
        {"+7", true, 7},
        {"9223372036854775807", true, INT64_MAX},
        {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        int64_t v = 0;
        EXPECT_EQ(TryStrToInt64(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_EQ(StrToIntDef("3000000000", -1), -1);
    EXPECT_EQ(StrToIntDef("-12", -1), -12);
    EXPECT_EQ(StrToInt64Def("x", 5), 5);
}

const struct {
    const char* text;
    bool ok;
    double value;
} kFloatTexts[] = {
    {"1.5", true, 1.5},  {" -2.25 ", true, -2.25}, {".5", true, 0.5},  {"5.", true, 5},
    {"1e3", true, 1000}, {"1.5E-2", true, 0.015},  {"1,5", false, 0},  {"", false, 0},
    {"1e", false, 0},    {"inf", false, 0},        {"0x10", false, 0}, {"1.2.3", false, 0},
};

void CheckFloatTexts() {
    for (const auto& c : kFloatTexts) {
        double v = 0;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(TextHelpers, FloatTextsUseThePoint) {
    CheckFloatTexts();
    EXPECT_DOUBLE_EQ(StrToFloatDef("x", 2.5), 2.5);
}

TEST(TextHelpers, FloatTextsUseThePointUnderADecimalCommaLocale) {
    KV_WITH_DECIMAL_COMMA();
    CheckFloatTexts();
}

TEST(TextHelpers, AnsiCodePage) {
    EXPECT_EQ(AnsiLength("abc"), 3u);
    EXPECT_EQ(AnsiLength("2019年01月31日"), 14u);
    EXPECT_EQ(Utf8Length("2019年01月31日"), 11u);
    const std::string gbk = Utf8ToGbk("中文a");
    EXPECT_EQ(gbk, "\xD6\xD0\xCE\xC4" "a");
    EXPECT_EQ(GbkToUtf8(gbk), "中文a");
    EXPECT_EQ(Utf8ToGbk("a😀b"), "a?b");  // no GBK form
    EXPECT_EQ(Utf8ToGbk("GH-007 x"), "GH-007 x");
    EXPECT_EQ(GbkToUtf8(std::string("0\0" "1", 3)), std::string("0\0" "1", 3)) << "ASCII as it is, a NUL too";
    EXPECT_EQ(Utf8Decode("a中😀"), (std::vector<char32_t>{U'a', U'中', U'😀'}));
    EXPECT_EQ(Utf8Encode(U'中') + Utf8Encode(U'😀') + Utf8Encode(U'é'), "中😀é");
}

// ---- whole-file text -------------------------------------------------------

class FileText : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(testing::TempDir()) /
               ("kvFileText_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string PathOf(const char* name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

TEST_F(FileText, SavesAndLoadsTheBytesUnchanged) {
    const std::string path = PathOf("a.txt");
    const std::string bytes = std::string("第一行\r\n\0second\n\xFF", 20);
    SaveStringToFile(bytes, path);
    EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
    EXPECT_EQ(LoadStringFromFile(path), bytes);

    SaveStringToFile("short", path);  // overwrites, no leftover bytes
    EXPECT_EQ(LoadStringFromFile(path), "short");
    SaveStringToFile("", path);
    EXPECT_EQ(LoadStringFromFile(path), "");
}

// Into the file made for it; what else lay in it is cut off, a file that
// is not there is not made.
TEST_F(FileText, SavesIntoAFileMadeForIt) {
    const std::string path = PathOf("made.txt");
    ASSERT_TRUE(MakeOwnerOnlyFile(path));
    const std::string bytes = std::string("第一行\r\n\0second", 17);
    SaveStringToNewFile(bytes, path);
    EXPECT_EQ(LoadStringFromFile(path), bytes);
    SaveStringToNewFile("short", path);
    EXPECT_EQ(LoadStringFromFile(path), "short");
    SaveStringToNewFile("", path);
    EXPECT_EQ(LoadStringFromFile(path), "");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_THROW(SaveStringToNewFile("x", PathOf("missing.txt")), EFileError);
    EXPECT_FALSE(std::filesystem::exists(PathOf("missing.txt")));
    std::filesystem::create_directory(PathOf("sub"));
    EXPECT_THROW(SaveStringToNewFile("x", PathOf("sub")), EFileError);
}

TEST_F(FileText, MissingOrUnreadableFilesRaise) {
    EXPECT_THROW(LoadStringFromFile(PathOf("missing.txt")), EFileError);
    EXPECT_THROW(SaveStringToFile("x", PathOf("no/such/dir/a.txt")), EFileError);
    std::filesystem::create_directory(PathOf("sub"));
    EXPECT_THROW(LoadStringFromFile(PathOf("sub")), EFileError);
    EXPECT_THROW(SaveStringToFile("x", PathOf("sub")), EFileError);
}

}  // namespace

namespace {

struct TXmlTextCase {
    const char* Name;
    std::string Text;
    size_t Bad;  // npos: the text can go into a document
};
void PrintTo(const TXmlTextCase& c, std::ostream* os) { *os << c.Name; }

class XmlText : public ::testing::TestWithParam<TXmlTextCase> {};

TEST_P(XmlText, TheFirstCharacterADocumentCannotHold) {
    const TXmlTextCase& c = GetParam();
    EXPECT_EQ(kv::FirstNonXmlChar(c.Text), c.Bad);
    const std::string shown = kv::ShownXmlText(c.Text);
    EXPECT_EQ(kv::FirstNonXmlChar(shown), std::string::npos) << "what a message shows is readable";
    if (c.Bad == std::string::npos) { EXPECT_EQ(shown, c.Text); }
}

constexpr size_t kFine = std::string::npos;

INSTANTIATE_TEST_SUITE_P(
    Texts, XmlText,
    ::testing::Values(TXmlTextCase{"chinese_name", "张三", kFine}, TXmlTextCase{"empty", "", kFine},
                      TXmlTextCase{"tab_and_line_ends", "a\tb\r\nc", kFine},
                      TXmlTextCase{"four_byte_character", "\xF0\xA0\x80\x80", kFine},
                      TXmlTextCase{"last_before_the_non_characters", "\xEF\xBF\xBD", kFine},
                      TXmlTextCase{"broken_utf8", "ab\xC3\x28", 2}, TXmlTextCase{"lone_lead_byte_at_the_end", "张\xE5", 3},
                      TXmlTextCase{"lone_surrogate", "x\xED\xA0\x80", 1},
                      TXmlTextCase{"overlong_slash", "\xC0\xAF", 0},
                      TXmlTextCase{"non_character_fffe", "张\xEF\xBF\xBE", 3},
                      TXmlTextCase{"non_character_ffff", "\xEF\xBF\xBF", 0},
                      TXmlTextCase{"control_character", std::string("a\x01", 2), 1},
                      TXmlTextCase{"nul", std::string("a\0b", 3), 1},
                      TXmlTextCase{"beyond_unicode", "\xF4\x90\x80\x80", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

// The five characters XML escapes become their entities wherever they
// stand, the control characters XML cannot hold are left out, everything
// else (UTF-8 included) goes out as it is, appended after what was there.
TEST(TextHelpers, XmlEscapingOfTextsAndTheirEnds) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain 1000.25", "plain 1000.25"},
        {"A&B<C>", "A&amp;B&lt;C&gt;"},
        {"&lead", "&amp;lead"},
        {"trail'", "trail&apos;"},
        {"\"\"", "&quot;&quot;"},
        {"<>&'\"", "&lt;&gt;&amp;&apos;&quot;"},
        {"张&三", "张&amp;三"},
        {"a\tb\r\nc", "a\tb\r\nc"},
        {std::string("\x01x\x1fy\x02", 5), "xy"},
        {std::string("a\0&b", 4), "a&amp;b"},
        {"\xF0\xA0\x80\x80<", "\xF0\xA0\x80\x80&lt;"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(kv::XmlEscaped(text), escaped) << text;
        std::string out = "<x>";
        kv::AppendXmlEscaped(out, text);
        EXPECT_EQ(out, "<x>" + escaped) << text;
    }
}
