// The relief schedule in Excel: the import template with the month's code
// sheet, the import of a filled template (rows checked, grouped into
// copies of the loaded summaries, the groups checked, the report as a
// result file), the report form of the three lists and the list in the
// import layout.
#include <filesystem>

#include "f_ARU_DeclareManagerIntf.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_JMXXItemImpl.h"
#include "f_ARU_FJM_JMXXMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ReliefChecks.h"
#include "f_KjywrInfoIntf.h"
#include "f_ReliefScheduleRules.h"
#include "f_ReliefWorkbook.h"
#include "f_SubAppInfoIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Its wages are named as the residents' are.
constexpr relief::TImportSheet kSheet = [] {
    relief::TImportSheet sheet = relief::kRequiredColumnsSheet;
    sheet.ItemAlias = "正常工资薪金";
    sheet.ItemAliasOf = "无住所个人正常工资薪金";
    return sheet;
}();
constexpr const char* kRule = "===================================================";
constexpr int kMostLines = 5;

// The income items of the code sheet, in its order.
constexpr const char* kCodeSheetItems[] = {
    "0102", "0104", "0108", "0109", "0401", "0402", "0403", "0499", "0801", "0500", "0600",
    "0701", "0899", "0904", "0905", "0999", "1001", "0702", "0703", "0704", "0705", "0706",
    "0707", "0799", "0114", "0709", "1002", "1003", "1004", "1005", "1006", "1008", "1099"};

std::string ItemName(const std::string& sdxm) { return GetSDXMCodeDict()->GetNameByCode(sdxm).Text(); }
std::string DocumentTypeName(INsrItem* person) {
    return person ? GetZZLXCodeDict()->GetNameByCode(person->GetZZLX()).Text() : std::string();
}
std::string Money2(Currency value) { return value.ToString(2); }

}  // namespace

// ---- the template ----------------------------------------------------------------------

int TARU_FJM_JMXXManager::ExportTemplate(const std::string& fileName, IProgressView* progress) {
    KV_TRACE("TARU_FJM_JMXXManager.ExportTemplate");
    try {
        FError->Clear();
        if (fileName.empty()) return -1;
        const std::string target = XlsxFileName(fileName);
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在下载减免事项附表模板...", 100, "进度");
        view->ProcessMessages();
        std::error_code ec;
        if (!fs::copy_file(fs::u8path(FTemplatePath), fs::u8path(target), fs::copy_options::overwrite_existing, ec)) {
            fs::remove(fs::u8path(target), ec);
            FError->SetError(1, "减免事项附表模板下载失败，请重试！");
            return -1;
        }
        view->SetPosition(30);
        view->ProcessMessages();
        return WriteTemplateToFile(target) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("ExportTemplate", e);
    }
}

int TARU_FJM_JMXXManager::WriteTemplateToFile(const std::string& fileName) {
    try {
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        if (!excel->Open(fileName)) return -1;
        IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetSheet(1);
        if (!sheet) throw Exception("减免事项代码表不存在。");
        excel->GetWorkbook()->SelectSheet(1);
        std::vector<std::pair<std::string, std::string>> items;
        for (const char* code : kCodeSheetItems) items.emplace_back(code, ItemName(code));
        const std::string sdyf = GetGlobalSystemBusinessInfo()->GetSDYF();
        int row = 2;
        for (int32_t jmfs : {relief::kReduction, relief::kExemption})
            row = relief::WriteCodeRows(*sheet, items, jmfs, row, sdyf, "TARU_FJM_JMXXManager.WriteTemplateToFile");
        excel->GetWorkbook()->SelectSheet(0);
        const bool saved = excel->SaveAs(fileName);
        excel->Close();
        if (saved) return 0;
        FError->SetError(1, "写文件失败！");
        LogError("[TARU_FJM_JMXXManager.WriteTemplateToFile]写文件失败 AFilePath = " + fileName);
        return -1;
    } catch (const std::exception& e) {
        return Failed("WriteTemplateToFile", e);
    }
}

// ---- the import ------------------------------------------------------------------------

