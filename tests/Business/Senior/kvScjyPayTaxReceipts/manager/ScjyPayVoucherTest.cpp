// The investors' bank-side voucher (NM006) printed through the host's
// report engine and read back with pdftotext; the payability check; the
// UnionPay page (NR010) with the refusals the peer gives.
#include <fstream>
#include <set>

#include "PdfText.h"
#include "ScjyPayEnv.h"
#include "UI/HeadlessUI.h"

namespace kv::test {
namespace {

class ScjyPayVoucher : public ScjyPayTest {
protected:
    void SetUp() override {
        ScjyPayTest::SetUp();
        kvhost::ClearUIRecords();
    }
    // Investors 1..n filed, each owing 1,200.00 and a late fee of 34.56;
    // arrears queried.
    IPtr<ISCJYTaxPayItems> Owing(int n) {
        Staff(1, n);
        json investors = json::array();
        for (int i = 1; i <= n; ++i) {
            Filed(i);
            investors.push_back(Investor(i, json::array({Entry(i, "1", "1200.00", "34.56")})));
        }
        Peer(investors);
        IPtr<ISCJYTaxPayItems> items = Load({0});
        EXPECT_EQ(manager_->DownLoadQSXX(items.get(), nullptr), 0) << Error();
        return items;
    }
    std::vector<std::string> Printed() {
        std::vector<std::string> out;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == "Platform.PrintReport") out.push_back(PdfText(r.Text));
        kvhost::ClearUIRecords();
        return out;
    }
    void ScriptVoucher(const std::string& result) {
        int status = 0;
        sim_.Control("next", {{"djxh", kDjxh}, {"code", "NM006"}, {"result", result}}, true, &status);
        ASSERT_EQ(status, 200);
    }
    void Lock(bool locked) {
        int status = 0;
        sim_.Control("scjypay", {{"djxh", kDjxh}, {"unionPayLocked", locked}}, true, &status);
        ASSERT_EQ(status, 200);
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(ScjyPayVoucher, EachRecordsVoucherIsIssuedAndPrintedWithItsTotalInWords) {
    IPtr<ISCJYTaxPayItems> items = Owing(1);
    At(*items, 0)->SetTQJKYY("柜台缴款");
    EXPECT_EQ(manager_->PrintYHDJKPZ(items.get(), nullptr), 0) << Error();
    EXPECT_EQ(Error(), "打印成功。");
    const json body = Sent("/dkdj/NM006").at(0);
    EXPECT_EQ(body["nsrdah"], ArchiveNo(1));
    EXPECT_EQ(body["nsrlxDm"], "0");
    EXPECT_EQ(body["tqjnly"], "柜台缴款");
    EXPECT_EQ(body["kpSkDTOs"][0]["sjje"], "1200.00");
    EXPECT_EQ(body["kpSkDTOs"][0]["znj"], "34.56");

    const std::vector<std::string> printed = Printed();
    ASSERT_EQ(printed.size(), 1u);
    const std::string dzsphm = taxsim::ScjyPayment(sim_, kDjxh)["vouchers"][0]["dzsphm"];
    EXPECT_TRUE(Has(printed[0], dzsphm)) << printed[0];
    EXPECT_TRUE(Has(printed[0], "￥1,234.56")) << printed[0];
    EXPECT_TRUE(Has(printed[0], "壹仟贰佰叁拾肆元伍角陆分")) << printed[0];
    EXPECT_TRUE(Has(printed[0], InvestorName(1))) << printed[0];
    EXPECT_TRUE(Has(printed[0], "1,234.56")) << printed[0];
}

TEST_F(ScjyPayVoucher, TheRunStopsAtTheFirstRecordWithoutStaffRecord) {
    IPtr<ISCJYTaxPayItems> items = Owing(3);
    At(*items, 1)->SetNSRID("T404");
    EXPECT_EQ(manager_->PrintYHDJKPZ(items.get(), nullptr), -1);
    EXPECT_EQ(Error(), "在纳税人信息找不到投资人。NSRID:T404");
    EXPECT_EQ(Printed().size(), 1u);
    EXPECT_EQ(Sent("/dkdj/NM006").size(), 1u) << "the third record is not asked for";
    EXPECT_EQ(manager_->PrintYHDJKPZ(manager_->NewTaxPayItems().get(), nullptr), -1);
    EXPECT_EQ(Error(), "");
}

TEST_F(ScjyPayVoucher, ScriptedVouchersPrintWhatTheyCarry) {
    IPtr<ISCJYTaxPayItems> items = Owing(1);
    ScriptVoucher("null");
    EXPECT_EQ(manager_->PrintYHDJKPZ(items.get(), nullptr), -1);
    EXPECT_EQ(Error(), "没有返回欠税信息。");
    EXPECT_TRUE(Printed().empty());

    // Without detail lines: no total, printed all the same.
    ScriptVoucher("nodetails");
    EXPECT_EQ(manager_->PrintYHDJKPZ(items.get(), nullptr), 0) << Error();
    const std::vector<std::string> printed = Printed();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_FALSE(Has(printed[0], "￥")) << printed[0];
    EXPECT_FALSE(Has(printed[0], "壹仟")) << printed[0];

    // An amount that is no number cannot make a total: the print is refused.
    ScriptVoucher("badamount");
    EXPECT_EQ(manager_->PrintYHDJKPZ(items.get(), nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1000001);
    EXPECT_TRUE(Has(Error(), "[TSCJYTaxPayManager.InitYHJKPZPrintParams]")) << Error();
    EXPECT_TRUE(Printed().empty());
}

TEST_F(ScjyPayVoucher, DetailRowsKeepATextThatIsNoAmountAndTheParametersTheirOrder) {
    IPtr<IMemTable> table = GetGlobalBaseFuncs()->NewMemTable();
    const json lines = json::array({{{"zsxmMc", "个人所得税"}, {"zspmMc", "经营所得"}, {"sjje", 1234.5}},
                                    {{"zsxmMc", "个人所得税"}, {"sjje", "abc"}}});
    ASSERT_EQ(manager_->InitYHJKPZPrintDataSet(lines, table.get()), 0) << Error();
    ASSERT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(table->FieldText(0, "YJSE"), "1,234.50");
    EXPECT_EQ(table->FieldText(1, "YJSE"), "abc");
    EXPECT_EQ(table->FieldText(1, "ZSPMMC"), "");

    Staff(1, 1);
    IPtr<ISCJYTaxPayItem> record = manager_->NewTaxPayItem();
    record->SetNSRID(InvestorId(1));
    record->SetDYSJ(EncodeDateTime(2023, 4, 2, 9, 30, 5));
    IPtr<IStringList> params = GetListService()->NewStringList();
    const json voucher = {{"dzsphm", "333"}, {"spMxInfoDTOs", json::array({lines[0]})}};
    ASSERT_EQ(manager_->InitYHJKPZPrintParams(record.get(), voucher, params.get()), 0) << Error();
    EXPECT_EQ(params->GetValue("DQRQ"), "2023-04-02 09:30:05");
    EXPECT_EQ(params->GetValue("JEHJXX"), "￥1,234.50");
    EXPECT_EQ(params->GetValue("JEHJDX"), "壹仟贰佰叁拾肆元伍角整");
    EXPECT_FALSE(params->IndexOfName("SKXJRQ") >= 0) << "set only when the voucher has it";
    EXPECT_LT(params->IndexOfName("DZSPHM"), params->IndexOfName("DQRQ"));
}

TEST_F(ScjyPayVoucher, PayabilityFollowsTheInvestorRecordAndTheChosenAgreement) {
    IPtr<ISCJYTaxPayItem> record = manager_->NewTaxPayItem();
    record->SetJKLX(2);
    EXPECT_EQ(manager_->CheckCanPayTax(record.get()), -1) << "no investor record of the period";
    EXPECT_TRUE(Has(Error(), "在该属期内已失效，无法进行缴税，请确认。如确认已失效，请尽快作废申报表。")) << Error();

    IPtr<IHDXXTZZItem> investor = HDXXManager()->NewHDXXTZZItem();
    investor->SetXM("张三");
    record->SetTZZItem(investor);
    EXPECT_EQ(manager_->CheckCanPayTax(record.get()), 0);
    record->SetJKLX(1);
    EXPECT_EQ(manager_->CheckCanPayTax(record.get()), -1);
    EXPECT_EQ(Error(), "\n\r张三 没有三方协议信息！");
    IPtr<ISCJYSFXYItems> agreements = record->GetSCJYSFXYItems();
    IPtr<ISCJYSFXYItem> agreement = agreements->NewItem();
    agreement->SetSFXYDJUUID("U-1");
    EXPECT_EQ(manager_->CheckCanPayTax(record.get()), -1);
    EXPECT_EQ(Error(), "\n\r张三 请先在三方协议账户所在列选择需要缴款的三方协议！");
    record->SetSFXYDJUUID("U-1");
    EXPECT_EQ(manager_->CheckCanPayTax(record.get()), 0);
    EXPECT_EQ(manager_->CheckCanPayTax(nullptr), -1);
}

TEST_F(ScjyPayVoucher, UnionPayGivesThePageOrTheRefusalInWordsTheUserCanActOn) {
    IPtr<ISCJYTaxPayItems> loaded = Owing(2);
    // In the investors' order.
    IPtr<ISCJYTaxPayItems> items = manager_->NewTaxPayItems();
    items->Add(loaded->FindItem(Serial(1)).get());
    items->Add(loaded->FindItem(Serial(2)).get());
    std::string data;
    EXPECT_EQ(manager_->PayTax_YL(At(*items, 0).get(), data, nullptr), 0) << Error();
    EXPECT_EQ(data.substr(0, 2), "YL");
    const json body = Sent("/dkdj/NR010").at(0);
    EXPECT_EQ(body["nsrMc"], InvestorName(1));
    EXPECT_EQ(body["kpSkDTOs"][0]["sjje"], 1200.0);
    EXPECT_EQ(body["yhzh"], "");

    // The second investor's voucher is out: UnionPay is refused.
    IPtr<ISCJYTaxPayItems> second = manager_->NewTaxPayItems();
    second->Add(At(*items, 1).get());
    ASSERT_EQ(manager_->PrintYHDJKPZ(second.get(), nullptr), 0) << Error();
    EXPECT_EQ(manager_->PayTax_YL(At(*items, 1).get(), data, nullptr), 1);
    EXPECT_EQ(Error(), "该笔申报记录已打印了银行端缴款凭证，不可使用银联缴款。");
    EXPECT_EQ(data, "");

    Lock(true);
    EXPECT_EQ(manager_->PayTax_YL(At(*items, 0).get(), data, nullptr), 1);
    EXPECT_EQ(Error(), "因您之前在银联缴款界面未成功缴款，造成银联端锁定，您可通过【订单管理】作废订单后再缴款。");
    Lock(false);

    EXPECT_EQ(manager_->PayTax_YL(At(*items, 0).get(), data, nullptr), 0) << "a new request id each time";

    // A refusal of another kind.
    At(*items, 0)->GetSCJYQSXXItems()->GetItems(0)->SetVERSION("9");
    EXPECT_EQ(manager_->PayTax_YL(At(*items, 0).get(), data, nullptr), 1);
    EXPECT_EQ(Error(), "缴款失败，请稍候再缴款。");

    At(*items, 0)->SetNSRID("T404");
    EXPECT_EQ(manager_->PayTax_YL(At(*items, 0).get(), data, nullptr), -1);
    EXPECT_EQ(Error(), "在纳税人信息找不到投资人。NSRID:T404");
}

TEST_F(ScjyPayVoucher, AFailedExchangeWhoseReplySaysSuccessGivesItsData) {
    IPtr<ISCJYTaxPayItems> items = Owing(1);
    // NR010 answered through a feedback poll whose reply names an error
    // beside the page data: the exchange fails, the reply says SUCCESS.
    std::ifstream in(AppFile("Actions.ini"));
    std::string actions((std::istreambuf_iterator<char>(in)), {});
    const std::string section = "[NR010]\nJSONUrl=/dkdj/NR010\n";
    ASSERT_NE(actions.find(section), std::string::npos);
    actions.replace(actions.find(section), section.size(), section + "YBFK=1\nYBFKSJ=0\nYBQQCS=2\n");
    Actions(actions);
    sim_.RegisterAsync("NR010", 0, [](const taxsim::TRequest&, taxsim::TAgent&) {
        json answer = taxsim::Success();
        answer["errorCode"] = "LW_WBJR_KP_DELAYED";
        answer["errorMessage"] = "银联端应答较慢。";
        answer["data"] = "YL-PAGE";
        return answer;
    });
    std::string data;
    EXPECT_EQ(manager_->PayTax_YL(At(*items, 0).get(), data, nullptr), 0) << Error();
    EXPECT_EQ(data, "YL-PAGE");
    EXPECT_EQ(Error(), "");
}

TEST_F(ScjyPayVoucher, APaidReturnIsRefusedAsPaid) {
    Staff(1, 1);
    Filed(1);
    Peer(json::array({Investor(1, json::array({Entry(1, "1", "1200.00", "34.56")}),
                               json::array({AgreementSeed(1, kOfficeA, "U-1")}))}));
    IPtr<ISCJYTaxPayItems> items = Load({0, 1});
    ASSERT_EQ(manager_->DownloadSFXY(items.get(), nullptr), 0) << Error();
    ASSERT_EQ(manager_->DownLoadQSXX(items.get(), nullptr), 0) << Error();
    manager_->PayTax_SFXY(items.get(), nullptr);
    ASSERT_TRUE(PeerEntries(1)[0]["paid"].get<bool>());
    std::string data;
    EXPECT_EQ(manager_->PayTax_YL(At(*items, 0).get(), data, nullptr), 1);
    EXPECT_EQ(Error(), "该笔记录已缴款成功，无需再次缴款。");
    EXPECT_EQ(manager_->PrintYHDJKPZ(items.get(), nullptr), -1) << "no voucher for a paid return";
}

TEST_F(ScjyPayVoucher, PaymentStateNames) {
    const std::pair<int, const char*> cases[] = {{0, "待缴款"},       {1, "缴款成功"},     {2, "缴款失败"},
                                                 {3, "无需缴款"},     {4, "缴款已冻结"},   {5, "缴款待反馈"},
                                                 {6, "缴款状态不明"}, {7, ""},             {-1, ""}};
    for (const auto& [state, name] : cases) {
        std::string text = "x";
        manager_->GetJKZTName(state, text);
        EXPECT_EQ(text, name) << state;
    }
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The vouchers open at the tax authority for the agent's investors, listed
// by issue date and cancelled.
class ScjyPayIssuedVouchers : public ScjyPayVoucher {
protected:
    // Investors 1..n in the staff register, the assessment's investors and
    // the peer's; their vouchers as given.
    void Investors(int n, const json& vouchers) {
        Staff(1, n);
        Assessed(n, "核定名一");
        json peer = json::array();
        for (int i = 1; i <= n; ++i) peer.push_back(Investor(i, json::array()));
        Peer(peer);
        int status = 0;
        sim_.Control("scjypay", {{"djxh", kDjxh}, {"vouchers", vouchers}}, true, &status);
        ASSERT_EQ(status, 200);
    }
    static json Voucher(int i, const std::string& dzsphm, const std::string& jkzt, const std::string& kjrq,
                        json codes = json::array({"BDA0610753"})) {
        return {{"dzsphm", dzsphm}, {"nsrdah", ArchiveNo(i)}, {"jkzt", jkzt}, {"kjrq", kjrq},
                {"sjzje", "88.80"}, {"spXjqx", "2023-04-15"}, {"yzpzzl", codes}};
    }
    IPtr<ISCJYTaxPayJSPZItems> Query(const std::string& from, const std::string& to, const std::string& name = "") {
        IPtr<ISCJYTaxPayCondition> c = manager_->NewTaxPayCondition();
        c->SetKJRQQ(from);
        c->SetKJRQZ(to);
        c->SetXM(name);
        IPtr<ISCJYTaxPayJSPZItems> items;
        EXPECT_EQ(manager_->DownLoadJSPZItems(items, c.get(), nullptr), 0) << Error();
        return items;
    }
    static std::string Numbers(ISCJYTaxPayJSPZItems& items) {
        std::string out;
        for (int i = 0; i < items.GetCount(); ++i) out += (i ? "," : "") + items.GetItems(i)->GetDZSPHM();
        return out;
    }
};

TEST_F(ScjyPayIssuedVouchers, OnlyOpenVouchersOfTheReturnsOfThisIncomeAreListed) {
    Investors(3, json::array({Voucher(1, "V1", "01", "2023-04-02", json::array({"BDA0610753", "BDA0610753"})),
                              Voucher(2, "V2", "02", "2023-04-03"),
                              Voucher(2, "V3", "01", "2023-04-03", json::array({"BDA0610100"})),
                              Voucher(3, "V4", "01", "2023-04-04", json::array({"BDA0610100", "BDA0610754"})),
                              Voucher(3, "V5", "01", "2023-05-20")}));
    IPtr<ISCJYTaxPayJSPZItems> items = Query("2023-04-01", "2023-04-30");
    EXPECT_EQ(Numbers(*items), "V1,V4");
    IPtr<ISCJYTaxPayJSPZItem> v1 = items->GetItems(0);
    EXPECT_EQ(v1->GetYZPZZLDM(), "BDA0610753,BDA0610753");
    EXPECT_EQ(v1->GetBBLBMC(), "预缴纳税申报");
    EXPECT_EQ(v1->GetXM(), "核定名一") << "the assessed investor's name comes first";
    EXPECT_EQ(v1->GetSJZJE().ToString(2), "88.80");
    EXPECT_EQ(v1->GetSPXJQX(), "2023-04-15");
    EXPECT_EQ(items->GetItems(1)->GetYZPZZLDM(), "BDA0610754");
    const json sent = Sent("/dkdj/NM020").at(0);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], json({{"nsrlxDm", "0"}, {"nsrdah", ArchiveNo(1)}, {"kjrqq", "2023-04-01"}, {"kjrqz", "2023-04-30"}}));

    EXPECT_EQ(Numbers(*Query("2023-04-01", "2023-05-31", "者")), "V4,V5") << "a one-character name filter";
}

TEST_F(ScjyPayIssuedVouchers, InvestorsAreAskedInChunksOfFifty) {
    Investors(120, json::array());
    EXPECT_EQ(Query("2023-04-01", "2023-04-30")->GetCount(), 0);
    const std::vector<json> sent = Sent("/dkdj/NM020");
    ASSERT_EQ(sent.size(), 3u);
    std::multiset<size_t> sizes{sent[0].size(), sent[1].size(), sent[2].size()};
    EXPECT_EQ(sizes, (std::multiset<size_t>{50, 50, 20}));
}

TEST_F(ScjyPayIssuedVouchers, WithoutInvestorsNothingIsAsked) {
    Staff(1, 1);
    IPtr<ISCJYTaxPayJSPZItems> items;
    EXPECT_EQ(manager_->DownLoadJSPZItems(items, manager_->NewTaxPayCondition().get(), nullptr), -1);
    EXPECT_NE(Error(), "");
    EXPECT_TRUE(Sent("/dkdj/NM020").empty());
}

TEST_F(ScjyPayIssuedVouchers, CancellingSaysPerVoucherWhatBecameOfIt) {
    Investors(2, json::array({Voucher(1, "V1", "01", "2023-04-02"), Voucher(2, "V2", "01", "2023-04-03"),
                              Voucher(2, "V3", "01", "2023-04-03")}));
    IPtr<ISCJYTaxPayJSPZItems> items = Query("2023-04-01", "2023-04-30");
    ASSERT_EQ(items->GetCount(), 3);
    // V2 was paid meanwhile.
    json vouchers = taxsim::ScjyPayment(sim_, kDjxh)["vouchers"];
    vouchers[1]["jkzt"] = "02";
    int status = 0;
    sim_.Control("scjypay", {{"djxh", kDjxh}, {"vouchers", vouchers}}, true, &status);
    EXPECT_EQ(manager_->CancelJSPZItems(items.get(), nullptr), 0) << Error();
    EXPECT_EQ(Error(),
              "本次共作废3条申报记录的缴款凭证，其中作废成功2条，作废失败1条。\r\n具体记录如下：\r\n"
              "电子税票号[V1]作废成功。\r\n"
              "电子税票号[V2]作废失败，失败原因为[该缴税凭证已缴款，不能作废。]。\r\n"
              "电子税票号[V3]作废成功。\r\n");
    EXPECT_EQ(Numbers(*Query("2023-04-01", "2023-04-30")), "") << "cancelled and paid ones are gone";
    EXPECT_EQ(manager_->CancelJSPZItems(manager_->NewTaxPayJSPZItems().get(), nullptr), -1);
}

TEST_F(ScjyPayIssuedVouchers, ACancellationWithoutAnyAnswerSaysWhy) {
    Investors(1, json::array({Voucher(1, "V1", "01", "2023-04-02")}));
    IPtr<ISCJYTaxPayJSPZItems> items = Query("2023-04-01", "2023-04-30");
    ASSERT_EQ(items->GetCount(), 1);
    sim_.Register("NM021", [](const taxsim::TRequest&, taxsim::TAgent&) { return taxsim::Failure("10060", "服务繁忙"); });
    EXPECT_EQ(manager_->CancelJSPZItems(items.get(), nullptr), -1);
    EXPECT_EQ(Error(), "作废缴税凭证失败，失败原因为[服务繁忙]。");
    EXPECT_EQ(Numbers(*Query("2023-04-01", "2023-04-30")), "V1") << "still open";
}

}  // namespace
}  // namespace kv::test
