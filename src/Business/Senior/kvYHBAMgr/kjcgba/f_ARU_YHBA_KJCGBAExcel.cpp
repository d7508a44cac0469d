// Filings read from the workbooks of a folder, one filing a workbook, and
// one filing written into a copy of the export template.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "f_ARU_YHBA_ExportBook.h"
#include "f_ARU_YHBA_KJCGBAManager.h"
#include "f_ARU_YHBA_KJCGBARecords.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCRLF = "\r\n";
constexpr const char* kImportVersion = "KJCGZHBAB_VERSION_1.0";
constexpr const char* kExportTemplate = "科技成果备案导出模板.xlsx";
// Where the template's prepared rows lie.
constexpr int kPersonRow = 7;
constexpr int kPersonSamples = 9;
constexpr int kAchievementGap = 2;
constexpr int kAchievementSamples = 3;

std::string Upper(std::string text) {
    for (char& c : text) c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
    return text;
}

// The workbooks of the folder, sub-folders and office lock files left out.
std::vector<std::string> Workbooks(const std::string& folder) {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(folder))) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const std::string ext = Upper(entry.path().extension().string());
        if (name.find("~$") != std::string::npos || (ext != ".XLS" && ext != ".XLSX")) continue;
        files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The cell's number text read as the host reads it; 0 for any other text.
double Decimal(const std::string& text, int places) {
    double value = 0;
    if (!TryStrToFloat(Trim(text), value)) return 0;
    return GetGlobalBaseFuncs()->RoundTo(value, places);
}

Currency Amount(const std::string& text) {
    Currency value;
    return Currency::TryParse(Trim(text), value) ? value : Currency();
}

std::string Fixed(double value, int places) { return Format("%." + std::to_string(places) + "f", {value}); }

}  // namespace

