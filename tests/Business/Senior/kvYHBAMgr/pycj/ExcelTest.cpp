// Reports and workbooks, against openpyxl as the peer: the persons of a
// sheet imported into a stored report, and one report written into its
// export template.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "PYCJTestEnv.h"
#include "PythonPeer.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using kvtest::RunPython;

// argv: file, [[row cells]...]; the heading row first.
constexpr const char* kWriteSheet = R"(
import sys, json, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.append(['序号', '姓名', '证件类型', '证件号码', '职务', '派往国家（地区）', '境外工作单位名称', '境外工作单位地址',
           '派遣期限起', '派遣期限止', '境内外收入', '境外缴税情况', '备注'])
for row in json.loads(sys.argv[2]): ws.append(row)
wb.save(sys.argv[1])
)";

// argv: file; the first sheet's texts by cell name.
constexpr const char* kReadSheet = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps({c.coordinate: str(c.value) for row in ws.iter_rows() for c in row if c.value is not None}))
)";

const char* kP1Number = "110105194912310025";
const char* kP2Number = "110105194912310041";

json SheetRow(const char* name, const char* number, const char* position = "高层", const char* country = " 美国 ",
              const char* first = "2023-07-01", const char* type = "居民身份证") {
    return json::array({1, name, type, std::string(" ") + number + " ", position, country, "某某美国有限公司",
                        "纽约第五大道1号", first, "2025-06-30", "1200.5", "已缴", "无"});
}

class PYCJExcel : public PYCJTest {
protected:
    void SetUp() override {
        PYCJTest::SetUp();
        folder_ = fs::temp_directory_path() / ("pycj-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
        fs::create_directories(folder_);
        head_ = PYCJHead(*mgr_, {Staff("P2").get()});
        ASSERT_EQ(mgr_->SaveObject(head_.get(), nullptr), 0) << Error();
    }
    void TearDown() override {
        head_ = nullptr;
        std::error_code ec;
        fs::remove_all(folder_, ec);
        PYCJTest::TearDown();
    }
    std::string Write(const json& rows) {
        const std::string file = (folder_ / "persons.xlsx").string();
        RunPython(kWriteSheet, {file, rows.dump()});
        return file;
    }
    // The report's lines after its six heading lines.
    std::vector<std::string> Import(const json& rows, int result, const std::string& summary) {
        EXPECT_EQ(mgr_->ImportObject(Write(rows), head_.get(), nullptr), result) << Error();
        std::vector<std::string> lines = PYCJResultLines(*mgr_->GetLastError());
        const std::string rule(51, '=');
        const std::vector<std::string> heading{rule, "派员出境个人所得税事项报告表 导入信息", rule, rule, summary, rule};
        EXPECT_GE(lines.size(), heading.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + std::min(lines.size(), heading.size())),
                  heading);
        return std::vector<std::string>(lines.begin() + std::min(lines.size(), heading.size()), lines.end());
    }
    IPtr<IARU_YHBA_PYCJDetailItems> StoredRows() {
        IPtr<IARU_YHBA_PYCJQueryCondition> condition = mgr_->NewQueryCondition();
        condition->SetWYSBH(head_->GetWYSBH());
        condition->SetLoadDetails(true);
        IPtr<IARU_YHBA_PYCJBGBSBInfos> heads;
        EXPECT_EQ(mgr_->LoadObjects(heads, condition.get(), nullptr), 0);
        return heads->GetCount() ? heads->GetSBInfo(0)->GetDetails() : mgr_->NewDetailItems();
    }
    std::string Out(const char* name = "out.xlsx") { return (folder_ / name).string(); }
    json Read(const std::string& file) { return json::parse(RunPython(kReadSheet, {file})); }

    fs::path folder_;
    IPtr<IARU_YHBA_PYCJBGBSBInfo> head_;
};

