// After the filing, against the loopback simulator over real HTTP: the
// amendment of an accepted non-resident return over a backup of the month's
// tables (all or nothing), its filing and payment result, the invalidation
// (ND005) of the month's latest record only, and the payment result (NM002)
// with the payment table.
#include "FJMDeclareTestEnv.h"

namespace kv::test {
namespace {

class FJMAfterFiling : public FJMFilingTest {
protected:
    std::string Month(const char* table) { return Table(table, "KJYWRID = 7 AND SDYF = '202103'"); }
    void AddSubTableRow() {
        install_->Exec("INSERT INTO ARU_FJM_SBCB (KJYWRID, SDYF, KJYF, SDXM, SBRC, SBRS, SRE) "
                       "VALUES (7, '202103', '202103', '0402', 1, 1, 1000)");
    }
    // A relief line, a treaty detail, an equity-transfer header with its
    // row and a donation of the month, and the comprehensive income
    // return's donation beside it.
    void AddScheduleRows() {
        install_->Exec("INSERT INTO ARU_JZKCMXB (KJYWRID, ZBLX, SDYF, NSRID, XH, SDXM, JZPZH, JZJE, KCJE) VALUES "
                       "(7, 3, '202103', 'P1', 1, '0402', 'FJM-1', 50, 50),"
                       "(7, 1, '202103', 'P2', 1, '0101', 'YKYJ-1', 80, 80)");
        install_->Exec("INSERT INTO ARU_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) "
                       "VALUES (7, 'P1', '202103', '0402', 'SXA031900042', '0005012710', 60, 0, 1)");
        install_->Exec("INSERT INTO ARU_FJM_SSXDSXB (KJYWRID, NSRID, SDYF, SDXM, FLDBID, XDNRDM, SSXDDM) "
                       "VALUES (7, 'P2', '202103', '0701', 'F1', '10', 'T1')");
        install_->Exec("INSERT INTO ARU_FJM_GQZRFB (KJYWRID, SDYF, NSRID, GQZRWYID, BTZQYMC, BTZQYZCZB) "
                       "VALUES (7, '202103', 'P2', 'F2', '被投资企业', 1000000)");
        install_->Exec("INSERT INTO ARU_FJM_GQZR_MXB (KJYWRID, SDYF, NSRID, GQZRWYID, CRF_ZRHTBH, CRF_ZRGQZQYZGFBZ) "
                       "VALUES (7, '202103', 'P2', 'F2', 'HT-1', 12.3456)");
    }
    void PaymentRow(const std::string& wysbh) {
        install_->Exec(FormatSQL("INSERT INTO JKZB (KJYWRID, WYSBH, KKFHDM, KKFHMC) VALUES (7, %q, 'X', 'Y')", {wysbh}));
    }
};

// ---- amendment ----

TEST_F(FJMAfterFiling, AnAmendmentIsTheNextCountOverABackupAndItsRevocationPutsTheRowsBack) {
    AddSubTableRow();
    IPtr<IARU_DeclareInfo> r = Accepted();
    AddScheduleRows();
    r->SetSRE(Currency(1500));
    ASSERT_EQ(manager_->SaveDeclareInfo(r.get()), 0) << Error();
    const std::string sblsh = r->GetSBLSH(), wysbh = r->GetWYSBH();
    const std::string before = Tables(), count1 = Table("ARU_FJM_SBZB", "SBCS = 1");
    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(r->GetSBLX(), 1);
    EXPECT_EQ(r->GetSBCS(), 2);
    EXPECT_EQ(r->GetYSBLSH(), sblsh);
    EXPECT_NE(r->GetWYSBH(), wysbh);
    EXPECT_NE(r->GetWYSBH().find("_1_02"), std::string::npos) << r->GetWYSBH();
    EXPECT_EQ(Marks(*r), "0/0/0");
    EXPECT_EQ(r->GetSRE(), Currency(1500));
    EXPECT_EQ(StoredOf("SBLX || '/' || SBBZ || SBFKBZ || '/' || YSBLSH", 2), "1/00/" + sblsh);
    EXPECT_EQ(Table("ARU_FJM_SBZB", "SBCS = 1"), count1) << "the accepted record stays";
    for (const char* pair : {"ARU_FJM_LDSDB", "ARU_FJM_FLDSDB", "ARU_FJM_SBCB", "ARU_FJM_JMMXB", "ARU_FJM_SSXDSXB",
                             "ARU_FJM_GQZRFB", "ARU_FJM_GQZR_MXB"})
        EXPECT_EQ(Month((std::string(pair) + "BG").c_str()), Month(pair)) << pair;
    EXPECT_EQ(Month("ARU_JZKCMXBBG"), Table("ARU_JZKCMXB", "ZBLX = 3")) << "the return's own donations only";
    EXPECT_EQ(install_->Count("RZB", "CZNR = '所得月份[202103]报表类别[综合所得非居民代扣代缴]：启动更正。'"), 1);
    EXPECT_EQ(Record()->GetSBCS(), 2) << "the amendment is the month's record";
    EXPECT_EQ(manager_->StartAmend(r.get(), nullptr), -1) << "an amendment not filed cannot be amended";
    EXPECT_EQ(Error(), "当前申报记录不可执行更正操作。");

    // The user changes a row, then revokes.
    install_->Exec("UPDATE ARU_FJM_LDSDB SET SRE = 7777");
    install_->Exec("DELETE FROM ARU_FJM_FLDSDB");
    // and the schedules that explained the rows.
    install_->Exec("UPDATE ARU_FJM_JMMXB SET JMJE = 1");
    install_->Exec("DELETE FROM ARU_FJM_SSXDSXB");
    install_->Exec("DELETE FROM ARU_FJM_GQZR_MXB");
    install_->Exec("UPDATE ARU_FJM_GQZRFB SET BTZQYMC = 'changed'");
    install_->Exec("UPDATE ARU_JZKCMXB SET JZPZH = 'changed' WHERE ZBLX = 3");
    ASSERT_EQ(manager_->RevokeAmend(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(r->GetSBCS(), 1);
    EXPECT_EQ(r->GetSBLSH(), sblsh);
    EXPECT_EQ(Tables(), before) << "rows restored, backups emptied, the amendment gone";
    EXPECT_EQ(Record()->GetSBCS(), 1);
    EXPECT_EQ(install_->Count("RZB", "CZNR LIKE 'ID[7]%：撤销更正。'"), 1);
    EXPECT_EQ(manager_->RevokeAmend(r.get(), nullptr), -1) << "count 1 is a normal return";
}

TEST_F(FJMAfterFiling, ABackupOrRestoreFailingAtTheSecondPairLeavesEveryTableAsItWas) {
    AddSubTableRow();
    IPtr<IARU_DeclareInfo> r = Accepted();
    const std::string before = Tables();
    Trigger("ARU_FJM_FLDSDBBG");
    EXPECT_EQ(manager_->StartAmend(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "执行数据库操作失败，请联系主管税务机关。");
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(r->GetSBCS(), 1);
    DropTrigger("ARU_FJM_FLDSDBBG");

    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    install_->Exec("UPDATE ARU_FJM_LDSDB SET SRE = 7777");
    const std::string amended = Tables();
    Trigger("ARU_FJM_FLDSDB");
    EXPECT_EQ(manager_->RevokeAmend(r.get(), nullptr), -1);
    EXPECT_EQ(Tables(), amended);
    EXPECT_EQ(r->GetSBCS(), 2);
    DropTrigger("ARU_FJM_FLDSDB");
}

TEST_F(FJMAfterFiling, AnAcceptedAmendmentLearnsWhatIsLeftToPay) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Bodies("ND002").back()["sblx"], "1");
    Next({{"code", "ND003"}, {"result", "accepted"}, {"data", {{"sfxyjk", "Y"}}}});
    Next({{"code", "NM002"}, {"data", {{"ybtye", "50"}}}, {"vouchers", {"unpaid"}}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Sent("NM002"), 1);
    EXPECT_EQ(Marks(*r), "2/3/0");
    EXPECT_EQ(r->GetSBFKXX(), "申报成功，请及时缴纳税款。");
    EXPECT_EQ(StoredOf("SBFKXX", 2), "申报成功，请及时缴纳税款。");

    // The office finds the amendment not accepted after all.
    Next({{"code", "ND004"}, {"sbjlzt", "0"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "1/4/0");
    EXPECT_EQ(r->GetSBLSH() + r->GetSBXH() + r->GetYBLSH(), "");
}

// The paid month amended: upward it owes only what its tax exceeds the
// payment by, as the office says too; downward, below what was paid, it
// owes nothing.
TEST_F(FJMAfterFiling, APaidMonthsAmendmentOwesOnlyTheDifferenceAndALowerOneNothing) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    IPtr<IErrorInfo> error = NewModuleErrorInfo();
    ASSERT_TRUE(Summarize(r.get(), error.get())) << error->GetErrorMsg();
    const Currency paid = r->GetYBTSE();
    ASSERT_EQ(paid, Currency(300));
    Next({{"code", "NM002"}, {"vouchers", {"paid"}}});
    ASSERT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), 0) << Error();
    ASSERT_EQ(r->GetKKFKBZ(), 1);

    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(r->GetYKJSE(), paid) << "the amendment carries what the month paid";
    EXPECT_EQ(r->GetYBTSE(), Currency());
    install_->Exec("UPDATE ARU_FJM_LDSDB SET YNSE = 260, YBTSE = 260 WHERE NSRID = 'P1'");
    ASSERT_TRUE(Summarize(r.get(), error.get())) << error->GetErrorMsg();
    EXPECT_EQ(r->GetYBTSE(), Currency(60));
    EXPECT_EQ(r->GetYKJSE(), paid);
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    Next({{"code", "ND003"}, {"result", "accepted"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "2/3/0") << r->GetSBFKXX();
    EXPECT_EQ(r->GetYBTSE(), Currency(60)) << "what the office says is left";
    EXPECT_EQ(FiledReturn()["ybtse"], "60.00");
    Next({{"code", "NM002"}, {"vouchers", {"paid"}}});
    ASSERT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), 0) << Error();
    ASSERT_EQ(r->GetKKFKBZ(), 1);

    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    install_->Exec("UPDATE ARU_FJM_LDSDB SET YNSE = 100, YBTSE = 100 WHERE NSRID = 'P1'");
    ASSERT_TRUE(Summarize(r.get(), error.get())) << error->GetErrorMsg();
    EXPECT_EQ(r->GetYBTSE(), Currency());
    EXPECT_EQ(r->GetYKJSE(), Currency(360));
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    Next({{"code", "ND003"}, {"result", "accepted"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "2/3/3") << r->GetSBFKXX();
    EXPECT_EQ(FiledReturn()["ybtse"], "0.00");
}

// ---- invalidation ----

TEST_F(FJMAfterFiling, AnAcceptedInvalidationMakesTheNextCountToBeFiledAgain) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    ASSERT_EQ(manager_->InvalidDeclare(r.get(), nullptr), 0) << Error();
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    Next({{"code", "ND003"}, {"result", "accepted"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    ASSERT_EQ(r->GetSBCS(), 2);
    const std::string wysbh = r->GetWYSBH();

    ASSERT_EQ(manager_->InvalidDeclare(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Bodies("ND005").back()["ywlxDm"], "A061005020");
    EXPECT_EQ(ErrorCode(), 1);
    EXPECT_TRUE(EndsText("作废反馈信息：作废成功\r\n", Error())) << Error();
    EXPECT_EQ(r->GetSBCS(), 3);
    EXPECT_EQ(r->GetSBBZ(), 0);
    EXPECT_NE(r->GetWYSBH(), wysbh);
    EXPECT_EQ(r->GetSBLSH() + r->GetYBLSH() + r->GetSBXH(), "");
    EXPECT_EQ(StoredOf("SBBZ || '/' || ZFBZ", 3), "0/-2");
    EXPECT_EQ(install_->Count("RZB", "CZNR LIKE 'ID[7]%：作废申报。'"), 2);
}

TEST_F(FJMAfterFiling, AnInvalidationAnswerOfAnotherReturnChangesNothing) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    Next({{"code", "ND005"}, {"data", {{"sblsh", "X" + r->GetSBLSH()}}}});
    EXPECT_EQ(manager_->InvalidDeclare(r.get(), nullptr), -1);
    EXPECT_TRUE(EndsText("校验出错，反馈和本地申报流水号不匹配。", Error())) << Error();
    EXPECT_EQ(r->GetSBCS(), 1);
    EXPECT_EQ(StoredMarks(), "2/3/0");
    EXPECT_EQ(install_->Count("ARU_FJM_SBZB"), 1);
}

TEST_F(FJMAfterFiling, AnInvalidationAnswerNamingTheAgentInAnotherLetterCasePasses) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    std::string lower = kDjxh;
    for (char& c : lower) c = char(std::tolower(c));
    Next({{"code", "ND005"}, {"data", {{"djxh", lower + ""}}}});
    EXPECT_EQ(manager_->InvalidDeclare(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(r->GetSBCS(), 2);
}

TEST_F(FJMAfterFiling, ARecordOtherThanTheMonthsLatestIsRefusedBeforeSending) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    IPtr<IARU_DeclareInfo> old = manager_->NewDeclareInfo();
    old->AssignFrom(r.get());
    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(manager_->InvalidDeclare(old.get(), nullptr), -1);
    EXPECT_EQ(Error(), "当前申报记录不可执行作废操作。");
    EXPECT_EQ(Sent("ND005"), 0);
}

// ---- payment result ----

struct TPaymentCase {
    const char* name;
    const char* ybtye;
    std::vector<std::string> vouchers;
    int kkfkbz;
    const char* text;
};
void PrintTo(const TPaymentCase& c, std::ostream* os) { *os << c.name; }

class FJMPayment : public FJMAfterFiling, public ::testing::WithParamInterface<TPaymentCase> {};

TEST_P(FJMPayment, TheVouchersAndTheAmountGiveTheMarkAndTheText) {
    const TPaymentCase& c = GetParam();
    IPtr<IARU_DeclareInfo> r = Accepted();
    PaymentRow(r->GetWYSBH());
    json entry{{"code", "NM002"}, {"data", {{"ybtye", c.ybtye}}}, {"vouchers", c.vouchers}};
    Next(entry);
    ASSERT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(r->GetKKFKBZ(), c.kkfkbz);
    EXPECT_EQ(r->GetKKFKXX(), c.text);
    EXPECT_EQ(Stored("KKFKBZ"), std::to_string(c.kkfkbz));
    const char* code = c.kkfkbz == 0 ? "" : c.kkfkbz == 6 ? "004" : c.kkfkbz == 1 || c.kkfkbz == 3 ? "000" : "002";
    EXPECT_EQ(install_->Value("SELECT KKFHDM || '/' || KKFHMC FROM JKZB"), std::string(code) + "/");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FJMPayment,
    ::testing::Values(
        TPaymentCase{"ZeroUnpaid", "0", {"unpaid", "unknown"}, 0, "缴款状态更新成功，请及时缴纳税款。"},
        TPaymentCase{"FiftyUnknown", "50", {"unknown"}, 6, "缴款状态未获取到，请稍后再试（建议缴款后的第二天）。"},
        TPaymentCase{"NotANumberPaid", "abc", {"paid"}, 1, "缴款状态更新成功。"},
        TPaymentCase{"RefundDue", " -12.5 ", {"unpaid"}, 3, "缴款状态更新成功。"}),
    [](const ::testing::TestParamInfo<TPaymentCase>& i) { return std::string(i.param.name); });

TEST_F(FJMAfterFiling, APaymentAnswerWithoutDetailsChangesNothingARecordWithoutPaymentRowStoresIt) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    Next({{"code", "NM002"}, {"answer", {{"data", nullptr}}}});
    EXPECT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "没有返回明细状态。");
    EXPECT_EQ(StoredMarks(), "2/3/0");

    Next({{"code", "NM002"}, {"vouchers", {"paid"}}});
    ASSERT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(StoredMarks(), "2/3/1");
    EXPECT_EQ(install_->Count("JKZB"), 0);
}

}  // namespace
}  // namespace kv::test
