// After the classified-income return is sent, against the loopback
// simulator: the return with its attachments read by the peer and its
// totals kept in the record, feedback refused, still processing or of
// another month, the recheck by the filing serial, the amendment over a
// backup of the month's rows and its revocation, and the payment state
// written into JKZB.
#include <map>

#include "FLSDFilingTestEnv.h"
#include "f_ARU_FLSD_DeclareManagerImpl.h"
#include "f_ARU_ScheduleIntf.h"

namespace kv::test {
namespace {

class FLSDAfterFiling : public FLSDFiling {
protected:
    IPtr<IARU_DeclareInfo> Filed() {
        AddRow("P1", "0801", "1000", "200");
        IPtr<IARU_DeclareInfo> r = Record();
        EXPECT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
        return r;
    }
    std::string Stored(const char* column, int sbcs = 1) {
        return install_->Value(Format("SELECT %s FROM ARU_FLSD_SBZB WHERE KJYWRID = 7 AND SDYF = '202103' AND SBCS = %d",
                                      {column, sbcs}));
    }
    std::string Rows(const char* table) {
        return install_->Value(Format("SELECT group_concat(WYID || ':' || SRE, ',') FROM (SELECT * FROM %s ORDER BY WYID)",
                                      {table}));
    }
    std::string Payment(const std::string& wysbh) {
        return install_->Value("SELECT KKFHDM || '/' || KKFHMC FROM JKZB WHERE WYSBH = '" + wysbh + "'");
    }
    // P1's relief line and equity transfer (header and detail) of the month.
    void AddScheduleRows() {
        install_->Exec("INSERT INTO ARU_FLSD_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) "
                       "VALUES (7, 'P1', '202103', '0801', 'X', 'Y', 10, 0, 0)");
        install_->Exec("INSERT INTO ARU_FLSD_GQZRFB (KJYWRID, SDYF, NSRID, GQZRWYID, BTZQYMC) "
                       "VALUES (7, '202103', 'P1', 'W1', '甲公司')");
        install_->Exec("INSERT INTO ARU_FLSD_GQZR_MXB (KJYWRID, SDYF, NSRID, GQZRWYID, CRF_ZRHTBH) "
                       "VALUES (7, '202103', 'P1', 'W1', 'HT1')");
    }
    // P1's donations of the month to the Red Cross in the host's schedule
    // of a return, one a voucher, in place of those kept.
    void Donate(int kind, std::initializer_list<const char*> vouchers) {
        IPtr<IARU_ScheduleManager> schedules = ARU_ScheduleManager();
        IPtr<IARU_ZYKCDJZZCSummaryItem> summary = schedules->NewSummaryItem();
        summary->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid("P1").get());
        summary->SetSSQ("202103");
        for (const char* voucher : vouchers) {
            IPtr<IARU_ZYKCDJZZCItem> d = schedules->NewDonation();
            d->SetSDXM("0801");
            d->SetSZDWMC("红十字会");
            d->SetJZPZH(voucher);
            d->SetJZJE(Currency(100));
            d->SetKCBL(2);
            d->SetKCJE(Currency(100));
            summary->GetItems()->Add(d.get());
        }
        IPtr<IARU_ZYKCDJZZCSummaryItems> list = schedules->NewSummaryItems();
        list->Add(summary.get());
        ASSERT_EQ(schedules->SaveReturnSchedule(list.get(), kind), 0) << schedules->GetLastError()->GetErrorMsg();
    }
};

TEST_F(FLSDAfterFiling, TheAttachmentsGoWithTheReturnAndItsTotalsStayInTheRecord) {
    AddRow("P1", "0801", "1000", "200");
    AddRow("P2", "0905", "500", "100");
    install_->Exec("INSERT INTO ARU_FLSD_GQZRFB (KJYWRID, SDYF, NSRID, GQZRWYID, BTZQYKJYWRBM, BTZQYZCZB, GQZRSJ) "
                   "VALUES (7, '202103', 'P2', 'W2', '91110000X', 1000, '2021-03-05')");
    install_->Exec("INSERT INTO ARU_FLSD_GQZR_MXB (KJYWRID, SDYF, NSRID, GQZRWYID, CRF_ZRHTBH, CRF_GQZRFE, "
                   "CRF_ZRGQZQYZGFBZ, SRF_SRFLX, SRF_KJYWRBM, SRF_KJYWRMC, SRF_YGQCRFGX) "
                   "VALUES (7, '202103', 'P2', 'W2', 'HT1', 10, 5, 1, 'S1', '张三', 1)");
    Donate(kClassifiedDonations, {""});

    IPtr<IARU_DeclareInfo> r = Record();
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    const json filed = FiledReturn();
    EXPECT_EQ(filed["state"], "accepted") << filed["reason"];
    EXPECT_EQ(filed["schedules"]["TaxMLBd_A061001054.xml"]["rows"].size(), 0u) << "filed although empty";
    EXPECT_EQ(filed["schedules"]["TaxMLBd_A061001059.xml"]["rows"].size(), 1u);
    ASSERT_EQ(filed["schedules"]["TaxMLBd_A061001056.xml"]["rows"].size(), 1u);
    EXPECT_EQ(filed["schedules"]["TaxMLBd_A061001056.xml"]["rows"][0]["srfdah"], "A1");
    EXPECT_EQ(r->GetSRE(), Currency(1500));
    EXPECT_EQ(r->GetYBTSE(), Currency(300));
    EXPECT_EQ(Stored("SRE || '/' || YBTSE"), "1500/300");
}

TEST_F(FLSDAfterFiling, AFilingWhoseAnswerIsLostIsFoundByTheFeedback) {
    AddRow("P1", "0801", "1000", "200");
    IPtr<IARU_DeclareInfo> r = Record();
    ASSERT_TRUE(r);
    sim_.InjectFault(taxsim::TFault::Lost, 1);
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Marks(*r), "2/5/0") << "the office may hold it";
    EXPECT_EQ(StoredMarks(), "2/5/0");
    EXPECT_EQ(FiledReturn()["state"], "accepted");
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Bodies("ND003").back()["yblsh"], r->GetYBLSH());
    EXPECT_EQ(Marks(*r), "2/3/0");
    EXPECT_EQ(r->GetSBLSH(), FiledReturn()["sblsh"]);
}

