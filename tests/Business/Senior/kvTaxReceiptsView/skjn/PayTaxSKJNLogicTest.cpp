// The agreement-deduction view's logic against the simulator's ledger: the
// filed month's arrears as the grid shows them, nothing due, no valid
// agreement, the month range, the payment with and without its wait, the
// state update and the exports.
#include <filesystem>
#include <fstream>

#include "PayViewTestUtil.h"
#include "PythonPeer.h"
#include "f_FrmPayTaxChoose.h"
#include "f_PayTaxSKJNLogic.h"
#include "f_TaxPayG3Records.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSbxh = "230100000000000001";
constexpr const char* kSbxh2 = "230100000000000002";

// A batch whose payment's outcome comes later (the file channel's).
class TFileChannelBatch : public TTaxPayG3PCItem {
public:
    int32_t GetQDSY() const override { return 0; }
};

class PayTaxSKJNLogic : public PayViewFixture {
protected:
    void SetUp() override {
        PayViewFixture::SetUp();
        logic_ = std::make_unique<TPayTaxSKJNLogic>();
        logic_->OnClose = [this] { ++closed_; };
        logic_->OnBatchesChanged = [this] { ++shown_; };
        logic_->WaitForResult = [this] { ++waited_; };
        logic_->ChooseAgreement = [this](IPtr<ITaxPayG3XYItems> a, IPtr<ITaxPayG3PCItems> b) {
            ++chosen_;
            return payByDialog_ ? ChoosePayTaxXY(a, b) : choice_;
        };
    }
    // The month filed with tax to pay, and the demo's agreement.
    void FiledMonth(const char* ybtse = "1409.50", const char* znj = "0.07") {
        Agreement();
        Declaration("Y-01", "202301", 2, 3, 0, kSbxh);
        Owes(json::array({Line(kSbxh, ybtse, znj)}));
    }
    std::vector<std::string> Row(int i) {
        IPtr<ITaxPayG3PCItem> b = logic_->Batch(i);
        std::vector<std::string> cells;
        for (int c = 1; c <= 6; ++c) cells.push_back(logic_->CellText(b.get(), c));
        return cells;
    }
    std::vector<ITaxPayG3PCItem*> All() {
        std::vector<ITaxPayG3PCItem*> out;
        for (int i = 0; i < logic_->BatchCount(); ++i) out.push_back(logic_->Batch(i).get());
        return out;
    }
    int ArrearsAsked() { return int(Sent("/dkdj/NM001").size()); }
    std::string ExportFolder() {
        const fs::path folder = fs::path(install_->Root()) / "exports";
        fs::create_directories(folder);
        return folder.string() + "/";
    }

    std::unique_ptr<TPayTaxSKJNLogic> logic_;
    int closed_ = 0, shown_ = 0, waited_ = 0, chosen_ = 0;
    bool choice_ = true, payByDialog_ = false;
};

TEST_F(PayTaxSKJNLogic, TheFiledMonthShowsItsArrearsBatch) {
    FiledMonth();
    logic_->InitData();
    EXPECT_EQ(closed_, 0) << testing::PrintToString(Shown());
    EXPECT_EQ(logic_->MonthLabel(), "2023年01月");
    EXPECT_EQ(logic_->MonthItems(), (std::vector<std::string>{"－请选择－", "2023年01月"}));
    ASSERT_EQ(logic_->BatchCount(), 1);
    EXPECT_EQ(shown_, 1);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"综合所得预扣预缴表", "正常申报", "1409.50", "0.07", "2023-02-15", "未缴款"}));
    EXPECT_EQ(logic_->FooterSum(3).ToString(2), "1409.50") << "the column's own sum";
    EXPECT_EQ(logic_->FooterSum(4).ToString(2), "0.07");
    EXPECT_EQ(logic_->TickedTotal(All()), "1409.57") << "what the batch owes in all";
    EXPECT_EQ(logic_->Agreements()->GetCount(), 1);
}

