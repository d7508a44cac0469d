#include "f_ZXFJKC_SheetImport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <type_traits>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_DBKeptStatementsIntf.h"
#include "f_SystemBusinessInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"
#include "f_ZXFJKCViewHelpers.h"

namespace kv {
namespace {

using TGrid = TExcelSheetData;

std::string Cell(const TGrid& g, int col, int row) { return Trim(g.At(col, row)); }
// Nothing but blanks in the cell (most cells the checks look at).
bool Blank(const TGrid& g, int col, int row) { return TrimView(g.At(col, row)).empty(); }
std::string Wrap(const std::string& text) { return "\r\n" + text + "\r\n"; }
std::string RowMsg(std::string_view fmt, int n) { return Wrap(Format(fmt, {n})); }

// The last row, from 20 down to 1, with something in columns 1 to 19 (the
// rows the reader left out hold nothing).
int LastRow(const TGrid& g) {
    for (int r = kImportGridSize - 1; r >= 1; --r) {
        if (!g.HasRow(r)) continue;
        for (int c = 1; c < 20; ++c)
            if (!Blank(g, c, r)) return r;
    }
    return 1;
}

// Every filled row of a table is checked and each faulty row's text listed
// in m, so that a file's result names all its rows' faults in one run; true
// when none failed.
bool EveryRow(int from, int to, const std::function<bool(int)>& filled,
              const std::function<bool(int, std::string&)>& row, std::string& m) {
    bool ok = true;
    for (int r = from; r <= to; ++r) {
        if (!filled(r)) continue;
        std::string fault;
        if (!row(r, fault)) {
            m += fault;
            ok = false;
        }
    }
    return ok;
}

std::string ErrorText(const IPtr<IErrorInfo>& error) { return error ? error->GetErrorText() : std::string(); }

// A name's code; a text that is a code already stands (the standard
// workbook writes a code whose name the dictionary lacks).
std::string CodeOf(const IPtr<IBaseCodeDict>& dict, const std::string& name) {
    if (!dict || name.empty()) return {};
    const TDictText code = dict->GetCodeByName(name);
    if (code && !code.Text().empty()) return code.Text();
    return dict->GetNameByCode(name) ? name : std::string();
}

IPtr<ICodeDictService> Dicts() { return GetCodeDictService(); }

std::string ZZLXCode(const std::string& name, bool children) {
    IPtr<IZZLXCodeDict> dict = Dicts()->GetZZLXCodeDict();
    if (!children) return CodeOf(dict, name);
    if (name.empty()) return {};
    const TDictText code = dict->GetZrrCodeByName(name);
    if (code && !code.Text().empty()) return code.Text();
    return dict->IndexOfZrrCode(name) >= 0 ? name : std::string();
}

std::string GJDQName(const std::string& code) {
    const TDictText name = Dicts()->GetGJDQCodeDict()->GetNameByCode(code);
    return name ? name.Text() : code;
}

// An empty nationality of a mainland, Hong Kong and Macau or Taiwan ID.
std::string NationalityDefault(const std::string& text, const std::string& zzlx, bool with291) {
    if (!text.empty()) return text;
    if (zzlx == "201" || zzlx == "227" || (with291 && zzlx == "291")) return GJDQName("156");
    if (zzlx == "213" || zzlx == "238") return GJDQName("158");
    return {};
}

// The full name or the short name the editor's list offers ("中国").
std::string GJDQCode(const std::string& name) {
    if (name.empty()) return {};
    const std::string code = Dicts()->GetGJDQCodeDict()->GetCodeByText(name);
    return code.empty() ? CodeOf(Dicts()->GetGJDQCodeDict(), name) : code;
}

// A cell's date: "yyyy-mm" is its first day; an end date's month is its
// last day. False for a text that is no date.
bool CellDate(std::string text, bool endOfMonth, TDateTime& date) {
    if (text.size() == 7 || (endOfMonth && text.size() < 8)) text += "-01";
    if (!GetBaseFuncs()->StrToDate(text, date)) return false;
    if (endOfMonth) {
        int y, m, d;
        DecodeDate(date, y, m, d);
        date = EncodeDate(y, m, DaysInMonth(y, m));
    }
    return true;
}

TDateTime FirstOfMonth(TDateTime d) {
    int y, m, day;
    DecodeDate(d, y, m, day);
    return EncodeDate(y, m, 1);
}

TDateTime LastOfMonth(TDateTime d) {
    int y, m, day;
    DecodeDate(d, y, m, day);
    return EncodeDate(y, m, DaysInMonth(y, m));
}

TDateTime YearStart(const std::string& year) { return EncodeDate(std::stoi(year), 1, 1); }
TDateTime YearEnd(const std::string& year) { return EncodeDate(std::stoi(year), 12, 31); }
TDateTime Later(TDateTime a, TDateTime b) { return a.Value >= b.Value ? a : b; }
TDateTime Earlier(TDateTime a, TDateTime b) { return a.Value <= b.Value ? a : b; }
const TDateTime kFrom2019 = EncodeDate(2019, 1, 1);

// The main record's row with the key, or a new one of the manager's added
// to the rows; a found row that is new keeps its state and is marked
// changed.
template <class Row>
IPtr<Row> RowByKey(IARU_ZXFJKC_SBMXBItems& rows, const std::string& key,
                   const std::function<std::string(Row&)>& keyOf, const std::function<IPtr<IARU_ZXFJKC_SBMXB>()>& make) {
    for (int i = 0; i < rows.GetCount(); ++i) {
        IPtr<Row> row = Supports<Row>(rows.GetMXB(i));
        if (row && keyOf(*row) == key) {
            if (row->GetRowState() == 2) row->SetOpMark(1);
            return row;
        }
    }
    IPtr<Row> row = Supports<Row>(make());
    if (!row) throw Exception("无法创建明细行");
    row->SetRowState(2);
    rows.Add(row.get());
    return row;
}

bool HasAgentRowsOnly(IARU_ZXFJKC_SBMXBItems* rows) {
    for (int i = 0; rows && i < rows->GetCount(); ++i)
        if (IPtr<IARU_ZXFJKC_SBMXB> row = rows->GetMXB(i); row && row->GetSource() != "1") return false;
    return true;
}

bool HasTaxpayerRow(IARU_ZXFJKC_SBMXBItems* rows) {
    for (int i = 0; rows && i < rows->GetCount(); ++i)
        if (IPtr<IARU_ZXFJKC_SBMXB> row = rows->GetMXB(i); row && row->GetSource() == "0") return true;
    return false;
}

void Own(IARU_ZXFJKC_SBMXB& row, IARU_ZXFJKC_SBZB& zb) {
    row.SetNsrId(zb.GetNsrId());
    row.SetSource("1");
}

int32_t AgentId() { return GetGlobalKjywrInfo()->GetKJYWRID(); }

}  // namespace

bool RatioText(const std::string& text, std::string& percent) {
    std::string t = Trim(text);
    const bool hasPercent = t.find('%') != std::string::npos;
    t.erase(std::remove(t.begin(), t.end(), '%'), t.end());
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (t.empty() || !end || *end != '\0' || !std::isfinite(v)) return false;
    const double p = !hasPercent && v <= 1 ? v * 100 : v;
    percent = Currency::FromDouble(p).ToString();
    return true;
}

// ---- the workbook ------------------------------------------------------------

TSheetImporter::TSheetImporter() = default;

void TSheetImporter::Clear() {
    for (auto& list : lists_) list.clear();
    family_.clear();
}

std::string TSheetImporter::CurrentDeductionYear() {
    return GetGlobalSystemBusinessInfo()->GetSDYF().substr(0, 4);
}

TWorkbookResult TSheetImporter::ImportWorkbook(const TMyExcel& book) {
    TWorkbookResult result;
    if (book.SheetCount == 0) {
        result.Message = "文件读取失败。\r\n";
        return result;
    }
    if (book.SheetCount < 8 || book.SheetNames[1] != "首页") {
        result.Message = "Excel文件不是标准模板文件，导入失败。\r\n";
        return result;
    }
    std::string front;
    if (GetNsrItemFromSheet(book.Sheets[1], front) == -1) {
        result.Message = front;
        return result;
    }
    bool rent = false;
    frontPage_ = true;
    int kinds = 0, imported = 0;
    std::string m;
    for (int s = 0; s < book.SheetCount && s < kImportSheets; ++s) {
        const std::string& name = book.SheetNames[size_t(s)];
        const TGrid& g = book.Sheets[size_t(s)];
        std::string sheet;
        bool isKind = true, done = false;
        try {
            if (name == "继续教育支出")
                done = DoImportJXJYZC(g, sheet);
            else if (name == "子女教育支出" || name == "婴幼儿照护费用" || name == "住房租金支出" ||
                     name == "住房贷款利息支出" || name == "赡养老人支出" || name == "大病医疗") {
                if (!frontPage_) {
                    ++kinds;
                    continue;
                }
                if (name == "子女教育支出") done = DoImportZNJYZC(g, sheet);
                else if (name == "婴幼儿照护费用") done = DoImportYYZHZC(g, sheet);
                else if (name == "住房租金支出") done = rent = DoImportZFZJZC(g, sheet);
                else if (name == "住房贷款利息支出") done = DoImportZFDKZC(g, sheet, rent);
                else if (name == "赡养老人支出") done = DoImportSYLRZC(g, sheet);
                else done = DoImportDBYLZC(g, sheet);
            } else {
                isKind = false;
            }
        } catch (const std::exception& e) {
            LogError(std::string("[doSave]") + e.what());
            done = false;
        }
        if (!isKind) continue;
        ++kinds;
        if (done) ++imported;
        const std::string trimmed = Trim(sheet);
        result.BlankRemark = !sheet.empty() && trimmed.empty();
        if (trimmed.empty()) continue;
        if (m.empty()) m = "\r\n";
        m += (frontPage_ ? Format("【%s】页签:", {name}) : std::string("【首页】页签:")) + trimmed + "\r\n";
    }
    if (kinds == 0) {
        result.Message = "\r\nExcel文件不符合导入规则，无法导入。\r\n";
        result.Outcome = TImportOutcome::Failed;
    } else if (imported == 0) {
        result.Outcome = m.empty() ? TImportOutcome::NoData : TImportOutcome::Failed;
        result.Message = m.empty() ? "\r\nExcel文件中无可导数据。\r\n" : m;
    } else {
        result.Outcome = m.empty() ? TImportOutcome::Imported : TImportOutcome::Partly;
        result.Message = m;
    }
    return result;
}

bool TSheetImporter::ImportDataFile(const std::vector<TMyExcel>& books, std::vector<TWorkbookResult>& results,
                                    std::string& message) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    // Should it not begin, each read takes its own and the save its own.
    TDBTransaction file(db.get());
    ImportBooks(books, results);
    if (!file.Began()) return BatchSaveSheetData(message);
    return SaveIn(file, message) && Committed(file, message);
}

