// Workbook packages made by hand for the reader's tests and the fuzz seeds:
// the parts exactly as given (names of any length, any bytes), written with
// minizip, a large part streamed from a repeated unit without ever being
// whole in memory.
#pragma once

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kvtest::xlsx {

struct Part {
    std::string Name, Bytes;
};

inline const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

class PackageWriter {
public:
    explicit PackageWriter(const std::string& path) : zf_(zipOpen64(path.c_str(), APPEND_STATUS_CREATE)) {}
    ~PackageWriter() { Close(); }
    PackageWriter(const PackageWriter&) = delete;
    PackageWriter& operator=(const PackageWriter&) = delete;

    // level 0 stores the part as it is.
    bool Add(const std::string& name, const std::string& bytes, int level = Z_DEFAULT_COMPRESSION) {
        return Begin(name, level) && Write(bytes) && End();
    }
    // head, then unit `repeat` times, then tail.
    bool AddRepeated(const std::string& name, const std::string& head, const std::string& unit, uint64_t repeat,
                     const std::string& tail, int level = Z_BEST_COMPRESSION) {
        if (!Begin(name, level) || !Write(head)) return false;
        std::string block;
        const uint64_t perBlock = unit.empty() ? 1 : std::max<uint64_t>(1, (1 << 20) / unit.size());
        for (uint64_t i = 0; i < perBlock; ++i) block += unit;
        for (uint64_t done = 0; done < repeat;) {
            const uint64_t n = std::min(perBlock, repeat - done);
            if (!Write(n == perBlock ? block : block.substr(0, size_t(n * unit.size())))) return false;
            done += n;
        }
        return Write(tail) && End();
    }
    bool Close() {
        if (!zf_) return ok_;
        ok_ = zipClose(zf_, nullptr) == ZIP_OK && ok_;
        zf_ = nullptr;
        return ok_;
    }

private:
    bool Begin(const std::string& name, int level) {
        zip_fileinfo info{};
        // The name as given, however long (a NUL would end it).
        ok_ = ok_ && zf_ &&
              zipOpenNewFileInZip4_64(zf_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                      level == 0 ? 0 : Z_DEFLATED, level, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                      Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0, 1) == ZIP_OK;
        return ok_;
    }
    bool Write(const std::string& bytes) {
        if (!bytes.empty()) ok_ = ok_ && zipWriteInFileInZip(zf_, bytes.data(), unsigned(bytes.size())) == ZIP_OK;
        return ok_;
    }
    bool End() {
        ok_ = ok_ && zipCloseFileInZip(zf_) == ZIP_OK;
        return ok_;
    }

    zipFile zf_;
    bool ok_ = true;
};

inline std::string SheetXml(const std::string& rows) {
    return std::string("<worksheet xmlns=\"") + kMainNs + "\"><sheetData>" + rows + "</sheetData></worksheet>";
}

// A workbook of one sheet a text of rows (the XML inside sheetData), with
// shared strings when sst is given.
inline std::vector<Part> WorkbookParts(const std::vector<std::string>& sheetRows, const std::string& sst = {}) {
    const std::string office = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    std::string sheets, rels;
    std::string types = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + office + "sheet.main+xml\"/>";
    if (!sst.empty())
        types += "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"" + office + "sharedStrings+xml\"/>";
    for (size_t i = 0; i < sheetRows.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        types += "<Override PartName=\"/xl/worksheets/sheet" + n + ".xml\" ContentType=\"" + office + "worksheet+xml\"/>";
        sheets += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRelNs + "/worksheet\" Target=\"worksheets/sheet" + n +
                ".xml\"/>";
    }
    if (!sst.empty()) rels += std::string("<Relationship Id=\"rIdS\" Type=\"") + kRelNs + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    std::vector<Part> parts = {
        {"[Content_Types].xml", types + "</Types>"},
        {"_rels/.rels", std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                    "<Relationship Id=\"r\" Type=\"") + kRelNs + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", std::string("<workbook xmlns=\"") + kMainNs + "\" xmlns:r=\"" + kRelNs + "\"><sheets>" +
                                sheets + "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + rels + "</Relationships>"},
    };
    for (size_t i = 0; i < sheetRows.size(); ++i)
        parts.push_back({"xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", SheetXml(sheetRows[i])});
    if (!sst.empty()) parts.push_back({"xl/sharedStrings.xml", sst});
    return parts;
}

inline bool WriteParts(const std::string& path, const std::vector<Part>& parts, int level = Z_DEFAULT_COMPRESSION) {
    PackageWriter w(path);
    for (const Part& p : parts)
        if (!w.Add(p.Name, p.Bytes, level)) return false;
    return w.Close();
}

}  // namespace kvtest::xlsx
