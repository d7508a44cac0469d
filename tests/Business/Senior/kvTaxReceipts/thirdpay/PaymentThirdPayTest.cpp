// The payment platform's payment: the agent's open arrears with their late
// fees from the simulator's ledger (NM016), the page parameters of the
// chosen lines (NM018), the payment results through the return modules,
// and both pages (UnionPay and the platform's) paid by a visit and fed back
// through the simulator's own payment results.
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeReturnModules.h"
#include "HostApi.h"
#include "PaymentCloudEnv.h"
#include "TaxSimPaymentResult.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxPayPageUrl.h"
#include "f_TaxPayThirdMgrImpl.h"
#include "f_TaxPayYLImpl.h"

namespace kv::test {
namespace {

constexpr const char* kSbxhA = "230100000000000001";
constexpr const char* kSbxhB = "230100000000000002";
constexpr const char* kYKYJKind = "BDA0611062";
constexpr const char* kFLSDKind = "BDA0611065";
constexpr const char* kFJMKind = "BDA0611068";

class PaymentThirdPay : public PaymentCloud {
protected:
    void SetUp() override {
        PaymentCloud::SetUp();
        third_ = New<TTaxPayThirdManager>();
    }
    void TearDown() override {
        third_ = nullptr;
        PaymentCloud::TearDown();
    }
    static std::string Month() { return GetGlobalSystemBusinessInfo()->GetSDYF(); }
    std::string ThirdError() { return third_->GetLastError()->GetErrorMsg(); }
    static json LateFee(const std::string& zsSbxh, const std::string& sbxh, const std::string& ybtye) {
        return {{"zsSbxh", zsSbxh}, {"sbxh", sbxh}, {"skzlDm", "20"}, {"ybtskxh", "2"}, {"ybtye", ybtye}, {"znj", "0.00"}};
    }
    IPtr<ITaxPayThirdQsxxItems> Downloaded() {
        IPtr<ITaxPayThirdQsxxItems> items;
        EXPECT_EQ(third_->DownloadQsxxThird(items, nullptr), 0) << ThirdError();
        return items;
    }
    static IPtr<ITaxPayThirdQsxxItem> At(ITaxPayThirdQsxxItems& items, int i) {
        IPtr<ITaxPayThirdQsxxItem> line;
        items.GetItem(i, line);
        return line;
    }
    IPtr<ITaxPayThirdQsxxItem> Line(const std::string& sbxh, const std::string& kind) {
        IPtr<ITaxPayThirdQsxxItem> line(New<TTaxPayThirdQsxxItem>());
        line->SetSBXH(sbxh);
        line->SetYZPZZLDM(kind);
        return line;
    }
    IPtr<ITaxPayThirdQsxxItems> Lines(std::initializer_list<IPtr<ITaxPayThirdQsxxItem>> lines) {
        IPtr<ITaxPayThirdQsxxItems> items = third_->NewQsxxItems();
        for (const auto& l : lines) items->Add(l.get());
        return items;
    }
    // The simulator answers its own payment results for an accepted filing
    // of the month with tax to pay.
    void AcceptedOnTheDesk(const std::string& sbxh, const std::string& ybtse) {
        taxsim::RegisterPaymentResultHandlers(sim_);
        int status = 200;
        const json skssqq = Month().substr(0, 4) + "-" + Month().substr(4, 2) + "-01";
        const json answer = sim_.Control("acceptedreturn",
                                         {{"djxh", kDjxh}, {"sbxh", sbxh}, {"ybtse", ybtse}, {"skssqq", skssqq}}, true,
                                         &status);
        ASSERT_EQ(status, 200) << answer.dump();
    }
    bool LedgerPaid(const std::string& sbxh) {
        const json ledger = taxsim::PaymentLedger(sim_, kDjxh);
        for (const json& l : ledger["lines"])
            if (l.value("sbxh", "") == sbxh && l.value("paid", false)) return true;
        return false;
    }

