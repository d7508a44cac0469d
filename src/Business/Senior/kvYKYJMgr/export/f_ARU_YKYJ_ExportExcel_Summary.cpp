// The summary workbook of the hall export: one row per income item, rate
// and refund flag from row 9, the totals in row 8, refused whole when a row
// has no valid rate.
#include <filesystem>

#include "f_ARU_YKYJ_ExportExcel.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSheetName = "扣缴个人所得税申报表（适用于综合所得预扣预缴）汇总申报";
constexpr int kProgressSteps = 10;

std::string Method(const char* name) { return std::string("TARU_YKYJ_ExportHallExcelSummary.") + name; }

using R = TARU_YKYJ_HallExcelSummaryHZData;
// Columns 2 to 27 of a row; the totals add all but 12 and 24 (sums of
// their parts) and 6 (the basic deduction, added for items other than the
// early-retirement subsidy).
constexpr Currency R::*kAmountColumns[] = {
    &R::BQSR,     &R::LJSR,   &R::BQFY,   &R::LJFY,     &R::YJCFY,  &R::LJJCFY, &R::JBYLAOBXF, &R::JBYLBXF, &R::SYBXF,
    &R::ZFGJJ,    &R::BQZXKCHJ, &R::LJZXKC, &R::ZNJY,   &R::SYLR,   &R::ZFDKLX, &R::ZFZJ,      &R::JXJY,    &R::YYZH,
    &R::LJZXKCHJ, &R::NJ,     &R::YXKCDSF, &R::QT,      &R::BQQTKCHJ, &R::LJQTKC, &R::BQZYKCDJZE, &R::LJZYKCDJZE};
constexpr int kFirstAmountCol = 2, kBasicDeductionCol = 6;
// Columns 31 to 35.
constexpr Currency R::*kTaxColumns[] = {&R::LJYNSE, &R::LJYINGKJSE, &R::BQYKJSE, &R::LJYKJSE, &R::YBTSE};
constexpr int kFirstTaxCol = 31;

}  // namespace

TARU_YKYJ_ExportHallExcelSummary::TARU_YKYJ_ExportHallExcelSummary(const THallSummaryRows& rows) : FRows(rows) {}

std::string TARU_YKYJ_ExportHallExcelSummary::TemplateFile() {
    return TemplateFolder() + "扣缴个人所得税申报表（适用于综合所得预扣预缴）汇总申报.xlsx";
}

int TARU_YKYJ_ExportHallExcelSummary::ExportExcel(IARU_DeclareInfo* declareInfo, const std::string& outputPath,
                                                  const std::string& params, IProgressView* progress) {
    try {
        const int base = TARU_YKYJ_AbstractExportExcel::ExportExcel(declareInfo, outputPath, params, progress);
        return base != 0 ? base : DoExportExcel();
    } catch (const std::exception& e) {
        return Failed(Method("ExportExcel"), e);
    }
}

int TARU_YKYJ_ExportHallExcelSummary::DoExportExcel() {
    KV_TRACE("TARU_YKYJ_ExportHallExcelSummary.DoExportExcel");
    try {
        FProgress->Start("", kProgressSteps, "进度");
        const hall::TProgressClose close{*FProgress};
        FProgress->SetPosition(0);
        const std::string output = WorkFolder() + "summary/" + fs::path(FOutputPath).filename().string();
        const std::string templ = TemplateFile();
        std::error_code ec;
        if (!fs::is_regular_file(templ, ec)) {
            FError->SetErrorFmt(1, "[%s]模板文件没有找到。", {templ});
            return -1;
        }
        if (!fs::copy_file(templ, output, fs::copy_options::overwrite_existing, ec)) {
            FError->SetErrorFmt(1, "写文件失败，失败原因：%s", {ec.message()});
            return -1;
        }
        IPtr<IExcelService> excel = GetGlobalExcelService();
        if (!excel) throw Exception("创建Excel管理组件接口失败！");
        excel->Close();
        if (!excel->Open(output)) {
            const std::string reason = excel->GetLastErrorText();
            FError->SetError(1, reason.empty() ? "读取文件出错。" : reason);
            return -1;
        }
        IPtr<IExcelCells> sheet = hall::SheetNamed(*excel->GetWorkbook(), kSheetName);
        if (!sheet) {
            FError->SetError(1, "Excel模板文件读取出错。");
            return -1;
        }
        DoExportMisc(*sheet);
        if (DoExportHZSB(*sheet) != 0 || DoExportSummaryData(*sheet) != 0) return -1;
        if (!excel->SaveAs(output)) {
            FError->SetErrorFmt(1, "写文件失败，失败原因：%s", {excel->GetLastErrorText()});
            return -1;
        }
        FOutputPath = output;
        FProgress->SetPosition(kProgressSteps);
        return 0;
    } catch (const std::exception& e) {
        return Failed(Method("DoExportExcel"), e);
    }
}