TEST_F(PYCJExcel, TheAcceptedRowsReplaceTheStoredOnes) {
    const std::vector<std::string> lines =
        Import({SheetRow("张三", kP1Number), SheetRow("张三", kP1Number, "总监"), SheetRow("赵六", "110105194912319999")},
               0, "共读取[3]条信息，其中[2]条信息正确，可以导入。");
    EXPECT_EQ(lines, std::vector<std::string>{"行：4 赵六[110105194912319999] 纳税人在系统中不存在，无法导入。"});
    EXPECT_EQ(HeadValue(*head_, "BARS"), "1");
    IPtr<IARU_YHBA_PYCJDetailItems> rows = StoredRows();
    ASSERT_EQ(rows->GetCount(), 2);
    IPtr<IARU_YHBA_PYCJDetailItem> row = rows->GetDetailItem(0);
    EXPECT_EQ(row->GetNsr().get(), Staff("P1").get());
    EXPECT_EQ(row->GetZW(), "1");
    EXPECT_EQ(row->GetPWJGHDQ(), "840");
    EXPECT_EQ(IsoDate(row->GetPQQXQ()), "2023-07-01");
    EXPECT_EQ(row->GetJNWSR(), Amount("1200.5"));
    EXPECT_EQ(row->GetJSQK(), "已缴");
    EXPECT_EQ(row->GetBZ(), "无");
    // A position the dictionary does not know stays empty.
    EXPECT_EQ(rows->GetDetailItem(1)->GetZW(), "");
    // The head object is left as it was.
    EXPECT_EQ(head_->GetDetails()->GetCount(), 1);
}

TEST_F(PYCJExcel, ASheetWithoutAcceptedRowsStoresNothing) {
    EXPECT_EQ(Import(json::array(), -1, "共读取[0]条信息，其中[0]条信息正确，可以导入。"), std::vector<std::string>{});
    EXPECT_EQ(RowCount(*head_), "1");
    EXPECT_EQ(HeadValue(*head_, "count(*)"), "1");
    Import(json::array({SheetRow("赵六", "110105194912319999")}), -1, "共读取[1]条信息，其中[0]条信息正确，可以导入。");
    EXPECT_EQ(RowCount(*head_), "1");
}

TEST_F(PYCJExcel, EachRejectedRowSaysWhy) {
    // A person not yet reported to the tax office.
    Staff("P3")->SetZRRDZDAH("");
    const std::vector<std::string> lines = Import(
        {SheetRow("张三", kP1Number, "高层", "美国", "2023-07-01", ""),
         SheetRow("张三", kP1Number, "高层", "美国", "2023-07-01", "不存在的证件"),
         SheetRow("张三", "", "高层", "美国"),
         SheetRow("张三", kP1Number, "高层", ""),
         SheetRow("张三", kP1Number, "高层", "火星"),
         SheetRow("张三", kP1Number, "高层", "美国", "明天"),
         SheetRow("张三", kP1Number, "高层", "中国"),
         SheetRow("张三", kP1Number, "高层", "美国", "2025-01-01"),
         SheetRow("王五", "110105194912310068")},
        -1, "共读取[9]条信息，其中[0]条信息正确，可以导入。");
    EXPECT_EQ(lines, (std::vector<std::string>{"行:2 项[证件类型]不能为空。", "行:3 项[证件类型]非有效值。",
                                               "行:4 项[证件号码]不能为空。", "行:5 项[派往国家（地区）]不能为空。",
                                               "行:6 项[派往国家（地区）]非有效值。", "行:7 项[派遣期限起]非有效值。",
                                               "行：8 张三[110105194912310025] 派往国家（地区）不能为中国。",
                                               "行：9 张三[110105194912310025] 派遣期限起止区间需包含派出年度。",
                                               "行: 10 请在人员信息采集菜单中完成人员报送。"}))
        << lines.size();
}

TEST_F(PYCJExcel, AFiledPersonStaysFiled) {
    install_->Exec(FormatSQL("UPDATE ARU_PYCJ_MXB SET SBCS = 1 WHERE WYSBH = %q", {head_->GetWYSBH()}));
    Import({SheetRow("李四", kP2Number), SheetRow("张三", kP1Number)}, 0,
           "共读取[2]条信息，其中[2]条信息正确，可以导入。");
    EXPECT_EQ(Value(FormatSQL("SELECT group_concat(NSRID || ':' || SBCS) FROM ARU_PYCJ_MXB WHERE WYSBH = %q",
                              {head_->GetWYSBH()})),
              "P2:1,P1:0");
}

