// The third-party payment views' logic: which ticked arrears are paid
// together, the pay run from the page address to the payment result, the
// grid's month and footer, and the orders of a month too early to query.
#include "PayViewTestUtil.h"
#include "f_PayTaxThirdLogic.h"
#include "f_TaxPayThirdItemImpl.h"
#include "f_TaxPayThirdMgrImpl.h"

namespace kv::test {
namespace {

struct TArrears {
    const char* Gk = "GK1";
    const char* Office = "13302000000";
    const char* Type = "110";
    const char* Deadline = "2023-02-15";
    const char* Ybtse = "100.00";
};

IPtr<ITaxPayThirdQsxxItem> ThirdArrears(const TArrears& a, const std::string& sbxh = "7001") {
    IPtr<ITaxPayThirdQsxxItem> item(New<TTaxPayThirdQsxxItem>());
    item->SetSKGKDM(a.Gk);
    item->SetSKSSSWJGDM(a.Office);
    item->SetDJZCLXDM(a.Type);
    item->SetJKQX(a.Deadline);
    item->SetSKSSQZ("2023-01-31");
    Currency amount;
    Currency::TryParse(a.Ybtse, amount);
    item->SetYBTSE(amount);
    item->SetYBTYE(amount);
    item->SetSBXH(sbxh);
    return item;
}

TEST(ThirdPayTicked, ArrearsArePaidTogetherOnlyWhenTheyShareTreasuryOfficeTypeAndDeadline) {
    struct TCase {
        const char* Name;
        TArrears Second;
        std::string Refusal;
    };
    const TCase cases[] = {
        {"alike", {}, ""},
        {"treasury first", {.Gk = "GK2", .Deadline = "2023-03-15"}, "勾选的记录存在收款国库不一致的记录，请重新选择。"},
        {"office", {.Office = "13302010000", .Type = "120"}, "勾选的记录存在税款所属税务机关不一致的记录，请重新选择。"},
        {"type", {.Type = "120"}, "勾选的记录存在登记注册类型不一致的记录，请重新选择。"},
        {"deadline", {.Deadline = "2023-03-15"}, "勾选的记录存在缴税期限不一致的记录，请重新选择。"},
    };
    for (const TCase& c : cases) {
        IPtr<ITaxPayThirdQsxxItem> first = ThirdArrears({}), same = ThirdArrears({}), second = ThirdArrears(c.Second);
        EXPECT_EQ(TickedArrearsRefusal({first.get(), same.get(), second.get()}), c.Refusal) << c.Name;
    }
    EXPECT_EQ(TickedArrearsRefusal({}), "请选择需要缴税的记录。");
}

// The payment service with the platform's side scripted: the arrears it
// lists, the page it answers (or its refusal) and the paid ones leaving.
class TScriptedThirdPay : public TTaxPayThirdManager {
public:
    std::vector<IPtr<ITaxPayThirdQsxxItem>> Open;
    std::string Refusal;
    int Downloads = 0, Results = 0;
    int DownloadQsxxThird(IPtr<ITaxPayThirdQsxxItems>& items, IProgressView*) override {
        ++Downloads;
        if (!items) items = NewQsxxItems();
        items->Clear();
        for (auto& item : Open) items->Add(item.get());
        return 0;
    }
    int GetPayTaxThirdUrl(ITaxPayThirdQsxxItems*, IPtr<ITaxPayThirdUrlItem>& page, IProgressView*) override {
        if (!Refusal.empty()) {
            GetLastError()->SetErrorMsg(Refusal);
            return -1;
        }
        page = IPtr<ITaxPayThirdUrlItem>(New<TTaxPayThirdUrlItem>());
        page->SetURL("http://127.0.0.1:8091/pay");
        page->SetDATAID("d'1&2");
        page->SetAPPID("app");
        page->SetSIGN("s=1");
        return 0;
    }
    int GetTaxPaymentResult(ITaxPayThirdQsxxItems* items) override {
        ++Results;
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<ITaxPayThirdQsxxItem> paid;
            items->GetItem(i, paid);
            std::erase_if(Open, [&](auto& o) { return o->GetSBXH() == paid->GetSBXH(); });
        }
        return 0;
    }
};

class ThirdPayRun : public PayViewFixture {
protected:
    void SetUp() override {
        PayViewFixture::SetUp();
        scripted_ = New<TScriptedThirdPay>();
        scripted_->Open = {ThirdArrears({}, "7001"), ThirdArrears({.Ybtse = "1234567.50"}, "7002"),
                           ThirdArrears({.Ybtse = "-0.25"}, "7003")};
        services_->ThirdPay = IPtr<ITaxPayThirdManager>(scripted_.get());
        logic_ = std::make_unique<TPayTaxThirdLogic>();
        logic_->OpenPage = [this](const std::string& url) {
            opened_.push_back(url);
            return true;
        };
        logic_->ShowPage = [this](const std::string& url, bool opened) {
            shown_.push_back(url);
            opened_shown_.push_back(opened);
        };
        logic_->Load();
    }
    void TearDown() override {
        logic_.reset();
        services_->ThirdPay = nullptr;
        scripted_ = nullptr;
        PayViewFixture::TearDown();
    }
    std::vector<ITaxPayThirdQsxxItem*> Rows(std::initializer_list<int> rows) {
        std::vector<ITaxPayThirdQsxxItem*> out;
        for (int r : rows) out.push_back(logic_->Arrears(r).get());
        return out;
    }

