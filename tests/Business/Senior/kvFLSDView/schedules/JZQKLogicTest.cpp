// The donation schedule's list, edit frame and error dialog without
// windows, over the donation manager of a scratch installation with the
// scripted UI: what a filed month shows, the empty summary's line, the
// type's editor, the checks that refuse a save and keep the lines, the
// question on leaving, the save and reload, the search boxes, and the
// persons with lines but no allowed deduction.
#include <gtest/gtest.h>

#include "FLSDScheduleTestEnv.h"
#include "f_ARU_FLSD_JZXXImpl.h"
#include "f_JZQKLogic.h"

namespace kv::test {
namespace {

// The module's donation manager whose clearing can fail.
class TScriptedJZXXManager : public TARU_FLSD_JZXXManager {
public:
    bool FailClear = false;
    int Clears = 0;
    int DeleteUseLessData(const std::string& sdyf) override {
        ++Clears;
        if (FailClear) return GetLastError()->SetError(1000002, "执行数据库操作失败，请联系主管税务机关。"), -1;
        return TARU_FLSD_JZXXManager::DeleteUseLessData(sdyf);
    }
};

class FLSDDonationView : public FLSDScheduleTest {
protected:
    void SetUp() override {
        FLSDScheduleTest::SetUp();
        manager_ = New<TScriptedJZXXManager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        FLSDScheduleTest::TearDown();
    }
    // The list loaded; whether the error dialog is due.
    bool Start(TJZQKListLogic& list, const TQtfbSearch& search = {}) { return list.Start(search); }
    // The frame on the list's row.
    std::unique_ptr<TJZQKEditLogic> Frame(TJZQKListLogic& list, int row) {
        auto f = std::make_unique<TJZQKEditLogic>(manager_);
        f->SetEditable(list.Editable());
        f->Show(list.SummaryAt(row).get());
        return f;
    }
    static void Type(TJZQKEditLogic& f, int row, const char* voucher, const char* amount) {
        IPtr<IARU_FLSD_JZXXItem> l = f.Line(row);
        l->SetXMMC("助学");
        l->SetSJZDWMC("红十字会");
        l->SetSJZDWKJYWRBM("53100000500021676K");
        l->SetJZPZH(voucher);
        l->SetJZJE(Money(amount));
        f.MarkChanged();
    }
    std::vector<std::string> Column(TJZQKListLogic& list, const char* field) {
        std::vector<std::string> out;
        for (int r = 0; r < list.RowCount(); ++r) out.push_back(list.Cell(r, field));
        return out;
    }

