// The bank-side voucher, UnionPay and scan-to-pay lists against the
// simulator: the refusals each pay button shows, the printed vouchers read
// back with pdftotext, the UnionPay page visited where the communication
// file points, and the QR card read by zbarimg and exported into its dated
// folders.
#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "PdfText.h"
#include "PythonPeer.h"
#include "ScjyPayViewTestUtil.h"
#include "TaxSimQRCode.h"
#include "f_QRCodeCard.h"
#include "f_SMJSLogic.h"
#include "f_YHDCXJSLogic.h"
#include "f_YLJSLogic.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The page as the payer's browser asks for it: the status.
int Visit(const std::string& url) {
    const size_t hostAt = url.find("://") + 3, pathAt = url.find('/', hostAt);
    const std::string hostPort = url.substr(hostAt, pathAt - hostAt);
    const size_t colon = hostPort.rfind(':');
    httplib::Client client(hostPort.substr(0, colon), std::stoi(hostPort.substr(colon + 1)));
    client.set_url_encode(false);
    const httplib::Result r = client.Get(url.substr(pathAt).c_str());
    return r ? r->status : 0;
}

class ScjyPayKinds : public ScjyPayViewTest {
protected:
    void SetUp() override {
        EnsureViewApplication();
        ScjyPayViewTest::SetUp();
    }
    // Investors 1..n filed and assessed in 2023Q1, each owing 100.00 and a
    // 1.50 late fee.
    void Owing(int n) {
        Staff(1, n);
        Assessed(n);
        json peer = json::array();
        for (int i = 1; i <= n; ++i) {
            Filed(i);
            peer.push_back(Investor(i, json::array({Entry(i, "1", "100.00", "1.50")})));
        }
        Peer(peer);
    }
    void Open(TScjyPayListLogic& list) {
        list.InitSearchCondition();
        ASSERT_TRUE(list.Reload());
    }
    // The row of investor i; -1 when not listed.
    static int RowOf(const TScjyPayListLogic& list, int i) {
        for (int r = 0; r < list.Count(); ++r)
            if (list.Row(r)->GetNSRID() == InvestorId(i)) return r;
        return -1;
    }
    static std::vector<std::string> Told(const std::string& kind) {
        std::vector<std::string> out;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) out.push_back(r.Text);
        return out;
    }
    std::vector<std::string> Printed() {
        std::vector<std::string> out;
        for (const std::string& file : Told("Platform.PrintReport")) out.push_back(PdfText(file));
        return out;
    }
    void ScriptVoucher(const std::string& result) {
        int status = 0;
        sim_.Control("next", {{"djxh", kDjxh}, {"code", "NM006"}, {"result", result}}, true, &status);
        ASSERT_EQ(status, 200);
    }
    // The installation's communication file pointing at the simulator, or
    // with the UnionPay communication's servers left out.
    void Communication(bool withServers) {
        const std::string file = install_->Root() + "NetCommunication.ncc";
        std::ofstream(file, std::ios::binary)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT><COMMUNICATIONS><COMMUNICATION>"
               "<NAME>GRSDSFSJSCOMMUNICATION</NAME>"
            << (withServers ? "<SERVERS><SERVER><SERVERIP>http://127.0.0.1</SERVERIP><PORT>" +
                                  std::to_string(sim_.Port()) + "</PORT></SERVER></SERVERS>"
                            : std::string("<TIMEOUT>30</TIMEOUT>"))
            << "</COMMUNICATION></COMMUNICATIONS></ROOT>";
        services_->CommFile = file;
    }
    fs::path Folder(const std::string& name) {
        const fs::path folder = fs::path(install_->Root()) / name;
        fs::create_directories(folder);
        return folder;
    }
};

