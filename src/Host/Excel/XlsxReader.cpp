// Reads an .xlsx package within a budget (ReadBudget.h): the parts found
// through an index of the package's entries, the workbook's sheet list,
// relationships, styles and shared strings read through the tag scanner,
// each worksheet streamed row by row so that a large sheet never sits in
// memory as XML. Whatever the file declares, memory grows only with what
// it holds: a row is made when it has cells or a format, a cell when it is
// there.
#include <unzip.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

#include "ReadBudget.h"
#include "Workbook.h"
#include "XmlText.h"

namespace kvhost::excel {
namespace {

constexpr size_t kChunk = 1 << 20;
// No tag of a worksheet is near this long; a longer one is no worksheet.
constexpr size_t kMaxTag = 1 << 20;
// Excel keeps some 250 number formats a workbook.
constexpr size_t kMaxFormats = 65536;
// What an entry of the package's index and one of a map hold beside their
// texts.
constexpr uint64_t kIndexEntry = 96, kMapEntry = 128;

using Rels = std::map<std::string, std::pair<std::string, std::string>>;  // id -> (type, part)

// A text held whole while it is worked on, charged to the budget while it lives.
class HeldText {
public:
    explicit HeldText(ReadBudget& budget) : budget_(budget) {}
    ~HeldText() { budget_.Release(text.capacity()); }
    HeldText(const HeldText&) = delete;
    HeldText& operator=(const HeldText&) = delete;
    std::string text;

private:
    ReadBudget& budget_;
};

// The package's entries, indexed by name when it is opened.
class Package {
public:
    Package(const std::string& path, ReadBudget& budget) : zf_(unzOpen64(path.c_str())), budget_(budget) {}
    ~Package() {
        if (zf_) unzClose(zf_);
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool Open(std::string& fault) {
        if (!zf_) return Corrupt(fault);
        const uint64_t most = budget_.Limits().Entries;
        unz_global_info64 global{};
        if (unzGetGlobalInfo64(zf_, &global) != UNZ_OK) return Corrupt(fault);
        if (global.number_entry > most) return TooMany(fault);
        // A name is at most 65,535 bytes: this buffer always holds it whole.
        std::vector<char> name(65536);
        for (int rc = unzGoToFirstFile(zf_); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(zf_)) {
            if (rc != UNZ_OK) return Corrupt(fault);
            // The central directory may understate its count.
            if (names_.size() >= most) return TooMany(fault);
            unz_file_info64 info{};
            unz64_file_pos pos{};
            if (unzGetCurrentFileInfo64(zf_, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK ||
                unzGetFilePos64(zf_, &pos) != UNZ_OK)
                return Corrupt(fault);
            std::string entry(name.data(), std::min<size_t>(info.size_filename, name.size() - 1));
            if (!budget_.Hold(2 * entry.size() + kIndexEntry, fault)) return false;
            index_.emplace(entry, pos);  // the first of a name counts, as a lookup by name finds it
            names_.push_back(std::move(entry));
        }
        return budget_.Hold(kChunk, fault);  // the chunk of every stream
    }

    const std::vector<std::string>& Names() const { return names_; }
    bool Has(const std::string& name) const { return index_.count(name) != 0; }

    // Streams the part to sink a chunk at a time; false with the fault.
    bool Stream(const std::string& name, const std::function<bool(const char*, size_t)>& sink, std::string& fault) {
        const auto it = index_.find(name);
        if (it == index_.end()) {
            fault = "缺少部件" + ShownName(name);
            return false;
        }
        unz64_file_pos pos = it->second;
        if (unzGoToFilePos64(zf_, &pos) != UNZ_OK || unzOpenCurrentFile(zf_) != UNZ_OK) return Corrupt(fault);
        chunk_.resize(kChunk);
        bool ok = true;
        for (;;) {
            const int n = unzReadCurrentFile(zf_, chunk_.data(), unsigned(chunk_.size()));
            if (n < 0) {
                ok = Corrupt(fault);
                break;
            }
            if (n == 0) break;
            if (!budget_.Unpack(uint64_t(n), fault) || !sink(chunk_.data(), size_t(n))) {
                ok = false;
                break;
            }
        }
        if (unzCloseCurrentFile(zf_) == UNZ_CRCERROR && ok) ok = Corrupt(fault);
        return ok;
    }

    // The part whole, charged as it grows.
    bool Read(const std::string& name, std::string& out, std::string& fault) {
        out.clear();
        return Stream(name, [&](const char* p, size_t n) {
            if (!budget_.Reserve(out, out.size() + n, fault)) return false;
            out.append(p, n);
            return true;
        }, fault);
    }

private:
    static bool Corrupt(std::string& fault) {
        fault = "文件已损坏或不完整";
        return false;
    }
    bool TooMany(std::string& fault) const {
        fault = "压缩包中的部件超过" + std::to_string(budget_.Limits().Entries) + "个，不能读取";
        return false;
    }

    unzFile zf_;
    ReadBudget& budget_;
    std::vector<std::string> names_;  // in the package's order
    std::unordered_map<std::string, unz64_file_pos> index_;
    std::string chunk_;
};

// The part's text whole, refused when it declares a document type.
bool ReadPart(Package& pkg, const std::string& part, HeldText& held, std::string& fault) {
    if (!pkg.Read(part, held.text, fault)) return false;
    if (HasDoctype(held.text)) {
        fault = "部件" + ShownName(part) + "含有文档类型定义";
        return false;
    }
    return true;
}

bool Malformed(const std::string& part, std::string& fault) {
    fault = "部件" + ShownName(part) + "不是有效的XML";
    return false;
}

// "xl/" + target, or the absolute target without its slash; ".." steps resolved.
std::string ResolvePart(const std::string& base, const std::string& target) {
    std::string path = !target.empty() && target[0] == '/' ? target.substr(1) : base + target;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (seg == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::string r;
    for (const auto& p : parts) r += (r.empty() ? "" : "/") + p;
    return r;
}

std::string FolderOf(const std::string& part) {
    size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

std::string RelsOf(const std::string& part) {
    return FolderOf(part) + "_rels/" + part.substr(FolderOf(part).size()) + ".rels";
}

// The part's internal relationships; charged until the read ends.
bool ReadRels(Package& pkg, const std::string& part, Rels& rels, ReadBudget& budget, std::string& fault) {
    const std::string relsPart = RelsOf(part);
    if (!pkg.Has(relsPart)) return true;
    HeldText held(budget);
    if (!ReadPart(pkg, relsPart, held, fault)) return false;
    TagReader reader(held.text);
    for (Tag t; reader.Next(t);) {
        if (t.closing || LocalName(t.name) != "Relationship" || AttrValue(t, "TargetMode") == "External") continue;
        if (rels.size() >= budget.Limits().Entries) {
            fault = "部件" + ShownName(relsPart) + "的关系超过" + std::to_string(budget.Limits().Entries) + "个，不能读取";
            return false;
        }
        std::string id = AttrValue(t, "Id"), type = AttrValue(t, "Type");
        std::string target = ResolvePart(FolderOf(part), AttrValue(t, "Target"));
        if (!budget.Hold(id.size() + type.size() + target.size() + kMapEntry, fault)) return false;
        rels[std::move(id)] = {std::move(type), std::move(target)};
    }
    return !reader.Cut() || Malformed(relsPart, fault);
}

bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The text of a rich or plain string ("si" or "is"): its runs and plain
// texts; phonetic readings (rPh) are not the cell's text.
void StringItemText(std::string_view body, std::string& out) {
    for (size_t k = 0; (k = body.find('<', k)) != std::string_view::npos;) {
        size_t g = body.find('>', k);
        if (g == std::string_view::npos) break;
        std::string_view t = body.substr(k + 1, g - k - 1);
        std::string_view tn = t.substr(0, t.find_first_of(" \t\r\n/"));
        if (LocalName(tn) == "rPh") {  // a phonetic reading is skipped whole
            size_t e = body.find("</" + std::string(tn) + ">", g);
            k = e == std::string_view::npos ? body.size() : e + 1;
            continue;
        }
        if (!tn.empty() && tn[0] != '/' && LocalName(tn) == "t" && t.back() != '/') {
            size_t e = body.find("</" + std::string(tn) + ">", g);
            if (e == std::string_view::npos) break;
            AppendDecoded(out, body.substr(g + 1, e - g - 1));
            k = e + 1;
            continue;
        }
        k = g + 1;
    }
}

bool ReadShared(Package& pkg, const std::string& part, Workbook& wb, ReadBudget& budget, std::string& fault) {
    HeldText held(budget);
    if (!ReadPart(pkg, part, held, fault)) return false;
    const std::string_view xml = held.text;
    TagReader reader(xml);
    for (Tag t; reader.Next(t);) {
        if (t.closing || LocalName(t.name) != "si") continue;
        std::string s;
        if (!t.empty) {
            const std::string close = "</" + std::string(t.name) + ">";
            const size_t end = xml.find(close, t.end);
            if (end == std::string_view::npos) return Malformed(part, fault);
            StringItemText(xml.substr(t.end, end - t.end), s);
            reader.Seek(end + close.size());
        }
        if (ExcelLength(s) > kMaxCellChars) {
            fault = "共享字符串[" + std::to_string(wb.shared.size()) + "]超过32767个字符";
            return false;
        }
        s.shrink_to_fit();
        // A short text lives inside its string object.
        if (!budget.Reserve(wb.shared, wb.shared.size() + 1, fault) ||
            (s.capacity() > 15 && !budget.Hold(s.capacity(), fault)))
            return false;
        wb.shared.push_back(std::move(s));
    }
    return !reader.Cut() || Malformed(part, fault);
}

bool ReadStyles(Package& pkg, const std::string& part, Workbook& wb, ReadBudget& budget, std::string& fault) {
    HeldText held(budget);
    if (!ReadPart(pkg, part, held, fault)) return false;
    std::map<int, std::string> codes;
    uint64_t codeBytes = 0;
    std::string_view section;  // the list the tags are in: "numFmts" or "cellXfs"
    TagReader reader(held.text);
    for (Tag t; reader.Next(t);) {
        const std::string_view local = LocalName(t.name);
        if (local == "numFmts" || local == "cellXfs") {
            section = t.closing || t.empty ? std::string_view() : local;
        } else if (t.closing) {
            continue;
        } else if (section == "numFmts" && local == "numFmt") {
            std::string code = AttrValue(t, "formatCode");
            if (codes.size() >= kMaxFormats) {
                fault = "数字格式超过" + std::to_string(kMaxFormats) + "个，不能读取";
                return false;
            }
            if (!budget.Hold(code.size() + kMapEntry, fault)) return false;
            codeBytes += code.size() + kMapEntry;
            codes[std::atoi(AttrValue(t, "numFmtId").c_str())] = std::move(code);
        } else if (section == "cellXfs" && local == "xf") {
            const int id = std::atoi(AttrValue(t, "numFmtId").c_str());
            auto it = codes.find(id);
            if (!budget.Reserve(wb.dateStyle, wb.dateStyle.size() + 1, fault)) return false;
            wb.dateStyle.push_back(IsDateFormat(id, it == codes.end() ? std::string() : it->second));
        }
    }
    budget.Release(codeBytes);
    return !reader.Cut() || Malformed(part, fault);
}

// An attribute of a row kept to be written again: a plain name and a value
// that holds no markup.
bool KeptAttribute(std::string_view name, std::string_view value) {
    if (name.empty() || value.find('<') != std::string_view::npos) return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != ':' && c != '-' && c != '.') return false;
    return !std::isdigit(static_cast<unsigned char>(name[0]));
}

// A row's cells in column order, the last of a column the one that stands.
void SortCells(std::vector<Cell>& cells) {
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.col < b.col; });
    size_t out = 0;
    for (size_t i = 0; i < cells.size(); ++i)
        if (i + 1 == cells.size() || cells[i + 1].col != cells[i].col) cells[out++] = cells[i];
    cells.resize(out);
}

// Takes a worksheet's XML chunk by chunk: the text before the cells, each
// complete row, the text after them.
class SheetParser {
public:
    SheetParser(Sheet& s, const Workbook& wb, ReadBudget& budget, std::string& fault)
        : s_(s), wb_(wb), budget_(budget), fault_(fault) {}

