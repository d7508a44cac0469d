// Award filings and workbooks, against openpyxl as the peer: a folder of
// filings imported, checked and stored, and one filing written into its
// export template.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "KJCGBATestEnv.h"
#include "PythonPeer.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using kvtest::RunPython;

// argv: file, {"version", "contact": [address, person, phone], "persons": [[...]], "achievements": [[...]]}.
constexpr const char* kWriteFiling = R"(
import sys, json, openpyxl
spec = json.loads(sys.argv[2])
wb = openpyxl.Workbook()
head = wb.active
head['B1'] = spec['version']
head['B4'], head['B5'], head['D5'] = spec['contact']
for title, key in (('获奖人员', 'persons'), ('科技成果', 'achievements')):
    ws = wb.create_sheet(title)
    ws.append(['表头']); ws.append(['列名'])
    for row in spec[key]: ws.append(row)
wb.save(sys.argv[1])
)";

// argv: file; the first sheet's texts by cell name, its merged ranges and rows.
constexpr const char* kReadSheet = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cells = {c.coordinate: str(c.value) for row in ws.iter_rows() for c in row if c.value is not None}
print(json.dumps({'cells': cells, 'merges': sorted(str(m) for m in ws.merged_cells.ranges), 'rows': ws.max_row}))
)";

const char* kP1Number = "110105194912310025";
const char* kP2Number = "110105194912310041";

json PersonRow(const char* number, const char* shares = "1000.1234567") {
    return json::array({1, "居民身份证", std::string(" ") + number + " ", "工程师", "2024-01-15", shares, "0.25",
                        "某某科技有限公司", "1500.5"});
}

json Filing(json persons, const char* version = "KJCGZHBAB_VERSION_1.0") {
    return {{"version", version},
            {"contact", {" 北京市朝阳区 ", "王会计", "010-12345678"}},
            {"persons", std::move(persons)},
            {"achievements", json::array({json::array({"一种电池", "发明专利"})})}};
}

