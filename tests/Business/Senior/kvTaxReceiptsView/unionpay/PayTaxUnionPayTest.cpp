// The UnionPay view's logic: the page server read from the communication
// file and the address built only on a web host, which stored records are
// listed, the refusals before any payment, and the payment's state kept
// "处理中" from before the browser opens until the payer and the office say
// otherwise.
#include <filesystem>
#include <fstream>

#include "PayViewTestUtil.h"
#include "f_TaxPayYLImpl.h"
#include "f_YLJKLogic.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

std::string Communication(const std::string& name, const std::string& server) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT><COMMUNICATIONS>"
           "<COMMUNICATION><NAME>OTHER</NAME><SERVERS><SERVER><SERVERIP>http://other</SERVERIP><PORT>1</PORT>"
           "</SERVER></SERVERS></COMMUNICATION>"
           "<COMMUNICATION><NAME>" + name + "</NAME><SERVERS><SERVER>" + server +
           "</SERVER></SERVERS></COMMUNICATION></COMMUNICATIONS></ROOT>";
}

class UnionPayServer : public ::testing::Test {
protected:
    std::string Write(const std::string& xml) {
        fs::create_directories(folder_);
        const std::string file = (folder_ / "NetCommunication.ncc").string();
        std::ofstream(file, std::ios::binary) << xml;
        return file;
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_ = fs::temp_directory_path() / ("unionpay-ncc-" + std::to_string(::getpid()));
};

TEST_F(UnionPayServer, TheAddressIsBuiltOnlyOnAWebHostOfTheCommunicationFile) {
    struct TCase {
        const char* Name;
        std::string Xml;  // empty: no file
        std::string Address;
    };
    const TCase cases[] = {
        {"lower-case name", Communication("grsdsfsjscommunication",
                                          "<SERVERIP> http://127.0.0.1 </SERVERIP><PORT>8091</PORT>"),
         "http://127.0.0.1:8091/dkdj/api/scjy/yljkPage?content=a%20b%26c"},
        {"no port", Communication("GRSDSFSJSCOMMUNICATION", "<SERVERIP>https://pay.example</SERVERIP>"),
         "https://pay.example:0/dkdj/api/scjy/yljkPage?content=a%20b%26c"},
        {"host without scheme", Communication("GRSDSFSJSCOMMUNICATION", "<SERVERIP>127.0.0.1</SERVERIP><PORT>80</PORT>"), ""},
        {"script host", Communication("GRSDSFSJSCOMMUNICATION", "<SERVERIP>javascript:x</SERVERIP><PORT>80</PORT>"), ""},
        {"command host", Communication("GRSDSFSJSCOMMUNICATION", "<SERVERIP>http://h &amp; calc</SERVERIP><PORT>80</PORT>"), ""},
        {"other entry only", Communication("ELSE", "<SERVERIP>http://127.0.0.1</SERVERIP><PORT>80</PORT>"), ""},
        {"no root", "<CONFIG/>", ""},
        {"no file", "", ""},
    };
    for (const TCase& c : cases) {
        fs::remove_all(folder_);
        const std::string file = c.Xml.empty() ? (folder_ / "missing.ncc").string() : Write(c.Xml);
        const TUnionPayServer server = ReadUnionPayServer(file);
        EXPECT_EQ(UnionPayPageAddress(server, "a b&c"), c.Address) << c.Name;
        if (c.Xml.empty()) {
            EXPECT_EQ(server.Port, "0") << c.Name;
        }
    }
}

TEST(UnionPayRecords, StoredRecordsAreListedOnlyWhileThereIsSomethingToPay) {
    IPtr<IARU_DeclareInfos> declarations(New<TARU_DeclareInfos>());
    auto declare = [&](const char* wysbh, int kkfkbz, const char* voucher) {
        IPtr<IARU_DeclareInfo> d(New<TARU_DeclareInfo>());
        d->SetWYSBH(wysbh);
        d->SetKKFKBZ(kkfkbz);
        d->SetYHDZSPHM(voucher);
        declarations->Add(d.get());
    };
    declare("OPEN", 0, "");
    declare("FAILED-DEDUCTION", 2, "");
    declare("DEDUCTED", 1, "");
    declare("DEDUCTING", 5, "");
    declare("VOUCHER", 0, "333012300000001");
    struct TCase {
        int State;
        const char* Wysbh;
        bool Listed;
    };
    const TCase cases[] = {
        {0, "OPEN", true},       {2, "OPEN", true},      {0, "FAILED-DEDUCTION", true}, {1, "OPEN", false},
        {3, "OPEN", false},      {4, "OPEN", false},     {5, "DEDUCTED", true},         {6, "MISSING", true},
        {0, "DEDUCTED", false},  {2, "DEDUCTING", false}, {0, "VOUCHER", false},        {0, "MISSING", false},
    };
    for (const TCase& c : cases) {
        IPtr<ITaxPayYLJkxxItem> r(New<TTaxPayYLJkxxItem>());
        r->SetWYSBH(c.Wysbh);
        r->SetJKZT(c.State);
        EXPECT_EQ(ListsStoredRecord(*r, declarations.get()), c.Listed) << c.State << " " << c.Wysbh;
    }
}

// The payment service with the office's side scripted: the content of the
// payment and the state the feedback leaves; every stored state kept.
class TScriptedUnionPay : public TTaxPayYLManager {
public:
    std::vector<int> Saved;
    int PayResult = 0;
    int FeedbackState = 1;
    int FeedbackResult = 0;
    int PayTax(ITaxPayYLJkxxItem*, std::string& content, IProgressView*) override {
        content = "a b&c";
        if (PayResult != 0) GetLastError()->SetErrorMsg("渠道维护中");
        return PayResult;
    }
    int SaveJkxx(ITaxPayYLJkxxItem* item) override {
        Saved.push_back(item->GetJKZT());
        return 0;
    }
    int FeedBack(ITaxPayYLJkxxItem* item, IProgressView*) override {
        if (FeedbackResult != 0) {
            GetLastError()->SetErrorMsg("查询超时");
            return FeedbackResult;
        }
        item->SetJKZT(FeedbackState);
        return 0;
    }
};

class UnionPayPayment : public PayViewFixture {
protected:
    void SetUp() override {
        PayViewFixture::SetUp();
        scripted_ = New<TScriptedUnionPay>();
        services_->UnionPay = IPtr<ITaxPayYLManager>(scripted_.get());
        fs::create_directories(folder_);
        services_->CommFile = (folder_ / "NetCommunication.ncc").string();
        std::ofstream(services_->CommFile, std::ios::binary)
            << Communication("GRSDSFSJSCOMMUNICATION", "<SERVERIP>http://127.0.0.1</SERVERIP><PORT>8091</PORT>");
        logic_ = std::make_unique<TYLJKLogic>();
        logic_->OpenPage = [this](const std::string& url) {
            opened_.push_back(url);
            savedWhenOpened_ = scripted_->Saved;
            return true;
        };
        logic_->AskPaid = [this] { return answer_; };
    }
    void TearDown() override {
        logic_.reset();
        services_->UnionPay = nullptr;
        scripted_ = nullptr;
        fs::remove_all(folder_);
        PayViewFixture::TearDown();
    }
    IPtr<ITaxPayYLJkxxItem> Record(int state) {
        IPtr<ITaxPayYLJkxxItem> r(New<TTaxPayYLJkxxItem>());
        r->SetBBLB(kReportCodeYKYJ);
        r->SetJKZT(state);
        return r;
    }