    bool Feed(const char* p, size_t n) {
        if (!budget_.Reserve(buf_, buf_.size() + n, fault_)) return false;
        buf_.append(p, n);
        return Step(false);
    }
    bool Finish() {
        if (!Step(true)) return false;
        if (state_ == State::Head) {  // no cells at all: they go before the closing tag
            size_t close = buf_.rfind("</");
            if (close == std::string::npos) return Fail("工作表不是有效的XML");
            s_.head = buf_.substr(0, close);
            s_.tail = buf_.substr(close);
        } else if (state_ == State::Rows) {
            return Fail("工作表不完整");
        } else {
            s_.tail = buf_.substr(pos_);
        }
        budget_.Release(buf_.capacity());
        std::string().swap(buf_);
        if (!budget_.Hold(s_.head.capacity() + s_.tail.capacity(), fault_)) return false;
        if (HasDoctype(s_.head) || HasDoctype(s_.tail)) return Fail("工作表含有文档类型定义");
        return true;
    }

private:
    enum class State { Head, Rows, Tail };

    bool Fail(const std::string& text) {
        fault_ = text;
        return false;
    }

    // Where the closing tag of the element at lt may begin: past what an
    // earlier look through the same unfinished element has searched.
    size_t SearchFrom(size_t lt, size_t gt) const { return lt == pendingAt_ ? std::max(gt, pendingFrom_) : gt; }
    bool Pending(size_t lt, const std::string& close, bool eof) {
        pendingAt_ = lt;
        pendingFrom_ = buf_.size() > close.size() ? buf_.size() - close.size() : 0;
        return !eof || Fail("工作表不完整");
    }

