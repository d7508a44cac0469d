// The base of the shell's embedded views (the home page, the settings
// pages): the loader's context taken at creation, the host's skin, the
// host's messages ($500 close, $517 skin, $536 activate, $537 the host's
// record), F1 to the main frame as $510, and $516 to the main frame when it
// goes. A closed form is freed.
#pragma once

#include <QToolBar>
#include <functional>

#include "f_ShellFormContext.h"
#include "f_frmViewBase.h"

namespace kv::appmain {

class Tfrm_Custom : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    explicit Tfrm_Custom(QWidget* parent = nullptr);
    ~Tfrm_Custom() override;

    const THostContext& Context() const { return context_; }
    // The function code the form was opened under.
    const std::string& FuncCode() const { return funcCode_; }
    THostFormRecord* HostRecord() const { return hostRecord_; }

    QWidget* Shape1;
    QToolBar* ModuleToolbar;
    // Tool-bar buttons of captions only (pages whose actions have no icon).
    void UseTextToolbar();

protected:
    virtual void ApplySkin();
    // The "activate" message; nothing in the base.
    virtual void ActivateHook() {}
    bool ViewMessage(TViewMessageEvent& message) override;
    void FormClose(TCloseAction& action) override;
    void FormActivate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    THostContext context_;
    std::string funcCode_;
    THostFormRecord* hostRecord_ = nullptr;
};

// What a page entry does (the settings pages, the company's views): the
// page make gives, with the host's control as owner and parent, fills the
// control for as long as the control lives; a failure is logged under the
// entry's name.
void EmbedPage(const char* entry, QWidget* parent, const std::function<QWidget*(QWidget*)>& make);

// Sends F1 to the main frame as the help message.
bool SendHelpKey(QKeyEvent* e);

}  // namespace kv::appmain