void TSheetImporter::ImportBooks(const std::vector<TMyExcel>& books, std::vector<TWorkbookResult>& results) {
    results.clear();
    results.reserve(books.size());
    for (size_t i = 0; i < books.size(); ++i) {
        try {
            results.push_back(ImportWorkbook(books[i]));
        } catch (const std::exception& e) {
            LogError(Format("[ProcessSingleMemoryExcel]%d %s", {int(i), std::string(e.what())}));
            results.push_back({TImportOutcome::Failed, "文件读取失败", false});
        }
    }
}

bool TSheetImporter::ReadFile(TDataFile& file, size_t at, const TReadDataFile& read, std::vector<TMyExcel>& books) {
    books.clear();
    file.Names.clear();
    file.Results.clear();
    file.Read = read(at, books);
    if (!file.Read) return false;
    file.Names.reserve(books.size());
    for (const TMyExcel& book : books) file.Names.push_back(book.FileName);
    return true;
}

void TSheetImporter::ImportDataFiles(std::vector<TDataFile>& files, const TReadDataFile& read) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    std::vector<TMyExcel> books;
    // One commit for them all: each commit writes the index pages the files
    // share again and waits for the disk. No savepoint a file, whose
    // journal would copy every page each file touches; a failure is rare,
    // and then the files run again one by one.
    if (files.size() > 1 && db->TransLevel() == 0) {
        TDBTransaction all(db.get());
        bool ok = all.Began();
        for (size_t f = 0; ok && f < files.size(); ++f) {
            if (!ReadFile(files[f], f, read, books)) continue;
            ImportBooks(books, files[f].Results);
            ok = SaveIn(all, files[f].Message, false);
        }
        std::string unused;
        if (ok && Committed(all, unused)) {
            for (TDataFile& file : files) file.Saved = file.Read;
            return;
        }
        all.Rollback();
        Clear();
    }
    for (size_t f = 0; f < files.size(); ++f) {
        TDataFile& file = files[f];
        file.Message.clear();
        file.Saved = ReadFile(file, f, read, books) && ImportDataFile(books, file.Results, file.Message);
    }
}

// ---- the front page ----------------------------------------------------------

int TSheetImporter::GetNsrItemFromSheet(const TGrid& g, std::string& m) {
    nsr_ = nullptr;
    spouse_ = {};
    if (!SameText(Cell(g, 3, 0), year_)) {
        m = "扣除年度与系统当前选择的扣除年度不同。\r\n";
        return -1;
    }
    const std::string type = Cell(g, 3, 1), number = Cell(g, 9, 1);
    if (type.empty() && number.empty()) m = "无纳税人数据。\r\n";
    else if (type.empty()) m = "纳税人证件类型未填写。\r\n";
    else if (ZZLXCode(type, false).empty()) m = Format("纳税人证件类型【%s】不是有效的证件类型。", {type}) + "\r\n";
    else if (number.empty()) m = "纳税人证件号码未填写。\r\n";
    if (!m.empty()) return -1;
    IPtr<ITaxNsrManager> register_ = GetTaxNsrManager();
    IPtr<INsrItems> staff;
    std::string notLoaded;
    if (!register_->TryGetNsrItems(staff, notLoaded) && register_->Init(nullptr, nullptr) == 0)
        register_->TryGetNsrItems(staff, notLoaded);
    const int at = staff ? staff->IndexOfZZLXZZHM(ZZLXCode(type, false), number) : -1;
    if (at < 0) {
        m = Format("【%s：%s】纳税人信息在系统中不存在，无法导入", {type, number}) + "\r\n";
        return -1;
    }
    nsr_ = staff->GetNsrItem(at);
    if (nsr_->GetNSRZT() == 1) m = Format("【%s：%s】人员状态为非正常，无法导入", {nsr_->GetXM(), nsr_->GetZZHM()}) + "\r\n";
    else if (nsr_->GetRZSGLX() != 10)
        m = Format("【%s：%s】纳税人必须是雇员才可采集专项附加扣除", {nsr_->GetXM(), nsr_->GetZZHM()}) + "\r\n";
    if (!m.empty()) return -1;
    if (Cell(g, 3, 5).find("有") == std::string::npos) return 0;
    const std::string spouseType = Cell(g, 3, 6);
    TSpouse s{true, ZZLXCode(spouseType, false), Cell(g, 9, 6), Cell(g, 9, 5), "", Cell(g, 9, 7)};
    const std::string gjdq = NationalityDefault(Cell(g, 3, 7), s.ZZLX, false);
    s.GJDQ = GJDQCode(gjdq);
    if (s.ZZLX.empty()) m = Wrap(Format("纳税人配偶证件类型【%s】不是有效的证件类型。", {spouseType}));
    else if (s.ZZHM.empty()) m = Wrap(Format("纳税人配偶证件号码【%s】不正确。", {s.ZZHM}));
    else if (s.XM.empty()) m = "\r\n纳税人配偶姓名不能为空。\r\n";
    else if (gjdq.empty()) m = "\r\n纳税人配偶国籍(地区)不能为空。\r\n";
    else if (s.GJDQ.empty()) m = "\r\n纳税人配偶的【国籍(地区)】不是有效的国籍地区，请检查\r\n";
    else if (!IsGJDQAllowed(s.ZZLX, s.GJDQ)) m = "\r\n纳税人配偶证件类型与国籍(地区)不匹配，请确认。\r\n";
    if (!m.empty()) return -1;
    spouse_ = s;
    return SpouseToFamily(m) ? 0 : -1;
}