    IPtr<TTaxPayThirdManager> third_;
};

TEST_F(PaymentThirdPay, TheOpenArrearsComeWithTheirLateFees) {
    IPtr<ITaxPayThirdQsxxItems> items;
    EXPECT_EQ(third_->DownloadQsxxThird(items, nullptr), -1);
    EXPECT_EQ(ThirdError(), "未查询到欠税信息。");
    ASSERT_TRUE(items);
    EXPECT_EQ(items->GetCount(), 0);
    EXPECT_EQ(Sent("/dkdj/NM016").at(0), (json{{"sbxhs", json::array()}}));

    Owes(json::array({MainLine(kSbxhA, "100.00", "0.50"), LateFee(kSbxhA, "F-1", "1.20"), LateFee(kSbxhA, "F-2", "3.40"),
                      MainLine(kSbxhB, "9.00")}));
    items = Downloaded();
    ASSERT_EQ(items->GetCount(), 2);
    IPtr<ITaxPayThirdQsxxItem> a = At(*items, 0);
    EXPECT_EQ(a->GetSBXH(), kSbxhA);
    EXPECT_EQ(a->GetYZPZZLDM(), kYKYJKind);
    EXPECT_EQ(a->GetYBTYE(), Currency(100));
    EXPECT_EQ(a->GetXNZNJ(), Currency::FromDouble(0.5));
    EXPECT_EQ(a->GetZNJHJ(), Currency::FromDouble(5.1));
    EXPECT_EQ(a->GetSKSSQQ(), "2023-01-01");
    EXPECT_FALSE(a->GetSKSSSWJGDM().empty());
    ASSERT_EQ(a->GetSTZNJItems()->GetCount(), 2);
    IPtr<ITaxPayThirdQsxxSTZNJItem> fee;
    a->GetSTZNJItems()->GetItem(1, fee);
    EXPECT_EQ(fee->GetZNJSBXH(), "F-2");
    EXPECT_EQ(fee->GetZSSBXH(), kSbxhA);
    EXPECT_EQ(fee->GetDJZNJSE(), Currency::FromDouble(3.4));
    IPtr<ITaxPayThirdQsxxItem> b = At(*items, 1);
    EXPECT_EQ(b->GetZNJHJ(), Currency()) << "no late-fee lines";
    EXPECT_EQ(b->GetSTZNJItems()->GetCount(), 0);
}

TEST_F(PaymentThirdPay, AnAnswerOfAnotherFormOrAFailedRequestSaysWhy) {
    sim_.Register("NM016", [](const taxsim::TRequest&, taxsim::TAgent&) {
        json answer = taxsim::Success();
        answer["data"] = json::object();
        return answer;
    });
    IPtr<ITaxPayThirdQsxxItems> items;
    EXPECT_EQ(third_->DownloadQsxxThird(items, nullptr), -1);
    EXPECT_EQ(ThirdError(), "下载欠税信息非标准格式，请联系主管税务机关。");

    sim_.Register("NM016", [](const taxsim::TRequest&, taxsim::TAgent&) {
        return taxsim::Failure("10060", "服务繁忙");
    });
    EXPECT_EQ(third_->DownloadQsxxThird(items, nullptr), -1);
    EXPECT_EQ(ThirdError().rfind("欠税信息查询失败，【", 0), 0u) << ThirdError();
    EXPECT_NE(ThirdError().find("】，请稍后再试。"), std::string::npos) << ThirdError();
}

TEST_F(PaymentThirdPay, ThePageIsAskedForTheLinesAndTheirLateFees) {
    IPtr<ITaxPayThirdUrlItem> page;
    EXPECT_EQ(third_->GetPayTaxThirdUrl(third_->NewQsxxItems().get(), page, nullptr), -1);
    EXPECT_EQ(third_->GetPayTaxThirdUrl(nullptr, page, nullptr), -1);
    EXPECT_TRUE(Sent("/dkdj/NM018").empty());

    Owes(json::array({MainLine(kSbxhA, "100.00", "0.50"), LateFee(kSbxhA, "F-1", "1.20"), LateFee(kSbxhA, "F-2", "3.40")}));
    IPtr<ITaxPayThirdQsxxItems> items = Downloaded();
    ASSERT_EQ(third_->GetPayTaxThirdUrl(items.get(), page, nullptr), 0) << ThirdError();
    const std::string office = At(*items, 0)->GetSKSSSWJGDM();
    EXPECT_EQ(Sent("/dkdj/NM018").at(0),
              json::array({{{"sbxh", kSbxhA}, {"se", "100.00"}, {"znj", "0.50"}, {"skssswjgDm", office}},
                           {{"sbxh", "F-1"}, {"se", "1.20"}, {"znj", "0.00"}, {"skssswjgDm", office}},
                           {{"sbxh", "F-2"}, {"se", "3.40"}, {"znj", "0.00"}, {"skssswjgDm", office}}}));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->GetDATAID().empty());
    EXPECT_FALSE(page->GetSIGN().empty());
    EXPECT_EQ(page->GetURL().rfind(sim_.BaseUrl(), 0), 0u) << page->GetURL();