    bool Step(bool eof) {
        if (state_ == State::Head && !FindCells()) return !failed_;
        while (state_ == State::Rows) {
            if (pos_ > kChunk) {  // what is read goes, a chunk at a time
                buf_.erase(0, pos_);
                pos_ = 0;
                pendingAt_ = std::string::npos;
            }
            size_t lt = buf_.find('<', pos_);
            if (lt == std::string::npos) return true;
            if (buf_.compare(lt, endData_.size(), endData_) == 0) {
                size_t gt = buf_.find('>', lt);
                if (gt == std::string::npos) return true;
                pos_ = gt + 1;
                state_ = State::Tail;
                break;
            }
            size_t gt = TagEnd(lt);
            if (gt == std::string::npos) {
                if (buf_.size() - lt > kMaxTag) return Fail("工作表中有过长的标记");
                return !eof || Fail("工作表不完整");
            }
            std::string_view tag(buf_.data() + lt + 1, gt - lt - 1);
            const bool empty = !tag.empty() && tag.back() == '/';
            std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
            if (LocalName(name) != "row") {  // anything else among the rows is skipped with its content
                if (empty || name.empty() || name[0] == '/' || name[0] == '?' || name[0] == '!') {
                    pos_ = gt + 1;
                    continue;
                }
                std::string close = "</" + std::string(name) + ">";
                size_t end = buf_.find(close, SearchFrom(lt, gt));
                if (end == std::string::npos) return Pending(lt, close, eof);
                pos_ = end + close.size();
                continue;
            }
            std::string_view attrs = tag.substr(name.size());
            if (empty) attrs.remove_suffix(1);
            if (empty) {
                if (!ReadRow(attrs, {})) return false;
                pos_ = gt + 1;
            } else {
                std::string close = "</" + std::string(name) + ">";
                size_t end = buf_.find(close, SearchFrom(lt, gt));
                if (end == std::string::npos) return Pending(lt, close, eof);
                if (!ReadRow(attrs, std::string_view(buf_.data() + gt + 1, end - gt - 1))) return false;
                pos_ = end + close.size();
            }
        }
        return true;
    }

