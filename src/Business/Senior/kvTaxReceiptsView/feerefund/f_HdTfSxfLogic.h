// What the withholding fee refund views do without a window: the yearly
// reminder and the closed period, the check list ticked whole (a tick is
// never taken away before applying), the statement built from it, the
// application with its receiving account, its withdrawal and the exports.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "f_Currency.h"
#include "f_HdTfSxfIntf.h"

namespace kv {

// The label texts of both steps.
struct TFeeRefundTotals {
    std::string Period, Tax, Number, Tickets, Total;
};
// The application state: its label, the tip shown over it, the icon.
struct TFeeRefundState {
    std::string Label, Tip;
    bool Icon = false;
};
struct TFeeRefundButtons {
    bool NextVisible = true, NextEnabled = false, PrevVisible = false, ConfirmVisible = false,
         ConfirmEnabled = false, CancelVisible = false, CancelEnabled = false;
};

// The state label and tip of an application state code; unknown codes
// keep the label (Known false).
TFeeRefundState FeeRefundState(const std::string& code, bool& known);
// A cell of a row as shown: "null" empty, amounts with two decimals, counts
// without, dates "yyyy-mm-dd", Booleans "是"/"否".
std::string FeeRefundCell(const nlohmann::json& row, const char* field);

class THdTfSxfLogic {
public:
    enum TTab { tabNone = 0, tabCheckList = 1, tabStatement = 2 };

    THdTfSxfLogic();

    // The application dialog; true when the user submitted it.
    std::function<bool()> ConfirmApplication;
    // The export choice; false when cancelled, kind 0 the statement, 1 the form.
    std::function<bool(bool applied, int& kind)> ChooseExport;

    // The first load and the reload after an application or a withdrawal.
    void Init();
    // "获取结报单".
    void DownLoad(bool byUser);
    const std::vector<std::string>& Numbers() const { return numbers_; }
    void SelectNumber(const std::string& number);

    bool Applied() const;
    bool PeriodClosed() const { return periodClosed_; }
    TTab Tab() const { return tab_; }
    // "1 勾选单户核对清册" and "上一步".
    void ShowCheckList();
    // "2 确认结报单" and "下一步"; true when the statement step shows.
    bool ShowStatement();

    int CheckCount() const { return int(checkList_.size()); }
    // Columns 1 to 9 of the check list (0 is the tick).
    std::string CheckText(int row, int column) const;
    bool Ticked(int row) const { return row >= 0 && row < int(ticked_.size()) && ticked_[size_t(row)]; }
    // A tick set or taken away; taking one away before applying is refused
    // and every row is ticked again. False when refused.
    bool SetTicked(int row, bool on);
    bool SetAllTicked(bool on);
    Currency TickedTotal() const { return tickedTotal_; }

    int StatementCount() const { return int(statement_.size()); }
    // Columns 0 to 13 of the statement.
    std::string StatementText(int row, int column) const;

    TFeeRefundTotals Totals() const;
    TFeeRefundState State() const { return state_; }
    TFeeRefundButtons Buttons() const;

    // "申请退库", "撤销申请", "导出".
    void Apply();
    void Withdraw();
    void Export();

private:
    void TakeCheckList();
    void TickAll();
    void RefreshState();
    bool BuildStatement(const nlohmann::json& rows);

    IPtr<IHdTfSxfManager> manager_;
    std::vector<std::string> numbers_;
    nlohmann::json checkList_ = nlohmann::json::array(), statement_ = nlohmann::json::array();
    std::vector<bool> ticked_;
    Currency tickedTotal_;
    TFeeRefundState state_{"— —", "", false};
    TTab tab_ = tabNone;
    bool periodClosed_ = false, reminded_ = false, downloaded_ = false;
};

// The receiving account of the application: bank, account, branch and payee
// chosen in turn, each list headed by "－请选择－".
class TSXFTFSQLogic {
public:
    explicit TSXFTFSQLogic(IPtr<IHdTfSxfManager> manager);

    std::string AgentName, AgentCode, FeeText;
    std::vector<std::string> Banks, Accounts, Branches, Payees;
    int Bank = 0, Account = 0, Branch = 0, Payee = 0;
    bool CanCommit = false;

    // Each choice narrows the next lists; a list of one is chosen at once.
    void ChooseBank(int index);
    void ChooseAccount(int index);
    void ChooseBranch(int index);
    void ChoosePayee(int index);
    // "提交": true when every choice is made and the user confirmed.
    bool Commit();

    int PaymentCount() const;
    nlohmann::json Payment(int row) const;
    std::string TotalText() const;

    // Blanks of both widths gone, full-width brackets as ASCII ones.
    static std::string NormalizeName(const std::string& name);

private:
    IPtr<IHdTfSxfManager> manager_;
    std::vector<std::string> bankCodes_, branchCodes_;
    nlohmann::json payments_;
};

// The export choice refused while the dialog stays: the form after applying.
std::string ExportChoiceRefusal(bool applied, int kind);

}  // namespace kv
