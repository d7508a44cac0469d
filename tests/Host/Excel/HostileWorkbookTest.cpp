// Workbooks made to hurt the reader, each made here: declared sizes far
// beyond their content, bombs, many entries, over-long part names, cells
// whose escaped text would turn into markup on a save, part names outside
// the package, and legacy workbooks whose reading child crashes, hangs,
// runs out of memory or talks nonsense. Each is refused with a clear message
// (or read as the little it holds) within the reader's own budget, and
// nothing of a refused file is kept.
#include <gtest/gtest.h>
#include <unzip.h>

#include <fcntl.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "HostApi.h"
#include "PackageMaker.h"
#include "PythonPeer.h"
#include "ReadBudget.h"
#include "Workbook.h"
#include "f_ExcelServiceIntf.h"

namespace kvhost::excel {
namespace {

namespace fs = std::filesystem;
using kvtest::xlsx::Part;
using kvtest::xlsx::WorkbookParts;

constexpr uint64_t kMB = 1 << 20;
// What any file may take, as the issue of the hostile files set it.
constexpr uint64_t kAnyFile = 200'000'000;

class HostileWorkbook : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kv_hostile_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Make(const std::string& name, const std::vector<Part>& parts) {
        EXPECT_TRUE(kvtest::xlsx::WriteParts(Path(name), parts));
        return Path(name);
    }
    std::string Script(const std::string& name, const std::string& body) {
        const std::string file = Path(name);
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(file, fs::perms::owner_all);
        return file;
    }
    // Read with the budget; the fault when refused.
    bool Read(const std::string& file, Workbook& wb, std::string& fault, ReadBudget& budget) {
        return ReadXlsx(file, wb, fault, budget);
    }
    fs::path dir_;
};

// A sheet of rows that each carry a format but no cell: the formatted row
// far down is kept (its slot costs memory); rows without anything cost none.
TEST_F(HostileWorkbook, DeclaredRowsCostOnlyWhatIsThere) {
    const std::vector<std::string> empty(20, "<row r=\"1048576\"/>");
    Workbook wb;
    std::string fault;
    ReadBudget budget;
    ASSERT_TRUE(Read(Make("empty.xlsx", WorkbookParts(empty)), wb, fault, budget)) << fault;
    EXPECT_EQ(wb.sheets.size(), 20u);
    EXPECT_TRUE(wb.sheets[0]->rows.empty());
    EXPECT_LT(budget.Peak(), 4 * kMB);

    const std::vector<std::string> formatted(20, "<row r=\"1048576\" ht=\"30\" customHeight=\"1\"/>");
    Workbook wb2;
    ReadBudget budget2;
    EXPECT_FALSE(Read(Make("formatted.xlsx", WorkbookParts(formatted)), wb2, fault, budget2));
    EXPECT_NE(fault.find("工作簿的内容超过160MB"), std::string::npos) << fault;
    EXPECT_LE(budget2.Peak(), budget2.Limits().Bytes);
    EXPECT_LT(budget2.Peak(), kAnyFile);
}

TEST_F(HostileWorkbook, TenMillionEmptySharedStringsAreRefusedInBoundedMemory) {
    const std::string file = Path("sst.xlsx");
    {
        kvtest::xlsx::PackageWriter w(file);
        for (const Part& p : WorkbookParts({"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"}, "<sst/>"))
            if (p.Name != "xl/sharedStrings.xml") { ASSERT_TRUE(w.Add(p.Name, p.Bytes)); }
        ASSERT_TRUE(w.AddRepeated("xl/sharedStrings.xml", "<sst>", "<si/>", 10'485'760, "</sst>"));
        ASSERT_TRUE(w.Close());
    }
    EXPECT_LT(fs::file_size(file), 200'000u);
    Workbook wb;
    std::string fault;
    ReadBudget budget;
    EXPECT_FALSE(Read(file, wb, fault, budget));
    EXPECT_NE(fault.find("超过160MB"), std::string::npos) << fault;
    EXPECT_LE(budget.Peak(), budget.Limits().Bytes);
}

// The caps themselves, each at a small limit the test sets: bytes
// unpacked (a bomb), cells, entries.
TEST_F(HostileWorkbook, EachCapRefusesWithItsFigure) {
    std::string bomb = Path("bomb.xlsx");
    {
        kvtest::xlsx::PackageWriter w(bomb);
        for (const Part& p : WorkbookParts({"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"})) ASSERT_TRUE(w.Add(p.Name, p.Bytes));
        ASSERT_TRUE(w.AddRepeated("xl/media/image1.png", "", std::string(4096, '\0'), 16 * 1024, ""));  // 64 MB
        ASSERT_TRUE(w.Close());
    }
    std::string cells;
    for (int r = 1; r <= 30; ++r) {
        cells += "<row r=\"" + std::to_string(r) + "\">";
        for (int c = 0; c < 40; ++c) cells += "<c><v>" + std::to_string(c) + "</v></c>";
        cells += "</row>";
    }
    std::vector<Part> many = WorkbookParts({"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"});
    for (int i = 0; i < 300; ++i) many.push_back({"xl/junk/p" + std::to_string(i) + ".bin", "x"});
    struct Case {
        const char* name;
        std::string file;
        ReadLimits limits;
        const char* fault;
    } cases[] = {
        {"bomb", bomb, [] { ReadLimits l; l.Unpacked = 32 * kMB; return l; }(), "解压后的内容超过32MB"},
        {"cells", Make("cells.xlsx", WorkbookParts({cells})), [] { ReadLimits l; l.Cells = 1000; return l; }(),
         "工作簿的单元格超过1000个"},
        {"entries", Make("entries.xlsx", many), [] { ReadLimits l; l.Entries = 200; return l; }(),
         "压缩包中的部件超过200个"},
        {"bytes", bomb, [] { ReadLimits l; l.Bytes = 16 * kMB; return l; }(), "工作簿的内容超过16MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workbook wb;
        std::string fault;
        ReadBudget budget(c.limits);
        EXPECT_FALSE(Read(c.file, wb, fault, budget));
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        EXPECT_LE(budget.Peak(), c.limits.Bytes);
    }
    // The same files within the standard limits are read.
    for (const std::string& file : {bomb, Path("cells.xlsx"), Path("entries.xlsx")}) {
        Workbook wb;
        std::string fault;
        ReadBudget budget;
        EXPECT_TRUE(Read(file, wb, fault, budget)) << file << ": " << fault;
    }
}

// Thousands of entries are found by name, not by a walk each; one more
// than the cap is refused before any is read.
TEST_F(HostileWorkbook, ManyEntriesAreIndexedAndCapped) {
    std::vector<Part> parts = WorkbookParts({"<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>"});
    const size_t base = parts.size();
    for (size_t i = base; i < 10'000; ++i) parts.push_back({"xl/junk/p" + std::to_string(i) + ".bin", "x"});
    Workbook wb;
    std::string fault;
    ReadBudget budget;
    ASSERT_TRUE(Read(Make("9999.xlsx", parts), wb, fault, budget)) << fault;
    EXPECT_EQ(wb.parts.size(), 10'000u - 1);
    EXPECT_EQ(wb.Text(*wb.sheets[0], *wb.sheets[0]->Find(0, 0)), "7");

    parts.push_back({"xl/junk/one-more.bin", "x"});
    Workbook wb2;
    ReadBudget budget2;
    EXPECT_FALSE(Read(Make("10001.xlsx", parts), wb2, fault, budget2));
    EXPECT_EQ(fault, "压缩包中的部件超过10000个，不能读取");
}

// A part name of more than a thousand bytes is read whole (an over-read
// before); in a message it is shown cut, as valid text.
TEST_F(HostileWorkbook, LongPartNamesAreReadWholeAndShownCut) {
    const std::string longName = "x/" + std::string(1100, 'A');
    std::vector<Part> parts = WorkbookParts({"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"});
    parts.push_back({longName, "kept"});
    Workbook wb;
    std::string fault;
    ReadBudget budget;
    ASSERT_TRUE(Read(Make("long.xlsx", parts), wb, fault, budget)) << fault;
    ASSERT_EQ(wb.parts.back().first, longName);
    const std::string saved = Path("long-saved.xlsx");
    ASSERT_TRUE(WriteXlsx(wb, saved, fault)) << fault;
    Workbook again;
    ReadBudget budget2;
    ASSERT_TRUE(Read(saved, again, fault, budget2)) << fault;
    EXPECT_EQ(again.parts.back(), (std::pair<std::string, std::string>(longName, "kept")));

    // A worksheet named by a long missing part: the message shows 80 characters of it.
    std::vector<Part> missing = WorkbookParts({"<row/>"});
    for (Part& p : missing)
        if (p.Name == "xl/_rels/workbook.xml.rels")
            p.Bytes = std::string("<Relationships><Relationship Id=\"rId1\" Type=\"") + kvtest::xlsx::kRelNs +
                      "/worksheet\" Target=\"" + std::string(3000, 'B') + "\xff\"/></Relationships>";
    Workbook wb3;
    ReadBudget budget3;
    EXPECT_FALSE(Read(Make("missing.xlsx", missing), wb3, fault, budget3));
    EXPECT_EQ(fault, "工作表[S1]：缺少部件xl/" + std::string(77, 'B') + "…");
}

// Reading and saving keeps what a cell is: escaped text in a number or
// Boolean cell stays text, never markup, and a number cell that holds no
// number is refused at the save, which then writes nothing.
TEST_F(HostileWorkbook, EscapedCellTextNeverBecomesAFormula) {
    const std::string smuggled = "1&lt;/v&gt;&lt;/c&gt;&lt;c r=\"B1\"&gt;&lt;f&gt;HYPERLINK(\"http://evil.example/\",\"x\")"
                                 "&lt;/f&gt;&lt;v&gt;0";
    const std::string rows = "<row r=\"1\"><c r=\"A1\"><v>" + smuggled + "</v></c></row>"
                             "<row r=\"2\"><c r=\"A2\" t=\"b\"><v>" + smuggled + "</v></c>"
                             "<c r=\"B2\" t=\"e\"><v>#N/A&lt;f&gt;1&lt;/f&gt;</v></c>"
                             "<c r=\"C2\" t=\"str\"><v>&lt;f&gt;SUM(1)&lt;/f&gt;</v></c></row>";
    Workbook wb;
    std::string fault;
    ReadBudget budget;
    ASSERT_TRUE(Read(Make("smuggle.xlsx", WorkbookParts({rows})), wb, fault, budget)) << fault;
    const std::string target = Path("saved.xlsx");
    EXPECT_FALSE(WriteXlsx(wb, target, fault));
    EXPECT_EQ(fault, "工作表[S1]的单元格A1不是有效的数值");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "no temporary left";

    // Without the broken number the save goes through, and the peer finds
    // no formula and the texts as they were.
    wb.sheets[0]->rows.Edit(0).cells.clear();
    ASSERT_TRUE(WriteXlsx(wb, target, fault)) << fault;
    const std::string out = kvtest::RunPython(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print([(c.coordinate, c.data_type, c.value) for row in ws.iter_rows() for c in row if c.value is not None])
)",
                                              {target});
    EXPECT_EQ(out, "[('A2', 'b', False), ('B2', 'e', '#N/A<f>1</f>'), ('C2', 's', '<f>SUM(1)</f>')]\n") << out;
}

// A read keeps the bytes a cell holds, those that are no UTF-8 and the
// characters no XML text carries included; a save of what was read writes
// only what XML allows (the replacement character for each such byte), so
// a strict parser and the other peer open it, and the rest stays as it was.
TEST_F(HostileWorkbook, ASaveOfWhatWasReadWritesOnlyCharactersXmlAllows) {
    const std::string rows = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>\xD5\xC5\xC8\xFD</t></is></c>"
                             "<c r=\"B1\" t=\"inlineStr\"><is><t>a_xD800_b&#xFFFF;c</t></is></c>"
                             "<c r=\"C1\" t=\"inlineStr\"><is><t>好 &amp; 😀</t></is></c></row>";
    Workbook wb;
    std::string fault;
    ReadBudget budget;
    ASSERT_TRUE(Read(Make("gbk.xlsx", WorkbookParts({rows})), wb, fault, budget)) << fault;
    const std::string target = Path("saved.xlsx");
    ASSERT_TRUE(WriteXlsx(wb, target, fault)) << fault;
    const std::string out = kvtest::RunPython(R"(
import sys, json, zipfile, xml.etree.ElementTree as ET, openpyxl
xml = zipfile.ZipFile(sys.argv[1]).read("xl/worksheets/sheet1.xml").decode("utf-8")  # strict
ns = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
print(json.dumps([t.text for t in ET.fromstring(xml).iter(ns + "t")]))
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([ws["A1"].value, ws["C1"].value]))
)",
                                              {target});
    EXPECT_EQ(out,
              "[\"\\ufffd\\ufffd\\ufffd\\ufffd\", \"a\\ufffd\\ufffd\\ufffdb\\ufffd\\ufffd\\ufffdc\", "
              "\"\\u597d & \\ud83d\\ude00\"]\n"
              "[\"\\ufffd\\ufffd\\ufffd\\ufffd\", \"\\u597d & \\ud83d\\ude00\"]\n")
        << out;
}

// The cells of a saved sheet as the writer spells them, kind by kind:
// references up to the sheet's last column and row, styles, texts kept
// with their spaces, escaped (markup, a carriage return, a literal
// "_xHHHH_") or stripped of control characters, numbers as held, shared
// strings inline in a new package; a number cell that holds no number
// names its cell and writes nothing.
TEST_F(HostileWorkbook, ASavedSheetSpellsEachCellAsItIs) {
    Workbook wb = Workbook::Empty();
    wb.shared = {"共享"};
    Sheet& s = *wb.sheets[0];
    struct Put {
        int col, row;
        uint32_t style;
        CellKind kind;
        std::string text;
    };
    const Put cells[] = {
        {0, 0, 0, CellKind::Text, "plain"},
        {1, 0, 0, CellKind::Text, ""},
        {2, 0, 3, CellKind::Text, ""},
        {3, 0, 0, CellKind::Text, " lead"},
        {4, 0, 12, CellKind::Text, "a<b>&\"c\"\r\nd\x01\te_x0041_f_g_xZZ_"},
        {5, 0, 7, CellKind::Number, "-12.50"},
        {6, 0, 0, CellKind::Number, "1E-3"},
        {7, 0, 0, CellKind::Bool, "1"},
        {8, 0, 0, CellKind::Bool, "x"},
        {9, 0, 0, CellKind::Error, "#N/A<"},
        {25, 0, 0, CellKind::Number, "12"},
        {26, 0, 0, CellKind::Text, "tail "},
        {701, 0, 0, CellKind::Text, "ZZ"},
        {16383, 0, 65535, CellKind::Number, "0.25"},
        {0, 1048575, 0, CellKind::Shared, ""},
        {1, 1048575, 2, CellKind::Shared, ""},
    };
    for (const Put& p : cells) {
        Cell& c = s.Put(p.col, p.row);
        c.style = p.style;
        s.Store(c, p.kind, p.text);
    }
    s.rows.Edit(1048575).cells[0].off = 0;  // a shared string's index
    s.rows.Edit(1048575).cells[1].off = 5;  // no such string
    s.rows.Edit(0).attrs = " ht=\"20.0\" customHeight=\"1\"";
    s.rows.Edit(7).attrs = " hidden=\"1\"";
    const std::string target = Path("cells.xlsx");
    std::string fault;
    ASSERT_TRUE(WriteXlsx(wb, target, fault)) << fault;

    unzFile zf = unzOpen64(target.c_str());
    ASSERT_TRUE(zf);
    ASSERT_EQ(unzLocateFile(zf, "xl/worksheets/sheet1.xml", 1), UNZ_OK);
    ASSERT_EQ(unzOpenCurrentFile(zf), UNZ_OK);
    std::string xml;
    char buf[4096];
    for (int n; (n = unzReadCurrentFile(zf, buf, sizeof buf)) > 0;) xml.append(buf, size_t(n));
    unzCloseCurrentFile(zf);
    unzClose(zf);
    const size_t begin = xml.find("<sheetData>"), end = xml.find("</sheetData>");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(xml.substr(begin, end - begin),
              "<sheetData><row r=\"1\" ht=\"20.0\" customHeight=\"1\">"
              "<c r=\"A1\" t=\"inlineStr\"><is><t>plain</t></is></c>"
              "<c r=\"C1\" s=\"3\"/>"
              "<c r=\"D1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> lead</t></is></c>"
              "<c r=\"E1\" s=\"12\" t=\"inlineStr\"><is><t xml:space=\"preserve\">"
              "a&lt;b&gt;&amp;&quot;c&quot;&#13;\nd\te_x005F_x0041_f_g_xZZ_</t></is></c>"
              "<c r=\"F1\" s=\"7\"><v>-12.50</v></c>"
              "<c r=\"G1\"><v>1E-3</v></c>"
              "<c r=\"H1\" t=\"b\"><v>1</v></c>"
              "<c r=\"I1\" t=\"b\"><v>0</v></c>"
              "<c r=\"J1\" t=\"e\"><v>#N/A&lt;</v></c>"
              "<c r=\"Z1\"><v>12</v></c>"
              "<c r=\"AA1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">tail </t></is></c>"
              "<c r=\"ZZ1\" t=\"inlineStr\"><is><t>ZZ</t></is></c>"
              "<c r=\"XFD1\" s=\"65535\"><v>0.25</v></c></row>"
              "<row r=\"8\" hidden=\"1\"></row>"
              "<row r=\"1048576\"><c r=\"A1048576\" t=\"inlineStr\"><is><t>共享</t></is></c>"
              "<c r=\"B1048576\" s=\"2\" t=\"inlineStr\"><is><t></t></is></c></row>");

    // Number texts a parse must look at: taken whole and finite, or refused.
    const std::pair<const char*, bool> numbers[] = {
        {"7", true},     {"-0", true},     {"-0.000", true}, {"1.5e3", true}, {".5", true},
        {"-", false},    {"", false},      {"1.", true},     {"1.2.3", false}, {"+1", false},
        {"1e400", false}, {"inf", false}, {"nan", false},   {"12abc", false}, {"0x10", false},
        {"1 ", false},
    };
    for (const auto& [text, valid] : numbers) {
        Cell& c = s.Put(1, 0);
        c.style = 0;
        s.Store(c, CellKind::Number, text);
        double v = 0;
        const char* p = s.arena.data() + c.off;
        const auto parsed = std::from_chars(p, p + c.len, v);
        const bool expected = c.len > 0 && parsed.ec == std::errc() && parsed.ptr == p + c.len && std::isfinite(v);
        ASSERT_EQ(expected, valid) << "the table's own reading of " << text;
        EXPECT_EQ(WriteXlsx(wb, Path("n.xlsx"), fault), valid) << text;
        if (!valid) { EXPECT_EQ(fault, "工作表[Sheet1]的单元格B1不是有效的数值") << text; }
    }
    s.rows.Edit(0).cells[1] = Cell{1, 0, CellKind::Text, 0, 0};
    Cell& broken = s.Put(3, 1048575);
    s.Store(broken, CellKind::Number, "12abc");
    EXPECT_FALSE(WriteXlsx(wb, Path("n.xlsx"), fault));
    EXPECT_EQ(fault, "工作表[Sheet1]的单元格D1048576不是有效的数值");
}

// A sheet whose XML runs to many megabytes is packed in pieces side by
// side and joined into one deflate stream: the package passes another
// reader's checks (sizes, checksums) and reads back cell by cell, kind by
// kind and style by style as it was written.
TEST_F(HostileWorkbook, ALargeSheetPackedInPiecesReadsBackAsWritten) {
    Workbook wb = Workbook::Empty();
    Sheet& s = *wb.sheets[0];
    constexpr int kRows = 60000;
    for (int r = 0; r < kRows; ++r) {
        const std::string n = std::to_string(r);
        const std::string texts[] = {"第" + n + "行", std::to_string(r * 7919 % 100003) + ".25", "x<&>" + n, n};
        const CellKind kinds[] = {CellKind::Text, CellKind::Number, CellKind::Text, CellKind::Number};
        for (int c = 0; c < 4; ++c) {
            Cell& cell = s.Put(c * 3, r);
            cell.style = uint32_t((r + c) % 5);
            s.Store(cell, kinds[c], texts[c]);
        }
        s.rows.Edit(size_t(r)).attrs = " ht=\"20.0\" customHeight=\"1\"";
    }
    const std::string target = Path("large.xlsx");
    std::string fault;
    ASSERT_TRUE(WriteXlsx(wb, target, fault)) << fault;

    const std::string checked = kvtest::RunPython(R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
print(z.testzip(), z.getinfo('xl/worksheets/sheet1.xml').file_size > 3 * 4 * 1024 * 1024)
)",
                                                  {target});
    EXPECT_EQ(checked, "None True\n");

    Workbook back;
    ReadLimits limits;
    ReadBudget budget(limits);
    ASSERT_TRUE(ReadXlsx(target, back, fault, budget)) << fault;
    const Sheet& b = *back.sheets[0];
    ASSERT_EQ(b.RowCount(), uint32_t(kRows));
    for (int r = 0; r < kRows; ++r) {
        ASSERT_EQ(b.rows[size_t(r)].cells.size(), 4u) << r;
        for (const Cell& c : s.rows[size_t(r)].cells) {
            const Cell* got = b.Find(int(c.col), r);
            ASSERT_TRUE(got) << r << "," << c.col;
            ASSERT_EQ(back.Text(b, *got), wb.Text(s, c)) << r << "," << c.col;
            ASSERT_EQ(got->style, c.style) << r << "," << c.col;
            ASSERT_EQ(got->kind == CellKind::Number, c.kind == CellKind::Number) << r << "," << c.col;
        }
    }
}

// Parts named outside the package (or in a way an unpacker would take so)
// are not carried into a saved package.
TEST_F(HostileWorkbook, PartsNamedOutsideThePackageAreDropped) {
    std::vector<Part> parts = WorkbookParts({"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"});
    const char* bad[] = {"../evil.txt", "/etc/evil", "xl/../../evil", "xl/./x", "a\\b.txt", "C:/evil", "xl//x", "xl/\x01x"};
    for (const char* name : bad) parts.push_back({name, "evil"});
    parts.push_back({"xl/media/fine.png", "fine"});
    Workbook wb;
    std::string fault;
    ReadBudget budget;
    ASSERT_TRUE(Read(Make("outside.xlsx", parts), wb, fault, budget)) << fault;
    // Names that come from elsewhere than the reader are held back at the save.
    wb.parts.emplace_back("../../written-by-hand", "evil");
    const std::string saved = Path("saved.xlsx");
    ASSERT_TRUE(WriteXlsx(wb, saved, fault)) << fault;
    std::vector<std::string> names;
    unzFile zf = unzOpen64(saved.c_str());
    ASSERT_TRUE(zf);
    for (int rc = unzGoToFirstFile(zf); rc == UNZ_OK; rc = unzGoToNextFile(zf)) {
        char name[4096];
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(zf, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        names.emplace_back(name);
    }
    unzClose(zf);
    for (const char* name : bad) EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
    EXPECT_EQ(std::count(names.begin(), names.end(), "../../written-by-hand"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "xl/media/fine.png"), 1);
}

// Cells out of order or twice in a row are put in order, the last of a
// column standing, as a sheet shows them.
TEST_F(HostileWorkbook, CellsOutOfOrderAreOrderedTheLastStanding) {
    const std::string rows = "<row r=\"1\"><c r=\"C1\"><v>3</v></c><c r=\"A1\"><v>1</v></c><c r=\"A1\"><v>2</v></c></row>"
                             "<row r=\"1\"><c r=\"B1\"><v>5</v></c></row>";
    Workbook wb;
    std::string fault;
    ReadBudget budget;
    ASSERT_TRUE(Read(Make("order.xlsx", WorkbookParts({rows})), wb, fault, budget)) << fault;
    const Sheet& s = *wb.sheets[0];
    ASSERT_EQ(s.rows[0].cells.size(), 3u);
    EXPECT_EQ(wb.Text(s, *s.Find(0, 0)), "2");
    EXPECT_EQ(wb.Text(s, *s.Find(1, 0)), "5");
    EXPECT_EQ(wb.Text(s, *s.Find(2, 0)), "3");
    EXPECT_EQ(budget.Cells(), 3u) << "the cells there count";
}

// A row or a skipped element longer than the reader's chunks is looked
// through once, from where the last chunk's look ended, and read whole.
TEST_F(HostileWorkbook, RowsLongerThanAChunkAreReadWhole) {
    std::string wide = "<row r=\"1\">";
    for (int c = 0; c < 100; ++c)
        wide += "<c t=\"inlineStr\"><is><t>" + std::string(30000, char('a' + c % 26)) + "</t></is></c>";
    wide += "</row><extLst>" + std::string(3 << 20, ' ') + "</extLst><row r=\"2\"><c r=\"B2\"><v>42</v></c></row>";
    Workbook wb;
    std::string fault;
    ReadBudget budget;
    ASSERT_TRUE(Read(Make("wide.xlsx", WorkbookParts({wide})), wb, fault, budget)) << fault;
    const Sheet& s = *wb.sheets[0];
    ASSERT_EQ(s.rows.size(), 2u);
    ASSERT_EQ(s.rows[0].cells.size(), 100u);
    EXPECT_EQ(wb.Text(s, *s.Find(99, 0)), std::string(30000, char('a' + 99 % 26)));
    EXPECT_EQ(wb.Text(s, *s.Find(1, 1)), "42");
}

// Through the service: the user reads the file's name and the cap, and the
// refused file leaves nothing current.
TEST_F(HostileWorkbook, TheServiceNamesTheFileAndTheCap) {
    kvhost::ServiceFactory();
    kv::IPtr<kv::IExcelService> excel = kv::GetExcelService();
    const std::vector<std::string> formatted(20, "<row r=\"1048576\" ht=\"30\" customHeight=\"1\"/>");
    const std::string file = Make("二十页.xlsx", WorkbookParts(formatted));
    ASSERT_TRUE(excel->Open(Make("good.xlsx", WorkbookParts({"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"}))));
    EXPECT_FALSE(excel->Open(file));
    EXPECT_EQ(excel->GetLastErrorText(), "读取文件[二十页.xlsx]失败：工作表[S3]：工作簿的内容超过160MB，不能读取");
    EXPECT_EQ(excel->GetWorkbook()->GetCells()->GetRowCount(), 0);
    excel->Close();
}

class HostileLegacyWorkbook : public HostileWorkbook {
protected:
    bool ReadThrough(const std::string& program, Workbook& wb, std::string& fault, ReadLimits limits = {}) {
        ReadBudget budget(limits);
        const bool ok = ReadXlsThrough(program, KV_EXCEL_FIXTURES "/cells.xls", wb, fault, budget);
        peak_ = budget.Peak();
        return ok;
    }
    uint64_t peak_ = 0;
};

// The child that reads the library's cells: however it ends short of its
// end record, the file is refused with one message and nothing is read.
TEST_F(HostileLegacyWorkbook, AChildThatFailsLeavesTheClientWhole) {
    ReadLimits quick;
    quick.ChildSeconds = 1;
    ReadLimits small;
    small.ChildMemory = 128 * kMB;
    struct Case {
        const char* name;
        std::string body;
        ReadLimits limits;
    } cases[] = {
        {"crash", "kill -SEGV $$", {}},
        {"abort half way", "printf 'S\\002\\000\\000\\000ab'; kill -ABRT $$", {}},
        {"hang", "exec sleep 30", quick},
        {"memory", "exec python3 -c 'b = bytearray(1 << 30)'", small},
        {"nonsense", "printf 'Z\\000\\000\\000\\000'", {}},
        {"record too long", "printf 'S\\377\\377\\377\\177'", {}},
        {"no end", "printf 'S\\002\\000\\000\\000ab'", {}},
        {"cell before a sheet", "printf 'C\\007\\000\\000\\000\\000\\000\\000\\000\\000\\000\\001E\\000\\000\\000\\000'", {}},
        {"after the end", "printf 'S\\001\\000\\000\\000aE\\000\\000\\000\\000X'", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workbook wb;
        std::string fault;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(ReadThrough(Script("child.sh", c.body), wb, fault, c.limits));
        EXPECT_EQ(fault, "文件已损坏或格式不正确");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "the child was stopped";
    }
}

// The child runs with the limits, no inherited descriptor (the client's
// database among them) and no core; what it says is believed only within
// the budget.
TEST_F(HostileLegacyWorkbook, TheChildRunsUnderItsLimitsAndTheBudget) {
    // A stream of one sheet named after what the child finds of itself.
    std::ofstream(Path("report.py")) << R"(import os, resource, struct, sys
lim = lambda r: resource.getrlimit(r)[0]
name = "%d,%d,%d,%d" % (lim(resource.RLIMIT_AS) >> 20, lim(resource.RLIMIT_CORE), lim(resource.RLIMIT_FSIZE),
                       len(os.listdir("/proc/self/fd")))
out = sys.stdout.buffer
out.write(b"S" + struct.pack("<I", len(name)) + name.encode())
for r in range(3000):
    text = str(r).encode()
    out.write(b"C" + struct.pack("<IIHB", 7 + len(text), r, 0, 2) + text)
out.write(b"E" + struct.pack("<I", 0))
)";
    const std::string report = Script("report.sh", "exec python3 " + Path("report.py"));
    const int held = ::open(KV_EXCEL_FIXTURES "/cells.xls", O_RDONLY);  // without O_CLOEXEC
    Workbook wb;
    std::string fault;
    ReadLimits limits;
    limits.ChildMemory = 256 * kMB;
    ASSERT_TRUE(ReadThrough(report, wb, fault, limits)) << fault;
    // Address space in MB, core, file size, descriptors: 0, 1, 2 and the one listing them.
    EXPECT_EQ(wb.sheets.at(0)->name, "256,0,0,4");
    EXPECT_EQ(wb.Text(*wb.sheets[0], *wb.sheets[0]->Find(0, 2999)), "2999");

    Workbook wb2;
    ReadLimits few;
    few.Cells = 1000;
    EXPECT_FALSE(ReadThrough(report, wb2, fault, few));
    EXPECT_EQ(fault, "工作簿的单元格超过1000个，不能读取");
    ::close(held);
}

// The real child on files that are not what they say: read, or a clear fault.
TEST_F(HostileLegacyWorkbook, TheRealChildReadsOrRefusesBrokenFiles) {
    std::ifstream in(KV_EXCEL_FIXTURES "/cells.xls", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string flipped = bytes;
    for (size_t i = 512; i < flipped.size(); i += 7) flipped[i] = char(~flipped[i]);
    const std::pair<const char*, std::string> files[] = {
        {"cut.xls", bytes.substr(0, bytes.size() / 3)},
        {"header.xls", bytes.substr(0, 512)},
        {"flipped.xls", flipped},
    };
    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        std::ofstream(Path(name), std::ios::binary) << content;
        Workbook wb;
        std::string fault;
        ReadBudget budget;
        // The library may make something of a damaged file; what it cannot
        // read is refused with a fault of its own kind.
        if (!ReadXlsThrough(KV_XLS_CHILD, Path(name), wb, fault, budget)) {
            EXPECT_TRUE(fault == "文件已损坏或不完整" || fault == "文件已损坏或格式不正确" ||
                        fault.find("读取失败") != std::string::npos)
                << fault;
        }
    }
    Workbook wb;
    std::string fault;
    ReadBudget budget;
    ASSERT_TRUE(ReadXlsThrough(KV_XLS_CHILD, KV_EXCEL_FIXTURES "/cells.xls", wb, fault, budget)) << fault;
    EXPECT_EQ(wb.sheets.size(), 2u);
}

}  // namespace
// The sheet's rows lie in blocks: rows on both sides of the blocks' edges
// read, move on inserts and deletes, and are given back as a plain list of
// rows does; a block whose rows are all given back reads as empty rows and
// is written again like any row.
TEST(HostSheetRows, RowsAcrossTheBlocksEdgesReadMoveAndGoBackAsAPlainList) {
    using kvhost::excel::CellKind;
    using kvhost::excel::RowStore;
    using kvhost::excel::Sheet;
    constexpr uint32_t kB = RowStore::kBlock;
    Sheet sheet;
    std::vector<std::vector<std::string>> model;  // per row, the text of columns 0 and 1
    auto put = [&](uint32_t col, uint32_t row, const std::string& text) {
        sheet.Store(sheet.Put(int(col), int(row)), CellKind::Text, text);
        if (model.size() <= row) model.resize(row + 1, {"", ""});
        model[row][col] = text;
    };
    auto check = [&](const std::string& step) {
        ASSERT_EQ(sheet.rows.size(), model.size()) << step;
        for (uint32_t r = 0; r < model.size() + 2; ++r)
            for (uint32_t c = 0; c < 2; ++c) {
                const kvhost::excel::Cell* cell = sheet.Find(int(c), int(r));
                const std::string want = r < model.size() ? model[r][c] : "";
                ASSERT_EQ(cell ? sheet.Raw(*cell) : "", want) << step << " row " << r << " column " << c;
            }
    };
    for (uint32_t r : {0u, kB - 1, kB, 2 * kB - 1, 2 * kB, 3 * kB + 5, 5 * kB - 1}) {
        put(0, r, "a" + std::to_string(r));
        put(1, r, "b" + std::to_string(r));
    }
    check("written");
    // An empty row's format is none: the rows put in are empty.
    ASSERT_TRUE(sheet.InsertRows(kB - 2, 5, 4 * kB));
    model.insert(model.begin() + (kB - 2), 5, {"", ""});
    check("inserted over the first edge");
    ASSERT_TRUE(sheet.DeleteRows(2 * kB - 3, 2 * kB + 1));
    model.erase(model.begin() + (2 * kB - 3), model.begin() + (2 * kB + 2));
    check("deleted over the second edge");
    const uint32_t count = sheet.RowCount();
    // A row kept (not given back) keeps its block.
    uint32_t kept = 2 * kB;
    while (model[kept][0].empty()) ++kept;
    for (uint32_t r = 0; r + 1 < model.size(); ++r) {
        if (r == kept) continue;
        sheet.Release(r);
        model[r] = {"", ""};
        if (r % 997 == 0 || r % kB == kB - 1 || r % kB == 0) check("given back to " + std::to_string(r));
    }
    check("all but the last and one kept given back");
    ASSERT_FALSE(model[kept][1].empty());
    EXPECT_EQ(sheet.RowCount(), count) << "rows given back still count";
    put(1, kB + 3, "again");
    put(0, 2, "first");
    check("written again into blocks given back");
}

}  // namespace kvhost::excel
