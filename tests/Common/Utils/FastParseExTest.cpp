#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "f_Cal_CRC.h"
#include "f_SysUtils.h"
#include "f_fastParseEx.h"

namespace kv {
namespace {

std::string Text(const IPtr<IFastJson>& doc, int row, const char* field) {
    return doc->GetRow(row)->GetText(doc->IndexOfField(field));
}

std::string ParseError(std::string json) {
    try {
        ParseFastJson(std::move(json));
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

TEST(FastParseEx, LaterRecordsFindTheirColumnsByName) {
    auto doc = ParseFastJson(R"([{"xm":"a1","gh":"b1"},{"gh":"b2","xm":"a2"},{"GH":"b3","xm":"a3"}])");
    ASSERT_EQ(doc->GetRowCount(), 3);
    ASSERT_EQ(doc->GetFieldCount(), 2);
    EXPECT_EQ(doc->GetFieldNames(), "xm\r\ngh\r\n");
    EXPECT_EQ(doc->GetFieldName(1), "gh");
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(Text(doc, r, "xm"), "a" + std::to_string(r + 1));
        EXPECT_EQ(Text(doc, r, "gh"), "b" + std::to_string(r + 1));
    }
    // Names are matched as the hash folds them, without regard to case.
    EXPECT_EQ(doc->IndexOfField("XM"), 0);
}

TEST(FastParseEx, RecordWithMissingKeyLeavesItEmpty) {
    auto doc = ParseFastJson(R"([{"a":"1","b":"2"},{"b":"3"}])");
    ASSERT_EQ(doc->GetRowCount(), 2);
    EXPECT_EQ(Text(doc, 1, "a"), "");
    EXPECT_EQ(Text(doc, 1, "b"), "3");
}

TEST(FastParseEx, UnknownKeyOfALaterRecordFails) {
    auto doc = New<TFastParseJsonEx>();
    try {
        doc->Parse(R"([{"a":"1"},{"a":"2"},{"c":"3"}])", true);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("解析出现异常"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("GetFieldIdx找不到目标字段！i="), std::string::npos) << e.Message();
    }
    EXPECT_EQ(doc->GetRowCount(), 2);  // the rows read before stay
}

TEST(FastParseEx, UnknownKeyInAnOccupiedSlotIsNotTakenForThatColumn) {
    // With the single column "a" the first seed, 0, separates the names.
    const auto slot = [](const std::string& k) { return CRC16OfText(0, k, true) % 1000; };
    std::string other;
    for (int i = 0; other.empty(); ++i)
        if (const std::string k = "k" + std::to_string(i); slot(k) == slot("a")) other = k;

    const std::string message = ParseError(R"([{"a":"1"},{")" + other + R"(":"2"}])");
    EXPECT_NE(message.find("解析出现异常"), std::string::npos) << message;
    EXPECT_NE(message.find("找不到目标字段"), std::string::npos) << message;

    auto doc = New<TFastParseJsonEx>();
    doc->Parse(R"([{"a":"1"}])", true);
    EXPECT_THROW(doc->IndexOfField(other), Exception);
}

std::string Keys(int n) {
    std::string json = "[{";
    for (int i = 0; i < n; ++i) json += (i ? ",\"f" : "\"f") + std::to_string(i) + "\":\"v\"";
    return json + "}]";
}

TEST(FastParseEx, ThirtyTwoColumnsAtMost) {
    EXPECT_EQ(ParseFastJson(Keys(32))->GetFieldCount(), 32);
    const std::string message = ParseError(Keys(33));
    EXPECT_EQ(message.rfind("解析出现异常[", 0), 0u) << message;
    EXPECT_NE(message.find("]：\r\nf0\r\nf1\r\n"), std::string::npos) << message;
    EXPECT_NE(message.find("f32\r\n"), std::string::npos) << message;
}

TEST(FastParseEx, NamesDifferingOnlyInCaseCannotBeIndexed) {
    const std::string message = ParseError(R"([{"sre":"1","SRE":"2"}])");
    EXPECT_NE(message.find("解析出现异常"), std::string::npos) << message;
}

TEST(FastParseEx, IndexOfUnknownFieldFails) {
    auto doc = ParseFastJson(R"([{"a":"1"}])");
    try {
        doc->IndexOfField("b");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "GetFieldIdx找不到目标字段！i=-1");
    }
    EXPECT_EQ(doc->GetSubDocument("b"), nullptr);
}

struct TValueCase {
    const char* json;  // the value as it stands in the text
    const char* text;  // what the field reads back
};

class FastParseExValue : public testing::TestWithParam<TValueCase> {};

// Each value once before "," and once before "}", which end it differently.
TEST_P(FastParseExValue, DecodesInPlace) {
    const TValueCase& c = GetParam();
    const std::string v = c.json;
    auto doc = ParseFastJson(R"([{"v":)" + v + R"(,"w":"end"},{"w":"x","v":)" + v + "}]");
    ASSERT_EQ(doc->GetRowCount(), 2);
    for (int r = 0; r < 2; ++r) EXPECT_EQ(Text(doc, r, "v"), c.text) << "row " << r;
    EXPECT_EQ(Text(doc, 0, "w"), "end");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FastParseExValue,
    testing::Values(TValueCase{"null", ""}, TValueCase{R"("null")", ""}, TValueCase{"1234", "1234"},
                    TValueCase{"-12.50", "-12.50"}, TValueCase{"true", "true"}, TValueCase{R"("")", ""},
                    TValueCase{"12 34", "1234"},  // blanks of an unquoted value are dropped
                    TValueCase{R"("a b")", "a b"}, TValueCase{R"("a,b:c{d}[e]")", "a,b:c{d}[e]"},
                    TValueCase{R"("a\"b")", "a\"b"}, TValueCase{R"("a\\b")", "a\\b"},
                    TValueCase{R"("a\/b")", "a/b"}, TValueCase{R"("\b\f\n\r\t")", "\b\f\n\r\t"},
                    TValueCase{R"("\q")", "q"}, TValueCase{R"("\u0041")", "\\u0041"},
                    TValueCase{R"("a\u0000b")", "a"}, TValueCase{R"("张三")", "张三"}));

TEST(FastParseEx, QuotedValueAfterABlankIsNotTaken) {
    // The services send compact JSON; the reader does not skip the blank.
    auto doc = ParseFastJson(R"([{"a": "x"}])");
    EXPECT_TRUE(doc->GetRowCount() == 0 || doc->GetRow(0)->GetText(0) != "x");
}

TEST(FastParseEx, ChineseValues) {
    auto doc = ParseFastJson(R"([{"xm":"张三","gh":"01"}])", true);
    auto row = doc->GetRow(0);
    EXPECT_EQ(row->GetText(0), "张三");
    EXPECT_STREQ(row->GetRawValue(0), "张三");

    // 8-bit text: "乗" is 81 5C in GBK, its trail byte a backslash that must
    // not escape the closing quote.
    auto gbk = ParseFastJson(Utf8ToGbk(R"([{"xm":"张乗","gh":"01"}])"), false);
    ASSERT_EQ(gbk->GetRowCount(), 1);
    EXPECT_EQ(gbk->GetRow(0)->GetText(0), "张乗");
    EXPECT_EQ(gbk->GetRow(0)->GetText(1), "01");
}

TEST(FastParseEx, NestedLists) {
    auto doc = ParseFastJson(
        R"([{"id":"1","empty":[],"list":[{"x":"a","y":"b"},{"y":"d","x":"c"}],"obj":{"k":"v"},"tail":"t1"},)"
        R"({"tail":"t2","list":[{"x":"e","y":"f"}],"empty":[],"obj":{"k":"w"},"id":"2"}])");
    ASSERT_EQ(doc->GetRowCount(), 2);
    ASSERT_EQ(doc->GetFieldCount(), 5);
    const int empty = doc->IndexOfField("empty"), list = doc->IndexOfField("list");
    const int obj = doc->IndexOfField("obj");

    auto row = doc->GetRow(0);
    EXPECT_TRUE(row->IsSubDocument(empty));
    EXPECT_EQ(row->GetSubDocument(empty), nullptr);
    EXPECT_FALSE(row->IsSubDocument(doc->IndexOfField("id")));
    EXPECT_EQ(Text(doc, 0, "tail"), "t1");

    auto sub = doc->GetSubDocument("list");
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->GetRowCount(), 2);
    EXPECT_EQ(sub->GetFieldNames(), "x\r\ny\r\n");
    EXPECT_EQ(Text(sub, 1, "x"), "c");
    EXPECT_EQ(Text(sub, 1, "y"), "d");

