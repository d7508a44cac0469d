// The income list's widgets offscreen over the real managers of a scratch
// month: the pop-up entries under their names and their enabling, the
// folding search panel, the footer line, and a declared month's entries.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTreeView>

#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_FrmFJMListBase.h"
#include "kinds/FJMWageTestEnv.h"

namespace kv::test {
namespace {

class FrmFJMListBaseTest : public FJMWage {
protected:
    void SetUp() override {
        EnsureViewApplication();
        FJMWage::SetUp();
        kvhost::ClearUIRecords();
    }
    static std::string Footer(TfrmFJMListBase& view, const std::string& prop) {
        const std::vector<TFJMListColumn>& columns = view.Logic().Columns();
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c].Prop == prop)
                return view.footer->model()->index(0, int(c)).data().toString().toStdString();
        return "?";
    }
};

TEST_F(FrmFJMListBaseTest, TheEntriesFollowTheRowsAndTheSearchPanelFolds) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000"), Wage("P2", "9000")}), 0) << Error();
    TfrmFJMListBase view(*FJMListKindOf("09-02-01-00"), nullptr);
    ASSERT_TRUE(view.Load());
    view.resize(1280, 640);
    struct Entry {
        const char *Name, *Caption;
        bool Visible;
    } const entries[] = {{"M_ImportFile", "导入数据", true}, {"M_ModuleDownload", "模板下载", true},
                         {"M_ExportCurPage", "导出当页", true}, {"M_ExportAll", "导出全部", true},
                         {"M_Modify", "修改", false}, {"M_Del", "删除", true}, {"M_DefCol", "自定义显示列", true},
                         {"M_EditCol", "批量修改", true}, {"M_MonthDelete", "整月数据清除", true}};
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.Name);
        QAction* a = view.Entry(e.Name);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text().toStdString(), e.Caption);
        EXPECT_EQ(a->isVisible(), e.Visible);
        EXPECT_EQ(a->isEnabled(), e.Visible);  // a hidden action is never triggered
    }
    EXPECT_EQ(Footer(view, "GH"), "合计");
    EXPECT_EQ(Footer(view, "XM"), "记录数：2");
    EXPECT_EQ(Footer(view, "SRE"), "27,000.00");

    EXPECT_TRUE(view.pnlSearchPanel->isHidden());
    EXPECT_EQ(view.cbxSFJCLSGL_search->itemText(0).toStdString(), TFJMListLogic::kChoose);
    view.btn_Find->click();
    EXPECT_FALSE(view.pnlSearchPanel->isHidden());
    EXPECT_EQ(view.btn_Find->text().toStdString(), "收折查询条件");
    view.btn_Find->click();
    EXPECT_TRUE(view.pnlSearchPanel->isHidden());

    // The month emptied: nothing to export, delete or change.
    kvhost::QueueUIAnswer("yes");
    view.RunEntry("M_MonthDelete");
    EXPECT_EQ(view.Logic().RowCount(), 0);
    for (const char* name : {"M_ExportCurPage", "M_ExportAll", "M_Del", "M_EditCol", "M_MonthDelete"})
        EXPECT_FALSE(view.Entry(name)->isEnabled()) << name;
    EXPECT_FALSE(view.pc_Export->isEnabled());
    EXPECT_TRUE(view.Entry("M_ImportFile")->isEnabled());
    EXPECT_EQ(Footer(view, "XM"), "记录数：0");
}

TEST_F(FrmFJMListBaseTest, ADeclaredMonthLeavesOnlyTheExports) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000")}), 0) << Error();
    IPtr<IARU_DeclareInfo> record = GetFJMCategoryManager()->GetDeclareManager()->GetDeclareInfo();
    ASSERT_TRUE(record);
    record->SetSBBZ(2);
    TfrmFJMListBase view(*FJMListKindOf("09-02-01-00"), nullptr);
    ASSERT_TRUE(view.Load());
    EXPECT_FALSE(view.btn_Add->isEnabled());
    EXPECT_FALSE(view.pc_Import->isEnabled());
    for (const char* name : {"M_ImportFile", "M_Del", "M_EditCol", "M_MonthDelete"})
        EXPECT_FALSE(view.Entry(name)->isEnabled()) << name;
    for (const char* name : {"M_ExportCurPage", "M_ExportAll"}) EXPECT_TRUE(view.Entry(name)->isEnabled()) << name;
    EXPECT_FALSE(view.grid->model()->flags(view.grid->model()->index(0, 0)) & Qt::ItemIsEditable);
    record->SetSBBZ(0);
}

}  // namespace
}  // namespace kv::test
