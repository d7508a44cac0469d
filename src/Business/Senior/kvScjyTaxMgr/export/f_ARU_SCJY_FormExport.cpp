// The export's course and the form sheet (sheet 0) of both returns, its
// cells held as tables of fields; the schedules are in
// f_ARU_SCJY_FormSchedules.
#include "f_ARU_SCJY_FormExport.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {

namespace {

namespace fs = std::filesystem;

constexpr const char* kNoPerson = "导出申报表失败，明细数据中查询不到对应的人员信息。";
constexpr const char* kNsrsbhTail = "                     金额单位：人民币元（列至角分）";

// Number: the amount as it is; Percent: a fraction written times 100.
enum class TValueKind { Number, Percent };

// One cell of sheet 0 filled from the enterprise record (`Enterprise`) or
// the investor record: the field, or the exact sum of the fields joined
// by "+".
struct TFieldCell {
    int Col, Row;
    const char* Fields;
    bool Enterprise = false;
    TValueKind Kind = TValueKind::Number;
};

constexpr bool E = true;
constexpr TValueKind Pct = TValueKind::Percent;

// clang-format off
const TFieldCell kFormA[] = {
    {6, 8, "SRZE", E},
    {6, 9, "CBFYZE", E},
    {6, 10, "LRZE", E},
    {6, 11, "YQNDKS", E},
    {6, 12, "YSSDL", E, Pct},
    {6, 13, "FPBL"},  // held as a percentage already
    {6, 14, "TZZJCFY+JBYLAOBXF+JBYLBXF+SYBXF+ZFGJJ+SYJKBX+SYYLBX+QTKC"},
    {6, 15, "TZZJCFY"},
    {6, 16, "JBYLAOBXF+JBYLBXF+SYBXF+ZFGJJ"},
    {6, 17, "JBYLAOBXF"},
    {6, 18, "JBYLBXF"},
    {6, 19, "SYBXF"},
    {6, 20, "ZFGJJ"},
    {6, 21, "SYJKBX+SYYLBX+QTKC"},
    {6, 22, "SYJKBX"},
    {6, 23, "SYYLBX"},
    {6, 24, "QTKC"},
    {6, 25, "ZYKCDGRJZZC"},
    {6, 26, "YNSSDE"},
    {6, 27, "SL", false, Pct},
    {6, 28, "SSKCS"},
    {6, 29, "YNSE"},
    {6, 30, "JMSE"},
    {6, 31, "YYJSE"},
    {6, 32, "YBTSE"},
};

// Column I from row 7 on: the enterprise's 39 amounts, then the investor's
// 28 (SJYJ and SJYuJ are not on the form).
const char* const kFormBEnterprise[] = {
    "SRZE", "GZLXSR", "CBFYZE", "CBFYZE_YYCB", "CBFYZE_YYFY", "CBFYZE_GLFY", "CBFYZE_CWFY", "CBFYZE_SJ",
    "CBFYZE_SS", "CBFYZE_QTZC", "LRZE", "NSTZZJE", "NSTZZJE_CGGDBZDXMJEHJ", "NSTZZJE_ZGFLF", "NSTZZJE_ZGJYJF",
    "NSTZZJE_GHJF", "NSTZZJE_LXZC", "NSTZZJE_YWZDF", "NSTZZJE_GGFHYWXCF", "NSTZZJE_JYHGYSYJZ", "NSTZZJE_ZFGJJ",
    "NSTZZJE_SHBXF", "NSTZZJE_ZJFY", "NSTZZJE_WXZCTX", "NSTZZJE_ZCSS", "NSTZZJE_QT", "NSTZZJE_BYXKCDXMJEHJ",
    "NSTZZJE_GRSDSSK", "NSTZZJE_SSZNJ", "NSTZZJE_FJFKHBMSCWDSS", "NSTZZJE_BFHKCGDDJZZC", "NSTZZJE_ZZZC",
    "NSTZZJE_YYGRHJTDZC", "NSTZZJE_YQDSCJYSRWGDQTZC", "NSTZZJE_TZZGZXJZC", "NSTZZJE_GJSWZJGDBZKCDZC", "NSTZJSE",
    "NSTZHSD", "YQNDKS",
};
const char* const kFormBInvestor[] = {
    "FPBL", "YXKCDGRFYJQTKC", "TZZJCFY", "ZXKCHJ", "ZXKC_JBYLAOBXF", "ZXKC_JBYLBXF", "ZXKC_SYBXF", "ZXKC_ZFGJJ",
    "ZXFJKCHJ", "ZXFJKC_ZNJY", "ZXFJKC_JXJY", "ZXFJKC_DBYL", "ZXFJKC_ZFDKLX", "ZXFJKC_ZFZJ", "ZXFJKC_SYLR",
    "YFQDDQTKCHJ", "YFQDDQTKC_SYJKBX", "YFQDDQTKC_SYYLBX", "YFQDDQTKC_QT", "TZDK", "ZYKCDGRJZZC", "YNSSDE", "SL",
    "SSKCS", "YNSE", "JMSE", "YYJSE", "YBTSE",
};
constexpr int kFormBCol = 8, kFormBFirstRow = 6;
// clang-format on

std::vector<TFieldCell> FormBCells() {
    std::vector<TFieldCell> cells;
    int row = kFormBFirstRow;
    for (const char* f : kFormBEnterprise) cells.push_back({kFormBCol, row++, f, E});
    for (const char* f : kFormBInvestor)
        cells.push_back({kFormBCol, row++, f, false, std::string_view(f) == "SL" ? Pct : TValueKind::Number});
    return cells;
}

// The published amount of the record, or the source's extra one.
Currency Field(const TFormSource& s, IBusinessObject* record, const std::string& name) {
    if (record) {
        const int index = record->IndexOfProp(name);
        TVariant v;
        if (index >= 0 && record->GetPropValue(index, v)) {
            if (v.VType == TVariant::Type::Curr) return v.C;
            if (v.VType == TVariant::Type::Int) return Currency::FromRaw(v.I * Currency::Scale);
            if (v.VType == TVariant::Type::Float) return Currency::FromDouble(v.D);
        }
    }
    if (name == "ZYKCDGRJZZC") return s.ZYKCDGRJZZC;
    const auto it = s.Extra.find(name);
    return it == s.Extra.end() ? Currency() : it->second;
}

Currency CellValue(const TFormSource& s, const TFieldCell& c) {
    IBusinessObject* record = c.Enterprise ? s.Enterprise : s.Investor;
    Currency sum;
    std::string_view fields = c.Fields;
    while (!fields.empty()) {
        const size_t plus = fields.find('+');
        sum = sum + Field(s, record, std::string(fields.substr(0, plus)));
        fields = plus == std::string_view::npos ? std::string_view() : fields.substr(plus + 1);
    }
    return c.Kind == Pct ? sum * 100 : sum;
}

template <class Cells>
void WriteFields(const TFormSource& s, IExcelCells& sheet, const Cells& cells) {
    for (const TFieldCell& c : cells) sheet.SetCellCurrency(c.Col, c.Row, CellValue(s, c));
}

std::string InvestorName(const TFormSource& s, INsrItem& person) {
    const std::string name = s.Assessment ? s.Assessment->GetXM() : std::string();
    return name.empty() ? person.GetXM() : name;
}

void FillFormSheet(const TFormSource& s, IExcelCells& sheet, INsrItem& person, IKjywrInfo& agent) {
    const std::string name = InvestorName(s, person);
    sheet.SetCellText(0, 1, PeriodText(s.SKSSQQ, s.SKSSQZ));
    sheet.SetCellText(0, 3, "纳税人识别号：" + person.GetNSRSBH() + kNsrsbhTail);
    if (s.Form == TReturnForm::A) {
        sheet.SetCellText(1, 2, name);
        sheet.SetCellText(2, 4, agent.GetKJYWRMC());
        sheet.SetCellText(5, 4, agent.GetKJYWRBM());
        sheet.SetCellText(1, 5, DeclarationMethodText(s.SBFS));
        WriteFields(s, sheet, kFormA);
    } else {
        sheet.SetCellText(0, 2, "纳税人姓名：" + name);
        sheet.SetCellText(3, 4, agent.GetKJYWRMC());
        sheet.SetCellText(7, 4, agent.GetKJYWRBM());
        WriteFields(s, sheet, FormBCells());
    }
}

// The one current workbook of the host's service is shared by every export.
std::mutex& ExcelTurn() {
    static std::mutex m;
    return m;
}

int Fail(IErrorInfo* error, const std::string& text) {
    if (error) error->SetError(1, text);
    return -1;
}

int Fill(const TFormSource& s, const std::string& fileName, INsrItem& person, IErrorInfo* error) {
    const std::string templ = GetGlobalSubAppInfo()->GetTemplatesPath() + FormTemplateName(s.Form);
    std::error_code ec;
    if (!fs::is_regular_file(templ, ec)) return Fail(error, "[" + templ + "]模板文件没有找到。");
    const std::string target = XlsxFileName(fileName);
    if (fs::exists(target, ec) && GetGlobalBaseFuncs()->IsFileInUse(target))
        return Fail(error, "文件【" + target + "】正在使用中，请关闭后再执行当前操作。");
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("创建扣缴义务人信息接口失败！");

    std::lock_guard<std::mutex> turn(ExcelTurn());
    IPtr<IExcelService> excel = GetGlobalExcelService();
    if (!excel) throw Exception("创建Excel管理组件接口失败！");
    excel->Close();
    if (!excel->Open(templ)) {
        const std::string reason = excel->GetLastErrorText();
        return Fail(error, reason.empty() ? "读取文件出错。" : reason);
    }
    struct TCloseBook {
        IExcelService& Excel;
        ~TCloseBook() { Excel.Close(); }
    } close{*excel};
    IPtr<IExcelWorkbook> book = excel->GetWorkbook();
    IPtr<IExcelCells> form = book ? book->GetSheet(0) : nullptr;
    if (!form || book->GetSheetCount() < 6) return Fail(error, "[" + templ + "]模板文件的工作表不全。");
    FillFormSheet(s, *form, person, *agent);
    FillSchedules(s, *book, person);
    if (!excel->SaveAs(target)) return Fail(error, "写文件失败，失败原因：" + excel->GetLastErrorText());
    return 0;
}

}  // namespace

