// The agreement payment list and the order management against the
// simulator: the search panel's default period, the rows and their cells,
// the one-time agreement download, "更新三方协议", the agreement chosen per
// row, paying, and the orders' date rule and voiding.
#include "ScjyPayViewTestUtil.h"
#include "f_PayTaxOrderLogic.h"
#include "f_SFXYJSLogic.h"
#include "f_SystemBusinessInfoIntf.h"
#include "f_UserConfigIntf.h"

namespace kv::test {
namespace {

class ScjyPayLists : public ScjyPayViewTest {
protected:
    // Investors 1..n filed and assessed in 2023Q1; owing: those with arrears
    // (100.00 and a 1.50 late fee each), each with an agreement at office A.
    void Investors(int n, const std::vector<int>& owing) {
        Staff(1, n);
        Assessed(n);
        json peer = json::array();
        for (int i = 1; i <= n; ++i) {
            Filed(i);
            const bool owes = std::find(owing.begin(), owing.end(), i) != owing.end();
            json entry = Entry(i, "1", "100.00", "1.50");
            entry["jkqx"] = "2023-04-1" + IntToStr(i);
            peer.push_back(Investor(i, owes ? json::array({entry}) : json::array(),
                                    json::array({AgreementSeed(i, kOfficeA, "U-" + IntToStr(i))})));
        }
        Peer(peer);
    }
    void Open(TScjyPayListLogic& list) {
        list.InitSearchCondition();
        ASSERT_TRUE(list.Reload());
    }
    static std::vector<std::string> Column(const TScjyPayListLogic& list, int column) {
        std::vector<std::string> out;
        for (int i = 0; i < list.Count(); ++i) out.push_back(list.CellText(i, column));
        return out;
    }
    // What the user was told, progress left aside.
    static std::vector<std::string> Told() {
        std::vector<std::string> texts;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind.rfind("Progress", 0) != 0) texts.push_back(r.Kind + ":" + r.Text);
        return texts;
    }
    static int ColumnOf(const TScjyPayListLogic& list, const std::string& key) {
        const auto columns = list.Columns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (key == columns[i].Key) return int(i);
        return -1;
    }
};

TEST_F(ScjyPayLists, TheRowsAreTheReturnsWithArrearsAndTheirCells) {
    Investors(3, {1, 3});
    TSFXYJSLogic list;
    Open(list);
    EXPECT_EQ(list.From.Edit.Date().Value, EncodeDate(2023, 1, 1).Value) << "the latest assessed period";
    EXPECT_EQ(FormatDateTime("yyyy-mm", list.To.Edit.Date()), "2023-03");
    std::vector<std::string> names = Column(list, ColumnOf(list, "XM"));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{InvestorName(1), InvestorName(3)})) << "the return without arrears is left out";
    const int first = list.CellText(0, 0) == InvestorName(1) ? 0 : 1;
    std::vector<std::string> row;
    for (size_t c = 0; c < list.Columns().size(); ++c) row.push_back(list.CellText(first, int(c)));
    EXPECT_EQ(row, (std::vector<std::string>{InvestorName(1), "居民身份证", IdNumber(1), "2023-01-01", "2023-03-31",
                                             "经营所得个人所得税月（季）度申报", "正常申报", "待缴款", "2023-04-11",
                                             "100.00", "1.50", "工商银行-62221"}));

    // An investor who left the register shows nothing.
    install_->Exec("DELETE FROM ARU_NSRJCXXZB WHERE NSRID='T3'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    for (size_t c = 0; c < list.Columns().size(); ++c) EXPECT_EQ(list.CellText(1 - first, int(c)), "") << c;
}

