// The base of every embedded view: a borderless widget that the host embeds
// into its view area by message ($8301), that tells the host which view
// module is current when it is activated, resized or asked again ($24D2),
// and that tells the host ($8303) and the view that opened it ($24D2) when
// it closes.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "f_IMEAutoSet.h"
#include "f_ModuleBookkeeping.h"
#include "f_ViewMessages.h"

namespace kv {

class Tfrm_ViewBase : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_ViewBase(QWidget* parent = nullptr);
    ~Tfrm_ViewBase() override;

    const std::string& ModuleCode() const { return module_.ModuleCode; }
    void SetModuleCode(const std::string& code) { module_.ModuleCode = code; }
    const std::string& SubModuleCode() const { return module_.SubModuleCode; }
    // The host widget that holds the view (nil until embedded).
    QWidget* HostWindow() const { return hostWindow_; }
    // The view told ($24D2) when this view closes or goes.
    QWidget* OwnerViewWindow() const { return ownerView_; }
    TIMEAutoSet& IMEAutoSet() { return ime_; }
    // The class name of the form, without namespace.
    std::string ClassName() const;

    // Makes the view the host's current view module; true when it did
    // nothing. Views that override it call the base first and stop on true.
    virtual bool UpdateCurrentModule();
    // Keeps the active child view's code; false. Views with child views
    // override it, calling the base first.
    virtual bool SetCurrentModule(const std::string& code);
    // Tells the host that this view module is left; true when it did nothing.
    virtual bool ExitCurrentModule();
    // Hands this view's module code to the enclosing view of that class
    // (case-insensitive); false when no enclosing view has it.
    bool UpdateParentView(const std::string& className);
    void SetOwnerView(QWidget* view) { ownerView_ = view; }
    // The widget the host knows the view by.
    virtual QWidget* WindowHandle() { return this; }

    // How an enclosing view of another module hears of its active child.
    Q_INVOKABLE bool ChildModuleActivated(const QString& code) { return SetCurrentModule(code.toStdString()); }

protected:
    // The view's messages; true when handled. Views override it for their
    // own and pass the rest on.
    virtual bool ViewMessage(TViewMessageEvent& message);
    // The close handler; the action says what becomes of the view.
    virtual void FormClose(TCloseAction& action);
    virtual void FormActivate();
    virtual void FormResize();
    virtual void FormShow() { ime_.ScanControls(); }
    void Embed(intptr_t sizeRecord, QWidget* host);

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

    TViewModuleLogic module_;

private:
    QPointer<QWidget> hostWindow_;
    QPointer<QWidget> ownerView_;
    TIMEAutoSet ime_;
};

// The base of every module view; it adds nothing.
class Tfrm_CustomedViewer : public Tfrm_ViewBase {
    Q_OBJECT
public:
    explicit Tfrm_CustomedViewer(QWidget* parent = nullptr) : Tfrm_ViewBase(parent) {}
};

}  // namespace kv