    // Only a web address on the installation's payment platform is opened.
    std::string url;
    sim_.Register("NM018", [&url](const taxsim::TRequest&, taxsim::TAgent&) {
        json answer = taxsim::Success();
        answer["data"] = {{"dataId", "D"}, {"appId", "A"}, {"sign", "S"}, {"url", url}};
        return answer;
    });
    for (const char* hostile : {"javascript:x", "https://evil.example/pay", "http://127.0.0.1@evil.example/pay",
                                "http://127.0.0.1.evil.example/pay", "https://evil.example/?r=http://127.0.0.1/"}) {
        url = hostile;
        page->SetURL("kept?");
        EXPECT_EQ(third_->GetPayTaxThirdUrl(items.get(), page, nullptr), -1) << hostile;
        EXPECT_NE(ThirdError().find(hostile), std::string::npos) << ThirdError();
        EXPECT_EQ(page->GetURL(), "") << hostile;
    }
    EXPECT_NE(ThirdError().find("【127.0.0.1】"), std::string::npos) << ThirdError();
    const std::vector<std::string> logged = kvhost::RecentLogLines();
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& l) {
        return l.find("[TTaxPayThirdManager.GetPayTaxThirdUrl]") != std::string::npos &&
               l.find("evil.example") != std::string::npos;
    }));
    url = "HTTP://127.0.0.1:1/other/page";
    EXPECT_EQ(third_->GetPayTaxThirdUrl(items.get(), page, nullptr), 0) << ThirdError();
    EXPECT_EQ(page->GetURL(), url);
}

TEST_F(PaymentThirdPay, PageAddressesCarryTheirParametersPercentEncoded) {
    IPtr<ITaxPayThirdUrlItem> page(New<TTaxPayThirdUrlItem>());
    page->SetURL("https://pay.example/p");
    page->SetDATAID("D 1");
    page->SetAPPID("app&x");
    page->SetSIGN("a+b/c=");
    EXPECT_EQ(BuildThirdPayPageUrl(*page), "https://pay.example/p?dataId=D%201&appId=app%26x&sign=a%2Bb%2Fc%3D");
    page->SetURL("https://pay.example/p?v=2");
    EXPECT_EQ(BuildThirdPayPageUrl(*page).rfind("https://pay.example/p?v=2&dataId=", 0), 0u);
    const struct {
        const char* Url;
        bool Web;
    } cases[] = {{"http://a", true},   {"HTTPS://a/b", true}, {"javascript:x", false}, {"file:///etc/passwd", false},
                 {"http://", false},   {"", false},           {"http://a b", false},   {"ftp://a", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsWebAddress(c.Url), c.Web) << c.Url;
        page->SetURL(c.Url);
        EXPECT_EQ(BuildThirdPayPageUrl(*page).empty(), !c.Web) << c.Url;
    }
    const std::pair<const char*, const char*> hosts[] = {
        {"https://Pay.Example/p", "pay.example"}, {"http://a:8080", "a"},         {"http://[::1]:9/x", "::1"},
        {"http://a?b=c@d", "a"},                  {"http://a#@d", "a"},           {"http://u@d/", ""},
        {"http://u:p@d/", ""},                     {"http://%65vil/", ""},        {"ftp://a", ""},
        {"http://[::1/", ""}};
    for (const auto& [address, host] : hosts) EXPECT_EQ(WebAddressHost(address), host) << address;
    EXPECT_EQ(BuildUnionPayPageUrl("http://u/pay?content=", "a=b&c 中"), "http://u/pay?content=a%3Db%26c%20%E4%B8%AD");
    EXPECT_EQ(BuildUnionPayPageUrl("javascript:", "x"), "");

    // The UnionPay page's address is the installation's setting.
    EXPECT_EQ(UnionPayPageAddress(), "");
    ASSERT_TRUE(GetGlobalSubAppInfo()->WriteAppIniValue("UnionPay", "PageUrl", "https://u.example/pay?content="));
    EXPECT_EQ(UnionPayPageAddress(), "https://u.example/pay?content=");
}

