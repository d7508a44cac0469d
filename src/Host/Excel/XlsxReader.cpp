// Reads an .xlsx package: the workbook's sheet list, shared strings and
// number formats through pugixml, each worksheet streamed row by row so that
// a large sheet never sits in memory as XML.
#include <unzip.h>

#include <charconv>
#include <cstring>
#include <functional>
#include <map>
#include <pugixml.hpp>

#include "Workbook.h"
#include "XmlText.h"

namespace kvhost::excel {
namespace {

// Unpacked bytes a workbook may hold in all; a bomb is refused before it fills memory.
constexpr uint64_t kMaxUnpacked = uint64_t(1) << 30;
constexpr size_t kChunk = 1 << 20;

class Package {
public:
    explicit Package(const std::string& path) : zf_(unzOpen64(path.c_str())) {}
    ~Package() {
        if (zf_) unzClose(zf_);
    }
    bool IsOpen() const { return zf_ != nullptr; }

    std::vector<std::string> Names() {
        std::vector<std::string> names;
        if (unzGoToFirstFile(zf_) != UNZ_OK) return names;
        do {
            char name[1024];
            unz_file_info64 info;
            if (unzGetCurrentFileInfo64(zf_, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK)
                names.emplace_back(name);
        } while (unzGoToNextFile(zf_) == UNZ_OK);
        return names;
    }

    bool Has(const std::string& name) { return unzLocateFile(zf_, name.c_str(), 1) == UNZ_OK; }

    // Streams the part to sink in chunks; false with the fault.
    bool Stream(const std::string& name, const std::function<bool(const char*, size_t)>& sink, std::string& fault) {
        if (unzLocateFile(zf_, name.c_str(), 1) != UNZ_OK) {
            fault = "缺少部件" + name;
            return false;
        }
        if (unzOpenCurrentFile(zf_) != UNZ_OK) {
            fault = "文件已损坏或不完整";
            return false;
        }
        std::string chunk(kChunk, '\0');
        bool ok = true;
        for (;;) {
            int n = unzReadCurrentFile(zf_, chunk.data(), unsigned(chunk.size()));
            if (n < 0) {
                fault = "文件已损坏或不完整";
                ok = false;
                break;
            }
            if (n == 0) break;
            unpacked_ += uint64_t(n);
            if (unpacked_ > kMaxUnpacked) {
                fault = "解压后的内容超过上限";
                ok = false;
                break;
            }
            if (!sink(chunk.data(), size_t(n))) {
                ok = false;
                break;
            }
        }
        if (unzCloseCurrentFile(zf_) == UNZ_CRCERROR && ok) {
            fault = "文件已损坏或不完整";
            ok = false;
        }
        return ok;
    }

    bool Read(const std::string& name, std::string& out, std::string& fault) {
        out.clear();
        return Stream(name, [&](const char* p, size_t n) { out.append(p, n); return true; }, fault);
    }

private:
    unzFile zf_;
    uint64_t unpacked_ = 0;
};

std::string_view Local(const pugi::xml_node& n) { return LocalName(n.name()); }

pugi::xml_node Child(const pugi::xml_node& n, std::string_view local) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (Local(c) == local) return c;
    return {};
}

std::string Attr(const pugi::xml_node& n, std::string_view local) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (LocalName(a.name()) == local) return a.value();
    return {};
}

bool ParseXml(const std::string& text, pugi::xml_document& doc, const std::string& part, std::string& fault) {
    if (HasDoctype(text)) {
        fault = "部件" + part + "含有文档类型定义";
        return false;
    }
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata)) {
        fault = "部件" + part + "不是有效的XML";
        return false;
    }
    return true;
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

std::map<std::string, std::pair<std::string, std::string>> ReadRels(Package& pkg, const std::string& part,
                                                                     std::string& fault, bool& ok) {
    std::map<std::string, std::pair<std::string, std::string>> rels;  // id -> (type, part)
    ok = true;
    const std::string relsPart = RelsOf(part);
    if (!pkg.Has(relsPart)) return rels;
    std::string text;
    pugi::xml_document doc;
    if (!pkg.Read(relsPart, text, fault) || !ParseXml(text, doc, relsPart, fault)) {
        ok = false;
        return rels;
    }
    for (pugi::xml_node r = Child(doc, "Relationships").first_child(); r; r = r.next_sibling()) {
        if (Local(r) != "Relationship" || Attr(r, "TargetMode") == "External") continue;
        rels[Attr(r, "Id")] = {Attr(r, "Type"), ResolvePart(FolderOf(part), Attr(r, "Target"))};
    }
    return rels;
}

bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool ReadShared(Package& pkg, const std::string& part, Workbook& wb, std::string& fault) {
    std::string text;
    pugi::xml_document doc;
    if (!pkg.Read(part, text, fault) || !ParseXml(text, doc, part, fault)) return false;
    text.clear();
    text.shrink_to_fit();
    pugi::xml_node sst = Child(doc, "sst");
    for (pugi::xml_node si = sst.first_child(); si; si = si.next_sibling()) {
        if (Local(si) != "si") continue;
        std::string s;
        // Runs and plain texts; phonetic readings (rPh) are not the cell's text.
        std::function<void(const pugi::xml_node&)> walk = [&](const pugi::xml_node& n) {
            for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
                std::string_view name = Local(c);
                if (name == "t") s += DecodeOoxmlEscapes(c.text().get());
                else if (name == "r") walk(c);
            }
        };
        walk(si);
        if (ExcelLength(s) > kMaxCellChars) {
            fault = "共享字符串[" + std::to_string(wb.shared.size()) + "]超过32767个字符";
            return false;
        }
        wb.shared.push_back(std::move(s));
    }
    return true;
}

bool ReadStyles(Package& pkg, const std::string& part, Workbook& wb, std::string& fault) {
    std::string text;
    pugi::xml_document doc;
    if (!pkg.Read(part, text, fault) || !ParseXml(text, doc, part, fault)) return false;
    pugi::xml_node ss = Child(doc, "styleSheet");
    std::map<int, std::string> codes;
    for (pugi::xml_node f = Child(Child(ss, "numFmts"), "numFmt"); f; f = f.next_sibling())
        if (Local(f) == "numFmt") codes[std::atoi(Attr(f, "numFmtId").c_str())] = Attr(f, "formatCode");
    for (pugi::xml_node xf = Child(ss, "cellXfs").first_child(); xf; xf = xf.next_sibling()) {
        if (Local(xf) != "xf") continue;
        const int id = std::atoi(Attr(xf, "numFmtId").c_str());
        auto it = codes.find(id);
        wb.dateStyle.push_back(IsDateFormat(id, it == codes.end() ? std::string() : it->second));
    }
    return true;
}

// Takes a worksheet's XML chunk by chunk: the text before the cells, each
// complete row, the text after them.
class SheetParser {
public:
    SheetParser(Sheet& s, const Workbook& wb, std::string& fault) : s_(s), wb_(wb), fault_(fault) {}

    bool Feed(const char* p, size_t n) {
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
        if (HasDoctype(s_.head) || HasDoctype(s_.tail)) return Fail("工作表含有文档类型定义");
        return true;
    }

private:
    enum class State { Head, Rows, Tail };

    bool Fail(const std::string& text) {
        fault_ = text;
        return false;
    }

    bool Step(bool eof) {
        if (state_ == State::Head && !FindCells()) return !failed_;
        while (state_ == State::Rows) {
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
            if (gt == std::string::npos) return !eof || Fail("工作表不完整");
            std::string_view tag(buf_.data() + lt + 1, gt - lt - 1);
            const bool empty = !tag.empty() && tag.back() == '/';
            std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
            if (LocalName(name) != "row") {  // anything else among the rows is skipped with its content
                if (empty || name.empty() || name[0] == '/' || name[0] == '?' || name[0] == '!') {
                    pos_ = gt + 1;
                    continue;
                }
                std::string close = "</" + std::string(name) + ">";
                size_t end = buf_.find(close, gt);
                if (end == std::string::npos) return !eof || Fail("工作表不完整");
                pos_ = end + close.size();
                continue;
            }
            std::string_view attrs = tag.substr(name.size());
            if (empty) attrs.remove_suffix(1);
            if (empty) {
                if (!Row(attrs, {})) return false;
                pos_ = gt + 1;
            } else {
                std::string close = "</" + std::string(name) + ">";
                size_t end = buf_.find(close, gt);
                if (end == std::string::npos) return !eof || Fail("工作表不完整");
                if (!Row(attrs, std::string_view(buf_.data() + gt + 1, end - gt - 1))) return false;
                pos_ = end + close.size();
            }
            if (pos_ > kChunk) {
                buf_.erase(0, pos_);
                pos_ = 0;
            }
        }
        return true;
    }

