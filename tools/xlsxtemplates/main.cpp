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

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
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
        bool table = false;       // heads a table of the rows below it
    };
    std::vector<TRow> rows;
    int textColumns = 0;  // columns formatted as text, so numbers typed in stay as typed
    bool hidden = false;
    struct TValidation {
        std::string cells;  // "B3:B22"
        std::string source; // "'代码表'!$A$1:$A$9"
    };
    std::vector<TValidation> validations;
};

// The code lists by name, and which list a column caption takes.
struct TCodeLists {
    std::map<std::string, std::vector<std::string>> names;
    std::map<std::string, std::string> columns;
    // The list of a caption (its leading "*" left out); empty when none.
    std::string ListOf(std::string caption) const {
        if (!caption.empty() && caption[0] == '*') caption.erase(0, 1);
        const auto it = columns.find(caption);
        return it == columns.end() ? std::string() : it->second;
    }
};

constexpr const char* kListSheet = "代码表";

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
    if (!s.validations.empty()) {
        x += "<dataValidations count=\"" + std::to_string(s.validations.size()) + "\">";
        for (const auto& v : s.validations)
            x += "<dataValidation type=\"list\" allowBlank=\"1\" showErrorMessage=\"1\" sqref=\"" + v.cells +
                 "\"><formula1>" + Escaped(v.source) + "</formula1></dataValidation>";
        x += "</dataValidations>";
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
        list += "<sheet name=\"" + Escaped(sheets[i].name) + "\" sheetId=\"" + n + "\"" +
                (sheets[i].hidden ? " state=\"hidden\"" : "") + " r:id=\"rId" + n + "\"/>";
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
                             r.value("height", heading ? 30.0 : 0.0), r.value("table", false)};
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

// A list's names: given, or read from the installation's dictionary file
// (a JSON array's member, or a "|"-separated line's field).
std::vector<std::string> ListNames(const json& def, const fs::path& data) {
    if (def.contains("names")) return def.at("names").get<std::vector<std::string>>();
    std::vector<std::string> names;
    const std::map<std::string, std::string> replace = def.value("replace", std::map<std::string, std::string>());
    const auto add = [&](std::string name) {
        const auto it = replace.find(name);
        names.push_back(it == replace.end() ? std::move(name) : it->second);
    };
    if (def.contains("file")) {
        const json file = json::parse(Read(data / def.at("file").get<std::string>()));
        for (const json& e : file.at(def.at("array").get<std::string>())) add(e.at(def.at("field").get<std::string>()));
    } else {
        std::istringstream lines(Read(data / def.at("lines").get<std::string>()));
        const int field = def.value("field", 0);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            size_t from = 0;
            for (int f = 0; f < field && from != std::string::npos; ++f) from = line.find('|', from) + 1;
            add(line.substr(from, line.find('|', from) - from));
        }
    }
    return names;
}

TCodeLists ReadCodeLists(const fs::path& data) {
    TCodeLists lists;
    const fs::path file = data / "Templates" / "CodeLists.json";
    if (!fs::exists(file)) return lists;
    const json def = json::parse(Read(file));
    for (const auto& [name, list] : def.at("lists").items()) lists.names[name] = ListNames(list, data);
    for (const auto& [caption, list] : def.at("columns").items()) {
        if (!lists.names.count(list)) throw std::runtime_error("no code list " + list.get<std::string>());
        lists.columns[caption] = list;
    }
    return lists;
}

// The hidden sheet of the lists a workbook uses, a column each; the source
// range of each list.
class TListSheet {
public:
    explicit TListSheet(const TCodeLists& lists) : lists_(lists) {}
    std::string Source(const std::string& list) {
        auto it = sources_.find(list);
        if (it != sources_.end()) return it->second;
        const std::vector<std::string>& names = lists_.names.at(list);
        const int column = int(sources_.size());
        for (size_t r = 0; r < names.size(); ++r) {
            if (sheet_.rows.size() <= r) sheet_.rows.push_back({int(r), 0, {}, {}});
            TSheet::TRow& row = sheet_.rows[r];
            row.cells.resize(size_t(column) + 1);
            row.styles.resize(size_t(column) + 1, kPlain);
            row.cells[size_t(column)] = names[r];
        }
        const std::string c = ColumnName(column);
        return sources_[list] = "'" + std::string(kListSheet) + "'!$" + c + "$1:$" + c + "$" + std::to_string(names.size());
    }
    // Added to the workbook when a list was used.
    void AddTo(std::vector<TSheet>& sheets) {
        if (sources_.empty()) return;
        sheet_.name = kListSheet;
        sheet_.hidden = true;
        sheets.push_back(std::move(sheet_));
    }

private:
    const TCodeLists& lists_;
    std::map<std::string, std::string> sources_;
    TSheet sheet_;
};

