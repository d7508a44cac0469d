// The termination compensation: exempt up to three times the local annual
// average wage, the rest on the annual table; the default of the exempt
// part, typed or imported; the years of work kept with the row.
#include "FJMKindImport.h"
#include "FJMLabourKindsTestEnv.h"

namespace kv::test {
namespace {

class FJMCompensation : public FJMLabourKinds {
protected:
    void SetUp() override {
        FJMLabourKinds::SetUp();
        AnnualAverageWage("100000");
    }
    IPtr<IARU_FJM_TaxItemJCLDHTYCXBC> Compensation(const char* sre, const char* mssd, const char* nsrid = "P1") {
        auto c = Record<IARU_FJM_TaxItemJCLDHTYCXBC>(*compensation_, nsrid, sre);
        c->SetMSSD(Money(mssd));
        return c;
    }
};

struct TCompensationCase {
    const char *SDYF, *SRE, *MSSD;
    const char *WantYNSSDE, *WantSL, *WantSSKCS, *WantYNSE;
};

// Annual table: 3 % to 36000, 10 %/2520 to 144000, 20 %/16920 to 300000,
// 25 %/31920 to 420000, 30 %/52920 to 660000, upper bounds inclusive; none
// before 201710.
const TCompensationCase kCompensationCases[] = {
    {"202103", "450000", "300000", "150000", "20", "16920", "13080"},
    {"202103", "444000", "300000", "144000", "10", "2520", "11880"},
    {"202103", "444000.01", "300000", "144000.01", "20", "16920", "11880"},
    {"202103", "336000", "300000", "36000", "3", "0", "1080"},
    {"202103", "336000.01", "300000", "36000.01", "10", "2520", "1080"},
    {"202103", "300000", "240000", "60000", "10", "2520", "3480"},
    {"202103", "720000", "300000", "420000", "25", "31920", "73080"},
    {"202103", "200000", "200000", "0", "3", "0", "0"},
    {"201709", "450000", "300000", "150000", "0", "0", "0"},
    {"201710", "450000", "300000", "150000", "20", "16920", "13080"},
};

TEST_F(FJMCompensation, ThePartAboveTheExemptionIsTaxedOnTheAnnualTable) {
    for (const TCompensationCase& c : kCompensationCases) {
        auto r = Compensation(c.SRE, c.MSSD);
        r->SetSDYF(c.SDYF);
        const std::string at = std::string(c.SDYF) + " SRE " + c.SRE;
        ASSERT_EQ(r->CalcTax(""), 0) << at;
        EXPECT_EQ(r->GetSDXM(), "0108") << at;
        EXPECT_EQ(r->GetJCFY(), Currency()) << at;
        EXPECT_EQ(r->GetYNSSDE(), Money(c.WantYNSSDE)) << at;
        EXPECT_EQ(r->GetSL(), Money(c.WantSL)) << at;
        EXPECT_EQ(r->GetSSKCS(), Money(c.WantSSKCS)) << at;
        EXPECT_EQ(r->GetYNSE(), Money(c.WantYNSE)) << at;
        EXPECT_EQ(r->GetYBTSE(), Money(c.WantYNSE)) << at;
    }
}

TEST_F(FJMCompensation, OtherDonationReliefAndPaidTaxFollowTheRule) {
    auto r = Compensation("450000", "300000");
    r->SetQT(Money("1000"));
    r->SetZYKCDJZE(Money("9000"));
    r->SetJMSE(Money("80"));
    r->SetYKJSE(Money("5000"));
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->GetSQKCXMHJ(), Money("1000"));
    EXPECT_EQ(r->GetMSXMHJ(), Money("310000"));
    EXPECT_EQ(r->GetKCJJCXMHJ(), Money("10000"));
    EXPECT_EQ(r->GetYNSSDE(), Money("140000"));
    EXPECT_EQ(r->GetYNSE(), Money("11480"));
    EXPECT_EQ(r->GetYINGKJSE(), Money("11400"));
    EXPECT_EQ(r->GetYBTSE(), Money("6400"));
    r->SetYKJSE(Money("20000"));
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->GetYBTSE(), Currency());
}

TEST_F(FJMCompensation, ARecordWithoutItsPersonIsNotCalculated) {
    IPtr<IARU_FJM_TaxItem> item;
    ASSERT_EQ(compensation_->NewTaxItem(item, ""), 0);
    item->SetNSRID("NOBODY");
    item->SetSRE(Money("450000"));
    item->SetYNSE(Money("12.34"));
    EXPECT_EQ(item->CalcTax(""), -1);
    EXPECT_EQ(item->GetYNSE(), Money("12.34"));
    EXPECT_EQ(item->GetSREHS(), Currency());
}