    size_t TagEnd(size_t lt) const { return excel::TagEnd(buf_, lt); }

    bool FindCells() {
        for (size_t from = 0;;) {
            size_t at = buf_.find("sheetData", from);
            if (at == std::string::npos || at == 0) return false;
            size_t lt = buf_.rfind('<', at);
            from = at + 9;
            if (lt == std::string::npos || buf_[lt + 1] == '/') continue;
            std::string_view qname(buf_.data() + lt + 1, at + 9 - lt - 1);
            if (LocalName(qname) != "sheetData" || at + 9 >= buf_.size()) continue;
            char after = buf_[at + 9];
            if (after != '>' && after != '/' && after != ' ' && after != '\t' && after != '\r' && after != '\n')
                continue;
            size_t gt = TagEnd(lt);
            if (gt == std::string::npos) return false;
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

    bool Row(std::string_view attrs, std::string_view content) {
        uint32_t index = nextRow_;
        std::string kept;
        AttrScanner sc(attrs);
        std::string_view n, v, whole;
        while (sc.Next(n, v, whole)) {
            if (n == "r") {
                uint64_t r = 0;
                auto [e, ec] = std::from_chars(v.data(), v.data() + v.size(), r);
                if (ec != std::errc() || r == 0 || r > 1048576) return Fail("行号[" + std::string(v) + "]无效");
                index = uint32_t(r - 1);
            } else if (n != "spans") {
                kept += ' ';
                kept.append(whole);
            }
        }
        nextRow_ = index + 1;
        if (s_.rows.size() <= index) s_.rows.resize(size_t(index) + 1);
        s_.rows[index].attrs = std::move(kept);
        // Rows tend to be as wide as the one before: their cells fit without spare room.
        s_.rows[index].cells.reserve(lastWidth_);
        nextCol_ = 0;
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
        lastWidth_ = s_.rows[index].cells.size();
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
            if (local == "is") {
                std::string runs;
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
                return true;
            }
            AppendDecoded(out, body);
            return true;
        }
        return true;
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
                    return Fail("单元格引用[" + std::string(v) + "]无效");
            } else if (n == "t") {
                type = v;
            } else if (n == "s") {
                std::from_chars(v.data(), v.data() + v.size(), style);
            }
        }
        nextCol_ = col + 1;
        text_.clear();
        if (type == "inlineStr") {
            if (!ChildText(inner, "is", text_)) return Fail("工作表不是有效的XML");
        } else if (!ChildText(inner, "v", text_)) {
            return Fail("工作表不是有效的XML");
        }
        const std::string ref = ColumnName(col) + std::to_string(row + 1);
        Cell& c = s_.Put(int(col), int(row));
        c.style = style;
        if (type == "s") {
            uint64_t idx = 0;
            auto [e, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), idx);
            if (text_.empty() || ec != std::errc() || e != text_.data() + text_.size() || idx >= wb_.shared.size())
                return Fail("单元格" + ref + "的共享字符串序号[" + text_ + "]无效");
            c.kind = CellKind::Shared;
            c.off = uint32_t(idx);
            c.len = 0;
            return true;
        }
        if (ExcelLength(text_) > kMaxCellChars) return Fail("单元格" + ref + "的内容超过32767个字符");
        CellKind kind = CellKind::Text;
        if (type == "b") kind = CellKind::Bool;
        else if (type == "e") kind = CellKind::Error;
        else if (type == "d") text_ = text_.substr(0, 10);
        else if (type.empty() || type == "n") kind = text_.empty() ? CellKind::Text : CellKind::Number;
        // A column repeating the text above it shares that text.
        if (col >= above_.size()) above_.resize(size_t(col) + 1, {0, UINT32_MAX});
        auto& [off, len] = above_[col];
        if (len == text_.size() && s_.arena.compare(off, len, text_) == 0) {
            c.kind = kind;
            c.off = off;
            c.len = len;
            return true;
        }
        s_.Store(c, kind, text_);
        above_[col] = {c.off, c.len};
        return true;
    }

    Sheet& s_;
    const Workbook& wb_;
    std::string& fault_;
    std::string buf_, text_, endData_;
    size_t pos_ = 0;
    State state_ = State::Head;
    uint32_t nextRow_ = 0, nextCol_ = 0;
    size_t lastWidth_ = 0;
    std::vector<std::pair<uint32_t, uint32_t>> above_;  // by column: the last text stored
    bool failed_ = false;
};

}  // namespace

