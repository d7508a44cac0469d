// The Excel forms of the instalment filings, read back by openpyxl: the
// head cells, the table rows, rows inserted for a long filing and the
// refusals.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "PythonPeer.h"
#include "YHBATestEnv.h"
#include "f_ARU_YHBA_FQBADeclareInfo.h"
#include "f_ARU_YHBA_FQBAInfoManager.h"
#include "f_ARU_YHBA_FQBAItem.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The cells asked for as [column, row] (from 0): each its value and the
// type openpyxl reads ("str", "int", "float", "NoneType").
const char* kReadCells = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
out = []
for c, r in json.loads(sys.argv[2]):
    v = ws.cell(row=r + 1, column=c + 1).value
    out.append([v, type(v).__name__])
print(json.dumps(out, ensure_ascii=False, default=str))
)";

const char* kGPQQForm = "个人取得股票期权或认购股票等取得折扣或补贴收入分期缴纳个人所得税备案表.xlsx";
const char* kGQJLForm = "股权奖励分期缴纳个人所得税备案表.xlsx";
const char* kDeclaration = "谨声明：此表是根据国家税收法律法规及相关规定填写的，是真实的、可靠的、完整的。";

class FQBAExport : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        StoredStaff();
        install_->Hub()->GetKjywrInfo()->SetKJYWRMC("北京示例科技有限公司");
        folder_ = fs::path(install_->Root()) / "out";
        fs::create_directories(folder_);
    }
    std::string Target(const std::string& name) const { return (folder_ / name).string(); }
    std::string Layout(const char* name) const { return GetGlobalSubAppInfo()->GetTemplatesPath() + name; }

    // Each cell's [value, type].
    static json Cells(const std::string& file, const json& cells) {
        return json::parse(kvtest::RunPython(kReadCells, {file, cells.dump()}));
    }
    static json Cell(const std::string& file, int col, int row) { return Cells(file, {{col, row}})[0]; }

    static IPtr<IARU_YHBA_FQBAItems> List(const std::vector<IPtr<IARU_YHBA_FQBAItem>>& rows) {
        IPtr<IARU_YHBA_FQBAItems> list = New<TARU_YHBA_FQBAItems>();
        for (const auto& r : rows) list->AddFQBAItem(r.get());
        return list;
    }
    static IPtr<IARU_YHBA_FQBAItem> Option(const char* nsrid) {
        IPtr<IARU_YHBA_FQBAGPQQItem> row = New<TARU_YHBA_FQBAGPQQItem>();
        if (nsrid) row->SetNSR(Staff(nsrid).get());
        row->SetXQRGSJ(TDateTime(EncodeDate(2024, 3, 5)));
        row->SetXQRGJG(Amount("3.5"));
        row->SetXQRGSL(1000);
        row->SetSCJG(Amount("8.25"));
        row->SetYNSSDE(Amount("4750"));
        row->SetFQYS(6);
        return row;
    }
    static IPtr<IARU_YHBA_FQBAGQJLItem> Award(const char* nsrid) {
        IPtr<IARU_YHBA_FQBAGQJLItem> row = New<TARU_YHBA_FQBAGQJLItem>();
        if (nsrid) row->SetNSR(Staff(nsrid).get());
        row->SetGQJLSJ(TDateTime(EncodeDate(2024, 2, 1)));
        row->SetCGFS(300);
        row->SetCGBL(Amount("12.5"));
        row->SetJSJG(Amount("2500"));
        row->SetYNSSDE(Amount("1234.5"));
        row->SetJXJNSE_1(Amount("600"));
        row->SetJXJNSJ_1(TDateTime(EncodeDate(2024, 12, 31)));
        row->SetJXJNSE_2(Amount("634.5"));
        row->SetJXJNSJ_2(TDateTime(EncodeDate(2025, 12, 31)));
        return row;
    }
    static IPtr<IARU_YHBA_FQBAGQJLDeclareInfo> AwardHead(const char* number) {
        IPtr<IARU_YHBA_FQBAGQJLDeclareInfo> head = New<TARU_YHBA_FQBAGQJLDeclareInfo>();
        head->SetFQBABH(number);
        head->SetDZ("北京市朝阳区");
        head->SetGBZE(Amount("1000000"));
        head->SetMGJG(Amount("8.3"));
        head->SetGQJGQDFFXX("净资产法");
        return head;
    }
    std::string Message(IARU_YHBA_FQBAInfoManager& mgr) { return mgr.GetLastError()->GetErrorMsg(); }

    fs::path folder_;
    TARU_YHBA_FQBAInfoGPQQManager options_;
    TARU_YHBA_FQBAInfoGQJLManager awards_;
    TARU_YHBA_FQBAInfoZZGBManager capitalisation_;
};

