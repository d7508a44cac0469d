// The Excel service's editing operations, checked by openpyxl: the active
// sheet, selecting and deleting sheets, date and number cells, rows
// inserted keeping formats and merged ranges, merging.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "HostApi.h"
#include "PythonPeer.h"
#include "f_BusinessIntf.h"
#include "f_ExcelServiceIntf.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using kvtest::RunPython;

// Three sheets, the second active, names local to the first and the third.
const char* kThreeSheets = R"(
import sys, openpyxl
from openpyxl.workbook.defined_name import DefinedName
wb = openpyxl.Workbook()
a = wb.active; a.title = "说明"; a["A1"] = "填写说明"
b = wb.create_sheet("数据"); b["A1"] = "数据页"
c = wb.create_sheet("参考"); c["A1"] = "参考页"
wb.active = 1
a.print_area = "A1:C5"
c.print_area = "A1:F9"
wb.save(sys.argv[1])
)";

// Rows 1..6 (Excel numbers): a title merged over A1:C1, a framed and
// shaded row 3 of height 25, a merge below (A4:B4), one across the place of
// insertion (B2:B6), a conditional format, a validation and a link below.
const char* kFramed = R"(
import sys, openpyxl
from openpyxl.styles import Border, Side, PatternFill, Font
from openpyxl.formatting.rule import CellIsRule
from openpyxl.worksheet.datavalidation import DataValidation
wb = openpyxl.Workbook()
ws = wb.active; ws.title = "报表"
thin = Side(style="thin")
ws["A1"] = "标题"; ws.merge_cells("A1:C1")
for r in range(1, 7):
    ws.cell(row=r, column=4, value="D%d" % r)
for c in "ABC":
    ws[c + "3"].border = Border(left=thin, right=thin, top=thin, bottom=thin)
    ws[c + "3"].fill = PatternFill("solid", fgColor="FFDDEBF7")
ws["A3"] = "行3"; ws["A3"].font = Font(bold=True)
ws.row_dimensions[3].height = 25
ws["A4"] = "行4"; ws.merge_cells("A4:B4")
ws.merge_cells("B2:B6")
ws.conditional_formatting.add("A5:A6", CellIsRule(operator="greaterThan", formula=["0"], fill=PatternFill("solid", fgColor="FFFF0000")))
dv = DataValidation(type="list", formula1='"是,否"'); ws.add_data_validation(dv); dv.add("C4")
ws["D5"].hyperlink = "https://example.invalid/"
wb.save(sys.argv[1])
)";

class HostExcelEdit : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ServiceFactory();
        excel_ = kv::GetExcelService();
        dir_ = fs::temp_directory_path() / ("kv_excel_edit_" + kv::TGUID::NewGUID().ToString());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        excel_->Close();
        fs::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Peer(const std::string& script, const std::string& name) {
        RunPython(script, {Path(name)});
        return Path(name);
    }
    // What openpyxl sees of the workbook: each sheet's cells, merges,
    // row heights, the style marks of some cells, and the active sheet.
    json Read(const std::string& file) {
        const std::string out = RunPython(R"(
import sys, json, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
def area(a):
    # Versions differ: "'name'!$A$1:$B$2" or a list of ranges.
    if a is None: return None
    if not isinstance(a, str): a = ",".join(a)
    return a.split("!")[-1]
sheets = {}
for ws in wb.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                v = c.value
                kind = type(v).__name__
                if isinstance(v, (datetime.date, datetime.datetime)): v = v.isoformat()
                cells[c.coordinate] = [kind, v]
    styles = {}
    for row in ws.iter_rows():
        for c in row:
            if c.has_style:
                styles[c.coordinate] = {"border": c.border.left.style, "bold": bool(c.font.b),
                                        "fill": c.fill.fgColor.rgb if c.fill.fill_type else None,
                                        "format": c.number_format}
    sheets[ws.title] = {
        "cells": cells, "styles": styles,
        "merged": sorted(str(m) for m in ws.merged_cells.ranges),
        "heights": {str(k): d.height for k, d in ws.row_dimensions.items() if d.height},
        "conditional": sorted(str(r.sqref) for r in ws.conditional_formatting),
        "validations": sorted(str(d.sqref) for d in ws.data_validations.dataValidation),
        "links": sorted(c.coordinate for row in ws.iter_rows() for c in row if c.hyperlink),
        "printArea": area(ws.print_area)}
print(json.dumps({"names": wb.sheetnames, "active": wb.active.title, "sheets": sheets}, ensure_ascii=False))
)",
                                          {file});
        json parsed = json::parse(out, nullptr, false);
        if (parsed.is_discarded()) ADD_FAILURE() << out;
        return parsed;
    }

    kv::IPtr<kv::IExcelService> excel_;
    fs::path dir_;
};

