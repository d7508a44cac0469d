// The staff service's Excel import: each data row of the first worksheet
// becomes a staff record, checked cell by cell and against the stored
// person, with the rows in error kept apart for the clerk to correct.
#include <nlohmann/json.hpp>

#include "f_BaseFuncsIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_NsrCodeText.h"
#include "f_NsrMgrImpl.h"
#include "f_SheetImport.h"
#include "f_TextSet.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

json Entries(const std::string& text) {
    json j = json::parse(text.empty() ? "[]" : text, nullptr, false);
    return j.is_array() ? j : json::array();
}

// The first message per property wins.
void AddError(INsrItem& item, const std::string& prop, const std::string& msg, int rowId) {
    json entries = Entries(item.GetErrorMsg());
    for (const json& e : entries)
        if (e.is_object() && e.value("propName", "") == prop) return;
    entries.push_back({{"rowId", rowId}, {"errorMsg", msg}, {"propName", prop}});
    item.SetErrorMsg(entries.dump(-1, ' ', false, json::error_handler_t::replace));
}

int FirstInt(const std::string& text, const char* key) {
    const json entries = Entries(text);
    if (entries.empty() || !entries[0].is_object() || !entries[0].contains(key)) return -1;
    const json& v = entries[0][key];
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_string()) return StrToIntDef(v.get<std::string>(), -1);
    return -1;
}

void SetRowIds(INsrItem& item, int rowId) {
    json entries = Entries(item.GetErrorMsg());
    for (json& e : entries)
        if (e.is_object()) e["rowId"] = rowId;
    item.SetErrorMsg(entries.dump(-1, ' ', false, json::error_handler_t::replace));
}

bool IsDate(const std::string& text) {
    const TDateTime none(-1e9);
    return StrToDateTimeDefEx(text, none).Value != none.Value;
}

// How a coded or valued column's cell is accepted (the rows run in this order).
enum class TAccept { Names, Dict, YesNo, Region, Date, IdType };
struct TValueColumn {
    const char* Caption;
    const char* Prop;
    TAccept Accept;
    bool Set;  // set with the caption's text conversion once accepted
    std::vector<const char*> Names = {};
    TNsrDict Dict = TNsrDict::ZZLX;
};

const std::vector<TValueColumn>& ValueColumns() {
    static const std::vector<TValueColumn> kColumns = {
        {"人员状态", "NSRZT", TAccept::Names, true, {"正常", "非正常"}},
        {"性别", "XB", TAccept::Names, false, {"男", "女"}},
        {"任职受雇从业类型", "RZSGLX", TAccept::Dict, true, {}, TNsrDict::RZSGCYLX},
        {"入职年度就业情形", "RZNDJYQK", TAccept::Dict, true, {}, TNsrDict::RZNDJYQK},
        {"是否残疾", "SFCJ", TAccept::Names, true, {"是", "否"}},
        {"是否烈属", "SFLS", TAccept::Names, true, {"是", "否"}},
        {"是否孤老", "SFGL", TAccept::Names, true, {"是", "否"}},
        {"经常居住地（省）", "JCJZD_SHENG", TAccept::Region, true},
        {"经常居住地（市）", "JCJZD_SHI", TAccept::Region, true},
        {"经常居住地（区县）", "JCJZD_QX", TAccept::Region, true},
        {"户籍所在地（省）", "HJSZD_SHENG", TAccept::Region, true},
        {"户籍所在地（市）", "HJSZD_SHI", TAccept::Region, true},
        {"户籍所在地（区县）", "HJSZD_QX", TAccept::Region, true},
        {"联系地址（省）", "LXDZ_SHENG", TAccept::Region, true},
        {"联系地址（市）", "LXDZ_SHI", TAccept::Region, true},
        {"联系地址（区县）", "LXDZ_QX", TAccept::Region, true},
        {"学历", "XL", TAccept::Dict, true, {}, TNsrDict::XELI},
        {"开户银行", "KHYH", TAccept::Dict, true, {}, TNsrDict::Banks},
        {"出生日期", "CSNY", TAccept::Date, false},
        {"任职受雇从业日期", "RZSGRQ", TAccept::Date, false},
        {"离职日期", "LZRQ", TAccept::Date, false},
        {"首次入境时间", "WJR_SCRJSJ", TAccept::Date, false},
        {"预计离境时间", "WJR_YJLJSJ", TAccept::Date, false},
        {"职务", "ZW", TAccept::Dict, true, {}, TNsrDict::ZIWU},
        {"其他证件类型", "WJR_QTZZLX", TAccept::IdType, true},
        {"是否扣除减除费用", "SFKCJCFY", TAccept::Names, false, {"是", "否"}},
        {"开户行省份", "KHYH_SHENG", TAccept::Region, true},
    };
    return kColumns;
}

