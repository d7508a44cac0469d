// Writing the reduction schedule to workbooks: the import template with the
// reference sheet of the month's matters and natures, the schedule in the
// import layout, and the printable 个人所得税减免事项报告表.
#include <algorithm>
#include <filesystem>

#include "f_ARU_YKYJ_JMXXItemImpl.h"
#include "f_ARU_YKYJ_JMXXMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_ReliefWorkbook.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace fs = std::filesystem;

namespace kv {
namespace {

// The income items of the reference sheet in their order: the regular
// items, then the annual bonus, the low-price housing sale, the income of
// state-enterprise leaders, the tax-deferred pension and continuous labour
// remuneration.
std::vector<std::string> ReferenceItems() {
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    return {"0101", "0107", "0108", "0109", "0111", "0110", "0401", "0402", "0403", "0499", "0500", "0600",
            d->GetDM0103(), d->GetDM0113(), d->GetDM0112(), d->GetDM0114(), d->GetDM0489()};
}

std::string ItemName(const std::string& sdxm) { return GetSDXMCodeDict()->GetNameByCode(sdxm).Text(); }

bool IsFile(const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(name, ec);
}

int CountOf(IARU_YKYJ_JMSummarys* list) { return list ? list->GetCount() : 0; }

// The identity columns of the import layout.
void WritePerson(IExcelCells& sheet, int row, INsrItem* person) {
    if (!person) return;
    sheet.SetCellText(0, row, person->GetXM());
    sheet.SetCellText(1, row, DocumentTypeName(person));
    sheet.SetCellText(2, row, person->GetZZHM());
}

// The summaries in the import layout from the row after row.
void WriteList(IExcelCells& sheet, IARU_YKYJ_JMSummarys* list, int& row) {
    for (int i = 0; i < CountOf(list); ++i) {
        IPtr<IARU_YKYJ_JMSummary> s = list->GetSummary(i);
        if (!s) continue;
        IPtr<IARU_YKYJ_JMItems> lines = s->GetJMItems();
        const auto head = [&](INsrItem* person) {
            ++row;
            WritePerson(sheet, row, person);
            sheet.SetCellText(3, row, ItemName(s->GetSDXM()));
            sheet.SetCellText(4, row, relief::MethodText(s->GetJMFS()));
        };
        if (lines->GetCount() == 0) head(s->GetNsrItem().get());
        for (int k = 0; k < lines->GetCount(); ++k) {
            IPtr<IARU_YKYJ_JMItem> line = lines->GetJMItem(k);
            if (!line) continue;
            IPtr<INsrItem> person = line->GetNsrItem();
            head(person ? person.get() : s->GetNsrItem().get());
            sheet.SetCellText(5, row, line->GetJMSX());
            sheet.SetCellText(6, row, line->GetJMXZ());
            sheet.SetCellText(7, row, line->GetJMJE().ToString(2));
        }
    }
}

// The report form's rows: the reduction table from row 5, the exempt table
// from row 13, each with room for five lines above its subtotal row.
constexpr int kReductionRow = 5, kExemptRow = 13, kFormLines = 5, kTotalRow = 28;
constexpr int kAmountCol = 8;

// One table of the form from its first row: its lines, rows inserted (with
// the merges of the item and matter columns) for lines past the room, and
// the subtotal.
void WriteFormTable(IExcelCells& sheet, IARU_YKYJ_JMSummarys* list, int32_t jmfs, int first) {
    IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
    int row = first, number = 0;
    Currency subtotal;
    ForEachJMLine(list, [&](IARU_YKYJ_JMSummary&, IARU_YKYJ_JMItem& line, INsrItem* person) {
        if (number >= kFormLines) {
            sheet.InsertRows(row, 1);
            sheet.MergeCells(3, row, 4, row);
            sheet.MergeCells(5, row, 6, row);
        }
        const std::string sdxm = line.GetSDXM(), matter = line.GetJMSX();
        sheet.SetCellInteger(0, row, ++number);
        if (person) {
            sheet.SetCellText(1, row, person->GetXM());
            sheet.SetCellText(2, row, person->GetNSRSBH());
        }
        sheet.SetCellText(3, row, ItemName(sdxm));
        sheet.SetCellText(5, row, dict->GetJMSXMCByDM(matter));
        sheet.SetCellText(7, row, dict->GetJMXZMCByDM(jmfs, sdxm, matter, line.GetJMXZ()));
        sheet.SetCellCurrency(kAmountCol, row, line.GetJMJE().Round(2));
        subtotal += line.GetJMJE();
        ++row;
    });
    sheet.SetCellCurrency(kAmountCol, std::max(first + kFormLines, row), subtotal.Round(2));
}

std::string FormDay(TDateTime day) { return FormatDateTime("yyyy年mm月dd日", day); }

}  // namespace

std::string TARU_YKYJ_JMXXManager::TemplateFile() {
    return GetGlobalSubAppInfo()->GetHelpPath() + "zy/综合所得减免事项附表导入模板.xlsx";
}

int TARU_YKYJ_JMXXManager::ExportTemplate(const std::string& fileName, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_JMXXManager.ExportTemplate");
    try {
        FError->Clear();
        if (fileName.empty()) return -1;
        const std::string target = XlsxFileName(fileName);
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        view->Start("正在下载减免事项附表模板...", 100, "进度");
        TProgressFinish finish{*view};
        std::error_code ec;
        if (!fs::copy_file(TemplateFile(), target, fs::copy_options::overwrite_existing, ec)) {
            fs::remove(target, ec);
            FError->SetError(1, "减免事项附表模板下载失败，请重试！");
            return -1;
        }
        view->SetPosition(30);
        return WriteTemplateToFile(target);
    } catch (const std::exception& e) {
        return Failed("ExportTemplate", e);
    }
}

int TARU_YKYJ_JMXXManager::WriteTemplateToFile(const std::string& fileName) {
    try {
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        if (!excel->Open(fileName)) return -1;
        IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetSheet(1);
        if (!sheet) return -1;
        std::vector<std::pair<std::string, std::string>> items;
        for (const std::string& code : ReferenceItems()) items.emplace_back(code, ItemName(code));
        const std::string sdyf = GetGlobalSystemBusinessInfo()->GetSDYF();
        const auto noReliefs = [&](const std::string&, const std::string&) {
            FError->SetError(1, "未查询到减免事项信息。");
            LogError("[TARU_YKYJ_JMXXManager.WriteTemplateToFile]未查询到减免事项信息。");
        };
        int row = 2;
        for (int32_t jmfs : {kJMFS_Reduction, kJMFS_Exempt})
            row = relief::WriteCodeRows(*sheet, items, jmfs, row, sdyf, "TARU_YKYJ_JMXXManager.WriteTemplateToFile",
                                        noReliefs);
        const bool saved = excel->SaveAs(fileName);
        excel->Close();
        if (!saved) {
            FError->SetError(1, "写文件失败！");
            LogError("[TARU_YKYJ_JMXXManager.WriteTemplateToFile]写文件失败 AFilePath = " + fileName);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_JMXXManager.WriteTemplateToFile", e);
        FError->SetError(1000001, e.what());
        return -1;
    }
}

int TARU_YKYJ_JMXXManager::ExportObjects(IARU_YKYJ_JMSummarys* reductions, IARU_YKYJ_JMSummarys* exemptions,
                                         IProgressView* progress, IExportInfo* info) {
    KV_TRACE("TARU_YKYJ_JMXXManager.ExportObjects");
    try {
        FError->Clear();
        if (!info || info->GetFileName().empty()) {
            FError->SetError(1, "导出信息没设置。");
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        if (info->GetExportKind() == 1) return ExportObjects(reductions, exemptions, info->GetFileName());
        return ExportObjectsWithList(reductions, exemptions, *info);
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YKYJ_JMXXManager.ExportObjects]") + e.what());
        return -1;
    }
}

int TARU_YKYJ_JMXXManager::ExportObjectsWithList(IARU_YKYJ_JMSummarys* reductions, IARU_YKYJ_JMSummarys* exemptions,
                                                 IExportInfo& info) {
    if (CountOf(reductions) == 0 && CountOf(exemptions) == 0) {
        FError->SetError(1, "没有可供导出的记录。");
        return -1;
    }
    const std::string templateFile = TemplateFile();
    if (!IsFile(templateFile)) {
        FError->SetError(1, "减免信息导出模板不存在");
        return -1;
    }
    const std::string target = XlsxFileName(info.GetFileName());
    IPtr<IExcelService> excel = GetGlobalExcelService();
    try {
        excel->Close();
        if (!excel->Open(templateFile)) {
            FError->SetError(1, excel->GetLastErrorText());
            return -1;
        }
        IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetActiveSheet();
        int row = 0;
        const auto write = [&](IARU_YKYJ_JMSummarys* list, const char* failure) {
            try {
                WriteList(*sheet, list, row);
                return true;
            } catch (const std::exception& e) {
                LogError(std::string("[TARU_YKYJ_JMXXManager.ExportObjectsWithList.WriteToExcel]") + e.what());
                FError->SetError(1, failure);
                return false;
            }
        };
        if (!write(reductions, "导出减免数据失败！") || !write(exemptions, "导出免税数据失败！")) {
            excel->SaveAs(target);
            return -1;
        }
        if (!excel->SaveAs(target)) {
            FError->SetError(1, "写文件失败！");
            return -1;
        }
        return WriteTemplateToFile(target);
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YKYJ_JMXXManager.ExportObjectsWithList]") + e.what());
        excel->SaveAs(target);
        return -1;
    }
}

int TARU_YKYJ_JMXXManager::ExportObjects(IARU_YKYJ_JMSummarys* reductions, IARU_YKYJ_JMSummarys* exemptions,
                                         const std::string& fileName) {
    KV_TRACE("TARU_YKYJ_JMXXManager.ExportObjects");
    try {
        if ((CountOf(reductions) == 0 && CountOf(exemptions) == 0) || fileName.empty()) return -1;
        const std::string form = GetGlobalSubAppInfo()->GetTemplatesPath() + "减免信息导出.xlsx";
        if (!IsFile(form)) {
            FError->SetError(1, "减免信息导出模板不存在");
            return -1;
        }
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        if (!excel->Open(form)) {
            FError->SetError(1, excel->GetLastErrorText());
            return -1;
        }
        const std::string target = XlsxFileName(fileName);
        struct TSaveOnExit {
            IExcelService& Excel;
            const std::string& Target;
            bool Saved = false;
            ~TSaveOnExit() {
                if (!Saved) Excel.SaveAs(Target);
            }
        } save{*excel, target};
        IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetActiveSheet();
        IARU_YKYJ_JMSummarys* first = CountOf(reductions) > 0 ? reductions : exemptions;
        const std::string sdyf = first->GetSummary(0)->GetSDYF();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        sheet->SetCellText(0, 1,
                           "所属期：  " + FormDay(funcs->PeriodFirstDay(sdyf)) + " 至 " +
                               FormDay(funcs->PeriodLastDay(sdyf)));
        if (IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo()) {
            sheet->SetCellText(2, 2, agent->GetKJYWRMC());
            sheet->SetCellText(7, 2, agent->GetKJYWRBM());
        }
        Currency total;
        for (IARU_YKYJ_JMSummarys* list : {reductions, exemptions})
            ForEachJMLine(list, [&](IARU_YKYJ_JMSummary&, IARU_YKYJ_JMItem& line, INsrItem*) { total += line.GetJMJE(); });
        sheet->SetCellCurrency(kAmountCol, kTotalRow, total.Round(2));
        // The lower table first: rows inserted in the upper one push it down.
        WriteFormTable(*sheet, exemptions, kJMFS_Exempt, kExemptRow);
        WriteFormTable(*sheet, reductions, kJMFS_Reduction, kReductionRow);
        save.Saved = true;
        if (!excel->SaveAs(target)) {
            FError->SetError(1, "写文件失败！");
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YKYJ_JMXXManager.ExportObjects]") + e.what());
        FError->SetError(1000001, e.what());
        return -1;
    }
}

}  // namespace kv
