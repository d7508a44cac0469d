// The host's Excel service against an independent peer: workbooks written
// by openpyxl (and their LibreOffice .xls twin) are read, and what the
// service writes is read back by openpyxl.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "HostApi.h"
#include "PythonPeer.h"
#include "f_BusinessIntf.h"
#include "f_ExcelRowReleaseIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_TextServiceIntf.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using kvtest::RunPython;

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The workbook cells.xls was converted from (fixtures/make_cells_xls.sh).
const char* kCellsScript = R"(
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "数据"
ws["A1"] = "姓名"; ws["B1"] = "金额"; ws["C1"] = "人数"; ws["D1"] = "日期"
ws["A2"] = "张三"; ws["B2"] = 12.346; ws["C2"] = 3
ws["D2"] = datetime.date(2021, 3, 15); ws["D2"].number_format = "yyyy-mm-dd"
ws["A4"] = "  李四  "; ws["B4"] = -0.5; ws["C4"] = 1234567890
ws2 = wb.create_sheet("第二页")
ws2["B2"] = "second"
wb.save(sys.argv[1])
)";

// A minimal package made by hand (openpyxl writes no shared strings and
// cuts long cells): the sheet's rows, the shared strings, the sheet list.
const char* kHandMade = R"(
import sys, zipfile
rows, shared, sheets = sys.argv[2], sys.argv[3], sys.argv[4]
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
z = zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED)
z.writestr("[Content_Types].xml", '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
z.writestr("_rels/.rels", '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r" Type="' + rel + '/officeDocument" Target="xl/workbook.xml"/></Relationships>')
z.writestr("xl/workbook.xml", '<workbook ' + ns + ' xmlns:r="' + rel + '"><sheets>' + sheets + '</sheets></workbook>')
z.writestr("xl/_rels/workbook.xml.rels", '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="' + rel + '/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="' + rel + '/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
z.writestr("xl/worksheets/sheet1.xml", '<worksheet ' + ns + '><sheetData>' + rows + '</sheetData></worksheet>')
z.writestr("xl/sharedStrings.xml", shared)
z.close()
)";

class HostExcel : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ServiceFactory();
        excel_ = kv::GetExcelService();
        dir_ = fs::temp_directory_path() / ("kv_excel_" + kv::TGUID::NewGUID().ToString());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        excel_->Close();
        fs::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return Path(name);
    }
    std::string Peer(const std::string& script, const std::string& name) {
        RunPython(script, {Path(name)});
        return Path(name);
    }
    std::string HandMade(const std::string& name, const std::string& rows, const std::string& shared,
                         const std::string& sheets = "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>") {
        RunPython(kHandMade, {Path(name), rows, shared, sheets});
        return Path(name);
    }
    // openpyxl's view of a sheet: {"A1": value, ...} with the cell's type.
    json ReadBack(const std::string& file, int sheet = 0) {
        const std::string out = RunPython(R"(
import sys, json, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[int(sys.argv[2])]
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            v = c.value
            if isinstance(v, (datetime.date, datetime.datetime)): v = v.isoformat()
            cells[c.coordinate] = [type(v).__name__, v]
widths = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
print(json.dumps({"cells": cells, "merged": sorted(str(m) for m in ws.merged_cells.ranges),
                  "widths": widths, "sheets": wb.sheetnames,
                  "boldA1": bool(ws["A1"].font.b)}, ensure_ascii=False))
)",
                                          {file, std::to_string(sheet)});
        json parsed = json::parse(out, nullptr, false);
        if (parsed.is_discarded()) ADD_FAILURE() << out;
        return parsed;
    }

    kv::IPtr<kv::IExcelService> excel_;
    fs::path dir_;
};

TEST_F(HostExcel, CellsReadAsTheUserSeesThemFromXlsxAndItsXlsTwin) {
    const std::string xls = KV_EXCEL_FIXTURES "/cells.xls";
    for (const std::string& file : {Peer(kCellsScript, "cells.xlsx"), xls}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(excel_->Open(file)) << excel_->GetLastErrorText();
        auto book = excel_->GetWorkbook();
        auto cells = book->GetCells();
        struct Case {
            int col, row;
            const char* text;
        } cases[] = {{1, 1, "12.346"}, {2, 1, "3"},  {3, 1, "2021-03-15"}, {0, 1, "张三"},
                     {0, 3, "  李四  "}, {1, 3, "-0.5"}, {2, 3, "1234567890"},  {5, 9, ""}};
        for (const auto& c : cases) EXPECT_EQ(cells->GetCellText(c.col, c.row), c.text) << c.col << "," << c.row;
        EXPECT_EQ(cells->GetCell(1, 1)->GetText(), "12.346");
        EXPECT_EQ(cells->GetRowCount(), 4);
        EXPECT_EQ(cells->GetColCount(), 4);
        EXPECT_TRUE(cells->IsEmptyRow(2));
        EXPECT_FALSE(cells->IsEmptyRow(3));
        ASSERT_EQ(book->GetSheetCount(), 2);
        EXPECT_EQ(book->GetSheet(1)->GetName(), "第二页");
        EXPECT_EQ(book->GetSheet(1)->GetCellText(1, 1), "second");
        EXPECT_FALSE(book->GetSheet(2));
    }
}


