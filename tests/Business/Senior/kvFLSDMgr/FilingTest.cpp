// Filing the classified-income return and fetching its feedback against the
// loopback simulator over real HTTP, the simulator checking the main
// document as strictly as the peer: what is sent, the record's marks, and
// what a refused or lost answer and a person never submitted leave.
#include "FLSDFilingTestEnv.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

TEST_F(FLSDFiling, TheReturnIsFiledCheckedByThePeerAndItsFeedbackAccepted) {
    AddRow("P1", "0801", "1000", "200");
    AddRow("P2", "0702", "500", "100");
    IPtr<IARU_DeclareInfo> r = Record();
    ASSERT_TRUE(r);
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "2/5/0");
    EXPECT_EQ(StoredMarks(), "2/5/0");

    const std::vector<json> filings = Bodies("ND002");
    ASSERT_EQ(filings.size(), 1u);
    EXPECT_EQ(filings[0]["ywlxDm"], "A061005018");
    std::string zip, error;
    ASSERT_TRUE(taxsim::Base64Decode(filings[0]["ywbw"].get<std::string>(), zip));
    std::map<std::string, std::string> files;
    ASSERT_TRUE(taxsim::UnzipPackage(zip, files, error)) << error;
    ASSERT_EQ(files.size(), 2u) << "the main document and the relief report";
    EXPECT_TRUE(files.count("TaxMLBd_A061005018.xml"));
    EXPECT_TRUE(files.count("TaxMLBd_A061001054.xml"));
    const json filed = FiledReturn();
    ASSERT_FALSE(filed.is_null());
    EXPECT_EQ(filed["state"], "accepted") << filed["reason"];
    EXPECT_EQ(filed["rows"], 2);

    Next({{"code", "ND003"}, {"result", "accepted"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "2/3/0");
    EXPECT_EQ(StoredMarks(), "2/3/0");
    EXPECT_EQ(r->GetSBLSH(), filed["sblsh"]);
    EXPECT_FALSE(r->GetSBXH().empty());

    std::string queryFile;
    ASSERT_TRUE(manager_->GenerateQueryFile(r.get(), queryFile, 0)) << Error();
    EXPECT_EQ(fs::path(queryFile).filename().string(), r->GetSBLSH() + ".dat");
    EXPECT_TRUE(fs::exists(queryFile));
}

TEST_F(FLSDFiling, ARefusedFilingFreesTheRecordALostAnswerKeepsItLocked) {
    AddRow("P1", "0801", "1000", "200");
    IPtr<IARU_DeclareInfo> r = Record();
    ASSERT_TRUE(r);
    Next({{"code", "ND002"}, {"result", "refused"}, {"text", "申报数据有误。"}});
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "申报数据有误。");
    EXPECT_EQ(Marks(*r), "1/0/0");
    EXPECT_EQ(StoredMarks(), "1/0/0");

    // A request the network manager never sent (NETERROR=BUSINESS).
    GetDKDJCompanyManager()->SetLoginState(kLoginOffline);
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), kOfflineText);
    EXPECT_EQ(StoredMarks(), "1/0/0");
    GetDKDJCompanyManager()->SetLoginState(kLoginIdentity);
    EXPECT_EQ(Bodies("ND002").size(), 1u);

    sim_.Stop();
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Marks(*r), "2/5/0") << "the filing may have reached the tax office";
    EXPECT_EQ(StoredMarks(), "2/5/0");
}

TEST_F(FLSDFiling, APersonNeverSubmittedOrAnEarlyMonthIsRefusedBeforeLocking) {
    AddRow("P5", "0801", "1000", "200");
    IPtr<IARU_DeclareInfo> r = Record();
    ASSERT_TRUE(r);
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "存在人员信息采集后，从未报送成功过的人员，请从【人员信息采集】菜单进行【报送】和【获取反馈】。");
    EXPECT_EQ(Marks(*r), "1/0/0");
    r->SetSDYF("201908");
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "系统当前不支持2019年8月及之前属期的申报表操作。");
    EXPECT_TRUE(Bodies("ND002").empty());
}

