// Staff fields as display texts, through the shipped column file.
#include "NsrTestUtil.h"

namespace kv::test {
namespace {

class NsrText : public NsrInstallation {
protected:
    void SetUp() override {
        NsrInstallation::SetUp();
        manager_ = InitManager();
    }
    std::string Get(INsrItem* n, const char* prop) { return manager_->GetTextByPropName(n, prop); }
    std::string Set(INsrItem* n, const char* prop, const std::string& text) {
        std::string failure;
        manager_->TrySetTextByPropName(n, prop, text, failure);
        return failure;
    }
    IPtr<TTaxNsrManager> manager_;
};

TEST_F(NsrText, CodesShowAsNamesAndDatesAsDays) {
    IPtr<TNsrItem> n = ValidPerson();
    EXPECT_EQ(Get(n.get(), "ZZLX"), "居民身份证");
    EXPECT_EQ(manager_->GetTextByCaption(n.get(), "证件类型"), "居民身份证");
    EXPECT_EQ(Get(n.get(), "XB"), "男");
    EXPECT_EQ(Get(n.get(), "NSRZT"), "正常");
    EXPECT_EQ(Get(n.get(), "CSNY"), "1949-12-31");
    EXPECT_EQ(Get(n.get(), "LZRQ"), "") << "unset date";
    EXPECT_EQ(Get(n.get(), "SFCJ"), "否");
    EXPECT_EQ(Get(n.get(), "SFKCJCFY"), "是");
    EXPECT_EQ(Get(n.get(), "SFBMD"), "否");
    EXPECT_EQ(Get(n.get(), "SBZT"), "待报送");
    EXPECT_EQ(Get(n.get(), "GRTZBL"), "0.0000");
    EXPECT_EQ(Get(n.get(), "XM"), "张三");
    n->SetXB(-1);
    EXPECT_EQ(Get(n.get(), "XB"), "");
    EXPECT_EQ(Get(n.get(), "YHZH_YZZT"), "") << "no account, no account state";
    n->SetYHZH("62220000");
    EXPECT_EQ(Get(n.get(), "YHZH_YZZT"), "待验证");
    n->SetWJR_XM("约翰");
    EXPECT_EQ(Get(n.get(), "WJR_XM"), "") << "a resident shows no foreigners' field";
    EXPECT_EQ(manager_->GetTextByColumn(n.get(), manager_->GetColunms()->Count()), "");
    EXPECT_EQ(manager_->GetTextByColumn(nullptr, 0), "");
}

TEST_F(NsrText, TextsBecomeCodes) {
    IPtr<TNsrItem> n = ValidPerson();
    EXPECT_EQ(Set(n.get(), "NSRZT", "离职"), "");
    EXPECT_EQ(n->GetNSRZT(), 1);
    EXPECT_EQ(Set(n.get(), "XB", "女"), "");
    EXPECT_EQ(n->GetXB(), 2);
    EXPECT_EQ(Set(n.get(), "ZZLX", "身份证"), "");
    EXPECT_EQ(n->GetZZLX(), "201");
    EXPECT_EQ(Set(n.get(), "ZZLX", "外国护照"), "");
    EXPECT_EQ(n->GetZZLX(), "208");
    EXPECT_EQ(Set(n.get(), "ZZLX", "学生证"), "证件类型不能为空。");
    EXPECT_EQ(Set(n.get(), "CSNY", "19800506"), "");
    EXPECT_EQ(n->GetPropAsTextByName("CSNY"), "1980-05-06");
    EXPECT_EQ(Set(n.get(), "CSNY", "1980-5-6"), "");
    EXPECT_EQ(n->GetPropAsTextByName("CSNY"), "1980-05-06");
    EXPECT_EQ(Set(n.get(), "SFBMD", "True"), "");
    EXPECT_TRUE(n->GetSFBMD());
    EXPECT_EQ(Set(n.get(), "SFBMD", "true"), "");
    EXPECT_FALSE(n->GetSFBMD()) << "the yes words are compared as written";
    EXPECT_EQ(Set(n.get(), "SFCJ", "是"), "");
    EXPECT_TRUE(n->GetSFCJ());
    EXPECT_EQ(Set(n.get(), "SFKCJCFY", "否"), "");
    EXPECT_EQ(n->GetSFKCJCFY(), 0);
    EXPECT_EQ(Set(n.get(), "GH", " 0 7 "), "");
    EXPECT_EQ(n->GetGH(), "07");
}

}  // namespace
}  // namespace kv::test
