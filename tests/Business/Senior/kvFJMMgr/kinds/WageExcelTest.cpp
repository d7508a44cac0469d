// The import templates of the wage kinds made from their column files, and
// workbooks of them read into calculated records: the formula by its name,
// the days and pay apportioned, the bonus against the stored wage row.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "FJMKindImport.h"
#include "FJMWageTestEnv.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class FJMWageExcel : public FJMWage {
protected:
    IPtr<IARU_FJM_TaxItems> Import(IARU_FJM_TaxItemManager& manager, const std::vector<std::string>& heads,
                                   const json& rows, IPtr<IARU_FJM_TaxItems>& errors) {
        return workbook_.Import(manager, heads, rows, errors);
    }
    const std::string passport_ = "外国护照";
    TFJMKindImport workbook_;
};

TEST_F(FJMWageExcel, EachKindHasItsTemplate) {
    for (IARU_FJM_TaxItemManager* m : {static_cast<IARU_FJM_TaxItemManager*>(wages_.get()),
                                       static_cast<IARU_FJM_TaxItemManager*>(bonus_.get())})
        EXPECT_TRUE(fs::is_regular_file(fs::u8path(m->GetTempletFileName()))) << m->GetTempletFileName();
    EXPECT_NE(wages_->GetTempletFileName().find("zy/无住所个人正常工资薪金所得.xlsx"), std::string::npos);
    EXPECT_NE(bonus_->GetTempletFileName().find("zy/非居民全年一次性奖金收入.xlsx"), std::string::npos);
}

TEST_F(FJMWageExcel, ImportedWagesAreApportionedByTheNamedFormula) {
    const std::vector<std::string> heads{"工号",     "*姓名",    "*证件类型", "*证件号码", "适用公式", "境内工作天数",
                                         "境外工作天数", "境内支付", "境外支付", "*收入"};
    IPtr<IARU_FJM_TaxItems> errors;
    IPtr<IARU_FJM_TaxItems> items =
        Import(*wages_, heads,
               json::array({json::array({"1", "John Smith", passport_, "E12345678", "公式(2) 超过90天不满183天(非高管)",
                                         20, 10, 30000, 15000, 1}),
                            json::array({"2", "Anna Berg", passport_, "E87654321", "", "", "", "", "", 20000}),
                            json::array({"3", "Carl Holm", passport_, "E33330000", "公式(1) 不超过90天(非高管)", 10.25,
                                         20, 900, 0, 1})}),
               errors);
    ASSERT_EQ(items->GetCount(), 2) << (errors->GetCount() ? errors->GetTaxItem(0)->GetErrorMsg() : "");
    IPtr<IARU_FJM_TaxItemWJRZCGZXJ> p1 = Supports<IARU_FJM_TaxItemWJRZCGZXJ>(items->GetTaxItem(0).get());
    ASSERT_TRUE(p1);
    EXPECT_EQ(p1->GetSYGS(), "2");
    EXPECT_EQ(p1->GetSRE(), Money("30000"));
    EXPECT_EQ(p1->GetYNSE(), Money("3590"));
    EXPECT_EQ(items->GetTaxItem(1)->GetYNSE(), Money("1590"));
    ASSERT_EQ(errors->GetCount(), 1);
    EXPECT_NE(errors->GetTaxItem(0)->GetErrorMsg().find("项目[境内工作天数]只能为0.5的倍数，请检查！"), std::string::npos)
        << errors->GetTaxItem(0)->GetErrorMsg();
}

TEST_F(FJMWageExcel, AnImportedBonusIsTaxedAgainstTheStoredWageRow) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "4000")}), 0) << Error();
    const std::vector<std::string> heads{"*姓名", "*证件类型", "*证件号码", "*全年一次性奖金收入", "允许扣除的税费"};
    IPtr<IARU_FJM_TaxItems> errors;
    IPtr<IARU_FJM_TaxItems> items = Import(*bonus_, heads,
                                           json::array({json::array({"John Smith", passport_, "E12345678", 24000, 0}),
                                                        json::array({"Anna Berg", passport_, "E87654321", 24000, 0})}),
                                           errors);
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetTaxItem(0)->GetJCFY(), Money("1000"));
    EXPECT_EQ(items->GetTaxItem(0)->GetYNSE(), Money("690"));
    ASSERT_EQ(errors->GetCount(), 1);
    EXPECT_NE(errors->GetTaxItem(0)->GetErrorMsg().find("检测到该人员不存在工资薪金数据，请先填写。"), std::string::npos);
}

}  // namespace
}  // namespace kv::test
