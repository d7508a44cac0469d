#include "f_FrmPayTaxThirdView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_DKDJPublics.h"
#include "f_FrmPayTaxUpgradeTips.h"
#include "f_KitFont.h"
#include "f_PayTaxViewKit.h"
#include "f_PayTaxViewServices.h"
#include "f_TaxReceiptsViewManager.h"
#include "f_VstGridModel.h"

namespace kv {

namespace {

constexpr const char* kMoneyFormat = "#,##0.00;-#,##0.00";
constexpr const char* kHintText =
    "提示：如果您进行了立即缴税操作，但未完成税款缴纳，可能会造成申报表无法更正和作废。如需更正和作废，请30分钟后操作，";
constexpr int kHintLinkLeft = 68;

QLabel* LinkLabel(const QString& text, QWidget* parent) {
    QLabel* link = NewPayLabel(text, parent, 13);
    link->setStyleSheet("color: #2C7BE5; text-decoration: underline;");
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

// A label that runs the command when clicked.
class TClickFilter : public QObject {
public:
    TClickFilter(QLabel* label, std::function<void()> onClick) : QObject(label), onClick_(std::move(onClick)) {
        label->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) onClick_();
        return false;
    }

private:
    std::function<void()> onClick_;
};

}  // namespace

// ---- the arrears view ---------------------------------------------------------------------

TfrmPayTaxThirdMainView::TfrmPayTaxThirdMainView(QWidget* parent) : Tfrm_CustomedViewer(parent) {
    QVBoxLayout* layout = NewPayViewPage(this, "TfrmPayTaxThirdMainView");
    SetModuleCode("frmPayTaxThird");

    // The hint bar: the icon, the text and the link panel, laid out by hand
    // on one line or two (LayOutHint).
    pnlHint = new QWidget(this);
    pnlHint->setObjectName("pnlHint");
    pnlHint->setStyleSheet("#pnlHint { background: #FFF7E6; border: 1px solid #FFD591; }");
    pnlHint->setAttribute(Qt::WA_StyledBackground);
    lblHintIcon = NewPayLabel(QStringLiteral("ⓘ"), pnlHint, 16, true);
    lblHintIcon->setStyleSheet("color: #FA8C16;");
    lblHint = NewPayLabel(QString::fromUtf8(kHintText), pnlHint, 13);
    lblHint->setStyleSheet("color: #E5511D;");
    pnlLink = new QWidget(pnlHint);
    auto* link = new QHBoxLayout(pnlLink);
    link->setContentsMargins(0, 0, 0, 0);
    link->setSpacing(0);
    auto* before = NewPayLabel(QStringLiteral("或通过【"), pnlLink, 13);
    lblZfdd = LinkLabel(QStringLiteral("支付订单管理"), pnlLink);
    lblZfdd->setObjectName("lblZfdd");
    auto* after = NewPayLabel(QStringLiteral("】作废订单后再操作。"), pnlLink, 13);
    for (QLabel* l : {before, after}) l->setStyleSheet("color: #E5511D;");
    link->addWidget(before);
    link->addWidget(lblZfdd);
    link->addWidget(after);
    layout->addWidget(pnlHint);

    auto* top = new QHBoxLayout;
    btnTaxPay = NewKitButton(QStringLiteral("立即缴税"), this, true, 100);
    btnTaxPay->setObjectName("btnTaxPay");
    btnChange = NewKitButton(QStringLiteral("切换缴税功能"), this, false, 120);
    btnChange->setObjectName("btnChange");
    top->addWidget(btnTaxPay);
    top->addStretch(1);
    top->addWidget(btnChange);
    layout->addLayout(top);

    pnlVST = new QWidget(this);
    layout->addWidget(pnlVST, 1);
    grid_ = NewListGrid(pnlVST, {.Footer = true},
                       {{"", "", 25},
                        {"税款所属月份", "SKSSYF", 100, vaLeft, smCount, "记录数：0"},
                        {"报表类型", "YZPZZLMC", 160},
                        {"应补/退税额", "YBTSE", 150, vaRight, smSum, kMoneyFormat},
                        {"欠税金额", "YBTYE", 150, vaRight, smSum, kMoneyFormat},
                        {"滞纳金", "ZNJHJ", 150, vaRight, smSum, kMoneyFormat},
                        {"缴税期限", "JKQX", 100},
                        {"收款国库", "SKGK", 120},
                        {"税款所属税务机关", "SKSSSWJGDM", 120},
                        {"登记注册类型", "DJZCLX", 200}});
    grid_->Columns().GetItem(1)->Fixed = true;  // the month stays beside the ticks
    grid_->BuildColumns();
    grid_->Events().OnGetText = [](TVSTItem, TVSTItem row, int, int column, std::string& text) {
        if (IPtr<ITaxPayThirdQsxxItem> item = Supports<ITaxPayThirdQsxxItem>(row))
            text = TPayTaxThirdLogic::CellText(*item, column);
    };
    grid_->Events().OnFooterValue = [this](TVSTFooterColumn* footer, TVariant& value, bool& handled) {
        const int column = grid_->Columns().IndexOf(footer->Column);
        if (column < 3 || column > 5) return;
        value.VType = TVariant::Type::Curr;
        value.C = logic_.FooterSum(column);
        handled = true;
    };

    logic_.ShowPage = [](const std::string& address, bool opened) { ShowThirdPayPage(address, opened); };
    logic_.ConfirmSwitch = [] { return ShowPayTaxModelChangeTips(); };
    connect(btnTaxPay, &QPushButton::clicked, this, [this] {
        Guarded("btnTaxPayClick", [this] {
            if (logic_.Pay(Ticked())) ShowArrears();
        });
    });
    connect(btnChange, &QPushButton::clicked, this, [this] {
        Guarded("PNGImageButton1Click", [this] {
            if (logic_.SwitchBack()) QTimer::singleShot(0, this, [this] { close(); });
        });
    });
    new TClickFilter(lblZfdd, [this] {
        Guarded("lblZfddClick", [this] {
            bool changed = false;
            ShowPayTaxOrderView(changed);
            if (!changed) return;
            logic_.Load();
            ShowArrears();
        });
    });
    tmrInit.setSingleShot(true);
    tmrInit.setInterval(300);
    connect(&tmrInit, &QTimer::timeout, this, &TfrmPayTaxThirdMainView::tmrInitTimer);
    tmrInit.start();
}

TfrmPayTaxThirdMainView::~TfrmPayTaxThirdMainView() = default;

void TfrmPayTaxThirdMainView::FireInit() {
    if (!tmrInit.isActive()) return;
    tmrInit.stop();
    tmrInitTimer();
}

void TfrmPayTaxThirdMainView::Guarded(const char* name, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmPayTaxThirdMainView.") + name + "]" + e.what());
    }
}

