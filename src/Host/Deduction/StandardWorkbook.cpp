// The standard workbook of a person: each kind's rows written to the cells
// the import reads them from, codes as the names the import looks up.
#include "StandardWorkbook.h"

#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost::deduction {

namespace {

// How a stored value is shown in its cell.
enum class TShown {
    Text, Date, Number,
    // names of codes
    ZZLX, GJDQ, Relation, Stage, City, Lessor, Certificate, Loan, Training, Sharing, HouseCertificate
};

struct TCell {
    int Col;
    const char* Prop;
    TShown Shown;
};

// A section of a kind's rows: its sheet, its first row and its cells.
struct TSectionLayout {
    TKind Kind;
    size_t Section;
    const char* Sheet;
    int FirstRow;
    std::vector<TCell> Cells;
};

using S = TShown;

const std::vector<TCell> kChildCells = {{1, "GX", S::Relation}, {2, "ZNXM", S::Text},   {3, "ZNZZLX", S::ZZLX},
                                        {4, "ZNZZHM", S::Text},  {5, "ZNCSNY", S::Date}, {6, "ZNGJDQ", S::GJDQ}};

std::vector<TCell> Joined(std::vector<TCell> first, const std::vector<TCell>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// The sections written row by row; the house loan is written apart.
const std::vector<TSectionLayout>& Layouts() {
    static const std::vector<TSectionLayout> layouts = {
        {TKind::ZNJY, 0, "子女教育支出", 2,
         Joined(kChildCells, {{7, "SJYJD", S::Stage},
                              {8, "SJYRQQ", S::Date},
                              {9, "SJYRQZ", S::Date},
                              {10, "JYZZRQ", S::Date},
                              {11, "JDGJDQ", S::GJDQ},
                              {12, "JDXX", S::Text},
                              {13, "FPBL", S::Number},
                              {14, "BZ", S::Text}})},
        {TKind::YYZH, 0, "婴幼儿照护费用", 2, Joined(kChildCells, {{7, "FPBL", S::Number}, {8, "BZ", S::Text}})},
        {TKind::ZFZJ, 0, "住房租金支出", 3,
         {{2, "GZCS", S::City},
          {3, "CZFLX", S::Lessor},
          {4, "CZFMC", S::Text},
          {5, "CZFZZLX", S::ZZLX},
          {6, "CZFTYSHXYDM", S::Text},
          {7, "FWXXDZ", S::Text},
          {8, "ZFZLHTBH", S::Text},
          {9, "ZLRQQ", S::Date},
          {10, "ZLRQZ", S::Date}}},
        {TKind::SYLR, 0, "赡养老人支出", 4,
         {{1, "XM", S::Text},
          {2, "ZZLX", S::ZZLX},
          {3, "ZZHM", S::Text},
          {4, "GJDQ", S::GJDQ},
          {5, "YNSRGX", S::Relation},
          {6, "CSRQ", S::Date},
          {7, "BZ", S::Text}}},
        {TKind::SYLR, 1, "赡养老人支出", 12,
         {{1, "XM", S::Text}, {2, "ZZLX", S::ZZLX}, {3, "ZZHM", S::Text}, {4, "GJDQ", S::GJDQ}}},
        {TKind::JXJY, 0, "继续教育支出", 3, {{1, "RXSJ", S::Date}, {2, "BYSJ", S::Date}, {3, "JYJD", S::Stage}}},
        {TKind::JXJY, 1, "继续教育支出", 10,
         {{1, "JXJYLX", S::Training},
          {2, "ZSQDSJ", S::Date},
          {3, "ZSMC", S::Certificate},
          {4, "ZSBH", S::Text},
          {5, "FZJG", S::Text}}},
    };
    return layouts;
}

// The rows of a section end where the next section's heading stands, or
// past row 20, the last the import reads.
int SectionEnd(TKind kind, size_t section) {
    if (kind == TKind::SYLR && section == 0) return 10;
    if (kind == TKind::JXJY && section == 0) return 8;
    return 21;
}

// "50.0000" as "50", "0.5000" as "0.5".
std::string NumberText(std::string text) {
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

class TNames {
public:
    TNames() : dicts_(GetCodeDictService()) {}

    std::string Of(TShown shown, const std::string& code, const std::string& kindOfCertificate = "") {
        if (code.empty()) return code;
        switch (shown) {
            case S::Text: return code;
            case S::Date: return ShownDate(code);
            case S::Number: return NumberText(code);
            default: break;
        }
        IPtr<IBaseCodeDict> dict = Dict(shown, kindOfCertificate);
        if (!dict) return code;
        const TDictText name = dict->GetNameByCode(code);
        return name.Text().empty() ? code : name.Text();
    }

private:
    IPtr<IBaseCodeDict> Dict(TShown shown, const std::string& kindOfCertificate) {
        if (!dicts_) return nullptr;
        switch (shown) {
            case S::ZZLX: return dicts_->GetZZLXCodeDict();
            case S::GJDQ: return dicts_->GetGJDQCodeDict();
            case S::Relation: return dicts_->GetRelationShipCodeDict();
            case S::Stage: return dicts_->GetEduPhaseCodeDict();
            case S::City: return dicts_->GetZFZJDKJECodeDict();
            case S::Lessor: return dicts_->GetCZFLXCodeDict();
            case S::Loan: return dicts_->GetDKFSCodeDict();
            case S::Training: return dicts_->GetJXJYLXCodeDict();
            case S::Sharing: return dicts_->GetSYLRFTFSCodeDict();
            case S::HouseCertificate: return dicts_->GetFWZSLXCodeDict();
            case S::Certificate:
                if (kindOfCertificate == "21") return dicts_->GetJNRYZYZGCodeDict();
                if (kindOfCertificate == "22") return dicts_->GetZYJSRYZYZGCodeDict();
                return nullptr;
            default: return nullptr;
        }
    }

    IPtr<ICodeDictService> dicts_;
};

// False with the reason when the rows do not fit the section's lines.
bool WriteSection(IExcelCells& sheet, TMainRecord& record, const TSectionLayout& layout, TNames& names,
                  std::string& error) {
    IPtr<TRowItems> rows = record.Section(layout.Section);
    int at = layout.FirstRow;
    const int end = SectionEnd(layout.Kind, layout.Section);
    for (int i = 0; rows && i < rows->GetCount(); ++i) {
        TRow* row = RowOf(rows->GetMXB(i).get());
        if (!row || row->GetOpMark() == 2) continue;
        if (at >= end) {
            error = Format("【%s】页签最多容纳%d条明细，无法按标准样式导出。", {layout.Sheet, end - layout.FirstRow});
            return false;
        }
        sheet.SetCellText(0, at, IntToStr(at - layout.FirstRow + 1));
        const std::string certificateKind = row->HasProp("JXJYLX") ? row->GetPropAsTextByName("JXJYLX") : "";
        for (const TCell& cell : layout.Cells) {
            const std::string text = names.Of(cell.Shown, row->GetPropAsTextByName(cell.Prop), certificateKind);
            if (!text.empty()) sheet.SetCellText(cell.Col, at, text);
        }
        ++at;
    }
    return true;
}

void WriteHouseLoan(IExcelCells& sheet, TMainRecord& record, TNames& names) {
    IPtr<TRowItems> rows = record.Section(0);
    for (int i = 0; rows && i < rows->GetCount(); ++i) {
        IPtr<IARU_ZXFJKC_ZFDKZCMXB> house = Supports<IARU_ZXFJKC_ZFDKZCMXB>(rows->GetMXB(i));
        if (!house || house->GetOpMark() == 2) continue;
        sheet.SetCellText(2, 1, house->GetXXDZ());
        sheet.SetCellText(1, 2, house->GetJKR() == 1 ? "是" : "否");
        sheet.SetCellText(3, 2, names.Of(S::HouseCertificate, house->GetFWZSLX()));
        sheet.SetCellText(5, 2, house->GetFWZSBH());
        sheet.SetCellText(7, 2, house->GetHQST() == 1 ? "是" : "否");
        int at = 4;
        for (IPtr<IARU_ZXFJKC_DKFSItem> loan : {house->GetGJJLoan(), house->GetSYDLoan()}) {
            if (!loan || (loan->GetDKFS().empty() && loan->GetDKHTBH().empty())) continue;
            sheet.SetCellText(0, at, IntToStr(at - 3));
            sheet.SetCellText(1, at, names.Of(S::Loan, loan->GetDKFS()));
            sheet.SetCellText(3, at, loan->GetJRJGMC());
            sheet.SetCellText(4, at, loan->GetDKHTBH());
            sheet.SetCellText(5, at, ShownDate(loan->GetSCHKRQ()));
            if (loan->GetDKQX() > 0) sheet.SetCellText(7, at, IntToStr(loan->GetDKQX()));
            ++at;
        }
        return;  // one house a year
    }
}

}  // namespace

namespace {

void WriteElderlyHead(IExcelCells& sheet, TMainRecord& record, TNames& names) {
    const std::string identity = record.GetPropAsTextByName("NSRSF");
    if (identity.empty()) return;
    sheet.SetCellText(2, 1, identity == "10" ? "是" : "否");
    if (identity != "10") sheet.SetCellText(4, 1, names.Of(S::Sharing, record.GetPropAsTextByName("FTFS")));
    sheet.SetCellText(6, 1, NumberText(record.GetPropAsTextByName("BNDYKCJE")));
}

// Year, taxpayer and spouse where the import reads them.
void WriteFrontPage(IExcelCells& sheet, const TStandardHead& head, TPersonRecord& person, TNames& names) {
    sheet.SetCellText(3, 0, head.Year);
    sheet.SetCellText(3, 1, names.Of(S::ZZLX, head.ZZLX));
    sheet.SetCellText(9, 1, head.ZZHM);
    sheet.SetCellText(3, 2, head.XM);
    sheet.SetCellText(9, 2, head.GH);
    IPtr<IARU_ZXFJKC_NsrJTItem> family = person.GetJTCYItem();
    IPtr<IARU_ZXFJKC_JTCYItems> members = family ? family->GetMembers() : nullptr;
    IPtr<IARU_ZXFJKC_JTCYItem> spouse =
        family && family->GetHasSpouse() && members && members->GetCount() > 0 ? members->GetJTCY(0) : nullptr;
    sheet.SetCellText(3, 5, spouse ? "有" : "无");
    if (!spouse) return;
    sheet.SetCellText(9, 5, spouse->GetXM());
    sheet.SetCellText(3, 6, names.Of(S::ZZLX, spouse->GetZZLX()));
    sheet.SetCellText(9, 6, spouse->GetZZHM());
    sheet.SetCellText(3, 7, names.Of(S::GJDQ, spouse->GetGJDQ()));
    if (!spouse->GetBZ().empty()) sheet.SetCellText(9, 7, spouse->GetBZ());
}

}  // namespace

bool FillStandardWorkbook(IExcelSheets& sheets, const TStandardHead& head, TPersonRecord& person,
                          std::string& error) {
    const auto sheetNamed = [&](const char* name) {
        IPtr<IExcelCells> sheet = sheets.GetSheetByName(name);
        if (!sheet) error = std::string("导出模板缺少【") + name + "】页签。";
        return sheet;
    };
    TNames names;
    IPtr<IExcelCells> front = sheetNamed("首页");
    if (!front) return false;
    WriteFrontPage(*front, head, person, names);
    for (const TSectionLayout& layout : Layouts()) {
        TMainRecord* record = MainOf(person.Main(layout.Kind));
        if (!record) continue;
        IPtr<IExcelCells> sheet = sheetNamed(layout.Sheet);
        if (!sheet) return false;
        if (!WriteSection(*sheet, *record, layout, names, error)) return false;
        if (layout.Kind == TKind::SYLR && layout.Section == 0) WriteElderlyHead(*sheet, *record, names);
    }
    if (TMainRecord* loan = MainOf(person.Main(TKind::ZFDK))) {
        IPtr<IExcelCells> sheet = sheetNamed("住房贷款利息支出");
        if (!sheet) return false;
        WriteHouseLoan(*sheet, *loan, names);
    }
    return true;
}

std::string StandardWorkbookName(const TStandardHead& head) {
    std::string name = head.XM + "_" + head.ZZHM;
    for (char& c : name)
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos || (unsigned char)c < 0x20) c = '_';
    return name + ".xlsx";
}

}  // namespace kvhost::deduction
