#include "f_FrmSMJSView.h"

#include "f_ScjyPayTaxReceiptsViewManager.h"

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

namespace {
const bool kRegistered = (ScjyPayViews().Register("ShowSMJK", [] { return new TfrmSMJSView; }), true);
}  // namespace

}  // namespace kv
