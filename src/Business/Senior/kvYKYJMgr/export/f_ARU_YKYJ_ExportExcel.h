// The return of a month in the tax hall's import layout: the rows gathered
// from the calculated income of every kind (one detail row per person and
// income item; the persons declared in summary folded into one row per item,
// rate and refund flag, with the summary-declared items), the detail
// workbooks of 5000 rows a sheet zipped together, and the summary workbook.
// The exporters write their files in the module's work folder, which every
// hall export empties first; the hall exporter copies the results into the
// folder the user chose. Nothing is written to the database.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_CommonIntf.h"
#include "f_DBIntf.h"
#include "f_Currency.h"
#include "f_ExcelServiceIntf.h"
#include "f_HallWorkbooks.h"
#include "f_KjywrInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

// One detail row of the main sheet; also the running totals of one detail
// workbook file.
struct TARU_YKYJ_HallExcelDetailData {
    IPtr<INsrItem> Nsr;
    std::string SDXM;
    Currency BQSR, BQFY, BQMSSR, BQJCFY;
    // Annuity only.
    std::string SFYCXLQ, LQFS, LQYY;
    Currency YWSJFE, QBJFE;
    // Early-retirement subsidy only: the years of the spread.
    std::string FTFS;
    Currency JBYLAOBXF, JBYLBXF, SYBXF, ZFGJJ, BQZXKCHJ;
    Currency ZNJY, SYLR, ZFDKLX, ZFZJ, JXJY, YYZH, LJZXKCHJ;
    Currency NJ, SYJKBX, SYYLBX, YXKCDSF, QT, QTKCHJ;
    Currency BQZYKCDJZE, YNSSDE, SL, SSKCS, YNSE, BQJMSE, BQYKJSE;
    std::string BZ;
    // Whether the cumulative basic deduction was recalculated: 0 not
    // applicable, 1 yes, 2 no.
    int SFCXJSLJJCFY = 0;

    // Drops the person and zeroes the amounts but the basic deduction, the
    // annuity's contributions, the rate and the quick deduction.
    void Clear();
    // The totals row's sums of their parts.
    void SumUp();
};

// One row of the summary workbook (an income item, rate and refund flag);
// also the running totals of that workbook.
struct TARU_YKYJ_HallExcelSummaryHZData {
    std::string SDXM;
    Currency BQSR, LJSR, BQFY, LJFY, YJCFY, LJJCFY;
    Currency JBYLAOBXF, JBYLBXF, SYBXF, ZFGJJ, BQZXKCHJ, LJZXKC;
    Currency ZNJY, SYLR, ZFDKLX, ZFZJ, JXJY, YYZH, LJZXKCHJ;
    Currency NJ, YXKCDSF, QT, BQQTKCHJ, LJQTKC;
    Currency BQZYKCDJZE, LJZYKCDJZE, LJYNSSDE, SL, SSKCS;
    Currency LJYNSE, LJYINGKJSE, BQYKJSE, LJYKJSE, YBTSE;
    std::string BZ;
    // A row whose tax to pay is negative (a refund).
    bool IsFS = false;

    // Zeroes every amount but the rate and the quick deduction.
    void Clear();
};

using THallDetailRows = std::vector<TARU_YKYJ_HallExcelDetailData>;
using THallSummaryRows = std::vector<TARU_YKYJ_HallExcelSummaryHZData>;

// What every exporter shares: the error information, the month's record,
// the output path and the first step of an export.
class TARU_YKYJ_AbstractExportExcel {
public:
    TARU_YKYJ_AbstractExportExcel();
    virtual ~TARU_YKYJ_AbstractExportExcel() = default;
    TARU_YKYJ_AbstractExportExcel(const TARU_YKYJ_AbstractExportExcel&) = delete;
    TARU_YKYJ_AbstractExportExcel& operator=(const TARU_YKYJ_AbstractExportExcel&) = delete;

    // 0, or -1 with the reason in GetLastError.
    virtual int ExportExcel(IARU_DeclareInfo* declareInfo, const std::string& outputPath, const std::string& params,
                            IProgressView* progress);
    IPtr<IErrorInfo> GetLastError() const { return FError; }
    // The file an exporter produced in the work folder.
    const std::string& GetOutputPath() const { return FOutputPath; }

    // The module's work folder of the hall export and the templates.
    static std::string WorkFolder();
    static std::string TemplateFolder();

protected:
    // Logs "[" + class.method + "]" and the message, records it as 1000001.
    int Failed(const std::string& method, const std::exception& e);
    // A new query of the main connection opened on the statement; nil, the
    // failure recorded and logged under the method, when it cannot run.
    IPtr<IDBQuery> OpenQuery(const std::string& method, const std::string& sql);

    IPtr<IErrorInfo> FError;
    IPtr<IARU_DeclareInfo> FDeclareInfo;
    std::string FOutputPath;
    std::string FParams;
    IPtr<IProgressView> FProgress;
};

// The hall export as a whole.
class TARU_YKYJ_ExportHallExcel : public TARU_YKYJ_AbstractExportExcel {
public:
    int ExportExcel(IARU_DeclareInfo* declareInfo, const std::string& folder, const std::string& params,
                    IProgressView* progress) override;

    // The delivered names in the chosen folder.
    static std::string ZipName(const std::string& agentName, const std::string& sdyf);
    static std::string SummaryName(const std::string& agentName, const std::string& sdyf);