bool TSheetImporter::SpouseToFamily(std::string& m) {
    IPtr<IARU_ZXFJKC_JTCYManger> family = GetZXFJKCJTCYManager();
    IPtr<IARU_ZXFJKC_NsrJTItem> record;
    IPtr<IProgressView> progress = GetUIService()->GetProgressView();
    if (family->LoadFamilyItem(year_, nsr_.get(), progress.get(), record) != 0) {
        m = Wrap(ErrorText(family->GetLastError()));
        return false;
    }
    if (!record) {
        record = family->NewFamilyItem();
        record->SetNsrItem(nsr_.get());
        record->SetKCND(year_);
        record->SetSaveType("SAVETYPE=INSERT;");
    }
    IPtr<IARU_ZXFJKC_JTCYItem> member = record->GetMembers()->FindByZZ(spouse_.ZZLX, spouse_.ZZHM);
    if (member) {
        member->SetSaveType("SAVETYPE=UPDATE;");
    } else {
        member = family->NewSpouseItem(nsr_.get());
        member->SetSaveType("SAVETYPE=INSERT;");
        record->GetMembers()->Add(member.get());
    }
    record->SetHasSpouse(true);
    if (member->GetSource() != "0") {
        member->SetXM(spouse_.XM);
        member->SetZZLX(spouse_.ZZLX);
        member->SetZZHM(spouse_.ZZHM);
        member->SetGJDQ(spouse_.GJDQ);
        if (member->GetZZLX() == "299") member->SetBZ(spouse_.BZ);
    }
    if (member->Verify("") == -1) {
        m = Wrap(Format("纳税人配偶的信息错误，请检查：%s", {ErrorText(member->GetLastError())}));
        return false;
    }
    const std::string nsrid = nsr_->GetNSRID();
    if (std::none_of(family_.begin(), family_.end(),
                     [&](const IPtr<IARU_ZXFJKC_NsrJTItem>& f) { return f->GetNsrItem()->GetNSRID() == nsrid; }))
        family_.push_back(record);
    return true;
}

// ---- the frame of a kind sheet -----------------------------------------------

bool TSheetImporter::MainRecord(IARU_ZXFJKC_KindManager& manager, IPtr<IARU_ZXFJKC_SBZB>& zb, std::string& m) {
    // One load; the record keeps for its save whether it found one stored.
    zb = manager.NewZB();
    zb->SetNsrItem(nsr_.get());
    zb->SetKCND(year_);
    zb->SetKJYWRID(AgentId());
    if (!zb->LoadData()) {
        m = Wrap(ErrorText(zb->GetLastError()));
        return false;
    }
    return true;
}

bool TSheetImporter::Finish(IARU_ZXFJKC_SBZB& zb, TSaveKind kind, std::string& m) {
    if (zb.VerifyProp("") != 0) {
        m = Wrap(ErrorText(zb.GetLastError()));
        return false;
    }
    zb.SetSBBZ(0);
    lists_[kind].push_back(IPtr<IARU_ZXFJKC_SBZB>(&zb));
    return true;
}

static const char* const kCollected = "该支出信息已由纳税人自行采集过，只能由其本人通过其他渠道修改。";

// ---- children's education and infant care ------------------------------------

bool TSheetImporter::ChildRow(const TGrid& g, int r, bool education, IARU_ZXFJKC_SBZB& zb, std::string& m) {
    const int n = r - 1;
    const std::string gx = Cell(g, 1, r), name = Cell(g, 2, r), zzlx = ZZLXCode(Cell(g, 3, r), true),
                      zzhm = Cell(g, 4, r);
    std::string birth = Cell(g, 5, r);
    if (birth.empty() && zzlx == "201") birth = GetBaseFuncs()->BirthDateOfIDNumber(zzhm);
    const std::string gjdqName = NationalityDefault(Cell(g, 6, r), zzlx, true), gjdq = GJDQCode(gjdqName);
    const int ratioCol = education ? 13 : 7;
    if (gx.empty()) return m = RowMsg("【明细行%d】的【关系】未填写，请检查", n), false;
    if (name.empty()) return m = RowMsg("【明细行%d】的【子女姓名】未填写，请检查", n), false;
    if (zzlx.empty()) return m = RowMsg("【明细行%d】的【身份证件类型】未填写，请检查", n), false;
    if (birth.empty()) return m = RowMsg("【明细行%d】的【出生日期】未填写，请检查", n), false;
    if (gjdqName.empty()) return m = RowMsg("【明细行%d】的【国籍(地区)】未填写，请检查", n), false;
    if (gjdq.empty()) return m = RowMsg("【明细行%d】的【国籍(地区)】不是有效的国籍地区，请检查", n), false;
    if (!IsGJDQAllowed(zzlx, gjdq)) return m = RowMsg("【明细行%d】的证件类型与国籍(地区)不匹配，请确认。", n), false;
    TDateTime born{};
    if (!CellDate(birth, false, born)) return m = RowMsg("【明细行%d】的【出生日期】不正确，请检查", n), false;
    std::string stage;
    TDateTime from{kEmptyDate}, to{kEmptyDate}, ends{kEmptyDate};
    if (education) {
        const std::string stageName = Cell(g, 7, r), start = Cell(g, 8, r), stop = Cell(g, 9, r);
        IPtr<IEduPhaseCodeDict> phases = Dicts()->GetEduPhaseCodeDict();
        stage = phases->GetPhaseCodeByName(stageName);
        if (stage.empty() && phases->IndexOfPhaseCode(stageName) >= 0) stage = stageName;
        if (stageName.empty()) return m = RowMsg("【明细行%d】的【当前受教育阶段】未填写，请检查", n), false;
        if (stage.empty() || phases->IndexOfPhaseCode(stage) < 0)
            return m = RowMsg("【明细行%d】的【当前受教育阶段】填写不正确，请检查", n), false;
        if (!stop.empty() && !CellDate(stop, true, to))
            return m = RowMsg("【明细行%d】的【受教育日期止】不正确，请检查", n), false;
        if (!stop.empty() && stop.substr(0, 4) < year_)
            return m = RowMsg("【明细行%d】的【受教育日期止】不能早于当前扣除年度", n), false;
        if (!start.empty() && !CellDate(start, false, from))
            return m = RowMsg("【明细行%d】的【受教育日期起】不正确，请检查", n), false;
        if (stage != phases->GetPreschoolPhaseCode()) {
            if (start.empty()) return m = RowMsg("【明细行%d】的【受教育时间起】未填写，请检查", n), false;
            if (from.Value < born.Value)
                return m = RowMsg("【明细行%d】的【受教育日期起】必须晚于【出生日期】", n), false;
            if (!stop.empty() && to.Value < from.Value)
                return m = RowMsg("【明细行%d】的【受教育日期止】不能早于【受教育日期起】", n), false;
            if (Blank(g, 11, r)) return m = RowMsg("【明细行%d】的【就读国家(地区)】未填写，请检查", n), false;
            if (Blank(g, 12, r)) return m = RowMsg("【明细行%d】的【就读学校名称】未填写，请检查", n), false;
        }
        if (!Blank(g, 10, r) && !CellDate(Cell(g, 10, r), true, ends))
            return m = RowMsg("【明细行%d】的【教育终止时间】不正确，请检查", n), false;
    }
    std::string ratio;
    if (Blank(g, ratioCol, r)) return m = RowMsg("【明细行%d】的【分配比例】未填写，请检查", n), false;
    if (!RatioText(Cell(g, ratioCol, r), ratio)) return m = RowMsg("【明细行%d】的【分配比例】不正确，请检查", n), false;
    const std::string bz = Cell(g, education ? 14 : 8, r);
    IPtr<IARU_ZXFJKC_SBMXB> row;
    if (education) {
        IPtr<IARU_ZXFJKC_ZNJYManager> manager = GetZXFJKCZNJYManager();
        IPtr<IARU_ZXFJKC_ZNJYMXB> c = RowByKey<IARU_ZXFJKC_ZNJYMXB>(
            *zb.GetMXBItems(), name + zzlx + zzhm + gjdq + stage,
            [](IARU_ZXFJKC_ZNJYMXB& x) { return x.GetZNXM() + x.GetZNZZLX() + x.GetZNZZHM() + x.GetZNGJDQ() + x.GetSJYJD(); },
            [&] { return manager->NewMXB(); });
        c->SetSJYJD(stage);
        c->SetSJYRQZ(TDate(kEmptyDate));
        c->SetJYZZRQ(TDate(kEmptyDate));
        c->SetGX(CodeOf(Dicts()->GetRelationShipCodeDict(), gx));
        c->SetZNXM(name);
        c->SetZNZZLX(zzlx);
        c->SetZNZZHM(zzhm);
        c->SetZNCSNY(TDate(born));
        c->SetZNGJDQ(gjdq);
        c->SetSJYRQQ(TDate(from));
        c->SetSJYRQZ(TDate(to));
        c->SetJYZZRQ(TDate(ends));
        c->SetJDGJDQ(GJDQCode(Cell(g, 11, r)));
        c->SetJDXX(Cell(g, 12, r));
        c->TrySetPropAsTextByName("FPBL", ratio, nullptr);
        if (zzlx == "299") c->SetBZ(bz);
        Own(*c, zb);
        row = c;
        if (manager->CheckMXB(year_, row) == -1) return m = Wrap(ErrorText(manager->GetLastError())), false;
    } else {
        IPtr<IARU_ZXFJKC_YYZHManager> manager = GetZXFJKCYYZHManager();
        IPtr<IARU_ZXFJKC_YYZHMXB> c = RowByKey<IARU_ZXFJKC_YYZHMXB>(
            *zb.GetMXBItems(), name + zzlx + zzhm + gjdq,
            [](IARU_ZXFJKC_YYZHMXB& x) { return x.GetZNXM() + x.GetZNZZLX() + x.GetZNZZHM() + x.GetZNGJDQ(); },
            [&] { return manager->NewMXB(); });
        c->SetGX(CodeOf(Dicts()->GetRelationShipCodeDict(), gx));
        c->SetZNXM(name);
        c->SetZNZZLX(zzlx);
        c->SetZNZZHM(zzhm);
        c->SetZNCSNY(TDate(born));
        c->SetZNGJDQ(gjdq);
        c->TrySetPropAsTextByName("FPBL", ratio, nullptr);
        if (zzlx == "299") c->SetBZ(bz);
        Own(*c, zb);
        row = c;
        if (manager->CheckMXB(year_, row) == -1) return m = Wrap(ErrorText(manager->GetLastError())), false;
    }
    return true;
}

