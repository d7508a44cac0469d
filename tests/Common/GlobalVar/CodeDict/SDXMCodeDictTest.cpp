// The built-in income items.
#include "CodeDictTestUtil.h"
#include "f_SDXMCodeDictImpl.h"

namespace kv::test {
namespace {

class SDXMCodeDict : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ServiceFactory();
        ASSERT_EQ(dict_->UpdateDict(0), 0);
    }
    IPtr<TSDXMCodeDict> dict_ = New<TSDXMCodeDict>();
};

TEST_F(SDXMCodeDict, HoldsTheFiftyItemsSortedByCode) {
    const std::vector<std::string> codes = SplitString(dict_->GetCodeList(), '\n');
    ASSERT_EQ(codes.size(), 51u);  // the last line ends the list
    EXPECT_EQ(codes.front(), "0100\r");
    EXPECT_EQ(codes[1], "0101\r");
    EXPECT_EQ(codes[48], "1008\r");
    EXPECT_EQ(codes[49], "1099\r");
    EXPECT_EQ(dict_->IndexOfCode("0401"), dict_->IndexOfCode("0400") + 1);
    EXPECT_EQ(dict_->GetNameList().substr(0, std::string("工资薪金所得\r\n正常工资薪金\r\n").size()),
              "工资薪金所得\r\n正常工资薪金\r\n");
}

TEST_F(SDXMCodeDict, TaxItemCodes) {
    EXPECT_EQ(dict_->GetZspmByCode("0200"), TDictText(""));
    EXPECT_EQ(dict_->GetZspmByCode("0707"), TDictText("101060701"));
    EXPECT_EQ(dict_->GetZspmByCode("0706"), TDictText("101060799"));
    EXPECT_EQ(dict_->GetZspmByCode("0801"), TDictText("101060801"));
    EXPECT_EQ(dict_->GetZspmByCode("0899"), TDictText("101060899"));
    EXPECT_TRUE(dict_->GetZspmByCode("9999").IsNone());
    EXPECT_EQ(dict_->GetZspmByName("股票转让所得"), TDictText("101060904"));
    EXPECT_EQ(dict_->GetZspmByText("0903"), TDictText("101060901"));
}

TEST_F(SDXMCodeDict, AlternativeNamesServeGetNameByCodeOnly) {
    EXPECT_EQ(dict_->GetNameByCode("0301"), TDictText("承包经营、承租经营"));
    EXPECT_EQ(dict_->GetMC0301(), "");
    EXPECT_EQ(dict_->GetDM0301(), "0301");
    EXPECT_TRUE(dict_->GetCodeByName("工资薪金").IsNone());
    EXPECT_EQ(dict_->GetCodeByText("劳务报酬"), "0400");
}

TEST_F(SDXMCodeDict, ConstantGetters) {
    EXPECT_EQ(dict_->GetDM0103(), "0103");
    EXPECT_EQ(dict_->GetMC0103(), "全年一次性奖金收入");
    EXPECT_EQ(dict_->GetMC0701(), "上市公司股息红利所得(沪市、深市、创业板)");
    EXPECT_EQ(dict_->GetMC0708(), "税收递延型商业养老金（已失效）");
    EXPECT_EQ(dict_->GetDM0105(), "0105");
    EXPECT_EQ(dict_->GetMC0105(), "");
    EXPECT_EQ(dict_->GetDM9999(), "9999");
    EXPECT_EQ(dict_->GetMC9901(), "");
    EXPECT_EQ(dict_->GetMC0112Ex(), dict_->GetMC0112());
    EXPECT_EQ(dict_->GetMC0499(), "其他非连续劳务报酬");
    // Before a load only the two codes of the constructor are set.
    auto fresh = New<TSDXMCodeDict>();
    EXPECT_EQ(fresh->GetDM0106(), "0106");
    EXPECT_EQ(fresh->GetDM0101(), "");
}

TEST_F(SDXMCodeDict, ItemsOutsideWagesAndSalaries) {
    EXPECT_FALSE(dict_->IsOtherSDXM("0101"));
    EXPECT_FALSE(dict_->IsOtherSDXM("0903"));
    EXPECT_TRUE(dict_->IsOtherSDXM("0200"));
    EXPECT_TRUE(dict_->IsOtherSDXM("0401"));
    const std::string sql = dict_->GetOtherSDXMCodeSQL(",", "'");
    EXPECT_EQ(SplitString(sql, ',').size(), 36u);
    EXPECT_EQ(sql.substr(0, 14), "'0200','0400',");
    EXPECT_EQ(sql.substr(sql.size() - 6), "'1099'");
    EXPECT_EQ(sql.find("0903"), std::string::npos);
    EXPECT_EQ(dict_->GetOtherSDXMNameSQL(",", "'").rfind("'经营所得','劳务报酬',", 0), 0u);
}

TEST_F(SDXMCodeDict, NamesOfACommaList) {
    EXPECT_EQ(dict_->GetNamesByCodes("0101,0103"), "正常工资薪金,全年一次性奖金收入");
    EXPECT_EQ(dict_->GetNamesByCodes("0101,9999"), "正常工资薪金,");
    EXPECT_EQ(dict_->GetNamesByCodes("0101 \"0400\""), "正常工资薪金,劳务报酬");
    EXPECT_EQ(dict_->GetNamesByCodes(""), "");
}

TEST_F(SDXMCodeDict, ItemsHaveNoSubItems) {
    EXPECT_EQ(dict_->GetSubItemCount("0101"), 0);
    EXPECT_EQ(dict_->GetSubItemNames("0101"), TDictText(""));
    EXPECT_TRUE(dict_->GetSubItemNames("9999").IsNone());
    EXPECT_EQ(dict_->IndexOfSubItemCode("0101", "01"), -1);
    EXPECT_EQ(dict_->GetSubItemNameByCode("9999", "01"), "");
}

TEST_F(SDXMCodeDict, AReloadRebuildsTheSameContent) {
    const std::string before = dict_->GetCodeList() + dict_->GetNameList();
    ASSERT_EQ(dict_->UpdateDict(0), 0);
    EXPECT_EQ(dict_->GetCodeList() + dict_->GetNameList(), before);
    dict_->Clear();
    EXPECT_EQ(dict_->GetCodeList(), "");
    EXPECT_EQ(dict_->GetMC0101(), "正常工资薪金");  // constant fields outlive Clear
}

}  // namespace
}  // namespace kv::test
