#include "f_FrmSMJSView.h"

#include "f_ScjyPayTaxReceiptsViewManager.h"
#include "f_ScjyPayViewServices.h"

namespace kv {

TfrmSMJSView::TfrmSMJSView(QWidget* parent)
    : TfrmScjyPayListView(std::make_unique<TSMJSLogic>(), QStringLiteral("生成二维码"), parent) {
    setObjectName("TfrmSMJSView");
    SetModuleCode("frmSMJSView");
    btnPay->setObjectName("btnSCEWM");
}

void TfrmSMJSView::PayClick() {
    if (Logic().GenerateQRCode(TickedRows())) StartLoad();
}

void TfrmSMJSView::OpenCardForPicture() {
    Guarded("OpenCardForPicture", [this] {
        if (Logic().Count() == 0) return;
        IPtr<ISCJYTaxPayItems> first = Logic().Selected({0});
        first->GetItems(0)->SetJKLX(4);
        TScjyPayViewServices& services = ScjyPayViewServices();
        if (services.PayManager()->QRCodeVoucherOpening(first.get(), services.Progress().get()) == 0)
            Logic().ShowQRCodePreView(first.get());
    });
}

namespace {
const bool kRegistered = (ScjyPayViews().Register("ShowSMJK", [] { return new TfrmSMJSView; }), true);
}  // namespace

}  // namespace kv
