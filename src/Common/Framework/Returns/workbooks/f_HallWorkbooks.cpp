#include "f_HallWorkbooks.h"

#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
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

bool THallWorkbooks::Deliver(const std::string& zipPath, const std::string& target) {
    if (!Zip(zipPath)) return false;
    std::error_code ec;
    fs::copy_file(zipPath, target, fs::copy_options::overwrite_existing, ec);
    if (!ec) return true;
    error_.SetErrorFmt(1, "写文件失败，失败原因：%s", {ec.message()});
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

std::string CodeAndName(const std::string& code, IBaseCodeDict& dict) {
    return code + "|" + dict.GetNameByCode(code).Text();
}

std::string Coded(const std::string& code, const std::string& name) { return "__" + code + "__" + name + "__"; }

std::string AsciiBrackets(std::string text) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"（", "("}, {"）", ")"}})
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return text;
}

void WritePersonCells(IExcelCells& sheet, int row, INsrItem& person) {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    sheet.SetCellText(1, row, person.GetXM());
    sheet.SetCellText(2, row, CodeAndName(person.GetZZLX(), *dicts->GetZZLXCodeDict()));
    sheet.SetCellText(3, row, person.GetZZHM());
    sheet.SetCellText(4, row, CodeAndName(person.GetGJ(), *dicts->GetGJDQCodeDict()));
}

void WriteEquityTransferRow(IExcelCells& sheet, int row, IGQZR_ItemData& h, IGQZR_MXItem& d, INsrItem* person,
                            const std::string& provinceName) {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    sheet.SetCellText(1, row, h.GetGQZRGRSDSSBLX() == 0 ? "扣缴义务人申报" : "被投资企业申报");
    sheet.SetCellText(2, row, d.GetCRF_ZRHTBH());
    sheet.SetCellText(3, row, h.GetBTZQYKJYWRBM());
    sheet.SetCellText(4, row, h.GetBTZQYMC());
    sheet.SetCellCurrency(5, row, h.GetBTZQYZCZB());
    sheet.SetCellDate(6, row, h.GetGQZRSJ());
    const Currency assets[] = {h.GetZRSQYZMJZCJE(), h.GetSSZB(), h.GetZBGJ(), h.GetYYGJ(),
                               h.GetWFPLR(), h.GetQTZCJE(), h.GetYYGDZCDQYZRSJZCGYJZ()};
    for (int a = 0; a < int(std::size(assets)); ++a) sheet.SetCellCurrency(7 + a, row, assets[a]);
    sheet.SetCellText(14, row, h.GetXM());
    sheet.SetCellText(15, row, CodeAndName(h.GetZZLX(), *dicts->GetZZLXCodeDict()));
    sheet.SetCellText(16, row, h.GetZZHM());
    sheet.SetCellText(17, row, CodeAndName(person ? person->GetGJ() : std::string(), *dicts->GetGJDQCodeDict()));
    sheet.SetCellCurrency(18, row, d.GetCRF_GQZRFE());
    sheet.SetCellNumberFormat(19, row, d.GetCRF_ZRGQZQYZGFBZ().ToDouble(), 4);
    sheet.SetCellCurrency(20, row, d.GetCRF_GQZRHTXYJG());
    sheet.SetCellCurrency(21, row, d.GetCRF_GQYZ());
    sheet.SetCellCurrency(22, row, d.GetCRF_XGHLSF());
    sheet.SetCellText(23, row, d.GetCRF_SFFQDYNS() ? "是" : "否");
    sheet.SetCellText(24, row, d.GetCRF_BABH());
    sheet.SetCellText(25, row, d.GetCRF_BZ());
    sheet.SetCellText(26, row, d.GetSRF_SRFLX() == 1 ? "自然人" : "组织");
    if (!provinceName.empty()) sheet.SetCellText(27, row, Format("__%s__%s", {d.GetSRF_SZSF(), provinceName}));
    sheet.SetCellText(28, row, d.GetSRF_KJYWRBM());
    sheet.SetCellText(29, row, d.GetSRF_KJYWRMC());
    const int relation = d.GetSRF_YGQCRFGX();
    sheet.SetCellText(30, row, Format("__%.2d__%s__", {relation, relation == 1 ? "直系亲属" : "非直系亲属"}));
    sheet.SetCellText(31, row, d.GetSRF_BZ());
}

