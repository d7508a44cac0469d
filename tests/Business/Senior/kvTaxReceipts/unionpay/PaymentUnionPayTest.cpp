// The UnionPay payment service: the payment records and their lines in the
// local tables, the month's arrears from the simulator's ledger (NM001)
// and the payment state (NM002) stored with the declaration.
#include <gtest/gtest.h>

#include "PaymentCloudEnv.h"
#include "f_TaxPayYLImpl.h"

namespace kv::test {
namespace {

constexpr const char* kSbxhA = "230100000000000001";
constexpr const char* kSbxhB = "230100000000000002";

class PaymentUnionPay : public PaymentCloud {
protected:
    void SetUp() override {
        PaymentCloud::SetUp();
        union_ = New<TTaxPayYLManager>();
    }
    void TearDown() override {
        union_ = nullptr;
        PaymentCloud::TearDown();
    }
    // The business calendar's income month and the month before.
    static std::string Month() { return GetGlobalSystemBusinessInfo()->GetSDYF(); }
    // A filed YKYJ return, each a filing of its own.
    void Filed(const std::string& wysbh, const std::string& sdyf, int sbfkbz, int kkfkbz, const std::string& sbxh) {
        Declaration(wysbh, sdyf, 2, sbfkbz, kkfkbz, sbxh);
        install_->Exec(Format("UPDATE ARU_YKYJ_SBZB SET SBCS=%d WHERE WYSBH='%s'", {++filings_, wysbh}));
    }
    int filings_ = 1;
    std::string UnionError() { return union_->GetLastError()->GetErrorMsg(); }

    static IPtr<ITaxPayYLQsxxItem> Line(const std::string& sbxh, const std::string& skzl, double ybtye, double znj,
                                        const std::string& zssbxh = "") {
        IPtr<ITaxPayYLQsxxItem> line(New<TTaxPayYLQsxxItem>());
        line->SetWYSBH("Y-01");
        line->SetSBXH(sbxh);
        line->SetSKZLDM(skzl);
        line->SetYBTYE(Currency::FromDouble(ybtye));
        line->SetZNJ(Currency::FromDouble(znj));
        line->SetZSSBXH(zssbxh);
        return line;
    }
    IPtr<ITaxPayYLJkxxItem> Record(const std::string& wysbh, const std::string& sbxh, int jkzt) {
        IPtr<ITaxPayYLJkxxItem> r = union_->NewJkxxItem();
        r->SetWYSBH(wysbh);
        r->SetSBXH(sbxh);
        r->SetSDYF(Month());
        r->SetBBLB(kReportCodeYKYJ);
        r->SetJKZT(jkzt);
        return r;
    }
    static IPtr<ITaxPayYLJkxxItem> At(ITaxPayYLJkxxItems& items, int i) {
        IPtr<ITaxPayYLJkxxItem> r;
        items.GetItem(i, r);
        return r;
    }
    std::string Count(const std::string& table, const std::string& where) {
        return install_->Value(Format("SELECT COUNT(*) FROM %s WHERE %s", {table, where}));
    }