    IPtr<TScriptedJZXXManager> manager_;
};

TEST_F(FLSDDonationView, AFiledMonthShowsItsRowsWithoutEditingOrQuestions) {
    Income("P1", "0", "0", "300");
    DonationLine("P1", "V1", "300");
    Declare();
    TJZQKListLogic list(manager_);
    EXPECT_FALSE(Start(list));
    EXPECT_EQ(Column(list, "CZ"), std::vector<std::string>{"查看"});
    auto f = Frame(list, 0);
    EXPECT_FALSE(f->Editable());
    EXPECT_EQ(f->Cell(0, "CZ"), "--");
    EXPECT_EQ(f->CellColor(0, "CZ"), 0u);
    for (const char* field : {"JZLX", "XMMC", "SJZDWMC", "SJZDWKJYWRBM", "JZPZH", "JZJE"})
        EXPECT_FALSE(f->CanEdit(field)) << field;
    f->MarkChanged();
    EXPECT_FALSE(f->Save());
    bool saved = true;
    EXPECT_TRUE(f->Leave(saved));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(Shown("AskThreeButtons").empty());
}

TEST_F(FLSDDonationView, TheListShowsThePersonsTheTypeTheAmountsAndTheState) {
    Income("P1", "0", "0", "300", 1);
    Income("P2", "0", "0", "200", 0);
    Income("P2", "0", "0", "100", 1);
    DonationLine("P1", "V1", "300");
    TJZQKListLogic list(manager_);
    Start(list);
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(Column(list, "XM"), (std::vector<std::string>{"张三", "李四"}));
    EXPECT_EQ(Column(list, "ZZLX"), (std::vector<std::string>{"居民身份证", "居民身份证"}));
    EXPECT_EQ(Column(list, "JZLXHZ"), (std::vector<std::string>{"全额扣除的教育和公益事业捐赠", "全额+限额"}));
    EXPECT_EQ(Column(list, "SJJZJEHZ"), (std::vector<std::string>{"300.00", "300.00"}));
    EXPECT_EQ(Column(list, "TXZT"), (std::vector<std::string>{"已填写", "未填写"}));
    EXPECT_EQ(Column(list, "CZ"), (std::vector<std::string>{"填写", "填写"}));
    EXPECT_EQ(TQtfbBaseLogic::CellColor("CZ"), TQtfbBaseLogic::kOperationColor);
}

TEST_F(FLSDDonationView, TheSearchBoxesPromptAndAllFilterNothing) {
    Income("P1", "0", "0", "300");
    Income("P2", "0", "0", "200");
    DonationLine("P1", "V1", "300");
    TJZQKListLogic list(manager_);
    Start(list);
    const auto types = TQtfbBaseLogic::IdentityTypes();
    ASSERT_GT(types.size(), 2u);
    EXPECT_EQ(types.front().first, "－请选择－");
    EXPECT_EQ(types[1], std::make_pair(std::string("居民身份证"), std::string("201")));

    struct Case {
        TQtfbSearch search;
        int rows;
    } cases[] = {
        {{"", "", "－请选择－", "", "0"}, 2},
        {{"", "", "居民身份证", "", "0"}, 2},
        {{"", "", "外国护照", "", "0"}, 0},
        {{"", "", "－请选择－", "", "2"}, 1},
        {{"", "", "", "", "1"}, 1},
        {{"A0", "", "", "", "0"}, 2},
        {{"", "李", "", "", "0"}, 1},
        {{"", "", "", "0041", "0"}, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(list.Load(c.search));
        EXPECT_EQ(list.RowCount(), c.rows) << c.search.GH << c.search.XM << c.search.ZZLX << c.search.TXZT;
    }
    EXPECT_EQ(TQtfbBaseLogic::FillStateValue("x"), -1);
    EXPECT_EQ(TQtfbBaseLogic::FillStateValue("3"), 3);
}

TEST_F(FLSDDonationView, AnEmptySummaryOpensWithOneLineOfItsTypeAndDeletingItLeavesANewOne) {
    Income("P1", "0", "0", "300", 0);
    TJZQKListLogic list(manager_);
    Start(list);
    auto f = Frame(list, 0);
    ASSERT_EQ(f->RowCount(), 1);
    EXPECT_EQ(f->Line(0)->GetJZLX(), 0);
    EXPECT_EQ(f->Cell(0, "JZLX"), "限额扣除");
    EXPECT_EQ(f->Cell(0, "JZJE"), "0.00");
    EXPECT_EQ(f->Cell(0, "CZ"), "增加  删除");
    EXPECT_EQ(f->TypeText(), "限额扣除的教育和公益事业捐赠");
    EXPECT_EQ(f->ActualText(), "300.00");
    EXPECT_EQ(f->AllowedText(), "300.00");
    EXPECT_FALSE(f->Changed());
    f->RunOperation(0, "增加");
    EXPECT_EQ(f->RowCount(), 2);
    EXPECT_EQ(f->Cell(0, "CZ"), "删除");
    kvhost::QueueUIAnswer("yes");
    kvhost::QueueUIAnswer("yes");
    f->RunOperation(1, "删除");
    f->RunOperation(0, "删除");
    EXPECT_EQ(Shown("AskYesNo"), (std::vector<std::string>{"确认删除？", "确认删除？"}));
    ASSERT_EQ(f->RowCount(), 1);
    EXPECT_EQ(f->Cell(0, "JZJE"), "0.00");
    EXPECT_TRUE(f->Changed());
}

TEST_F(FLSDDonationView, TheTypeIsEditedOnlyForTheMixedTypeAndItsChangeClearsTheRecipient) {
    Income("P1", "0", "0", "300", 1);
    Income("P2", "0", "0", "200", 0);
    Income("P2", "0", "0", "100", 1);
    TJZQKListLogic list(manager_);
    Start(list);
    auto single = Frame(list, 0);
    EXPECT_FALSE(single->CanEdit("JZLX"));
    EXPECT_EQ(single->NewEditLink(0, "JZLX"), nullptr);
    EXPECT_TRUE(single->CanEdit("SJZDWMC"));
    EXPECT_NE(dynamic_cast<TEditLink*>(single->NewEditLink(0, "JZPZH").get()), nullptr);
    EXPECT_NE(dynamic_cast<TCurrencyEditLink*>(single->NewEditLink(0, "JZJE").get()), nullptr);
    EXPECT_EQ(single->NewEditLink(0, "XH"), nullptr);
    auto mixed = Frame(list, 1);
    ASSERT_TRUE(mixed->CanEdit("JZLX"));
    auto link = mixed->NewEditLink(0, "JZLX");
    auto* combo = dynamic_cast<TComboBoxEditLink*>(link.get());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->ClearPropName(), "SJZDWMC");
    link->OnPropChanged();
    EXPECT_TRUE(mixed->Changed());
}

TEST_F(FLSDDonationView, RefusedSavesKeepTheLinesAndLeavingAsks) {
    Income("P1", "0", "0", "300", 1);
    TJZQKListLogic list(manager_);
    Start(list);
    auto f = Frame(list, 0);
    Type(*f, 0, "ab12", "100");
    f->RunOperation(0, "增加");
    Type(*f, 1, "AB12", "200");
    struct Case {
        const char* secondVoucher;
        const char* secondAmount;
        const char* refusal;
    } cases[] = {
        {"AB12", "200", "【行1】与【行2】的捐赠凭证号相同，请勿重复添加。"},
        {"CD34", "150", "捐赠金额总额不等于【实际捐赠额】，无法保存。"},
    };
    for (const Case& c : cases) {
        kvhost::ClearUIRecords();
        Type(*f, 1, c.secondVoucher, c.secondAmount);
        EXPECT_FALSE(f->Save());
        EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{c.refusal});
        EXPECT_TRUE(StoredDonations().empty());
        EXPECT_EQ(f->RowCount(), 2);
        EXPECT_EQ(f->Cell(1, "JZPZH"), c.secondVoucher);
        EXPECT_TRUE(f->Changed());
    }
    bool saved = true;
    kvhost::QueueUIAnswer("3");  // 取消
    EXPECT_FALSE(f->Leave(saved));
    EXPECT_TRUE(WasShown("AskThreeButtons", "提示信息|您的数据尚未保存，是否保存？|保存;不保存;取消"));
    kvhost::QueueUIAnswer("1");  // 保存: still refused, the frame stays
    EXPECT_FALSE(f->Leave(saved));
    kvhost::QueueUIAnswer("2");  // 不保存
    EXPECT_TRUE(f->Leave(saved));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(StoredDonations().empty());
}

TEST_F(FLSDDonationView, ASavedLineIsStoredReloadsAndLeavingAsksNothing) {
    Income("P1", "0", "0", "300", 1);
    TJZQKListLogic list(manager_);
    Start(list);
    auto f = Frame(list, 0);
    Type(*f, 0, "JZ2024-001", "300");
    ASSERT_TRUE(f->Save());
    EXPECT_TRUE(Shown("ShowInfo").empty());
    EXPECT_EQ(StoredDonations(), std::vector<std::string>{"P1/JZ2024-001/300.00"});
    // The list's row shows the saved summary before any reload.
    EXPECT_EQ(list.Cell(0, "TXZT"), "已填写");
    bool saved = true;
    EXPECT_TRUE(f->Leave(saved));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(Shown("AskThreeButtons").empty());
    // A new manager reads it back.
    IPtr<TARU_FLSD_JZXXManager> fresh = New<TARU_FLSD_JZXXManager>();
    ASSERT_EQ(fresh->Init(kMonth, "FORCEUPDATE"), 0) << fresh->GetLastError()->GetErrorMsg() << fresh->GetLastError()->GetErrorCode() << ::testing::PrintToString(kvhost::UIRecords().size());
    IPtr<IARU_FLSD_JZXXSummery> back = fresh->GetJZXXSummerys()->FindByNSRID("P1");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetJZXXItems()->GetCount(), 1);
    EXPECT_EQ(back->GetJZXXItems()->GetJZXXItem(0)->GetSJZDWMC(), "红十字会");
    EXPECT_EQ(back->GetJZXXItems()->GetJZXXItem(0)->GetXMMC(), "助学");
}

