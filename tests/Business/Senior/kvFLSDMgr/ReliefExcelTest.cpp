// The relief schedule's workbooks, written and read back by openpyxl: the
// import of a filled template (the refusals of a foreign workbook, the
// checks of every row, the grouping into summaries and their checks
// against the month's income rows, the report), the list in the import
// layout with the code list, the report form and the template download.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "PythonPeer.h"
#include "TestInstallation.h"
#include "f_ARU_FLSD_JMXXMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_ReliefWorkbook.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

using json = nlohmann::json;

constexpr const char* kItem = "SXA031901111";
constexpr const char* kOtherItem = "SXA031903333";
constexpr const char* kExemptItem = "SXA031902222";
constexpr const char* kP1 = "110105194912310025";
constexpr const char* kP2 = "110105194912310041";
const std::vector<std::string> kHeads{"姓名",     "证件类型", "证件号码", "所得项目",
                                      "减免方式", "减免事项", "减免性质", "*减免税额（免税收入）"};

// Two reduction items of the interest and dividend items with six natures
// each, and an exemption item with one (the table's jmlx 1 reduces, 2
// exempts).
std::string Dictionary() {
    json natures = json::array();
    for (int n = 1; n <= 6; ++n)
        natures.push_back({{"jmxzdm", "000501990" + std::to_string(n)}, {"jmxzmc", "性质" + std::to_string(n)},
                           {"yxbz", "Y"}, {"yxqq", "2019-01-01"}, {"yxqz", "9999-12-31"}});
    json list = json::array(
        {{{"jmsxdm", kItem}, {"jmsxmc", "其他减征"}, {"jmlx", "1"}, {"sdxmdm", "0700"}, {"jmxzLb", natures}},
         {{"jmsxdm", kOtherItem}, {"jmsxmc", "另一减征"}, {"jmlx", "1"}, {"sdxmdm", "0700"}, {"jmxzLb", natures}},
         {{"jmsxdm", kExemptItem},
          {"jmsxmc", "其他免税"},
          {"jmlx", "2"},
          {"sdxmdm", "0700"},
          {"jmxzLb", json::array({natures[0]})}}});
    return json{{"jmxxLb", list}}.dump();
}

class FLSDReliefImport : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = StartedForAgent(7);
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        GetGlobalSystemBusinessInfo()->SetKJYF("202103");
        const std::string plain = install_->File("jmxxyh.json");
        SaveStringToFile(Dictionary(), plain);
        ASSERT_TRUE(GetBaseFuncs()->SealFile(plain, install_->AppFolder() + "Configs/JMXXYH.dat", 0,
                                             install_->Hub()->GetDataFileKey()));
        ASSERT_EQ(GetJMXXYHCodeDict()->UpdateDict(0), 0);
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, SBFS, SFCJ) VALUES "
            "(7, 'P1', '201', '110105194912310025', '张三', '156', 10, 0, 1, '0'),"
            "(7, 'P2', '201', '110105194912310041', '李四', '156', 10, 0, 1, '0')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        manager_ = New<TARU_FLSD_JMXXManager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        install_.reset();
    }

    void Income(const char* nsrid, const char* jmse, const char* mssd) {
        install_->Exec(Format("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE, JMSE, MSSD) "
                              "VALUES (7, '%s', '%s', '202103', '202103', '0799', 10000, %s, %s)",
                              {TGUID::NewGUID().ToString(), nsrid, jmse, mssd}));
    }
    std::string Workbook(json rows, std::vector<std::string> heads = kHeads) {
        rows.insert(rows.begin(), json(heads));
        const std::string file = install_->File("import.xlsx");
        kvtest::WriteRowsWorkbook(file, rows.dump());
        return file;
    }
    static json Row(const char* name, const char* number, const std::string& item, const char* method,
                    const std::string& matter, const std::string& nature, json amount) {
        return json::array({name, "居民身份证", number, item, method, matter, nature, amount});
    }
    static std::string ItemName(const char* code) { return GetSDXMCodeDict()->GetNameByCode(code).Text(); }
    // Imports the file: the report (the file removed).
    std::string Import(const std::string& file, IPtr<IARU_FLSD_JMSummarys>& summaries) {
        EXPECT_EQ(manager_->ImportJMFromFile(file, summaries, nullptr), 0) << Error();
        EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2);
        const std::string path = Error();
        const std::string report = GbkToUtf8(LoadStringFromFile(path));
        std::filesystem::remove(path);
        return report;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    std::unique_ptr<TTestInstallation> install_;
    IPtr<TARU_FLSD_JMXXManager> manager_;
};

