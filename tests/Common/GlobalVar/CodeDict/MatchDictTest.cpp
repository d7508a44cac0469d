// Matching of spreadsheet columns to template fields.
#include "CodeDictTestUtil.h"
#include "f_MatchDictImpl.h"

namespace kv::test {
namespace {

const char* kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?><Template>
 <Field FieldName="XM" BaseCaption="姓名"><Ex ExCaption="证件号码"/><Ex ExCaption="名字"/></Field>
 <Field FieldName="ZZHM" BaseCaption="身份证件号码"><Ex ExCaption="证件号"/></Field>
 <Field FieldName="ZZLX" BaseCaption="证件号码"/>
 <Field FieldName="BZ" BaseCaption=""/>
</Template>)";

class MatchDict : public CodeDictTest {
protected:
    void SetUp() override {
        CodeDictTest::SetUp();
        WriteConfig("template.xml", kTemplate);
        dict_ = New<TInterLigentMatchDict>();
        ASSERT_TRUE(dict_->LoadFromFile(ConfigFile("template.xml")));
    }
    std::string FieldOf(const char* caption, int* level = nullptr) {
        IPtr<IMatchDictItem> item = dict_->Match(caption);
        if (item && level) *level = item->GetMatchLevel();
        return item ? item->GetFieldName() : "(none)";
    }
    IPtr<TInterLigentMatchDict> dict_;
};

TEST_F(MatchDict, FourPassesOfFallingCertainty) {
    int level = 0;
    // The standard caption of a later field beats an alternative of an earlier one.
    EXPECT_EQ(FieldOf("证件号码", &level), "ZZLX");
    EXPECT_EQ(level, 2);
    EXPECT_EQ(FieldOf("名字", &level), "XM");
    EXPECT_EQ(level, 3);
    EXPECT_EQ(FieldOf("姓名（必填）", &level), "XM");
    EXPECT_EQ(level, 4);
    EXPECT_EQ(FieldOf("备注"), "(none)");
    EXPECT_EQ(dict_->GetCount(), 4);
    EXPECT_FALSE(dict_->GetItem(4));
    EXPECT_EQ(dict_->GetItem(1)->GetExCaptions(), "证件号\r\n");
}

TEST_F(MatchDict, AssignmentsAreSavedPerUserKey) {
    ASSERT_TRUE(dict_->SetUserKey("NSR_1"));
    dict_->SetMatch("姓名", "ZZHM", "证照号码");
    EXPECT_EQ(dict_->FindByFieldName("XM")->GetMatchCaption(), "Empty");
    EXPECT_EQ(FieldOf("证照号码"), "ZZHM");
    EXPECT_EQ(dict_->GetAllCaptions().rfind("Empty\r\n姓名\r\n证件号码\r\n名字\r\n证照号码\r\n身份证件号码\r\n", 0), 0u);
    dict_->Save();
    EXPECT_EQ(ctx_->UserSettings["NSR_1"]["XM"], "Empty");
    EXPECT_EQ(ctx_->UserSettings["NSR_1"].count("BZ"), 0u);

    auto again = New<TInterLigentMatchDict>();
    ASSERT_TRUE(again->LoadFromFile(ConfigFile("template.xml")));
    EXPECT_EQ(again->FindByFieldName("ZZHM")->GetMatchCaption(), "");
    ASSERT_TRUE(again->SetUserKey("NSR_1"));
    EXPECT_EQ(again->FindByFieldName("ZZHM")->GetMatchCaption(), "证照号码");
    EXPECT_EQ(again->FindByFieldName("XM")->GetMatchCaption(), "");
}

TEST_F(MatchDict, TemplatesThatCannotBeRead) {
    EXPECT_FALSE(dict_->LoadFromFile(ConfigFile("absent.xml")));
    EXPECT_EQ(dict_->GetCount(), 4);
    WriteConfig("broken.xml", "<Template><Field");
    EXPECT_FALSE(dict_->LoadFromFile(ConfigFile("broken.xml")));
    EXPECT_EQ(dict_->GetCount(), 0);
}

TEST_F(MatchDict, CaptionsAreWrittenBackOnlyToATemplateThatStillFits) {
    dict_->FindByFieldName("BZ")->SetBaseCaption("备注");
    dict_->UpdateDict();
    auto reread = New<TInterLigentMatchDict>();
    ASSERT_TRUE(reread->LoadFromFile(ConfigFile("template.xml")));
    EXPECT_EQ(reread->FindByFieldName("BZ")->GetBaseCaption(), "备注");
    const std::string changed = "<Template><Field FieldName=\"XM\" BaseCaption=\"姓名\"/></Template>";
    WriteConfig("template.xml", changed);
    dict_->UpdateDict();
    EXPECT_EQ(LoadStringFromFile(ConfigFile("template.xml")), changed);
}

}  // namespace
}  // namespace kv::test
