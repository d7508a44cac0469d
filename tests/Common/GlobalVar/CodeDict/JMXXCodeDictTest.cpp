// Reduction items with treaty relief, and the preference types by kind,
// income item and period.
#include "CodeDictTestUtil.h"
#include "f_JMXXCodeDictImpl.h"
#include "f_JMXXYHCodeDictImpl.h"

namespace kv::test {
namespace {

const char* kReductions = R"({"jmxxLb":[
 {"jmsxdm":"A1","jmsxmc":"甲事项","jmxzLb":[{"jmxzdm":"X1","jmxzmc":"甲一","yxbz":"Y"},{"jmxzdm":"X2","jmxzmc":"甲二","yxbz":"y"},
                                            {"jmxzdm":"X3","jmxzmc":"甲三"}]},
 {"jmsxdm":"B1","jmsxmc":"乙事项","jmxzLb":[{"jmxzdm":"Y1","jmxzmc":"乙一","yxbz":"N"}]},
 {"jmsxdm":"C1","jmsxmc":"丙事项","jmxzLb":[]},
 {"jmsxdm":"","jmsxmc":"无代码","jmxzLb":[{"jmxzdm":"Z1","jmxzmc":"无"}]}]})";

const char* kTreaties = R"({"xdnrxxLb":[
 {"xdnrdm":"10","xdnrmc":"股息","ssyhsxdm":"S10","ssyhsxmc":"股息优惠","jmjzdm":"J10","jmjzmc":"股息依据","yxbz":"y","xybz":"Y"},
 {"xdnrdm":"11","xdnrmc":"利息","yxbz":"N","xybz":"Y"}],
 "ssxdxxLb":[{"ssxddm":"T1","ssxdmc":"甲协定","yxbz":"Y","xybz":"Y"},{"ssxddm":"T2","ssxdmc":"乙协定","yxbz":"Y","xybz":"N"}]})";

class JMXXCodeDict : public CodeDictTest {
protected:
    void SetUp() override {
        CodeDictTest::SetUp();
        WriteConfig("jmxxGz.dat", kReductions);
        WriteConfig("ssxdGz_2020.dat", kTreaties);
        WriteConfig("ssxdGz.dat", R"({"xdnrxxLb":[],"ssxdxxLb":[{"ssxddm":"OLD","ssxdmc":"旧协定","yxbz":"Y","xybz":"Y"}]})");
    }
};

TEST_F(JMXXCodeDict, ItemsAndTheirValidNatures) {
    auto d = New<TJMXXCodeDict>();
    EXPECT_TRUE(d->GetLoaded());
    // An item without natures is not listed; one without valid natures only
    // among all items.
    EXPECT_EQ(d->GetJMSXDMList(), "A1\r\nB1\r\n");
    EXPECT_EQ(d->GetValidJMSXDMList(), "A1\r\n");
    EXPECT_EQ(d->GetValidJMSXMCList(), "甲事项\r\n");
    EXPECT_EQ(d->GetJMXZDMList("a1"), "X1\r\nX2\r\nX3\r\n");
    EXPECT_EQ(d->GetValidJMXZDMList("A1"), "X1\r\nX3\r\n");
    EXPECT_EQ(d->GetJMSXDMByMC("乙事项"), "");
    EXPECT_EQ(d->GetJMSXDMByMC("甲事项"), "A1");
    EXPECT_EQ(d->GetJMXZMCByDM("A1", "X2"), "甲二");
    EXPECT_EQ(d->GetJMXZDMByMC("A1", "甲三"), "X3");
    EXPECT_EQ(d->GetJMXZDMByMC("A1", "甲二"), "");
}

TEST_F(JMXXCodeDict, TreatiesOfTheIncomeMonth) {
    auto d = New<TJMXXCodeDict>();
    // 202006 reads the 2020 edition; flags compare without letter case.
    EXPECT_EQ(d->GetXDNRDMList(), "10\r\n");
    EXPECT_EQ(d->GetSSYHSXMCByXDNRDM("10"), "股息优惠");
    EXPECT_EQ(d->GetJMJZDMByXDNRDM("10"), "J10");
    EXPECT_EQ(d->GetSSXDDMList(), "T1\r\nT2\r\n");
    EXPECT_EQ(d->GetValidSSXDDMList(), "T1\r\n");
    EXPECT_EQ(d->GetSSXDMCByDM("T2"), "乙协定");
    ctx_->SDYF = "201912";
    EXPECT_EQ(d->NewCodeDict()->GetSSXDDMList(), "OLD\r\n");
    EXPECT_EQ(d->GetSSXDDMList(), "T1\r\nT2\r\n");
}

TEST_F(JMXXCodeDict, TreatyReliefTable) {
    auto d = New<TJMXXCodeDict>();
    const std::string nature = "我国对外签订的避免双重征税协定及内地对香港和澳门签订的避免双重征税安排";
    EXPECT_EQ(d->GetTreatyJMXZDMByMC("11", "SXA031900438", nature), "0005135501");
    EXPECT_EQ(d->GetTreatyJMXZDMByMC("10", "SXA031900438", nature), "");
    EXPECT_EQ(d->GetTreatyJMSXDM("12"), "SXA031900440");
    EXPECT_EQ(d->GetTreatyJMSXDM2("12"), "SXA031900440");
    EXPECT_EQ(d->GetTreatyJMSXDMByMC("10", "税收协定减免股息所得个人所得税"), "SXA031900436");
    EXPECT_EQ(d->GetTreatyJMXZMCByDM("10", "SXA031900436", "0005135401"), nature);
    EXPECT_EQ(d->GetTreatyItemCode(), "SXA031900042");
    EXPECT_EQ(d->GetMinPeriod(), "200006");
}

