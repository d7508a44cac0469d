// The synchronous payment by agreement over the TaxML file channel: the
// request file kkqq.xml, "6044" against the simulator's ledger, the
// deduction feedback file applied to the batches and their declarations,
// what a refused or unanswered request leaves, and the feedback of the
// declared returns.
#include <gtest/gtest.h>

#include <cstdlib>

#include "FakeReturnModules.h"
#include "PaymentTaxMLEnv.h"
#include "TaxSimTaxML.h"
#include "f_TaxPayG3Lists.h"

namespace kv::test {
namespace {

constexpr const char* kAwaitedAdvice =
    "如上报表由于局端处理繁忙未获取到扣款成功反馈，下次登陆系统将自动获取！稍后您也可点击【更新状态】进行获取！";

class PaymentTaxMLPay : public PaymentTaxML {
protected:
    // F-1 owes 100.00 + 1.25 on YZ-1, F-2 20.00 on YZ-2; their batches in
    // the order of the arrears (F-2 first, the newer month).
    IPtr<ITaxPayG3PCItems> TwoFileBatches() {
        FileDeclaration("F-1", "202301");
        FileDeclaration("F-2", "202302");
        SeedReturns(json::array(
            {Return("F-1", "202301", "YZ-1", json::array({{{"ybtse", "100.00"}}, {{"ybtse", "1.25"}, {"sl1", "0.1"}}})),
             Return("F-2", "202302", "YZ-2", json::array({{{"ybtse", "20.00"}}}))}));
        IPtr<ITaxPayG3PCItems> items = Arrears("202301", "202302");
        EXPECT_EQ(Numbers(*items), "F-2,F-1");
        return items;
    }
    // Batches in memory, one per voucher number, WYSBH "W-" + the number.
    IPtr<ITaxPayG3PCItems> Batches(std::initializer_list<const char*> vouchers) {
        IPtr<ITaxPayG3PCItems> items = manager_->NewPCItems();
        for (const char* v : vouchers) VoucherBatch(*items, std::string("W-") + v, "202301")->SetYZPZXH(v);
        return items;
    }
    // One voucher result; code or sjse nullptr leaves the element out.
    static std::string Voucher(const std::string& yzpzxh, const char* code, const char* sjse,
                               std::initializer_list<std::string> lines = {"<yzpzmxxh>1</yzpzmxxh><ybtse>10.00</ybtse>"}) {
        std::string x = "<yzxxGridlb><dzsphm> DZ-" + yzpzxh + " </dzsphm><kkfhmc>说明" + yzpzxh + "</kkfhmc>";
        if (code) x += std::string("<kkfhDm>") + code + "</kkfhDm>";
        if (sjse) x += std::string("<sjse>") + sjse + "</sjse>";
        x += "<szmxGrid>";
        for (const std::string& l : lines) x += "<szmxGridlb><yzpzxh>" + yzpzxh + "</yzpzxh>" + l + "</szmxGridlb>";
        return x + "</szmxGrid></yzxxGridlb>";
    }
    std::string Feedback(std::initializer_list<std::string> vouchers) {
        std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><yzxxGrid>";
        for (const std::string& v : vouchers) x += v;
        return Document("KKFK.xml", x + "</yzxxGrid></taxML>");
    }
    static IPtr<ITaxPayG3ZSPMItem> Item(ITaxPayG3PCItem& b, int i) {
        IPtr<ITaxPayG3ZSPMItem> z;
        b.GetZSPMItems()->GetItem(i, z);
        return z;
    }
    bool Paid(const std::string& wysbh) {
        const json desk = FileDesk();
        for (const json& r : desk["returns"])
            if (r["wysbh"] == wysbh) return r["paid"].get<bool>();
        return false;
    }
};

TEST_F(PaymentTaxMLPay, TheRequestFileKeepsItsLayoutAndEscapesEveryValue) {
    IPtr<ITaxPayG3XYItem> agreement = FileAgreement({{"sfxyh", "a&b<c"}});
    ASSERT_TRUE(agreement);
    std::filesystem::path file;
    IPtr<ITaxPayG3PCItems> none = manager_->NewPCItems();
    EXPECT_EQ(manager_->BuildKKQQFile(file, agreement.get(), none.get()), -1);
    EXPECT_EQ(ErrorCode(), 2006007);
    EXPECT_EQ(Error(), "生成扣款请求文件失败！具体信息：不存在应征明细数据！");

    IPtr<ITaxPayG3PCItems> items = Batches({"YZ-2", "YZ-1"});
    ASSERT_EQ(manager_->BuildKKQQFile(file, agreement.get(), items.get()), 0) << Error();
    EXPECT_EQ(file, std::filesystem::path(hub_->GetSubAppInfo()->GetTempPath()) / "kkqq.xml");
    const std::string xml = ReadFileBytes(file);
    EXPECT_EQ(xml, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><kkqq>  <djxh>") + kDjxh +
                       "</djxh>  <yzpzxhGrid>    <yzpzxhGridlb>  <yzpzxh>YZ-2</yzpzxh></yzpzxhGridlb>"
                       "<yzpzxhGridlb>  <yzpzxh>YZ-1</yzpzxh></yzpzxhGridlb>  </yzpzxhGrid>  "
                       "<sfxyh>a&amp;b&lt;c</sfxyh>  <zgswjgDm>13302000000</zgswjgDm>  <lrrDm>99999999999</lrrDm></kkqq>");
    EXPECT_EQ(std::system(("xmllint --noout " + file.string()).c_str()), 0);
    pugi::xml_document doc;
    std::string reason;
    ASSERT_TRUE(taxsim::LoadDocument("kkqq.xml", xml, doc, reason)) << reason;
    EXPECT_STREQ(doc.child("kkqq").child("sfxyh").text().get(), "a&b<c");
}

TEST_F(PaymentTaxMLPay, TheArrearsArePaidFromTheAgreedAccount) {
    IPtr<ITaxPayG3XYItem> agreement = FileAgreement({{"sfxyh", "a&b<c"}});
    IPtr<ITaxPayG3PCItems> items = TwoFileBatches();
    ASSERT_EQ(manager_->PayTax(agreement.get(), items, nullptr), 0) << Error();
    EXPECT_EQ(LastLog(), "获取扣款反馈成功。");
    for (const char* w : {"F-1", "F-2"}) {
        EXPECT_EQ(Stored("KKFHDM", w), "000") << w;
        EXPECT_EQ(Stored("SFXYH", w), "a&b<c") << w;
        EXPECT_EQ(Declared("KKFKBZ", w), "1") << w;
        EXPECT_TRUE(Paid(w)) << w;
    }
    IPtr<ITaxPayG3PCItem> f2 = At(*items, 0), f1 = At(*items, 1);
    EXPECT_EQ(f1->GetKKFHDM(), "000");
    EXPECT_EQ(f1->GetJKZT(), 1);
    EXPECT_EQ(f1->GetSJSE(), Currency::FromRaw(1012500));
    EXPECT_EQ(f1->GetKKFKTBBZ(), 1);
    EXPECT_EQ(f1->GetDZSPHM().rfind("6", 0), 0u) << f1->GetDZSPHM();
    ASSERT_EQ(f1->GetZSPMItems()->GetCount(), 2) << "the feedback's lines are those of the arrears";
    EXPECT_EQ(Item(*f1, 1)->GetSJSE(), Currency::FromRaw(12500));
    EXPECT_EQ(Item(*f1, 1)->GetSKGKDM(), "0302000000");
    EXPECT_EQ(Item(*f1, 1)->GetSL(), Currency::FromRaw(1000)) << "the feedback's rate as it is";
    EXPECT_EQ(f2->GetSJSE(), Currency(20));
    EXPECT_EQ(Error(), "[2023年01月][综合所得预扣预缴表]缴款成功，扣款金额[101.25]！\r\n") << "the last batch's";
    EXPECT_EQ(install_->Count("JKMX"), 3);
    EXPECT_EQ(install_->DB()->TransLevel(), 0);

    // The request as the office read it: the number unchanged, in list order.
    const json deductions = FileDesk()["deductions"];
    ASSERT_EQ(deductions.size(), 1u);
    EXPECT_EQ(deductions[0]["sfxyh"], "a&b<c");
    EXPECT_EQ(deductions[0]["yzpzxhs"], json::array({"YZ-2", "YZ-1"}));
}

TEST_F(PaymentTaxMLPay, AVoucherTheBalanceDoesNotCoverLeavesThePaymentIncomplete) {
    IPtr<ITaxPayG3XYItem> agreement = FileAgreement();
    Balance("100.00");
    IPtr<ITaxPayG3PCItems> items = TwoFileBatches();
    EXPECT_EQ(manager_->PayTax(agreement.get(), items, nullptr), 2);
    EXPECT_EQ(Stored("KKFHDM", "F-2"), "000");
    EXPECT_EQ(Stored("KKFHDM", "F-1"), "002");
    EXPECT_EQ(Declared("KKFKBZ", "F-1"), "2");
    EXPECT_EQ(Error(), "[2023年01月][综合所得预扣预缴表]缴款失败，失败原因[账户余额不足]！\r\n");
    IPtr<ITaxPayG3PCItem> f1 = At(*items, 1);
    EXPECT_EQ(f1->GetSJSE(), Currency());
    for (int i = 0; i < f1->GetZSPMItems()->GetCount(); ++i) EXPECT_EQ(Item(*f1, i)->GetSJSE(), Currency()) << i;
    EXPECT_FALSE(Paid("F-1"));
}

TEST_F(PaymentTaxMLPay, ARequestTheOfficeRefusesLeavesBatchesAndDeclarationsAsBefore) {
    const struct {
        const char* Name;
        json Agreement;         // over the seed
        json AtTheOffice;       // the office's agreement afterwards; null: as downloaded
        const char* Text;
    } cases[] = {
        {"another agent's agreement", {{"djxh", "10113302000099999999"}}, nullptr,
         "扣款请求的登记序号djxh与登录的扣缴义务人不一致。"},
        {"an agreement no longer in force", json::object(), {{"sfxyztDm", "01"}}, "三方协议XY-1不存在或未生效。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        install_->Exec("DELETE FROM ARU_YKYJ_SBZB");
        sim_.Reset();
        sim_.AddToken(kIdentityToken, kDjxh);
        sim_.AddToken(kSbmmToken, kDjxh);
        IPtr<ITaxPayG3XYItem> agreement = FileAgreement(c.Agreement);
        if (!c.AtTheOffice.is_null()) {
            json seed = AgreementSeed();
            for (const auto& [k, v] : c.AtTheOffice.items()) seed[k] = v;
            ASSERT_TRUE(taxsim::SeedAgreements(sim_, kDjxh, json::array({seed})));
        }
        IPtr<ITaxPayG3PCItems> items = TwoFileBatches();
        EXPECT_EQ(manager_->PayTax(agreement.get(), items, nullptr), -1);
        EXPECT_EQ(Error(), std::string("局端服务器处理结果如下：\r\n[9002]") + c.Text);
        EXPECT_EQ(StoredBatches(), 0);
        EXPECT_EQ(install_->Count("JKMX"), 0);
        EXPECT_EQ(Declared("KKFKBZ", "F-1"), "0");
        EXPECT_EQ(At(*items, 1)->GetKKFHDM(), "");
        EXPECT_EQ(At(*items, 1)->GetJKZT(), 0);
        EXPECT_FALSE(Paid("F-1"));
        EXPECT_EQ(install_->DB()->TransLevel(), 0);
    }
}

TEST_F(PaymentTaxMLPay, ARequestThatNeverLeftPutsAnEarlierFailureBack) {
    IPtr<ITaxPayG3XYItem> agreement = FileAgreement();
    Balance("0.00");
    IPtr<ITaxPayG3PCItems> items = TwoFileBatches();
    EXPECT_EQ(manager_->PayTax(agreement.get(), items, nullptr), -1) << "nothing deducted";
    ASSERT_EQ(Stored("KKFHDM", "F-1"), "002");
    const std::string message = Declared("KKFKXX", "F-1");
    ASSERT_EQ(message, "缴款失败，失败原因[账户余额不足]！\r\n");

    items = Arrears("202301", "202302");
    GetDKDJCompanyManager()->SetLoginState(kLoginOffline);
    EXPECT_EQ(manager_->PayTax(agreement.get(), items, nullptr), -1);
    EXPECT_EQ(Error(), kOfflineText);
    EXPECT_EQ(Stored("KKFHDM", "F-1"), "002");
    EXPECT_EQ(Stored("KKFHMC", "F-1"), "账户余额不足");
    EXPECT_EQ(install_->Count("JKMX"), 3);
    EXPECT_EQ(Declared("KKFKBZ", "F-1"), "2");
    EXPECT_EQ(Declared("KKFKXX", "F-1"), message);
    EXPECT_EQ(At(*items, 1)->GetKKFHDM(), "");
    EXPECT_EQ(At(*items, 1)->GetJKZT(), 2);
}

TEST_F(PaymentTaxMLPay, ALostAnswerLeavesTheBatchesInProcessing) {
    IPtr<ITaxPayG3XYItem> agreement = FileAgreement();
    IPtr<ITaxPayG3PCItems> items = TwoFileBatches();
    sim_.InjectFault(taxsim::TFault::Lost, 1);
    EXPECT_EQ(manager_->PayTax(agreement.get(), items, nullptr), -1);
    EXPECT_TRUE(Paid("F-1")) << "the office deducted";
    for (const char* w : {"F-1", "F-2"}) {
        EXPECT_EQ(Stored("KKFHDM", w), "003") << w;
        EXPECT_EQ(Declared("KKFKBZ", w), "5") << w;
    }
    EXPECT_EQ(At(*items, 0)->GetJKZT(), 5);
    EXPECT_EQ(Error(), std::string("[202302][SB0701]\r\n[202301][SB0701]\r\n") + kAwaitedAdvice);
    // Nothing awaits payment any more: no second deduction is offered.
    IPtr<ITaxPayG3PCItems> again;
    EXPECT_EQ(manager_->DownLoadMX(again, Period("202301", "202302").get(), nullptr), -1);
    EXPECT_EQ(Error(), "当前无待缴款申报记录。");
}

TEST_F(PaymentTaxMLPay, AnAnswerWithoutFeedbackFilesAwaitsTheFeedback) {
    IPtr<ITaxPayG3XYItem> agreement = FileAgreement();
    IPtr<ITaxPayG3PCItems> items = TwoFileBatches();
    Next("6044", "nofiles");
    std::string feedback;
    EXPECT_EQ(manager_->DoPayTax(agreement.get(), items.get(), nullptr, feedback), 1);
    EXPECT_EQ(feedback, "");
    EXPECT_EQ(Error(), std::string("[202302][SB0701]\r\n[202301][SB0701]\r\n") + kAwaitedAdvice);
    EXPECT_EQ(LastLog(), "发起缴款请求。");

    // The feedback without its file tells why, in the channel's words or its own.
    taxml_->GetErrorInfo()->SetError(1, "");
    EXPECT_EQ(manager_->DealKKFK(items.get(), feedback, nullptr), -1);
    EXPECT_EQ(ErrorCode(), 2006016);
    EXPECT_EQ(Error(), "税局未收到您的扣款请求，请重新尝试扣款操作。");
    taxml_->GetErrorInfo()->SetError(7, "通道的原因");
    EXPECT_EQ(manager_->DealKKFK(items.get(), feedback, nullptr), -1);
    EXPECT_EQ(ErrorCode(), 7);
    EXPECT_EQ(Error(), "通道的原因");

    // The payment itself leaves them for the feedback and says so.
    FileDeclaration("F-3", "202303");
    SeedReturns(json::array({Return("F-3", "202303", "YZ-3", json::array({{{"ybtse", "30.00"}}}))}));
    Next("6044", "nofiles");
    items = Arrears("202303", "202303");
    EXPECT_EQ(manager_->PayTax(agreement.get(), items, nullptr), -1);
    EXPECT_EQ(Error(), std::string("[202303][SB0701]\r\n") + kAwaitedAdvice);
    EXPECT_EQ(Stored("KKFHDM", "F-3"), "003");
    EXPECT_EQ(Declared("KKFKBZ", "F-3"), "5");
    EXPECT_TRUE(Paid("F-3")) << "the office deducted";
}

TEST_F(PaymentTaxMLPay, VoucherResultsOfOneBatchCombineIntoItsCode) {
    IPtr<ITaxPayG3PCItems> items = Batches({"YZ-1"});
    const std::string path = Feedback({Voucher("YZ-1", "000", "10.004"), Voucher("YZ-1", "001", "5.00")});
    EXPECT_EQ(manager_->DealKKFK(items.get(), path, nullptr), 2);
    IPtr<ITaxPayG3PCItem> b = At(*items, 0);
    EXPECT_EQ(b->GetKKFHDM(), "001");
    EXPECT_EQ(b->GetSJSE(), Currency(10)) << "only the deducted voucher's amount";
    EXPECT_EQ(b->GetDZSPHM(), "DZ-YZ-1");
    EXPECT_EQ(b->GetKKFHMC(), "说明YZ-1");
    EXPECT_EQ(Stored("KKFHDM", "W-YZ-1"), "001");
    EXPECT_EQ(LastLog(), "获取扣款反馈成功。");

    // A first result without its code counts as not deducted, and the next
    // without one repeats the code before it.
    items = Batches({"YZ-1", "YZ-2"});
    EXPECT_EQ(manager_->DealKKFK(items.get(), Feedback({Voucher("YZ-1", nullptr, "3.00"), Voucher("YZ-2", "000", nullptr),
                                                         Voucher("YZ-2", nullptr, nullptr)}),
                                 nullptr),
              2);
    EXPECT_EQ(At(*items, 0)->GetKKFHDM(), "002");
    EXPECT_EQ(At(*items, 0)->GetSJSE(), Currency());
    EXPECT_EQ(At(*items, 1)->GetKKFHDM(), "000");
}

TEST_F(PaymentTaxMLPay, TheOutcomeIsThatOfEveryBatch) {
    const struct {
        const char* Name;
        std::vector<const char*> Codes;  // per batch YZ-1, YZ-2; nullptr: not in the feedback
        int Result;
    } cases[] = {
        {"all deducted", {"000", "000"}, 0},
        {"an earlier batch failed", {"002", "000"}, 2},
        {"the last failed", {"000", "002"}, 2},
        {"none deducted", {"002", "002"}, -1},
        {"one not answered", {"000", nullptr}, 2},
    };
    for (const auto& c : cases) {
        IPtr<ITaxPayG3PCItems> items = Batches({"YZ-1", "YZ-2"});
        std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><yzxxGrid>";
        for (size_t i = 0; i < c.Codes.size(); ++i)
            if (c.Codes[i]) x += Voucher(i == 0 ? "YZ-1" : "YZ-2", c.Codes[i], "10.00");
        EXPECT_EQ(manager_->DealKKFK(items.get(), Document("KKFK.xml", x + "</yzxxGrid></taxML>"), nullptr), c.Result)
            << c.Name;
        for (size_t i = 0; i < c.Codes.size(); ++i) {
            IPtr<ITaxPayG3PCItem> b = At(*items, int(i));
            const bool deducted = c.Codes[i] && std::string(c.Codes[i]) == "000";
            EXPECT_EQ(Item(*b, 0) ? Item(*b, 0)->GetSJSE() : Currency(), deducted ? Currency(10) : Currency())
                << c.Name << " " << i;
        }
    }
}

TEST_F(PaymentTaxMLPay, TheFeedbacksLinesFindOrAddTheLeviedItems) {
    IPtr<ITaxPayG3PCItems> items = Batches({"YZ-1"});
    IPtr<ITaxPayG3ZSPMItem> known;
    At(*items, 0)->GetZSPMItems()->AddNew(known);
    known->SetWYSBH("W-YZ-1");
    known->SetYZPZMXXH(2);
    known->SetZSPMMC("原名称");
    const std::string path = Feedback({Voucher(
        "YZ-1", "000", "30.00",
        {"<yzpzmxxh>2</yzpzmxxh><ybtse>20.005</ybtse><sl>3.004</sl><zspmMc>工资薪金所得</zspmMc>"
         "<skssqq>2023-01-01</skssqq><skssqz>2023-01-31</skssqz>",
         "<yzpzmxxh>x</yzpzmxxh><ybtse>10.00</ybtse><skgkDm>0302</skgkDm>"})});
    EXPECT_EQ(manager_->DealKKFK(items.get(), path, nullptr), 0) << Error();
    IPtr<ITaxPayG3PCItem> b = At(*items, 0);
    ASSERT_EQ(b->GetZSPMItems()->GetCount(), 2);
    EXPECT_EQ(Item(*b, 0).get(), known.get());
    EXPECT_EQ(known->GetYBTSE(), Currency::FromRaw(200100));
    EXPECT_EQ(known->GetSJSE(), known->GetYBTSE());
    EXPECT_EQ(known->GetSL(), Currency(3));
    EXPECT_EQ(known->GetZSPMMC(), "工资薪金所得");
    EXPECT_EQ(known->GetYZPZXH(), "YZ-1");
    EXPECT_EQ(IsoDate(known->GetSKSSQ_Z()), "2023-01-31");
    IPtr<ITaxPayG3ZSPMItem> added = Item(*b, 1);
    EXPECT_EQ(added->GetYZPZMXXH(), -1);
    EXPECT_EQ(added->GetWYSBH(), "W-YZ-1");
    EXPECT_EQ(added->GetSKGKDM(), "0302");
    EXPECT_EQ(install_->Value("SELECT COUNT(*) FROM JKMX WHERE WYSBH='W-YZ-1'"), "2");
}

TEST_F(PaymentTaxMLPay, AFeedbackFileThatCannotBeReadIsAFailure) {
    const struct {
        const char* Name;
        std::string Xml;  // "-": no file
        int Code;
    } cases[] = {
        {"no file", "-", 2006016},
        {"empty", "", 2006006},
        {"no grid", "<taxML/>", 2006005},
        {"no lines", "<taxML><yzxxGrid><yzxxGridlb><kkfhDm>000</kkfhDm></yzxxGridlb></yzxxGrid></taxML>", 2006005},
        {"an amount that is no number", "<taxML><yzxxGrid>" + Voucher("YZ-1", "000", "1,0") + "</yzxxGrid></taxML>",
         2006005},
        {"an unknown voucher", "<taxML><yzxxGrid>" + Voucher("YZ-9", "000", nullptr) + "</yzxxGrid></taxML>", 2006012},
        {"not XML", "<taxML><yzxxGrid>", 1000001},
    };
    for (const auto& c : cases) {
        taxml_->GetErrorInfo()->SetError(1, "");
        IPtr<ITaxPayG3PCItems> items = Batches({"YZ-1"});
        const std::string path = c.Xml == "-" ? std::string() : Document("KKFK.xml", c.Xml);
        EXPECT_EQ(manager_->DealKKFK(items.get(), path, nullptr), -1) << c.Name;
        EXPECT_EQ(ErrorCode(), c.Code) << c.Name << ": " << Error();
        EXPECT_EQ(StoredBatches(), 0) << c.Name;
    }
    EXPECT_EQ(manager_->DealKKFK(nullptr, "", nullptr), -1);
}

TEST_F(PaymentTaxMLPay, AWaitingPaymentIsToldByItsDeclaration) {
    FileDeclaration("F-1", "202301", 5, 3);
    EXPECT_TRUE(manager_->CanFeedBack());
    install_->Exec("UPDATE ARU_YKYJ_SBZB SET SBBZ=2");
    EXPECT_FALSE(manager_->CanFeedBack());
}

TEST_F(PaymentTaxMLPay, TheFeedbackAsksTheDeclaredReturnsOfThePeriod) {
    TFakeReturnModules fakes({kReportCodeFLSD});
    fakes.FLSD.Add("L-1", "202301", 2, 3, 5);
    fakes.FLSD.Add("L-2", "202301", 1, 0, 0);  // not declared
    fakes.FLSD.Add("L-3", "202303", 2, 3, 5);  // outside the period
    EXPECT_EQ(manager_->FeedBack(Period("202302", "202302").get(), nullptr), -1);
    EXPECT_EQ(ErrorCode(), 2002007);
    EXPECT_EQ(Error(), "不存在需要获取反馈的记录！");
    ASSERT_EQ(manager_->FeedBack(Period("202301", "202302").get(), nullptr), 0) << Error();
    EXPECT_EQ(fakes.FLSD.FedBack, std::vector<std::string>({"L-1"}));
    EXPECT_EQ(LastLog(), "用户进行了缴款反馈。");
    fakes.FLSD.FailFeedBack = true;
    EXPECT_EQ(manager_->FeedBack(Period("202301", "202302").get(), nullptr), -1);
    EXPECT_EQ(ErrorCode(), 2003);
}

}  // namespace
}  // namespace kv::test
