// What the deferred-tax filing detail view does without a window: the
// filing head in the frame of its category, the rows of the chosen data
// kind in the grid, and the head save, category change, incentive-method
// boxes, rows added, modified, deleted and imported, the template, the
// export, abnormal staff and leaving.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "f_ARU_YHBA_DYBAMgrIntf.h"
#include "f_DYBAHeadBinding.h"

namespace kv {

// Opens the kind dialog of the head's category on the row; 0 when it
// closed with a save.
using TDYBAShowDetailEdit =
    std::function<int(int mode, IPtr<IARU_YHBA_DYBADeclareItem> head, IPtr<IARU_YHBA_DYBAItem> row)>;

struct TDYBAColumn {
    std::string Caption, FieldName, Tag;
    int Width = 80, ColumnType = 0;
    bool Visible = true, Fixed = false, Editable = false, RightAligned = false;
};

class TDYBADetailViewLogic {
public:
    static constexpr const char* kCaption = "延期备案表";
    static constexpr int kTabs = 3;

    explicit TDYBADetailViewLogic(TDYBAShowDetailEdit showEdit);

    void SetParams(const std::string& params);
    // What the view does as it shows.
    void Show();

    // ---- state
    const std::string& BALB() const { return balb_; }
    const std::string& SJLB() const { return sjlb_; }
    IPtr<IARU_YHBA_DYBADeclareItem> Head() const { return head_; }
    TDYBAHeadBinding* Frame() const { return frame_.get(); }
    bool ReadOnly() const { return readOnly_; }
    int DataScan() const { return dataScan_; }
    // The declare view's window, 0 when none was given.
    intptr_t ParentHandle() const { return parentHandle_; }
    std::vector<std::string> CategoryNames() const;
    int CategoryIndex() const;
    std::string Title() const;
    bool ReportPeriodVisible() const;
    std::string ReportYear() const;
    std::string IncomeMonth() const;
    bool TabsVisible() const;
    static const char* TabCaption(int tab);
    int Tab() const { return tab_; }
    void SelectTab(int tab);
    int HeadHeight() const;

    const std::vector<TDYBAColumn>& Columns() const { return columns_; }
    int RowCount() const { return int(shown_.size()); }
    IPtr<IARU_YHBA_DYBAItem> RowAt(int index) const;
    // Column 0 is the check column.
    std::string CellText(int row, int column) const;
    IPtr<IARU_YHBA_DYBAItems> Items() const { return items_; }

    bool AddEnabled() const { return !readOnly_; }
    bool ImportEnabled() const { return !readOnly_; }
    bool ImportVisible() const;
    bool ModifyEnabled() const { return !readOnly_ && RowCount() > 0; }
    bool DeleteEnabled() const { return ModifyEnabled(); }
    bool ExportEnabled() const { return items_ && items_->GetCount() > 0; }
    bool SaveEnabled() const { return !readOnly_ && head_; }
    bool CategoryEnabled() const { return dataScan_ == 0; }

    // ---- handlers
    void SaveHeadClick();
    bool CanLeave();
    void Exit();
    void SelectCategory(int index);
    void Add();
    void Modify(const std::vector<int>& selected);
    void DoubleClick(const std::vector<int>& selected);
    void Delete(const std::vector<int>& selected);
    void Import();
    void DownloadTemplate();
    void Export();
    void HeadMethodClick(const std::string& box);

    // The view is done: the declare view frees it.
    std::function<void()> OnChangeForm;
    // The head edit to focus after a failed check.
    std::function<void(const std::string& edit)> OnFocusHead;

private:
    IPtr<IARU_YHBA_DYBAItemManager> ItemManager() const;
    void ChangeCategory();
    void CreateHeadFrame();
    void RefreshList();
    void UpdateDataKind();
    void InitColumns();
    void LoadList();
    void LoadTab();
    std::vector<int> TabRows() const;
    void ShowTheTabThatGained(const std::vector<int>& before);
    // The rows of the tab's kind into the grid, in the filing's order.
    void ShowTabRows();
    // The row kind of the tab in the head's category; false when it has none.
    bool TabKind(int tab, std::string& kind) const;
    int SaveHead();
    void ReloadHead();
    // The head's check with the tag; false with the message shown and the
    // field focused.
    bool HeadPasses(const std::string& tag);
    // The frame into the head, then: unchanged, or changed and saved.
    bool SavedOrUnchanged();
    void ClearAbnormalStaff();
    int DeleteRows(IARU_YHBA_DYBAItems& rows, IProgressView* progress);
    std::string MethodKind(const std::string& box) const;

    TDYBAShowDetailEdit showEdit_;
    IPtr<IARU_YHBA_DYBAManager> manager_;
    std::string balb_, sjlb_, uniqueId_;
    IPtr<IARU_YHBA_DYBADeclareItem> head_;
    IPtr<IARU_YHBA_DYBADeclareItems> declareItems_;
    IPtr<IARU_YHBA_DYBAItems> items_;
    std::vector<IPtr<IARU_YHBA_DYBAItem>> shown_;
    std::vector<TDYBAColumn> columns_;
    std::unique_ptr<TDYBAHeadBinding> frame_;
    bool readOnly_ = false;
    int dataScan_ = 0;
    intptr_t parentHandle_ = 0;
    int editMode_ = 0;
    int tab_ = -1;
};

}  // namespace kv
