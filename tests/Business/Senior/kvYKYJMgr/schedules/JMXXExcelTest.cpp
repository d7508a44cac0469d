// The tax-reduction schedule's workbooks: the import of a filled template
// and its report, the template with the month's reference sheet, the list
// in the import layout and the printable report form, made and read back
// by openpyxl.
#include <nlohmann/json.hpp>

#include "JMXXTestEnv.h"
#include "PythonPeer.h"
#include "f_CommonIntf.h"
#include "f_KjywrInfoIntf.h"

namespace kv::test {
namespace {

using json = nlohmann::json;
using kvtest::RunPython;

const char* kP1 = "110105194912310025";
const char* kP2 = "110105194912310041";
const char* kP3 = "110105194912310068";
const char* kP4 = "110105194912310084";
const std::vector<std::string> kHeads{"*姓名",     "*证件类型", "*证件号码", "*所得项目",
                                      "*减免方式", "*减免事项", "*减免性质", "*减免税额（免税收入）"};

// Each sheet's values by row, merged ranges, the number formats and
// borders of the cells that hold a value, and the active sheet.
const char* kReadBook = R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = {"names": wb.sheetnames, "active": wb.active.title, "sheets": []}
for ws in wb.worksheets:
    rows = [[c.value for c in row] for row in ws.iter_rows()]
    while rows and all(v is None for v in rows[-1]): rows.pop()
    formats = {c.coordinate: c.number_format for row in ws.iter_rows() for c in row if isinstance(c.value, (int, float))}
    borders = {c.coordinate: c.border.left.style for row in ws.iter_rows() for c in row if c.value is not None}
    out["sheets"].append({"rows": rows, "merged": sorted(str(m) for m in ws.merged_cells.ranges),
                          "formats": formats, "borders": borders})
print(json.dumps(out, ensure_ascii=False))
)";

class JMXXExcel : public JMXXTest {
protected:
    std::string Workbook(const std::string& name, json rows, bool withHeads = true) {
        if (withHeads) rows.insert(rows.begin(), json(kHeads));
        kvtest::WriteRowsWorkbook(Path(name), rows.dump());
        return Path(name);
    }
    json Read(const std::string& file) { return json::parse(RunPython(kReadBook, {file})); }
    // Imports the workbook: the report, and the summaries it hands back.
    std::string Import(const std::string& file, IPtr<IARU_YKYJ_JMSummarys>& summaries) {
        EXPECT_EQ(manager_->ImportJMFromFile(file, summaries, nullptr), 0) << Error();
        return Report();
    }
    static json Row(const char* name, const char* number, const char* item, const char* mode, const std::string& matter,
                    const std::string& nature, json amount) {
        return json::array({name, "居民身份证", number, item, mode, matter, nature, amount});
    }
    IPtr<IExportInfo> Info(const std::string& file, int kind) {
        IPtr<IExportInfo> info = GetTaxNsrManager()->NewExportInfo();
        info->SetFileName(file);
        info->SetExportKind(kind);
        return info;
    }
};

TEST_F(JMXXExcel, AWorkbookThatIsNotTheTemplateIsRefused) {
    IPtr<IARU_YKYJ_JMSummarys> summaries;
    EXPECT_EQ(manager_->ImportJMFromFile(Path("none.xlsx"), summaries, nullptr), -1);
    EXPECT_EQ(Error(), "您选择的导入文件[" + Path("none.xlsx") + "]不存在！");
    ASSERT_TRUE(summaries) << "a list is made for the caller";
    SaveStringToFile("no workbook", Path("text.xlsx"));
    EXPECT_EQ(manager_->ImportJMFromFile(Path("text.xlsx"), summaries, nullptr), -1);
    EXPECT_NE(Error(), "");
    std::vector<std::string> heads = kHeads;
    heads[0] = "姓名";
    const std::string file =
        Workbook("heads.xlsx", json::array({heads, Row("张三", kP1, "正常工资薪金", "减免税额", kOtherMatter, "0005019901", 1)}),
                 false);
    EXPECT_EQ(manager_->ImportJMFromFile(file, summaries, nullptr), -1);
    EXPECT_EQ(Error(), "您选择的文件非系统模板，请下载系统导入模板进行减免事项填写。");
}

TEST_F(JMXXExcel, EveryRowIsCheckedAndTheGoodLinesBecomeSummaries) {
    Income("P1", "0101", "100", "0");
    Income("P2", "0101", "12.35", "30");
    Income("P4", "0101", "10", "0");
    ASSERT_EQ(manager_->Init(sdyf_), 0);
    const std::string file = Workbook(
        "rows.xlsx",
        json::array({
            Row("张三", kP1, "正常工资薪金", "减免税额", kOtherMatter, "其他减征性质1", "60"),                // 2
            Row("张三", kP1, "正常工资薪金", "减免税额", "其他减征个人所得税", "0005019901", 10),              // 3
            Row("张三", kP1, "正常工资薪金", "减免税额", kOtherMatter, "0005019902", 40),                      // 4
            Row("李四", kP2, "正常工资薪金", "免税收入", "其他免税收入", "其他免税性质", 30),                  // 5
            Row("李四", kP2, "正常工资薪金", "减免税额", kOtherMatter, "0005019903", "12.345"),                // 6
            Row("王五", kP3, "正常工资薪金", "减免税额", kOtherMatter, "0005019901", 5),                       // 7
            Row("张三", kP1, "正常工资薪金", "减免税额", kOtherMatter, "0005019904", -1),                      // 8
            Row("某某", "110105194912310105", "正常工资薪金", "减免税额", kOtherMatter, "0005019901", 1),     // 9
            Row("赵六", kP4, "正常工资薪金", "减免税额", kOtherMatter, "0005019901", 10),                      // 10
            Row("张三", kP1, "稿酬所得", "减免税额", kDisabledMatter, kDisabledNature, 1),                    // 11
            json::array(),                                                                                    // 12
            Row("张三", kP1, "正常工资薪金", "减免税额", kOtherMatter, "0005019905", "abc"),                   // 13
            Row("张三", kP1, "正常工资薪金", "减免", kOtherMatter, "0005019905", 1),                           // 14
            json::array({"张三", nullptr, kP1, "正常工资薪金", "减免税额", kOtherMatter, "0005019905", 1}),    // 15
            Row("张三", kP1, "正常工资", "减免税额", kOtherMatter, "0005019905", 1),                           // 16
            Row("张三", kP1, "正常工资薪金", "减免税额", kOtherMatter, "第三种", 1),                           // 17
        }));
    IPtr<IARU_YKYJ_JMSummarys> summaries;
    const std::string report = Import(file, summaries);
    EXPECT_EQ(report.substr(0, report.find("错误信息如下：")),
              "\r\n===================================================\r\n共读取[15]条信息，其中[4]条信息正确，可以导入。"
              "\r\n===================================================\r\n\r\n");
    for (const std::string& finding : {
             std::string("行:3 在行2和行3中填写了相同的减免事项，请合并后导入。"),
             std::string("行:7 姓名【王五】证件类型【居民身份证】证件号码【") + kP3 +
                 "】对应的纳税人未填写减免税额或免税收入，无需填写减免税事项报告表。",
             std::string("行:8 【减免税额】不能小于零。"),
             std::string("行:9 【某某：110105194912310105】在系统中不存在，无法导入"),
             std::string("行:10 【赵六：") + kP4 + "】为【非正常】状态，无法导入",
             std::string("行:11 【减免事项】项数据不合法，无法导入，请检查。[") + kDisabledMatter + "]",
             std::string("行:13 【减免税额】必须是数字。"),
             std::string("行:14 【减免方式】项数据不合法，无法导入，请检查。[减免]"),
             std::string("行:15 【证件类型】项为空，无法导入，请检查。"),
             std::string("行:16 【所得项目】项数据不合法，无法导入，请检查。[正常工资]"),
             std::string("行:17 【减免性质】项数据不合法，无法导入，请检查。[第三种]"),
         })
        EXPECT_NE(report.find("\r\n" + finding), std::string::npos) << finding << "\n" << report;
    EXPECT_EQ(report.find("行:6 【"), std::string::npos) << report;
    EXPECT_EQ(report.find("行:12"), std::string::npos) << "an empty row is not read";

    // The summaries, last first, are copies of the month's with the read lines.
    ASSERT_EQ(summaries->GetCount(), 3);
    std::vector<std::string> got;
    for (int i = 0; i < summaries->GetCount(); ++i) {
        IPtr<IARU_YKYJ_JMSummary> s = summaries->GetSummary(i);
        IPtr<IARU_YKYJ_JMSummarys> own = s->GetJMFS() == 0 ? manager_->GetJSSummarys() : manager_->GetMSSummarys();
        EXPECT_NE(own->FindSummary(s->GetNSRID(), s->GetSDXM(), s->GetJMFS()).get(), s.get());
        std::string lines;
        IPtr<IARU_YKYJ_JMItems> items = s->GetJMItems();
        for (int k = 0; k < items->GetCount(); ++k) {
            IPtr<IARU_YKYJ_JMItem> l = items->GetJMItem(k);
            lines += " " + l->GetJMSX() + "/" + l->GetJMXZ() + "/" + l->GetJMJE().ToString(4) + "/" + l->GetTag();
        }
        got.push_back(s->GetNSRID() + "/" + std::to_string(s->GetJMFS()) + lines);
    }
    EXPECT_EQ(got, (std::vector<std::string>{
                       "P2/0 SXA031901111/0005019903/12.3500/RowId=6;",
                       "P2/1 SXA031999998/0005129998/30.0000/RowId=5;",
                       "P1/0 SXA031901111/0005019901/60.0000/RowId=2; SXA031901111/0005019902/40.0000/RowId=4;"}));

    // Saved, they are what the month's schedule needs.
    ASSERT_EQ(manager_->SaveObjects(summaries.get(), "", nullptr), 0) << Error();
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"P1/0101/0/SXA031901111/0005019901/60.00",
                                                       "P1/0101/0/SXA031901111/0005019902/40.00",
                                                       "P2/0101/0/SXA031901111/0005019903/12.35",
                                                       "P2/0101/1/SXA031999998/0005129998/30.00"}));
    EXPECT_EQ(manager_->GetJSSummarys()->GetFillState(), kFillPartial) << "P4's summary is still unfilled";
}

