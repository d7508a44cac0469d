// After the filing, against the loopback simulator over real HTTP: the
// invalidation of an accepted XSGZR return (ND005), its payment result
// (NM002) with the payment table, and an amendment that is filed and,
// accepted, learns at once what is left to pay.
#include "UI/HeadlessUI.h"
#include "XSGZRDeclareTestEnv.h"
#include "f_BaseFuncsIntf.h"

namespace kv::test {
namespace {

constexpr const char* kOtherDjxh = "10113302000087654321";

using XSGZRAfterFiling = XSGZRDeclare;

// ---- invalidation ----

TEST_F(XSGZRAfterFiling, AnAcceptedInvalidationLeavesTheMonthToBeFiledAgain) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    const std::string sblsh = r->GetSBLSH(), wysbh = r->GetWYSBH();
    const std::string version1 = Table("ARU_FLSD_XSGZR_SBZB", "SBCS = 1");
    ASSERT_EQ(manager_->InvalidDeclare(r.get(), nullptr), 0) << Error();
    ASSERT_EQ(Sent("ND005"), 1);
    EXPECT_EQ(Bodies("ND005")[0], (json{{"ywlxDm", "A061005002"},
                                        {"bmbh", ""},
                                        {"sblsh", sblsh},
                                        {"skssqq", "2021-03-01"},
                                        {"skssqz", "2021-03-31"},
                                        {"swjgDm", "13302000000"}}));
    EXPECT_EQ(ErrorCode(), 1);
    const std::string message = Error();
    EXPECT_EQ(message.rfind("\r\n" + std::string(66, '-') + "\r\n作废反馈信息如下：\r\n", 0), 0u) << message;
    EXPECT_NE(message.find("所得月份：2021年03月\r\n"), std::string::npos) << message;
    EXPECT_TRUE(EndsText("作废反馈信息：作废成功\r\n", message)) << message;

    EXPECT_EQ(r->GetSBCS(), 2);
    EXPECT_EQ(r->GetSBLX(), 0);
    EXPECT_EQ(Marks(*r), "0/0/0");
    EXPECT_EQ(r->GetZFBZ(), -2);
    EXPECT_EQ(r->GetSBLSH() + r->GetYBLSH() + r->GetSBXH() + r->GetSBFKXX() + r->GetKKFKXX(), "");
    EXPECT_NE(r->GetWYSBH(), wysbh);
    EXPECT_NE(r->GetWYSBH().find("SB0636_"), std::string::npos) << r->GetWYSBH();
    EXPECT_NE(r->GetWYSBH().find("_0_02"), std::string::npos) << r->GetWYSBH();
    EXPECT_EQ(StoredOf("SBBZ || '/' || ZFBZ || '/' || WYSBH", 2), "0/-2/" + r->GetWYSBH());
    EXPECT_EQ(Table("ARU_FLSD_XSGZR_SBZB", "SBCS = 1"), version1) << "the filed version stays as it was";
    EXPECT_EQ(install_->Count("RZB", "CZNR LIKE 'ID[7]%报表类别[限售股转让所得]：作废申报。'"), 1);

    // The office holds no return of the month any more.
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Bodies("ND002").back()["sblx"], "0");
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "2/3/0");
}

TEST_F(XSGZRAfterFiling, ARefusedInvalidationKeepsTheReturnWithTheReason) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    Next({{"code", "ND005"}, {"result", "refused"}, {"text", " 已缴款 "}});
    ASSERT_EQ(manager_->InvalidDeclare(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(r->GetZFBZ(), 0);
    EXPECT_EQ(r->GetSBFKXX(), "已缴款");
    EXPECT_EQ(r->GetSBCS(), 1);
    EXPECT_EQ(Marks(*r), "2/3/0");
    EXPECT_EQ(r->GetStateText(), "申报成功,作废失败");
    EXPECT_EQ(Stored("ZFBZ || '/' || SBFKXX || '/' || SBBZ"), "0/已缴款/2");
    EXPECT_TRUE(EndsText("作废反馈信息：已缴款\r\n", Error())) << Error();
}

TEST_F(XSGZRAfterFiling, AnInvalidationAnswerOfAnotherAgentOrReturnChangesNothing) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    const std::string before = Tables();
    struct TCase {
        json Data;
        const char* Ending;
    };
    const TCase cases[] = {
        {{{"djxh", kOtherDjxh}}, "作废反馈的企业登记序号与当前企业的登记序号不一致。"},
        {{{"sblsh", "10000000000000000000"}}, "校验出错，反馈和本地申报流水号不匹配。"},
    };
    for (const TCase& c : cases) {
        Next({{"code", "ND005"}, {"data", c.Data}});
        EXPECT_EQ(manager_->InvalidDeclare(r.get(), nullptr), -1) << c.Ending;
        EXPECT_TRUE(EndsText(c.Ending, Error())) << Error();
        EXPECT_EQ(Tables(), before) << c.Ending;
        EXPECT_EQ(r->GetSBCS(), 1);
        EXPECT_EQ(r->GetZFBZ(), -2);
    }
    EXPECT_EQ(Sent("ND005"), 2);
}