bool IsForeignPassportOrPermit(const std::string& zzlx) {
    for (const char* c : {"208", "239", "240", "241"})
        if (zzlx == c) return true;
    return false;
}

// A stored address detail without its divisions is dropped with them.
void DropDetailsWithoutDivisions(INsrItem& stored, INsrItem& item) {
    if (stored.GetJCJZD_SHENG().empty() && stored.GetJCJZD_SHI().empty() && stored.GetJCJZD_QX().empty() &&
        !stored.GetJCJZD_XXDZ().empty())
        item.SetJCJZD_XXDZ("");
    if (stored.GetHJSZD_SHENG().empty() && stored.GetHJSZD_SHI().empty() && stored.GetHJSZD_QX().empty() &&
        !stored.GetHJSZD_XXDZ().empty())
        item.SetHJSZD_XXDZ("");
}

}  // namespace

int TTaxNsrManager::ImportExcelObjects(const std::string& fileName, INsrItems* items, INsrItems* errorItems,
                                       IExcelColumnInfoRecs* columns, std::string& rowIds, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.ImportExcelObjects");
    try {
        lastError_->Clear();
        if (!items || !errorItems || !columns) throw Exception("导入参数不完整。");
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoImportExcelObjects(fileName, *items, *errorItems, *columns, rowIds, *view);
    } catch (const std::exception& e) {
        return ExportFailed("TTaxNsrManager.ImportExcelObjects", e, true);
    }
}

// One workbook's import: the rows to read, a record of each row checked
// cell by cell and against the stored person, then the accepted records in
// the order of their rows. rowIds is the row list: one line a sheet row,
// the accepted record's NSRID or empty; an import again of an earlier
// import's refused rows starts from it.
class TTaxNsrManager::TExcelImport {
public:
    TExcelImport(TTaxNsrManager& owner, INsrItems& items, INsrItems& errorItems, IExcelColumnInfoRecs& assigned,
                 std::string& rowIds, IProgressView& progress)
        : owner_(owner), items_(items), errorItems_(errorItems), assigned_(assigned), rowIds_(rowIds),
          progress_(progress) {}

    // The workbook opened and its identity columns found; false with the
    // reason in the owner's error.
    bool Open(IExcelService& excel, const std::string& fileName);
    void ListRows();
    void ReadRecords();
    // Every cell is read: the workbook goes before the lists are ordered.
    void CloseWorkbook(IExcelService& excel);
    void OrderAccepted();
    void WriteRowList();

private:
    // The workbook column of a staff column found by caption; -1 when none.
    int ColumnOf(std::initializer_list<const char*> captions);
    std::string FileCaptionOf(const char* prop);
    std::string Cell(int col, int row) { return col < 0 ? std::string() : cells_->GetCellText(col, row); }
    std::string& LineOf(int row);

    // A first import: the rows after the header row.
    void ListSheetRows();
    // An import again: the rows the refused records name, the accepted
    // records' persons already met.
    void ListRefusedRows();

    void ReadRow(int r);
    // The row's identity, and the stored person's facts when the person is
    // stored (nil when not).
    IPtr<INsrItem> ReadPerson(INsrItem& item, int r);
    void TakeStoredPerson(INsrItem& item, INsrItem& stored, const std::string& gjText, int r);
    void CheckValueCells(INsrItem& item, int r);
    // Whether a coded or valued column takes the cell's text; a region is
    // set as it is checked.
    bool Accepts(const TValueColumn& v, INsrItem& item, const std::string& text);
    // The assigned columns, each kept as read.
    void SetAssignedCells(INsrItem& item, int r);
    void SetAssignedCell(INsrItem& item, const std::string& prop, const std::string& caption, std::string text,
                         int r);
    // Against the person as the staff list holds it now, then the record's
    // own rules.
    void CheckRecord(INsrItem& item, const std::string& params, int r);
    // A person met before in the workbook: every row of the person refused.
    void RefuseRepeatedPerson(INsrItem& item, int r);
    void File(INsrItem& item, int r);