TEST_F(FLSDReliefImport, AWorkbookThatIsNotTheTemplateIsRefused) {
    IPtr<IARU_FLSD_JMSummarys> summaries;
    const std::string missing = install_->File("none.xlsx");
    EXPECT_EQ(manager_->ImportJMFromFile(missing, summaries, nullptr), -1);
    EXPECT_EQ(Error(), "您选择的导入文件[" + missing + "]不存在！");
    ASSERT_TRUE(summaries);
    std::vector<std::string> swapped = kHeads;
    std::swap(swapped[1], swapped[2]);
    EXPECT_EQ(manager_->ImportJMFromFile(Workbook(json::array(), swapped), summaries, nullptr), -1);
    EXPECT_EQ(Error(), "您选择的文件非系统模板，请下载系统导入模板进行减免事项填写。");
    // Header cells with further words around the text pass.
    std::vector<std::string> worded = kHeads;
    for (std::string& h : worded) h = "（必填）" + h + "说明";
    ASSERT_EQ(manager_->ImportJMFromFile(Workbook(json::array(), worded), summaries, nullptr), 0) << Error();
}

TEST_F(FLSDReliefImport, EveryRowIsCheckedAndTheGoodLinesBecomeSummaries) {
    Income("P1", "100", "0");
    Income("P2", "30", "0");
    ASSERT_EQ(manager_->Init("202103", ""), 0) << Error();
    const std::string item = ItemName("0799");
    const std::string file = Workbook(json::array({
        Row("张三", kP1, item, "减免税额", "其他减征", "性质1", "60"),                  // 2
        Row("张三", kP1, item, "  减免税额  ", kOtherItem, "0005019902", " 40 "),           // 3
        Row("李四", kP2, item, "减免税额", "其他减征", "性质1", 30),                    // 4
        json::array(),                                                                 // 5
        Row("李四", kP2, item, "减免税额", kItem, "0005019901", 30),                    // 6
        Row("张三", kP1, ItemName("0500"), "减免税额", "其他减征", "性质3", 1),         // 7
        Row("张三", kP1, item, "减免税额", "其他减征", "性质3", "-5"),                  // 8
        Row("张三", kP1, item, "减免税额", "其他减征", "性质3", "abc"),                 // 9
        Row("某某", "110105194912310105", item, "减免税额", "其他减征", "性质3", 1),   // 10
        Row("张三", kP1, item, "减免税额", "无此事项", "性质3", 1),                     // 11
        Row("张三", kP1, item, "减免", "其他减征", "性质3", 1),                         // 12
        Row("张三", kP1, item, "减免税额", "其他减征", "第九种", 1),                   // 13
        json::array({"张三", nullptr, kP1, item, "减免税额", "其他减征", "性质3", 1}),  // 14
    }));
    IPtr<IARU_FLSD_JMSummarys> summaries;
    const std::string report = Import(file, summaries);
    EXPECT_EQ(report.substr(0, report.find("错误信息如下：")),
              "\r\n===================================================\r\n共读取[12]条信息，其中[3]条信息正确，可以导入。"
              "\r\n===================================================\r\n\r\n");
    for (const std::string& entry : {
             std::string("\r\n行:6 在行4和行6中填写了相同的减免事项，请合并后导入。\r\n"),
             std::string("\r\n行:7 稿酬所得对应的减免事项由系统自动生成，无需导入。\r\n"),
             std::string("\r\n行:8 【减免税额/免税收入】不能小于零。\r\n"),
             std::string("\r\n行:9 【减免税额/免税收入】填写为非数值，不允许导入。\r\n"),
             std::string("\r\n行:10 【某某：110105194912310105】在系统中不存在，无法导入\r\n"),
             std::string("\r\n行:11 【减免事项】项数据不合法，无法导入，请检查。[无此事项]\r\n"),
             std::string("\r\n行:12 【减免方式】项数据不合法，无法导入，请检查。[减免]\r\n"),
             std::string("\r\n行:13 【减免性质】项数据不合法，无法导入，请检查。[第九种]\r\n"),
             std::string("\r\n行:14 【证件类型】项为空，无法导入，请检查。\r\n"),
         })
        EXPECT_NE(report.find(entry), std::string::npos) << entry << report;
    EXPECT_EQ(report.find("行:5"), std::string::npos) << "an empty row is not read";

    // Last summary first; each holds the imported sum and its lines.
    ASSERT_EQ(summaries->GetCount(), 2);
    IPtr<IARU_FLSD_JMSummary> p2 = summaries->GetSummary(0), p1 = summaries->GetSummary(1);
    EXPECT_EQ(p2->GetNSRID(), "P2");
    EXPECT_EQ(p1->GetNSRID(), "P1");
    EXPECT_EQ(p1->GetJMJE().ToShortString(), "100");
    ASSERT_EQ(p1->GetJMItems()->GetCount(), 2);
    EXPECT_EQ(p1->GetJMItems()->GetJMItem(1)->GetJMSX(), kOtherItem);
    EXPECT_EQ(p1->GetJMItems()->GetJMItem(1)->GetJMXZ(), "0005019902");
    EXPECT_EQ(GetBaseFuncs()->GetParamValue(p1->GetJMItems()->GetJMItem(1)->GetTag(), "RowId"), "3");
    // Nothing was stored.
    EXPECT_EQ(install_->Count("ARU_FLSD_JMMXB"), 0);
}

