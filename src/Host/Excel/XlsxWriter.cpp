// Writes the workbook as an .xlsx package: an opened package keeps its other
// parts byte for byte and each sheet its XML around the cells (column widths,
// merged cells, page set-up); a workbook made here gets a minimal package.
// The file goes to a temporary name beside the target and is renamed over it.
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <future>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

#include "Workbook.h"
#include "XmlText.h"

namespace kvhost::excel {
namespace {

namespace fs = std::filesystem;

// The fastest deflate, as the archives: a sheet of 100,000 styled rows is
// some 160 MB of XML, which the default level takes four times as long to
// pack for a file about a third smaller. Every reader inflates any level.
constexpr int kPartLevel = Z_BEST_SPEED;

class ZipOut {
public:
    explicit ZipOut(const std::string& path) : zf_(zipOpen64(path.c_str(), APPEND_STATUS_CREATE)) {}
    ~ZipOut() {
        if (zf_) zipClose(zf_, nullptr);
    }
    bool ok() const { return zf_ != nullptr && ok_; }

    bool Begin(const std::string& name, bool raw = false) {
        zip_fileinfo info{};
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        info.tmz_date.tm_sec = unsigned(tm.tm_sec);
        info.tmz_date.tm_min = unsigned(tm.tm_min);
        info.tmz_date.tm_hour = unsigned(tm.tm_hour);
        info.tmz_date.tm_mday = unsigned(tm.tm_mday);
        info.tmz_date.tm_mon = unsigned(tm.tm_mon);
        info.tmz_date.tm_year = unsigned(tm.tm_year + 1900);
        ok_ = ok_ && zipOpenNewFileInZip2_64(zf_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                             kPartLevel, raw ? 1 : 0, 1) == ZIP_OK;
        return ok_;
    }
    bool Write(const std::string& bytes) {
        if (!bytes.empty())
            ok_ = ok_ && zipWriteInFileInZip(zf_, bytes.data(), unsigned(bytes.size())) == ZIP_OK;
        return ok_;
    }
    bool End() {
        ok_ = ok_ && zipCloseFileInZip(zf_) == ZIP_OK;
        return ok_;
    }
    bool Part(const std::string& name, const std::string& bytes) { return Begin(name) && Write(bytes) && End(); }
    // A part whose deflated bytes are given (WriteRaw) with its size and
    // checksum at the end.
    bool BeginRaw(const std::string& name) { return Begin(name, true); }
    bool WriteRaw(const std::string& bytes) { return Write(bytes); }
    bool EndRaw(uint64_t size, uLong crc) {
        ok_ = ok_ && zipCloseFileInZipRaw64(zf_, size, crc) == ZIP_OK;
        return ok_;
    }
    bool Close() {
        bool closed = zipClose(zf_, nullptr) == ZIP_OK;
        zf_ = nullptr;
        return ok_ && closed;
    }

private:
    zipFile zf_;
    bool ok_ = true;
};

// A chunk of a part deflated on its own, its checksum beside it.
struct Packed {
    std::string bytes;
    uLong crc = 0;
    size_t size = 0;
    bool ok = false;
};

// The chunk deflated as the part's next piece: primed with the bytes
// before it, so that it packs as well as in one stream, and ended on a byte
// boundary (or, the last, as the stream's end).
Packed PackChunk(const std::string& xml, const std::string& before, bool last) {
    Packed p;
    p.size = xml.size();
    p.crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(xml.data()), uInt(xml.size()));
    z_stream z{};
    if (deflateInit2(&z, kPartLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return p;
    if (!before.empty()) deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(before.data()), uInt(before.size()));
    // XML packs to a fifth or less; the room grows when it does not.
    p.bytes.resize(xml.size() / 4 + 4096);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(xml.data()));
    z.avail_in = uInt(xml.size());
    int rc = Z_OK;
    size_t done = 0;
    do {
        if (done == p.bytes.size()) p.bytes.resize(p.bytes.size() * 2);
        z.next_out = reinterpret_cast<Bytef*>(p.bytes.data() + done);
        z.avail_out = uInt(p.bytes.size() - done);
        rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        done = p.bytes.size() - z.avail_out;
    } while (rc == Z_OK && (last || z.avail_out == 0));
    deflateEnd(&z);
    p.bytes.resize(done);
    p.ok = last ? rc == Z_STREAM_END : rc == Z_OK || rc == Z_BUF_ERROR;
    return p;
}

// A part written as chunks of its text deflated side by side on a few
// threads and joined in order into one deflate stream: a sheet of 100,000
// styled rows is some 160 MB of XML, whose packing would otherwise take
// half its save.
class PartPacker {
public:
    static constexpr size_t kChunk = 1 << 20;