TEST_F(JMXXExcel, ASummaryThatFailsItsChecksImportsNoneOfItsRows) {
    Ceiling("100");
    Income("P1", "0101", "6", "0");
    Income("P2", "0101", "150", "0");
    Income("P1", "0401", "5", "0", "ARU_YKYJ_FGZXJB");
    ASSERT_EQ(manager_->Init(sdyf_), 0);
    json rows = json::array();
    for (int i = 1; i <= 6; ++i)
        rows.push_back(Row("张三", kP1, "正常工资薪金", "减免税额", kOtherMatter, "000501990" + std::to_string(i), 1));
    rows.push_back(Row("李四", kP2, "正常工资薪金", "减免税额", kDisabledMatter, kDisabledNature, 150));        // 8
    rows.push_back(Row("张三", kP1, "一般劳务报酬所得", "减免税额", kDisabledMatter, kDisabledNature, 5));          // 9
    IPtr<IARU_YKYJ_JMSummarys> summaries = manager_->NewJMSummarys();
    const std::string report = Import(Workbook("six.xlsx", rows), summaries);
    EXPECT_NE(report.find("共读取[8]条信息，其中[0]条信息正确"), std::string::npos) << report;
    EXPECT_NE(report.find(std::string("\r\n【张三:") + kP1 +
                          "】共填写了【6】条减免事项[行:2,3,4,5,6,7]，系统最多支持添加5条，请修改\r\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(std::string("\r\n【李四:") + kP2 +
                          "】的[残疾、孤老人员和烈属所得减征个人所得税]减免税额合计不能超过减免额度上限[100.00]元，"
                          "请修改。[行:8]\r\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(std::string("\r\n【张三:") + kP1 +
                          "】[行:9]该人员在【人员信息采集】中未采集对应的残孤烈信息，不能享受该项减免。"),
              std::string::npos)
        << report;
    EXPECT_EQ(summaries->GetCount(), 0);
}

