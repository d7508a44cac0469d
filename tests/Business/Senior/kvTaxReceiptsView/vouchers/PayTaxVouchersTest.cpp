// The bank-side voucher views' logic against the simulator: the month's
// vouchers of cloud-filed returns with their arrears, the export's
// refusals and the export with and without the payer's bank, the bank
// choice with the account remembered sealed per agent, and the issued
// vouchers of a month.
#include <filesystem>

#include "PayViewTestUtil.h"
#include "f_PayTaxYHDJKPZLogic.h"
#include "f_TaxPayG3Lists.h"
#include "f_TaxPayG3Records.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class PayTaxVouchers : public VoucherViewFixture {
protected:
    void SetUp() override {
        VoucherViewFixture::SetUp();
        services_->Month = month_;
    }
    // A cloud-filed return of the month that owes 150.00 with 1.50 of late fee.
    void CloudReturn() {
        Declaration("C-1", month_, 2, 3, 0, "7001");
        Owes(json::array({Line("7001", "150.00", "1.50")}));
    }
    std::unique_ptr<TPayTaxYHDJKPZLogic> Loaded() {
        auto logic = std::make_unique<TPayTaxYHDJKPZLogic>();
        logic->ChooseBank = [this](ITaxPayG3YHXXItems* banks, IPtr<ITaxPayG3YHXXItem>& bank) {
            ++bankChoices_;
            if (banks) banks->GetItem(0, bank);
            return bankChosen_;
        };
        logic->Load();
        return logic;
    }
    std::vector<ITaxPayYHDJKPZItem*> All(TPayTaxYHDJKPZLogic& logic) {
        std::vector<ITaxPayYHDJKPZItem*> out;
        for (int i = 0; i < logic.Count(); ++i) out.push_back(logic.Voucher(i).get());
        return out;
    }
    std::string ExportFile(const std::string& name) {
        const fs::path folder = fs::path(install_->Root()) / "exports";
        fs::create_directories(folder);
        return (folder / name).string();
    }
    // Two banks, the first with two accounts.
    static IPtr<ITaxPayG3YHXXItems> ThreeAccounts() {
        IPtr<ITaxPayG3YHXXItems> banks(New<TTaxPayG3YHXXItems>());
        const std::tuple<const char*, const char*, const char*> rows[] = {
            {"工商银行", "6222001000000001", "宁波测试有限公司"},
            {"建设银行", "6222009876543210", "宁波测试有限公司二部"},
            {"工商银行", "6222005555000011", "宁波测试有限公司"}};
        for (const auto& [bank, account, payer] : rows) {
            IPtr<ITaxPayG3YHXXItem> item(New<TTaxPayG3YHXXItem>());
            item->SetKHYHMC(bank);
            item->SetFKRZH(account);
            item->SetFKRMC(payer);
            banks->Add(item.get());
        }
        return banks;
    }

    int bankChoices_ = 0;
    bool bankChosen_ = true;
};

TEST_F(PayTaxVouchers, TheCloudFiledReturnShowsItsArrearsAndAmount) {
    CloudReturn();
    auto logic = Loaded();
    ASSERT_EQ(logic->Count(), 1);
    EXPECT_TRUE(logic->Cloud());
    IPtr<ITaxPayYHDJKPZItem> v = logic->Voucher(0);
    std::vector<std::string> cells;
    for (int c = 1; c <= 5; ++c) cells.push_back(logic->CellText(v.get(), c));
    EXPECT_EQ(cells[0], "综合所得预扣预缴表");
    EXPECT_EQ(cells[1], "正常申报");
    EXPECT_EQ(cells[3], "1.50");
    EXPECT_FALSE(cells[4].empty());
    EXPECT_EQ(v->GetSJJE().ToString(2), "151.50") << "a voucher never exported takes the arrears";
}

TEST_F(PayTaxVouchers, TheExportWantsExactlyOneVoucherAndAsksNothingElse) {
    CloudReturn();
    auto logic = Loaded();
    ASSERT_EQ(logic->Count(), 1);
    kvhost::ClearUIRecords();
    const size_t asked = Paths().size();
    ITaxPayYHDJKPZItem* v = logic->Voucher(0).get();
    EXPECT_FALSE(logic->Export({}));
    EXPECT_FALSE(logic->Export({v, v}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"请选择需要导出银行端缴税凭证的记录。", "一次导出只能勾选一条记录。"}));
    EXPECT_EQ(Paths().size(), asked) << "no service called";
    EXPECT_TRUE(Shown("SaveFileDialog").empty());
}