    auto inner = doc->GetRow(0)->GetSubDocument(obj);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(Text(inner, 0, "k"), "v");

    row = doc->GetRow(1);
    EXPECT_EQ(Text(doc, 1, "id"), "2");
    ASSERT_TRUE(row->IsSubDocument(list));
    EXPECT_EQ(Text(doc->GetRow(1)->GetSubDocument(list), 0, "y"), "f");
    EXPECT_EQ(Text(doc->GetRow(1)->GetSubDocument(obj), 0, "k"), "w");
}

TEST(FastParseEx, NestedDocumentsAndRowsOutliveTheirHolders) {
    IPtr<IFastJson> sub;
    IPtr<IFastJsonRow> row;
    {
        auto doc = ParseFastJson(R"([{"list":[{"x":"kept"}],"v":"row"}])");
        sub = doc->GetSubDocument("list");
        row = doc->GetRow(0);
    }
    EXPECT_EQ(Text(sub, 0, "x"), "kept");
    EXPECT_EQ(row->GetText(1), "row");
    EXPECT_EQ(row->GetObject()->GetRowCount(), 1);
}

TEST(FastParseEx, DeepNestingFailsInsteadOfExhaustingTheStack) {
    std::string json;
    for (int i = 0; i < 100000; ++i) json += R"({"a":)";
    EXPECT_NE(ParseError(json).find("解析出现异常"), std::string::npos);
}

