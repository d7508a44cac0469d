// The notice of the new payment function, shown until the user tried it
// ("立即体验"), and the confirmation before switching back to the old one.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "f_KitDialog.h"

namespace kv {

class TfrmPayTaxUpgradeTips : public TKitDialog {
    Q_OBJECT
public:
    explicit TfrmPayTaxUpgradeTips(QWidget* parent = nullptr);
    QLabel* lbl7;
    QPushButton* btnOK;
};

class TfrmPayTaxModelChangeTips : public TKitDialog {
    Q_OBJECT
public:
    explicit TfrmPayTaxModelChangeTips(QWidget* parent = nullptr);
    QPushButton *btnOk, *btnCancle;
};

// Unless the user confirmed it before ("SysConfig"/"HasShowPayTaxUpgrade").
void ShowPayTaxUpgradeTips();
// True when the user chose "立即切换".
bool ShowPayTaxModelChangeTips();

}  // namespace kv