TEST_F(JMXXExcel, TheTemplateCarriesTheMonthsMattersAndNatures) {
    const std::string target = Path("模板.xls");
    ASSERT_EQ(manager_->ExportTemplate(target, nullptr), 0) << Error();
    const json book = Read(Path("模板.xlsx"));
    EXPECT_EQ(book["active"], "减免事项附表");
    EXPECT_EQ(book["sheets"][0]["rows"][0], json(kHeads));
    const json& rows = book["sheets"][1]["rows"];
    // Ten items of the wage group with seven natures in force, five of the
    // labour group with one; then the exempt incomes of the wage group and
    // author's remuneration.
    ASSERT_EQ(rows.size(), 2u + 75 + 11);
    EXPECT_EQ(rows[2], json::array({"减免税额", "正常工资薪金", kDisabledMatter, "残疾、孤老、烈属减征个人所得税",
                                    kDisabledNature, "《中华人民共和国个人所得税法》第五条第一项"}));
    EXPECT_EQ(rows[3], json::array({"减免税额", "正常工资薪金", kOtherMatter, "其他减征个人所得税", "0005019901",
                                    "其他减征性质1"}));
    int fees = 0;
    for (const json& r : rows) {
        EXPECT_NE(r[4], "0005019907") << "a nature out of force is not offered";
        fees += r[1] == "稿酬所得";
    }
    EXPECT_EQ(fees, 1);
    EXPECT_EQ(rows.back(), json::array({"免税收入", GetSDXMCodeDict()->GetNameByCode("0114").Text(), kExemptMatter,
                                        "其他免税收入", kExemptNature, "其他免税性质"}));
    // Every written row is framed as the template's first one.
    const json& borders = book["sheets"][1]["borders"];
    EXPECT_EQ(borders["A3"], "thin");
    EXPECT_EQ(borders["F88"], "thin");

    EXPECT_EQ(manager_->ExportTemplate("", nullptr), -1);
    EXPECT_EQ(manager_->ExportTemplate(Path("missing/folder/模板.xlsx"), nullptr), -1);
    EXPECT_EQ(Error(), "减免事项附表模板下载失败，请重试！");
}

