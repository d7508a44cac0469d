#include "f_FrmPayTaxYHDJKPZView.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_DKDJPublics.h"
#include "f_KitFont.h"
#include "f_PayTaxViewKit.h"
#include "f_PayTaxViewServices.h"
#include "f_TaxReceiptsViewManager.h"
#include "f_VstGridModel.h"

namespace kv {

namespace {

constexpr const char* kHints[] = {
    "温馨提示：",
    "1、若企业未与税局、银行签订《委托银行代缴税款三方协议书》，请导出【银行端查询缴款凭证】，并打印此凭证前往商业银行网点完成税款缴纳；",
    "2、缴税凭证导出后，请及时打印前往银行缴纳税款，逾期则需要作废凭证重新导出，并且可能会产生滞纳金；",
    "3、已开具未缴税的银行端缴款凭证可通过【已开具查询】功能查询。",
};

}  // namespace

// ---- the voucher view ---------------------------------------------------------------------

Tfrm_PayTaxYHDJKPZView::Tfrm_PayTaxYHDJKPZView(QWidget* parent) : Tfrm_CustomedViewer(parent) {
    QVBoxLayout* layout = NewPayViewPage(this, "Tfrm_PayTaxYHDJKPZView");
    SetModuleCode("frmYHDJKPZ");
    QHBoxLayout* top = NewPayTitleRow(this, lblSDYF);
    btnExport = NewKitButton(QStringLiteral("导出"), this, true, 88);
    btnExport->setObjectName("btnExport");
    btnYKJCX = NewKitButton(QStringLiteral("已开具查询"), this, false, 110);
    btnYKJCX->setObjectName("btnYKJCX");
    top->addWidget(btnExport);
    top->addWidget(btnYKJCX);
    layout->addLayout(top);
    pnlVST = new QWidget(this);
    layout->addWidget(pnlVST, 1);
    grid_ = NewListGrid(pnlVST, {.Footer = true},
                       {{"", "", 25},
                        {"申报种类", "SBZL", 155, vaLeft, smCount, "记录数：0"},
                        {"申报类型", "SBLX", 100},
                        {"欠税金额", "YBTSE", 160, vaRight},
                        {"滞纳金", "ZNJ", 150, vaRight},
                        {"缴款期限", "JKQX", 135}});
    grid_->vstMain()->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->Events().OnGetText = [this](TVSTItem, TVSTItem row, int, int column, std::string& text) {
        IPtr<ITaxPayYHDJKPZItem> v = Supports<ITaxPayYHDJKPZItem>(row);
        text = logic_.CellText(v.get(), column);
    };
    for (size_t i = 0; i < std::size(kHints); ++i) {
        QLabel* hint = NewPayLabel(QString::fromUtf8(kHints[i]), this, 13, i == 0);
        hint->setWordWrap(true);
        if (i == 0) hint->setStyleSheet("color: #E5511D;");
        layout->addWidget(hint);
    }
    logic_.OnVouchersChanged = [this] { ShowVouchers(); };
    logic_.ChooseBank = [](ITaxPayG3YHXXItems* banks, IPtr<ITaxPayG3YHXXItem>& bank) {
        return ShowYHXXSelectView(banks, bank);
    };
    connect(btnExport, &QPushButton::clicked, this, [this] {
        Guarded("btnExportClick", [this] {
            if (logic_.Export(Ticked())) tmrInit.start();
        });
    });
    connect(btnYKJCX, &QPushButton::clicked, this, [this] {
        Guarded("btnYKJCXClick", [this] {
            bool changed = false;
            ShowIssuedVouchers(logic_.Banks(), changed);
            if (changed) tmrInit.start();
        });
    });
    tmrInit.setSingleShot(true);
    tmrInit.setInterval(10);
    connect(&tmrInit, &QTimer::timeout, this, &Tfrm_PayTaxYHDJKPZView::tmrInitTimer);
    lblSDYF->setText(Q(logic_.MonthLabel()));
    tmrInit.start();
}

Tfrm_PayTaxYHDJKPZView::~Tfrm_PayTaxYHDJKPZView() = default;

void Tfrm_PayTaxYHDJKPZView::FireInit() {
    if (!tmrInit.isActive()) return;
    tmrInit.stop();
    tmrInitTimer();
}

void Tfrm_PayTaxYHDJKPZView::Guarded(const char* name, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_PayTaxYHDJKPZView.") + name + "]" + e.what());
    }
}

