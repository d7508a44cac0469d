// A report's persons read from the first sheet of a workbook, and one
// report written into a copy of the export template.
#include <filesystem>

#include "f_ARU_YHBA_PYCJManager.h"
#include "f_ARU_YHBA_PYCJRecords.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExportTemplate = "派员出境个人所得税事项报告表导出模板.xlsx";
constexpr int kLastColumn = 12;
// Where the template's total and first detail row lie.
constexpr int kTotalRow = 8;
constexpr int kFirstRow = 9;
const std::string kRule(51, '=');

enum TColumn { Name = 1, IdType, IdNumber, Position, Country, Employer, Address, First, Last, Income, TaxPaid, Remark };

std::string Missing(int line, const char* item) { return Format("行:%d 项[%s]不能为空。", {line, item}); }
std::string NotValid(int line, const char* item) { return Format("行:%d 项[%s]非有效值。", {line, item}); }

// A code and its name joined as "code|name".
std::string CodeAndName(const std::string& code, IBaseCodeDict& dict) {
    return Format("%s|%s", {code, dict.GetNameByCode(code).Text()});
}

}  // namespace

std::map<std::string, int32_t> TARU_YHBA_PYCJBGBManager::StoredSBCS(IARU_YHBA_PYCJBGBSBInfo& head) {
    std::map<std::string, int32_t> counts;
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    const std::string sql = FormatSQL("SELECT NSRID, MAX(SBCS) FROM ARU_PYCJ_MXB WHERE KJYWRID = %d AND WYSBH = %q "
                                      "GROUP BY NSRID",
                                      {head.GetKJYWRID(), head.GetWYSBH()});
    if (!query->OpenSQL(sql)) throw Exception("执行SQL[" + sql + "]失败，原因：" + query->GetLastError());
    for (; !query->Eof(); query->Next())
        counts[query->GetFields()->GetField(0)->GetAsString()] = query->GetFields()->GetField(1)->AsInteger();
    query->Close();
    return counts;
}

IPtr<IARU_YHBA_PYCJDetailItem> TARU_YHBA_PYCJBGBManager::ImportedRow(const std::vector<std::string>& c, int line,
                                                                     IARU_YHBA_PYCJBGBSBInfo& head,
                                                                     IARU_YHBA_PYCJBGBSBInfo& working,
                                                                     std::string& msg) {
    IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
    if (c[IdType].empty()) return msg = Missing(line, "证件类型"), nullptr;
    const TDictText type = types->GetCodeByName(c[IdType]);
    // The dictionary may answer an unknown name with an empty code.
    if (type.IsNone() || type.Text().empty()) return msg = NotValid(line, "证件类型"), nullptr;
    if (c[IdNumber].empty()) return msg = Missing(line, "证件号码"), nullptr;
    IPtr<INsrItems> staff = PYCJStaff();
    const int at = staff ? staff->IndexOfZZLXZZHM(type.Text(), c[IdNumber]) : -1;
    const auto person = [&](const std::string& text) {
        return Format("行：%d %s[%s] %s", {line, c[Name], c[IdNumber], text});
    };
    if (at < 0) return msg = person("纳税人在系统中不存在，无法导入。"), nullptr;
    IPtr<INsrItem> nsr = staff->GetNsrItem(at);
    if (nsr->GetZRRDZDAH().empty()) return msg = Format("行: %d 请在人员信息采集菜单中完成人员报送。", {line}), nullptr;

    IPtr<IARU_YHBA_PYCJDetailItem> row = NewDetailItem(&head);
    row->SetNsr(nsr.get());
    if (!c[Position].empty()) row->SetZW(GetCodeDictService()->GetZIWUCodeDict()->GetCodeByName(c[Position]).Text());
    if (c[Country].empty()) return msg = Missing(line, "派往国家（地区）"), nullptr;
    row->SetPWJGHDQ(GetGJDQCodeDict()->GetCodeByText(c[Country]));
    if (row->GetPWJGHDQ().empty()) return msg = NotValid(line, "派往国家（地区）"), nullptr;
    if (c[Employer].empty()) return msg = Missing(line, "境外工作单位名称"), nullptr;
    row->SetJWGZDWMC(c[Employer]);
    if (c[Address].empty()) return msg = Missing(line, "境外工作单位地址"), nullptr;
    row->SetJWGZDWDZ(c[Address]);
    IPtr<IBaseFuncs> funcs = GetGlobalBaseFuncs();
    for (const auto& [column, item] : {std::pair{First, "派遣期限起"}, std::pair{Last, "派遣期限止"}}) {
        if (c[column].empty()) return msg = Missing(line, item), nullptr;
        const TDateTime day = funcs->TextToDate(c[column], TDateTime(0));
        if (day.Value == 0) return msg = NotValid(line, item), nullptr;
        column == First ? row->SetPQQXQ(day) : row->SetPQQXZ(day);
    }
    Currency income;
    row->SetJNWSR(Currency::TryParse(c[Income], income) ? income : Currency());
    row->SetJSQK(c[TaxPaid]);
    row->SetBZ(c[Remark]);
    std::string reason;
    if (row->Verify(&working, reason) != 0) return msg = person(reason), nullptr;
    return row;
}