TEST_F(FLSDReliefImport, ASummaryOfMoreThanFiveLinesIsDropped) {
    Income("P1", "6", "0");
    ASSERT_EQ(manager_->Init("202103", ""), 0);
    json rows = json::array();
    for (int n = 1; n <= 6; ++n)
        rows.push_back(Row("张三", kP1, ItemName("0799"), "减免税额", kItem, "000501990" + std::to_string(n), 1));
    IPtr<IARU_FLSD_JMSummarys> summaries;
    const std::string report = Import(Workbook(rows), summaries);
    EXPECT_NE(report.find(std::string("\r\n【张三:") + kP1 +
                          "】共填写了【6】条减免事项[行:2,3,4,5,6,7]，系统最多支持添加5条，请修改\r\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(summaries->GetCount(), 0);
}

TEST_F(FLSDReliefImport, LinesThatMissTheIncomeRowsByACentImportNothing) {
    Income("P1", "100", "0");
    ASSERT_EQ(manager_->Init("202103", ""), 0);
    IPtr<IARU_FLSD_JMSummarys> summaries;
    const std::string report =
        Import(Workbook(json::array({Row("张三", kP1, ItemName("0799"), "减免税额", kItem, "0005019901", "99.99")})),
               summaries);
    EXPECT_NE(report.find("共读取[1]条信息，其中[0]条信息正确，不可以导入。"), std::string::npos) << report;
    EXPECT_NE(report.find(std::string("\r\n【张三:") + kP1 + "】共填写了【1】条减免事项，但总"), std::string::npos)
        << report;
    EXPECT_EQ(summaries->GetCount(), 0);
}

TEST(FLSDReliefQuota, TheQuotaMessageIsRetoldForTheRows) {
    EXPECT_EQ(relief::QuotaEntry("【姓名:张三】的[残疾、孤老人员和烈属所得减征个人所得税]减免税额合计不能超过减免额度上限[6000.00]元",
                                 "2,3"),
              "的[残疾、孤老人员和烈属所得减征个人所得税]减免税额合计不能超过减免额度上限[6000.00]元，请修改。[行:2,3]");
}

TEST_F(FLSDReliefImport, ExemptionsAreRefusedWhileTheMonthHasNoExemptionSchedule) {
    GetGlobalSystemBusinessInfo()->SetSDYF("201912");
    IPtr<IARU_FLSD_JMSummarys> summaries;
    const std::string report = Import(
        Workbook(json::array({Row("张三", kP1, ItemName("0799"), "免税收入", kExemptItem, "0005019901", 5)})),
        summaries);
    EXPECT_NE(report.find("\r\n行:2 无法导入，当前税款所属期无需填写免税附表。\r\n"), std::string::npos) << report;
}

// ===== Exports ==============================================================================

// Each sheet's values by row (trailing empty rows dropped) and its merged
// ranges.
const char* kReadBook = R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = []
for ws in wb.worksheets:
    rows = [[c.value for c in row] for row in ws.iter_rows()]
    while rows and all(v is None for v in rows[-1]): rows.pop()
    out.append({"rows": rows, "merged": sorted(str(m) for m in ws.merged_cells.ranges)})
print(json.dumps(out, ensure_ascii=False))
)";

class FLSDReliefExport : public FLSDReliefImport {
protected:
    json Read(const std::string& file) { return json::parse(kvtest::RunPython(kReadBook, {file})); }
    IPtr<IARU_FLSD_JMSummary> Summary(const char* nsrid, int32_t jmfs, const char* sdyf = "202103") {
        IPtr<IARU_FLSD_JMSummary> s = manager_->NewJMSummary();
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        s->SetKJYWRID(7);
        s->SetNsr(staff->GetNsrItem(staff->IndexOfNSRID(nsrid)).get());
        s->SetNSRID(nsrid);
        s->SetSDYF(sdyf);
        s->SetSDXM("0799");
        s->SetJMFS(jmfs);
        return s;
    }
    void Line(IARU_FLSD_JMSummary& s, const char* jmsx, const char* jmxz, const char* jmje) {
        IPtr<IARU_FLSD_JMItem> l = manager_->NewJMItem();
        l->SetNsr(s.GetNsr().get());
        l->SetNSRID(s.GetNSRID());
        l->SetSDYF(s.GetSDYF());
        l->SetSDXM(s.GetSDXM());
        l->SetJMFS(s.GetJMFS());
        l->SetJMSX(jmsx);
        l->SetJMXZ(jmxz);
        Currency amount;
        ASSERT_TRUE(Currency::TryParse(jmje, amount));
        l->SetJMJE(amount);
        s.GetJMItems()->Add(l.get());
    }
    IPtr<IARU_FLSD_JMSummarys> ListOf(std::initializer_list<IPtr<IARU_FLSD_JMSummary>> summaries) {
        IPtr<IARU_FLSD_JMSummarys> list = manager_->NewJMSummarys();
        for (const auto& s : summaries) list->Add(s.get());
        return list;
    }
    IPtr<IExportInfo> Info(const std::string& file, int kind) {
        IPtr<IExportInfo> info = GetTaxNsrManager()->NewExportInfo();
        info->SetFileName(file);
        info->SetExportKind(kind);
        return info;
    }
    static bool Exists(const std::string& file) { return std::filesystem::exists(std::filesystem::u8path(file)); }
    // The code-list rows from row 2 as "method/item/matter/nature".
    static std::vector<std::string> CodeRows(const json& sheet) {
        std::vector<std::string> out;
        const json& rows = sheet["rows"];
        for (size_t r = 2; r < rows.size(); ++r) {
            if (rows[r][0].is_null()) continue;
            out.push_back(rows[r][0].get<std::string>() + "/" + rows[r][1].get<std::string>() + "/" +
                          rows[r][2].get<std::string>() + "/" + rows[r][4].get<std::string>());
        }
        return out;
    }
};

TEST_F(FLSDReliefExport, TheListTakesTheImportLayoutAndTheCodeList) {
    IPtr<IARU_FLSD_JMSummary> reduction = Summary("P1", 0), exemption = Summary("P2", 1);
    Line(*reduction, kItem, "0005019901", "88");
    Line(*reduction, kOtherItem, "0005019902", "1234.5");
    const std::string file = install_->File("list.xlsx");
    IPtr<IARU_FLSD_JMSummarys> reductions = ListOf({reduction}), exemptions = ListOf({exemption});
    ASSERT_EQ(manager_->ExportObjects(reductions.get(), exemptions.get(), nullptr, Info(file, 0).get()), 0) << Error();
    const json book = Read(file);
    const json& rows = book[0]["rows"];
    ASSERT_EQ(rows.size(), 4u) << rows.dump();
    const std::string item = ItemName("0799");
    EXPECT_EQ(rows[1], json::array({"张三", "居民身份证", kP1, item, "减免税额", kItem, "0005019901", "88.00"}));
    EXPECT_EQ(rows[2][7], "1234.50");
    EXPECT_EQ(rows[3][4], "免税收入");
    EXPECT_EQ(rows[3][1], "居民身份证");
    for (int c = 5; c < 8; ++c) EXPECT_TRUE(rows[3].size() <= size_t(c) || rows[3][c].is_null()) << rows[3].dump();
    // The nine interest and dividend items of the list, twelve reduction
    // rows and one exemption row each, reductions first.
    const std::vector<std::string> codes = CodeRows(book[1]);
    ASSERT_EQ(codes.size(), 9u * 13u);
    EXPECT_EQ(codes.front(), "减免税额/上市公司股息红利所得(沪市、深市、创业板)/" + std::string(kItem) + "/0005019901");
    EXPECT_EQ(codes[12], "减免税额/三板市场股息红利所得/" + std::string(kItem) + "/0005019901");
    EXPECT_EQ(codes.back(), "免税收入/持有创新企业境内发行存托凭证/" + std::string(kExemptItem) + "/0005019901");

    // Refusals write nothing.
    EXPECT_EQ(manager_->ExportObjects(reductions.get(), exemptions.get(), nullptr, Info("", 0).get()), -1);
    EXPECT_EQ(Error(), "导出信息没设置。");
    IPtr<IARU_FLSD_JMSummarys> none = manager_->NewJMSummarys();
    const std::string empty = install_->File("empty.xlsx");
    EXPECT_EQ(manager_->ExportObjects(none.get(), none.get(), nullptr, Info(empty, 0).get()), -1);
    EXPECT_EQ(Error(), "没有可供导出的记录。");
    EXPECT_FALSE(Exists(empty));
}

TEST_F(FLSDReliefExport, TheReportFormGrowsTheReductionTableAboveTheExemptions) {
    install_->Hub()->GetKjywrInfo()->SetKJYWRMC("某某科技有限公司");
    IPtr<IARU_FLSD_JMSummary> reduction = Summary("P1", 0, "202002"), exemption = Summary("P2", 1, "202002");
    for (int n = 1; n <= 6; ++n) Line(*reduction, kItem, ("000501990" + std::to_string(n)).c_str(), "10");
    Line(*exemption, kExemptItem, "0005019901", "88");
    const std::string file = install_->File("form.xlsx");
    IPtr<IARU_FLSD_JMSummarys> reductions = ListOf({reduction}), exemptions = ListOf({exemption});
    ASSERT_EQ(manager_->ExportObjects(reductions.get(), exemptions.get(), nullptr, Info(file, 1).get()), 0) << Error();
    const json book = Read(file);
    const json& rows = book[0]["rows"];
    EXPECT_EQ(rows[1][0], "所属期：  2020年02月01日 至 2020年02月29日");
    EXPECT_EQ(rows[2][2], "某某科技有限公司");
    for (int r = 5; r <= 10; ++r) EXPECT_EQ(rows[r][0], std::to_string(r - 4)) << r;
    EXPECT_EQ(rows[10][5], "其他减征");
    EXPECT_EQ(rows[10][7], "性质6");
    EXPECT_EQ(rows[11][0], "合计");
    EXPECT_EQ(rows[11][8], "60.00");
    EXPECT_EQ(rows[14][0], "1");
    EXPECT_EQ(rows[14][8], "88.00");
    EXPECT_EQ(rows[19][8], "88.00");
    EXPECT_EQ(rows[29][8], "148.00");
    const json& merged = book[0]["merged"];
    EXPECT_NE(std::find(merged.begin(), merged.end(), "D11:E11"), merged.end()) << merged.dump();
    EXPECT_NE(std::find(merged.begin(), merged.end(), "F11:G11"), merged.end()) << merged.dump();
}

TEST_F(FLSDReliefExport, TheTemplateDownloadReplacesTheFileAndListsTheMonthsCodes) {
    const std::string target = install_->File("download.xlsx");
    SaveStringToFile("an older file", target);
    ASSERT_EQ(manager_->ExportTemplate(target, nullptr), 0) << Error();
    const json book = Read(target);
    EXPECT_EQ(book[0]["rows"][0][0], "*姓名");
    // Only the interest and dividend items have reliefs in the dictionary:
    // no row for the lease, transfer and incidental items.
    const std::vector<std::string> codes = CodeRows(book[1]);
    EXPECT_EQ(codes.size(), 9u * 13u);
    for (const char* other : {"/个人房屋出租所得/", "/股权转让所得/", "/随机赠送礼品/", "/其他偶然所得/"})
        for (const std::string& c : codes) EXPECT_EQ(c.find(other), std::string::npos) << c;

    std::filesystem::remove(std::filesystem::u8path(GetGlobalSubAppInfo()->GetHelpPath() +
                                                    "zy/分类所得减免事项附表导入模板.xlsx"));
    const std::string lost = install_->File("lost.xlsx");
    EXPECT_EQ(manager_->ExportTemplate(lost, nullptr), -1);
    EXPECT_EQ(Error(), "分类所得减免事项附表模板下载失败，请重试！");
    EXPECT_FALSE(Exists(lost));
}

}  // namespace
}  // namespace kv::test
