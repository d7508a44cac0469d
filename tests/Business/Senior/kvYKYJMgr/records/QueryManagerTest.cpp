// The calculated-detail query through the category facade: its refusals,
// the wage rows of a person beside the earlier months' sums, the labour
// payment of a result, every income item's statement, and the JSON text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TaxCalcTestEnv.h"
#include "f_ARU_YKYJ_CategoryMgrImpl.h"
#include "f_ARU_YKYJ_QueryIntf.h"
#include "f_ARU_YKYJ_TaxCalcPublicImpl.h"

namespace kv::test {
namespace {

using json = nlohmann::json;

class YKYJDetailQuery : public YKYJTaxCalcTest {
protected:
    void SetUp() override {
        YKYJTaxCalcTest::SetUp();
        query_ = GetYKYJCategoryManager()->GetQueryManager();
        ASSERT_TRUE(query_);
    }
    void TearDown() override {
        query_ = nullptr;
        YKYJTaxCalcTest::TearDown();
    }
    static IPtr<IYKYJCalcItem> Record(const std::string& sdxm, const std::string& nsrid, const std::string& sdzm = "",
                                      const std::string& wyid = "") {
        IPtr<TYKYJCalcItem> item = New<TYKYJCalcItem>();
        item->FSDXM = sdxm;
        item->SetKJYWRID(kAgent);
        item->SetSDYF("202103");
        item->SetNSRID(nsrid);
        item->SetSDZM(sdzm);
        item->SetWYID(wyid);
        return item;
    }
    // The query's text, or "failed: " and the reason.
    std::string Query(IYKYJCalcItem* item) {
        std::string result = "untouched";
        if (query_->QueryCalcItemMX(item, result, nullptr) != 0)
            return "failed: " + query_->GetLastError()->GetErrorMsg() + " [" + result + "]";
        return result;
    }

    IPtr<IARU_YKYJ_QueryManager> query_;
};

TEST_F(YKYJDetailQuery, ARecordIsNeededWithAKnownItem) {
    EXPECT_EQ(Query(nullptr), "failed: 查询对象没有！ [untouched]");
    EXPECT_EQ(query_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(Query(Record("9999", "P1").get()), "failed: 查询对象无所得项目！ [untouched]");
    EXPECT_EQ(Query(Record("", "P1").get()), "failed: 查询对象无所得项目！ [untouched]");
}

TEST_F(YKYJDetailQuery, TheWageRowsOfEveryWageItemBesideTheEarlierMonthsSums) {
    Wage("P1", "0101", "8000");
    Wage("P1", "0102", "3000");
    Wage("P2", "0101", "1");
    install_->Exec("INSERT INTO ARU_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR) VALUES "
                   "(7, '202103', 'P1', '0101', 16000, 50)");
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET BZ='备注' WHERE SDXM='0101' AND NSRID='P1'");
    const std::string text = Query(Record("0100", "P1").get());
    const json rows = json::parse(text);
    ASSERT_EQ(rows.size(), 2u) << text;
    for (const json& row : rows) {
        for (const auto& [name, value] : row.items()) EXPECT_TRUE(value.is_string()) << name;
        EXPECT_EQ(row["NSRID"], "P1");
    }
    const json& wage = rows[0]["SDXM"] == "0101" ? rows[0] : rows[1];
    const json& other = rows[0]["SDXM"] == "0101" ? rows[1] : rows[0];
    EXPECT_EQ(wage["LJSRE"], "16000");
    EXPECT_EQ(wage["LSMSSR"], "50");
    EXPECT_EQ(wage["SRE"], "8000");
    EXPECT_EQ(other["LJSRE"], "") << "no earlier sums of its item";
    EXPECT_NE(text.find("\"BZ\":\"\\u5907\\u6ce8\""), std::string::npos) << text;
    EXPECT_EQ(text.find(' '), std::string::npos) << "compact";
}

TEST_F(YKYJDetailQuery, ALabourPaymentComesWithItsResultRowOnly) {
    NonWage("P1", "0401", "L1", "800");
    NonWage("P1", "0401", "L2", "900");
    NonWage("P1", "0401", "L3", "1000");
    for (const char* wyid : {"L1", "L2"})
        install_->Exec(Format("INSERT INTO ARU_YKYJ_FGZXJJSB (KJYWRID, SDYF, NSRID, SDXM, WYID, YNSE) VALUES "
                              "(7, '202103', 'P1', '0401', '%s', 10)",
                              {wyid}));
    const json rows = json::parse(Query(Record("0400", "P1", "0401", "L2").get()));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["WYID"], "L2");
    EXPECT_EQ(rows[0]["SRE"], "900");
    EXPECT_EQ(Query(Record("0400", "P1", "0401", "L3").get()), "[]") << "no result row";
    EXPECT_EQ(Query(Record("0400", "P2", "0401", "L1").get()), "[]");
}

TEST_F(YKYJDetailQuery, EveryIncomeItemHasAStatement) {
    const std::pair<const char*, const char*> records[] = {
        {"0100", ""},     {"0103", ""},     {"0400", "0401"}, {"0400", "0499"}, {"0400", "0402"}, {"0400", "0489"},
        {"0110", ""},     {"0108", ""},     {"0112", ""},     {"0113", ""},     {"0111", ""},     {"0107", ""},
        {"0114", ""},     {"0109", ""},     {"0500", ""},     {"0600", ""}};
    for (auto [sdxm, sdzm] : records) {
        SCOPED_TRACE(std::string(sdxm) + " " + sdzm);
        EXPECT_EQ(Query(Record(sdxm, "P1", sdzm).get()), "[]");
    }
    // A retirement payment with its result row brings the result's month wage.
    install_->Exec("INSERT INTO ARU_YKYJ_NTBCMXB (KJYWRID, NSRID, SDYF, SDXM, QSRQ, ZZRQ, SRE) VALUES "
                   "(7, 'P1', '202103', '0107', '2021-03-01', '2021-03-31', 60000)");
    install_->Exec("INSERT INTO ARU_YKYJ_NTBCJSB (KJYWRID, SDYF, NSRID, SDXM, DYGZ) VALUES (7, '202103', 'P1', '0107', 9000)");
    const json rows = json::parse(Query(Record("0107", "P1").get()));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["DYGZ"], "9000");
    EXPECT_EQ(rows[0]["SRE"], "60000");
}

}  // namespace
}  // namespace kv::test
