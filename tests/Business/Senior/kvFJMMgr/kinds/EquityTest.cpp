// Equity-incentive income of a non-resident: the year so far taxed as six
// months' tax of its sixth less the tax paid before in the year, the year's
// earlier income and tax taken from the latest earlier row, the months
// list, and the row kept with its days and pay.
#include "FJMKindImport.h"
#include "FJMLabourKindsTestEnv.h"

namespace kv::test {
namespace {

class FJMEquity : public FJMLabourKinds {
protected:
    void SetUp() override {
        FJMLabourKinds::SetUp();
        equity_ = ARU_FJM_TaxItemManagerGPQQXQSR();
        ASSERT_TRUE(equity_);
        ASSERT_EQ(equity_->Init(), 0) << equity_->GetLastError()->GetErrorMsg();
    }
    void TearDown() override {
        equity_ = nullptr;
        FJMLabourKinds::TearDown();
    }
    IPtr<IARU_FJM_TaxItemGPQQXQSR> Equity(const char* sre, const char* nsrid = "P1") {
        return Record<IARU_FJM_TaxItemGPQQXQSR>(*equity_, nsrid, sre);
    }
    // Rows of January and February of the fixture's year, and one of the
    // year before.
    void StoreEarlierRows() {
        install_->Exec(
            "INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, SRE, LJXQSR, YBTSE, YKJSE, WYID) "
            "VALUES (7, 'P1', '2021-01-01', '2021-01-31', '202101', '0109', 100000, 0, 10000, 0, 'W1'),"
            "(7, 'P1', '2021-02-01', '2021-02-28', '202102', '0109', 50000, 100000, 5000, 10000, 'W2'),"
            "(7, 'P2', '2020-12-01', '2020-12-31', '202012', '0109', 70000, 0, 7000, 0, 'W3'),"
            "(7, 'P2', '2021-02-01', '2021-02-28', '202102', '0102', 70000, 0, 7000, 0, 'W4')");
    }