// A sheet read row by row, each row given back once read, reads as the
// whole sheet does: blank rows, a formatted row without cells, merged
// ranges, a formatted empty cell past the last text, rows given out of
// order or twice, shared and repeated texts. A row given back reads as
// empty and still counts.
TEST_F(HostExcel, ARowGivenBackOnceReadLeavesTheOtherRowsAsTheWholeSheetReadsThem) {
    const std::string drawn = Peer(R"(
import sys, openpyxl
from openpyxl.styles import Font
wb = openpyxl.Workbook(); ws = wb.active
ws["A1"] = "姓名"; ws["B1"] = "证件号码"; ws["F1"].font = Font(bold=True)
ws["A3"] = "张三"; ws["B3"] = 12.5; ws["C3"] = " "
ws["A4"] = "张三"; ws["B4"] = 12.5
ws["A6"] = "合并"; ws.merge_cells("A6:C7")
ws["A9"] = "  "
ws.row_dimensions[11].height = 30
wb.save(sys.argv[1])
)",
                                   "drawn.xlsx");
    const std::string byHand = HandMade(
        "byhand.xlsx",
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
        "<row r=\"4\"><c r=\"B4\" t=\"s\"><v>1</v></c><c r=\"A4\" t=\"inlineStr\"><is><t>后</t></is></c></row>"
        "<row r=\"3\"><c r=\"C3\" t=\"inlineStr\"><is><t>前</t></is></c></row>"
        "<row r=\"1\"><c r=\"D1\"><v>7</v></c></row>",
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>姓名</t></si>"
        "<si><t>证件号码</t></si></sst>");
    for (const std::string& file : {drawn, byHand}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(excel_->Open(file)) << excel_->GetLastErrorText();
        kv::IPtr<kv::IExcelCells> whole = excel_->GetWorkbook()->GetCells();
        const int rows = whole->GetRowCount(), cols = whole->GetColCount();
        std::vector<std::vector<std::string>> texts(size_t(rows + 2));
        std::vector<bool> empty;
        for (int r = 0; r < rows + 2; ++r) {
            for (int c = 0; c < cols + 2; ++c) texts[size_t(r)].push_back(whole->GetCellText(c, r));
            empty.push_back(whole->IsEmptyRow(r));
        }
        EXPECT_EQ(texts[0][1], "证件号码");
        EXPECT_TRUE(empty[1]);
        whole = nullptr;
        excel_->Close();

        ASSERT_TRUE(excel_->Open(file)) << excel_->GetLastErrorText();
        kv::IPtr<kv::IExcelCells> cells = excel_->GetWorkbook()->GetCells();
        kv::IPtr<kv::IExcelRowRelease> release = kv::Supports<kv::IExcelRowRelease>(cells);
        ASSERT_TRUE(release);
        ASSERT_EQ(cells->GetRowCount(), rows);
        for (int r = 0; r < rows + 2; ++r) {
            for (int c = 0; c < cols + 2; ++c)
                EXPECT_EQ(cells->GetCellText(c, r), texts[size_t(r)][size_t(c)]) << c << "," << r;
            EXPECT_EQ(cells->IsEmptyRow(r), empty[size_t(r)]) << r;
            release->ReleaseRow(r);
            EXPECT_TRUE(cells->IsEmptyRow(r)) << r;
            for (int c = 0; c < cols + 2; ++c) EXPECT_EQ(cells->GetCellText(c, r), "") << c << "," << r;
            EXPECT_EQ(cells->GetRowCount(), rows) << "a row given back still counts";
            EXPECT_EQ(cells->GetColCount(), cols);
        }
    }
    EXPECT_NO_FATAL_FAILURE(excel_->Close());
}