int TARU_FJM_JMXXManager::ImportJMFromFile(const std::string& fileName, IPtr<IARU_FJM_JMSummarys>& summarys,
                                           IProgressView* progress) {
    KV_TRACE("TARU_FJM_JMXXManager.ImportJMFromFile");
    try {
        IPtr<IProgressView> view = ProgressViewOrDefault(progress ? progress : GetUIService()->GetProgressView().get());
        if (!summarys) summarys = NewJMSummarys();
        IPtr<IExcelCells> cells = relief::OpenImportSheet(fileName, kSheet, *FError);
        if (!cells) return -1;
        IPtr<IExcelService> excel = GetGlobalExcelService();
        TProgressScope scope(*view, "正在加载数据，请稍候...", 100, "进度");
        std::string readErrors, checkErrors;
        int read = 0, passed = 0;
        IPtr<IARU_FJM_JMItems> lines = NewJMItems();
        const int readResult = GetJMItemsFromExcel(*cells, *lines, *view, readErrors, read);
        excel->Close();
        if (readResult != 0) return -1;
        view->SetText("正在校验数据，请稍候...");
        view->ProcessMessages();
        if (DoJMSummaryVerifyFromExcel(*summarys, *lines, passed, checkErrors) != 0) return -1;
        std::string errors;
        for (const std::string* stage : {&readErrors, &checkErrors})
            if (!stage->empty()) errors += "\r\n" + *stage + "\r\n";
        std::string report = std::string(kRule) + "\r\n" +
                             Format("共读取[%d]条信息，其中可以导入的正确信息[%d]条。", {read, passed}) + "\r\n" +
                             kRule + "\r\n";
        report += errors.empty() ? std::string("\r\n") : "\r\n错误信息如下：" + errors;
        FError->Clear();
        SetMessageFileError(*FError, report);
        view->SetPosition(100);
        return 0;
    } catch (const std::exception& e) {
        return Failed("ImportJMFromFile", e);
    }
}

int TARU_FJM_JMXXManager::GetJMItemsFromExcel(IExcelCells& cells, IARU_FJM_JMItems& lines, IProgressView& progress,
                                              std::string& errors, int& read) {
    KV_TRACE("TARU_FJM_JMXXManager.GetJMItemsFromExcel");
    try {
        const int32_t agent = GetGlobalKjywrInfo()->GetKJYWRID();
        IPtr<IARU_FJM_CategoryManager> category = GetFJMCategoryManager();
        IPtr<IARU_DeclareManager> declare = category ? category->GetDeclareManager() : nullptr;
        const std::string sdyf = declare ? declare->GetSDYF() : GetGlobalSystemBusinessInfo()->GetSDYF();
        relief::ReadImportLines<TARU_FJM_JMItem, IARU_FJM_JMItem>(cells, kSheet, progress, true, errors, read,
                                                                  lines, agent, sdyf);
        return 0;
    } catch (const std::exception& e) {
        return Failed("GetJMItemsFromExcel", e);
    }
}

