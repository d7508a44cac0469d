// The filling view's record commands without its widgets: delete with one
// combined result, whole-month delete, the export of the page or of all
// rows, the automatic deduction's notice, and the hooks through which the
// editors, import, pre-fill and batch delete join once they are built (an
// unset hook hides its command).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "f_FrmEditCol.h"
#include "f_ReportFillLogic.h"
#include "f_VstEditLink.h"

namespace kv {

class TVSTGridViewer;

// The commands other units supply; each answers true when rows changed.
struct TReportFillHooks {
    // (logic, record or nil to add, mode 0 add, 1 modify, -1 view only)
    std::function<bool(TReportFillLogic&, IARU_YKYJ_TaxItem*, int)> EditDetail, EditSummary;
    std::function<bool(TReportFillLogic&)> Import, Prefill, BatchDelete, BasicDeductionList;
    // After the first load (the reminders and the empty-month offer).
    std::function<void(TReportFillLogic&)> AfterLoad;
    // Once the view has loaded: (logic, the view).
    std::function<void(TReportFillLogic&, QWidget*)> StartNotices;
    // The grid's cell editor: (logic, grid, the modify command of a row, the
    // totals after a save); unset: the grid is not edited in place.
    std::function<std::unique_ptr<TVSTEditLink>(TReportFillLogic&, TVSTGridViewer&,
                                                std::function<void(IBusinessObject*)>, std::function<void(int)>)>
        CellEditor;
};
TReportFillHooks& ReportFillHooks();

class TReportFillCommands {
public:
    static constexpr const char* kExportFilter = "导出EXCEL文件（*.xlsx）|*.xlsx";
    static constexpr const char* kExportExtension = ".xlsx";

    explicit TReportFillCommands(TReportFillLogic& logic) : logic_(logic) {}

    // Adds through the detail or the summary editor.
    void DoAddData(bool summary);
    // One selected row: its editor, view only once the month is filed.
    void DoModify(const std::vector<IARU_YKYJ_TaxItem*>& selected);
    void DoDelete(const std::vector<IARU_YKYJ_TaxItem*>& selected);
    void MonthDelete();
    // The name proposed for an export: month "_" caption.
    std::string ExportFileName() const;
    // A chosen name with ".xlsx" unless it has it already.
    static std::string WithExportExtension(const std::string& fileName);
    void DoExport(bool all);
    void AutoDeduction();
    // "批量修改" of the request's rows: the selected ones or the page (summary
    // rows left out), or every loaded record.
    void BatchEdit(const TEditColRequest& request, const std::vector<IARU_YKYJ_TaxItem*>& selected);

    // The combined result of the last delete (nil before one).
    IErrorInfo* Combined() const { return combined_.get(); }
    // Its text as the result dialog showed it.
    const std::string& CombinedText() const { return combinedText_; }

private:
    void CombineErrorInfo(IErrorInfo* error);
    void RemoveFromQueryItems(IARU_YKYJ_TaxItems& saved, bool summary);
    void Changed();

    TReportFillLogic& logic_;
    IPtr<IErrorInfo> combined_;
    std::string combinedText_;
};

}  // namespace kv
