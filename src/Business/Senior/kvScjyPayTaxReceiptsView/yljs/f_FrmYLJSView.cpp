#include "f_FrmYLJSView.h"

#include "f_ScjyPayTaxReceiptsViewManager.h"

namespace kv {

TfrmYLJSView::TfrmYLJSView(QWidget* parent)
    : TfrmScjyPayListView(std::make_unique<TYLJSLogic>(), QStringLiteral("立即缴款"), parent) {
    setObjectName("TfrmYLJSView");
    SetModuleCode("frmYLJSView");
    btnPay->setObjectName("btnTaxPay");
    AddTipsPanel({{{"1、银联缴税方式对浏览器及版本有一定的要求，具体可查询银联网站。"},
                   {"请将支持银联缴款的浏览器设置为默认浏览器", true},
                   {"，以免造成跳转到银联缴款浏览器界面失败导致"},
                   {"需等待30分钟才能再次获取到欠税信息并缴款。"}},
                  {{"2、跳转到银联缴款浏览器界面后，"},
                   {"请尽量保证缴款成功", true},
                   {"，否则也会造成需等待30分钟才能再次获取到欠税信息并缴款。"}}});
}

void TfrmYLJSView::PayClick() {
    if (Logic().Pay(TickedRows())) StartLoad();
}

namespace {
const bool kRegistered = (ScjyPayViews().Register("ShowYLJK", [] { return new TfrmYLJSView; }), true);
}  // namespace

}  // namespace kv
