// Makes the installation's Excel templates from their readable definitions:
//   xlsxtemplates <data folder> <output folder>
// Each <data>/Templates/*.json but IncomeKinds.json describes one workbook
// (sheets, their rows of texts with a style for the row or for each cell and
// a height, column widths, merged ranges); IncomeKinds.json
// lists the income kinds whose import template is made from the kind's
// column file: one heading per importable column, "*" before a required one;
// the file is named after the kind's "template", else its caption. A
// definition with "columnsOf" is such an import template of the column file
// it names ("sheet" names its sheet).
#include <zip.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

struct TSheet {
    std::string name;
    std::vector<double> widths;  // by column; 0 leaves the default
    std::vector<std::string> merges;
    struct TRow {
        int row;
        int start;
        std::vector<std::string> cells;
        std::vector<int> styles;  // by cell; an empty text is written when its style is not plain
        double height = 0;        // 0 leaves the default
    };
    std::vector<TRow> rows;
    int textColumns = 0;  // columns formatted as text, so numbers typed in stay as typed
};

std::string Escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string ColumnName(int col) {
    std::string s;
    for (int n = col + 1; n > 0; n = (n - 1) / 26) s.insert(s.begin(), char('A' + (n - 1) % 26));
    return s;
}

const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* kPkgRel = "http://schemas.openxmlformats.org/package/2006/relationships";

// The cell styles by name, in the order of the cellXfs below.
const char* const kStyleNames[] = {"plain", "heading", "text", "title", "label", "body", "amount", "note", "rate"};
constexpr int kPlain = 0, kHeading = 1;

// 0 plain, 1 a heading (bold, shaded, framed), 2 text format, 3 a form title
// (bold, large, centred), 4 a framed label (centred, wrapped), 5 a framed
// text cell, 6 a framed amount with two decimals, 7 a wrapped note, 8 a
// framed rate shown as a percentage.
const char* kStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"3\"><font><sz val=\"11\"/><name val=\"宋体\"/></font><font><b/><sz val=\"11\"/><name val=\"宋体\"/></font>"
    "<font><b/><sz val=\"16\"/><name val=\"宋体\"/></font></fonts>"
    "<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>"
    "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFDDEBF7\"/><bgColor indexed=\"64\"/></patternFill></fill></fills>"
    "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
    "<border><left style=\"thin\"/><right style=\"thin\"/><top style=\"thin\"/><bottom style=\"thin\"/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"9\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"49\" fontId=\"1\" fillId=\"2\" borderId=\"1\" xfId=\"0\" applyFont=\"1\" applyFill=\"1\" applyBorder=\"1\" applyAlignment=\"1\">"
    "<alignment horizontal=\"center\" vertical=\"center\" wrapText=\"1\"/></xf>"
    "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"2\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" applyAlignment=\"1\">"
    "<alignment horizontal=\"center\" vertical=\"center\"/></xf>"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyBorder=\"1\" applyAlignment=\"1\">"
    "<alignment horizontal=\"center\" vertical=\"center\" wrapText=\"1\"/></xf>"
    "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyNumberFormat=\"1\" applyBorder=\"1\" applyAlignment=\"1\">"
    "<alignment vertical=\"center\" wrapText=\"1\"/></xf>"
    "<xf numFmtId=\"2\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyNumberFormat=\"1\" applyBorder=\"1\" applyAlignment=\"1\">"
    "<alignment horizontal=\"right\" vertical=\"center\"/></xf>"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyAlignment=\"1\">"
    "<alignment vertical=\"center\" wrapText=\"1\"/></xf>"
    "<xf numFmtId=\"9\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyNumberFormat=\"1\" applyBorder=\"1\" applyAlignment=\"1\">"
    "<alignment horizontal=\"right\" vertical=\"center\"/></xf></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>";

int StyleIndex(const std::string& name) {
    for (int i = 0; i < int(std::size(kStyleNames)); ++i)
        if (name == kStyleNames[i]) return i;
    throw std::runtime_error("unknown cell style " + name);
}

