// QR-code vouchers (NM010) and the deferred payment (NM022–NM024) against
// the strict peer, in chunks of 50.
#include <algorithm>
#include <set>

#include "ScjyPayEnv.h"
#include "f_ARU_SCJY_TaxPayItemImpl.h"

namespace kv::test {
namespace {

class ScjyPayQRDeferral : public ScjyPayTest {
protected:
    // Investors 1..n filed, each owing 10.00 (deferrable when asked, but for
    // investor `except`); the arrears queried; the records in the
    // investors' order.
    IPtr<ISCJYTaxPayItems> Owing(int n, bool deferrable = false, int except = 0) {
        Staff(1, n);
        json investors = json::array();
        for (int i = 1; i <= n; ++i) {
            Filed(i);
            json investor = Investor(i, json::array({Entry(i, "1", "10.00", "0.00")}));
            if (deferrable && i != except)
                investor["returns"][0]["deferral"] = {{"sbjylsh", "JY" + IntToStr(i)}, {"sfhjtx", "Y"},
                                                      {"txfs", "1"},                   {"yqJkbl", 0.5},
                                                      {"yqJkqx", "2023-10-15"},        {"scyYqJkqx", "2023-07-15"}};
            investors.push_back(investor);
        }
        Peer(investors);
        IPtr<ISCJYTaxPayItems> loaded = Load({0});
        EXPECT_EQ(manager_->DownLoadQSXX(loaded.get(), nullptr), 0) << Error();
        IPtr<ISCJYTaxPayItems> items = manager_->NewTaxPayItems();
        for (int i = 1; i <= n; ++i) items->Add(loaded->FindItem(Serial(i)).get());
        return items;
    }
    void Control(const json& request) {
        json r = request;
        r["djxh"] = kDjxh;
        int status = 0;
        sim_.Control("scjypay", r, true, &status);
        ASSERT_EQ(status, 200);
    }
    std::multiset<size_t> ChunkSizes(const std::string& path) {
        std::multiset<size_t> sizes;
        for (const json& body : Sent(path)) sizes.insert(body.size());
        return sizes;
    }
    static std::string Label(int i) { return InvestorName(i) + "[居民身份证：" + IdNumber(i) + "]"; }
};

TEST_F(ScjyPayQRDeferral, QRCodesAreAskedInChunksAndKeepTheirExpiry) {
    IPtr<ISCJYTaxPayItems> items = Owing(120);
    Control({{"qrValidity", 600000}, {"qrFailures", {{ArchiveNo(7), "账户异常"}}}});
    items->GetItems(7)->SetEWMXX("old code");
    const std::string before = FormatDateTime("yyyy-mm-dd hh:nn:ss", TDateTime(Now().Value + 600000 / 86400000.0));
    EXPECT_EQ(manager_->QRCodeVoucherOpening(items.get(), nullptr), 0) << Error();
    const std::string after = FormatDateTime("yyyy-mm-dd hh:nn:ss", TDateTime(Now().Value + 600000 / 86400000.0));
    EXPECT_EQ(ChunkSizes("/dkdj/NM010"), (std::multiset<size_t>{50, 50, 20}));

    const std::string text = Error();
    EXPECT_EQ(text.rfind("本次共生成120条申报记录的二维码凭证，其中生成成功119条，生成失败1条。具体记录如下：\r\n", 0), 0u) << text.substr(0, 300);
    EXPECT_NE(text.find(Label(7) + " 生成二维码失败，失败原因为[账户异常]。\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n" + Label(120) + " 生成二维码成功。"), std::string::npos);

    IPtr<ISCJYTaxPayItem> r = items->GetItems(0);
    EXPECT_EQ(r->GetJKLX(), 4);
    EXPECT_EQ(r->GetSXDJS(), 600000);
    EXPECT_GE(r->GetSXSJ(), before);
    EXPECT_LE(r->GetSXSJ(), after);
    EXPECT_FALSE(r->GetEWMXX().empty());
    EXPECT_FALSE(r->IsEWMXXInvalid());
    EXPECT_EQ(items->GetItems(6)->GetEWMXX(), "") << "a failed record keeps no code, not even its old one";

    // The voucher is open at the peer and blocks another QR code. The
    // chunks are asked side by side, so the peer's vouchers come in any
    // order.
    const json vouchers = taxsim::ScjyPayment(sim_, kDjxh)["vouchers"];
    ASSERT_EQ(vouchers.size(), 119u);
    const auto voucher = std::find_if(vouchers.begin(), vouchers.end(),
                                      [&](const json& v) { return v["dzsphm"] == r->GetDZSPHM(); });
    ASSERT_NE(voucher, vouchers.end()) << r->GetDZSPHM();
    EXPECT_EQ((*voucher)["jkzt"], "01");
    IPtr<ISCJYTaxPayItems> one = manager_->NewTaxPayItems();
    one->Add(r.get());
    EXPECT_EQ(manager_->QRCodeVoucherOpening(one.get(), nullptr), -1);
    EXPECT_NE(Error().find("生成二维码失败，失败原因为[该申报记录已缴款或已开具缴款凭证。]"), std::string::npos) << Error();
}

TEST_F(ScjyPayQRDeferral, AQRCodesVoucherIsListedAmongTheIssuedOnes) {
    IPtr<ISCJYTaxPayItems> items = Owing(2);
    Control({{"qrFailures", {{ArchiveNo(2), "账户异常"}}}});
    ASSERT_EQ(manager_->QRCodeVoucherOpening(items.get(), nullptr), 0) << Error();
    Assessed(2);
    IPtr<ISCJYTaxPayCondition> today = manager_->NewTaxPayCondition();
    today->SetKJRQQ(FormatDateTime("yyyy-mm-dd", Now()));
    today->SetKJRQZ(today->GetKJRQQ());
    IPtr<ISCJYTaxPayJSPZItems> issued;
    ASSERT_EQ(manager_->DownLoadJSPZItems(issued, today.get(), nullptr), 0) << Error();
    ASSERT_EQ(issued->GetCount(), 1) << "the failed one has no voucher";
    EXPECT_EQ(issued->GetItems(0)->GetDZSPHM(), items->GetItems(0)->GetDZSPHM());
    EXPECT_EQ(issued->GetItems(0)->GetSJZJE().ToString(2), "10.00");
    EXPECT_EQ(issued->GetItems(0)->GetXM(), InvestorName(1));
}

TEST_F(ScjyPayQRDeferral, RemindersAreAskedAfreshInChunks) {
    IPtr<ISCJYTaxPayItems> items = Owing(60, true, 60);
    // An earlier reminder of a record the peer does not remind of.
    items->GetItems(59)->SetSCJYYQJSTXItem(New<TSCJYYQJSTXItem>());
    EXPECT_EQ(manager_->DownLoadScjyYqjstx(items.get(), nullptr), 0) << Error();
    EXPECT_EQ(ChunkSizes("/dkdj/NM022"), (std::multiset<size_t>{50, 10}));
    IPtr<ISCJYYQJSTXItem> reminder = items->GetItems(0)->GetSCJYYQJSTXItem();
    ASSERT_TRUE(reminder);
    EXPECT_EQ(reminder->GetSBJYLSH(), "JY1");
    EXPECT_EQ(reminder->GetYQJKBL().ToString(2), "0.50");
    EXPECT_EQ(reminder->GetYQJKQX(), "2023-10-15");
    EXPECT_FALSE(items->GetItems(59)->GetSCJYYQJSTXItem()) << "the old reminder is gone";

    // Taken: every record with a reminder is sent, each gets its line.
    EXPECT_EQ(manager_->UpdateScjyYqjsJkqx(items.get(), nullptr), 0) << Error();
    EXPECT_EQ(ChunkSizes("/dkdj/NM023"), (std::multiset<size_t>{50, 9}));
    const std::string lines = Error();
    for (int i : {1, 50, 59})
        EXPECT_NE(lines.find("\r\n" + Label(i) + " 已选择享受制造业中小微企业缓缴政策，请在缓缴期限到期前缴纳。"), std::string::npos)
            << i;
    EXPECT_EQ(lines.find(Label(60) + " "), std::string::npos);
    EXPECT_EQ(Sent("/dkdj/NM023").at(0)[0]["yqjkbl"], 0.5);
}

TEST_F(ScjyPayQRDeferral, ARefusedDeadlineOrADeclineWithoutReasonSaysWhy) {
    IPtr<ISCJYTaxPayItems> items = Owing(2, true);
    ASSERT_EQ(manager_->DownLoadScjyYqjstx(items.get(), nullptr), 0) << Error();
    items->GetItems(1)->GetSCJYYQJSTXItem()->SetYQJKQX("2099-01-01");
    EXPECT_EQ(manager_->UpdateScjyYqjsJkqx(items.get(), nullptr), -1);
    EXPECT_NE(Error().find("\r\n" + Label(2) + " 更新延期缴税期限失败，失败原因为[延期缴款期限与提醒不一致。]。"), std::string::npos)
        << Error();
    EXPECT_NE(Error().find(Label(1) + " 已选择享受"), std::string::npos) << "the other record's line stays";

    items->GetItems(0)->SetBXSYY("资金充足");
    items->GetItems(0)->SetBZ("备注");
    EXPECT_EQ(manager_->SaveScjyBxsYqjs(items.get(), nullptr), -1);
    EXPECT_EQ(Error(), "\r\n" + Label(2) + " 保存不享受延期缴税信息失败，失败原因为[请填写不享受延期缴税的原因。]。");
    EXPECT_EQ(Sent("/dkdj/NM024").at(0)[0], json({{"nsrdah", ArchiveNo(1)}, {"sbxh", Serial(1)}, {"jsyy", "资金充足"}, {"bz", "备注"}}));
    items->GetItems(1)->SetBXSYY("无需延期");
    EXPECT_EQ(manager_->SaveScjyBxsYqjs(items.get(), nullptr), 0);
    EXPECT_EQ(Error(), "");

    // Without a reminder nothing is sent.
    items->GetItems(0)->SetSCJYYQJSTXItem(nullptr);
    items->GetItems(1)->SetSCJYYQJSTXItem(nullptr);
    const size_t before = Sent("/dkdj/NM024").size();
    EXPECT_EQ(manager_->SaveScjyBxsYqjs(items.get(), nullptr), 0);
    EXPECT_EQ(Sent("/dkdj/NM024").size(), before);
    EXPECT_EQ(manager_->UpdateScjyYqjsJkqx(manager_->NewTaxPayItems().get(), nullptr), -1);
}

}  // namespace
}  // namespace kv::test
