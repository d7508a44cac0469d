// Rows of the main form element by element: the cumulative summary rows of a
// person with wage and labour income, and the detail rows of the
// summary-declared items.
#include "ReportTestEnv.h"

namespace kv::test {
namespace {

using TElements = std::vector<std::pair<std::string, std::string>>;

const TElements kP1Identity = {{"nsrxm", "张三"},       {"sfzjlxdm", "201"},
                               {"sfzjlxmc", "居民身份证"}, {"sfzjhm", "110105194912310025"},
                               {"gjhdqszdm", "156"},    {"gjhdqmc", "中华人民共和国"},
                               {"djxh", "DJXH-P1"},     {"zrrdah", "DAH-P1"}};

TElements Row(const TElements& head, const TElements& identity, const TElements& rest) {
    TElements out = head;
    out.insert(out.end(), identity.begin(), identity.end());
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

class YKYJReportRows : public ReportTestBase {
protected:
    std::vector<pugi::xml_node> List(pugi::xml_document& doc, const char* list) {
        std::vector<pugi::xml_node> rows;
        for (pugi::xml_node r : Body(doc).child(list).children()) rows.push_back(r);
        return rows;
    }

    // The year's wage result of P1, a labour row of item 0400 and an annual bonus.
    void WageLabourAndBonus() {
        install_->Exec(
            "INSERT INTO ARU_YKYJ_GZXJJSB (KJYWRID, SDYF, NSRID, SRE, MSSR, JCFY, ZXKC, QTKC, ZXFJKC, YNSSDE, SL, "
            "SSKCS, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, ZYKCDJZE) VALUES (7, '202103', 'P1', 96000.1234, 1200, 15000, "
            "6000.5, 300, 3000, 70000, 10, 2520, 4480.01, 20, 4460.01, 4000, 460.01, 100)");
        install_->Exec(
            "INSERT INTO ARU_YKYJ_FGZXJJSB (KJYWRID, SDYF, NSRID, SDXM, WYID, JCFY, YNSSDE, SL, SSKCS, YNSE, YINGKJSE, "
            "YBTSE, ZYKCDJZE) VALUES (7, '202103', 'P1', '0400', 'W1', 800, 3200, 20, 0, 640, 638.5, 638.5, 50)");
        install_->Exec(
            "INSERT INTO ARU_YKYJ_FGZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, WYID, SRE, MSSD, BQQTKCHJ, JMSE, "
            "YKJSE, FY, ZYKCDJZE) VALUES (7, 'P1', '2021-03-01', '2021-03-31', '202103', '0400', '202103', 'W1', 4000, "
            "10, 5, 1.5, 0, 800, 25)");
        install_->Exec(
            "INSERT INTO ARU_YKYJ_QNJMXJSB (KJYWRID, SDYF, NSRID, SDXM, JCFY, YNSSDE, SL, SSKCS, YNSE, YINGKJSE, YBTSE, "
            "ZYKCDJZE) VALUES (7, '202103', 'P1', '0103', 7.25, 20000, 10, 210, 1790, 1790, 1790, 0)");
        install_->Exec(
            "INSERT INTO ARU_YKYJ_QNJMXB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, MSSD, BQQTKCHJ, JMSE, "
            "YKJSE) VALUES (7, 'P1', '2021-03-01', '2021-03-31', '202103', '0103', '202103', 20000, 0, 0, 0, 1790)");
    }
};

TEST_F(YKYJReportRows, TheCumulativeSummaryRowsOfAPersonWithWageAndLabourIncome) {
    WageLabourAndBonus();
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    pugi::xml_document doc;
    ASSERT_TRUE(LoadMainForm(doc));
    std::vector<std::string> order;
    for (pugi::xml_node n : Body(doc).children()) order.push_back(n.name());
    EXPECT_EQ(order, (std::vector<std::string>{"zhsdykyjbgbLjMxLb", "zhsdykyjbgbLjHzMxLb", "zhsdykyjbgbLjMxHj"}));

    const std::vector<pugi::xml_node> rows = List(doc, "zhsdykyjbgbLjHzMxLb");
    ASSERT_EQ(rows.size(), 3u);
    const TElements wage = Row({{"xh", "1"}}, kP1Identity,
                               {{"sdxmdm", "0100"},       {"sdxmmc", "工资薪金所得"}, {"ljsre", "96000.1234"},
                                {"ljfy", "0"},            {"ljmssr", "1200"},        {"ljjbjcfy", "15000"},
                                {"ljzxkcHj", "6000.5"},   {"ljqtkcHj", "300"},       {"ljzxfjkcHj", "3000"},
                                {"ljzykcdjze", "100"},    {"ljynssde", "70000"},     {"sl1", "0.1"},
                                {"sskcs", "2520"},        {"ljynse", "4480.01"},     {"ljjmse", "20"},
                                {"ljyingkjse", "4460.01"}, {"ljyiyujse", "4000"},    {"ybtse", "460.01"}});
    // Labour item 0400 is filed as 0401 under the name of 0400; its basic
    // deduction and special deductions are none.
    const TElements labour = Row({{"xh", "2"}}, kP1Identity,
                                 {{"sdxmdm", "0401"},     {"sdxmmc", "劳务报酬"}, {"ljsre", "4000"},
                                  {"ljfy", "800"},        {"ljmssr", "10"},          {"ljjbjcfy", "0"},
                                  {"ljzxkcHj", "0"},      {"ljqtkcHj", "5"},         {"ljzxfjkcHj", "0"},
                                  {"ljzykcdjze", "50"},   {"ljynssde", "3200"},      {"sl1", "0.2"},
                                  {"sskcs", "0"},         {"ljynse", "640"},         {"ljjmse", "1.5"},
                                  {"ljyingkjse", "638.5"}, {"ljyiyujse", "0"},       {"ybtse", "638.5"}});
    const TElements bonus = Row({{"xh", "3"}}, kP1Identity,
                                {{"sdxmdm", "0103"},      {"sdxmmc", "全年一次性奖金收入"}, {"ljsre", "20000"},
                                 {"ljfy", "0"},           {"ljmssr", "0"},              {"ljjbjcfy", "7.25"},
                                 {"ljzxkcHj", "0"},       {"ljqtkcHj", "0"},            {"ljzxfjkcHj", "0"},
                                 {"ljzykcdjze", "0"},     {"ljynssde", "20000"},        {"sl1", "0.1"},
                                 {"sskcs", "210"},        {"ljynse", "1790"},           {"ljjmse", "0"},
                                 {"ljyingkjse", "1790"},  {"ljyiyujse", "1790"},        {"ybtse", "1790"}});
    EXPECT_EQ(Elements(rows[0]), wage);
    EXPECT_EQ(Elements(rows[1]), labour);
    EXPECT_EQ(Elements(rows[2]), bonus);
}

// Expenses and the allowed donation deduction read by name default to 0,
// except in the cumulative non-wage rows.
TEST_F(YKYJReportRows, NullExpensesAndDonationDeductionsOfTheSummaryRows) {
    install_->Exec("INSERT INTO ARU_YKYJ_GZXJJSB (KJYWRID, SDYF, NSRID, SRE, SL) VALUES (7, '202103', 'P1', 8000, 3)");
    install_->Exec("INSERT INTO ARU_YKYJ_FGZXJLJJSB (KJYWRID, SDYF, NSRID, SDXM, SRE, SL) VALUES "
                   "(7, '202103', 'P1', '0402', 3000, 20)");
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    pugi::xml_document doc;
    ASSERT_TRUE(LoadMainForm(doc));
    std::vector<std::string> rows;
    for (pugi::xml_node r : List(doc, "zhsdykyjbgbLjHzMxLb"))
        rows.push_back(std::string(r.child_value("sdxmdm")) + " fy[" + r.child_value("ljfy") + "] zykcdjze[" +
                       r.child_value("ljzykcdjze") + "] jcfy[" + r.child_value("ljjbjcfy") + "]");
    EXPECT_EQ(rows, (std::vector<std::string>{"0100 fy[0] zykcdjze[0] jcfy[]", "0402 fy[] zykcdjze[] jcfy[]"}));
}

TEST_F(YKYJReportRows, AReturnThatIsNoFirstDeclarationHasNoCumulativeSummaryList) {
    WageLabourAndBonus();
    record_->SetSYBZ(1);
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    pugi::xml_document doc;
    ASSERT_TRUE(LoadMainForm(doc));
    EXPECT_FALSE(Body(doc).child("zhsdykyjbgbLjHzMxLb"));
    EXPECT_TRUE(Body(doc).child("zhsdykyjbgbLjMxHj"));
}

struct TSummaryFault {
    const char* Name;
    const char* Change;
    const char* Text;
};

void PrintTo(const TSummaryFault& f, std::ostream* os) { *os << f.Name; }

class YKYJReportSummaryFaults : public YKYJReportRows, public ::testing::WithParamInterface<TSummaryFault> {};

// Only the wage result is wrong: the detail rows pass, the summary rows stop.
TEST_P(YKYJReportSummaryFaults, StopTheForm) {
    WageLabourAndBonus();
    install_->Exec(GetParam().Change);
    EXPECT_FALSE(Generate());
    EXPECT_EQ(generator_.GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(generator_.GetLastError()->GetErrorMsg(), GetParam().Text);
    EXPECT_TRUE(generator_.ReportFiles().empty());
    EXPECT_EQ(ReadFile(MainFormPath()).find("</zhsdykyjbgbLjHzMxLb>"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, YKYJReportSummaryFaults,
    ::testing::Values(TSummaryFault{"ZeroRate", "UPDATE ARU_YKYJ_GZXJJSB SET SL = 0",
                                    "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。"
                                    "请联系主管税务机关处理。"},
                      TSummaryFault{"UnknownPerson", "UPDATE ARU_YKYJ_GZXJJSB SET NSRID = 'PX'",
                                    "组织申报文件失败，明细数据中查询不到对应的人员信息。"}),
    [](const ::testing::TestParamInfo<TSummaryFault>& info) { return std::string(info.param.Name); });

// ---- summary-declared items ----

class YKYJReportSummaryDeclared : public YKYJReportRows {
protected:
    void Items() {
        install_->Exec(
            "INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, SL, SRE, MSSD, JBYLAOBXF, JBYLBXF, SYBXF, ZFGJJ, "
            "BQZXKCHJ, ZNJYZC, DBYLZC, JXJYZC, SYLRZC, ZFDKLXZC, ZFZJZC, BQZXFJKCHJ, NJ, SYJKBX, SYYLBX, YJCFY, FY, "
            "LJSRE, LJFY, LJJCFY, LJZXKC, LJQTKC, LJZYKCDJZE, YNSSDE, SSKCS, YNSE, YBTSE, QTJE, BQQTKCHJ, KCJJCHJ, JMSE, "
            "YKJSE, GXBZ, BZ, ZYKCDJZE, ZNJYZCLJ, DBYLZCLJ, JXJYZCLJ, SYLRZCLJ, ZFDKLXZCLJ, ZFZJZCLJ, ZXFJKCHJLJ, YXKCDSF, "
            "YYZHZCLJ) VALUES (7, '202103', '0101', 3, 5000.5, 100, 400, 100.25, 25, 600, 1125.25, 1000, 0, 400, 2000, "
            "1000, 1500, 3400, 50, 200, 100, 5000, 20, 15001.5, 60, 15000, 3375.75, 30, 90, 7000, 0, 210, 0, 11, 12, 1, "
            "300, 40, 0, '汇总&备注<一>', 30, 3000, 0, 1200, 6000, 3000, 4500, 17700, 7, 2000)");
        install_->Exec(
            "INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, SL, SRE, YJCFY, YNSE, JMSE, YKJSE) VALUES "
            "(7, '202103', '0111', 10, 30000, 5000, 500, 100, 0)");
        // Another month and an item without summary declaration stay out.
        install_->Exec("INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, SL, SRE) VALUES (7, '202102', '0101', 3, 1)");
        install_->Exec("INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, SL, SRE) VALUES (7, '202103', '0400', 3, 1)");
    }
};

TEST_F(YKYJReportSummaryDeclared, RowsCarryTheItemAloneWithoutAPerson) {
    EnableSummaryItems(R"(["0100"])");
    Items();
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    pugi::xml_document doc;
    ASSERT_TRUE(LoadMainForm(doc));
    const std::vector<pugi::xml_node> rows = List(doc, "zhsdykyjbgbLjMxLb");
    ASSERT_EQ(rows.size(), 2u);
    const TElements noPerson = {{"nsrxm", ""}, {"sfzjlxdm", ""}, {"sfzjlxmc", ""}, {"sfzjhm", ""},
                                {"gjhdqszdm", ""}, {"gjhdqmc", ""}, {"djxh", ""}, {"zrrdah", ""}};
    const TElements first = Row(
        {{"xh", "1"}, {"sfmxsb", "0"}}, noPerson,
        {{"sdxmdm", "0101"},      {"sdxmmc", "正常工资薪金"}, {"bqsre", "5000.5"},      {"ljsre", "15001.5"},
         {"bqfy", "20"},          {"bqmssr", "100"},          {"ljmssr", "100"},        {"yjbjcfy", "5000"},
         {"ljjbjcfy", "15000"},   {"jbylbxf", "400"},         {"jbyilbxf", "100.25"},   {"sybxf", "25"},
         {"zfgjj", "600"},        {"bqzxkcHj", "1125.25"},    {"ljzxkcHj", "3375.75"},  {"nj", "50"},
         {"syjkbx", "200"},       {"syylbx", "100"},          {"qtje", "11"},           {"bqqtkcHj", "12"},
         {"ljqtkcHj", "30"},      {"znjyzc", "0"},            {"sylrzc", "0"},          {"zfdklxzc", "0"},
         {"zfzjzc", "0"},         {"jxjyzc", "0"},            {"bqzxfjkcHj", "0"},      {"ljznjyzc", "3000"},
         {"ljsylrzc", "6000"},    {"ljzfdklxzc", "3000"},     {"ljzfzjzc", "4500"},     {"ljjxjyzc", "1200"},
         {"ljzxfjkcHj", "17700"}, {"bqzykcdjze", "30"},       {"ljzykcdjze", "90"},     {"ljynssde", "7000"},
         {"sl1", "0.03"},         {"sskcs", "0"},             {"ljynse", "210"},        {"bqjmse", "300"},
         {"ljjmse", "300"},       {"ljyingkjse", "0"},        {"bqyiyujse", "0"},       {"ljyiyujse", "40"},
         {"ybtse", "0"},          {"bz", "汇总&备注<一>"},    {"bqsbsjbz", "0"},        {"ljfy", "60"},
         {"yxkcdsf", "7"},        {"sfycxlq", ""},            {"sfycxlqmc", ""},        {"lqfs", ""},
         {"lqfsmc", ""},          {"lqyy", ""},               {"lqyymc", ""},           {"ywsjfe", ""},
         {"qbjfe", ""},           {"bltqtxsjnds", ""},        {"yyezhzc", "0"},         {"ljyyezhzc", "2000"}});
    EXPECT_EQ(Elements(rows[0]), first);
    EXPECT_EQ(first.size(), 70u);
    // Early-retirement subsidy: no basic deduction of the month; the tax to
    // withhold is what the reduction leaves.
    EXPECT_STREQ(rows[1].child_value("xh"), "2");
    EXPECT_STREQ(rows[1].child_value("sdxmdm"), "0111");
    EXPECT_STREQ(rows[1].child_value("yjbjcfy"), "0");
    EXPECT_STREQ(rows[1].child_value("ljyingkjse"), "400");
    EXPECT_STREQ(rows[1].child_value("sl1"), "0.1");
    EXPECT_EQ(generator_.DetailRowCount(), 2);
}

TEST_F(YKYJReportSummaryDeclared, RowsFollowTheDetailRowsOfThePersons) {
    EnableSummaryItems(R"(["0100"])");
    Items();
    WageLabourAndBonus();
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    pugi::xml_document doc;
    ASSERT_TRUE(LoadMainForm(doc));
    std::vector<std::string> rows;
    for (pugi::xml_node r : List(doc, "zhsdykyjbgbLjMxLb"))
        rows.push_back(std::string(r.child_value("xh")) + ":" + r.child_value("sfmxsb") + ":" + r.child_value("sdxmdm"));
    // Labour and bonus rows of P1 (no wage detail rows), then the two items.
    EXPECT_EQ(rows, (std::vector<std::string>{"1:1:0401", "2:1:0103", "3:0:0101", "4:0:0111"}));
}

TEST_F(YKYJReportSummaryDeclared, WithoutEnabledItemsThereAreNone) {
    Items();
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    pugi::xml_document doc;
    ASSERT_TRUE(LoadMainForm(doc));
    EXPECT_TRUE(List(doc, "zhsdykyjbgbLjMxLb").empty());
}

TEST_F(YKYJReportSummaryDeclared, TwoRatesOfAnItemAreTwoRows) {
    EnableSummaryItems(R"(["0400"])");
    install_->Exec("INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, SL, SRE) VALUES (7, '202103', '0401', 20, 800),"
                   "(7, '202103', '0401', 30, 30000)");
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    pugi::xml_document doc;
    ASSERT_TRUE(LoadMainForm(doc));
    std::vector<std::string> rows;
    for (pugi::xml_node r : List(doc, "zhsdykyjbgbLjMxLb"))
        rows.push_back(std::string(r.child_value("sdxmdm")) + ":" + r.child_value("sl1") + ":" + r.child_value("bqsre"));
    EXPECT_EQ(rows, (std::vector<std::string>{"0401:0.2:800", "0401:0.3:30000"}));
}

TEST_F(YKYJReportSummaryDeclared, AZeroRateStopsTheForm) {
    EnableSummaryItems(R"(["0100"])");
    Items();
    install_->Exec("UPDATE ARU_YKYJ_HZSJMXB SET SL = 0 WHERE SDXM = '0111'");
    EXPECT_FALSE(Generate());
    EXPECT_EQ(generator_.GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(generator_.GetLastError()->GetErrorMsg(),
              "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系主管税务机关处理。");
}

}  // namespace
}  // namespace kv::test
