#include "f_IncomeExcel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "f_BaseFuncsIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

json Entries(const std::string& text) {
    json j = json::parse(text.empty() ? "[]" : text, nullptr, false);
    return j.is_array() ? j : json::array();
}

std::string Compact(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

int RowIdOf(const json& entry) {
    if (!entry.is_object() || !entry.contains("RowId")) return -1;
    const json& id = entry["RowId"];
    if (id.is_number_integer()) return id.get<int>();
    if (id.is_string()) return StrToIntDef(id.get<std::string>(), -1);
    return -1;
}

bool IsOneOf(const std::string& caption, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (SameText(caption, n)) return true;
    return false;
}

// A free name beside the file for its old contents: "<name>.bak", then
// "<name>.1.bak", …
fs::path AsideName(const fs::path& file) {
    fs::path aside = file;
    aside += ".bak";
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = file;
        aside += "." + std::to_string(n) + ".bak";
    }
    return aside;
}

}  // namespace

int FirstFindingRow(const std::string& errorMsg) {
    const json entries = Entries(errorMsg);
    return entries.empty() ? -1 : RowIdOf(entries[0]);
}

std::string NumberedFindings(const std::string& errorMsg) {
    std::string text;
    int k = 0;
    for (const json& e : Entries(errorMsg))
        text += IntToStr(++k) + "、" + (e.is_object() ? e.value("ErrorMsg", std::string()) : std::string()) + ";";
    return text;
}

std::vector<std::string> CellRecordValues(const std::string& excelContent) {
    std::vector<std::string> values;
    for (const json& e : Entries(excelContent))
        values.push_back(e.is_object() && e.contains("Value") && e["Value"].is_string() ? e["Value"].get<std::string>()
                                                                                        : std::string());
    return values;
}

int CellRecordRow(const std::string& excelContent) {
    const json entries = Entries(excelContent);
    return entries.empty() ? -1 : RowIdOf(entries[0]);
}

std::string CellRecordsOfRow(IExcelCells& cells, int row, IExcelColumnInfoRecs& columns) {
    return TRowCells::OfRow(cells, row, columns).Text();
}

namespace {

constexpr char kTextForm = 'T';

uint32_t TakeNumber(std::string_view in, size_t& at) {
    uint32_t n;
    std::memcpy(&n, in.data() + at, sizeof n);
    at += sizeof n;
    return n;
}

}  // namespace

std::string_view TRowCells::TBytes::View() const {
    return block_ ? std::string_view(reinterpret_cast<const char*>(block_ + 1), block_->Size) : std::string_view();
}

void TRowCells::TBytes::Resize(size_t room) {
    if (room > UINT32_MAX - sizeof(THead)) throw std::length_error("TRowCells: the row's cells are too long");
    const uint32_t size = block_ ? block_->Size : 0;
    auto* block = static_cast<THead*>(std::realloc(block_, sizeof(THead) + room));
    if (!block) throw std::bad_alloc();
    block_ = block;
    block_->Size = size;
    block_->Room = uint32_t(room);
}

void TRowCells::TBytes::Reserve(size_t n) {
    const size_t size = block_ ? block_->Size : 0, room = block_ ? block_->Room : 0;
    if (size + n > room) Resize(std::max(size + n, room + room / 2));
}

void TRowCells::TBytes::Append(std::string_view bytes) {
    if (bytes.empty()) return;
    Reserve(bytes.size());
    std::memcpy(reinterpret_cast<char*>(block_ + 1) + block_->Size, bytes.data(), bytes.size());
    block_->Size += uint32_t(bytes.size());
}

void TRowCells::TBytes::ShrinkToFit() {
    if (!block_) return;
    if (block_->Size == 0) return Clear();
    if (block_->Room != block_->Size) Resize(block_->Size);
}

void TRowCells::TBytes::Clear() {
    std::free(block_);
    block_ = nullptr;
}

namespace {

template <class Bytes>
void PutNumber(Bytes& out, uint32_t n) {
    out.Append(std::string_view(reinterpret_cast<const char*>(&n), sizeof n));
}

}  // namespace

TRowCells::TRowCells(TKeys keys, int row) {
    data_.Append(char(keys));
    PutNumber(data_, uint32_t(row));
}