void TfrmPayTaxThirdMainView::tmrInitTimer() {
    tmrInit.stop();
    Guarded("tmrInitTimer", [this] {
        ShowPayTaxUpgradeTips();
        logic_.Load();
        ShowArrears();
    });
}

void TfrmPayTaxThirdMainView::ShowArrears() {
    std::vector<IBusinessObject*> rows;
    for (int i = 0; i < logic_.Count(); ++i) rows.push_back(logic_.Arrears(i).get());
    ShowRows(*grid_, rows);
}

std::vector<ITaxPayThirdQsxxItem*> TfrmPayTaxThirdMainView::Ticked() {
    std::vector<ITaxPayThirdQsxxItem*> ticked;
    for (TVSTItem row : grid_->GetCheckedItems())
        if (IPtr<ITaxPayThirdQsxxItem> item = Supports<ITaxPayThirdQsxxItem>(row)) ticked.push_back(item.get());
    return ticked;
}

void TfrmPayTaxThirdMainView::resizeEvent(QResizeEvent* event) {
    Tfrm_CustomedViewer::resizeEvent(event);
    LayOutHint();
}

// One line when the bar holds icon, text and link side by side, else the
// link under the text.
void TfrmPayTaxThirdMainView::LayOutHint() {
    const QSize icon = lblHintIcon->sizeHint(), text = lblHint->sizeHint(), link = pnlLink->sizeHint();
    const int width = pnlHint->width() > 0 ? pnlHint->width() : this->width() - 40;
    const bool oneLine = width >= icon.width() + text.width() + link.width() + 11;
    pnlHint->setFixedHeight(oneLine ? 36 : 60);
    const int top = (36 - text.height()) / 2;
    lblHintIcon->setGeometry(8, top, icon.width(), text.height());
    lblHint->setGeometry(8 + icon.width() + 3, top, text.width(), text.height());
    if (oneLine) pnlLink->setGeometry(lblHint->geometry().right() + 1, top, link.width(), text.height());
    else pnlLink->setGeometry(kHintLinkLeft, lblHint->geometry().bottom() + 4, link.width(), text.height());
}

