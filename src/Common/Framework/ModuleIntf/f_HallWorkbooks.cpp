#include "f_HallWorkbooks.h"

#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv::hall {

namespace fs = std::filesystem;

IPtr<IExcelCells> SheetNamed(IExcelWorkbook& book, const std::string& name) {
    for (int i = 0; i < book.GetSheetCount(); ++i)
        if (book.GetSheetName(i) == name) return book.GetSheet(i);
    return nullptr;
}

THallWorkbooks::THallWorkbooks(IExcelService& excel, IErrorInfo& error, std::string templatePath, std::string folder, std::string stem,
                               std::string mainSheet, std::string traceClass)
    : error_(error),
      excel_(&excel),
      template_(std::move(templatePath)),
      folder_(std::move(folder)),
      stem_(std::move(stem)),
      main_(std::move(mainSheet)),
      trace_(std::move(traceClass)) {}

std::string THallWorkbooks::PathOf(int index) const {
    return folder_ + stem_ + (index == 0 ? std::string() : std::to_string(index)) + ".xlsx";
}

bool THallWorkbooks::Save() {
    if (excel_->SaveAs(PathOf(open_))) return true;
    error_.SetErrorFmt(1, "写文件失败，失败原因：%s", {excel_->GetLastErrorText()});
    return false;
}

bool THallWorkbooks::Open(int index, const std::string& sheetName) {
    if (index == open_) return true;
    std::error_code ec;
    if (!fs::is_regular_file(template_, ec)) {
        error_.SetErrorFmt(1, "[%s]模板文件没有找到。", {template_});
        return false;
    }
    const std::string path = PathOf(index);
    bool made = false;
    if (!fs::exists(path, ec)) {
        if (!fs::copy_file(template_, path, ec)) {
            error_.SetErrorFmt(1, "写文件失败，失败原因：%s", {ec.message()});
            return false;
        }
        files_.push_back(path);
        made = true;
    }
    const bool forMain = sheetName == main_;
    if (open_ >= 0) {
        if (forMain && WriteTotals)
            if (IPtr<IExcelCells> sheet = SheetNamed(*excel_->GetWorkbook(), main_)) WriteTotals(*sheet);
        if (!Save()) return false;
    }
    excel_->Close();
    if (!excel_->Open(path)) {
        open_ = -1;
        const std::string reason = excel_->GetLastErrorText();
        error_.SetError(1, reason.empty() ? "读取文件出错。" : reason);
        return false;
    }
    open_ = index;
    if (made && forMain && WriteHead)
        if (IPtr<IExcelCells> sheet = SheetNamed(*excel_->GetWorkbook(), main_)) WriteHead(*sheet);
    return true;
}

bool THallWorkbooks::FindSheet(TSheetCursor& cursor) {
    cursor.Sheet = SheetNamed(*excel_->GetWorkbook(), cursor.Name);
    if (cursor.Sheet) return true;
    error_.SetError(1, "Excel模板文件读取出错。");
    return false;
}

bool THallWorkbooks::Begin(TSheetCursor& cursor) {
    if (!Open(0, cursor.Name) || !FindSheet(cursor)) return false;
    cursor.Row = cursor.FirstRow;
    return true;
}

bool THallWorkbooks::NextRow(TSheetCursor& cursor) {
    if (cursor.Row < cursor.EndRow) return true;
    if (!Open(open_ + 1, cursor.Name)) {
        // The reason of the failed open is kept in the log.
        const std::string where = "[" + trace_ + ".switchToFileEx]转移到新文件失败";
        LogError(where + "：" + error_.GetErrorMsg());
        error_.SetError(1000001, where);
        return false;
    }
    cursor.Row = cursor.FirstRow;
    return FindSheet(cursor);
}

bool THallWorkbooks::Zip(const std::string& zipPath) {
    std::string list;
    for (const std::string& f : files_) list += f + "\n";
    if (GetBaseFuncs()->ZipFiles(list, zipPath)) return true;
    error_.SetErrorFmt(1, "压缩文件失败：%s", {zipPath});
    return false;
}

void WriteAgentHeader(IExcelCells& sheet, const std::string& sdyf, const int (&agentCols)[4], const int (&deptCols)[3]) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    sheet.SetCellText(agentCols[0], 2, agent->GetKJYWRBM());
    sheet.SetCellText(agentCols[1], 2, agent->GetKJYWRMC());
    sheet.SetCellText(agentCols[2], 2, FormatDateTime("yyyy-mm-dd", funcs->MonthFirstDay(sdyf)));
    sheet.SetCellText(agentCols[3], 2, FormatDateTime("yyyy-mm-dd", funcs->MonthLastDay(sdyf)));
    const bool byDepartment = agent->GetFBMSBSFQY();
    sheet.SetCellText(deptCols[0], 3, byDepartment ? "是" : "否");
    if (!byDepartment) return;
    sheet.SetCellText(deptCols[1], 3, agent->GetBMBH());
    sheet.SetCellText(deptCols[2], 3, agent->GetBMMC());
}

void WriteDonationCells(IExcelCells& sheet, int row, IARU_ZYKCDJZZCItem& d) {
    sheet.SetCellText(6, row, d.GetFJXX());
    sheet.SetCellText(7, row, d.GetSZDWNSRSBH());
    sheet.SetCellText(8, row, d.GetSZDWMC());
    sheet.SetCellText(9, row, d.GetJZPZH());
    sheet.SetCellText(10, row, d.GetJZRQ());
    sheet.SetCellText(11, row, d.GetJZJE().ToString(2));
    if (d.GetKCBL() == 1) sheet.SetCellText(12, row, "0.3");
    if (d.GetKCBL() == 2) sheet.SetCellText(12, row, "1");
    sheet.SetCellText(13, row, d.GetKCJE().ToString(2));
    sheet.SetCellText(14, row, d.GetBZ());
}

}  // namespace kv::hall
