// What the office levies: a return's tax item by item (the non-residents'
// rows of labour, dividends and a share transfer owe three lines, which add
// up to the return's tax), and the late fee of one rule, 0.05 % of the tax
// a day after the deadline.
#include <gtest/gtest.h>

#include "TaxSimDesk.h"
#include "TaxSimLevyItems.h"
#include "TaxSimTaxML.h"

namespace levy_items_test {

using taxsim::json;

json FjmFiling(std::initializer_list<std::pair<const char*, const char*>> rows) {
    std::string xml = "<taxML><head/><body><fjmdkdjbgbMxLb>";
    for (const auto& [sdxm, ybtse] : rows)
        xml += std::string("<fjmdkdjbgbMx><sdxmdm>") + sdxm + "</sdxmdm><ybtse>" + ybtse + "</ybtse></fjmdkdjbgbMx>";
    xml += "</fjmdkdjbgbMxLb><fjmdkdjbgbMxHj/></body></taxML>";
    return {{"ywlxDm", taxsim::kFjmReportCode}, {"files", {{taxsim::kFjmMainFile, xml}}}};
}

std::vector<std::string> Lines(const std::vector<taxsim::TLevyItem>& items) {
    std::vector<std::string> out;
    for (const taxsim::TLevyItem& i : items) out.push_back(i.Code + " " + i.Name + " " + std::to_string(i.Cents));
    return out;
}

TEST(TaxSimLevyItems, EachIncomeItemOwesUnderItsLevyItem) {
    const json filing = FjmFiling({{"0401", "3200.00"}, {"0701", "500.00"}, {"0905", "5990.00"}, {"0401", "0.00"}});
    EXPECT_EQ(Lines(taxsim::LevyItemsOf(filing, 969000)),
              (std::vector<std::string>{"101060400 劳务报酬所得 320000", "101060799 利息、股息、红利所得 50000",
                                        "101060900 财产转让所得 599000"}));
    // The rows' rounding stays with the last line: the lines owe the return's tax.
    EXPECT_EQ(Lines(taxsim::LevyItemsOf(FjmFiling({{"0501", "10.00"}, {"1001", "20.00"}}), 3001)),
              (std::vector<std::string>{"101060500 稿酬所得 1000", "101061000 偶然所得 2001"}));
    EXPECT_EQ(Lines(taxsim::LevyItemsOf({{"ywlxDm", taxsim::kYkyjReportCode}}, 9000)),
              std::vector<std::string>{"101060101 工资薪金所得 9000"});
    EXPECT_EQ(Lines(taxsim::LevyItemsOf({{"ywlxDm", taxsim::kXsgzrReportCode}}, 500)),
              std::vector<std::string>{"101060901 限售股转让所得 500"});
}

// The ledger's one line of a return owes its voucher lines item by item,
// its late fee with the first; a line of no return on the desk keeps its
// own item.
TEST(TaxSimLevyItems, ALedgerLineOwesTheItemsOfItsReturn) {
    taxsim::TAgent agent;
    json filing = FjmFiling({{"0401", "3200.00"}, {"0701", "500.00"}});
    filing["sbxh"] = "SB-FJM";
    taxsim::Desk(agent)["returns"]["Y1"] = filing;
    const json line = {{"skzlDm", "10"}, {"sbxh", "SB-FJM"}, {"ybtye", "3700.00"}, {"znj", "1.85"},
                       {"zspmDm", "101060101"}, {"zspmMc", "工资薪金所得"}};
    EXPECT_EQ(Lines(taxsim::LevyItemsOfLine(agent, line)),
              (std::vector<std::string>{"101060400 劳务报酬所得 320185", "101060799 利息、股息、红利所得 50000"}));
    json other = line;
    other["sbxh"] = "SB-HAND";
    other["znj"] = "0.00";
    EXPECT_EQ(Lines(taxsim::LevyItemsOfLine(agent, other)), std::vector<std::string>{"101060101 工资薪金所得 370000"});
}

TEST(TaxSimLevyItems, TheLateFeeRunsFromTheDayAfterTheDeadline) {
    struct TCase {
        int64_t Tax;
        const char* Day;
        int Days;
        int64_t Fee;
    };
    const TCase cases[] = {{92550, "2026-10-15", 0, 0},   {92550, "2026-10-14", 0, 0},   {92550, "2026-10-16", 1, 46},
                           {92550, "2027-01-02", 79, 3656}, {186000, "2027-01-02", 79, 7347}, {31280, "2027-01-02", 79, 1236}};
    for (const TCase& c : cases) {
        EXPECT_EQ(taxsim::DaysLate("2026-10-15", c.Day), c.Days) << c.Day;
        EXPECT_EQ(taxsim::LateFeeCents(c.Tax, "2026-10-15", c.Day), c.Fee) << c.Tax << " " << c.Day;
    }
    EXPECT_EQ(taxsim::LateFeeCents(10000, "", "2027-01-02"), 0) << "no deadline, no fee";
}

}  // namespace levy_items_test
