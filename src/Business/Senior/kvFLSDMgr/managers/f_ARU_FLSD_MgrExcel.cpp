// The income-item manager's checks of one row, its template import with the
// report of the rows it refused, the template's header fingerprint and the
// exports of rows and of the rows an import refused.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "f_ARU_FLSD_DeclareManagerImpl.h"
#include "f_ARU_FLSD_MgrExcel.h"
#include "f_ARU_FLSD_MgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_IncomeExcel.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxItemCommon.h"
#include "f_TaxItemFindings.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const std::string kRule(51, '=');

}  // namespace

TImportWorkbook::TImportWorkbook() : FExcel(GetGlobalExcelService()) {}
TImportWorkbook::~TImportWorkbook() { FExcel->Close(); }

// A WPS sheet passes the extension check but is not read here.
IPtr<IExcelCells> TImportWorkbook::Open(const std::string& fileName, int code, IErrorInfo& error) {
    FExcel->Close();
    if (LowerCase(fs::path(fileName).extension().string()) == ".et") {
        error.SetError(code, Format("不支持读取WPS表格文件[%s]，请另存为Excel工作簿（.xlsx）后再导入。",
                                    {fs::path(fileName).filename().string()}));
        return nullptr;
    }
    if (FExcel->Open(fileName)) return FExcel->GetWorkbook()->GetActiveSheet();
    const std::string reason = FExcel->GetLastErrorText();
    error.SetError(code, reason.empty() ? "读取文件出错。" : reason);
    return nullptr;
}

void TTemplateRoles::Take(int column, const std::string& caption) {
    if (SameText(caption, "证件类型"))
        ZZLX = column;
    else if (SameText(caption, "证件号码"))
        ZZHM = column;
    else if (SameText(caption, "所得项目"))
        SDXM = column;
}

void TImportReport::Add(const std::string& label, const std::string& message) {
    FProblems += "\r\n" + Format("%s\r\n%s\r\n\r\n", {label, message});
}

std::string TImportReport::Text(const std::string& caption, int read, int kept) const {
    return kRule + "\r\n" + caption + " 导入信息\r\n" + kRule + "\r\n\r\n" +
           Format("===================================================\r\n共读取[%d]条信息，其中[%d]条信息"
                  "正确，可以导入。\r\n===================================================\r\n",
                  {read, kept}) +
           "\r\n" + FProblems;
}

std::string FLSDFindingTexts(const std::string& errorMsg) {
    std::string text;
    for (const nlohmann::json& e : ReadFindings(errorMsg)) {
        if (!e.is_object()) continue;
        const std::string msg = e.value("ErrorMsg", std::string());
        if (!msg.empty()) text += (text.empty() ? "" : "；") + msg;
    }
    return text;
}

bool FLSDCellValue(IColumnInfo& column, const std::string& sdxm, const std::string& text, std::string& value) {
    const int type = column.GetColumnType();
    if (type == 2 || type == 3) {
        if (text.empty()) return value = "0", true;
        return RoundedNumberText(text, 2, value);
    }
    if (type == 10 && SameText(column.GetPropName(), "JJBL")) {
        value = !IsReducedRatioItem(sdxm) ? "0.0" : text.empty() ? "100.00" : text;
        return true;
    }
    value = text;
    return true;
}

uint32_t FLSDHeaderFingerprint(const std::string& header) {
    uint32_t h = 0;
    for (unsigned char b : Utf8ToGbk(header)) h = h * 16777619u + b;
    return h;
}

// ---- one row's checks -----------------------------------------------------------------

int TARU_FLSD_TaxItemManager::VerifyObject(IARU_FLSD_TaxItem* item, std::string& caption, const std::string& params) {
    return VerifyObjectIn(item, nullptr, caption, params);
}

int TARU_FLSD_TaxItemManager::VerifyObjectIn(IARU_FLSD_TaxItem* item, IARU_FLSD_CalcRun* run, std::string& caption,
                                             const std::string& params) {
    KV_TRACE("TARU_FLSD_TaxItemManager.VerifyObject");
    int result = -1;
    try {
        FLastError->Clear();
        caption.clear();
        if (!EnsureInit()) return -1;
        if (!item) throw Exception("没有要检查的记录。");
        std::string field;
        result = item->VerifyIn(run, field, params);
        if (result == 0) return 0;
        const int column = field.empty() ? -1 : FColunms->IndexOfPropName(field);
        if (column >= 0) caption = FColunms->GetItem(column)->GetCaption();
        FLastError->Assign(item->GetLastError().get());
        return result;
    } catch (const std::exception& e) {
        Failed("TARU_FLSD_TaxItemManager.VerifyObject", e);
        return result;
    }
}

