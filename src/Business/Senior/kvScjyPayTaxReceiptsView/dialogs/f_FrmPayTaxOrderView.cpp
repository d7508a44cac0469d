#include "f_FrmPayTaxOrderView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_PayTaxViewKit.h"
#include "f_ScjyPayTaxReceiptsViewManager.h"
#include "f_VstGridView.h"

namespace kv {
namespace {

// The list's columns with a whole report type, within a 1280-pixel screen.
constexpr int kWidth = 1000;

TkvXPTrellisDateEdit* NewMonthEdit(QWidget* parent) {
    auto* edit = new TkvXPTrellisDateEdit(parent);
    edit->SetCalendarMode(cmMonths);
    edit->SetDateFmt(QStringLiteral("yyyy.m"));
    edit->SetDisplayText(QStringLiteral("请选择日期"));
    edit->setFixedSize(120, 30);
    return edit;
}

void ShowPeriod(TkvXPTrellisDateEdit* edit, TPeriodEdit& period) {
    if (period.Edit.Text().empty()) edit->SetText({});
    else edit->SetDate(period.Edit.Date());
    edit->SetCustomedHintText(period.Hint.Text());
    edit->SetCustomedHintType(period.Hint.Type());
}

}  // namespace

TfrmPayTaxOrderView::TfrmPayTaxOrderView(QWidget* parent) : TKitDialog(parent) {
    setObjectName("TfrmPayTaxOrderView");
    SetModuleCode("frmPayTaxOrderView");
    SetTitle(QStringLiteral("支付订单管理"));
    resize(kWidth, 560);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(20, 10, 20, 8);
    layout->setSpacing(8);
    auto* hint = NewPayLabel(QStringLiteral("温馨提示：只查询已开票未缴税的电子税票。"), ClientArea(), 13);
    hint->setStyleSheet("color: #E5511D;");
    layout->addWidget(hint);
    auto* search = new QHBoxLayout;
    btnZF = NewKitButton(QStringLiteral("作废"), ClientArea(), true, 72);
    btnZF->setObjectName("btnZF");
    edtEdtXM = new QLineEdit(ClientArea());
    edtEdtXM->setMaxLength(40);
    edtEdtXM->setFont(KitFont(14));
    edtEdtXM->setFixedSize(140, 30);
    dtKJRQQ = NewMonthEdit(ClientArea());
    dtKJRQZ = NewMonthEdit(ClientArea());
    btnQuery = NewKitButton(QStringLiteral("查询"), ClientArea(), true, 72);
    btnClear = NewKitButton(QStringLiteral("重置"), ClientArea(), false, 72);
    search->addWidget(btnZF);
    search->addSpacing(20);
    search->addWidget(NewPayLabel(QStringLiteral("姓名："), ClientArea()));
    search->addWidget(edtEdtXM);
    search->addWidget(NewPayLabel(QStringLiteral("开票日期："), ClientArea()));
    search->addWidget(dtKJRQQ);
    search->addWidget(NewPayLabel(QStringLiteral("至"), ClientArea()));
    search->addWidget(dtKJRQZ);
    search->addWidget(btnQuery);
    search->addWidget(btnClear);
    search->addStretch(1);
    layout->addLayout(search);
    pnlJKList = new QWidget(ClientArea());
    layout->addWidget(pnlJKList, 1);
    grid_ = NewListGrid(pnlJKList, {},
                       {{"", "", 30, vaCenter},
                        {"序号", "XH", 50},
                        {"报表类型", "BBLX", 170},
                        {"电子税票号", "DZSPH", 180},
                        {"姓名", "XM", 100},
                        {"缴税期限", "JKQX", 100},
                        {"合计金额", "HJJE", 140, vaRight},
                        {"开票日期", "KPRQ", 100}});
    grid_->Options().SetShowSelectAll(true);
    grid_->Events().OnGetText = [this](TVSTItem, TVSTItem row, int, int column, std::string& text) {
        const auto& items = grid_->Items();
        const auto it = std::find(items.begin(), items.end(), row);
        text = it == items.end() || column == 0 ? std::string() : logic_.CellText(int(it - items.begin()), column - 1);
    };
    tmInit.setSingleShot(true);
    tmInit.setInterval(100);
    connect(&tmInit, &QTimer::timeout, this, [this] {
        tmInit.stop();
        QueryOrders();
    });
    connect(btnQuery, &QPushButton::clicked, this, [this] { QueryOrders(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { ResetConditions(); });
    connect(btnZF, &QPushButton::clicked, this, [this] { btnZFClick(); });
}

TfrmPayTaxOrderView::~TfrmPayTaxOrderView() = default;

void TfrmPayTaxOrderView::FormShow() {
    TKitDialog::FormShow();
    ResetConditions();
    tmInit.start();
}

void TfrmPayTaxOrderView::FireInit() {
    if (!tmInit.isActive()) return;
    tmInit.stop();
    QueryOrders();
}

void TfrmPayTaxOrderView::ResetConditions() {
    logic_.ResetConditions();
    edtEdtXM->clear();
    ShowPeriod(dtKJRQQ, logic_.From);
    ShowPeriod(dtKJRQZ, logic_.To);
}

void TfrmPayTaxOrderView::QueryOrders() {
    logic_.XM = edtEdtXM->text().toStdString();
    logic_.From.Edit = dtKJRQQ->Logic();
    logic_.To.Edit = dtKJRQZ->Logic();
    ShowRows(*grid_, {});
    logic_.QueryOrders();
    for (auto [edit, period] : {std::pair{dtKJRQQ, &logic_.From}, std::pair{dtKJRQZ, &logic_.To}}) {
        edit->SetCustomedHintText(period->Hint.Text());
        edit->SetCustomedHintType(period->Hint.Type());
    }
    ShowVSTGrid();
}

void TfrmPayTaxOrderView::ShowVSTGrid() {
    std::vector<IBusinessObject*> rows;
    for (int i = 0; i < logic_.Count(); ++i) rows.push_back(logic_.Items()->GetItems(i).get());
    ShowRows(*grid_, rows);
}

void TfrmPayTaxOrderView::btnZFClick() {
    std::vector<int> rows;
    const auto& items = grid_->Items();
    for (TVSTItem item : grid_->GetCheckedItems())
        if (const auto it = std::find(items.begin(), items.end(), item); it != items.end())
            rows.push_back(int(it - items.begin()));
    if (logic_.Void(rows)) tmInit.start();
}

bool ShowPayTaxOrderView() {
    TLogScope trace("ShowPayTaxOrderView");
    try {
        TfrmPayTaxOrderView dialog(ScjyPayViews().AppWindow());
        dialog.ShowModal();
        return dialog.Logic().Changed;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowPayTaxOrderView]") + e.what());
        return false;
    }
}

}  // namespace kv
