// The calculation view opened offscreen over scripted managers: embedded
// by its code, it calculates on showing, lists the rows with the totals,
// pages, searches by name, asks the basic-deduction choice through the
// dialog set for it and tells the main view of the change.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "YKYJCalcTaxTestUtil.h"
#include "f_FrmYKYJCalcTax.h"
#include "f_VstGridView.h"
#include "f_YKYJViewManager.h"

namespace kv::test {
namespace {

class FrmYKYJCalcTax : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        fake_->Of(TCalcTaxKind::GZXJ) = {true, 3, Currency(30000), Currency(900)};
        fake_->Declare.SBRS = 3;
        fake_->Declare.YBTSE = Currency(900);
        fake_->Rows = {CalcRow("001", "张三", "110101199001011234"), CalcRow("002", "李四", "110101199002021234"),
                       CalcRow("003", "张小明", "110101199003031234")};
        SetCalcTaxServices(fake_);
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
    }
    void TearDown() override {
        SetCalcTaxDialogsBack();
        SetCalcTaxServices(nullptr);
        YKYJViewFixture::TearDown();
    }
    static void SetCalcTaxDialogsBack() {
        SetReCalcJcfyDialog({});
        SetCalcItemDetailDialog({});
    }
    Tfrm_YKYJCalcTax* Embedded(QWidget& main, const std::string& manual = "") {
        std::string params = "Code=06-04-00-00;Manual=" + manual + ";";
        const TWindowHandle handle = ExecuteYKYJFunction(nullptr, &main, params);
        ProcessPostedEvents();
        return qobject_cast<Tfrm_YKYJCalcTax*>(WidgetOf(handle));
    }

    std::shared_ptr<TFakeCalcTaxServices> fake_ = std::make_shared<TFakeCalcTaxServices>();
};

TEST_F(FrmYKYJCalcTax, EmbeddedByItsCodeItCalculatesAndListsTheMonth) {
    QWidget main;
    auto* panel = new QWidget(&main);
    main.resize(1280, 720);
    main.show();
    Tfrm_YKYJCalcTax* view = Embedded(*panel, "1");
    ASSERT_TRUE(view);
    EXPECT_EQ(EmbeddedView(TYKYJEmbeddedKind::CalcTax), view);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"自动在线算税成功，确认后即可进行申报表报送。"});
    EXPECT_EQ(view->ItemChooser()->count(), 1);
    EXPECT_EQ(view->ItemChooser()->currentText(), QStringLiteral("正常工资薪金所得"));
    EXPECT_EQ(view->LabelText("lbl_NY"), QStringLiteral("2021年03月"));
    EXPECT_EQ(view->LabelText("lbl_JJFS"), QStringLiteral("在线算税"));
    EXPECT_EQ(view->LabelText("lblRS"), "3");
    EXPECT_EQ(view->LabelText("lblSRZE"), "30000.00");
    EXPECT_EQ(view->LabelText("lblYBTSE"), "900.00");
    EXPECT_EQ(view->LabelText("lblSDXMSRE"), "30000.00");
    EXPECT_EQ(view->LabelText("lblPageInfo"), "1/2");
    EXPECT_EQ(view->LabelText("lblPageRecCount"), QStringLiteral("共3条记录"));
    EXPECT_EQ(view->Grid()->Items().size(), 2u);
    EXPECT_GT(view->Grid()->Columns().Count(), 10);
    EXPECT_TRUE(view->ReCalcButton()->isEnabled());

    view->findChild<QPushButton*>("btnPageNext")->click();
    EXPECT_EQ(view->Grid()->Items().size(), 1u);
    EXPECT_EQ(view->LabelText("lblPageInfo"), "2/2");

    view->findChild<QPushButton*>("btnFind")->click();
    EXPECT_EQ(view->findChild<QPushButton*>("btnFind")->text(), QStringLiteral("收折查询条件"));
    view->findChild<QLineEdit*>("edtEdtXM")->setText(QStringLiteral("张"));
    view->findChild<QPushButton*>("btnSearch")->click();
    EXPECT_EQ(view->Grid()->Items().size(), 2u);
    EXPECT_EQ(view->LabelText("lblPageRecCount"), QStringLiteral("共2条记录"));
}

TEST_F(FrmYKYJCalcTax, TheChoiceDialogDecidesTheRecalculationAndTheMainViewHearsOfIt) {
    QWidget main;
    auto* panel = new QWidget(&main);
    main.show();
    int asked = 0;
    SetReCalcJcfyDialog([&](bool& update) {
        ++asked;
        update = false;
        return true;
    });
    Tfrm_YKYJCalcTax* view = Embedded(*panel);
    ASSERT_TRUE(view);
    fake_->Calls.clear();
    view->ReCalcButton()->menu()->actions()[1]->trigger();
    EXPECT_EQ(asked, 1);
    ASSERT_FALSE(fake_->Calls.empty());
    EXPECT_EQ(fake_->Calls[1], "CalcTax:|0100|0") << "after the earlier months' download";
}

TEST_F(FrmYKYJCalcTax, ADoubleClickedRowOpensItsItemsDetail) {
    QWidget panel;
    panel.show();
    std::vector<std::pair<TCalcTaxKind, IYKYJCalcItem*>> opened;
    SetCalcItemDetailDialog([&](TCalcTaxKind kind, IYKYJCalcItem* item) { opened.emplace_back(kind, item); });
    Tfrm_YKYJCalcTax* view = Embedded(panel);
    ASSERT_TRUE(view);
    ASSERT_FALSE(view->Grid()->Items().empty());
    TVSTItem row = view->Grid()->Items()[0];
    view->Grid()->Events().OnDblClick(row, 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, TCalcTaxKind::GZXJ);
    EXPECT_EQ(static_cast<IBusinessObject*>(opened[0].second), row);
    view->Grid()->Events().OnDblClick(nullptr, 1);
    EXPECT_EQ(opened.size(), 1u) << "a row without its record opens nothing";
}

TEST_F(FrmYKYJCalcTax, AFiledMonthDisablesTheRecalculation) {
    fake_->Declare.SBBZ = 2;
    QWidget panel;
    panel.show();
    Tfrm_YKYJCalcTax* view = Embedded(panel);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->ReCalcButton()->isEnabled());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"当前所得月份已申报，数据仅允许查看，请注意！"});
}

}  // namespace
}  // namespace kv::test
