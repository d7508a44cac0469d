// The XSGZR return as workbooks, read back by Python's zipfile and openpyxl:
// the tax hall's part workbooks of 5001 rows in the zip at the target with
// their header, the standard form's rows and totals below the prepared rows
// or below the last row, and the refusals that leave nothing at the target.
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "PythonPeer.h"
#include "XSGZRTestEnv.h"
#include "f_ARU_XSGZR_DeclareIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_KjywrInfoIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr const char* kAgentCode = "91330200MA2AXYZ12K";
constexpr const char* kAgentName = "宁波/测试有限公司";
constexpr const char* kHallSheet = "限售股申报表";
constexpr const char* kStandardSheet = "限售股扣缴报告表";

// Every entry of the zip: its name (UTF-8), the header row, the first data row and
// the number of data rows (from row 6 on).
const char* kReadZip = R"(
import sys, json, zipfile, io, openpyxl
out = []
with zipfile.ZipFile(sys.argv[1]) as z:
    for name in z.namelist():
        ws = openpyxl.load_workbook(io.BytesIO(z.read(name)), read_only=True)[sys.argv[2]]
        rows = [list(r) for r in ws.iter_rows(max_col=16, values_only=True)]
        data = [r for r in rows[5:] if r[0] is not None]
        # The host writes UTF-8 names without the zip's UTF-8 flag.
        shown = name if z.getinfo(name).flag_bits & 0x800 else name.encode("cp437").decode("utf-8")
        out.append({"name": shown, "header": rows[2], "first": data[0] if data else None, "count": len(data)})
print(json.dumps(out, ensure_ascii=False, default=str))
)";

const char* kReadBook = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])[sys.argv[2]]
print(json.dumps([[c.value for c in r] for r in ws.iter_rows(max_col=19)], ensure_ascii=False, default=str))
)";

class XSGZRReturnWorkbooks : public XSGZRTest {
protected:
    void SetUp() override {
        XSGZRTest::SetUp();
        IPtr<IKjywrInfo> agent = install_->Hub()->GetKjywrInfo();
        agent->SetKJYWRBM(kAgentCode);
        agent->SetKJYWRMC(kAgentName);
        if (IPtr<ICZYManager> operators = GetCZYManager()) operators->SetXM("赵经办");
        folder_ = fs::path(install_->Root()) / "导出";
        fs::create_directories(folder_);
        ASSERT_EQ(Manager()->Init(), 0) << Manager()->GetLastError()->GetErrorMsg();
    }

    // Rows 1..n of the month, one person each, the name and number from the
    // row; XM, SL and the NSRID as given when set.
    void Rows(int n, const std::string& xm = "'员工' || i", const std::string& sl = "20",
              const std::string& nsrid = "'P1'") {
        install_->Exec(Format(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
            "INSERT INTO ARU_FLSD_XSGZRSDB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, XM, ZZLX, ZZHM, GJ, ZQZH, GPDM, "
            "GPMC, MGJSJG, ZRGS, SRE, YZSFHJ, XSGYZ, HLSF, YNSSDE, SL, YNSE) SELECT 7, 'W' || i, %s, '202103', "
            "'202104', '0903', %s, '201', 'ID' || i, '156', 'A123', '600000', '测试股份', 10.1234567, 100, 1012.35, "
            "151.85, 0, 151.85, 860.5, %s, 172.1 FROM n",
            {n, nsrid, xm, sl}));
        GetXSGZRDeclareManager()->ReSet();
    }
    int Hall(const std::string& target) {
        IPtr<IARU_ExportMgr> exporter = Manager()->GetExportMgr();
        const int result = exporter->ExportHallExcel(target, "hall", nullptr);
        error_ = exporter->GetLastError()->GetErrorMsg();
        return result;
    }
    int Standard(const std::string& target) {
        IPtr<IARU_ExportMgr> exporter = Manager()->GetExportMgr();
        const int result = exporter->ExportStandardExcel(target, nullptr);
        error_ = exporter->GetLastError()->GetErrorMsg();
        return result;
    }
    std::string Target(const char* name) const { return (folder_ / name).string(); }
    std::string Template(const char* name) const { return install_->AppFolder() + "Help/zy/" + name; }
    static json Read(const char* script, const std::string& file, const char* sheet) {
        return json::parse(kvtest::RunPython(script, {file, sheet}));
    }