TEST_F(PayTaxSKJNLogic, TheLateFeeColumnCountsLateFeeItemsWhole) {
    IPtr<ITaxPayG3PCItems> list = manager_->NewPCItems();
    IPtr<ITaxPayG3PCItem> fees = AddBatch(*list, "Y-9", "13302000000", {{"20", "3.10", "9.99"}, {"20", "0.90", "0"}});
    EXPECT_EQ(logic_->CellText(fees.get(), 3), "0.00");
    EXPECT_EQ(logic_->CellText(fees.get(), 4), "4.00");
    IPtr<ITaxPayG3PCItem> mixed = AddBatch(*list, "Y-8", "13302000000", {{"10", "100.00", "1.25"}, {"20", "2.00", "0"}});
    EXPECT_EQ(logic_->CellText(mixed.get(), 3), "100.00");
    EXPECT_EQ(logic_->CellText(mixed.get(), 4), "3.25");
    EXPECT_EQ(logic_->CellText(mixed.get(), 2), "") << "no declaration of that number";
}

TEST_F(PayTaxSKJNLogic, NothingDueIsToldAndTheAgreementsAreStillFetched) {
    Agreement();
    Declaration("Y-01", "202301", 2, 3, psNothingDue, kSbxh);
    logic_->InitData();
    const std::vector<std::string> shown = Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown[0].find("税款不足一元，无需缴款。"), std::string::npos) << shown[0];
    EXPECT_EQ(closed_, 0);
    EXPECT_EQ(logic_->Agreements()->GetCount(), 1);
    EXPECT_EQ(logic_->BatchCount(), 0);
    EXPECT_EQ(ArrearsAsked(), 0);
}

TEST_F(PayTaxSKJNLogic, OnlyInvalidAgreementsCloseTheView) {
    json invalid = AgreementSeed();
    invalid["sfxyztDm"] = "03";
    std::string error;
    ASSERT_TRUE(taxsim::SeedAgreements(sim_, kDjxh, json::array({invalid}), &error)) << error;
    Declaration("Y-01", "202301", 2, 3, 0, kSbxh);
    Owes(json::array({Line(kSbxh, "10.00")}));
    logic_->InitData();
    EXPECT_EQ(Shown().back(), "在三期核心征管中未找到您单位有效的扣款三方协议信息，暂无法使用税款缴纳功能。");
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(logic_->BatchCount(), 0);
}

TEST_F(PayTaxSKJNLogic, AMonthRangeTheQueryCannotAnswerIsRefusedBeforeAsking) {
    FiledMonth();
    const size_t before = PaymentRequests().size();
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"2023年02月", "2023年01月", "起始所得月份不能大于截止所得月份，请重新输入。"},
        {"－请选择－", "2023年01月", "所得月份选择不正确，请重新选择。"},
        {"2023年01月", "－请选择－", "所得月份选择不正确，请重新选择。"},
    };
    for (const auto& [from, to, refusal] : cases) {
        kvhost::ClearUIRecords();
        logic_->FromMonth = from, logic_->ToMonth = to;
        logic_->Search();
        EXPECT_EQ(Shown(), std::vector<std::string>{refusal}) << from << to;
    }
    EXPECT_EQ(PaymentRequests().size(), before) << "nothing asked";
    logic_->FromMonth = logic_->ToMonth = "－请选择－";
    EXPECT_TRUE(logic_->CheckMonthRange()) << "no month at all is a range";
}

TEST_F(PayTaxSKJNLogic, PayingWantsExactlyOneBatch) {
    FiledMonth();
    logic_->InitData();
    IPtr<ITaxPayG3PCItems> two = manager_->NewPCItems();
    IPtr<ITaxPayG3PCItem> a = AddBatch(*two, "Y-01", "13302000000", {{"10", "1.00", "0"}});
    IPtr<ITaxPayG3PCItem> b = AddBatch(*two, "Y-02", "13302000000", {{"10", "2.00", "0"}});
    kvhost::ClearUIRecords();
    logic_->Pay({a.get(), b.get()});
    logic_->Pay({});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"一次缴款只能勾选一条缴款信息。", "请选择需要缴款的记录。"}));
    EXPECT_EQ(chosen_, 0);
    EXPECT_TRUE(Sent("/dkdj/NM004").empty());
}

