#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "f_RecordTable.h"

using namespace kv;

namespace {

TRecordTableWriter Sample() {
    TRecordTableWriter w("SheetData", {{"ExcelID", TFieldKind::Integer}, {"Text1", TFieldKind::Text}});
    w.Append();
    w.SetInteger(0, 7);
    w.SetText(1, "张三 a b");
    w.Append();
    w.SetInteger(0, -1);
    w.SetText(1, "");
    return w;
}

}  // namespace

TEST(RecordTableTest, RecordsReadBackByFieldNameFromOneToTheCount) {
    const auto file = std::filesystem::temp_directory_path() / ("kv_rt_" + std::to_string(::getpid()) + ".dat");
    std::string error;
    ASSERT_TRUE(Sample().Save(file.string(), error)) << error;
    TRecordTable t;
    ASSERT_TRUE(t.Open(file.string(), error)) << error;
    std::filesystem::remove(file);
    EXPECT_EQ(t.Name(), "SheetData");
    ASSERT_EQ(t.Count(), 2u);
    const int id = t.FieldIndex("ExcelID"), text = t.FieldIndex("Text1");
    EXPECT_EQ(t.FieldIndex("Text2"), -1);
    EXPECT_EQ(t.Integer(1, id), 7);
    EXPECT_EQ(t.Text(1, text), "张三 a b");
    EXPECT_EQ(t.Integer(2, id), -1);
    EXPECT_EQ(t.Text(2, text), "");
    // Outside the records or of the other kind: nothing.
    EXPECT_EQ(t.Integer(0, id), 0);
    EXPECT_EQ(t.Integer(3, id), 0);
    EXPECT_EQ(t.Text(1, id), "");
    EXPECT_EQ(t.Integer(1, text), 0);
}

TEST(RecordTableTest, ADamagedFileIsRefusedWhole) {
    const std::string good = Sample().Bytes();
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x20;
    std::string recrc = good.substr(0, good.size() - 4);
    // A text that is no UTF-8 under a matching checksum.
    TRecordTableWriter bad("T", {{"Text1", TFieldKind::Text}});
    bad.Append();
    bad.SetText(0, std::string("\xE5\xBC", 2));
    struct Case {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"empty", ""},
        {"other file", "PK\x03\x04 not a table at all"},
        {"cut", good.substr(0, good.size() - 9)},
        {"padded", good + "x"},
        {"flipped byte", flipped},
        {"no checksum", recrc},
        {"bad utf-8", bad.Bytes()},
    };
    for (const Case& c : cases) {
        TRecordTable t;
        std::string error;
        EXPECT_FALSE(t.Load(c.Bytes, error)) << c.What;
        EXPECT_FALSE(error.empty()) << c.What;
        EXPECT_EQ(t.Count(), 0u) << c.What;
    }
    TRecordTable t;
    std::string error;
    EXPECT_FALSE(t.Open("/nonexistent/kv.dat", error));
}

TEST(RecordTableTest, ARecordCountPastTheFileIsRefusedBeforeAnythingIsReserved) {
    TRecordTableWriter w("T", {{"A", TFieldKind::Integer}});
    std::string bytes = w.Bytes();
    // The count sits before the checksum; make it huge and the checksum right.
    const size_t countAt = bytes.size() - 8;
    bytes.replace(countAt, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    bytes.resize(bytes.size() - 4);
    const uint32_t crc = Crc32(bytes);
    for (int i = 0; i < 4; ++i) bytes.push_back(char((crc >> (8 * i)) & 0xFF));
    TRecordTable t;
    std::string error;
    EXPECT_FALSE(t.Load(bytes, error));
    EXPECT_EQ(error, "记录表文件不完整");
}

// The checksum is the standard CRC-32 (files of older readers stay
// readable): its check value, and the same as bit by bit at every length
// and wherever the bytes are split between calls.
TEST(RecordTableTest, TheChecksumIsTheStandardCrc32AtEveryLengthAndSplit) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
    const auto bitwise = [](std::string_view bytes) {
        uint32_t crc = 0xFFFFFFFFu;
        for (char ch : bytes) {
            crc ^= uint8_t(ch);
            for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        return ~crc;
    };
    std::string bytes;
    for (int i = 0; i < 70; ++i) bytes.push_back(char((i * 151 + 7) & 0xFF));
    for (size_t n = 0; n <= bytes.size(); ++n) {
        const std::string_view part(bytes.data(), n);
        EXPECT_EQ(Crc32(part), bitwise(part)) << n;
        for (size_t cut : {size_t(0), n / 3, n})
            EXPECT_EQ(Crc32(part.substr(cut), Crc32(part.substr(0, cut))), bitwise(part)) << n << " " << cut;
    }
}

TEST(RecordTableTest, DuplicateFieldNamesAreRefused) {
    TRecordTableWriter w("T", {{"A", TFieldKind::Integer}, {"A", TFieldKind::Text}});
    TRecordTable t;
    std::string error;
    EXPECT_FALSE(t.Load(w.Bytes(), error));
    EXPECT_NE(error.find("重复"), std::string::npos);
}

// A text is read only when it is well-formed UTF-8, wherever the faulty
// byte falls among plain ASCII before and after it; good texts of every
// such length read back as written, beside integers in the same records.
TEST(RecordTableTest, TextsAreCheckedAsUtf8AtEveryPlaceAmongAsciiRuns) {
    const std::string faults[] = {std::string("\xE5\xBC", 2), "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                  "\xFF", "\xE0\x9F\xBF", "\xE5\xBC\xC0", "\xEF\x80"};
    const std::string goods[] = {"", "张", "é", "\xF0\x9F\x98\x80", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEF\xBF\xBD张三"};
    for (size_t before = 0; before <= 17; ++before)
        for (size_t after : {size_t(0), size_t(1), size_t(9)}) {
            const std::string pad(before, 'a'), tail(after, 'z');
            for (const std::string& fault : faults) {
                TRecordTableWriter w("T", {{"N", TFieldKind::Integer}, {"Text1", TFieldKind::Text}});
                w.Append();
                w.SetInteger(0, 1);
                w.SetText(1, pad + fault + tail);
                TRecordTable t;
                std::string error;
                EXPECT_FALSE(t.Load(w.Bytes(), error)) << before << " " << after;
                EXPECT_EQ(error, "记录表文本不是UTF-8编码") << before << " " << after;
            }
            TRecordTableWriter w("T", {{"N", TFieldKind::Integer}, {"Text1", TFieldKind::Text}});
            for (size_t g = 0; g < std::size(goods); ++g) {
                w.Append();
                w.SetInteger(0, int64_t(g) - 2);
                w.SetText(1, pad + goods[g] + tail);
            }
            TRecordTable t;
            std::string error;
            ASSERT_TRUE(t.Load(w.Bytes(), error)) << error << " " << before << " " << after;
            ASSERT_EQ(t.Count(), std::size(goods));
            for (size_t g = 0; g < std::size(goods); ++g) {
                EXPECT_EQ(t.Integer(g + 1, 0), int64_t(g) - 2);
                EXPECT_EQ(t.Text(g + 1, 1), pad + goods[g] + tail) << before << " " << after;
            }
        }
}