void TfrmPayTaxThirdMainView::OpenDialogForPicture(const QString& which) {
    if (which == "orders") {
        bool changed = false;
        ShowPayTaxOrderView(changed);
    } else if (which == "page") {
        ShowThirdPayPage(logic_.PageAddress().empty() ? "http://127.0.0.1/pages/thirdpay?dataId=demo" : logic_.PageAddress(),
                         true);
    }
}

// ---- the payment dialog -------------------------------------------------------------------

TfrmPayTaxThirdOperateView::TfrmPayTaxThirdOperateView(const std::string& address, bool opened, QWidget* parent)
    : TKitDialog(parent), address_(address) {
    setObjectName("TfrmPayTaxThirdOperateView");
    SetTitle(QStringLiteral("税款缴纳"));
    resize(900, 420);
    pnl_Bottom->hide();
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(10);
    // The page is open in the system browser, or no browser could be
    // started: the panel says which, with the address to copy.
    pnlWEB = new QWidget(ClientArea());
    auto* web = new QVBoxLayout(pnlWEB);
    web->setContentsMargins(0, 30, 0, 0);
    web->setSpacing(12);
    auto* said = NewPayLabel(opened ? QStringLiteral("支付页面已在浏览器中打开，请在浏览器中完成缴款后关闭本窗口。")
                                    : QStringLiteral("未能打开浏览器，请复制以下地址到浏览器地址栏中打开，完成缴款后关闭本窗口。"),
                             pnlWEB, 15, true);
    said->setObjectName("lblOpened");
    said->setAlignment(Qt::AlignCenter);
    auto* shown = new QLineEdit(Q(address_), pnlWEB);
    shown->setObjectName("edtAddress");
    shown->setReadOnly(true);
    shown->setFont(KitFont(13));
    shown->setCursorPosition(0);
    web->addWidget(said);
    web->addWidget(shown);
    web->addStretch(1);
    layout->addWidget(pnlWEB, 1);

    // The tips bar with the runtime present: only "复制链接".
    pnlSucc = new QWidget(ClientArea());
    auto* tips = new QHBoxLayout(pnlSucc);
    tips->setContentsMargins(0, 0, 0, 0);
    tips->setSpacing(0);
    Label1 = NewPayLabel(QStringLiteral("温馨提示：如果当前页面无法正常操作，您可以【"), pnlSucc, 13);
    lblCopy = LinkLabel(QStringLiteral("复制链接"), pnlSucc);
    lblCopy->setObjectName("lblCopy");
    Label7 = NewPayLabel(QStringLiteral("】到浏览器地址栏粘贴后缴款（三方协议缴税需点击【立即支付】后才能选择缴款账号）"), pnlSucc, 13);
    tips->addWidget(Label1);
    tips->addWidget(lblCopy);
    tips->addWidget(Label7);
    tips->addStretch(1);
    layout->addWidget(pnlSucc);
    new TClickFilter(lblCopy, [this] { CopyAddress(); });
}

void TfrmPayTaxThirdOperateView::CopyAddress() {
    if (address_.empty()) return;
    QGuiApplication::clipboard()->setText(Q(address_));
    lblCopy->setStyleSheet("color: #8000FF; text-decoration: underline;");
}

void ShowThirdPayPage(const std::string& address, bool opened) {
    TLogScope trace("ShowThirdPayPage");
    TfrmPayTaxThirdOperateView dialog(address, opened, PayTaxViews().AppWindow());
    dialog.ShowModal();
}

// ---- the payment orders -------------------------------------------------------------------

TfrmPayTaxOrderView::TfrmPayTaxOrderView(QWidget* parent)
    : TPayTaxMonthListDialog("TfrmPayTaxOrderView", QStringLiteral("支付订单管理"), "TfrmPayTaxOrderView", "电子税票号码",
                             parent) {
    connect(btnZF, &QPushButton::clicked, this, [this] {
        logic_.Cancel(FocusedRow());
        ShowList();
    });
}

void TfrmPayTaxOrderView::ShowList() { ShowMonthList(VSTJKList, logic_); }

void ShowPayTaxOrderView(bool& changed) {
    TLogScope trace("ShowPayTaxOrderView");
    changed = false;
    try {
        TfrmPayTaxOrderView dialog(PayTaxViews().AppWindow());
        dialog.ShowModal();
        changed = dialog.Logic().Changed();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowPayTaxOrderView]") + e.what());
    }
}

namespace {
const bool kRegistered =
    (PayTaxViews().Register("ShowPayTaxThirdMainView", [] { return new TfrmPayTaxThirdMainView; }), true);
}  // namespace

}  // namespace kv
