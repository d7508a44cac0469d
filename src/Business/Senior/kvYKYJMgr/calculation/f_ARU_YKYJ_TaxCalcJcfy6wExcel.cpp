// The confirmations' workbooks: the import template handed out, the import
// of a filled template and the export of a list.
#include <filesystem>

#include "f_ARU_YKYJ_TaxCalcJcfy6wImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {
namespace fs = std::filesystem;

constexpr const char* kImportTemplate = "Help/zy/减除费用扣除确认导入模板.xlsx";
constexpr const char* kExportTemplate = "Misc/Template/减除费用扣除确认导出模板.xlsx";
constexpr const char* kHeader[] = {"姓名", "*证件类型", "*证件号码", "*是否确认享受扣除6万元减除费用"};
constexpr const char* kEmptyCell = "【%s】项为空，无法导入，请检查。";
constexpr const char* kBadCell = "【%s】项数据不合法，无法导入，请检查。[%s]";

class TStarted {
public:
    TStarted(IProgressView* view, const char* text) : view_(view) { view_->Start(text, 100, "进度"); }
    ~TStarted() { view_->Finish(); }

private:
    IProgressView* view_;
};

std::string ModuleFile(const char* relative) { return GetGlobalSubAppInfo()->GetPath() + relative; }
}  // namespace

