// The investors' agreements (NM003) against the strict peer: one request
// per record, the summary of failures, agreements stored per investor in
// one transaction, and the agreement chosen by the arrears.
#include "ScjyPayEnv.h"

namespace kv::test {
namespace {

class ScjyPayAgreements : public ScjyPayTest {
protected:
    int Stored(int i) {
        return install_->Count("ARU_SCJY_SFXY", FormatSQL("KJYWRID=%d AND NSRID=%q", {kPayAgent, InvestorId(i)}));
    }
};

TEST_F(ScjyPayAgreements, OneFailureAmongThreeIsSummedUpWithItsLine) {
    Staff(1, 3);
    for (int i = 1; i <= 3; ++i) Filed(i);
    IPtr<ISCJYTaxPayItems> items = Load({0, 1});
    ASSERT_EQ(items->GetCount(), 3);
    Peer(json::array({Investor(1, json::array(), json::array({AgreementSeed(1, kOfficeA, "U-1")})),
                      Investor(3, json::array(), json::array({AgreementSeed(3, kOfficeA, "U-3")}))}));
    install_->Exec("DELETE FROM ARU_NSRJCXXZB WHERE NSRID='T2'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);

    EXPECT_EQ(manager_->DownloadSFXY(items.get(), nullptr), -1);
    const std::string text = Error();
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(text.rfind("本次共获取3位投资者三方协议信息，其中成功2位，失败1位。失败记录如下：\r\n", 0), 0u) << text;
    // The one line, whose person label is empty: the person is not registered.
    EXPECT_EQ(text.substr(text.find("如下：\r\n") + std::string("如下：\r\n").size()),
              " 获取失败，失败原因为[在纳税人信息找不到投资人。NSRID:T2]，请稍候通过【更新三方协议】再次进行获取。\r\n")
        << text;
    EXPECT_EQ(Stored(1), 1);
    EXPECT_EQ(Stored(3), 1);
    const std::vector<json> sent = Sent("/dkdj/NM003");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (json{{"zjlxdm", "201"}, {"zjhm", IdNumber(3)}, {"xm", InvestorName(3)}, {"gjdqdm", "156"},
                             {"nsrlxDm", "0"}}));
}

TEST_F(ScjyPayAgreements, AnAgreementWithoutIdGetsOneThatIsStoredAndLoadedBack) {
    Staff(1, 1);
    Filed(1);
    Peer(json::array({Investor(1, json::array({Entry(1, "1", "10.00", "0", kOfficeB)}),
                               json::array({AgreementSeed(1, kOfficeA, "U-A", "O'Brien 银行"),
                                            AgreementSeed(1, kOfficeB, "")}))}));
    IPtr<ISCJYTaxPayItems> items = Load({0, 1});
    ASSERT_EQ(manager_->DownLoadQSXX(items.get(), nullptr), 0) << Error();
    ASSERT_EQ(manager_->DownloadSFXY(items.get(), nullptr), 0) << Error();
    IPtr<ISCJYTaxPayItem> record = At(*items, 0);
    IPtr<ISCJYSFXYItems> agreements = record->GetSCJYSFXYItems();
    ASSERT_EQ(agreements->GetCount(), 2);
    const std::string made = agreements->GetItems(1)->GetSFXYDJUUID();
    EXPECT_FALSE(made.empty());
    EXPECT_EQ(record->GetSFXYDJUUID(), made) << "the agreement of the arrears' office";
    EXPECT_EQ(agreements->GetItems(0)->GetNSRID(), InvestorId(1));

    IPtr<ISCJYTaxPayItems> again = Load({1});
    IPtr<ISCJYSFXYItems> loaded = At(*again, 0)->GetSCJYSFXYItems();
    ASSERT_EQ(loaded->GetCount(), 2);
    EXPECT_EQ(loaded->GetItems(0)->GetYHHBMC(), "O'Brien 银行");
    EXPECT_EQ(loaded->GetItems(0)->GetSJTBSJ(), "2023-04-01 08:00:00");
    EXPECT_EQ(loaded->GetItems(1)->GetSFXYDJUUID(), made);

    ASSERT_EQ(manager_->PayTax_SFXY(items.get(), nullptr), -1);
    EXPECT_EQ(Error(), InvestorName(1) + "[居民身份证：" + IdNumber(1) + "] 缴款成功。\r\n");
    EXPECT_EQ(Preferred(1), made);
}

TEST_F(ScjyPayAgreements, NoAgreementsAtThePeerKeepsTheRecordsOwn) {
    Staff(1, 1);
    Filed(1);
    Peer(json::array({Investor(1, json::array())}));
    IPtr<ISCJYTaxPayItems> items = Load({0, 1});
    At(*items, 0)->GetSCJYSFXYItems()->NewItem()->SetSFXYDJUUID("OLD");
    At(*items, 0)->SetSFXYDJUUID("OLD");
    EXPECT_EQ(manager_->DownloadSFXY(items.get(), nullptr), -1);
    EXPECT_NE(Error().find("失败原因为[没有返回三方协议。]"), std::string::npos) << Error();
    EXPECT_EQ(At(*items, 0)->GetSFXYDJUUID(), "OLD");
    EXPECT_EQ(At(*items, 0)->GetSCJYSFXYItems()->GetCount(), 1);
}

TEST_F(ScjyPayAgreements, AFailedInsertKeepsTheStoredAgreementsAndIsReported) {
    Staff(1, 1);
    Filed(1);
    IPtr<ISCJYSFXYItems> old = manager_->NewTaxPayItem()->GetSCJYSFXYItems();
    old->NewItem()->SetSFXYDJUUID("OLD-1");
    old->NewItem()->SetSFXYDJUUID("OLD-2");  // the rows take the investor's key
    ASSERT_EQ(manager_->DoSaveSFXYItems(old.get(), InvestorId(1)), 0);
    install_->Exec("CREATE TRIGGER refuse_bad BEFORE INSERT ON ARU_SCJY_SFXY WHEN NEW.SFXYH='XY-BAD' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Peer(json::array({Investor(1, json::array(), json::array({AgreementSeed(1, kOfficeA, "NEW"),
                                                             AgreementSeed(1, kOfficeA, "BAD")}))}));
    IPtr<ISCJYTaxPayItems> items = Load({0});
    EXPECT_EQ(manager_->DownloadSFXY(items.get(), nullptr), -1);
    EXPECT_NE(Error().find("失败原因为[执行数据库操作失败，请联系主管税务机关。]"), std::string::npos) << Error();
    EXPECT_EQ(install_->Value("SELECT group_concat(SFXYDJUUID) FROM ARU_SCJY_SFXY WHERE NSRID='T1'"), "OLD-1,OLD-2");
}