TEST_F(FLSDAfterFiling, FeedbackRefusedStillProcessingOrOfAnotherMonth) {
    IPtr<IARU_DeclareInfo> r = Filed();
    ASSERT_TRUE(r);
    Next({{"code", "ND003"}, {"result", "processing"}});
    EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "2/5/0") << "still waiting";
    EXPECT_EQ(r->GetSBFKXX(), "申报正在处理中，请稍后再获取反馈。");
    EXPECT_EQ(r->GetSBLSH(), "");

    Next({{"code", "ND003"}, {"result", "accepted"}, {"data", {{"skssqq", "2021-02-01"}}}});
    EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "反馈报文异常，数据校验不匹配。");
    EXPECT_EQ(StoredMarks(), "2/5/0");
    EXPECT_EQ(Stored("SBLSH"), "");

    Next({{"code", "ND003"}, {"result", "refused"}, {"text", "分类所得数据有误。"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "1/4/0");
    EXPECT_EQ(StoredMarks(), "1/4/0");
    EXPECT_EQ(r->GetSBFKXX(), "分类所得数据有误。");
}

TEST_F(FLSDAfterFiling, AnAcceptedReturnIsAskedAgainByItsSerial) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    ASSERT_TRUE(r);
    const size_t first = Bodies("ND003").size();
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    ASSERT_EQ(Bodies("ND004").size(), 1u);
    EXPECT_EQ(Bodies("ND004")[0]["sblsh"], r->GetSBLSH());
    EXPECT_EQ(Bodies("ND003").size(), first);
    EXPECT_EQ(Marks(*r), "2/3/0");

    Next({{"code", "ND004"}, {"sbjlzt", "0"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "0/0/0") << "the office no longer holds it: to be filed again";
    EXPECT_EQ(r->GetSBLSH() + r->GetSBXH(), "");
}

TEST_F(FLSDAfterFiling, AnAmendmentBacksUpTheMonthAndItsRevocationPutsTheRowsBack) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    ASSERT_TRUE(r);
    AddScheduleRows();
    install_->Exec("UPDATE ARU_FLSD_SBZB SET YZPZXH = 'PZ1'");
    r->SetYZPZXH("PZ1");
    GetGlobalSystemBusinessInfo()->SetKJYF("202104");
    const std::string sblsh = r->GetSBLSH(), rows = Rows("ARU_FLSD_MXB");
    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(r->GetSBLX(), 1);
    EXPECT_EQ(r->GetSBCS(), 2);
    EXPECT_EQ(r->GetYSBLSH(), sblsh);
    EXPECT_EQ(Marks(*r), "1/0/0") << "to be filed";
    EXPECT_EQ(Stored("SBLX || '/' || SBBZ || '/' || YSBLSH || '/' || YZPZXH || '/' || KJYF", 2),
              "1/1/" + sblsh + "/PZ1/202104")
        << "the business calendar's withholding month";
    EXPECT_EQ(Rows("ARU_FLSD_MXBBG"), rows);
    EXPECT_EQ(install_->Count("ARU_FLSD_JMMXBBG"), 1);
    EXPECT_EQ(Stored("SBBZ || '/' || SBFKBZ"), "2/3") << "the accepted record stays";

    EXPECT_EQ(install_->Count("ARU_FLSD_GQZRFBBG") + install_->Count("ARU_FLSD_GQZR_MXBBG"), 2);

    install_->Exec("UPDATE ARU_FLSD_MXB SET SRE = 7777");
    install_->Exec("DELETE FROM ARU_FLSD_JMMXB");
    install_->Exec("UPDATE ARU_FLSD_GQZRFB SET BTZQYMC = '乙公司'");
    install_->Exec("DELETE FROM ARU_FLSD_GQZR_MXB");
    ASSERT_EQ(manager_->RevokeAmend(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(install_->Value("SELECT BTZQYMC FROM ARU_FLSD_GQZRFB"), "甲公司") << "the schedule comes back with its rows";
    EXPECT_EQ(install_->Value("SELECT CRF_ZRHTBH FROM ARU_FLSD_GQZR_MXB"), "HT1");
    EXPECT_EQ(r->GetSBCS(), 1);
    EXPECT_EQ(r->GetSBLSH(), sblsh);
    EXPECT_EQ(Rows("ARU_FLSD_MXB"), rows);
    EXPECT_EQ(install_->Count("ARU_FLSD_JMMXB"), 1);
    EXPECT_EQ(install_->Count("ARU_FLSD_MXBBG") + install_->Count("ARU_FLSD_JMMXBBG"), 0);
    EXPECT_EQ(install_->Count("ARU_FLSD_SBZB"), 1) << "the amendment is gone";
}

// Every kind of row the return files (income, relief, donation, equity
// transfer), changed during the amendment, is as before once it is
// revoked; the comprehensive income's donations of the month are not this
// return's and stay as changed.
TEST_F(FLSDAfterFiling, ARevocationPutsBackEveryKindOfRowTheReturnFiles) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    ASSERT_TRUE(r);
    AddScheduleRows();
    Donate(kClassifiedDonations, {"FL1", "FL2"});
    Donate(kComprehensiveDonations, {"ZH1"});
    const char* month = "KJYWRID = 7 AND SDYF = '202103'";
    const std::string classified = std::string(month) + " AND ZBLX = 2";
    const auto filed = [&] {
        std::map<std::string, std::string> rows;
        for (const char* t : {"ARU_FLSD_MXB", "ARU_FLSD_JMMXB", "ARU_FLSD_GQZRFB", "ARU_FLSD_GQZR_MXB"})
            rows[t] = install_->Dump(t, month);
        rows[kDonationTable] = install_->Dump(kDonationTable, classified);
        return rows;
    };
    const auto before = filed();
    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(install_->Dump(kDonationBackupTable), install_->Dump(kDonationTable, classified));

    install_->Exec("UPDATE ARU_FLSD_MXB SET SRE = 7777");
    install_->Exec("UPDATE ARU_FLSD_JMMXB SET JMJE = 99");
    Donate(kClassifiedDonations, {"FL3"});
    Donate(kComprehensiveDonations, {"ZH2"});
    install_->Exec("UPDATE ARU_FLSD_GQZRFB SET BTZQYMC = '乙公司'");
    install_->Exec("UPDATE ARU_FLSD_GQZR_MXB SET CRF_ZRHTBH = 'HT2'");
    ASSERT_EQ(manager_->RevokeAmend(r.get(), nullptr), 0) << Error();
    const auto after = filed();
    for (const auto& [table, rows] : before) EXPECT_EQ(after.at(table), rows) << table;
    EXPECT_EQ(install_->Value("SELECT group_concat(JZPZH) FROM ARU_JZKCMXB WHERE ZBLX = 1"), "ZH2");
    EXPECT_EQ(install_->Count(kDonationBackupTable), 0);
}

TEST_F(FLSDAfterFiling, AmendmentAndRevocationAreRefusedWhereTheRecordDoesNotAllowThem) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    ASSERT_TRUE(r);
    EXPECT_EQ(manager_->RevokeAmend(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "当前所得月份申报数据不可执行撤销更正操作。") << "a normal return has nothing to revoke";
    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(manager_->StartAmend(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "当前申报记录不可执行更正操作。");
    EXPECT_EQ(install_->Count("ARU_FLSD_SBZB"), 2) << "one amendment only";
}

TEST_F(FLSDAfterFiling, AFailedAmendmentOrRevocationLeavesEveryTableAsItWas) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    ASSERT_TRUE(r);
    install_->Exec("INSERT INTO ARU_FLSD_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) "
                   "VALUES (7, 'P1', '202103', '0801', 'X', 'Y', 10, 0, 0)");
    const std::string rows = Rows("ARU_FLSD_MXB");
    const auto state = [&] {
        return Rows("ARU_FLSD_MXB") + "|" + Rows("ARU_FLSD_MXBBG") + "|" +
               IntToStr(int64_t(install_->Count("ARU_FLSD_JMMXB"))) + "/" +
               IntToStr(int64_t(install_->Count("ARU_FLSD_JMMXBBG"))) + "|" +
               install_->Value("SELECT group_concat(SBCS || ':' || SBBZ, ',') FROM ARU_FLSD_SBZB");
    };
    const std::string before = state();
    install_->Exec("CREATE TRIGGER REFUSE_TWIN BEFORE INSERT ON ARU_FLSD_JMMXBBG "
                   "BEGIN SELECT RAISE(ABORT, 'twin refused by the test'); END");
    EXPECT_EQ(manager_->StartAmend(r.get(), nullptr), -1);
    EXPECT_EQ(state(), before) << "the month's rows are not half copied";
    EXPECT_EQ(r->GetSBCS(), 1);
    install_->Exec("DROP TRIGGER REFUSE_TWIN");

    install_->Exec("CREATE TRIGGER REFUSE_RECORD BEFORE INSERT ON ARU_FLSD_SBZB "
                   "BEGIN SELECT RAISE(ABORT, 'record refused by the test'); END");
    install_->Exec("BEGIN");
    EXPECT_EQ(manager_->StartAmend(r.get(), nullptr), -1);
    EXPECT_EQ(state(), before) << "inside the caller's transaction too";
    install_->Exec("COMMIT");
    install_->Exec("DROP TRIGGER REFUSE_RECORD");

    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    install_->Exec("UPDATE ARU_FLSD_MXB SET SRE = 7777");
    const std::string amended = state();
    install_->Exec("CREATE TRIGGER REFUSE_BACK BEFORE INSERT ON ARU_FLSD_JMMXB "
                   "BEGIN SELECT RAISE(ABORT, 'restore refused by the test'); END");
    EXPECT_EQ(manager_->RevokeAmend(r.get(), nullptr), -1);
    EXPECT_EQ(state(), amended) << "a failed revocation is undone";
    EXPECT_EQ(r->GetSBCS(), 2);
    install_->Exec("DROP TRIGGER REFUSE_BACK");
    ASSERT_EQ(manager_->RevokeAmend(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Rows("ARU_FLSD_MXB"), rows);
}

TEST_F(FLSDAfterFiling, TheNormalReturnOfAnAmendmentIsTheAcceptedRecordBeforeIt) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    ASSERT_TRUE(r);
    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    install_->Exec("INSERT INTO ARU_FLSD_SBZB (KJYWRID, SDYF, SBLX, SBCS, SBBZ, SBFKBZ, ZFBZ) "
                   "VALUES (7, '202103', 1, 3, 1, 0, -2)");
    IPtr<IARU_DeclareInfo> third = manager_->NewDeclareInfo();
    third->AssignFrom(r.get());
    third->SetSBCS(3);
    IPtr<IARU_DeclareInfo> normal;
    manager_->GetNormalDeclareByAmend(third.get(), normal);
    ASSERT_TRUE(normal) << "the amendment at 2 is passed over";
    EXPECT_EQ(normal->GetSBCS(), 1);
    EXPECT_EQ(normal->GetSBLX(), 0);

    IPtr<IARU_DeclareInfo> none = third;
    manager_->GetNormalDeclareByAmend(normal.get(), none);
    EXPECT_FALSE(none) << "the out record starts empty";
    EXPECT_EQ(Error(), "参数异常：申报记录非更正申报。");
}

TEST_F(FLSDAfterFiling, AnAcceptedAmendmentIsFiledAsSuchAndLearnsWhatIsLeftToPay) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    ASSERT_TRUE(r);
    ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
    install_->Exec("UPDATE ARU_FLSD_MXB SET SRE = 2000, YBTSE = 400");
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Bodies("ND002").back()["sblx"], "1");
    EXPECT_EQ(Bodies("ND002").back()["ysblsh"], r->GetYSBLSH());
    EXPECT_EQ(Stored("SRE", 2), "2000");
    Next({{"code", "ND003"}, {"result", "accepted"}, {"data", {{"sfxyjk", "Y"}}}});
    Next({{"code", "NM002"}, {"data", {{"ybtye", "200"}}}, {"vouchers", {"unpaid"}}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Bodies("NM002").size(), 1u);
    EXPECT_EQ(Marks(*r), "2/3/0");
    EXPECT_EQ(r->GetSBFKXX(), "申报成功，请及时缴纳税款。");
}

// The paid month amended: upward it owes only what its tax exceeds the
// payment by, in the record as read, as filed and as the office says;
// downward, below what was paid, it owes nothing.
TEST_F(FLSDAfterFiling, APaidMonthsAmendmentOwesOnlyTheDifferenceAndALowerOneNothing) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    ASSERT_TRUE(r);
    const auto pay = [&] {
        Next({{"code", "NM002"}, {"vouchers", {"paid"}}});
        ASSERT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), 0) << Error();
        ASSERT_EQ(r->GetKKFKBZ(), 1);
    };
    const auto amend = [&](const char* tax) {
        ASSERT_EQ(manager_->StartAmend(r.get(), nullptr), 0) << Error();
        install_->Exec(Format("UPDATE ARU_FLSD_MXB SET YNSE = %s, YINGKJSE = %s, YBTSE = %s", {tax, tax, tax}));
        r = manager_->LoadData("202103");
        ASSERT_TRUE(r);
    };
    const auto file = [&] {
        ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
        Next({{"code", "ND003"}, {"result", "accepted"}});
        ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    };
    pay();
    amend("400");
    EXPECT_EQ(r->GetYKJSE(), Currency(200)) << "what the month paid";
    EXPECT_EQ(r->GetYBTSE(), Currency(200));
    file();
    EXPECT_EQ(Marks(*r), "2/3/0") << r->GetSBFKXX();
    EXPECT_EQ(r->GetYBTSE(), Currency(200));
    EXPECT_EQ(FiledReturn()["ybtse"], "200.00") << "the office owes the same";
    pay();

    amend("100");
    EXPECT_EQ(r->GetYKJSE(), Currency(400));
    EXPECT_EQ(r->GetYBTSE(), Currency());
    file();
    EXPECT_EQ(Marks(*r), "2/3/3") << r->GetSBFKXX();
    EXPECT_EQ(FiledReturn()["ybtse"], "0.00");
}

