// What the deferred-tax filing list "递延纳税备案" loads, shows and sends,
// without a window: the month's heads with their category, number, time,
// persons and state, the checked rows, the parameters the detail view
// opens with, and the delete, send and feedback commands.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_YHBA_DYBAMgrIntf.h"

namespace kv {

enum TDYBAAction : int { daAdd = 0, daModify = 1, daView = 2 };

class TDYBADeclareLogic {
public:
    static constexpr const char* kCaption = "递延纳税备案";
    static constexpr const char* kSuccess = "申报成功";

    TDYBADeclareLogic();

    // The month's heads again; every row unchecked.
    void Reload();
    int RowCount() const { return heads_ ? heads_->GetCount() : 0; }
    IPtr<IARU_YHBA_DYBADeclareItem> Head(int row) const;
    static const std::vector<std::string>& ColumnCaptions();
    // Columns 1 to 6 (序号 … 申报状态); empty for column 0.
    std::string CellText(int row, int column) const;
    std::string StateText(int row) const;
    std::string MonthTitle() const;
    bool RowCommandsEnabled() const { return RowCount() > 0; }

    bool IsChecked(int row) const { return row >= 0 && row < int(checked_.size()) && checked_[size_t(row)]; }
    void SetChecked(int row, bool checked);
    void CheckAll(bool checked);
    std::vector<int> CheckedRows() const;

    // The detail view's parameters for the action; false with the refusal
    // shown when the action needs a checked row and there is none.
    bool DetailParams(int action, std::string& params, intptr_t handle) const;

    // ---- commands; true when the list must be loaded again
    bool Delete();
    bool Send();
    bool Feedback();

private:
    IPtr<IARU_YHBA_DYBADeclareItems> CheckedHeads(bool leaveFiled, std::string& refused) const;

    IPtr<IARU_YHBA_DYBAManager> manager_;
    IPtr<IARU_YHBA_DYBADeclareItems> heads_;
    std::vector<bool> checked_;
};

}  // namespace kv
