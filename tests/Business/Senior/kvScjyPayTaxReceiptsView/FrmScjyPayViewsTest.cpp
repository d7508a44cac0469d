// The agreement payment view and the order management as the clerk meets
// them: opened by the entry, the list loaded, the search panel folded out,
// a row ticked and paid, the orders' dialog voiding a ticket.
#include <QHeaderView>
#include <QTreeView>
#include <QCoreApplication>
#include "ScjyPayViewTestUtil.h"
#include "f_FrmPayTaxOrderView.h"
#include "f_FrmSFXYJSView.h"
#include "f_ScjyPayTaxReceiptsViewManager.h"
#include "f_VstGridModel.h"
#include "f_VstGridView.h"

namespace kv::test {
namespace {

class FrmScjyPayViews : public ScjyPayViewTest {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
    void TearDown() override {
        SetKitModalRunner({});
        ScjyPayViewTest::TearDown();
    }
    void TwoOwing() {
        Staff(1, 2);
        Assessed(2);
        json peer = json::array();
        for (int i = 1; i <= 2; ++i) {
            Filed(i);
            peer.push_back(Investor(i, json::array({Entry(i, "1", "100.00", "0.00")}),
                                    json::array({AgreementSeed(i, kOfficeA, "U-" + IntToStr(i))})));
        }
        Peer(peer);
    }
    static std::unique_ptr<TfrmSFXYJSView> OpenAgreementView() {
        const TWindowHandle handle = ShowScjyPayTaxReceiptsView(nullptr, "15-01-00-00", "");
        EXPECT_GT(handle, 0);
        std::unique_ptr<TfrmSFXYJSView> view(static_cast<TfrmSFXYJSView*>(WidgetOf(handle)));
        view->resize(1300, 600);
        view->show();
        view->FireLoad();
        return view;
    }
    static std::string Cell(TVSTGridViewer& grid, int row, int column) {
        return grid.Model()->data(grid.Model()->index(row, column), Qt::DisplayRole).toString().toStdString();
    }
};

TEST_F(FrmScjyPayViews, TheAgreementViewListsAndPaysTheTickedRow) {
    TwoOwing();
    auto view = OpenAgreementView();
    EXPECT_EQ(view->objectName(), "TfrmSFXYJSView");
    TVSTGridViewer& grid = *view->Grid();
    ASSERT_EQ(grid.Items().size(), 2u);
    EXPECT_EQ(view->dtSKSSQQ->Text().toStdString(), "2023.1") << "the latest assessed period";
    EXPECT_EQ(Cell(grid, 0, 10), "100.00");
    EXPECT_EQ(Cell(grid, 0, 12), "工商银行-6222" + std::string(Cell(grid, 0, 1) == InvestorName(1) ? "1" : "2"));

    EXPECT_TRUE(view->pnlSearch->isHidden());
    view->btnSearch->click();
    EXPECT_FALSE(view->pnlSearch->isHidden());
    EXPECT_EQ(view->btnSearch->text().toStdString(), "收折查询条件");

    kvhost::ClearUIRecords();
    view->btnPay->click();
    EXPECT_FALSE(kvhost::UIRecords().empty()) << "nothing ticked: the selection prompt";
    EXPECT_TRUE(Sent("/dkdj/NM004").empty());
    const int first = Cell(grid, 0, 1) == InvestorName(1) ? 0 : 1;
    grid.Model()->setData(grid.Model()->index(first, 0), Qt::Checked, Qt::CheckStateRole);
    kvhost::QueueUIAnswer("yes");  // 是否确认要对勾选记录进行缴税？
    view->btnPay->click();
    EXPECT_TRUE(PeerEntries(1)[0].value("paid", false));
    EXPECT_TRUE(view->tmrLoadData.isActive()) << "the list reloads";
    view->FireLoad();
    ASSERT_EQ(grid.Items().size(), 1u);
    EXPECT_EQ(Cell(grid, 0, 1), InvestorName(2));
}

// In the main window's area of a 1280-pixel screen every column shows: the
// long report type is shortened, numbers and amounts stay whole.
TEST_F(FrmScjyPayViews, TheListFitsTheAreaOfA1280PixelScreen) {
    TwoOwing();
    auto view = OpenAgreementView();
    view->resize(1280, 600);
    QCoreApplication::processEvents();
    QTreeView* tree = view->Grid()->vstMain();
    QHeaderView* h = tree->header();
    int total = 0;
    for (int i = 0; i < h->count(); ++i) total += h->sectionSize(i);
    EXPECT_LE(total, tree->viewport()->width());
    const QFontMetrics cells(tree->font());
    TVSTGridViewer& grid = *view->Grid();
    for (int column : {3, 4, 10, 11})  // 证件号码, 税款所属期起, 欠税金额, 滞纳金
        EXPECT_GE(h->sectionSize(column), cells.horizontalAdvance(QString::fromStdString(Cell(grid, 0, column))))
            << Cell(grid, 0, column);
    EXPECT_LT(h->sectionSize(6), cells.horizontalAdvance(QString::fromStdString(Cell(grid, 0, 6))))
        << "the report type is what gives way";

    view->resize(1900, 600);
    QCoreApplication::processEvents();
    EXPECT_GE(h->sectionSize(6), cells.horizontalAdvance(QString::fromStdString(Cell(grid, 0, 6))))
        << "whole again on a wider screen";
}

TEST_F(FrmScjyPayViews, TheOrderManagementVoidsTheTickedTicket) {
    TwoOwing();
    int status = 0;
    sim_.Control("scjypay",
                 {{"djxh", kDjxh},
                  {"vouchers", json::array({{{"dzsphm", "V1"}, {"nsrdah", ArchiveNo(1)}, {"jkzt", "01"},
                                             {"kjrq", "2023-02-03"}, {"sjzje", "66.60"}, {"spXjqx", "2023-04-15"},
                                             {"yzpzzl", json::array({"BDA0610753"})}}})}},
                 true, &status);
    ASSERT_EQ(status, 200);
    services_->Clock = EncodeDateTime(2023, 3, 20, 10, 0, 0);
    kvhost::QueueUIAnswer("yes");
    SetKitModalRunner([](QDialog& d) {
        auto& dialog = static_cast<TfrmPayTaxOrderView&>(d);
        d.show();
        dialog.FireInit();
        TVSTGridViewer& grid = *dialog.Grid();
        EXPECT_EQ(grid.Items().size(), 1u);
        EXPECT_EQ(Cell(grid, 0, 3), "V1");
        EXPECT_EQ(Cell(grid, 0, 6), "66.60");
        grid.Model()->setData(grid.Model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        dialog.btnZF->click();
        dialog.FireInit();
        EXPECT_TRUE(grid.Items().empty()) << "the voided ticket left the list";
        return QDialog::Rejected;
    });
    EXPECT_TRUE(ShowPayTaxOrderView()) << "changed: the payment list reloads";
    EXPECT_EQ(Sent("/dkdj/NM021").size(), 1u);
}

}  // namespace
}  // namespace kv::test
