// An equity-incentive report into the report form workbook, read back by
// an independent reader, and recipients imported from workbooks it wrote.
#include <nlohmann/json.hpp>

#include <filesystem>

#include "GQJLQKBGBTestEnv.h"
#include "PythonPeer.h"
#include "ScratchPath.h"

namespace kv::test {
namespace {

using json = nlohmann::json;

// The cells asked for (column, row from 0) of the first sheet, as text.
const char* kReadCells = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
out = []
for c, r in json.loads(sys.argv[2]):
    v = ws.cell(row=r + 1, column=c + 1).value
    out.append(None if v is None else str(v))
print(json.dumps(out, ensure_ascii=False))
)";

const json kHeader = {nullptr, "*姓名", "*证件类型", "*证件号码", "职务", "*授予股数", "*授予（行权）价格",
                      "*授予日", "*可行权日"};

class GQJLQKBGBExcel : public GQJLQKBGBTest {
protected:
    std::string Path(const std::string& name) { return kvtest::ScratchPath(name); }
    json Cells(const std::string& file, const json& at) {
        return json::parse(kvtest::RunPython(kReadCells, {file, at.dump()}));
    }
    std::string Export(IARU_YHBA_GQJLQKBGBSBInfo& head) {
        const std::string file = Path("gqjlqkbgb_export.xlsx");
        EXPECT_EQ(manager_->ExportObject(&head, file), 0) << manager_->GetLastError()->GetErrorMsg();
        return file;
    }
    ~GQJLQKBGBExcel() override { std::filesystem::remove(Path("gqjlqkbgb_import.xlsx")); }
    std::string Workbook(json rows) {
        rows.insert(rows.begin(), kHeader);
        const std::string file = Path("gqjlqkbgb_import.xlsx");
        kvtest::WriteRowsWorkbook(file, rows.dump());
        return file;
    }
    std::string Report() { return ResultFileText(*manager_->GetLastError()); }
    static std::string Summary(int read, int accepted) {
        const std::string rule(51, '=');
        return rule + "\r\n" + Format("共读取[%d]条信息，其中[%d]条信息正确，可以导入。", {read, accepted}) + "\r\n" +
               rule + "\r\n";
    }
};

TEST_F(GQJLQKBGBExcel, TheReportFillsTheFormsHeadAndRows) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = ValidReport(*manager_, {"P1", "P2"});
    head->SetGQJLXS(9);
    head->SetGQJLXSBZ("虚拟股权");
    head->GetItems()->GetBJLDXJBQKItem(1)->SetZW("3");
    const std::string file = Export(*head);
    const json cells = Cells(file, {{3, 3}, {5, 3}, {9, 3}, {9, 6}, {4, 1}, {3, 8}, {3, 1}, {3, 9}, {9, 9},
                                    {0, 15}, {1, 15}, {3, 15}, {6, 15}, {6, 16}, {7, 15}, {8, 15}, {9, 15},
                                    {0, 5015}});
    EXPECT_EQ(cells[0], "__156__中华人民共和国");
    // The agent's area code with the province name of the address
    // dictionary (not shipped to the scratch installation).
    EXPECT_EQ(cells[1].get<std::string>().substr(0, 10), "__110000__");
    EXPECT_EQ(cells[2], "实施股份有限公司");
    EXPECT_EQ(cells[3], "标的科技有限公司");
    EXPECT_EQ(cells[4], "1");
    EXPECT_EQ(cells[5], "■直接或间接控股公司 □直接或间接被控股公司 □直接或间接协议控股公司 □直接或间接被协议控股公司 □其他");
    EXPECT_EQ(cells[6], "5");
    EXPECT_EQ(cells[7], "□股票（权）期权 □限制性股票 □股票增值权 □股权奖励 ■其他形式");
    EXPECT_EQ(cells[8], "虚拟股权");
    EXPECT_EQ(cells[9], "1");
    EXPECT_EQ(cells[10], "张三");
    EXPECT_EQ(cells[11], "__201__居民身份证");
    EXPECT_EQ(cells[12], "__1__高层");
    EXPECT_EQ(cells[13], "__9__普通");
    EXPECT_EQ(cells[14], "1000");
    EXPECT_EQ(cells[15], "2.5");
    EXPECT_EQ(cells[16].get<std::string>().substr(0, 10), "2020-06-10");
    EXPECT_EQ(cells[17], "填表说明：本表由实施股权激励的企业填报。");
    head->SetSSQYGJ("840");
    EXPECT_EQ(Cells(Export(*head), {{5, 3}})[0], nullptr);
    std::filesystem::remove(file);
}

TEST_F(GQJLQKBGBExcel, RowsBeyondTheFormsRoomAreInserted) {
    for (int count : {5000, 5001}) {
        IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = ValidReport(*manager_, {});
        IPtr<IARU_YHBA_BJLDXJBQKItem> row = RecipientRow(*manager_, "P1");
        for (int i = 0; i < count; ++i) head->GetItems()->AddItem(row.get());
        const std::string file = Export(*head);
        const json cells = Cells(file, {{0, 5014}, {0, 5015}, {0, 5016}});
        EXPECT_EQ(cells[0], "5000") << count;
        const json footer = "填表说明：本表由实施股权激励的企业填报。";
        EXPECT_EQ(cells[1], count == 5000 ? footer : json("5001"));
        EXPECT_EQ(cells[2], count == 5000 ? json() : footer);
        std::filesystem::remove(file);
    }
}