    TTaxNsrManager& owner_;
    INsrItems& items_;
    INsrItems& errorItems_;
    IExcelColumnInfoRecs& assigned_;
    std::string& rowIds_;
    IProgressView& progress_;

    IPtr<IExcelCells> cells_;
    int zzlxCol_ = -1, zzhmCol_ = -1, gjCol_ = -1, xmCol_ = -1;
    std::vector<std::string> lines_;
    std::vector<int> rows_;
    // "ZZLX_ZZHM" of the persons met.
    TTextSet keys_;
    // The workbook column of each of ValueColumns(), found once, not for
    // every row.
    std::vector<int> valueCols_;
    IPtr<INsrItems> main_;
    IPtr<IBaseFuncs> funcs_;
    const TNsrCodes* codes_ = nullptr;
};

int TTaxNsrManager::DoImportExcelObjects(const std::string& fileName, INsrItems& items, INsrItems& errorItems,
                                         IExcelColumnInfoRecs& columns, std::string& rowIds,
                                         IProgressView& progress) {
    KV_TRACE("TTaxNsrManager.DoImportExcelObjects");
    IPtr<IExcelService> excel = GetGlobalExcelService();
    try {
        TExcelImport run(*this, items, errorItems, columns, rowIds, progress);
        if (!run.Open(*excel, fileName)) return -1;
        run.ListRows();
        run.ReadRecords();
        run.CloseWorkbook(*excel);
        run.OrderAccepted();
        run.WriteRowList();
        progress.SetPosition(progress.GetMax());
        progress.ProcessMessages();
        progress.Finish();
        return 0;
    } catch (const std::exception& e) {
        progress.Finish();
        return ExportFailed("TTaxNsrManager.DoImportExcelObjects", e, true);
    }
}

int TTaxNsrManager::TExcelImport::ColumnOf(std::initializer_list<const char*> captions) {
    for (const char* caption : captions)
        for (int k = 0; k < assigned_.Count(); ++k)
            if (WithoutStars(assigned_.GetItem(k)->GetCaption()) == caption)
                return assigned_.GetItem(k)->GetColIndex();
    return -1;
}

std::string TTaxNsrManager::TExcelImport::FileCaptionOf(const char* prop) {
    for (int k = 0; k < assigned_.Count(); ++k)
        if (assigned_.GetItem(k)->GetPropName() == prop) return Trim(assigned_.GetItem(k)->GetFileCaption());
    return std::string();
}

std::string& TTaxNsrManager::TExcelImport::LineOf(int row) { return RowLine(lines_, row); }

bool TTaxNsrManager::TExcelImport::Open(IExcelService& excel, const std::string& fileName) {
    cells_ = OpenImportWorkbook(excel, fileName, *owner_.lastError_);
    if (!cells_) return false;
    zzlxCol_ = ColumnOf({"证件类型", "证照类型"});
    zzhmCol_ = ColumnOf({"证件号码", "证照号码"});
    gjCol_ = ColumnOf({"国籍(地区)"});
    xmCol_ = ColumnOf({"姓名"});
    if (zzlxCol_ < 0 || zzhmCol_ < 0) {
        excel.Close();
        const char* missing = zzlxCol_ < 0 ? "证件类型" : "证件号码";
        owner_.lastError_->SetError(1, Format("[%s]为必导入列，请重新选择。", {missing}));
        return false;
    }
    return true;
}

void TTaxNsrManager::TExcelImport::ListRows() {
    progress_.Start("正在检查Excel文件，请稍等", 100, "进度");
    if (rowIds_.empty()) ListSheetRows();
    else ListRefusedRows();
    progress_.Finish();
    progress_.ProcessMessages();
}