TEST_F(HostExcelEdit, TheActiveSheetIsReadSelectedAndSaved) {
    ASSERT_TRUE(excel_->Open(Peer(kThreeSheets, "three.xlsx"))) << excel_->GetLastErrorText();
    auto book = excel_->GetWorkbook();
    EXPECT_EQ(book->GetActiveSheetIndex(), 1);
    EXPECT_EQ(book->GetActiveSheet()->GetCellText(0, 0), "数据页");
    EXPECT_EQ(book->GetSheetName(0), "说明");
    EXPECT_EQ(book->GetSheetName(2), "参考");
    EXPECT_EQ(book->GetSheetName(3), "");
    EXPECT_EQ(book->GetSheetName(-1), "");
    EXPECT_FALSE(book->SelectSheet(3));
    EXPECT_FALSE(book->SelectSheet(-1));
    EXPECT_EQ(book->GetActiveSheetIndex(), 1);
    ASSERT_TRUE(book->SelectSheet(2));
    EXPECT_EQ(book->GetActiveSheet()->GetName(), "参考");
    ASSERT_TRUE(excel_->SaveAs(Path("selected.xlsx"))) << excel_->GetLastErrorText();
    const json got = Read(Path("selected.xlsx"));
    EXPECT_EQ(got["active"], "参考");
    EXPECT_EQ(got["names"], json::array({"说明", "数据", "参考"}));

    // A workbook made here opens on its first sheet.
    excel_->Close();
    EXPECT_EQ(excel_->GetWorkbook()->GetActiveSheetIndex(), 0);
    EXPECT_EQ(excel_->GetWorkbook()->GetActiveSheet()->GetName(), "Sheet1");
}

TEST_F(HostExcelEdit, ADeletedSheetLeavesThePackageWithItsNames) {
    ASSERT_TRUE(excel_->Open(Peer(kThreeSheets, "three.xlsx"))) << excel_->GetLastErrorText();
    auto book = excel_->GetWorkbook();
    auto first = book->GetSheet(0);
    ASSERT_TRUE(book->DeleteSheet(0));
    EXPECT_EQ(book->GetSheetCount(), 2);
    EXPECT_EQ(book->GetSheetName(0), "数据");
    EXPECT_EQ(book->GetActiveSheetIndex(), 0);  // the active sheet moved up with the others
    EXPECT_EQ(book->GetActiveSheet()->GetName(), "数据");
    EXPECT_EQ(first->GetCellText(0, 0), "填写说明");  // still readable, no longer saved
    EXPECT_FALSE(book->DeleteSheet(2));
    book->GetSheet(1)->SetCellText(1, 1, "新");
    ASSERT_TRUE(excel_->SaveAs(Path("deleted.xlsx"))) << excel_->GetLastErrorText();
    const json got = Read(Path("deleted.xlsx"));
    EXPECT_EQ(got["names"], json::array({"数据", "参考"}));
    EXPECT_EQ(got["active"], "数据");
    EXPECT_EQ(got["sheets"]["参考"]["cells"]["B2"], json::array({"str", "新"}));
    // The print area of the kept sheet follows it; the deleted one's is gone.
    EXPECT_EQ(got["sheets"]["参考"]["printArea"], "$A$1:$F$9");
    EXPECT_TRUE(got["sheets"]["数据"]["printArea"].is_null());

    // Our own reader takes it back; the last sheet cannot go.
    ASSERT_TRUE(excel_->Open(Path("deleted.xlsx"))) << excel_->GetLastErrorText();
    book = excel_->GetWorkbook();
    ASSERT_TRUE(book->DeleteSheet(1));
    EXPECT_FALSE(book->DeleteSheet(0));
    EXPECT_EQ(book->GetSheetCount(), 1);
    ASSERT_TRUE(excel_->SaveAs(Path("one.xlsx"))) << excel_->GetLastErrorText();
    EXPECT_EQ(Read(Path("one.xlsx"))["names"], json::array({"数据"}));
}