TEST_F(FJMCompensation, TheExemptPartIsCappedAtThreeAverageWages) {
    for (const auto& [mssd, refused] : {std::pair<const char*, bool>{"300000.01", true}, {"300000", false}}) {
        auto r = Compensation("450000", mssd);
        ASSERT_EQ(r->CalcTax(""), 0);
        EXPECT_EQ(r->Verify(""), refused ? -1 : 0) << mssd << " " << r->GetErrorMsg();
        EXPECT_EQ(HasFinding(*r, "MSSD", "超出免税收入上限！"), refused) << mssd;
    }
}

TEST_F(FJMCompensation, ABlankOrZeroExemptPartTakesTheDefault) {
    struct TCase {
        const char *SRE, *Text, *WantMSSD, *WantYNSE;
    };
    const TCase cases[] = {
        {"200000", "", "200000", "0"},      {"500000", "", "300000", "23080"},   {"500000", "0", "300000", "23080"},
        {"500000", "abc", "300000", "23080"}, {"500000", "1000", "1000", "96780"},
    };
    for (const TCase& c : cases) {
        auto r = Compensation(c.SRE, "0");
        std::string failure;
        ASSERT_TRUE(compensation_->TrySetTextByPropName(r.get(), "MSSD", c.Text, failure)) << c.Text << failure;
        const std::string at = std::string("SRE ") + c.SRE + " '" + c.Text + "'";
        EXPECT_EQ(r->GetMSSD(), Money(c.WantMSSD)) << at;
        ASSERT_EQ(r->CalcTax(""), 0) << at;
        EXPECT_EQ(r->GetYNSE(), Money(c.WantYNSE)) << at;
    }
}

TEST_F(FJMCompensation, AnImportedRowWithoutExemptPartTakesTheDefault) {
    TFJMKindImport workbook;
    const std::vector<std::string> heads{"*姓名", "*证件类型", "*证件号码", "实际工作年限数", "*一次性补偿收入", "免税收入"};
    IPtr<IARU_FJM_TaxItems> errors;
    IPtr<IARU_FJM_TaxItems> items = workbook.Import(
        *compensation_, heads,
        nlohmann::json::array({nlohmann::json::array({"John Smith", "外国护照", "E12345678", 2.5, 500000, ""}),
                               nlohmann::json::array({"Anna Berg", "外国护照", "E87654321", 1, 200000, 0}),
                               nlohmann::json::array({"Carl Holm", "外国护照", "E33330000", 1, 400000, 100000})}),
        errors);
    ASSERT_EQ(items->GetCount(), 3) << (errors->GetCount() ? errors->GetTaxItem(0)->GetErrorMsg() : "");
    EXPECT_EQ(items->GetTaxItem(0)->GetMSSD(), Money("300000"));
    EXPECT_EQ(items->GetTaxItem(0)->GetYNSE(), Money("23080"));
    EXPECT_EQ(items->GetTaxItem(1)->GetMSSD(), Money("200000"));
    EXPECT_EQ(items->GetTaxItem(1)->GetYNSE(), Currency());
    EXPECT_EQ(items->GetTaxItem(2)->GetMSSD(), Money("100000"));
}

TEST_F(FJMCompensation, TheYearsOfWorkAreStoredInGZNXAndOfferedInHalfYears) {
    auto r = Compensation("450000", "300000");
    r->SetSJGZNXS(Money("2.5"));
    ASSERT_EQ(Save(*compensation_, {r}), 0) << compensation_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Stored("SDXM || ',' || GZNX || ',' || MSSD || ',' || YNSE", "NSRID = 'P1'"), "0108,2.5,300000,13080");
    IPtr<IARU_FJM_TaxItems> rows = Loaded(*compensation_);
    ASSERT_EQ(rows->GetCount(), 1);
    IPtr<IARU_FJM_TaxItemJCLDHTYCXBC> back = Supports<IARU_FJM_TaxItemJCLDHTYCXBC>(rows->GetTaxItem(0).get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetSJGZNXS(), Money("2.5"));
    std::string list;
    int index = -1;
    ASSERT_EQ(back->GetSJGZNXSList(list, index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(list.rfind("－请选择－,0.50,1.00,1.50,", 0), 0u);
    EXPECT_EQ(list.substr(list.size() - 11), "11.50,12.00");
}

}  // namespace
}  // namespace kv::test
