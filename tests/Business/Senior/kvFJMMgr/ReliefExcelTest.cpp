// The relief schedule's workbooks, written and read back by openpyxl: the
// import of a filled template (the refusals, the checks of every row, the
// grouping into copies of the loaded summaries and their checks, the
// report), the template download with its code sheet, the report form of
// the three lists and the list in the import layout read back.
#include <filesystem>

#include "FJMTestEnv.h"
#include "PythonPeer.h"
#include "f_ARU_FJM_JMXXMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

using json = nlohmann::json;

constexpr const char* kMatter = "SXA031901111";
constexpr const char* kExemptMatter = "SXA031902222";
const std::vector<std::string> kHeads{"*姓名",     "*证件类型", "*证件号码", "*所得项目",
                                      "*减免方式", "*减免事项", "*减免性质", "*减免税额（免税收入）"};

// A reduction matter of the labour items with six natures and an exemption
// matter with one.
std::string Dictionary() {
    json natures = json::array();
    for (int n = 1; n <= 6; ++n)
        natures.push_back({{"jmxzdm", "000501990" + std::to_string(n)}, {"jmxzmc", "性质" + std::to_string(n)},
                           {"yxbz", "Y"}, {"yxqq", "2019-01-01"}, {"yxqz", "9999-12-31"}});
    json list = json::array(
        {{{"jmsxdm", kMatter}, {"jmsxmc", "其他减征"}, {"jmlx", "1"}, {"sdxmdm", "0400"}, {"jmxzLb", natures}},
         {{"jmsxdm", kExemptMatter},
          {"jmsxmc", "其他免税"},
          {"jmlx", "2"},
          {"sdxmdm", "0400"},
          {"jmxzLb", json::array({natures[0]})}}});
    return json{{"jmxxLb", list}}.dump();
}

const char* kReadBook = R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print(json.dumps({ws.title: [[c.value for c in r] for r in ws.iter_rows()] for ws in wb.worksheets}, ensure_ascii=False, default=str))
)";

class ReliefExcel : public FJMTest {
protected:
    void SetUp() override {
        FJMTest::SetUp();
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        GetGlobalSystemBusinessInfo()->SetKJYF("202103");
        const std::string plain = install_->File("jmxxyh.json");
        SaveStringToFile(Dictionary(), plain);
        ASSERT_TRUE(GetBaseFuncs()->SealFile(plain, install_->AppFolder() + "Configs/JMXXYH.dat", 0,
                                             install_->Hub()->GetDataFileKey()));
        ASSERT_EQ(GetJMXXYHCodeDict()->UpdateDict(0), 0);
        manager_ = New<TARU_FJM_JMXXManager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        FJMTest::TearDown();
    }
    void Income(const char* nsrid, const char* jmse, const char* mssd, const char* xdjm = "0") {
        install_->Exec(Format("INSERT INTO ARU_FJM_FLDSDB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE, JMSE, MSSD, "
                              "XDJM) VALUES (7, '%s', '%s', '202103', '202103', '0402', 10000, %s, %s, %s)",
                              {TGUID::NewGUID().ToString(), nsrid, jmse, mssd, xdjm}));
    }
    std::string Workbook(json rows, std::vector<std::string> heads = kHeads) {
        rows.insert(rows.begin(), json(heads));
        const std::string file = install_->File("import.xlsx");
        kvtest::WriteRowsWorkbook(file, rows.dump());
        return file;
    }
    static json Row(const char* name, const char* number, const char* method, const std::string& matter,
                    const std::string& nature, json amount, const std::string& item = "") {
        return json::array({name, GetZZLXCodeDict()->GetNameByCode("208").Text(), number,
                            item.empty() ? ItemName("0402") : item, method, matter, nature, amount});
    }
    static std::string ItemName(const char* code) { return GetSDXMCodeDict()->GetNameByCode(code).Text(); }
    std::string Import(const std::string& file, IPtr<IARU_FJM_JMSummarys>& summarys) {
        EXPECT_EQ(manager_->ImportJMFromFile(file, summarys, nullptr), 0) << Error();
        EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2);
        const std::string path = Error();
        const std::string report = GbkToUtf8(LoadStringFromFile(path));
        std::filesystem::remove(path);
        return report;
    }
    json Read(const std::string& file) { return json::parse(kvtest::RunPython(kReadBook, {file})); }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    IPtr<TARU_FJM_JMXXManager> manager_;
};