int TARU_YKYJ_Jcfy6wManager::ExportTemplate(const std::string& fileName, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_Jcfy6wManager.ExportTemplate");
    try {
        FLastError->Clear();
        if (fileName.empty()) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TStarted started(view.get(), "正在下载减除费用扣除确认导入模板...");
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        std::string target = fileName;
        if (!funcs->CheckSaveFile(target)) {
            FLastError->SetError(1, "减除费用扣除确认导入模板重命名出错，请重试！");
            return -1;
        }
        if (funcs->IsFileInUse(target)) {
            FLastError->SetError(1, "\"" + target + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
            return -1;
        }
        std::error_code ec;
        fs::copy_file(ModuleFile(kImportTemplate), target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            FLastError->SetError(1, "减除费用扣除确认导入模板下载失败，请重试！");
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_Jcfy6wManager.ExportTemplate", e);
        return -1;
    }
}

int TARU_YKYJ_Jcfy6wManager::ImportExcelObjects(IPtr<IARU_YKYJ_Jcfy6wItems>& items, const std::string& fileName,
                                                IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_Jcfy6wManager.ImportExcelObjects");
    try {
        FLastError->Clear();
        if (!items) items = NewJcfy6wItems();
        items->Clear();
        std::error_code ec;
        if (!fs::is_regular_file(fileName, ec)) {
            FLastError->SetError(1, Format("您选择的导入文件[%s]不存在！", {fileName}));
            return -1;
        }
        IPtr<IExcelService> excel = GetExcelService();
        if (!excel->Open(fileName)) {
            const std::string why = excel->GetLastErrorText();
            FLastError->SetError(1, why.empty() ? Format("读取文件[%s]出错！", {fileName}) : why);
            return -1;
        }
        IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetCells();
        for (int c = 0; c < 4; ++c)
            if (!sheet || Trim(sheet->GetCellText(c, 0)) != kHeader[c]) {
                excel->Close();
                FLastError->SetError(1, "您选择的文件非系统模板，请下载系统导入模板进行填写。");
                return -1;
            }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TStarted started(view.get(), "正在导入数据，请稍候...");
        IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
        IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
        std::string errors;
        const int rows = sheet->GetRowCount();
        for (int r = 1; r < rows; ++r) {
            if (rows > 1) view->SetPosition(r * 100 / rows);
            if (sheet->IsEmptyRow(r)) continue;
            const std::string name = Trim(sheet->GetCellText(0, r)), type = Trim(sheet->GetCellText(1, r)),
                              number = Trim(sheet->GetCellText(2, r)), flag = Trim(sheet->GetCellText(3, r));
            const std::string prefix = Format("行:%d ", {r + 1});
            auto refuse = [&](const std::string& message) { errors += "\r\n" + prefix + message; };
            auto refusePerson = [&](const std::string& message) {
                refuse(Format("%s[%s] %s", {name, number, message}));
            };
            if (type.empty()) {
                refuse(Format(kEmptyCell, {"证件类型"}));
                continue;
            }
            const TDictText code = types->GetCodeByName(type);
            if (!code || code.Text().empty()) {
                refuse(Format(kBadCell, {"证件类型", type}));
                continue;
            }
            if (number.empty()) {
                refuse(Format(kEmptyCell, {"证件号码"}));
                continue;
            }
            IPtr<INsrItem> nsr = staff->FindNsrItem(*code, number);
            if (!nsr) {
                refusePerson("纳税人在系统中不存在，无法导入。");
                continue;
            }
            if (flag != "是" && flag != "否") {
                refusePerson(Format(kBadCell, {"是否确认享受扣除6万元减除费用", flag}));
                continue;
            }
            IPtr<IARU_YKYJ_Jcfy6wItem> item = NewJcfy6wItem();
            item->SetNSRID(nsr->GetNSRID());
            item->SetSFKC(flag == "是" ? 1 : 0);
            if (const std::string why = CheckJcfy6wItem(item.get()); !why.empty()) {
                refusePerson(why);
                continue;
            }
            items->Add(item.get());
        }
        excel->Close();
        if (items->GetCount() > 0 && !DoSaveData2DB(items.get(), view.get(), false))
            errors += "\r\n" + FLastError->GetErrorMsg();
        view->SetPosition(100);
        if (errors.empty()) return 0;
        FLastError->SetError(1, "以下记录导入失败：" + errors);
        return -1;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_Jcfy6wManager.ImportExcelObjects", e);
        FLastError->SetError(1000001, std::string("[TARU_YKYJ_Jcfy6wManager.ImportExcelObjects]") + e.what());
        return -1;
    }
}

int TARU_YKYJ_Jcfy6wManager::ExportFile(IARU_YKYJ_Jcfy6wItems* items, const std::string& fileName,
                                        IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_Jcfy6wManager.ExportFile");
    try {
        if (!items || items->GetCount() == 0) {
            FLastError->SetError(1, "参数异常，待导出数据列表为空");
            return -1;
        }
        const std::string source = ModuleFile(kExportTemplate);
        std::error_code ec;
        if (!fs::is_regular_file(source, ec)) {
            FLastError->SetError(1, "导出文件丢失，请联系主管税务机关");
            return -1;
        }
        if (fs::exists(fileName, ec) && GetBaseFuncs()->IsFileInUse(fileName)) {
            FLastError->SetError(1, Format("文件【%s】正在使用中，请关闭后再执行当前操作", {fileName}));
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TStarted started(view.get(), "正在导出数据，请稍候...");
        IPtr<IExcelService> excel = GetExcelService();
        if (!excel->Open(source)) {
            FLastError->SetError(1, excel->GetLastErrorText());
            return -1;
        }
        IPtr<IExcelWorkbook> book = excel->GetWorkbook();
        IPtr<IExcelCells> sheet = book->GetCells();
        IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
        IPtr<IGJDQCodeDict> countries = GetGJDQCodeDict();
        const int count = items->GetCount();
        int row = 1;
        for (int i = 0; i < count; ++i) {
            const int p = (i + 1) * 100 / count;
            if (p != view->GetPosition()) view->SetPosition(p);
            IPtr<IARU_YKYJ_Jcfy6wItem> item = items->GetJcfy6wItem(i);
            IPtr<INsrItem> nsr = item ? item->GetNsr() : nullptr;
            if (!nsr) continue;
            sheet->SetCellText(0, row, nsr->GetXM());
            sheet->SetCellText(1, row, types->GetNameByCode(nsr->GetZZLX()).Text());
            sheet->SetCellText(2, row, nsr->GetZZHM());
            sheet->SetCellText(3, row, countries->GetNameByCode(nsr->GetGJ()).Text());
            sheet->SetCellText(4, row, item->GetSFKC() == 1 ? "是" : "否");
            ++row;
        }
        for (int c = 0; c < 5; ++c) book->AutoFitColumn(c);
        const bool saved = excel->SaveAs(fileName);
        const std::string why = excel->GetLastErrorText();
        excel->Close();
        if (!saved) {
            FLastError->SetError(1, why);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_Jcfy6wManager.ExportFile", e);
    }
}

}  // namespace kv
