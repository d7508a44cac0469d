// The declaration view without a window: its state and rows, the checks of
// its result panel and the invitations.
#include <gtest/gtest.h>

#include "ReportDeclareTestUtil.h"

namespace kv::test {

KV_PUBLISH(TTestInvitation) {
    using C = TTestInvitation;
    p.Prop("NSRID", &C::FNSRID);
    p.Prop("XM", &C::FXM);
    p.Prop("ZZLX", &C::FZZLX);
    p.Prop("ZZHM", &C::FZZHM);
    p.Prop("GJ", &C::FGJ);
    p.Prop("QRZT", &C::FQRZT);
}

namespace {

class ReportDeclareLogic : public ReportDeclareFixture {
protected:
    void SetUp() override {
        ReportDeclareFixture::SetUp();
        GetGlobalUserConfig()->WriteValue("SysConfig", "UsageReportConsent", "0");
    }
    std::vector<std::string> Tags() {
        std::vector<std::string> tags;
        for (const TDeclareButton& b : logic_.Buttons()) tags.push_back(b.Caption);
        return tags;
    }
};

TEST_F(ReportDeclareLogic, AnEmptyMonthShowsOnlyTheMainTableUnfilledAndCannotBeSent) {
    Opened();
    ASSERT_EQ(logic_.Rows().size(), 1u);
    const TReportItem& main = logic_.Rows()[0];
    EXPECT_EQ(main.Name, "综合所得预扣预缴表");
    EXPECT_TRUE(main.Children.empty());
    EXPECT_FALSE(main.CanDeclare);
    EXPECT_EQ(Memo(), "【综合所得预扣预缴表】校验结果：\r\n当前月份申报数据未填写！\r\n");
    EXPECT_EQ(Tags(), (std::vector<std::string>{"导出申报表", "发送申报"}));
    EXPECT_FALSE(logic_.DeclareEnabled());
    EXPECT_EQ(logic_.TypeText(), "正常申报");
    EXPECT_EQ(logic_.StatusText(), "待申报");
}

TEST_F(ReportDeclareLogic, TheButtonsFollowTheRecordsStateWithFeedbackFirst) {
    struct Case {
        int sbbz, sbfkbz, kkfkbz;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {0, 0, 0, {"导出申报表", "发送申报"}},
        {2, 0, 0, {"导出申报表", "获取反馈"}},
        {2, 3, 0, {"导出申报表", "获取反馈", "作废申报", "更正申报"}},
        {2, 3, 1, {"导出申报表", "更正申报"}},
    };
    for (const Case& c : cases) {
        fake_->Record = DeclareRecord(c.sbbz, c.sbfkbz, c.kkfkbz);
        Opened();
        EXPECT_EQ(Tags(), c.buttons) << c.sbbz << "/" << c.sbfkbz << "/" << c.kkfkbz;
    }
    fake_->Record = DeclareRecord();
    fake_->Record->SetSBLX(1);
    Opened();
    EXPECT_EQ(Tags(), (std::vector<std::string>{"导出申报表", "发送申报", "撤销更正"}));
    EXPECT_EQ(logic_.TypeText(), "更正申报");
}

TEST_F(ReportDeclareLogic, RowsSumTheKindsAndTheirSummaryRecordsAndShowTheSchedules) {
    fake_->Has(TSDXMKind::GZXJ, "0101", 3, 30000);
    fake_->Kind(TSDXMKind::GZXJ).Cumulative = Currency(90000);
    fake_->Kind(TSDXMKind::GZXJ).ToPay = Currency(450);
    fake_->Kind(TSDXMKind::LWBC).Exists = true;
    fake_->Kind(TSDXMKind::LWBC).Code = "0401";
    // Labour only in the summary records of both of its items.
    fake_->Summary["0401"] = {2, Currency(1000), {}, {}, {}, Currency(10)};
    fake_->Summary["0499"] = {1, Currency(500), {}, {}, {}, Currency(5)};
    fake_->Schedules[size_t(TDeclareSchedule::Health)] = {true, 4, true};
    fake_->Schedules[size_t(TDeclareSchedule::Donations)] = {true, 0, false};
    Opened();
    ASSERT_EQ(logic_.Rows().size(), 2u);
    const TReportItem& main = logic_.Rows()[0];
    ASSERT_EQ(main.Children.size(), 2u);
    const TReportItem& wages = main.Children[0];
    const TReportItem& labour = main.Children[1];
    EXPECT_EQ(wages.Name, "正常工资薪金所得");
    EXPECT_EQ(labour.Name, "劳务报酬(一般劳务、其他非连续劳务)");
    EXPECT_EQ(labour.Persons, 3);
    EXPECT_EQ(logic_.TotalPersons(), 6);
    struct Cell {
        const TReportItem* row;
        int column;
        const char* text;
    };
    const Cell cells[] = {
        {&main, 1, "--"},         {&main, 2, "31500.00"},   {&main, 3, "90000.00"}, {&main, 6, "465.00"},
        {&wages, 1, "3"},         {&wages, 3, "90000.00"},  {&labour, 2, "1500.00"}, {&labour, 3, "--"},
        {&logic_.Rows()[1], 0, "商业健康保险附表"},           {&logic_.Rows()[1], 1, "4"},
        {&logic_.Rows()[1], 2, "--"}, {&main, 7, ""},
    };
    for (const Cell& c : cells) EXPECT_EQ(TReportDeclareLogic::CellText(*c.row, c.column), c.text) << c.column;
    EXPECT_TRUE(main.CanDeclare);
    EXPECT_TRUE(logic_.DeclareEnabled());
}

// An amendment shows what the month already paid: it covers the kinds' tax
// to pay in their order, and what the lower tax leaves over stays paid; a
// normal return shows none of it.
TEST_F(ReportDeclareLogic, AnAmendmentShowsWhatTheMonthPaidAndOwesOnlyTheRest) {
    fake_->Has(TSDXMKind::GZXJ, "0101", 3, 30000);
    fake_->Kind(TSDXMKind::GZXJ).ToPay = Currency(450);
    fake_->Has(TSDXMKind::LWBC, "0401", 1, 1000);
    fake_->Kind(TSDXMKind::LWBC).ToPay = Currency(15);
    fake_->MonthPaid = Currency(300);
    struct TCase {
        int Sblx;
        int64_t Paid;
        const char *Main[2], *Wages[2], *Labour[2];  // 已缴税额, 应补（退）税额
    };
    const TCase cases[] = {
        {0, 300, {"0.00", "465.00"}, {"0.00", "450.00"}, {"0.00", "15.00"}},
        {1, 300, {"300.00", "165.00"}, {"300.00", "150.00"}, {"0.00", "15.00"}},
        {1, 600, {"600.00", "0.00"}, {"585.00", "0.00"}, {"15.00", "0.00"}},
    };
    for (const TCase& c : cases) {
        fake_->Record->SetSBLX(c.Sblx);
        fake_->MonthPaid = Currency(c.Paid);
        Opened();
        const TReportItem& main = logic_.Rows()[0];
        ASSERT_EQ(main.Children.size(), 2u);
        for (int column : {5, 6}) {
            EXPECT_EQ(TReportDeclareLogic::CellText(main, column), c.Main[column - 5]) << c.Paid << " " << column;
            EXPECT_EQ(TReportDeclareLogic::CellText(main.Children[0], column), c.Wages[column - 5]) << c.Paid;
            EXPECT_EQ(TReportDeclareLogic::CellText(main.Children[1], column), c.Labour[column - 5]) << c.Paid;
        }
    }
}

TEST_F(ReportDeclareLogic, TheContinuousLabourRowAddsItsThreeItemsAndShowsItsCumulativeIncome) {
    fake_->Has(TSDXMKind::AccumulateLWBC, "0402", 1, 1000);
    fake_->Kind(TSDXMKind::AccumulateLWBC).Cumulative = Currency(4000);
    fake_->Summary["0402"] = {1, Currency(100), Currency(400), {}, {}, Currency(1)};
    fake_->Summary["0403"] = {2, Currency(200), Currency(800), {}, {}, Currency(2)};
    fake_->Summary["0489"] = {3, Currency(300), Currency(1200), {}, {}, Currency(3)};
    fake_->Summary["0401"] = {9, Currency(9000), {}, {}, {}, {}};  // the other labour row's
    Opened();
    ASSERT_EQ(logic_.Rows()[0].Children.size(), 1u);
    const TReportItem& row = logic_.Rows()[0].Children[0];
    EXPECT_EQ(row.Name, "劳务报酬(保险营销员、证券经纪人、其他连续劳务)");
    EXPECT_EQ(row.Persons, 7);
    EXPECT_EQ(TReportDeclareLogic::CellText(row, 2), "1600.00");
    EXPECT_EQ(TReportDeclareLogic::CellText(row, 3), "6400.00");
    EXPECT_EQ(TReportDeclareLogic::CellText(row, 6), "6.00");
}

TEST_F(ReportDeclareLogic, TheEquityRowTakesItsCurrentIncomeAndCumulativeFromTheManagersIncome) {
    fake_->Has(TSDXMKind::GQJL, "0109", 1, 80000);
    fake_->Kind(TSDXMKind::GQJL).CurrentIncome = Currency(20000);
    fake_->Summary["0109"] = {1, Currency(100), Currency(300), {}, {}, {}};
    Opened();
    const TReportItem& row = logic_.Rows()[0].Children.at(0);
    EXPECT_EQ(row.SRE, Currency(20100));
    EXPECT_EQ(row.LJSRE, Currency(80300));
}

TEST_F(ReportDeclareLogic, FailedKindChecksClearTheirFlagsAndShowTheirMessages) {
    fake_->Has(TSDXMKind::GZXJ, "0101", 2, 20000);
    fake_->Has(TSDXMKind::JCLDHTYCXBC, "0108", 1, 5000);
    struct Case {
        const char* answer;
        bool termination, wages;
        const char* memo;
    };
    const Case cases[] = {
        {R"({"jcht":"a","JCHT":"b"})", false, true, "【综合所得预扣预缴表】校验结果：\r\na\r\nb\r\n"},
        {R"({"wage":"工资有误","jcht":""})", true, false, "【综合所得预扣预缴表】校验结果：\r\n工资有误\r\n"},
        {"", true, true, "【综合所得预扣预缴表】校验结果：\r\n预扣预缴报告表校验不通过。\r\n"},
        // A failure that names no kind still blocks.
        {"{}", true, true, "【综合所得预扣预缴表】校验结果：\r\n预扣预缴报告表校验不通过。\r\n"},
    };
    for (const Case& c : cases) {
        fake_->KindsOk = false;
        fake_->LastError = Error(1, c.answer);
        Opened();
        EXPECT_EQ(logic_.KindFlag(TSDXMKind::JCLDHTYCXBC), c.termination) << c.answer;
        EXPECT_EQ(logic_.KindFlag(TSDXMKind::GZXJ), c.wages) << c.answer;
        EXPECT_FALSE(logic_.OverallFlag()) << c.answer;
        EXPECT_FALSE(logic_.DeclareEnabled()) << c.answer;
        EXPECT_EQ(Memo(), c.memo) << c.answer;
    }
}

TEST_F(ReportDeclareLogic, PersonsStillToAgreeAreListedByStateThenNameAndBlockTheFiling) {
    fake_->Has(TSDXMKind::GZXJ, "0101", 9, 90000);
    const char* states[] = {"2", "0", "1", "2", "0", "1", "2", "0"};
    const char* names[] = {"辛", "乙", "丙", "丁", "戊", "己", "庚", "甲"};
    for (int i = 0; i < 8; ++i) fake_->Invitations.push_back(Invitee(names[i], states[i]));
    fake_->Invitations.push_back(Invitee("壬", "3"));  // agreed: dropped from the list
    Opened();
    EXPECT_FALSE(logic_.OverallFlag());
    EXPECT_FALSE(logic_.DeclareEnabled());
    EXPECT_EQ(logic_.Invitations()->GetCount(), 8);
    const std::vector<std::string>& memo = logic_.Memo();
    ASSERT_EQ(memo.size(), 10u);
    EXPECT_EQ(memo[1].rfind("以下8位纳税人需要同意您发起的确认邀请后才能申报", 0), 0u) << memo[1];
    std::vector<std::pair<std::string, std::string>> expected;
    for (int i = 0; i < 8; ++i) expected.push_back({states[i], names[i]});
    std::sort(expected.begin(), expected.end());
    const char* stateNames[] = {"未发送", "不同意", "待确认"};
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::string& line = memo[i + 2];
        EXPECT_EQ(line.rfind(std::string("姓名【") + expected[i].second + "】", 0), 0u) << line;
        EXPECT_NE(line.find(std::string("状态为：") + stateNames[std::stoi(expected[i].first)] + "。"), std::string::npos)
            << line;
    }
    EXPECT_NE(memo[2].find("证件类型【居民身份证】"), std::string::npos) << memo[2];
}

TEST_F(ReportDeclareLogic, AnExemptAgentOrASentReturnAsksForNoInvitations) {
    fake_->Has(TSDXMKind::GZXJ, "0101", 1, 100);
    fake_->Invitations.push_back(Invitee("甲", "0"));
    fake_->Exempt = "1";
    Opened();
    EXPECT_FALSE(fake_->Called("FillInvitations:" + FormatDateTime("yyyy", Now())));
    EXPECT_EQ(logic_.Invitations()->GetCount(), 0);
    EXPECT_TRUE(logic_.OverallFlag());
    fake_->Exempt = "0";
    fake_->Record = DeclareRecord(2, 3, 1);
    fake_->Calls.clear();
    Opened();
    EXPECT_EQ(std::count_if(fake_->Calls.begin(), fake_->Calls.end(),
                            [](const std::string& c) { return c.rfind("FillInvitations", 0) == 0; }),
              0);
}

TEST_F(ReportDeclareLogic, AnInvitationListThatCannotBeLoadedBlocksTheFiling) {
    struct Case {
        const char* name;
        std::function<void(TFakeDeclareServices&)> set;
        const char* message;
    };
    const Case cases[] = {
        {"fill", [](auto& f) { f.FillResult = -1, f.FillError = "消息中心不可用。"; }, "消息中心不可用。"},
        {"persons", [](auto& f) { f.LoadResult = -1, f.LastError = Error(1, "读取申报人员失败。"); },
         "读取申报人员失败。"},
        {"no notices", [](auto& f) { f.NoNotices = true; }, "创建消息中心管理接口失败！"},
    };
    for (const Case& c : cases) {
        fake_ = std::make_shared<TFakeDeclareServices>();
        fake_->Has(TSDXMKind::GZXJ, "0101", 1, 100);
        SetReportDeclareServices(fake_);
        c.set(*fake_);
        kvhost::ClearUIRecords();
        Opened();
        EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{c.message}) << c.name;
        EXPECT_FALSE(logic_.DeclareEnabled()) << c.name;
        EXPECT_NE(Memo().find("未能获取纳税人确认邀请信息"), std::string::npos) << c.name;
    }
    // An exempt agent needs no list at all.
    fake_->Exempt = "1";
    kvhost::ClearUIRecords();
    Opened();
    EXPECT_TRUE(Shown("ShowInfo").empty());
    EXPECT_TRUE(logic_.DeclareEnabled());
}