TEST_F(FLSDDonationView, TheErrorDialogIsDueOnlyForLinesWithoutAllowedDeduction) {
    Income("P1", "0", "0", "300");
    DonationLine("P1", "V1", "300");
    {
        TJZQKListLogic list(manager_);
        EXPECT_FALSE(Start(list));
    }
    DonationLine("P3", "V9", "50");  // P3 has no income row with a deduction
    manager_ = New<TScriptedJZXXManager>();
    TJZQKListLogic list(manager_);
    ASSERT_TRUE(Start(list));
    EXPECT_EQ(list.RowCount(), 1);
    TJZQKErrorInfoLogic dialog(kMonth, manager_);
    dialog.Fill();
    ASSERT_EQ(dialog.RowCount(), 1);
    EXPECT_EQ(dialog.Cell(0, "XM"), "王五");
    EXPECT_EQ(dialog.Cell(0, "ZZLX"), "居民身份证");
    EXPECT_EQ(dialog.Cell(0, "CWXX"), "未填写准予扣除的捐赠额，无需填写捐赠情况附表");
    EXPECT_EQ(dialog.Cell(0, "JZJE"), "0.00");
    manager_->FailClear = true;
    EXPECT_FALSE(dialog.Clear());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"执行数据库操作失败，请联系主管税务机关。"});
    EXPECT_EQ(StoredDonations().size(), 2u);
    EXPECT_EQ(dialog.RowCount(), 1);  // the dialog's rows stay as they were
    manager_->FailClear = false;
    EXPECT_TRUE(dialog.Clear());
    EXPECT_EQ(StoredDonations(), std::vector<std::string>{"P1/V1/300.00"});
    // A later search asks nothing of the dialog.
    EXPECT_TRUE(list.Load({}));
    EXPECT_EQ(manager_->GetUseLessJZXXSummerys()->GetCount(), 0);
}

TEST_F(FLSDDonationView, AFailedStartShowsTheReasonAndOffersNoDialog) {
    DonationLine("P3", "V9", "50");
    install_->Exec("DROP TABLE ARU_FLSD_JZMXB");
    TJZQKListLogic list(manager_);
    EXPECT_FALSE(Start(list));
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(Shown("ShowInfo").size(), 1u);
}

}  // namespace
}  // namespace kv::test