TEST_F(FQBAExport, AFullTemplateTakesEveryRowAndALongerFilingGetsRowsInserted) {
    IPtr<IARU_YHBA_FQBAGPQQDeclareInfo> head = New<TARU_YHBA_FQBAGPQQDeclareInfo>();
    head->SetFQBABH("X1");
    head->SetGBZE(Amount("5000000.5"));
    std::vector<IPtr<IARU_YHBA_FQBAItem>> rows(15, Option("P1"));
    // A chosen ".xls" is written as ".xlsx".
    ASSERT_EQ(options_.ExportObjectsToFile(Target("a.xls"), head.get(), List(rows).get(), nullptr), 0)
        << Message(options_);
    EXPECT_EQ(options_.GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(Message(options_), "导出成功！");
    const std::string full = Target("a.xlsx");
    ASSERT_TRUE(fs::exists(full));
    EXPECT_FALSE(fs::exists(Target("a.xls")));
    json got = Cells(full, {{0, 1}, {2, 3}, {6, 3}, {11, 3}, {0, 22}, {0, 23}, {0, 24}});
    const std::string layout = Cell(Layout(kGPQQForm), 0, 1)[0];
    // The number takes the place of as many of the template's blanks.
    EXPECT_EQ(got[0][0], "备案编号：X1" + layout.substr(std::string("备案编号：").size() + 2));
    EXPECT_EQ(got[1][0], "北京示例科技有限公司");
    EXPECT_EQ(got[2][0], kYHBAAgentCode);
    EXPECT_EQ(got[3][0], "5000000.50");
    EXPECT_EQ(got[4], json::array({15, "int"}));
    EXPECT_EQ(got[5][0], kDeclaration);

    rows.push_back(Option(nullptr));
    ASSERT_EQ(options_.ExportObjectsToFile(full, head.get(), List(rows).get(), nullptr), 0) << Message(options_);
    got = Cells(full, {{0, 9}, {0, 23}, {1, 23}, {0, 24}, {1, 8}, {2, 8}, {3, 8}, {7, 8}, {8, 8}, {9, 8}, {12, 8}});
    EXPECT_EQ(got[0][0], 2);
    EXPECT_EQ(got[1][0], 16);
    // The row without a person keeps the template's empty cells.
    EXPECT_EQ(got[2][1], "NoneType");
    EXPECT_EQ(got[3][0], kDeclaration);
    EXPECT_EQ(got[4][0], "张三");
    EXPECT_EQ(got[5][0], "居民身份证");
    EXPECT_EQ(got[6][0], "110105194912310025");
    EXPECT_EQ(got[7][0], "2024年03月05日");
    EXPECT_EQ(got[8], json::array({3.5, "float"}));
    EXPECT_EQ(got[9], json::array({1000, "int"}));
    EXPECT_EQ(got[10], json::array({6, "int"}));
}

TEST_F(FQBAExport, AnAwardFormCarriesTheHeadAndThePlanYearsGiven) {
    IPtr<IARU_YHBA_FQBAItems> rows = List({Award("P2"), Award(nullptr)});
    ASSERT_EQ(awards_.ExportObjectsToFile(Target("b.xlsx"), AwardHead("X1").get(), rows.get(), nullptr), 0)
        << Message(awards_);
    json got = Cells(Target("b.xlsx"), {{0, 1}, {3, 3}, {21, 4}, {4, 6}, {21, 6}, {1, 10}, {2, 10}, {4, 10},
                                        {5, 10}, {7, 10}, {8, 10}, {9, 10}, {10, 10}, {12, 10}, {13, 10}, {14, 10},
                                        {16, 10}, {17, 10}, {18, 10}, {19, 10}, {20, 10}, {21, 10}, {22, 10},
                                        {1, 11}, {2, 11}, {4, 11}, {0, 11}});
    EXPECT_EQ(got[0][0], "备案编号：X1" + std::string(90, ' ') + "金额单位：人民币元（列至角分）");
    EXPECT_EQ(got[1][0], "北京示例科技有限公司");
    EXPECT_EQ(got[2][0], "1000000.00");
    EXPECT_EQ(got[3][0], "公平市场价格的确定方法：净资产法");
    EXPECT_EQ(got[4][0], "8.30");
    EXPECT_EQ(got[5][0], "李四");
    EXPECT_EQ(got[6][0], "居民身份证");
    EXPECT_EQ(got[7][0], "110105194912310041");
    EXPECT_EQ(got[8][0], "2024-02-01");
    EXPECT_EQ(got[9], json::array({"300", "str"}));
    EXPECT_EQ(got[10], json::array({"12.5", "str"}));
    EXPECT_EQ(got[11], json::array({"2500.00", "str"}));
    EXPECT_EQ(got[12], json::array({1234.5, "float"}));
    EXPECT_EQ(got[13][0], "2024-12-31");
    EXPECT_EQ(got[14], json::array({600, "int"}));
    EXPECT_EQ(got[15][0], "2025-12-31");
    EXPECT_EQ(got[16], json::array({634.5, "float"}));
    // Years 3 to 5 are outside the plan: their cells stay as the template has them.
    for (int i = 17; i <= 22; ++i) EXPECT_EQ(got[size_t(i)][1], "NoneType") << i;
    for (int i : {23, 24, 25}) EXPECT_EQ(got[size_t(i)][1], "NoneType") << i;
    EXPECT_EQ(got[26][0], 2);

    // No filing number: the template's own text.
    ASSERT_EQ(awards_.ExportObjectsToFile(Target("b.xlsx"), AwardHead("").get(), rows.get(), nullptr), 0);
    EXPECT_EQ(Cell(Target("b.xlsx"), 0, 1), Cell(Layout(kGQJLForm), 0, 1));
}

TEST_F(FQBAExport, AMethodCellThatNamesNoMethodKeepsItsWholeTextBeforeTheBasis) {
    kvtest::RunPython(R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1]); wb.worksheets[0].cell(row=7, column=5).value = "价格依据："; wb.save(sys.argv[1])
)",
                      {Layout(kGQJLForm)});
    ASSERT_EQ(awards_.ExportObjectsToFile(Target("m.xlsx"), AwardHead("").get(), List({Award("P1")}).get(), nullptr), 0)
        << Message(awards_);
    EXPECT_EQ(Cell(Target("m.xlsx"), 4, 6)[0], "价格依据：净资产法");
}

