// The payment manager's batches over a scratch installation: loading them
// by condition with their levied items, storing them, the payment mode, the
// stored batches of the voucher mode, and the deduction answers applied to
// the batches and their declarations.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "FakeReturnModules.h"
#include "HostApi.h"
#include "PaymentTestEnv.h"
#include "UI/HeadlessUI.h"
#include "f_NamedEvent.h"
#include "f_TaxPayG3Lists.h"

namespace kv::test {
namespace {

using PaymentBatches = PaymentTest;

IPtr<ITaxPayG3PCQueryCondition> Condition(int jkzt, const std::string& from = "", const std::string& to = "") {
    IPtr<ITaxPayG3PCQueryCondition> c(New<TTaxPayG3PCQueryCondition>());
    c->SetJKZT(jkzt);
    c->SetSDYF_Q(from);
    c->SetSDYF_Z(to);
    return c;
}

// ===== Loading ==========================================================================

TEST_F(PaymentBatches, TheStateFilterAsksForPaidOrProcessingBatchesOnly) {
    rows_->Batch("W-PAID", "201910", "000");
    rows_->Batch("W-BUSY", "201910", "003");
    rows_->Batch("W-FAIL", "201910", "002");
    rows_->Batch("W-NEW", "201910", "");
    rows_->Batch("W-OTHER", "201910", "000", "0", kOtherAgent);
    // Rows come in the order of the table's key.
    const std::pair<int, const char*> cases[] = {{1, "W-PAID"},
                                                 {5, "W-BUSY"},
                                                 {0, "W-BUSY,W-FAIL,W-NEW,W-PAID"},
                                                 {-1, "W-BUSY,W-FAIL,W-NEW,W-PAID"},
                                                 {2, "W-BUSY,W-FAIL,W-NEW,W-PAID"}};
    for (const auto& [jkzt, expected] : cases) EXPECT_EQ(Numbers(*Loaded(Condition(jkzt).get())), expected) << jkzt;
}

TEST_F(PaymentBatches, PeriodBoundsAreTextsAndAQuoteStaysLiteral) {
    for (const char* month : {"201908", "201910", "201912"}) rows_->Batch(std::string("W-") + month, month, "");
    EXPECT_EQ(Numbers(*Loaded(Condition(0, "201910").get())), "W-201910,W-201912") << "a lower bound alone";
    EXPECT_EQ(Numbers(*Loaded(Condition(0, "", "201910").get())), "W-201908,W-201910");
    EXPECT_EQ(Numbers(*Loaded(Condition(0, "201909", "201911").get())), "W-201910");
    EXPECT_EQ(Numbers(*Loaded(Condition(0, "", "2019' OR '1'='1").get())), "");
    EXPECT_EQ(install_->Count("JKZB"), 3);
}

TEST_F(PaymentBatches, ALoadedBatchTakesItsStateFromItsReturnCode) {
    // A partly paid batch is payable again, as its declaration says once
    // the answer was applied.
    const std::pair<const char*, int> cases[] = {{"000", 1}, {"001", 0}, {"002", 2}, {"003", 5}, {"004", 6},
                                                 {"005", 3}, {"", 0},    {"0x9", 2}};
    for (const auto& [code, state] : cases) rows_->Batch(std::string("W") + code, "201910", code);
    IPtr<ITaxPayG3PCItems> items = Loaded(Condition(0).get());
    for (const auto& [code, state] : cases) {
        IPtr<ITaxPayG3PCItem> b;
        items->GetItem(items->IndexOfWYSBH(std::string("W") + code), b);
        ASSERT_TRUE(b) << code;
        EXPECT_EQ(b->GetJKZT(), state) << code;
    }
}

TEST_F(PaymentBatches, TheLeviedItemsGiveTheTaxDueAndThePaidSumOfAPaidBatch) {
    rows_->Batch("W-PAID", "201910", "000", "1.00");
    rows_->Item("W-PAID", 1, "100.00", "5.00", "60.10");
    rows_->Item("W-PAID", 2, "50.00", "0", "40.05");
    rows_->Batch("W-OPEN", "201910", "", "1.00");
    rows_->Item("W-OPEN", 1, "80.00", "0", "0");
    rows_->Item("W-OPEN", 1, "999.00", "0", "0", kOtherAgent);
    IPtr<ITaxPayG3PCItems> items = Loaded(Condition(0).get());
    IPtr<ITaxPayG3PCItem> paid, open;
    items->GetItem(items->IndexOfWYSBH("W-PAID"), paid);
    items->GetItem(items->IndexOfWYSBH("W-OPEN"), open);
    EXPECT_EQ(paid->GetYBTSE(), Currency::FromRaw(1550000));
    EXPECT_EQ(paid->GetSJSE(), Currency::FromRaw(1001500));
    EXPECT_EQ(paid->GetZSPMItems()->GetCount(), 2);
    EXPECT_EQ(open->GetYBTSE(), Currency(80));
    EXPECT_EQ(open->GetSJSE(), Currency(1)) << "only a paid batch takes the items' sum";
    EXPECT_EQ(open->GetZSPMItems()->GetCount(), 1) << "another agent's items stay out";
    IPtr<ITaxPayG3ZSPMItem> line;
    paid->GetZSPMItems()->GetItem(0, line);
    EXPECT_EQ(IsoDate(line->GetSKSSQ_Z()), "2019-10-31");
    EXPECT_EQ(line->GetZNJ(), Currency(5));
}

TEST_F(PaymentBatches, AListThatCannotBeReadFailsTheLoad) {
    IPtr<ITaxPayG3PCItems> items;
    EXPECT_EQ(manager_->LoadObjects(nullptr, items, nullptr), -1);
    EXPECT_EQ(ErrorCode(), 1000001);
    install_->Exec("DROP TABLE JKMX");
    rows_->Batch("W-1", "201910", "");
    EXPECT_EQ(manager_->LoadObjects(Condition(0).get(), items, nullptr), -1);
    EXPECT_EQ(ErrorCode(), 2002007);
    EXPECT_EQ(ErrorText(), "查询数据库信息失败！");
}

// ===== Storing ==========================================================================

IPtr<ITaxPayG3PCItem> NewBatch(ITaxPayG3PCItems& items, const std::string& wysbh, Currency sjse) {
    IPtr<ITaxPayG3PCItem> b;
    items.AddNew(b);
    b->SetWYSBH(wysbh);
    b->SetYZPZXH("YZ-NEW");
    b->SetSDYF("201910");
    b->SetBBLB("SB0701");
    b->SetKKFHDM("000");
    b->SetSJSE(sjse);
    b->SetJKRQ(TDate(EncodeDate(2019, 11, 12)));
    IPtr<ITaxPayG3ZSPMItem> line;
    b->GetZSPMItems()->AddNew(line);
    line->SetWYSBH(wysbh);
    line->SetYZPZMXXH(1);
    line->SetYBTSE(sjse);
    line->SetSL(Currency(3));
    return b;
}

TEST_F(PaymentBatches, AStoredBatchKeepsItsVoucherAndAgreementNumbers) {
    rows_->Batch("W-1", "201910", "", "0", kPayAgent, "XY-OLD");
    rows_->Item("W-1", 9, "1.00", "0", "0");
    IPtr<ITaxPayG3PCItems> items = manager_->NewPCItems();
    // Amounts reach the table rounded from the exact value, halves away from zero.
    NewBatch(*items, "W-1", Currency::FromRaw(26750));
    NewBatch(*items, "W-2", Currency::FromRaw(1250));
    IPtr<ITaxPayG3XYItem> agreement(New<TTaxPayG3XYItem>());
    agreement->SetSFXYH("XY-NEW");
    ASSERT_EQ(manager_->UpdateJKZB(items.get(), agreement.get()), 0) << ErrorText();
    EXPECT_EQ(install_->Value("SELECT YZPZXH||'|'||SFXYH||'|'||KKFHDM||'|'||SJSE||'|'||JKRQ||'|'||QDSY FROM JKZB WHERE "
                              "WYSBH='W-1'"),
              "YZ-W-1|XY-OLD|000|2.68|2019-11-12|1");
    EXPECT_EQ(install_->Value("SELECT YZPZXH||'|'||SFXYH||'|'||SJSE FROM JKZB WHERE WYSBH='W-2'"), "YZ-NEW|XY-NEW|0.13");
    EXPECT_EQ(install_->Value("SELECT group_concat(YZPZMXXH||':'||YBTSE||':'||SL) FROM JKMX WHERE WYSBH='W-1'"),
              "1:2.68:3") << "the levied items are replaced";
}

TEST_F(PaymentBatches, AFailedItemInsertFailsTheWriteAndTheCallersRollbackRestoresBoth) {
    rows_->Batch("W-1", "201910", "002");
    rows_->Item("W-1", 1, "7.00", "0", "0");
    install_->Exec("CREATE TRIGGER no_items BEFORE INSERT ON JKMX BEGIN SELECT RAISE(ABORT, 'refused'); END");
    IPtr<ITaxPayG3PCItems> items = manager_->NewPCItems();
    NewBatch(*items, "W-1", Currency(9));
    IPtr<IDBMechanism> db = install_->DB();
    ASSERT_TRUE(db->BeginTrans());
    EXPECT_EQ(manager_->UpdateJKZB(items.get(), nullptr), -1);
    EXPECT_EQ(ErrorCode(), 1000002);
    EXPECT_EQ(ErrorText(), "执行数据库操作失败，请联系主管税务机关。");
    ASSERT_TRUE(db->RollbackTrans());
    EXPECT_EQ(install_->Value("SELECT KKFHDM||'|'||SJSE FROM JKZB WHERE WYSBH='W-1'"), "002|0");
    EXPECT_EQ(install_->Value("SELECT YZPZMXXH||':'||YBTSE FROM JKMX"), "1:7");
}

TEST_F(PaymentBatches, TheAgreementsOfOneAgentAreReplacedTogether) {
    rows_->Agreement("XY-1", "6222");
    rows_->Agreement("XY-2", "6223");
    rows_->Agreement("XY-9", "6299", kOtherAgent);
    ASSERT_EQ(manager_->UpdateSFXY(manager_->NewXYItems().get()), 0) << ErrorText();
    EXPECT_EQ(install_->Count("SFXY", "KJYWRID=7"), 0);
    EXPECT_EQ(install_->Count("SFXY", "KJYWRID=8"), 1);
}

TEST_F(PaymentBatches, ThePaymentModeIsKeptPerAgentCode) {
    EXPECT_EQ(manager_->GetPayTaxModel(), "SFXY") << "nothing stored";
    manager_->SetPayTaxModel("YHD");
    EXPECT_EQ(manager_->GetPayTaxModel(), "YHD");
    install_->Hub()->GetKjywrInfo()->SetKJYWRBM("91330201MA2OTHER1X");
    EXPECT_EQ(manager_->GetPayTaxModel(), "SFXY");
    manager_->SetPayTaxModel("abc");
    EXPECT_EQ(manager_->GetPayTaxModel(), "SFXY");
    install_->Hub()->GetKjywrInfo()->SetKJYWRBM(kPayAgentCode);
    EXPECT_EQ(manager_->GetPayTaxModel(), "YHD");
    manager_->SetPayTaxModel("yhd");
    EXPECT_EQ(manager_->GetPayTaxModel(), "SFXY") << "the mode is an exact code";
}

// ===== Stored batches of the voucher mode =================================================

TEST_F(PaymentBatches, StoredBatchesJoinTheListOnlyInTheVoucherModeAndOnlyOnce) {
    rows_->Batch("W-1", "201910", "");
    rows_->Batch("W-2", "201910", "002");
    rows_->Batch("W-3", "201910", "", "0", kOtherAgent);
    rows_->Item("W-2", 1, "30.00", "2.00", "0");
    IPtr<ITaxPayG3PCItems> items = manager_->NewPCItems();
    IPtr<ITaxPayG3PCItem> held;
    items->AddNew(held);
    held->SetWYSBH("W-1");
    manager_->LoadPCItemsFromJKZB(Condition(0, "201910", "201910").get(), items, "W-1,W-2,W-3");
    EXPECT_EQ(Numbers(*items), "W-1") << "the agreement mode adds nothing";

    manager_->SetPayTaxModel("YHD");
    manager_->LoadPCItemsFromJKZB(Condition(0, "201910", "201910").get(), items, "W-1,W-2,W-3");
    EXPECT_EQ(Numbers(*items), "W-1,W-2") << "W-1 is held already, W-3 is another agent's";
    IPtr<ITaxPayG3PCItem> added;
    items->GetItem(1, added);
    EXPECT_EQ(added->GetYBTSE(), Currency(32));
    EXPECT_EQ(added->GetJKZT(), 0);
    EXPECT_EQ(added->GetYZPZXH(), "YZ-W-2");
}

TEST_F(PaymentBatches, WithoutNumbersTheFiledDeclarationsStillToPayOfThePeriodAreAskedFor) {
    TFakeReturnModules others({});
    manager_->SetPayTaxModel("YHD");
    rows_->Declaration("D-OPEN", "201910", 2, 3, 0);
    rows_->Declaration("D-FAILED", "201911", 2, 3, 2);
    rows_->Declaration("D-PAID", "201912", 2, 3, 1);
    rows_->Declaration("D-UNFILED", "201909", 2, 5, 0);
    rows_->Declaration("D-LATER", "202001", 2, 3, 0);
    for (const char* w : {"D-OPEN", "D-FAILED", "D-PAID", "D-UNFILED", "D-LATER"}) rows_->Batch(w, "201910", "");
    IPtr<ITaxPayG3PCItems> items;
    manager_->LoadPCItemsFromJKZB(Condition(0, "201909", "201912").get(), items, "");
    ASSERT_TRUE(items);
    EXPECT_EQ(Numbers(*items), "D-FAILED,D-OPEN");
    IPtr<ITaxPayG3PCItems> none;
    manager_->LoadPCItemsFromJKZB(Condition(0, "201909", "").get(), none, "");
    EXPECT_FALSE(none) << "an empty upper bound leaves every declaration out";
}

// ===== Deduction answers ================================================================

class PaymentAnswers : public PaymentTest {
protected:
    void SetUp() override {
        PaymentTest::SetUp();
        kvhost::ClearUIRecords();
        rows_->Declaration("D-1", "201910", 2, 3, 0);
        rows_->Declaration("D-2", "201911", 2, 3, 0);
    }
    IPtr<ITaxPayG3PCItems> Answered(std::initializer_list<std::tuple<const char*, const char*, const char*>> batches) {
        IPtr<ITaxPayG3PCItems> items = manager_->NewPCItems();
        for (const auto& [wysbh, sdyf, code] : batches) {
            IPtr<ITaxPayG3PCItem> b;
            items->AddNew(b);
            b->SetWYSBH(wysbh);
            b->SetSDYF(sdyf);
            b->SetBBLB("SB0701");
            b->SetKKFHDM(code);
            b->SetKKFHMC("账户余额不足");
            b->SetSJSE(Currency::FromRaw(123450));
        }
        return items;
    }
    std::vector<std::string> Notices() {
        std::vector<std::string> out;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == "Platform.TableChanged") out.push_back(r.Text);
        return out;
    }
    TFakeReturnModules others_{};
};

TEST_F(PaymentAnswers, APaidBatchMarksItsDeclarationAndSumsUpInTheErrorText) {
    manager_->GetLastError()->SetError(77, "之前的信息");
    IPtr<ITaxPayG3PCItems> items = Answered({{"D-1", "201910", "000"}});
    ASSERT_EQ(manager_->UpadteJKZT(items.get(), 0), 0) << ErrorText();
    EXPECT_EQ(rows_->Declared("KKFKBZ||'|'||KKFKXX", "D-1"), "1|缴款成功，扣款金额[12.35]！\r\n");
    EXPECT_EQ(ErrorText(), "[2019年10月][综合所得预扣预缴表]缴款成功，扣款金额[12.35]！\r\n");
    EXPECT_EQ(ErrorCode(), 77) << "the code stays";
    IPtr<ITaxPayG3PCItem> b;
    items->GetItem(0, b);
    EXPECT_EQ(b->GetJKZT(), 1);
    EXPECT_EQ(Notices(), std::vector<std::string>{std::string("SBZB|") + kPayAgentDjxh + "|201910|SDYF|" +
                                                  kPayAgentSwdjzh + "|7"});
}

TEST_F(PaymentAnswers, EachCodeGivesItsStateAndMessage) {
    struct TCase {
        const char* Code;
        int State;
        const char* Message;
    };
    const TCase cases[] = {
        {"001", 0, "部分扣款成功，已缴金额[12.35],若您的银行账户余额不足，请尽快充值后重新缴纳剩余税款。\r\n"},
        {"002", 2, "缴款失败，失败原因[账户余额不足]！\r\n"},
        {"003", 5, ""},
        {"004", 6, ""},
        {"005", 3, ""},
        {"", 0, ""},
        {"0x9", 2, "缴款失败，失败原因[账户余额不足]！\r\n"}};
    for (const TCase& c : cases) {
        ASSERT_EQ(manager_->UpadteJKZT(Answered({{"D-2", "201911", c.Code}}).get(), 0), 0) << c.Code;
        EXPECT_EQ(rows_->Declared("KKFKBZ||'|'||KKFKXX", "D-2"), std::to_string(c.State) + "|" + c.Message) << c.Code;
    }
}

TEST_F(PaymentAnswers, OnlyTheLastBatchsMessageBecomesTheErrorText) {
    IPtr<ITaxPayG3PCItems> none = manager_->NewPCItems();
    manager_->GetLastError()->SetError(5, "之前的信息");
    EXPECT_EQ(manager_->UpadteJKZT(none.get(), 0), 0);
    EXPECT_EQ(ErrorText(), "之前的信息");
    EXPECT_EQ(ErrorCode(), 5);
    ASSERT_EQ(manager_->UpadteJKZT(Answered({{"D-1", "201910", "002"}, {"D-2", "201911", "003"}}).get(), 0), 0);
    EXPECT_EQ(ErrorText(), "之前的信息");
    EXPECT_EQ(rows_->Declared("KKFKBZ", "D-1"), "2");
    EXPECT_EQ(rows_->Declared("KKFKBZ", "D-2"), "5");
    EXPECT_EQ(Notices().size(), 2u) << "one notice per batch";
}

TEST_F(PaymentAnswers, ABatchOfAnotherModulesDeclarationIsMarkedThere) {
    IPtr<IARU_DeclareInfo> flsd = others_.FLSD.Add("L-1", "201910", 2, 3, 0);
    IPtr<ITaxPayG3PCItems> items = Answered({{"L-1", "201910", "000"}, {"NOWHERE", "201910", "002"}});
    ASSERT_EQ(manager_->UpadteJKZT(items.get(), 0), 0) << ErrorText();
    EXPECT_EQ(flsd->GetKKFKBZ(), 1);
    EXPECT_EQ(others_.FLSD.Saved, std::vector<std::string>{"L-1"});
    others_.FLSD.FailSave = true;
    EXPECT_EQ(manager_->UpadteJKZT(items.get(), 0), -1);
    EXPECT_EQ(ErrorText(), others_.FLSD.FailText);
    others_.FLSD.FailLoad = true;
    EXPECT_EQ(manager_->UpadteJKZT(items.get(), 0), -1);
    EXPECT_EQ(ErrorCode(), 2001);
}

// A save inside the caller's transaction tells another process of the
// declaration's new state only once the transaction commits.
class PaymentAnswerBroadcast : public PaymentAnswers {
protected:
    TNamedEvent Event() { return TNamedEvent("DS_SB_STATUS_CHANGED_2019", install_->File("Common/")); }
    std::string StatusFile() { return install_->File("Common/dkdjinfo.ini"); }
    // A process that waits for the event up to the time given: its exit
    // status 0 when it heard it.
    pid_t Waiter(int timeoutMs) {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(Event().Wait(timeoutMs) ? 0 : 1);
        return pid;
    }
    static int Heard(pid_t waiter) {
        int status = 0;
        ::waitpid(waiter, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(PaymentAnswerBroadcast, ARolledBackPaymentIsNeverHeardOf) {
    ASSERT_TRUE(Event().Create());
    const pid_t waiter = Waiter(300);
    IPtr<IDBMechanism> db = install_->DB();
    ASSERT_TRUE(db->BeginTrans());
    ASSERT_EQ(manager_->UpadteJKZT(Answered({{"D-1", "201910", "000"}}).get(), 0), 0) << ErrorText();
    EXPECT_FALSE(std::filesystem::exists(StatusFile())) << "nothing before the commit";
    ASSERT_TRUE(db->RollbackTrans());
    EXPECT_EQ(rows_->Declared("KKFKBZ||'|'||ifnull(KKFKXX, '')", "D-1"), "0|");
    EXPECT_EQ(Heard(waiter), 1);
    EXPECT_FALSE(std::filesystem::exists(StatusFile()));
    EXPECT_EQ(Event().Sequence(), 0u);
}

TEST_F(PaymentAnswerBroadcast, ACommittedPaymentIsHeardOfOnceCommitted) {
    ASSERT_TRUE(Event().Create());
    const pid_t waiter = Waiter(60000);
    IPtr<IDBMechanism> db = install_->DB();
    ASSERT_TRUE(db->BeginTrans());
    ASSERT_EQ(manager_->UpadteJKZT(Answered({{"D-1", "201910", "000"}}).get(), 0), 0) << ErrorText();
    EXPECT_EQ(Event().Sequence(), 0u);
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(Heard(waiter), 0);
    EXPECT_EQ(Event().Sequence(), 1u);
    EXPECT_TRUE(std::filesystem::exists(StatusFile()));
}

}  // namespace
}  // namespace kv::test