    PartPacker(ZipOut& z, const std::string& name) : z_(z), ok_(z.BeginRaw(name)) {}
    ~PartPacker() {
        for (auto& f : inFlight_) f.wait();
    }
    // A chunk (not the last) handed on; false once anything failed.
    bool Add(std::string xml) { return Send(std::move(xml), false) && Drain(Workers()); }
    bool Finish(std::string xml) { return Send(std::move(xml), true) && Drain(0) && z_.EndRaw(size_, crc_); }

private:
    static size_t Workers() { return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4); }
    bool Send(std::string xml, bool last) {
        if (!ok_) return false;
        std::string before = std::move(dictionary_);
        dictionary_ = xml.substr(xml.size() > kWindow ? xml.size() - kWindow : 0);
        auto pack = [xml = std::move(xml), before = std::move(before), last] { return PackChunk(xml, before, last); };
        try {
            inFlight_.push_back(std::async(std::launch::async, std::move(pack)));
        } catch (const std::system_error&) {  // no thread to be had: packed here when its turn comes
            inFlight_.push_back(std::async(std::launch::deferred, std::move(pack)));
        }
        return true;
    }
    // Writes the packed chunks in order until at most `keep` are in flight.
    bool Drain(size_t keep) {
        while (ok_ && inFlight_.size() > keep) {
            const Packed p = inFlight_.front().get();
            inFlight_.pop_front();
            ok_ = p.ok && z_.WriteRaw(p.bytes);
            crc_ = crc32_combine64(crc_, p.crc, z_off64_t(p.size));
            size_ += p.size;
        }
        return ok_;
    }

    static constexpr size_t kWindow = 32768;
    ZipOut& z_;
    bool ok_;
    std::deque<std::future<Packed>> inFlight_;
    std::string dictionary_;
    uLong crc_ = crc32(0, nullptr, 0);
    uint64_t size_ = 0;
};

const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Columns wide enough for their texts: a CJK character takes two places.
double DisplayWidth(const std::string& s) {
    double w = 0;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        w += n == 1 ? 1.0 : 2.0;
        i += size_t(n);
    }
    return w;
}

std::string Dimension(const Sheet& s) {
    uint32_t lastRow = 0;
    bool any = false;
    for (size_t r = 0; r < s.rows.size(); ++r)
        if (!s.rows[r].cells.empty()) {
            lastRow = uint32_t(r);
            any = true;
        }
    if (!any || s.colCount == 0) return "A1";
    return "A1:" + ColumnName(s.colCount - 1) + std::to_string(lastRow + 1);
}

std::string HeadOf(const Workbook& wb, const Sheet& s, bool active) {
    std::string head = s.head.empty() ? std::string(kHeader) + "<worksheet xmlns=\"" + kMainNs + "\" xmlns:r=\"" +
                                            kRelNs + "\"><dimension ref=\"A1\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
                                      : s.head;
    if (s.head.empty() || wb.viewsChanged) head = WithTabSelected(head, active);
    size_t dim = head.find("<dimension");
    if (dim != std::string::npos) {
        size_t gt = head.find('>', dim);
        if (gt != std::string::npos) head.replace(dim, gt - dim + 1, "<dimension ref=\"" + Dimension(s) + "\"/>");
    }
    if (!s.fit.empty() && head.find("<cols") == std::string::npos) {
        std::string cols = "<cols>";
        for (int c : s.fit) {
            double w = 0;
            for (size_t r = 0; r < s.rows.size(); ++r)
                if (const Cell* cell = s.Find(c, int(r))) w = std::max(w, DisplayWidth(wb.Text(s, *cell)));
            w = std::min(60.0, std::max(8.0, w + 2));
            char buf[128];
            std::snprintf(buf, sizeof buf, "<col min=\"%d\" max=\"%d\" width=\"%.1f\" customWidth=\"1\"/>", c + 1,
                          c + 1, w);
            cols += buf;
        }
        head += cols + "</cols>";
    }
    return head;
}

// Plain decimals ("-12.50") pass without a parse: from_chars takes them
// whole, and under 300 characters they are finite.
bool IsPlainDecimal(const char* p, size_t n) {
    if (n == 0 || n >= 300) return false;
    size_t i = p[0] == '-' ? 1 : 0;
    const size_t intBegin = i;
    while (i < n && p[i] >= '0' && p[i] <= '9') ++i;
    if (i == intBegin) return false;
    if (i == n) return true;
    if (p[i++] != '.' || i == n) return false;
    while (i < n && p[i] >= '0' && p[i] <= '9') ++i;
    return i == n;
}

