#include "f_CustomDlgNew.h"

#include <QKeyEvent>

#include "f_CustomForm.h"
#include "f_ViewMessages.h"

namespace kv::appmain {

Tfrm_CustomDlgNew::Tfrm_CustomDlgNew(QWidget* parent) : Tfrm_CustomedDlg(parent), context_(TakeHostContext()) {
    sbtn_restore = btn_Restore;
    sbtn_Max = btn_Max;
    sbtn_Close = btn_Close;
    pnl_client = ClientArea();
    pnl_bottom = pnl_Bottom;
    pnl_bottom->setFixedHeight(50);
    kestrune::SetSkinSchemeCtrls(this);
    maxVisible_ = !sbtn_Max->isHidden();
}

int Tfrm_CustomDlgNew::ShowModal() {
    return int(OnMainThread([this]() -> intptr_t { return Tfrm_CustomedDlg::ShowModal(); }));
}

bool Tfrm_CustomDlgNew::ForceForegroundWindow(QWidget* window) {
    if (!window) return false;
    if (window->isMinimized()) window->showNormal();
    if (window->isActiveWindow()) return true;
    window->raise();
    window->activateWindow();
    return window->isActiveWindow();
}

bool Tfrm_CustomDlgNew::event(QEvent* e) {
    if (TViewMessageEvent* m = TViewMessageEvent::Of(e); m && m->Msg == kMsgApplySkin) {
        kestrune::SetSkinSchemeCtrls(this);
        return true;
    }
    return Tfrm_CustomedDlg::event(e);
}

bool Tfrm_CustomDlgNew::eventFilter(QObject* watched, QEvent* e) {
    if (watched == pnl_Titile && e->type() == QEvent::MouseButtonDblClick && sbtn_Max->isHidden() &&
        sbtn_restore->isHidden())
        return true;
    return Tfrm_CustomedDlg::eventFilter(watched, e);
}

void Tfrm_CustomDlgNew::keyPressEvent(QKeyEvent* e) {
    if (!SendHelpKey(e)) Tfrm_CustomedDlg::keyPressEvent(e);
}

}  // namespace kv::appmain