int TARU_YHBA_KJCGBAManager::ImportObjects(const std::string& folder, IPtr<IARU_YHBA_KJCGBASBInfos>& heads,
                                           IProgressView* progress) {
    KV_TRACE("TARU_YHBA_KJCGBAManager.ImportObjects");
    try {
        FLastError->Clear();
        if (!heads) heads = NewSBInfos();
        if (folder.empty() || !fs::is_directory(fs::path(folder))) {
            FLastError->SetError(1, Format("您选择的文件路径[%s]不存在！", {folder}));
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在加载导入文件", 100, "进度");
        const std::vector<std::string> files = Workbooks(folder);
        if (files.empty()) {
            FLastError->SetError(1, Format("您选择的文件路径[%s]下没有可导入的文件！", {folder}));
            return -1;
        }
        view->SetMax(int(files.size()));
        view->SetPosition(0);
        IPtr<IExcelService> excel = GetGlobalExcelService();
        std::string failures;
        for (size_t i = 0; i < files.size(); ++i) {
            const std::string& file = files[i];
            view->SetPosition(int(i + 1));
            view->ProcessMessages();
            excel->Close();
            if (!excel->Open(file)) {
                const std::string reason = excel->GetLastErrorText();
                FLastError->SetError(1, reason.empty() ? Format("读取文件[%s]出错！", {file}) : reason);
                return -1;
            }
            IPtr<IExcelWorkbook> book = excel->GetWorkbook();
            IPtr<IExcelCells> first = book->GetSheet(0);
            if (!first || Trim(first->GetCellText(1, 0)) != kImportVersion) {
                failures += Format("导入文件[%s]，与模板不一致！", {file}) + kCRLF;
                continue;
            }
            IPtr<IARU_YHBA_KJCGBASBInfo> head = NewSBInfo();
            std::string msg;
            if (ReadWorkbook(*book, *head, msg) == -1) {
                failures += Format("[%s]人员异常，请在人员信息采集菜单添加报送后再重新导入。\r\n%s", {file, msg});
            } else if (VerifyObject(head.get()) == -1) {
                failures += Format("[%s]，%s", {file, FLastError->GetErrorMsg()}) + kCRLF;
            } else {
                heads->AddSBInfo(head.get());
            }
        }
        excel->Close();
        if (heads->GetCount() > 0 && SaveObjects(heads.get(), "", view.get()) == -1) return -1;
        const int count = int(files.size());
        const int failed = count - heads->GetCount();
        if (failed == 0) {
            FLastError->SetError(1, "导入成功。");
            return 0;
        }
        FLastError->SetError(1, Format("共读取[%d]个Excel文件，其中[%d]个文件导入失败。", {count, failed}) + kCRLF +
                                    "失败记录如下：" + kCRLF + failures);
        return failed == count ? -1 : 1;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YHBA_KJCGBAManager.ImportObjects", e);
        return -1;
    }
}

int TARU_YHBA_KJCGBAManager::ReadWorkbook(IExcelWorkbook& book, IARU_YHBA_KJCGBASBInfo& head, std::string& msg) {
    msg.clear();
    IPtr<IExcelCells> contact = book.GetSheet(0);
    head.SetLXDZ(Trim(contact->GetCellText(1, 3)));
    head.SetLXR(Trim(contact->GetCellText(1, 4)));
    head.SetLXDH(Trim(contact->GetCellText(3, 4)));

    IPtr<INsrItems> staff = KJCGBAStaff();
    IPtr<IZZLXCodeDict> codes = GetZZLXCodeDict();
    IPtr<IBaseFuncs> funcs = GetGlobalBaseFuncs();
    IPtr<IARU_YHBA_KJCGBAHJRYItems> persons = head.GetHJRYItems();
    persons->Clear();
    IPtr<IExcelCells> sheet = book.GetSheet(1);
    for (int row = 2; sheet && row < sheet->GetRowCount(); ++row) {
        if (sheet->IsEmptyRow(row)) continue;
        const std::string zzlx = codes->GetCodeByName(Trim(sheet->GetCellText(1, row))).Text();
        const int at = staff ? staff->IndexOfZZLXZZHM(zzlx, Trim(sheet->GetCellText(2, row))) : -1;
        if (at < 0) {
            msg += Format("序号【%s】: 人员信息不存在", {std::to_string(row - 1)}) + kCRLF;
            continue;
        }
        IPtr<IARU_YHBA_KJCGBAHJRYItem> person = NewHJRYItem();
        person->SetNsr(staff->GetNsrItem(at).get());
        person->SetZW(sheet->GetCellText(3, row));
        person->SetHJSJ(funcs->TextToDate(Trim(sheet->GetCellText(4, row)), TDateTime(kEmptyDate)));
        person->SetGFSL(Decimal(sheet->GetCellText(5, row), 6));
        person->SetCZBL(Decimal(sheet->GetCellText(6, row), 6));
        person->SetSJDWMC(sheet->GetCellText(7, row));
        person->SetHJJE(Amount(sheet->GetCellText(8, row)));
        person->SetWYSBH(head.GetWYSBH());
        persons->AddHJRYItem(person.get());
    }
    if (!msg.empty()) return -1;

    IPtr<IARU_YHBA_KJCGBAJBQKItems> achievements = head.GetJBQKItems();
    achievements->Clear();
    IPtr<IExcelCells> described = book.GetSheet(2);
    for (int row = 2; described && row < described->GetRowCount(); ++row) {
        if (described->IsEmptyRow(row)) continue;
        IPtr<IARU_YHBA_KJCGBAJBQKItem> achievement = NewJBQKItem();
        achievement->SetKJCGMC(described->GetCellText(0, row));
        achievement->SetJBQKSM(described->GetCellText(1, row));
        achievement->SetWYSBH(head.GetWYSBH());
        achievements->AddJBQKItem(achievement.get());
    }
    return 0;
}

int TARU_YHBA_KJCGBAManager::ExportObject(IARU_YHBA_KJCGBASBInfo* head, const std::string& fileName) {
    KV_TRACE("TARU_YHBA_KJCGBAManager.ExportObject");
    try {
        FLastError->Clear();
        if (!head) return -1;
        IPtr<IExcelService> excel = GetGlobalExcelService();
        IPtr<IExcelCells> sheet = OpenYHBAExportTemplate(*excel, kExportTemplate, *FLastError);
        if (!sheet) return -1;
        WriteHeader(*sheet, *head);
        const int persons = WritePersons(*sheet, *head->GetHJRYItems());
        WriteAchievements(*sheet, *head->GetJBQKItems(), kPersonRow + persons + kAchievementGap);
        return SaveYHBAExport(*excel, fileName, *FLastError) ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("ExportObject", e);
    }
}

void TARU_YHBA_KJCGBAManager::WriteHeader(IExcelCells& sheet, IARU_YHBA_KJCGBASBInfo& head) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    sheet.SetCellText(2, 3, agent ? agent->GetKJYWRMC() : std::string());
    sheet.SetCellText(5, 3, agent ? agent->GetKJYWRBM() : std::string());
    sheet.SetCellText(7, 3, head.GetLXDZ());
    sheet.SetCellText(9, 3, head.GetLXR());
    sheet.SetCellText(11, 3, head.GetLXDH());
}