std::string SheetXml(const TSheet& s) {
    std::string x = std::string(kHeader) + "<worksheet xmlns=\"" + kMain + "\" xmlns:r=\"" + kRel + "\">";
    int cols = std::max<int>(int(s.widths.size()), s.textColumns);
    if (cols > 0) {
        x += "<cols>";
        for (int c = 0; c < cols; ++c) {
            double w = c < int(s.widths.size()) && s.widths[size_t(c)] > 0 ? s.widths[size_t(c)] : 12;
            char buf[160];
            std::snprintf(buf, sizeof buf, "<col min=\"%d\" max=\"%d\" width=\"%.1f\" customWidth=\"1\"%s/>", c + 1, c + 1,
                          w, c < s.textColumns ? " style=\"2\"" : "");
            x += buf;
        }
        x += "</cols>";
    }
    x += "<sheetData>";
    for (const auto& r : s.rows) {
        x += "<row r=\"" + std::to_string(r.row + 1) + "\"";
        if (r.height > 0) {
            char buf[64];
            std::snprintf(buf, sizeof buf, " ht=\"%.1f\" customHeight=\"1\"", r.height);
            x += buf;
        }
        x += ">";
        for (size_t i = 0; i < r.cells.size(); ++i) {
            const int style = r.styles[i];
            if (r.cells[i].empty() && style == kPlain) continue;
            x += "<c r=\"" + ColumnName(r.start + int(i)) + std::to_string(r.row + 1) + "\"" +
                 (style != kPlain ? " s=\"" + std::to_string(style) + "\"" : std::string());
            x += r.cells[i].empty() ? "/>" : " t=\"inlineStr\"><is><t>" + Escaped(r.cells[i]) + "</t></is></c>";
        }
        x += "</row>";
    }
    x += "</sheetData>";
    if (!s.merges.empty()) {
        x += "<mergeCells count=\"" + std::to_string(s.merges.size()) + "\">";
        for (const auto& m : s.merges) x += "<mergeCell ref=\"" + m + "\"/>";
        x += "</mergeCells>";
    }
    return x + "</worksheet>";
}

bool Part(zipFile zf, const std::string& name, const std::string& bytes) {
    zip_fileinfo info{};
    // A fixed stamp: the same definitions make the same bytes.
    info.tmz_date.tm_year = 2020;
    info.tmz_date.tm_mday = 1;
    return zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9) == ZIP_OK &&
           zipWriteInFileInZip(zf, bytes.data(), unsigned(bytes.size())) == ZIP_OK && zipCloseFileInZip(zf) == ZIP_OK;
}