    IPtr<IARU_FJM_TaxItemManagerGPQQXQSR> equity_;
};

struct TEquityCase {
    const char *LJXQSR, *SRE, *MSSD, *QT, *YKJSE;
    const char *WantYNSSDE, *WantSL, *WantSSKCS, *WantYNSE, *WantYBTSE;
};

// A sixth of 180000 is 30000: 25 % less 2660, six times 4840; of 300000,
// 50000: 30 % less 4410; of 120000, 20000: 20 % less 1410.
const TEquityCase kEquityCases[] = {
    {"0", "180000", "0", "0", "0", "180000", "25", "2660", "29040", "29040"},
    {"180000", "120000", "0", "0", "29040", "300000", "30", "4410", "63540", "34500"},
    {"30000", "90000", "0", "0", "0", "120000", "20", "1410", "15540", "15540"},
    {"30000", "90000", "1000", "500", "0", "118500", "20", "1410", "15240", "15240"},
    {"0", "18000", "0", "0", "0", "18000", "3", "0", "540", "540"},
    {"0", "1000", "800", "300", "0", "0", "3", "0", "0", "0"},
    {"180000", "120000", "0", "0", "70000", "300000", "30", "4410", "63540", "0"},
};

TEST_F(FJMEquity, TheYearSoFarIsTaxedAsSixMonthsOfItsSixth) {
    for (const TEquityCase& c : kEquityCases) {
        auto e = Equity(c.SRE);
        e->SetLJXQSR(Money(c.LJXQSR));
        e->SetMSSD(Money(c.MSSD));
        e->SetQT(Money(c.QT));
        e->SetYKJSE(Money(c.YKJSE));
        const std::string at = std::string("LJXQSR ") + c.LJXQSR + " SRE " + c.SRE;
        ASSERT_EQ(e->CalcTax(""), 0) << at;
        EXPECT_EQ(e->GetSDXM(), "0109") << at;
        EXPECT_EQ(e->GetBCYNSSDE(), Money(c.SRE)) << at;
        EXPECT_EQ(e->GetYNSSDE(), Money(c.WantYNSSDE)) << at;
        EXPECT_EQ(e->GetSL(), Money(c.WantSL)) << at;
        EXPECT_EQ(e->GetSSKCS(), Money(c.WantSSKCS)) << at;
        EXPECT_EQ(e->GetYNSE(), Money(c.WantYNSE)) << at;
        EXPECT_EQ(e->GetYBTSE(), Money(c.WantYBTSE)) << at;
        EXPECT_EQ(e->GetZYKCJZE_SX(), Max(Currency(), Money(c.LJXQSR) + Money(c.SRE) - Money(c.MSSD) - Money(c.QT)))
            << at;
    }
}

TEST_F(FJMEquity, TheIncomeIsApportionedByDaysAndPay) {
    auto e = Equity("1");
    e->SetSYGS("0");
    e->SetJNTS(Money("15"));
    e->SetJWTS(Money("15"));
    e->SetJNZF(Money("60000"));
    ASSERT_EQ(e->CalcTax(""), 0);
    EXPECT_EQ(e->GetGZTS(), Money("30"));
    EXPECT_EQ(e->GetSRE(), Money("30000"));
    e->SetJNTS(Currency());
    e->SetJWTS(Currency());
    ASSERT_EQ(e->CalcTax(""), 0);
    EXPECT_EQ(e->GetSRE(), Currency());
    EXPECT_EQ(e->Verify(""), -1);
    EXPECT_TRUE(HasFinding(*e, "JNTS", "项目[收入所属工作期间公历天数]必须大于0")) << e->GetErrorMsg();
}

TEST_F(FJMEquity, TheChecksNameTheYearsAmounts) {
    auto e = Equity("1000");
    e->SetLJXQSR(Money("-1"));
    e->SetMSSD(Money("1000"));
    ASSERT_EQ(e->CalcTax(""), 0);
    EXPECT_EQ(e->Verify(""), -1);
    EXPECT_TRUE(HasFinding(*e, "LJXQSR", "项目[本年度累计行权收入]不能小于零！")) << e->GetErrorMsg();
    EXPECT_TRUE(HasFinding(*e, "MSSD",
                           "本年累计免税收入不能大于本月股权激励收入 + 本年累计股权激励收入（不含本月），请检查。"))
        << e->GetErrorMsg();
    auto paid = Equity("180000");
    paid->SetYKJSE(Money("29040.01"));
    ASSERT_EQ(paid->CalcTax(""), 0);
    EXPECT_EQ(paid->Verify(""), -1);
    EXPECT_TRUE(HasFinding(*paid, "YKJSE", "本年累计已缴税额不能大于应扣缴税额")) << paid->GetErrorMsg();
}

TEST_F(FJMEquity, ANewRowTakesTheYearsEarlierIncomeAndTaxFromTheLatestRow) {
    StoreEarlierRows();
    IPtr<IARU_FJM_TaxItems> rows = equity_->NewTaxItems();
    auto fresh = Equity("120000");
    auto typed = Equity("120000");
    typed->SetLJXQSR(Money("1234"));
    auto other = Equity("120000", "P2");
    for (auto& r : {fresh, typed, other}) rows->AddTaxItem(r.get());
    ASSERT_EQ(equity_->UpdateTaxItemBasicData(rows.get(), "", false), 0) << equity_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(fresh->GetLJXQSR(), Money("150000"));
    EXPECT_EQ(fresh->GetYKJSE(), Money("15000"));
    EXPECT_EQ(typed->GetLJXQSR(), Money("1234"));
    EXPECT_EQ(typed->GetYKJSE(), Currency());
    EXPECT_EQ(other->GetLJXQSR(), Currency()) << "last year's row and another item's do not count";
    EXPECT_EQ(other->GetYKJSE(), Currency());
}

TEST_F(FJMEquity, AnImportedRowWithoutTheYearsAmountsTakesThem) {
    StoreEarlierRows();
    TFJMKindImport workbook;
    const std::vector<std::string> heads{"*姓名", "*证件类型", "*证件号码", "*本月股权激励收入", "本年度累计行权收入",
                                         "已扣缴税额"};
    IPtr<IARU_FJM_TaxItems> errors;
    IPtr<IARU_FJM_TaxItems> items = workbook.Import(
        *equity_, heads,
        nlohmann::json::array({nlohmann::json::array({"John Smith", "外国护照", "E12345678", 150000, "", ""}),
                               nlohmann::json::array({"Anna Berg", "外国护照", "E87654321", 180000, 0, ""})}),
        errors);
    ASSERT_EQ(items->GetCount(), 2) << (errors->GetCount() ? errors->GetTaxItem(0)->GetErrorMsg() : "");
    IPtr<IARU_FJM_TaxItemGPQQXQSR> p1 = Supports<IARU_FJM_TaxItemGPQQXQSR>(items->GetTaxItem(0).get());
    ASSERT_TRUE(p1);
    EXPECT_EQ(p1->GetLJXQSR(), Money("150000"));
    EXPECT_EQ(p1->GetYNSE(), Money("63540"));
    EXPECT_EQ(p1->GetYBTSE(), Money("48540"));
    EXPECT_EQ(items->GetTaxItem(1)->GetYNSE(), Money("29040"));
}

TEST_F(FJMEquity, AColumnChangeOfTheIncomeClearsTheFormula) {
    auto e = Equity("1");
    e->SetSYGS("0");
    e->SetJNTS(Money("15"));
    e->SetJWTS(Money("15"));
    e->SetJNZF(Money("60000"));
    IPtr<IARU_FJM_TaxItems> rows = equity_->NewTaxItems();
    rows->AddTaxItem(e.get());
    ASSERT_EQ(Save(*equity_, {e}), 0) << equity_->GetLastError()->GetErrorMsg();
    ASSERT_EQ(equity_->ModifyEntireColumn(rows.get(), "=", nullptr, "180000", "本月股权激励收入"), 0)
        << equity_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Stored("SRE || '/' || SYGS || '/' || YNSE", "NSRID = 'P1'"), "180000//29040");
}

TEST_F(FJMEquity, TheRowIsStoredWithItsDaysPayAndMonths) {
    auto e = Equity("1");
    e->SetSYGS("2");
    e->SetJNTS(Money("20"));
    e->SetJWTS(Money("10"));
    e->SetJNZF(Money("30000"));
    e->SetJWZF(Money("15000"));
    e->SetLJXQSR(Money("1000"));
    e->SetGDYFS(13);
    ASSERT_EQ(Save(*equity_, {e}), 0) << equity_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Stored("SDXM || ',' || SYGS || ',' || SRE || ',' || LJXQSR || ',' || GDYFS || ',' || BCYNSSDE",
                     "NSRID = 'P1'"),
              "0109,2,30000,1000,13,30000");
    IPtr<IARU_FJM_TaxItems> rows = Loaded(*equity_);
    ASSERT_EQ(rows->GetCount(), 1);
    IPtr<IARU_FJM_TaxItemGPQQXQSR> back = Supports<IARU_FJM_TaxItemGPQQXQSR>(rows->GetTaxItem(0).get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetSYGS(), "2");
    EXPECT_EQ(back->GetJWZF(), Money("15000"));
    EXPECT_EQ(back->GetLJXQSR(), Money("1000"));
    EXPECT_EQ(back->GetGDYFS(), 13);
    EXPECT_EQ(equity_->GetTextByPropName(back.get(), "GDYFS"), "12个月以上");
}

