// Filing the classified-income return and fetching its feedback against the
// loopback simulator over real HTTP, the simulator checking the main
// document as strictly as the peer: what is sent, the record's marks, and
// what a refused or lost answer and a person never submitted leave.
#include <filesystem>

#include "NetTestUtil.h"
#include "TaxSimDeclare.h"
#include "TaxSimPackage.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

using taxsim::json;
namespace fs = std::filesystem;

class FLSDFiling : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterDeclareHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        IPtr<IKjywrInfo> agent = hub_->GetKjywrInfo();
        agent->SetKJYWRID(7);
        agent->SetKJYWRMC("宁波测试有限公司");
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        GetGlobalSystemBusinessInfo()->SetKJYF("202103");
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, SBZT, NSRSBH, ZRRDJXH, "
            "ZRRDZDAH) VALUES "
            "(7, 'P1', 'G01', '201', '110101199001011234', '张三', '156', 10, 0, 2, 'S1', 'D1', 'A1'),"
            "(7, 'P2', 'G02', '201', '110101199202022345', '李四', '156', 10, 0, 2, 'S2', 'D2', 'A2'),"
            "(7, 'P5', 'G05', '201', '110101199505055555', '王五', '156', 10, 0, 2, '', '', '')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        IPtr<IARU_FLSD_CategoryManager> facade = GetFLSDCategoryManager();
        ASSERT_TRUE(facade);
        manager_ = facade->GetDeclareManager();
        ASSERT_TRUE(manager_);
        manager_->ReSet();
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }
    void AddRow(const std::string& nsrid, const char* sdxm, const char* sre, const char* ybtse) {
        install_->Exec(FormatSQL("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSSDE, "
                                 "YNSE, YINGKJSE, YKJSE, YBTSE) VALUES (7, %q, %q, '202103', %q, '202103', %s, 20, %s, "
                                 "%s, %s, 0, %s)",
                                 {"W" + std::to_string(++rows_), nsrid, std::string(sdxm), std::string(sre),
                                  std::string(sre), std::string(ybtse), std::string(ybtse), std::string(ybtse)}));
    }
    IPtr<IARU_DeclareInfo> Record() {
        IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
        EXPECT_TRUE(r) << Error();
        return r;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    std::string StoredMarks() {
        return install_->Value(
            "SELECT SBBZ || '/' || SBFKBZ || '/' || KKFKBZ FROM ARU_FLSD_SBZB WHERE KJYWRID = 7 AND SDYF = '202103' "
            "ORDER BY SBCS DESC LIMIT 1");
    }
    static std::string Marks(IARU_DeclareInfo& r) {
        return std::to_string(r.GetSBBZ()) + "/" + std::to_string(r.GetSBFKBZ()) + "/" + std::to_string(r.GetKKFKBZ());
    }
    void Next(json entry) {
        entry["djxh"] = kDjxh;
        std::string error;
        ASSERT_TRUE(taxsim::ScriptNext(sim_, entry, &error)) << error;
    }
    std::vector<json> Bodies(const std::string& code) {
        std::vector<json> bodies;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path.find(code) != std::string::npos) bodies.push_back(BodyOf(r));
        return bodies;
    }
    json FiledReturn() {
        int status = 200;
        json answer = sim_.Control("filed", {{"djxh", kDjxh}, {"skssqq", "2021-03-01"}, {"ywlxDm", "A061005018"}},
                                   false, &status);
        return status == 200 ? answer : json();
    }

    // The month's return, filed and accepted by the office.
    IPtr<IARU_DeclareInfo> Accepted() {
        AddRow("P1", "0801", "1000", "200");
        IPtr<IARU_DeclareInfo> r = Record();
        if (!r) return r;
        EXPECT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
        Next({{"code", "ND003"}, {"result", "accepted"}});
        EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
        EXPECT_EQ(Marks(*r), "2/3/0");
        return r;
    }

    IPtr<IARU_DeclareManager> manager_;
    int rows_ = 0;
};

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
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.begin()->first, "TaxMLBd_A061005018.xml");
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
    EXPECT_EQ(StoredMarks(), "2/3/" + std::to_string(c.kkfkbz));
}

INSTANTIATE_TEST_SUITE_P(Answers, FLSDPayment,
                         ::testing::Values(TPaymentCase{"RefundDue", "-3", {"unpaid"}, 3},
                                           TPaymentCase{"ZeroUnpaid", "0", {"unpaid"}, 0},
                                           TPaymentCase{"ZeroPaidTwice", "0", {"paid", "paid"}, 1},
                                           TPaymentCase{"ZeroUnknown", "0", {"unknown"}, 6}),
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