bool ReadXlsx(const std::string& path, Workbook& wb, std::string& fault) {
    Package pkg(path);
    if (!pkg.IsOpen()) {
        fault = "文件已损坏或不完整";
        return false;
    }
    bool ok = true;
    auto root = ReadRels(pkg, "", fault, ok);
    if (!ok) return false;
    std::string bookPart = "xl/workbook.xml";
    for (const auto& [id, rel] : root)
        if (EndsWith(rel.first, "/officeDocument")) bookPart = rel.second;
    std::string text;
    pugi::xml_document book;
    if (!pkg.Read(bookPart, text, fault) || !ParseXml(text, book, bookPart, fault)) return false;
    auto rels = ReadRels(pkg, bookPart, fault, ok);
    if (!ok) return false;
    pugi::xml_node wbNode = Child(book, "workbook");
    const std::string d1904 = Attr(Child(wbNode, "workbookPr"), "date1904");
    wb.date1904 = d1904 == "1" || d1904 == "true";
    wb.bookPart = bookPart;
    for (const auto& [id, rel] : rels) {
        if (EndsWith(rel.first, "/sharedStrings") && !ReadShared(pkg, rel.second, wb, fault)) return false;
        if (EndsWith(rel.first, "/styles")) {
            if (!ReadStyles(pkg, rel.second, wb, fault)) return false;
            wb.stylesPart = rel.second;
        }
    }
    // The tab the workbook opens on counts every sheet, chart sheets too.
    const int activeTab = std::atoi(Attr(Child(Child(wbNode, "bookViews"), "workbookView"), "activeTab").c_str());
    int tab = 0;
    std::vector<std::string> sheetParts;
    for (pugi::xml_node s = Child(Child(wbNode, "sheets"), "sheet"); s; s = s.next_sibling()) {
        if (Local(s) != "sheet") continue;
        const bool isActive = tab++ == activeTab;
        auto it = rels.find(Attr(s, "id"));
        if (it == rels.end() || !EndsWith(it->second.first, "/worksheet")) continue;  // chart sheets have no cells
        auto sheet = std::make_shared<Sheet>();
        sheet->name = Attr(s, "name");
        sheet->part = it->second.second;
        sheet->relId = it->first;
        SheetParser parser(*sheet, wb, fault);
        if (!pkg.Stream(sheet->part, [&](const char* p, size_t n) { return parser.Feed(p, n); }, fault) ||
            !parser.Finish()) {
            fault = "工作表[" + sheet->name + "]：" + fault;
            return false;
        }
        sheet->TakeMerges();
        if (isActive) wb.active = wb.sheets.size();
        sheetParts.push_back(sheet->part);
        wb.sheets.push_back(std::move(sheet));
    }
    if (wb.sheets.empty()) {
        fault = "工作簿中没有工作表";
        return false;
    }
    // The other parts are kept as they are for a later save.
    for (const std::string& name : pkg.Names()) {
        if (name.empty() || name.back() == '/') continue;
        bool isSheet = false;
        for (const auto& p : sheetParts) isSheet = isSheet || p == name;
        if (isSheet) continue;
        std::string bytes;
        if (!pkg.Read(name, bytes, fault)) return false;
        wb.parts.emplace_back(name, std::move(bytes));
    }
    wb.fromPackage = true;
    return true;
}

}  // namespace kvhost::excel
