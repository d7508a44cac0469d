// The staff service's exports: the staff list as a workbook or a text file,
// the rows an import refused with their findings, the tax hall's collection
// table (A table) in files of 5000 persons and the short staff list.
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "f_DKDJCompanyManagerIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_NsrCodeText.h"
#include "f_NsrMgrImpl.h"
#include "f_SubAppInfoIntf.h"
#include "f_TextServiceIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int kHallFileSize = 5000;
constexpr int kHallFirstRow = 7;
const char* kInUse = "文件正在被使用，请先关闭该文件，再进行本操作。";

bool IsDecimalColumn(IColumnInfo& c) { return c.GetColumnType() == 2 || c.GetColumnType() == 3; }

Currency DecimalOf(const std::string& text) {
    Currency v;
    return Currency::TryParse(Trim(text), v) ? v : Currency();
}

std::string InUseMessage(const std::string& fileName) {
    return "\"" + fs::path(fileName).filename().string() + "\"" + kInUse;
}

// Deletes, from the last record to the first, the records the test picks.
void DeleteWhere(IItems& items, const std::function<bool(INsrItem&)>& drop) {
    for (int i = items.GetCount() - 1; i >= 0; --i) {
        IPtr<INsrItem> item = Supports<INsrItem>(items.GetItem(i));
        if (item && drop(*item)) items.Delete(i);
    }
}

void RangeFilter(IExportInfo& info) {
    IPtr<IItems> items = info.GetItems();
    if (!items) return;
    if (info.GetExportRange() == 2) DeleteWhere(*items, [](INsrItem& n) { return n.GetNSRZT() == 1; });
    if (info.GetExportRange() == 3) DeleteWhere(*items, [](INsrItem& n) { return n.GetNSRZT() == 0; });
}

bool IsEmptyDate(TDate d) { return d.Value <= kEmptyDate + 0.5 || d.Value == 0; }

std::string DateText(TDate d) { return IsEmptyDate(d) ? std::string() : FormatDateTime("yyyy-mm-dd", d); }

// "__code__name" of the tax hall; the name part empty for an unknown code.
std::string Coded(const std::string& code, const std::string& name) { return "__" + code + "__" + name; }

std::string HallIdType(const std::string& code) {
    static const std::pair<const char*, const char*> kTypes[] = {
        {"201", "居民身份证"},
        {"208", "外国护照"},
        {"210", "港澳居民来往内地通行证"},
        {"213", "台湾居民来往大陆通行证"},
        {"227", "中国护照"},
        {"233", "外国人永久居留身份证（外国人永久居留证）"},
        {"237", "中华人民共和国港澳居民居住证"},
        {"238", "中华人民共和国台湾居民居住证"},
        {"239", "中华人民共和国外国人工作许可证（A类）"},
        {"240", "中华人民共和国外国人工作许可证（B类）"},
        {"241", "中华人民共和国外国人工作许可证（C类）"},
        {"299", "其他个人证件"},
    };
    for (const auto& [c, n] : kTypes)
        if (code == c) return Coded(c, n);
    return {};
}

bool ForeignNameFirst(const std::string& zzlx) {
    for (const char* c : {"208", "233", "239", "240", "241"})
        if (zzlx == c) return true;
    return false;
}

// The four levels of an address, each written only under the levels above it.
void WriteAddress(IExcelCells& cells, int firstCol, int row, const TNsrDivisions& codes) {
    const std::string* parts[] = {&codes.Province, &codes.City, &codes.County, &codes.Street};
    const TNsrDivision levels[] = {TNsrDivision::Province, TNsrDivision::City, TNsrDivision::County,
                                   TNsrDivision::Street};
    for (int l = 0; l < 4; ++l) {
        if (parts[l]->empty()) return;
        cells.SetCellText(firstCol + l, row, Coded(*parts[l], NsrDivisionName(levels[l], codes)));
    }
}