void Tfrm_PayTaxYHDJKPZView::tmrInitTimer() {
    tmrInit.stop();
    Guarded("tmrInitTimer", [this] { logic_.Load(); });
}

void Tfrm_PayTaxYHDJKPZView::ShowVouchers() {
    std::vector<IBusinessObject*> rows;
    for (int i = 0; i < logic_.Count(); ++i) rows.push_back(logic_.Voucher(i).get());
    ShowRows(*grid_, rows);
}

std::vector<ITaxPayYHDJKPZItem*> Tfrm_PayTaxYHDJKPZView::Ticked() {
    std::vector<ITaxPayYHDJKPZItem*> ticked;
    for (TVSTItem row : grid_->GetCheckedItems())
        if (IPtr<ITaxPayYHDJKPZItem> v = Supports<ITaxPayYHDJKPZItem>(row)) ticked.push_back(v.get());
    return ticked;
}

void Tfrm_PayTaxYHDJKPZView::OpenBankChoice() {
    Guarded("OpenBankChoice", [this] {
        if (!EnsureBanks(logic_.Banks())) return;
        IPtr<ITaxPayG3YHXXItem> bank;
        ShowYHXXSelectView(logic_.Banks().get(), bank);
    });
}

void Tfrm_PayTaxYHDJKPZView::OpenIssued() {
    bool changed = false;
    ShowIssuedVouchers(logic_.Banks(), changed);
}

// ---- the bank choice ----------------------------------------------------------------------

TfrmYHXXSelectView::TfrmYHXXSelectView(IPtr<ITaxPayG3YHXXItems> banks, QWidget* parent)
    : TKitDialog(parent), logic_(std::move(banks)) {
    setObjectName("TfrmYHXXSelectView");
    SetTitle(QStringLiteral("请选择银行信息"));
    resize(520, 300);
    auto* form = new QFormLayout(ClientArea());
    form->setContentsMargins(50, 24, 50, 10);
    form->setVerticalSpacing(16);
    cbbKHYHMC = new TIntelligentSearch(ClientArea());
    cbbKHYHMC->setFixedSize(300, 32);
    cbbKHYHMC->SetDefaultText(QString::fromUtf8(kPleaseChoose));
    cbbFKRZH = new QComboBox(ClientArea());
    cbbFKRZH->setFixedSize(300, 32);
    edtFKRMC = new QLineEdit(ClientArea());
    edtFKRMC->setReadOnly(true);
    edtFKRMC->setFixedSize(300, 32);
    form->addRow(NewPayLabel(QStringLiteral("开户银行名称:"), ClientArea()), cbbKHYHMC);
    form->addRow(NewPayLabel(QStringLiteral("付款人账号:"), ClientArea()), cbbFKRZH);
    form->addRow(NewPayLabel(QStringLiteral("付款人名称:"), ClientArea()), edtFKRMC);
    btnOK = NewKitButton(QStringLiteral("确认"), pnl_Bottom, true, 88);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom, false, 88);
    btnOK->move(520 - 200, 12);
    btnCancel->move(520 - 100, 12);
    connect(cbbKHYHMC, &TIntelligentSearch::CompleteSelect, this, [this](void* data) {
        logic_.SelectBank(static_cast<const char*>(data) ? std::string(static_cast<const char*>(data)) : "");
        ShowAccounts();
    });
    connect(cbbFKRZH, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        logic_.Account = text.toStdString();
        logic_.AccountChanged();
        edtFKRMC->setText(Q(logic_.PayerName));
    });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        logic_.Bank = cbbKHYHMC->Text().toStdString();
        if (logic_.Bank.empty()) logic_.Bank = kPleaseChoose;
        if (logic_.Confirm() == TYHXXSelectLogic::soChosen) done(QDialog::Accepted);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TfrmYHXXSelectView::FormShow() {
    TKitDialog::FormShow();
    logic_.Prepare();
    cbbKHYHMC->ClearItems();
    for (const std::string& name : logic_.BankNames())
        cbbKHYHMC->AddItem(Q(name), const_cast<char*>(name.c_str()));
    cbbKHYHMC->SetText(Q(logic_.Bank));
    ShowAccounts();
}