TEST_F(GQJLQKBGBExcel, AMissingTemplateIsAnError) {
    std::filesystem::remove(GetGlobalSubAppInfo()->GetTemplatesPath() + "股权激励情况报告表导出模板.xlsx");
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = ValidReport(*manager_);
    EXPECT_EQ(manager_->ExportObject(head.get(), Path("never.xlsx")), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "导出失败，模板文件不存在。");
}

TEST_F(GQJLQKBGBExcel, AWorkbookOfAnotherHeaderChangesNothing) {
    json rows = {kHeader};
    rows[0][1] = "姓名";
    const std::string file = Path("gqjlqkbgb_other.xlsx");
    kvtest::WriteRowsWorkbook(file, rows.dump());
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = ValidReport(*manager_);
    EXPECT_EQ(manager_->ImportObjectsFromFile(file, head.get(), nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "您选择的文件非系统模板，请下载系统导入模板进行收入信息填写。");
    EXPECT_EQ(head->GetItems()->GetCount(), 1);
    std::filesystem::remove(file);
}

TEST_F(GQJLQKBGBExcel, AHeaderOnlyLeavesOneEmptyRowForTheEditor) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = manager_->NewSBInfo();
    EXPECT_EQ(manager_->ImportObjectsFromFile(Workbook(json::array()), head.get(), nullptr), 0);
    EXPECT_EQ(Report(), Summary(0, 0) + "\r\n");
    ASSERT_EQ(head->GetItems()->GetCount(), 1);
    EXPECT_EQ(head->GetItems()->GetBJLDXJBQKItem(0)->GetWYSBH(), head->GetWYSBH());
}

TEST_F(GQJLQKBGBExcel, SheetRowsAreCheckedAndRepeatedPersonsRefused) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = ValidReport(*manager_, {"P2"});
    head->GetItems()->AddItem(manager_->NewItem().get());  // the editor's blank last row
    const std::string future = IsoDate(TDateTime(Today().Value + 1));
    const std::string file = Workbook({
        {nullptr, "张三", "居民身份证", "110105194912310025", "高层", "1000", "2.5", "2020-06-10", "2022-06-10"},
        {nullptr, "张三", "居民身份证", "110105194912310025", "普通", "10", "1", "2020-06-10", "2022-06-10"},
        {nullptr, "李四", "居民身份证", "110105194912310041", "普通", "10", "1", "2020-06-10", "2022-06-10"},
        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {nullptr, "王五", "居民身份证", "110105194912310068", "", "股", "1", "2020-06-10", "2022-06-10"},
        {nullptr, "某", "居民身份证", "110105194912319999", "", "1", "1", "2020-06-10", "2022-06-10"},
        {nullptr, "某", "火星证", "X", "", "1", "1", "2020-06-10", "2022-06-10"},
        {nullptr, "某", nullptr, "X", "", "1", "1", "2020-06-10", "2022-06-10"},
        {nullptr, "王五", "居民身份证", "110105194912310068", "", "1", "1", future, future},
    });
    EXPECT_EQ(manager_->ImportObjectsFromFile(file, head.get(), nullptr), 0);
    EXPECT_EQ(Report(), Summary(8, 1) +
                            "第3行：该被激励对象重复，请检查。\r\n"
                            "第4行：该被激励对象重复，请检查。\r\n"
                            "第6行：[授予股数]需大于0.00。，请检查。\r\n"
                            "第7行：不存在当前纳税人[110105194912319999]，请检查。\r\n"
                            "第8行：证件类型不符合校验规则，请检查。\r\n"
                            "第9行：证件类型[或证件号码]为空，请检查。\r\n"
                            "第10行：[授予日]不能大于系统当前日期。，请检查。\r\n\r\n");
    ASSERT_EQ(head->GetItems()->GetCount(), 2);
    IPtr<IARU_YHBA_BJLDXJBQKItem> row = head->GetItems()->GetBJLDXJBQKItem(1);
    EXPECT_EQ(row->GetNsr()->GetZRRDZDAH(), "A1");
    EXPECT_EQ(row->GetZW(), "1");
    EXPECT_EQ(row->GetSYJG(), Amount("2.5"));
    EXPECT_EQ(IsoDate(row->GetKXQR()), "2022-06-10");
    EXPECT_EQ(row->GetWYSBH(), head->GetWYSBH());
    std::filesystem::remove(file);
}

// A row is checked against the person as the register holds it now: a
// document the person no longer holds finds nobody, though the register's
// index still leads to the person by it.
TEST_F(GQJLQKBGBExcel, ARowOfADocumentThePersonNoLongerHoldsIsRefused) {
    IPtr<INsrItem> person = YHBAStaff("P1");
    ASSERT_EQ(person->GetZZHM(), "110105194912310025");
    person->SetZZHM("110105194912310033");
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = manager_->NewSBInfo();
    const std::string file = Workbook({
        {nullptr, "张三", "居民身份证", "110105194912310025", "高层", "1000", "2.5", "2020-06-10", "2022-06-10"},
    });
    EXPECT_EQ(manager_->ImportObjectsFromFile(file, head.get(), nullptr), 0);
    EXPECT_EQ(Report(), Summary(1, 0) + "第2行：人员信息不存在。，请检查。\r\n\r\n");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace kv::test