int TARU_YKYJ_ExportHallExcelSummary::DoExportMisc(IExcelCells& sheet) {
    try {
        hall::WriteAgentHeader(sheet, FDeclareInfo->GetSDYF(), {4, 13, 23, 32}, {4, 13, 23});
        return 0;
    } catch (const std::exception& e) {
        return Failed(Method("DoExportMisc"), e);
    }
}

int TARU_YKYJ_ExportHallExcelSummary::DoExportHZSB(IExcelCells& sheet) {
    try {
        FProgress->SetPosition(1);
        FProgress->SetText(Format("正在导出[%d/%d]，请稍等", {2, kProgressSteps}));
        FProgress->ProcessMessages();
        IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
        const std::string earlyRetirement = items->GetDM0111();
        int row = kFirstRow;
        for (const R& r : FRows) {
            if (hall::IsZeroRate(r.SL)) {
                FError->SetError(1, "系统检测到您本次申报数据中存在税率非法的异常数据，请联系主管税务机关处理。");
                LogErrorFmt("汇总申报数据中存在税率为：%s的异常数据。", {r.SL.ToString(4)});
                return -1;
            }
            sheet.SetCellText(1, row, items->GetNameByCode(r.SDXM).Text());
            for (int i = 0; i < int(std::size(kAmountColumns)); ++i) {
                const int col = kFirstAmountCol + i;
                if (col == kBasicDeductionCol && r.SDXM == earlyRetirement) continue;
                sheet.SetCellCurrency(col, row, r.*kAmountColumns[i]);
            }
            sheet.SetCellCurrency(28, row, Max(Currency(), r.LJYNSSDE));
            sheet.SetCellText(29, row, hall::RateText(r.SL, r.SSKCS));
            sheet.SetCellCurrency(30, row, r.SSKCS);
            for (int i = 0; i < int(std::size(kTaxColumns)); ++i)
                sheet.SetCellCurrency(kFirstTaxCol + i, row, r.*kTaxColumns[i]);
            sheet.SetCellText(36, row, r.BZ);
            AccumulateTotals(r);
            ++row;
            FProgress->ProcessMessages();
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed(Method("DoExportHZSB"), e);
    }
}

void TARU_YKYJ_ExportHallExcelSummary::AccumulateTotals(const R& r) {
    const bool earlyRetirement = r.SDXM == GetSDXMCodeDict()->GetDM0111();
    for (int i = 0; i < int(std::size(kAmountColumns)); ++i) {
        const int col = kFirstAmountCol + i;
        if (col == 12 || col == 24 || (col == kBasicDeductionCol && earlyRetirement)) continue;
        FTotals.*kAmountColumns[i] += r.*kAmountColumns[i];
    }
    for (Currency R::*m : kTaxColumns) FTotals.*m += r.*m;
    FTotals.BQZXKCHJ = FTotals.JBYLAOBXF + FTotals.JBYLBXF + FTotals.SYBXF + FTotals.ZFGJJ;
    FTotals.BQQTKCHJ = FTotals.NJ + FTotals.YXKCDSF + FTotals.QT;
    FTotals.LJYNSSDE += Max(Currency(), r.LJYNSSDE);
}

int TARU_YKYJ_ExportHallExcelSummary::DoExportSummaryData(IExcelCells& sheet) {
    try {
        for (int i = 0; i < int(std::size(kAmountColumns)); ++i)
            sheet.SetCellCurrency(kFirstAmountCol + i, kTotalsRow, FTotals.*kAmountColumns[i]);
        sheet.SetCellCurrency(28, kTotalsRow, FTotals.LJYNSSDE);
        for (int i = 0; i < int(std::size(kTaxColumns)); ++i)
            sheet.SetCellCurrency(kFirstTaxCol + i, kTotalsRow, FTotals.*kTaxColumns[i]);
        return 0;
    } catch (const std::exception& e) {
        return Failed(Method("DoExportSummaryData"), e);
    }
}

}  // namespace kv