bool TARU_FLSD_TaxItemManager::RefusedAsDeclared(int code) {
    IPtr<IARU_FLSD_CategoryManager> facade = GetFLSDCategoryManager();
    IPtr<IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
    if (!declare || !declare->IsDeclared()) return false;
    FLastError->SetError(code, Format("发放月份[%s]的数据已经正常申报，不能再重新生成数据！", {declare->GetSDYF()}));
    return true;
}

// ---- the kind's template --------------------------------------------------------------

std::string TARU_FLSD_TaxItemManager::TemplateFile() {
    return GetGlobalSubAppInfo()->GetHelpPath() + "zy/" + GetTempletName() + ".xlsx";
}

bool TARU_FLSD_TaxItemManager::HeaderFingerprint(const std::string& fileName, uint32_t& fingerprint) {
    TImportWorkbook book;
    IPtr<IExcelCells> cells = book.Open(fileName, 1, *FLastError);
    if (!cells) return false;
    std::string header;
    for (int c = 0; c < cells->GetColCount(); ++c) header += cells->GetCellText(c, 0);
    fingerprint = FLSDHeaderFingerprint(header);
    return true;
}

bool TARU_FLSD_TaxItemManager::IsSystemTemplate(const std::string& fileName, std::string& message) {
    KV_TRACE("TARU_FLSD_TaxItemManager.IsSystemTemplate");
    message.clear();
    const std::string templ = TemplateFile();
    if (!fs::exists(fs::path(templ))) {
        message = Format("系统模板文件[%s]不存在，导入失败", {GetKindName()});
        return false;
    }
    uint32_t ours = 0, theirs = 0;
    if (!HeaderFingerprint(templ, ours) || !HeaderFingerprint(fileName, theirs)) {
        message = FLastError->GetErrorMsg();
        return false;
    }
    if (ours == theirs) return true;
    message = "您选择的文件非系统模板，请下载系统导入模板进行收入信息填写。";
    return false;
}

int TARU_FLSD_TaxItemManager::ImportObjects(IPtr<IARU_FLSD_TaxItems>& list, const std::string& fileName,
                                            IProgressView* progress) {
    KV_TRACE("TARU_FLSD_TaxItemManager.ImportObjects");
    try {
        if (!EnsureInit()) return -1;
        if (RefusedAsDeclared(2002003)) return -1;
        if (!list) throw Exception("没有接收导入数据的列表。");
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoImportObjects(*list, fileName, *view) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.ImportObjects", e);
    }
}

int TARU_FLSD_TaxItemManager::DoImportObjects(IARU_FLSD_TaxItems& list, const std::string& fileName,
                                              IProgressView& progress) {
    KV_TRACE("TARU_FLSD_TaxItemManager.DoImportObjects");
    try {
        FLastError->Clear();
        if (!fs::exists(fs::path(fileName)))
            return FLastError->SetError(1, Format("您选择的导入文件[%s]不存在！", {fileName})), -1;
        const std::string ext = LowerCase(fs::path(fileName).extension().string());
        if (ext != ".xls" && ext != ".xlsx" && ext != ".et")
            return FLastError->SetError(1, "不支持该类型文件的导入。"), -1;
        std::string message;
        if (!IsSystemTemplate(fileName, message)) return FLastError->SetError(1, message), -1;

        TProgressScope scope(progress, "正在导入文件，请稍等", 100, "进度");
        TImportWorkbook book;
        IPtr<IExcelCells> cells = book.Open(fileName, 2002018, *FLastError);
        if (!cells) return -1;
        TTemplateRoles roles;
        for (int c = 0; c < cells->GetColCount(); ++c) roles.Take(c, StringReplace(cells->GetCellText(c, 0), "*", ""));
        if (roles.ZZLX < 0)
            return FLastError->SetError(2002021, Format("[%s]为必导入列，请重新选择。", {"证件类型"})), -1;
        if (roles.ZZHM < 0)
            return FLastError->SetError(2002021, Format("[%s]为必导入列，请重新选择。", {"证件号码"})), -1;

        const int rows = cells->GetRowCount();
        progress.SetMax(rows);
        TImportReport report;
        int empty = 0;
        IPtr<IARU_FLSD_CalcRun> run = NewCalcRun();
        for (int i = 1; i < rows; ++i) {
            progress.SetPosition(i);
            progress.SetHint(Format("正在读取文件[%d/%d]", {i, rows}));
            progress.ProcessMessages();
            if (cells->IsEmptyRow(i)) {
                ++empty;
                continue;
            }
            if (!ImportTemplateRow(*run, *cells, i, roles, list, report)) return -1;
        }
        progress.ProcessMessages();
        const int read = std::max(0, rows - empty - 1);
        SetMessageFileError(*FLastError, report.Text(GetKindCaption(), read, list.GetCount()));
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.DoImportObjects", e);
    }
}

