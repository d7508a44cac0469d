// The reader's record table pair read back into workbooks: each workbook
// in the order the workbook table lists it, with the cells of its own
// index, whether the table lists them as the reader writes them or not.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "f_RecordTable.h"
#include "f_ZXFJKC_ExcelPair.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

struct TListedBook {
    int64_t Index, Sheets;
    std::string File;
};

// A pair in a scratch folder: one cell a book (sheet 1, row 2, column 3
// holding "cell of <index>"), the workbook table as listed.
std::string WritePair(const fs::path& folder, int books, const std::vector<TListedBook>& listed) {
    std::vector<TRecordField> cellFields = {
        {"ExcelID", TFieldKind::Integer}, {"SheetID", TFieldKind::Integer}, {"MyRowID", TFieldKind::Integer}};
    for (int i = 1; i <= 20; ++i) cellFields.push_back({"Text" + std::to_string(i), TFieldKind::Text});
    TRecordTableWriter cells("Cells", cellFields);
    for (int b = 0; b < books; ++b) {
        cells.Append();
        cells.SetInteger(0, b);
        cells.SetInteger(1, 1);
        cells.SetInteger(2, 2);
        cells.SetText(3 + 3, "cell of " + std::to_string(b));
    }
    std::vector<TRecordField> bookFields = {
        {"ExcelID", TFieldKind::Integer}, {"SheetCount", TFieldKind::Integer}, {"ExcelFileName", TFieldKind::Text}};
    for (int i = 1; i <= kImportSheets; ++i) bookFields.push_back({"SheetName" + std::to_string(i), TFieldKind::Text});
    TRecordTableWriter workbooks("Workbooks", bookFields);
    for (const TListedBook& l : listed) {
        workbooks.Append();
        workbooks.SetInteger(0, l.Index);
        workbooks.SetInteger(1, l.Sheets);
        workbooks.SetText(2, "\"" + l.File + "\"");  // the reader quotes the names
        workbooks.SetText(3, "首页");
        workbooks.SetText(4, "住房租金支出");
    }
    std::string error;
    const std::string data = (folder / "pair.dat").string();
    EXPECT_TRUE(cells.Save(data, error)) << error;
    EXPECT_TRUE(workbooks.Save((folder / "pair.dae").string(), error)) << error;
    return data;
}

TEST(ExcelPair, EachListedWorkbookKeepsTheCellsOfItsIndexInTheTablesOrder) {
    struct TCase {
        const char* Name;
        std::vector<TListedBook> Listed;
        // Per book read: the index whose cells it holds, and its file.
        std::vector<std::pair<int, std::string>> Expected;
    };
    const TCase cases[] = {
        {"as the reader writes them", {{0, 2, "a.xlsx"}, {1, 2, "b.xlsx"}, {2, 2, "c.xlsx"}},
         {{0, "a.xlsx"}, {1, "b.xlsx"}, {2, "c.xlsx"}}},
        {"out of order", {{2, 2, "c.xlsx"}, {0, 2, "a.xlsx"}, {1, 2, "b.xlsx"}},
         {{2, "c.xlsx"}, {0, "a.xlsx"}, {1, "b.xlsx"}}},
        {"one without sheets and one out of range", {{0, 2, "a.xlsx"}, {1, 0, "b.xlsx"}, {7, 2, "x.xlsx"}},
         {{0, "a.xlsx"}}},
    };
    const fs::path folder = fs::temp_directory_path() / ("kv-excelpair-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string data = WritePair(folder, 3, c.Listed);
        std::vector<TMyExcel> books;
        std::string error;
        ASSERT_TRUE(GetMyExcelListFromFile(data, books, error)) << error;
        ASSERT_EQ(books.size(), c.Expected.size());
        for (size_t i = 0; i < books.size(); ++i) {
            EXPECT_EQ(books[i].FileName, c.Expected[i].second);
            EXPECT_EQ(books[i].SheetCount, 2);
            EXPECT_EQ(books[i].SheetNames[1], "住房租金支出");
            EXPECT_EQ(books[i].SheetNames[2], "");
            EXPECT_EQ(books[i].Sheets[1].At(3, 2), "cell of " + std::to_string(c.Expected[i].first));
            EXPECT_EQ(books[i].Sheets[0].At(3, 2), "");
            // Only the row the pair holds is there; a row left out reads empty.
            for (int r = -1; r <= kImportGridSize; ++r) EXPECT_EQ(books[i].Sheets[1].HasRow(r), r == 2) << r;
            EXPECT_FALSE(books[i].Sheets[0].HasRow(2));
        }
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace kv::test
