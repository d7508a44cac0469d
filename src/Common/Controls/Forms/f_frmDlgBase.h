// The base of every dialog: borderless and modal, with a painted title bar
// (drag to move, double-click to maximise, close button), a client area and
// a bottom bar for the buttons. It tells the host which dialog module is
// current and runs the modal loop inside the host's modal bracket.
#pragma once

#include <QDialog>
#include <QPoint>
#include <string>

#include "../Buttons/f_MorvImageButton.h"
#include "../Panels/morvPanel.h"
#include "f_IMEAutoSet.h"
#include "f_ModuleBookkeeping.h"

class QLabel;

namespace kv {

class Tfrm_DlgBase : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_DlgBase(QWidget* parent = nullptr);
    ~Tfrm_DlgBase() override;

    // The module code told to the host; each dialog sets its own.
    const std::string& ModuleCode() const { return module_.ModuleCode; }
    void SetModuleCode(const std::string& code) { module_.ModuleCode = code; }
    void SetTitle(const QString& title);
    TIMEAutoSet& IMEAutoSet() { return ime_; }
    // Where a dialog puts its own controls, between the two bars.
    QWidget* ClientArea() const { return client_; }

    // The modal loop in the host's modal bracket; the modal result.
    virtual int ShowModal();
    // Qt's modal loop, marked as running so that no form holding the dialog
    // is freed inside it.
    int exec() override;
    // The file of the title bar's background picture; none in the base.
    virtual std::string GetTitleBackgroundFile() { return {}; }
    // Fills the screen's work area (the screen less the task bar): maximised.
    virtual void MaximizeToWorkArea();
    // Makes the dialog the host's current dialog module; true when it did nothing.
    virtual bool UpdateCurrentModule();
    // Run when the dialog closes; true when there is nothing to do.
    virtual bool ExitCurrentModule();

    // Title bar: a press in the normal state moves the dialog; a double
    // click (or the maximise and restore buttons) toggles maximised.
    void pnl_TitileMouseDown();
    void pnl_TitileDblClick();
    void btn_CloseClick() { close(); }

    TMorvPanel* pnl_Titile;
    TPNGImageButtonEx* btn_SysTitile;
    QLabel* lblSysTitle;
    TMorvPanel* pnlSysTools;
    TPNGImageButtonEx* btn_Restore;
    TPNGImageButtonEx* btn_Max;
    TPNGImageButtonEx* btn_Close;
    TMorvPanel* pnl_Bottom;

protected:
    // Once, when the dialog is first shown (the hooks above are final then).
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormClose();
    // The modal loop itself.
    virtual int RunModalLoop() { return exec(); }
    // Places the tool area at the title bar's right end.
    virtual void LayoutTitleBar();

    void showEvent(QShowEvent* e) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    TDialogModuleLogic module_;

private:
    QWidget* client_;
    TIMEAutoSet ime_;
    bool created_ = false, dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace kv