TEST_F(ScjyPayKinds, TheVoucherListPrintsThePayableRowsAndSaysWhyOthersAreNot) {
    Owing(3);
    TYHDCXJSLogic list;
    Open(list);
    ASSERT_EQ(list.Count(), 3);

    // A record whose investor return is gone is refused before anything is sent.
    list.Row(RowOf(list, 1))->SetTZZItem(nullptr);
    EXPECT_FALSE(list.Print({RowOf(list, 1)}));
    std::vector<std::string> texts = Told("ShowResultText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(Has(texts[0], "请选择列表中需要打印缴税凭证的记录。\n\r\n\r")) << texts[0];
    EXPECT_TRUE(Has(texts[0], "在该属期内已失效，无法进行缴税")) << texts[0];
    EXPECT_TRUE(Sent("/dkdj/NM006").empty());

    // Two printable rows: the reminder silenced for the month, both printed.
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("checked");
    EXPECT_TRUE(list.Print({RowOf(list, 2), RowOf(list, 3)}));
    EXPECT_EQ(Told("ShowWithCheck").size(), 1u);
    const std::vector<std::string> printed = Printed();
    ASSERT_EQ(printed.size(), 2u);
    const json vouchers = taxsim::ScjyPayment(sim_, kDjxh)["vouchers"];
    ASSERT_EQ(vouchers.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(Has(printed[i], vouchers[i]["dzsphm"].get<std::string>())) << printed[i];
    EXPECT_TRUE(Told("ShowResultText").empty()) << "a success shows no text window";

    // The reminder keeps quiet in this month only; a refused voucher shows the office's reason.
    ASSERT_TRUE(list.Reload());
    kvhost::ClearUIRecords();
    ScriptVoucher("null");
    EXPECT_TRUE(list.Print({RowOf(list, 2)}));
    EXPECT_TRUE(Told("ShowWithCheck").empty());
    texts = Told("ShowResultText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(Has(texts[0], "没有返回欠税信息。")) << texts[0];
    EXPECT_TRUE(Has(texts[0], "提示信息")) << texts[0];
    services_->Month = "202303";
    kvhost::ClearUIRecords();
    EXPECT_TRUE(list.Print({RowOf(list, 2)}));
    EXPECT_EQ(Told("ShowWithCheck").size(), 1u) << "another month reminds again";
}

TEST_F(ScjyPayKinds, UnionPayPaysOneRecordOnThePageOfTheCommunicationFile) {
    Owing(3);
    Communication(true);
    TYLJSLogic list;
    std::vector<std::string> opened;
    std::vector<int> visits;
    int answer = 1;
    // The payer pays on the page when they answer "支付完成".
    list.OpenPage = [&](const std::string& url) {
        opened.push_back(url);
        if (answer == 1) visits.push_back(Visit(url));
        return true;
    };
    list.AskPaid = [&] { return answer; };
    Open(list);

    // Two rows at once are refused before any request.
    EXPECT_FALSE(list.Pay({0, 1}));
    EXPECT_EQ(Told("ShowInfo"), (std::vector<std::string>{"当前缴款方式不支持批量缴款，请选择一笔待缴款记录。"}));
    EXPECT_TRUE(Sent("/dkdj/NR010").empty());

    // A row with a printed voucher is refused by the office in its words.
    TYHDCXJSLogic vouchers;
    Open(vouchers);
    ASSERT_TRUE(vouchers.Print({RowOf(vouchers, 3)}));
    ASSERT_TRUE(list.Reload());
    kvhost::ClearUIRecords();
    EXPECT_TRUE(list.Pay({RowOf(list, 3)}));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Told("ShowInfo"), (std::vector<std::string>{"该笔申报记录已打印了银行端缴款凭证，不可使用银联缴款。"}));

    // "支付未完成": nothing told, the row stays after the reload.
    kvhost::ClearUIRecords();
    answer = 2;
    EXPECT_TRUE(list.Pay({RowOf(list, 2)}));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(Told("ShowResultText").empty());
    ASSERT_TRUE(list.Reload());
    EXPECT_GE(RowOf(list, 2), 0);

    // Paid on the page: the address of the communication file with the
    // content, no state text (the state stays awaiting feedback) and the row gone.
    kvhost::ClearUIRecords();
    answer = 1;
    opened.clear();
    visits.clear();
    EXPECT_TRUE(list.Pay({RowOf(list, 1)}));
    ASSERT_EQ(opened.size(), 1u);
    const std::string content = Sent("/dkdj/NR010").back()["requestId"].get<std::string>();
    EXPECT_EQ(opened[0], "http://127.0.0.1:" + std::to_string(sim_.Port()) + "/dkdj/api/scjy/yljkPage?content=YL" + content);
    EXPECT_EQ(visits, (std::vector<int>{200}));
    EXPECT_TRUE(Told("ShowResultText").empty());
    EXPECT_TRUE(Told("ShowInfo").empty());
    ASSERT_TRUE(list.Reload());
    EXPECT_EQ(RowOf(list, 1), -1);

    // Without the servers in the communication file nothing opens and nothing is asked.
    Communication(false);
    opened.clear();
    bool asked = false;
    list.AskPaid = [&] { return asked = true, 1; };
    EXPECT_TRUE(list.Pay({RowOf(list, 2)}));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(asked);
}

TEST_F(ScjyPayKinds, TheStateTextsFollowTheStateAfterThePayersAnswer) {
    struct TCase {
        int32_t State;
        const char* Expected;
    };
    const TCase cases[] = {
        {0, "甲[居民身份证:1]缴款状态为【待缴款】，请先缴款后再获取反馈。"},
        {1, "甲[居民身份证:1]缴款状态为【缴款成功】。"},
        {5, ""},
        {2, ""},
    };
    for (const TCase& c : cases) EXPECT_EQ(UnionPayResultText(c.State, "甲", "居民身份证", "1"), c.Expected) << c.State;
    EXPECT_TRUE(Has(UnionPayResultText(6, "甲", "居民身份证", "1"), "缴款状态为【缴款状态不明】，需等待系统后台处理"));
}

TEST_F(ScjyPayKinds, TheCardOfOneVoucherCarriesTheOfficesCodeAndAPayersNoAsksNothing) {
    Owing(1);
    TSMJSLogic list;
    Open(list);
    const fs::path scanned = Folder("scan") / "card.png";
    bool shown = false;
    size_t before = 0;
    list.ShowCard = [&](const QImage& card) {
        shown = true;
        EXPECT_EQ(card.size(), QSize(kCardWidth, kCardHeight));
        EXPECT_TRUE(card.save(QString::fromStdString(scanned.string()), "PNG"));
        before = sim_.Received().size();
        return false;  // "支付未完成"
    };
    EXPECT_TRUE(list.GenerateQRCode({0}));
    ASSERT_TRUE(shown);
    EXPECT_EQ(sim_.Received().size(), before) << "no result request";
    const std::string dzsphm = taxsim::ScjyPayment(sim_, kDjxh)["vouchers"][0]["dzsphm"];
    const std::string read = pdf_detail::Run("zbarimg --quiet --raw", scanned.string(), "");
    EXPECT_EQ(Trim(read), taxsim::QRCodeText(dzsphm));
}

// The card says what it collects: the record's arrears and late fees.
TEST_F(ScjyPayKinds, TheCardShowsTheAmountItCollects) {
    IPtr<ISCJYTaxPayItem> record = Record(Serial(1), {{"S1"}, {"S2"}});
    IPtr<ISCJYQSXXItems> arrears = record->GetSCJYQSXXItems();
    arrears->GetItems(0)->SetYBTYE(Currency::FromRaw(12345000));
    arrears->GetItems(0)->SetZNJ(Currency::FromRaw(46300));
    arrears->GetItems(1)->SetYBTYE(Currency(100));
    EXPECT_EQ(QRCardAmountText(*record), "缴款金额：1,339.13元");
    EXPECT_EQ(QRCardAmountText(*Record(Serial(2), {})), "缴款金额：0.00元");
}

TEST_F(ScjyPayKinds, CardsOfManyVouchersGoIntoTheDatedFoldersOfTheirReturns) {
    Staff(1, 3);
    TSMJSLogic list;
    const std::string code = taxsim::QRCodePngBase64("SCAN-ME");
    auto voucher = [&](int i, int bblb, const std::string& ewm) {
        IPtr<ISCJYTaxPayItem> r = Record(Serial(i), {}, bblb, bblb == 1 ? "2023-03-31" : "2023-12-31");
        r->SetNSRID(InvestorId(i));
        r->SetEWMXX(ewm);
        return r;
    };
    const fs::path chosen = Folder("export");
    kvhost::QueueUIAnswer("yes");
    kvhost::QueueUIAnswer(chosen.string());
    list.ShowQRCodePreView(List({voucher(1, 1, code), voucher(2, 2, code), voucher(3, 1, "bm90IGEgcG5n")}).get());
    EXPECT_EQ(Told("ShowInfo"), (std::vector<std::string>{"二维码图片文件导出成功！"}));
    const fs::path prepayment = chosen / fs::u8path("经营所得个人所得税预缴纳税申报扫码缴税凭证_20230210");
    const fs::path annual = chosen / fs::u8path("经营所得个人所得税年度汇缴申报扫码缴税凭证_20230210");
    EXPECT_TRUE(fs::exists(prepayment / fs::u8path("2023-03-31_" + InvestorName(1) + "_" + IdNumber(1) + "_二维码缴税.png")));
    EXPECT_TRUE(fs::exists(annual / fs::u8path("2023-12-31_" + InvestorName(2) + "_" + IdNumber(2) + "_二维码缴税.png")));
    EXPECT_EQ(std::distance(fs::directory_iterator(prepayment), {}), 1) << "a code that is no PNG gives no file";

    // A name that would climb out of the folder stays in it.
    install_->Exec(FormatSQL("UPDATE ARU_NSRJCXXZB SET XM='A/../B' WHERE NSRID=%q", {InvestorId(1)}));
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    const fs::path other = Folder("other");
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("yes");
    kvhost::QueueUIAnswer(other.string());
    list.ShowQRCodePreView(List({voucher(1, 1, code), voucher(2, 1, code)}).get());
    const fs::path dated = other / fs::u8path("经营所得个人所得税预缴纳税申报扫码缴税凭证_20230210");
    EXPECT_TRUE(fs::exists(dated / fs::u8path("2023-03-31_A___B_" + IdNumber(1) + "_二维码缴税.png")));
    EXPECT_EQ(std::distance(fs::directory_iterator(other), {}), 1);

    // No record: asked, the folder chosen, told done, no folder made.
    const fs::path empty = Folder("empty");
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("yes");
    kvhost::QueueUIAnswer(empty.string());
    list.ShowQRCodePreView(List({}).get());
    EXPECT_EQ(Told("AskYesNo"), (std::vector<std::string>{"是否需要将生成的二维码图片导出到本地?"}));
    EXPECT_EQ(Told("ShowInfo"), (std::vector<std::string>{"二维码图片文件导出成功！"}));
    EXPECT_TRUE(fs::is_empty(empty));

    // A folder that is not there, and a declined question.
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("yes");
    kvhost::QueueUIAnswer((chosen / "missing").string());
    list.ShowQRCodePreView(List({voucher(1, 1, code), voucher(2, 1, code)}).get());
    EXPECT_EQ(Told("ShowInfo"), (std::vector<std::string>{"选择的文件夹目录不存在！"}));
    EXPECT_FALSE(fs::exists(chosen / "missing"));
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("no");
    list.ShowQRCodePreView(List({voucher(1, 1, code), voucher(2, 1, code)}).get());
    EXPECT_TRUE(Told("ChooseFolder").empty());
}

}  // namespace
}  // namespace kv::test
