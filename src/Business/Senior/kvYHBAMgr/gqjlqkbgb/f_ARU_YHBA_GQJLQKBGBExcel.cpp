// An equity-incentive report into the report form workbook, and the
// recipients of a report read from a workbook of the import template.
#include <array>
#include <filesystem>
#include <unordered_set>

#include "f_ARU_YHBA_GQJLQKBGBMgrImpl.h"
#include "f_ARU_YHBA_GQJLQKBGBRecords.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kExportTemplate = "股权激励情况报告表导出模板.xlsx";
constexpr int kFirstRow = 15;
constexpr int kPreparedRows = 5000;

// "__code__name", the form of the template's drop-down lists.
std::string DictCell(const std::string& code, const std::string& name) { return "__" + code + "__" + name; }

// The ticked choice of a row of boxes: the choice's number in the form and
// the boxes' text.
struct TChoice {
    int32_t Code;
    const char* Number;
    const char* Boxes;
};
constexpr TChoice kRelations[] = {
    {1, "1", "■直接或间接控股公司 □直接或间接被控股公司 □直接或间接协议控股公司 □直接或间接被协议控股公司 □其他"},
    {2, "2", "□直接或间接控股公司 ■直接或间接被控股公司 □直接或间接协议控股公司 □直接或间接被协议控股公司 □其他"},
    {3, "3", "□直接或间接控股公司 □直接或间接被控股公司 ■直接或间接协议控股公司 □直接或间接被协议控股公司 □其他"},
    {4, "4", "□直接或间接控股公司 □直接或间接被控股公司 □直接或间接协议控股公司 ■直接或间接被协议控股公司 □其他"},
    {9, "5", "□直接或间接控股公司 □直接或间接被控股公司 □直接或间接协议控股公司 □直接或间接被协议控股公司 ■其他"},
};
constexpr TChoice kForms[] = {
    {1, "1", "■股票（权）期权 □限制性股票 □股票增值权 □股权奖励 □其他形式"},
    {2, "2", "□股票（权）期权 ■限制性股票 □股票增值权 □股权奖励 □其他形式"},
    {3, "3", "□股票（权）期权 □限制性股票 ■股票增值权 □股权奖励 □其他形式"},
    {4, "4", "□股票（权）期权 □限制性股票 □股票增值权 ■股权奖励 □其他形式"},
    {9, "5", "□股票（权）期权 □限制性股票 □股票增值权 □股权奖励 ■其他形式"},
};

template <size_t N>
void WriteChoice(IExcelCells& cells, const TChoice (&choices)[N], int32_t code, int numberCol, int boxesRow) {
    for (const TChoice& c : choices)
        if (c.Code == code) {
            cells.SetCellText(numberCol, 1, c.Number);
            cells.SetCellText(3, boxesRow, c.Boxes);
        }
}

struct TDicts {
    IPtr<IZZLXCodeDict> ZZLX = GetZZLXCodeDict();
    IPtr<IGJDQCodeDict> GJDQ = GetGJDQCodeDict();
    IPtr<IZIWUCodeDict> ZIWU = GetCodeDictService()->GetZIWUCodeDict();
    IPtr<IJZDZCodeDict> JZDZ = GetCodeDictService()->GetJZDZCodeDict();
};

std::string Country(TDicts& d, const std::string& code) { return DictCell(code, d.GJDQ->GetNameByCode(code).Text()); }

