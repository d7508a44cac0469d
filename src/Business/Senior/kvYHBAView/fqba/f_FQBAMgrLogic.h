// What the instalment filing detail view "分期备案明细表" does without a
// window: the parameters it was opened with, the filing kind and its head
// frame, the detail rows and their cells, adding, modifying, viewing and
// deleting rows through the row editor, saving the head, the checks
// before leaving, switching the kind of a new filing, and the export.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"
#include "f_FQBAEditLogic.h"
#include "f_FQBAHeadBinding.h"

namespace kv {

// A kind the combo box offers.
struct TFQBAKindEntry {
    int Code;
    std::string Name;
};

// A column of the detail grid after the fixed check column.
struct TFQBAColumn {
    std::string Caption, FieldName, Tag;
    int Width = 80, ColumnType = 0;
    bool Visible = true, Fixed = false, Editable = false;
};

// Opens the row editor: row, mode, read-only, parameters and callbacks.
using TFQBAOpenEditor = std::function<void(IPtr<IARU_YHBA_FQBAItem> row, int mode, bool readOnly,
                                           const std::string& params, TFQBASaveDetail save, TFQBANavigate navigate)>;

class TFQBAMgrLogic {
public:
    static constexpr const char* kCaption = "分期备案明细表";

    TFQBAMgrLogic(IPtr<IARU_YHBA_FQBADeclareInfoMgr> heads, IPtr<IARU_YHBA_FQBAManager> rows,
                  const std::string& params);

    // ---- from the parameters
    bool ReadOnly() const { return readOnly_; }
    intptr_t ListHandle() const { return handle_; }
    const std::string& UniqueId() const { return wysbh_; }

    // The head (or a new filing), the kind, its frame, columns and rows.
    void Show();
    const std::vector<TFQBAKindEntry>& Kinds() const { return kinds_; }
    int Kind() const { return kind_; }
    int KindIndex() const;
    std::string Title() const;
    std::string MonthTitle() const;
    std::string RecCount() const;
    TFQBAHeadBinding& HeadFrame() { return *headFrame_; }
    IPtr<IARU_YHBA_FQBADeclareInfo> Head() const { return head_; }
    const std::vector<TFQBAColumn>& Columns() const { return columns_; }
    int RowCount() const { return items_ ? items_->GetCount() : 0; }
    IPtr<IARU_YHBA_FQBAItem> RowAt(int index) const;
    // Column c of the grid (0 the check column).
    std::string CellText(int row, int column) const;
    // The rows whose person is not in normal state, as the result text;
    // empty when there are none.
    std::string AbnormalReport() const;
    void ShowAbnormal() const;

    // ---- button states
    bool AddEnabled() const { return !readOnly_; }
    bool ModifyEnabled() const { return RowCount() > 0 && !readOnly_; }
    bool ExportEnabled() const { return RowCount() > 0; }
    bool SaveHeadEnabled() const { return !readOnly_ && head_; }

    // The parameters the row editor gets.
    std::string EditorParams() const;

    // ---- rows; selected are grid indexes, the first is the one opened
    TFQBAOpenEditor OpenEditor;
    void Add();
    void Modify(const std::vector<int>& selected);
    void View(const std::vector<int>& selected);
    void Open(int row);
    void Delete(const std::vector<int>& selected);
    int Focused() const { return focused_; }
    void SetFocused(int row) { focused_ = row; }

    // The editor's callbacks.
    bool SaveData(IPtr<IARU_YHBA_FQBAItem>& row, int mode);
    void Navigate(bool next, IPtr<IARU_YHBA_FQBAItem>& row, int& position);

    // ---- head
    // "保存": true when the head is stored (or unchanged and valid).
    bool SaveHead();
    // Whether the view may be left; may delete a filing left incomplete.
    bool CanLeave();
    // Asks the new kind of the combo; false when the old kind stays.
    bool ChangeKind(int kind);
    void Export();
    void Print();

    // The head frame's edit of a property to focus after a failed check.
    std::function<void(const std::string& prop)> OnFocusHead;

private:
    void NewHeadFrame();
    void LoadColumns();
    void LoadRows();
    bool VerifyHead();
    void DeleteFiling();
    IPtr<IARU_YHBA_FQBAItems> ListOf(const std::vector<int>& selected) const;
    IPtr<IProgressView> Progress() const;

    IPtr<IARU_YHBA_FQBADeclareInfoMgr> service_;
    IPtr<IARU_YHBA_FQBAManager> rows_;
    std::string wysbh_;
    bool readOnly_ = false;
    intptr_t handle_ = 0;
    int ownerAction_ = 0;
    std::vector<TFQBAKindEntry> kinds_;
    int kind_ = kFQBA_GQJL;
    IPtr<IARU_YHBA_FQBADeclareInfo> head_;
    std::unique_ptr<TFQBAHeadBinding> headFrame_;
    std::vector<TFQBAColumn> columns_;
    IPtr<IARU_YHBA_FQBAItems> items_;
    int focused_ = -1;
};

}  // namespace kv