// A number cell holds a finite number and nothing else: whatever else an
// opened file put there would be markup once written raw.
bool IsNumberText(const std::string& arena, const Cell& c) {
    const char* p = arena.data() + c.off;
    if (IsPlainDecimal(p, c.len)) return true;
    double v = 0;
    auto [end, ec] = std::from_chars(p, p + c.len, v);
    return c.len > 0 && ec == std::errc() && end == p + c.len && std::isfinite(v);
}

void AppendNumber(std::string& out, uint32_t n) {
    char buf[12];
    out.append(buf, size_t(std::to_chars(buf, buf + sizeof buf, n).ptr - buf));
}

void AppendColumnName(std::string& out, uint32_t col) {
    char buf[8];
    char* p = buf + sizeof buf;
    for (uint32_t n = col + 1; n > 0; n = (n - 1) / 26) *--p = char('A' + (n - 1) % 26);
    out.append(p, size_t(buf + sizeof buf - p));
}

// The text a text cell shows, without a copy where the sheet or the
// workbook holds it.
std::string_view TextOf(const Workbook& wb, const Sheet& s, const Cell& c) {
    if (c.kind == CellKind::Shared) {
        static const std::string none;
        return c.off < wb.shared.size() ? wb.shared[c.off] : none;
    }
    return std::string_view(s.arena).substr(c.off, c.len);
}

// rowNumber: the row's number as the cell references spell it.
bool CellXml(std::string& out, const Workbook& wb, const Sheet& s, const Cell& c, std::string_view rowNumber,
             std::string& fault) {
    const bool emptyText = c.kind == CellKind::Text && c.len == 0;
    if (emptyText && c.style == 0) return true;
    if (c.kind == CellKind::Number && !IsNumberText(s.arena, c)) {
        fault = "工作表[" + ShownName(s.name) + "]的单元格" + ColumnName(c.col) + std::string(rowNumber) + "不是有效的数值";
        return false;
    }
    out += "<c r=\"";
    AppendColumnName(out, c.col);
    out += rowNumber;
    out += '"';
    if (c.style) {
        out += " s=\"";
        AppendNumber(out, c.style);
        out += '"';
    }
    if (emptyText) {
        out += "/>";
        return true;
    }
    switch (c.kind) {
    case CellKind::Shared:
        if (wb.fromPackage) {
            out += " t=\"s\"><v>";
            AppendNumber(out, c.off);
            out += "</v></c>";
            return true;
        }
        [[fallthrough]];
    case CellKind::Text: {
        const std::string_view text = TextOf(wb, s, c);
        const bool keepSpace = !text.empty() && (text.front() == ' ' || text.back() == ' ' || text.find('\n') != std::string_view::npos);
        out += keepSpace ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" : " t=\"inlineStr\"><is><t>";
        AppendEscaped(out, text);
        out += "</t></is></c>";
        return true;
    }
    case CellKind::Number:
        out += "><v>";
        out.append(s.arena, c.off, c.len);
        out += "</v></c>";
        return true;
    case CellKind::Bool:
        // As the cell reads: TRUE for "1", FALSE for anything else.
        out += c.len == 1 && s.arena[c.off] == '1' ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>";
        return true;
    case CellKind::Error:
        out += " t=\"e\"><v>";
        AppendEscaped(out, s.Raw(c));
        out += "</v></c>";
        return true;
    }
    return true;
}

bool WriteSheet(ZipOut& z, const Workbook& wb, const Sheet& s, const std::string& part, std::string& fault) {
    if (!SafePartName(part)) {
        fault = "工作表[" + ShownName(s.name) + "]的部件名" + ShownName(part) + "无效";
        return false;
    }
    PartPacker packer(z, part);
    std::string out = HeadOf(wb, s, wb.sheets[wb.active].get() == &s);
    out.reserve(PartPacker::kChunk + (64 << 10));
    out += "<sheetData>";
    for (size_t r = 0; r < s.rows.size(); ++r) {
        const Row& row = s.rows[r];
        if (row.cells.empty() && row.attrs.empty()) continue;
        char number[24];
        const std::string_view rowNumber(number, size_t(std::to_chars(number, number + sizeof number, r + 1).ptr - number));
        out += "<row r=\"";
        out += rowNumber;
        out += '"';
        out += row.attrs;
        out += '>';
        for (const Cell& c : row.cells)
            if (!CellXml(out, wb, s, c, rowNumber, fault)) return false;
        out += "</row>";
        if (out.size() > PartPacker::kChunk) {
            std::string next;
            next.reserve(PartPacker::kChunk + (64 << 10));
            if (!packer.Add(std::exchange(out, std::move(next)))) return false;
        }
    }
    out += "</sheetData>";
    out += s.TailXml();
    return packer.Finish(std::move(out));
}