static bool AnyFilled(const TExcelSheetData& g, int col, int from, int to) {
    for (int r = from; r <= to; ++r)
        if (!Blank(g, col, r)) return true;
    return false;
}

bool TSheetImporter::DoImportZNJYZC(const TGrid& g, std::string& m) {
    const int last = LastRow(g);
    if (!AnyFilled(g, 4, 2, last)) return false;
    IPtr<IARU_ZXFJKC_SBZB> zb;
    if (!MainRecord(*GetZXFJKCZNJYManager(), zb, m)) return false;
    if (zb->IsTaxpayerCollected()) return m = kCollected, false;
    if (!EveryRow(2, last, [&](int r) { return !Blank(g, 4, r); },
                  [&](int r, std::string& fault) { return ChildRow(g, r, true, *zb, fault); }, m))
        return false;
    return Finish(*zb, skZNJY, m);
}

bool TSheetImporter::DoImportYYZHZC(const TGrid& g, std::string& m) {
    try {
        if (year_ < "2022") return false;
        const int last = LastRow(g);
        if (!AnyFilled(g, 4, 2, last)) return false;
        IPtr<IARU_ZXFJKC_SBZB> zb;
        if (!MainRecord(*GetZXFJKCYYZHManager(), zb, m)) return false;
        if (zb->IsTaxpayerCollected()) return m = kCollected, false;
        if (!EveryRow(2, last, [&](int r) { return !Blank(g, 4, r); },
                      [&](int r, std::string& fault) { return ChildRow(g, r, false, *zb, fault); }, m))
            return false;
        return Finish(*zb, skYYZH, m);
    } catch (const std::exception& e) {
        LogError(std::string("[TZXFJKC_View_Manager.DoImportYYZHZC]") + e.what());
        return false;
    }
}

// ---- housing rent and loan ---------------------------------------------------

bool TSheetImporter::DoImportZFZJZC(const TGrid& g, std::string& m) {
    try {
        const int last = LastRow(g);
        if (!AnyFilled(g, 2, 3, last)) return false;
        IPtr<IARU_ZXFJKC_SBZB> zb;
        if (!MainRecord(*GetZXFJKCZFZJZCManager(), zb, m)) return false;
        if (zb->IsTaxpayerCollected()) return m = kCollected, false;
        IPtr<IARU_ZXFJKC_ZFZJZCManager> manager = GetZXFJKCZFZJZCManager();
        const auto lease = [&](int r, std::string& m) {
            const int n = r - 2;
            const std::string city = CodeOf(Dicts()->GetZFZJDKJECodeDict(), Cell(g, 2, r));
            const std::string lessor = CodeOf(Dicts()->GetCZFLXCodeDict(), Cell(g, 3, r));
            const std::string lessorId = ZZLXCode(Cell(g, 5, r), false);
            TDateTime from{}, to{};
            if (city.empty()) return m = RowMsg("【明细行%d】的【主要工作城市】不是有效的工作城市，请检查", n), false;
            if (Blank(g, 3, r)) return m = RowMsg("【明细行%d】的【出租方信息】-【类型】未填写，请检查", n), false;
            if (lessor.empty()) return m = RowMsg("【明细行%d】的【出租方信息】-【类型】不是有效的类型，请检查", n), false;
            if (!Blank(g, 5, r) && lessorId.empty())
                return m = RowMsg("【明细行%d】的【出租方信息】-【身份证件类型】不是有效的证件类型，请检查", n), false;
            if (Blank(g, 9, r)) return m = RowMsg("【明细行%d】的【租赁信息】-【租赁期起】未填写，请检查", n), false;
            if (Blank(g, 10, r)) return m = RowMsg("【明细行%d】的【租赁信息】-【租赁期止】未填写，请检查", n), false;
            if (!CellDate(Cell(g, 9, r), false, from))
                return m = RowMsg("【明细行%d】的【租赁信息】-【租赁期起】不正确，请检查", n), false;
            if (!CellDate(Cell(g, 10, r), true, to))
                return m = RowMsg("【明细行%d】的【租赁信息】-【租赁期止】不正确，请检查", n), false;
            IPtr<IARU_ZXFJKC_ZFZJZCMXB> row = RowByKey<IARU_ZXFJKC_ZFZJZCMXB>(
                *zb->GetMXBItems(), IsoDate(from) + IsoDate(to),
                [](IARU_ZXFJKC_ZFZJZCMXB& x) { return IsoDate(x.GetZLRQQ()) + IsoDate(x.GetZLRQZ()); },
                [&] { return manager->NewMXB(); });
            row->SetGZCS(city);
            row->SetCZFLX(lessor);
            row->SetCZFMC(Cell(g, 4, r));
            row->SetCZFZZLX(lessorId);
            row->SetCZFTYSHXYDM(Cell(g, 6, r));
            row->SetFWXXDZ(Cell(g, 7, r));
            row->SetZFZLHTBH(Cell(g, 8, r));
            row->SetZLRQQ(TDate(from));
            row->SetZLRQZ(TDate(to));
            row->SetShengDm("");
            row->SetShiDm("");
            row->SetQxDm("");
            row->SetZJJE(Currency());
            row->SetNsrId(zb->GetNsrId());
            row->SetKCYXQQ(TDate(Later(Later(kFrom2019, FirstOfMonth(from)), YearStart(year_))));
            row->SetKCYXQZ(TDate(Earlier(LastOfMonth(to), YearEnd(year_))));
            return true;
        };
        if (!EveryRow(3, last, [&](int r) { return !Blank(g, 2, r); }, lease, m)) return false;
        return Finish(*zb, skZFZJ, m);
    } catch (const std::exception& e) {
        LogError(std::string("[TZXFJKC_View_Manager.DoImportZFZJZC]") + e.what());
        return false;
    }
}

