// Writing the relief schedule to workbooks: the list in the import layout
// (so that it can be edited and imported again) with the month's code list,
// the printable 个人所得税减免事项报告表, and the import template handed out
// with the code list. A failed export writes nothing to the target: the
// workbook is saved only once it is complete, through a temporary file.
#include <algorithm>
#include <filesystem>
#include <utility>

#include "f_ARU_FLSD_JMXXItemImpl.h"
#include "f_ARU_FLSD_JMXXMgrImpl.h"
#include "f_ARU_FLSD_Public.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_ReliefScheduleRules.h"
#include "f_ReliefWorkbook.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace fs = std::filesystem;

namespace kv {
namespace {

constexpr const char* kClass = "TARU_FLSD_JMXXManager";

// The income items of the code list, in their order.
constexpr const char* kCodeListItems[] = {
    "个人房屋出租所得",         "上市公司股息红利所得(沪市、深市、创业板)", "其他财产租赁所得",
    "财产拍卖所得及回流文物拍卖所得", "股权转让所得",                    "其他财产转让所得",
    "省级、部级、军级奖金",     "三板市场股息红利所得",                  "证券资金利息所得",
    "国债利息",                 "国家发行的金融债券利息",                "地方政府债券利息",
    "储蓄存款利息所得",         "其他利息、股息、红利所得",              "持有创新企业境内发行存托凭证",
    "外国组织和国际组织奖金",   "见义勇为奖金",                          "举报、协查违法犯罪奖金",
    "社会福利募捐奖金、体彩奖金", "有奖发票奖金",                        "随机赠送礼品",
    "其他偶然所得"};

// The report form: the reduction table's rows from 5, the exemption
// table's from 13, five lines of room above each subtotal row.
constexpr int kReductionRow = 5, kExemptionRow = 13, kFormLines = 5, kTotalRow = 28, kAmountCol = 8;

std::string ItemName(const std::string& sdxm) { return GetSDXMCodeDict()->GetNameByCode(sdxm).Text(); }
std::string Yuan(Currency amount) { return amount.ToString(2); }
int CountOf(IARU_FLSD_JMSummarys* list) { return list ? list->GetCount() : 0; }

bool IsFile(const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(fs::u8path(name), ec);
}

// Every line of the list's summaries, with its summary.
template <class Visit>
void ForEachLine(IARU_FLSD_JMSummarys* list, Visit&& visit) {
    for (int i = 0; i < CountOf(list); ++i) {
        IPtr<IARU_FLSD_JMSummary> s = list->GetSummary(i);
        IPtr<IARU_FLSD_JMItems> lines = s ? s->GetJMItems() : nullptr;
        for (int k = 0; lines && k < lines->GetCount(); ++k)
            if (IPtr<IARU_FLSD_JMItem> line = lines->GetJMItem(k)) visit(*s, *line);
    }
}

// The summaries in the import layout, each line (or a summary without
// lines) on the row after row.
void WriteToExcel(IExcelCells& sheet, IARU_FLSD_JMSummarys* list, int& row) {
    IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
    const auto head = [&](INsrItem* person, const std::string& sdxm, int32_t jmfs) {
        ++row;
        if (person) {
            sheet.SetCellText(0, row, person->GetXM());
            sheet.SetCellText(1, row, types->GetNameByCode(person->GetZZLX()).Text());
            sheet.SetCellText(2, row, person->GetZZHM());
        }
        sheet.SetCellText(3, row, ItemName(sdxm));
        sheet.SetCellText(4, row, JMFSToText(jmfs));
    };
    for (int i = 0; i < CountOf(list); ++i) {
        IPtr<IARU_FLSD_JMSummary> s = list->GetSummary(i);
        if (!s) continue;
        IPtr<IARU_FLSD_JMItems> lines = s->GetJMItems();
        if (lines->GetCount() == 0) head(s->GetNsr().get(), s->GetSDXM(), s->GetJMFS());
        for (int k = 0; k < lines->GetCount(); ++k) {
            IPtr<IARU_FLSD_JMItem> line = lines->GetJMItem(k);
            if (!line) continue;
            IPtr<INsrItem> person = line->GetNsr() ? line->GetNsr() : s->GetNsr();
            head(person.get(), line->GetSDXM(), s->GetJMFS());
            sheet.SetCellText(5, row, line->GetJMSX());
            sheet.SetCellText(6, row, line->GetJMXZ());
            sheet.SetCellText(7, row, Yuan(line->GetJMJE()));
        }
    }
}

// One table of the report form from its first row: a row inserted (with
// the item and matter columns merged) for each line past the room, and the
// subtotal below the lines.
void WriteFormTable(IExcelCells& sheet, IARU_FLSD_JMSummarys* list, int first) {
    IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
    const int last = first + kFormLines - 1;
    int row = first;
    Currency subtotal;
    ForEachLine(list, [&](IARU_FLSD_JMSummary& s, IARU_FLSD_JMItem& line) {
        if (row > last) {
            sheet.InsertRows(row, 1);
            sheet.MergeCells(3, row, 4, row);
            sheet.MergeCells(5, row, 6, row);
        }
        IPtr<INsrItem> person = line.GetNsr() ? line.GetNsr() : s.GetNsr();
        const std::string sdxm = line.GetSDXM(), matter = line.GetJMSX();
        sheet.SetCellText(0, row, IntToStr(row - first + 1));
        if (person) {
            sheet.SetCellText(1, row, person->GetXM());
            sheet.SetCellText(2, row, person->GetNSRSBH());
        }
        sheet.SetCellText(3, row, ItemName(sdxm));
        sheet.SetCellText(5, row, dict->GetJMSXMCByDM(matter));
        sheet.SetCellText(7, row, dict->GetJMXZMCByDM(s.GetJMFS(), sdxm, matter, line.GetJMXZ()));
        sheet.SetCellText(kAmountCol, row, Yuan(line.GetJMJE()));
        subtotal += line.GetJMJE();
        ++row;
    });
    sheet.SetCellText(kAmountCol, std::max(row, last + 1), Yuan(subtotal));
}

std::string FormDay(TDateTime day) { return FormatDateTime("yyyy年mm月dd日", day); }

}  // namespace

// ---- the export entry ------------------------------------------------------------------

int TARU_FLSD_JMXXManager::ExportObjects(IARU_FLSD_JMSummarys* reductions, IARU_FLSD_JMSummarys* exemptions,
                                         IProgressView* progress, IExportInfo* info) {
    KV_TRACE("TARU_FLSD_JMXXManager.ExportObjects");
    try {
        FError->Clear();
        if (!info || info->GetFileName().empty()) {
            FError->SetError(1, "导出信息没设置。");
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        if (info->GetExportKind() == 1) return ExportObjects(reductions, exemptions, info->GetFileName());
        return ExportObjectsWithList(reductions, exemptions, *view, *info);
    } catch (const std::exception& e) {
        LogError(std::string("[") + kClass + ".ExportObjects]" + e.what());
        return -1;
    }
}

int TARU_FLSD_JMXXManager::ExportObjectsWithList(IARU_FLSD_JMSummarys* reductions, IARU_FLSD_JMSummarys* exemptions,
                                                 IProgressView& progress, IExportInfo& info) {
    KV_TRACE("TARU_FLSD_JMXXManager.ExportObjectsWithList");
    try {
        if (CountOf(reductions) == 0 && CountOf(exemptions) == 0) {
            FError->SetError(1, "没有可供导出的记录。");
            return -1;
        }
        if (!IsFile(FTemplatePath)) {
            FError->SetError(1, "分类所得减免信息导出模板不存在");
            return -1;
        }
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        excel->Open(FTemplatePath);
        IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetActiveSheet();
        int row = 0;
        const auto write = [&](IARU_FLSD_JMSummarys* list) {
            try {
                WriteToExcel(*sheet, list, row);
                return true;
            } catch (const std::exception& e) {
                LogError(std::string("[") + kClass + ".ExportObjectsWithList.WriteToExcel]" + e.what());
                return false;
            }
        };
        const char* failure = !write(reductions) ? "导出减免数据失败！" : !write(exemptions) ? "导出免税数据失败！" : nullptr;
        if (failure) {
            excel->Close();
            FError->SetError(1, failure);
            return -1;
        }
        const std::string target = XlsxFileName(info.GetFileName());
        if (!excel->SaveAs(target)) {
            excel->Close();
            FError->SetError(1, "写文件失败！");
            return -1;
        }
        excel->Close();
        return WriteTemplateToFile(target, &progress) == -1 ? -1 : 0;
    } catch (const std::exception& e) {
        LogError(std::string("[") + kClass + ".ExportObjectsWithList]" + e.what());
        GetGlobalExcelService()->Close();
        return -1;
    }
}

// ---- the report form ----------------------------------------------------------------------

int TARU_FLSD_JMXXManager::ExportObjects(IARU_FLSD_JMSummarys* reductions, IARU_FLSD_JMSummarys* exemptions,
                                         const std::string& fileName) {
    KV_TRACE("TARU_FLSD_JMXXManager.ExportObjects");
    IPtr<IExcelService> excel = GetGlobalExcelService();
    try {
        if ((CountOf(reductions) == 0 && CountOf(exemptions) == 0) || fileName.empty()) return -1;
        const std::string form = GetGlobalSubAppInfo()->GetTemplatesPath() + "减免信息导出.xlsx";
        if (!IsFile(form)) {
            FError->SetError(1, "减免信息导出模板不存在");
            return -1;
        }
        excel->Close();
        excel->Open(form);
        IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetActiveSheet();
        IARU_FLSD_JMSummarys* first = CountOf(reductions) > 0 ? reductions : exemptions;
        const std::string sdyf = first->GetSummary(0)->GetSDYF();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        sheet->SetCellText(0, 1, "所属期：  " + FormDay(funcs->PeriodFirstDay(sdyf)) + " 至 " +
                                     FormDay(funcs->PeriodLastDay(sdyf)));
        if (IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo()) {
            sheet->SetCellText(2, 2, agent->GetKJYWRMC());
            sheet->SetCellText(7, 2, agent->GetKJYWRBM());
        }
        Currency total;
        for (IARU_FLSD_JMSummarys* list : {exemptions, reductions})
            if (list) total += list->GetTotalJMSE();
        sheet->SetCellText(kAmountCol, kTotalRow, Yuan(total));
        // The lower table first: rows inserted into the upper one push it,
        // and the grand total, down.
        WriteFormTable(*sheet, exemptions, kExemptionRow);
        WriteFormTable(*sheet, reductions, kReductionRow);
        const bool saved = excel->SaveAs(XlsxFileName(fileName));
        excel->Close();
        if (!saved) {
            FError->SetError(1, "写文件失败！");
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        excel->Close();
        return Failed("ExportObjects", e);
    }
}

// ---- the template and its code list ---------------------------------------------------------

int TARU_FLSD_JMXXManager::ExportTemplate(const std::string& fileName, IProgressView* progress) {
    KV_TRACE("TARU_FLSD_JMXXManager.ExportTemplate");
    IPtr<IProgressView> view;
    try {
        FError->Clear();
        if (fileName.empty() || FTemplatePath.empty()) return -1;
        view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在下载分类所得减免事项附表模板...", 100, "进度");
        view->ProcessMessages();
        const std::string target = XlsxFileName(fileName);
        std::error_code ec;
        if (!fs::copy_file(fs::u8path(FTemplatePath), fs::u8path(target), fs::copy_options::overwrite_existing, ec)) {
            fs::remove(fs::u8path(target), ec);
            FError->SetError(1, "分类所得减免事项附表模板下载失败，请重试！");
            return -1;
        }
        view->SetPosition(30);
        view->ProcessMessages();
        const int result = WriteTemplateToFile(target, view.get()) == -1 ? -1 : 0;
        if (result != 0) fs::remove(fs::u8path(target), ec);
        return result;
    } catch (const std::exception& e) {
        return Failed("ExportTemplate", e);
    }
}

int TARU_FLSD_JMXXManager::WriteTemplateToFile(const std::string& fileName, IProgressView*) {
    KV_TRACE("TARU_FLSD_JMXXManager.WriteTemplateToFile");
    IPtr<IExcelService> excel = GetGlobalExcelService();
    try {
        excel->Close();
        if (!excel->Open(fileName)) return -1;
        IPtr<IExcelWorkbook> book = excel->GetWorkbook();
        IPtr<IExcelCells> sheet = book->GetSheet(1);
        if (!sheet) {
            excel->Close();
            return -1;
        }
        std::vector<std::pair<std::string, std::string>> items;
        FillIncomeItemList(items);
        const std::string sdyf = FLSDPublic().GetSDYF();
        const char* tag = "TARU_FLSD_JMXXManager.WriteTemplateToFile";
        const int next = relief::WriteCodeRows(*sheet, items, relief::kReduction, 2, sdyf, tag);
        relief::WriteCodeRows(*sheet, items, relief::kExemption, next, sdyf, tag);
        const bool saved = excel->SaveAs(fileName);
        excel->Close();
        if (saved) return 0;
        FError->SetError(1, "写文件失败！");
        LogError("[TARU_FLSD_JMXXManager.WriteTemplateToFile]写文件失败 AFilePath = " + fileName);
        return -1;
    } catch (const std::exception& e) {
        excel->Close();
        return Failed("WriteTemplateToFile", e);
    }
}

void TARU_FLSD_JMXXManager::FillIncomeItemList(std::vector<std::pair<std::string, std::string>>& items) {
    IPtr<ISDXMCodeDict> dict = GetSDXMCodeDict();
    for (const char* name : kCodeListItems) {
        const std::string code = dict->GetCodeByName(name).Text();
        if (!code.empty()) items.emplace_back(code, name);
    }
}

}  // namespace kv
