// The import templates of the non-labour kinds made from their column
// files, and workbooks of them read into calculated records: the treaty
// rate by its text, the expired pension refused, a row without a formula
// refused.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "FJMKindImport.h"
#include "FJMPropertyTestEnv.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class FJMPropertyExcel : public FJMProperty {
protected:
    // The workbook's rows read into records: those that passed.
    IPtr<IARU_FJM_TaxItems> Import(IARU_FJM_TaxItemManager& manager, const std::vector<std::string>& heads,
                                   const json& rows, IPtr<IARU_FJM_TaxItems>& errors) {
        EXPECT_EQ(manager.Init(), 0) << manager.GetLastError()->GetErrorMsg();
        return workbook_.Import(manager, heads, rows, errors);
    }
    const std::string passport_ = "外国护照";
    TFJMKindImport workbook_;
};

TEST_F(FJMPropertyExcel, EachKindHasItsTemplate) {
    const std::pair<IPtr<IARU_FJM_TaxItemManager>, const char*> kinds[] = {
        {ARU_FJM_TaxItemManagerTXQSYFSD(), "zy/非居民特许权使用费所得.xlsx"},
        {ARU_FJM_TaxItemManagerLGH(), "zy/非居民利息股息红利所得.xlsx"},
        {ARU_FJM_TaxItemManagerQTCCZL(), "zy/非居民财产租赁所得.xlsx"},
        {ARU_FJM_TaxItemManagerCCZRSD(), "zy/非居民财产转让所得.xlsx"},
        {ARU_FJM_TaxItemManagerORSD(), "zy/非居民偶然所得.xlsx"},
    };
    for (const auto& [manager, name] : kinds) {
        ASSERT_TRUE(manager) << name;
        ASSERT_EQ(manager->Init(), 0) << name << " " << manager->GetLastError()->GetErrorMsg();
        EXPECT_NE(manager->GetTempletFileName().find(name), std::string::npos) << manager->GetTempletFileName();
        EXPECT_TRUE(fs::is_regular_file(fs::u8path(manager->GetTempletFileName()))) << manager->GetTempletFileName();
    }
}

TEST_F(FJMPropertyExcel, AnImportedRoyaltyTakesItsTreatyRateByText) {
    const std::vector<std::string> heads{"*姓名", "*证件类型", "*证件号码", "*收入", "协定税率"};
    IPtr<IARU_FJM_TaxItems> errors;
    IPtr<IARU_FJM_TaxItems> items = Import(
        *ARU_FJM_TaxItemManagerTXQSYFSD(), heads,
        json::array({json::array({"John Smith", passport_, "E12345678", 20000, "7"}),
                     json::array({"Anna Berg", passport_, "E87654321", 20000, "不享受"})}),
        errors);
    ASSERT_EQ(items->GetCount(), 2) << (errors->GetCount() ? errors->GetTaxItem(0)->GetErrorMsg() : "");
    IPtr<IARU_FJM_TaxItemTXQSYFSD> a = Supports<IARU_FJM_TaxItemTXQSYFSD>(items->GetTaxItem(0).get());
    IPtr<IARU_FJM_TaxItemTXQSYFSD> b = Supports<IARU_FJM_TaxItemTXQSYFSD>(items->GetTaxItem(1).get());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetXDSL(), Money("7"));
    EXPECT_EQ(a->GetYINGKJSE(), Money("1120"));
    EXPECT_EQ(b->GetXDSL(), Money("-1"));
    EXPECT_EQ(b->GetYINGKJSE(), Money("1790"));
}

TEST_F(FJMPropertyExcel, TheInterestManagerRefusesImportedExpiredPensionRows) {
    const std::vector<std::string> heads{"*姓名", "*证件类型", "*证件号码", "所得项目", "*收入"};
    IPtr<IARU_FJM_TaxItems> errors;
    IPtr<IARU_FJM_TaxItems> items =
        Import(*ARU_FJM_TaxItemManagerLGH(), heads,
               json::array({json::array({"John Smith", passport_, "E12345678", "税收递延型商业养老金（已失效）", 8000}),
                            json::array({"Anna Berg", passport_, "E87654321", "三板市场股息红利所得", 8000})}),
               errors);
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetTaxItem(0)->GetSDXM(), "0702");
    EXPECT_EQ(items->GetTaxItem(0)->GetYNSE(), Money("1600"));
    ASSERT_EQ(errors->GetCount(), 1);
    EXPECT_NE(errors->GetTaxItem(0)->GetErrorMsg().find("不支持的所得项目[税收递延型商业养老金（已失效）]！"),
              std::string::npos)
        << errors->GetTaxItem(0)->GetErrorMsg();
}

TEST_F(FJMPropertyExcel, ARowWithoutAFormulaIsNotImported) {
    TFJMFormulasWithout formulas(*install_, {"0999", "1001"});
    const std::vector<std::string> heads{"*姓名", "*证件类型", "*证件号码", "所得项目", "*收入"};
    IPtr<IARU_FJM_TaxItems> errors;
    IPtr<IARU_FJM_TaxItems> items = Import(
        *ARU_FJM_TaxItemManagerORSD(), heads,
        json::array({json::array({"John Smith", passport_, "E12345678", "见义勇为奖金", 6000})}), errors);
    EXPECT_EQ(items->GetCount(), 0);
    ASSERT_EQ(errors->GetCount(), 1);
    EXPECT_NE(errors->GetTaxItem(0)->GetErrorMsg().find("算税出错"), std::string::npos)
        << errors->GetTaxItem(0)->GetErrorMsg();
}

}  // namespace
}  // namespace kv::test