int TARU_YHBA_PYCJBGBManager::ImportObject(const std::string& fileName, IARU_YHBA_PYCJBGBSBInfo* head,
                                           IProgressView* progress) {
    KV_TRACE("TARU_YHBA_PYCJBGBManager.ImportObject");
    try {
        FLastError->Clear();
        if (!fs::is_regular_file(fs::path(fileName))) {
            FLastError->SetError(1, Format("导入文件：%s不存在。", {fileName}));
            return -1;
        }
        // The rows are bound to the report by its WYSBH.
        if (!head || head->GetWYSBH().empty()) {
            FLastError->SetError(1, kPYCJBadParam);
            return -1;
        }
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        if (!excel->Open(fileName)) {
            FLastError->SetError(1, "读取文件失败：" + excel->GetLastErrorText());
            return -1;
        }
        IPtr<IARU_YHBA_PYCJBGBSBInfo> working = New<TARU_YHBA_PYCJBGBSBInfo>();
        working->AssignFromInfo(head);
        working->GetDetails()->Clear();
        IPtr<IExcelWorkbook> book = excel->GetWorkbook();
        book->SelectSheet(0);
        IPtr<IExcelCells> sheet = book->GetActiveSheet();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在导入数据，请稍候...", 100, "进度");
        const int stop = PYCJStopBetween(83, 89);
        const int rowCount = sheet ? sheet->GetRowCount() : 0;
        const std::map<std::string, int32_t> filed = StoredSBCS(*head);
        std::vector<std::string> lines;
        std::vector<std::string> cells(kLastColumn + 1);
        for (int r = 1; r < rowCount; ++r) {
            view->SetPosition(r * stop / rowCount);
            view->ProcessMessages();
            if (sheet->IsEmptyRow(r)) continue;
            for (int col = 1; col <= kLastColumn; ++col) cells[col] = Trim(sheet->GetCellText(col, r));
            std::string msg;
            IPtr<IARU_YHBA_PYCJDetailItem> row = ImportedRow(cells, r + 1, *head, *working, msg);
            if (!row) {
                lines.push_back(msg);
                continue;
            }
            // A person already filed stays filed.
            if (const auto it = filed.find(row->GetNsr()->GetNSRID()); it != filed.end()) row->SetSBCS(it->second);
            working->GetDetails()->AddDetailItem(row.get());
        }
        excel->Close();
        const int accepted = working->GetDetails()->GetCount();
        lines.insert(lines.begin(),
                     {kRule, "派员出境个人所得税事项报告表 导入信息", kRule, kRule,
                      Format("共读取[%d]条信息，其中[%d]条信息正确，可以导入。", {std::max(rowCount - 1, 0), accepted}),
                      kRule});
        view->SetPosition(stop);
        // Nothing accepted: the stored report stays as it was.
        int result = -1;
        if (accepted > 0) {
            result = SaveObject(working.get(), nullptr);
            if (result != 0) lines.push_back(FLastError->GetErrorMsg());
        }
        view->SetPosition(100);
        SetPYCJResultFile(*FLastError, lines);
        return result;
    } catch (const std::exception& e) {
        return Failed("ImportObject", e);
    }
}

