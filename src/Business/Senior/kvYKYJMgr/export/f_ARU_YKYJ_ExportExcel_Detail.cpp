// The detail workbooks of the hall export: the main sheet of the detail
// rows, 5000 a file with a header and a totals row in each, then the
// schedule sheets from file 0 on, each going on in the next file once its
// 5000 rows are used, the taxpayer list of the editions that have it, and
// every file made zipped in the work folder.
#include <filesystem>

#include "f_ARU_YKYJ_ExportExcel.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTraceName = "TARU_YKYJ_ExportHallExcelDetail.";
constexpr const char* kMainSheet = "扣缴个人所得税申报表（适用于综合所得预扣预缴）";
constexpr const char* kTaxpayerSheet = "纳税人名单";
constexpr const char* kSheetMissing = "Excel模板文件读取出错。";
constexpr int kProgressSteps = 15;

std::string Method(const char* name) { return std::string(kTraceName) + name; }

// The items whose taxable income, rate, quick deduction and tax stand on
// the row itself (the separately taxed ones).
bool IsSeparatelyTaxed(const std::string& sdxm) {
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    return sdxm == d->GetDM0107() || sdxm == d->GetDM0108() || sdxm == d->GetDM0109() || sdxm == d->GetDM0110() ||
           sdxm == d->GetDM0111() || sdxm == d->GetDM0112();
}

// "__code__name" of a code of a dictionary, nothing for an empty code.
void WriteCoded(IExcelCells& sheet, int col, int row, const std::string& code, IBaseCodeDict& dict) {
    if (!code.empty()) sheet.SetCellText(col, row, Format("__%s__%s", {code, dict.GetNameByCode(code).Text()}));
}

}  // namespace

TARU_YKYJ_ExportHallExcelDetail::TARU_YKYJ_ExportHallExcelDetail(const THallDetailRows& rows) : FRows(rows) {}

std::string TARU_YKYJ_ExportHallExcelDetail::TemplateFile() { return TemplateFolder() + "zhsdykyjsbb_template.xlsx"; }

std::string TARU_YKYJ_ExportHallExcelDetail::GetDetailFileName(int n) {
    return WorkFolder() + "detail/zhsdykyjsbb_template" + (n == 0 ? std::string() : std::to_string(n)) + ".xlsx";
}

int TARU_YKYJ_ExportHallExcelDetail::ExportExcel(IARU_DeclareInfo* declareInfo, const std::string& outputPath,
                                                 const std::string& params, IProgressView* progress) {
    try {
        const int base = TARU_YKYJ_AbstractExportExcel::ExportExcel(declareInfo, outputPath, params, progress);
        return base != 0 ? base : DoExportExcel();
    } catch (const std::exception& e) {
        return Failed(Method("ExportExcel"), e);
    }
}

