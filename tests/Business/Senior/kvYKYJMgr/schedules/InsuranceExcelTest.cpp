// The insurance schedules' workbooks: the import of filled templates and
// their reports, the standard forms with their prepared rows and the lists
// in the import layout, made and read back by openpyxl.
#include <nlohmann/json.hpp>

#include "InsuranceTestEnv.h"
#include "PythonPeer.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

using json = nlohmann::json;
using kvtest::RunPython;

const json kHealthHeads = {"*姓名", "*证件类型", "*证件号码", "*税优识别码", "*保单生效日期", "*年度保费", "*月度保费",
                           "*本期扣除金额"};
const json kPensionHeads = {"*姓名",     "*证件类型", "*证件号码", "*税延养老账号编号", "*申报扣除月份",
                            "*报税校验码", "*年度保费", "*月度保费", "*本期扣除金额"};

// The first sheet's values by row, the trailing empty rows dropped.
const char* kReadSheet = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = [[c.value for c in row] for row in ws.iter_rows()]
while rows and all(v is None for v in rows[-1]): rows.pop()
print(json.dumps(rows, ensure_ascii=False, default=str))
)";

class InsuranceExcel : public InsuranceTest {
protected:
    std::string Workbook(const std::string& name, const json& heads, json rows) {
        rows.insert(rows.begin(), heads);
        kvtest::WriteRowsWorkbook(Path(name), rows.dump());
        return Path(name);
    }
    json Read(const std::string& file) { return json::parse(RunPython(kReadSheet, {file})); }
    IPtr<IExportInfo> Info(const std::string& file, int kind) {
        IPtr<IExportInfo> info = GetTaxNsrManager()->NewExportInfo();
        info->SetFileName(file);
        info->SetExportKind(kind);
        return info;
    }
    static json PolicyRow(const char* number, const std::string& code, json deduction) {
        return json::array({"张三", "居民身份证", number, code, "2020-01-01", 2400, 200, deduction});
    }
};