TEST_F(HostExcelEdit, InsertedRowsKeepTheFormatAboveAndMoveWhatIsBelow) {
    ASSERT_TRUE(excel_->Open(Peer(kFramed, "framed.xlsx"))) << excel_->GetLastErrorText();
    auto sheet = excel_->GetWorkbook()->GetActiveSheet();
    ASSERT_TRUE(sheet->InsertRows(3, 2));  // before Excel row 4
    EXPECT_EQ(sheet->GetCellText(0, 5), "行4");
    EXPECT_EQ(sheet->GetCellText(3, 7), "D6");
    EXPECT_EQ(sheet->GetCellText(0, 3), "");
    sheet->SetCellText(0, 3, "新行");
    ASSERT_TRUE(excel_->SaveAs(Path("inserted.xlsx"))) << excel_->GetLastErrorText();
    const json s = Read(Path("inserted.xlsx"))["sheets"]["报表"];
    EXPECT_EQ(s["merged"], json::array({"A1:C1", "A6:B6", "B2:B8"}));
    // Column B lies in the merge B2:B8, whose inner cells openpyxl leaves unstyled.
    for (const char* c : {"A4", "C4", "A5", "C5"}) {
        EXPECT_EQ(s["styles"][c]["border"], "thin") << c;
        EXPECT_EQ(s["styles"][c]["fill"], "FFDDEBF7") << c;
    }
    EXPECT_TRUE(s["styles"]["A5"]["bold"].get<bool>());
    EXPECT_EQ(s["heights"]["4"], 25);
    EXPECT_EQ(s["heights"]["5"], 25);
    EXPECT_EQ(s["heights"]["3"], 25);
    EXPECT_EQ(s["cells"]["A4"], json::array({"str", "新行"}));
    EXPECT_FALSE(s["cells"].contains("A5"));
    EXPECT_EQ(s["cells"]["A6"], json::array({"str", "行4"}));
    EXPECT_EQ(s["cells"]["D8"], json::array({"str", "D6"}));
    EXPECT_EQ(s["cells"]["D3"], json::array({"str", "D3"}));
    EXPECT_EQ(s["conditional"], json::array({"A7:A8"}));
    EXPECT_EQ(s["validations"], json::array({"C6"}));
    EXPECT_EQ(s["links"], json::array({"D7"}));
}

TEST_F(HostExcelEdit, DeletedRowsTakeTheirMergesAndReferencesAlong) {
    ASSERT_TRUE(excel_->Open(Peer(kFramed, "framed.xlsx"))) << excel_->GetLastErrorText();
    auto sheet = excel_->GetWorkbook()->GetActiveSheet();
    EXPECT_FALSE(sheet->DeleteRows(-1, 2));
    EXPECT_FALSE(sheet->DeleteRows(3, 2));
    ASSERT_TRUE(sheet->DeleteRows(2, 3));  // Excel rows 3 and 4
    EXPECT_EQ(sheet->GetCellText(3, 2), "D5");
    ASSERT_TRUE(excel_->SaveAs(Path("deleted.xlsx"))) << excel_->GetLastErrorText();
    const json s = Read(Path("deleted.xlsx"))["sheets"]["报表"];
    // A4:B4 went with its row, B2:B6 lost the two rows.
    EXPECT_EQ(s["merged"], json::array({"A1:C1", "B2:B4"}));
    EXPECT_FALSE(s["cells"].contains("A3"));
    EXPECT_EQ(s["cells"]["D2"], json::array({"str", "D2"}));
    EXPECT_EQ(s["cells"]["D3"], json::array({"str", "D5"}));
    EXPECT_EQ(s["cells"]["D4"], json::array({"str", "D6"}));
    EXPECT_FALSE(s["cells"].contains("D5"));
    EXPECT_FALSE(s["heights"].contains("3"));
    EXPECT_EQ(s["conditional"], json::array({"A3:A4"}));
    EXPECT_EQ(s["links"], json::array({"D3"}));
}

