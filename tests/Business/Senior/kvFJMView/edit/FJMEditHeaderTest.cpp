// The person header of the income-record dialogs: which persons each search
// box offers and how, and the dialog's title by mode.
#include <gtest/gtest.h>

#include "f_FJMEditHeader.h"

namespace kv::test {
namespace {

std::vector<std::string> Texts(const std::vector<TFJMHeaderChoice>& choices) {
    std::vector<std::string> out;
    for (const auto& c : choices) out.push_back(c.Text);
    return out;
}

TEST(FJMEditHeader, EachBoxOffersThePersonsItCanFindByItsOwnKey) {
    const std::vector<TFJMHeaderPerson> persons = {
        {"001", "张三", "P100", "n1", 0},
        {"", "李四", "P200", "n2", 1},   // no work number: the name alone
        {"003", "王五", "P300", "n3", 2},  // filed another way: never offered
        {"004", "", "P400", "n4", 0},   // no name: not in the name box
    };
    const TFJMHeaderChoices c = FJMHeaderChoices(persons);
    using L = std::vector<std::string>;
    EXPECT_EQ(Texts(c.GH), (L{"001[张三]", "004[]"}));
    EXPECT_EQ(Texts(c.XM), (L{"张三[001]", "李四"}));
    EXPECT_EQ(Texts(c.ZZHM), (L{"P100[张三]", "P200[李四]", "P400[]"}));
    // Every choice carries its person.
    EXPECT_EQ(c.XM[1].NSRID, "n2");
    EXPECT_EQ(c.ZZHM[2].NSRID, "n4");
    EXPECT_TRUE(FJMHeaderChoices({}).GH.empty());
}

TEST(FJMEditHeader, TitleByMode) {
    struct Case {
        int mode;
        const char* title;
    } cases[] = {{0, "劳务报酬 新增"}, {1, "劳务报酬 编辑"}, {2, "一般劳务报酬所得 浏览"}};
    for (const Case& c : cases) EXPECT_EQ(FJMEditTitle(c.mode, "劳务报酬", "一般劳务报酬所得"), c.title) << c.mode;
}

}  // namespace
}  // namespace kv::test