void WriteHead(IExcelCells& cells, IARU_YHBA_GQJLQKBGBSBInfo& h, TDicts& d, const std::string& province) {
    cells.SetCellText(3, 3, Country(d, h.GetSSQYGJ()));
    if (h.GetSSQYGJ() == d.GJDQ->GetChinaCode())
        cells.SetCellText(5, 3, DictCell(province, d.JZDZ->GetProvinceName(province)));
    cells.SetCellText(7, 3, h.GetSSQYNSRSBH());
    cells.SetCellText(9, 3, h.GetSSQYMC());
    cells.SetCellText(3, 4, h.GetSSQYLXR());
    cells.SetCellText(5, 4, h.GetSSQYDH());
    cells.SetCellText(7, 4, h.GetSSQYDZ());
    cells.SetCellText(3, 6, Country(d, h.GetBDQYGJ()));
    if (!h.GetBDQYSHENG().empty())
        cells.SetCellText(5, 6, DictCell(h.GetBDQYSHENG(), d.JZDZ->GetProvinceName(h.GetBDQYSHENG())));
    cells.SetCellText(7, 6, h.GetBDQYNSRSBH());
    cells.SetCellText(9, 6, h.GetBDQYMC());
    cells.SetCellText(3, 7, h.GetBDQYLXR());
    cells.SetCellText(5, 7, h.GetBDQYDH());
    cells.SetCellText(7, 7, h.GetBDQYDZ());
    WriteChoice(cells, kRelations, h.GetSSQYBDQYGX(), 4, 8);
    cells.SetCellText(9, 8, h.GetSSQYBDQYGXBZ());
    WriteChoice(cells, kForms, h.GetGQJLXS(), 3, 9);
    cells.SetCellDate(7, 9, h.GetJDSSGQJLJHRQ());
    cells.SetCellText(9, 9, h.GetGQJLXSBZ());
}

void WriteRow(IExcelCells& cells, int at, int number, IARU_YHBA_BJLDXJBQKItem& row, TDicts& d) {
    IPtr<INsrItem> nsr = row.GetNsr();
    const int r = kFirstRow + at;
    cells.SetCellInteger(0, r, number);
    if (nsr) {
        const bool foreign = nsr->IsForeigner();
        cells.SetCellText(1, r, foreign ? nsr->GetWJR_XM() : nsr->GetXM());
        if (foreign) cells.SetCellText(2, r, nsr->GetXM());
        cells.SetCellText(3, r, DictCell(nsr->GetZZLX(), d.ZZLX->GetNameByCode(nsr->GetZZLX()).Text()));
        cells.SetCellText(4, r, nsr->GetZZHM());
        cells.SetCellText(5, r, Country(d, nsr->GetGJ()));
    }
    const std::string zw = row.GetZW();
    if (zw == d.ZIWU->GetSeniorCode()) cells.SetCellText(6, r, "__1__" + d.ZIWU->GetSeniorName());
    else if (zw == d.ZIWU->GetOrdinaryCode()) cells.SetCellText(6, r, "__9__" + d.ZIWU->GetOrdinaryName());
    cells.SetCellNumber(7, r, row.GetSYGS());
    cells.SetCellCurrency(8, r, row.GetSYJG());
    cells.SetCellDate(9, r, row.GetSYR());
    cells.SetCellDate(10, r, row.GetKXQR());
}

}  // namespace

int TARU_YHBA_GQJLQKBGBManager::ExportObject(IARU_YHBA_GQJLQKBGBSBInfo* head, const std::string& fileName) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBManager.ExportObject");
    try {
        if (!head) return -1;
        const std::string path = GetGlobalSubAppInfo()->GetTemplatesPath() + kExportTemplate;
        if (!std::filesystem::exists(path)) {
            FLastError->SetError(1, "导出失败，模板文件不存在。");
            return -1;
        }
        IPtr<IExcelService> excel = GetExcelService();
        excel->Close();
        if (!excel->Open(path)) {
            FLastError->SetError(1, Format("读取模板文件[%s]出错！", {path}));
            return -1;
        }
        IPtr<IExcelCells> cells = excel->GetWorkbook()->GetCells();
        TDicts dicts;
        WriteHead(*cells, *head, dicts, GQJLQKBGBAgentProvince());
        IPtr<IARU_YHBA_BJLDXJBQKItems> rows = head->GetItems();
        const int count = rows->GetCount();
        if (count > kPreparedRows) cells->InsertRows(kFirstRow, count - kPreparedRows);
        for (int i = 0; i < count; ++i)
            if (IPtr<IARU_YHBA_BJLDXJBQKItem> row = rows->GetBJLDXJBQKItem(i)) WriteRow(*cells, i, i + 1, *row, dicts);
        const bool saved = excel->SaveAs(fileName);
        const std::string reason = excel->GetLastErrorText();
        excel->Close();
        if (saved) return 0;
        FLastError->SetError(1, Format("写文件失败，失败原因：%s", {reason}));
        return -1;
    } catch (const std::exception& e) {
        return Failed("ExportObject", e);
    }
}

