// The platform's tax-deferred pension accounts against the loopback tax
// office: download with the deduction of the period, the capped automatic
// deduction, the schedule row by account and check code, and the upload.
#include "ZBXTestEnv.h"
#include "f_ARU_DeclareInfoIntf.h"

namespace kv::test {
namespace {

using taxsim::json;

class ZBXPension : public ZBXPlatformTest {
protected:
    void SetUp() override {
        ZBXPlatformTest::SetUp();
        pension_ = GetYKYJCategoryManager()->GetZBXSYYLBXManager();
        ASSERT_TRUE(pension_);
    }
    void TearDown() override {
        pension_ = nullptr;
        ZBXPlatformTest::TearDown();
    }
    std::string Error() { return pension_->GetLastError()->GetErrorMsg(); }
    IPtr<IARU_YKYJ_ZBXSYYLBXItems> Download() {
        IPtr<IARU_YKYJ_ZBXSYYLBXItems> items;
        EXPECT_EQ(pension_->DownLoadSYYLBXXX(items, nullptr), 0) << Error();
        return items;
    }
    IPtr<IARU_YKYJ_ZBXSYYLBXManager> pension_;
};

TEST_F(ZBXPension, TheDeductionOfThePeriodIsTheMonthlyPremiumsUpToTheCap) {
    json late = Account("Y-2", kZ2, "李四", "0002", "800", "300");
    late.erase("sbkcyf");
    Seed("pension", {Account("Y-1", kZ1, "张三", "0001", "450", "200"), late});
    IPtr<IARU_YKYJ_ZBXSYYLBXItems> items = Download();
    ASSERT_EQ(items->GetCount(), 2);
    EXPECT_EQ(items->GetRecord(0)->GetBQKCJE(), Currency(650));
    EXPECT_EQ(items->GetRecord(0)->GetSBKCYF(), "202103");
    EXPECT_EQ(items->GetRecord(0)->GetJFQZ(), "2021-12-31");
    EXPECT_EQ(items->GetRecord(1)->GetBQKCJE(), Currency(1000));
    // A month the platform leaves out is the income month.
    EXPECT_EQ(items->GetRecord(1)->GetSBKCYF(), "202103");
    EXPECT_EQ(Rows("SELECT LSID || '/' || NSRID || '/' || BQKCJE || '/' || YDPJBF FROM ARU_YKYJ_SYYLBXMXB_ZBX ORDER BY "
                   "LSID"),
              (std::vector<std::string>{"Y-1/P1/650/200", "Y-2/P2/1000/300"}));
    EXPECT_EQ(sim_.Received().back().Headers.at("sxfw-sfpz"), StoredVoucher(kVoucherPension));
}

TEST_F(ZBXPension, TheListFiltersByNameAccountAndCheckCode) {
    Seed("pension", {Account("Y-1", kZ1, "张三", "0001", "450", "200"), Account("Y-2", kZ2, "李四", "0002", "450", "0")});
    Download();
    Wage("P2", "9000", "0", "300");
    IPtr<IARU_YKYJ_ZBXSYYLBXQueryCondition> c = pension_->NewQueryCondition();
    IPtr<IARU_YKYJ_ZBXSYYLBXItems> items;
    ASSERT_EQ(pension_->LoadObjects(items, c.get(), nullptr), 0) << Error();
    ASSERT_EQ(items->GetCount(), 2);
    c->SetBSJYM("0002");
    ASSERT_EQ(pension_->LoadObjects(items, c.get(), nullptr), 0) << Error();
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetRecord(0)->GetDKZT(), "1");
    EXPECT_EQ(items->GetRecord(0)->GetGH(), "G2");
    c->SetBSJYM("");
    c->SetXM("'");
    ASSERT_EQ(pension_->LoadObjects(items, c.get(), nullptr), 0) << Error();
    EXPECT_EQ(items->GetCount(), 0);
}

TEST_F(ZBXPension, AnAmountAboveTheIncomeCapIsDeductedAtTheCap) {
    Seed("pension", {Account("Y-1", kZ1, "张三", "0001", "450", "200"), Account("Y-2", kZ2, "李四", "0002", "300", "0")});
    Wage("P1", "8000");
    Wage("P2", "20000");
    IPtr<IARU_YKYJ_ZBXSYYLBXItems> items = Download();
    ASSERT_EQ(pension_->ImportToDKDJ(items.get(), "0100", nullptr), 0) << Error();
    const std::string report = Error();
    EXPECT_NE(report.find("姓名[张三] 证件类型[居民身份证] 证件号码[110105194912310025] "
                          "【月度保费】或【月度平均保费】超过税延养老保险费的扣除上限【480.00】，系统已为您按照允许扣除的"
                          "上限扣除，请注意。"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("李四"), std::string::npos) << report;
    EXPECT_TRUE(report.ends_with("本次需自动扣除2人，其中成功2人，失败0人。")) << report;
    EXPECT_EQ(Rows("SELECT NSRID || '/' || SYYLBX || '/' || GXBZ FROM ARU_YKYJ_GZXJB ORDER BY NSRID"),
              (std::vector<std::string>{"P1/480/0", "P2/300/0"}));
    EXPECT_EQ(Rows("SELECT NSRID || '/' || SYYLZHBH || '/' || BSJYM || '/' || SBKCYF_Q || '/' || YDBF || '/' || BQKCJE "
                   "|| '/' || LSID FROM ARU_YKYJ_SYYLBXMXB ORDER BY NSRID"),
              (std::vector<std::string>{std::string("P1/ZH-") + kZ1 + "/0001/202103/650/480/Y-1",
                                        std::string("P2/ZH-") + kZ2 + "/0002/202103/300/300/Y-2"}));
}

TEST_F(ZBXPension, OnlyTheScheduleRowOfTheAccountsCheckCodeChanges) {
    Seed("pension", {Account("Y-1", kZ1, "张三", "0001", "450", "0")});
    Wage("P1", "20000");
    const std::string account = std::string("ZH-") + kZ1;
    for (const char* bsjym : {"0001", "0009"})
        install_->Exec(FormatSQL("INSERT INTO ARU_YKYJ_SYYLBXMXB (KJYWRID, NSRID, SDYF, SYYLZHBH, SBKCYF_Q, SBKCYF_Z, "
                                 "BSJYM, NDBF, YDBF, BQKCJE, SJLY, LSID) VALUES (7, 'P1', '202103', %q, '202103', "
                                 "'202103', %q, 100, 100, 100, 1, '')",
                                 {account, bsjym}));
    IPtr<IARU_YKYJ_ZBXSYYLBXItems> items = Download();
    ASSERT_EQ(pension_->ImportToDKDJ(items.get(), "0100", nullptr), 0) << Error();
    EXPECT_EQ(Rows("SELECT BSJYM || '/' || BQKCJE || '/' || SJLY FROM ARU_YKYJ_SYYLBXMXB ORDER BY BSJYM"),
              (std::vector<std::string>{"0001/450/0", "0009/100/1"}));
}

TEST_F(ZBXPension, AccountFieldsAreChecked) {
    struct TCase {
        const char* Member;
        std::string Value;
        const char* Expected;
    };
    const TCase cases[] = {
        {"bsjym", "12a4", "【报税校验码】必须为四位数字。"},
        {"bsjym", "", "【报税校验码】不能为空。"},
        {"syylzhbh", std::string(51, 'A'), "【税延养老账户编码】长度不能超过50。"},
        {"syylzhbh", "", "【税延养老账户编码】不能为空。"},
    };
    Wage("P1", "20000");
    for (const TCase& c : cases) {
        json account = Account("Y-1", kZ1, "张三", "0001", "450", "0");
        account[c.Member] = c.Value;
        Seed("pension", {account});
        IPtr<IARU_YKYJ_ZBXSYYLBXItems> items = Download();
        IPtr<IARU_YKYJ_ZBXSYYLBXItems> passed;
        std::string params;
        GetBaseFuncs()->SetParamValue(params, "SDXM", "0100");
        IPtr<IARU_YKYJ_TaxItems> taxItems = GetYKYJCategoryManager()->GetTaxItemManagerGZXJ()->NewTaxItems();
        std::string prop, message;
        ASSERT_EQ(items->GetRecord(0)->Verify(taxItems.get(), prop, params, message), -1);
        EXPECT_EQ(message, "未填写[正常工资薪金]，无需进行税延养老险税优抵扣。");
        ASSERT_EQ(pension_->ImportToDKDJ(items.get(), "0100", nullptr), 0) << Error();
        EXPECT_NE(Error().find(c.Expected), std::string::npos) << c.Member << ": " << Error();
    }
    // Fifty characters pass.
    json account = Account("Y-1", kZ1, "张三", "0001", "450", "0");
    account["syylzhbh"] = std::string(50, 'A');
    Seed("pension", {account});
    IPtr<IARU_YKYJ_ZBXSYYLBXItems> items = Download();
    ASSERT_EQ(pension_->ImportToDKDJ(items.get(), "0100", nullptr), 0) << Error();
    EXPECT_TRUE(Error().ends_with("成功1人，失败0人。")) << Error();
}

TEST_F(ZBXPension, TheUploadNamesTheFilerAndTheDeductionMonths) {
    Seed("pension", {Account("Y-1", kZ1, "张三", "0001", "450", "200")});
    Wage("P1", "20000");
    IPtr<IARU_YKYJ_ZBXSYYLBXItems> items = Download();
    ASSERT_EQ(pension_->ImportToDKDJ(items.get(), "0100", nullptr), 0) << Error();
    IPtr<IARU_DeclareInfo> declare = GetYKYJCategoryManager()->GetDeclareManager()->NewDeclareInfo();
    declare->SetSBSJ(EncodeDateTime(2021, 4, 10, 9, 30, 5, 0));
    ASSERT_EQ(pension_->UpLoadSYYLBXXX(declare.get(), nullptr), 0) << Error();
    const std::vector<json> sent = Bodies("/sxfw/J061");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["tbrsf"], "扣缴义务人");
    ASSERT_EQ(sent[0]["mxsjx"].size(), 1u);
    EXPECT_EQ(sent[0]["mxsjx"][0], (json{{"xm", "张三"},
                                          {"gj", "156"},
                                          {"zjlx", "01"},
                                          {"zjhm", kZ1},
                                          {"syylzhbh", std::string("ZH-") + kZ1},
                                          {"bsjym", "0001"},
                                          {"sbkcyfq", "2021-03-01"},
                                          {"sbkcyfz", "2021-03-31"},
                                          {"ndbf", "12000"},
                                          {"ydbf", "650"},
                                          {"bqkcje", "650"}}));
    IPtr<IARU_YKYJ_ZBXSFPZInfo> info;
    ASSERT_EQ(voucher_->LoadCurSFPZInfo(kVoucherPension, info), 0);
    EXPECT_EQ(info->GetSFSC(), 1);
    ASSERT_EQ(voucher_->LoadCurSFPZInfo(kVoucherHealth, info), 0);
    EXPECT_EQ(info->GetSFSC(), 0);
}

}  // namespace
}  // namespace kv::test