TEST_F(FLSDFiling, AnAcceptedFeedbackThatCannotBeStoredIsAskedAgain) {
    AddRow("P1", "0801", "1000", "200");
    IPtr<IARU_DeclareInfo> r = Record();
    ASSERT_TRUE(r);
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    install_->Exec("CREATE TRIGGER FAIL_SBZB BEFORE INSERT ON ARU_FLSD_SBZB BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Next({{"code", "ND003"}, {"result", "accepted"}});
    EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), -1);
    EXPECT_EQ(StoredMarks(), "2/5/0");
    install_->Exec("DROP TRIGGER FAIL_SBZB");
    Next({{"code", "ND003"}, {"result", "accepted"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(StoredMarks(), "2/3/0");
}

TEST_F(FLSDFiling, AnAcceptedInvalidationAddsTheNextCountAndKeepsTheOldRow) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    ASSERT_TRUE(r);
    ASSERT_EQ(manager_->InvalidDeclare(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Bodies("ND005").back()["ywlxDm"], "A061005018");
    EXPECT_TRUE(EndsText("作废反馈信息：作废成功\r\n", Error())) << Error();
    EXPECT_EQ(r->GetSBCS(), 2);
    EXPECT_EQ(r->GetSBBZ(), 0);
    EXPECT_EQ(install_->Count("ARU_FLSD_SBZB"), 2) << "the invalidated row is kept";
    EXPECT_EQ(StoredMarks().substr(0, 1), "0");
}

TEST_F(FLSDFiling, ARecordNotTheMonthsLatestIsNotInvalidated) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    ASSERT_TRUE(r);
    IPtr<IARU_DeclareInfo> older = manager_->NewDeclareInfo();
    older->AssignFrom(r.get());
    ASSERT_EQ(manager_->InvalidDeclare(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(manager_->InvalidDeclare(older.get(), nullptr), -1);
    EXPECT_EQ(Error(), "当前申报记录不可执行作废操作。");
    EXPECT_EQ(Bodies("ND005").size(), 1u);
}

struct TPaymentCase {
    const char* name;
    const char* ybtye;
    std::vector<std::string> vouchers;
    int kkfkbz;
    const char* kkfkxx;
};
void PrintTo(const TPaymentCase& c, std::ostream* os) { *os << c.name; }

class FLSDPayment : public FLSDFiling, public ::testing::WithParamInterface<TPaymentCase> {};

TEST_P(FLSDPayment, TheVouchersAndTheAmountGiveTheMark) {
    const TPaymentCase& c = GetParam();
    IPtr<IARU_DeclareInfo> r = Accepted();
    ASSERT_TRUE(r);
    Next({{"code", "NM002"}, {"data", {{"ybtye", c.ybtye}}}, {"vouchers", c.vouchers}});
    ASSERT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(r->GetKKFKBZ(), c.kkfkbz);
    EXPECT_EQ(r->GetKKFKXX(), c.kkfkxx);
    EXPECT_EQ(StoredMarks(), "2/3/" + std::to_string(c.kkfkbz));
}

constexpr const char* kUpdated = "缴款状态更新成功。";
constexpr const char* kPayNow = "缴款状态更新成功，请及时缴纳税款。";
INSTANTIATE_TEST_SUITE_P(
    Answers, FLSDPayment,
    ::testing::Values(TPaymentCase{"RefundDue", "-3", {"unpaid"}, 3, kUpdated},
                      TPaymentCase{"ZeroUnpaid", "0", {"unpaid"}, 0, kPayNow},
                      TPaymentCase{"ZeroPaidTwice", "0", {"paid", "paid"}, 1, kUpdated},
                      TPaymentCase{"ZeroWithoutVouchers", "0", {}, 3, kUpdated},
                      TPaymentCase{"ZeroUnknown", "0", {"unknown"}, 6,
                                   "缴款状态未获取到，请确认账户是否扣款成功或联系税局查询缴款情况。若缴款成功，请更新缴款"
                                   "结果（建议第二天更新）。若缴款失败，请重新缴款。"},
                      TPaymentCase{"DueAllPaid", "12.5", {"paid", "paid"}, 0, kPayNow}),
    [](const ::testing::TestParamInfo<TPaymentCase>& i) { return std::string(i.param.name); });

TEST_F(FLSDFiling, APaymentAnswerWithoutDetailsChangesNothing) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    ASSERT_TRUE(r);
    Next({{"code", "NM002"}, {"answer", {{"data", nullptr}}}});
    EXPECT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "没有返回明细状态。");
    EXPECT_EQ(StoredMarks(), "2/3/0");
}

}  // namespace
}  // namespace kv::test