TEST_F(ReliefExcel, AFileThatIsNotTheTemplateIsRefused) {
    IPtr<IARU_FJM_JMSummarys> summarys;
    const std::string missing = install_->File("none.xlsx");
    EXPECT_EQ(manager_->ImportJMFromFile(missing, summarys, nullptr), -1);
    EXPECT_EQ(Error(), "您选择的导入文件[" + missing + "]不存在！");
    std::vector<std::string> heads = kHeads;
    heads[0] = "姓名";
    EXPECT_EQ(manager_->ImportJMFromFile(Workbook(json::array(), heads), summarys, nullptr), -1);
    EXPECT_EQ(Error(), "您选择的文件非系统模板，请下载系统导入模板进行减免事项填写。");
}

TEST_F(ReliefExcel, RowsAreCheckedAndGroupedIntoCopiesOfTheLoadedSummaries) {
    Income("P1", "100", "0");
    Income("P2", "30", "0");
    ASSERT_EQ(manager_->Init("202103", "FORCEUPDATE"), 0) << Error();
    const std::string file = Workbook(json::array({
        Row("John Smith", "E12345678", "减免税额", "其他减征", "性质1", "60"),        // 2
        Row("John Smith", "E12345678", "减免税额", kMatter, "0005019902", " 40 "),    // 3
        Row("John Smith", "E12345678", "减免税额", "其他减征", "性质1", 5),           // 4: as row 2
        Row("Anna Berg", "E87654321", "其他", "其他减征", "性质1", 30),               // 5
        Row("Anna Berg", "E87654321", "减免税额", "其他减征", "性质1", "x"),          // 6
        Row("Nobody", "X1", "减免税额", "其他减征", "性质1", 30),                     // 7
        Row("Anna Berg", "E87654321", "减免税额", "其他减征", "性质2", 29),           // 8: not the sum
    }));
    IPtr<IARU_FJM_JMSummarys> summarys;
    const std::string report = Import(file, summarys);
    EXPECT_NE(report.find("共读取[7]条信息，其中可以导入的正确信息[2]条。"), std::string::npos) << report;
    EXPECT_NE(report.find("行:5 【减免方式】项数据不合法，无法导入，请检查。[其他]"), std::string::npos) << report;
    EXPECT_NE(report.find("行:6 【减免税额】必须是数字。"), std::string::npos) << report;
    EXPECT_NE(report.find("行:7 【Nobody：X1】在系统中不存在，无法导入"), std::string::npos) << report;
    EXPECT_NE(report.find("行:4 在行2和行4中填写了相同的减免事项，请合并后导入。"), std::string::npos) << report;
    EXPECT_NE(report.find("【Anna Berg:E87654321】明细减免事项的汇总减免税额与总减免税额不一致，请检查。[行:8]"),
              std::string::npos)
        << report;
    ASSERT_EQ(summarys->GetCount(), 1);
    IPtr<IARU_FJM_JMSummary> s = summarys->GetSummary(0);
    EXPECT_EQ(s->GetNSRID(), "P1");
    EXPECT_EQ(s->GetJMJE(), Money("100")) << "the loaded summary's amount";
    ASSERT_EQ(s->GetJMItems()->GetCount(), 2);
    EXPECT_EQ(s->GetJMItems()->GetJMItem(1)->GetJMXZ(), "0005019902");
    EXPECT_EQ(manager_->GetJSSummarys()->GetSummary(0)->GetJMItems()->GetCount(), 0) << "the loaded lists unchanged";
}

TEST_F(ReliefExcel, SixLinesOrAMissingSummaryAreRefused) {
    Income("P1", "21", "0");
    ASSERT_EQ(manager_->Init("202103", "FORCEUPDATE"), 0) << Error();
    json rows = json::array();
    for (int n = 1; n <= 6; ++n)
        rows.push_back(Row("John Smith", "E12345678", "减免税额", kMatter, "000501990" + std::to_string(n), n));
    rows.push_back(Row("Anna Berg", "E87654321", "减免税额", kMatter, "0005019901", 5));
    IPtr<IARU_FJM_JMSummarys> summarys;
    const std::string report = Import(Workbook(rows), summarys);
    EXPECT_NE(report.find("共填写了【6】条减免事项[行:2,3,4,5,6,7]，系统最多支持添加5条，请修改"), std::string::npos)
        << report;
    EXPECT_NE(report.find("姓名【Anna Berg】证件类型【" + GetZZLXCodeDict()->GetNameByCode("208").Text() +
                          "】证件号码【E87654321】对应的纳税人所得项目【" + ItemName("0402") +
                          "】未填写减免税额或免税收入，无需填写减免税事项报告表。"),
              std::string::npos)
        << report;
    EXPECT_EQ(summarys->GetCount(), 0);
}