TEST_F(PayTaxVouchers, AVoucherIsExportedWithOrWithoutThePayersBank) {
    CloudReturn();
    auto logic = Loaded();
    ASSERT_EQ(logic->Count(), 1);
    // Without the bank: no bank list asked.
    kvhost::QueueUIAnswer(ExportFile("no-bank"));
    kvhost::QueueUIAnswer("no");
    EXPECT_TRUE(logic->Export(All(*logic)));
    EXPECT_EQ(Shown().back(), "导出成功。");
    EXPECT_TRUE(fs::exists(ExportFile("no-bank.xlsx")));
    EXPECT_EQ(bankChoices_, 0);
    EXPECT_TRUE(Sent("/dkdj/NM005").empty());
    // With the bank: the list downloaded once and the choice on the voucher.
    size_t banksAsked = 0;
    for (int round = 0; round < 2; ++round) {
        kvhost::QueueUIAnswer(ExportFile("bank" + std::to_string(round) + ".XLSX"));
        kvhost::QueueUIAnswer("yes");
        logic->Load();
        EXPECT_TRUE(logic->Export(All(*logic)));
        EXPECT_TRUE(fs::exists(ExportFile("bank" + std::to_string(round) + ".XLSX")));
        if (round == 0) banksAsked = Sent("/dkdj/NM003").size() + Sent("/dkdj/NM005").size();
    }
    EXPECT_EQ(bankChoices_, 2);
    EXPECT_EQ(Sent("/dkdj/NM003").size() + Sent("/dkdj/NM005").size(), banksAsked) << "the bank list downloaded once";
    // The choice cancelled: nothing exported.
    bankChosen_ = false;
    kvhost::QueueUIAnswer(ExportFile("cancelled"));
    kvhost::QueueUIAnswer("yes");
    EXPECT_FALSE(logic->Export(All(*logic)));
    EXPECT_FALSE(fs::exists(ExportFile("cancelled.xlsx")));
    EXPECT_EQ(services_->WorkStates.size() % 2, 0u);
}

TEST_F(PayTaxVouchers, TheBankChoiceWantsAnAccountOrConsentToGoWithout) {
    IPtr<ITaxPayG3YHXXItems> banks = ThreeAccounts();
    TYHXXSelectLogic logic(banks);
    logic.Prepare();
    ASSERT_EQ(logic.BankNames().size(), 3u) << "－请选择－ and two banks";
    EXPECT_EQ(logic.BankNames()[1], "工商银行") << "in first-seen order, each once";
    EXPECT_EQ(logic.BankNames()[2], "建设银行");
    // A bank of two accounts: none chosen yet.
    logic.SelectBank(logic.BankNames()[1]);
    EXPECT_EQ(logic.Accounts().size(), 3u);
    EXPECT_EQ(logic.Account, "－请选择－");
    EXPECT_EQ(logic.Confirm(), TYHXXSelectLogic::soStay);
    // A bank of one account: it is chosen with its payer.
    logic.SelectBank("建设银行");
    EXPECT_EQ(logic.Account, "6222009876543210");
    EXPECT_EQ(logic.PayerName, "宁波测试有限公司二部");
    // No bank: the question decides.
    logic.Bank = "－请选择－";
    kvhost::QueueUIAnswer("no");
    EXPECT_EQ(logic.Confirm(), TYHXXSelectLogic::soStay);
    kvhost::QueueUIAnswer("yes");
    EXPECT_EQ(logic.Confirm(), TYHXXSelectLogic::soChosen);
    EXPECT_FALSE(logic.Chosen());
    EXPECT_EQ(Shown(), std::vector<std::string>{"请选择付款人账号。"});
}

TEST_F(PayTaxVouchers, TheRememberedAccountIsSealedAndOnlyTheAgentsOwn) {
    IPtr<ITaxPayG3YHXXItems> banks = ThreeAccounts();
    {
        TYHXXSelectLogic logic(banks);
        logic.Prepare();
        logic.SelectBank("建设银行");
        ASSERT_EQ(logic.Confirm(), TYHXXSelectLogic::soChosen);
        ASSERT_TRUE(logic.Chosen());
    }
    const std::string stored = PayTaxViewServices().UserValue("YHDJKPZ_FKRZH", std::to_string(kPayAgent), "");
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("6222009876543210"), std::string::npos) << "not in the clear: " << stored;
    EXPECT_EQ(stored.find("9876"), std::string::npos);
    {
        TYHXXSelectLogic again(banks);
        again.Prepare();
        EXPECT_EQ(again.Bank, "建设银行");
        EXPECT_EQ(again.Account, "6222009876543210");
    }
    // Another agent is not offered it.
    hub_->GetKjywrInfo()->SetKJYWRID(kOtherAgent);
    TYHXXSelectLogic other(banks);
    other.Prepare();
    EXPECT_EQ(other.Bank, "－请选择－");
    EXPECT_EQ(other.Account, "－请选择－");
    // A value this installation did not seal counts as none.
    hub_->GetKjywrInfo()->SetKJYWRID(kPayAgent);
    PayTaxViewServices().SetUserValue("YHDJKPZ_FKRZH", std::to_string(kPayAgent), "6222009876543210");
    EXPECT_EQ(TYHXXSelectLogic::RememberedAccount(), "");
}

TEST_F(PayTaxVouchers, IssuedVouchersAreAskedForFromSeptember2019) {
    IPtr<ITaxPayG3YHXXItems> banks;
    TYHDYDYLogic logic(banks);
    logic.Load("201908");
    EXPECT_EQ(Shown(), std::vector<std::string>{"系统不支持查询当前税款所属期（一般为2019年9月之前）的银行端缴款凭证。"});
    EXPECT_EQ(logic.Count(), 0);
    EXPECT_TRUE(Sent("/dkdj/NA012").empty());
    logic.Load("201909");
    const std::vector<json> sent = Sent("/dkdj/NA012");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["skssqq"], "2019-09-01");
    EXPECT_EQ(sent[0]["skssqz"], "2019-09-30");
    kvhost::ClearUIRecords();
    logic.Cancel(-1);
    logic.ReExport(-1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"请选择需要作废的记录。", "请选择需要重新导出的记录。"}));
    EXPECT_FALSE(logic.Changed());
}

}  // namespace
}  // namespace kv::test