TEST_F(ReportDeclareLogic, ASentReturnShowsOnlyItsFeedbackAndKeepsItsFlags) {
    fake_->Has(TSDXMKind::GZXJ, "0101", 1, 100);
    fake_->KindsOk = false;
    fake_->LastError = Error(1, R"({"wage":"工资有误"})");
    for (const auto& [kkfkxx, shown] : {std::pair{"", "反馈：申报成功"}, {"缴款成功", "缴款成功"}}) {
        fake_->Record = DeclareRecord(2, 3, 1);
        fake_->Record->SetSBFKXX("反馈：申报成功");
        fake_->Record->SetKKFKXX(kkfkxx);
        Opened();
        EXPECT_EQ(Memo(), std::string("【综合所得预扣预缴表】反馈结果：\r\n") + shown + "\r\n");
        EXPECT_TRUE(logic_.KindFlag(TSDXMKind::GZXJ));
        EXPECT_FALSE(fake_->Called("CanDeclare"));
    }
}

TEST_F(ReportDeclareLogic, AFailedFilingMakesTheStateALinkOnlyOnTheFirstShow) {
    fake_->Has(TSDXMKind::GZXJ, "0101", 1, 100);
    fake_->Record = DeclareRecord(1, 4);
    fake_->Record->SetSBFKXX("人员信息有误");
    Opened();
    EXPECT_TRUE(logic_.StatusLink());
    EXPECT_EQ(logic_.StatusText(), "申报失败");
    logic_.lblStatusClick();
    EXPECT_EQ(Shown("ShowError"), std::vector<std::string>{"申报反馈信息如下：\r\n人员信息有误"});
    // A click ends the first show: the stored feedback is no link any more.
    fake_->InPeriod = false;
    logic_.ActionButtonClick("Declare");
    logic_.RefreshUI();
    EXPECT_FALSE(logic_.StatusLink());
}