TEST_F(InsuranceExcel, AHealthImportKeepsFivePoliciesAndRefusesTextAmounts) {
    Income("P1", "500", "0");
    Income("P2", "100", "0");
    json rows = json::array();
    for (int i = 1; i <= 6; ++i) rows.push_back(PolicyRow(kZ1, PolicyCode(i), 100));
    rows.push_back(json::array({"李四", "居民身份证", kZ2, PolicyCode(20), "2020-01-01", 2400, 200, "1,000"}));
    rows.push_back(json::array({"李四", "居民身份证", kZ2, PolicyCode(21), "2020-01-01", 2400, 200, 100}));
    rows.push_back(json::array({"某人", "居民身份证", "110105194912319999", PolicyCode(22), "2020-01-01", 2400, 200, 1}));
    IPtr<IARU_YKYJ_SYJKBXSummaryItems> result;
    ASSERT_EQ(health_->ImportObjectsFromFile(Workbook("health.xlsx", kHealthHeads, rows), result, nullptr), 0)
        << HealthError();
    const std::string report = Report(*health_->GetLastError());
    ASSERT_TRUE(result);
    ASSERT_EQ(result->GetCount(), 1) << report;
    EXPECT_EQ(result->GetSYJKBXSummaryItem(0)->GetItems()->GetCount(), 5);
    EXPECT_EQ(result->GetSYJKBXSummaryItem(0)->GetBQKCJEHJ(), Yuan("500"));
    EXPECT_EQ(report.rfind("===================================================\r\n共读取[9]条信息，其中[5]条信息正确，可以导入。", 0),
              0u)
        << report;
    EXPECT_NE(report.find("\r\n 姓名【张三】证件类型【居民身份证】证件号码【110105194912310025】对应的纳税人商业健康保险附表最多允许"
                          "添加5条保单明细，请检查。"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\r\n\r\n本期扣除金额必须是数字。\r\n\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("不存在当前纳税人[110105194912319999]，请检查。"), std::string::npos) << report;
    EXPECT_EQ(Stored("ARU_YKYJ_SYJKBXMXB", "SYSBM"), std::vector<std::string>{}) << "an import only hands back";
    ASSERT_EQ(health_->SaveObjects(result.get(), "SAVETYPE=DELETE;", nullptr), 0) << HealthError();
    EXPECT_EQ(Stored("ARU_YKYJ_SYJKBXMXB", "SYSBM").size(), 5u);
}

TEST_F(InsuranceExcel, AHealthCodeServesOnePersonOfTheFile) {
    Income("P1", "100", "0");
    Income("P2", "100", "0");
    const json rows = json::array({
        PolicyRow(kZ1, PolicyCode(1), 100),
        PolicyRow(kZ1, PolicyCode(1), 100),  // the same policy again: ignored
        json::array({"李四", "居民身份证", kZ2, PolicyCode(1), "2020-01-01", 2400, 200, 100}),
        json::array({"李四", "居民身份证", kZ2, PolicyCode(2), "", 2400, 200, 100}),
    });
    IPtr<IARU_YKYJ_SYJKBXSummaryItems> result;
    ASSERT_EQ(health_->ImportObjectsFromFile(Workbook("codes.xlsx", kHealthHeads, rows), result, nullptr), 0)
        << HealthError();
    const std::string report = Report(*health_->GetLastError());
    ASSERT_EQ(result->GetCount(), 1) << report;
    EXPECT_EQ(result->GetSYJKBXSummaryItem(0)->GetNsr()->GetNSRID(), "P1");
    EXPECT_EQ(result->GetSYJKBXSummaryItem(0)->GetItems()->GetCount(), 1);
    EXPECT_NE(report.find("\r\n 税优识别码【" + PolicyCode(1) +
                          "】已被姓名【张三】证件类型【居民身份证】证件号码【110105194912310025】使用，请勿重复录入\r\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("保单生效日期"), std::string::npos) << "the rejected person's later rows are skipped";
    EXPECT_NE(report.find("共读取[4]条信息，其中[1]条信息正确"), std::string::npos) << report;
}

TEST_F(InsuranceExcel, APensionImportOverwritesTheSameAccountAndCountsTheHeaderAsRowOne) {
    Income("P1", "0", "300", "10000");
    const json rows = json::array({
        json::array({"李四", "居民身份证", "", "ZH9", "2021-03", "0123", 12000, 900, 100}),
        json::array({"张三", "居民身份证", kZ1, "ZH1", "2021-03", "0123", 12000, 900, 100}),
        json::array({"张三", "居民身份证", kZ1, "ZH1", "2021-03", "0123", 12000, 900, 300}),
        json::array({"张三", "居民身份证", kZ1, "ZH2", "2021-03", "0123", 12000, 900, "1,000"}),
    });
    IPtr<IARU_YKYJ_SYYLBXSummaryItems> result;
    ASSERT_EQ(pension_->ImportObjectsFromFile(Workbook("pension.xlsx", kPensionHeads, rows), result, nullptr), 0)
        << PensionError();
    const std::string report = Report(*pension_->GetLastError());
    ASSERT_EQ(result->GetCount(), 1) << report;
    IPtr<IARU_YKYJ_SYYLBXItems> accounts = result->GetSYYLBXSummaryItem(0)->GetItems();
    ASSERT_EQ(accounts->GetCount(), 1) << report;
    EXPECT_EQ(accounts->GetSYYLBXItem(0)->GetBQKCJE(), Yuan("300"));
    EXPECT_NE(report.find("\r\n行:2 \r\n【证件号码】为空，无法导入。\r\n\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\r\n行:5 \r\n【张三:110105194912310025】本期扣除金额必须是数字。\r\n\r\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("共读取[4]条信息，其中[2]条信息正确，可以导入。"), std::string::npos) << report;
    // A workbook that is not the template.
    json heads = kPensionHeads;
    heads[3] = "税延养老账号编号";
    EXPECT_EQ(pension_->ImportObjectsFromFile(Workbook("other.xlsx", heads, json::array()), result, nullptr), -1);
    EXPECT_EQ(PensionError(), "您选择的文件非系统模板，请下载系统导入模板进行收入信息填写。");
    EXPECT_EQ(pension_->ImportObjectsFromFile(Path("none.xlsx"), result, nullptr), -1);
    EXPECT_EQ(PensionError(), "您选择的导入文件[" + Path("none.xlsx") + "]不存在！");
}

TEST_F(InsuranceExcel, TheHealthFormGrowsForTwentyFiveRows) {
    install_->Hub()->GetKjywrInfo()->SetKJYWRMC("测试扣缴单位");
    install_->Hub()->GetKjywrInfo()->SetSWDJZH("91110000TEST00001X");
    IPtr<IARU_YKYJ_SYJKBXItems> rows = health_->NewItems();
    for (int i = 1; i <= 25; ++i) rows->Add(InsuranceTest::Policy("P1", PolicyCode(i), "8").get());
    rows->GetSYJKBXItem(24)->SetBDSXRQ(TDateTime());
    ASSERT_EQ(health_->ExportObjects(Info(Path("health-form.xlsx"), 1).get(), rows.get(), nullptr), 0) << HealthError();
    EXPECT_EQ(HealthError(), "导出成功！");
    const json sheet = Read(Path("health-form.xlsx"));
    EXPECT_EQ(sheet[1][0], "税款所属期：2021年03月01日至2021年03月31日");
    EXPECT_EQ(sheet[3][2], "测试扣缴单位");
    EXPECT_EQ(sheet[3][6], "91110000TEST00001X");
    for (int k = 0; k < 25; ++k) {
        const json& row = sheet[6 + k];
        EXPECT_EQ(row[0], k + 1);
        EXPECT_EQ(row[1], "张三");
        EXPECT_EQ(row[2], "居民身份证");
        EXPECT_EQ(row[4], PolicyCode(k + 1));
        EXPECT_EQ(row[8], 8);
    }
    EXPECT_EQ(sheet[6][5], "2020-01-01");
    EXPECT_TRUE(sheet[30][5].is_null() || sheet[30][5] == "") << "an unfilled date stays empty";
    EXPECT_EQ(sheet[31][0], "谨声明：本表是根据国家税收法律法规及相关规定填报的，是真实的、可靠的、完整的。")
        << "the rows below move down by the six inserted";

    EXPECT_EQ(health_->ExportObjectsToFile(Path("empty.xlsx"), health_->NewItems().get(), nullptr), -1);
    EXPECT_EQ(HealthError(), "没有可导出信息。");
    EXPECT_EQ(health_->ExportObjects(nullptr, rows.get(), nullptr), -1);
    EXPECT_EQ(HealthError(), "导出信息没设置。");
}

TEST_F(InsuranceExcel, ThePensionFormShowsTheMonthsAndTheAgent) {
    install_->Hub()->GetKjywrInfo()->SetKJYWRMC("测试扣缴单位");
    install_->Hub()->GetKjywrInfo()->SetKJYWRBM("91110000TEST00002X");
    IPtr<IARU_YKYJ_SYYLBXItems> rows = pension_->NewItems();
    rows->Add(Account("P1", "ZH1", "100").get());
    rows->Add(Account("P2", "ZH2", "50.5").get());
    ASSERT_EQ(pension_->ExportObjects(Path("pension-form.xlsx"), rows.get(), nullptr), 0) << PensionError();
    const json sheet = Read(Path("pension-form.xlsx"));
    EXPECT_EQ(sheet[1][0], "税款所属期：2021年03月01日至2021年03月31日");
    EXPECT_EQ(sheet[4][3], "测试扣缴单位");
    EXPECT_EQ(sheet[4][7], "91110000TEST00002X");
    EXPECT_EQ(sheet[7], json::array({1, "张三", "居民身份证", kZ1, "ZH1", "2021年03月", "0123", 12000, 900, 100}));
    EXPECT_EQ(sheet[8][9], 50.5);
}

TEST_F(InsuranceExcel, TheListsUseTheImportLayout) {
    Income("P1", "100", "0");
    Income("P2", "50", "0");
    StoredPolicy("P1", "202103", PolicyCode(1), "100");
    ASSERT_EQ(health_->Init("202103", 0, false), 0) << HealthError();
    ASSERT_EQ(health_->ExportObjects(Info(Path("health-list.xlsx"), 0).get(), nullptr, nullptr), 0) << HealthError() << GetGlobalSubAppInfo()->GetHelpPath();
    const json sheet = Read(Path("health-list.xlsx"));
    ASSERT_EQ(sheet.size(), 3u) << sheet.dump();
    EXPECT_EQ(sheet[0], kHealthHeads);
    EXPECT_EQ(sheet[1], json::array({"张三", "居民身份证", kZ1, PolicyCode(1), "2020-01-01", "2400.00", "200.00", "100.00"}));
    EXPECT_EQ(sheet[2][2], kZ2);
    EXPECT_TRUE(sheet[2][3].is_null());
    // What the list wrote reads back through the import.
    IPtr<IARU_YKYJ_SYJKBXSummaryItems> back;
    ASSERT_EQ(health_->ImportObjectsFromFile(Path("health-list.xlsx"), back, nullptr), 0) << HealthError();
    EXPECT_EQ(back->GetCount(), 1);

    Income("P1", "0", "100", "5000");
    StoredAccount("P1", "202103", "ZH1", "100");
    ASSERT_EQ(pension_->Init("202103", false), 0) << PensionError();
    ASSERT_EQ(pension_->ExportObjects(Info(Path("pension-list.xlsx"), 0).get(), nullptr, nullptr), 0) << PensionError();
    const json list = Read(Path("pension-list.xlsx"));
    ASSERT_EQ(list.size(), 2u) << list.dump();
    EXPECT_EQ(list[1], json::array({"张三", "居民身份证", kZ1, "ZH1", "2019-01", "0123", "12000.00", "900.00", "100.00"}));
}

}  // namespace
}  // namespace kv::test