TEST_F(JMXXExcel, TheListExportImportsAgain) {
    Income("P1", "0101", "100", "0");
    Income("P2", "0101", "20", "30");
    Stored("P1", "0101", 0, kOtherMatter, "0005019901", "60");
    Stored("P1", "0101", 0, kOtherMatter, "0005019902", "40");
    Stored("P2", "0101", 1, kExemptMatter, kExemptNature, "30");
    ASSERT_EQ(manager_->Init(sdyf_), 0);
    const std::string file = Path("导出.xlsx");
    ASSERT_EQ(manager_->ExportObjects(manager_->GetJSSummarys().get(), manager_->GetMSSummarys().get(), nullptr,
                                      Info(file, 0).get()),
              0)
        << Error();
    const json book = Read(file);
    const json& rows = book["sheets"][0]["rows"];
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], json(kHeads));
    EXPECT_EQ(rows[1], Row("张三", kP1, "正常工资薪金", "减免税额", kOtherMatter, "0005019901", "60.00"));
    EXPECT_EQ(rows[2], Row("张三", kP1, "正常工资薪金", "减免税额", kOtherMatter, "0005019902", "40.00"));
    EXPECT_EQ(rows[3], json::array({"李四", "居民身份证", kP2, "正常工资薪金", "减免税额", nullptr, nullptr, nullptr}));
    EXPECT_EQ(rows[4], Row("李四", kP2, "正常工资薪金", "免税收入", kExemptMatter, kExemptNature, "30.00"));
    EXPECT_GT(book["sheets"][1]["rows"].size(), 2u) << "the reference sheet is added";

    // The exported lines read back as they were; the unfilled row is refused.
    IPtr<IARU_YKYJ_JMSummarys> summaries;
    const std::string report = Import(file, summaries);
    EXPECT_NE(report.find("共读取[4]条信息，其中[3]条信息正确"), std::string::npos) << report;
    EXPECT_NE(report.find("行:4 【减免事项】项为空，无法导入，请检查。"), std::string::npos) << report;

    EXPECT_EQ(manager_->ExportObjects(nullptr, manager_->NewJMSummarys().get(), nullptr, Info(Path("x.xlsx"), 0).get()),
              -1);
    EXPECT_EQ(Error(), "没有可供导出的记录。");
    EXPECT_EQ(manager_->ExportObjects(nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "导出信息没设置。");
    EXPECT_EQ(manager_->ExportObjects(nullptr, nullptr, nullptr, Info("", 1).get()), -1);
    EXPECT_EQ(Error(), "导出信息没设置。");
}

