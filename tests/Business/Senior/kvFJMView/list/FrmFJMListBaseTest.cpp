// The income list's widgets offscreen over the real managers of a scratch
// month: the pop-up entries under their names and their enabling, the
// folding search panel, the footer line, the grid's check boxes, header
// sort and cell editor, and a declared month's entries.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QKeyEvent>
#include <QComboBox>
#include <QPushButton>
#include <QTreeView>

#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_FrmFJMListBase.h"
#include "f_VstGridView.h"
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
    // The grid column of a property: the check boxes stand first.
    static int ColumnOf(TfrmFJMListBase& view, const std::string& prop) {
        const std::vector<TFJMListColumn>& columns = view.Logic().Columns();
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c].Prop == prop) return int(c) + 1;
        return -1;
    }
    static std::string Footer(TfrmFJMListBase& view, const std::string& prop) {
        const int c = ColumnOf(view, prop);
        return c < 0 ? "?" : view.footer->model()->index(0, c).data().toString().toStdString();
    }
    static std::string Cell(TfrmFJMListBase& view, int row, const std::string& prop) {
        return view.grid->model()->index(row, ColumnOf(view, prop)).data().toString().toStdString();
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

TEST_F(FrmFJMListBaseTest, TheGridChecksSortsAndEditsItsRows) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000"), Wage("P2", "9000"), Wage("P3", "7000")}), 0) << Error();
    {
        TfrmFJMListBase view(*FJMListKindOf("09-02-01-00"), nullptr);
        ASSERT_TRUE(view.Load());
        view.resize(1280, 640);
        ASSERT_GT(ColumnOf(view, "SRE"), 0);
        ASSERT_EQ(view.grid->model()->rowCount(), 3);
        // Two header clicks: ascending, then descending, the order kept.
        view.Grid().HeaderClick(ColumnOf(view, "SRE"));
        EXPECT_EQ(Cell(view, 0, "SRE"), view.Logic().CellText(view.Logic().PageRow(0).get(), "SRE"));
        EXPECT_EQ(view.Logic().PageRow(0)->GetNSRID(), "P3");
        view.Grid().HeaderClick(ColumnOf(view, "SRE"));
        EXPECT_EQ(view.Logic().PageRow(0)->GetNSRID(), "P1");
        EXPECT_EQ(view.grid->header()->sortIndicatorSection(), ColumnOf(view, "SRE"));
    }
    TfrmFJMListBase view(*FJMListKindOf("09-02-01-00"), nullptr);
    ASSERT_TRUE(view.Load());
    view.resize(1280, 640);
    view.show();
    EXPECT_EQ(view.Logic().PageRow(0)->GetNSRID(), "P1") << "the stored sort";
    EXPECT_EQ(view.grid->header()->sortIndicatorSection(), ColumnOf(view, "SRE"));
    EXPECT_EQ(view.grid->header()->sortIndicatorOrder(), Qt::DescendingOrder);

    // A cell typed and Enter: the row saved at once, the sums follow, the
    // main window is to be told; a refused text keeps the editor open.
    EXPECT_TRUE(view.Grid().Columns().GetItem(ColumnOf(view, "SRE"))->Editable) << "a click opens its editor";
    const QModelIndex cell = view.grid->model()->index(1, ColumnOf(view, "SRE"));
    view.grid->setCurrentIndex(cell);
    view.grid->edit(cell);
    QPointer<QLineEdit> edit = view.findChild<QLineEdit*>("TaxBaseCellEdit");
    ASSERT_TRUE(edit);
    const auto typed = [&](const char* text) {
        edit->setText(QString::fromUtf8(text));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        QCoreApplication::processEvents();
    };
    typed("-5");
    ASSERT_TRUE(edit);
    EXPECT_TRUE(view.Grid().vstMain()->IsEditing()) << "a refused value keeps the editor";
    EXPECT_EQ(view.Logic().PageRow(1)->GetSRE().ToString(2), "9000.00");
    EXPECT_FALSE(view.Logic().Changed());
    typed("10000");
    EXPECT_EQ(view.Logic().PageRow(1)->GetSRE().ToString(2), "10000.00");
    EXPECT_EQ(Footer(view, "SRE"), "35,000.00");
    EXPECT_TRUE(view.Logic().Changed());
    IPtr<IARU_FJM_TaxItems> stored;
    ASSERT_EQ(wages_->LoadObjects(stored, true, nullptr, nullptr, nullptr, false), 0);
    EXPECT_EQ(stored->GetTaxItem(stored->IndexOfNSRID("P2"))->GetSRE().ToString(2), "10000.00");

    // Two rows checked (checks follow the selection): the deletion asks for both.
    view.grid->selectionModel()->clearSelection();
    QAbstractItemModel* m = view.grid->model();
    for (int r : {0, 2}) ASSERT_TRUE(m->setData(m->index(r, 0), Qt::Checked, Qt::CheckStateRole));
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("no");
    view.RunEntry("M_Del");
    std::vector<std::string> asked;
    for (const auto& r : kvhost::UIRecords())
        if (r.Kind == "AskYesNo") asked.push_back(r.Text);
    EXPECT_EQ(asked, std::vector<std::string>{"确认要删除这[2]条信息？"});
    EXPECT_EQ(view.Logic().RowCount(), 3);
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
    EXPECT_FALSE(view.grid->model()->flags(view.grid->model()->index(0, ColumnOf(view, "SRE"))) & Qt::ItemIsEditable);
    view.grid->setCurrentIndex(view.grid->model()->index(0, ColumnOf(view, "SRE")));
    view.grid->edit(view.grid->currentIndex());
    EXPECT_FALSE(view.findChild<QLineEdit*>("TaxBaseCellEdit")) << "no cell editor in a declared month";
    record->SetSBBZ(0);
}

}  // namespace
}  // namespace kv::test