void TTaxNsrManager::TExcelImport::ListSheetRows() {
    const std::string xmCaption = FileCaptionOf("XM"), zzhmCaption = FileCaptionOf("ZZHM");
    const int rowCount = cells_->GetRowCount(), colCount = cells_->GetColCount();
    lines_.reserve(size_t(std::max(rowCount, 0)));
    progress_.SetMax(rowCount);
    progress_.SetPosition(0);
    bool header = false;
    for (int r = 0; r < rowCount; ++r) {
        lines_.emplace_back();
        progress_.SetPosition(r + 1);
        progress_.ProcessMessages();
        if (cells_->IsEmptyRow(r)) continue;
        if (header) {
            rows_.push_back(r);
            continue;
        }
        for (int c = 0; c < colCount && !header; ++c) {
            const std::string t = Trim(cells_->GetCellText(c, r));
            header = (!xmCaption.empty() && t.find(xmCaption) != std::string::npos) ||
                     (!zzhmCaption.empty() && t.find(zzhmCaption) != std::string::npos);
        }
    }
}

void TTaxNsrManager::TExcelImport::ListRefusedRows() {
    lines_ = SplitString(StringReplace(rowIds_, "\r\n", "\n"), '\n');
    for (int i = 0; i < items_.GetCount(); ++i) {
        if (i % 100 == 0) progress_.ProcessMessages();
        keys_.Insert(items_.GetNsrItem(i)->GetZZLX() + "_" + items_.GetNsrItem(i)->GetZZHM());
    }
    if (items_.GetCount() == 0)
        for (auto& l : lines_) l.clear();
    progress_.SetMax(errorItems_.GetCount());
    progress_.SetPosition(0);
    for (int i = 0; i < errorItems_.GetCount(); ++i) {
        progress_.SetPosition(i + 1);
        progress_.ProcessMessages();
        rows_.push_back(std::max(0, FirstInt(errorItems_.GetNsrItem(i)->GetErrorMsg(), "rowId") - 1));
    }
    errorItems_.Clear();
}

void TTaxNsrManager::TExcelImport::ReadRecords() {
    for (const TValueColumn& v : ValueColumns()) valueCols_.push_back(ColumnOf({v.Caption}));
    main_ = owner_.GetNsrItems();
    funcs_ = GetGlobalBaseFuncs();
    codes_ = &NsrCodes();
    progress_.Start("正在读取人员信息，请稍等", 100, "进度");
    ReadRowsOnce(rowIds_.empty() ? cells_.get() : nullptr, rows_, progress_, [this](int r) { ReadRow(r); });
}

void TTaxNsrManager::TExcelImport::ReadRow(int r) {
    IPtr<INsrItem> item = owner_.NewNsrItem();
    std::string params;
    try {
        IPtr<INsrItem> stored = ReadPerson(*item, r);
        CheckValueCells(*item, r);
        SetAssignedCells(*item, r);
        if (stored) DropDetailsWithoutDivisions(*stored, *item);
        params = stored ? std::string() : "SAVETYPE=INSERT;";
        funcs_->SetParamValue(params, "EDITSTATE", "3");
        std::string prop;
        item->Vieify(prop, params);
    } catch (const std::exception& e) {
        // The row's fault is reported on the row, not dropped.
        AddError(*item, "", e.what(), r + 1);
    }
    CheckRecord(*item, params, r);
    if (!keys_.Insert(item->GetZZLX() + "_" + item->GetZZHM())) RefuseRepeatedPerson(*item, r);
    File(*item, r);
}

IPtr<INsrItem> TTaxNsrManager::TExcelImport::ReadPerson(INsrItem& item, int r) {
    item.SetZZLX(NsrDictCode(TNsrDict::ZZLX, Trim(Cell(zzlxCol_, r))));
    owner_.SetTextByCaption(&item, "证件号码", Trim(Cell(zzhmCol_, r)));
    const std::string gjText = Trim(Cell(gjCol_, r));
    if (gjCol_ >= 0 && !gjText.empty()) owner_.SetTextByCaption(&item, "国籍(地区)", gjText);
    IPtr<INsrItem> stored;
    const int idx = main_->IndexOfZZLXZZHM(item.GetZZLX(), item.GetZZHM());
    if (idx >= 0) {
        stored = main_->GetNsrItem(idx);
        TakeStoredPerson(item, *stored, gjText, r);
    }
    if (!item.NeedWJRInfo() && item.GetGJ() != codes_->China) item.SetGJ(codes_->China);
    return stored;
}

