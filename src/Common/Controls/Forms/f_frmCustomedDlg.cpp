#include "f_frmCustomedDlg.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

namespace kv {
namespace {

constexpr TColor kTitleEdge = kKitBorderGrey;
constexpr TColor kBottomEdge = 0xD8D3D1;
constexpr int kToolsLeft = 696, kToolsHeight = 42;

void EdgeLine(TMorvPanel* panel, TSide side, TColor color) {
    panel->SetBorderOuter(fsFlat);
    panel->SetBorderSides(side);
    panel->SetFlatColor(color);
    panel->SetFlatColorAdjustment(0);
}

// The host's main window, when one is showing.
QWidget* MainForm() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QMainWindow") && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

Tfrm_CustomedDlg::Tfrm_CustomedDlg(QWidget* parent) : Tfrm_DlgBase(parent), shadow_(std::make_unique<TFormShadow>()) {
    resize(798, height());
    EdgeLine(pnl_Titile, sdBottom, kTitleEdge);
    EdgeLine(pnl_Bottom, sdTop, kBottomEdge);
    btn_SysTitile->move(btn_SysTitile->x(), 13);
    shadow_->SetForm(this);
    LayoutTitleBar();
}

Tfrm_CustomedDlg::~Tfrm_CustomedDlg() { shadow_->SetForm(nullptr); }

int Tfrm_CustomedDlg::ShowModal() {
    shownModal_ = true;
    return Tfrm_DlgBase::ShowModal();
}

void Tfrm_CustomedDlg::FormShow() {
    if (!centred_ && isWindow() && screen()) {
        centred_ = true;
        move(screen()->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    Tfrm_DlgBase::FormShow();
    shadow_->SetShadowVisible(true);
    if (shownModal_)
        if (QWidget* main = MainForm()) SetOwnerWindow(main);
}

// The tool area keeps its place at the design width and follows the right
// edge of a wider or narrower dialog.
void Tfrm_CustomedDlg::LayoutTitleBar() {
    const int left = pnl_Titile->width() - (798 - kToolsLeft);
    pnlSysTools->setGeometry(left, 0, 798 - kToolsLeft, kToolsHeight);
}

}  // namespace kv
