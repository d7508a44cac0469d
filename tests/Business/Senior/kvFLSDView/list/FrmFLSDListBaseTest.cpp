// The list view's widgets over its logic: the commands a filed month
// leaves (the exports only, no cell editing), and in an open month the
// page's rows in the kit grid with the cell editor offered where the
// logic allows typing.
#include <gtest/gtest.h>

#include <QPushButton>

#include "FLSDListTestEnv.h"
#include "f_FrmFLSDEditBase.h"
#include "f_FrmFLSDListBase.h"
#include "f_VstGridView.h"

namespace kv::test {
namespace {

class FrmFLSDListBaseTest : public FLSDViewRows {
protected:
    // Whether the grid offers a cell editor for the row's column of that property.
    static bool Editable(TfrmFLSDListBase& view, int row, const std::string& prop) {
        TVSTGridViewer& grid = *view.Grid();
        for (int c = 0; c < grid.Columns().Count(); ++c)
            if (grid.Columns().GetItem(c)->FieldName == prop) {
                std::unique_ptr<TVSTEditLink> link;
                grid.Events().OnCreateEditor(grid.Items()[size_t(row)], c, link);
                return link != nullptr;
            }
        ADD_FAILURE() << "no column " << prop;
        return false;
    }
};

TEST_F(FrmFLSDListBaseTest, AFiledMonthLeavesTheExportsAndNoCellEditing) {
    Saved(*lgh_, "P1", "0799", "100");
    services_->Declared = true;
    TfrmFLSDListBase view(kind_, nullptr);
    ASSERT_TRUE(view.Logic().Create());
    ASSERT_TRUE(view.Load());
    for (QPushButton* off : {view.btn_Add, view.pc_Import, view.btn_Del, view.btn_Modify})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(view.pc_Export->isEnabled());
    EXPECT_FALSE(view.Grid()->Editable());
    ASSERT_EQ(view.Grid()->Items().size(), 1u);
    EXPECT_FALSE(Editable(view, 0, "SRE"));
    EXPECT_EQ(view.lblSDYF->text().toStdString(), "2021年03月");
    EXPECT_EQ(view.lblRS->text().toStdString(), "1");
}

TEST_F(FrmFLSDListBaseTest, AnOpenMonthListsThePageAndEditsTheCellsTheLogicAllows) {
    Saved(*lgh_, "P1", "0799", "100");
    Saved(*lgh_, "P2", "0708", "50");
    TfrmFLSDListBase view(kind_, nullptr);
    ASSERT_TRUE(view.Logic().Create());
    ASSERT_TRUE(view.Load());
    for (QPushButton* on : {view.btn_Add, view.pc_Import, view.btn_Del, view.btn_Modify, view.pc_Export})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    ASSERT_EQ(view.Grid()->Items().size(), 2u);
    EXPECT_EQ(view.lblBBInfo->text().toStdString(), "利息股息红利所得");
    EXPECT_EQ(view.lblSRZE->text().toStdString(), "150.00");
    for (int r = 0; r < 2; ++r) {
        IPtr<IARU_FLSD_TaxItem> row = Supports<IARU_FLSD_TaxItem>(view.Grid()->Items()[size_t(r)]);
        EXPECT_EQ(Editable(view, r, "SRE"), row->GetSDXM() != "0708") << row->GetSDXM();
    }
    view.btn_Find->click();
    EXPECT_TRUE(view.btn_Find->isChecked());
    EXPECT_EQ(view.btn_Find->text().toStdString(), "收折查询条件");
}

TEST_F(FrmFLSDListBaseTest, TheEditorShowsTheLogicsEnabledControls) {
    IPtr<IARU_FLSD_TaxItem> row = Saved(*lgh_, "P1", "0701", "100");
    TfrmFLSDEditBase dialog(TFLSDKindId::LGH, lgh_.get(), row.get());
    ASSERT_TRUE(dialog.Prepare(1));
    for (const char* name : {"cbbEdtJJBL", "cbbEdtSL", "edtEdtSRE"})
        EXPECT_EQ(dialog.View().Control(name)->isEnabled(), dialog.Logic().Field(name)->Enabled) << name;
    EXPECT_TRUE(dialog.View().Control("cbbEdtJJBL")->isEnabled());
}

}  // namespace
}  // namespace kv::test
