// The reader of a return module's report-category configuration: the
// reading rules of the attributes and the order of the elements.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "f_ARU_CategoryConfig.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

class CategoryConfig : public ::testing::Test {
protected:
    TXMLRootType Load(const std::string& xml) {
        std::ofstream(file_) << xml;
        return LoadRoot(file_.string());
    }
    void TearDown() override { std::filesystem::remove(file_); }
    std::filesystem::path file_ = std::filesystem::temp_directory_path() /
                                  ("kvcategories-" + std::to_string(::getpid()) + ".xml");
};

TEST_F(CategoryConfig, ElementsReadInDocumentOrderWithTheirAttributes) {
    const TXMLRootType root = Load(R"(<Root UniqueID="U1" Extra="x">
  <RepType TYPE=" 1 " CAPTION="所得"><Other/>
    <RepCategory CODE="A" CAPTION="甲">
      <Report CLASS="{A0D55D8C-0E5E-4AD1-BCA6-595D9B4F5C37}" CAPTION="利息" ENABLE="TRUE" NbFuncCode="300-21-01-01-00"/>
      <Report CAPTION="无开关"/>
    </RepCategory>
    <RepCategory CAPTION="乙"/>
  </RepType>
  <RepType TYPE="2"/>
</Root>)");
    EXPECT_EQ(root.GetUniqueID(), "U1");
    ASSERT_EQ(root.Count(), 2);
    const TXMLRepType kinds = root.RepType(0);
    EXPECT_EQ(kinds.GetTYPE(), 1);
    EXPECT_EQ(kinds.GetCAPTION(), "所得");
    ASSERT_EQ(kinds.Count(), 2) << "other elements are not categories";
    const TXMLRepCategoryType first = kinds.RepCategory(0);
    EXPECT_EQ(first.GetCODE(), "A");
    ASSERT_EQ(first.Count(), 2);
    EXPECT_EQ(first.Report(0).GetNbFuncCode(), "300-21-01-01-00");
    EXPECT_EQ(first.Report(1).GetENABLE(), "") << "an absent ENABLE reads empty";
    EXPECT_EQ(first.Report(1).GetCLASS(), "");
    EXPECT_EQ(kinds.RepCategory(1).GetCODE(), "");
    EXPECT_EQ(root.RepType(1).GetTYPE(), 2);
    EXPECT_THROW(root.RepType(2), Exception);
}

TEST_F(CategoryConfig, ATypeThatIsNoIntegerFailsWhenRead) {
    const TXMLRootType root = Load(R"(<Root><RepType/><RepType TYPE="x"/><RepType TYPE=""/></Root>)");
    for (int i = 0; i < 3; ++i) EXPECT_THROW(root.RepType(i).GetTYPE(), Exception) << i;
}

TEST_F(CategoryConfig, AMissingOrBrokenFileFailsToLoad) {
    EXPECT_THROW(LoadRoot((file_.string() + ".none")), Exception);
    EXPECT_THROW(Load("<Root><RepType>"), Exception);
    EXPECT_THROW(Load("<Other/>"), Exception);
}

TEST_F(CategoryConfig, WrittenValuesReadBack) {
    TXMLRootType root = Load("<Root/>");
    TXMLRepType type = root.Add();
    type.SetTYPE(2);
    TXMLRepCategoryType category = type.Add();
    category.SetCODE("B");
    category.Add().SetCAPTION("second");
    category.Insert(0).SetCAPTION("first");
    EXPECT_EQ(root.RepType(0).GetTYPE(), 2);
    EXPECT_EQ(root.RepType(0).RepCategory(0).Report(0).GetCAPTION(), "first");
    EXPECT_EQ(root.RepType(0).RepCategory(0).Report(1).GetCAPTION(), "second");
}

}  // namespace
}  // namespace kv