TEST_F(PayTaxSKJNLogic, ACloudBatchIsPaidByTheChosenAgreementAndReloadedWithoutAWait) {
    FiledMonth("100.00", "0.00");
    logic_->InitData();
    ASSERT_EQ(logic_->BatchCount(), 1);
    payByDialog_ = true;
    SetKitModalRunner([](QDialog& d) {
        d.show();
        static_cast<Tfrm_PayTaxChoose&>(d).btnOK->click();
        return d.result();
    });
    const int asked = ArrearsAsked();
    logic_->Pay({logic_->Batch(0).get()});
    EXPECT_EQ(Sent("/dkdj/NM004").size(), 1u);
    EXPECT_EQ(waited_, 0) << "a batch of the cloud codes has no wait and no feedback";
    EXPECT_EQ(shown_, 2) << "the arrears downloaded again";
    EXPECT_EQ(logic_->BatchCount(), 0) << "the paid declaration owes nothing more";
    EXPECT_EQ(ArrearsAsked(), asked) << "a paid declaration is not asked about";
}

TEST_F(PayTaxSKJNLogic, AChosenAgreementRefusedChangesNothing) {
    FiledMonth();
    logic_->InitData();
    choice_ = false;
    const int asked = ArrearsAsked();
    logic_->Pay({logic_->Batch(0).get()});
    EXPECT_EQ(chosen_, 1);
    EXPECT_EQ(ArrearsAsked(), asked);
    EXPECT_EQ(shown_, 1);
}

TEST_F(PayTaxSKJNLogic, ABatchOfTheFileChannelWaitsAndAsksTheResult) {
    FiledMonth();
    logic_->InitData();
    IPtr<ITaxPayG3PCItem> batch(New<TFileChannelBatch>());
    batch->SetWYSBH("V-1");
    batch->SetYZPZXH("YZ-V-1");
    batch->SetSDYF("202301");
    batch->SetBBLB(kReportCodeYKYJ);
    kvhost::ClearUIRecords();
    const int asked = ArrearsAsked();
    logic_->Pay({batch.get()});
    EXPECT_EQ(waited_, 1) << testing::PrintToString(Shown());
    EXPECT_GT(ArrearsAsked(), asked);
    EXPECT_FALSE(kvhost::UIRecords().empty()) << "the feedback's outcome is shown";
}

TEST_F(PayTaxSKJNLogic, TheStateUpdateAsksForEveryPendingResult) {
    FiledMonth();
    logic_->InitData();
    kvhost::ClearUIRecords();
    logic_->FeedBack();
    EXPECT_EQ(Shown(), std::vector<std::string>{"没有需要获取反馈的数据！"});
}

TEST_F(PayTaxSKJNLogic, TheListIsExportedAsAWorkbook) {
    FiledMonth();
    logic_->InitData();
    logic_->Export(false, {});
    logic_->Export(true, {});  // answered nothing: cancelled
    IPtr<ITaxPayG3PCItems> empty;
    EXPECT_EQ(Shown().front(), "请先勾选待导出的数据");
    const std::string folder = ExportFolder();
    kvhost::QueueUIAnswer(folder + "缴款信息");
    logic_->Export(true, {});
    ASSERT_TRUE(fs::exists(folder + "缴款信息.xlsx"));
    const std::string read = kvtest::RunPython(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(any(c.value not in (None, '') for row in ws.iter_rows() for c in row))
)", {folder + "缴款信息.xlsx"});
    EXPECT_EQ(read.substr(0, 4), "True") << read;
    kvhost::QueueUIAnswer(folder + "a.XLSX");
    logic_->Export(false, All());
    EXPECT_TRUE(fs::exists(folder + "a.XLSX")) << "the name kept";
    EXPECT_FALSE(fs::exists(folder + "a.XLSX.xlsx"));
    // Held by another program: refused, the file untouched.
    std::ofstream(folder + ".~lock.a.XLSX#") << "x";
    const auto written = fs::last_write_time(folder + "a.XLSX");
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer(folder + "a.XLSX");
    logic_->Export(false, All());
    EXPECT_EQ(Shown(), std::vector<std::string>{"\"a.XLSX\"文件正在被使用，请先关闭该文件，再进行本操作。"});
    EXPECT_EQ(fs::last_write_time(folder + "a.XLSX"), written);
    EXPECT_EQ(services_->WorkStates, (std::vector<int>{4, 5, 4, 5, 4, 5, 4, 5}));
}

}  // namespace
}  // namespace kv::test