// The new package's cell styles: plain, and a date second when a cell needs it.
bool HasDateStyle(const Workbook& wb) { return wb.dateStyle.size() > 1 && wb.dateStyle[1]; }

std::string NumberFormats(const Workbook& wb) {
    return HasDateStyle(wb) ? "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/></numFmts>" : "";
}

std::string CellStyles(const Workbook& wb) {
    const bool date = HasDateStyle(wb);
    std::string x = std::string(date ? "<cellXfs count=\"2\">" : "<cellXfs count=\"1\">") +
                    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    if (date) x += "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
    return x + "</cellXfs>";
}

bool WriteNewPackage(ZipOut& z, const Workbook& wb, std::string& fault) {
    std::string types = std::string(kHeader) +
                        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                        "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    std::string sheets, rels;
    for (size_t i = 0; i < wb.sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        types += "<Override PartName=\"/xl/worksheets/sheet" + n +
                 ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        std::string name;
        AppendEscaped(name, wb.sheets[i]->name.empty() ? "Sheet" + n : wb.sheets[i]->name);
        sheets += "<sheet name=\"" + name + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet" +
                n + ".xml\"/>";
    }
    rels += "<Relationship Id=\"rIdStyles\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>";
    types += "</Types>";
    const std::string rootRels = std::string(kHeader) +
                                 "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                 "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
                                 "</Relationships>";
    const std::string book = std::string(kHeader) + "<workbook xmlns=\"" + kMainNs + "\" xmlns:r=\"" + kRelNs +
                             "\"><bookViews><workbookView activeTab=\"" + std::to_string(wb.active) +
                             "\"/></bookViews><sheets>" + sheets + "</sheets></workbook>";
    const std::string bookRels = std::string(kHeader) +
                                 "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                                 rels + "</Relationships>";
    const std::string styles = std::string(kHeader) + "<styleSheet xmlns=\"" + kMainNs + "\">" + NumberFormats(wb) +
                               "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"宋体\"/></font></fonts>"
                               "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
                               "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                               "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                               + CellStyles(wb) +
                               "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
                               "</styleSheet>";
    if (!z.Part("[Content_Types].xml", types) || !z.Part("_rels/.rels", rootRels) ||
        !z.Part("xl/workbook.xml", book) || !z.Part("xl/_rels/workbook.xml.rels", bookRels) ||
        !z.Part("xl/styles.xml", styles))
        return false;
    for (size_t i = 0; i < wb.sheets.size(); ++i)
        if (!WriteSheet(z, wb, *wb.sheets[i], "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", fault))
            return false;
    return true;
}

bool WritePackage(ZipOut& z, const Workbook& wb, std::string& fault) {
    BookEdits edits;
    if (wb.viewsChanged && !EditBook(wb, edits, fault)) return false;
    for (const auto& [name, bytes] : wb.parts) {
        // A part named outside the package would land there when it is unpacked.
        if (edits.dropped.count(name) || !SafePartName(name)) continue;
        const auto it = edits.replaced.find(name);
        if (!z.Part(name, it == edits.replaced.end() ? bytes : it->second)) return false;
    }
    for (const auto& s : wb.sheets)
        if (!WriteSheet(z, wb, *s, s->part, fault)) return false;
    return true;
}

}  // namespace

bool WriteXlsx(const Workbook& wb, const std::string& path, std::string& fault) {
    std::error_code ec;
    const fs::path target(path);
    if (fs::is_directory(target, ec)) {
        fault = "目标是一个文件夹";
        return false;
    }
    std::random_device rd;
    const fs::path temp = target.parent_path() / ("." + target.filename().string() + "." + std::to_string(rd()) + ".~tmp");
    bool ok;
    {
        ZipOut z(temp.string());
        if (!z.ok()) {
            fault = std::strerror(errno ? errno : EACCES);
            return false;
        }
        bool allSheetsHaveParts = true;
        for (const auto& s : wb.sheets) allSheetsHaveParts = allSheetsHaveParts && !s->part.empty();
        fault.clear();
        ok = wb.fromPackage && allSheetsHaveParts ? WritePackage(z, wb, fault) : WriteNewPackage(z, wb, fault);
        ok = z.Close() && ok;
    }
    if (!ok) {
        if (fault.empty()) fault = "写入失败";
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fault = ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace kvhost::excel