    size_t TagEnd(size_t lt) const { return excel::TagEnd(buf_, lt); }

    // The start of the cells; the search goes on where the last chunk's ended.
    bool FindCells() {
        for (size_t from = headFrom_;;) {
            const size_t at = buf_.find("sheetData", from);
            if (at == std::string::npos) {
                headFrom_ = buf_.size() > 8 ? buf_.size() - 8 : 0;
                return false;
            }
            if (at + 9 >= buf_.size()) {  // what follows the name is still to come
                headFrom_ = at;
                return false;
            }
            from = at + 9;
            const size_t lt = at == 0 ? std::string::npos : buf_.rfind('<', at);
            if (lt == std::string::npos || buf_[lt + 1] == '/') continue;
            std::string_view qname(buf_.data() + lt + 1, at + 9 - lt - 1);
            if (LocalName(qname) != "sheetData") continue;
            const char after = buf_[at + 9];
            if (after != '>' && after != '/' && after != ' ' && after != '\t' && after != '\r' && after != '\n')
                continue;
            const size_t gt = TagEnd(lt);
            if (gt == std::string::npos) {
                headFrom_ = at;
                return false;
            }
            s_.head = buf_.substr(0, lt);
            if (HasDoctype(s_.head)) {
                failed_ = true;
                return Fail("工作表含有文档类型定义");
            }
            const std::string prefix(qname.substr(0, qname.size() - 9));
            s_.prefix = prefix;
            endData_ = "</" + prefix + "sheetData";
            pos_ = gt + 1;
            state_ = buf_[gt - 1] == '/' ? State::Tail : State::Rows;
            return true;
        }
    }

