#include "XlsStream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "XmlText.h"

namespace kvhost::excel::xls {
namespace {

constexpr char kSheet = 'S', kCell = 'C', kFault = 'F', kEnd = 'E';
constexpr size_t kHead = 5;  // kind and length
// The longest cell text in UTF-8 and its place, with room to spare.
constexpr uint32_t kMaxRecord = 4 * kMaxCellChars + 64;
constexpr size_t kMaxSheetName = 1024;
constexpr const char* kCorrupt = "文件已损坏或格式不正确";

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

uint32_t GetU32(const char* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

void Put(std::string& out, char kind, std::string_view payload) {
    out += kind;
    PutU32(out, uint32_t(payload.size()));
    out.append(payload);
}

bool Refused(std::string& fault) {
    fault = kCorrupt;
    return false;
}

bool IsNumber(std::string_view text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(v);
}

}  // namespace

void PutSheet(std::string& out, std::string_view name) { Put(out, kSheet, name); }

void PutCell(std::string& out, uint32_t row, uint32_t col, CellKind kind, std::string_view text) {
    out += kCell;
    PutU32(out, uint32_t(7 + text.size()));
    PutU32(out, row);
    out += char(col & 0xFF);
    out += char((col >> 8) & 0xFF);
    out += char(kind);
    out.append(text);
}

void PutFault(std::string& out, ChildFault fault, std::string_view detail) {
    Put(out, kFault, std::string(1, char(fault)) + std::string(detail));
}

void PutEnd(std::string& out) { Put(out, kEnd, {}); }

bool StreamDecoder::Feed(const char* p, size_t n, std::string& fault) {
    if (ended_) return n == 0 || Refused(fault);  // nothing follows the end
    pending_.append(p, n);
    size_t at = 0;
    while (pending_.size() - at >= kHead) {
        const uint32_t len = GetU32(pending_.data() + at + 1);
        if (len > kMaxRecord) return Refused(fault);
        if (pending_.size() - at < kHead + len) break;
        if (!Record(pending_[at], std::string_view(pending_).substr(at + kHead, len), fault)) return false;
        at += kHead + len;
        if (ended_ && at != pending_.size()) return Refused(fault);
    }
    pending_.erase(0, at);
    return true;
}

bool StreamDecoder::Record(char kind, std::string_view payload, std::string& fault) {
    switch (kind) {
    case kSheet: {
        if (payload.size() > kMaxSheetName) return Refused(fault);
        if (!budget_.Reserve(wb_.sheets, wb_.sheets.size() + 1, fault) ||
            !budget_.Hold(sizeof(Sheet) + payload.size(), fault))
            return false;
        wb_.sheets.push_back(std::make_shared<Sheet>());
        wb_.sheets.back()->name = std::string(payload);
        any_ = false;
        return true;
    }
    case kCell:
        return Cell(payload, fault);
    case kFault: {
        if (payload.empty()) return Refused(fault);
        const std::string detail = ShownName(payload.substr(1));
        switch (ChildFault(payload[0])) {
        case ChildFault::Open: fault = "文件已损坏或不完整"; break;
        case ChildFault::NoSheets: fault = "工作簿中没有工作表"; break;
        case ChildFault::Sheet: fault = "工作表[" + detail + "]读取失败"; break;
        case ChildFault::LongCell: fault = "单元格" + detail + "的内容超过32767个字符"; break;
        default: fault = kCorrupt;
        }
        return false;
    }
    case kEnd:
        if (!payload.empty() || wb_.sheets.empty()) return Refused(fault);
        ended_ = true;
        return true;
    default:
        return Refused(fault);
    }
}

bool StreamDecoder::Cell(std::string_view payload, std::string& fault) {
    if (wb_.sheets.empty() || payload.size() < 7) return Refused(fault);
    const uint32_t row = GetU32(payload.data());
    const uint32_t col = static_cast<unsigned char>(payload[4]) | uint32_t(static_cast<unsigned char>(payload[5])) << 8;
    const auto kind = CellKind(payload[6]);
    const std::string_view text = payload.substr(7);
    // In the order the child reads them, each cell once: a stream that is
    // not is no stream of the child's.
    const bool after = !any_ || row > lastRow_ || (row == lastRow_ && col > lastCol_);
    const bool valid = kind == CellKind::Text || (kind == CellKind::Number && IsNumber(text));
    if (row >= kMaxRows || col >= kMaxCols || !after || !valid || ExcelLength(text) > kMaxCellChars)
        return Refused(fault);
    any_ = true;
    lastRow_ = row;
    lastCol_ = col;
    Sheet& s = *wb_.sheets.back();
    if (s.rows.size() <= row) {
        if (!budget_.Reserve(s.rows, size_t(row) + 1, fault)) return false;
        s.rows.resize(size_t(row) + 1);
    }
    std::vector<excel::Cell>& cells = s.rows.Edit(row).cells;
    if (!budget_.Reserve(cells, cells.size() + 1, fault) ||
        !budget_.Reserve(s.arena, s.arena.size() + text.size(), fault) || !budget_.AddCells(1, fault))
        return false;
    cells.push_back(excel::Cell{col});
    s.colCount = std::max(s.colCount, col + 1);
    s.Store(cells.back(), kind, std::string(text));
    return true;
}

}  // namespace kvhost::excel::xls
