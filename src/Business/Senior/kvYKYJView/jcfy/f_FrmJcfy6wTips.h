// The four notices of the basic-deduction year ("提示", one button, no close
// button) and the show routines that decide which comes, over
// TJcfyTipsLogic: the local phase with or without last year's data, the
// remote phase with nothing stored, and the remote phase with a stored
// list to check again.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <string>

#include "f_Jcfy6wTempCode.h"
#include "f_KitDialog.h"

namespace kv {

class TJcfy6wTipDialog : public TKitDialog {
    Q_OBJECT
public:
    // (notice, window to notify, owner)
    TJcfy6wTipDialog(TJcfyNotice notice, QWidget* notify, QWidget* owner);

    TJcfyNotice Notice() const { return notice_; }
    // The notice's text: its lines, the year in its gap, emphasis as rich text.
    static QString NoticeText(TJcfyNotice notice, const QString& year);

    QLabel *lblText, *lblYear;
    QPushButton* btnConfirm;

    void btnConfirmClick();

private:
    TJcfyNotice notice_;
    QWidget* notify_;
    QWidget* owner_;
};

class Tfrm_Jcfy6wTip1 : public TJcfy6wTipDialog {
    Q_OBJECT
public:
    Tfrm_Jcfy6wTip1(QWidget* notify, QWidget* owner);
};
class Tfrm_Jcfy6wTip1Empty : public TJcfy6wTipDialog {
    Q_OBJECT
public:
    Tfrm_Jcfy6wTip1Empty(QWidget* notify, QWidget* owner);
};
class Tfrm_Jcfy6wTip2Empty : public TJcfy6wTipDialog {
    Q_OBJECT
public:
    Tfrm_Jcfy6wTip2Empty(QWidget* notify, QWidget* owner);
};
class Tfrm_Jcfy6wTip2Diff : public TJcfy6wTipDialog {
    Q_OBJECT
public:
    Tfrm_Jcfy6wTip2Diff(QWidget* notify, QWidget* owner);
};

// Shows the notice modally and frees it.
void ShowJcfyNotice(TJcfyNotice notice, QWidget* notify, QWidget* owner);

// The notice of the income month "yyyymm" when its phase has one (the
// filling view calls it when it starts).
void ShowJcfyTips(QWidget* notify, const std::string& month, QWidget* owner);
void ShowJcfyLocalTips(QWidget* notify, QWidget* owner, const std::string& year);
void ShowJcfyRemoteTips(QWidget* notify, QWidget* owner, const std::string& year);

}  // namespace kv
