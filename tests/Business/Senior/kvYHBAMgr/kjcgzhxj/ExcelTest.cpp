// One cash-reward filing written into its export template, read back by
// openpyxl as the peer: the head's cells, the filing number in the
// heading, the rows in place of the samples with their merged ranges.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "KJCGZHXJTestEnv.h"
#include "PythonPeer.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using kvtest::RunPython;

// argv: file; the first sheet's values by cell name (numbers as numbers),
// its merged ranges and rows.
constexpr const char* kReadSheet = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cells = {c.coordinate: c.value for row in ws.iter_rows() for c in row if c.value is not None}
print(json.dumps({'cells': cells, 'merges': sorted(str(m) for m in ws.merged_cells.ranges), 'rows': ws.max_row}))
)";

constexpr const char* kTemplate = "科技成果转化现金奖励导出模板.xlsx";
const std::string kHeading = std::string("备案编号（主管税务机关填写）") + std::string(15, ' ');

class KJCGZHXJExcel : public KJCGZHXJTest {
protected:
    void SetUp() override {
        KJCGZHXJTest::SetUp();
        folder_ = fs::temp_directory_path() / ("kjcgzhxj-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
        KJCGZHXJTest::TearDown();
    }
    json Export(IARU_YHBA_KJCGZHXJJLBASBInfo& head) {
        const std::string file = (folder_ / "out.xlsx").string();
        EXPECT_EQ(mgr_->ExportObject(&head, file), 0) << Error();
        return json::parse(RunPython(kReadSheet, {file}));
    }
    static bool Merged(const json& sheet, const char* range) {
        const json& m = sheet["merges"];
        return std::find(m.begin(), m.end(), range) != m.end();
    }

    fs::path folder_;
};

TEST_F(KJCGZHXJExcel, AFilingFillsTheHeadCellsAndItsRows) {
    GetGlobalKjywrInfo()->SetKJYWRMC("北京测试研究院");
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {Staff("P1").get(), Staff("P2").get()});
    head->SetQDZHSRJE(Amount("300"));
    head->GetItems()->GetXJJLItem(1)->SetXJJLJE(Amount("1234.5"));
    const json sheet = Export(*head);
    const json& cells = sheet["cells"];
    EXPECT_EQ(cells["A2"].get<std::string>().rfind(kHeading, 0), 0u) << cells["A2"];
    const std::pair<const char*, json> expected[] = {
        {"C4", "北京测试研究院"}, {"E4", kYHBAAgentCode},     {"G4", "国家设立的科研机构"},
        {"C6", "一种锂电池"},     {"E6", "专利技术（含国防专利）"}, {"G6", "国家知识产权局"},
        {"L6", "ZL202010001"},    {"C8", "转让"},             {"E8", "北京技术市场管理办公室"},
        {"H8", "HT2024001"},      {"L8", "锂电池技术转让"},   {"C9", 300},
        {"E9", "2024-01-10"},     {"H9", "京科〔2024〕1号"},  {"L9", "现金奖励公示结果"},
        {"A12", 1},               {"B12", "张三"},            {"C12", "居民身份证"},
        {"D12", "110105194912310025"}, {"F12", 1500},         {"I12", "2024-01-15"},
        {"A13", 2},               {"B13", "李四"},            {"F13", 1234.5},
        {"A14", "谨声明：本表是根据国家税收法律法规及相关规定填写的，是真实的、可靠的、完整的。"},
    };
    for (const auto& [cell, value] : expected) EXPECT_EQ(cells[cell], value) << cell;
    for (const char* range : {"D12:E12", "F12:H12", "I12:L12", "D13:E13", "F13:H13", "I13:L13"})
        EXPECT_TRUE(Merged(sheet, range)) << range;
    EXPECT_FALSE(Merged(sheet, "D14:E14"));
    EXPECT_EQ(sheet["rows"], 15);
}

TEST_F(KJCGZHXJExcel, TheFilingNumberTakesThePlaceOfTheBlanks) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {});
    head->SetBABH("B77");
    const std::string heading = Export(*head)["cells"]["A2"];
    EXPECT_EQ(heading.rfind("备案编号（主管税务机关填写）B77", 0), 0u) << heading;
    EXPECT_EQ(heading.find(kHeading), std::string::npos);
}

TEST_F(KJCGZHXJExcel, AFilingWithoutRowsTakesTheSamplesOut) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {});
    head->SetZHFS("3");
    const json sheet = Export(*head);
    EXPECT_EQ(sheet["cells"]["A11"], "序号");
    EXPECT_EQ(sheet["cells"]["A12"].get<std::string>().rfind("谨声明", 0), 0u);
    EXPECT_FALSE(sheet["cells"].contains("C8"));
    EXPECT_EQ(sheet["rows"], 13);
    EXPECT_TRUE(Merged(sheet, "D11:E11"));
    EXPECT_FALSE(Merged(sheet, "D13:E13"));
}

TEST_F(KJCGZHXJExcel, TheConversionModeIsWrittenByName) {
    for (const auto& [code, name] : {std::pair{"1", "转让"}, std::pair{"2", "许可使用"}}) {
        IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {});
        head->SetZHFS(code);
        EXPECT_EQ(Export(*head)["cells"]["C8"], name) << code;
    }
}

TEST_F(KJCGZHXJExcel, AMissingTemplateIsAPlainError) {
    fs::remove(GetGlobalSubAppInfo()->GetTemplatesPath() + kTemplate);
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {Staff("P1").get()});
    mgr_->GetLastError()->SetError(0, "");
    EXPECT_EQ(mgr_->ExportObject(head.get(), (folder_ / "x.xlsx").string()), -1);
    EXPECT_EQ(Code(), 1);
    EXPECT_EQ(Error(), "导出失败，模板文件不存在。");
    EXPECT_FALSE(fs::exists(folder_ / "x.xlsx"));
}

}  // namespace
}  // namespace kv::test
