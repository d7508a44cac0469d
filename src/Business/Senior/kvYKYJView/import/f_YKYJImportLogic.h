// The filling view's bulk ways to fill the month's rows of its kind, without
// widgets: the Excel import with its result view's three callbacks, the copy
// of last month's wages, the zero-income rows of the registered staff and
// the offer to import when the month is still empty.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ExcelColumnIntf.h"
#include "f_ReportFillLogic.h"
#include "f_ShowExcelContentLogic.h"

namespace kv {

// The options of the import dialogs.
enum TImportOption { ioNone = 0, ioPreMonth = 1, ioExcel = 2, ioZeroIncome = 3 };

class TYKYJImportLogic {
public:
    // (month in and out, option out, manager): 1 when confirmed.
    using TOptionDialog = std::function<int(std::string&, int&, IARU_YKYJ_TaxItemManager*)>;
    // Embeds the result view of an import in the filling view.
    using TResultView = std::function<void(const std::string& file, IBaseVSTMgr* ok, IBaseVSTMgr* failed,
                                           IExcelColumnInfoRecs* roles, const std::string& note,
                                           TImportResultCallbacks callbacks)>;

    explicit TYKYJImportLogic(TReportFillLogic& fill) : fill_(fill) {}

    TOptionDialog WageOptions, LabourOptions;
    TResultView ResultView;
    // How many persons the staff register holds.
    std::function<int()> StaffCount = RegisterCount;
    static int RegisterCount();

    // "导入数据": the kind's option dialog, then the way chosen; true when
    // rows were imported.
    bool DoImport();
    // The open dialog; false when cancelled or the file is missing.
    static bool ChooseImportFile(std::string& fileName);
    // Reads the workbook and shows the result view; true when it shows.
    bool ImportExcel(const std::string& fileName);
    // The result view's callbacks.
    int DoSaveSuccData(IItems* rows);
    int ReImport(const std::string& fileName, IItems* okRows, std::string& note, IExcelColumnInfoRecs* roles,
                 IItems* failedRows);
    int ExportErrors(IItems* failedRows);
    // The name the error export proposes.
    std::string ErrorFileName() const;

    bool DoImportFromPreMonth();
    bool DoImportZeroIncome();
    bool DoImportZeroAccuLaborIncome();
    // After the first load of an open month: the zero-income persons, or
    // the offer to import when the month has no rows but staff.
    void LoadDataAfterProcess();
    void PromptCreateZeroIncome();
    // The offer to import of a month without rows.
    std::string EmptyMonthQuestion() const;

    // The columns the workbook is matched against: the manager's, without
    // "SYYLBX" unless the setting allows it.
    IPtr<IColumnInfos> ImportColumns() const;
    // Of rows sharing a record key only the last, in the file's order.
    static std::vector<IARU_YKYJ_TaxItem*> LastOfEachKey(IARU_YKYJ_TaxItems* rows);
    // "yyyy年MM月" of "yyyyMM".
    static std::string MonthText(const std::string& sdyf);

    const std::string& ImportNote() const { return note_; }

private:
    bool GenerateZeroRows(bool labour);
    IARU_YKYJ_TaxItemManager* Manager() const { return fill_.Manager(); }

    TReportFillLogic& fill_;
    std::string note_;
    IPtr<IExcelColumnInfoRecs> roles_;
};

}  // namespace kv
