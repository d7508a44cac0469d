// The UnionPay and the third-party payment views opened offscreen through
// the module's entry against the simulator: the payer's browser is the test
// visiting the address the host was handed, the page dialog and the orders
// dialog driven by the kit's modal runner, the switch back to the old
// payment function.
#include <httplib.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeView>

#include "PayViewTestUtil.h"
#include "TaxSimPaymentResult.h"
#include "f_FrmPayDialog.h"
#include "f_FrmPayTaxThirdView.h"
#include "f_FrmYLJKView.h"
#include "f_TaxPayThirdMgrImpl.h"
#include "f_TaxReceiptsViewManager.h"
#include "f_VstGridModel.h"
#include "f_VstGridView.h"
#include "f_SystemBusinessInfoIntf.h"

namespace kv::test {
namespace {

constexpr const char* kSbxh = "230100000000000001";
constexpr const char* kLaterSbxh = "230100000000000002";

template <class V>
std::unique_ptr<V> OpenView(const char* code) {
    const TWindowHandle handle = InternalViewCenter(nullptr, code, "");
    EXPECT_GT(handle, 0) << code;
    return std::unique_ptr<V>(handle > 0 ? static_cast<V*>(WidgetOf(handle)) : nullptr);
}

std::string Cell(TVSTGridViewer& grid, int row, int column) {
    return grid.vstMain()->model()->index(row, column).data().toString().toStdString();
}

void Tick(TVSTGridViewer& grid, int row) {
    grid.Model()->setData(grid.Model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
}

void Click(QWidget* w) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// The page as the payer's browser asks for it: status and body.
std::pair<int, std::string> Visit(const std::string& url) {
    const size_t hostAt = url.find("://") + 3, pathAt = url.find('/', hostAt);
    const std::string hostPort = url.substr(hostAt, pathAt - hostAt);
    const size_t colon = hostPort.rfind(':');
    httplib::Client client(hostPort.substr(0, colon), std::stoi(hostPort.substr(colon + 1)));
    client.set_url_encode(false);
    const httplib::Result r = client.Get(url.substr(pathAt).c_str());
    return r ? std::pair{r->status, r->body} : std::pair{0, std::string()};
}

// The platform's payment service whose result step trusts the ledger: the
// return modules' own result requests are tested with the payment module.
class TLedgerThirdPay : public TTaxPayThirdManager {
public:
    int GetTaxPaymentResult(ITaxPayThirdQsxxItems* items) override { return items && items->GetCount() ? 0 : -1; }
};

class FrmCardAndPlatformPay : public PayViewFixture {
protected:
    void SetUp() override {
        PayViewFixture::SetUp();
        services_->CommFile = services_->TPayTaxViewServices::CommunicationFile();
        services_->SetUserValue("SysConfig", "HasShowPayTaxUpgrade", "1");
        // The return modules read the hub's month.
        month_ = GetGlobalSystemBusinessInfo()->GetSDYF();
        services_->Month = month_;
    }
    void TearDown() override {
        SetKitModalRunner({});
        services_->UnionPay = nullptr;
        services_->ThirdPay = nullptr;
        PayViewFixture::TearDown();
    }
    // Two filed returns owing; the later one with another deadline.
    void TwoOwing() {
        Declaration("Y-01", month_, 2, 3, 0, kSbxh);
        Declaration("Y-02", month_, 2, 3, 0, kLaterSbxh);
        json later = Line(kLaterSbxh, "20.00");
        later["jkqx"] = "2023-03-15";
        Owes(json::array({Line(kSbxh, "1409.50", "0.07"), later}));
    }
    // The addresses handed to the host's browser.
    static std::vector<std::string> Opened() { return Shown("Platform.ShowWebPage"); }

    std::string month_;
};

TEST_F(FrmCardAndPlatformPay, ThePlatformPageIsPaidInTheBrowserAndThePaidRowLeaves) {
    TwoOwing();
    services_->ThirdPay = New<TLedgerThirdPay>();
    auto view = OpenView<TfrmPayTaxThirdMainView>("20-00-00-00");
    ASSERT_TRUE(view);
    view->resize(1200, 600);
    view->show();
    view->FireInit();
    TVSTGridViewer& grid = *view->Grid();
    ASSERT_EQ(grid.Items().size(), 2u);
    EXPECT_EQ(Cell(grid, 0, 4), "1409.50");
    ASSERT_GE(grid.FooterValues().size(), 6u);
    EXPECT_EQ(grid.FooterValues()[4], "1,429.50");

    // Different deadlines: refused before any question, nothing requested.
    Tick(grid, 0);
    Tick(grid, 1);
    kvhost::ClearUIRecords();
    view->btnTaxPay->click();
    EXPECT_EQ(Shown(), std::vector<std::string>{"勾选的记录存在缴税期限不一致的记录，请重新选择。"});
    EXPECT_TRUE(Shown("AskYesNo").empty());
    EXPECT_TRUE(Sent("/dkdj/NM018").empty());

    grid.Model()->setData(grid.Model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    ASSERT_EQ(view->Ticked().size(), 1u);
    std::pair<int, std::string> visited;
    std::string copied;
    SetKitModalRunner([&](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "TfrmPayTaxThirdOperateView");
        const std::vector<std::string> opened = Opened();
        if (opened.size() != 1) return int(QDialog::Rejected);
        visited = Visit(opened[0]);
        auto* page = static_cast<TfrmPayTaxThirdOperateView*>(&dialog);
        Click(page->lblCopy);
        copied = QGuiApplication::clipboard()->text().toStdString();
        return int(QDialog::Rejected);
    });
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("yes");
    view->btnTaxPay->click();
    EXPECT_EQ(visited.first, 200);
    EXPECT_NE(visited.second.find("缴款成功。"), std::string::npos);
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(copied, Opened()[0]) << "复制链接 copies the opened address";
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    ASSERT_EQ(grid.Items().size(), 1u) << "the paid row leaves";
    EXPECT_EQ(Cell(grid, 0, 6), "2023-03-15");
}

// The page dialog speaks of the browser only when one was started on the
// page; otherwise it asks the payer to copy the address it shows.
TEST_F(FrmCardAndPlatformPay, ThePageDialogSaysTheBrowserOpenedOnlyWhenOneWasStarted) {
    const std::string address = "http://127.0.0.1/pages/thirdpay?dataId=7";
    for (bool opened : {true, false}) {
        TfrmPayTaxThirdOperateView dialog(address, opened);
        auto* said = dialog.findChild<QLabel*>("lblOpened");
        ASSERT_TRUE(said);
        EXPECT_EQ(said->text().contains(QStringLiteral("支付页面已在浏览器中打开")), opened) << said->text().toStdString();
        EXPECT_EQ(said->text().contains(QStringLiteral("复制")), !opened);
        auto* shown = dialog.findChild<QLineEdit*>("edtAddress");
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->text().toStdString(), address);
    }
}

// The result step through the payment module and the return's own module:
// the office's vouchers of the filing say whether the page was paid.
TEST_F(FrmCardAndPlatformPay, ThePageDialogClosedAsksTheReturnsOwnModuleWhetherItWasPaid) {
    taxsim::RegisterPaymentResultHandlers(sim_);
    const json accepted = {{"djxh", kDjxh}, {"sbxh", kSbxh}, {"ybtse", "100.00"},
                           {"skssqq", month_.substr(0, 4) + "-" + month_.substr(4, 2) + "-01"}};
    int status = 200;
    sim_.Control("acceptedreturn", accepted, true, &status);
    ASSERT_EQ(status, 200);
    Declaration("Y-01", month_, 2, 3, 0, kSbxh);
    auto view = OpenView<TfrmPayTaxThirdMainView>("20-00-00-00");
    ASSERT_TRUE(view);
    view->FireInit();
    TVSTGridViewer& grid = *view->Grid();
    ASSERT_EQ(grid.Items().size(), 1u);

    bool payInBrowser = false;
    SetKitModalRunner([&](QDialog&) {
        if (payInBrowser && Opened().size() == 1) { EXPECT_EQ(Visit(Opened().back()).first, 200); }
        return int(QDialog::Rejected);
    });
    struct TCase {
        bool PaidInBrowser;
        const char* Payment;   // KKFKBZ of the return afterwards
        size_t RowsLeft;
    };
    for (const TCase& c : {TCase{false, "0", 1u}, TCase{true, "1", 0u}}) {
        SCOPED_TRACE(c.PaidInBrowser ? "paid" : "closed unpaid");
        payInBrowser = c.PaidInBrowser;
        kvhost::ClearUIRecords();
        Tick(grid, 0);
        kvhost::QueueUIAnswer("yes");
        view->btnTaxPay->click();
        EXPECT_EQ(Declared("KKFKBZ", "Y-01"), c.Payment);
        EXPECT_EQ(grid.Items().size(), c.RowsLeft);
        for (const std::string& text : Shown()) EXPECT_EQ(text.find("缴税款失败"), std::string::npos) << text;
    }
}

TEST_F(FrmCardAndPlatformPay, SwitchingBackWritesTheSettingsHandsOverTheMenusAndClosesTheView) {
    struct TRecordingServices : TTestPayServices {
        std::vector<std::string> Menus;
        int PayType = -1;
        void SetPayType(int type) override { PayType = type; }
        void HideMenu(const std::string& code) override { Menus.push_back("hide " + code); }
        void ShowMenu(const std::string& code) override { Menus.push_back("show " + code); }
    };
    auto recording = std::make_shared<TRecordingServices>();
    recording->Manager = services_->Manager;
    recording->ThirdPay = IPtr<ITaxPayThirdManager>(New<TTaxPayThirdManager>());
    SetPayTaxViewServices(recording);
    recording->SetUserValue("SysConfig", "HasShowPayTaxUpgrade", "1");
    recording->SetUserValue("SysConfig", "payTax", "1");
    auto view = OpenView<TfrmPayTaxThirdMainView>("20-00-00-00");
    ASSERT_TRUE(view);
    view->show();
    view->FireInit();
    for (const bool confirmed : {false, true}) {
        SetKitModalRunner([&](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), "TfrmPayTaxModelChangeTips");
            return int(confirmed ? QDialog::Accepted : QDialog::Rejected);
        });
        view->btnChange->click();
        ProcessPostedEvents();
        EXPECT_EQ(view->isVisible(), !confirmed);
    }
    EXPECT_EQ(recording->PayType, 0);
    EXPECT_EQ(recording->UserValue("SysConfig", "payTax", ""), "0");
    EXPECT_EQ(recording->Menus, (std::vector<std::string>{"hide M9300-20-00-00-00", "show M9300-07-00-00-00"}));
    // The agreement view then tells of the change (the same clock wrote its time).
    kvhost::ClearUIRecords();
    auto agreement = OpenView<QWidget>("07-01-00-00");
    EXPECT_EQ(Shown(), std::vector<std::string>{"您刚才切换了缴税方式，如果您存在查询不到的申报欠税信息，建议您30分钟后重试。"});
}