TEST_F(ReportDeclareLogic, FailedSchedulesClearTheirFlagsAndWriteTheirReasons) {
    fake_->Has(TSDXMKind::GZXJ, "0101", 1, 100);
    const std::string file = GetBaseFuncs()->NewTempFileName(".~tmp");
    SaveStringToFile("商业健康保险数据校验失败，详细错误信息如下：\r\n张三缺少保单", file);
    fake_->ScheduleOk = {false, false, false, true};
    fake_->ScheduleErrors = {Error(1, ""), Error(2, file), Error(2, "/no/such/file.~tmp"), nullptr};
    Opened();
    EXPECT_FALSE(logic_.ScheduleFlag(TDeclareSchedule::Reductions));
    EXPECT_FALSE(logic_.ScheduleFlag(TDeclareSchedule::Health));
    EXPECT_TRUE(logic_.ScheduleFlag(TDeclareSchedule::Donations));
    EXPECT_TRUE(logic_.OverallFlag());
    EXPECT_FALSE(logic_.DeclareEnabled());
    // The health file replaces what was there; the vanished pension file is named.
    EXPECT_EQ(Memo(), "【综合所得预扣预缴表】校验结果：\r\n商业健康保险数据校验失败，详细错误信息如下：\r\n张三缺少保单\r\n"
                      "税延养老保险信息数据不正确，不能申报。\r\n");
}

