// The import templates the build ships offer the code dictionaries' names as
// drop-down lists: python3-openpyxl opens each template and reads every
// data validation with its list; every code column of the deduction, staff
// and wage templates has one, with the names the client's own dictionary
// gives (the names its import takes and its editors list).
#include <nlohmann/json.hpp>

#include <cstdlib>

#include "CodeDictTestUtil.h"
#include "PythonPeer.h"
#include "f_CodeDictServiceImpl.h"

namespace kv::test {
namespace {

// Every validation of the workbook: the sheet, the caption of the column
// (the text above the first cell, else the label left of it) and the
// list's names.
constexpr const char* kReadLists = R"(
import json, sys, openpyxl
from openpyxl.utils.cell import range_boundaries
wb = openpyxl.load_workbook(sys.argv[1])
out = []
for ws in wb.worksheets:
    for dv in ws.data_validations.dataValidation:
        sheet, cells = dv.formula1.split('!')
        lists = wb[sheet.strip("'")]
        c1, r1, c2, r2 = range_boundaries(cells.replace('$', ''))
        names = [lists.cell(row=r, column=c1).value for r in range(r1, r2 + 1)]
        col, row, _, _ = range_boundaries(str(dv.sqref).split()[0])
        caption = ws.cell(row=row - 1, column=col).value if row > 1 else None
        if not caption:
            for left in range(col - 1, 0, -1):
                if ws.cell(row=row, column=left).value:
                    caption = ws.cell(row=row, column=left).value
                    break
        out.append({'sheet': ws.title, 'caption': (caption or '').lstrip('*'), 'names': names,
                    'hidden': lists.sheet_state})
print(json.dumps(out, ensure_ascii=False))
)";

std::vector<std::string> Names(const std::string& crlfText) {
    std::vector<std::string> out;
    for (std::string& line : SplitString(crlfText, '\n')) {
        std::string name = Trim(line);
        if (!name.empty() && name != "－请选择－") out.push_back(std::move(name));
    }
    return out;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : "、") + n;
    return out;
}

class TemplateLists : public CodeDictTest {
protected:
    void SetUp() override {
        CodeDictTest::SetUp();
        InstallShippedData();
        ctx_->SDNF = "2024";  // the rent amounts of 2019 still apply
        ASSERT_EQ(service_->UpdateAllDict(0), 0);
    }
    void TearDown() override {
        service_ = nullptr;
        CodeDictTest::TearDown();
    }
    // The names each code list must offer, from the dictionaries.
    std::map<std::string, std::vector<std::string>> Expected() {
        IPtr<IEduPhaseCodeDict> phases = service_->GetEduPhaseCodeDict();
        return {{"证件类型", Names(service_->GetZZLXCodeDict()->GetZrrNameList())},
                {"国籍", Names(service_->GetGJDQCodeDict()->GetExtraList())},
                {"关系", Names(service_->GetRelationShipCodeDict()->GetNameList())},
                {"受教育阶段", Names(phases->GetPhaseNames())},
                {"继续教育阶段", Names(phases->GetLevelNames())},
                {"继续教育类型", Names(service_->GetJXJYLXCodeDict()->GetNameList())},
                {"房屋证书类型", Names(service_->GetFWZSLXCodeDict()->GetNameList())},
                {"贷款类型", Names(service_->GetDKFSCodeDict()->GetNameList())},
                {"工作城市", Names(service_->GetZFZJDKJECodeDict()->GetNameList())},
                {"出租方类型", Names(service_->GetCZFLXCodeDict()->GetNameList())},
                {"分摊方式", Names(service_->GetSYLRFTFSCodeDict()->GetNameList())},
                {"性别", Names(service_->GetNSRXBCodeDict()->GetNameList())},
                {"人员状态", Names(service_->GetNSRZTCodeDict()->GetNameList())},
                {"任职受雇从业类型", Names(service_->GetRZSGCYLXCodeDict()->GetNameList())},
                {"学历", Names(service_->GetXELICodeDict()->GetNameList())},
                {"是否", {"是", "否"}},
                {"有无", {"有", "无"}}};
    }
    static nlohmann::json Lists(const std::string& file) {
        const char* build = std::getenv("KV_BUILD_DIR");
        EXPECT_TRUE(build);
        const std::string path = std::string(build ? build : "") + "/data/Help/zy/" + file;
        return nlohmann::json::parse(kvtest::RunPython(kReadLists, {path}), nullptr, false);
    }
    IPtr<TCodeDictService> service_ = New<TCodeDictService>();
};