TEST_F(JMXXExcel, TheReportFormGrowsForASixthLineAndPushesTheLowerTableDown) {
    install_->Hub()->GetKjywrInfo()->SetKJYWRMC("某某科技有限公司");
    install_->Hub()->GetKjywrInfo()->SetKJYWRBM("91110105MA00000000");
    Income("P1", "0101", "6", "5");
    Income("P2", "0101", "0", "3.456");
    for (int i = 1; i <= 6; ++i) Stored("P1", "0101", 0, kOtherMatter, ("000501990" + std::to_string(i)).c_str(), "1");
    Stored("P1", "0101", 1, kExemptMatter, kExemptNature, "5");
    Stored("P2", "0101", 1, kExemptMatter, kExemptNature, "3.456");
    ASSERT_EQ(manager_->Init(sdyf_), 0);
    const std::string file = Path("报告表.xlsx");
    ASSERT_EQ(manager_->ExportObjects(manager_->GetJSSummarys().get(), manager_->GetMSSummarys().get(), nullptr,
                                      Info(file, 1).get()),
              0)
        << Error();
    const json sheet = Read(file)["sheets"][0];
    const json& rows = sheet["rows"];
    EXPECT_EQ(rows[1][0], "所属期：  2021年03月01日 至 2021年03月31日");
    EXPECT_EQ(rows[2][2], "某某科技有限公司");
    EXPECT_EQ(rows[2][7], "91110105MA00000000");
    for (int i = 0; i < 6; ++i) {
        const json& r = rows[size_t(5 + i)];
        EXPECT_EQ(r[0], i + 1);
        EXPECT_EQ(r[1], "张三");
        EXPECT_EQ(r[2], "S1");
        EXPECT_EQ(r[3], "正常工资薪金");
        EXPECT_EQ(r[5], "其他减征个人所得税");
        EXPECT_EQ(r[7], "其他减征性质" + std::to_string(i + 1));
        EXPECT_EQ(r[8], 1);
    }
    EXPECT_EQ(rows[11][0], "合计");
    EXPECT_EQ(rows[11][8], 6);
    EXPECT_EQ(rows[12][0], "二、免税事项（免税收入）");
    EXPECT_EQ(rows[14][1], "张三");
    EXPECT_EQ(rows[14][5], "其他免税收入");
    EXPECT_EQ(rows[14][7], "其他免税性质");
    EXPECT_EQ(rows[14][8], 5);
    EXPECT_EQ(rows[15][0], 2);
    EXPECT_EQ(rows[15][8], 3.46);
    EXPECT_EQ(rows[19][8], 8.46) << "the exempt subtotal stays below its room";
    EXPECT_EQ(rows[29][0], "减免税额与免税收入总计");
    EXPECT_EQ(rows[29][8], 14.46);
    const json& merged = sheet["merged"];
    for (const char* m : {"D11:E11", "F11:G11", "D6:E6", "A12:H12", "D15:E15", "A20:H20", "A30:H30"})
        EXPECT_NE(std::find(merged.begin(), merged.end(), m), merged.end()) << m;
    EXPECT_EQ(sheet["formats"]["I11"], "0.00");
    EXPECT_EQ(sheet["formats"]["I30"], "0.00");

    // Nothing to print: no form and no message.
    EXPECT_EQ(manager_->ExportObjects(nullptr, manager_->NewJMSummarys().get(), Path("空.xlsx")), -1);
    EXPECT_EQ(Error(), "");
    EXPECT_FALSE(std::filesystem::exists(Path("空.xlsx")));
}

}  // namespace
}  // namespace kv::test
