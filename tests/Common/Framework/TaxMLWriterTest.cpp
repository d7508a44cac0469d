// The TaxML writer's elements: the bytes each form writes, texts escaped or
// passed as they are, a buffer that grows over many elements, and a text
// XML cannot hold refused before anything of it is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "f_BusinessIntf.h"
#include "f_TaxMLWriter.h"

namespace kv {
namespace {

class TaxMLWriter : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = (std::filesystem::temp_directory_path() /
                 ("kv-taxml-writer-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml"))
                    .string();
        writer_.Open(path_);
    }
    void TearDown() override {
        writer_.Close();
        std::filesystem::remove(path_);
    }
    std::string Written() {
        writer_.Flush();
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string path_;
    TTaxMLWriter writer_;
};

TEST_F(TaxMLWriter, EachFormWritesItsTagsAroundItsText) {
    writer_.Element("xh", "1");
    writer_.Element("bz", "");
    writer_.Element("", "x");
    writer_.Element("nsrxm", "张三 <&>\"'");
    writer_.Escaped("sdxmmc", "股息&amp;红利");
    writer_.Escaped("e", "");
    writer_.Element(TTaxMLTag("sre"), "100.5");
    writer_.Raw("<a/>");
    EXPECT_EQ(Written(),
              "<xh>1</xh><bz></bz><>x</><nsrxm>张三 &lt;&amp;&gt;&quot;&apos;</nsrxm><sdxmmc>股息&amp;红利</sdxmmc>"
              "<e></e><sre>100.5</sre><a/>");
}

TEST_F(TaxMLWriter, ManyElementsComeOutInOrderAcrossFlushes) {
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = std::string(size_t(i % 37), char('a' + i % 26));
        const std::string name = "e" + std::to_string(i % 11);
        writer_.Element(name, text);
        expected += "<" + name + ">" + text + "</" + name + ">";
        if (i % 5000 == 4999) writer_.Flush();
    }
    EXPECT_EQ(Written(), expected);
}

TEST_F(TaxMLWriter, ATextXmlCannotHoldIsRefusedAndNothingOfItWritten) {
    writer_.Element("ok", "1");
    EXPECT_THROW(writer_.Element("bad", std::string("a\x01" "b")), Exception);
    EXPECT_THROW(writer_.Escaped("bad", std::string("\xff")), Exception);
    EXPECT_EQ(Written(), "<ok>1</ok>");
}

}  // namespace
}  // namespace kv
