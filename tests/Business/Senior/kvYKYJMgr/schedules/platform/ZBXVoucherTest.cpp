// The identity voucher of a month and insurance kind: fetched from the
// loopback tax office, kept one per agent, month and kind, read back, and
// never written to an exchange file.
#include "ZBXTestEnv.h"

namespace kv::test {
namespace {

using taxsim::json;

class ZBXVoucher : public ZBXTest {};

TEST_F(ZBXVoucher, TheIssuedVoucherIsStoredOnePerMonthAndKind) {
    ASSERT_EQ(voucher_->DownLoadSFPZInfo(kDeclarePassword, kVoucherHealth, nullptr), 0) << VoucherError();
    const json issued = OfficeState()["vouchers"];
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(StoredVoucher(kVoucherHealth), issued[0].get<std::string>());

    // A stored upload mark is started again by the next download.
    IPtr<IARU_YKYJ_ZBXSFPZInfo> info;
    ASSERT_EQ(voucher_->LoadCurSFPZInfo(kVoucherHealth, info), 0);
    info->SetSFSC(1);
    info->SetSCSJ("2021-03-05 10:00:00");
    ASSERT_EQ(voucher_->SaveSFPZInfo(info.get()), 0);
    ASSERT_EQ(voucher_->DownLoadSFPZInfo(kDeclarePassword, kVoucherHealth, nullptr), 0) << VoucherError();
    ASSERT_EQ(voucher_->DownLoadSFPZInfo(kDeclarePassword, kVoucherPension, nullptr), 0) << VoucherError();
    const json all = OfficeState()["vouchers"];
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(Rows("SELECT PZLX || '/' || SFPZ || '/' || SFSC || '/' || IFNULL(SCSJ, '') FROM "
                                  "ARU_YKYJ_ZBXSFPZXXB ORDER BY PZLX"),
              (std::vector<std::string>{"0/" + all[1].get<std::string>() + "/0/",
                                        "1/" + all[2].get<std::string>() + "/0/"}));

    // What was sent: every member, the agent's code and the Base64 of DJXH.
    const json body = BodyOf(sim_.Received().back());
    EXPECT_EQ(body["djxh"], kDjxh);
    EXPECT_EQ(body["nsrsbh"], kAgentCode);
    EXPECT_EQ(body["rzfs"], "0001");
    EXPECT_EQ(body["data"], "MTAxMTMzMDIwMDAwMTIzNDU2Nzg=");
}

TEST_F(ZBXVoucher, ARefusalOrALostAnswerKeepsTheStoredVoucher) {
    ASSERT_EQ(voucher_->DownLoadSFPZInfo(kDeclarePassword, kVoucherHealth, nullptr), 0) << VoucherError();
    const std::string first = StoredVoucher(kVoucherHealth);

    // The office's own code and text come through unchanged.
    EXPECT_EQ(voucher_->DownLoadSFPZInfo("wrong", kVoucherHealth, nullptr), -1);
    EXPECT_EQ(VoucherError(), "申报密码错误。");
    Office({{"refuse", {{"NO005", {{"code", "30001"}, {"message", "企业状态异常，不能申请身份凭证。"}}}}}});
    EXPECT_EQ(voucher_->DownLoadSFPZInfo(kDeclarePassword, kVoucherHealth, nullptr), -1);
    EXPECT_EQ(VoucherError(), "企业状态异常，不能申请身份凭证。");
    Office({{"refuse", json::object()}});

    sim_.InjectFault(taxsim::TFault::Drop, 1);
    EXPECT_EQ(voucher_->DownLoadSFPZInfo(kDeclarePassword, kVoucherHealth, nullptr), -1);
    EXPECT_EQ(voucher_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(VoucherError(), "网络异常，未收到局端反馈信息，请稍后重试。");

    // An insert that fails rolls the deletion back.
    install_->Exec("CREATE TRIGGER refuse_voucher BEFORE INSERT ON ARU_YKYJ_ZBXSFPZXXB BEGIN SELECT RAISE(ABORT, "
                   "'refused'); END");
    EXPECT_EQ(voucher_->DownLoadSFPZInfo(kDeclarePassword, kVoucherHealth, nullptr), -1);
    EXPECT_EQ(voucher_->GetLastError()->GetErrorCode(), 1000002);
    EXPECT_EQ(VoucherError(), "执行数据库操作失败，请联系主管税务机关。");
    EXPECT_EQ(StoredVoucher(kVoucherHealth), first);
}

TEST_F(ZBXVoucher, AnAnswerWithoutVoucherStoresNothing) {
    sim_.Register("NO005", [](const taxsim::TRequest&, taxsim::TAgent&) { return taxsim::Success(); });
    EXPECT_EQ(voucher_->DownLoadSFPZInfo(kDeclarePassword, kVoucherHealth, nullptr), -1);
    EXPECT_EQ(VoucherError(), "反馈报文不合法");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ARU_YKYJ_ZBXSFPZXXB"), std::vector<std::string>{"0"});
}

TEST_F(ZBXVoucher, NeitherPasswordNorVoucherReachesAnExchangeFile) {
    kvhost::ServiceFactory()->GetSharedValues()->SetValue("DeleteNetFile", "FALSE");
    Cloud();
    Started(hub_->GetSxfwNetManager());
    ASSERT_EQ(voucher_->DownLoadSFPZInfo(kDeclarePassword, kVoucherHealth, nullptr), 0) << VoucherError();
    const std::string voucher = StoredVoucher(kVoucherHealth);
    // The voucher travels in the insurance service's head too.
    IPtr<INetInfo> r = hub_->GetSxfwNetManager()->NewNetInfo("NO009");
    r->GetReqHead()->Setsfpz(voucher);
    r->SetReqText(R"({"skssqq":"2021-03-01","skssqz":"2021-03-31"})");
    ASSERT_EQ(hub_->GetSxfwNetManager()->HttpPost(r.get()), 0) << hub_->GetSxfwNetManager()->GetErrorInfo()->GetErrorMsg();
    const std::vector<std::string> files = ExchangeFiles();
    ASSERT_GE(files.size(), 4u);
    for (const std::string& text : files) {
        EXPECT_EQ(text.find(kDeclarePassword), std::string::npos) << text;
        EXPECT_EQ(text.find(voucher), std::string::npos) << text;
    }
}

TEST_F(ZBXVoucher, LoadingWithoutStoredVoucherLeavesTheRecord) {
    IPtr<IARU_YKYJ_ZBXSFPZInfo> none;
    ASSERT_EQ(voucher_->LoadCurSFPZInfo(kVoucherPension, none), 0);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->GetSFPZ(), "");
    EXPECT_EQ(none->GetKJYWRID(), 0);

    IPtr<IARU_YKYJ_ZBXSFPZInfo> given = voucher_->NewSFPZInfo();
    given->SetSFPZ("kept");
    ASSERT_EQ(voucher_->LoadCurSFPZInfo(kVoucherPension, given), 0);
    EXPECT_EQ(given->GetSFPZ(), "kept");

    // Quotes in the texts are stored and found again.
    IPtr<IARU_YKYJ_ZBXSFPZInfo> saved = voucher_->NewSFPZInfo();
    saved->SetKJYWRID(kZbxAgent);
    saved->SetSDYF("202103");
    saved->SetSFPZ("a'b\"c");
    saved->SetPZLX(kVoucherPension);
    saved->SetSFSC(1);
    saved->SetSCSJ("2021-03-31 23:59:59");
    ASSERT_EQ(voucher_->SaveSFPZInfo(saved.get()), 0) << VoucherError();
    IPtr<IARU_YKYJ_ZBXSFPZInfo> loaded;
    ASSERT_EQ(voucher_->LoadCurSFPZInfo(kVoucherPension, loaded), 0);
    EXPECT_EQ(loaded->GetSFPZ(), "a'b\"c");
    EXPECT_EQ(loaded->GetSFSC(), 1);
    EXPECT_EQ(loaded->GetSCSJ(), "2021-03-31 23:59:59");
}

TEST_F(ZBXVoucher, TheManagerIsRegisteredUnderTheVoucherRecordsGuid) {
    IPtr<IARU_YKYJ_ZBXZDDKManager> m;
    ASSERT_TRUE(GetServiceFactory()->CreateService(IARU_YKYJ_ZBXSFPZInfo::IID.ToString(), IARU_YKYJ_ZBXZDDKManager::IID,
                                                   reinterpret_cast<void**>(m.out())));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->NewSFPZInfo());
    // The platform exchanges under their own interfaces' GUIDs.
    IPtr<IARU_YKYJ_ZBXSYJKBXManager> health;
    ASSERT_TRUE(GetServiceFactory()->CreateService("{CEAB2BA9-D58B-4C55-AD80-42E7E707C364}",
                                                   IARU_YKYJ_ZBXSYJKBXManager::IID, reinterpret_cast<void**>(health.out())));
    EXPECT_EQ(health->GetBDZTCaptionList(), "全部\r\n有效\r\n中止\r\n终止");
    EXPECT_EQ(health->CaptionToBDZT("中止"), "02");
    EXPECT_EQ(health->BDZTToCaption("04"), "");
    IPtr<IARU_YKYJ_ZBXSYYLBXManager> pension;
    ASSERT_TRUE(GetServiceFactory()->CreateService("{7FB9EE17-5D9E-4AEA-8796-C780562F88DD}",
                                                   IARU_YKYJ_ZBXSYYLBXManager::IID, reinterpret_cast<void**>(pension.out())));
    EXPECT_EQ(pension->CaptionToDKZT("已抵扣"), "1");
    EXPECT_EQ(pension->NewQueryCondition()->GetDKZT(), "");
    EXPECT_EQ(pension->GetSDXMTables()->GetText(), "0100=ARU_YKYJ_GZXJB\r\n0400=ARU_YKYJ_FGZXJB\r\n0110=ARU_YKYJ_NJLQMXB\r\n");
}

TEST_F(ZBXVoucher, ACallersProgressViewIsStartedAndFinished) {
    IPtr<IProgressView> view = GetGlobalUIService()->GetProgressView();
    ASSERT_EQ(voucher_->DownLoadSFPZInfo(kDeclarePassword, kVoucherHealth, view.get()), 0) << VoucherError();
    EXPECT_FALSE(view->IsShowing());
    EXPECT_EQ(view->GetCaption(), "进度");
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(ZBXVoucher, DocumentTypesMapToThePlatformsCodesAndUnknownOnesToNone) {
    IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
    const std::pair<const char*, const char*> known[] = {{"201", "01"}, {"208", "03"}, {"299", "99"}};
    for (const auto& [code, platform] : known) {
        EXPECT_EQ(types->ToPlatformCode(code), platform);
        EXPECT_EQ(types->FromPlatformCode(platform), code);
    }
    for (const char* none : {"", "77", "50"}) {
        EXPECT_EQ(types->ToPlatformCode(none), "") << none;
        EXPECT_EQ(types->FromPlatformCode(none), "") << none;
    }
}

}  // namespace
}  // namespace kv::test
