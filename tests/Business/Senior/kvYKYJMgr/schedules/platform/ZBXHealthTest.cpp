// The platform's health insurance policies against the loopback tax office:
// the month's download, the listing, the automatic deduction into the wage
// records and the schedule, and the upload of the month's schedule.
#include "ZBXTestEnv.h"
#include "f_ARU_DeclareInfoIntf.h"

namespace kv::test {
namespace {

using taxsim::json;

class ZBXHealth : public ZBXPlatformTest {
protected:
    void SetUp() override {
        ZBXPlatformTest::SetUp();
        health_ = GetYKYJCategoryManager()->GetZBXSYJKBXManager();
        ASSERT_TRUE(health_);
    }
    void TearDown() override {
        health_ = nullptr;
        ZBXPlatformTest::TearDown();
    }
    std::string Error() { return health_->GetLastError()->GetErrorMsg(); }
    IPtr<IARU_YKYJ_ZBXSYJKBXItems> Download() {
        IPtr<IARU_YKYJ_ZBXSYJKBXItems> items;
        EXPECT_EQ(health_->DownLoadSYJKBXXX(items, nullptr), 0) << Error();
        return items;
    }
    IPtr<IARU_YKYJ_ZBXSYJKBXItems> List(const std::string& bdzt = "01") {
        IPtr<IARU_YKYJ_ZBXSYJKBXQueryCondition> c = health_->NewQueryCondition();
        c->SetBDZT(bdzt);
        IPtr<IARU_YKYJ_ZBXSYJKBXItems> items;
        EXPECT_EQ(health_->LoadObjects(items, c.get(), nullptr), 0) << Error();
        return items;
    }
    IPtr<IARU_YKYJ_ZBXSYJKBXManager> health_;
};

TEST_F(ZBXHealth, TheMonthsPoliciesAreStoredWithTheirPersons) {
    json unknown = Policy("L-3", kZ3, "王五", 3, "2020-01-01", "77");
    json odd = Policy("L-2", kZ2, "李四", 2);
    odd["ndbf"] = "1234.56789";
    odd["ydbf"] = "not a number";
    Seed("health", {Policy("L-1", kZ1, "张三", 1), odd, unknown});
    IPtr<IARU_YKYJ_ZBXSYJKBXItems> items = Download();
    ASSERT_EQ(items->GetCount(), 3);
    EXPECT_EQ(items->GetRecord(0)->GetNsrID(), "P1");
    EXPECT_EQ(items->GetRecord(0)->GetGH(), "G1");
    EXPECT_EQ(items->GetRecord(0)->GetBQKCJE(), Currency(200));
    EXPECT_EQ(items->GetRecord(1)->GetNDBF(), Currency::FromRaw(12345679));
    EXPECT_EQ(items->GetRecord(1)->GetYDBF(), Currency());
    EXPECT_EQ(items->GetRecord(2)->GetZZLX(), "");
    EXPECT_EQ(items->GetRecord(2)->GetNsrID(), "");
    EXPECT_EQ(Rows("SELECT LSID || '/' || IFNULL(NSRID, '') || '/' || ZZLX || '/' || NDBF || '/' || BDZT FROM "
                   "ARU_YKYJ_SYJKBXMXB_ZBX ORDER BY LSID"),
              (std::vector<std::string>{"L-1/P1/201/2400/01", "L-2/P2/201/1234.57/01", "L-3///2400/01"}));
    // The request: the month's first and last day under the health voucher.
    const taxsim::TReceived sent = sim_.Received().back();
    EXPECT_EQ(BodyOf(sent), (json{{"skssqq", "2021-03-01"}, {"skssqz", "2021-03-31"}}));
    EXPECT_EQ(sent.Headers.at("sxfw-sfpz"), StoredVoucher(kVoucherHealth));
}

TEST_F(ZBXHealth, AnEmptyAnswerClearsTheMonthAndAnUnreadableOneKeepsIt) {
    Seed("health", {Policy("L-1", kZ1, "张三", 1)});
    Download();
    Office({{"nodata", {"NO009"}}});
    IPtr<IARU_YKYJ_ZBXSYJKBXItems> items;
    EXPECT_EQ(health_->DownLoadSYJKBXXX(items, nullptr), -1);
    EXPECT_EQ(Error(), "反馈报文不合法");
    EXPECT_EQ(install_->Count("ARU_YKYJ_SYJKBXMXB_ZBX"), 1);
    Office({{"nodata", json::array()}});
    Seed("health", json::array());
    EXPECT_EQ(Download()->GetCount(), 0);
    EXPECT_EQ(install_->Count("ARU_YKYJ_SYJKBXMXB_ZBX"), 0);
}

TEST_F(ZBXHealth, AVoucherOfAnotherAgentIsRefused) {
    Seed("health", {Policy("L-1", kZ1, "张三", 1)});
    Office({{"vouchers", {"SFPZ-OF-ANOTHER"}}}, "10113302000099999999");
    IPtr<IARU_YKYJ_ZBXSFPZInfo> info;
    ASSERT_EQ(voucher_->LoadCurSFPZInfo(kVoucherHealth, info), 0);
    info->SetSFPZ("SFPZ-OF-ANOTHER");
    ASSERT_EQ(voucher_->SaveSFPZInfo(info.get()), 0);
    IPtr<IARU_YKYJ_ZBXSYJKBXItems> items;
    EXPECT_EQ(health_->DownLoadSYJKBXXX(items, nullptr), -1);
    EXPECT_EQ(Error(), "身份凭证无效，请重新获取。");
    EXPECT_EQ(install_->Count("ARU_YKYJ_SYJKBXMXB_ZBX"), 0);
}

TEST_F(ZBXHealth, TheListShowsPoliciesInEffectOnTheMonthsFirstDay) {
    const json policies = {Policy("L-1", kZ1, "张三", 1), Policy("L-2", kZ2, "李四", 2, "2021-03-02")};
    Seed("health", policies);
    Download();
    Wage("P1", "8000", "100");
    IPtr<IARU_YKYJ_ZBXSYJKBXItems> march = List();
    ASSERT_EQ(march->GetCount(), 1);
    EXPECT_EQ(march->GetRecord(0)->GetPushtotaxID(), "L-1");
    EXPECT_EQ(march->GetRecord(0)->GetDKZTCaption(), "已抵扣");

    Month("202104");
    Vouchers();
    Seed("health", policies);
    Download();
    EXPECT_EQ(List()->GetCount(), 2);
    // A status other than valid is listed only for "00" or no status.
    install_->Exec("UPDATE ARU_YKYJ_SYJKBXMXB_ZBX SET BDZT = '02' WHERE LSID = 'L-2'");
    EXPECT_EQ(List()->GetCount(), 1);
    EXPECT_EQ(List("00")->GetCount(), 2);
    EXPECT_EQ(List("")->GetCount(), 2);
    EXPECT_EQ(health_->NewQueryCondition()->GetBDZT(), "01");
    // The deduction state filters after the query.
    IPtr<IARU_YKYJ_ZBXSYJKBXQueryCondition> c = health_->NewQueryCondition();
    c->SetBDZT("00");
    c->SetDKZT("1");
    IPtr<IARU_YKYJ_ZBXSYJKBXItems> deducted;
    ASSERT_EQ(health_->LoadObjects(deducted, c.get(), nullptr), 0);
    EXPECT_EQ(deducted->GetCount(), 0);
}

class ZBXHealthDeduction : public ZBXHealth {
protected:
    void SetUp() override {
        ZBXHealth::SetUp();
        // P3 has no wage record of the month.
        Seed("health", {Policy("L-1", kZ1, "张三", 1), Policy("L-2", kZ2, "李四", 2), Policy("L-3", kZ3, "王五", 3)});
        Wage("P1", "8000");
        Wage("P2", "9000");
        items_ = Download();
        ASSERT_EQ(items_->GetCount(), 3);
    }
    IPtr<IARU_YKYJ_ZBXSYJKBXItems> items_;
};

TEST_F(ZBXHealthDeduction, PassedPersonsGetTheirDeductionAndScheduleRow) {
    ASSERT_EQ(health_->ImportToDKDJ(items_.get(), "0100", nullptr), 0) << Error();
    const std::string report = Error();
    EXPECT_TRUE(report.ends_with("本次需自动扣除3人，其中成功2人，失败1人。")) << report;
    EXPECT_NE(report.find("姓名[王五] 证件类型[居民身份证] 证件号码[110105194912310068] 未填写[正常工资薪金]，无需进行商业"
                          "健康险税优抵扣。"),
              std::string::npos)
        << report;
    EXPECT_EQ(Rows("SELECT NSRID || '/' || SYJKBX || '/' || GXBZ FROM ARU_YKYJ_GZXJB ORDER BY NSRID"),
              (std::vector<std::string>{"P1/200/1", "P2/200/1"}));
    EXPECT_EQ(Rows("SELECT NSRID || '/' || SYSBM || '/' || LSID || '/' || BQKCJE || '/' || QSRQ || '/' || ZZRQ FROM "
                   "ARU_YKYJ_SYJKBXMXB ORDER BY NSRID"),
              (std::vector<std::string>{"P1/" + ZbxPolicyCode(1) + "/L-1/200/2021-03-01/2021-03-31",
                                        "P2/" + ZbxPolicyCode(2) + "/L-2/200/2021-03-01/2021-03-31"}));
}

TEST_F(ZBXHealthDeduction, ARecordWithAHealthAmountFailsWithIt) {
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET SYJKBX = 150 WHERE NSRID = 'P2'");
    ASSERT_EQ(health_->ImportToDKDJ(items_.get(), "0100", nullptr), 0) << Error();
    EXPECT_NE(Error().find("已在[正常工资薪金]中税前扣除[商业健康保险]150.00，无需进行商业健康险税优抵扣。"),
              std::string::npos)
        << Error();
    EXPECT_TRUE(Error().ends_with("本次需自动扣除3人，其中成功1人，失败2人。")) << Error();
    EXPECT_EQ(install_->Value("SELECT SYJKBX FROM ARU_YKYJ_GZXJB WHERE NSRID = 'P2'"), "150");
}

TEST_F(ZBXHealthDeduction, AnotherItemIsRefusedWithoutText) {
    EXPECT_EQ(health_->ImportToDKDJ(items_.get(), "0500", nullptr), -1);
    EXPECT_EQ(Error(), "");
    EXPECT_EQ(install_->Count("ARU_YKYJ_SYJKBXMXB"), 0);
}

TEST_F(ZBXHealthDeduction, AFailingScheduleRowRollsTheIncomeRecordsBack) {
    install_->Exec("CREATE TRIGGER refuse_row BEFORE INSERT ON ARU_YKYJ_SYJKBXMXB WHEN NEW.NSRID = 'P2' BEGIN SELECT "
                   "RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(health_->ImportToDKDJ(items_.get(), "0100", nullptr), -1);
    EXPECT_EQ(health_->GetLastError()->GetErrorCode(), 1000002);
    EXPECT_EQ(Rows("SELECT NSRID || '/' || SYJKBX FROM ARU_YKYJ_GZXJB ORDER BY NSRID"),
              (std::vector<std::string>{"P1/0", "P2/0"}));
    EXPECT_EQ(install_->Count("ARU_YKYJ_SYJKBXMXB"), 0);
}

TEST_F(ZBXHealthDeduction, TheUploadSendsTheScheduleRowsAndMarksTheVoucher) {
    IPtr<IARU_DeclareInfo> declare = GetYKYJCategoryManager()->GetDeclareManager()->NewDeclareInfo();
    declare->SetSBSJ(EncodeDateTime(2021, 4, 10, 9, 30, 5, 0));
    // Without schedule rows nothing goes.
    const size_t before = sim_.Received().size();
    EXPECT_EQ(health_->UpLoadSYJKBXXX(declare.get(), nullptr), 0) << Error();
    EXPECT_EQ(sim_.Received().size(), before);

    ASSERT_EQ(health_->ImportToDKDJ(items_.get(), "0100", nullptr), 0) << Error();
    install_->Exec("UPDATE ARU_YKYJ_SYJKBXMXB SET NDBF = 0 WHERE NSRID = 'P2'");
    install_->Exec(FormatSQL("INSERT INTO ARU_YKYJ_SYJKBXMXB (KJYWRID, SYSBM, SDYF, NSRID, QSRQ, ZZRQ, BZ, NDBF, YDBF, "
                             "BQKCJE, BDSXRQ, SJLY, LSID) VALUES (7, %q, '202103', 'P1', '', '', '', 100, -5, 0, "
                             "'2020-01-01', 0, 'L-9')",
                             {ZbxPolicyCode(9)}));
    ASSERT_EQ(health_->UpLoadSYJKBXXX(declare.get(), nullptr), 0) << Error();
    const std::vector<json> sent = Bodies("/sxfw/J025");
    ASSERT_EQ(sent.size(), 1u);
    const json& body = sent[0];
    EXPECT_EQ(body["pzzldm"], "BDA0610135");
    EXPECT_EQ(body["fbscsj"], "2021-04-10 09:30:05");
    EXPECT_EQ(body["skssqq"], "2021-03-01");
    EXPECT_FALSE(body.contains("tbrsf"));
    ASSERT_EQ(body["mxsjx"].size(), 2u);
    json p1, p2;
    for (const json& e : body["mxsjx"]) (e["zjhm"] == kZ1 ? p1 : p2) = e;
    EXPECT_EQ(p1, (json{{"xm", "张三"}, {"gj", "156"}, {"zjlx", "01"}, {"zjhm", kZ1}, {"ssyhm", ZbxPolicyCode(1)},
                        {"bdsxrq", "2020-01-01"}, {"ndbf", "2400"}, {"ydbf", "200"}, {"bqkcje", "200"}}));
    EXPECT_FALSE(p2.contains("ndbf"));
    IPtr<IARU_YKYJ_ZBXSFPZInfo> info;
    ASSERT_EQ(voucher_->LoadCurSFPZInfo(kVoucherHealth, info), 0);
    EXPECT_EQ(info->GetSFSC(), 1);
    EXPECT_EQ(info->GetSCSJ().size(), 19u);
    EXPECT_EQ(OfficeState()["uploads"]["J025"].size(), 1u);
}

}  // namespace
}  // namespace kv::test
