// The declaration-security page ("申报安全设置") and the repair page from
// which the clerk starts the repair tool or opens the installation
// package's page. Both bind their logic classes.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>

#include "f_DeclareSecurityLogic.h"
#include "f_SettingsWidgets.h"
#include "f_UpdateInfoLogic.h"

namespace kv::appmain {

class Tfrm_DeclareSecuritySet : public TSettingsPage {
    Q_OBJECT
public:
    explicit Tfrm_DeclareSecuritySet(QWidget* parent = nullptr);
    ~Tfrm_DeclareSecuritySet() override;
    TDeclareSecurityLogic& Logic() { return logic_; }
    void DoSave();
    // One second of the count-down.
    void TickCountDown();

    QAction* btnSave;
    QWidget* pnlTime;
    QLabel* lblTime;
    QComboBox* cbbCertType;
    QPushButton* btnModify;
    QCheckBox* chkQZAQYZ;
    QTimer* tmrSBMM;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void UpdatePage();
    TDeclareSecurityLogic logic_;
    bool loaded_ = false;
};

class TfrmARUKHDFixMgr : public TSettingsPage {
    Q_OBJECT
public:
    explicit TfrmARUKHDFixMgr(QWidget* parent = nullptr);
    TFixMgrLogic& Logic() { return logic_; }
    QPushButton* btnFix;
    QLabel* lblDownload;

private:
    TFixMgrLogic logic_;
};

}  // namespace kv::appmain