TEST_F(XSGZRAfterFiling, OnlyTheMonthsCurrentVersionIsInvalidated) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    IPtr<IARU_DeclareInfo> newer = manager_->NewDeclareInfo();
    newer->AssignFrom(r.get());
    newer->SetSBCS(2);
    ASSERT_EQ(manager_->SaveDeclareInfo(newer.get()), 0) << Error();
    const std::string before = Tables();
    EXPECT_EQ(manager_->InvalidDeclare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "当前申报记录不可执行作废操作。");
    EXPECT_TRUE(LogHas("不可执行【daCancel】操作"));
    EXPECT_EQ(Sent("ND005"), 0);
    EXPECT_EQ(Tables(), before);
}

// ---- payment result ----

struct TPaymentCase {
    const char* Name;
    const char* Ybtye;
    std::vector<std::string> Vouchers;
    int Mark;
    const char* Text;
    const char* AnswerCode;
};
void PrintTo(const TPaymentCase& c, std::ostream* os) { *os << c.Name; }

constexpr const char* kUpdated = "缴款状态更新成功。";
constexpr const char* kToPay = "缴款状态更新成功，请及时缴纳税款。";

class XSGZRPaymentResult : public XSGZRDeclare, public ::testing::WithParamInterface<TPaymentCase> {};

TEST_P(XSGZRPaymentResult, TheAmountLeftAndTheVouchersGiveTheMarkAndThePaymentCode) {
    const TPaymentCase& c = GetParam();
    IPtr<IARU_DeclareInfo> r = Accepted();
    install_->Exec(Format("INSERT INTO JKZB (KJYWRID, WYSBH, KKFHDM, KKFHMC) VALUES (7, '%s', 'x', 'old'), "
                          "(7, 'OTHER', 'y', 'kept')",
                          {r->GetWYSBH()}));
    Next({{"code", "NM002"}, {"vouchers", c.Vouchers}, {"data", {{"ybtye", c.Ybtye}}}});
    ASSERT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), 0) << Error();
    ASSERT_EQ(Sent("NM002"), 1);
    EXPECT_EQ(Bodies("NM002")[0],
              (json{{"nsrlxDm", "1"}, {"btzdwdjxh", ""}, {"nsrdah", kDjxh}, {"sbxh", r->GetSBXH()}}));
    EXPECT_EQ(r->GetKKFKBZ(), c.Mark);
    EXPECT_EQ(r->GetKKFKXX(), c.Text);
    EXPECT_EQ(Stored("KKFKBZ || '/' || KKFKXX"), IntToStr(c.Mark) + "/" + c.Text);
    EXPECT_EQ(install_->Value("SELECT KKFHDM || '/' || KKFHMC FROM JKZB WHERE WYSBH = '" + r->GetWYSBH() + "'"),
              std::string(c.AnswerCode) + "/");
    EXPECT_EQ(install_->Value("SELECT KKFHDM || '/' || KKFHMC FROM JKZB WHERE WYSBH = 'OTHER'"), "y/kept");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, XSGZRPaymentResult,
    ::testing::Values(
        TPaymentCase{"NothingLeftAllPaid", "0", {"paid", "paid"}, 1, kUpdated, "000"},
        TPaymentCase{"ARefund", "-3", {"unpaid"}, 3, kUpdated, "000"},
        TPaymentCase{"NothingLeftNoVoucher", "0", {}, 3, kUpdated, "000"},
        TPaymentCase{"NothingLeftOneUnpaid", "0", {"unpaid", "paid"}, 0, kToPay, ""},
        TPaymentCase{"LeftAllPaid", "100", {"paid", "paid"}, 0, kToPay, ""},
        TPaymentCase{"LeftOneUnknown", "100", {"paid", "unknown"}, 6, "缴款状态未获取到，请稍后再试（建议缴款后的第二天）。",
                     "004"},
        TPaymentCase{"NothingLeftUnknown", "0", {"unknown"}, 6,
                     "缴款状态未获取到，请确认账户是否扣款成功或联系税局查询缴款情况。若缴款成功，请更新缴款结果（建议第二天更新）"
                     "。若缴款失败，请重新缴款。",
                     "004"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(XSGZRAfterFiling, APaymentAnswerWithoutDetailsChangesNothingARecordWithoutPaymentRowStoresIt) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    const std::string before = Tables();
    for (const json& data : {json(nullptr), json("null")}) {
        Next({{"code", "NM002"}, {"answer", {{"data", data}}}});
        EXPECT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), -1) << data.dump();
        EXPECT_EQ(Error(), "没有返回明细状态。");
        EXPECT_TRUE(LogHas("[TARU_XSGZR_DeclareManager.DoGetTaxPaymentResult]没有返回明细状态。"));
    }
    Next({{"code", "NM002"}, {"result", "refused"}, {"text", "系统繁忙，请稍后再试。"}});
    EXPECT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), -1);
    EXPECT_NE(Error(), "");
    EXPECT_EQ(Marks(*r), "2/3/0");
    EXPECT_EQ(r->GetKKFKXX(), "");
    EXPECT_EQ(Tables(), before);

    // No payment row: the record alone takes the answer.
    Next({{"code", "NM002"}, {"vouchers", {"paid"}}});
    ASSERT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "2/3/1");
    EXPECT_EQ(StoredMarks(), "2/3/1");
    EXPECT_EQ(install_->Count("JKZB"), 0);
}