    // The host's text window as it records a text.
    static std::string Window(const std::string& text) { return "提示信息|" + text + "|保存;确定"; }

    fs::path folder_ = fs::temp_directory_path() / ("unionpay-pay-" + std::to_string(::getpid()));
    IPtr<TScriptedUnionPay> scripted_;
    std::unique_ptr<TYLJKLogic> logic_;
    std::vector<std::string> opened_;
    std::vector<int> savedWhenOpened_;
    int answer_ = 1;
};

TEST_F(UnionPayPayment, ARecordThatCannotBePaidAloneIsRefusedBeforeAnyQuestion) {
    IPtr<ITaxPayYLJkxxItem> open = Record(0), other = Record(2);
    struct TCase {
        std::vector<ITaxPayYLJkxxItem*> Selected;
        const char* Refusal;
    };
    const TCase cases[] = {
        {{}, "请选择列表中需要缴款的记录。。"},
        {{open.get(), other.get()}, "当前缴款方式不支持批量缴款，请选择一笔待缴款记录。"},
    };
    for (const TCase& c : cases) {
        kvhost::ClearUIRecords();
        EXPECT_FALSE(logic_->Pay(c.Selected));
        EXPECT_EQ(Shown(), std::vector<std::string>{c.Refusal});
    }
    for (int state : {1, 3, 4, 5, 6}) {
        kvhost::ClearUIRecords();
        IPtr<ITaxPayYLJkxxItem> r = Record(state);
        EXPECT_FALSE(logic_->Pay({r.get()}));
        EXPECT_EQ(Shown(), std::vector<std::string>{"当前勾选的记录无需进行缴款。"}) << state;
        EXPECT_TRUE(Shown("AskYesNo").empty());
    }
    EXPECT_TRUE(scripted_->Saved.empty());
    EXPECT_TRUE(opened_.empty());
}

TEST_F(UnionPayPayment, ThePaymentIsStoredAsProcessingBeforeThePageOpens) {
    struct TCase {
        int Answer, FeedbackState;
        std::vector<int> Saved;
        int StateAfter;
        const char* Text;  // in the text window, empty: none
    };
    const TCase cases[] = {
        {1, 1, {5, 5}, 1, "缴款成功。"},
        {1, 0, {5, 5}, 0, "缴款失败，请重新缴款。"},
        {2, 1, {5}, 5, ""},
        {0, 1, {5}, 5, ""},
    };
    for (const TCase& c : cases) {
        kvhost::ClearUIRecords();
        scripted_->Saved.clear();
        opened_.clear();
        answer_ = c.Answer;
        scripted_->FeedbackState = c.FeedbackState;
        IPtr<ITaxPayYLJkxxItem> r = Record(2);
        kvhost::QueueUIAnswer("yes");
        EXPECT_TRUE(logic_->Pay({r.get()}));
        EXPECT_EQ(opened_, std::vector<std::string>{"http://127.0.0.1:8091/dkdj/api/scjy/yljkPage?content=a%20b%26c"});
        EXPECT_EQ(savedWhenOpened_, std::vector<int>{5}) << "stored before the browser";
        EXPECT_EQ(scripted_->Saved, c.Saved) << c.Answer;
        EXPECT_EQ(r->GetJKZT(), c.StateAfter) << c.Answer;
        const std::vector<std::string> texts = Shown("ShowResultText");
        EXPECT_EQ(texts.empty() ? std::string() : texts.back(), *c.Text ? Window(c.Text) : "") << c.Answer;
    }
}

TEST_F(UnionPayPayment, NothingOpensWithoutAWebHostOrAPaymentRequest) {
    std::ofstream(services_->CommFile, std::ios::binary | std::ios::trunc)
        << Communication("GRSDSFSJSCOMMUNICATION", "<SERVERIP>javascript:x</SERVERIP><PORT>80</PORT>");
    IPtr<ITaxPayYLJkxxItem> r = Record(0);
    kvhost::QueueUIAnswer("yes");
    logic_->Pay({r.get()});
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(scripted_->Saved, std::vector<int>{5}) << "the record stays processing, updatable";

    scripted_->PayResult = -1;
    kvhost::ClearUIRecords();
    IPtr<ITaxPayYLJkxxItem> refused = Record(0);
    kvhost::QueueUIAnswer("yes");
    EXPECT_FALSE(logic_->Pay({refused.get()}));
    EXPECT_EQ(Shown(), std::vector<std::string>{"缴款请求失败，失败原因：渠道维护中"});
    EXPECT_TRUE(opened_.empty());

    kvhost::ClearUIRecords();
    IPtr<ITaxPayYLJkxxItem> declined = Record(0);
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(logic_->Pay({declined.get()}));
    EXPECT_EQ(declined->GetJKZT(), 0) << "nothing stored when the payer declines";
}

TEST_F(UnionPayPayment, AMissingCommunicationFileIsLoggedByNameAndOpensNothing) {
    fs::remove(services_->CommFile);
    kvhost::ClearRecentLogLines();
    IPtr<ITaxPayYLJkxxItem> r = Record(0);
    kvhost::QueueUIAnswer("yes");
    logic_->Pay({r.get()});
    EXPECT_TRUE(opened_.empty());
    bool logged = false;
    for (const std::string& line : kvhost::RecentLogLines())
        logged = logged || line.find("GetHttpServerInfo 文件【" + services_->CommFile + "】不存在。") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(Shown("AskYesNo").size(), 1u) << "no question after the page";
}

TEST_F(UnionPayPayment, TheUpdateReportsEachRecordOnItsOwnLine) {
    EXPECT_FALSE(logic_->FeedBack({}));
    EXPECT_EQ(Shown(), std::vector<std::string>{"请正确选择需要获取反馈的记录。"});
    IPtr<ITaxPayYLJkxxItem> unpaid = Record(0), processing = Record(5);
    unpaid->SetBBLB(kReportCodeFLSD);
    EXPECT_TRUE(logic_->FeedBack({unpaid.get(), processing.get()}));
    EXPECT_EQ(Shown("ShowResultText").back(),
              Window("[分类所得代扣代缴表] 当前缴款状态无法获取反馈。\r\n[综合所得预扣预缴表] 缴款成功。\r\n"));
    scripted_->FeedbackResult = -1;
    IPtr<ITaxPayYLJkxxItem> unclear = Record(6);
    logic_->FeedBack({unclear.get()});
    EXPECT_EQ(Shown("ShowResultText").back(), Window("[综合所得预扣预缴表] 更新缴款状态失败，失败原因：查询超时。\r\n"));
    EXPECT_EQ(unclear->GetJKZT(), 6);
}

}  // namespace
}  // namespace kv::test
