#include "ExcelService.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "f_BusinessIntf.h"
#include "f_ExcelRowReleaseIntf.h"
#include "f_ServiceIntf.h"

namespace kvhost {
namespace {

using namespace kv;
using excel::Cell;
using excel::CellKind;
using excel::Sheet;
using excel::Workbook;
namespace fs = std::filesystem;

bool ValidCoords(int col, int row) { return col >= 0 && row >= 0 && col < 16384 && row < 1048576; }

bool ValidRange(int col1, int row1, int col2, int row2) { return ValidCoords(col1, row1) && ValidCoords(col2, row2); }

// Days from 1899-12-30, as the 1900 date system counts them from 1900-03-01.
constexpr double kFirstCountedDay = 61;

class TExcelCells : public TInterfacedObject, public virtual IExcelCells, public virtual IExcelRowRelease {
public:
    TExcelCells(std::shared_ptr<Workbook> wb, std::shared_ptr<Sheet> sheet)
        : wb_(std::move(wb)), sheet_(std::move(sheet)) {}
    KV_INTERFACES(TInterfacedObject, IExcelCells, IExcelRowRelease)

    std::string GetName() override { return S().name; }
    int GetRowCount() override { return int(S().RowCount()); }
    int GetColCount() override { return int(S().colCount); }
    std::string GetCellText(int col, int row) override {
        const Cell* c = S().Find(col, row);
        return c ? wb_->Text(S(), *c) : std::string();
    }
    IPtr<IExcelCell> GetCell(int col, int row) override;
    bool IsEmptyRow(int row) override {
        const Sheet& s = S();
        if (row < 0 || size_t(row) >= s.rows.size()) return true;
        for (const Cell& c : s.rows[size_t(row)].cells)
            if (!Trim(wb_->Text(s, c)).empty()) return false;
        return true;
    }
    void ReleaseRow(int row) override {
        if (row >= 0) S().Release(uint32_t(row));
    }
    void SetCellText(int col, int row, const std::string& text) override { Put(col, row, CellKind::Text, text); }
    void SetCellNumber(int col, int row, double value) override {
        Put(col, row, CellKind::Number, excel::ShortestNumber(value));
    }
    void SetCellInteger(int col, int row, int64_t value) override {
        Put(col, row, CellKind::Number, std::to_string(value));
    }
    void SetCellBool(int col, int row, bool value) override { Put(col, row, CellKind::Bool, value ? "1" : "0"); }
    void SetCellCurrency(int col, int row, Currency value) override {
        Put(col, row, CellKind::Number, value.ToShortString());
    }
    bool GetCellNumber(int col, int row, double& value) override {
        const Cell* c = S().Find(col, row);
        if (!c || c->kind == CellKind::Bool || c->kind == CellKind::Error) return false;
        const std::string text = Trim(c->kind == CellKind::Number ? S().Raw(*c) : wb_->Text(S(), *c));
        double v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
        value = v;
        return true;
    }
    void SetCellDate(int col, int row, TDateTime value) override {
        if (!ValidCoords(col, row)) return;
        const double day = std::floor(value.Value);
        double serial = wb_->date1904 ? day - 1462 : day;
        uint32_t style = 0;
        Cell& c = S().Put(col, row);
        if (serial < (wb_->date1904 ? 0 : kFirstCountedDay) || !wb_->DateStyleOf(c.style, style)) {
            S().Store(c, CellKind::Text, IsoDate(TDateTime(day)));
            return;
        }
        c.style = style;
        S().Store(c, CellKind::Number, excel::ShortestNumber(serial));
    }
    void SetCellNumberFormat(int col, int row, double value, int decimals) override {
        if (!ValidCoords(col, row)) return;
        Cell& c = S().Put(col, row);
        const std::string code = decimals > 0 ? "0." + std::string(size_t(std::min(decimals, 15)), '0') : "0";
        uint32_t style = 0;
        if (wb_->NumberStyleOf(c.style, code, style)) c.style = style;
        S().Store(c, CellKind::Number, excel::ShortestNumber(value));
    }
    bool InsertRows(int row, int count) override {
        return row >= 0 && count >= 0 && S().InsertRows(uint32_t(row), uint32_t(count));
    }
    bool InsertRowsLike(int row, int count, int formatRow) override {
        return row >= 0 && count >= 0 && formatRow >= 0 &&
               S().InsertRows(uint32_t(row), uint32_t(count), uint32_t(formatRow));
    }
    bool DeleteRows(int first, int last) override {
        return first >= 0 && last >= first && S().DeleteRows(uint32_t(first), uint32_t(last));
    }
    bool MergeCells(int col1, int row1, int col2, int row2) override {
        if (!ValidRange(col1, row1, col2, row2)) return false;
        const excel::Range r{uint32_t(std::min(col1, col2)), uint32_t(std::min(row1, row2)),
                             uint32_t(std::max(col1, col2)), uint32_t(std::max(row1, row2))};
        if (r.col1 != r.col2 || r.row1 != r.row2) S().Merge(r);
        return true;
    }

private:
    Sheet& S() { return *sheet_; }
    void Put(int col, int row, CellKind kind, const std::string& text) {
        if (!ValidCoords(col, row)) return;
        Sheet& s = S();
        Cell& c = s.Put(col, row);  // an existing cell keeps its style
        s.Store(c, kind, text);
    }

