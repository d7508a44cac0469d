// Countries and regions, divisions, treaty rates and field hints.
#include "CodeDictTestUtil.h"
#include "f_GJDQCodeDictImpl.h"

namespace kv::test {
namespace {

class GJDQCodeDict : public CodeDictTest {
protected:
    void SetUp() override {
        CodeDictTest::SetUp();
        InstallShippedData();
    }
};

TEST_F(GJDQCodeDict, CountriesOfTheShippedFile) {
    auto d = New<TGJDQCodeDict>();
    ASSERT_EQ(d->UpdateDict(0), 0) << d->GetErrorInfo()->GetErrorMsg();
    // The file writes another short name for Taiwan.
    EXPECT_EQ(d->GetTaiwanName(), "中国台湾");
    EXPECT_EQ(d->GetChinaName(), "中国");
    EXPECT_EQ(d->GetHongKongName(), "中国香港");
    for (const char* code : {"156", "344", "446", "158"}) EXPECT_TRUE(d->IsChineseRegion(code)) << code;
    EXPECT_FALSE(d->IsChineseRegion("840"));
    EXPECT_TRUE(d->IsChineseRegionByName("中华人民共和国澳门特别行政区"));
    EXPECT_EQ(d->GetNamesForZZLX("210"), "中国香港\r\n中国澳门\r\n");
    const std::string foreign = d->GetNamesForZZLX("208");
    EXPECT_EQ(foreign.rfind("美国\r\n", 0), 0u);
    for (const char* name : {"中国\r\n", "中国香港", "中国澳门", "中国台湾"})
        EXPECT_EQ(foreign.find(name), std::string::npos) << name;
    EXPECT_EQ(d->GetNamesForZZLX("201"), d->GetExtraList());
}

TEST_F(GJDQCodeDict, CountryFileFailures) {
    struct Case {
        const char* label;
        const char* text;  // nullptr: no file
        const char* msg;
        int code;
    };
    const Case cases[] = {
        {"missing", nullptr, "国籍或地区文件丢失，请联系主管税务机关。", 1},
        {"not JSON", "{", "解析国籍或地区文件异常，请联系主管税务机关。", 1},
        {"no list", R"({"other":[]})", "解析国籍或地区文件异常，请联系主管税务机关。", 1},
        {"without Taiwan", R"({"gjhdqxxLb":[{"gjdm":"156","gjmc":"中国","gjjc":"中国"}]})", nullptr, 1000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(ConfigFile("gjhdqGz.dat"));
        if (c.text) WriteConfig("gjhdqGz.dat", c.text);
        auto d = New<TGJDQCodeDict>();
        EXPECT_EQ(d->UpdateDict(0), -1);
        EXPECT_EQ(d->GetErrorInfo()->GetErrorCode(), c.code);
        if (c.msg) {
            EXPECT_EQ(d->GetErrorInfo()->GetErrorMsg(), c.msg);
        }
    }
}

TEST_F(GJDQCodeDict, DivisionsOfTheReportFolder) {
    auto d = New<TXZQHDMCodeDict>();
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetNameByCode("3302"), TDictText("宁波市"));
    EXPECT_EQ(d->GetFullName("330203"), "浙江省  宁波市");
    EXPECT_EQ(d->GetFullName("1101"), "北京市  市辖区");
    // A second load appends the file again.
    const int count = int(SplitString(d->GetCodeList(), '\n').size());
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(int(SplitString(d->GetCodeList(), '\n').size()), 2 * count - 1);
    std::filesystem::remove(ctx_->ReportsPath + "CantonCode4.dat");
    auto empty = New<TXZQHDMCodeDict>();
    EXPECT_EQ(empty->UpdateDict(0), 0);
    EXPECT_EQ(empty->GetCodeList(), "");
    EXPECT_EQ(empty->GetFullName("9901"), "");
}

TEST_F(GJDQCodeDict, TreatyRates) {
    auto d = New<TXDSLCodeDict>();
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetRatesCommaText("0707", "2020"), TDictText("0.00,5.00,7.00,7.50,8.00,10.00,15.00,20.00"));
    EXPECT_EQ(d->GetRatesCommaText("0600", "2020"), TDictText("5.00,6.00,7.00,7.50,8.00,9.00,10.00,12.50,15.00,25.00"));
    EXPECT_TRUE(d->GetRatesCommaText("0101", "2020").IsNone());
    EXPECT_EQ(d->GetRatesText("0709", "2020").Text().substr(0, 12), "0.00\r\n5.00\r\n");
    EXPECT_EQ(d->IndexOfRate("7.50", "0600", "2020"), 3);
    EXPECT_EQ(d->IndexOfRate("7.50", "0101", "2020"), 0);
    EXPECT_EQ(d->IndexOfRate("9.00", "0707", "2020"), -1);
}

TEST_F(GJDQCodeDict, FieldHints) {
    auto d = New<TFollowHelpCodeDict>();
    ASSERT_EQ(d->UpdateDict(0), 0) << d->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(d->HintByPropName("SRE", ""), TDictText("本期取得的税前收入，不含免税收入。"));
    // The hint of a child element stands for an empty one.
    EXPECT_EQ(d->HintByPropName("JMSE", ""), TDictText("填写依法减免的税额，并在减免事项附表中填写明细。"));
    const std::string file = ConfigFile("hints.xml");
    WriteConfig("hints.xml", R"(<r><f Caption="姓名" PropName="XM" Hint="本名"/><f Caption="甲" PropName="A_XM" Hint="甲的姓名"/>)"
                             R"(<f Caption="自定义列1" PropName="ZDYL1" Hint=""/></r>)");
    ASSERT_EQ(d->ReLoadDict(file), 0);
    EXPECT_EQ(d->HintByPropName("XM", "A"), TDictText("甲的姓名"));
    EXPECT_EQ(d->HintByPropName("XM", "B"), TDictText("本名"));
    EXPECT_TRUE(d->HintByPropName("GH", "").IsNone());
    // Only the columns the user defines take another property name.
    EXPECT_EQ(d->SetPropNameByCaption("姓名", "GH"), 0);
    EXPECT_EQ(d->SetPropNameByCaption("自定义列1", "ZDYL_BZ"), 0);
    EXPECT_EQ(d->SetPropNameByCaption("没有", "X"), -1);
    ASSERT_EQ(d->Save(), 0);
    ASSERT_EQ(d->ReLoadDict(file), 0);
    EXPECT_EQ(d->GetCodeList(), "XM\r\nA_XM\r\nZDYL_BZ\r\n");
    EXPECT_EQ(d->ReLoadDict(ConfigFile("absent.xml")), -1);
    EXPECT_EQ(d->GetErrorInfo()->GetErrorCode(), 1000001);
    // Loaded stays as it was: hints of the last good file are gone, the
    // state is not.
    EXPECT_EQ(d->HintByPropName("XM", ""), TDictText());
    auto fresh = New<TFollowHelpCodeDict>();
    EXPECT_EQ(fresh->HintByPropName("SRE", ""), TDictText(""));
}

}  // namespace
}  // namespace kv::test
