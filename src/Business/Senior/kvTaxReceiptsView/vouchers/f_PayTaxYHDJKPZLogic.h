// What the bank-side voucher views do without a window: the month's
// vouchers of the filed returns ("打印银行端缴款凭证") with the arrears of
// the cloud-filed ones and their export, the choice of the payer's bank
// ("请选择银行信息") with the account remembered per agent, and the vouchers
// already issued ("已开具查询") with their export again and invalidation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_TaxPayG3Intf.h"

namespace kv {

// The bank information of the list, downloaded when it is still nil;
// false (the reason shown) when the download failed.
bool EnsureBanks(IPtr<ITaxPayG3YHXXItems>& banks);

// The question whether the voucher carries the payer's bank, and the
// choice: false when the user cancelled the choice.
bool AskPayerBank(IPtr<ITaxPayG3YHXXItems>& banks,
                  const std::function<bool(ITaxPayG3YHXXItems*, IPtr<ITaxPayG3YHXXItem>&)>& choose,
                  IPtr<ITaxPayG3YHXXItem>& bank);

class TPayTaxYHDJKPZLogic {
public:
    TPayTaxYHDJKPZLogic();

    // The bank choice over the list (ShowYHXXSelectView): false when
    // cancelled; the bank stays nil when the user exports without one.
    std::function<bool(ITaxPayG3YHXXItems*, IPtr<ITaxPayG3YHXXItem>&)> ChooseBank;
    std::function<void()> OnVouchersChanged;

    // The vouchers of the month, the arrears of the cloud-filed ones, and
    // those no longer to issue taken out.
    void Load();
    void ReLoadData();
    int Count() const { return vouchers_ ? vouchers_->GetCount() : 0; }
    IPtr<ITaxPayYHDJKPZItem> Voucher(int index) const;
    // Columns 1 to 5 of the grid; a voucher without its arrears batch shows none.
    std::string CellText(ITaxPayYHDJKPZItem* voucher, int column) const;
    std::string MonthLabel() const;
    bool Cloud() const { return cloud_; }

    // "导出" over the ticked vouchers; true when an export was tried (the
    // list then loads again).
    bool Export(const std::vector<ITaxPayYHDJKPZItem*>& selected);
    // The bank information, downloaded on first need, shared with the
    // issued vouchers' dialog.
    IPtr<ITaxPayG3YHXXItems>& Banks() { return banks_; }

private:
    bool ExportTo(ITaxPayYHDJKPZItem& voucher, const std::vector<ITaxPayYHDJKPZItem*>& selected,
                  const std::string& file);
    IPtr<ITaxPayG3PCItem> BatchOf(const std::string& key, bool bySBXH) const;

    IPtr<ITaxPayYHDJKPZItems> vouchers_;
    IPtr<ITaxPayG3PCItems> batches_;
    IPtr<ITaxPayG3PCQueryCondition> condition_;
    IPtr<ITaxPayG3YHXXItems> banks_;
    bool cloud_ = false;
    std::string month_, taxKind_, lateFeeKind_;
};

// "请选择银行信息": the banks by name, the accounts of the chosen bank, the
// payer's name, and the account remembered for the current agent sealed in
// the user settings.
class TYHXXSelectLogic {
public:
    enum TOutcome { soStay, soChosen };

    explicit TYHXXSelectLogic(IPtr<ITaxPayG3YHXXItems> banks);

    void Prepare();
    const std::vector<std::string>& BankNames() const { return bankNames_; }
    const std::vector<std::string>& Accounts() const { return accounts_; }
    std::string Bank, Account, PayerName;  // as chosen ("－请选择－" none)
    void SelectBank(const std::string& name);
    void AccountChanged();
    TOutcome Confirm();
    IPtr<ITaxPayG3YHXXItem> Chosen() const { return chosen_; }
    // The remembered account of the current agent; empty when none (or one
    // this installation did not seal).
    static std::string RememberedAccount();

private:
    IPtr<ITaxPayG3YHXXItem> ItemOfAccount(const std::string& account) const;

    IPtr<ITaxPayG3YHXXItems> banks_;
    IPtr<ITaxPayG3YHXXItem> chosen_;
    std::vector<std::string> bankNames_, accounts_;
};

// "已开具查询": the issued vouchers of a month, exported again or invalidated.
class TYHDYDYLogic {
public:
    // banks: the caller's bank information, downloaded here when still nil.
    explicit TYHDYDYLogic(IPtr<ITaxPayG3YHXXItems>& banks);

    std::function<bool(ITaxPayG3YHXXItems*, IPtr<ITaxPayG3YHXXItem>&)> ChooseBank;

    void Load(const std::string& month);
    int Count() const { return issued_ ? issued_->GetCount() : 0; }
    IPtr<ITaxPayJSPZItem> Issued(int index) const;
    // Columns 0 row number, 1 kind, 2 serial, 3 deadline, 4 total, 5 issue date, 6 state.
    std::string CellText(int row, int column) const;
    // "作废" and "重新导出" of the focused row (-1 none); the list reloads
    // after an invalidation.
    void Cancel(int row);
    void ReExport(int row);
    bool Changed() const { return changed_; }
    const std::string& Month() const { return month_; }

private:
    IPtr<ITaxPayG3YHXXItems>& banks_;
    IPtr<ITaxPayJSPZItems> issued_;
    std::string month_;
    bool changed_ = false;
};

}  // namespace kv