    std::shared_ptr<Workbook> wb_;
    std::shared_ptr<Sheet> sheet_;
};

class TExcelCell : public TInterfacedObject, public virtual IExcelCell {
public:
    TExcelCell(IPtr<IExcelCells> cells, int col, int row) : cells_(std::move(cells)), col_(col), row_(row) {}
    KV_INTERFACES(TInterfacedObject, IExcelCell)
    std::string GetText() override { return cells_->GetCellText(col_, row_); }
    void SetText(const std::string& text) override { cells_->SetCellText(col_, row_, text); }

private:
    IPtr<IExcelCells> cells_;
    int col_, row_;
};

IPtr<IExcelCell> TExcelCells::GetCell(int col, int row) {
    return IPtr<IExcelCell>::Adopt(new TExcelCell(IPtr<IExcelCells>(this), col, row));
}

class TExcelWorkbook : public TInterfacedObject, public virtual IExcelWorkbook {
public:
    explicit TExcelWorkbook(std::shared_ptr<Workbook> wb) : wb_(std::move(wb)) {}
    KV_INTERFACES(TInterfacedObject, IExcelWorkbook)
    int GetSheetCount() override { return int(wb_->sheets.size()); }
    IPtr<IExcelCells> GetSheet(int index) override {
        if (!InList(index)) return nullptr;
        return IPtr<IExcelCells>::Adopt(new TExcelCells(wb_, wb_->sheets[size_t(index)]));
    }
    IPtr<IExcelCells> GetCells() override { return GetSheet(0); }
    void AutoFitColumn(int col) override {
        if (!wb_->sheets.empty() && col >= 0 && col < 16384) wb_->sheets[0]->fit.insert(col);
    }
    int GetActiveSheetIndex() override { return int(wb_->active); }
    IPtr<IExcelCells> GetActiveSheet() override { return GetSheet(int(wb_->active)); }
    bool SelectSheet(int index) override { return InList(index) && wb_->SelectSheet(size_t(index)); }
    bool DeleteSheet(int index) override { return InList(index) && wb_->DeleteSheet(size_t(index)); }
    std::string GetSheetName(int index) override { return InList(index) ? wb_->sheets[size_t(index)]->name : ""; }

private:
    bool InList(int index) const { return index >= 0 && size_t(index) < wb_->sheets.size(); }

    std::shared_ptr<Workbook> wb_;
};

class TExcelSheets : public TInterfacedObject, public virtual IExcelSheets {
public:
    explicit TExcelSheets(IPtr<IExcelWorkbook> book) : book_(std::move(book)) {}
    KV_INTERFACES(TInterfacedObject, IExcelSheets)
    int GetCount() override { return book_->GetSheetCount(); }
    IPtr<IExcelCells> GetSheet(int index) override { return book_->GetSheet(index); }
    IPtr<IExcelCells> GetSheetByName(const std::string& name) override {
        for (int i = 0; i < book_->GetSheetCount(); ++i)
            if (book_->GetSheetName(i) == name) return book_->GetSheet(i);
        return nullptr;
    }
    bool DeleteSheet(int index) override { return book_->DeleteSheet(index); }

private:
    IPtr<IExcelWorkbook> book_;
};

// "PK\3\4" starts a zip package, D0 CF 11 E0 a compound file (.xls).
enum class Format { Missing, Zip, Compound, Other };

Format Sniff(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Format::Missing;
    unsigned char b[4] = {0, 0, 0, 0};
    in.read(reinterpret_cast<char*>(b), 4);
    if (in.gcount() == 4 && b[0] == 'P' && b[1] == 'K' && b[2] == 3 && b[3] == 4) return Format::Zip;
    if (in.gcount() == 4 && b[0] == 0xD0 && b[1] == 0xCF && b[2] == 0x11 && b[3] == 0xE0) return Format::Compound;
    return Format::Other;
}

}  // namespace

TExcelService::TExcelService() : book_(std::make_shared<Workbook>(Workbook::Empty())) {}

void TExcelService::Close() { book_ = std::make_shared<Workbook>(Workbook::Empty()); }

bool TExcelService::Open(const std::string& fileName) {
    Close();
    error_.clear();
    const std::string shown = fs::path(fileName).filename().string();
    std::string fault;
    try {
        auto wb = std::make_shared<Workbook>();
        bool ok = false;
        switch (Sniff(fileName)) {
        case Format::Missing: fault = "文件不存在或无法读取"; break;
        case Format::Other: fault = "不是Excel文件"; break;
        case Format::Zip: ok = excel::ReadXlsx(fileName, *wb, fault); break;
        case Format::Compound: ok = excel::ReadXls(fileName, *wb, fault); break;
        }
        if (ok) {
            book_ = std::move(wb);
            return true;
        }
    } catch (const std::exception& e) {
        fault = e.what();
    }
    error_ = "读取文件[" + shown + "]失败：" + fault;
    LogError("[TExcelService.Open]" + error_);
    return false;
}

IPtr<IExcelWorkbook> TExcelService::GetWorkbook() { return IPtr<IExcelWorkbook>::Adopt(new TExcelWorkbook(book_)); }

void TExcelService::PrepareWorkbook() {
    Close();
    error_.clear();
}

IPtr<IExcelSheets> TExcelService::GetSheets() { return IPtr<IExcelSheets>::Adopt(new TExcelSheets(GetWorkbook())); }

bool TExcelService::SaveAs(const std::string& fileName) {
    error_.clear();
    std::string fault;
    try {
        if (excel::WriteXlsx(*book_, fileName, fault)) return true;
    } catch (const std::exception& e) {
        fault = e.what();
    }
    error_ = "写文件[" + fs::path(fileName).filename().string() + "]失败：" + fault;
    LogError("[TExcelService.SaveAs]" + error_);
    return false;
}

kv::TClass TExcelService::ClassRef() {
    static const kv::TServiceClassRec rec{"TExcelService",
                                          []() -> kv::IInterface* { return static_cast<IExcelService*>(new TExcelService); }};
    return &rec;
}

}  // namespace kvhost
