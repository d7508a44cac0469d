#include "f_FrmYHDCXJSView.h"

#include "f_ScjyPayTaxReceiptsViewManager.h"

namespace kv {

TfrmYHDCXJSView::TfrmYHDCXJSView(QWidget* parent)
    : TfrmScjyPayListView(std::make_unique<TYHDCXJSLogic>(), QStringLiteral("打印"), parent) {
    setObjectName("TfrmYHDCXJSView");
    SetModuleCode("frmYHDCXJSView");
    btnPay->setObjectName("btnDYJSPZ");
    btnPay->setFixedWidth(65);
    AddTipsPanel({{{"1、打印银行端缴税凭证后，请及时前往银行缴款，"}, {"逾期将需要作废重打并可能产生滞纳金；"}},
                  {{"2、重新打印后，"}, {"请以最新打印的凭证为准", true}, {"完成税款缴纳。"}}});
}

void TfrmYHDCXJSView::PayClick() {
    if (Logic().Print(TickedRows())) StartLoad();
}

namespace {
const bool kRegistered = (ScjyPayViews().Register("ShowYHDJK", [] { return new TfrmYHDCXJSView; }), true);
}  // namespace

}  // namespace kv