struct TCodeColumn {
    const char* Sheet;
    const char* Caption;
    const char* List;
    int Times = 1;  // the tables of the sheet that have the column
};

TEST_F(TemplateLists, EveryCodeColumnOfTheImportTemplatesOffersItsDictionarysNames) {
    const std::map<std::string, std::vector<std::string>> expected = Expected();
    const std::pair<const char*, std::vector<TCodeColumn>> templates[] = {
        {"专项附加扣除信息导入模版.xlsx",
         {{"首页", "纳税人身份证件类型", "证件类型"}, {"首页", "有无配偶", "有无"},
          {"首页", "配偶身份证件类型", "证件类型"}, {"首页", "配偶国籍(地区)", "国籍"},
          {"子女教育支出", "关系", "关系"}, {"子女教育支出", "身份证件类型", "证件类型"},
          {"子女教育支出", "国籍(地区)", "国籍"}, {"子女教育支出", "当前受教育阶段", "受教育阶段"},
          {"子女教育支出", "就读国家(地区)", "国籍"}, {"继续教育支出", "教育阶段", "继续教育阶段"},
          {"继续教育支出", "继续教育类型", "继续教育类型"}, {"住房贷款利息支出", "贷款人是否本人", "是否"},
          {"住房贷款利息支出", "房屋证书类型", "房屋证书类型"}, {"住房贷款利息支出", "贷款类型", "贷款类型"},
          {"住房租金支出", "主要工作城市", "工作城市"}, {"住房租金支出", "出租方信息-类型", "出租方类型"},
          {"住房租金支出", "出租方信息-身份证件类型", "证件类型"}, {"赡养老人支出", "是否独生子女", "是否"},
          {"赡养老人支出", "分摊方式", "分摊方式"}, {"赡养老人支出", "身份证件类型", "证件类型", 2},
          {"赡养老人支出", "国籍(地区)", "国籍", 2}, {"赡养老人支出", "关系", "关系"},
          {"大病医疗", "关系", "关系"}, {"大病医疗", "身份证件类型", "证件类型"}, {"大病医疗", "国籍(地区)", "国籍"},
          {"婴幼儿照护费用", "关系", "关系"}, {"婴幼儿照护费用", "身份证件类型", "证件类型"},
          {"婴幼儿照护费用", "国籍(地区)", "国籍"}}},
        {"人员信息采集导入模板.xlsx",
         {{"人员信息", "证件类型", "证件类型"}, {"人员信息", "国籍(地区)", "国籍"}, {"人员信息", "性别", "性别"},
          {"人员信息", "人员状态", "人员状态"}, {"人员信息", "任职受雇从业类型", "任职受雇从业类型"},
          {"人员信息", "是否扣除减除费用", "是否"}, {"人员信息", "是否残疾", "是否"}, {"人员信息", "是否孤老", "是否"},
          {"人员信息", "是否烈属", "是否"}, {"人员信息", "学历", "学历"}, {"人员信息", "出生国家(地区)", "国籍"}}},
        {"正常工资薪金所得.xlsx", {{"导入数据", "证件类型", "证件类型"}}},
    };
    for (const auto& [file, columns] : templates) {
        const nlohmann::json found = Lists(file);
        ASSERT_TRUE(found.is_array()) << file;
        for (const TCodeColumn& c : columns) {
            int times = 0;
            for (const nlohmann::json& v : found) {
                if (v["sheet"] != c.Sheet || v["caption"] != c.Caption) continue;
                ++times;
                const std::string got = Joined(v["names"].get<std::vector<std::string>>());
                const std::string want = Joined(expected.at(c.List));
                EXPECT_TRUE(got == want) << file << " " << c.Caption << "\n got:  " << got << "\n want: " << want;
                EXPECT_EQ(v["hidden"], "hidden") << "the names stand on a hidden sheet";
            }
            EXPECT_EQ(times, c.Times) << file << " " << c.Sheet << " " << c.Caption;
        }
    }
}

}  // namespace
}  // namespace kv::test