    IPtr<TTaxPayYLManager> union_;
};

TEST_F(PaymentUnionPay, TheRecordsAmountsComeFromItsLinesByTaxKind) {
    IPtr<ITaxPayYLJkxxItem> r = Record("Y-01", kSbxhA, 0);
    EXPECT_EQ(r->GetKJYWRID(), kPayAgent);
    r->GetQsxxItems()->Add(Line(kSbxhA, "10", 100, 0.5).get());
    r->GetQsxxItems()->Add(Line(kSbxhA, "", 20, 0).get());      // no kind: main tax
    r->GetQsxxItems()->Add(Line("F-1", "20", 3.4, 9).get());    // late fee: its amount due
    r->GetQsxxItems()->Add(Line("O-1", "30", 50, 1.2).get());   // another kind: its late fee only
    EXPECT_EQ(r->GetYBTYE(), Currency(120));
    EXPECT_EQ(r->GetZNJ(), Currency::FromDouble(0.5 + 3.4 + 1.2));
}

TEST_F(PaymentUnionPay, SavingReplacesOnlyTheAgentsRowsUnderTheSerialNumber) {
    install_->Exec(Format("INSERT INTO ARU_YLJK_JKZB (KJYWRID, WYSBH, SDYF, SBXH, JKZT) VALUES (%d, 'X-01', '%s', '%s', 1)",
                          {kOtherAgent, Month(), kSbxhA}));
    install_->Exec(Format("INSERT INTO ARU_YLJK_QSXX (KJYWRID, WYSBH, SDYF, SBXH) VALUES (%d, 'X-01', '%s', '%s')",
                          {kOtherAgent, Month(), kSbxhA}));
    IPtr<ITaxPayYLJkxxItem> r = Record("Y-01", kSbxhA, 5);
    r->SetJKFKXX("它's");
    r->GetQsxxItems()->Add(Line(kSbxhA, "10", 100, 0).get());
    r->GetQsxxItems()->Add(Line("F-1", "20", 1.2, 0, kSbxhA).get());
    ASSERT_EQ(union_->SaveJkxx(r.get()), 0) << UnionError();

    IPtr<ITaxPayYLJkxxItems> loaded;
    ASSERT_EQ(union_->LoadJkxx(loaded, nullptr), 0) << UnionError();
    ASSERT_EQ(loaded->GetCount(), 1) << "the other agent's record stays its own";
    IPtr<ITaxPayYLJkxxItem> back = At(*loaded, 0);
    EXPECT_EQ(back->GetJKZT(), 5);
    EXPECT_EQ(back->GetJKFKXX(), "它's");
    EXPECT_EQ(back->GetQsxxItems()->GetCount(), 2);
    EXPECT_EQ(back->GetZNJ(), Currency::FromDouble(1.2));

    // Without lines only the record's row is written, and its old lines go.
    IPtr<ITaxPayYLJkxxItem> bare = Record("Y-01", kSbxhA, 0);
    ASSERT_EQ(union_->SaveJkxx(bare.get()), 0) << UnionError();
    EXPECT_EQ(Count("ARU_YLJK_JKZB", Format("KJYWRID=%d", {kPayAgent})), "1");
    EXPECT_EQ(Count("ARU_YLJK_QSXX", Format("KJYWRID=%d", {kPayAgent})), "0");
    EXPECT_EQ(Count("ARU_YLJK_JKZB", Format("KJYWRID=%d", {kOtherAgent})), "1");
    EXPECT_EQ(Count("ARU_YLJK_QSXX", Format("KJYWRID=%d", {kOtherAgent})), "1");
}

TEST_F(PaymentUnionPay, ARecordInAnOpenStateCannotBePaid) {
    const struct {
        const char* Report;
        int State;
        bool Payable;
        const char* Text;
    } cases[] = {
        {"SB0636", 5, false, "限售股转让所得扣缴表 缴款状态为：处理中,请先获取缴款反馈。"},
        {"SB9999", 5, false, " 缴款状态为：处理中,请先获取缴款反馈。"},
        {"SB0701", 1, false, "综合所得预扣预缴表 已经缴款成功！"},
        {"SB0701", 6, false, "综合所得预扣预缴表 缴款状态为：状态不明,请等待缴款状态明确后再操作。"},
        {"SB0701", 0, true, ""},
        {"SB0701", 2, true, ""},
    };
    for (const auto& c : cases) {
        IPtr<ITaxPayYLJkxxItem> r = Record("Y-01", kSbxhA, c.State);
        r->SetBBLB(c.Report);
        EXPECT_EQ(union_->CanPayTax(r.get()), c.Payable) << c.Report << " " << c.State;
        EXPECT_EQ(UnionError(), c.Text) << c.Report << " " << c.State;
    }
    EXPECT_FALSE(union_->CanPayTax(nullptr));
}

TEST_F(PaymentUnionPay, NothingEligibleAsksNothing) {
    Filed("Y-01", Month(), 2, 0, kSbxhA);  // not yet accepted
    Filed("Y-02", Month(), 3, 1, kSbxhB);  // paid
    Filed("Y-03", Month(), 3, 0, "");      // no serial number
    Filed("Y-04", "201001", 3, 0, "2304"); // another month
    IPtr<ITaxPayYLJkxxItems> items;
    EXPECT_EQ(union_->DownLoadQsxx(items, nullptr), 1) << UnionError();
    ASSERT_TRUE(items);
    EXPECT_EQ(items->GetCount(), 0);
    EXPECT_TRUE(Sent("/dkdj/NM001").empty());
}

TEST_F(PaymentUnionPay, TheArrearsOfTheMonthsOpenReturnMakeItsRecord) {
    Filed("Y-01", Month(), 3, 2, kSbxhA);
    const json lateFee = {{"zsSbxh", kSbxhA}, {"sbxh", "LATE-7"}, {"skzlDm", "20"}, {"ybtskxh", "2"},
                          {"ybtye", "1.25"},  {"znj", "0.00"}};
    json stranger = MainLine(kSbxhB, "9.00");
    json noKind = MainLine(kSbxhA, "3.00");
    noKind["skzlDm"] = "";
    Owes(json::array({MainLine(kSbxhA, "100.00", "0.50"), lateFee, stranger, noKind}));

    IPtr<ITaxPayYLJkxxItems> items;
    ASSERT_EQ(union_->DownLoadQsxx(items, nullptr), 0) << UnionError();
    ASSERT_EQ(items->GetCount(), 1) << "a line of no open return and one without a kind add nothing";
    IPtr<ITaxPayYLJkxxItem> a = At(*items, 0);
    EXPECT_EQ(a->GetWYSBH(), "Y-01");
    EXPECT_EQ(a->GetSBXH(), kSbxhA);
    EXPECT_EQ(a->GetKJYWRID(), kPayAgent);
    EXPECT_EQ(a->GetJKZT(), 2) << "the declaration's payment state";
    ASSERT_EQ(a->GetQsxxItems()->GetCount(), 2) << "the late fee joins its main tax's record";
    EXPECT_EQ(a->GetYBTYE(), Currency(100));
    EXPECT_EQ(a->GetZNJ(), Currency::FromDouble(1.75));
    EXPECT_EQ(Sent("/dkdj/NM001").at(0)["sbxhs"], json::array({230100000000000001LL}));

    // A stored record that is being paid keeps its return out; one awaiting payment does not.
    const struct {
        int Stored;
        int Result;
    } cases[] = {{5, 1}, {1, 1}, {3, 1}, {6, 1}, {0, 0}};
    for (const auto& c : cases) {
        IPtr<ITaxPayYLJkxxItem> stored = Record("Y-01", kSbxhA, c.Stored);
        ASSERT_EQ(union_->SaveJkxx(stored.get()), 0) << UnionError();
        EXPECT_EQ(union_->DownLoadQsxx(items, nullptr), c.Result) << c.Stored;
    }
    EXPECT_EQ(Sent("/dkdj/NM001").size(), 2u);
}

TEST_F(PaymentUnionPay, ThePaymentStateGoesIntoTheRecordAndItsDeclaration) {
    Declaration("Y-01", Month(), 2, 3, 0, kSbxhA);
    results_[kSbxhA] = {{"ybtye", "0.00"},
                        {"spList", json::array({{{"jsztDm", "A2"}, {"jkrq", "2019-11-12"}},
                                                {{"jsztDm", "A2"}, {"jkrq", "null"}},
                                                {{"jsztDm", "A2"}, {"jkrq", "2019-11-03"}}})}};
    IPtr<ITaxPayYLJkxxItem> r = Record("Y-01", kSbxhA, 5);
    ASSERT_EQ(union_->FeedBack(r.get(), nullptr), 0) << UnionError();
    EXPECT_EQ(r->GetJKZT(), 1);
    EXPECT_EQ(r->GetJKSJ(), "2019-11-03") << "the earliest payment date";
    EXPECT_EQ(Declared("KKFKBZ", "Y-01"), "1");
    EXPECT_EQ(install_->Value("SELECT JKZT FROM ARU_YLJK_JKZB WHERE WYSBH='Y-01'"), "1");
    const std::vector<json> sent = Sent("/dkdj/NM002");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (json{{"nsrlx", "1"}, {"nsrlxDm", "1"}, {"btzdwdjxh", kDjxh}, {"nsrdah", kDjxh},
                             {"sbxh", kSbxhA}}));