TEST_F(ScjyPayLists, TheAgreementsComeDownByThemselvesOncePerAgentAlsoAfterAFailure) {
    Investors(2, {1, 2});
    sim_.InjectFault(taxsim::TFault::Fail, 2, 0, "NM003");
    TSFXYJSLogic list;
    Open(list);
    const size_t first = Sent("/dkdj/NM003").size();
    EXPECT_GT(first, 0u);
    const std::vector<std::string> told = Told();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("ShowResultText:", 0), 0u) << "the failure in the text window";
    ASSERT_TRUE(list.Reload());
    EXPECT_EQ(Sent("/dkdj/NM003").size(), first) << "the second load does not ask again";
    EXPECT_EQ(services_->Settings.at("SCJY/DownloadXY" + IntToStr(kPayAgent)), "1");

    kvhost::ClearUIRecords();
    list.UpdateAgreements({});
    EXPECT_EQ(Told(), std::vector<std::string>{"ShowInfo:请选择列表中需要更新三方协议的记录！"});
    EXPECT_EQ(Sent("/dkdj/NM003").size(), first);
    kvhost::ClearUIRecords();
    list.UpdateAgreements({1});
    EXPECT_EQ(Told(), std::vector<std::string>{"ShowInfo:三方协议更新成功！"});
    EXPECT_EQ(Sent("/dkdj/NM003").size(), first + 1) << "the chosen row's investor only";
    EXPECT_EQ(list.AgreementTexts(1).size(), 1u);
}

TEST_F(ScjyPayLists, ARowTakesTheChosenAgreementUnlessItIsPaid) {
    Staff(1, 1);
    Assessed(1);
    Filed(1);
    Peer(json::array({Investor(1, json::array({Entry(1, "1", "100.00", "0.00")}),
                               json::array({AgreementSeed(1, kOfficeA, "U-1"),
                                            AgreementSeed(1, kOfficeA, "U-2", "建设银行")}))}));
    TSFXYJSLogic list;
    Open(list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.AgreementTexts(0), (std::vector<std::string>{"工商银行-62221", "建设银行-62221"}));
    list.ChooseAgreement(0, 1);
    EXPECT_EQ(list.ChosenAgreement(0), 1);
    EXPECT_EQ(list.CellText(0, TSFXYJSLogic::AgreementColumn()), "建设银行-62221");
    list.Row(0)->SetJKZT(jkztPaid);
    list.ChooseAgreement(0, 0);
    EXPECT_EQ(list.ChosenAgreement(0), 1) << "a paid row keeps its agreement";
    list.Row(0)->SetSFXYDJUUID("");
    EXPECT_EQ(list.CellText(0, TSFXYJSLogic::AgreementColumn()), std::string(39, ' '));
}

TEST_F(ScjyPayLists, PayingPaysTheOfficesEntryAndTheRowLeavesOnReload) {
    Investors(2, {1, 2});
    TSFXYJSLogic list;
    Open(list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.Pay({}));
    EXPECT_TRUE(Sent("/dkdj/NM004").empty());
    kvhost::ClearUIRecords();
    const int first = list.CellText(0, 0) == InvestorName(1) ? 0 : 1;
    kvhost::QueueUIAnswer("yes");
    EXPECT_TRUE(list.Pay({first}));
    EXPECT_TRUE(PeerEntries(1)[0].value("paid", false));
    EXPECT_FALSE(PeerEntries(2)[0].value("paid", false));
    ASSERT_TRUE(list.Reload());
    EXPECT_EQ(Column(list, 0), std::vector<std::string>{InvestorName(2)});
}

TEST_F(ScjyPayLists, AFailedLoadIsToldAndLeavesTheListEmpty) {
    Investors(1, {1});
    TSFXYJSLogic list;
    Open(list);
    ASSERT_EQ(list.Count(), 1);
    list.From.Edit.Clear();
    EXPECT_FALSE(list.Reload());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.From.Hint.IsError());
}

