// The data encoder over workbooks written by openpyxl and over text exports:
// where the table is, which column links which field, and the failures.
#include <fstream>
#include <sstream>

#include "ExcelTestSupport.h"
#include "f_ExcelDataEncodeImpl_dkdj.h"

namespace kv::test {
namespace {

using json = nlohmann::json;

const char* const kMapping = "工号=GH,姓名=XM,证件类型=ZZLX,证件号码=ZZHM,收入=SRE,";

class ExcelDataEncode : public ExcelImportTest {
protected:
    int Load(const std::string& file) { return encoder_->LoadExcel(file, DictFile() + ";", kMapping); }
    // field → the linked column's letters ("" when the field is not linked).
    std::string LinkOf(const std::string& field) {
        IPtr<IExcelColumnInfoItems> items = encoder_->GetColumnInfoItems();
        for (int i = 0; i < items->GetCount(); ++i)
            if (items->GetColumnItem(i)->GetZDM() == field &&
                items->GetColumnItem(i)->GetColumnState() == csMatch)
                return items->GetColumnItem(i)->GetExcelCaption();
        return "";
    }
    IPtr<IExcelColumnInfoItem> ItemOf(const std::string& caption) {
        IPtr<IExcelColumnInfoItems> items = encoder_->GetColumnInfoItems();
        for (int i = 0; i < items->GetCount(); ++i)
            if (items->GetColumnItem(i)->GetCaption() == caption) return items->GetColumnItem(i);
        return nullptr;
    }
    std::string WriteText(const std::string& name, const std::string& bytes) {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    static std::string Bytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    IPtr<TExcelDataEncode> encoder_ = New<TExcelDataEncode>();
};

TEST_F(ExcelDataEncode, FindsTheTableBehindATitleOnTheSecondSheet) {
    const TSheetRows notes = {{"填表说明"}, {"请按模板填写"}};
    const TSheetRows table = {{"员工信息表"},
                        {},
                        {"工号", "* 证 件 号 码", "姓名", "收入额"},
                        {"001", "110105194912310025", "张三", 100},
                        {"002", "110105194912310041", "李四", 200}};
    ASSERT_EQ(Load(Book("table.xlsx", {notes, table})), 0) << encoder_->GetLastErrorText();
    EXPECT_EQ(encoder_->GetHeaderRow(), 2);
    EXPECT_EQ(encoder_->GetFirstDataRow(), 3);
    EXPECT_EQ(encoder_->GetLastDataRow(), 4);
    EXPECT_EQ(encoder_->GetFirstColumn(), 0);
    EXPECT_EQ(encoder_->GetLastColumn(), 3);
    EXPECT_EQ(encoder_->GetCellText(2, 3), "张三");
    ASSERT_TRUE(ItemOf("证件号码")) << "blanks and stars leave the header";
    EXPECT_EQ(LinkOf("ZZHM"), "B");
    EXPECT_EQ(LinkOf("XM"), "C");
    // "收入额" is an alternative caption of the income in the dictionary.
    EXPECT_EQ(LinkOf("SRE"), "D");
    EXPECT_EQ(ItemOf("收入额")->GetXTSBX(), "收入");
    EXPECT_EQ(ItemOf("收入额")->GetImageState(), isMatch);
}

TEST_F(ExcelDataEncode, TwoColumnsOnOneFieldKeepTheBetterMatchElseTheFirst) {
    // "员工身份证号码" holds an alternative caption (level 4), "身份证号"
    // equals one (level 3): the better one wins though it comes second.
    const std::vector<TSheetRows> better = {{{"员工身份证号码", "身份证号", "姓名"}, {"a", "110105194912310025", "张三"}}};
    ASSERT_EQ(Load(Book("better.xlsx", better)), 0);
    EXPECT_EQ(LinkOf("ZZHM"), "B");
    EXPECT_EQ(ItemOf("员工身份证号码")->GetZDM(), "");
    EXPECT_EQ(ItemOf("员工身份证号码")->GetColumnState(), csNotImport);
    // Equal levels: the first keeps it, the second is an unknown header.
    const std::vector<TSheetRows> equal = {{{"身份证号", "证件号", "姓名"}, {"110105194912310025", "x", "张三"}}};
    ASSERT_EQ(Load(Book("equal.xlsx", equal)), 0);
    EXPECT_EQ(LinkOf("ZZHM"), "A");
    EXPECT_EQ(ItemOf("证件号")->GetZDM(), "");
    EXPECT_EQ(ItemOf("证件号")->GetXTSBX(), "");
}

TEST_F(ExcelDataEncode, ThreeEmptyKeyCellsInAllEndTheData) {
    TSheetRows rows = {{"证件号码", "姓名"}};
    for (const char* id : {"1", "", "3", "", "5", "", "7", "8"}) rows.push_back({*id ? json(id) : json(), "某人"});
    ASSERT_EQ(Load(Book("gaps.xlsx", {rows})), 0);
    EXPECT_EQ(encoder_->GetFirstDataRow(), 1);
    EXPECT_EQ(encoder_->GetLastDataRow(), 5) << "the third empty cell (row 7) stops the walk";
}

TEST_F(ExcelDataEncode, ColumnLettersEndAtBD) {
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {55, "BD"}, {56, ""}, {-1, ""}};
    for (const auto& [column, letters] : cases) EXPECT_EQ(ExcelColumnLetters(column), letters) << column;
}

TEST_F(ExcelDataEncode, FailuresGiveMinusOne) {
    EXPECT_EQ(Load(Path("missing.xlsx")), -1);
    EXPECT_EQ(Load(WriteText("text.xlsx", "姓名,证件号码\r\n")), -1);
    EXPECT_FALSE(encoder_->GetLastErrorText().empty()) << "the service says why";
    EXPECT_EQ(Load(Book("nohead.xlsx", {{{"部门", "岗位"}, {"财务", "会计"}}})), -1);
    EXPECT_EQ(Load(Book("nodata.xlsx", {{{"姓名", "证件号码"}}})), -1);
    IPtr<IExcelColumnInfoItems> items;
    EXPECT_NE(encoder_->GetImportColumns(items), 0);
    EXPECT_FALSE(items);
}

TEST_F(ExcelDataEncode, TextExportSplitsWithoutRewritingTheFile) {
    const std::string bytes = "姓名~~* 证件 号码 ~~收入额\r\n张三~~110105194912310025~~100\r\n";
    const std::string file = WriteText("joined.txt", bytes);
    ASSERT_EQ(encoder_->LoadText(file, DictFile() + ";", kMapping), 0);
    EXPECT_EQ(encoder_->GetTextSeparator(), '\t');
    EXPECT_EQ(encoder_->GetColumnInfoItems()->GetCount(), 3);
    EXPECT_EQ(Bytes(file), bytes) << "the clerk's file stays as it was";
    ASSERT_TRUE(ItemOf("证件 号码")) << "only stars and outer blanks go in a text file";
    EXPECT_EQ(ItemOf("证件 号码")->GetColumnIndex(), 1);
    EXPECT_EQ(ItemOf("收入额")->GetZDM(), "SRE");

    const std::string comma = WriteText("comma.csv", "\"姓名\",证件号码,收入\r\n");
    ASSERT_EQ(encoder_->LoadText(comma, DictFile() + ";", kMapping), 0);
    EXPECT_EQ(encoder_->GetTextSeparator(), ',');
    EXPECT_EQ(encoder_->LoadText(WriteText("one.txt", "姓名\r\n张三\r\n"), DictFile() + ";", kMapping), -1);
    EXPECT_EQ(encoder_->LoadText(Path("missing.txt"), DictFile() + ";", kMapping), -1);
}

TEST(ExcelDelimitedText, QuotesGroupAndBlanksSeparateUnlessStrict) {
    const std::vector<std::tuple<std::string, char, bool, std::vector<std::string>>> cases = {
        {"a=1,b=2,", ',', false, {"a=1", "b=2", ""}},
        {"\"x y=1\",b", ',', false, {"x y=1", "b"}},
        {"a b,c", ',', false, {"a", "b", "c"}},
        {"a b,c", ',', true, {"a b", "c"}},
        {"\"a,\"\"b\"\"\"|c", '|', true, {"a,\"b\"", "c"}},
        {"", ',', true, {}},
    };
    for (const auto& [text, sep, strict, expected] : cases) EXPECT_EQ(SplitDelimited(text, sep, strict), expected) << text;
}

}  // namespace
}  // namespace kv::test
