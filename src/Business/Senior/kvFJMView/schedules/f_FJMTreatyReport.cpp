#include "f_FJMTreatyReport.h"

#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_FileNames.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

std::string Joined(const std::string& first, const std::string& second) { return first + ";\r\n" + second; }

void FillReport(IExcelCells& cells, IARU_FJM_SSXDItem& t) {
    IPtr<INsrItem> p = t.GetNsr();
    const auto text = [&cells](int col, int row, const std::string& v) { cells.SetCellText(col, row, v); };
    text(1, 3, p ? p->GetWJR_XM() : "");
    text(4, 3, p ? p->GetNSRSBH() : "");
    text(1, 4, t.GetJMG_MC());
    text(4, 4, t.GetJMG_NSRSBH());
    text(1, 5, Joined(p ? p->GetLXDZ_XXDZ() : "", t.GetYZBM()));
    text(4, 5, p ? p->GetLXDH() : "");
    text(1, 6, Joined(t.GetJMG_LXDZ(), t.GetJMG_YZBM()));
    text(4, 6, t.GetJMG_LXDH());
    text(1, 7, GetGJDQCodeDict()->GetNameByCode(t.GetXDGJDM()).Text());
    text(4, 7, t.GetDZYX());
    text(1, 8, t.GetSSXDMCJTK());
    text(4, 8, GetJMXXCodeDict()->GetXDNRMCByDM(t.GetXDNR()));
    if (!t.GetSFQDZM().empty()) text(4, 9, GetSIFUCodeDict()->GetNameOfCode(t.GetSFQDZM()).Text());
    cells.SetCellCurrency(1, 10, t.GetSRE());
    cells.SetCellCurrency(4, 10, t.GetJMSE());
    text(4, 11, t.GetZCBH().empty() ? t.GetSM() : Joined(t.GetZCBH(), t.GetSM()));
}

}  // namespace

std::string TreatyWorkbookName(const std::string& folder, IARU_FJM_SSXDItem& record) {
    IPtr<INsrItem> p = record.GetNsr();
    const std::string stem =
        PlainFileNamePart(p ? p->GetXM() : "") + "_" +
        PlainFileNamePart(p ? GetZZLXCodeDict()->GetNameByCode(p->GetZZLX()).Text() : "") + "_" +
        PlainFileNamePart(p ? p->GetZZHM() : "");
    const fs::path dir(folder);
    std::string name = (dir / (stem + ".xlsx")).string();
    for (int n = 1; fs::exists(name); ++n) name = (dir / Format("%s(%d).xlsx", {stem, n})).string();
    return name;
}

TTreatyReportResult WriteTreatyReport(IARU_FJM_SSXDItems& records, const std::string& templateFile,
                                      const std::string& folder, const std::string& zipFile) {
    TTreatyReportResult result;
    std::error_code ec;
    fs::create_directories(folder, ec);
    IPtr<IExcelService> excel = GetExcelService();
    std::string written;
    for (int i = 0; i < records.GetCount(); ++i) {
        IPtr<IARU_FJM_SSXDItem> t = records.GetItem(i);
        if (!t || t->GetTXZT() == 1) continue;
        const std::string file = TreatyWorkbookName(folder, *t);
        excel->Close();
        excel->PrepareWorkbook();
        if (!excel->Open(templateFile)) {
            result.Failure = excel->GetLastErrorText();
            return result;
        }
        IPtr<IExcelWorkbook> book = excel->GetWorkbook();
        IPtr<IExcelCells> cells = book ? book->GetActiveSheet() : nullptr;
        if (!cells) {
            result.Failure = excel->GetLastErrorText();
            return result;
        }
        FillReport(*cells, *t);
        if (!excel->SaveAs(file)) {
            result.Failure = excel->GetLastErrorText();
            return result;
        }
        written += (written.empty() ? "" : "\r\n") + file;
        ++result.Written;
    }
    excel->Close();
    if (result.Written == 0) {
        result.Failure = "没有可以导出的数据，请先填写完整税收协定附表。";
        return result;
    }
    if (!GetBaseFuncs()->ZipFiles(written, zipFile)) {
        result.Failure = "导出失败，压缩导出文件失败。";
        return result;
    }
    GetBaseFuncs()->RemoveFolder(folder);
    return result;
}

}  // namespace kv