class ScjyPayOrders : public ScjyPayLists {
protected:
    static void SetMonth(TPeriodEdit& edit, int year, int month) {
        edit.Edit.Clear();  // a new edit shows today
        if (year == 0) return;
        edit.Edit.SetCalendarMode(cmMonths);
        edit.Edit.SetDate(EncodeDate(year, month, 1));
    }
    void Vouchers(const json& vouchers) {
        int status = 0;
        sim_.Control("scjypay", {{"djxh", kDjxh}, {"vouchers", vouchers}}, true, &status);
        ASSERT_EQ(status, 200);
    }
    static json Voucher(int i, const std::string& dzsphm, const std::string& kjrq) {
        return {{"dzsphm", dzsphm}, {"nsrdah", ArchiveNo(i)}, {"jkzt", "01"},         {"kjrq", kjrq},
                {"sjzje", "88.80"}, {"spXjqx", "2023-04-15"}, {"yzpzzl", json::array({"BDA0610753"})}};
    }
};

TEST_F(ScjyPayOrders, TheIssueDatesSpanAtMostThreeMonths) {
    struct TCase {
        int FromYear, FromMonth, ToYear, ToMonth;
        bool Passes;
        const char* FromHint;
        const char* ToHint;
    } cases[] = {
        {2023, 1, 2023, 4, true, "", ""},
        {2023, 1, 2023, 5, false, "", "开票日期起止不可超过3个月"},
        {2023, 11, 2024, 2, true, "", ""},
        {2023, 5, 2023, 3, false, "开票日期起不能大于开票日期止", ""},
        {0, 0, 2023, 3, false, "请选择开票日期起", ""},
        {2023, 3, 0, 0, false, "", "请选择开票日期止"},
    };
    for (const TCase& c : cases) {
        TPayTaxOrderLogic orders;
        SetMonth(orders.From, c.FromYear, c.FromMonth);
        SetMonth(orders.To, c.ToYear, c.ToMonth);
        const std::string label = IntToStr(c.FromYear) + "-" + IntToStr(c.FromMonth) + "→" + IntToStr(c.ToMonth);
        EXPECT_EQ(orders.CheckKjrqqz(), c.Passes) << label;
        EXPECT_EQ(orders.From.Hint.Text().toStdString(), c.FromHint) << label;
        EXPECT_EQ(orders.To.Hint.Text().toStdString(), c.ToHint) << label;
    }
}