TEST_F(HostExcel, BadWorkbooksAreRefusedNamingTheFileAndTheFault) {
    const std::string good = Peer(kCellsScript, "good.xlsx");
    const std::string bytes = ReadAll(good);
    const std::string sst = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>甲</t></si></sst>";
    const std::string ref0 = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
    auto inlineCell = [](size_t n) {
        return "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + std::string(n, 'x') + "</t></is></c></row>";
    };
    struct Case {
        std::string name;
        std::string file;
        const char* fault;
    } cases[] = {
        {"truncated zip", Write("cut.xlsx", bytes.substr(0, bytes.size() / 2)), "文件已损坏或不完整"},
        {"text named .xlsx", Write("text.xlsx", "姓名\t证件号码\r\n张三\t110\r\n"), "不是Excel文件"},
        {"missing file", Path("absent.xlsx"), "文件不存在"},
        {"cell over 32767", HandMade("32768.xlsx", inlineCell(32768), sst), "超过32767个字符"},
        {"shared string over 32767",
         HandMade("sst32768.xlsx", ref0, "<sst><si><t>" + std::string(32768, 'y') + "</t></si></sst>"), "超过32767个字符"},
        {"bad shared string", HandMade("sst.xlsx", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>99</v></c></row>", sst),
         "共享字符串序号[99]无效"},
        {"no worksheet", HandMade("nosheet.xlsx", ref0, sst, ""), "工作簿中没有工作表"},
        {"document type", HandMade("dtd.xlsx", ref0, "<!DOCTYPE sst [<!ENTITY x \"y\">]>" + sst), "文档类型定义"},
        {"unfinished sheet", HandMade("open.xlsx", "<row r=\"1\"><c r=\"A1\"><v>1</v>", sst), "工作表"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(excel_->Open(c.file));
        const std::string error = excel_->GetLastErrorText();
        EXPECT_NE(error.find(fs::path(c.file).filename().string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        // Nothing of the refused file is current.
        EXPECT_EQ(excel_->GetWorkbook()->GetCells()->GetRowCount(), 0);
    }
    // The longest cell Excel allows is read, and so is a good shared string.
    ASSERT_TRUE(excel_->Open(HandMade("32767.xlsx", inlineCell(32767), sst))) << excel_->GetLastErrorText();
    EXPECT_EQ(excel_->GetWorkbook()->GetCells()->GetCellText(0, 0).size(), 32767u);
    ASSERT_TRUE(excel_->Open(HandMade("sst0.xlsx", ref0, sst))) << excel_->GetLastErrorText();
    EXPECT_EQ(excel_->GetWorkbook()->GetCells()->GetCellText(0, 0), "甲");
}

TEST_F(HostExcel, ANewWorkbookIsWrittenWithTypedCellsAndFittedColumns) {
    auto book = excel_->GetWorkbook();
    auto cells = book->GetCells();
    cells->SetCellText(0, 0, "姓名");
    cells->SetCellText(1, 0, "a<b & \"c\"");
    cells->SetCellNumber(2, 0, 12.5);
    cells->SetCellInteger(3, 0, 42);
    cells->SetCellBool(4, 0, true);
    cells->SetCellCurrency(5, 0, kv::Currency::FromRaw(12345678901));
    cells->SetCellText(0, 2, "一个很长很长的中文单元格内容");
    cells->GetCell(6, 2)->SetText(" 前后空格 ");
    book->AutoFitColumn(0);
    ASSERT_TRUE(excel_->SaveAs(Path("new.xlsx"))) << excel_->GetLastErrorText();

    json got = ReadBack(Path("new.xlsx"));
    EXPECT_EQ(got["cells"]["A1"], json::array({"str", "姓名"}));
    EXPECT_EQ(got["cells"]["B1"], json::array({"str", "a<b & \"c\""}));
    EXPECT_EQ(got["cells"]["C1"], json::array({"float", 12.5}));
    EXPECT_EQ(got["cells"]["D1"], json::array({"int", 42}));
    EXPECT_EQ(got["cells"]["E1"], json::array({"bool", true}));
    EXPECT_EQ(got["cells"]["F1"], json::array({"float", 1234567.8901}));
    EXPECT_EQ(got["cells"]["G3"], json::array({"str", " 前后空格 "}));
    EXPECT_GE(got["widths"]["A"].get<double>(), 28.0);  // fourteen wide characters
    EXPECT_FALSE(got["widths"].contains("B"));

    // And our own reader takes it back.
    ASSERT_TRUE(excel_->Open(Path("new.xlsx")));
    EXPECT_EQ(excel_->GetWorkbook()->GetCells()->GetCellText(5, 0), "1234567.8901");
}

TEST_F(HostExcel, AFilledTemplateKeepsItsFormattingAndOtherSheets) {
    const std::string tpl = Peer(R"(
import sys, openpyxl
from openpyxl.styles import Font
wb = openpyxl.Workbook()
ws = wb.active; ws.title = "说明"; ws["A1"] = "填写说明"
data = wb.create_sheet("数据")
data["A1"] = "标题"; data["A1"].font = Font(bold=True)
data.merge_cells("A1:C1")
data.column_dimensions["B"].width = 30
data["A2"] = "编码"; data["B2"] = "保留"
wb.save(sys.argv[1])
)",
                                 "tpl.xlsx");
    ASSERT_TRUE(excel_->Open(tpl)) << excel_->GetLastErrorText();
    auto sheet = excel_->GetWorkbook()->GetSheet(1);
    ASSERT_TRUE(sheet);
    sheet->SetCellText(3, 1, "1101");
    sheet->SetCellText(0, 1, "新编码");
    sheet->SetCellNumber(1, 7, 3.25);
    ASSERT_TRUE(excel_->SaveAs(Path("filled.xlsx"))) << excel_->GetLastErrorText();

    json data = ReadBack(Path("filled.xlsx"), 1);
    EXPECT_EQ(data["sheets"], json::array({"说明", "数据"}));
    EXPECT_EQ(data["cells"]["A1"], json::array({"str", "标题"}));
    EXPECT_TRUE(data["boldA1"].get<bool>());
    EXPECT_EQ(data["merged"], json::array({"A1:C1"}));
    EXPECT_EQ(data["widths"]["B"], 30);
    EXPECT_EQ(data["cells"]["A2"], json::array({"str", "新编码"}));
    EXPECT_EQ(data["cells"]["B2"], json::array({"str", "保留"}));
    EXPECT_EQ(data["cells"]["D2"], json::array({"str", "1101"}));
    EXPECT_EQ(data["cells"]["B8"], json::array({"float", 3.25}));
    EXPECT_EQ(ReadBack(Path("filled.xlsx"), 0)["cells"]["A1"], json::array({"str", "填写说明"}));
}

TEST_F(HostExcel, AfterCloseAnEmptyWorkbookIsCurrent) {
    ASSERT_TRUE(excel_->Open(Peer(kCellsScript, "c.xlsx")));
    excel_->Close();
    auto book = excel_->GetWorkbook();
    EXPECT_EQ(book->GetSheetCount(), 1);
    EXPECT_EQ(book->GetCells()->GetRowCount(), 0);
    ASSERT_TRUE(excel_->SaveAs(Path("empty.xlsx")));
    EXPECT_EQ(ReadBack(Path("empty.xlsx"))["cells"].size(), 0u);
}

TEST_F(HostExcel, AFailedSaveLeavesTheOldFile) {
    // A name so long that no temporary name fits beside it.
    const std::string name = std::string(240, 'a') + ".xlsx";
    const std::string old = Write(name, "old bytes");
    excel_->GetWorkbook()->GetCells()->SetCellText(0, 0, "new");
    EXPECT_FALSE(excel_->SaveAs(old));
    EXPECT_NE(excel_->GetLastErrorText().find("写文件"), std::string::npos);
    EXPECT_EQ(ReadAll(old), "old bytes");
    EXPECT_FALSE(excel_->SaveAs(Path("no/such/folder/x.xlsx")));
    EXPECT_FALSE(excel_->SaveAs(dir_.string()));
}

class HostText : public HostExcel {
protected:
    kv::IPtr<kv::ITextService> Text() {
        static kv::ITextService* cache = nullptr;
        return kv::DefaultNamedService(cache, "no text service");
    }
};

TEST_F(HostText, TheTableIsWrittenTabSeparatedWithCrLfInUtf8) {
    auto service = Text();
    service->Reset();
    auto table = service->GetTable();
    table->SetCellText(0, 0, "姓名");
    table->SetCellText(1, 0, "证件号码");
    table->SetCellText(0, 1, "张\t三\r\n");  // separators inside a cell would split it
    table->SetCellText(2, 2, "");
    ASSERT_TRUE(service->SaveToFile(Path("staff.txt")));
    EXPECT_EQ(ReadAll(Path("staff.txt")), "姓名\t证件号码\t\r\n张 三  \t\t\r\n\t\t\r\n");

    service->Reset();
    EXPECT_EQ(service->GetTable()->GetRowCount(), 0);
    EXPECT_FALSE(service->SaveToFile(dir_.string()));
    EXPECT_FALSE(service->SaveToFile(Path("absent/x.txt")));
}

}  // namespace