bool WriteEquityTransferSheet(THallWorkbooks& books, TSheetCursor& cursor, IGQZR_ItemsData* transfers,
                              const std::function<std::string(const std::string&)>& provinceName,
                              IProgressView& progress) {
    for (int i = 0; transfers && i < transfers->GetCount(); ++i) {
        IPtr<IGQZR_ItemData> h = transfers->GetGQZRItem(i);
        IPtr<IGQZR_MXItems> details = h ? h->GetMXItems() : nullptr;
        IPtr<INsrItem> person = h ? h->GetNsrItem() : nullptr;
        for (int k = 0; details && k < details->GetCount(); ++k) {
            IPtr<IGQZR_MXItem> d = details->GetMXItem(k);
            if (!d) continue;
            if (!books.NextRow(cursor)) return false;
            const std::string province = d->GetSRF_SZSF();
            WriteEquityTransferRow(*cursor.Sheet, cursor.Row++, *h, *d, person.get(),
                                   province.empty() ? std::string() : provinceName(province));
        }
        progress.ProcessMessages();
    }
    return true;
}

bool WriteDonationSheet(THallWorkbooks& books, TSheetCursor& cursor, IARU_ZYKCDJZZCSummaryItems* groups,
                        const std::function<std::string(const std::string&)>& itemName, IProgressView& progress,
                        const TPersonCells& personCells) {
    const std::string detailFiling = GetCodeDictService()->GetSBFSCodeDict()->GetDetailFilingCode();
    for (int i = 0; groups && i < groups->GetCount(); ++i) {
        IPtr<IARU_ZYKCDJZZCSummaryItem> group = groups->GetSummary(i);
        IPtr<INsrItem> person = group ? group->GetNsrItem() : nullptr;
        if (!person || std::to_string(person->GetSBFS()) != detailFiling) continue;
        IPtr<IARU_ZYKCDJZZCItems> donations = group->GetItems();
        for (int k = 0; donations && k < donations->GetCount(); ++k) {
            IPtr<IARU_ZYKCDJZZCItem> d = donations->GetDonation(k);
            if (!d) continue;
            if (!books.NextRow(cursor)) return false;
            const int row = cursor.Row++;
            if (personCells) personCells(*cursor.Sheet, row, *person);
            else WritePersonCells(*cursor.Sheet, row, *person);
            cursor.Sheet->SetCellText(5, row, itemName(d->GetSDXM()));
            WriteDonationCells(*cursor.Sheet, row, *d);
        }
        progress.ProcessMessages();
    }
    return true;
}

bool ExportDonationSheet(THallWorkbooks& books, TSheetCursor& cursor, IErrorInfo& error, int loadKind,
                         const std::string& sdyf, int scheduleKind,
                         const std::function<std::string(const std::string&)>& itemName, IProgressView& progress,
                         const TPersonCells& personCells) {
    IPtr<IARU_ScheduleManager> service = ARU_ScheduleManager();
    if (!service) throw Exception("创建附表管理接口失败！");
    IPtr<IARU_ZYKCDJZZCSummaryItems> groups;
    IPtr<IInterface> unused;
    if (service->LoadSchedule(groups, unused, loadKind, sdyf, scheduleKind, 0) != 0) {
        error.Assign(service->GetLastError().get());
        return false;
    }
    return WriteDonationSheet(books, cursor, groups.get(), itemName, progress, personCells);
}

void ResetExportFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::exists(folder, ec) && !GetBaseFuncs()->RemoveFolder(folder))
        throw Exception(Format("清理临时目录[%s]失败。", {folder}));
    fs::create_directories(folder, ec);
    if (ec) throw Exception(Format("创建临时目录[%s]失败：%s", {folder, ec.message()}));
}

namespace {
bool gExportRunning = false;
}

TExportTurn::TExportTurn(IErrorInfo& error) {
    if (gExportRunning) {
        error.SetError(1, "正在导出申报表，请等待本次导出完成后再试。");
        return;
    }
    gExportRunning = granted_ = true;
}

TExportTurn::~TExportTurn() {
    if (granted_) gExportRunning = false;
}

}  // namespace kv::hall