void WriteHallRow(IExcelCells& cells, int r, INsrItem& n) {
    auto put = [&](int col, const std::string& text) { cells.SetCellText(col, r, text); };
    const std::string zzlx = n.GetZZLX();
    const bool foreigner = n.NeedWJRInfo();
    if (ForeignNameFirst(zzlx)) {
        put(1, n.GetWJR_XM());
        put(2, n.GetXM());
    } else {
        put(1, n.GetXM());
    }
    put(3, HallIdType(zzlx));
    put(4, n.GetZZHM());
    if (foreigner) {
        put(5, HallIdType(n.GetWJR_QTZZLX()));
        put(6, n.GetWJR_QTZZHM());
    }
    if (!n.GetGJ().empty()) put(7, Coded(n.GetGJ(), NsrCountryDisplayName(n.GetGJ())));
    put(8, NsrDictName(TNsrDict::NSRXB, IntToStr(n.GetXB())));
    put(9, DateText(n.GetCSNY()));
    if (foreigner && !n.GetWJR_CSGJ().empty())
        put(10, Coded(n.GetWJR_CSGJ(), NsrCountryDisplayName(n.GetWJR_CSGJ())));
    put(11, n.GetSFCJ() ? "是" : "否");
    if (n.GetSFCJ()) put(12, n.GetCJZH());
    put(13, n.GetSFGL() ? "是" : "否");
    put(14, n.GetSFLS() ? "是" : "否");
    if (n.GetSFLS()) put(15, n.GetLSZH());
    if (!n.GetXL().empty()) put(16, Coded(n.GetXL(), NsrDictName(TNsrDict::XELI, n.GetXL())));
    put(17, n.GetLXDH());
    put(18, n.GetDZYX());
    WriteAddress(cells, 19, r, {n.GetHJSZD_SHENG(), n.GetHJSZD_SHI(), n.GetHJSZD_QX(), n.GetHJSZD_JD()});
    put(23, n.GetHJSZD_XXDZ());
    WriteAddress(cells, 24, r, {n.GetJCJZD_SHENG(), n.GetJCJZD_SHI(), n.GetJCJZD_QX(), n.GetJCJZD_JD()});
    put(28, n.GetJCJZD_XXDZ());
    WriteAddress(cells, 29, r, {n.GetLXDZ_SHENG(), n.GetLXDZ_SHI(), n.GetLXDZ_QX(), n.GetLXDZ_JD()});
    put(33, n.GetLXDZ_XXDZ());
    const std::string bank = NsrDictName(TNsrDict::Banks, n.GetKHYH());
    if (!n.GetKHYH().empty() && !bank.empty()) {
        put(34, Coded(n.GetKHYH(), bank));
        put(35, n.GetYHZH());
        if (!n.GetKHYH_SHENG().empty())
            put(36, Coded(n.GetKHYH_SHENG(), NsrDivisionName(TNsrDivision::Province, {n.GetKHYH_SHENG()})));
    }
    const std::string type = IntToStr(n.GetRZSGLX());
    put(37, Coded(type, NsrDictName(TNsrDict::RZSGCYLX, type)));
    if (!n.GetRZNDJYQK().empty())
        put(38, Coded(n.GetRZNDJYQK(), NsrDictName(TNsrDict::RZNDJYQK, n.GetRZNDJYQK())));
    put(39, DateText(n.GetRZSGRQ()));
    put(40, DateText(n.GetLZRQ()));
    if (!n.GetZW().empty()) put(41, n.GetZW() == "1" ? "__1__高层" : n.GetZW() == "3" ? "__9__普通" : "");
    put(42, NsrYesNoName(n.GetSFKCJCFY()));
    if (!n.GetGRTZE().IsZero()) put(43, n.GetGRTZE().ToShortString());
    if (!n.GetGRTZBL().IsZero()) put(44, n.GetGRTZBL().ToShortString());
    if (foreigner) {
        put(45, DateText(n.GetWJR_SCRJSJ()));
        put(46, DateText(n.GetWJR_YJLJSJ()));
        if (!n.GetWJR_SSSY().empty()) put(47, NsrTaxReasonNames(n.GetWJR_SSSY()));
    }
    put(48, n.GetBZ());
}

