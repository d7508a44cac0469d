#include "f_frmViewBase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>

#include "../Drawing/f_KitFont.h"
#include "f_ModalLoopGuard.h"

namespace kv {
namespace {

std::string ShortClassName(const QMetaObject* meta) {
    const QByteArray name(meta->className());
    const int at = name.lastIndexOf("::");
    return (at < 0 ? name : name.mid(at + 2)).toStdString();
}

}  // namespace

Tfrm_ViewBase::Tfrm_ViewBase(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), module_([this] { return ClassName(); }), ime_(this) {
    ApplyFormLook(this, clBtnFace);
    // A view is active when the focus moves into it from outside.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now && isAncestorOf(now) && !(old && isAncestorOf(old))) FormActivate();
    });
}

// A view that goes leaves the module and tells the view that opened it.
Tfrm_ViewBase::~Tfrm_ViewBase() {
    module_.ExitCurrentModule();
    if (ownerView_) PostViewMessage(ownerView_, kMsgViewRefresh);
}

std::string Tfrm_ViewBase::ClassName() const { return ShortClassName(metaObject()); }

bool Tfrm_ViewBase::UpdateCurrentModule() { return module_.UpdateCurrentModule(WindowHandle(), this); }
bool Tfrm_ViewBase::SetCurrentModule(const std::string& code) { return module_.SetCurrentModule(code); }
bool Tfrm_ViewBase::ExitCurrentModule() { return module_.ExitCurrentModule(); }

bool Tfrm_ViewBase::UpdateParentView(const std::string& className) {
    const QString wanted = QString::fromStdString(className);
    for (QWidget* a = parentWidget(); a; a = a->parentWidget()) {
        if (!a->inherits("kv::Tfrm_ViewBase")) continue;
        if (QString::fromStdString(ShortClassName(a->metaObject())).compare(wanted, Qt::CaseInsensitive) != 0) continue;
        bool ignored = false;
        QMetaObject::invokeMethod(a, "ChildModuleActivated", Qt::DirectConnection, Q_RETURN_ARG(bool, ignored),
                                  Q_ARG(QString, QString::fromStdString(ModuleCode())));
        return true;
    }
    return false;
}

bool Tfrm_ViewBase::ViewMessage(TViewMessageEvent& message) {
    switch (message.Msg) {
        case kMsgViewRefresh: UpdateCurrentModule(); return true;
        case kMsgEmbedView: Embed(message.WParam, WidgetOf(message.LParam)); return true;
        default: return false;
    }
}

// Into the host widget, sized to the record when there is one, then to the
// host; the host hears when the view's window changed on the way.
void Tfrm_ViewBase::Embed(intptr_t sizeRecord, QWidget* host) {
    hostWindow_ = IsViewWindow(host) ? host : nullptr;
    QWidget* before = WindowHandle();
    if (hostWindow_) setParent(hostWindow_, windowFlags() & ~Qt::Window);
    if (sizeRecord) {
        const auto* size = reinterpret_cast<const TViewSize*>(sizeRecord);
        setGeometry(0, 0, size->Width, size->Height);
    }
    show();
    if (!hostWindow_) return;
    // The host's area is a child widget, whose outer size is its size; a
    // top-level host would add its frame, which the view cannot fill.
    setGeometry(0, 0, hostWindow_->width(), hostWindow_->height());
    if (WindowHandle() != before) PostViewMessage(hostWindow_, kMsgViewWindowChanged, 0, HandleOf(WindowHandle()));
}

void Tfrm_ViewBase::FormClose(TCloseAction& action) {
    if (hostWindow_ && IsViewWindow(hostWindow_)) SendViewMessage(hostWindow_, kMsgViewClosing, action, 0);
    module_.TraceTagged(" FormClose In");
    ExitCurrentModule();
    if (ownerView_) PostViewMessage(ownerView_, kMsgViewRefresh);
    module_.TraceTagged(" FormClose Out");
}

void Tfrm_ViewBase::FormActivate() {
    module_.TraceTagged(" FormActivate in");
    UpdateCurrentModule();
    module_.TraceTagged("  FormActivate Out");
}

void Tfrm_ViewBase::FormResize() {
    module_.TraceTagged("  FormResize in");
    UpdateCurrentModule();
    module_.TraceTagged("  FormResize Out");
}

bool Tfrm_ViewBase::event(QEvent* e) {
    // Closed from inside a modal loop of one of its dialogs: go after the loop.
    if (e->type() == QEvent::DeferredDelete && PostponeFreeForModalLoop(this)) return true;
    if (TViewMessageEvent* m = TViewMessageEvent::Of(e)) {
        if (ViewMessage(*m)) return true;
    } else if (e->type() == QEvent::WindowActivate && isWindow()) {
        FormActivate();
    }
    return QWidget::event(e);
}

void Tfrm_ViewBase::closeEvent(QCloseEvent* e) {
    TCloseAction action = caHide;
    FormClose(action);
    switch (action) {
        case caNone: e->ignore(); break;
        case caHide: e->accept(); break;
        case caFree:
            e->accept();
            deleteLater();
            break;
        case caMinimize:
            e->ignore();
            showMinimized();
            break;
    }
}

void Tfrm_ViewBase::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FormResize();
}

void Tfrm_ViewBase::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!e->spontaneous()) FormShow();
}

}  // namespace kv