    // The row's slot, made when it is first needed.
    Row* RowAt(uint32_t index) {
        if (s_.rows.size() <= index) {
            if (!budget_.Reserve(s_.rows, size_t(index) + 1, fault_)) return nullptr;
            s_.rows.resize(size_t(index) + 1);
        }
        return &s_.rows.Edit(index);
    }

    bool ReadRow(std::string_view attrs, std::string_view content) {
        uint32_t index = nextRow_;
        std::string kept;
        AttrScanner sc(attrs);
        std::string_view n, v, whole;
        while (sc.Next(n, v, whole)) {
            if (n == "r") {
                uint64_t r = 0;
                auto [e, ec] = std::from_chars(v.data(), v.data() + v.size(), r);
                if (ec != std::errc() || r == 0 || r > 1048576) return Fail("行号[" + ShownName(v) + "]无效");
                index = uint32_t(r - 1);
            } else if (n != "spans" && KeptAttribute(n, v)) {
                kept += ' ';
                kept.append(whole);
            }
        }
        nextRow_ = index + 1;
        nextCol_ = 0;
        row_ = nullptr;
        if (!kept.empty() || index < s_.rows.size()) {
            if (!(row_ = RowAt(index))) return false;
            if (kept.capacity() > 15 && !budget_.Hold(kept.capacity(), fault_)) return false;
            row_->attrs = std::move(kept);
        }
        rowIndex_ = index;
        unsorted_ = false;
        const size_t before = row_ ? row_->cells.size() : 0;
        for (size_t i = 0; (i = content.find('<', i)) != std::string_view::npos;) {
            size_t gt = content.find('>', i);
            if (gt == std::string_view::npos) return Fail("工作表不是有效的XML");
            std::string_view tag = content.substr(i + 1, gt - i - 1);
            std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
            if (LocalName(name) != "c" || name.empty() || name[0] == '/') {
                i = gt + 1;
                continue;
            }
            const bool empty = tag.back() == '/';
            std::string_view inner;
            size_t next = gt + 1;
            if (!empty) {
                std::string close = "</" + std::string(name) + ">";
                size_t end = content.find(close, gt);
                if (end == std::string_view::npos) return Fail("工作表不是有效的XML");
                inner = content.substr(gt + 1, end - gt - 1);
                next = end + close.size();
            }
            std::string_view cattrs = tag.substr(name.size());
            if (empty) cattrs.remove_suffix(1);
            if (!CellOf(index, cattrs, inner)) return false;
            i = next;
        }
        if (!row_) return true;
        std::vector<Cell>& cells = row_->cells;
        if (unsorted_) {
            if (!budget_.Hold(cells.size() * sizeof(Cell), fault_)) return false;  // the sort's buffer
            SortCells(cells);
            budget_.Release(cells.size() * sizeof(Cell));
        }
        if (cells.size() > before && !budget_.AddCells(cells.size() - before, fault_)) return false;
        lastWidth_ = cells.size();
        return true;
    }

