// The login-password page ("启用登录密码") with its two layouts, and the
// dialog that asks for the current password before it is switched off.
// Both bind TLogPwdLogic / TCancelLogSetLogic.
#pragma once

#include <QCheckBox>
#include <QLineEdit>

#include "f_CustomDlgNew.h"
#include "f_LogPwdLogic.h"
#include "f_SettingsWidgets.h"

namespace kv::appmain {

// A masked password edit of at most 20 characters; the confirmation one
// takes no paste.
class TPasswordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TPasswordEdit(QWidget* parent = nullptr, bool refusesPaste = false);
    void SetShown(bool shown) { setEchoMode(shown ? Normal : Password); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool refusesPaste_;
};

class Tfrm_LogPwdMgr : public TSettingsPage {
    Q_OBJECT
public:
    explicit Tfrm_LogPwdMgr(QWidget* parent = nullptr, IPtr<ICZYManager> op = GetCZYManager());
    TLogPwdLogic& Logic() { return logic_; }
    void DoSave();

    QAction* btnSave;
    QCheckBox *chkLogPwd, *chkShow;
    QWidget* frame;
    QLabel *lblYMM, *lblXMM, *lblQRMM, *lblYMMRule, *lblXMMRule, *lblQRMMRule;
    TPasswordEdit *edtYMM, *edtXMM, *edtQRMM;

private:
    void ShowState();
    TLogPwdLogic logic_;
};

class Tfrm_CancelLogSet : public Tfrm_CustomDlgNew {
    Q_OBJECT
public:
    explicit Tfrm_CancelLogSet(IPtr<ICZYManager> op, QWidget* parent = nullptr);
    TCancelLogSetLogic& Logic() { return logic_; }
    TPasswordEdit* edtPwd;
    QPushButton *btnSave, *btnCancel;

private:
    TCancelLogSetLogic logic_;
};

// Shows the dialog modally; true when the current password was given.
bool ConfirmCancelLoginPassword(IPtr<ICZYManager> op);

}  // namespace kv::appmain
