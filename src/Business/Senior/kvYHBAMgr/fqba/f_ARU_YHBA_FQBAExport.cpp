// The Excel form of an instalment filing: the kind's template filled with
// the agent and the head above the table and one table row per detail row;
// rows are inserted when the filing has more rows than the template.
#include <filesystem>

#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"
#include "f_ARU_YHBA_FQBAInfoManager.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDay = "yyyy-mm-dd";
constexpr const char* kNumberPrefix = "备案编号：";
constexpr int kNumberPrefixChars = 5;

// The bytes of the text after its first count characters (UTF-8).
std::string AfterChars(const std::string& text, size_t count) {
    size_t at = 0;
    for (size_t n = 0; n < count && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(at);
}

size_t CharCount(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// Up to and including "方法" and the character after it; the whole text
// when it names no method.
std::string MethodCaption(const std::string& text) {
    const size_t at = text.find("方法");
    if (at == std::string::npos) return text;
    const std::string rest = text.substr(at + std::string("方法").size());
    return text.substr(0, at) + "方法" + rest.substr(0, rest.size() - AfterChars(rest, 1).size());
}

void PlanDateCell(IExcelCells& sheet, int col, int row, TDateTime date) {
    if (date.Value > 0) sheet.SetCellText(col, row, FormatDateTime(kDay, date));
}

std::string TypeName(INsrItem& person) { return GetZZLXCodeDict()->GetNameByCode(person.GetZZLX()).Text(); }

// Name, ID type and number of the row's person; without one the cells stay.
void PersonCells(IExcelCells& sheet, int row, INsrItem* person, int typeCol, int numberCol) {
    if (!person) return;
    sheet.SetCellText(1, row, person->GetXM());
    sheet.SetCellText(typeCol, row, TypeName(*person));
    sheet.SetCellText(numberCol, row, person->GetZZHM());
}

struct TAgent {
    std::string Name, Code;
};

TAgent CurrentAgent() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    return agent ? TAgent{agent->GetKJYWRMC(), agent->GetKJYWRBM()} : TAgent{};
}

// "备案编号：" and the number, 90 blanks and the unit, for a numbered filing.
void NumberedFilingCell(IExcelCells& sheet, const std::string& number) {
    if (number.empty()) return;
    sheet.SetCellText(0, 1, kNumberPrefix + number + std::string(90, ' ') + "金额单位：人民币元（列至角分）");
}

// ---- stock options --------------------------------------------------------------------

void GPQQHead(IExcelCells& sheet, IARU_YHBA_FQBADeclareInfo& head, const TAgent& agent) {
    const std::string number = head.GetFQBABH();
    sheet.SetCellText(0, 1, kNumberPrefix + number +
                                AfterChars(sheet.GetCellText(0, 1), kNumberPrefixChars + CharCount(number)));
    sheet.SetCellText(2, 3, agent.Name);
    sheet.SetCellText(6, 3, agent.Code);
    sheet.SetCellText(11, 3, head.GetGBZE().ToString(2));
    sheet.SetCellText(2, 4, head.GetDZ());
    sheet.SetCellText(6, 4, head.GetLXR());
    sheet.SetCellText(11, 4, head.GetDH());
}

void GPQQRow(IExcelCells& sheet, int row, IARU_YHBA_FQBAItem& item) {
    IPtr<IARU_YHBA_FQBAGPQQItem> r = Supports<IARU_YHBA_FQBAGPQQItem>(&item);
    if (!r) return;
    PersonCells(sheet, row, r->GetNSR().get(), 2, 3);
    sheet.SetCellText(4, row, r->GetYJZQZL());
    sheet.SetCellText(5, row, r->GetYJZQMC());
    sheet.SetCellText(6, row, r->GetYJZQDM());
    sheet.SetCellText(7, row, FormatDateTime("yyyy年mm月dd日", r->GetXQRGSJ()));
    sheet.SetCellCurrency(8, row, r->GetXQRGJG());
    sheet.SetCellInteger(9, row, r->GetXQRGSL());
    sheet.SetCellCurrency(10, row, r->GetSCJG());
    sheet.SetCellCurrency(11, row, r->GetYNSSDE());
    sheet.SetCellInteger(12, row, r->GetFQYS());
}

// ---- equity awards --------------------------------------------------------------------

void GQJLHead(IExcelCells& sheet, IARU_YHBA_FQBADeclareInfo& head, const TAgent& agent) {
    IPtr<IARU_YHBA_FQBAGQJLDeclareInfo> h = Supports<IARU_YHBA_FQBAGQJLDeclareInfo>(&head);
    if (!h) return;
    NumberedFilingCell(sheet, h->GetFQBABH());
    sheet.SetCellText(3, 3, agent.Name);
    sheet.SetCellText(9, 3, agent.Code);
    sheet.SetCellText(19, 3, h->GetGXJSQYZSBH());
    sheet.SetCellText(3, 4, h->GetDZ());
    sheet.SetCellText(9, 4, h->GetLXR());
    sheet.SetCellText(14, 4, h->GetDH());
    sheet.SetCellText(21, 4, h->GetGBZE().ToString(2));
    sheet.SetCellText(4, 6, MethodCaption(sheet.GetCellText(4, 6)) + h->GetGQJGQDFFXX());
    sheet.SetCellText(21, 6, h->GetMGJG().ToString(2));
}

// The plan's columns of a kind: date and amount of each year.
struct TPlanColumns {
    int Date[5];
    int Amount[5];
};

template <class Row>
void PlanCells(IExcelCells& sheet, int row, Row& r, const TPlanColumns& cols) {
    const TDateTime dates[] = {r.GetJXJNSJ_1(), r.GetJXJNSJ_2(), r.GetJXJNSJ_3(), r.GetJXJNSJ_4(), r.GetJXJNSJ_5()};
    const Currency amounts[] = {r.GetJXJNSE_1(), r.GetJXJNSE_2(), r.GetJXJNSE_3(), r.GetJXJNSE_4(), r.GetJXJNSE_5()};
    // A year outside the plan (no date, nothing to pay) keeps the template's cells.
    for (int year = 0; year < 5; ++year) {
        PlanDateCell(sheet, cols.Date[year], row, dates[year]);
        if (dates[year].Value > 0 || !amounts[year].IsZero()) sheet.SetCellCurrency(cols.Amount[year], row, amounts[year]);
    }
}

// The columns of shares, ratio and taxable price of a kind.
struct TShareColumns {
    int Shares, Ratio, Price;
};

// Shares, ratio, taxable price and tax of a row of the award kinds.
template <class Row>
void ShareCells(IExcelCells& sheet, int row, Row& r, const TShareColumns& cols) {
    sheet.SetCellText(cols.Shares, row, IntToStr(r.GetCGFS()));
    sheet.SetCellText(cols.Ratio, row, r.GetCGBL().ToShortString());
    sheet.SetCellText(cols.Price, row, r.GetJSJG().ToString(2));
    sheet.SetCellCurrency(10, row, r.GetYNSSDE());
}

const TShareColumns kGQJLShares = {7, 8, 9};
const TShareColumns kZZGBShares = {5, 7, 8};
const TPlanColumns kGQJLPlan = {{12, 14, 17, 19, 21}, {13, 16, 18, 20, 22}};
const TPlanColumns kZZGBPlan = {{11, 14, 17, 19, 23}, {13, 15, 18, 21, 24}};

void GQJLRow(IExcelCells& sheet, int row, IARU_YHBA_FQBAItem& item) {
    IPtr<IARU_YHBA_FQBAGQJLItem> r = Supports<IARU_YHBA_FQBAGQJLItem>(&item);
    if (!r) return;
    PersonCells(sheet, row, r->GetNSR().get(), 2, 4);
    sheet.SetCellText(5, row, FormatDateTime(kDay, r->GetGQJLSJ()));
    ShareCells(sheet, row, *r, kGQJLShares);
    PlanCells(sheet, row, *r, kGQJLPlan);
}

// ---- capitalisation -------------------------------------------------------------------

void ZZGBHead(IExcelCells& sheet, IARU_YHBA_FQBADeclareInfo& head, const TAgent& agent) {
    IPtr<IARU_YHBA_FQBAZZGBDeclareInfo> h = Supports<IARU_YHBA_FQBAZZGBDeclareInfo>(&head);
    if (!h) return;
    NumberedFilingCell(sheet, h->GetFQBABH());
    sheet.SetCellText(2, 3, agent.Name);
    sheet.SetCellText(9, 3, agent.Code);
    sheet.SetCellText(20, 3, h->GetGXJSQYZSBH());
    sheet.SetCellText(2, 4, h->GetDZ());
    sheet.SetCellText(9, 4, h->GetLXR());
    sheet.SetCellText(15, 4, h->GetDH());
    sheet.SetCellCurrency(2, 5, h->GetNXSE());
    sheet.SetCellCurrency(9, 5, h->GetZCZE());
    sheet.SetCellInteger(15, 5, h->GetYGRS());
    sheet.SetCellCurrency(23, 5, h->GetGBZE());
    sheet.SetCellCurrency(4, 7, h->GetWFPLRZZJE());
    sheet.SetCellCurrency(12, 7, h->GetYYGJZZJE());
    sheet.SetCellCurrency(22, 7, h->GetZBGJZZJE());
}

void ZZGBRow(IExcelCells& sheet, int row, IARU_YHBA_FQBAItem& item) {
    IPtr<IARU_YHBA_FQBAZZGBItem> r = Supports<IARU_YHBA_FQBAZZGBItem>(&item);
    if (!r) return;
    PersonCells(sheet, row, r->GetNSR().get(), 2, 3);
    ShareCells(sheet, row, *r, kZZGBShares);
    PlanCells(sheet, row, *r, kZZGBPlan);
}

// ---- the forms ------------------------------------------------------------------------

struct TFQBAForm {
    int32_t Kind;
    const char* Template;
    int FirstRow;
    int TemplateRows;
    int InsertAt;
    void (*Head)(IExcelCells&, IARU_YHBA_FQBADeclareInfo&, const TAgent&);
    void (*Row)(IExcelCells&, int, IARU_YHBA_FQBAItem&);
};

const TFQBAForm kForms[] = {
    {kFQBA_GPQQ, "个人取得股票期权或认购股票等取得折扣或补贴收入分期缴纳个人所得税备案表.xlsx", 8, 15, 9, GPQQHead,
     GPQQRow},
    {kFQBA_GQJL, "股权奖励分期缴纳个人所得税备案表.xlsx", 10, 8, 11, GQJLHead, GQJLRow},
    {kFQBA_ZZGB, "转增股本分期缴纳个人所得税备案表.xlsx", 12, 8, 13, ZZGBHead, ZZGBRow},
};

const TFQBAForm& FormOfKind(int32_t kind) {
    for (const TFQBAForm& form : kForms)
        if (form.Kind == kind) return form;
    throw Exception(Format("参数传入错误：备案类型【%d】", {kind}));
}

}  // namespace