TEST_F(FQBAExport, ACapitalisationHeadWritesItsFiguresAsNumbers) {
    IPtr<IARU_YHBA_FQBAZZGBDeclareInfo> head = New<TARU_YHBA_FQBAZZGBDeclareInfo>();
    head->SetNXSE(Amount("1234567.8"));
    head->SetYGRS(37);
    head->SetGBZE(Amount("5000000"));
    head->SetZBGJZZJE(Amount("0.05"));
    IPtr<IARU_YHBA_FQBAZZGBItem> row = New<TARU_YHBA_FQBAZZGBItem>();
    row->SetNSR(Staff("P1").get());
    row->SetCGFS(10);
    row->SetCGBL(Amount("7.25"));
    row->SetJSJG(Amount("10"));
    row->SetJXJNSJ_5(TDateTime(EncodeDate(2028, 6, 30)));
    row->SetJXJNSE_5(Amount("99.99"));
    ASSERT_EQ(capitalisation_.ExportObjectsToFile(Target("c.xlsx"), head.get(), List({row}).get(), nullptr), 0)
        << Message(capitalisation_);
    json got = Cells(Target("c.xlsx"),
                     {{2, 5}, {15, 5}, {23, 5}, {22, 7}, {3, 12}, {5, 12}, {7, 12}, {8, 12}, {23, 12}, {24, 12}});
    EXPECT_EQ(got[0], json::array({1234567.8, "float"}));
    EXPECT_EQ(got[1], json::array({37, "int"}));
    EXPECT_EQ(got[2], json::array({5000000, "int"}));
    EXPECT_EQ(got[3], json::array({0.05, "float"}));
    EXPECT_EQ(got[4][0], "110105194912310025");
    EXPECT_EQ(got[5][0], "10");
    EXPECT_EQ(got[6][0], "7.25");
    EXPECT_EQ(got[7][0], "10.00");
    EXPECT_EQ(got[8][0], "2028-06-30");
    EXPECT_EQ(got[9][0], 99.99);
}

TEST_F(FQBAExport, RefusalsSayWhyAndLeaveTheTargetAsItWas) {
    IPtr<IARU_YHBA_FQBAItems> rows = List({Award("P1")});
    IPtr<IARU_YHBA_FQBAGQJLDeclareInfo> head = AwardHead("X1");
    EXPECT_EQ(awards_.ExportObjectsToFile(Target("d.xlsx"), head.get(), List({}).get(), nullptr), -1);
    EXPECT_EQ(Message(awards_), "没有可导出信息。");
    EXPECT_EQ(awards_.ExportObjectsToFile(Target("d.xlsx"), head.get(), nullptr, nullptr), -1);
    EXPECT_EQ(Message(awards_), "没有可导出信息。");

    // A target held open elsewhere is named without its folder and kept.
    const std::string held = Target("held.xlsx");
    kvtest::WriteRowsWorkbook(held, R"([["keep"]])");
    const int fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(awards_.ExportObjectsToFile(held, head.get(), rows.get(), nullptr), -1);
    ::close(fd);
    EXPECT_EQ(awards_.GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(Message(awards_), "文件[held.xlsx]正在被使用，请先关闭该文件，再进行本操作。");
    EXPECT_EQ(Cell(held, 0, 0)[0], "keep");

    // A save that cannot be written fails with the reason and leaves nothing.
    const std::string blocked = Target("plain-file");
    kvtest::WriteRowsWorkbook(blocked, R"([["x"]])");
    EXPECT_EQ(awards_.ExportObjectsToFile(blocked + "/e.xlsx", head.get(), rows.get(), nullptr), -1);
    EXPECT_EQ(awards_.GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(Message(awards_).rfind("写文件失败，失败原因：", 0), 0u) << Message(awards_);

    const std::string layout = Layout(kGQJLForm);
    fs::remove(layout);
    EXPECT_EQ(awards_.ExportObjectsToFile(Target("d.xlsx"), head.get(), rows.get(), nullptr), -1);
    EXPECT_EQ(Message(awards_), "出错：在[" + layout + "]路径下未找到导出模板。");
    EXPECT_FALSE(fs::exists(Target("d.xlsx")));
}

}  // namespace
}  // namespace kv::test
