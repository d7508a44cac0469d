#include "f_CustomForm.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "f_AppMainFuncs.h"
#include "f_BusinessIntf.h"
#include "f_KitFont.h"

namespace kv::appmain {

void EmbedPage(const char* entry, QWidget* parent, const std::function<QWidget*(QWidget*)>& make) {
    KV_TRACE(entry);
    try {
        if (!parent) throw Exception("没有嵌入页面的宿主控件。");
        QWidget* page = make(parent);
        auto* layout = qobject_cast<QVBoxLayout*>(parent->layout());
        if (!parent->layout()) {
            layout = new QVBoxLayout(parent);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        if (layout) layout->addWidget(page);
        else page->setGeometry(parent->rect());
        page->show();
    } catch (const std::exception& e) {
        LogError(std::string("[") + entry + "]" + e.what());
    }
}

bool SendHelpKey(QKeyEvent* e) {
    if (e->key() != Qt::Key_F1) return false;
    SendMainFrameMessageEx(kMsgHelp, 112, 0);
    return true;
}

Tfrm_Custom::Tfrm_Custom(QWidget* parent) : Tfrm_CustomedViewer(parent), context_(TakeHostContext()) {
    funcCode_ = context_.FuncCode;
    setFont(KitFont(16));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Shape1 = new QWidget(this);
    Shape1->setFixedHeight(1);
    Shape1->hide();
    layout->addWidget(Shape1);
    ModuleToolbar = new QToolBar(this);
    ModuleToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ModuleToolbar->setIconSize(QSize(24, 24));
    layout->addWidget(ModuleToolbar);
    ApplySkin();
}

Tfrm_Custom::~Tfrm_Custom() {
    try {
        if (hostRecord_) hostRecord_->Form = nullptr;
        SendMainFrameCopyData(kCopyDataFormClosed, funcCode_ + "|" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_Custom.FormDestroy", e);
    }
}

void Tfrm_Custom::UseTextToolbar() {
    ModuleToolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ModuleToolbar->setFont(KitFont(14));
    ModuleToolbar->setMovable(false);
    // Without pictures a tool button is a bare word; it gets the kit's
    // framed button look instead. The bar's own colour stays the skin's
    // (its palette), and the window buttons at its right end keep theirs.
    const auto rgb = [](TColor c) { return ToQColor(c).name(); };
    ModuleToolbar->setStyleSheet(
        QString("QToolBar{border:none;border-bottom:1px solid %1;padding:6px 16px;spacing:10px}"
                "QToolBar > QToolButton{color:%2;background:white;border:1px solid %1;border-radius:3px;"
                "padding:5px 20px;min-width:36px}"
                "QToolBar > QToolButton:hover{color:%3;border-color:%3}"
                "QToolBar > QToolButton:pressed{color:white;background:%3;border-color:%3}"
                "QToolBar > QToolButton:disabled{color:%4;background:%5;border-color:%1}")
            .arg(rgb(kKitBorderGrey), rgb(kKitTextGrey), rgb(kKitBlue), rgb(0x999999), rgb(0xF0F2F5)));
}

void Tfrm_Custom::ApplySkin() {
    ApplyFormLook(this, clWhite);
    kestrune::SetSkinSchemeCtrls(this);
}

bool Tfrm_Custom::ViewMessage(TViewMessageEvent& m) {
    switch (m.Msg) {
        case kMsgCloseForm: close(); return true;
        case kMsgApplySkin: ApplySkin(); return true;
        case kMsgActivate: ActivateHook(); return true;
        case kMsgHostRecord: hostRecord_ = reinterpret_cast<THostFormRecord*>(m.LParam); return true;
        default: return Tfrm_CustomedViewer::ViewMessage(m);
    }
}

void Tfrm_Custom::FormClose(TCloseAction& action) {
    Tfrm_CustomedViewer::FormClose(action);
    action = caFree;
}

void Tfrm_Custom::FormActivate() {
    Tfrm_CustomedViewer::FormActivate();
    SendMainFrameMessageEx(kMsgNcActivate, 1, 0);
}

void Tfrm_Custom::keyPressEvent(QKeyEvent* e) {
    if (!SendHelpKey(e)) Tfrm_CustomedViewer::keyPressEvent(e);
}

}  // namespace kv::appmain
