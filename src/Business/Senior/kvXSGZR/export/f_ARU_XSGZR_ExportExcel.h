// The month's restricted-share transfer return as Excel workbooks: the tax
// hall's import layout (part workbooks of 5001 rows each, zipped and copied
// to the chosen file) and the standard form (one workbook with the header,
// the rows and the totals). The workbooks are made in the module's work
// folder, which every export empties first; nothing is written to the
// database.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_ARU_YKYJ_ScheduleIntf.h"
#include "f_BusinessIntf.h"
#include "f_Currency.h"
#include "f_DBIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_UIIntf.h"

namespace kv {

// One row of the month as the workbooks show it.
struct TARU_XSGZR_ExcelRow {
    std::string XM, ZZLX, ZZHM, GJ, ZQZH, GPDM, GPMC;
    double MGJSJG = 0;
    int64_t ZRGS = 0;
    Currency SRE, YZSFHJ, XSGYZ, HLSF, YNSSDE, SL, YNSE;
};

// What both layouts share: the error information, the month's declaration
// record, the target, the work folder and the month's rows with their checks.
class TARU_XSGZR_AbstractExportExcel {
public:
    TARU_XSGZR_AbstractExportExcel();
    virtual ~TARU_XSGZR_AbstractExportExcel() = default;
    TARU_XSGZR_AbstractExportExcel(const TARU_XSGZR_AbstractExportExcel&) = delete;
    TARU_XSGZR_AbstractExportExcel& operator=(const TARU_XSGZR_AbstractExportExcel&) = delete;

    // 0, or -1 with the reason in GetLastError.
    int ExportExcel(IARU_DeclareInfo* declareInfo, const std::string& fileName, const std::string& exportText,
                    IProgressView* progress);
    IPtr<IErrorInfo> GetLastError() const { return FError; }

    // The module's work folder of the exports, and its template folder.
    static std::string WorkFolder();
    static std::string TemplateFolder();

protected:
    virtual int DoExportExcel() = 0;
    // Every row of the month: checked, then handed to write (0 goes on).
    // 0, or -1 with the reason; the log of a failed query names the method.
    int ForEachRow(const std::string& method, int (*write)(void* self, const TARU_XSGZR_ExcelRow&), void* self);
    // Logs "[" + method + "]" and the message, records it as 1000001: -1.
    int Failed(const std::string& method, const std::exception& e);
    // The workbook in hand saved under the name; false with the reason.
    bool SaveWorkbook(const std::string& fileName);
    std::string SDYF() const;

    IPtr<IErrorInfo> FError;
    IPtr<IARU_DeclareInfo> FDeclareInfo;
    std::string FFileName;
    std::string FExportText;
    IPtr<IProgressView> FProgress;
    IPtr<IExcelService> FExcel;
};

// The tax hall's layout.
class TARU_XSGZR_ExportHallExcel : public TARU_XSGZR_AbstractExportExcel {
public:
    static constexpr const char* kSheet = "限售股申报表";
    static constexpr int kFirstRow = 5;
    static constexpr int kRowsPerFile = 5001;

    std::string TemplateFile() const { return TemplateFolder() + "限售股申报表.xlsx"; }
    // The work folder's part workbook n (0 the first).
    std::string GetPartFileName(int n) const;
    std::string ZipFileName() const;

protected:
    int DoExportExcel() override;

private:
    bool OpenPartFile(int n);
    bool switchToFileEx();
    int DoExportMisc(IExcelCells& sheet);
    static int WriteRow(void* self, const TARU_XSGZR_ExcelRow& row);
    bool Deliver();

    int FOpenFile = -1;
    std::vector<std::string> FPartFiles;
    IPtr<IExcelCells> FSheet;
    int FRow = kFirstRow;
};

// The three sums of the standard form's totals row.
struct TARU_XSGZR_StandardExcelHZData {
    Currency YNSE, YZSFHJ, YNSSDE;
};

// The standard form.
class TARU_XSGZR_ExportStandardExcel : public TARU_XSGZR_AbstractExportExcel {
public:
    static constexpr const char* kSheet = "限售股扣缴报告表";
    static constexpr int kFirstRow = 9;
    static constexpr int kPreparedRows = 13;
    static constexpr int kTotalsRow = 22;

    std::string TemplateFile() const { return TemplateFolder() + "企业名称_限售股所得申报_yyyymm.xlsx"; }

protected:
    int DoExportExcel() override;

private:
    int DoExportMisc();
    int DoExportXSGZR();
    int DoExportSummaryData();
    static int WriteRow(void* self, const TARU_XSGZR_ExcelRow& row);
    // The month's row count; -1 when it cannot be read.
    int RowCount();

    IPtr<IExcelCells> FSheet;
    int FRow = kFirstRow;
    TARU_XSGZR_StandardExcelHZData FTotals;
};

// The export manager of the return, handed out by the income manager.
class TXSGZRExportMgr : public TBusinessObject, public virtual IARU_ExportMgr {
    KV_BUSINESS_CLASS(TXSGZRExportMgr, TBusinessObject)
public:
    TXSGZRExportMgr();
    KV_INTERFACES(TBusinessObject, IARU_ExportMgr)

    IPtr<IErrorInfo> GetLastError() override { return FError; }
    int ExportStandardExcel(const std::string& fileName, IProgressView* progress) override;
    int ExportHallExcel(const std::string& fileName, const std::string& exportText, IProgressView* progress) override;

private:
    int Run(const char* method, TARU_XSGZR_AbstractExportExcel& exporter, const std::string& fileName,
            const std::string& exportText, IProgressView* progress);

    IPtr<IErrorInfo> FError;
};

}  // namespace kv
