// The base of the kit's own dialogs: a Tfrm_CustomedDlg whose modal loop
// can be run by someone other than the user. Tests and the screenshots set
// a runner that acts on the shown dialog and closes it; without one the
// dialog runs its event loop.
#pragma once

#include <QString>
#include <functional>

#include "f_frmCustomedDlg.h"

class QPushButton;

namespace kv {

using TKitModalRunner = std::function<int(QDialog&)>;
// The runner of every kit dialog from now on; empty: the user's loop.
void SetKitModalRunner(TKitModalRunner runner);

// A dialog button of the kit: 32 pixels high, blue when primary, else white.
QPushButton* NewKitButton(const QString& caption, QWidget* parent, bool primary = false, int width = 88);
// The style sheet of the kit's push buttons: blue when primary, else white,
// corners of that radius; a refused one is grey whatever its colours.
QString KitButtonStyle(bool primary, int radius = 3);

class TKitDialog : public Tfrm_CustomedDlg {
    Q_OBJECT
public:
    using Tfrm_CustomedDlg::Tfrm_CustomedDlg;

protected:
    int RunModalLoop() override;
};

}  // namespace kv