int TARU_YKYJ_ExportHallExcelDetail::DoExportExcel() {
    KV_TRACE("TARU_YKYJ_ExportHallExcelDetail.DoExportExcel");
    try {
        if (FRows.empty()) {
            FError->SetError(1, "没有可供导出的记录。");
            return -1;
        }
        IPtr<IExcelService> excel = GetGlobalExcelService();
        if (!excel) throw Exception("创建Excel管理组件接口失败！");
        FBooks = std::make_unique<hall::THallWorkbooks>(*excel, *FError, TemplateFile(), WorkFolder() + "detail/",
                                                        "zhsdykyjsbb_template", kMainSheet,
                                                        "TARU_YKYJ_ExportHallExcelDetail");
        FBooks->WriteTotals = [this](IExcelCells& main) {
            DoExportSummaryData(main);
            FTotals = TARU_YKYJ_HallExcelDetailData();
        };
        FBooks->WriteHead = [this](IExcelCells& main) { DoExportMisc(main); };
        FStaff = GetTaxNsrManager()->GetNsrItems();
        FProgress->Start("", kProgressSteps, "进度");
        const hall::TProgressClose close{*FProgress};
        FPosition = 0;
        FProgress->SetPosition(0);

        TSheetCursor main{kMainSheet, kMainFirstRow, kMainFirstRow + kRowsPerSheet};
        if (!FBooks->Begin(main)) return -1;
        FProgress->SetText(Format("正在导出[%d/%d]，请稍等", {FPosition + 1, kProgressSteps}));
        for (const TARU_YKYJ_HallExcelDetailData& d : FRows) {
            if (!switchToFileEx(main)) return -1;
            WriteDetailRow(*main.Sheet, main.Row++, d);
            AccumulateTotals(d);
            FProgress->ProcessMessages();
        }
        // The last book of the main sheet is saved when the schedules leave
        // it for book 0, and the schedules' books when they are left or at
        // the end: a book is written once for every time it is left.
        if (DoExportSummaryData(*main.Sheet) != 0) return -1;

        struct TSchedule {
            const char* Name;
            int (TARU_YKYJ_ExportHallExcelDetail::*Writer)(TSheetCursor&, int);
            int Mode;
        };
        using D = TARU_YKYJ_ExportHallExcelDetail;
        static const TSchedule kSchedules[] = {
            {"减免事项报告表（减免税额明细）", &D::DoExportJMSX, 0},
            {"减免事项报告表（免税收入明细）", &D::DoExportJMSX, 1},
            {"商业保险附表", &D::DoExportSYJKBX, 0},
            {"税延养老保险附表", &D::DoExportSYYLBX, 0},
            {"捐赠扣除明细", &D::DoExportJZKCFB, 0},
        };
        for (const TSchedule& s : kSchedules) {
            TSheetCursor cursor{s.Name, kScheduleFirstRow, kScheduleFirstRow + kRowsPerSheet};
            if (!FBooks->Begin(cursor)) return -1;
            if ((this->*s.Writer)(cursor, s.Mode) != 0) return -1;
        }

        const std::string edition = GetServiceFactory()->GetSharedValues()->GetValue("XTBB");
        if (SameText(edition, "ZAZA") || SameText(edition, "VOVI")) {
            TSheetCursor cursor{kTaxpayerSheet, 2, 2 + kRowsPerSheet};
            if (!FBooks->Begin(cursor)) return -1;
            if (DoExportKC6W(cursor) != 0) return -1;
        } else {
            if (!FBooks->Open(0, kTaxpayerSheet)) return -1;
            IPtr<IExcelWorkbook> book = FBooks->Excel().GetWorkbook();
            for (int i = book->GetSheetCount() - 1; i >= 0; --i) {
                if (SameText(book->GetSheetName(i), kTaxpayerSheet)) {
                    book->DeleteSheet(i);
                    break;
                }
            }
        }
        if (!FBooks->Save()) return -1;

        const std::string zip = WorkFolder() + fs::path(FOutputPath).filename().string();
        if (!FBooks->Zip(zip)) return -1;
        FOutputPath = zip;
        FProgress->SetPosition(kProgressSteps);
        return 0;
    } catch (const std::exception& e) {
        return Failed(Method("DoExportExcel"), e);
    }
}

void TARU_YKYJ_ExportHallExcelDetail::WriteDetailRow(IExcelCells& sheet, int row, const TARU_YKYJ_HallExcelDetailData& d) {
    IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
    hall::WritePerson(sheet, 1, row, d.Nsr.get());
    sheet.SetCellText(5, row, items->GetNameByCode(d.SDXM).Text());
    sheet.SetCellCurrency(6, row, d.BQSR);
    sheet.SetCellCurrency(7, row, d.BQFY);
    sheet.SetCellCurrency(8, row, d.BQMSSR);
    const bool earlyRetirement = d.SDXM == items->GetDM0111(), annuity = d.SDXM == items->GetDM0110();
    if (!earlyRetirement) sheet.SetCellCurrency(9, row, d.BQJCFY);
    if (!d.SFYCXLQ.empty()) sheet.SetCellText(10, row, d.SFYCXLQ);
    WriteCoded(sheet, 11, row, d.LQFS, *GetNJLQFSCodeDict());
    WriteCoded(sheet, 12, row, d.LQYY, *GetNJLQYYCodeDict());
    if (annuity) {
        sheet.SetCellCurrency(13, row, d.YWSJFE);
        sheet.SetCellCurrency(14, row, d.QBJFE);
    }
    if (earlyRetirement) sheet.SetCellText(15, row, d.FTFS);
    const Currency amounts[] = {d.JBYLAOBXF, d.JBYLBXF, d.SYBXF, d.ZFGJJ, d.BQZXKCHJ, d.ZNJY, d.SYLR,
                                d.ZFDKLX, d.ZFZJ, d.JXJY, d.YYZH, d.LJZXKCHJ, d.NJ, d.SYJKBX,
                                d.SYYLBX, d.YXKCDSF, d.QT, d.QTKCHJ, d.BQZYKCDJZE};
    for (int i = 0; i < int(std::size(amounts)); ++i) sheet.SetCellCurrency(16 + i, row, amounts[i]);
    if (IsSeparatelyTaxed(d.SDXM)) {
        sheet.SetCellCurrency(35, row, d.YNSSDE);
        sheet.SetCellText(36, row, hall::RateText(d.SL, d.SSKCS));
        sheet.SetCellCurrency(37, row, d.SSKCS);
        sheet.SetCellCurrency(38, row, d.YNSE);
    } else {
        sheet.SetCellText(35, row, "");
        sheet.SetCellText(36, row, "");
        sheet.SetCellCurrency(37, row, Currency());
        sheet.SetCellText(38, row, "");
    }
    sheet.SetCellCurrency(39, row, d.BQJMSE);
    sheet.SetCellCurrency(40, row, d.BQYKJSE);
    if (d.SFCXJSLJJCFY == 1) sheet.SetCellText(41, row, "是");
    if (d.SFCXJSLJJCFY == 2) sheet.SetCellText(41, row, "否");
    sheet.SetCellText(42, row, d.BZ);
}

