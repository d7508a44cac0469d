// The XSGZR row: its tax, its checks in order, the person, the price's
// text, and the lists and condition around it.
#include "XSGZRTestEnv.h"

#include "f_ARU_FLSD_XSGItems.h"

namespace kv::test {
namespace {

struct TTaxCase {
    int ZRGS;
    const char *MGJSJG, *XSGYZ, *HLSF, *MSSD, *SRE, *YZSFHJ, *YNSSDE, *YNSE;
    const char* Hint;
};

// An original value entered: it and the fees are deducted; without one 15 %
// of the income stands for both, fees entered kept but not deducted again,
// and the row's hint says so.
TEST_F(XSGZRTest, TaxOfARow) {
    const TTaxCase cases[] = {
        {2000, "12.345678", "5000", "30.50", "0", "24691.36", "5030.50", "19660.86", "3932.17", ""},
        {2000, "12.345678", "0.01", "30.50", "0", "24691.36", "30.51", "24660.85", "4932.17", ""},
        {100, "12.343", "0", "0", "0", "1234.30", "185.15", "1049.15", "209.83",
         "限售股原值为0，已按转让收入额的15%核定限售股原值及合理税费。"},
        {1000, "10.5", "0", "500", "0", "10500.00", "1575.00", "8925.00", "1785.00",
         "限售股原值为0，已按转让收入额的15%核定限售股原值及合理税费，填写的合理税费不再扣除。"},
        {10, "3", "0", "0.01", "40", "30.00", "4.50", "0.00", "0.00",
         "限售股原值为0，已按转让收入额的15%核定限售股原值及合理税费，填写的合理税费不再扣除。"},
    };
    for (const TTaxCase& c : cases) {
        IPtr<IARU_FLSD_XSGItem> item = Row("P1");
        item->SetZRGS(c.ZRGS);
        item->SetPropAsTextByName("MGJSJG", c.MGJSJG);
        item->SetXSGYZ(Money(c.XSGYZ));
        item->SetHLSF(Money(c.HLSF));
        item->SetMSSD(Money(c.MSSD));
        item->SetSL(Money("3"));
        ASSERT_EQ(item->CalcTax_HS(), 0);
        EXPECT_EQ(item->GetSRE(), Money(c.SRE)) << c.ZRGS;
        EXPECT_EQ(item->GetYZSFHJ(), Money(c.YZSFHJ)) << c.ZRGS;
        EXPECT_EQ(item->GetYNSSDE(), Money(c.YNSSDE)) << c.ZRGS;
        EXPECT_EQ(item->GetYNSE(), Money(c.YNSE)) << c.ZRGS;
        EXPECT_EQ(item->GetSL(), Money("20")) << c.ZRGS;
        EXPECT_EQ(item->GetHLSF(), Money(c.HLSF)) << "the fees stay in the row";
        EXPECT_EQ(item->GetTagValue("HINT"), c.Hint) << c.ZRGS;
    }
}

TEST_F(XSGZRTest, AValidRowPasses) {
    IPtr<IARU_FLSD_XSGItem> item = Row("P1");
    std::string prop;
    EXPECT_EQ(item->Verify(prop), 0) << item->GetLastError()->GetErrorMsg();
    EXPECT_TRUE(prop.empty());
}

// The first failing check of a valid row changed by one value.
std::string FirstFailure(IARU_FLSD_XSGItem& item, std::string* prop = nullptr, int* code = nullptr) {
    std::string p;
    if (item.Verify(p) == 0) return {};
    if (prop) *prop = p;
    if (code) *code = item.GetLastError()->GetErrorCode();
    return item.GetLastError()->GetErrorMsg();
}

TEST_F(XSGZRTest, StockCodeAndAccountChecks) {
    const std::string letters = "股票代码不能含有除英文字母和数字外的字符！";
    IPtr<IARU_FLSD_XSGItem> item = Row("P1");
    item->SetGPDM("60000 ");
    std::string prop;
    EXPECT_EQ(FirstFailure(*item, &prop), letters);
    EXPECT_EQ(prop, "GPDM");
    item->SetGPDM("600000 ");
    EXPECT_EQ(FirstFailure(*item), "股票代码长度必须为6位！");
    item->SetGPDM("60000０");  // a full-width digit
    EXPECT_EQ(FirstFailure(*item), letters);
    item->SetGPDM("60000A");
    EXPECT_EQ(FirstFailure(*item), "");

    item->SetZQZH(std::string(20, '9'));
    EXPECT_EQ(FirstFailure(*item), "");
    item->SetZQZH(std::string(21, '9'));
    EXPECT_EQ(FirstFailure(*item, &prop), "证券账户号长度不能超过20位！");
    EXPECT_EQ(prop, "ZQZH");
    item->SetZQZH("A-1");
    EXPECT_EQ(FirstFailure(*item), "证券账户号不能含有除英文字母和数字外的字符！");
}

TEST_F(XSGZRTest, IncomeMustBePositive) {
    const std::string message = "项目[转让收入额]不能小于等于0！";
    IPtr<IARU_FLSD_XSGItem> item = Row("P1");
    int code = 0;
    item->SetSRE(Money("0.0005"));
    EXPECT_EQ(FirstFailure(*item, nullptr, &code), message);
    EXPECT_EQ(code, 2002052);
    item->SetSRE(Money("-1"));
    EXPECT_EQ(FirstFailure(*item, nullptr, &code), message);
    EXPECT_EQ(code, 2002048);
}

TEST_F(XSGZRTest, PersonMustMatchTheStaffRecord) {
    IPtr<IARU_FLSD_XSGItem> item = Row("P1");
    item->SetGH("G99");
    std::string prop;
    EXPECT_EQ(FirstFailure(*item, &prop), "您输入的工号[G99]与系统中信息[G01]不一致，请检查！");
    EXPECT_EQ(prop, "GH");
}

TEST_F(XSGZRTest, PeriodMayBeOneDay) {
    IPtr<IARU_FLSD_XSGItem> item = Row("P1");
    item->SetZZRQ(item->GetQSRQ());
    EXPECT_EQ(FirstFailure(*item), "");
    item->SetZZRQ(TDate(item->GetQSRQ().Value - 1));
    EXPECT_EQ(FirstFailure(*item), "所得起始日期不能大于所得终止日期。");
}

TEST_F(XSGZRTest, PriceTextKeepsSixDecimals) {
    IPtr<IARU_FLSD_XSGItem> item = Row("P1");
    item->SetPropAsTextByName("MGJSJG", "1.23456789");
    EXPECT_EQ(item->GetPropAsTextByName("MGJSJG"), "1.234568");
    EXPECT_DOUBLE_EQ(item->GetMGJSJG(), 1.234568);
}

TEST_F(XSGZRTest, SetNsrCopiesThePerson) {
    IPtr<IARU_FLSD_XSGItem> item;
    ASSERT_EQ(Manager()->NewTaxItem(item), 0);
    item->SetNsr(Person("P2").get());
    EXPECT_EQ(item->GetNSRID(), "P2");
    EXPECT_EQ(item->GetXM(), "李四");
    EXPECT_EQ(item->GetGH(), "G02");
    EXPECT_EQ(item->GetZZHM(), "110101199202022345");
    EXPECT_EQ(item->GetZZLX(), "201");
}

TEST_F(XSGZRTest, ListedShareholdersOnlyForAListedAgent) {
    const std::string listed = ZZLX()->GetSSGSGDZKey();
    install_->Hub()->GetKjywrInfo()->SetSFSS(false);
    EXPECT_FALSE(Person(listed));
    EXPECT_TRUE(Person(ZZLX()->GetNCXYSKey()));
    install_->Hub()->GetKjywrInfo()->SetSFSS(true);
    IPtr<INsrItem> group = Person(listed);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetZZLX(), ZZLX()->GetDM50());
    EXPECT_EQ(group->GetXM(), ZZLX()->GetSSGSGDZMC());
}

TEST_F(XSGZRTest, ListFindsTheFirstRowOfAWYID) {
    IPtr<IARU_FLSD_XSGItems> list = Manager()->NewTaxItems();
    IPtr<IARU_FLSD_XSGItem> a = Row("P1"), b = Row("P2");
    list->AddTaxItem(a.get());
    list->AddTaxItem(b.get());
    EXPECT_EQ(list->IndexOf(b->GetWYID()), 1);
    EXPECT_EQ(list->IndexOf("none"), -1);
    EXPECT_FALSE(list->GetTaxItem(2));
}

TEST_F(XSGZRTest, NewConditionIsTheMonthsAndNotPrecise) {
    IPtr<IARU_FLSD_XSGZRQueryCondition> c = Manager()->NewQueryCondition();
    EXPECT_EQ(c->GetSDYF(), "202103");
    EXPECT_FALSE(c->GetPreciseQuery());
    EXPECT_EQ(Manager()->NewErrorList()->GetCount(), 0);
}

}  // namespace
}  // namespace kv::test