class KJCGBAExcel : public KJCGBATest {
protected:
    void SetUp() override {
        KJCGBATest::SetUp();
        folder_ = fs::temp_directory_path() / ("kjcgba-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
        KJCGBATest::TearDown();
    }
    std::string Write(const std::string& name, const json& filing) {
        const std::string file = (folder_ / name).string();
        RunPython(kWriteFiling, {file, filing.dump()});
        return file;
    }
    int Import(IPtr<IARU_YHBA_KJCGBASBInfos>& heads) { return mgr_->ImportObjects(folder_.string(), heads, nullptr); }
    std::string StoredHeads() { return install_->Value("SELECT count(*) FROM ARU_KJCGBASBB"); }
    json Read(const std::string& file) { return json::parse(RunPython(kReadSheet, {file})); }

    fs::path folder_;
};

TEST_F(KJCGBAExcel, EveryWorkbookOfTheFolderBecomesAStoredFiling) {
    Write("a.xls", Filing({PersonRow(kP1Number)}));
    Write("b.xlsx", Filing({PersonRow(kP1Number), PersonRow(kP2Number)}));
    Write("~$b.xlsx", Filing({PersonRow("999")}));
    std::ofstream(folder_ / "c.csv") << "a,b\n";
    fs::create_directories(folder_ / "sub.xlsx");
    IPtr<IARU_YHBA_KJCGBASBInfos> heads;
    ASSERT_EQ(Import(heads), 0) << Error();
    EXPECT_EQ(mgr_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(Error(), "导入成功。");
    ASSERT_EQ(heads->GetCount(), 2);
    EXPECT_EQ(StoredHeads(), "2");
    IPtr<IARU_YHBA_KJCGBASBInfo> head = heads->GetSBInfo(1);
    EXPECT_EQ(head->GetLXDZ(), "北京市朝阳区");
    EXPECT_EQ(head->GetLXR(), "王会计");
    EXPECT_EQ(head->GetLXDH(), "010-12345678");
    EXPECT_EQ(head->GetSBZT(), 0);
    ASSERT_EQ(head->GetHJRYItems()->GetCount(), 2);
    IPtr<IARU_YHBA_KJCGBAHJRYItem> person = head->GetHJRYItems()->GetHJRYItem(0);
    // The register's own record.
    EXPECT_EQ(person->GetNsr().get(), Staff("P1").get());
    EXPECT_EQ(person->GetWYSBH(), head->GetWYSBH());
    EXPECT_EQ(IsoDate(person->GetHJSJ()), "2024-01-15");
    EXPECT_DOUBLE_EQ(person->GetGFSL(), 1000.123457);
    EXPECT_DOUBLE_EQ(person->GetCZBL(), 0.25);
    EXPECT_EQ(person->GetHJJE(), Amount("1500.5"));
    EXPECT_EQ(person->GetSJDWMC(), "某某科技有限公司");
    ASSERT_EQ(head->GetJBQKItems()->GetCount(), 1);
    EXPECT_EQ(head->GetJBQKItems()->GetJBQKItem(0)->GetJBQKSM(), "发明专利");
    EXPECT_EQ(head->GetJBQKItems()->GetJBQKItem(0)->GetWYSBH(), head->GetWYSBH());
    EXPECT_NE(heads->GetSBInfo(0)->GetWYSBH(), head->GetWYSBH());
}

TEST_F(KJCGBAExcel, FailedWorkbooksAreCountedAndListed) {
    const std::string good = Write("a.xlsx", Filing({PersonRow(kP1Number)}));
    const std::string other = Write("b.xlsx", Filing({PersonRow(kP1Number)}, "KJCGZHBAB_VERSION_2.0"));
    const std::string shares = Write("c.xlsx", Filing({PersonRow(kP1Number, "abc")}));
    IPtr<IARU_YHBA_KJCGBASBInfos> heads;
    EXPECT_EQ(Import(heads), 1);
    EXPECT_EQ(mgr_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(Error(), "共读取[3]个Excel文件，其中[2]个文件导入失败。\r\n失败记录如下：\r\n导入文件[" + other +
                           "]，与模板不一致！\r\n[" + shares + "]，序号【1】:股份数量不能为空。\r\n\r\n");
    ASSERT_EQ(heads->GetCount(), 1);
    EXPECT_EQ(StoredHeads(), "1");
}

TEST_F(KJCGBAExcel, AnUnknownPersonFailsTheWholeWorkbook) {
    const std::string file = Write("a.xlsx", Filing({PersonRow(kP1Number), PersonRow("110105194912319999")}));
    IPtr<IARU_YHBA_KJCGBASBInfos> heads;
    EXPECT_EQ(Import(heads), -1);
    EXPECT_EQ(Error(), "共读取[1]个Excel文件，其中[1]个文件导入失败。\r\n失败记录如下：\r\n[" + file +
                           "]人员异常，请在人员信息采集菜单添加报送后再重新导入。\r\n序号【2】: 人员信息不存在\r\n");
    EXPECT_EQ(heads->GetCount(), 0);
    EXPECT_EQ(StoredHeads(), "0");
}

TEST_F(KJCGBAExcel, AnUnreadableWorkbookStopsTheImportBeforeAnythingIsStored) {
    Write("a.xlsx", Filing({PersonRow(kP1Number)}));
    std::ofstream(folder_ / "b.xlsx") << "not a workbook";
    IPtr<IARU_YHBA_KJCGBASBInfos> heads;
    EXPECT_EQ(Import(heads), -1);
    EXPECT_EQ(mgr_->GetLastError()->GetErrorCode(), 1);
    EXPECT_FALSE(Error().empty());
    EXPECT_EQ(StoredHeads(), "0");
}

TEST_F(KJCGBAExcel, AFolderWithoutWorkbooksIsRefused) {
    IPtr<IARU_YHBA_KJCGBASBInfos> heads;
    EXPECT_EQ(Import(heads), -1);
    EXPECT_EQ(Error(), "您选择的文件路径[" + folder_.string() + "]下没有可导入的文件！");
    const std::string missing = (folder_ / "none").string();
    EXPECT_EQ(mgr_->ImportObjects(missing, heads, nullptr), -1);
    EXPECT_EQ(Error(), "您选择的文件路径[" + missing + "]不存在！");
    ASSERT_TRUE(heads);
}

TEST_F(KJCGBAExcel, AFilingFillsTheExportTemplate) {
    GetGlobalKjywrInfo()->SetKJYWRMC("北京测试有限公司");
    IPtr<IARU_YHBA_KJCGBASBInfo> head = AwardHead(*mgr_, {Staff("P1").get(), Staff("P2").get()}, 2);
    head->GetJBQKItems()->GetJBQKItem(1)->SetKJCGMC("一种电机");
    const std::string file = (folder_ / "out.xlsx").string();
    ASSERT_EQ(mgr_->ExportObject(head.get(), file), 0) << Error();
    const json sheet = Read(file);
    const json& cells = sheet["cells"];
    EXPECT_EQ(cells["C4"], "北京测试有限公司");
    EXPECT_EQ(cells["F4"], kYHBAAgentCode);
    EXPECT_EQ(cells["H4"], "北京市朝阳区");
    EXPECT_EQ(cells["J4"], "王会计");
    EXPECT_EQ(cells["L4"], "010-12345678");
    EXPECT_EQ(cells["A8"], "1");
    EXPECT_EQ(cells["B8"], "张三");
    EXPECT_EQ(cells["C8"], "居民身份证");
    EXPECT_EQ(cells["D8"], kP1Number);
    EXPECT_EQ(cells["E8"], "高级工程师");
    EXPECT_EQ(cells["F8"], "2024-01-15");
    EXPECT_EQ(cells["G8"], "1000.000000");
    EXPECT_EQ(cells["H8"], "25.0000");
    EXPECT_EQ(cells["I8"], "某某科技有限公司");
    EXPECT_EQ(cells["K8"], "1500.00");
    EXPECT_EQ(cells["B9"], "李四");
    EXPECT_EQ(cells["A10"], "科技成果基本情况");
    EXPECT_EQ(cells["A12"], "一种电池");
    EXPECT_EQ(cells["E12"], "发明专利");
    EXPECT_EQ(cells["A13"], "一种电机");
    EXPECT_EQ(sheet["rows"], 13);
    const json& merges = sheet["merges"];
    for (const char* range : {"I8:J8", "I9:J9", "A12:D12", "E12:L12", "A13:D13", "E13:L13"})
        EXPECT_NE(std::find(merges.begin(), merges.end(), range), merges.end()) << range;
}

TEST_F(KJCGBAExcel, AnEmptyFilingLeavesOnlyTheTemplatesHeadings) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = AwardHead(*mgr_, {}, 0);
    const std::string file = (folder_ / "empty.xlsx").string();
    ASSERT_EQ(mgr_->ExportObject(head.get(), file), 0) << Error();
    const json sheet = Read(file);
    EXPECT_EQ(sheet["cells"]["H4"], "北京市朝阳区");
    EXPECT_EQ(sheet["cells"]["A8"], "科技成果基本情况");
    EXPECT_EQ(sheet["cells"]["A9"], "科技成果名称");
    EXPECT_EQ(sheet["rows"], 9);
}

TEST_F(KJCGBAExcel, AMissingTemplateIsAPlainError) {
    fs::remove(GetGlobalSubAppInfo()->GetTemplatesPath() + "科技成果备案导出模板.xlsx");
    IPtr<IARU_YHBA_KJCGBASBInfo> head = AwardHead(*mgr_, {Staff("P1").get()});
    EXPECT_EQ(mgr_->ExportObject(head.get(), (folder_ / "x.xlsx").string()), -1);
    EXPECT_EQ(mgr_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(Error(), "导出失败，模板文件不存在。");
}

}  // namespace
}  // namespace kv::test