int TARU_FJM_JMXXManager::DoJMSummaryVerifyFromExcel(IARU_FJM_JMSummarys& summarys, IARU_FJM_JMItems& lines,
                                                     int& passed, std::string& errors) {
    KV_TRACE("TARU_FJM_JMXXManager.DoJMSummaryVerifyFromExcel");
    try {
        IPtr<IARU_FJM_JMSummarys> working = NewJMSummarys();
        relief::TRepeatedLines repeated;
        relief::TSummaryIndex<IARU_FJM_JMSummary> groups, loaded;
        loaded.AddList(*FJS);
        loaded.AddList(*FMS);
        for (int i = 0; i < lines.GetCount(); ++i) {
            IPtr<IARU_FJM_JMItem> line = lines.GetJMItem(i);
            if (!line) continue;
            const std::string row = relief::RowOfTag(line->GetTag());
            const std::string label = Format("行:%s ", {row});
            if (repeated.Repeats(*line, row, errors)) continue;
            if (IARU_FJM_JMSummary* s = groups.Find(*line)) {
                s->GetJMItems()->Add(line.get());
                continue;
            }
            IARU_FJM_JMSummary* source = loaded.Find(*line);
            if (!source) {
                IPtr<INsrItem> p = line->GetNsr();
                relief::AddEntry(errors, label,
                                 Format("姓名【%s】证件类型【%s】证件号码【%s】对应的纳税人所得项目【%s】未填写减免税额或"
                                        "免税收入，无需填写减免税事项报告表。",
                                        {p ? p->GetXM() : std::string(), DocumentTypeName(p.get()),
                                         p ? p->GetZZHM() : std::string(), ItemName(line->GetSDXM())}));
                continue;
            }
            IPtr<IARU_FJM_JMSummary> s = NewJMSummary();
            s->AssignFrom(source);
            s->GetJMItems()->Clear();
            s->GetJMItems()->Add(line.get());
            working->Add(s.get());
            groups.Add(s.get());
        }
        summarys.Clear();
        const std::string disabled = GetJMXXCodeDict()->GetCJLSGLJMSXDM();
        for (int i = working->GetCount() - 1; i >= 0; --i) {
            IPtr<IARU_FJM_JMSummary> s = working->GetSummary(i);
            IPtr<INsrItem> person = s->GetNsr();
            const std::string label =
                Format("【%s:%s】", {person ? person->GetXM() : std::string(), person ? person->GetZZHM() : std::string()});
            const std::string rows = relief::RowsOf<IARU_FJM_JMItem>(*s->GetJMItems());
            IPtr<IARU_FJM_JMItems> own = s->GetJMItems();
            const int count = own->GetCount();
            bool claimsDisabled = false;
            for (int k = 0; k < count; ++k)
                if (IPtr<IARU_FJM_JMItem> l = own->GetJMItem(k); l && l->GetJMSX() == disabled) claimsDisabled = true;
            if (claimsDisabled && !relief::HasDisabledRecord(person.get())) {
                relief::AddEntry(errors, label,
                                 Format("[行:%s]该人员在【人员信息采集】中未采集对应的残孤烈信息，不能享受该项减免。"
                                        "如确认符合政策要求，请先修改并报送人员信息。",
                                        {rows}));
                continue;
            }
            if (count > kMostLines) {
                relief::AddEntry(errors, label,
                                 Format("共填写了【%d】条减免事项[行:%s]，系统最多支持添加5条，请修改", {count, rows}));
                continue;
            }
            if (CheckCJLSGLJMSE(s.get()) != 0) {
                relief::AddEntry(errors, label, relief::QuotaEntry(FError->GetErrorMsg(), rows));
                FError->Clear();
                continue;
            }
            if (s->GetMXJMJE() != s->GetJMJE()) {
                relief::AddEntry(errors, label,
                                 Format("明细减免事项的汇总减免税额与总减免税额不一致，请检查。[行:%s]", {rows}));
                continue;
            }
            summarys.Add(s.get());
            passed += count;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoJMSummaryVerifyFromExcel", e);
    }
}

// ---- the exports -----------------------------------------------------------------------

int TARU_FJM_JMXXManager::ExportObjects(IARU_FJM_JMSummarys* reductions, IARU_FJM_JMSummarys* exemptions,
                                        IProgressView*, IExportInfo* info, IARU_FJM_SSXDItems* treaties) {
    KV_TRACE("TARU_FJM_JMXXManager.ExportObjects");
    try {
        FError->Clear();
        if (!info || info->GetFileName().empty()) {
            FError->SetError(1, "导出信息没设置。");
            return -1;
        }
        const std::string fileName = XlsxFileName(info->GetFileName());
        if (info->GetExportKind() == 1) return ExportObjects(reductions, exemptions, fileName, treaties);
        return ExportObjectsWithList(reductions, exemptions, fileName);
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_FJM_JMXXManager.ExportObjects]") + e.what());
        return -1;
    }
}

namespace {

// One block of the report form: five prepared rows from first, more rows
// inserted before the block's total row, which follows the last row.
struct TFormBlock {
    int First;
    IExcelCells& Sheet;
    int Row;
    TFormBlock(IExcelCells& sheet, int first) : First(first), Sheet(sheet), Row(first) {}
    // The row to write next, inserted (with its merges) past the prepared ones.
    int Next(std::initializer_list<std::pair<int, int>> merges) {
        if (Row > First + 4) {
            Sheet.InsertRows(Row, 1);
            for (const auto& [from, to] : merges) Sheet.MergeCells(from, Row, to, Row);
        }
        return Row++;
    }
    int TotalRow() const { return std::max(Row, First + 5); }
};

void WritePersonCells(IExcelCells& sheet, int row, int serial, INsrItem* person) {
    sheet.SetCellText(0, row, IntToStr(serial));
    sheet.SetCellText(1, row, person ? person->GetXM() : std::string());
    sheet.SetCellText(2, row, person ? person->GetNSRSBH() : std::string());
}

}  // namespace