TEST_F(PYCJExcel, AnImportWithoutAFileOrReportIsRefused) {
    const std::string missing = Out("none.xlsx");
    EXPECT_EQ(mgr_->ImportObject(missing, head_.get(), nullptr), -1);
    EXPECT_EQ(Error(), "导入文件：" + missing + "不存在。");
    const std::string file = Write(json::array({SheetRow("张三", kP1Number)}));
    EXPECT_EQ(mgr_->ImportObject(file, nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "参数异常。");
    IPtr<IARU_YHBA_PYCJBGBSBInfo> unnumbered = PYCJHead(*mgr_, {});
    unnumbered->SetWYSBH("");
    EXPECT_EQ(mgr_->ImportObject(file, unnumbered.get(), nullptr), -1);
    EXPECT_EQ(Error(), "参数异常。");
    std::ofstream(Out("bad.xlsx")) << "not a workbook";
    EXPECT_EQ(mgr_->ImportObject(Out("bad.xlsx"), head_.get(), nullptr), -1);
    EXPECT_EQ(Error().rfind("读取文件失败：", 0), 0u) << Error();
    EXPECT_EQ(RowCount(*head_), "1");
}

TEST_F(PYCJExcel, AReportFillsTheExportTemplate) {
    GetGlobalKjywrInfo()->SetKJYWRMC("北京测试有限公司");
    IPtr<IARU_YHBA_PYCJBGBSBInfo> head = PYCJHead(*mgr_, {Staff("P1").get(), Staff("P2").get(), Staff("P1").get()});
    head->SetBASJ(TDateTime(EncodeDate(2024, 3, 15)));
    head->GetDetails()->GetDetailItem(1)->SetJNWSR(Amount("1000.25"));
    head->GetDetails()->GetDetailItem(2)->SetZW("3");
    head->GetDetails()->GetDetailItem(2)->SetPWJGHDQ("344");
    ASSERT_EQ(mgr_->ExportObject(head.get(), Out(), nullptr), 0) << Error();
    const json cells = Read(Out());
    EXPECT_EQ(cells["C3"], "2024");
    EXPECT_EQ(cells["G3"], "北京测试有限公司");
    EXPECT_EQ(cells["J3"], kYHBAAgentCode);
    EXPECT_EQ(cells["M3"], "2024-03-15");
    EXPECT_EQ(cells["L9"], "2600.25");
    EXPECT_EQ(cells["B10"], "张三");
    EXPECT_EQ(cells["C10"], "201|居民身份证");
    EXPECT_EQ(cells["D10"], kP1Number);
    EXPECT_EQ(cells["E10"], "156|中华人民共和国");
    EXPECT_EQ(cells["F10"], "高层");
    EXPECT_EQ(cells["G10"], "840|美利坚合众国");
    EXPECT_EQ(cells["H10"], "某某美国有限公司");
    EXPECT_EQ(cells["I10"], "纽约第五大道1号");
    EXPECT_EQ(cells["J10"], "2023-07-01");
    EXPECT_EQ(cells["K10"], "2025-06-30");
    EXPECT_EQ(cells["L10"], "800.00");
    EXPECT_EQ(cells["M10"], "已在当地缴税");
    EXPECT_EQ(cells["B11"], "李四");
    EXPECT_EQ(cells["L11"], "1000.25");
    EXPECT_EQ(cells["F12"], "普通");
    EXPECT_EQ(cells["G12"], "344|中华人民共和国香港特别行政区");
    EXPECT_FALSE(cells.contains("B13"));
}

TEST_F(PYCJExcel, AnExportStopsAtATargetInUseOrAMissingTemplate) {
    std::ofstream(Out()) << "old";
    std::ofstream(Out(".~lock.out.xlsx#")) << "lock";
    EXPECT_EQ(mgr_->ExportObject(head_.get(), Out(), nullptr), -1);
    EXPECT_EQ(Error(), "文件" + Out() + "正在使用中，请关闭后重新导出。");
    EXPECT_EQ(LoadStringFromFile(Out()), "old");
    fs::remove(Out(".~lock.out.xlsx#"));
    ASSERT_EQ(mgr_->ExportObject(head_.get(), Out(), nullptr), 0) << Error();
    EXPECT_EQ(Read(Out())["B10"], "李四");

    fs::remove(GetGlobalSubAppInfo()->GetTemplatesPath() + "派员出境个人所得税事项报告表导出模板.xlsx");
    EXPECT_EQ(mgr_->ExportObject(head_.get(), Out("again.xlsx"), nullptr), -1);
    EXPECT_EQ(mgr_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(Error(), "模板文件丢失，请下载最新安装包修复或联系主管税务机关处理。");
    EXPECT_FALSE(fs::exists(Out("again.xlsx")));
    EXPECT_EQ(mgr_->ExportObject(nullptr, Out(), nullptr), -1);
    EXPECT_EQ(Error(), "参数异常。");
}

}  // namespace
}  // namespace kv::test