std::string Cells(int column, int fromRow, int toRow) {
    return ColumnName(column) + std::to_string(fromRow + 1) + ":" + ColumnName(column) + std::to_string(toRow + 1);
}

// The last column of the merged range that starts at the cell, else the cell's.
int MergedEnd(const TSheet& s, int column, int row) {
    const std::string at = ColumnName(column) + std::to_string(row + 1);
    for (const std::string& m : s.merges) {
        const size_t colon = m.find(':');
        if (m.compare(0, colon, at) != 0) continue;
        int end = 0;
        for (size_t i = colon + 1; i < m.size() && std::isalpha(static_cast<unsigned char>(m[i])); ++i)
            end = end * 26 + (m[i] - 'A' + 1);
        return end - 1;
    }
    return column;
}

// Every code column of a form's sheets takes its list: under a table's
// heading (a row that begins with "序号" or is marked "table") the rows
// below it up to the next row of the form (twenty at most), beside a label
// the cell after it.
void AddFormLists(std::vector<TSheet>& sheets, const TCodeLists& lists) {
    TListSheet listSheet(lists);
    for (TSheet& s : sheets) {
        for (size_t k = 0; k < s.rows.size(); ++k) {
            const TSheet::TRow& r = s.rows[k];
            const bool heading = r.table || (!r.cells.empty() && r.cells[0] == "序号");
            const int next = k + 1 < s.rows.size() ? s.rows[k + 1].row : r.row + 21;
            const int last = std::min(next - 1, r.row + 20);
            for (size_t i = 0; i < r.cells.size(); ++i) {
                const std::string list = lists.ListOf(r.cells[i]);
                if (list.empty()) continue;
                const int column = r.start + int(i);
                const std::string cells = heading ? Cells(column, r.row + 1, last)
                                                  : Cells(MergedEnd(s, column, r.row) + 1, r.row, r.row);
                s.validations.push_back({cells, listSheet.Source(list)});
            }
        }
    }
    listSheet.AddTo(sheets);
}

// An import template's heading: each code column takes its list over the rows below.
void AddImportLists(std::vector<TSheet>& sheets, const TCodeLists& lists) {
    TListSheet listSheet(lists);
    TSheet& s = sheets.front();
    const TSheet::TRow& heading = s.rows.front();
    for (size_t i = 0; i < heading.cells.size(); ++i) {
        const std::string list = lists.ListOf(heading.cells[i]);
        if (!list.empty()) s.validations.push_back({Cells(int(i), 1, 1000), listSheet.Source(list)});
    }
    listSheet.AddTo(sheets);
}


}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: xlsxtemplates <data folder> <output folder>\n";
        return 2;
    }
    const fs::path data = argv[1], out = argv[2];
    try {
        const TCodeLists lists = ReadCodeLists(data);
        const auto importTemplate = [&](const std::string& sheet, const fs::path& columns) {
            std::vector<TSheet> sheets = ImportTemplate(sheet, columns);
            AddImportLists(sheets, lists);
            return sheets;
        };
        for (const auto& entry : fs::directory_iterator(data / "Templates")) {
            if (entry.path().extension() != ".json" || entry.path().filename() == "CodeLists.json") continue;
            const json def = json::parse(Read(entry.path()));
            if (entry.path().filename() == "IncomeKinds.json") {
                for (const auto& kind : def.at("kinds")) {
                    const std::string caption = kind.at("caption");
                    const std::string name = kind.value("template", caption);
                    if (!WriteWorkbook(importTemplate("导入数据", data / kind.at("columns").get<std::string>()),
                                       out / "Help" / "zy" / (name + ".xlsx")))
                        throw std::runtime_error("cannot write the template of " + caption);
                }
                continue;
            }
            const std::string file = def.at("file");
            if (def.contains("columnsOf")) {
                const fs::path columns = data / def.at("columnsOf").get<std::string>();
                if (!WriteWorkbook(importTemplate(def.value("sheet", std::string("导入数据")), columns), out / file))
                    throw std::runtime_error("cannot write " + file);
                continue;
            }
            // A form filled by several returns is defined once: "sheetsOf" names the definition whose
            // sheets it takes.
            const json sheets =
                def.contains("sheetsOf") ? json::parse(Read(data / "Templates" / def.at("sheetsOf").get<std::string>())) : def;
            std::vector<TSheet> made = SheetsOf(sheets);
            // Only the forms the clerk fills in for an import take the lists.
            if (def.value("importForm", false)) AddFormLists(made, lists);
            if (!WriteWorkbook(made, out / file)) throw std::runtime_error("cannot write " + file);
        }
    } catch (const std::exception& e) {
        std::cerr << "xlsxtemplates: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