int TARU_FJM_JMXXManager::ExportObjects(IARU_FJM_JMSummarys* reductions, IARU_FJM_JMSummarys* exemptions,
                                        const std::string& fileName, IARU_FJM_SSXDItems* treaties) {
    KV_TRACE("TARU_FJM_JMXXManager.ExportObjects");
    IPtr<IARU_FJM_JMSummarys> js = reductions ? IPtr<IARU_FJM_JMSummarys>(reductions) : NewJMSummarys();
    IPtr<IARU_FJM_JMSummarys> ms = exemptions ? IPtr<IARU_FJM_JMSummarys>(exemptions) : NewJMSummarys();
    IPtr<IARU_FJM_SSXDItems> xd = treaties ? IPtr<IARU_FJM_SSXDItems>(treaties) : NewSSXDItems();
    if ((js->GetCount() == 0 && ms->GetCount() == 0 && xd->GetCount() == 0) || fileName.empty()) return -1;
    const std::string form = GetGlobalSubAppInfo()->GetTemplatesPath() + "减免信息导出.xlsx";
    if (std::error_code ec; !fs::is_regular_file(fs::u8path(form), ec)) {
        FError->SetError(1, "减免信息导出模板不存在");
        return -1;
    }
    IPtr<IExcelService> excel = GetGlobalExcelService();
    excel->Close();
    if (!excel->Open(form)) {
        FError->SetError(1, excel->GetLastErrorText());
        return -1;
    }
    // Whatever happens, what was written is kept in the file.
    struct TSave {
        IExcelService& Excel;
        std::string File;
        bool Saved = false;
        ~TSave() {
            if (!Saved) Excel.SaveAs(File);
            Excel.Close();
        }
    } save{*excel, XlsxFileName(fileName)};
    try {
        IPtr<IExcelCells> first = excel->GetWorkbook()->GetSheet(0);
        if (!first) throw Exception("Excel模板文件读取出错。");
        IExcelCells& sheet = *first;
        std::string sdyf;
        if (js->GetCount() > 0) sdyf = js->GetSummary(0)->GetSDYF();
        else if (ms->GetCount() > 0) sdyf = ms->GetSummary(0)->GetSDYF();
        else sdyf = xd->GetItem(0)->GetSDYF();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        sheet.SetCellText(0, 1, "所属期：  " + FormatDateTime("yyyy年mm月dd日", funcs->MonthFirstDay(sdyf)) + " 至 " +
                                    FormatDateTime("yyyy年mm月dd日", funcs->MonthLastDay(sdyf)));
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        sheet.SetCellText(2, 2, agent->GetKJYWRMC());
        sheet.SetCellText(7, 2, agent->GetKJYWRBM());
        int treatyCount = 0;
        Currency treatyTotal;
        xd->SumTreatyJMSE("", "", "", treatyCount, treatyTotal);
        sheet.SetCellText(8, 28, Money2(js->GetMXJMJE() + ms->GetMXJMJE() + treatyTotal));

        IPtr<IJMXXCodeDict> treatyDict = GetJMXXCodeDict();
        IPtr<IGJDQCodeDict> countries = GetCodeDictService()->GetGJDQCodeDict();
        TFormBlock treaty(sheet, 22);
        for (int i = 0; i < xd->GetCount(); ++i) {
            IPtr<IARU_FJM_SSXDItem> r = xd->GetItem(i);
            if (!r) continue;
            const int row = treaty.Next({{5, 6}});
            WritePersonCells(sheet, row, row - 21, r->GetNsr().get());
            sheet.SetCellText(3, row, treatyDict->GetXDNRMCByDM(r->GetXDNR()));
            sheet.SetCellText(4, row, countries->GetNameByCode(r->GetXDGJDM()).Text());
            sheet.SetCellText(5, row, r->GetSSXDMCJTK());
            sheet.SetCellText(8, row, Money2(r->GetJMSE()));
        }
        sheet.SetCellText(8, treaty.TotalRow(), Money2(treatyTotal));

        IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
        const auto block = [&](IARU_FJM_JMSummarys& list, int first, int32_t jmfs) {
            TFormBlock b(sheet, first);
            for (int i = 0; i < list.GetCount(); ++i) {
                IPtr<IARU_FJM_JMSummary> s = list.GetSummary(i);
                IPtr<IARU_FJM_JMItems> lines = s ? s->GetJMItems() : nullptr;
                for (int k = 0; lines && k < lines->GetCount(); ++k) {
                    IPtr<IARU_FJM_JMItem> l = lines->GetJMItem(k);
                    if (!l) continue;
                    const int row = b.Next({{3, 4}, {5, 6}});
                    WritePersonCells(sheet, row, row - first + 1, l->GetNsr().get());
                    sheet.SetCellText(3, row, ItemName(l->GetSDXM()));
                    sheet.SetCellText(5, row, dict->GetJMSXMCByDM(l->GetJMSX()));
                    sheet.SetCellText(7, row, dict->GetJMXZMCByDM(jmfs, l->GetSDXM(), l->GetJMSX(), l->GetJMXZ()));
                    sheet.SetCellText(8, row, Money2(l->GetJMJE()));
                }
            }
            sheet.SetCellText(8, b.TotalRow(), Money2(list.GetMXJMJE()));
        };
        block(*ms, 13, relief::kExemption);
        block(*js, 5, relief::kReduction);
        save.Saved = excel->SaveAs(save.File);
        if (save.Saved) return 0;
        FError->SetErrorFmt(1, "写文件失败，失败原因：%s", {excel->GetLastErrorText()});
        return -1;
    } catch (const std::exception& e) {
        return Failed("ExportObjects", e);
    }
}