TEST_F(ScjyPayOrders, TheOpenTicketsListedAndTwoVoided) {
    Investors(2, {});
    Vouchers(json::array({Voucher(1, "V1", "2023-01-05"), Voucher(2, "V2", "2023-02-06"),
                          Voucher(2, "V3", "2022-10-01")}));
    services_->Clock = EncodeDateTime(2023, 3, 20, 10, 0, 0);
    TPayTaxOrderLogic orders;
    orders.ResetConditions();
    EXPECT_EQ(FormatDateTime("yyyy-mm", orders.From.Edit.Date()) + "|" + FormatDateTime("yyyy-mm", orders.To.Edit.Date()),
              "2023-01|2023-03");
    orders.QueryOrders();
    ASSERT_EQ(orders.Count(), 2) << "the ticket of October is outside the months";
    EXPECT_EQ(orders.CellText(1, 0) + "|" + orders.CellText(1, 1) + "|" + orders.CellText(1, 2) + "|" +
                  orders.CellText(1, 5) + "|" + orders.CellText(1, 6),
              "2|预缴纳税申报|V2|88.80|2023-02-06");

    kvhost::ClearUIRecords();
    EXPECT_FALSE(orders.Void({}));
    EXPECT_EQ(Shown(), std::vector<std::string>{"请选择需要作废的记录。"});
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(orders.Void({0, 1}));
    EXPECT_TRUE(Sent("/dkdj/NM021").empty());
    EXPECT_FALSE(orders.Changed);
    kvhost::QueueUIAnswer("yes");
    EXPECT_TRUE(orders.Void({0, 1}));
    ASSERT_EQ(Sent("/dkdj/NM021").size(), 1u);
    EXPECT_EQ(Sent("/dkdj/NM021")[0].size(), 2u);
    EXPECT_TRUE(orders.Changed);
    orders.QueryOrders();
    EXPECT_EQ(orders.Count(), 0);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// Off the new platform the agreements are asked by J120, which names the
// investor's registration number first; on it by NM003, as before.
TEST_F(ScjyPayLists, OffTheNewPlatformTheAgreementsAreAskedByJ120) {
    Staff(1, 2);
    Assessed(2);
    json peer = json::array();
    for (int i = 1; i <= 2; ++i) {
        Filed(i);
        peer.push_back(Investor(i, json::array({Entry(i, "1", "100.00", "0.00")}),
                                json::array({AgreementSeed(i, kOfficeA, "U-" + IntToStr(i))})));
    }
    Peer(peer);
    install_->Exec("UPDATE ARU_NSRJCXXZB SET ZRRDJXH='ZR-1' WHERE NSRID='T1'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    services_->Settings["SCJY/DownloadXY" + IntToStr(kPayAgent)] = "1";  // no download of its own
    GetGlobalUserConfig()->WriteValue("SysConfig", "NewInterface", "0");
    EXPECT_FALSE(GetGlobalSystemBusinessInfo()->IsNewInterface());
    TSFXYJSLogic list;
    Open(list);
    ASSERT_EQ(list.Count(), 2);
    const int first = list.CellText(0, 0) == InvestorName(1) ? 0 : 1;
    kvhost::ClearUIRecords();
    list.UpdateAgreements({first});
    EXPECT_EQ(Told(), std::vector<std::string>{"ShowInfo:三方协议更新成功！"});
    ASSERT_EQ(Sent("/dkdj/J120").size(), 1u);
    EXPECT_EQ(Sent("/dkdj/J120")[0].begin().key(), "djxh");
    EXPECT_TRUE(Sent("/dkdj/NM003").empty());
    EXPECT_EQ(list.AgreementTexts(first), std::vector<std::string>{"工商银行-62221"}) << "the office's agreements stored";

    kvhost::ClearUIRecords();
    list.UpdateAgreements({1 - first});
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_NE(Told()[0].find("djxh"), std::string::npos) << "without the registration number the office refuses";

    GetGlobalUserConfig()->WriteValue("SysConfig", "NewInterface", "1");
    kvhost::ClearUIRecords();
    list.UpdateAgreements({first});
    EXPECT_EQ(Sent("/dkdj/NM003").size(), 1u);
    EXPECT_EQ(Sent("/dkdj/J120").size(), 2u) << "no J120 on the new platform";
}


// A list wider than its room gives up first what its columns have over
// their texts, then shortens the long texts down to their floors; what
// does not fit even so scrolls.
TEST(ScjyPayColumnFit, ColumnsGiveUpTheirSpareWidthThenTheLongTextsNarrow) {
    struct TCase {
        const char* Name;
        int Room;
        std::vector<int> Fitted;
    };
    // Widths, what their texts need, and the floors (the third column's
    // long text may go down to 60).
    const std::vector<int> widths{100, 80, 200}, texts{60, 80, 200}, floors{60, 80, 60};
    const TCase cases[] = {
        {"room for all", 400, {100, 80, 200}},
        {"exactly", 380, {100, 80, 200}},
        {"the spare width only", 350, {70, 80, 200}},
        {"all the spare width", 340, {60, 80, 200}},
        {"the long text narrowed", 300, {60, 80, 160}},
        {"the long text at its floor, the rest scrolls", 150, {60, 80, 60}},
        {"no room known", 0, {100, 80, 200}},
    };
    for (const TCase& c : cases) EXPECT_EQ(FitColumnWidths(widths, texts, floors, c.Room), c.Fitted) << c.Name;
    // The spare width of several columns goes in proportion, to the pixel.
    EXPECT_EQ(FitColumnWidths({130, 110, 50}, {100, 100, 50}, {100, 100, 50}, 250), (std::vector<int>{100, 100, 50}));
    EXPECT_EQ(FitColumnWidths({130, 110, 50}, {100, 100, 50}, {100, 100, 50}, 270), (std::vector<int>{115, 105, 50}));
}

}  // namespace
}  // namespace kv::test
