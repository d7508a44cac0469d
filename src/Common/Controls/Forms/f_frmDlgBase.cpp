#include "f_frmDlgBase.h"

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include "../Buttons/f_TitleGlyphs.h"
#include "../Drawing/f_KitFont.h"
#include "f_BusinessIntf.h"
#include "f_ModalLoopGuard.h"

namespace kv {
namespace {

constexpr int kTitleHeight = 44, kBottomHeight = 56, kToolsWidth = 100;

TMorvPanel* WhitePanel(QWidget* parent) {
    auto* panel = new TMorvPanel(parent);
    panel->SetColor(clWhite);
    return panel;
}

TPNGImageButtonEx* TitleButton(QWidget* parent, TTitleGlyph glyph, QRect at, bool visible) {
    auto* button = new TPNGImageButtonEx(parent);
    button->SetPngImg(TitleGlyph(glyph, false));
    button->SetPngOver(TitleGlyph(glyph, true));
    button->setGeometry(at);
    button->setVisible(visible);
    return button;
}

}  // namespace

Tfrm_DlgBase::Tfrm_DlgBase(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ime_(this) {
    ApplyFormLook(this, clWhite);
    resize(604, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnl_Titile = WhitePanel(this);
    pnl_Titile->setFixedHeight(kTitleHeight);
    btn_SysTitile = new TPNGImageButtonEx(pnl_Titile);
    btn_SysTitile->setGeometry(5, 15, 16, 16);
    btn_SysTitile->hide();
    lblSysTitle = new QLabel(QStringLiteral("标题"), pnl_Titile);
    lblSysTitle->setFont(KitFont(kDesignFontPixels, true));
    lblSysTitle->move(16, 12);
    lblSysTitle->adjustSize();
    pnlSysTools = new TMorvPanel(pnl_Titile);
    pnlSysTools->SetTransparent(true);
    btn_Restore = TitleButton(pnlSysTools, TTitleGlyph::Restore, QRect(42, 5, 26, 26), false);
    btn_Max = TitleButton(pnlSysTools, TTitleGlyph::Maximize, QRect(42, 5, 26, 26), false);
    btn_Close = TitleButton(pnlSysTools, TTitleGlyph::Close, QRect(74, 12, 17, 17), true);
    btn_Close->setObjectName("btn_Close");
    btn_Close->setCursor(Qt::PointingHandCursor);
    layout->addWidget(pnl_Titile);

    client_ = new QWidget(this);
    layout->addWidget(client_, 1);

    pnl_Bottom = WhitePanel(this);
    pnl_Bottom->setFixedHeight(kBottomHeight);
    layout->addWidget(pnl_Bottom);

    pnl_Titile->installEventFilter(this);
    connect(btn_Close, &TPNGImageButton::Click, this, &Tfrm_DlgBase::btn_CloseClick);
    connect(btn_Max, &TPNGImageButton::Click, this, &Tfrm_DlgBase::pnl_TitileDblClick);
    connect(btn_Restore, &TPNGImageButton::Click, this, &Tfrm_DlgBase::pnl_TitileDblClick);
    LayoutTitleBar();
}

Tfrm_DlgBase::~Tfrm_DlgBase() = default;

void Tfrm_DlgBase::SetTitle(const QString& title) {
    lblSysTitle->setText(title);
    lblSysTitle->adjustSize();
    setWindowTitle(title);
}

void Tfrm_DlgBase::LayoutTitleBar() {
    pnlSysTools->setGeometry(pnl_Titile->width() - kToolsWidth, 0, kToolsWidth, pnl_Titile->height());
}

int Tfrm_DlgBase::ShowModal() {
    return TDialogModuleLogic::RunModal([this] { return RunModalLoop(); });
}

int Tfrm_DlgBase::exec() {
    const TModalLoopMark mark(this);
    return QDialog::exec();
}

// The window system lays a maximised window over the screen's available
// geometry, which leaves the task bar free.
void Tfrm_DlgBase::MaximizeToWorkArea() { setWindowState(windowState() | Qt::WindowMaximized); }

bool Tfrm_DlgBase::UpdateCurrentModule() { return module_.UpdateCurrentModule(this, this); }
bool Tfrm_DlgBase::ExitCurrentModule() { return module_.ExitCurrentModule(); }

void Tfrm_DlgBase::pnl_TitileMouseDown() {
    if (windowState() != Qt::WindowNoState) return;
    // The window manager moves the borderless dialog where it can; else the
    // title bar drags it itself.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    dragging_ = true;
    dragOffset_ = QCursor::pos() - frameGeometry().topLeft();
}

void Tfrm_DlgBase::pnl_TitileDblClick() {
    const TTitleBarState state = ToggleWindowState(windowState() == Qt::WindowNoState);
    if (state.Maximised) MaximizeToWorkArea();
    else setWindowState(Qt::WindowNoState);
    btn_Max->setVisible(state.MaxVisible);
    btn_Restore->setVisible(state.RestoreVisible);
}

// The title bar's picture, when the dialog names one that loads.
void Tfrm_DlgBase::FormCreate() {
    const std::string file = GetTitleBackgroundFile();
    if (file.empty() || !QFileInfo::exists(QString::fromStdString(file))) return;
    QImage picture;
    if (!picture.load(QString::fromStdString(file))) return;
    pnl_Titile->SetBackgroundPicture(picture);
    pnl_Titile->SetBackgroundOptions(TMorvPanel::poStretch);
}

void Tfrm_DlgBase::FormShow() {
    UpdateCurrentModule();
    ime_.ScanControls();
}

void Tfrm_DlgBase::FormClose() { ExitCurrentModule(); }

void Tfrm_DlgBase::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    if (!created_) {
        created_ = true;
        FormCreate();
    }
    FormShow();
}

void Tfrm_DlgBase::done(int result) {
    FormClose();
    QDialog::done(result);
}

bool Tfrm_DlgBase::eventFilter(QObject* watched, QEvent* e) {
    if (watched != pnl_Titile) return QDialog::eventFilter(watched, e);
    switch (e->type()) {
        case QEvent::Resize: LayoutTitleBar(); break;
        case QEvent::MouseButtonPress: pnl_TitileMouseDown(); return true;
        case QEvent::MouseButtonDblClick: pnl_TitileDblClick(); return true;
        case QEvent::MouseMove:
            if (dragging_) move(QCursor::pos() - dragOffset_);
            break;
        case QEvent::MouseButtonRelease: dragging_ = false; break;
        default: break;
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace kv