    IPtr<TScriptedThirdPay> scripted_;
    std::unique_ptr<TPayTaxThirdLogic> logic_;
    std::vector<std::string> opened_, shown_;
    std::vector<bool> opened_shown_;  // whether the dialog heard the browser opened
};

TEST_F(ThirdPayRun, TheGridShowsTheMonthAndTheFooterSums) {
    ASSERT_EQ(logic_->Count(), 3);
    EXPECT_EQ(TPayTaxThirdLogic::CellText(*logic_->Arrears(1), 1), "2023年01月");
    EXPECT_EQ(TPayTaxThirdLogic::CellText(*logic_->Arrears(1), 3), "1234567.50");
    EXPECT_EQ(logic_->FooterText(1), "记录数：3");
    EXPECT_EQ(logic_->FooterText(3), "1,234,667.25");
    EXPECT_EQ(logic_->FooterText(5), "0.00");
    EXPECT_EQ(logic_->FooterText(2), "");
}

TEST_F(ThirdPayRun, APaymentOpensThePageWithItsValuesAndThePaidRowsLeave) {
    kvhost::QueueUIAnswer("yes");
    EXPECT_TRUE(logic_->Pay(Rows({0, 1})));
    const std::string address = "http://127.0.0.1:8091/pay?dataId=d%271%262&appId=app&sign=s%3D1";
    EXPECT_EQ(opened_, std::vector<std::string>{address});
    EXPECT_EQ(shown_, std::vector<std::string>{address});
    EXPECT_EQ(logic_->PageAddress(), address) << "what \"复制链接\" copies";
    EXPECT_EQ(scripted_->Results, 1);
    ASSERT_EQ(logic_->Count(), 1);
    EXPECT_EQ(logic_->Arrears(0)->GetSBXH(), "7003");
    EXPECT_TRUE(Shown().empty());
}

// The dialog says the page is open in the browser only when one was
// started on it; otherwise it gives the address to copy.
TEST_F(ThirdPayRun, ThePageDialogHearsWhetherTheBrowserWasStarted) {
    for (bool started : {true, false}) {
        opened_shown_.clear();
        logic_->OpenPage = [started](const std::string&) { return started; };
        kvhost::QueueUIAnswer("yes");
        EXPECT_TRUE(logic_->Pay(Rows({0})));
        EXPECT_EQ(opened_shown_, std::vector<bool>{started});
        logic_->Load();
    }
}

TEST_F(ThirdPayRun, ARefusalStopsTheRunAndKeepsTheList) {
    struct TCase {
        const char* Name;
        std::string Refusal;  // of the platform
        const char* Answer;
        std::vector<std::string> Shown;
        size_t Questions;
    };
    const TCase cases[] = {
        {"declined", "", "no", {}, 1},
        {"platform refuses", "校验失败", "yes", {"缴税款失败，【校验失败】。"}, 1},
    };
    for (const TCase& c : cases) {
        kvhost::ClearUIRecords();
        scripted_->Refusal = c.Refusal;
        kvhost::QueueUIAnswer(c.Answer);
        EXPECT_FALSE(logic_->Pay(Rows({0}))) << c.Name;
        EXPECT_EQ(Shown(), c.Shown) << c.Name;
        EXPECT_EQ(Shown("AskYesNo").size(), c.Questions) << c.Name;
    }
    // Different deadlines: refused before the question.
    kvhost::ClearUIRecords();
    logic_->Arrears(2)->SetJKQX("2023-03-15");
    EXPECT_FALSE(logic_->Pay(Rows({0, 2})));
    EXPECT_EQ(Shown(), std::vector<std::string>{"勾选的记录存在缴税期限不一致的记录，请重新选择。"});
    EXPECT_TRUE(Shown("AskYesNo").empty());
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(scripted_->Results, 0);
    EXPECT_EQ(logic_->Count(), 3);
}

TEST_F(ThirdPayRun, OrdersBeforeSeptember2019AreRefusedWithoutARequest) {
    TPayTaxOrderLogic orders;
    const size_t asked = Paths().size();
    orders.Load("201908");
    EXPECT_EQ(Shown(), std::vector<std::string>{"系统不支持该税款所属期的支付订单查询。"});
    EXPECT_EQ(orders.Count(), 0);
    EXPECT_EQ(Paths().size(), asked);
    orders.Cancel(-1);
    EXPECT_EQ(Shown().back(), "请选择需要作废的记录。");
    EXPECT_FALSE(orders.Changed());
}

}  // namespace
}  // namespace kv::test