// The persons in place of the template's sample rows; their count.
int TARU_YHBA_KJCGBAManager::WritePersons(IExcelCells& sheet, IARU_YHBA_KJCGBAHJRYItems& persons) {
    const int count = persons.GetCount();
    // Put in above the samples, the rows look like them.
    if (count > 0 && !sheet.InsertRowsLike(kPersonRow, count, kPersonRow))
        throw Exception("获奖人员过多，超出Excel工作表的行数。");
    sheet.DeleteRows(kPersonRow + count, kPersonRow + count + kPersonSamples - 1);
    IPtr<IZZLXCodeDict> codes = GetZZLXCodeDict();
    for (int p = 0; p < count; ++p) {
        IPtr<IARU_YHBA_KJCGBAHJRYItem> person = persons.GetHJRYItem(p);
        IPtr<INsrItem> nsr = person->GetNsr();
        const int row = kPersonRow + p;
        sheet.SetCellInteger(0, row, p + 1);
        sheet.SetCellText(1, row, nsr->GetXM());
        sheet.SetCellText(2, row, codes->GetNameByCode(nsr->GetZZLX()).Text());
        sheet.SetCellText(3, row, nsr->GetZZHM());
        sheet.SetCellText(4, row, person->GetZW());
        sheet.SetCellText(5, row, IsoDate(person->GetHJSJ()));
        sheet.SetCellText(6, row, Fixed(person->GetGFSL(), 6));
        // A percentage.
        sheet.SetCellText(7, row, Fixed(person->GetCZBL() * 100, 4));
        sheet.SetCellText(8, row, person->GetSJDWMC());
        sheet.MergeCells(8, row, 9, row);
        sheet.SetCellText(10, row, person->GetHJJE().ToString(2));
    }
    return count;
}

void TARU_YHBA_KJCGBAManager::WriteAchievements(IExcelCells& sheet, IARU_YHBA_KJCGBAJBQKItems& achievements,
                                                int first) {
    const int count = achievements.GetCount();
    if (count > 0 && !sheet.InsertRowsLike(first, count, first))
        throw Exception("科技成果过多，超出Excel工作表的行数。");
    sheet.DeleteRows(first + count, first + count + kAchievementSamples - 1);
    for (int i = 0; i < count; ++i) {
        IPtr<IARU_YHBA_KJCGBAJBQKItem> achievement = achievements.GetJBQKItem(i);
        const int row = first + i;
        sheet.SetCellText(0, row, achievement->GetKJCGMC());
        sheet.MergeCells(0, row, 3, row);
        sheet.SetCellText(4, row, achievement->GetJBQKSM());
        sheet.MergeCells(4, row, 11, row);
    }
}

}  // namespace kv