    // The text of the first child element named local ("t" texts of "is" joined).
    static bool ChildText(std::string_view inner, std::string_view local, std::string& out) {
        for (size_t i = 0; (i = inner.find('<', i)) != std::string_view::npos;) {
            size_t gt = inner.find('>', i);
            if (gt == std::string_view::npos) return false;
            std::string_view tag = inner.substr(i + 1, gt - i - 1);
            std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
            if (name.empty() || name[0] == '/' || LocalName(name) != local) {
                i = gt + 1;
                continue;
            }
            if (tag.back() == '/') return true;
            std::string close = "</" + std::string(name) + ">";
            size_t end = inner.find(close, gt);
            if (end == std::string_view::npos) return false;
            std::string_view body = inner.substr(gt + 1, end - gt - 1);
            if (local == "is") StringItemText(body, out);
            else AppendDecoded(out, body);
            return true;
        }
        return true;
    }

    // A new cell of the row; the row's cells are put in order when it ends.
    Cell* NewCell(uint32_t col) {
        if (!row_ && !(row_ = RowAt(rowIndex_))) return nullptr;
        std::vector<Cell>& cells = row_->cells;
        if (cells.empty() && lastWidth_ > 0 && !budget_.Reserve(cells, lastWidth_, fault_)) return nullptr;
        if (cells.size() == cells.capacity() && !budget_.Reserve(cells, cells.size() + 1, fault_)) return nullptr;
        unsorted_ = unsorted_ || (!cells.empty() && cells.back().col >= col);
        cells.push_back(Cell{col});
        s_.colCount = std::max(s_.colCount, col + 1);
        return &cells.back();
    }