    fs::path folder_;
    std::string error_;
};

TEST_F(XSGZRReturnWorkbooks, HallRowsPastTheFirstPartGoIntoTheNextPartOfTheZip) {
    Rows(5002);
    const std::string target = Target("限售股.zip");
    ASSERT_EQ(Hall(target), 0) << error_;
    const json parts = Read(kReadZip, target, kHallSheet);
    ASSERT_EQ(parts.size(), 2u) << parts.dump();
    EXPECT_EQ(parts[0]["name"], "宁波_测试有限公司_限售股申报表_202103.xlsx");
    EXPECT_EQ(parts[1]["name"], "宁波_测试有限公司_限售股申报表_202103_1.xlsx");
    EXPECT_EQ(parts[0]["count"], 5001);
    EXPECT_EQ(parts[1]["count"], 1);
    for (const json& part : parts) {
        const json& header = part["header"];
        EXPECT_EQ(header[1], kAgentCode);
        EXPECT_EQ(header[3], kAgentName);
        EXPECT_EQ(header[6], "赵经办");
        EXPECT_EQ(header[8], "2021-03-01");
        EXPECT_EQ(header[10], "2021-03-31");
    }
    const json& first = parts[0]["first"];
    EXPECT_EQ(first[0], "员工1");
    EXPECT_EQ(first[1], "201|居民身份证");
    EXPECT_EQ(first[2], "ID1");
    EXPECT_EQ(first[3].get<std::string>().rfind("156|", 0), 0u);
    EXPECT_DOUBLE_EQ(first[7].get<double>(), 10.123457);
    EXPECT_EQ(first[8], 100);
    EXPECT_DOUBLE_EQ(first[9].get<double>(), 1012.35);
    EXPECT_DOUBLE_EQ(first[14].get<double>(), 0.2);
    EXPECT_DOUBLE_EQ(first[15].get<double>(), 172.1);
    EXPECT_EQ(parts[1]["first"][0], "员工5002");
}

TEST_F(XSGZRReturnWorkbooks, HallRowsOfPseudoPersonsAreWrittenToo) {
    Rows(1, "'汇总申报'", "20", Format("'%s'", {ZZLX()->GetHZSBKey()}));
    const std::string target = Target("汇总.zip");
    ASSERT_EQ(Hall(target), 0) << error_;
    const json parts = Read(kReadZip, target, kHallSheet);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]["count"], 1);
    EXPECT_EQ(parts[0]["first"][0], "汇总申报");
}

TEST_F(XSGZRReturnWorkbooks, AMonthWithoutRowsGivesTheHeadersAlone) {
    // The month's record stays when its rows are deleted.
    Rows(1);
    ASSERT_TRUE(GetXSGZRDeclareManager()->GetDeclareInfo());
    install_->Exec("DELETE FROM ARU_FLSD_XSGZRSDB");
    const std::string hall = Target("空.zip"), standard = Target("空.xlsx");
    ASSERT_EQ(Hall(hall), 0) << error_;
    const json parts = Read(kReadZip, hall, kHallSheet);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]["count"], 0);
    EXPECT_EQ(parts[0]["header"][1], kAgentCode);
    ASSERT_EQ(Standard(standard), 0) << error_;
    const json rows = Read(kReadBook, standard, kStandardSheet);
    ASSERT_GT(rows.size(), 22u);
    EXPECT_EQ(rows[22][0], "合计");
    EXPECT_EQ(rows[22][18], 0);
    EXPECT_EQ(rows[9][1], nullptr);
}