void TRowCells::Add(int col, const std::string& text) {
    // The income records are every column in turn: their columns go unwritten.
    if (data_.View()[0] != char(TKeys::Income)) PutNumber(data_, uint32_t(col));
    PutNumber(data_, uint32_t(text.size()));
    data_.Append(text);
}

TRowCells TRowCells::OfRow(IExcelCells& cells, int row, IExcelColumnInfoRecs& columns) {
    TRowCells r(TKeys::Income, row);
    for (int k = 0; k < columns.Count(); ++k) {
        const int col = columns.GetItem(k)->GetColIndex();
        r.Add(k, col < 0 ? std::string() : cells.GetCellText(col, row));
    }
    r.ShrinkToFit();
    return r;
}

void TRowCells::SetText(const std::string& text) {
    data_.Clear();
    if (text.empty()) return;
    data_.Reserve(text.size() + 1);
    data_.Append(kTextForm);
    data_.Append(text);
}

std::string TRowCells::TextOf(std::string_view data) {
    if (data.empty()) return {};
    if (data[0] == kTextForm) return std::string(data.substr(1));
    const bool staff = data[0] == char(TKeys::Staff);
    const char* rowKey = staff ? "rowId" : "RowId";
    const char* colKey = staff ? "colId" : "ColId";
    const char* valueKey = staff ? "value" : "Value";
    size_t at = 1;
    const int row = int(TakeNumber(data, at));
    json content = json::array();
    for (int k = 0; at < data.size(); ++k) {
        const int col = staff ? int(TakeNumber(data, at)) : k;
        const size_t n = TakeNumber(data, at);
        content.push_back({{rowKey, row}, {colKey, col}, {valueKey, std::string(data.substr(at, n))}});
        at += n;
    }
    return Compact(content);
}

int TRowCells::RowOf(std::string_view data) {
    if (data.empty() || data[0] != char(TKeys::Income)) return CellRecordRow(TextOf(data));
    size_t at = 1;
    const int row = int(TakeNumber(data, at));
    return at < data.size() ? row : -1;
}

std::string WithoutStars(const std::string& caption) { return Trim(StringReplace(caption, "*", "")); }

TImportKeyColumns FindImportKeyColumns(IExcelColumnInfoRecs& columns) {
    TImportKeyColumns k;
    for (int i = 0; i < columns.Count(); ++i) {
        IPtr<IExcelColumnInfoRec> e = columns.GetItem(i);
        const std::string c = WithoutStars(e->GetCaption());
        if (IsOneOf(c, {"证件类型", "证照类型"})) {
            k.ZZLX = e->GetColIndex();
            k.ZZLXHead = e->GetFileCaption();
        } else if (IsOneOf(c, {"证件号码", "证照号码"})) {
            k.ZZHM = e->GetColIndex();
            k.ZZHMHead = e->GetFileCaption();
        } else if (IsOneOf(c, {"所得项目", "年金类型"})) {
            k.SDXM = e->GetColIndex();
            k.SDXMHead = e->GetFileCaption();
        }
    }
    return k;
}

bool RequiredColumnsAssigned(IColumnInfos& kindColumns, IExcelColumnInfoRecs& columns) {
    for (int i = 0; i < kindColumns.Count(); ++i) {
        IPtr<IColumnInfo> c = kindColumns.GetItem(i);
        if (!c->GetIsMust() || !c->GetIsImport()) continue;
        bool assigned = false;
        for (int k = 0; k < columns.Count() && !assigned; ++k)
            assigned = columns.GetItem(k)->GetPropName() == c->GetPropName();
        if (!assigned) return false;
    }
    return true;
}

std::string AssignedPropList(IColumnInfos& kindColumns, IExcelColumnInfoRecs& columns) {
    std::string list = "|";
    for (int k = 0; k < columns.Count(); ++k) {
        const int ci = kindColumns.IndexOfCaption(WithoutStars(columns.GetItem(k)->GetCaption()));
        if (ci >= 0) list += kindColumns.GetItem(ci)->GetPropName() + "|";
    }
    return list;
}

std::vector<std::string> SplitRowList(const std::string& text) {
    std::vector<std::string> lines = SplitString(StringReplace(text, "\r\n", "\n"), '\n');
    if (!lines.empty() && lines.back().empty() && EndsText("\n", text)) lines.pop_back();
    return lines;
}