int TARU_YHBA_FQBAInfoManager::ExportObjectsToFile(const std::string& fileName, IARU_YHBA_FQBADeclareInfo* head,
                                                   IARU_YHBA_FQBAItems* rows, IProgressView* progress) {
    KV_TRACE(Method("ExportObjectsToFile"));
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        FLastError->Clear();
        const int count = rows ? rows->GetCount() : 0;
        if (count == 0) {
            FLastError->SetError(1, "没有可导出信息。");
            return -1;
        }
        const TFQBAForm& form = FormOfKind(FStore.Kind);
        const std::string layout = GetGlobalSubAppInfo()->GetTemplatesPath() + form.Template;
        IPtr<IBaseFuncs> funcs = GetGlobalBaseFuncs();
        std::error_code ec;
        if (!fs::is_regular_file(layout, ec)) {
            FLastError->SetErrorFmt(1, "出错：在[%s]路径下未找到导出模板。", {layout});
            return -1;
        }
        if (funcs->IsFileInUse(layout)) {
            FLastError->SetErrorFmt(1, "模板文件[%s]正在被使用，请先关闭该模板文件，再进行本操作。", {layout});
            return -1;
        }
        const std::string target = XlsxFileName(fileName);
        if (fs::exists(target, ec)) {
            if (funcs->IsFileInUse(target)) {
                FLastError->SetErrorFmt(1, "文件[%s]正在被使用，请先关闭该文件，再进行本操作。",
                                        {fs::path(target).filename().string()});
                return -1;
            }
            fs::remove(target, ec);
        }
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        if (!excel->Open(layout)) {
            FLastError->SetErrorFmt(1, "读取模板文件[%s]出错！", {layout});
            return -1;
        }
        IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetCells();
        if (count > form.TemplateRows && !sheet->InsertRows(form.InsertAt, count - form.TemplateRows)) {
            FLastError->SetError(1000001, "插入列失败！");
            return -1;
        }
        TProgressScope scope(*view, "正在导出到Excel文件，请稍等", count, "进度");
        if (head) form.Head(*sheet, *head, CurrentAgent());
        for (int k = 0; k < count; ++k) {
            view->SetPosition(k + 1);
            view->ProcessMessages();
            const int at = form.FirstRow + k;
            sheet->SetCellInteger(0, at, k + 1);
            if (IPtr<IARU_YHBA_FQBAItem> row = rows->GetFQBAItem(k)) form.Row(*sheet, at, *row);
        }
        // A save that wrote nothing is a failed export, so the view says so.
        if (!excel->SaveAs(target)) {
            FLastError->SetErrorFmt(1, "写文件失败，失败原因：%s", {excel->GetLastErrorText()});
            return -1;
        }
        FLastError->SetError(1, "导出成功！");
        return 0;
    } catch (const std::exception& e) {
        return Failed("ExportObjectsToFile", e);
    }
}

}  // namespace kv
