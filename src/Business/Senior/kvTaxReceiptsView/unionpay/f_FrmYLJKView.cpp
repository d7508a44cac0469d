#include "f_FrmYLJKView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_KitDialog.h"
#include "f_PayTaxViewKit.h"
#include "f_TaxReceiptsViewManager.h"
#include "f_VstGridModel.h"

namespace kv {

TfrmYLJKView::TfrmYLJKView(QWidget* parent) : Tfrm_CustomedViewer(parent) {
    QVBoxLayout* layout = NewPayViewPage(this, "TfrmYLJKView");
    SetModuleCode("frmYLJK");
    QHBoxLayout* top = NewPayTitleRow(this, lblSDYF);
    btnTaxPay = NewKitButton(QStringLiteral("立即缴款"), this, true, 100);
    btnTaxPay->setObjectName("btnTaxPay");
    btnFeedBack = NewKitButton(QStringLiteral("更新状态"), this, false, 100);
    btnFeedBack->setObjectName("btnFeedBack");
    btnFeedBack->setEnabled(false);
    top->addWidget(btnTaxPay);
    top->addWidget(btnFeedBack);
    layout->addLayout(top);
    pnlVST = new QWidget(this);
    layout->addWidget(pnlVST, 1);
    grid_ = NewListGrid(pnlVST, {},
                       {{"", "", 30},
                        {"报表类型", "BBLB", 150},
                        {"申报类型", "SBLX", 85},
                        {"欠税金额", "YBTYE", 140, vaRight},
                        {"滞纳金", "ZNJ", 140, vaRight},
                        {"缴款期限", "JKQX", 140},
                        {"缴款状态", "JKZT", 150}});
    grid_->Options().SetShowSelectAll(true);
    grid_->Events().OnGetText = [](TVSTItem, TVSTItem row, int, int column, std::string& text) {
        if (IPtr<ITaxPayYLJkxxItem> r = Supports<ITaxPayYLJkxxItem>(row)) text = TYLJKLogic::CellText(*r, column);
    };
    connect(btnTaxPay, &QPushButton::clicked, this, [this] {
        Guarded("btnTaxPayClick", [this] {
            if (logic_.Pay(Ticked())) tmrLoadData.start();
        });
    });
    connect(btnFeedBack, &QPushButton::clicked, this, [this] {
        Guarded("btnFeedBackClick", [this] {
            if (logic_.FeedBack(Ticked())) tmrLoadData.start();
        });
    });
    lblSDYF->setText(Q(logic_.MonthLabel()));
    tmrLoadData.setSingleShot(true);
    tmrLoadData.setInterval(10);
    connect(&tmrLoadData, &QTimer::timeout, this, &TfrmYLJKView::tmrLoadDataTimer);
    tmrLoadData.start();
}

TfrmYLJKView::~TfrmYLJKView() = default;

void TfrmYLJKView::FireInit() {
    if (!tmrLoadData.isActive()) return;
    tmrLoadData.stop();
    tmrLoadDataTimer();
}

void TfrmYLJKView::Guarded(const char* name, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmYLJKView.") + name + "]" + e.what());
    }
}

void TfrmYLJKView::tmrLoadDataTimer() {
    tmrLoadData.stop();
    Guarded("tmrLoadDataTimer", [this] {
        logic_.Load();
        ShowGrid();
    });
}

void TfrmYLJKView::ShowGrid() {
    std::vector<IBusinessObject*> rows;
    for (int i = 0; i < logic_.Count(); ++i) rows.push_back(logic_.Record(i).get());
    ShowRows(*grid_, rows);
    btnFeedBack->setEnabled(logic_.CanFeedBack());
}

std::vector<ITaxPayYLJkxxItem*> TfrmYLJKView::Ticked() {
    std::vector<ITaxPayYLJkxxItem*> ticked;
    for (TVSTItem row : grid_->GetCheckedItems())
        if (IPtr<ITaxPayYLJkxxItem> r = Supports<ITaxPayYLJkxxItem>(row)) ticked.push_back(r.get());
    return ticked;
}

namespace {
const bool kRegistered = (PayTaxViews().Register("ShowYLJKView", [] { return new TfrmYLJKView; }), true);
}  // namespace

}  // namespace kv
