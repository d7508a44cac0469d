// The four views of this module's second row of functions as the clerk
// meets them, opened by the entry offscreen: the voucher view prints the
// ticked row, the scan-to-pay view shows its card, the records view
// queries, sorts and hints.
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>

#include "PdfText.h"
#include "ScjyPayViewTestUtil.h"
#include "f_FrmJKJLCXView.h"
#include "f_FrmQRCodePreView.h"
#include "f_FrmSMJSView.h"
#include "f_FrmYHDCXJSView.h"
#include "f_FrmYLJSView.h"
#include "f_ScjyPayTaxReceiptsViewManager.h"
#include "f_VstGridModel.h"
#include "f_VstGridView.h"

namespace kv::test {
namespace {

class FrmScjyPayKinds : public ScjyPayViewTest {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
    void TearDown() override {
        SetKitModalRunner({});
        ScjyPayViewTest::TearDown();
    }
    void Owing(int n) {
        Staff(1, n);
        Assessed(n);
        json peer = json::array();
        for (int i = 1; i <= n; ++i) {
            Filed(i);
            peer.push_back(Investor(i, json::array({Entry(i, "1", "100.00", "0.00")})));
        }
        Peer(peer);
    }
    template <class View>
    static std::unique_ptr<View> Open(const char* code) {
        const TWindowHandle handle = ShowScjyPayTaxReceiptsView(nullptr, code, "");
        EXPECT_GT(handle, 0) << code;
        std::unique_ptr<View> view(static_cast<View*>(WidgetOf(handle)));
        view->resize(1300, 600);
        view->show();
        view->FireLoad();
        return view;
    }
    static void Tick(TVSTGridViewer& grid, int row) {
        grid.Model()->setData(grid.Model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }
    static std::string Cell(TVSTGridViewer& grid, int row, int column) {
        return grid.Model()->data(grid.Model()->index(row, column), Qt::DisplayRole).toString().toStdString();
    }
};

TEST_F(FrmScjyPayKinds, TheVoucherViewPrintsTheTickedRow) {
    Owing(1);
    auto view = Open<TfrmYHDCXJSView>("15-02-00-00");
    EXPECT_EQ(view->objectName(), "TfrmYHDCXJSView");
    EXPECT_EQ(view->btnPay->text().toStdString(), "打印");
    EXPECT_TRUE(view->findChild<QWidget*>("pnlTips"));
    ASSERT_EQ(view->Grid()->Items().size(), 1u);
    Tick(*view->Grid(), 0);
    kvhost::ClearUIRecords();
    view->btnPay->click();
    std::vector<std::string> printed;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Kind == "Platform.PrintReport") printed.push_back(PdfText(r.Text));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].find(taxsim::ScjyPayment(sim_, kDjxh)["vouchers"][0]["dzsphm"].get<std::string>()),
              std::string::npos);
    EXPECT_TRUE(view->tmrLoadData.isActive()) << "the list reloads";
}

TEST_F(FrmScjyPayKinds, TheScanToPayViewShowsTheCardOfTheTickedRow) {
    Owing(1);
    auto unionPay = Open<TfrmYLJSView>("15-04-00-00");
    EXPECT_EQ(unionPay->objectName(), "TfrmYLJSView");
    auto view = Open<TfrmSMJSView>("15-05-00-00");
    EXPECT_EQ(view->btnPay->text().toStdString(), "生成二维码");
    ASSERT_EQ(view->Grid()->Items().size(), 1u);
    Tick(*view->Grid(), 0);
    bool shown = false;
    SetKitModalRunner([&](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "TfrmQRCodePreView");
        EXPECT_EQ(dialog.size(), QSize(304, 453)) << "the design's 429, its band the deeper for the amount";
        auto& card = static_cast<TfrmQRCodePreView&>(dialog);
        EXPECT_EQ(card.imgQRCode->pixmap().size(), QSize(256, 344));
        shown = true;
        card.btnWZF->click();
        return dialog.result();
    });
    view->btnPay->click();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(view->tmrLoadData.isActive());
}

TEST_F(FrmScjyPayKinds, TheRecordsViewQueriesSortsAndHintsOverAMissingInvestor) {
    Staff(1, 1);
    Assessed(1);
    int status = 0;
    auto payment = [](const std::string& nsrdah, const std::string& amount) {
        return json{{"zrrdah", nsrdah}, {"xm", "某人"},      {"skssqq", "2023-01-01"}, {"skssqz", "2023-03-31"},
                    {"sbxh", "S" + amount}, {"bblxDm", "1"}, {"ybtse", amount},       {"jsje", amount},
                    {"znj", "0"},       {"ddbh", "P" + amount}, {"jsrq", "2023-04-10"}};
    };
    sim_.Control("scjypay", {{"djxh", kDjxh}, {"payments", json::array({payment(ArchiveNo(1), "20"), payment("DA99", "100.5")})}},
                 true, &status);
    ASSERT_EQ(status, 200);
    const TWindowHandle handle = ShowScjyPayTaxReceiptsView(nullptr, "15-03-00-00", "");
    ASSERT_GT(handle, 0);
    std::unique_ptr<TfrmJKJLCXView> view(static_cast<TfrmJKJLCXView*>(WidgetOf(handle)));
    view->resize(1300, 600);
    view->show();
    EXPECT_FALSE(view->btnExport->isEnabled());
    EXPECT_TRUE(view->Grid()->Items().empty()) << "nothing loads before 查询";
    EXPECT_EQ(view->igsName->Items().Count(), 1);
    view->btnQuery->click();
    view->FireLoad();
    TVSTGridViewer& grid = *view->Grid();
    ASSERT_EQ(grid.Items().size(), 2u);
    EXPECT_TRUE(view->btnExport->isEnabled());
    // Every column within the view's width once laid out, none narrower than its text.
    QApplication::processEvents();
    QHeaderView* header = grid.vstMain()->header();
    int total = 0;
    for (int c = 0; c < header->count(); ++c) total += header->sectionSize(c);
    EXPECT_LE(total, grid.vstMain()->viewport()->width());
    EXPECT_GE(header->sectionSize(6), QFontMetrics(grid.vstMain()->font()).horizontalAdvance(QString::fromStdString(Cell(grid, 0, 6))));
    grid.HeaderClick(8);  // 缴税金额
    EXPECT_EQ(Cell(grid, 0, 8), "100.50");
    EXPECT_EQ(Cell(grid, 1, 8), "20.00");

    // The ID cell of the record whose investor the register lacks.
    QTreeView* tree = grid.vstMain();
    const QRect cell = tree->visualRect(grid.Model()->index(0, 3));
    view->ShowIDNumberHint(cell.center());
    ASSERT_TRUE(view->IdNumberHint());
    view->ShowIDNumberHint(tree->visualRect(grid.Model()->index(1, 3)).center());
    EXPECT_FALSE(view->IdNumberHint());
}

}  // namespace
}  // namespace kv::test
