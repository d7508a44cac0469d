// The return as the standard form: one workbook from the template whose six
// prepared rows (8 to 13) and totals row (14) grow with the rows: the
// labour rows, the equity-incentive rows and the other-income rows.
#include "f_ARU_FJM_ExportExcel.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

using namespace fjmexport;

namespace {

constexpr const char* kSheet = "个人所得税扣缴申报表";
constexpr int kSteps = 10;

}  // namespace

TARU_FJM_ExportStandardExcel::TARU_FJM_ExportStandardExcel()
    : FTemplatePath(GetGlobalSubAppInfo()->GetPath() + "Help/zy/企业信息_非居民所得申报_yyyymm.xlsx") {}

int TARU_FJM_ExportStandardExcel::DoExportExcel() {
    KV_TRACE("TARU_FJM_ExportStandardExcel.DoExportExcel");
    try {
        FProgress->Start("", kSteps, "进度");
        const struct TClose {
            IProgressView& View;
            ~TClose() { View.Finish(); }
        } close{*FProgress};
        FProgress->SetPosition(0);
        IPtr<IExcelService> excel = GetGlobalExcelService();
        if (!excel) throw Exception("创建Excel管理组件接口失败！");
        excel->Close();
        if (!excel->Open(FTemplatePath)) {
            const std::string reason = excel->GetLastErrorText();
            FError->SetError(1, reason.empty() ? "读取文件出错。" : reason);
            return -1;
        }
        IPtr<IExcelCells> sheet = excel->GetSheets()->GetSheetByName(kSheet);
        if (!sheet) {
            FError->SetError(1, "Excel模板文件读取出错。");
            return -1;
        }
        FRow = kFirstRow;
        if (DoExportMisc(*sheet) != 0 || DoExportBlock("DoExportFJMLDSD", bLabour, *sheet) != 0 ||
            DoExportBlock("DoExportGQJL", bEquityIncentive, *sheet) != 0 ||
            DoExportBlock("DoExportFJMFLSD", bOther, *sheet) != 0 || DoExportSummaryData(*sheet) != 0)
            return -1;
        if (!excel->SaveAs(FFileName)) {
            FError->SetErrorFmt(1, "写文件失败，失败原因：%s", {excel->GetLastErrorText()});
            return -1;
        }
        FProgress->SetPosition(kSteps);
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportExcel", e);
    }
}

int TARU_FJM_ExportStandardExcel::DoExportMisc(IExcelCells& sheet) {
    try {
        WriteStandardFormHead(sheet, Month());
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportMisc", e);
    }
}

