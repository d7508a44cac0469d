// Writes the seed corpora of the workbook and login-answer fuzz targets into
// the folder given: xlsx/ (packages as files and as parts, in the targets'
// two input forms), xls/ (record streams of the reading child), records/
// (the workbook reader's record tables) and login/
// (the login server's answers). Made at build time, so that the seeds follow
// the formats as the code writes them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PackageMaker.h"
#include "XlsStream.h"
#include "f_RecordTable.h"

namespace {

namespace fs = std::filesystem;
using kvtest::xlsx::Part;

void Save(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A workbook of what the reader knows: shared and inline strings with runs
// and readings, numbers, Booleans, errors, dates by style, a formatted row,
// merged cells and a second sheet.
std::vector<Part> RichWorkbook() {
    const std::string rows =
        "<row r=\"1\" spans=\"1:4\" ht=\"20\" customHeight=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
        "<c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" s=\"1\"><v>44197</v></c><c r=\"D1\" t=\"b\"><v>1</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><r><t>张</t></r><r><t xml:space=\"preserve\"> 三</t></r>"
        "<rPh><t>zhang</t></rPh></is></c><c r=\"B2\"><v>12.5</v></c><c r=\"C2\" t=\"e\"><v>#N/A</v></c>"
        "<c r=\"D2\" t=\"str\"><v>a&amp;b_x000D_</v></c></row>"
        "<row r=\"4\"><c><v>-1e-3</v></c><c><v>7</v></c></row>";
    std::vector<Part> parts = kvtest::xlsx::WorkbookParts(
        {rows, "<row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>second</t></is></c></row>"},
        "<sst count=\"2\" uniqueCount=\"2\"><si><t>姓名</t></si><si><r><t>证件</t></r><r><t>号码</t></r></si></sst>");
    for (Part& p : parts) {
        if (p.Name == "xl/worksheets/sheet1.xml") {
            const size_t end = p.Bytes.rfind("</worksheet>");
            p.Bytes.insert(end, "<mergeCells count=\"1\"><mergeCell ref=\"A4:B4\"/></mergeCells>");
            p.Bytes.insert(p.Bytes.find("<sheetData>"), "<dimension ref=\"A1:D4\"/><cols><col min=\"1\" max=\"1\" width=\"12\"/></cols>");
        }
        if (p.Name == "xl/_rels/workbook.xml.rels")
            p.Bytes.insert(p.Bytes.rfind("</Relationships>"),
                           std::string("<Relationship Id=\"rIdT\" Type=\"") + kvtest::xlsx::kRelNs +
                               "/styles\" Target=\"styles.xml\"/>");
        if (p.Name == "xl/workbook.xml")
            p.Bytes.insert(p.Bytes.find("<sheets>"), "<workbookPr date1904=\"0\"/><bookViews><workbookView activeTab=\"1\"/></bookViews>");
    }
    parts.push_back({"xl/styles.xml",
                     std::string("<styleSheet xmlns=\"") + kvtest::xlsx::kMainNs +
                         "\"><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/></numFmts>"
                         "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/></cellXfs>"
                         "</styleSheet>"});
    parts.push_back({"xl/media/image1.png", "\x89PNG"});
    return parts;
}

// The parts in the fuzz target's second form: "name\0text\0" each.
std::string AsPartsInput(const std::vector<Part>& parts) {
    std::string out(1, '\x01');
    for (const Part& p : parts) out += p.Name + '\0' + p.Bytes + '\0';
    return out;
}

void XlsxSeeds(const fs::path& dir) {
    const std::vector<Part> rich = RichWorkbook();
    const std::vector<Part> plain = kvtest::xlsx::WorkbookParts({"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"});
    int n = 0;
    for (const auto* parts : {&rich, &plain}) {
        for (int level : {0, 6}) {
            const fs::path file = dir / ("package-" + std::to_string(n++) + ".xlsx");
            kvtest::xlsx::WriteParts(file.string(), *parts, level);
            Save(file.string() + ".seed", std::string(1, '\x00') + Slurp(file));
            fs::remove(file);
        }
        Save(dir / ("parts-" + std::to_string(n++)), AsPartsInput(*parts));
    }
}

void XlsSeeds(const fs::path& dir) {
    using namespace kvhost::excel;
    std::string two(1, '\x10');
    xls::PutSheet(two, "数据");
    xls::PutCell(two, 0, 0, CellKind::Text, "姓名");
    xls::PutCell(two, 0, 1, CellKind::Number, "12.346");
    xls::PutCell(two, 1, 0, CellKind::Text, "2021-03-15");
    xls::PutCell(two, 3, 2, CellKind::Number, "1234567890");
    xls::PutSheet(two, "第二页");
    xls::PutCell(two, 1, 1, CellKind::Text, "second");
    xls::PutEnd(two);
    Save(dir / "two-sheets", two);
    std::string fault(1, '\x03');
    xls::PutSheet(fault, "S");
    xls::PutFault(fault, xls::ChildFault::LongCell, "A1");
    Save(dir / "fault", fault);
}

void LoginSeeds(const fs::path& dir) {
    // The answer target reads a login answer when its first byte is 5.
    const std::string answers[] = {
        R"({"type":"SUCCESS","body":{"token":"acct-1","captchaId":"c","qrId":"q","status":"WAIT"}})",
        R"({"type":"FAIL","errorMessage":"账号或密码错误。","errorCode":"L01"})",
        R"({"type":"SUCCESS","body":)" + std::string(600, '[') + std::string(600, ']') + "}",
        R"({"type":"SUCCESS","body":"text"})",
    };
    int n = 0;
    for (const std::string& a : answers) Save(dir / ("login-" + std::to_string(n++)), "\x05" + a);
}

// The pair the workbook reader leaves for the deduction import: cell texts
// by workbook, sheet and row, and one record per workbook.
void RecordSeeds(const fs::path& dir) {
    using kv::TFieldKind;
    kv::TRecordTableWriter cells("SheetData", {{"MyID", TFieldKind::Integer}, {"ExcelID", TFieldKind::Integer},
                                               {"SheetID", TFieldKind::Integer}, {"MyRowID", TFieldKind::Integer},
                                               {"Text1", TFieldKind::Text}, {"Text2", TFieldKind::Text}});
    for (int row = 0; row < 3; ++row) {
        cells.Append();
        cells.SetInteger(0, row + 1);
        cells.SetInteger(3, row);
        cells.SetText(4, row == 0 ? "扣除年度" : "居民身份证");
        cells.SetText(5, "2024");
    }
    Save(dir / "sheetdata", cells.Bytes());
    kv::TRecordTableWriter books("Excel", {{"ExcelID", TFieldKind::Integer}, {"SheetCount", TFieldKind::Integer},
                                           {"ExcelFileName", TFieldKind::Text}, {"SheetName1", TFieldKind::Text}});
    books.Append();
    books.SetInteger(1, 8);
    books.SetText(2, "\"/tmp/a b/孩 1.xlsx\"");
    books.SetText(3, "首页");
    Save(dir / "excel", books.Bytes());
    Save(dir / "empty", kv::TRecordTableWriter("T", {{"A", TFieldKind::Integer}}).Bytes());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const fs::path root(argv[1]);
    for (const char* sub : {"xlsx", "xls", "login", "records"}) {
        fs::remove_all(root / sub);
        fs::create_directories(root / sub);
    }
    XlsxSeeds(root / "xlsx");
    XlsSeeds(root / "xls");
    LoginSeeds(root / "login");
    RecordSeeds(root / "records");
    return 0;
}
