#include "Workbook.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kvhost::excel {

const Cell* Sheet::Find(int col, int row) const {
    if (row < 0 || col < 0 || size_t(row) >= rows.size()) return nullptr;
    const auto& cells = rows[size_t(row)].cells;
    auto it = std::lower_bound(cells.begin(), cells.end(), uint32_t(col),
                               [](const Cell& c, uint32_t k) { return c.col < k; });
    return it != cells.end() && it->col == uint32_t(col) ? &*it : nullptr;
}

uint32_t Sheet::RowCount() const {
    size_t n = rows.size();
    while (n > releasedEnd && rows[n - 1].cells.empty()) --n;
    return uint32_t(std::max<size_t>(n, releasedEnd));
}

void Sheet::Release(uint32_t row) {
    if (row < rows.size() && !rows[row].cells.empty()) {
        std::vector<Cell>().swap(rows.Edit(row).cells);
        releasedEnd = std::max(releasedEnd, row + 1);
    }
    // Rows are given back in order: the blocks before the row's go where
    // nothing is left in them.
    for (; releasedBlocks < row / RowStore::kBlock; ++releasedBlocks) rows.Drop(releasedBlocks * RowStore::kBlock);
}

Cell& Sheet::Put(int col, int row) {
    if (size_t(row) >= rows.size()) rows.resize(size_t(row) + 1);
    auto& cells = rows.Edit(size_t(row)).cells;
    colCount = std::max(colCount, uint32_t(col) + 1);
    if (cells.empty() || cells.back().col < uint32_t(col)) {  // the usual way: left to right
        cells.push_back(Cell{uint32_t(col)});
        return cells.back();
    }
    auto it = std::lower_bound(cells.begin(), cells.end(), uint32_t(col),
                               [](const Cell& c, uint32_t k) { return c.col < k; });
    if (it != cells.end() && it->col == uint32_t(col)) return *it;
    return *cells.insert(it, Cell{uint32_t(col)});
}

void Sheet::Store(Cell& c, CellKind kind, const std::string& text) {
    c.kind = kind;
    c.off = uint32_t(arena.size());
    c.len = uint32_t(text.size());
    arena += text;
}

std::string Workbook::Text(const Sheet& s, const Cell& c) const {
    switch (c.kind) {
    case CellKind::Shared:
        return c.off < shared.size() ? shared[c.off] : std::string();
    case CellKind::Number: {
        const char* p = s.arena.data() + c.off;
        double v = 0;
        auto [end, ec] = std::from_chars(p, p + c.len, v);
        if (ec != std::errc() || end != p + c.len) return s.Raw(c);
        if (c.style < dateStyle.size() && dateStyle[c.style]) return SerialToDate(v, date1904);
        return ShortestNumber(v);
    }
    case CellKind::Bool:
        return c.len == 1 && s.arena[c.off] == '1' ? "TRUE" : "FALSE";
    default:
        return s.Raw(c);
    }
}

Workbook Workbook::Empty() {
    Workbook wb;
    wb.sheets.push_back(std::make_shared<Sheet>());
    wb.sheets.back()->name = "Sheet1";
    return wb;
}

std::string ShortestNumber(double v) {
    if (v == 0) return "0";  // also -0
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    // Exponent forms of large or tiny values are spelt out, as a cell shows them.
    if (s.find('e') != std::string::npos && std::fabs(v) < 1e21 && std::fabs(v) >= 1e-9) {
        auto [e2, ec2] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        if (ec2 == std::errc()) s.assign(buf, e2);
    }
    return s;
}

namespace {
// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = int(yy + (m <= 2));
}
}  // namespace

std::string SerialToDate(double serial, bool date1904) {
    const int64_t days = int64_t(std::floor(serial + 1e-9));
    char buf[32];
    if (!date1904 && days == 60) return "1900-02-29";  // the day Excel counts but the calendar has not
    int64_t fromEpoch;
    if (date1904) fromEpoch = days - 24107;  // 1904-01-01 is serial 0
    else fromEpoch = days - (days < 60 ? 25568 : 25569);
    int y;
    unsigned m, d;
    CivilFromDays(fromEpoch, y, m, d);
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y, m, d);
    return buf;
}

bool IsDateFormat(int id, const std::string& code) {
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return true;
    if (code.empty()) return false;
    bool quoted = false, bracket = false;
    for (size_t i = 0; i < code.size(); ++i) {
        char ch = code[i];
        if (quoted) { quoted = ch != '"'; continue; }
        if (bracket) { bracket = ch != ']'; continue; }
        if (ch == '"') quoted = true;
        else if (ch == '[') bracket = true;
        else if (ch == '\\' || ch == '_' || ch == '*') ++i;
        else if (ch == ';') break;  // the first section decides
        else if (ch == 'y' || ch == 'Y' || ch == 'd' || ch == 'D') return true;
    }
    return false;
}

std::string ColumnName(uint32_t col) {
    std::string s;
    for (uint32_t n = col + 1; n > 0; n = (n - 1) / 26) s.insert(s.begin(), char('A' + (n - 1) % 26));
    return s;
}

bool ParseCellRef(const char* p, size_t n, uint32_t& col, uint32_t& row) {
    size_t i = 0;
    uint64_t c = 0, r = 0;
    while (i < n && ((p[i] >= 'A' && p[i] <= 'Z') || (p[i] >= 'a' && p[i] <= 'z'))) {
        c = c * 26 + uint64_t((p[i] | 0x20) - 'a' + 1);
        if (c > 16384) return false;
        ++i;
    }
    if (i == 0 || i == n) return false;
    for (; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return false;
        r = r * 10 + uint64_t(p[i] - '0');
        if (r > 1048576) return false;
    }
    if (r == 0) return false;
    col = uint32_t(c - 1);
    row = uint32_t(r - 1);
    return true;
}

size_t ExcelLength(std::string_view s) {
    size_t n = 0;
    for (unsigned char ch : s) {
        if ((ch & 0xC0) != 0x80) ++n;  // a lead byte
        if ((ch & 0xF8) == 0xF0) ++n;  // beyond the BMP: a surrogate pair
    }
    return n;
}

}  // namespace kvhost::excel
