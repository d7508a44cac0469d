// Reading the package text: strict Base64 and the zip with its entry names.
#include <gtest/gtest.h>

#include "TaxSimFiling.h"
#include "TaxSimPackage.h"

namespace {

using namespace taxsim_test;

TEST(TaxSimBase64, DecodesOnlyStandardPaddedText) {
    const std::string all = std::string("\x00\xff\x10 zip", 7);
    std::string bytes;
    for (const std::string s : {"", "a", "ab", "abc", "abcd", "abcde"}) {
        ASSERT_TRUE(taxsim::Base64Decode(Base64(s), bytes)) << s;
        EXPECT_EQ(bytes, s);
    }
    ASSERT_TRUE(taxsim::Base64Decode(Base64(all), bytes));
    EXPECT_EQ(bytes, all);
    struct Case {
        const char* text;
        const char* why;
    } bad[] = {
        {"YWJj\n", "a line break"},     {"YWJ", "length not a multiple of four"},
        {"YW=j", "data after padding"}, {"YW-j", "URL-safe alphabet"},
        {"YR==", "bits set behind the last byte"}, {"=AAA", "padding first"},
    };
    for (const Case& c : bad) EXPECT_FALSE(taxsim::Base64Decode(c.text, bytes)) << c.why;
}

TEST(TaxSimUnzip, RefusesUnsafeNamesAndDamagedArchives) {
    std::map<std::string, std::string> files;
    std::string error;
    ASSERT_TRUE(taxsim::UnzipPackage(Zip({{"a.xml", "<a/>"}, {"dir/", ""}, {"b.xml", std::string(100000, 'x')}}),
                                     files, error))
        << error;
    EXPECT_EQ(files.size(), 2u) << "folder entries are skipped";
    EXPECT_EQ(files["b.xml"].size(), 100000u);

    for (const char* name : {"../a.xml", "/etc/a.xml", "x/../../a.xml", "C:/a.xml", "..\\a.xml", "\\a.xml"}) {
        EXPECT_FALSE(taxsim::UnzipPackage(Zip({{name, "x"}}), files, error)) << name;
        EXPECT_NE(error.find("文件名不合法"), std::string::npos) << name << ": " << error;
        EXPECT_TRUE(files.empty());
    }
    EXPECT_FALSE(taxsim::UnzipPackage(Zip({{"a.xml", "1"}, {"a.xml", "2"}}), files, error));
    EXPECT_NE(error.find("重复"), std::string::npos) << error;

    EXPECT_FALSE(taxsim::UnzipPackage("PK this is no zip", files, error));
    EXPECT_EQ(error, "申报报文不是合法的压缩包。");
    EXPECT_FALSE(taxsim::UnzipPackage("", files, error));

    std::string damaged = Zip({{"a.xml", std::string(5000, 'y')}});
    damaged[40] = char(damaged[40] ^ 0x55);  // inside the compressed data
    EXPECT_FALSE(taxsim::UnzipPackage(damaged, files, error));

    taxsim::TPackageLimits small;
    small.MaxEntrySize = 1000;
    EXPECT_FALSE(taxsim::UnzipPackage(Zip({{"a.xml", std::string(5000, 'z')}}), files, error, small));
    EXPECT_EQ(error, "申报压缩包解压后过大。");
    small = {};
    small.MaxEntries = 1;
    EXPECT_FALSE(taxsim::UnzipPackage(Zip({{"a.xml", "1"}, {"b.xml", "2"}}), files, error, small));
}

}  // namespace
