// The shell's parameter texts and the one-shot ini reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "f_ParamBuffer.h"
#include "f_ParamText.h"

namespace kv::appmain {
namespace {

struct TGetCase {
    const char* Text;
    const char* Name;
    const char* Expected;
};

TEST(ShellParamText, GetParamValue) {
    const TGetCase cases[] = {
        {"a=;A=1;", "a", "1"},                  // an empty value is passed over, names match in any case
        {"x=a&eq%b&lim%c", "x", "a=b;c"},       // escaped "=" and ";" come back
        {"a=1;b=2", "B", "2"},                  // the last item without ";"
        {"a=1;b=", "b", ""},                    // the last item answers even when empty
        {"a=1;b=2;", "c", ""},                  // no such name
        {"flag;a=1", "a", "1"},                 // an item without "=" has the empty name
        {"a=x=y;", "a", "x=y"},                 // the value begins after the first "="
        {"", "a", ""},
    };
    for (const TGetCase& c : cases) EXPECT_EQ(GetParamValue(c.Text, c.Name), c.Expected) << c.Text << " / " << c.Name;
}

struct TSetCase {
    const char* Text;
    const char* Name;
    const char* Value;
    const char* Expected;
};

TEST(ShellParamText, SetParamValue) {
    const TSetCase cases[] = {
        {"", "a", "x=y;z", "a=x&eq%y&lim%z"},               // the value is escaped
        {"a=1;b=2", "B", "3", "a=1;b=3;"},                  // a replaced item: every item ends with ";"
        {"a=1;", "c", "2", "a=1;c=2"},                      // appended after the text's own ";"
        {"a=1", "c", "2", "a=1;c=2"},                       // or with one ";" put before it
        {"a=1;;b=2", "a", "9", "a=9;b=2;"},                 // empty items are dropped when rebuilt
        {"flag;a=1", "a", "2", "flag;a=2;"},                // an item without "=" stays as written
        {"STARTTYPE=1", "ExecuteRet", "False", "STARTTYPE=1;ExecuteRet=False"},
    };
    for (const TSetCase& c : cases)
        EXPECT_EQ(SetParamValue(c.Text, c.Name, c.Value), c.Expected) << c.Text << " / " << c.Name;
}

TEST(ShellParamText, ReplaceParamValue) {
    const TSetCase cases[] = {
        {" a=1;flag;b=2 ", "flag", "x", "a=1;flag=x;b=2"},  // trimmed; a bare name replaced in place
        {"a=1;b=2", "A", "5", "A=5;b=2"},                   // found without regard to case, written as given
        {"a=1;b=2", "c", "3", "a=1;b=2;c=3"},               // appended when missing
        {"a=1;", "c", "3", "a=1;c=3"},                      // without a doubled ";"
        {"a=1;flagship=2", "flag", "x", "a=1;flagship=2;flag=x"},  // a longer name is another item
        {"a=1;flag", "flag", "x;y", "a=1;flag=x&lim%y"},    // a bare name at the end; the value escaped
        {"  ", "a", "1", "a=1"},
        {"a=1", "", "1", "a=1"},                            // no name: the text as it is
    };
    for (const TSetCase& c : cases)
        EXPECT_EQ(ReplaceParamValue(c.Text, c.Name, c.Value), c.Expected) << c.Text << " / " << c.Name;
}

TEST(ShellParamText, EncodeAndDecodeAreExactReplacements) {
    EXPECT_EQ(EncodeParamValue("a=b;c=d"), "a&eq%b&lim%c&eq%d");
    EXPECT_EQ(DecodeParamValue("a&eq%b&lim%c&EQ%"), "a=b;c&EQ%");
    std::vector<std::string> pieces;
    SplitText(";a;;b;", pieces, ';');
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b"}));
}

TEST(ShellIniUtil, AMissingFileGivesTheDefaultAndIsNotCreated) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("iniutil-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                          "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string missing = (folder / "none.ini").string();
    EXPECT_EQ(TIniUtil::ReadString(missing, "S", "k", "dflt"), "dflt");
    EXPECT_FALSE(std::filesystem::exists(missing));
    const std::string present = (folder / "some.ini").string();
    std::ofstream(present) << "[S]\nk=v\n";
    EXPECT_EQ(TIniUtil::ReadString(present, "s", "K", "dflt"), "v");
    EXPECT_EQ(TIniUtil::ReadString(present, "S", "other", "dflt"), "dflt");
    std::filesystem::remove_all(folder);
}

TEST(ShellParamBuffer, AResultThatDoesNotFitLeavesTheTextAsItWas) {
    char small[12] = "STARTTYPE=1";
    TParamBuffer buffer{small, sizeof small};
    EXPECT_EQ(ReadParamBuffer(&buffer), "STARTTYPE=1");
    EXPECT_FALSE(WriteParamBuffer(&buffer, "STARTTYPE=1;ExecuteRet=True", "Test"));
    EXPECT_STREQ(small, "STARTTYPE=1");
    char exact[8] = {};
    TParamBuffer fits{exact, sizeof exact};
    EXPECT_TRUE(WriteParamBuffer(&fits, "1234567", "Test"));  // seven characters and the terminator
    EXPECT_STREQ(exact, "1234567");
    EXPECT_FALSE(WriteParamBuffer(&fits, "12345678", "Test"));
    // An unterminated buffer is read only up to its capacity.
    char raw[4] = {'a', 'b', 'c', 'd'};
    TParamBuffer unterminated{raw, sizeof raw};
    EXPECT_EQ(ReadParamBuffer(&unterminated), "abcd");
}

}  // namespace
}  // namespace kv::appmain