TEST_F(HostExcelEdit, InsertedRowsCanTakeTheFormatOfANamedRow) {
    ASSERT_TRUE(excel_->Open(Peer(kFramed, "framed.xlsx"))) << excel_->GetLastErrorText();
    auto sheet = excel_->GetWorkbook()->GetActiveSheet();
    // Before the framed Excel row 3, formatted as that row, not as row 2.
    ASSERT_TRUE(sheet->InsertRowsLike(2, 2, 2));
    EXPECT_EQ(sheet->GetCellText(0, 4), "行3");
    EXPECT_FALSE(sheet->InsertRowsLike(0, 1, -1));
    EXPECT_FALSE(sheet->InsertRowsLike(0, 1048576, 0));
    ASSERT_TRUE(excel_->SaveAs(Path("like.xlsx"))) << excel_->GetLastErrorText();
    const json s = Read(Path("like.xlsx"))["sheets"]["报表"];
    for (const char* c : {"A3", "C3", "A4", "C4", "A5"}) {
        EXPECT_EQ(s["styles"][c]["border"], "thin") << c;
        EXPECT_EQ(s["styles"][c]["fill"], "FFDDEBF7") << c;
    }
    EXPECT_EQ(s["heights"]["3"], 25);
    EXPECT_EQ(s["heights"]["4"], 25);
    EXPECT_FALSE(s["cells"].contains("A3")) << "formats only";
    EXPECT_EQ(s["merged"], json::array({"A1:C1", "A6:B6", "B2:B8"}));
}

TEST_F(HostExcelEdit, MergedRangesAreAddedReplacedAndRefusedOutsideTheSheet) {
    ASSERT_TRUE(excel_->Open(Peer(kFramed, "framed.xlsx"))) << excel_->GetLastErrorText();
    auto sheet = excel_->GetWorkbook()->GetActiveSheet();
    EXPECT_TRUE(sheet->MergeCells(4, 3, 3, 3));   // E4:D4, corners in any order
    EXPECT_TRUE(sheet->MergeCells(5, 1, 6, 1));   // F2:G2
    EXPECT_TRUE(sheet->MergeCells(6, 0, 7, 2));   // G1:H3 overlaps F2:G2, which goes
    EXPECT_TRUE(sheet->MergeCells(9, 9, 9, 9));   // one cell: nothing to merge
    EXPECT_FALSE(sheet->MergeCells(0, 0, 16384, 0));
    EXPECT_FALSE(sheet->MergeCells(-1, 0, 2, 0));
    EXPECT_FALSE(sheet->InsertRows(0, 1048576));
    EXPECT_FALSE(sheet->InsertRows(-1, 1));
    EXPECT_TRUE(sheet->InsertRows(2, 0));
    ASSERT_TRUE(excel_->SaveAs(Path("merged.xlsx"))) << excel_->GetLastErrorText();
    EXPECT_EQ(Read(Path("merged.xlsx"))["sheets"]["报表"]["merged"],
              json::array({"A1:C1", "A4:B4", "B2:B6", "D4:E4", "G1:H3"}));

    // A new workbook: merges and inserted rows are written too.
    excel_->Close();
    auto fresh = excel_->GetWorkbook()->GetCells();
    fresh->SetCellText(0, 0, "甲");
    fresh->SetCellText(0, 1, "乙");
    ASSERT_TRUE(fresh->MergeCells(0, 1, 2, 1));
    ASSERT_TRUE(fresh->InsertRows(1, 1));
    ASSERT_TRUE(excel_->SaveAs(Path("new.xlsx"))) << excel_->GetLastErrorText();
    const json n = Read(Path("new.xlsx"))["sheets"]["Sheet1"];
    EXPECT_EQ(n["merged"], json::array({"A3:C3"}));
    EXPECT_EQ(n["cells"]["A3"], json::array({"str", "乙"}));
}