int TARU_FJM_ExportStandardExcel::DoExportBlock(const char* method, TBlock block, IExcelCells& sheet) {
    const std::string trace = std::string(ClassName()) + "." + method;
    KV_TRACE(trace.c_str());
    try {
        StepProgress(kSteps);
        const std::string equityIncentive = GetSDXMCodeDict()->GetDM0109();
        const auto inBlock = [&](const TFJMExportRow& r) {
            if (block == bOther) return true;
            return (r.SDXM == equityIncentive) == (block == bEquityIncentive);
        };
        // The block's rows first, so that the sheet grows once before them.
        std::vector<TFJMExportRow> rows;
        if (ForEachRow(method, block != bOther, [&](const TFJMExportRow& r) {
                if (inBlock(r)) rows.push_back(r);
                return 0;
            }) != 0)
            return -1;
        const int n = int(rows.size());
        if (block == bLabour) {
            if (n > 6) sheet.InsertRows(9, n - 6);
        } else if (n + FRow > kTotalsRow) {
            if (FRow == kFirstRow) sheet.InsertRows(9, n + FRow - kTotalsRow);
            else if (FRow < kTotalsRow) sheet.InsertRows(FRow, n + FRow - kTotalsRow);
            else sheet.InsertRows(FRow, n);
        }
        for (const TFJMExportRow& r : rows) {
            WriteRow(sheet, FRow++, block, r);
            AccumulateStandardTotals(r);
            FProgress->ProcessMessages();
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed(method, e);
    }
}

void TARU_FJM_ExportStandardExcel::WriteRow(IExcelCells& sheet, int row, TBlock block, const TFJMExportRow& r) {
    sheet.SetCellText(0, row, std::to_string(row - 7));
    if (r.Nsr) {
        sheet.SetCellText(1, row, r.Nsr->GetXM());
        sheet.SetCellText(2, row, GetZZLXCodeDict()->GetNameByCode(r.Nsr->GetZZLX()).Text());
        sheet.SetCellText(3, row, r.Nsr->GetZZHM());
        sheet.SetCellText(4, row, r.Nsr->GetNSRSBH());
    }
    sheet.SetCellText(5, row, "是");
    sheet.SetCellText(6, row, AsciiBrackets(GetSDXMCodeDict()->GetNameByCode(r.SDXM).Text()));
    sheet.SetCellCurrency(7, row, r.SRE);
    const bool incentive = block == bEquityIncentive;
    const std::pair<int, Currency> early[] = {{8, r.FY}, {9, r.MSSD}, {10, r.JCFY}};
    for (const auto& [col, value] : early) {
        if (incentive) sheet.SetCellText(col, row, "-");
        else sheet.SetCellCurrency(col, row, value);
    }
    for (int col = 11; col <= 17; ++col) {
        if (incentive) sheet.SetCellText(col, row, "-");
        else sheet.SetCellCurrency(col, row, Currency());
    }
    const std::pair<int, Currency> later[] = {{18, r.CCYZ}, {19, r.YXKCSF}, {20, r.QT}};
    for (const auto& [col, value] : later) {
        if (incentive) sheet.SetCellText(col, row, "-");
        else sheet.SetCellCurrency(col, row, value);
    }
    if (incentive) {
        sheet.SetCellCurrency(21, row, r.LJSRE);
        for (int col = 22; col <= 29; ++col) sheet.SetCellCurrency(col, row, Currency());
        sheet.SetCellCurrency(30, row, r.LJQT);
    } else {
        for (int col = 21; col <= 30; ++col) sheet.SetCellText(col, row, "-");
    }
    bool dividend = false;
    for (const char* c : {"0701", "0702", "0709"}) dividend = dividend || r.SDXM == c;
    sheet.SetCellText(31, row, block == bOther && dividend ? r.JJBL.ToShortString() + "%" : std::string("100%"));
    const Currency amounts[] = {r.ZYKCDJZE, r.YNSSDE, r.SL / 100, r.SSKCS, r.YNSE, r.JMSE, r.YKJSE, r.YBTSE};
    for (int i = 0; i < int(std::size(amounts)); ++i) sheet.SetCellCurrency(32 + i, row, amounts[i]);
    sheet.SetCellText(40, row, r.BZ);
}

void TARU_FJM_ExportStandardExcel::AccumulateStandardTotals(const TFJMExportRow& r) {
    TARU_FJM_StandardExcelHZData& t = FTotals;
    t.SR += r.SRE;
    t.FY += r.FY;
    t.MSSR += r.MSSD;
    t.JCFY += r.JCFY;
    t.CCYZ += r.CCYZ;
    t.YXKCDSF += r.YXKCSF;
    t.QT += r.QT;
    t.ZYKCDJZE += r.ZYKCDJZE;
    t.YNSSDE += r.YNSSDE;
    t.YNSE += r.YNSE;
    t.JMSE += r.JMSE;
    t.YJSE += r.YKJSE;
    t.YBTSE += r.YBTSE;
    if (r.SDXM == GetSDXMCodeDict()->GetDM0109()) {
        t.LJSRE += r.LJSRE;
        t.LJQTKC += r.LJQT;
    }
}

int TARU_FJM_ExportStandardExcel::DoExportSummaryData(IExcelCells& sheet) {
    try {
        WriteStandardFormTotals(sheet, std::max(FRow, kTotalsRow), FTotals);
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportSummaryData", e);
    }
}

}  // namespace kv