TEST_F(FrmCardAndPlatformPay, TheOrdersOfAMonthBefore201909AreRefusedWithAnEmptyList) {
    services_->Month = "201908";
    const size_t before = Paths().size();
    TfrmPayTaxOrderView orders;
    orders.FireInit();
    EXPECT_EQ(Shown(), std::vector<std::string>{"系统不支持该税款所属期的支付订单查询。"});
    EXPECT_EQ(orders.VSTJKList->topLevelItemCount(), 0);
    EXPECT_EQ(Paths().size(), before) << "nothing asked of the office";
}

TEST_F(FrmCardAndPlatformPay, TheUnionPayPageIsVisitedWhereTheCommunicationFilePointsAndTheStateUpdated) {
    Declaration("Y-01", month_, 2, 3, 0, kSbxh);
    Owes(json::array({Line(kSbxh, "150.00")}));
    Answers(kSbxh, "0.00", {"A2"});
    services_->UnionPay = IPtr<ITaxPayYLManager>(New<TTaxPayYLManager>());
    auto view = OpenView<TfrmYLJKView>("07-05-00-00");
    ASSERT_TRUE(view);
    view->resize(1000, 500);
    view->show();
    view->FireInit();
    TVSTGridViewer& grid = *view->Grid();
    ASSERT_EQ(grid.Items().size(), 1u);
    EXPECT_EQ(Cell(grid, 0, 1), "综合所得预扣预缴表");
    EXPECT_EQ(Cell(grid, 0, 3), "150.00");
    EXPECT_EQ(Cell(grid, 0, 6), "未缴款");
    EXPECT_TRUE(view->btnFeedBack->isEnabled());
    Tick(grid, 0);
    std::pair<int, std::string> visited;
    SetKitModalRunner([&](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "TfrmDialog");
        const std::vector<std::string> opened = Opened();
        if (opened.size() == 1) visited = Visit(opened[0]);
        auto* pay = static_cast<TfrmDialog*>(&dialog);
        pay->btnLeft->click();  // "支付完成"
        return dialog.result();
    });
    kvhost::QueueUIAnswer("yes");
    view->btnTaxPay->click();
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0].rfind("http://127.0.0.1:", 0), 0u) << Opened()[0];
    EXPECT_NE(Opened()[0].find("/dkdj/api/scjy/yljkPage?content="), std::string::npos);
    EXPECT_EQ(visited.first, 200);
    EXPECT_NE(visited.second.find("缴款成功。"), std::string::npos);
    const std::vector<std::string> texts = Shown("ShowResultText");
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find("缴款成功。"), std::string::npos) << texts.back();
}

}  // namespace
}  // namespace kv::test
