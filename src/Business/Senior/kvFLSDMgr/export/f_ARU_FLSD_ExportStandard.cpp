// The return as the standard form: one workbook from the template whose six
// prepared lines (8 to 13) and totals line (14) grow with the income rows.
#include "f_ARU_FLSD_ExportExcel.h"
#include "f_ARU_FLSD_Public.h"
#include "f_ARU_FLSD_TaxItemImpl.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr int kSteps = 10;

}  // namespace

TARU_FLSD_ExportStandardExcel::TARU_FLSD_ExportStandardExcel()
    : FTemplatePath(GetGlobalSubAppInfo()->GetPath() + "Help/zy/企业名称_分类所得申报_yyyymm.xlsx") {}

int TARU_FLSD_ExportStandardExcel::DoExportExcel() {
    KV_TRACE("TARU_FLSD_ExportStandardExcel.DoExportExcel");
    try {
        const TProgressScope scope(*FProgress, "", kSteps, "进度");
        FProgress->SetPosition(0);
        FProgress->ProcessMessages();
        IPtr<IExcelService> excel = GetGlobalExcelService();
        if (!excel) throw Exception("创建Excel管理组件接口失败！");
        excel->Close();
        IPtr<IExcelCells> sheet = excel->Open(FTemplatePath) ? excel->GetSheets()->GetSheetByName(kStandardFormSheet)
                                                             : nullptr;
        if (!sheet) {
            FError->SetError(1, "Excel模板文件读取出错。");
            return -1;
        }
        DoExportMisc(*sheet);
        FRow = kStandardFormFirstRow;
        if (DoExportFLSD(*sheet) != 0 || DoExportSummaryData(*sheet) != 0) return -1;
        if (!excel->SaveAs(FFileName)) {
            FError->SetErrorFmt(1, "写文件失败，失败原因：%s", {excel->GetLastErrorText()});
            return -1;
        }
        excel->Close();
        FProgress->SetPosition(kSteps);
        FProgress->ProcessMessages();
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportExcel", e);
    }
}

int TARU_FLSD_ExportStandardExcel::DoExportMisc(IExcelCells& sheet) {
    try {
        WriteStandardFormHead(sheet, Month());
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportMisc", e);
    }
}

int TARU_FLSD_ExportStandardExcel::DoExportFLSD(IExcelCells& sheet) {
    KV_TRACE("TARU_FLSD_ExportStandardExcel.DoExportFLSD");
    try {
        FPosition = 0;
        StepProgress(kSteps);
        // Every row with its person first, so that the sheet grows once.
        std::vector<TFLSDExportRow> rows;
        if (ForEachRow("DoExportFLSD", [&](const TFLSDExportRow& r) {
                rows.push_back(r);
                return 0;
            }) != 0)
            return -1;
        const int n = int(rows.size());
        if (n > kStandardFormPreparedRows) sheet.InsertRows(kStandardFormFirstRow + 1, n - kStandardFormPreparedRows);
        for (const TFLSDExportRow& r : rows) {
            WriteLine(sheet, FRow++, r);
            AddToStandardTotals(r);
        }
        FProgress->ProcessMessages();
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportFLSD", e);
    }
}

void TARU_FLSD_ExportStandardExcel::WriteLine(IExcelCells& sheet, int row, const TFLSDExportRow& r) {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    sheet.SetCellText(0, row, std::to_string(row - 7));
    INsrItem& p = *r.Nsr;
    if (SameText(r.NSRID, dicts->GetZZLXCodeDict()->GetHZSBKey())) {
        sheet.SetCellText(1, row, "汇总申报");
    } else if (!TFLSDPublic::IsVirtualNsr(&p)) {
        sheet.SetCellText(1, row, p.GetXM());
        sheet.SetCellText(2, row, dicts->GetZZLXCodeDict()->GetNameByCode(p.GetZZLX()).Text());
        sheet.SetCellText(3, row, p.GetZZHM());
        sheet.SetCellText(4, row, p.GetNSRSBH());
    }
    sheet.SetCellText(5, row, "否");
    sheet.SetCellText(6, row, dicts->GetSDXMCodeDict()->GetNameByCode(r.SDXM).Text());
    const std::pair<int, Currency> early[] = {{7, r.SRE}, {8, Currency()}, {9, r.MSSD}, {10, r.JCFY}};
    for (const auto& [col, value] : early) sheet.SetCellCurrency(col, row, value);
    for (int col = 11; col <= 17; ++col) sheet.SetCellCurrency(col, row, Currency());
    const std::pair<int, Currency> costs[] = {{18, r.CCYZ}, {19, r.YXKCSF}, {20, r.QTHJ}};
    for (const auto& [col, value] : costs) sheet.SetCellCurrency(col, row, value);
    for (int col = 21; col <= 30; ++col) sheet.SetCellText(col, row, "-");
    const std::string ratio = IsReducedRatioItem(r.SDXM) ? (r.JJBLText.empty() ? std::string("0") : r.JJBLText) : "100";
    sheet.SetCellText(31, row, ratio + "%");
    const std::pair<int, Currency> taxes[] = {{32, r.ZYKCJZE}, {33, r.YNSSDE}, {34, r.SL / 100}, {35, Currency()},
                                              {36, r.YNSE},    {37, r.JMSE},   {38, r.YKJSE},    {39, r.YBTSE}};
    for (const auto& [col, value] : taxes) sheet.SetCellCurrency(col, row, value);
    sheet.SetCellText(40, row, r.BZ);
}

void TARU_FLSD_ExportStandardExcel::AddToStandardTotals(const TFLSDExportRow& r) {
    TARU_FLSD_StandardExcelHZData& t = FTotals;
    t.SR += r.SRE;
    t.MSSR += r.MSSD;
    t.JCFY += r.JCFY;
    t.CCYZ += r.CCYZ;
    t.YXKCDSF += r.YXKCSF;
    t.QT += r.QTHJ;
    t.ZYKCDJZE += r.ZYKCJZE;
    t.YNSSDE += r.YNSSDE;
    t.YNSE += r.YNSE;
    t.JMSE += r.JMSE;
    t.YJSE += r.YKJSE;
    t.YBTSE += r.YBTSE;
}

int TARU_FLSD_ExportStandardExcel::DoExportSummaryData(IExcelCells& sheet) {
    try {
        WriteStandardFormTotals(sheet, std::max(FRow, kStandardFormTotalsRow), FTotals);
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportSummaryData", e);
    }
}

}  // namespace kv