// The operator of the head cell: the logged-in identity's name, as the host
// has no operator manager of its own.
std::string OperatorText() {
    try {
        IPtr<IIdentityManager> id = GetIdentityManager();
        return id ? id->GetIdentityName() : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

std::string TodayText() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

// A staff record's findings: "1、first;2、second;".
std::string StaffErrorText(const std::string& errorMsg) {
    const json entries = json::parse(errorMsg.empty() ? "null" : errorMsg, nullptr, false);
    std::string text;
    if (!entries.is_array()) return text;
    int k = 0;
    for (const json& e : entries)
        text += IntToStr(++k) + "、" + (e.is_object() ? e.value("errorMsg", std::string()) : std::string()) + ";";
    return text;
}

}  // namespace

IPtr<IColumnInfos> TTaxNsrManager::GetExportLColunms() {
    IPtr<IColumnInfos> out = CreateColumnInfos();
    for (int i = 0; i < columns_->Count(); ++i)
        if (columns_->GetItem(i)->GetIsExport()) out->Add(columns_->GetItem(i).get());
    return out;
}

int TTaxNsrManager::ExprotObjects(IExportInfo* info, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.ExprotObjects");
    try {
        lastError_->Clear();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        RangeFilter(*info);
        return DoExprotObjects(*info, *view);
    } catch (const std::exception& e) {
        return ExportFailed("TTaxNsrManager.ExprotObjects", e, true);
    }
}

int TTaxNsrManager::ExportFailed(const char* method, const std::exception& e, bool bracketed) {
    const std::string text = std::string("[") + method + "]" + e.what();
    LogError(text);
    lastError_->SetError(1000001, bracketed ? text : e.what());
    return -1;
}

int TTaxNsrManager::DoExprotObjects(IExportInfo& info, IProgressView& progress) {
    KV_TRACE("TTaxNsrManager.DoExprotObjects");
    try {
        IPtr<IItems> items = info.GetItems();
        if (!items || items->GetCount() == 0) return lastError_->SetError(1000001, "没有可处理的数据！"), -1;
        if (info.GetFileType() == 0) return DoExprotObjects_Text(info, progress);
        if (info.GetFileType() == 1) return DoExprotObjects_Excel(info, progress);
        return lastError_->SetError(1000001, "不支持该类型文件的导出。"), -1;
    } catch (const std::exception& e) {
        return ExportFailed("TTaxNsrManager.DoExprotObjects", e, true);
    }
}

int TTaxNsrManager::DoExprotObjects_Excel(IExportInfo& info, IProgressView& progress) {
    KV_TRACE("TTaxNsrManager.DoExprotObjects_Excel");
    try {
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        IPtr<IExcelWorkbook> book = excel->GetWorkbook();
        IPtr<IExcelCells> cells = book->GetCells();
        IPtr<IColumnInfos> columns = GetExportLColunms();
        IPtr<IItems> items = info.GetItems();
        const int n = items->GetCount();
        for (int j = 0; j < columns->Count(); ++j) cells->SetCellText(j, 0, columns->GetItem(j)->GetCaption());
        progress.Start("正在导出，请稍等", 100, "进度");
        progress.SetMax(n + 5);
        for (int s = 0; s < n; ++s) {
            progress.SetPosition(s);
            IPtr<INsrItem> item = Supports<INsrItem>(items->GetItem(s));
            for (int j = 0; j < columns->Count(); ++j) {
                IPtr<IColumnInfo> c = columns->GetItem(j);
                const std::string text = GetTextByPropName(item.get(), c->GetPropName());
                if (IsDecimalColumn(*c)) cells->SetCellCurrency(j, s + 1, DecimalOf(text));
                else cells->SetCellText(j, s + 1, text);
            }
            progress.ProcessMessages();
        }
        for (int j = 0; j < columns->Count(); ++j) book->AutoFitColumn(j);
        return SaveExport(info.GetFileName(), n, progress);
    } catch (const std::exception& e) {
        progress.Finish();
        return ExportFailed("TTaxNsrManager.DoExprotObjects_Excel", e, false);
    }
}

int TTaxNsrManager::SaveExport(const std::string& fileName, int count, IProgressView& progress) {
    IPtr<IExcelService> excel = GetGlobalExcelService();
    if (!excel->SaveAs(XlsxFileName(fileName))) {
        progress.Finish();
        lastError_->SetError(1, InUseMessage(XlsxFileName(fileName)));
        return -1;
    }
    excel->Close();
    progress.SetPosition(progress.GetMax());
    progress.Finish();
    lastError_->SetError(0, Format("成功导出%d条信息。", {count}));
    return 0;
}

int TTaxNsrManager::DoExprotObjects_Text(IExportInfo& info, IProgressView& progress) {
    KV_TRACE("TTaxNsrManager.DoExprotObjects_Text");
    try {
        IPtr<ITextService> text = GetGlobalTextService();
        text->Reset();
        IPtr<ITextTable> table = text->GetTable();
        IPtr<IColumnInfos> columns = GetExportLColunms();
        IPtr<IItems> items = info.GetItems();
        const int n = items->GetCount();
        for (int j = 0; j < columns->Count(); ++j) table->SetCellText(j, 0, columns->GetItem(j)->GetCaption());
        if (columns->Count() > 0) table->SetCellText(columns->Count() - 1, n, "");
        progress.Start("正在导出，请稍等", n, "进度");
        for (int s = 0; s < n; ++s) {
            progress.SetPosition(s);
            IPtr<INsrItem> item = Supports<INsrItem>(items->GetItem(s));
            for (int j = 0; j < columns->Count(); ++j)
                table->SetCellText(j, s + 1, GetTextByPropName(item.get(), columns->GetItem(j)->GetPropName()));
            progress.ProcessMessages();
        }
        if (!text->SaveToFile(info.GetFileName())) {
            progress.Finish();
            lastError_->SetError(0, "写文件失败！");
            return -1;
        }
        text->Reset();
        progress.SetPosition(progress.GetMax());
        progress.Finish();
        lastError_->SetError(0, Format("成功导出%d条信息。", {n}));
        return 0;
    } catch (const std::exception& e) {
        progress.Finish();
        return ExportFailed("TTaxNsrManager.DoExprotObjects_Text", e, false);
    }
}

int TTaxNsrManager::ExportExcelObjects(const std::string& fileName, INsrItems* items, IColumnInfos* columns,
                                       IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.ExportExcelObjects");
    try {
        lastError_->Clear();
        if (!items || items->GetCount() == 0) return lastError_->SetError(1000001, "没有可处理的数据！"), -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoExportExcelObjects(fileName, *items, columns, *view);
    } catch (const std::exception& e) {
        return ExportFailed("TTaxNsrManager.ExportExcelObjects", e, true);
    }
}

int TTaxNsrManager::DoExportExcelObjects(const std::string& fileName, INsrItems& items, IColumnInfos* columns,
                                         IProgressView& progress) {
    KV_TRACE("TTaxNsrManager.DoExportExcelObjects");
    try {
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        IPtr<IExcelWorkbook> book = excel->GetWorkbook();
        IPtr<IExcelCells> cells = book->GetCells();
        const int cols = columns ? columns->Count() : 0;
        cells->SetCellText(0, 0, "错误详情");
        for (int i = 0; i < cols; ++i) cells->SetCellText(i + 1, 0, columns->GetItem(i)->GetCaption());
        const int n = items.GetCount();
        progress.Start("正在导出，请稍等", 100, "进度");
        progress.SetMax(n + 5);
        for (int i = 0; i < n; ++i) {
            progress.SetPosition(i);
            IPtr<INsrItem> item = items.GetNsrItem(i);
            cells->SetCellText(0, i + 1, StaffErrorText(item->GetErrorMsg()));
            for (int j = 0; j < cols; ++j) {
                IPtr<IColumnInfo> c = columns->GetItem(j);
                const std::string text = GetTextByPropName(item.get(), c->GetPropName());
                if (IsDecimalColumn(*c)) cells->SetCellCurrency(j + 1, i + 1, DecimalOf(text));
                else cells->SetCellText(j + 1, i + 1, text);
            }
            progress.ProcessMessages();
        }
        for (int j = 0; j <= cols; ++j) book->AutoFitColumn(j);
        return SaveExport(fileName, n, progress);
    } catch (const std::exception& e) {
        progress.Finish();
        return ExportFailed("TTaxNsrManager.DoExportExcelObjects", e, false);
    }
}

int TTaxNsrManager::ExprotObjects_BSDT(IExportInfo* info, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.ExprotObjects_BSDT");
    try {
        lastError_->Clear();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        IPtr<IItems> items = info->GetItems();
        const int summary = StrToIntDef(NsrDictCode(TNsrDict::SBFS, "汇总申报"), 2);
        if (items) DeleteWhere(*items, [&](INsrItem& n) { return n.GetSBFS() == summary; });
        RangeFilter(*info);
        const int n = items ? items->GetCount() : 0;
        if (n == 0) return lastError_->SetError(0, "没有可处理的数据！"), -1;
        const int files = n / kHallFileSize + (n % kHallFileSize ? 1 : 0);
        const std::string target = XlsxFileName(info->GetFileName());
        for (int p = 1; p <= files; ++p) {
            std::string name = target;
            if (files > 1) {
                const fs::path t(target);
                name = (t.parent_path() / (t.stem().string() + "_" + IntToStr(p) + ".xlsx")).string();
            }
            const int from = (p - 1) * kHallFileSize, to = std::min(n, p * kHallFileSize) - 1;
            if (DoExprotObjects_BSDT(*info, from, to, name, *view) != 0) return -1;
        }
        lastError_->SetError(0, Format("成功导出%d条信息，共%d个文件。", {n, files}));
        return 0;
    } catch (const std::exception& e) {
        return ExportFailed("TTaxNsrManager.ExprotObjects_BSDT", e, true);
    }
}

int TTaxNsrManager::DoExprotObjects_BSDT(IExportInfo& info, int from, int to, const std::string& fileName,
                                         IProgressView& progress) {
    KV_TRACE("TTaxNsrManager.DoExprotObjects_BSDT");
    const std::string templ = GetGlobalSubAppInfo()->GetTemplatesPath() + "个人所得税基础信息A表采集模板.xlsx";
    std::error_code ec;
    if (!fs::is_regular_file(templ, ec)) return lastError_->SetError(1, "个人所得税基础信息A表采集模板不存在"), -1;
    IPtr<IExcelService> excel = GetGlobalExcelService();
    progress.Start("正在导出，请稍等", 100, "进度");
    excel->Close();
    excel->Open(templ);
    progress.SetMax(to - from + 5);
    int result = -1;
    try {
        IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetSheet(1);
        if (!sheet) {
            lastError_->SetError(1, "个人所得税基础信息A表采集模板读取失败");
        } else {
            IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
            sheet->SetCellText(3, 2, agent ? agent->GetKJYWRBM() : std::string());
            sheet->SetCellText(7, 2, agent ? agent->GetKJYWRMC() : std::string());
            sheet->SetCellText(12, 2, OperatorText());
            sheet->SetCellText(18, 2, TodayText());
            IPtr<IItems> items = info.GetItems();
            for (int k = from; k <= to; ++k) {
                progress.SetPosition(k % kHallFileSize + 1);
                if (IPtr<INsrItem> n = Supports<INsrItem>(items->GetItem(k)))
                    WriteHallRow(*sheet, k % kHallFileSize + kHallFirstRow, *n);
                progress.ProcessMessages();
            }
            result = 0;
        }
    } catch (const std::exception& e) {
        result = ExportFailed("TTaxNsrManager.DoExprotObjects_BSDT", e, true);
    }
    // A part that cannot be written is a failure, not a success.
    if (!excel->SaveAs(fileName) && result == 0) {
        lastError_->SetError(1, InUseMessage(fileName));
        result = -1;
    }
    excel->Close();
    progress.SetPosition(progress.GetMax());
    progress.Finish();
    return result;
}

int TTaxNsrManager::ExportObjects_JZSB(IExportInfo* info, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.ExportObjects_JZSB");
    try {
        lastError_->Clear();
        IPtr<IItems> items = info->GetItems();
        if (!items || items->GetCount() == 0) return lastError_->SetError(0, "没有可处理的数据！"), -1;
        const std::string templ = GetGlobalSubAppInfo()->GetTemplatesPath() + "人员名单信息导出模板.xlsx";
        std::error_code ec;
        if (!fs::is_regular_file(templ, ec)) return lastError_->SetError(1, "人员名单信息导出模板不存在"), -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        view->Start("正在导出，请稍等", 100, "进度");
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        excel->Open(templ);
        IPtr<IExcelCells> cells = excel->GetWorkbook()->GetCells();
        const int n = items->GetCount();
        view->SetMax(n + 5);
        for (int i = 0; i < n; ++i) {
            view->SetPosition(i);
            IPtr<INsrItem> p = Supports<INsrItem>(items->GetItem(i));
            if (!p) continue;
            const int r = i + 1;
            cells->SetCellText(0, r, p->GetXM());
            cells->SetCellText(1, r, NsrDictName(TNsrDict::ZZLX, p->GetZZLX()));
            cells->SetCellText(2, r, p->GetZZHM());
            cells->SetCellText(3, r, NsrCountryDisplayName(p->GetGJ()));
            cells->SetCellText(4, r, p->GetLXDH());
            const std::string bank = NsrDictName(TNsrDict::Banks, p->GetKHYH());
            if (!p->GetKHYH().empty() && !bank.empty()) {
                if (!p->GetKHYH_SHENG().empty())
                    cells->SetCellText(7, r, NsrDivisionName(TNsrDivision::Province, {p->GetKHYH_SHENG()}));
                cells->SetCellText(8, r, bank);
                cells->SetCellText(9, r, p->GetYHZH());
            }
            cells->SetCellText(10, r, NsrDictName(TNsrDict::NSRZT, IntToStr(p->GetNSRZT())));
            view->ProcessMessages();
        }
        return SaveExport(info->GetFileName(), n, *view);
    } catch (const std::exception& e) {
        return ExportFailed("TTaxNsrManager.ExportObjects_JZSB", e, true);
    }
}

}  // namespace kv