TEST_F(FLSDAfterFiling, ThePaymentStateGoesIntoTheRecordsPaymentRowOnly) {
    IPtr<IARU_DeclareInfo> r = Accepted();
    ASSERT_TRUE(r);
    install_->Exec("INSERT INTO JKZB (KJYWRID, WYSBH, KKFHDM, KKFHMC) VALUES (7, '" + r->GetWYSBH() +
                   "', 'x', 'old'), (7, 'OTHER', 'y', 'kept')");
    Next({{"code", "NM002"}, {"data", {{"ybtye", "0"}}}, {"vouchers", {"paid"}}});
    ASSERT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(r->GetKKFKBZ(), 1);
    EXPECT_EQ(Payment(r->GetWYSBH()), "000/");
    EXPECT_EQ(Payment("OTHER"), "y/kept");

    TARU_FLSD_DeclareManager operations;
    r->SetKKFKBZ(5);
    ASSERT_EQ(operations.UpdateJKZB(r.get()), 0);
    EXPECT_EQ(Payment(r->GetWYSBH()), "003/");
    install_->Exec("DELETE FROM JKZB");
    ASSERT_EQ(operations.UpdateJKZB(r.get()), 0) << "without a payment row nothing is written";
    EXPECT_EQ(install_->Count("JKZB"), 0);
}

}  // namespace
}  // namespace kv::test