TEST(FastParseEx, FurtherTextsAppendRowsWithTheFirstColumns) {
    auto doc = New<TFastParseJsonEx>();
    doc->Parse(R"([{"a":"1","b":"2"}])", true);
    const std::string second = R"([{"b":"4","a":"3"},{"a":"5","b":"6"}])";
    EXPECT_EQ(doc->Parse(second, true), second.size());
    ASSERT_EQ(doc->GetRowCount(), 3);
    EXPECT_EQ(doc->GetRow(1)->GetText(0), "3");
    EXPECT_EQ(doc->GetRow(2)->GetText(1), "6");
    EXPECT_EQ(doc->GetRow(0)->GetText(1), "2");  // the first text is still held
}

TEST(FastParseEx, RowAndFieldIndexesAreChecked) {
    auto doc = ParseFastJson(R"([{"a":"1"}])");
    EXPECT_THROW(doc->GetRow(1), ERangeError);
    EXPECT_THROW(doc->GetRow(-1), ERangeError);
    EXPECT_THROW(doc->GetRow(0)->GetText(1), ERangeError);
    EXPECT_THROW(doc->GetFieldName(1), ERangeError);
}

TEST(FastParseEx, CutFieldsShortensOnlyNewRows) {
    auto doc = New<TFastParseJsonEx>();
    doc->Parse(R"([{"rq":"2019-01-31","bz":"12345678","e":"","l":[{"x":"1"}]}])", true);
    const std::vector<int> fields = {0, 1, 2, 3};
    doc->CutFields(fields);
    doc->Parse(R"([{"rq":"2019-02-28","bz":"abc","e":"","l":[]}])", true);
    doc->Parse(R"([{"rq":"2019-03-31","bz":"abcdefgh","e":"","l":[]}])", true);
    const std::vector<int> dateOnly = {0};
    doc->CutFields(dateOnly);
    doc->CutFields(dateOnly);  // nothing new to cut

    EXPECT_EQ(Text(doc, 0, "rq"), "2019-01");
    EXPECT_EQ(Text(doc, 0, "bz"), "1234567");
    EXPECT_EQ(Text(doc, 0, "e"), "");
    EXPECT_NE(doc->GetSubDocument("l"), nullptr);
    EXPECT_EQ(Text(doc, 1, "rq"), "2019-02");
    EXPECT_EQ(Text(doc, 2, "rq"), "2019-03");
    EXPECT_EQ(Text(doc, 2, "bz"), "abcdefgh");
    const std::vector<int> bad = {4};
    EXPECT_THROW(doc->CutFields(bad), ERangeError);
}

TEST(FastParseEx, SaveToCsvFile) {
    auto doc = ParseFastJson(R"([{"xm":"张三","gh":"01","l":[]},{"gh":"02","xm":"Li","l":[]}])");
    const std::string path = testing::TempDir() + "fastParseEx.csv";
    int steps = 0;
    doc->SaveToCsvFile(path, [&] { ++steps; });
    EXPECT_EQ(steps, 2);

    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "xm,gh,l\r\n" + Utf8ToGbk("张三") + ",01,\r\nLi,02,\r\n");
    std::remove(path.c_str());

    EXPECT_THROW(doc->SaveToCsvFile(testing::TempDir() + "no/such/folder/x.csv"), EFileError);
}

}  // namespace
}  // namespace kv
