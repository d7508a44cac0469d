// The small dialogs the login dialogs open: the declaration-password change,
// the security notice shown until it was confirmed once, and the reset of
// the local login password by persons of the local staff register.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <string>
#include <vector>

#include "f_CustomDlgNew.h"

namespace kv::appmain {

class Tfrm_ModifySBMM : public Tfrm_CustomDlgNew {
    Q_OBJECT
public:
    explicit Tfrm_ModifySBMM(QWidget* parent = nullptr);
    QLineEdit* edtYSBMM;
    QLineEdit* edtXSBMM;
    QLineEdit* edtConfirm;
    QCheckBox* chkShow;
    QPushButton* btnOK;
    QPushButton* btnCancle;
    // "远程修改": the reset channels.
    QLabel* lblAppDownLoad;
};
// Modal at the owner's centre; true when the password was changed.
bool ShowModifySBMM(QWidget* owner);

// The notice is due until Tips/SecurityTips is "1".
bool SecurityTipsDue();
class Tfrm_SecurityTips : public Tfrm_CustomDlgNew {
    Q_OBJECT
public:
    explicit Tfrm_SecurityTips(QWidget* parent = nullptr);
    QCheckBox* chkZx;
    QPushButton* btnOk;

protected:
    // Only "确定" closes it.
    void reject() override {}
};
void ShowSecurityTips(QWidget* owner);

// The reset of the local login password: the persons entered must stand in
// the local staff register (each register row matches once).
class TResetPasswordLogic {
public:
    struct TPerson {
        int Type = 0;
        std::string Name, Number;
        bool Used = false;
    };
    // Reads the register; false (with the message shown) when it cannot.
    bool Load();
    const std::vector<TPerson>& Persons() const { return persons_; }
    void SetPersons(std::vector<TPerson> persons) { persons_ = std::move(persons); }
    // The rows entered (type 0: none chosen); false with the message shown.
    bool Match(const std::vector<TPerson>& rows, const std::vector<std::string>& typeNames);
    // The new password and its confirmation (exact); false with the message shown.
    bool SetPassword(const std::string& password, const std::string& confirm);

private:
    std::vector<TPerson> persons_;
};
bool ShowResetPassword(QWidget* owner);

}  // namespace kv::appmain