    // Something still due and no voucher in doubt: awaiting payment again.
    results_[kSbxhA] = {{"ybtye", "5.00"}, {"spList", json::array({{{"jsztDm", "A1"}}})}};
    ASSERT_EQ(union_->FeedBack(r.get(), nullptr), 0) << UnionError();
    EXPECT_EQ(r->GetJKZT(), 0);
    EXPECT_EQ(r->GetJKSJ(), "2019-11-03");
    results_[kSbxhA] = {{"ybtye", "-1"}};
    ASSERT_EQ(union_->FeedBack(r.get(), nullptr), 0) << UnionError();
    EXPECT_EQ(r->GetJKZT(), 3);

    // No state answered: nothing changes.
    results_[kSbxhA] = json::object();
    EXPECT_EQ(union_->FeedBack(r.get(), nullptr), -1);
    EXPECT_EQ(UnionError(), "没有返回明细状态。");
    EXPECT_EQ(r->GetJKZT(), 3);
}

TEST_F(PaymentUnionPay, AFailedDeclarationSaveLeavesTheStoredRecordAsItWas) {
    Declaration("Y-01", Month(), 2, 3, 0, kSbxhA);
    IPtr<ITaxPayYLJkxxItem> r = Record("Y-01", kSbxhA, 5);
    ASSERT_EQ(union_->SaveJkxx(r.get()), 0) << UnionError();
    results_[kSbxhA] = {{"ybtye", "0.00"}, {"spList", json::array({{{"jsztDm", "A2"}, {"jkrq", "2019-11-12"}}})}};
    for (const char* change : {"INSERT", "UPDATE", "DELETE"})
        install_->Exec(Format("CREATE TRIGGER refuse_%s BEFORE %s ON ARU_YKYJ_SBZB BEGIN SELECT RAISE(ABORT, 'refused'); END",
                              {change, change}));
    EXPECT_EQ(union_->FeedBack(r.get(), nullptr), -1);
    EXPECT_FALSE(UnionError().empty());
    EXPECT_EQ(r->GetJKZT(), 5);
    EXPECT_EQ(r->GetJKSJ(), "");
    EXPECT_EQ(install_->Value("SELECT JKZT FROM ARU_YLJK_JKZB WHERE WYSBH='Y-01'"), "5");
    EXPECT_EQ(Declared("KKFKBZ", "Y-01"), "0");
}

TEST_F(PaymentUnionPay, ThePaymentRequestGivesThePagesContentAndAPaidLineIsRefused) {
    Filed("Y-01", Month(), 3, 0, kSbxhA);
    Owes(json::array({MainLine(kSbxhA, "100.00", "0.50")}));
    IPtr<ITaxPayYLJkxxItems> items;
    ASSERT_EQ(union_->DownLoadQsxx(items, nullptr), 0) << UnionError();
    IPtr<ITaxPayYLJkxxItem> r = At(*items, 0);
    std::string error;
    ASSERT_TRUE(taxsim::SeedPaymentControl(sim_, "unionpay", {{"djxh", kDjxh}, {"nsrmc", "宁波测试有限公司"}}, &error))
        << error;

    std::string content;
    ASSERT_EQ(union_->PayTax(r.get(), content, nullptr), 0) << UnionError();
    EXPECT_FALSE(content.empty());
    const json sent = Sent("/dkdj/NR010").at(0);
    EXPECT_EQ(sent["kpSkDTOs"].at(0)["sjje"], 100.0) << "amounts travel as numbers";
    EXPECT_EQ(sent["jyqdDm"], "13");

    // Paid on the page: the ledger line is paid and a second request is refused.
    ASSERT_TRUE(taxsim::SeedPaymentControl(sim_, "unionpay", {{"djxh", kDjxh}, {"content", content}}, &error)) << error;
    EXPECT_EQ(union_->PayTax(r.get(), content, nullptr), 1);
    EXPECT_EQ(UnionError(), "该笔记录已缴款成功，无需再次缴款。");

    ASSERT_TRUE(taxsim::SeedPaymentControl(sim_, "unionpay", {{"djxh", kDjxh}, {"locked", true}}, &error)) << error;
    EXPECT_EQ(union_->PayTax(r.get(), content, nullptr), 1);
    EXPECT_EQ(UnionError(), "因您之前在银联缴款界面未成功缴款，造成银联端锁定，需30分钟后才能解锁，请稍候再缴款。");
}

}  // namespace
}  // namespace kv::test