void TfrmYHXXSelectView::ShowAccounts() {
    QSignalBlocker quiet(cbbFKRZH);
    cbbFKRZH->clear();
    for (const std::string& a : logic_.Accounts()) cbbFKRZH->addItem(Q(a));
    cbbFKRZH->setCurrentText(Q(logic_.Account));
    cbbKHYHMC->SetText(Q(logic_.Bank));
    edtFKRMC->setText(Q(logic_.PayerName));
}

bool ShowYHXXSelectView(ITaxPayG3YHXXItems* banks, IPtr<ITaxPayG3YHXXItem>& bank) {
    TLogScope trace("ShowYHXXSelectView");
    try {
        TfrmYHXXSelectView dialog{IPtr<ITaxPayG3YHXXItems>(banks), PayTaxViews().AppWindow()};
        const bool ok = dialog.ShowModal() == QDialog::Accepted;
        bank = ok ? dialog.Logic().Chosen() : nullptr;
        return ok;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowYHXXSelectView]") + e.what());
        return false;
    }
}

// ---- the issued vouchers ------------------------------------------------------------------

TfrmPayTaxYHDYDYView::TfrmPayTaxYHDYDYView(IPtr<ITaxPayG3YHXXItems>& banks, QWidget* parent)
    : TPayTaxMonthListDialog("TfrmPayTaxYHDYDYView", QStringLiteral("已开具查询"), "TfrmYHDYDYView", "银行端查询缴税凭证序号",
                             parent, QStringLiteral("重新导出")),
      btnPrint(LeadingButton()),
      logic_(banks) {
    connect(btnZF, &QPushButton::clicked, this, [this] {
        try {
            logic_.Cancel(FocusedRow());
            ShowList();
        } catch (const std::exception& e) {
            LogError(std::string("[TfrmYHDYDYView.btnZFClick]") + e.what());
        }
    });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        try {
            logic_.ReExport(FocusedRow());
        } catch (const std::exception& e) {
            LogError(std::string("[TfrmYHDYDYView.btnReExport]") + e.what());
        }
    });
}

void TfrmPayTaxYHDYDYView::ShowList() { ShowMonthList(VSTJKList, logic_); }

void ShowIssuedVouchers(IPtr<ITaxPayG3YHXXItems>& banks, bool& changed) {
    TLogScope trace("ShowIssuedVouchers");
    changed = false;
    try {
        TfrmPayTaxYHDYDYView dialog(banks, PayTaxViews().AppWindow());
        dialog.Logic().ChooseBank = [](ITaxPayG3YHXXItems* list, IPtr<ITaxPayG3YHXXItem>& bank) {
            return ShowYHXXSelectView(list, bank);
        };
        dialog.ShowModal();
        changed = dialog.Logic().Changed();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowIssuedVouchers]") + e.what());
    }
}

namespace {
const bool kRegistered = (PayTaxViews().Register("PayTaxYHDJKPZ", [] { return new Tfrm_PayTaxYHDJKPZView; }), true);
}  // namespace

}  // namespace kv