int TARU_YHBA_PYCJBGBManager::ExportObject(IARU_YHBA_PYCJBGBSBInfo* head, const std::string& fileName,
                                           IProgressView* progress) {
    KV_TRACE("TARU_YHBA_PYCJBGBManager.ExportObject");
    try {
        FLastError->Clear();
        if (!head) {
            FLastError->SetError(1, kPYCJBadParam);
            return -1;
        }
        const std::string templ = GetGlobalSubAppInfo()->GetTemplatesPath() + kExportTemplate;
        if (!fs::is_regular_file(fs::path(templ))) {
            FLastError->SetError(1, "模板文件丢失，请下载最新安装包修复或联系主管税务机关处理。");
            return -1;
        }
        const std::string target = XlsxFileName(fileName);
        if (fs::exists(fs::path(target))) {
            if (GetGlobalBaseFuncs()->IsFileInUse(target)) {
                FLastError->SetError(1, Format("文件%s正在使用中，请关闭后重新导出。", {target}));
                return -1;
            }
            fs::remove(fs::path(target));
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在处理，请稍候...", 100, "进度");
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        if (!excel->Open(templ)) {
            FLastError->SetError(1, excel->GetLastErrorText());
            return -1;
        }
        IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetActiveSheet();
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        sheet->SetCellText(2, 2, head->GetPCSSND());
        sheet->SetCellText(6, 2, agent ? agent->GetKJYWRMC() : std::string());
        sheet->SetCellText(9, 2, agent ? agent->GetKJYWRBM() : std::string());
        sheet->SetCellText(12, 2, IsoDate(head->GetBASJ()));
        IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
        IPtr<IGJDQCodeDict> countries = GetGJDQCodeDict();
        IPtr<IZIWUCodeDict> positions = GetCodeDictService()->GetZIWUCodeDict();
        IPtr<IARU_YHBA_PYCJDetailItems> rows = head->GetDetails();
        Currency total;
        const int count = rows->GetCount();
        for (int i = 0; i < count; ++i) {
            view->SetPosition((i + 1) * 100 / count);
            view->ProcessMessages();
            IPtr<IARU_YHBA_PYCJDetailItem> row = rows->GetDetailItem(i);
            const int r = kFirstRow + i;
            if (IPtr<INsrItem> nsr = row->GetNsr()) {
                sheet->SetCellText(1, r, nsr->GetXM());
                sheet->SetCellText(2, r, CodeAndName(nsr->GetZZLX(), *types));
                sheet->SetCellText(3, r, nsr->GetZZHM());
                sheet->SetCellText(4, r, CodeAndName(nsr->GetGJ(), *countries));
            }
            sheet->SetCellText(5, r, positions->GetNameByCode(row->GetZW()).Text());
            sheet->SetCellText(6, r, CodeAndName(row->GetPWJGHDQ(), *countries));
            sheet->SetCellText(7, r, row->GetJWGZDWMC());
            sheet->SetCellText(8, r, row->GetJWGZDWDZ());
            sheet->SetCellText(9, r, IsoDate(row->GetPQQXQ()));
            sheet->SetCellText(10, r, IsoDate(row->GetPQQXZ()));
            sheet->SetCellText(11, r, row->GetJNWSR().ToString(2));
            sheet->SetCellText(12, r, row->GetJSQK());
            sheet->SetCellText(13, r, row->GetBZ());
            total = total + row->GetJNWSR();
        }
        sheet->SetCellText(11, kTotalRow, total.ToString(2));
        const bool saved = excel->SaveAs(target);
        const std::string reason = excel->GetLastErrorText();
        excel->Close();
        if (saved) return 0;
        FLastError->SetError(1, reason);
        return -1;
    } catch (const std::exception& e) {
        return Failed("ExportObject", e);
    }
}

}  // namespace kv