bool TSheetImporter::DoImportZFDKZC(const TGrid& g, std::string& m, bool rentImported) {
    if (Blank(g, 3, 2) && Blank(g, 5, 2)) return false;
    if (rentImported) return m = "\r\n纳税人已经采集了住房租金扣除信息，不能再采集住房贷款扣除信息。\r\n", false;
    IPtr<IARU_ZXFJKC_ZFDKZCManager> manager = GetZXFJKCZFDKZCManager();
    IPtr<IARU_ZXFJKC_SBZB> main;
    if (!MainRecord(*manager, main, m)) return false;
    IPtr<IARU_ZXFJKC_ZFDKZCZB> zb = Supports<IARU_ZXFJKC_ZFDKZCZB>(main);
    if (!zb) return false;
    IPtr<IARU_ZXFJKC_SBMXBItems> rows = zb->GetMXBItems();
    if (HasTaxpayerRow(rows.get())) return m = "该支出信息由纳税人自行采集，只能由其本人修改。", false;
    if (spouse_.Has && HasAgentRowsOnly(rows.get())) {
        zb->SetHASPO(1);
        zb->SetPOXM(spouse_.XM);
        zb->SetPOZZLX(spouse_.ZZLX);
        zb->SetPOZZHM(spouse_.ZZHM);
        if (manager->CheckSpouse(spouse_.ZZLX, spouse_.ZZHM) == -1) {
            m = "\r\n[配偶信息]" + ErrorText(manager->GetLastError()) + "\r\n";
            frontPage_ = false;
            return false;
        }
    }
    IPtr<IARU_ZXFJKC_ZFDKZCMXB> house;
    if (rows->GetCount() > 0) {
        house = Supports<IARU_ZXFJKC_ZFDKZCMXB>(rows->GetMXB(0));
        if (house && house->GetRowState() == 2) house->SetOpMark(1);
    }
    if (!house) {
        house = Supports<IARU_ZXFJKC_ZFDKZCMXB>(manager->NewMXB());
        house->SetRowState(2);
        rows->Add(house.get());
    }
    const std::string self = Cell(g, 1, 2), both = Cell(g, 7, 2);
    house->SetXXDZ(Cell(g, 2, 1));
    house->SetFWZSLX(CodeOf(Dicts()->GetFWZSLXCodeDict(), Cell(g, 3, 2)));
    house->SetFWZSBH(Cell(g, 5, 2));
    const std::string typeName = Dicts()->GetZZLXCodeDict()->GetNameByCode(nsr_->GetZZLX()).Text();
    if (self.empty()) return m = "\r\n【贷款人是否本人】未填写，请检查\r\n", false;
    if (Blank(g, 3, 2)) return m = "\r\n【房屋证书类型】未填写，请检查\r\n", false;
    if (Blank(g, 5, 2)) return m = "\r\n【房屋证书号码】未填写，请检查\r\n", false;
    if (self == "否" && spouse_.Has && both != "否")
        return m = Wrap(Format("纳税人【%s】【%s】本人非借款人的，", {nsr_->GetXM(), typeName}) +
                        "“是否婚前各自首套房贷款，且婚后分别扣除50%”只能为“否”"),
               false;
    if (self == "否" && !spouse_.Has)
        return m = Wrap(Format("纳税人【%s】【%s】本人非借款人的，必须录入配偶信息", {nsr_->GetXM(), typeName})), false;
    house->SetShengDm("");
    house->SetShiDm("");
    house->SetQxDm("");
    house->SetJKR(self == "是" ? 1 : 0);
    house->SetHQST(both == "是" ? 1 : 0);
    house->SetKCBL(Currency(house->GetHQST() == 1 ? 50 : 100));
    Own(*house, *zb);
    for (int r = 4, last = LastRow(g); r <= last; ++r) {
        if (Blank(g, 1, r)) continue;
        const int n = r - 3;
        const std::string type = CodeOf(Dicts()->GetDKFSCodeDict(), Cell(g, 1, r));
        IPtr<IARU_ZXFJKC_DKFSItem> loan = type == "1" ? house->GetGJJLoan() : house->GetSYDLoan();
        loan->SetDKFS(type);
        if (type != "1" && Blank(g, 3, r)) return m = RowMsg("【明细行%d】的【贷款银行】未填写，请检查", n), false;
        loan->SetJRJGMC(Cell(g, 3, r));
        loan->SetDKHTBH(Cell(g, 4, r));
        TDateTime first{};
        if (Blank(g, 5, r)) return m = RowMsg("【明细行%d】的【首次还款日期】未填写，请检查", n), false;
        if (!CellDate(Cell(g, 5, r), false, first))
            return m = RowMsg("【明细行%d】的【首次还款日期】不正确，请检查", n), false;
        const int months = StrToIntDef(Cell(g, 7, r), 0);
        if (months <= 0) return m = RowMsg("【明细行%d】的【贷款期限(月数)】未填写，请检查", n), false;
        // The record works out the months the loan is deducted in the year.
        loan->SetSCHKRQ(TDate(first));
        loan->SetDKQX(months);
    }
    return Finish(*zb, skZFDK, m);
}

// ---- the elderly -------------------------------------------------------------

