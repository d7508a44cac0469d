// The column-set manager: defaults from the descriptions, settings stored
// per layout name in the user settings, and applied back.
#include <gtest/gtest.h>

#include "TestInstallation.h"
#include "f_ColumnSetIntf.h"

namespace kv::test {
namespace {

class ColumnSetManager : public ::testing::Test {
protected:
    void SetUp() override {
        install_.InitHub();
        manager_ = GetColumnSetManager();
        ASSERT_TRUE(manager_);
        for (auto [caption, type, must] : {std::tuple{"姓名", 0, true}, {"收入", 2, false}, {"备注", 0, false}}) {
            IPtr<IColumnInfo> c = CreateColumnInfo();
            c->Init(caption, true, false, must, true, true, type, std::string("P") + caption, "", 0, TVariant{}, 0,
                    false, 100, true, "");
            columns_->Add(c.get());
        }
    }
    std::string Captions(IColumnSetItems* items) {
        std::string out;
        for (int i = 0; i < items->Count(); ++i) out += (i ? "," : "") + items->GetItem(i)->GetCaption();
        return out;
    }
    TTestInstallation install_;
    IPtr<IColumnSetManager> manager_;
    IPtr<IColumnInfos> columns_ = CreateColumnInfos();
};

TEST_F(ColumnSetManager, DefaultsComeFromTheDescriptions) {
    IPtr<IColumnSetItems> set = manager_->GetColumnSet("工资薪金", columns_.get());
    ASSERT_EQ(set->Count(), 3);
    EXPECT_EQ(Captions(set.get()), "姓名,收入,备注");
    EXPECT_TRUE(set->GetItem(0)->GetAlwaysShown()) << "a required column";
    EXPECT_EQ(set->GetItem(0)->GetSummed(), -1) << "text cannot be summed";
    EXPECT_EQ(set->GetItem(1)->GetSummed(), 0);
}

TEST_F(ColumnSetManager, SavedSettingsComeBackPerLayoutAndApplyToTheDescriptions) {
    IPtr<IColumnSetItems> set = manager_->GetColumnSet("工资薪金", columns_.get());
    set->GetItem(1)->SetSummed(1);
    set->GetItem(2)->SetShown(false);
    set->GetItem(2)->SetOrder(0);
    set->GetItem(0)->SetOrder(1);
    set->GetItem(1)->SetOrder(2);
    ASSERT_EQ(manager_->SaveColumnSet("工资薪金", set.get()), 0);
    IPtr<IColumnSetItems> again = manager_->GetColumnSet("工资薪金", columns_.get());
    EXPECT_EQ(Captions(again.get()), "备注,姓名,收入");
    EXPECT_FALSE(again->GetItem(0)->GetShown());
    EXPECT_EQ(again->GetItem(2)->GetSummed(), 1);
    EXPECT_EQ(Captions(manager_->GetColumnSet("劳务报酬", columns_.get()).get()), "姓名,收入,备注")
        << "another list keeps its own";
    manager_->ApplyColumnSet("工资薪金", columns_.get());
    EXPECT_EQ(columns_->GetItem(0)->GetCaption(), "备注");
    EXPECT_FALSE(columns_->GetItem(0)->GetVisible());
    EXPECT_EQ(Captions(manager_->GetDefaultColumnSet(columns_.get()).get()), "备注,姓名,收入");
}

TEST_F(ColumnSetManager, TheSortOrderIsKeptPerLayout) {
    std::string field;
    int direction = -1;
    EXPECT_FALSE(manager_->GetCurrentSort("人员", field, direction)) << "nothing kept yet";
    ASSERT_EQ(manager_->SaveSortSettings("人员", "XM=0;ZZHM=2;GH=0;"), 0);
    EXPECT_EQ(manager_->GetSortSettings("人员"), "XM=0;ZZHM=2;GH=0;");
    ASSERT_TRUE(manager_->GetCurrentSort("人员", field, direction));
    EXPECT_EQ(field, "ZZHM");
    EXPECT_EQ(direction, 2);
    EXPECT_FALSE(manager_->GetCurrentSort("工资薪金", field, direction)) << "another layout";
    manager_->SaveSortSettings("人员", "XM=0;");
    EXPECT_FALSE(manager_->GetCurrentSort("人员", field, direction)) << "no direction set";
    EXPECT_EQ(manager_->SaveSortSettings("", "XM=1;"), -1);
}

}  // namespace
}  // namespace kv::test