TEST_F(XSGZRReturnWorkbooks, StandardTotalsStayOnTheirRowUnlessTheRowsPassIt) {
    for (const int n : {13, 14}) {
        install_->Exec("DELETE FROM ARU_FLSD_XSGZRSDB");
        Rows(n);
        const std::string target = Target(n == 13 ? "标准13.xlsx" : "标准14.xlsx");
        ASSERT_EQ(Standard(target), 0) << error_;
        const json rows = Read(kReadBook, target, kStandardSheet);
        const size_t totals = n == 13 ? 22 : 23;
        ASSERT_GT(rows.size(), totals) << n;
        EXPECT_EQ(rows[totals][0], "合计") << n << " rows: the totals row moves down with an inserted row";
        EXPECT_DOUBLE_EQ(rows[totals][12].get<double>(), 151.85 * n);
        EXPECT_DOUBLE_EQ(rows[totals][16].get<double>(), 860.5 * n);
        EXPECT_DOUBLE_EQ(rows[totals][18].get<double>(), 172.1 * n);
        EXPECT_EQ(rows[9][0], "1");
        EXPECT_EQ(rows[9][1], "员工1");
        EXPECT_EQ(rows[9][2], "居民身份证");
        EXPECT_DOUBLE_EQ(rows[9][17].get<double>(), 0.2);
        EXPECT_EQ(rows[8 + size_t(n)][0], std::to_string(n));
        EXPECT_EQ(rows[1][0], std::string("扣缴义务人编码：") + kAgentCode);
        EXPECT_EQ(rows[2][0].get<std::string>().rfind("税款所属期:2021年03月01日至2021年03月31日", 0), 0u);
        EXPECT_EQ(rows[3][4], kAgentName);
    }
}

TEST_F(XSGZRReturnWorkbooks, RefusedExportsLeaveNothingAtTheTarget) {
    const std::string blocked = Target("不是目录");
    std::ofstream(blocked) << "x";
    struct {
        const char* Case;
        std::function<void()> Prepare;
        bool HallLayout;
        std::string File;
        std::string Message;  // the start of the reason
    } cases[] = {
        {"empty name", [&] { Rows(2, "CASE i WHEN 2 THEN ' ' ELSE 'A' END"); }, true, Target("a.zip"),
         "存在异常数据，请联系主管税务机关。"},
        {"empty name", [&] { Rows(2, "CASE i WHEN 2 THEN '' ELSE 'A' END"); }, false, Target("a.xlsx"),
         "存在异常数据，请联系主管税务机关。"},
        {"zero rate", [&] { Rows(1, "'A'", "0"); }, true, Target("b.zip"), "系统检测到您本次申报数据中存在税率非法"},
        {"folder is a file", [&] { Rows(1); }, true, blocked + "/c.zip", "写文件失败"},
        {"folder is a file", [&] { Rows(1); }, false, blocked + "/c.xlsx", "写文件失败"},
        {"no hall template", [&] { Rows(1); fs::remove(Template("限售股申报表.xlsx")); }, true, Target("d.zip"),
         "[" + Template("限售股申报表.xlsx") + "]模板文件没有找到。"},
        {"standard template without its sheet",
         [&] {
             Rows(1);
             kvtest::WriteRowsWorkbook(Template("企业名称_限售股所得申报_yyyymm.xlsx"), "[[\"x\"]]");
         },
         false, Target("e.xlsx"), "Excel模板文件读取出错。"},
    };
    for (auto& c : cases) {
        install_->Exec("DELETE FROM ARU_FLSD_XSGZRSDB");
        c.Prepare();
        EXPECT_EQ(c.HallLayout ? Hall(c.File) : Standard(c.File), -1) << c.Case;
        EXPECT_EQ(error_.rfind(c.Message, 0), 0u) << c.Case << ": " << error_;
        EXPECT_FALSE(fs::exists(c.File)) << c.Case;
    }
}

}  // namespace
}  // namespace kv::test