TEST_F(JMXXCodeDict, MissingFilesAndEarlyPeriods) {
    std::filesystem::remove(ConfigFile("ssxdGz_2020.dat"));
    auto d = New<TJMXXCodeDict>();
    EXPECT_FALSE(d->GetLoaded());
    EXPECT_EQ(d->GetJMSXDMList(), "A1\r\nB1\r\n");  // the reductions stay
    // Before the treaty file is read the content codes are empty.
    EXPECT_EQ(d->GetDividendCode(), "");
    EXPECT_EQ(d->GetTreatyJMSXDM(""), "");
    WriteConfig("ssxdGz_2020.dat", kTreaties);
    d->Update("200005");
    EXPECT_FALSE(d->GetLoaded());
    d->Update("");
    EXPECT_TRUE(d->GetLoaded());
    EXPECT_EQ(d->GetInterestCode(), "11");
    std::filesystem::remove(ConfigFile("jmxxGz.dat"));
    d->Update("");
    EXPECT_FALSE(d->GetLoaded());
}

// ---- Preference types ---------------------------------------------------------------------

const char* kPreferences = R"({"jmxxLb":[
 {"jmsxdm":"P1","jmsxmc":"工资减免","jmlx":"1","sdxmdm":"0100","jmxzLb":[
   {"jmxzdm":"N1","jmxzmc":"二〇一九年","yxqq":"2019-01-01","yxqz":"2019-12-31"},
   {"jmxzdm":"N2","jmxzmc":"已停用","yxbz":"N","yxqq":"2019-01-01","yxqz":"2099-12-31"}]},
 {"jmsxdm":"P2","jmsxmc":"劳务免税","jmlx":"2","sdxmdm":"0400","jmxzLb":[
   {"jmxzdm":"M1","jmxzmc":"长期","yxqq":"2019-01-01","yxqz":"2099-12-31"}]},
 {"jmsxdm":"P3","jmsxmc":"无类型","sdxmdm":"0100","jmxzLb":[{"jmxzdm":"K1","jmxzmc":"某","yxbz":"Y"}]}]})";

class JMXXYHCodeDict : public CodeDictTest {
protected:
    void SetUp() override {
        CodeDictTest::SetUp();
        WriteSealed("JMXXYH.dat", kPreferences);
        dict_ = New<TJMXXYHCodeDict>();
        ASSERT_EQ(dict_->UpdateDict(0), 0) << dict_->GetErrorInfo()->GetErrorMsg();
    }
    IPtr<TJMXXYHCodeDict> dict_;
};

TEST_F(JMXXYHCodeDict, KindsAndCategories) {
    EXPECT_EQ(dict_->GetJMSXDMList(0, "0101"), "P1\r\n");
    EXPECT_EQ(dict_->GetJMSXDMList(1, "0101"), "P3\r\n");
    EXPECT_EQ(dict_->GetJMSXDMList(1, ""), "P2\r\nP3\r\n");
    EXPECT_EQ(dict_->GetJMSXMCList(1, "0401"), "劳务免税\r\n");
    EXPECT_EQ(dict_->VerifyJMSXDM(0, "0103", "P1"), 0);
    EXPECT_EQ(dict_->VerifyJMSXDM(1, "0103", "P1"), -1);
    EXPECT_EQ(dict_->GetJMXZDMList(0, "0101", "P1"), "N1\r\nN2\r\n");
    EXPECT_EQ(dict_->GetValidJMXZDMList(0, "0101", "P1"), "N1\r\n");
    EXPECT_EQ(dict_->GetJMXZMCByDM(0, "0101", "P1", "N2"), "已停用");
    EXPECT_EQ(dict_->GetJMXZDMByMC(0, "0101", "P1", "二〇一九年"), "N1");
    EXPECT_EQ(dict_->GetJMSXMCByDM("P2"), "劳务免税");
    // The code/name columns stay empty.
    EXPECT_EQ(dict_->GetCodeList(), "");
}

TEST_F(JMXXYHCodeDict, NaturesValidInAPeriod) {
    EXPECT_EQ(dict_->GetJMXZDMListInPeriod(0, "0100", "P1", "2019-12-01", "2020-01-31"), "N1\r\n");
    EXPECT_EQ(dict_->GetJMXZDMListInPeriod(0, "0100", "P1", "2020-01-01", "2020-01-31"), "");
    EXPECT_EQ(dict_->GetJMXZMCListInPeriod(0, "0100", "P1", "2019-06-01", "2019-06-30"), "二〇一九年\r\n");
    EXPECT_EQ(dict_->GetJMSXDMListInPeriod(0, "0100", "2020-01-01", "2020-01-31"), "");
    EXPECT_EQ(dict_->GetJMSXMCListInPeriod(1, "0400", "2030-01-01", "2030-01-31"), "劳务免税\r\n");
}

TEST_F(JMXXYHCodeDict, UnreadableTablesKeepTheRows) {
    WriteSealed("JMXXYH.dat", "not json");
    EXPECT_EQ(dict_->UpdateDict(0), -1);
    EXPECT_EQ(dict_->GetJMSXDMList(0, "0100"), "P1\r\n");
    WriteSealed("JMXXYH.dat", R"({"other":[]})");
    EXPECT_EQ(dict_->UpdateDict(0), -1);
    EXPECT_EQ(dict_->GetErrorInfo()->GetErrorCode(), 1000001);
    auto empty = New<TJMXXYHCodeDict>();
    EXPECT_EQ(empty->VerifyJMSXDM(0, "0100", "P1"), -1);
}

}  // namespace
}  // namespace kv::test
