// What the instalment filing list "分期备案申报" loads, shows and sends,
// without a window: the month's filing heads, their state texts, the
// checked rows and how a click changes them, the parameters the detail
// view opens with, and the delete, send and feedback commands.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"

namespace kv {

// The state text of a head's filing and feedback marks.
std::string FQBAStateText(int32_t sbbz, int32_t fkbz);

// Where a mouse release fell in the list: on no rows at all, in the check
// column, on a row, or below the last row.
enum class TFQBAHit { NoRows, CheckColumn, Row, BelowRows };

// The hit of a point (x, y) given the check column's horizontal extent and
// the rows' vertical extent (top of the first, bottom of the last).
TFQBAHit FQBAHitOf(int rowCount, int x, int y, int checkLeft, int checkRight, int rowsTop, int rowsBottom);

// The pending action handed to the detail view.
enum TFQBAAction : uint8_t { faAdd = 0, faModify = 1, faDelete = 2, faOpen = 3, faView = 4 };

// What the view asks beyond the filing services; tests replace parts.
struct TFQBADeclareHost {
    // Whether persons failed their identity check while in normal state.
    std::function<bool()> HasUnverifiedPersons;
    // The name of an identity type code.
    std::function<std::string(const std::string& zzlx)> IdentityTypeName;
    // The income month ("yyyymm").
    std::function<std::string()> IncomeMonth;
    static TFQBADeclareHost Default();
};

class TFQBADeclareLogic {
public:
    static constexpr const char* kCaption = "分期备案申报";

    TFQBADeclareLogic(IPtr<IARU_YHBA_FQBADeclareInfoMgr> heads, IPtr<IARU_YHBA_FQBAManager> rows,
                      TFQBADeclareHost host = TFQBADeclareHost::Default());

    // The month's heads again; every row unchecked.
    void Reload();
    int RowCount() const { return int(checked_.size()); }
    IPtr<IARU_YHBA_FQBADeclareInfo> Head(int row) const;
    // The cell of columns 1 to 6 (序号 … 申报状态); empty for column 0.
    std::string CellText(int row, int column) const;

    std::string MonthTitle() const;
    std::string RecCount() const;
    // Modify, delete, view, send and feedback: rows exist.
    bool RowCommandsEnabled() const { return RowCount() > 0; }
    // Modify after a click: the first checked head unfiled; with none
    // checked, rows exist.
    bool ModifyEnabled() const;
    bool CheckAllVisible() const { return RowCount() > 0; }

    // ---- check states
    bool IsChecked(int row) const { return row >= 0 && row < RowCount() && checked_[size_t(row)]; }
    // A row's own box toggled.
    void BoxToggled(int row, bool checked);
    void MouseDown() { boxToggled_ = false; }
    // A release at the hit over the row (-1 for none); the state the
    // select-all box takes.
    bool MouseUp(TFQBAHit hit, int row);
    void CheckAll(bool checked);
    std::vector<int> CheckedRows() const;
    int FirstChecked() const;

    // ---- the detail view
    // The parameters of the action: false with the refusal shown when the
    // action needs a checked row and there is none.
    bool DetailParams(TFQBAAction action, std::string& params, intptr_t handle) const;
    // A double click: open the focused row's head when it is checked.
    std::string OpenParams(intptr_t handle) const;

    // ---- commands; true when the list must be loaded again
    bool Delete();
    bool Send();
    bool Feedback();

    // The pre-send check of one head: false with the message.
    bool CanSend(IARU_YHBA_FQBADeclareInfo& head, std::string& msg);

private:
    std::string ParamsFor(TFQBAAction action, int row, intptr_t handle) const;
    void UncheckAll();

    IPtr<IARU_YHBA_FQBADeclareInfoMgr> service_;
    IPtr<IARU_YHBA_FQBAManager> rows_;
    TFQBADeclareHost host_;
    IPtr<IARU_YHBA_FQBADeclareInfos> heads_;
    std::vector<bool> checked_;
    bool boxToggled_ = false;
    std::string sdyf_;
};

}  // namespace kv
