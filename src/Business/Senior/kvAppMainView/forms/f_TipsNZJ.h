// The one-off policy notice after the first show: a banner title, the
// notice, a check box and "确定", which keeps it from showing again
// (whether or not the box is ticked).
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "f_CustomDlgNew.h"

namespace kv::appmain {

class Tfrm_TipsBase : public Tfrm_CustomDlgNew {
    Q_OBJECT
public:
    explicit Tfrm_TipsBase(QWidget* parent = nullptr);

    QLabel* lblTitle;
    QLabel* lblText;
    QCheckBox* chkRember;
    QPushButton* btnConfirm;

protected:
    virtual void btnConfirmClick() { accept(); }
};

class Tfrm_TipsNZJ : public Tfrm_TipsBase {
    Q_OBJECT
public:
    explicit Tfrm_TipsNZJ(QWidget* parent = nullptr);

protected:
    void btnConfirmClick() override;
};

}  // namespace kv::appmain
