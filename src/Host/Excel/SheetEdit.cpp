// Editing a worksheet as a user does: rows inserted with the format of the
// row above (or of a row named), ranges merged. The sheet's other parts that name cells (the
// references after the cells: filters, conditional formats, validations,
// links) move with the rows.
#include <algorithm>
#include <charconv>
#include <functional>

#include "Workbook.h"
#include "XmlText.h"

namespace kvhost::excel {
namespace {

constexpr size_t npos = std::string::npos;

// The elements a worksheet may hold after its cells and before its merged
// ranges, in the order the format sets.
bool BeforeMerges(std::string_view local) {
    static const char* const kBefore[] = {"sheetCalcPr", "sheetProtection", "protectedRanges", "scenarios",
                                          "autoFilter",  "sortState",       "dataConsolidate", "customSheetViews"};
    for (const char* b : kBefore)
        if (local == b) return true;
    return false;
}

// One reference of a list: [$]letters[$]digits, either half may be missing.
struct RefPart {
    std::string_view col;
    bool colAbs = false, rowAbs = false, hasRow = false;
    uint32_t row = 0;  // 1-based
};

bool ParsePart(std::string_view p, RefPart& r) {
    size_t i = 0;
    if (i < p.size() && p[i] == '$') r.colAbs = true, ++i;
    const size_t c0 = i;
    while (i < p.size() && ((p[i] >= 'A' && p[i] <= 'Z') || (p[i] >= 'a' && p[i] <= 'z'))) ++i;
    r.col = p.substr(c0, i - c0);
    if (r.col.size() > 3) return false;
    if (i < p.size() && p[i] == '$') r.rowAbs = true, ++i;
    if (i == p.size()) return !r.col.empty() && !r.rowAbs;
    uint32_t row = 0;
    auto [end, ec] = std::from_chars(p.data() + i, p.data() + p.size(), row);
    if (ec != std::errc() || end != p.data() + p.size() || row == 0 || row > kMaxRows) return false;
    r.row = row;
    r.hasRow = true;
    return true;
}

std::string PartText(const RefPart& r) {
    std::string s;
    if (r.colAbs) s += '$';
    s.append(r.col);
    if (r.hasRow) {
        if (r.rowAbs) s += '$';
        s += std::to_string(r.row);
    }
    return s;
}

// Rows from `at` (0-based) down by n; a range reaching over `at` grows.
void ShiftRows(uint32_t& first, uint32_t& last, uint32_t at, uint32_t n) {
    if (first >= at) first = std::min(first + n, kMaxRows - 1);
    if (last >= at) last = std::min(last + n, kMaxRows - 1);
}

// Rows from `at` on removed n at a time: those below move up, a range over
// them shrinks. False for a range wholly inside the removed rows (left as
// the row `at`).
bool ShiftRowsUp(uint32_t& first, uint32_t& last, uint32_t at, uint32_t n) {
    const uint32_t end = at + n;  // one past the removed rows
    const bool inside = first >= at && last < end;
    if (inside) {
        first = last = at;
        return false;
    }
    if (last >= end) last -= n;
    else if (last >= at) last = at - 1;
    if (first >= end) first -= n;
    else if (first >= at) first = at;
    return true;
}

using TRowShift = void (*)(uint32_t& first, uint32_t& last, uint32_t at, uint32_t n);
void ShiftDown(uint32_t& first, uint32_t& last, uint32_t at, uint32_t n) { ShiftRows(first, last, at, n); }
void ShiftUp(uint32_t& first, uint32_t& last, uint32_t at, uint32_t n) { ShiftRowsUp(first, last, at, n); }

std::string ShiftOne(std::string_view item, uint32_t at, uint32_t n, TRowShift shift = ShiftDown) {
    const size_t colon = item.find(':');
    RefPart a, b;
    if (!ParsePart(item.substr(0, colon), a)) return std::string(item);
    if (colon != npos && !ParsePart(item.substr(colon + 1), b)) return std::string(item);
    if (colon == npos) b = a;
    if (!a.hasRow || !b.hasRow) return std::string(item);  // whole columns
    uint32_t first = a.row - 1, last = b.row - 1;
    shift(first, last, at, n);
    a.row = first + 1;
    b.row = last + 1;
    return colon == npos ? PartText(a) : PartText(a) + ":" + PartText(b);
}

// The fragment with the values of its "ref" and "sqref" attributes shifted.
std::string ShiftRefAttributes(const std::string& xml, uint32_t at, uint32_t n, bool up = false) {
    std::string out;
    size_t copied = 0;
    ForEachTag(xml, [&](const Tag& t, int) {
        if (t.closing) return false;
        AttrScanner sc(t.attrs);
        std::string_view name, value, whole;
        while (sc.Next(name, value, whole)) {
            if (name != "ref" && name != "sqref") continue;
            const size_t at0 = size_t(value.data() - xml.data());
            out.append(xml, copied, at0 - copied);
            out += up ? ShiftRowRefsUp(value, at, n) : ShiftRowRefs(value, at, n);
            copied = at0 + value.size();
        }
        return false;
    });
    out.append(xml, copied, npos);
    return out;
}

bool DropsFromCopy(std::string_view attr) { return attr == "hidden" || attr == "collapsed"; }

// What a row inserted below `source` takes of it: the row format and the
// styles of its cells, no values.
Row FormatOf(const Row& source) {
    Row r;
    AttrScanner sc(source.attrs);
    std::string_view name, value, whole;
    while (sc.Next(name, value, whole))
        if (!DropsFromCopy(name)) (r.attrs += ' ').append(whole);
    for (const Cell& c : source.cells)
        if (c.style != 0) r.cells.push_back(Cell{c.col, c.style, CellKind::Text, 0, 0});
    return r;
}

}  // namespace

namespace {

std::string ShiftRefList(std::string_view refs, uint32_t at, uint32_t n, TRowShift shift) {
    std::string out;
    size_t i = 0;
    while (i <= refs.size()) {
        size_t sp = refs.find(' ', i);
        if (sp == npos) sp = refs.size();
        if (sp > i) out += ShiftOne(refs.substr(i, sp - i), at, n, shift);
        if (sp < refs.size()) out += ' ';
        i = sp + 1;
    }
    return out;
}

}  // namespace

std::string ShiftRowRefs(std::string_view refs, uint32_t at, uint32_t n) {
    return ShiftRefList(refs, at, n, ShiftDown);
}

std::string ShiftRowRefsUp(std::string_view refs, uint32_t at, uint32_t n) {
    return ShiftRefList(refs, at, n, ShiftUp);
}

bool ParseRange(std::string_view text, Range& r) {
    const size_t colon = text.find(':');
    uint32_t c1, r1, c2, r2;
    if (!ParseCellRef(text.data(), colon == npos ? text.size() : colon, c1, r1)) return false;
    if (colon == npos) {
        c2 = c1, r2 = r1;
    } else if (!ParseCellRef(text.data() + colon + 1, text.size() - colon - 1, c2, r2)) {
        return false;
    }
    r = {std::min(c1, c2), std::min(r1, r2), std::max(c1, c2), std::max(r1, r2)};
    return true;
}

std::string RangeName(const Range& r) {
    return ColumnName(r.col1) + std::to_string(r.row1 + 1) + ":" + ColumnName(r.col2) + std::to_string(r.row2 + 1);
}

bool Sheet::InsertRows(uint32_t at, uint32_t n) { return InsertRows(at, n, at > 0 ? at - 1 : 0); }

bool Sheet::InsertRows(uint32_t at, uint32_t n, uint32_t source) {
    if (n == 0) return true;
    if (at >= kMaxRows || n > kMaxRows - at) return false;
    uint32_t used = 0;  // one past the last row that holds anything
    for (size_t r = rows.size(); r > 0; --r)
        if (!rows[r - 1].cells.empty() || !rows[r - 1].attrs.empty()) {
            used = uint32_t(r);
            break;
        }
    for (const Range& m : merges) used = std::max(used, m.row2 + 1);
    if (used > at && used > kMaxRows - n) return false;  // rows would be pushed off the sheet
    const Row format = source < rows.size() ? FormatOf(rows[source]) : Row{};
    if (at < rows.size()) {
        rows.insert(at, n, format);
    } else if (!format.cells.empty() || !format.attrs.empty()) {
        rows.resize(at);
        rows.insert(rows.size(), n, format);
    }
    for (Range& m : merges) ShiftRows(m.row1, m.row2, at, n);
    tail = ShiftRefAttributes(tail, at, n);
    return true;
}

void Sheet::Merge(const Range& r) {
    merges.erase(std::remove_if(merges.begin(), merges.end(), [&](const Range& m) { return m.Overlaps(r); }),
                 merges.end());
    merges.push_back(r);
}

void Sheet::TakeMerges() {
    size_t begin = npos, end = npos, place = npos;
    std::string inner;
    ForEachTag(tail, [&](const Tag& t, int depth) {
        if (t.closing && depth < 0) {  // the worksheet ends: they go before it
            if (place == npos) place = t.begin;
            return true;
        }
        if (t.closing || depth != 0) return false;
        const std::string_view local = LocalName(t.name);
        if (local == "mergeCells") {
            begin = t.begin;
            end = t.end;
            if (!t.empty) {
                const std::string close = "</" + std::string(t.name) + ">";
                const size_t c = tail.find(close, t.end);
                inner = tail.substr(t.end, c == npos ? 0 : c - t.end);
                end = c == npos ? t.end : c + close.size();
            }
            return true;
        }
        if (place == npos && !BeforeMerges(local)) place = t.begin;
        return false;
    });
    if (begin != npos) {
        ForEachTag(inner, [&](const Tag& t, int) {
            if (t.closing || LocalName(t.name) != "mergeCell") return false;
            AttrScanner sc(t.attrs);
            std::string_view name, value, whole;
            Range r;
            while (sc.Next(name, value, whole))
                if (name == "ref" && ParseRange(value, r) && r.col2 < kMaxCols) merges.push_back(r);
            return false;
        });
        tail.replace(begin, end - begin, 1, kMergesMark);
        return;
    }
    tail.insert(place == npos ? 0 : place, 1, kMergesMark);
}

std::string Sheet::TailXml() const {
    std::string merged;
    if (!merges.empty()) {
        merged = "<" + prefix + "mergeCells count=\"" + std::to_string(merges.size()) + "\">";
        for (const Range& m : merges) merged += "<" + prefix + "mergeCell ref=\"" + RangeName(m) + "\"/>";
        merged += "</" + prefix + "mergeCells>";
    }
    const size_t mark = tail.find(kMergesMark);
    if (mark == npos) return merged + (tail.empty() && head.empty() ? "</worksheet>" : tail);
    std::string out = tail;
    out.replace(mark, 1, merged);
    return out;
}

std::string WithTabSelected(const std::string& head, bool selected) {
    std::string out = head;
    ForEachTag(head, [&](const Tag& t, int) {
        if (t.closing || LocalName(t.name) != "sheetView") return false;
        std::string attrs;
        AttrScanner sc(t.attrs);
        std::string_view name, value, whole;
        while (sc.Next(name, value, whole))
            if (name != "tabSelected") (attrs += ' ').append(whole);
        if (selected) attrs += " tabSelected=\"1\"";
        out.replace(t.begin, t.end - t.begin, "<" + std::string(t.name) + attrs + (t.empty ? "/>" : ">"));
        return true;  // the first view is the one the sheet opens in
    });
    return out;
}

bool Sheet::DeleteRows(uint32_t first, uint32_t last) {
    if (last < first || first >= kMaxRows) return false;
    last = std::min(last, kMaxRows - 1);
    const uint32_t n = last - first + 1;
    if (first < rows.size()) rows.erase(first, std::min<size_t>(rows.size(), last + 1));
    std::vector<Range> kept;
    for (Range m : merges)
        if (ShiftRowsUp(m.row1, m.row2, first, n) && (m.row1 != m.row2 || m.col1 != m.col2)) kept.push_back(m);
    merges = std::move(kept);
    tail = ShiftRefAttributes(tail, first, n, true);
    return true;
}

}  // namespace kvhost::excel