void TARU_YKYJ_ExportHallExcelDetail::AccumulateTotals(const TARU_YKYJ_HallExcelDetailData& d) {
    using R = TARU_YKYJ_HallExcelDetailData;
    static constexpr Currency R::*kSummed[] = {
        &R::BQSR, &R::BQFY, &R::BQMSSR, &R::JBYLAOBXF, &R::JBYLBXF, &R::SYBXF, &R::ZFGJJ, &R::ZNJY,
        &R::SYLR, &R::ZFDKLX, &R::ZFZJ, &R::JXJY, &R::YYZH, &R::NJ, &R::SYJKBX, &R::SYYLBX,
        &R::YXKCDSF, &R::QT, &R::BQZYKCDJZE, &R::YNSSDE, &R::YNSE, &R::BQJMSE, &R::BQYKJSE};
    for (Currency R::*m : kSummed) FTotals.*m += d.*m;
    FTotals.SumUp();
}

int TARU_YKYJ_ExportHallExcelDetail::DoExportSummaryData(IExcelCells& sheet) {
    try {
        const TARU_YKYJ_HallExcelDetailData& t = FTotals;
        const int row = kTotalsRow;
        sheet.SetCellCurrency(6, row, t.BQSR);
        sheet.SetCellCurrency(7, row, t.BQFY);
        sheet.SetCellCurrency(8, row, t.BQMSSR);
        const Currency amounts[] = {t.JBYLAOBXF, t.JBYLBXF, t.SYBXF, t.ZFGJJ, t.BQZXKCHJ, t.ZNJY, t.SYLR,
                                    t.ZFDKLX, t.ZFZJ, t.JXJY, t.YYZH, t.LJZXKCHJ, t.NJ, t.SYJKBX,
                                    t.SYYLBX, t.YXKCDSF, t.QT, t.QTKCHJ, t.BQZYKCDJZE};
        for (int i = 0; i < int(std::size(amounts)); ++i) sheet.SetCellCurrency(16 + i, row, amounts[i]);
        sheet.SetCellText(35, row, "-");
        sheet.SetCellText(38, row, "-");
        sheet.SetCellCurrency(39, row, t.BQJMSE);
        sheet.SetCellCurrency(40, row, t.BQYKJSE);
        return 0;
    } catch (const std::exception& e) {
        return Failed(Method("DoExportSummaryData"), e);
    }
}

int TARU_YKYJ_ExportHallExcelDetail::DoExportMisc(IExcelCells& sheet) {
    try {
        hall::WriteAgentHeader(sheet, FDeclareInfo->GetSDYF(), {3, 9, 15, 21}, {3, 9, 15});
        sheet.SetCellText(28, 2, FormatDateTime("yyyy-mm-dd", Today()));
        IPtr<ICZYManager> operators = GetCZYManager();
        sheet.SetCellText(34, 2, operators ? operators->GetXM() : std::string());
        return 0;
    } catch (const std::exception& e) {
        return Failed(Method("DoExportMisc"), e);
    }
}

void TARU_YKYJ_ExportHallExcelDetail::StepProgress() {
    ++FPosition;
    FProgress->SetPosition(FPosition);
    FProgress->SetText(Format("正在导出[%d/%d]，请稍等", {FPosition + 1, kProgressSteps}));
    FProgress->ProcessMessages();
}

}  // namespace kv