TEST_F(PaymentThirdPay, ThePaymentResultsAreFetchedByTheReturnModules) {
    TFakeReturnModules modules;
    IPtr<IARU_DeclareInfo> flsd = modules.FLSD.Add("L-01", Month(), 2, 3, 0);
    flsd->SetSBXH("L-SBXH");
    IPtr<IARU_DeclareInfo> unfiled = modules.FJM.Add("J-00", Month(), 2, 2, 0);
    unfiled->SetSBXH("j-sbxh");
    IPtr<IARU_DeclareInfo> fjm = modules.FJM.Add("J-01", Month(), 2, 3, 0);
    fjm->SetSBXH("J-SBXH");

    EXPECT_EQ(third_->GetTaxPaymentResult(Lines({Line("l-sbxh", kFLSDKind), Line("J-SBXH", "bda0611068")}).get()), 0)
        << ThirdError();
    EXPECT_EQ(modules.FLSD.PaymentResults, std::vector<std::string>{"L-01"});
    EXPECT_EQ(modules.FJM.PaymentResults, std::vector<std::string>{"J-01"}) << "the filed record, not the unfiled one";

    // The first module that cannot list its records stops the walk.
    modules.FLSD.FailLoad = true;
    EXPECT_EQ(third_->GetTaxPaymentResult(Lines({Line("L-SBXH", kFLSDKind), Line("J-SBXH", kFJMKind)}).get()), -1);
    EXPECT_EQ(ThirdError(), modules.FLSD.FailText);
    EXPECT_EQ(modules.FJM.PaymentResults.size(), 1u);
    modules.FLSD.FailLoad = false;

    // The module's own failure is passed on; a return not kept locally is named.
    modules.FJM.FailPaymentResult = true;
    EXPECT_EQ(third_->GetTaxPaymentResult(Lines({Line("J-SBXH", kFJMKind)}).get()), -1);
    EXPECT_EQ(ThirdError(), modules.FJM.FailText);
    EXPECT_EQ(third_->GetTaxPaymentResult(Lines({Line("NONE-1", kFLSDKind)}).get()), -1);
    EXPECT_NE(ThirdError().find("NONE-1"), std::string::npos) << ThirdError();

    // An unknown voucher kind, or nothing chosen: no reason to show.
    EXPECT_EQ(third_->GetTaxPaymentResult(Lines({Line("L-SBXH", "BDA9999999")}).get()), -1);
    EXPECT_EQ(ThirdError(), "");
    EXPECT_EQ(third_->GetTaxPaymentResult(third_->NewQsxxItems().get()), -1);
    EXPECT_EQ(third_->GetTaxPaymentResult(nullptr), -1);
}