bool TSheetImporter::DoImportSYLRZC(const TGrid& g, std::string& m) {
    try {
        const int last = LastRow(g);
        int heading = -1;
        for (int r = 4; r <= last && heading < 0; ++r)
            if (g.At(0, r).find("共同赡养人") != std::string::npos) heading = r;
        const int supportedEnd = heading < 0 ? last : heading;
        if (!AnyFilled(g, 3, 4, supportedEnd) && !(heading >= 0 && AnyFilled(g, 3, heading + 2, last))) return false;
        IPtr<IARU_ZXFJKC_SYLRManager> manager = GetZXFJKCSYLRManager();
        IPtr<IARU_ZXFJKC_SBZB> main;
        if (!MainRecord(*manager, main, m)) return false;
        IPtr<IARU_ZXFJKC_SYLRZB> zb = Supports<IARU_ZXFJKC_SYLRZB>(main);
        if (!zb) return false;
        if (zb->IsTaxpayerCollected()) return m = kCollected, false;
        if (HasAgentRowsOnly(zb->GetMXBItems().get())) {
            const std::string only = Cell(g, 2, 1), sharing = Cell(g, 4, 1), amount = Cell(g, 6, 1);
            if (only.empty()) return m = "\r\n【是否独生子女】未填写，请检查\r\n", false;
            zb->SetNSRSF(only == "是" ? "10" : "20");
            const bool onlyChild = zb->GetNSRSF() == "10";
            if (!onlyChild) {
                if (sharing.empty()) return m = "\r\n【分摊方式】未填写，请检查\r\n", false;
                const std::string code = CodeOf(Dicts()->GetSYLRFTFSCodeDict(), sharing);
                if (code.empty()) return m = "\r\n【分摊方式】不是有效的分摊方式，请检查\r\n", false;
                zb->SetFTFS(code);
                if (amount.empty()) return m = "\r\n【本年度月扣除金额】未填写，请检查\r\n", false;
            }
            if (!amount.empty()) {
                if (!zb->TrySetPropAsTextByName("BNDYKCJE", amount, nullptr))
                    return m = "\r\n【本年度月扣除金额】不正确，请检查\r\n", false;
            } else {
                zb->SetBNDYKCJE(manager->GetStandardMonthlyAmount(year_));
            }
        }
        const auto person = [&](int r, int n, const char* section, std::string& xm, std::string& zzlx,
                                std::string& zzhm, std::string& gjdq, std::string& m) {
            const std::string prefix = std::string("【") + section + "】";
            xm = Cell(g, 1, r);
            const std::string typeName = Cell(g, 2, r);
            zzlx = ZZLXCode(typeName, false);
            zzhm = Cell(g, 3, r);
            const std::string gjdqName = NationalityDefault(Cell(g, 4, r), zzlx, false);
            gjdq = GJDQCode(gjdqName);
            if (xm.empty()) return m = RowMsg(prefix + "【明细行%d】的【姓名】未填写，请检查", n), false;
            if (typeName.empty()) return m = RowMsg(prefix + "【明细行%d】的【身份证件类型】未填写，请检查", n), false;
            if (zzlx.empty())
                return m = RowMsg(prefix + "【明细行%d】的【身份证件类型】不是有效的证件类型，请检查", n), false;
            if (gjdqName.empty()) return m = RowMsg(prefix + "【明细行%d】的【国籍(地区)】未填写，请检查", n), false;
            if (gjdq.empty())
                return m = RowMsg(prefix + "【明细行%d】的【国籍(地区)】不是有效的国籍地区，请检查", n), false;
            if (!IsGJDQAllowed(zzlx, gjdq))
                return m = RowMsg(prefix + "【明细行%d】的证件类型与国籍(地区)不匹配，请确认。", n), false;
            return true;
        };
        const auto supported = [&](int r, std::string& m) {
            const int n = r - 3;
            std::string xm, zzlx, zzhm, gjdq;
            if (!person(r, n, "被赡养人信息", xm, zzlx, zzhm, gjdq, m)) return false;
            std::string birth = Cell(g, 6, r);
            if (birth.empty() && zzlx == "201") birth = GetBaseFuncs()->BirthDateOfIDNumber(zzhm);
            if (birth.empty()) return m = RowMsg("【被赡养人信息】【明细行%d】的【出生日期】未填写，请检查", n), false;
            const std::string relation = Cell(g, 5, r);
            const std::string gx = CodeOf(Dicts()->GetRelationShipCodeDict(), relation);
            if (gx.empty())
                return m = Wrap(Format("【被赡养人信息】【明细行%d】的【%s】不是有效的与纳税人关系，请检查", {n, relation})),
                       false;
            TDateTime born{};
            if (!CellDate(birth, false, born))
                return m = RowMsg("【被赡养人信息】【明细行%d】的【出生日期】不正确，请检查", n), false;
            IPtr<IARU_ZXFJKC_SYLRMXB> row = RowByKey<IARU_ZXFJKC_SYLRMXB>(
                *zb->GetMXBItems(), xm + zzlx + zzhm + gjdq,
                [](IARU_ZXFJKC_SYLRMXB& x) { return x.GetXM() + x.GetZZLX() + x.GetZZHM() + x.GetGJDQ(); },
                [&] { return manager->NewMXB(); });
            row->SetXM(xm);
            row->SetZZLX(zzlx);
            row->SetZZHM(zzhm);
            row->SetGJDQ(gjdq);
            row->SetYNSRGX(gx);
            row->SetCSRQ(TDate(born));
            if (zzlx == "299") row->SetBZ(Cell(g, 7, r));
            Own(*row, *zb);
            row->SetKCYXQQ(TDate(Later(Later(YearStart(year_), kFrom2019), IncMonth(born, 720))));
            row->SetKCYXQZ(TDate(YearEnd(zb->GetKCND())));
            return true;
        };
        const auto sharer = [&](int r, std::string& m) {
            std::string xm, zzlx, zzhm, gjdq;
            if (!person(r, r - heading - 1, "共同赡养人信息", xm, zzlx, zzhm, gjdq, m)) return false;
            IPtr<IARU_ZXFJKC_GTSYR> row = RowByKey<IARU_ZXFJKC_GTSYR>(
                *zb->GetGTSYRItems(), xm + zzlx + zzhm + gjdq,
                [](IARU_ZXFJKC_GTSYR& x) { return x.GetXM() + x.GetZZLX() + x.GetZZHM() + x.GetGJDQ(); },
                [&] { return IPtr<IARU_ZXFJKC_SBMXB>(manager->NewGTSYR().get()); });
            row->SetXM(xm);
            row->SetZZLX(zzlx);
            row->SetZZHM(zzhm);
            row->SetGJDQ(gjdq);
            Own(*row, *zb);
            return true;
        };
        const bool supportedOk =
            EveryRow(4, supportedEnd, [&](int r) { return r != heading && !Blank(g, 3, r); }, supported, m);
        const bool sharersOk =
            heading < 0 || EveryRow(heading + 2, last, [&](int r) { return !Blank(g, 3, r); }, sharer, m);
        if (!supportedOk || !sharersOk) return false;
        return Finish(*zb, skSYLR, m);
    } catch (const std::exception& e) {
        LogError(std::string("[TZXFJKC_View_Manager.DoImportSYLRZC]") + e.what());
        return false;
    }
}

// ---- continuing education ----------------------------------------------------