// False only when no record can be made: the import stops there.
bool TARU_FLSD_TaxItemManager::ImportTemplateRow(IARU_FLSD_CalcRun& run, IExcelCells& cells, int i,
                                                 const TTemplateRoles& roles, IARU_FLSD_TaxItems& list,
                                                 TImportReport& report) {
    const std::string type = Trim(cells.GetCellText(roles.ZZLX, i)), number = Trim(cells.GetCellText(roles.ZZHM, i));
    const std::string identity = Format("行:%d,证件类型:%s,证件号码:%s ", {i + 1, type, number});
    IPtr<IARU_FLSD_TaxItem> item;
    if (NewTaxItem(item) != 0 || !item) return false;
    item->SetTagValue(kTagEditState, "3");
    item->SetTagValue(kTagSaveType, "INSERT");

    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<ISDXMCodeDict> items = dicts->GetSDXMCodeDict();
    std::string code = item->GetSDXM();
    if (roles.SDXM >= 0) {
        const std::string name = Trim(cells.GetCellText(roles.SDXM, i));
        code = name.empty() ? std::string() : items->GetCodeByName(name).Text();
    }
    if (code.empty()) return report.Add(identity, "所得项目不能为空。"), true;
    if (!IsKindSDXM(code))
        return report.Add(identity, Format("不支持的所得项目[%s]！", {items->GetNameByCode(code).Text()})), true;
    if (code != item->GetSDXM()) item->SetSDXM(code);

    const std::string key = Format("%s_%s", {dicts->GetZZLXCodeDict()->GetCodeByName(type).Text(), number});
    if (UpdateNsrInfo(key, item.get(), false, 0, -1) != 0) return report.Add(identity, FLastError->GetErrorMsg()), true;

    // Every cell on its own: each bad one is reported under its column and
    // the row is dropped once all are read.
    bool badCell = false;
    const std::string sdyf = item->GetSDYF();
    for (int c = 0; c < cells.GetColCount(); ++c) {
        if (c == roles.ZZLX || c == roles.ZZHM) continue;
        const std::string caption = StringReplace(cells.GetCellText(c, 0), "*", "");
        const int column = FColunms->IndexOfCaption(caption);
        const std::string text = Trim(cells.GetCellText(c, i));
        if (column < 0 || text.empty()) continue;
        IPtr<IColumnInfo> info = FColunms->GetItem(column);
        std::string refusal;
        if (TakeImportedCell(*item, *info, text, sdyf, refusal)) continue;
        report.Add(Format("行:%d 列:%d 列名:[%s]", {i + 1, c + 1, caption}), refusal);
        badCell = true;
    }
    if (badCell) return true;

    IPtr<IZZLXCodeDict> types = dicts->GetZZLXCodeDict();
    const std::string person = Format("行:%d ", {i + 1}) +
                               Format("姓名：%s  证件类型：%s  证件号码：%s",
                                      {item->GetXM(), types->GetNameByCode(item->GetZZLX()).Text(), item->GetZZHM()});
    if (item->CalcTaxIn(&run) != 0) return report.Add(person, item->GetLastError()->GetErrorMsg()), true;
    std::string focus;
    const int check = VerifyObjectIn(item.get(), &run, focus, "");
    if (check != 0) {
        // The findings say what is wrong where the record left no text of its own.
        std::string text = FLastError->GetErrorMsg();
        if (text.empty()) text = Trim(FLSDFindingTexts(item->GetErrorMsg()));
        report.Add(person, text);
        FLastError->Clear();
        if (check < 0) return true;
    }
    list.AddTaxItem(item.get());
    return true;
}

// ---- exports --------------------------------------------------------------------------

int TARU_FLSD_TaxItemManager::ExportObjects(IExportInfo* info, IProgressView* progress) {
    return ExportObjectsWithColumns(info, nullptr, progress);
}

int TARU_FLSD_TaxItemManager::ExportObjectsWithColumns(IExportInfo* info, IColumnInfos* columns,
                                                       IProgressView* progress) {
    KV_TRACE("TARU_FLSD_TaxItemManager.ExportObjects");
    try {
        FLastError->Clear();
        if (!EnsureInit()) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        const std::function<std::string(IARU_FLSD_TaxItem&, int)> text = [this](IARU_FLSD_TaxItem& r, int column) {
            return GetTextByColumn(&r, column);
        };
        return ExportRecords<IARU_FLSD_TaxItem>(info, *FColunms, columns, text, *view, *FLastError);
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.ExportObjects", e);
    }
}

int TARU_FLSD_TaxItemManager::ExportErrorObjects(IExportInfo* info, IExcelColumnInfoRecs* columns,
                                                 IProgressView* progress) {
    KV_TRACE("TARU_FLSD_TaxItemManager.ExportErrorObjects");
    try {
        FLastError->Clear();
        if (!EnsureInit()) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return ExportRefusedRecords<IARU_FLSD_TaxItem>(info, columns, *view, *FLastError);
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.ExportErrorObjects", e);
    }
}

}  // namespace kv
