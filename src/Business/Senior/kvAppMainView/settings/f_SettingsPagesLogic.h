// The logic of the small settings pages: how the agent files (network or
// media), how it pays (three-party agreement or bank voucher), where the
// cumulative tax base comes from, the automatic export of amended returns
// and the full download of the deduction information. Each reads on show
// and stores only on its save action.
#pragma once

#include <string>

#include "f_SettingsServices.h"

namespace kv::appmain {

inline constexpr const char* kPayTaxModel = "PayTaxModel";
inline constexpr const char* kPayByAgreement = "SFXY";
inline constexpr const char* kPayByVoucher = "YHD";

// Shows the payment menu unless the agent pays by voucher (PayType 3
// always shows it).
void RefreshPayMenu(TSettingsServices& s);

class TDeclareModeLogic {
public:
    explicit TDeclareModeLogic(TSettingsServices& s) : s_(s) {}
    // The stored mode, on the first show only.
    void FirstShow();
    bool NetChecked() const { return net_; }
    void Check(bool net) { net_ = net; }
    // Saves the record even when the choice is unchanged; false when the
    // company manager refused (record and choice restored).
    bool Save();

private:
    TSettingsServices& s_;
    bool shown_ = false, net_ = true;
};

class TPayTaxModelLogic {
public:
    explicit TPayTaxModelLogic(TSettingsServices& s) : s_(s) {}
    void Show();
    bool AgreementChecked() const { return agreement_; }
    void Check(bool agreement) { agreement_ = agreement; }
    void Save();
    // The menu item of the voucher's query.
    std::string VoucherMenuCode() const;

private:
    TSettingsServices& s_;
    bool agreement_ = true;
};

class TTaxBaseSourceLogic {
public:
    explicit TTaxBaseSourceLogic(TSettingsServices& s) : s_(s) {}
    void Show() { online_ = s_.TaxBaseSource() == 1; }
    bool OnlineChecked() const { return online_; }
    void Check(bool online) { online_ = online; }
    // "确定": stores a changed source and, where the month needs it,
    // downloads the previous periods.
    void Confirm();

private:
    TSettingsServices& s_;
    bool online_ = true;
};

class TAmendBackupLogic {
public:
    explicit TAmendBackupLogic(TSettingsServices& s) : s_(s) {}
    void Show();
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    const std::string& Folder() const { return folder_; }
    // "选择": true when a folder was chosen.
    bool ChooseFolder();
    void Save();
    // Before the page closes: offers to save a changed check box.
    void BeforeClose();

private:
    bool StoredEnabled() const;
    TSettingsServices& s_;
    bool enabled_ = true;
    std::string folder_;
};

class TZXFJKCDownloadLogic {
public:
    explicit TZXFJKCDownloadLogic(TSettingsServices& s) : s_(s) {}
    bool Understood() const { return understood_; }
    void SetUnderstood(bool v) { understood_ = v; }
    bool CanConfirm() const { return understood_ && !running_; }
    void Confirm();

private:
    TSettingsServices& s_;
    bool understood_ = false, running_ = false;
};

}  // namespace kv::appmain