bool TSheetImporter::DoImportJXJYZC(const TGrid& g, std::string& m) {
    const int last = LastRow(g);
    int heading = -1;
    for (int r = 3; r <= last && heading < 0; ++r)
        if (g.At(0, r).find("职业资格") != std::string::npos) heading = r;
    const int degreeEnd = heading < 0 ? last : heading - 1;
    const bool vocational = heading >= 0 && last >= heading + 2;
    if (!AnyFilled(g, 3, 3, degreeEnd) && !(vocational && AnyFilled(g, 3, heading + 2, last))) return false;
    IPtr<IARU_ZXFJKC_JXJYManager> manager = GetZXFJKCJXJYManager();
    IPtr<IARU_ZXFJKC_SBZB> main;
    if (!MainRecord(*manager, main, m)) return false;
    IPtr<IARU_ZXFJKC_JXJYZB> zb = Supports<IARU_ZXFJKC_JXJYZB>(main);
    if (!zb) return false;
    if (zb->IsTaxpayerCollected()) return m = kCollected, false;
    IPtr<IEduPhaseCodeDict> levels = Dicts()->GetEduPhaseCodeDict();
    const auto degree = [&](int r, std::string& m) {
        const int n = r - 2;
        const std::string stageName = Cell(g, 3, r);
        std::string stage = levels->GetLevelCodeByName(stageName);
        if (stage.empty() && levels->IndexOfLevelCode(stageName) >= 0) stage = stageName;
        TDateTime from{}, to{};
        const std::string p = "【学历(学位)继续教育情况】";
        if (Blank(g, 1, r)) return m = RowMsg(p + "【明细行%d】的【入学时间起】未填写，请检查", n), false;
        if (Blank(g, 2, r)) return m = RowMsg(p + "【明细行%d】的【(预计)毕业时间】未填写，请检查", n), false;
        if (stageName.empty()) return m = RowMsg(p + "【明细行%d】的【教育阶段】未填写，请检查", n), false;
        if (stage.empty()) return m = RowMsg(p + "【明细行%d】的【教育阶段】不是有效的教育阶段，请检查", n), false;
        if (!CellDate(Cell(g, 1, r), false, from)) return m = RowMsg(p + "【明细行%d】的【入学时间起】不正确，请检查", n), false;
        if (!CellDate(Cell(g, 2, r), true, to)) return m = RowMsg(p + "【明细行%d】的【(预计)毕业时间】不正确，请检查", n), false;
        IPtr<IARU_ZXFJKC_XLJYMXB> row = RowByKey<IARU_ZXFJKC_XLJYMXB>(
            *zb->GetXLJYItems(), stage, [](IARU_ZXFJKC_XLJYMXB& x) { return x.GetJYJD(); },
            [&] { return manager->NewJXJYMXB(0); });
        row->SetRXSJ(TDate(from));
        row->SetBYSJ(TDate(to));
        row->SetJYJD(stage);
        Own(*row, *zb);
        return true;
    };
    const auto qualification = [&](int r, std::string& m) {
        const int n = r - heading - 1;
        const std::string p = "【职业资格继续教育情况】";
        const std::string type = CodeOf(Dicts()->GetJXJYLXCodeDict(), Cell(g, 1, r));
        if (Blank(g, 1, r)) return m = RowMsg(p + "【明细行%d】的【继续教育类型】未填写，请检查", n), false;
        if (type != "21" && type != "22")
            return m = RowMsg(p + "【明细行%d】的【继续教育类型】不是有效的继续教育类型，请检查", n), false;
        if (Blank(g, 2, r)) return m = RowMsg(p + "【明细行%d】的【发证(批准)日期】未填写，请检查", n), false;
        const std::string certificate =
            type == "21" ? CodeOf(Dicts()->GetJNRYZYZGCodeDict(), Cell(g, 3, r)) : CodeOf(Dicts()->GetZYJSRYZYZGCodeDict(), Cell(g, 3, r));
        if (certificate.empty()) return m = RowMsg(p + "【明细行%d】的【证书名称】未填写，请检查", n), false;
        if (certificate == "13500" && !manager->IsAccountingQualificationAllowed(year_))
            return m = RowMsg(p + "【明细行%d】的【证书名称】不再支持采集“会计从业资格”证书", n), false;
        if (Blank(g, 4, r)) return m = RowMsg(p + "【明细行%d】的【证书编号】未填写，请检查", n), false;
        if (Blank(g, 5, r)) return m = RowMsg(p + "【明细行%d】的【发证机关】未填写，请检查", n), false;
        TDateTime issued{};
        if (!CellDate(Cell(g, 2, r), false, issued))
            return m = RowMsg(p + "【明细行%d】的【发证(批准)日期】不正确，请检查", n), false;
        IPtr<IARU_ZXFJKC_FXLJYMXB> row = RowByKey<IARU_ZXFJKC_FXLJYMXB>(
            *zb->GetFXLJYItems(), Cell(g, 4, r) + "_" + Cell(g, 5, r),
            [](IARU_ZXFJKC_FXLJYMXB& x) { return x.GetZSBH() + "_" + x.GetFZJG(); },
            [&] { return manager->NewJXJYMXB(1); });
        row->SetJXJYLX(type);
        row->SetZSQDSJ(TDate(issued));
        row->SetZSMC(certificate);
        row->SetZSBH(Cell(g, 4, r));
        row->SetFZJG(Cell(g, 5, r));
        Own(*row, *zb);
        return true;
    };
    const bool degreesOk = EveryRow(
        3, degreeEnd, [&](int r) { return !(Blank(g, 1, r) && Blank(g, 2, r) && Blank(g, 3, r)); }, degree, m);
    const bool qualificationsOk = !vocational || EveryRow(heading + 2, last,
                                                          [&](int r) {
                                                              for (int c = 1; c <= 5; ++c)
                                                                  if (!Blank(g, c, r)) return true;
                                                              return false;
                                                          },
                                                          qualification, m);
    if (!degreesOk || !qualificationsOk) return false;
    return Finish(*zb, skJXJY, m);
}

// ---- serious illness ---------------------------------------------------------

// The agent does not collect it: a clean sheet is checked and reported, not
// saved.
bool TSheetImporter::DoImportDBYLZC(const TGrid& g, std::string& m) {
    const int last = LastRow(g);
    if (!AnyFilled(g, 4, 2, last)) return false;
    const auto patient = [&](int r, std::string& m) {
        const int n = r - 1;
        const std::string zzlx = ZZLXCode(Cell(g, 3, r), false);
        if (Blank(g, 2, r)) return m = RowMsg("【明细行%d】的【关系】未填写，请检查", n), false;
        if (Blank(g, 1, r)) return m = RowMsg("【明细行%d】的【患者姓名】未填写，请检查", n), false;
        if (Blank(g, 3, r)) return m = RowMsg("【明细行%d】的【身份证件类型】未填写，请检查", n), false;
        if (zzlx.empty()) return m = RowMsg("【明细行%d】的【身份证件类型】不是有效的证件类型，请检查", n), false;
        if (Blank(g, 5, r)) return m = RowMsg("【明细行%d】的【国籍(地区)】未填写，请检查", n), false;
        if (GJDQCode(Cell(g, 5, r)).empty()) return m = RowMsg("【明细行%d】的【国籍(地区)】不是有效的国籍(地区)，请检查", n), false;
        if (Blank(g, 6, r)) return m = RowMsg("【明细行%d】的【个人负担方式】未填写，请检查", n), false;
        if (Blank(g, 7, r)) return m = RowMsg("【明细行%d】的【医疗支出总金额】未填写，请检查", n), false;
        return true;
    };
    if (!EveryRow(2, last, [&](int r) { return !Blank(g, 4, r); }, patient, m)) return false;
    m = "大病医疗支出不由扣缴义务人采集，本页签未导入。";
    return false;
}

// ---- the batch save ----------------------------------------------------------

bool TSheetImporter::SaveRecords(int flag, std::string& message, std::vector<std::string>& saved) {
    bool ok = true;
    // The pass alone writes the records between their loads and here: a
    // record's load holds until a record of its kind and person is saved.
    // In one open transaction the person's first save sets its state.
    std::set<std::pair<int, std::string>> tried;  // kind, person
    std::set<std::string> stateSet;
    const bool inOpen = flag & IARU_ZXFJKC_SBZB::kSaveInOpenTransaction;
    for (int kind = 0; kind < skDBYL; ++kind)
        for (const IPtr<IARU_ZXFJKC_SBZB>& zb : lists_[kind]) {
            if (!zb) continue;
            const std::string nsrid = zb->GetNsrId();
            int f = flag;
            if (tried.insert({kind, nsrid}).second) f |= IARU_ZXFJKC_SBZB::kSaveAsLoaded;
            if (inOpen && stateSet.count(nsrid)) f |= IARU_ZXFJKC_SBZB::kSavePersonStateSet;
            if (!zb->SaveData(f)) {
                message += Wrap(ErrorText(zb->GetLastError()));
                ok = false;
            } else {
                saved.push_back(nsrid);
                stateSet.insert(nsrid);
            }
        }
    return ok;
}

bool TSheetImporter::BatchSaveSheetData(std::string& message) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    TDBTransaction transaction(db.get());
    if (!transaction.Began()) {
        message += Wrap("开始数据库事务失败：" + db->GetLastError());
        Clear();
        return false;
    }
    return SaveIn(transaction, message) && Committed(transaction, message);
}