TEST_F(ScjyPayAgreements, OnTheNewPlatformTheBodyNamesNoRegistrationNumber) {
    // The installation is on the new platform unless its settings say otherwise.
    EXPECT_TRUE(GetGlobalSystemBusinessInfo()->IsNewInterface());
    Staff(1, 1);
    Filed(1);
    Peer(json::array({Investor(1, json::array(), json::array({AgreementSeed(1, kOfficeA, "U-1")}))}));
    ASSERT_EQ(manager_->DownloadSFXY(Load({0}).get(), nullptr), 0) << Error();
    ASSERT_EQ(Sent("/dkdj/NM003").size(), 1u);
    EXPECT_FALSE(Sent("/dkdj/NM003")[0].contains("djxh"));
    EXPECT_TRUE(Sent("/dkdj/J120").empty());
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(ScjyPayAgreements, OffTheNewPlatformTheQueryIsJ120StartingWithTheRegistrationNumber) {
    Staff(1, 1);
    install_->Exec("UPDATE ARU_NSRJCXXZB SET ZRRDJXH='ZR-1' WHERE NSRID='T1'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    IPtr<INsrItem> person = TSCJYTaxPayManager::StaffRecord(InvestorId(1));
    ASSERT_TRUE(person);
    EXPECT_STREQ(AgreementQueryCode(false), "J120");
    EXPECT_EQ(AgreementQueryBody(*person, "张三", false),
              R"({"djxh":"ZR-1","zjlxdm":"201","zjhm":")" + IdNumber(1) + R"(","xm":"张三","gjdqdm":"156","nsrlxDm":"0"})");
    EXPECT_STREQ(AgreementQueryCode(true), "NM003");
    EXPECT_EQ(AgreementQueryBody(*person, "张三", true).rfind(R"({"zjlxdm":"201",)", 0), 0u);
}

}  // namespace
}  // namespace kv::test
