// The equity-transfer schedule list without its window: the month's
// headers with their fill state, the filter by state and by one search
// text, the sort by a column, the editor opened on a header, the clean-up
// of headers no longer needed and the export of the workbooks.
#pragma once

#include <memory>
#include <string>

#include "f_GQZREquityModule.h"
#include "f_ViewMessages.h"
#include "morvCommon.h"

namespace kv {

struct TGQZRSearch {
    std::string GH, XM, ZZHM;
    int State = 0;  // 0 全部, 1 未填写, 2 已填写
};

class TGQZRFBMainLogic {
public:
    static constexpr int kColumns = 7, kOperationColumn = 6;
    static constexpr TColor kOperationColor = 0xF48542;
    static const char* const kFields[kColumns];
    static const char* const kCaptions[kColumns];

    explicit TGQZRFBMainLogic(std::shared_ptr<TGQZREquityModule> module);

    std::string MonthTitle() const;
    bool ExportEnabled() const { return module_->Items()->GetCount() > 0; }

    // Shows what the manager holds that passes the state filter.
    void Refresh(bool sorted);
    void Search(const TGQZRSearch& search);
    void SortBy(int column, bool descending);
    int RowCount() const { return shown_->GetCount(); }
    IPtr<IGQZR_ItemData> Header(int row) const;
    std::string Cell(int row, int column) const;

    // The deferred clean-up after the first showing: the headers whose
    // income row is gone are deleted, once, while the month is not declared.
    void CleanUp();
    // The editor on the row's header; caller is the list's window.
    void OpenEditor(int row, TWindowHandle caller);
    void Export();

private:
    bool Passes(IGQZR_ItemData& h) const;

    std::shared_ptr<TGQZREquityModule> module_;
    IPtr<IGQZR_ItemsData> shown_;
    int fillFilter_ = 0;
    std::string sortField_;
    bool descending_ = false;
};

}  // namespace kv
