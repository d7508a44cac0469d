// The base of nearly every dialog: the base dialog 798 pixels wide, centred
// on the screen, its title bar and bottom bar edged with a thin line, and a
// drop shadow that follows it.
#pragma once

#include <memory>

#include "f_ShadowFrame.h"
#include "f_frmDlgBase.h"

namespace kv {

class Tfrm_CustomedDlg : public Tfrm_DlgBase {
    Q_OBJECT
public:
    explicit Tfrm_CustomedDlg(QWidget* parent = nullptr);
    ~Tfrm_CustomedDlg() override;

    int ShowModal() override;
    // Passes an owner window to the shadow and the dialog.
    void SetOwnerWindow(QWidget* owner) { shadow_->SetOwnerWindow(owner); }
    TFormShadow& Shadow() { return *shadow_; }
    bool ShownModal() const { return shownModal_; }

protected:
    void FormShow() override;
    void LayoutTitleBar() override;

private:
    std::unique_ptr<TFormShadow> shadow_;
    bool shownModal_ = false, centred_ = false;
};

}  // namespace kv