// Ten sheets of one voucher layout: a detail row 8 merged A:C and D:F with
// the totals and a note merged below it.
const char* kTenSheets = R"(
import sys, openpyxl
wb = openpyxl.Workbook()
for i in range(10):
    ws = wb.active if i == 0 else wb.create_sheet()
    ws.title = "凭证%d" % (i + 1)
    ws["A7"] = "税种"; ws["G7"] = "金额"
    ws.merge_cells("A8:C8"); ws.merge_cells("D8:F8")
    ws["A9"] = "合计"; ws.merge_cells("A9:G9")
    ws["G18"] = "第 1 次打印"
wb.save(sys.argv[1])
)";

TEST_F(HostExcelEdit, SheetsAreFoundByIndexAndNameAndDeletedFromTheEnd) {
    // What an earlier caller left goes with the preparation.
    excel_->GetWorkbook()->GetCells()->SetCellText(0, 0, "旧");
    EXPECT_FALSE(excel_->Open(Path("missing.xlsx")));
    EXPECT_FALSE(excel_->GetLastErrorText().empty());
    excel_->PrepareWorkbook();
    EXPECT_EQ(excel_->GetLastErrorText(), "");
    EXPECT_EQ(excel_->GetSheets()->GetSheet(0)->GetCellText(0, 0), "");

    ASSERT_TRUE(excel_->Open(Peer(kTenSheets, "ten.xlsx"))) << excel_->GetLastErrorText();
    auto sheets = excel_->GetSheets();
    ASSERT_EQ(sheets->GetCount(), 10);
    EXPECT_EQ(sheets->GetSheet(3)->GetName(), "凭证4");
    EXPECT_FALSE(sheets->GetSheet(10));
    EXPECT_FALSE(sheets->GetSheet(-1));
    ASSERT_TRUE(sheets->GetSheetByName("凭证10"));
    EXPECT_EQ(sheets->GetSheetByName("凭证10")->GetName(), "凭证10");
    EXPECT_FALSE(sheets->GetSheetByName("凭证"));

    // Three detail rows put in at row 8 one after another, each merged as
    // the layout's: they stand in reverse order, what was below moved down.
    auto first = sheets->GetSheet(0);
    for (const char* key : {"甲", "乙", "丙"}) {
        ASSERT_TRUE(first->InsertRows(7, 1));
        ASSERT_TRUE(first->MergeCells(0, 7, 2, 7));
        ASSERT_TRUE(first->MergeCells(3, 7, 5, 7));
        first->GetCell(0, 7)->SetText(key);
    }
    EXPECT_EQ(first->GetCellText(6, 20), "第 1 次打印");
    for (int i = 9; i >= 3; --i) EXPECT_TRUE(sheets->DeleteSheet(i)) << i;
    EXPECT_EQ(sheets->GetCount(), 3);
    EXPECT_FALSE(sheets->GetSheetByName("凭证4"));
    ASSERT_TRUE(excel_->SaveAs(Path("vouchers.xlsx"))) << excel_->GetLastErrorText();

    const json got = Read(Path("vouchers.xlsx"));
    EXPECT_EQ(got["names"], json::array({"凭证1", "凭证2", "凭证3"}));
    const json s = got["sheets"]["凭证1"];
    EXPECT_EQ(s["cells"]["A8"], json::array({"str", "丙"}));
    EXPECT_EQ(s["cells"]["A9"], json::array({"str", "乙"}));
    EXPECT_EQ(s["cells"]["A10"], json::array({"str", "甲"}));
    EXPECT_EQ(s["cells"]["A12"], json::array({"str", "合计"}));
    EXPECT_EQ(s["cells"]["G21"], json::array({"str", "第 1 次打印"}));
    EXPECT_EQ(s["merged"], json::array({"A10:C10", "A11:C11", "A12:G12", "A8:C8", "A9:C9", "D10:F10", "D11:F11",
                                        "D8:F8", "D9:F9"}));
    // The other sheets are as the template had them.
    EXPECT_EQ(got["sheets"]["凭证2"]["merged"], json::array({"A8:C8", "A9:G9", "D8:F8"}));
}