bool TSheetImporter::Committed(TDBTransaction& level, std::string& message) {
    if (level.Commit()) return true;
    message += Wrap("提交数据库事务失败：" + GetGlobalDBMechanism()->GetLastError());
    return false;
}

bool TSheetImporter::SaveFamilies(std::string& message) {
    bool ok = true;
    IPtr<IARU_ZXFJKC_JTCYManger> family = GetZXFJKCJTCYManager();
    for (const auto& record : family_)
        if (family->SaveFamilyItem(record.get()) != 0) {
            message += Wrap(ErrorText(family->GetLastError()));
            ok = false;
        }
    return ok;
}

bool TSheetImporter::SaveIn(TDBTransaction& level, std::string& message, bool nameFailures) {
    try {
        LogDebug(Format("子女教育总数%d", {int(lists_[skZNJY].size())}));
        static const char* const kTags[skKinds] = {"[ZNJYSaveObject]", "[FListJXJYSaveObject]", "[FListSYLRSaveObject]",
                                                   "[FListZFDKSaveObject]", "[FListZFZJSaveObject]", "[YYZHSaveObject]",
                                                   "[DBYLSaveObject]"};
        for (int kind = 0; kind < skDBYL; ++kind)
            for (const IPtr<IARU_ZXFJKC_SBZB>& zb : lists_[kind])
                if (!zb) LogError(std::string(kTags[kind]) + "Error:1");
        std::vector<std::string> saved;
        // The records are written at the level itself, no savepoint of
        // their own: the engine then journals none of the pages they write
        // (that was a third of the save). Each record is as Finish checked
        // it until its first save.
        const bool familiesOk = SaveFamilies(message);
        std::string unused;
        // Rent beside a loan is looked for once, for all the persons saved:
        // a record only adds rows to its person's, so it is found at the
        // end when it was after any one record.
        const bool recordsOk =
            SaveRecords(IARU_ZXFJKC_SBZB::kSaveInOpenTransaction | IARU_ZXFJKC_SBZB::kSaveVerified |
                            IARU_ZXFJKC_SBZB::kSaveRentAndLoanLater,
                        unused, saved) &&
            !RentBesideLoan(saved, year_);
        std::string status;
        // A failing record rolls the data file back: its workbooks are
        // failed with the save message, none half stored.
        const bool ok = familiesOk && recordsOk && UpdateSBBZ(saved, year_, status);
        if (!ok) {
            if (!status.empty()) message += "\r\n" + status;
            level.Rollback();
            if (!recordsOk && nameFailures) NameRecordFailures(message);
        }
        Clear();
        return ok;
    } catch (const std::exception& e) {
        LogError(std::string("[BatchSaveSheetData]") + e.what());
        message += Wrap(e.what());
        level.Rollback();
        Clear();
        return false;
    }
}

void TSheetImporter::NameRecordFailures(std::string& message) {
    // Over what the records were read against, the families saved again,
    // each record is saved in a level of its own, so that every failure is
    // the one it is alone: a failed record leaves nothing behind for the
    // records after it to meet. Then all of it is rolled back.
    TDBTransaction again(GetGlobalDBMechanism().get());
    if (!again.Began()) return;
    std::string families;
    SaveFamilies(families);
    std::vector<std::string> saved;
    SaveRecords(0, message, saved);
}

namespace {

// The distinct persons in lists of at most 500, each handed to run with as
// many parameter marks: the persons of a data file go in a few statements,
// not some a person. False at the first run that fails.
bool EachPersonList(const std::vector<std::string>& nsrids,
                    const std::function<bool(const std::string& marks, const std::string* persons, size_t count)>& run) {
    std::vector<std::string> persons = nsrids;
    std::sort(persons.begin(), persons.end());
    persons.erase(std::unique(persons.begin(), persons.end()), persons.end());
    constexpr size_t kPerStatement = 500;
    for (size_t from = 0; from < persons.size(); from += kPerStatement) {
        const size_t count = std::min(kPerStatement, persons.size() - from);
        if (!run(SQLParamMarks(count), persons.data() + from, count)) return false;
    }
    return true;
}

// The statement of the text, kept prepared where the connection keeps them:
// a data file's persons come in lists of one length.
template <class T>
IPtr<T> KeptStatement(const std::string& sql) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    IPtr<IDBKeptStatements> kept = Supports<IDBKeptStatements>(db);
    IPtr<T> statement;
    if constexpr (std::is_same_v<T, IDBQuery>) statement = kept ? kept->KeptQuery(sql) : nullptr;
    else statement = kept ? kept->KeptCommand(sql) : nullptr;
    if (statement) return statement;
    if constexpr (std::is_same_v<T, IDBQuery>) statement = db->NewQuery();
    else statement = db->NewCommand();
    statement->SetSQL(sql);
    return statement;
}

void BindPersons(IDBParamList& params, int agent, const std::string& year, const std::string* persons, size_t count) {
    params.SetInt(1, agent);
    params.SetText(2, year);
    for (size_t k = 0; k < count; ++k) params.SetText(int(k) + 3, persons[k]);
}

}  // namespace

bool TSheetImporter::UpdateSBBZ(const std::vector<std::string>& nsrids, const std::string& year, std::string& message) {
    try {
        const int agent = AgentId();
        // A person saved in two kinds is set back once; a row that is "to
        // submit" already is not written again.
        const bool ok = EachPersonList(nsrids, [&](const std::string& marks, const std::string* persons, size_t count) {
            const std::string keys =
                " SET SBBZ = 0 WHERE KJYWRID = ? AND BSND = ? AND NSRID IN (" + marks + ") AND SBBZ IS NOT 0";
            for (const char* table : {"ARU_ZXFJKC_ZNJYZB", "ARU_ZXFJKC_JXJYZB", "ARU_ZXFJKC_SYLRZB", "ARU_ZXFJKC_ZFZJZCZB",
                                      "ARU_ZXFJKC_ZFDKZCZB", "ARU_ZXFJKC_YYZHZB"}) {
                IPtr<IDBCommand> command = KeptStatement<IDBCommand>(std::string("UPDATE ") + table + keys);
                BindPersons(*command->GetParams(), agent, year, persons, count);
                if (!command->Execute()) {
                    LogError("[TZXFJKC_View_Manager.UpdateSBBZ]" + command->GetLastError());
                    return false;
                }
            }
            return true;
        });
        if (!ok) message = "更新状态出错！";
        return ok;
    } catch (const std::exception& e) {
        LogError(std::string("[TZXFJKC_View_Manager.UpdateSBBZ]") + e.what());
        message = "更新状态出错！";
        return false;
    }
}

bool TSheetImporter::RentBesideLoan(const std::vector<std::string>& nsrids, const std::string& year) {
    const int agent = AgentId();
    bool found = false;
    // A person's rows as the records' own check counts them.
    const bool read = EachPersonList(nsrids, [&](const std::string& marks, const std::string* persons, size_t count) {
        IPtr<IDBQuery> query = KeptStatement<IDBQuery>(
            "SELECT 1 FROM ARU_ZXFJKC_ZFZJZCMXB R WHERE R.KJYWRID = ? AND R.BSND = ? AND R.NSRID IN (" + marks +
            ") AND IFNULL(R.CZBZ, 0) <> 2 AND EXISTS (SELECT 1 FROM ARU_ZXFJKC_ZFDKZCMXB L WHERE L.KJYWRID = R.KJYWRID "
            "AND L.BSND = R.BSND AND L.NSRID = R.NSRID AND IFNULL(L.CZBZ, 0) <> 2) LIMIT 1");
        BindPersons(*query->GetParams(), agent, year, persons, count);
        if (!query->Open()) {
            LogError("[TSheetImporter.RentBesideLoan]" + query->GetLastError());
            return false;
        }
        found = !query->Eof();
        query->Close();
        return !found;
    });
    return found || !read;
}

}  // namespace kv
