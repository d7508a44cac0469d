// After the filing, against the loopback simulator over real HTTP: the
// payment result of a filed return (NM002), its invalidation (ND005), and
// an amendment that is filed and, accepted, learns what is left to pay.
#include "DeclareFilingTestEnv.h"
#include "f_BaseFuncsIntf.h"
#include "f_IniFiles.h"

namespace kv::test {
namespace {

constexpr const char* kOtherDjxh = "10113302000087654321";

class DeclareAfterFiling : public DeclareFiling {
protected:
    // A filed return the office accepted: wages of 60000 each in October
    // leave tax to pay, 3000 none.
    IPtr<IARU_DeclareInfo> Accepted(const char* pay) {
        IPtr<IARU_DeclareInfo> r = Filed(pay);
        Next({{"code", "ND003"}, {"result", "accepted"}});
        EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
        EXPECT_EQ(r->GetSBFKBZ(), 3);
        return r;
    }
    std::string StoredOf(const char* column, int sbcs = 1) {
        return install_->Value(
            Format("SELECT %s FROM ARU_YKYJ_SBZB WHERE KJYWRID = 7 AND SDYF = '201910' AND SBCS = %d", {column, sbcs}));
    }
    int Broadcasts() {
        TMemIniFile status;
        status.SetText(LoadStringFromFile(install_->File("Common/dkdjinfo.ini")));
        return int(status.ReadSection(kAgentCode).size());
    }
    std::string MessageFile() { return GbkToUtf8(LoadStringFromFile(Error())); }
};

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

class DeclarePaymentResult : public DeclareAfterFiling, public ::testing::WithParamInterface<TPaymentCase> {};

TEST_P(DeclarePaymentResult, TheAmountLeftAndTheVouchersGiveTheMark) {
    const TPaymentCase& c = GetParam();
    IPtr<IARU_DeclareInfo> r = Accepted("60000");
    ASSERT_EQ(r->GetKKFKBZ(), 0);
    install_->Exec(Format("INSERT INTO JKZB (KJYWRID, WYSBH, KKFHDM, KKFHMC) VALUES (7, '%s', 'x', 'old')",
                          {r->GetWYSBH()}));
    const int broadcasts = Broadcasts();
    Next({{"code", "NM002"}, {"vouchers", c.Vouchers}, {"data", {{"ybtye", c.Ybtye}}}});
    ASSERT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(LastBody("NM002"), (json{{"nsrlxDm", "1"}, {"btzdwdjxh", ""}, {"nsrdah", kDjxh}, {"sbxh", r->GetSBXH()}}));
    EXPECT_EQ(r->GetKKFKBZ(), c.Mark);
    EXPECT_EQ(r->GetKKFKXX(), c.Text);
    EXPECT_EQ(StoredOf("KKFKBZ"), IntToStr(c.Mark));
    EXPECT_EQ(StoredOf("KKFKXX"), c.Text);
    EXPECT_EQ(install_->Value("SELECT KKFHDM || '/' || KKFHMC FROM JKZB"), std::string(c.AnswerCode) + "/");
    EXPECT_EQ(Broadcasts(), broadcasts + (c.Mark != 0)) << "a changed payment mark is told to the other process";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DeclarePaymentResult,
    ::testing::Values(
        TPaymentCase{"NothingLeftAllPaid", "0", {"paid", "paid"}, 1, "缴款状态更新成功。", "000"},
        TPaymentCase{"ARefund", "-5", {"unpaid"}, 3, "缴款状态更新成功。", "000"},
        TPaymentCase{"LeftButPaid", "100", {"paid"}, 0, "缴款状态更新成功，请及时缴纳税款。", ""},
        TPaymentCase{"LeftUnpaidAndUnknown", "100", {"unpaid", "unknown"}, 0, "缴款状态更新成功，请及时缴纳税款。", ""},
        TPaymentCase{"NothingLeftUnknown", "0", {"unknown"}, 6,
                     "缴款状态未获取到，请确认账户是否扣款成功或联系税局查询缴款情况。若缴款成功，请更新缴款结果（建议第二天更新）"
                     "。若缴款失败，请重新缴款。",
                     "004"},
        TPaymentCase{"NothingLeftOneUnpaid", "0", {"unpaid", "paid"}, 0, "缴款状态更新成功，请及时缴纳税款。", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DeclareAfterFiling, APaymentAnswerWithoutDetailsOrARefusalChangesNothing) {
    IPtr<IARU_DeclareInfo> r = Accepted("60000");
    const std::string kkfkxx = r->GetKKFKXX(), stored = Stored();
    for (const json& data : {json(nullptr), json::object(), json("null")}) {
        Next({{"code", "NM002"}, {"answer", {{"data", data}}}});
        EXPECT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), -1) << data.dump();
        EXPECT_EQ(Error(), "没有返回明细状态。");
    }
    Next({{"code", "NM002"}, {"result", "refused"}, {"text", "系统繁忙，请稍后再试。"}});
    EXPECT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), -1);
    EXPECT_NE(Error(), "");
    EXPECT_EQ(Marks(*r), "2/3/0");
    EXPECT_EQ(r->GetKKFKXX(), kkfkxx);
    EXPECT_EQ(Stored(), stored);

