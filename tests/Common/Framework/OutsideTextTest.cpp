// Texts from outside: JSON with a nesting limit, Base64, data texts as file names.
#include <gtest/gtest.h>

#include <map>

#include "SourceWalk.h"
#include "f_Base64.h"
#include "f_FileNames.h"
#include "f_JsonLimit.h"
#include "f_SysUtils.h"

using namespace kv;

namespace {

std::string Nested(int depth) {
    return R"({"type":"SUCCESS","x":)" + std::string(size_t(depth), '[') + std::string(size_t(depth), ']') + "}";
}

TEST(JsonLimit, RefusesDeepNestingWithoutBuildingIt) {
    struct Case {
        int arrays;  // inside the root object
        bool accepted;
    } cases[] = {{1, true}, {kMaxJsonDepth - 1, true}, {kMaxJsonDepth, false}, {60000, false}};
    for (const Case& c : cases) {
        std::string error;
        const nlohmann::json doc = ParseJsonLimited(Nested(c.arrays), &error);
        EXPECT_EQ(!doc.is_discarded(), c.accepted) << c.arrays;
        if (c.accepted) {
            EXPECT_EQ(doc.at("type"), "SUCCESS");
            // An accepted tree may be copied and printed.
            EXPECT_FALSE(nlohmann::json(doc).dump().empty());
        } else {
            EXPECT_NE(error.find("512"), std::string::npos) << error;
        }
    }
}

TEST(JsonLimit, DeepObjectsAndTextsThatAreNoJson) {
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += R"({"a":)";
    deep += "1" + std::string(20000, '}');
    EXPECT_TRUE(ParseJsonLimited(deep).is_discarded());
    // Brackets inside a string are no nesting.
    EXPECT_EQ(ParseJsonLimited(R"({"s":")" + std::string(5000, '[') + R"("})").at("s").get<std::string>().size(), 5000u);

    struct Case {
        const char* text;
        const char* error;
    } cases[] = {{"", "不是有效的JSON"}, {"{", "不是有效的JSON"}, {"[1]]", "不是有效的JSON"}, {"[1]", ""}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ParseJsonLimited(c.text, &error).is_discarded(), *c.error != 0) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// Every JSON text that comes from outside goes through ParseJsonLimited. The
// other parses read texts of the client's own making or of its installation;
// a parse that is in no row below is one to look at.
TEST(JsonLimit, NoOtherParseReadsOutsideText) {
    const std::map<std::string, int> own = {
        {"f_JsonLimit.cpp", 1},  // the limited parse itself
        // The findings a record keeps as JSON, written by the record's checks.
        {"f_TaxItemFindings.h", 2}, {"f_IncomeExcel.cpp", 1}, {"f_ARU_YKYJ_MgrImpl_Import.cpp", 1},
        {"f_ARU_YKYJ_MgrImpl_Export.cpp", 1}, {"f_EditFormModel.cpp", 1}, {"f_SREDetailsLogic.cpp", 1},
        {"f_DeclareViewPublic.cpp", 1}, {"f_NsrMgrImpl_Export.cpp", 1}, {"f_NsrItemImpl.cpp", 1},
        {"f_NsrMgrImpl_Import.cpp", 1}, {"f_ImportExcelResultVST.cpp", 1},
        // The reason the declaration's checks gave, and the totals the package writer gave.
        {"f_ReportDeclareLogic.cpp", 1}, {"f_ARU_FLSD_DeclareOperations.cpp", 1},
        // Files of the installation and the user's settings, which the client writes.
        {"ColumnSetManager.cpp", 1}, {"MenuManager.cpp", 1}, {"ReportPrinter.cpp", 1},
        {"SuperBind.cpp", 1}, {"f_DownloadCef2623.cpp", 1}, {"f_SysConfigImpl.cpp", 1},
    };
    const auto lines = kvtest::SourceLinesWith({"json::parse(", "json::sax_parse(", "json::accept("});
    ASSERT_FALSE(lines.empty()) << "no sources found under " KV_SOURCE_ROOT;
    std::map<std::string, int> found;
    std::string listed;
    for (const auto& l : lines) {
        ++found[l.File];
        listed += l.Path + ":" + std::to_string(l.Line) + ": " + l.Text + "\n";
    }
    EXPECT_EQ(found, own) << listed;
}

TEST(Base64, DecodesOnlyWellFormedText) {
    struct Case {
        const char* text;
        bool valid;
        const char* bytes;
    } cases[] = {
        {"", true, ""},          {"YQ==", true, "a"},   {"YWI=", true, "ab"},  {"YWJj", true, "abc"},
        {"====", false, ""},     {"=AAA", false, ""},   {"A===", false, ""},   {"YQ=a", false, ""},
        {"YQ", false, ""},       {"YW Jj", false, ""},  {"YW\nJ", false, ""},  {"YWJj====", false, ""},
        {"Y-_j", false, ""},
    };
    for (const Case& c : cases) {
        std::string bytes = "left over";
        EXPECT_EQ(DecodeBase64(c.text, bytes), c.valid) << c.text;
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
}

TEST(Base64, RoundTripsEveryByte) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    for (size_t n : {0u, 1u, 2u, 3u, 256u}) {
        std::string back;
        ASSERT_TRUE(DecodeBase64(EncodeBase64(all.substr(0, n)), back));
        EXPECT_EQ(back, all.substr(0, n));
    }
}

TEST(Base64, AppendsAfterWhatTheTextHolds) {
    for (const std::string bytes : {"", "a", "ab", "abc", "测试𠀀"}) {
        std::string text = "{\"ywbw\":\"";
        AppendBase64(bytes, text);
        EXPECT_EQ(text, "{\"ywbw\":\"" + EncodeBase64(bytes)) << bytes;
    }
}

TEST(FileNames, OnlyOnePlainNamePasses) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {{"330201000001", true}, {"202401", true}, {"A061005019_1_2.dat", true}, {"中文.zip", true},
                 {"", false},            {".", false},     {"..", false},              {"../x", false},
                 {"a/b", false},         {"a\\b", false}, {"x..", false},            {"a\tb", false},
                 {"a\x7f", false},      {"/abs", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsSafeFileName(c.name), c.safe) << c.name;
        if (c.safe) {
            EXPECT_EQ(CheckedFileName(c.name, "编码"), c.name);
        } else {
            EXPECT_THROW(CheckedFileName(c.name, "编码"), Exception) << c.name;
        }
    }
    // A NUL inside the text ends no check early.
    EXPECT_FALSE(IsSafeFileName(std::string("ab\0/..", 6)));
    try {
        CheckedFileName("a\nb", "扣缴义务人编码");
        ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "扣缴义务人编码【a?b】不能用作文件名。");
    }
}

TEST(FileNames, APartOfANameIsMadePlain) {
    const std::pair<const char*, const char*> cases[] = {
        {"张三", "张三"}, {"a/b", "a_b"}, {"..\\x", "___x"}, {"a:b*c?\"<>|", "a_b_c_____"}, {"x\ty", "x_y"},
        {"E12345678", "E12345678"}};
    for (const auto& [text, plain] : cases) {
        EXPECT_EQ(PlainFileNamePart(text), plain) << text;
        EXPECT_TRUE(IsSafeFileName(PlainFileNamePart(text))) << text;
    }
}

}  // namespace