TEST_F(HostExcelEdit, DatesAndNumbersAreTypedCells) {
    const std::string tpl = Peer(R"(
import sys, openpyxl
from openpyxl.styles import Font, Border, Side
wb = openpyxl.Workbook()
ws = wb.active
ws["B2"].font = Font(bold=True); ws["B2"].border = Border(left=Side(style="thin"))
ws["A5"] = 12.5; ws["B5"] = " 7.25 "; ws["C5"] = "abc"; ws["D5"] = True
wb.save(sys.argv[1])
)",
                                 "dates.xlsx");
    ASSERT_TRUE(excel_->Open(tpl)) << excel_->GetLastErrorText();
    auto sheet = excel_->GetWorkbook()->GetCells();
    sheet->SetCellDate(0, 0, kv::EncodeDateTime(2021, 3, 15, 10, 30, 0));
    sheet->SetCellDate(1, 1, kv::EncodeDate(2024, 2, 29));  // keeps its bold frame
    sheet->SetCellDate(2, 0, kv::EncodeDate(1900, 1, 15));  // before Excel's count: text
    sheet->SetCellDate(3, 0, kv::EncodeDate(2021, 3, 16));  // the date style is reused
    sheet->SetCellInteger(4, 0, -42);
    EXPECT_EQ(sheet->GetCellText(0, 0), "2021-03-15");
    double v = 0;
    ASSERT_TRUE(sheet->GetCellNumber(0, 0, v));
    EXPECT_EQ(v, 44270);
    ASSERT_TRUE(sheet->GetCellNumber(0, 4, v));
    EXPECT_EQ(v, 12.5);
    ASSERT_TRUE(sheet->GetCellNumber(1, 4, v));
    EXPECT_EQ(v, 7.25);
    EXPECT_FALSE(sheet->GetCellNumber(2, 4, v));
    EXPECT_FALSE(sheet->GetCellNumber(3, 4, v));
    EXPECT_FALSE(sheet->GetCellNumber(9, 9, v));
    ASSERT_TRUE(excel_->SaveAs(Path("dated.xlsx"))) << excel_->GetLastErrorText();
    const json s = Read(Path("dated.xlsx"))["sheets"]["Sheet"];
    EXPECT_EQ(s["cells"]["A1"], json::array({"datetime", "2021-03-15T00:00:00"}));
    EXPECT_EQ(s["cells"]["B2"], json::array({"datetime", "2024-02-29T00:00:00"}));
    EXPECT_EQ(s["cells"]["C1"], json::array({"str", "1900-01-15"}));
    EXPECT_EQ(s["cells"]["D1"], json::array({"datetime", "2021-03-16T00:00:00"}));
    EXPECT_EQ(s["cells"]["E1"], json::array({"int", -42}));
    EXPECT_EQ(s["styles"]["A1"]["format"], "yyyy-mm-dd");
    EXPECT_EQ(s["styles"]["B2"]["format"], "yyyy-mm-dd");
    EXPECT_TRUE(s["styles"]["B2"]["bold"].get<bool>());
    EXPECT_EQ(s["styles"]["B2"]["border"], "thin");

    // Our reader shows the saved dates as dates; a new workbook writes them too.
    ASSERT_TRUE(excel_->Open(Path("dated.xlsx"))) << excel_->GetLastErrorText();
    EXPECT_EQ(excel_->GetWorkbook()->GetCells()->GetCellText(1, 1), "2024-02-29");
    excel_->Close();
    excel_->GetWorkbook()->GetCells()->SetCellDate(0, 0, kv::EncodeDate(2019, 12, 31));
    ASSERT_TRUE(excel_->SaveAs(Path("newdate.xlsx"))) << excel_->GetLastErrorText();
    EXPECT_EQ(Read(Path("newdate.xlsx"))["sheets"]["Sheet1"]["cells"]["A1"],
              json::array({"datetime", "2019-12-31T00:00:00"}));
}

}  // namespace
