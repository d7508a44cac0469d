// "申报密码重置渠道选择": how a lost declaration password is reset, with the
// taxpayer app's download address as a QR code and the web portal's
// address as a link. The login dialog's "忘记申报密码？", the
// authentication dialog's and the change dialog's "远程修改" open it.
#pragma once

#include <QLabel>
#include <functional>
#include <string>

#include "f_CustomDlgNew.h"

namespace kv::appmain {

class TSBMMModSelectorLogic {
public:
    // The two addresses; the taxpayer-app download dictionary's by default.
    std::function<std::string()> AppAddress, WebAddressSource;
    TSBMMModSelectorLogic();

    // The app's address rendered as "ewm.bmp" of the sub-application's
    // temporary folder (3-pixel modules); empty without an address or when
    // the rendering failed (logged).
    std::string GenerateQRCode();
    // The web portal's address; empty when the dictionary has none.
    std::string WebAddress();
    // Hands the web address to open; false, and open not called, without one.
    bool OpenWeb(const std::function<bool(const std::string&)>& open);
};

class Tfrm_SBMMModSelector : public Tfrm_CustomDlgNew {
    Q_OBJECT
public:
    explicit Tfrm_SBMMModSelector(QWidget* parent = nullptr);

    QLabel* imgQRCode;
    QLabel* imgWeb;
    QLabel* lblWeb;
    // How the web address is opened: the desktop's browser.
    std::function<bool(const std::string&)> OpenUrl;
    // Opens the web portal as a click on its picture or link does.
    Q_INVOKABLE void OpenWebPortal();
    TSBMMModSelectorLogic& Logic() { return logic_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TSBMMModSelectorLogic logic_;
};

// Modal at the owner's centre.
void ShowSBMMModSelector(QWidget* owner);

}  // namespace kv::appmain