    const THallDetailRows& DetailRows() const { return FDetailRows; }
    const THallSummaryRows& SummaryRows() const { return FSummaryRows; }
    // Gathering alone: the detail rows and the summary rows of the month.
    int LoadDetailData();
    int LoadSummaryData();

private:
    struct TColumns;
    int DoLoadData(const std::string& sql);
    void LoadAmendData(const std::string& sdxm);
    void GetMXDataFromQuery(const TColumns& c, TARU_YKYJ_HallExcelDetailData& row);
    void GetHZDataFromQuery(const TColumns& c, bool perPerson, TARU_YKYJ_HallExcelSummaryHZData& row);
    void AddSummaryRow(TARU_YKYJ_HallExcelSummaryHZData&& row);
    TARU_YKYJ_HallExcelSummaryHZData* FindHZData(const TARU_YKYJ_HallExcelSummaryHZData& key);
    static void AddHZdata(TARU_YKYJ_HallExcelSummaryHZData& target, const TARU_YKYJ_HallExcelSummaryHZData& source);
    // Runs a workbook exporter and copies its file to target.
    bool Deliver(TARU_YKYJ_AbstractExportExcel& exporter, const std::string& target);

    THallDetailRows FDetailRows;
    THallSummaryRows FSummaryRows;
    // NSRID + SDXM → the filed return's cumulative basic deduction.
    std::unordered_map<std::string, std::string> FAmendMap;
};

// The detail workbooks and their zip.
class TARU_YKYJ_ExportHallExcelDetail : public TARU_YKYJ_AbstractExportExcel {
public:
    explicit TARU_YKYJ_ExportHallExcelDetail(const THallDetailRows& rows);
    int ExportExcel(IARU_DeclareInfo* declareInfo, const std::string& outputPath, const std::string& params,
                    IProgressView* progress) override;

    static std::string TemplateFile();
    // The work folder's path of file number n.
    static std::string GetDetailFileName(int n);
    static std::string ZipFile(const std::string& agentName, const std::string& sdyf);

    // The rows of a sheet in one file; the main sheet's data begin at row 9,
    // a schedule's at row 3.
    static constexpr int kRowsPerSheet = 5000;
    static constexpr int kMainFirstRow = 9, kScheduleFirstRow = 3, kTotalsRow = 8;

private:
    using TSheetCursor = hall::TSheetCursor;
    int DoExportExcel();
    // Before a row is written: moves to the next file when the sheet of the
    // open file is full.
    bool switchToFileEx(TSheetCursor& cursor) { return FBooks->NextRow(cursor); }
    void WriteDetailRow(IExcelCells& sheet, int row, const TARU_YKYJ_HallExcelDetailData& d);
    void AccumulateTotals(const TARU_YKYJ_HallExcelDetailData& d);
    int DoExportSummaryData(IExcelCells& sheet);
    int DoExportMisc(IExcelCells& sheet);
    // The schedule writers; mode 0 the reductions, 1 the exempt income
    // (the reduction schedule only).
    int DoExportJMSX(TSheetCursor& cursor, int mode);
    int DoExportSYJKBX(TSheetCursor& cursor, int mode);
    int DoExportSYYLBX(TSheetCursor& cursor, int mode);
    int DoExportJZKCFB(TSheetCursor& cursor, int mode);
    int DoExportKC6W(TSheetCursor& cursor);
    // The rows of a schedule statement of persons declared in detail: the
    // person's cells, then write's; -1 on a failed statement or an unknown
    // person.
    int ScheduleRows(const char* method, const std::string& sql, TSheetCursor& cursor,
                     const std::function<void(IDBFields&, IExcelCells&, int)>& write);
    void StepProgress();

    const THallDetailRows& FRows;
    std::unique_ptr<hall::THallWorkbooks> FBooks;
    TARU_YKYJ_HallExcelDetailData FTotals;
    IPtr<INsrItems> FStaff;
    int FPosition = 0;
};

// The summary workbook.
class TARU_YKYJ_ExportHallExcelSummary : public TARU_YKYJ_AbstractExportExcel {
public:
    explicit TARU_YKYJ_ExportHallExcelSummary(const THallSummaryRows& rows);
    int ExportExcel(IARU_DeclareInfo* declareInfo, const std::string& outputPath, const std::string& params,
                    IProgressView* progress) override;

    static std::string TemplateFile();
    static constexpr int kFirstRow = 9, kTotalsRow = 8;

private:
    int DoExportExcel();
    int DoExportMisc(IExcelCells& sheet);
    int DoExportHZSB(IExcelCells& sheet);
    void AccumulateTotals(const TARU_YKYJ_HallExcelSummaryHZData& r);
    int DoExportSummaryData(IExcelCells& sheet);

    const THallSummaryRows& FRows;
    TARU_YKYJ_HallExcelSummaryHZData FTotals;
};

// Shared by the workbook writers.
namespace hall {
// The income items whose basic deduction is cumulative: wages and the
// continuous labour remunerations.
bool IsCumulativeItem(const std::string& sdxm);
// "%.2f(%.2f)" of the rate as a fraction held to four decimals and the
// quick deduction.
std::string RateText(Currency percent, Currency quickDeduction);
// The rate as a fraction held to four decimals, as text, is "0".
bool IsZeroRate(Currency percent);
// An agent's name as part of a file name: no folder separators.
std::string FileNamePart(const std::string& text);
// "code|name" of the person's ID type and "__code__name" of the nationality.
std::string IdTypeText(INsrItem& person);
std::string NationalityText(INsrItem& person);
// Name, ID type, ID number and nationality from the column on.
void WritePerson(IExcelCells& sheet, int col, int row, INsrItem* person);
// The progress view finished and the user interface let through on every
// way out of a workbook.
struct TProgressClose {
    IProgressView& View;
    ~TProgressClose() {
        View.Finish();
        View.ProcessMessages();
    }
};
}  // namespace hall

}  // namespace kv
