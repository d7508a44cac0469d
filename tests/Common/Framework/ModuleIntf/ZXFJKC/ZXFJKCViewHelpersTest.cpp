// The deduction views' window-free helpers: the code texts, the first entry
// of choice lists, the page size, the nationality choices by ID type and
// the text a date cell stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "TestInstallation.h"
#include "f_ARU_ZXFJKC_Intf.h"
#include "f_CodeDictIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_ZXFJKCViewHelpers.h"

namespace kv::test {
namespace {

TEST(ZXFJKCTexts, CodesAndChoiceLists) {
    EXPECT_EQ(GetCJLYText("0"), "纳税人");
    EXPECT_EQ(GetCJLYText("1"), "扣缴义务人");
    EXPECT_EQ(GetCJLYText("2"), "");
    EXPECT_EQ(GetYZZTText(0), "未验证");
    EXPECT_EQ(GetYZZTText(2), "验证不通过");
    EXPECT_EQ(GetYZZTText(3), "");
    EXPECT_EQ(GetYZZTText(-1), "");
    EXPECT_EQ(AddPleaseChoose("A\r\nB"), "－请选择－\r\nA\r\nB");
    EXPECT_EQ(AddPleaseChoose(" \t "), "－请选择－");
}

TEST(ZXFJKCTexts, PageSize) {
    EXPECT_EQ(ZXFJKCPageSize("200", "1000"), 200);
    EXPECT_EQ(ZXFJKCPageSize("0", "500"), 500);
    EXPECT_EQ(ZXFJKCPageSize("20000", "1000"), 10000);
    EXPECT_EQ(ZXFJKCPageSize("0", "1000"), 1000);
    EXPECT_THROW(ZXFJKCPageSize("abc", "1000"), EConvertError);
    EXPECT_THROW(ZXFJKCPageSize("0", "12a"), EConvertError);
}

TEST(ZXFJKCTexts, DateCellText) {
    EXPECT_EQ(DateCellText("2023-11", 1), "2023-11-30");
    EXPECT_EQ(DateCellText("2023-11", 0), "2023-11-01");
    EXPECT_EQ(DateCellText("2023-11", 2), "2023-11");
    EXPECT_EQ(DateCellText("2024-02", 1), "2024-02-29");
    EXPECT_EQ(DateCellText("2024-02-10", 1), "2024-02-10");
    EXPECT_EQ(DateCellText("", 0), "0100-01-01");
}

class ZXFJKCNationalities : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>();
        install_->InitHub();
    }
    void TearDown() override { install_.reset(); }
    std::string TypeName(const char* code) {
        return GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode(code).Text();
    }
    std::unique_ptr<TTestInstallation> install_;
};

TEST_F(ZXFJKCNationalities, ChoicesFollowTheIDType) {
    TGJDQMgr mgr;
    EXPECT_EQ(mgr.Choices("210"), (std::vector<std::string>{"中国香港", "中国澳门"}));
    EXPECT_EQ(mgr.Choices("201"), (std::vector<std::string>{"中国"}));
    EXPECT_EQ(mgr.Choices("238"), (std::vector<std::string>{"中国台湾"}));
    const std::vector<std::string> foreign = mgr.Choices("208");
    for (const char* name : {"中国", "中国香港", "中国澳门", "中国台湾"})
        EXPECT_EQ(std::count(foreign.begin(), foreign.end(), name), 0) << name;
    EXPECT_EQ(std::count(foreign.begin(), foreign.end(), "美国"), 1);

    mgr.SetPreferredNames("中国,中国澳门,中国香港,中国台湾");
    const std::vector<std::string> all = mgr.Choices("");
    ASSERT_GE(all.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 4),
              (std::vector<std::string>{"中国", "中国澳门", "中国香港", "中国台湾"}));
    // The preferred names serve one fill only.
    EXPECT_EQ(mgr.Choices("")[1], "中国香港");

    TGJDQMgr::TBoxState box = mgr.ChoicesForIDType(TypeName("227"));
    EXPECT_FALSE(box.ChoicesChanged);
    EXPECT_EQ(box.Text, "中国");
    EXPECT_FALSE(box.Enabled);
    box = mgr.ChoicesForIDType(TypeName("210"));
    EXPECT_EQ(box.Choices, (std::vector<std::string>{"中国香港", "中国澳门"}));
    EXPECT_EQ(box.Text, "中国香港");
    EXPECT_TRUE(box.Enabled);
    // A medical birth certificate: any nationality, China first shown.
    box = mgr.ChoicesForIDType(GetCodeDictService()->GetZZLXCodeDict()->GetMC291());
    EXPECT_EQ(box.Choices.size(), all.size());
    EXPECT_EQ(box.Text, "中国");
    EXPECT_TRUE(box.Enabled);
    box = mgr.ChoicesForIDType(TypeName("233"));
    EXPECT_EQ(box.Text, "");
    EXPECT_EQ(std::count(box.Choices.begin(), box.Choices.end(), "中国"), 0);
    mgr.SetPendingIDTypeName(TypeName("213"));
    box = mgr.InitSearchBox("中国台湾");
    EXPECT_FALSE(box.Enabled);
    EXPECT_EQ(mgr.InitSearchBox("").Choices.size(), all.size());  // the pending name was used up
    EXPECT_EQ(mgr.GetChosenCode("中国澳门"), "446");
}

TEST_F(ZXFJKCNationalities, NationalityFitsTheIDType) {
    struct {
        const char* Type;
        const char* Code;
        bool Allowed;
    } cases[] = {{"210", "446", true}, {"210", "156", false}, {"213", "158", true},  {"208", "999", false},
                 {"208", "156", false}, {"208", "840", true}, {"201", "156", true},  {"227", "840", false},
                 {"299", "156", true},  {"299", "999", false}, {"237", "344", true}};
    for (const auto& c : cases) EXPECT_EQ(IsGJDQAllowed(c.Type, c.Code), c.Allowed) << c.Type << "/" << c.Code;
}

TEST_F(ZXFJKCNationalities, PageSizeFromTheSettings) {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    EXPECT_EQ(GetZXFJKCPageSize(), 1000);
    ASSERT_TRUE(app->WriteUserIniValue("SysConfig", "PageSize", "200"));
    EXPECT_EQ(GetZXFJKCPageSize(), 200);
    ASSERT_TRUE(app->WriteUserIniValue("SysConfig", "PageSize", "abc"));
    EXPECT_THROW(GetZXFJKCPageSize(), EConvertError);
}

TEST_F(ZXFJKCNationalities, ADateCellStoresItsDay) {
    IPtr<IARU_ZXFJKC_SBMXB> row = GetZXFJKCZNJYManager()->NewMXB();
    ASSERT_TRUE(row);
    EXPECT_TRUE(SetDatePropText(*row, "SJYRQZ", "2024-02", 1));
    EXPECT_EQ(row->GetPropAsTextByName("SJYRQZ"), "2024-02-29");
    EXPECT_FALSE(SetDatePropText(*row, "SJYRQZ", "2024-02-29", 2));
    EXPECT_TRUE(SetDatePropText(*row, "SJYRQZ", "", 0));
    EXPECT_EQ(row->GetPropAsTextByName("SJYRQZ"), "0100-01-01");
    EXPECT_FALSE(SetDatePropText(*row, "SJYRQZ", "not a date", 2));
}

}  // namespace
}  // namespace kv::test