// ---- an amendment filed ----

class XSGZRAmendmentFiled : public XSGZRDeclare {
protected:
    // The accepted return amended, the amendment sent.
    IPtr<IARU_DeclareInfo> AmendmentSent() {
        IPtr<IARU_DeclareInfo> r = Accepted();
        sblsh_ = r->GetSBLSH();
        kvhost::ServiceFactory()->GetSharedValues()->SetValue("XSG_AMEND_SKIPTIP", "1");
        EXPECT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
        EXPECT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
        return r;
    }
    std::string sblsh_;
};

TEST_F(XSGZRAmendmentFiled, TheAmendmentNamesTheReturnItReplacesAndLearnsWhatIsLeftToPay) {
    IPtr<IARU_DeclareInfo> r = AmendmentSent();
    const json filing = Bodies("ND002").back();
    EXPECT_EQ(filing["sblx"], "1");
    EXPECT_EQ(filing["ysblsh"], sblsh_);

    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    ASSERT_EQ(Sent("NM002"), 1);
    EXPECT_EQ(Bodies("NM002")[0]["sbxh"], r->GetSBXH());
    EXPECT_EQ(Marks(*r), "2/3/0");
    EXPECT_EQ(r->GetSBFKXX(), "申报成功，请及时缴纳税款。");
    EXPECT_EQ(r->GetKKFKXX(), "");
    EXPECT_EQ(StoredOf("SBFKXX", 2), "申报成功，请及时缴纳税款。");
    EXPECT_EQ(ErrorCode(), 2);
    EXPECT_EQ(GbkToUtf8(LoadStringFromFile(Error())), "“获取反馈”操作完成。\r\n申报成功，请及时缴纳税款。");
    EXPECT_EQ(StoredOf("SBFKBZ", 1), "3") << "the replaced version stays";
}

TEST_F(XSGZRAmendmentFiled, AnAmendmentWithNothingToPayAsksNoPaymentResult) {
    IPtr<IARU_DeclareInfo> r = AmendmentSent();
    Next({{"code", "ND003"}, {"result", "accepted"}, {"data", {{"sfxyjk", "N"}}}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "2/3/3");
    EXPECT_EQ(Sent("NM002"), 0);
}

}  // namespace
}  // namespace kv::test
