// The settings pages the host embeds: declaration mode, payment mode, the
// source of the tax base, the automatic export of amended returns and the
// full download of the deduction information. Each binds its logic class.
#pragma once

#include <QCheckBox>
#include <QLineEdit>

#include "f_SettingsPagesLogic.h"
#include "f_SettingsWidgets.h"

namespace kv::appmain {

class Tfrm_DeclareModeSet : public TSettingsPage {
    Q_OBJECT
public:
    explicit Tfrm_DeclareModeSet(QWidget* parent = nullptr);
    TDeclareModeLogic& Logic() { return logic_; }
    void DoSave();
    TChoicePanel *Net, *Media;
    QAction* btnSave;

protected:
    void showEvent(QShowEvent* e) override;
    void ApplySkin() override;

private:
    void ShowChoice();
    TDeclareModeLogic logic_;
};

class Tfrm_PayTaxModelSet : public TSettingsPage {
    Q_OBJECT
public:
    explicit Tfrm_PayTaxModelSet(QWidget* parent = nullptr);
    TPayTaxModelLogic& Logic() { return logic_; }
    void DoSave();
    TChoicePanel *Agreement, *Voucher;
    QAction* btnSave;

protected:
    void showEvent(QShowEvent* e) override;
    void ApplySkin() override;

private:
    TPayTaxModelLogic logic_;
};

class Tfrm_TaxBaseSource : public TSettingsPage {
    Q_OBJECT
public:
    explicit Tfrm_TaxBaseSource(QWidget* parent = nullptr);
    TTaxBaseSourceLogic& Logic() { return logic_; }
    void Confirm();
    TChoicePanel *Online, *Local;
    QPushButton* btnOK;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TTaxBaseSourceLogic logic_;
};

class Tfrm_AmendBackup : public TSettingsPage {
    Q_OBJECT
public:
    explicit Tfrm_AmendBackup(QWidget* parent = nullptr);
    ~Tfrm_AmendBackup() override;
    TAmendBackupLogic& Logic() { return logic_; }
    QCheckBox* chkAmend;
    QLineEdit* edtPath;
    QPushButton *btnChoose, *btnSave;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TAmendBackupLogic logic_;
    bool asked_ = false;
};

class TFrm_ZXFJKCDownload : public TSettingsPage {
    Q_OBJECT
public:
    explicit TFrm_ZXFJKCDownload(QWidget* parent = nullptr);
    TZXFJKCDownloadLogic& Logic() { return logic_; }
    QCheckBox* chkKnow;
    QPushButton* btnOK;

private:
    TZXFJKCDownloadLogic logic_;
};

}  // namespace kv::appmain