    bool CellOf(uint32_t row, std::string_view attrs, std::string_view inner) {
        uint32_t col = nextCol_, r = row;
        std::string_view type;
        uint32_t style = 0;
        AttrScanner sc(attrs);
        std::string_view n, v, whole;
        while (sc.Next(n, v, whole)) {
            if (n == "r") {
                if (!ParseCellRef(v.data(), v.size(), col, r) || r != row)
                    return Fail("单元格引用[" + ShownName(v) + "]无效");
            } else if (n == "t") {
                type = v;
            } else if (n == "s") {
                std::from_chars(v.data(), v.data() + v.size(), style);
            }
        }
        if (col >= kMaxCols) return Fail("单元格的列超过" + std::to_string(kMaxCols) + "列");
        nextCol_ = col + 1;
        text_.clear();
        if (type == "inlineStr") {
            if (!ChildText(inner, "is", text_)) return Fail("工作表不是有效的XML");
        } else if (!ChildText(inner, "v", text_)) {
            return Fail("工作表不是有效的XML");
        }
        Cell* c = NewCell(col);
        if (!c) return false;
        c->style = style;
        if (type == "s") {
            uint64_t idx = 0;
            auto [e, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), idx);
            if (text_.empty() || ec != std::errc() || e != text_.data() + text_.size() || idx >= wb_.shared.size())
                return Fail("单元格" + ColumnName(col) + std::to_string(row + 1) + "的共享字符串序号[" +
                            ShownName(text_) + "]无效");
            c->kind = CellKind::Shared;
            c->off = uint32_t(idx);
            c->len = 0;
            return true;
        }
        if (ExcelLength(text_) > kMaxCellChars)
            return Fail("单元格" + ColumnName(col) + std::to_string(row + 1) + "的内容超过32767个字符");
        CellKind kind = CellKind::Text;
        if (type == "b") kind = CellKind::Bool;
        else if (type == "e") kind = CellKind::Error;
        else if (type == "d") text_ = text_.substr(0, 10);
        else if (type.empty() || type == "n") kind = text_.empty() ? CellKind::Text : CellKind::Number;
        // A column repeating the text above it shares that text.
        if (col >= above_.size()) above_.resize(size_t(col) + 1, {0, UINT32_MAX});
        auto& [off, len] = above_[col];
        if (len == text_.size() && s_.arena.compare(off, len, text_) == 0) {
            c->kind = kind;
            c->off = off;
            c->len = len;
            return true;
        }
        if (!budget_.Reserve(s_.arena, s_.arena.size() + text_.size(), fault_)) return false;
        s_.Store(*c, kind, text_);
        above_[col] = {c->off, c->len};
        return true;
    }

