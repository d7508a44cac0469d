// The payment views opened offscreen through the module's entry on the
// filed month: what the grids show, the ticks and the commands' refusals.
#include <QTreeView>

#include "PayViewTestUtil.h"
#include "f_FrmPayTaxG3SKJNMain.h"
#include "f_FrmPayTaxYHDJKPZView.h"
#include "f_TaxReceiptsViewManager.h"
#include "f_VstGridModel.h"
#include "f_VstGridView.h"

namespace kv::test {
namespace {

constexpr const char* kSbxh = "230100000000000001";

template <class V>
std::unique_ptr<V> OpenView(const char* code) {
    const TWindowHandle handle = InternalViewCenter(nullptr, code, "");
    EXPECT_GT(handle, 0) << code;
    return std::unique_ptr<V>(handle > 0 ? static_cast<V*>(WidgetOf(handle)) : nullptr);
}

std::string Cell(TVSTGridViewer& grid, int row, int column) {
    return grid.vstMain()->model()->index(row, column).data().toString().toStdString();
}

class FrmPayViews : public PayViewFixture {
protected:
    void FiledMonth() {
        Agreement();
        Declaration("Y-01", "202301", 2, 3, 0, kSbxh);
        Owes(json::array({Line(kSbxh, "1409.50", "0.07")}));
    }
};

TEST_F(FrmPayViews, TheAgreementViewShowsTheArrearsWithTheFirstTicked) {
    FiledMonth();
    auto view = OpenView<Tfrm_PayTaxG3SKJNMain>("07-01-00-00");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->objectName(), "Tfrm_PayTaxG3SKJNMain");
    view->resize(1100, 600);
    view->show();
    view->FireInit();
    EXPECT_EQ(view->lblSDYF->text().toStdString(), "2023年01月");
    TVSTGridViewer& grid = *view->Grid();
    ASSERT_EQ(grid.Items().size(), 1u);
    const int big = 0;
    EXPECT_EQ(Cell(grid, big, 1), "综合所得预扣预缴表");
    EXPECT_EQ(Cell(grid, big, 2), "正常申报");
    EXPECT_EQ(Cell(grid, big, 4), "0.07");
    EXPECT_EQ(Cell(grid, big, 6), "未缴款");
    EXPECT_EQ(view->Ticked().size(), 1u) << "the first row starts ticked";
    EXPECT_FALSE(grid.FooterValues().empty());
    EXPECT_EQ(grid.FooterValues()[3], "1,409.50");
    EXPECT_EQ(view->lblYBTSE->text().toStdString(), "1409.57");
    // The tick taken away: refused, nothing sent.
    grid.Model()->setData(grid.Model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_TRUE(view->Ticked().empty());
    EXPECT_TRUE(grid.GetSelectedItems().empty()) << "the selection follows the ticks";
    EXPECT_EQ(view->lblYBTSE->text().toStdString(), "0.00");
    kvhost::ClearUIRecords();
    view->btnTaxPay->click();
    EXPECT_EQ(Shown(), std::vector<std::string>{"请选择需要缴款的记录。"});
    EXPECT_TRUE(Sent("/dkdj/NM004").empty());
}

TEST_F(FrmPayViews, WithoutAValidAgreementTheViewClosesItself) {
    Declaration("Y-01", "202301", 2, 3, 0, kSbxh);
    Owes(json::array({Line(kSbxh, "10.00")}));
    auto view = OpenView<Tfrm_PayTaxG3SKJNMain>("07-01-00-00");
    ASSERT_TRUE(view);
    view->show();
    view->FireInit();
    ProcessPostedEvents();
    EXPECT_FALSE(view->isVisible());
}

class FrmVoucherView : public VoucherViewFixture {
protected:
    void SetUp() override {
        VoucherViewFixture::SetUp();
        services_->Month = month_;
    }
};

TEST_F(FrmVoucherView, TheVoucherViewListsTheMonthsVouchers) {
    Declaration("C-1", month_, 2, 3, 0, kSbxh);
    Owes(json::array({Line(kSbxh, "150.00", "1.50")}));
    auto view = OpenView<Tfrm_PayTaxYHDJKPZView>("07-03-00-00");
    ASSERT_TRUE(view);
    view->show();
    view->FireInit();
    TVSTGridViewer& grid = *view->Grid();
    ASSERT_EQ(grid.Items().size(), 1u);
    EXPECT_EQ(Cell(grid, 0, 1), "综合所得预扣预缴表");
    EXPECT_EQ(Cell(grid, 0, 3), "150.00");
    EXPECT_EQ(Cell(grid, 0, 4), "1.50");
    kvhost::ClearUIRecords();
    view->btnExport->click();
    EXPECT_EQ(Shown(), std::vector<std::string>{"请选择需要导出银行端缴税凭证的记录。"});
}

}  // namespace
}  // namespace kv::test
