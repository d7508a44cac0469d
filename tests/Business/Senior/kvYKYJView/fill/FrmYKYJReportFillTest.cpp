// The filling view opened offscreen through the module's entry: the wage
// kind of the scratch month, its totals and page bar, its grid over the
// manager's records and its menus.
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "YKYJFillTestUtil.h"
#include "f_CodeDictIntf.h"
#include "f_FrmShowExcelContent.h"
#include "f_FrmYKYJReportFill.h"
#include "f_VstGridView.h"
#include "f_YKYJViewManager.h"

namespace kv::test {
namespace {

class FrmYKYJReportFill : public YKYJFillFixture {};

TEST_F(FrmYKYJReportFill, TheWageViewOpensThroughTheEntryAndShowsItsRows) {
    EXPECT_EQ(InternalViewCenter(nullptr, "06-02-01-00", "SDXM=9999;"), -1) << "no kind, no view";
    const TWindowHandle h = InternalViewCenter(nullptr, "06-02-01-00", "SDXM=0101;NbFuncCode=06-02-01-00;FYKYJMainForm=0;");
    auto* view = qobject_cast<TFrm_YKYJView_ReportFill*>(WidgetOf(h));
    ASSERT_NE(view, nullptr);
    std::unique_ptr<TFrm_YKYJView_ReportFill> owned(view);
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    view->resize(1280, 720);
    view->show();
    view->LoadDataOnTimer();
    ProcessPostedEvents();
    EXPECT_EQ(view->Logic().Kind(), TSDXMKind::GZXJ);
    EXPECT_EQ(view->TotalsLabel(0)->text(), QStringLiteral("申报总人数：0"));
    EXPECT_EQ(view->PageInfoLabel()->text(), QStringLiteral("0/0"));
    EXPECT_GT(view->Grid()->Columns().Count(), 3) << "the manager's columns";
    auto* sfjclsgl = view->findChild<QComboBox*>("cbxSFJCLSGL_search");
    ASSERT_NE(sfjclsgl, nullptr);
    ASSERT_EQ(sfjclsgl->count(), 3) << "the prompt, yes and no";
    EXPECT_EQ(sfjclsgl->currentIndex(), 0);
    EXPECT_EQ(GetSIFUCodeDict()->ParseYesNo(sfjclsgl->itemText(0).toStdString()), -1) << "the prompt filters nothing";

    IARU_YKYJ_TaxItemManager* manager = view->Logic().Manager();
    for (int i = 1; i <= 3; ++i) {
        IPtr<IARU_YKYJ_TaxItem> row;
        ASSERT_EQ(manager->NewTaxItem(row, "0101"), 0);
        row->SetGH("00" + std::to_string(i));
        row->SetXM("员工" + std::to_string(i));
        row->SetSRE(Currency(1000));
        manager->GetTaxItems()->AddTaxItem(row.get());
    }
    view->Logic().ShowGridData(true, false);
    view->Logic().ShowTSLHZInfo(false);
    EXPECT_EQ(view->Grid()->Items().size(), 3u);
    EXPECT_EQ(view->Grid()->Items()[0], static_cast<TVSTItem>(manager->GetTaxItems()->GetTaxItem(0).get()))
        << "the grid's rows are the manager's records";
    EXPECT_EQ(view->PageInfoLabel()->text(), QStringLiteral("1/1"));
    EXPECT_EQ(view->TotalsLabel(1)->text(), QStringLiteral("收入总额：3000.00"));
    manager->GetTaxItems()->Clear();

    EXPECT_FALSE(view->UpdateCurrentModule()) << "the view registers itself";
    auto* result = new TfrmShowExcelContent(view);
    result->show();
    EXPECT_TRUE(view->UpdateCurrentModule()) << "an import's result view over it is the current module";
    delete result;
    EXPECT_FALSE(view->UpdateCurrentModule());
}

}  // namespace
}  // namespace kv::test