std::string FormTemplateName(TReturnForm form) {
    return form == TReturnForm::A ? "生产经营A表.xlsx" : "生产经营B表.xlsx";
}

std::string FormDateText(const std::string& text) {
    int y = 0, m = 0, d = 0, h = 0, n = 0, sec = 0, ms = 0;
    DecodeDateTime(GetGlobalBaseFuncs()->TextToDate(text, TDateTime(0)), y, m, d, h, n, sec, ms);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d年%02d月%02d日", y, m, d);
    return buf;
}

std::string PeriodText(const std::string& from, const std::string& to) {
    return "税款所属期：" + FormDateText(from) + "-" + FormDateText(to);
}

std::string DeclarationMethodText(int32_t SBFS) {
    // The six options; the chosen one is filled, the fifth names the kind
    // of the authority's other method.
    const int chosen = SBFS == 3 || SBFS == 4 ? 2 : SBFS == 2 ? 1 : SBFS == 6 ? 3 : SBFS == 5 || SBFS == 7 ? 4 : 0;
    static const char* const kOptions[] = {"查账征收（据实预缴）     ", "查账征收（按上年应纳税所得额预缴）                ",
                                           "核定应税所得率征收       ", "核定应纳税所得额征收                        ",
                                           "税务机关认可的其他方式"};
    std::string text;
    for (int i = 0; i < 5; ++i) text += (i == chosen ? "■" : "□") + std::string(kOptions[i]);
    return text + (SBFS == 5 ? "（所得率）" : SBFS == 7 ? "（征收率）" : " ______ ");
}

std::string AmountText(Currency value) { return value.ToShortString(); }

int ExportReturnForm(const TFormSource& source, const std::string& fileName, IErrorInfo* error,
                     const char* operation) {
    KV_TRACE(operation);
    if (error) error->Clear();
    if (fileName.empty() || !source.Investor) return Fail(error, "参数异常。");
    try {
        IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
        IPtr<INsrItem> person = staff ? staff->GetNsrItemByNsrid(source.NSRID) : nullptr;
        if (!person) return Fail(error, kNoPerson);
        return Fill(source, fileName, *person, error);
    } catch (const std::exception& e) {
        LogError(std::string("[") + operation + "]" + e.what());
        return Fail(error, e.what());
    }
}

}  // namespace kv::scjy