std::string JoinRowList(const std::vector<std::string>& lines) {
    // Written into room taken once: the list of a large import is megabytes.
    size_t size = 0;
    for (const std::string& l : lines) size += l.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& l : lines) text.append(l).append("\r\n");
    return text;
}

std::vector<int> SheetRowsToImport(IExcelCells& cells, const std::vector<std::string>& heads,
                                   std::vector<std::string>& lines, IProgressView& progress) {
    const int rowCount = cells.GetRowCount(), colCount = cells.GetColCount();
    lines.assign(size_t(rowCount), std::string());
    progress.SetMax(rowCount);
    std::vector<int> rows;
    bool header = false;
    for (int r = 0; r < rowCount; ++r) {
        if (r % 100 == 0) {
            progress.SetPosition(r);
            progress.ProcessMessages();
        }
        if (cells.IsEmptyRow(r)) continue;
        if (header) {
            rows.push_back(r);
            continue;
        }
        for (int c = 0; c < colCount && !header; ++c) {
            const std::string text = Trim(cells.GetCellText(c, r));
            if (text.empty()) continue;
            for (const std::string& head : heads)
                if (!head.empty() && text.find(head) != std::string::npos) header = true;
        }
    }
    return rows;
}

int ImportAmountDecimals(bool equityIncentive, const std::string& prop) {
    if (!equityIncentive) return 2;
    static const char* const kPrices[] = {"GPQQXQGPMGJG", "GPQQZFMGSQJG", "GPZZXQRGPJG",
                                          "GPZZSQRGPJG",  "XZXGPDJRJG",   "XZXGPJJZJG"};
    for (const char* p : kPrices)
        if (prop == p) return 4;
    return 2;
}

bool RoundedNumberText(const std::string& text, int decimals, std::string& rounded) {
    Currency v;
    if (!Currency::TryParse(text, v)) return false;
    rounded = v.Round(decimals).ToShortString();
    return true;
}

Currency AmountOrZero(const std::string& text) {
    Currency v;
    return Currency::TryParse(Trim(text), v) ? v : Currency();
}

bool StoreImportedCell(IBusinessObject& item, IColumnInfo& column, const std::string& text, const std::string& sdyf,
                       std::string& refusal) {
    const std::string prop = column.GetPropName();
    const bool date = column.GetColumnType() == 6;
    std::string dashed;
    if (date && text.size() == 8) dashed = text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
    TPropError failure;
    if (item.TrySetPropAsTextByName(prop, dashed.empty() ? text : dashed, &failure)) return true;
    const std::string caption = WithoutStars(column.GetCaption());
    if (date && sdyf.size() >= 6)
        refusal = Format("【%s】不是正确的日期，请按“年-月-日”填写，如%s-%s-01。", {caption, sdyf.substr(0, 4), sdyf.substr(4, 2)});
    else if (date)
        refusal = Format("【%s】不是正确的日期，请按“年-月-日”填写。", {caption});
    else if (failure.Kind == TPropErrorKind::Range)
        refusal = Format("【%s】数据过大或者过小。", {caption});
    else if (failure.Kind == TPropErrorKind::Convert)
        refusal = "数据格式不正确";
    else
        refusal = failure.Message.empty() ? "数据格式不正确" : failure.Message;
    return false;
}

int CheckExportInfo(IExportInfo* info, IErrorInfo& error) {
    IPtr<IItems> items = info ? info->GetItems() : nullptr;
    if (!items || items->GetCount() == 0) return error.SetError(1, "没有可处理的数据！"), -1;
    if (info->GetFileType() != 1) return error.SetError(1, "不支持该类型文件的导出。"), -1;
    return 0;
}

std::vector<TExportColumn> ExportColumnsOf(IColumnInfos& kindColumns, IColumnInfos* callerColumns) {
    auto numeric = [](int type) { return type == 2 || type == 3; };
    std::vector<TExportColumn> out;
    if (callerColumns) {
        for (int i = 0; i < callerColumns->Count(); ++i) {
            IPtr<IColumnInfo> c = callerColumns->GetItem(i);
            if (c->GetVisible())
                out.push_back({c->GetCaption(), kindColumns.IndexOfPropName(c->GetPropName()),
                               numeric(c->GetColumnType())});
        }
        return out;
    }
    for (int i = 0; i < kindColumns.Count(); ++i) {
        IPtr<IColumnInfo> c = kindColumns.GetItem(i);
        if (c->GetIsExport()) out.push_back({c->GetCaption(), i, numeric(c->GetColumnType())});
    }
    return out;
}

