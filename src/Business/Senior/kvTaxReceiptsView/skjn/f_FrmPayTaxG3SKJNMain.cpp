#include "f_FrmPayTaxG3SKJNMain.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_FrmAutoFeedback.h"
#include "f_FrmPayDialog.h"
#include "f_FrmPayTaxChoose.h"
#include "f_FrmPayTaxUpgradeTips.h"
#include "f_PayTaxViewKit.h"
#include "f_ShareDataIntf.h"
#include "f_TaxReceiptsViewManager.h"
#include "f_VarConstIntf.h"
#include "f_VstGridModel.h"

namespace kv {

namespace {
constexpr const char* kMoneyFormat = "#,##0.00;-#,##0.00";
}  // namespace

Tfrm_PayTaxG3SKJNMain::Tfrm_PayTaxG3SKJNMain(QWidget* parent) : Tfrm_CustomedViewer(parent) {
    QVBoxLayout* layout = NewPayViewPage(this, "Tfrm_PayTaxG3SKJNMain");
    SetModuleCode(TPayTaxSKJNLogic::kModuleCode);

    auto* top = new QHBoxLayout;
    lblSDYF = NewPayLabel({}, this, 16, true);
    lblBBInfo = NewPayLabel(QStringLiteral("税款缴纳"), this, 16, true);
    top->addWidget(lblSDYF);
    top->addWidget(lblBBInfo);
    Label5 = NewPayLabel(QStringLiteral("已选应缴税额："), this);
    lblYBTSE = NewPayLabel(QStringLiteral("0.00"), this);
    lblYBTSE->setObjectName("lblYBTSE");
    Label6 = NewPayLabel(QStringLiteral("元"), this);
    for (QLabel* l : {Label5, lblYBTSE, Label6}) {
        l->hide();
        top->addWidget(l);
    }
    top->addStretch(1);
    btnHistory = new QPushButton(QStringLiteral("缴款记录"), this);
    btnHistory->setFlat(true);
    btnHistory->setFont(KitFont(13));
    btnHistory->hide();
    btnTaxPay = NewKitButton(QStringLiteral("立即缴款"), this, true, 100);
    btnTaxPay->setObjectName("btnTaxPay");
    btnFeedBack = NewKitButton(QStringLiteral("更新状态"), this, false, 100);
    btnFeedBack->setObjectName("btnFeedBack");
    btnExport = NewKitButton(QStringLiteral("导出 ▼"), this, false, 88);
    btnExport->setObjectName("btnExport");
    btnExport->hide();
    for (QWidget* w : {static_cast<QWidget*>(btnHistory), static_cast<QWidget*>(btnTaxPay),
                       static_cast<QWidget*>(btnFeedBack), static_cast<QWidget*>(btnExport)})
        top->addWidget(w);
    layout->addLayout(top);

    // The month range of the query: folded away as designed.
    pnlSearch = new QWidget(this);
    auto* search = new QHBoxLayout(pnlSearch);
    search->setContentsMargins(0, 0, 0, 0);
    search->addWidget(NewPayLabel(QStringLiteral("所得月份："), pnlSearch));
    cbxSdyfQ = new QComboBox(pnlSearch);
    cbxSdyfZ = new QComboBox(pnlSearch);
    search->addWidget(cbxSdyfQ);
    search->addWidget(NewPayLabel(QStringLiteral("至"), pnlSearch));
    search->addWidget(cbxSdyfZ);
    btnSearch = NewKitButton(QStringLiteral("查 询"), pnlSearch, true, 72);
    search->addWidget(btnSearch);
    auto* hint = NewPayLabel(QStringLiteral("您可切换所得月份进行跨月缴款"), pnlSearch, 12);
    hint->hide();
    search->addWidget(hint);
    search->addStretch(1);
    pnlSearch->setFixedHeight(0);
    pnlSearch->hide();
    layout->addWidget(pnlSearch);

    pnlVST = new QWidget(this);
    layout->addWidget(pnlVST, 1);
    grid_ = NewListGrid(pnlVST, {.Footer = true},
                       {{"", "", 25},
                        {"申报种类", "BBLB", 200},
                        {"申报类型", "SBLX", 150},
                        {"欠税金额", "YBTSE", 150, vaRight, smSum, kMoneyFormat},
                        {"滞纳金", "ZNJ", 150, vaRight, smSum, kMoneyFormat},
                        {"缴款期限", "JKQX", 120},
                        {"缴款状态", "JKZT", 150}});
    grid_->Events().OnGetText = [this](TVSTItem, TVSTItem row, int, int column, std::string& text) {
        IPtr<ITaxPayG3PCItem> batch = Supports<ITaxPayG3PCItem>(row);
        text = logic_.CellText(batch.get(), column);
    };
    grid_->Events().OnChecked = [this](const QModelIndex& index) { RowChecked(index); };
    grid_->Events().OnFooterValue = [this](TVSTFooterColumn* footer, TVariant& value, bool& handled) {
        const int column = grid_->Columns().IndexOf(footer->Column);
        if (column != 3 && column != 4) return;
        value.VType = TVariant::Type::Curr;
        value.C = logic_.FooterSum(column);
        handled = true;
    };

    pmExport = new QMenu(this);
    mnimiExportCurPage = pmExport->addAction(QStringLiteral("导出所选"));
    mnimiExportAll = pmExport->addAction(QStringLiteral("导出全部"));

    logic_.OnClose = [this] { QTimer::singleShot(0, this, [this] { close(); }); };
    logic_.OnBatchesChanged = [this] { ShowBatches(); };
    logic_.ChooseAgreement = [](IPtr<ITaxPayG3XYItems> a, IPtr<ITaxPayG3PCItems> b) {
        return ChoosePayTaxXY(std::move(a), std::move(b));
    };
    logic_.WaitForResult = [] { ShowAutoFeedback(); };
    logic_.RecheckLater = [this](int seconds) {
        QTimer::singleShot(std::chrono::seconds(seconds), this, [this] { logic_.Recheck(); });
    };

    connect(btnTaxPay, &QPushButton::clicked, this, [this] { Guarded("btnTaxPayClick", [this] { logic_.Pay(Ticked()); }); });
    connect(btnFeedBack, &QPushButton::clicked, this, [this] { Guarded("btnFeedBackClick", [this] { TakeMonths(), logic_.FeedBack(); }); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { Guarded("btnSearchClick", [this] { TakeMonths(), logic_.Search(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { pmExport->popup(btnExport->mapToGlobal(btnExport->rect().bottomLeft())); });
    connect(mnimiExportAll, &QAction::triggered, this, [this] { Guarded("mnimiExportAllClick", [this] { logic_.Export(true, {}); }); });
    connect(mnimiExportCurPage, &QAction::triggered, this,
            [this] { Guarded("mnimiExportCurPageClick", [this] { logic_.Export(false, Ticked()); }); });

    tmrInit.setSingleShot(true);
    tmrInit.setInterval(300);
    connect(&tmrInit, &QTimer::timeout, this, &Tfrm_PayTaxG3SKJNMain::tmrInitTimer);
    tmrInit.start();
}

Tfrm_PayTaxG3SKJNMain::~Tfrm_PayTaxG3SKJNMain() = default;

void Tfrm_PayTaxG3SKJNMain::FireInit() {
    if (!tmrInit.isActive()) return;
    tmrInit.stop();
    tmrInitTimer();
}

void Tfrm_PayTaxG3SKJNMain::OpenDialogForPicture(const QString& which) {
    if (which == "wait") ShowAutoFeedback();
    else if (which == "pay") ShowPayDialog("请在打开的银联支付页面完成缴款", "缴款完成前请不要关闭本窗口。");
    else if (which == "upgrade") ShowPayTaxUpgradeTips();
    else if (which == "change") ShowPayTaxModelChangeTips();
}

void Tfrm_PayTaxG3SKJNMain::Guarded(const char* name, const std::function<void()>& command) {
    try {
        command();
        btnHistory->setVisible(logic_.HistoryVisible());
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_PayTaxG3SKJNMain.") + name + "]" + e.what());
    }
}

void Tfrm_PayTaxG3SKJNMain::tmrInitTimer() {
    tmrInit.stop();
    Guarded("tmrInitTimer", [this] {
        lblSDYF->setText(Q(logic_.MonthLabel()));
        for (QComboBox* box : {cbxSdyfQ, cbxSdyfZ}) {
            box->clear();
            for (const std::string& m : logic_.MonthItems()) box->addItem(Q(m));
            box->setCurrentIndex(1);
        }
        QCoreApplication::processEvents();
        TakeMonths();
        logic_.InitData();
    });
}

void Tfrm_PayTaxG3SKJNMain::TakeMonths() {
    logic_.FromMonth = cbxSdyfQ->currentText().toStdString();
    logic_.ToMonth = cbxSdyfZ->currentText().toStdString();
}

void Tfrm_PayTaxG3SKJNMain::ShowBatches() {
    std::vector<IBusinessObject*> rows;
    for (int i = 0; i < logic_.BatchCount(); ++i) rows.push_back(logic_.Batch(i).get());
    ShowRows(*grid_, rows);
    if (!rows.empty()) {
        SetRowTicked(*grid_, 0, true);
        grid_->vstMain()->setCurrentIndex(grid_->Model()->index(0, 0));
    }
    UpdateTickedTotal();
}

std::vector<ITaxPayG3PCItem*> Tfrm_PayTaxG3SKJNMain::Ticked() {
    std::vector<ITaxPayG3PCItem*> ticked;
    for (TVSTItem row : grid_->GetCheckedItems())
        if (IPtr<ITaxPayG3PCItem> b = Supports<ITaxPayG3PCItem>(row)) ticked.push_back(b.get());
    return ticked;
}

// The selection follows the ticks; the ticked total with them.
void Tfrm_PayTaxG3SKJNMain::RowChecked(const QModelIndex& index) {
    const bool on = RowTicked(*grid_, index.row());
    grid_->vstMain()->selectionModel()->select(
        index, (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    UpdateTickedTotal();
}

void Tfrm_PayTaxG3SKJNMain::UpdateTickedTotal() { lblYBTSE->setText(Q(logic_.TickedTotal(Ticked()))); }

bool Tfrm_PayTaxG3SKJNMain::UpdateCurrentModule() {
    TLogScope trace("Tfrm_PayTaxG3SKJNMain.UpdateCurrentModule");
    if (Tfrm_CustomedViewer::UpdateCurrentModule()) return true;
    IPtr<IShareDataInf> share = GetGlobalWorkState();
    if (!share) return false;
    IPtr<IShareCurrentModule> module = share->GetCurrentModule();
    module->SetCaption("税款缴纳");
    const auto place = [&](const char* key, QWidget* w, const QString& caption) {
        const QRect r = w->geometry();
        module->AddModuleControl(key, w, 0, caption.toStdString(), r.left(), r.top(), r.width(), r.height());
    };
    place("LJJK", btnTaxPay, btnTaxPay->text());
    place("JKFK", btnFeedBack, btnFeedBack->text());
    place("SJDC", btnExport, btnExport->text());
    module->SetControlText("lblYBTSE", lblYBTSE->text().toStdString());
    if (!share->CommitModule()) LogError("Tfrm_PayTaxG3SKJNMain.UpdateCurrentModule 失败");
    return false;
}

namespace {
const bool kRegistered = (PayTaxViews().Register("PayTaxG3SKJN", [] { return new Tfrm_PayTaxG3SKJNMain; }), true);
}  // namespace

}  // namespace kv