TEST_F(PaymentThirdPay, TheArrearsOfAnotherReturnAreFedBackByItsOwnModule) {
    TFakeReturnModules modules;
    IPtr<IARU_DeclareInfo> flsd = modules.FLSD.Add("L-01", Month(), 2, 3, 0);
    flsd->SetSBXH(kSbxhB);
    taxsim::RegisterPaymentResultHandlers(sim_);
    int status = 200;
    const json skssqq = Month().substr(0, 4) + "-" + Month().substr(4, 2) + "-01";
    sim_.Control("acceptedreturn",
                 {{"djxh", kDjxh}, {"sbxh", kSbxhB}, {"ybtse", "20.00"}, {"skssqq", skssqq}, {"ywlxDm", "A061005018"}},
                 true, &status);
    ASSERT_EQ(status, 200);
    IPtr<ITaxPayThirdQsxxItems> items = Downloaded();
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(At(*items, 0)->GetYZPZZLDM(), kFLSDKind);
    ASSERT_EQ(third_->GetTaxPaymentResult(items.get()), 0) << ThirdError();
    EXPECT_EQ(modules.FLSD.PaymentResults, std::vector<std::string>{"L-01"});
    EXPECT_TRUE(modules.FJM.PaymentResults.empty());
}

TEST_F(PaymentThirdPay, AReturnModuleNotInstalledIsNamed) {
    TFakeReturnModules modules({kReportCodeFLSD});
    EXPECT_EQ(third_->GetTaxPaymentResult(Lines({Line("J-SBXH", kFJMKind)}).get()), -1);
    EXPECT_NE(ThirdError().find("不可用"), std::string::npos) << ThirdError();
}

TEST_F(PaymentThirdPay, APlatformPagePaidThenFedBackMarksTheReturnPaid) {
    AcceptedOnTheDesk(kSbxhA, "100.00");
    Declaration("Y-01", Month(), 2, 3, 0, kSbxhA);
    IPtr<ITaxPayThirdQsxxItems> items = Downloaded();
    ASSERT_EQ(items->GetCount(), 1);
    IPtr<ITaxPayThirdUrlItem> page;
    ASSERT_EQ(third_->GetPayTaxThirdUrl(items.get(), page, nullptr), 0) << ThirdError();

    IPtr<ITaxPayThirdUrlItem> forged(New<TTaxPayThirdUrlItem>());
    forged->AssignFrom(page.get());
    forged->SetSIGN("forged");
    EXPECT_EQ(taxsim::VisitPage(BuildThirdPayPageUrl(*forged)), 403);
    EXPECT_FALSE(LedgerPaid(kSbxhA));

    ASSERT_EQ(taxsim::VisitPage(BuildThirdPayPageUrl(*page)), 200);
    EXPECT_TRUE(LedgerPaid(kSbxhA));
    EXPECT_EQ(Declared("KKFKBZ", "Y-01"), "0");
    ASSERT_EQ(third_->GetTaxPaymentResult(items.get()), 0) << ThirdError();
    EXPECT_EQ(Declared("KKFKBZ", "Y-01"), "1");
    EXPECT_EQ(taxsim::VisitPage(BuildThirdPayPageUrl(*page)), 404) << "a page pays once";
}

TEST_F(PaymentThirdPay, AUnionPayPagePaidThenFedBackMarksTheRecordPaid) {
    AcceptedOnTheDesk(kSbxhA, "100.00");
    Declaration("Y-01", Month(), 2, 3, 0, kSbxhA);
    IPtr<TTaxPayYLManager> unionPay = New<TTaxPayYLManager>();
    IPtr<ITaxPayYLJkxxItem> record = OnlyUnionPayRecord(*unionPay);
    ASSERT_TRUE(record);
    std::string content;
    ASSERT_EQ(unionPay->PayTax(record.get(), content, nullptr), 0) << unionPay->GetLastError()->GetErrorMsg();

    const std::string url = BuildUnionPayPageUrl(sim_.BaseUrl() + taxsim::kPagesPath + "unionpay?content=", content);
    ASSERT_EQ(taxsim::VisitPage(url), 200) << url;
    EXPECT_TRUE(LedgerPaid(kSbxhA));
    ASSERT_EQ(unionPay->FeedBack(record.get(), nullptr), 0) << unionPay->GetLastError()->GetErrorMsg();
    EXPECT_EQ(record->GetJKZT(), 1);
    EXPECT_EQ(Declared("KKFKBZ", "Y-01"), "1");
    EXPECT_EQ(install_->Value("SELECT JKZT FROM ARU_YLJK_JKZB WHERE WYSBH='Y-01'"), "1");
}

}  // namespace
}  // namespace kv::test