TEST_F(FJMEquity, TheMonthsAreOfferedAndReadAsText) {
    auto e = Equity("1");
    std::string list;
    int index = -1;
    ASSERT_EQ(e->GetGDYFSList(list, index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(list.rfind("－请选择－\r\n1个月\r\n2个月\r\n", 0), 0u) << list;
    EXPECT_EQ(list.substr(list.size() - 24), "12个月\r\n12个月以上") << list;
    EXPECT_EQ(e->StrToGDYFS("3个月"), 3);
    EXPECT_EQ(e->StrToGDYFS("12个月以上"), 13);
    EXPECT_EQ(e->StrToGDYFS("abc"), 0);
    std::string text = "x";
    e->GDYFSToStr(14, text);
    EXPECT_EQ(text, "12个月以上");
    e->GDYFSToStr(0, text);
    EXPECT_EQ(text, "");
}

TEST_F(FJMEquity, OnlyEmployeesAndInternsHaveIt) {
    for (const auto& [person, code] : {std::pair<const char*, int>{"P1", 0}, {"I1", 0}, {"O1", 2002027}}) {
        IPtr<IARU_FJM_TaxItem> item;
        ASSERT_EQ(equity_->NewTaxItem(item, ""), 0);
        EXPECT_EQ(equity_->UpdateNsrInfo(person, item.get(), 1, 0, 1), code ? -1 : 0) << person;
        if (code) {
            EXPECT_EQ(equity_->GetLastError()->GetErrorMsg(), "纳税人需为[雇员]。");
        }
    }
}

}  // namespace
}  // namespace kv::test