bool WriteWorkbook(const std::vector<TSheet>& sheets, const fs::path& target) {
    fs::create_directories(target.parent_path());
    const fs::path temp = target.string() + ".part";
    zipFile zf = zipOpen64(temp.string().c_str(), APPEND_STATUS_CREATE);
    if (!zf) return false;
    std::string types = std::string(kHeader) +
                        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                        "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    std::string list, rels;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        types += "<Override PartName=\"/xl/worksheets/sheet" + n +
                 ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        list += "<sheet name=\"" + Escaped(sheets[i].name) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRel + "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    }
    rels += std::string("<Relationship Id=\"rIdS\" Type=\"") + kRel + "/styles\" Target=\"styles.xml\"/>";
    bool ok = Part(zf, "[Content_Types].xml", types + "</Types>") &&
              Part(zf, "_rels/.rels",
                   std::string(kHeader) + "<Relationships xmlns=\"" + kPkgRel + "\"><Relationship Id=\"rId1\" Type=\"" +
                       kRel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>") &&
              Part(zf, "xl/workbook.xml",
                   std::string(kHeader) + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRel + "\"><sheets>" + list +
                       "</sheets></workbook>") &&
              Part(zf, "xl/_rels/workbook.xml.rels",
                   std::string(kHeader) + "<Relationships xmlns=\"" + kPkgRel + "\">" + rels + "</Relationships>") &&
              Part(zf, "xl/styles.xml", std::string(kHeader) + kStyles);
    for (size_t i = 0; ok && i < sheets.size(); ++i)
        ok = Part(zf, "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", SheetXml(sheets[i]));
    ok = zipClose(zf, nullptr) == ZIP_OK && ok;
    if (!ok) return false;
    fs::rename(temp, target);
    return true;
}

std::vector<TSheet> SheetsOf(const json& def) {
    std::vector<TSheet> sheets;
    for (const auto& s : def.at("sheets")) {
        TSheet sheet;
        sheet.name = s.at("name");
        for (const auto& w : s.value("widths", json::array())) sheet.widths.push_back(w.get<double>());
        for (const auto& m : s.value("merges", json::array())) sheet.merges.push_back(m);
        sheet.textColumns = s.value("textColumns", 0);
        for (const auto& r : s.value("rows", json::array())) {
            // "heading" is the short form of the heading style at 30 points.
            const bool heading = r.value("heading", false);
            TSheet::TRow row{r.at("row"), r.value("start", 0), r.at("cells").get<std::vector<std::string>>(), {},
                             r.value("height", heading ? 30.0 : 0.0)};
            const int style = heading ? kHeading : StyleIndex(r.value("style", std::string("plain")));
            const json styles = r.value("styles", json::array());
            for (size_t i = 0; i < row.cells.size(); ++i)
                row.styles.push_back(i < styles.size() ? StyleIndex(styles[i].get<std::string>()) : style);
            sheet.rows.push_back(std::move(row));
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

// An import template: one sheet whose first row heads the importable
// columns of a column file.
std::vector<TSheet> ImportTemplate(const std::string& sheetName, const fs::path& columnFile) {
    pugi::xml_document doc;
    if (!doc.load_file(columnFile.c_str())) throw std::runtime_error("cannot read " + columnFile.string());
    TSheet sheet;
    sheet.name = sheetName;
    TSheet::TRow heading{0, 0, {}, {}, 30};
    for (pugi::xml_node c : doc.child("Columns").children("Column")) {
        if (std::string(c.attribute("IsImport").value()) != "True") continue;
        const bool must = std::string(c.attribute("IsMust").value()) == "True";
        heading.cells.push_back((must ? "*" : "") + std::string(c.attribute("Caption").value()));
        heading.styles.push_back(kHeading);
        sheet.widths.push_back(std::max(10.0, c.attribute("Width").as_double(100) / 7.0));
    }
    sheet.textColumns = int(heading.cells.size());
    sheet.rows.push_back(std::move(heading));
    return {sheet};
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: xlsxtemplates <data folder> <output folder>\n";
        return 2;
    }
    const fs::path data = argv[1], out = argv[2];
    try {
        for (const auto& entry : fs::directory_iterator(data / "Templates")) {
            if (entry.path().extension() != ".json") continue;
            const json def = json::parse(Read(entry.path()));
            if (entry.path().filename() == "IncomeKinds.json") {
                for (const auto& kind : def.at("kinds")) {
                    const std::string caption = kind.at("caption");
                    const std::string name = kind.value("template", caption);
                    if (!WriteWorkbook(ImportTemplate("导入数据", data / kind.at("columns").get<std::string>()),
                                       out / "Help" / "zy" / (name + ".xlsx")))
                        throw std::runtime_error("cannot write the template of " + caption);
                }
                continue;
            }
            const std::string file = def.at("file");
            if (def.contains("columnsOf")) {
                const fs::path columns = data / def.at("columnsOf").get<std::string>();
                if (!WriteWorkbook(ImportTemplate(def.value("sheet", std::string("导入数据")), columns), out / file))
                    throw std::runtime_error("cannot write " + file);
                continue;
            }
            // A form filled by several returns is defined once: "sheetsOf" names the definition whose
            // sheets it takes.
            const json sheets =
                def.contains("sheetsOf") ? json::parse(Read(data / "Templates" / def.at("sheetsOf").get<std::string>())) : def;
            if (!WriteWorkbook(SheetsOf(sheets), out / file)) throw std::runtime_error("cannot write " + file);
        }
    } catch (const std::exception& e) {
        std::cerr << "xlsxtemplates: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