TExportSheet ExportSheetOf(const std::vector<TExportColumn>& columns, int rows) {
    TExportSheet sheet;
    for (const TExportColumn& c : columns) {
        sheet.Headers.push_back(c.Caption);
        sheet.Numeric.push_back(c.Numeric);
    }
    sheet.Rows = rows;
    return sheet;
}

int WriteExportSheet(const TExportSheet& sheet, const std::string& fileName, IProgressView& progress,
                     IErrorInfo& error) {
    IPtr<IExcelService> excel = GetExcelService();
    excel->Close();
    IPtr<IExcelWorkbook> book = excel->GetWorkbook();
    IPtr<IExcelCells> cells = book->GetCells();
    const int first = sheet.Findings ? 1 : 0;
    const int width = first + int(sheet.Headers.size());
    if (sheet.Findings) cells->SetCellText(0, 0, "错误详情");
    for (size_t j = 0; j < sheet.Headers.size(); ++j) cells->SetCellText(first + int(j), 0, sheet.Headers[j]);
    if (width > 0) cells->SetCellText(width - 1, sheet.Rows, "");
    TProgressScope scope(progress, "", sheet.Rows, "进度");
    int written = 0;
    std::string findings;
    std::vector<std::string> texts;
    for (int r = 0; r < sheet.Rows; ++r) {
        progress.SetPosition(r);
        progress.SetText(Format("正在导出[%d/%d]，请稍等", {r + 1, sheet.Rows}));
        findings.clear();
        texts.assign(sheet.Headers.size(), std::string());
        if (!sheet.Row(r, findings, texts)) continue;
        ++written;
        if (sheet.Findings) cells->SetCellText(0, r + 1, findings);
        for (size_t j = 0; j < sheet.Headers.size(); ++j) {
            if (j < sheet.Numeric.size() && sheet.Numeric[j]) cells->SetCellCurrency(first + int(j), r + 1, AmountOrZero(texts[j]));
            else cells->SetCellText(first + int(j), r + 1, texts[j]);
        }
        if (r % 100 == 0) progress.ProcessMessages();
    }
    if (written == 0) {
        excel->Close();
        return error.SetError(1, "没有可处理的数据！"), -1;
    }
    for (int c = 0; c < width; ++c) book->AutoFitColumn(c);
    const bool saved = excel->SaveAs(XlsxFileName(fileName));
    const std::string why = excel->GetLastErrorText();
    excel->Close();
    if (!saved) return error.SetError(1, Format("写文件失败，失败原因：%s", {why})), -1;
    progress.SetPosition(sheet.Rows);
    error.SetError(1, Format("成功导出%d条信息。", {written}));
    return 0;
}

TTemplateDownload DownloadTemplate(const std::string& templateFile, const std::string& proposedName) {
    std::error_code ec;
    if (!fs::is_regular_file(templateFile, ec)) return TTemplateDownload::Missing;
    IPtr<IUIService> ui = GetUIService();
    std::string target = proposedName + ".xlsx";
    if (!ui->SaveFileDialog(target, "保存", ".xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx")) return TTemplateDownload::Cancelled;
    if (LowerCase(fs::path(target).extension().string()) != ".xlsx") target += ".xlsx";
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    if (funcs->IsFileInUse(target)) {
        ui->ShowInfo("\"" + target + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
        return TTemplateDownload::Refused;
    }
    if (!funcs->CheckSaveFile(target)) {
        ui->ShowInfo("重命名已存在文件出错。");
        return TTemplateDownload::Refused;
    }
    if (fs::exists(target, ec)) {
        fs::rename(target, AsideName(target), ec);
        if (ec) {
            ui->ShowInfo("重命名已存在文件出错。");
            return TTemplateDownload::Refused;
        }
    }
    fs::copy_file(templateFile, target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        ui->ShowInfo("模板下载失败：文件保存到目标路径失败。");
        return TTemplateDownload::Refused;
    }
    ui->ShowInfo("模板下载成功");
    return TTemplateDownload::Done;
}

}  // namespace kv