// A legacy workbook (fixtures/relief.xls, made by fixtures/make_relief_xls.sh).
TEST_F(ReliefExcel, ALegacyWorkbookIsReadToo) {
    Income("P1", "100", "0");
    ASSERT_EQ(manager_->Init("202103", "FORCEUPDATE"), 0) << Error();
    IPtr<IARU_FJM_JMSummarys> summarys;
    const std::string report = Import(std::string(KV_FJM_FIXTURES) + "/relief.xls", summarys);
    EXPECT_NE(report.find("共读取[2]条信息，其中可以导入的正确信息[1]条。"), std::string::npos) << report;
    EXPECT_NE(report.find("行:3 【减免方式】项数据不合法，无法导入，请检查。[其他]"), std::string::npos) << report;
    ASSERT_EQ(summarys->GetCount(), 1);
    EXPECT_EQ(summarys->GetSummary(0)->GetMXJMJE(), Money("100"));
}

TEST_F(ReliefExcel, ExemptIncomeIsRefusedIn2019) {
    GetGlobalSystemBusinessInfo()->SetSDYF("201912");
    IPtr<IARU_FJM_JMSummarys> summarys;
    const std::string report =
        Import(Workbook(json::array({Row("John Smith", "E12345678", "免税收入", kExemptMatter, "0005019901", 5)})),
               summarys);
    EXPECT_NE(report.find("行:2 无法导入，当前税款所属期无需填写免税附表。"), std::string::npos) << report;
}

TEST_F(ReliefExcel, TheTemplateCarriesTheMonthsCodes) {
    const std::string file = install_->File("模板.xlsx");
    ASSERT_EQ(manager_->ExportTemplate(file, nullptr), 0) << Error();
    const json book = Read(file);
    const json& codes = book["减免事项及性质参照表"];
    ASSERT_GE(codes.size(), 9u);
    EXPECT_EQ(codes[2][0], "减免税额");
    EXPECT_EQ(codes[2][2], kMatter);
    EXPECT_EQ(codes[2][4], "0005019901");
    bool exempt = false;
    for (const json& r : codes) exempt = exempt || (r[0] == "免税收入" && r[2] == kExemptMatter);
    EXPECT_TRUE(exempt);
    EXPECT_EQ(book["非居民所得减免事项附表"][0][0], "*姓名");
}

// Seven treaty records push the treaty block's total and the grand total
// down by two rows; a list export imports back into its summaries.
TEST_F(ReliefExcel, TheReportFormAndTheListExport) {
    for (int i = 0; i < 7; ++i) Income(i % 2 ? "P2" : "P1", "0", "0", "10");
    Income("P1", "100", "0");
    install_->Exec("INSERT INTO ARU_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) VALUES "
                   "(7, 'P1', '202103', '0402', 'SXA031901111', '0005019901', 60, 0, 1), "
                   "(7, 'P1', '202103', '0402', 'SXA031901111', '0005019902', 40, 0, 1)");
    ASSERT_EQ(manager_->Init("202103", "FORCEUPDATE"), 0) << Error();
    ASSERT_EQ(manager_->GetSSXDItems()->GetCount(), 7);
    const std::string form = install_->File("报告表.xlsx");
    ASSERT_EQ(manager_->ExportObjects(manager_->GetJSSummarys().get(), manager_->GetMSSummarys().get(), form,
                                      manager_->GetSSXDItems().get()),
              0)
        << Error();
    const json sheet = Read(form).begin().value();
    EXPECT_EQ(sheet[1][0], "所属期：  2021年03月01日 至 2021年03月31日");
    EXPECT_EQ(sheet[5][1], "John Smith");
    EXPECT_EQ(sheet[5][8], "60.00");
    EXPECT_EQ(sheet[10][8], "100.00");
    EXPECT_EQ(sheet[28][0], "7");
    EXPECT_EQ(sheet[28][1], "Anna Berg");
    EXPECT_EQ(sheet[29][0], "合计");
    EXPECT_EQ(sheet[29][8], "70.00");
    EXPECT_EQ(sheet[30][8], "170.00");

    IPtr<IExportInfo> info = GetTaxNsrManager()->NewExportInfo();
    info->SetFileName(install_->File("列表.xlsx"));
    info->SetExportKind(0);
    ASSERT_EQ(manager_->ExportObjects(manager_->GetJSSummarys().get(), manager_->GetMSSummarys().get(), nullptr,
                                      info.get(), nullptr),
              0)
        << Error();
    IPtr<IARU_FJM_JMSummarys> summarys;
    const std::string report = Import(install_->File("列表.xlsx"), summarys);
    EXPECT_NE(report.find("共读取[2]条信息，其中可以导入的正确信息[2]条。"), std::string::npos) << report;
    ASSERT_EQ(summarys->GetCount(), 1);
    EXPECT_EQ(summarys->GetSummary(0)->GetTXZT(), 2);
}

}  // namespace
}  // namespace kv::test