    EXPECT_EQ(manager_->GetTaxPaymentResult(nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "参数异常。");
    IPtr<TYKYJDeclareInfo> early = New<TYKYJDeclareInfo>();
    early->SetSDYF("201908");
    EXPECT_EQ(manager_->GetTaxPaymentResult(early.get(), nullptr), -1);
    EXPECT_EQ(Error(), "系统当前不支持2019年8月及之前属期的申报表操作。");
}

// ---- invalidation ----

TEST_F(DeclareAfterFiling, AnAcceptedInvalidationLeavesTheMonthToBeFiledAgain) {
    IPtr<IARU_DeclareInfo> r = Accepted("3000");
    const std::string sblsh = r->GetSBLSH(), wysbh = r->GetWYSBH();
    ASSERT_EQ(manager_->InvalidDeclare(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(LastBody("ND005"), (json{{"ywlxDm", "A061005019"},
                                       {"bmbh", ""},
                                       {"sblsh", sblsh},
                                       {"skssqq", "2019-10-01"},
                                       {"skssqz", "2019-10-31"},
                                       {"swjgDm", "13302000000"}}));
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1);
    const std::string message = Error();
    EXPECT_EQ(message.rfind("\r\n" + std::string(66, '-') + "\r\n作废反馈信息如下：\r\n", 0), 0u) << message;
    EXPECT_NE(message.find("所得月份：2019年10月\r\n"), std::string::npos) << message;
    EXPECT_TRUE(EndsText("作废反馈信息：作废成功\r\n", message)) << message;
    EXPECT_EQ(r->GetSBCS(), 2);
    EXPECT_EQ(r->GetSBLX(), 0);
    EXPECT_EQ(Marks(*r), "0/0/0");
    EXPECT_EQ(r->GetZFBZ(), -2);
    EXPECT_EQ(r->GetSBLSH() + r->GetYBLSH() + r->GetSBXH() + r->GetSBFKXX(), "");
    EXPECT_NE(r->GetWYSBH(), wysbh);
    EXPECT_NE(r->GetWYSBH().find("_0_02"), std::string::npos) << r->GetWYSBH();
    EXPECT_EQ(StoredOf("SBBZ || '/' || ZFBZ || '/' || WYSBH", 2), "0/-2/" + r->GetWYSBH());
    EXPECT_EQ(install_->Count("RZB", "CZNR LIKE '%：作废申报。'"), 1);

    // The office holds no return of the period any more.
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    Next({{"code", "ND003"}, {"result", "accepted"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "2/3/3");
}

TEST_F(DeclareAfterFiling, ARefusedInvalidationKeepsTheReturnWithTheReason) {
    IPtr<IARU_DeclareInfo> r = Accepted("3000");
    Next({{"code", "ND005"}, {"result", "refused"}, {"text", " 已缴款 "}});
    ASSERT_EQ(manager_->InvalidDeclare(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(r->GetZFBZ(), 0);
    EXPECT_EQ(r->GetSBFKXX(), "已缴款");
    EXPECT_EQ(r->GetSBCS(), 1);
    EXPECT_EQ(Marks(*r), "2/3/3");
    EXPECT_EQ(r->GetStateText(), "申报成功,作废失败");
    EXPECT_EQ(StoredOf("ZFBZ || '/' || SBFKXX || '/' || SBBZ"), "0/已缴款/2");
    EXPECT_TRUE(EndsText("作废反馈信息：已缴款\r\n", Error())) << Error();
}

TEST_F(DeclareAfterFiling, AnInvalidationThatMayNotBeIsNotSent) {
    IPtr<IARU_DeclareInfo> r = Accepted("3000");
    const std::string stored = Stored();

    // A copy of the return that is no longer the month's current row.
    IPtr<IARU_DeclareInfo> older = manager_->NewDeclareInfo();
    older->AssignFrom(r.get());
    IPtr<IARU_DeclareInfo> newer = manager_->NewDeclareInfo();
    newer->AssignFrom(r.get());
    newer->SetSBCS(2);
    ASSERT_EQ(manager_->SaveDeclareInfo(newer.get()), 0) << Error();
    EXPECT_EQ(manager_->InvalidDeclare(older.get(), nullptr), -1);
    EXPECT_EQ(Error(), "当前申报记录不可执行作废操作。");
    install_->Exec("DELETE FROM ARU_YKYJ_SBZB WHERE SBCS = 2");

    // The next month is filed.
    IPtr<TYKYJDeclareInfo> november = New<TYKYJDeclareInfo>();
    november->AssignFrom(r.get());
    november->SetSDYF("201911");
    november->SetSBCS(1);
    ASSERT_EQ(manager_->SaveDeclareInfo(november.get()), 0) << Error();
    EXPECT_EQ(manager_->InvalidDeclare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "扣缴义务人已进行后期申报，不能再进行作废申报数据。");
    EXPECT_TRUE(LogHas("不可执行【daCancel】操作"));

    EXPECT_EQ(manager_->InvalidDeclare(nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "作废申报参数异常。");
    EXPECT_EQ(Sent("ND005"), 0);
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(r->GetSBCS(), 1);
}

TEST_F(DeclareAfterFiling, AnInvalidationAnswerOfAnotherAgentOrReturnChangesNothing) {
    IPtr<IARU_DeclareInfo> r = Accepted("3000");
    const std::string stored = StoredOf("SBBZ || SBFKBZ || KKFKBZ || ZFBZ || SBLSH");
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
        EXPECT_EQ(manager_->InvalidDeclare(r.get(), nullptr), -1);
        EXPECT_TRUE(EndsText(c.Ending, Error())) << Error();
        EXPECT_EQ(r->GetZFBZ(), -2);
        EXPECT_EQ(r->GetSBCS(), 1);
        EXPECT_EQ(StoredOf("SBBZ || SBFKBZ || KKFKBZ || ZFBZ || SBLSH"), stored);
        EXPECT_EQ(install_->Count("ARU_YKYJ_SBZB"), 1);
    }
}

// ---- an amendment filed ----

TEST_F(DeclareAfterFiling, AnAcceptedAmendmentWithTaxLeftToPayIsToldSo) {
    IPtr<IARU_DeclareInfo> r = Accepted("60000");
    const std::string sblsh = r->GetSBLSH();
    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    ASSERT_EQ(r->GetSBLX(), 1);
    install_->Exec(Format("INSERT INTO JKZB (KJYWRID, WYSBH, KKFHDM, KKFHMC) VALUES (7, '%s', 'x', 'old')",
                          {r->GetWYSBH()}));
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(LastBody("ND002")["sblx"], "1");
    EXPECT_EQ(LastBody("ND002")["ysblsh"], sblsh);

    Next({{"code", "ND003"}, {"result", "accepted"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(LastBody("NM002")["sbxh"], r->GetSBXH());
    EXPECT_EQ(Marks(*r), "2/3/0");
    EXPECT_EQ(r->GetSBFKXX(), "申报成功，请及时缴纳税款。");
    EXPECT_EQ(r->GetKKFKXX(), "");
    ASSERT_EQ(manager_->GetLastError()->GetErrorCode(), 2);
    EXPECT_EQ(MessageFile(), "“获取反馈”操作完成。\r\n申报成功，请及时缴纳税款。");
    EXPECT_EQ(install_->Value("SELECT KKFHDM FROM JKZB"), "x") << "only a payment result asked for writes JKZB";
    EXPECT_EQ(StoredOf("SBFKXX", 2), "申报成功，请及时缴纳税款。");
}

TEST_F(DeclareAfterFiling, AnAmendmentWhosePaymentResultFailsReportsTheFailure) {
    IPtr<IARU_DeclareInfo> r = Accepted("60000");
    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    Next({{"code", "ND003"}, {"result", "accepted"}});
    Next({{"code", "NM002"}, {"answer", {{"data", nullptr}}}});
    EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "没有返回明细状态。");
    EXPECT_EQ(Marks(*r), "2/3/0") << "the feedback itself is kept";
    EXPECT_EQ(StoredOf("SBFKBZ", 2), "3");
}

}  // namespace
}  // namespace kv::test