int TARU_FJM_JMXXManager::ExportObjectsWithList(IARU_FJM_JMSummarys* reductions, IARU_FJM_JMSummarys* exemptions,
                                                const std::string& fileName) {
    KV_TRACE("TARU_FJM_JMXXManager.ExportObjectsWithList");
    try {
        IPtr<IARU_FJM_JMSummarys> js = reductions ? IPtr<IARU_FJM_JMSummarys>(reductions) : NewJMSummarys();
        IPtr<IARU_FJM_JMSummarys> ms = exemptions ? IPtr<IARU_FJM_JMSummarys>(exemptions) : NewJMSummarys();
        if (js->GetCount() == 0 && ms->GetCount() == 0) {
            FError->SetError(1, "没有可供导出的记录。");
            return -1;
        }
        if (std::error_code ec; !fs::is_regular_file(fs::u8path(FTemplatePath), ec)) {
            FError->SetError(1, "分类所得减免信息导出模板不存在");
            return -1;
        }
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        if (!excel->Open(FTemplatePath)) {
            FError->SetError(1, excel->GetLastErrorText());
            return -1;
        }
        IPtr<IExcelCells> first = excel->GetWorkbook()->GetSheet(0);
        if (!first) throw Exception("Excel模板文件读取出错。");
        IExcelCells& sheet = *first;
        int row = 0;
        const auto write = [&](IARU_FJM_JMSummarys& list) {
            try {
                for (int i = 0; i < list.GetCount(); ++i) {
                    IPtr<IARU_FJM_JMSummary> s = list.GetSummary(i);
                    if (!s) continue;
                    const std::string method = relief::MethodText(s->GetJMFS());
                    const auto head = [&](INsrItem* person, const std::string& sdxm) {
                        ++row;
                        sheet.SetCellText(0, row, person ? person->GetXM() : std::string());
                        sheet.SetCellText(1, row, DocumentTypeName(person));
                        sheet.SetCellText(2, row, person ? person->GetZZHM() : std::string());
                        sheet.SetCellText(3, row, ItemName(sdxm));
                        sheet.SetCellText(4, row, method);
                    };
                    IPtr<IARU_FJM_JMItems> lines = s->GetJMItems();
                    if (lines->GetCount() == 0) head(s->GetNsr().get(), s->GetSDXM());
                    for (int k = 0; k < lines->GetCount(); ++k) {
                        IPtr<IARU_FJM_JMItem> l = lines->GetJMItem(k);
                        if (!l) continue;
                        head(l->GetNsr().get(), l->GetSDXM());
                        sheet.SetCellText(5, row, l->GetJMSX());
                        sheet.SetCellText(6, row, l->GetJMXZ());
                        sheet.SetCellText(7, row, Money2(l->GetJMJE()));
                    }
                }
                return true;
            } catch (const std::exception& e) {
                LogError(std::string("[TARU_FJM_JMXXManager.ExportObjectsWithList.WriteToExcel]") + e.what());
                return false;
            }
        };
        const char* failure = !write(*js) ? "导出减免数据失败！" : !write(*ms) ? "导出免税数据失败！" : nullptr;
        const bool saved = excel->SaveAs(fileName);
        excel->Close();
        if (failure) {
            FError->SetError(1, failure);
            return -1;
        }
        if (!saved) {
            FError->SetError(1, "写文件失败！");
            return -1;
        }
        return WriteTemplateToFile(fileName) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_FJM_JMXXManager.ExportObjectsWithList]") + e.what());
        return -1;
    }
}

}  // namespace kv
