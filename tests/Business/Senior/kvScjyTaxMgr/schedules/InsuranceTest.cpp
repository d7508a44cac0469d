// The two insurance deductions of business-operation investors: rows
// stored per investor, period and kind (all or none), the row checks of
// health insurance policies and pension accounts, and the month's cap of
// the pension deduction.
#include <gtest/gtest.h>

#include "ScjyTestEnv.h"
#include "f_ARU_SCJY_NDSBMgrIntf.h"
#include "f_ARU_SCJY_SYJKBXImpl.h"
#include "f_ARU_SCJY_SYYLBXImpl.h"
#include "f_ARU_SCJY_YJSBMgrIntf.h"
#include "f_InsuranceCode.h"

namespace kv::test {
namespace {

Currency Money(const char* text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

constexpr const char* kCode = "201512345678901231";

TEST(InsuranceCode, EighteenBytesEndingInOneAfter2014) {
    struct TCase {
        const char* code;
        bool valid;
    };
    for (const TCase& c : {TCase{kCode, true}, TCase{"201412345678901231", false}, TCase{"20151234567890123", false},
                           TCase{"201512345678901232", false}, TCase{"2015123456789012311", false},
                           TCase{"abcd12345678901231", false}, TCase{"2015一二三四五六11", true}, TCase{"2015一二三四五六七八1", false},
                           TCase{"", false}}) {
        EXPECT_EQ(IsInsuranceCode(c.code), c.valid) << c.code;
    }
}

struct THealth {
    const char* nsrid;
    const char* code;
    const char* ndbf;
    const char* ydbf;
    const char* jzbqkcje;
    const char* bdsxrq = "2021-01-01";
};

class HealthInsurance : public ScjyTest {
protected:
    void SetUp() override {
        ScjyTest::SetUp();
        manager_ = SYJKBXManager();
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_ = nullptr;
        ScjyTest::TearDown();
    }
    IPtr<ISYJKBXItems> Rows(std::initializer_list<THealth> rows, int bblb = 1) {
        IPtr<ISYJKBXItems> items = manager_->NewSYJKBXItems();
        for (const THealth& r : rows) {
            IPtr<ISYJKBXItem> item = manager_->NewSYJKBXItem();
            item->SetNSRID(r.nsrid);
            item->SetBBLB(bblb);
            item->SetSKSSQQ("2021-01-01");
            item->SetSKSSQZ("2021-03-31");
            item->SetSYSBM(r.code);
            item->SetBDSXRQ(r.bdsxrq);
            item->SetNDBF(Money(r.ndbf));
            item->SetYDBF(Money(r.ydbf));
            item->SetJZBQKCJE(Money(r.jzbqkcje));
            items->Add(item.get());
        }
        return items;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    IPtr<ISYJKBXManager> manager_;
};

TEST_F(HealthInsurance, RowsAreStoredAndLoadedPerInvestorPeriodAndKind) {
    ASSERT_EQ(manager_->SaveSYJKBX(Rows({{"T1", kCode, "2400", "200", "600.5"}, {"T2", "201612345678901231", "1200", "100", "300"}}).get()), 0);
    ASSERT_EQ(manager_->SaveSYJKBX(Rows({{"T1", kCode, "2400", "200", "600"}}, 2).get()), 0);
    IPtr<ISYJKBXItems> items;
    ASSERT_EQ(manager_->LoadSYJKBXItems("2021-01-01", "2021-03-31", 1, items), 0);
    ASSERT_EQ(items->GetCount(), 2);
    EXPECT_EQ(items->GetTotalJZBQKCJE(), Money("900.50"));
    ASSERT_EQ(manager_->DeleteSYJKBX("2021-01-01", "2021-03-31", 1, "T1"), 0);
    ASSERT_EQ(manager_->LoadSYJKBXItems("2021-01-01", "2021-03-31", 1, items), 0);
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetSYJKBXItem(0)->GetNSRID(), "T2");
    EXPECT_EQ(install_->Count("ARU_SCJY_SYJKBXMXB", "BBLB=2"), 1);
}

TEST_F(HealthInsurance, ASaveWhoseThirdInsertFailsStoresNone) {
    install_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON ARU_SCJY_SYJKBXMXB WHEN NEW.NSRID = 'T3' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(manager_->SaveSYJKBX(Rows({{"T1", kCode, "1", "1", "1"}, {"T2", kCode, "1", "1", "1"}, {"T3", kCode, "1", "1", "1"}}).get()),
              -1);
    EXPECT_EQ(Error(), "保存商业健康保险失败。");
    EXPECT_EQ(install_->Count("ARU_SCJY_SYJKBXMXB"), 0);
}

TEST_F(HealthInsurance, RowChecksGiveTheFirstFindingWithTheRowNumber) {
    struct TCase {
        const char* name;
        std::vector<THealth> rows;
        const char* text;  // empty: the rows pass
    };
    const TCase cases[] = {
        {"valid, equal premiums, deducted equals annual", {{"T1", kCode, "200", "200", "200"}}, ""},
        {"empty code", {{"T1", "", "2400", "200", "200"}}, "【行1】税优识别码不能为空！"},
        {"code from 2014", {{"T1", "201412345678901231", "2400", "200", "200"}},
         "【行1】税优识别码:201412345678901231，不符合税优识别码规则，请重新填写！"},
        {"no start date", {{"T1", kCode, "2400", "200", "200", ""}}, "【行1】保单生效日期不能为空！"},
        {"no annual premium", {{"T1", kCode, "0", "200", "200"}}, "【行1】年度保费不能小于等于0！"},
        {"annual premium too large", {{"T1", kCode, "10000000000000", "200", "200"}}, "【行1】年度保费超过最大范围！"},
        {"no monthly premium", {{"T1", kCode, "2400", "-1", "200"}}, "【行1】月度保费不能小于等于0！"},
        {"monthly above annual", {{"T1", kCode, "100", "200", "50"}}, "【行1】月度保费不能大于年度保费，请修改。"},
        {"nothing deducted", {{"T1", kCode, "2400", "200", "0"}}, "【行1】截止本期扣除金额不能小于等于0！"},
        {"deducted above annual", {{"T1", kCode, "300", "200", "300.01"}}, "【行1】截止本期扣除金额超过年度保费, 无法保存。"},
        {"deducted at the cap", {{"T1", kCode, "3000", "250", "2400.00"}}, ""},
        {"deducted above the cap", {{"T1", kCode, "3000", "250", "2400.01"}},
         "【行1】累计截止本期扣除金额上限为2400.00，您填写的值已超上限，请注意。"},
        {"code twice", {{"T1", kCode, "2400", "200", "200"}, {"T1", "201512345678901231", "2400", "200", "100"}},
         "【行2】税优识别码[201512345678901231]已存在，不允许重复添加。"},
    };
    for (const TCase& c : cases) {
        manager_->GetLastError()->Clear();
        IPtr<ISYJKBXItems> items = manager_->NewSYJKBXItems();
        for (const THealth& r : c.rows) items->Add(Rows({r})->GetItem(0).get());
        EXPECT_EQ(manager_->CheckSYJKBX(items.get()), *c.text ? -1 : 0) << c.name;
        if (*c.text) {
            EXPECT_EQ(Error(), c.text) << c.name;
        }
    }
}

TEST_F(HealthInsurance, ACodeStoredForAnotherPersonOfTheAgentIsRefused) {
    ASSERT_EQ(manager_->SaveSYJKBX(Rows({{"T2", kCode, "2400", "200", "200"}}, 2).get()), 0);
    EXPECT_EQ(manager_->CheckSYJKBX(Rows({{"T1", kCode, "2400", "200", "200"}}).get()), -1);
    EXPECT_EQ(Error(), "【行1】税优识别码[201512345678901231]已经被 [投资者2] 使用，请检查。");
    // The person's own rows of other periods do not count.
    EXPECT_EQ(manager_->CheckSYJKBX(Rows({{"T2", kCode, "2400", "200", "200"}}).get()), 0);
    // Nor does a person the staff register does not know.
    install_->Exec("UPDATE ARU_SCJY_SYJKBXMXB SET NSRID='GONE'");
    EXPECT_EQ(manager_->CheckSYJKBX(Rows({{"T1", kCode, "2400", "200", "200"}}).get()), 0);
}

// An investor of an open return holding a health row of the code, named
// by its assessment record (not by the staff register).
template <typename Item>
void HoldCode(IPtr<Item> investor, const char* nsrid, const char* name, IPtr<ISYJKBXItems> rows) {
    investor->SetNSRID(nsrid);
    investor->GetHDXXTZZItem()->SetXM(name);
    IPtr<ISYJKBXItems> held = investor->GetSYJKBXItems();
    for (int i = 0; i < rows->GetCount(); ++i) held->Add(rows->GetSYJKBXItem(i).get());
}

TEST_F(HealthInsurance, ACodeHeldByAnotherInvestorOfTheOpenReturnIsRefused) {
    IPtr<IYJSBManager> prepayment = YJSBManager();
    IPtr<INDSBManager> annual = NDSBManager();
    ASSERT_TRUE(prepayment && annual);
    IPtr<IYJSBTZZItem> quarterly = prepayment->NewYJSBTZZItem();
    HoldCode(quarterly, "T2", "预缴投资者", Rows({{"T2", kCode, "2400", "200", "200"}}));
    prepayment->GetYJSBTZZItems()->Add(quarterly.get());
    IPtr<INDSBTZZItem> yearly = annual->NewNDSBTZZItem();
    HoldCode(yearly, "T3", "年度投资者", Rows({{"T3", "201612345678901231", "2400", "200", "200"}}, 2));
    annual->GetNDSBTZZItems()->Add(yearly.get());

    // A prepayment row is compared with the prepayment return's investors,
    // an annual row with the annual return's.
    EXPECT_EQ(manager_->CheckSYJKBX(Rows({{"T1", kCode, "2400", "200", "200"}}).get()), -1);
    EXPECT_EQ(Error(), "【行1】税优识别码[201512345678901231]已经被 [预缴投资者] 使用，请检查。");
    EXPECT_EQ(manager_->CheckSYJKBX(Rows({{"T1", kCode, "2400", "200", "200"}}, 2).get()), 0);
    EXPECT_EQ(manager_->CheckSYJKBX(Rows({{"T1", "201612345678901231", "2400", "200", "200"}}, 2).get()), -1);
    EXPECT_EQ(Error(), "【行1】税优识别码[201612345678901231]已经被 [年度投资者] 使用，请检查。");
    EXPECT_EQ(manager_->CheckSYJKBX(Rows({{"T1", "201612345678901231", "2400", "200", "200"}}).get()), 0);
    // The investor's own rows in the return do not count; the code is
    // compared exactly.
    EXPECT_EQ(manager_->CheckSYJKBX(Rows({{"T2", kCode, "2400", "200", "200"}}).get()), 0);
    quarterly->GetSYJKBXItems()->GetSYJKBXItem(0)->SetSYSBM("201512345678901231 ");
    EXPECT_EQ(manager_->CheckSYJKBX(Rows({{"T1", kCode, "2400", "200", "200"}}).get()), 0);
    // The stored rows come first: a person of the database is named before
    // an investor of the return.
    ASSERT_EQ(manager_->SaveSYJKBX(Rows({{"T2", "201612345678901231", "2400", "200", "200"}}, 2).get()), 0);
    EXPECT_EQ(manager_->CheckSYJKBX(Rows({{"T1", "201612345678901231", "2400", "200", "200"}}, 2).get()), -1);
    EXPECT_EQ(Error(), "【行1】税优识别码[201612345678901231]已经被 [投资者2] 使用，请检查。");
    // And the 2400 cap is checked after both searches.
    EXPECT_EQ(manager_->CheckSYJKBX(Rows({{"T1", "201612345678901231", "3000", "200", "2400.01"}}, 2).get()), -1);
    EXPECT_EQ(Error(), "【行1】税优识别码[201612345678901231]已经被 [投资者2] 使用，请检查。");

    prepayment->GetYJSBTZZItems()->Clear();
    annual->GetNDSBTZZItems()->Clear();
}

struct TPension {
    const char* account;
    const char* bsjym;
    const char* from;
    const char* to;
    const char* ndbf;
    const char* ydbf;
    const char* bqkcje;
};

class PensionInsurance : public ScjyTest {
protected:
    void SetUp() override {
        ScjyTest::SetUp();
        manager_ = SYYLBXManager();
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_ = nullptr;
        ScjyTest::TearDown();
    }
    IPtr<ISYYLBXItems> Rows(std::initializer_list<TPension> rows, const std::string& nsrid = "T1") {
        IPtr<ISYYLBXItems> items = manager_->NewSYYLBXItems();
        for (const TPension& r : rows) {
            IPtr<ISYYLBXItem> item = manager_->NewSYYLBXItem();
            item->SetNSRID(nsrid);
            item->SetBBLB(1);
            item->SetSKSSQQ("2021-01-01");
            item->SetSKSSQZ("2021-03-31");
            item->SetSYYLZHBH(r.account);
            item->SetBSJYM(r.bsjym);
            item->SetSBKCYF_Q(r.from);
            item->SetSBKCYF_Z(r.to);
            item->SetNDBF(Money(r.ndbf));
            item->SetYDBF(Money(r.ydbf));
            item->SetBQKCJE(Money(r.bqkcje));
            items->Add(item.get());
        }
        return items;
    }
    int Check(IPtr<ISYYLBXItems> items, const char* income = "100000", const char* date = "2021-03-31") {
        return manager_->CheckSYYLBX(nullptr, date, Money(income), Currency(50), items.get());
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    IPtr<ISYYLBXManager> manager_;
};

TEST_F(PensionInsurance, RowChecksGiveTheFirstFindingWithTheRowNumber) {
    struct TCase {
        const char* name;
        TPension row;
        const char* text;
    };
    const TCase cases[] = {
        {"a whole year", {kCode, "1234", "202101", "202112", "6000", "500", "100"}, ""},
        {"month part 00 passes the month test", {kCode, "1234", "202100", "202112", "6000", "500", "100"}, ""},
        {"equal premiums", {kCode, "1234", "202101", "202112", "500", "500", "100"}, ""},
        {"no account", {"", "1234", "202101", "202112", "6000", "500", "100"}, "【行1】【税延养老账户编号】不能为空。"},
        {"account ending in 2", {"201512345678901232", "1234", "202101", "202112", "6000", "500", "100"},
         "【行1】【税延养老账户编号:201512345678901232】，不符合规则，请重新填写！"},
        {"no end month", {kCode, "1234", "202101", "", "6000", "500", "100"}, "【行1】【申报扣除月份】不能为空。"},
        {"short month", {kCode, "1234", "20211", "202112", "6000", "500", "100"},
         "【行1】申报扣除月份格式不正确，请填写格式如：201801"},
        {"month 13", {kCode, "1234", "202101", "202113", "6000", "500", "100"},
         "【行1】申报扣除月份格式不正确，请填写格式如：201801，月份不能超过12"},
        {"start after end", {kCode, "1234", "202105", "202104", "6000", "500", "100"},
         "【行1】申报扣除月份起不能大于申报扣除月份止。"},
        {"no check code", {kCode, "", "202101", "202112", "6000", "500", "100"}, "【行1】【报税校验码】不能为空。"},
        {"letters", {kCode, "abcd", "202101", "202112", "6000", "500", "100"}, "【行1】【报税校验码】必须为四位数字。"},
        {"three digits", {kCode, "123", "202101", "202112", "6000", "500", "100"}, "【行1】【报税校验码】必须为四位数字。"},
        {"no annual premium", {kCode, "1234", "202101", "202112", "0", "0", "100"}, "【行1】【年度保费】不能为空。"},
        {"monthly above annual", {kCode, "1234", "202101", "202112", "400", "500", "100"},
         "【行1】【月度保费】不能大于【年度保费】。"},
        {"nothing deducted", {kCode, "1234", "202101", "202112", "6000", "500", "0"}, "【行1】【本期扣除金额】不能为空。"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Check(Rows({c.row})), *c.text ? -1 : 0) << c.name;
        EXPECT_EQ(Error(), c.text) << c.name;
    }
}

TEST_F(PensionInsurance, AnAccountAndCheckCodeTwiceIsRefusedOnTheSecondRow) {
    EXPECT_EQ(Check(Rows({{kCode, "1234", "202101", "202112", "6000", "500", "100"},
                          {kCode, "4321", "202101", "202112", "6000", "500", "100"}})),
              0);
    EXPECT_EQ(Check(Rows({{kCode, "1234", "202101", "202112", "6000", "500", "100"},
                          {kCode, "1234", "202101", "202112", "6000", "500", "100"}})),
              -1);
    EXPECT_EQ(Error(), "【行2】税延养老账户编号/报税校验码【201512345678901231,1234】已存在，请勿重复添加。");
}

TEST_F(PensionInsurance, TheMonthsDeductionIsCappedBySixPercentTheMonthsAndThePremiums) {
    struct TCase {
        const char* name;
        const char* income;
        const char* date;
        const char* ndbf;
        const char* deducted;
        const char* cap;  // empty: passes
    };
    const TCase cases[] = {
        {"March, at the cap", "100000", "2021-03-31", "3000", "3000.00", ""},
        {"March, a cent above", "100000", "2021-03-31", "3000", "3000.01", "3000.00"},
        {"December allows twelve months", "1000000", "2021-12-31", "20000", "12000.00", ""},
        {"December, above twelve months", "1000000", "2021-12-31", "20000", "12000.01", "12000.00"},
        {"six percent of the share", "20000", "2021-12-31", "20000", "600.01", "600.00"},
        {"annual premiums below the others", "1000000", "2021-12-31", "700", "700.01", "700.00"},
    };
    for (const TCase& c : cases) {
        const int result =
            Check(Rows({{kCode, "1234", "202101", "202112", c.ndbf, "1", c.deducted}}), c.income, c.date);
        EXPECT_EQ(result, *c.cap ? -1 : 0) << c.name;
        if (*c.cap) {
            EXPECT_EQ(Error(), std::string("本月税延养老保险扣除上限为") + c.cap + "，您填写的值已超上限，请注意。")
                << c.name;
        }
    }
}

TEST_F(PensionInsurance, RowsAreStoredPerInvestorAllOrNone) {
    ASSERT_EQ(manager_->SaveSYYLBX(Rows({{kCode, "1234", "202101", "202112", "6000", "500", "100"}}).get()), 0);
    ASSERT_EQ(manager_->SaveSYYLBX(Rows({{kCode, "1234", "202101", "202112", "6000", "500", "200"}}, "T2").get()), 0);
    install_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON ARU_SCJY_SYYLBXMXB WHEN NEW.BSJYM = '9999' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(manager_->SaveSYYLBX(Rows({{kCode, "1111", "202101", "202112", "1", "1", "1"},
                                         {kCode, "9999", "202101", "202112", "1", "1", "1"}},
                                        "T3")
                                       .get()),
              -1);
    EXPECT_EQ(Error(), "保存税延养老保险失败。");
    ASSERT_EQ(manager_->DeleteSYYLBX("2021-01-01", "2021-03-31", 1, "T1"), 0);
    IPtr<ISYYLBXItems> items;
    ASSERT_EQ(manager_->LoadSYYLBXItems("2021-01-01", "2021-03-31", 1, items), 0);
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetSYYLBXItem(0)->GetNSRID(), "T2");
    EXPECT_EQ(items->GetTotalBQKCJE(), Currency(200));
}

}  // namespace
}  // namespace kv::test
