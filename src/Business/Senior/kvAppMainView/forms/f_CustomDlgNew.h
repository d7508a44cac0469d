// The base of the shell's borderless dialogs (login, registration, company,
// department and tips dialogs): the kit's dialog with its shadow, the
// loader's context taken at creation, the host's skin again on $517, F1 to
// the main frame, and the modal show run on the user interface's thread
// whatever thread asks for it.
#pragma once

#include "f_ShellFormContext.h"
#include "f_frmCustomedDlg.h"

namespace kv::appmain {

class Tfrm_CustomDlgNew : public Tfrm_CustomedDlg {
    Q_OBJECT
public:
    explicit Tfrm_CustomDlgNew(QWidget* parent = nullptr);

    const THostContext& Context() const { return context_; }
    bool MaxVisibleAtCreation() const { return maxVisible_; }
    int ShowModal() override;
    // Brings the window to the front; true when it is the active window now.
    static bool ForceForegroundWindow(QWidget* window);

    TPNGImageButtonEx* sbtn_restore;
    TPNGImageButtonEx* sbtn_Max;
    TPNGImageButtonEx* sbtn_Close;
    QWidget* pnl_client;
    TMorvPanel* pnl_bottom;

protected:
    bool event(QEvent* e) override;
    // A double click on the title bar maximises only while a maximise or
    // restore button is visible.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    THostContext context_;
    bool maxVisible_ = false;
};

}  // namespace kv::appmain
