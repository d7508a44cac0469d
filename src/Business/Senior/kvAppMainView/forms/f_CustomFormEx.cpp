#include "f_CustomFormEx.h"

#include <QEvent>
#include <QHBoxLayout>

#include "f_AppMainFuncs.h"
#include "f_TitleGlyphs.h"

namespace kv::appmain {
namespace {

QToolButton* FlatButton(QWidget* parent, TTitleGlyph glyph, const char* hint) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(QIcon(QPixmap::fromImage(TitleGlyph(glyph, false))));
    button->setToolTip(QString::fromUtf8(hint));
    button->setFixedSize(28, 28);
    return button;
}

}  // namespace

Tfrm_CustomEx::Tfrm_CustomEx(QWidget* parent) : Tfrm_Custom(parent) {
    pnlToolResize = new QWidget(ModuleToolbar);
    auto* row = new QHBoxLayout(pnlToolResize);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    spToolPageForm = FlatButton(pnlToolResize, TTitleGlyph::Restore, "恢复窗口");
    spToolPageMax = FlatButton(pnlToolResize, TTitleGlyph::Maximize, "最大化窗口");
    spToolPageClose = FlatButton(pnlToolResize, TTitleGlyph::Close, "关闭窗口");
    spToolPageForm->hide();
    for (QToolButton* b : {spToolPageForm, spToolPageMax, spToolPageClose}) row->addWidget(b);
    pnlToolResize->adjustSize();
    // The tool bar takes its width from the layout after the form's own
    // resize, so the buttons follow the bar's resizes.
    ModuleToolbar->installEventFilter(this);
    connect(spToolPageMax, &QToolButton::clicked, this, &Tfrm_CustomEx::spToolPageMaxClick);
    connect(spToolPageForm, &QToolButton::clicked, this, &Tfrm_CustomEx::spToolPageFormClick);
    connect(spToolPageClose, &QToolButton::clicked, this, &Tfrm_CustomEx::spToolPageCloseClick);
    ApplySkin();
}

void Tfrm_CustomEx::ApplySkin() {
    Tfrm_Custom::ApplySkin();
    // Built after the base's skin: the first call comes before the panel exists.
    if (pnlToolResize) pnlToolResize->setPalette(ModuleToolbar->palette());
}

void Tfrm_CustomEx::SetState(TWindowState state) {
    state_ = state;
    spToolPageMax->setVisible(state == wsNormal);
    spToolPageForm->setVisible(state == wsMaximized);
    pnlToolResize->adjustSize();
    FormResize();
}

void Tfrm_CustomEx::spToolPageMaxClick() {
    SendMainFrameCopyData(kCopyDataWindowState, "max");
    SetState(wsMaximized);
}

void Tfrm_CustomEx::spToolPageFormClick() {
    SendMainFrameCopyData(kCopyDataWindowState, "reset");
    SetState(wsNormal);
}

void Tfrm_CustomEx::spToolPageCloseClick() {
    if (state_ == wsMaximized) SendMainFrameCopyData(kCopyDataWindowState, "reset");
    close();
}

void Tfrm_CustomEx::FormResize() {
    Tfrm_Custom::FormResize();
    PlaceToolResize();
}

bool Tfrm_CustomEx::eventFilter(QObject* watched, QEvent* e) {
    if (watched == ModuleToolbar && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) PlaceToolResize();
    return Tfrm_Custom::eventFilter(watched, e);
}

void Tfrm_CustomEx::PlaceToolResize() {
    if (!pnlToolResize) return;
    pnlToolResize->move(ModuleToolbar->width() - pnlToolResize->width(), (ModuleToolbar->height() - pnlToolResize->height()) / 2);
    pnlToolResize->raise();
}

}  // namespace kv::appmain