void TTaxNsrManager::TExcelImport::TakeStoredPerson(INsrItem& item, INsrItem& stored, const std::string& gjText,
                                                    int r) {
    item.AssignFrom(&stored);
    item.SetErrorMsg("");
    item.SetExcelContent("");
    if (xmCol_ >= 0 && item.GetRZZT() == 3 && Trim(Cell(xmCol_, r)) != item.GetXM())
        AddError(item, "XM", "身份验证不通过的人员只能通过编辑界面修改姓名。", r + 1);
    if (gjCol_ >= 0 && item.GetRZZT() == 4 && !gjText.empty()) {
        const std::string c = NsrCountryKnown(gjText) ? gjText : NsrCountryCode(gjText);
        if (!c.empty() && c != item.GetGJ()) AddError(item, "GJ", "身份验证为暂不验证的人员不可修改国籍。", r + 1);
    }
}

void TTaxNsrManager::TExcelImport::CheckValueCells(INsrItem& item, int r) {
    for (size_t vc = 0; vc < ValueColumns().size(); ++vc) {
        const TValueColumn& v = ValueColumns()[vc];
        const int col = valueCols_[vc];
        const std::string text = Trim(Cell(col, r));
        if (col < 0 || text.empty()) continue;
        if (!Accepts(v, item, text)) AddError(item, v.Prop, Format("不是有效的[%s]。", {v.Caption}), r + 1);
        else if (v.Set && v.Accept != TAccept::Region) owner_.SetTextByCaption(&item, v.Caption, text);
    }
}

bool TTaxNsrManager::TExcelImport::Accepts(const TValueColumn& v, INsrItem& item, const std::string& text) {
    switch (v.Accept) {
    case TAccept::Names:
        for (const char* n : v.Names)
            if (text == n) return true;
        return false;
    case TAccept::Dict: return !NsrDictCode(v.Dict, text).empty();
    case TAccept::YesNo: return NsrYesNoValue(text) >= 0;
    case TAccept::Date: return IsDate(text);
    case TAccept::IdType:
        return !NsrDictCode(TNsrDict::ZZLX, text).empty() || !NsrDictName(TNsrDict::ZZLX, text).empty();
    case TAccept::Region: {
        std::string failure;
        return owner_.TrySetTextByCaption(&item, v.Caption, text, failure) &&
               !owner_.GetTextByPropName(&item, v.Prop).empty();
    }
    }
    return false;
}

void TTaxNsrManager::TExcelImport::SetAssignedCells(INsrItem& item, int r) {
    TRowCells content(TRowCells::TKeys::Staff, r);
    for (int k = 0; k < assigned_.Count(); ++k) {
        IPtr<IExcelColumnInfoRec> e = assigned_.GetItem(k);
        const int ci = owner_.columns_->IndexOfPropName(e->GetPropName());
        if (ci < 0) continue;
        std::string text = Cell(e->GetColIndex(), r);
        content.Add(k, text);
        SetAssignedCell(item, e->GetPropName(), owner_.columns_->GetItem(ci)->GetCaption(), std::move(text), r);
    }
    content.ShrinkToFit();
    if (auto* own = dynamic_cast<TNsrItem*>(&item)) own->SetExcelCells(std::move(content));
    else item.SetExcelContent(content.Text());
}

void TTaxNsrManager::TExcelImport::SetAssignedCell(INsrItem& item, const std::string& prop,
                                                   const std::string& caption, std::string text, int r) {
    try {
        text = Trim(text);
        if (item.GetZZLX() == codes_->ResidentCard && prop == "CSNY") return;
        if (prop == "LZRQ" && text.empty()) text = "0100-01-01";
        if (prop == "WJR_XM" && !IsForeignPassportOrPermit(item.GetZZLX())) return;
        if (prop == "RZNDJYQK" && text.empty()) {
            item.SetRZNDJYQK("");
            return;
        }
        if (text.empty()) return;
        if (prop == "ZZHM" && item.GetZZLX() == codes_->ResidentCard) text = UpperCase(text);
        owner_.SetTextByCaption(&item, caption, text);
    } catch (const std::exception&) {
        if (prop == "CSNY" || prop == "RZSGRQ" || prop == "LZRQ")
            AddError(item, prop, caption + "不是合法的日期格式。", r + 1);
    }
}