TEST_F(ReportDeclareLogic, TheStateEventIsSetOnlyWhenTheStateChangesBetweenRefreshes) {
    Opened();
    logic_.RefreshUI();
    EXPECT_EQ(fake_->Signals, 0);
    fake_->Record->SetSBBZ(2);
    logic_.RefreshUI();
    EXPECT_EQ(fake_->Signals, 1);
    EXPECT_GE(host_.Refreshes, 3);
}

TEST_F(ReportDeclareLogic, TheUpdateLinkShowsForAnUnsettledPayment) {
    struct Case {
        int sybz, kkfkbz;
        bool shown;
    };
    const Case cases[] = {{1, 0, true}, {1, 6, true}, {0, 0, false}, {1, 1, false}};
    for (const Case& c : cases) {
        fake_->Record = DeclareRecord(2, 3, c.kkfkbz);
        fake_->Record->SetSYBZ(c.sybz);
        Opened();
        EXPECT_EQ(logic_.UpdateVisible(), c.shown) << c.sybz << "/" << c.kkfkbz;
    }
}

// The show timer may run while the office's invitations are read (the
// progress pumps events): it never shows persons who agreed.
TEST_F(ReportDeclareLogic, AShowTimerRunningWhileTheInvitationsAreReadShowsNoOneWhoAgreed) {
    fake_->Has(TSDXMKind::GZXJ, "0101", 2, 200);
    fake_->Invitations.push_back(Invitee("甲", "0"));
    fake_->Invitations.push_back(Invitee("乙", "3"));
    fake_->OnFilled = [this] { logic_.ShowTimer(); };
    Opened();
    fake_->OnFilled = nullptr;
    const std::string year = FormatDateTime("yyyy", Now());
    for (const std::string& shown : host_.InvitationsShown) EXPECT_EQ(shown, "1@" + year);
    EXPECT_EQ(logic_.Invitations()->GetCount(), 1);
}

TEST_F(ReportDeclareLogic, TheShowTimerShowsTheInvitationsAndFetchesTheFeedbackAfterAugust2019) {
    fake_->Has(TSDXMKind::GZXJ, "0101", 1, 100);
    fake_->Invitations.push_back(Invitee("甲", "0"));
    fake_->Record = DeclareRecord(2, 0);
    for (const auto& [month, fetched] : {std::pair{"201908", false}, {"201909", true}}) {
        fake_->Month = month;
        fake_->Calls.clear();
        Opened();
        logic_.ShowTimer();
        EXPECT_EQ(fake_->Called("FeedBack"), fetched) << month;
    }
    // A sent return asks no invitations; an unsent one shows them.
    EXPECT_TRUE(host_.InvitationsShown.empty());
    fake_->Record = DeclareRecord();
    Opened();
    logic_.ShowTimer();
    EXPECT_EQ(host_.InvitationsShown, std::vector<std::string>{"1@" + FormatDateTime("yyyy", Now())});
}

}  // namespace
}  // namespace kv::test