// ---- import -------------------------------------------------------------------------

namespace {

constexpr std::array<const char*, 8> kImportHeader = {"*姓名",     "*证件类型",        "*证件号码", "职务",
                                                      "*授予股数", "*授予（行权）价格", "*授予日",   "*可行权日"};

bool IsImportTemplate(IExcelCells& cells) {
    for (size_t k = 0; k < kImportHeader.size(); ++k)
        if (Trim(cells.GetCellText(int(k) + 1, 0)) != kImportHeader[k]) return false;
    return true;
}

bool IsBlankItem(IARU_YHBA_BJLDXJBQKItem& row) {
    return row.GetSYR().Value == 0 && row.GetKXQR().Value == 0 && row.GetZW().empty() && row.GetSYJG() == Currency() &&
           row.GetSYGS() == 0 && RowArchiveNumber(row).empty();
}

double Number(const std::string& text) {
    try {
        size_t used = 0;
        const double v = std::stod(text, &used);
        return used == text.size() ? v : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// One sheet row into the report: the reason it was refused, empty when
// it was taken into row.
struct TImport {
    IARU_YHBA_GQJLQKBGBSBInfo& Head;
    INsrItems& Staff;
    TDicts Dicts;
    std::unordered_set<std::string> Persons = std::unordered_set<std::string>(256);
};

std::string ImportRow(TImport& im, const std::array<std::string, 8>& c, const std::string& n,
                      IPtr<TARU_YHBA_BJLDXJBQKItem>& taken) {
    if (c[1].empty() || c[2].empty()) return Format("第%s行：证件类型[或证件号码]为空，请检查。", {n});
    const TDictText zzlx = im.Dicts.ZZLX->GetCodeByName(c[1]);
    // The dictionary answers an unknown name with an empty code.
    if (!zzlx || zzlx.Text().empty()) return Format("第%s行：证件类型不符合校验规则，请检查。", {n});
    const int at = im.Staff.IndexOfZZLXZZHM(zzlx.Text(), c[2]);
    if (at < 0) return Format("第%s行：不存在当前纳税人[%s]，请检查。", {n, c[2]});
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    IPtr<INsrItem> person = im.Staff.GetNsrItem(at);
    IPtr<TARU_YHBA_BJLDXJBQKItem> made = New<TARU_YHBA_BJLDXJBQKItem>(person.get(), im.Head.GetKJYWRID());
    TARU_YHBA_BJLDXJBQKItem& row = *made;
    row.SetWYSBH(im.Head.GetWYSBH());
    row.SetZW(im.Dicts.ZIWU->GetCodeByName(c[3]).Text());
    row.SetSYGS(funcs->RoundTo(Number(c[4]), 2));
    row.SetSYJG(Currency::FromDouble(funcs->RoundTo(Number(c[5]), 2)));
    row.SetSYR(funcs->TextToDate(c[6], TDateTime()));
    row.SetKXQR(funcs->TextToDate(c[7], TDateTime()));
    // Found by the person's own document, the person is found again as the row's check would.
    const bool own = person && person->GetZZLX() == zzlx.Text() && person->GetZZHM() == c[2];
    std::string reason;
    if ((own ? row.VerifyOfRegistered(reason) : row.Verify(reason)) != 0)
        return Format("第%s行：%s，请检查。", {n, reason});
    const std::string archive = RowArchiveNumber(row);
    if (archive.empty()) return Format("第%s行：请在人员信息采集菜单中完成人员报送。", {n});
    if (!im.Persons.insert(archive).second) return Format("第%s行：该被激励对象重复，请检查。", {n});
    taken = std::move(made);
    return {};
}

}  // namespace

int TARU_YHBA_GQJLQKBGBManager::ImportObjectsFromFile(const std::string& fileName, IARU_YHBA_GQJLQKBGBSBInfo* head,
                                                      IProgressView* progress) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBManager.ImportObjectsFromFile");
    try {
        FLastError->Clear();
        if (!head) return -1;
        if (!std::filesystem::exists(fileName)) {
            FLastError->SetError(1, Format("您选择的导入文件[%s]不存在！", {fileName}));
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        IPtr<IExcelService> excel = GetExcelService();
        excel->Close();
        if (!excel->Open(fileName)) {
            const std::string reason = excel->GetLastErrorText();
            FLastError->SetError(1, reason.empty() ? "读取文件出错。" : reason);
            return -1;
        }
        IPtr<IExcelCells> cells = excel->GetWorkbook()->GetCells();
        if (!cells || !IsImportTemplate(*cells)) {
            excel->Close();
            FLastError->SetError(1, "您选择的文件非系统模板，请下载系统导入模板进行收入信息填写。");
            return -1;
        }
        IPtr<IARU_YHBA_BJLDXJBQKItems> rows = head->GetItems();
        TImport im{*head, *GetTaxNsrManager()->GetNsrItems(), {}, std::unordered_set<std::string>(256)};
        const int rowCount = cells->GetRowCount();
        view->SetMax(rowCount);
        view->SetPosition(0);
        TProgressScope scope(*view, "正在导入数据，请稍候...", 100, "进度");
        const int last = rows->GetCount() - 1;
        if (last >= 0)
            if (IPtr<IARU_YHBA_BJLDXJBQKItem> blank = rows->GetBJLDXJBQKItem(last); blank && IsBlankItem(*blank))
                rows->Delete(last);
        for (int i = 0; i < rows->GetCount(); ++i)
            if (IPtr<IARU_YHBA_BJLDXJBQKItem> row = rows->GetBJLDXJBQKItem(i)) im.Persons.insert(RowArchiveNumber(*row));
        int read = 0, accepted = 0;
        std::string messages;
        for (int r = 1; r < rowCount; ++r) {
            view->SetPosition(r);
            view->ProcessMessages();
            std::array<std::string, 8> c;
            bool empty = true;
            for (int k = 0; k < 8; ++k) {
                c[k] = Trim(cells->GetCellText(k + 1, r));
                empty = empty && c[k].empty();
            }
            if (empty) continue;
            ++read;
            IPtr<TARU_YHBA_BJLDXJBQKItem> row;
            const std::string refused = ImportRow(im, c, std::to_string(r + 1), row);
            if (!refused.empty()) {
                messages += refused + "\r\n";
                continue;
            }
            ++accepted;
            rows->AddItem(static_cast<IARU_YHBA_BJLDXJBQKItem*>(row.get()));
        }
        excel->Close();
        if (rows->GetCount() == 0) {
            IPtr<IARU_YHBA_BJLDXJBQKItem> empty = New<TARU_YHBA_BJLDXJBQKItem>();
            empty->SetWYSBH(head->GetWYSBH());
            empty->SetKJYWRID(head->GetKJYWRID());
            rows->AddItem(empty.get());
        }
        const std::string rule(51, '=');
        const std::string text = rule + "\r\n" +
                                 Format("共读取[%d]条信息，其中[%d]条信息正确，可以导入。", {read, accepted}) + "\r\n" +
                                 rule + "\r\n" + messages + "\r\n";
        FLastError->Clear();
        SetMessageFileError(*FLastError, text);
        return 0;
    } catch (const std::exception& e) {
        const std::string text = e.what();
        LogError("[TARU_YHBA_GQJLQKBGBManager.ImportObjectsFromFile]" + text);
        FLastError->SetError(1000001, text);
        return -1;
    }
}

}  // namespace kv