void TTaxNsrManager::TExcelImport::CheckRecord(INsrItem& item, const std::string& params, int r) {
    const int idx = main_->IndexOfZZLXZZHM(item.GetZZLX(), item.GetZZHM());
    if (idx >= 0) {
        IPtr<INsrItem> now = main_->GetNsrItem(idx);
        if (item.GetRZZT() == 3 && item.GetXM() != now->GetXM()) item.SetRZZT(0);
        if (now->GetSBZT() == 1) AddError(item, "", "报送状态为待反馈，不允许修改。", r + 1);
    }
    item.SetSBZT(0);
    if (item.RefreshData("") == -1)
        AddError(item, "", item.GetLastError() ? item.GetLastError()->GetErrorMsg() : "", r + 1);
    owner_.CheckImportedRecord(item, params, r + 1);
}

void TTaxNsrManager::TExcelImport::RefuseRepeatedPerson(INsrItem& item, int r) {
    const char* msg = "模板中该人员存在多条数据，请检查后重新导入。";
    AddError(item, "", msg, r + 1);
    const int inErrors = errorItems_.IndexOfZZLXZZHM(item.GetZZLX(), item.GetZZHM());
    if (inErrors >= 0) {
        IPtr<INsrItem> earlier = errorItems_.GetNsrItem(inErrors);
        AddError(*earlier, "", msg, FirstInt(earlier->GetExcelContent(), "rowId") + 1);
    }
    const int inItems = items_.IndexOfZZLXZZHM(item.GetZZLX(), item.GetZZHM());
    if (inItems < 0) return;
    IPtr<INsrItem> earlier = items_.GetNsrItem(inItems);
    const int row = FirstInt(earlier->GetExcelContent(), "rowId");
    AddError(*earlier, "", msg, row + 1);
    SetRowIds(*earlier, row + 1);
    errorItems_.AddNsr(earlier.get());
    items_.Delete(inItems);
    if (row >= 0) LineOf(row).clear();
    LineOf(r).clear();
}

void TTaxNsrManager::TExcelImport::File(INsrItem& item, int r) {
    if (!Entries(item.GetErrorMsg()).empty()) {
        SetRowIds(item, r + 1);
        errorItems_.AddNsr(&item);
    } else {
        LineOf(r) = item.GetNSRID();
        items_.AddNsr(&item);
    }
}

void TTaxNsrManager::TExcelImport::CloseWorkbook(IExcelService& excel) {
    cells_ = nullptr;
    excel.Close();
}

void TTaxNsrManager::TExcelImport::OrderAccepted() {
    int pos = 0;
    for (size_t l = 0; l < lines_.size(); ++l) {
        if (l % 100 == 0) progress_.ProcessMessages();
        if (lines_[l].empty()) continue;
        const int j = items_.IndexOfNSRID(lines_[l]);
        if (j < 0) continue;
        if (j != pos) {
            IPtr<INsrItem> copy = owner_.NewNsrItem();
            copy->AssignFrom(items_.GetNsrItem(j).get());
            items_.Delete(j);
            items_.Insert(pos, copy.get());
        }
        ++pos;
    }
}

void TTaxNsrManager::TExcelImport::WriteRowList() {
    // Written into room taken once: the list of a large import is megabytes.
    size_t size = 0;
    for (const std::string& l : lines_) size += l.size() + 2;
    std::string text;
    text.reserve(size);
    for (size_t l = 0; l < lines_.size(); ++l) text.append(l ? "\r\n" : "").append(lines_[l]);
    rowIds_ = std::move(text);
}

void TTaxNsrManager::CheckImportedRecord(INsrItem& item, const std::string& params, int rowId) {
    lastError_->Clear();
    std::string caption, p = params;
    if (VerifyObject(&item, caption, p) == -1)
        AddError(item, columns_->PropNameByCaption(caption), lastError_->GetErrorMsg(), rowId);
    lastError_->Clear();
}

}  // namespace kv
