// The formulas the installation ships, sealed with the installation's key by
// the sealing tool as an installation is made, give the statutory figures
// through the service.
#include <sys/stat.h>

#include <cstdlib>
#include <set>

#include "CodeDictTestUtil.h"
#include "f_CodeDictServiceImpl.h"
#include "f_JSGSCodeDictImpl.h"

namespace kv::test {
namespace {

struct StatutoryCase {
    const char* item;
    const char* month;
    const char* amount;  // the taxable amount
    const char* tax;
    const char* rate;
    const char* qd;
};

// Wages come from the built-in tables; everything else from the shipped
// configuration.
const StatutoryCase kStatutory[] = {
    {"0100", "202306", "8000", "590", "0.1", "210"},
    {"0101", "202001", "5000", "290", "0.1", "210"},
    {"0101", "201709", "5000", "445", "0.2", "555"},  // the 2011 table of the configuration
    {"0101", "201709", "1500", "45", "0.03", "0"},
    {"0102", "202306", "100000", "29840", "0.45", "15160"},
    {"0103", "202306", "36000", "1080", "0.03", "0"},
    {"0103", "202306", "36001", "3390.1", "0.1", "210"},
    {"0103", "202306", "144000", "14190", "0.1", "210"},
    {"0103", "202306", "144000.12", "27390.024", "0.2", "1410"},
    {"0103", "202306", "1000000", "434840", "0.45", "15160"},
    {"0400", "202306", "1200", "240", "0.2", "0"},
    {"0401", "202306", "1200", "240", "0.2", "0"},
    {"0401", "202306", "20000", "4000", "0.2", "0"},
    {"0401", "202306", "20000.01", "4000.003", "0.3", "2000"},
    {"0401", "202306", "30000", "7000", "0.3", "2000"},
    {"0401", "202306", "50000", "13000", "0.3", "2000"},
    {"0401", "202306", "60000", "17000", "0.4", "7000"},
    {"0401", "202306", "0", "0", "0.2", "0"},
    {"0499", "202306", "60000", "17000", "0.4", "7000"},
    {"0402", "202306", "36000", "1080", "0.03", "0"},
    {"0402", "202306", "100000", "7480", "0.1", "2520"},
    {"0403", "202306", "300000.01", "43080.0025", "0.25", "31920"},
    {"0489", "202306", "1000000", "268080", "0.45", "181920"},
    {"0500", "202306", "22400", "4480", "0.2", "0"},
    {"0600", "202306", "10000", "2000", "0.2", "0"},
    {"0701", "202306", "1000", "200", "0.2", "0"},
    {"0702", "202306", "1000", "200", "0.2", "0"},
    {"0703", "202306", "1000", "200", "0.2", "0"},
    {"0704", "202306", "1000", "200", "0.2", "0"},
    {"0705", "202306", "1000", "200", "0.2", "0"},
    {"0706", "202306", "1000", "200", "0.2", "0"},
    {"0707", "202306", "1000", "200", "0.2", "0"},
    {"0709", "202306", "1000", "200", "0.2", "0"},
    {"0799", "202306", "1000.05", "200.01", "0.2", "0"},
    {"0800", "202306", "3200", "640", "0.2", "0"},
    {"0801", "202306", "3200", "320", "0.1", "0"},
    {"0899", "202306", "3200", "640", "0.2", "0"},
    {"0900", "202306", "50000", "10000", "0.2", "0"},
    {"0901", "202306", "50000", "10000", "0.2", "0"},
    {"0902", "202306", "50000", "10000", "0.2", "0"},
    {"0903", "202306", "50000", "10000", "0.2", "0"},
    {"0904", "202306", "50000", "10000", "0.2", "0"},
    {"0905", "202306", "50000", "10000", "0.2", "0"},
    {"0999", "202306", "50000", "10000", "0.2", "0"},
    {"1001", "202306", "500", "100", "0.2", "0"},
    {"1002", "202306", "500", "100", "0.2", "0"},
    {"1003", "202306", "500", "100", "0.2", "0"},
    {"1004", "202306", "500", "100", "0.2", "0"},
    {"1005", "202306", "500", "100", "0.2", "0"},
    {"1006", "202306", "500", "100", "0.2", "0"},
    {"1008", "202306", "500", "100", "0.2", "0"},
    {"1099", "202306", "500", "100", "0.2", "0"},
};

Currency C(const char* text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

class ShippedFormulas : public CodeDictTest {
protected:
    void SetUp() override {
        CodeDictTest::SetUp();
        const std::string keyFile = (root_ / "key").string();
        std::ofstream(keyFile) << ctx_->Key << "\n";
        chmod(keyFile.c_str(), 0600);
        const std::string command = std::string("\"") + SEALDATA_TOOL + "\" --key-file \"" + keyFile + "\" \"" +
                                    KV_SOURCE_DATA + "/AppModules/ARUKHD/Configs/JSGSConfig.xml\" \"" +
                                    ConfigFile("JSGSConfig.dat") + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        dict_ = service_->GetJSGSCodeDict();
        ASSERT_TRUE(dict_);
        ASSERT_EQ(dict_->GetErrorInfo()->GetErrorMsg(), "");
    }
    IPtr<TCodeDictService> service_ = New<TCodeDictService>();
    IPtr<IJSGSCodeDict> dict_;
};

TEST_F(ShippedFormulas, GiveTheStatutoryFigures) {
    for (const StatutoryCase& c : kStatutory) {
        SCOPED_TRACE(std::string(c.item) + " " + c.month + " " + c.amount);
        Currency tax, rate, qd;
        ASSERT_EQ(dict_->GetSeSlSskcs(c.item, tax, C(c.amount), rate, qd, c.month, "1", ""), 0)
            << dict_->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(tax, C(c.tax));
        EXPECT_EQ(rate, C(c.rate));
        EXPECT_EQ(qd, C(c.qd));
    }
}

TEST_F(ShippedFormulas, EveryShippedItemIsAnIncomeItemWithStatutoryFigures) {
    std::set<std::string> tested;
    for (const StatutoryCase& c : kStatutory) tested.insert(c.item);
    IPtr<ISDXMCodeDict> items = service_->GetSDXMCodeDict();
    // The dictionary's own object, to list what it loaded.
    auto* formulas = static_cast<TJSGSCodeDict*>(Supports<IBusinessObject>(dict_)->GetObject());
    ASSERT_FALSE(formulas->TaxTypes().empty());
    for (const TTaxType& t : formulas->TaxTypes()) {
        EXPECT_TRUE(tested.count(t.sdxm_bm)) << t.sdxm_bm << " has no statutory figures here";
        EXPECT_EQ(items->GetNameByCode(t.sdxm_bm), TDictText(t.sdxm)) << t.sdxm_bm;
        EXPECT_LE(dict_->GetDefaultSl(t.sdxm_bm, "202306"), Currency(1)) << t.sdxm_bm;
    }
}

TEST_F(ShippedFormulas, TheBonusTableEndsWithItsTerm) {
    Currency tax, rate, qd;
    EXPECT_EQ(dict_->GetSeSlSskcs("0103", tax, Currency(36000), rate, qd, "201812", "1", ""), -1);
    EXPECT_EQ(dict_->GetErrorInfo()->GetErrorCode(), 2000015);
    EXPECT_EQ(dict_->GetSeSlSskcs("0103", tax, Currency(36000), rate, qd, "202712", "1", ""), 0);
    EXPECT_EQ(dict_->GetSeSlSskcs("0103", tax, Currency(36000), rate, qd, "202801", "1", ""), -1);
}

TEST_F(ShippedFormulas, RateListsOfTheLabourTable) {
    EXPECT_EQ(dict_->GetSlList("0401", "202306"), TDictText("00\r\n20\r\n30\r\n40\r\n"));
    EXPECT_EQ(dict_->GetSlList("0801", "202306"), TDictText("00\r\n10\r\n"));
}

}  // namespace
}  // namespace kv::test
