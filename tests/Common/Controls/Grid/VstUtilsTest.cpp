// Grid set-up: the standard preparation, columns from descriptions and
// from the installation's sealed layout files.
#include <gtest/gtest.h>

#include "GridTestRows.h"
#include "f_CommonIntf.h"
#include "f_VSTPublic.h"

namespace kv::test {
namespace {

class VstUtils : public ViewTest {
protected:
    IPtr<IColumnInfos> infos = CreateColumnInfos();
    IPtr<IColumnInfo> Info(const std::string& caption, int type, bool visible = true, bool exported = true) {
        IPtr<IColumnInfo> c = CreateColumnInfo();
        c->Init(caption, visible, false, false, true, exported, type, "P" + caption, "F" + caption, 0, TVariant{}, 0,
                false, 77, true, "tag" + caption);
        infos->Add(c.get());
        return c;
    }
};

struct TypeCase {
    int columnType;
    uint8_t alignment, sortType, dataKind;
};
class ColumnTypes : public VstUtils, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ColumnTypes, GiveAlignmentSortTypeAndDataKind) {
    const TypeCase& c = GetParam();
    TGridOnHost g;
    IPtr<IColumnInfo> info = Info("列", c.columnType);
    TVSTColumn* column = TVstUtils::AddColumn(g.grid.get(), info.get());
    EXPECT_EQ(column->Alignment, c.alignment);
    EXPECT_EQ(column->SortType, c.sortType);
    EXPECT_EQ(column->DataKind, c.dataKind);
    EXPECT_EQ(column->Key, "tag列");
    EXPECT_EQ(column->FieldName, "P列");
    EXPECT_EQ(column->Width, 77);
    EXPECT_FALSE(column->OptionFlag) << "an imported column";
}

INSTANTIATE_TEST_SUITE_P(Table, ColumnTypes,
                         ::testing::Values(TypeCase{0, vaLeft, stText, dkText}, TypeCase{1, vaRight, stNumeric, dkNumber},
                                           TypeCase{2, vaRight, stNumeric, dkNumber},
                                           TypeCase{6, vaLeft, stNumeric, dkDate},
                                           TypeCase{10, vaRight, stCallback, dkNumber},
                                           TypeCase{11, vaLeft, stText, dkBoolean},
                                           TypeCase{12, vaRight, stNumeric, dkNumber},
                                           TypeCase{13, vaCenter, stText, dkText},
                                           TypeCase{5, vaLeft, stNumeric, dkText}));

TEST_F(VstUtils, HiddenColumnsAreLeftOutUnlessExportedAndASecondCallReplaces) {
    TGridOnHost g;
    Info("甲", 0, false, false);
    Info("乙", 0, false, false);
    TVstUtils::InitVstHeader(g.grid.get(), infos.get());
    ASSERT_EQ(g.grid->Columns().Count(), 1) << "the leading column only";
    EXPECT_EQ(g.grid->Columns().GetItem(0)->Width, 30);
    EXPECT_TRUE(g.grid->Columns().GetItem(0)->Fixed);
    TVstUtils::InitVstHeader(g.grid.get(), infos.get(), {}, true);
    EXPECT_EQ(g.grid->Columns().Count(), 0);
    Info("丙", 2, false, true);
    int calls = 0;
    TVstUtils::InitVstHeader(g.grid.get(), infos.get(), [&](IColumnInfo* info, TVSTColumn* column, int index) {
        EXPECT_EQ(info->GetCaption(), "丙");
        EXPECT_EQ(column, g.grid->Columns().GetItem(index));
        ++calls;
    });
    ASSERT_EQ(g.grid->Columns().Count(), 2) << "replaced, not appended";
    EXPECT_FALSE(g.grid->Columns().GetItem(1)->Visible) << "exported, still hidden";
    EXPECT_EQ(calls, 1);
}

TEST_F(VstUtils, InitVstPreparesTheStandardGrid) {
    TGridOnHost g;
    TVstUtils::InitVst(g.grid.get(), true, true);
    EXPECT_EQ(g.grid->Style(), 4);
    EXPECT_EQ(g.grid->GetRowHeight(), 40);
    EXPECT_EQ(g.grid->GetHeaderHeight(), 44);
    EXPECT_FALSE(g.grid->Options().Sortable);
    EXPECT_TRUE(g.grid->Options().ShowCheckBox);
    EXPECT_TRUE(g.grid->Options().ShowSelectAll);
    EXPECT_EQ(g.grid->Frame()->FooterHeight(), 40);
    try {
        TVstUtils::InitVst(nullptr, false, false);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "InitVst参数对象未初始化。");
    }
}

TEST_F(VstUtils, TheDemoWageLayoutLoadsAndADamagedCopyLeavesTheColumns) {
    TGridOnHost g;
    TVstUtils::InitVstHeaderFromFile(g.grid.get(), "ARU_YKYJ_GZXJMXB");
    ASSERT_GT(g.grid->Columns().Count(), 10);
    EXPECT_EQ(g.grid->Columns().GetItem(1)->Caption, "工号");
    const int idx = g.grid->Columns().IndexOfCaption("收入");
    ASSERT_GE(idx, 0);
    EXPECT_EQ(g.grid->Columns().GetItem(idx)->FieldName, "SRE");
    EXPECT_EQ(g.grid->Columns().GetItem(idx)->Alignment, vaRight);
    const int count = g.grid->Columns().Count();

    const std::string file = TVstUtils::LayoutFileName("ARU_YKYJ_GZXJMXB");
    install_->WriteFile(file.substr(install_->Root().size()), "not a sealed layout");
    TVstUtils::InitVstHeaderFromFile(g.grid.get(), "ARU_YKYJ_GZXJMXB");
    EXPECT_EQ(g.grid->Columns().Count(), count) << "the columns stay";
    TVstUtils::InitVstHeaderFromFile(g.grid.get(), "NoSuchLayout");
    EXPECT_EQ(g.grid->Columns().Count(), count);
}

}  // namespace
}  // namespace kv::test