    Sheet& s_;
    const Workbook& wb_;
    ReadBudget& budget_;
    std::string& fault_;
    std::string buf_, text_, endData_;
    size_t pos_ = 0, headFrom_ = 0;
    size_t pendingAt_ = std::string::npos, pendingFrom_ = 0;
    State state_ = State::Head;
    uint32_t nextRow_ = 0, nextCol_ = 0, rowIndex_ = 0;
    Row* row_ = nullptr;
    bool unsorted_ = false;
    size_t lastWidth_ = 0;
    std::vector<std::pair<uint32_t, uint32_t>> above_;  // by column: the last text stored
    bool failed_ = false;
};

struct BookPart {
    bool date1904 = false;
    int activeTab = 0;
    struct Entry {
        std::string name, relId;
    };
    std::vector<Entry> sheets;
};

bool ReadBook(Package& pkg, const std::string& part, BookPart& book, ReadBudget& budget, std::string& fault) {
    HeldText held(budget);
    if (!ReadPart(pkg, part, held, fault)) return false;
    bool view = false;
    TagReader reader(held.text);
    for (Tag t; reader.Next(t);) {
        if (t.closing) continue;
        const std::string_view local = LocalName(t.name);
        if (local == "workbookPr") {
            const std::string d1904 = AttrValue(t, "date1904");
            book.date1904 = d1904 == "1" || d1904 == "true";
        } else if (local == "workbookView" && !view) {
            view = true;
            book.activeTab = std::atoi(AttrValue(t, "activeTab").c_str());
        } else if (local == "sheet") {
            BookPart::Entry e{AttrValue(t, "name"), AttrValue(t, "id")};
            if (!budget.Reserve(book.sheets, book.sheets.size() + 1, fault) ||
                !budget.Hold(e.name.size() + e.relId.size(), fault))
                return false;
            book.sheets.push_back(std::move(e));
        }
    }
    return !reader.Cut() || Malformed(part, fault);
}

bool ReadSheets(Package& pkg, const BookPart& book, const Rels& rels, Workbook& wb, ReadBudget& budget,
                std::string& fault) {
    // The tab the workbook opens on counts every sheet, chart sheets too.
    int tab = 0;
    std::set<std::string> parts;
    for (const BookPart::Entry& entry : book.sheets) {
        const bool isActive = tab++ == book.activeTab;
        auto it = rels.find(entry.relId);
        if (it == rels.end() || !EndsWith(it->second.first, "/worksheet")) continue;  // chart sheets have no cells
        const std::string& part = it->second.second;
        if (!SafePartName(part) || !parts.insert(part).second) {
            fault = "工作表[" + ShownName(entry.name) + "]的部件" + ShownName(part) + "无效或重复";
            return false;
        }
        if (!budget.Reserve(wb.sheets, wb.sheets.size() + 1, fault) ||
            !budget.Hold(sizeof(Sheet) + entry.name.size() + part.size() + entry.relId.size(), fault))
            return false;
        auto sheet = std::make_shared<Sheet>();
        sheet->name = entry.name;
        sheet->part = part;
        sheet->relId = it->first;
        SheetParser parser(*sheet, wb, budget, fault);
        if (!pkg.Stream(sheet->part, [&](const char* p, size_t n) { return parser.Feed(p, n); }, fault) ||
            !parser.Finish()) {
            fault = "工作表[" + ShownName(sheet->name) + "]：" + fault;
            return false;
        }
        sheet->TakeMerges();
        if (!budget.Hold(sheet->merges.capacity() * sizeof(Range), fault)) return false;
        if (isActive) wb.active = wb.sheets.size();
        wb.sheets.push_back(std::move(sheet));
    }
    if (wb.sheets.empty()) {
        fault = "工作簿中没有工作表";
        return false;
    }
    return true;
}

// The other parts are kept as they are for a later save; a name no package
// may carry is left out.
bool KeepOtherParts(Package& pkg, Workbook& wb, ReadBudget& budget, std::string& fault) {
    std::set<std::string_view> done;  // the sheets and the parts kept
    for (const auto& s : wb.sheets) done.insert(s->part);
    for (const std::string& name : pkg.Names()) {
        if (!SafePartName(name) || !done.insert(name).second) continue;
        std::string bytes;
        if (!pkg.Read(name, bytes, fault)) return false;
        if (!budget.Reserve(wb.parts, wb.parts.size() + 1, fault) || !budget.Hold(name.size(), fault)) return false;
        wb.parts.emplace_back(name, std::move(bytes));
    }
    return true;
}

}  // namespace

bool ReadXlsx(const std::string& path, Workbook& wb, std::string& fault, ReadBudget& budget) {
    Package pkg(path, budget);
    if (!pkg.Open(fault)) return false;
    Rels root;
    if (!ReadRels(pkg, "", root, budget, fault)) return false;
    std::string bookPart = "xl/workbook.xml";
    for (const auto& [id, rel] : root)
        if (EndsWith(rel.first, "/officeDocument")) bookPart = rel.second;
    BookPart book;
    Rels rels;
    if (!ReadBook(pkg, bookPart, book, budget, fault) || !ReadRels(pkg, bookPart, rels, budget, fault)) return false;
    wb.date1904 = book.date1904;
    wb.bookPart = bookPart;
    for (const auto& [id, rel] : rels) {
        if (EndsWith(rel.first, "/sharedStrings") && !ReadShared(pkg, rel.second, wb, budget, fault)) return false;
        if (EndsWith(rel.first, "/styles")) {
            if (!ReadStyles(pkg, rel.second, wb, budget, fault)) return false;
            wb.stylesPart = rel.second;
        }
    }
    if (!ReadSheets(pkg, book, rels, wb, budget, fault) || !KeepOtherParts(pkg, wb, budget, fault)) return false;
    wb.fromPackage = true;
    return true;
}

bool ReadXlsx(const std::string& path, Workbook& wb, std::string& fault) {
    ReadBudget budget;
    return ReadXlsx(path, wb, fault, budget);
}

}  // namespace kvhost::excel
