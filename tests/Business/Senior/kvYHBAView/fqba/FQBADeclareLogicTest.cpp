// The instalment filing list's logic over the month's stored heads: state
// texts, the clicks that check rows, the detail view's parameters, and
// deleting, sending and feedback with their refusals.
#include "YHBAViewTestEnv.h"
#include "f_FQBADeclareLogic.h"

namespace kv::test {
namespace {

class FQBADeclareLogic : public YHBAViewTest {
protected:
    std::unique_ptr<TFQBADeclareLogic> NewLogic(bool unverified = false) {
        TFQBADeclareHost host = TFQBADeclareHost::Default();
        host.HasUnverifiedPersons = [unverified] { return unverified; };
        return std::make_unique<TFQBADeclareLogic>(heads_, rows_, host);
    }
    static std::string Param(const std::string& params, const char* key) {
        return GetBaseFuncs()->GetParamValue(params, key);
    }
};

TEST_F(FQBADeclareLogic, TheStateTextFollowsBothMarks) {
    const struct {
        int sbbz, fkbz;
        const char* text;
    } cases[] = {{0, 0, "未申报"}, {0, 4, "申报失败"}, {2, 3, "申报成功"}, {2, 5, "申报处理中"}, {2, 0, ""}, {1, 4, ""}};
    for (const auto& c : cases) EXPECT_EQ(FQBAStateText(c.sbbz, c.fkbz), c.text) << c.sbbz << "," << c.fkbz;

    StoredHead(kFQBA_GQJL, {"P1", "P2"}, 2, 5);
    auto logic = NewLogic();
    ASSERT_EQ(logic->RowCount(), 1);
    EXPECT_EQ(logic->CellText(0, 1), "1");
    EXPECT_EQ(logic->CellText(0, 2), logic->Head(0)->GetFQBALBName());
    EXPECT_EQ(logic->CellText(0, 5), "2");
    EXPECT_EQ(logic->CellText(0, 6), "申报处理中");
    EXPECT_EQ(logic->MonthTitle(), "2024年02月");
    EXPECT_EQ(logic->RecCount(), "共1条记录");
}

TEST_F(FQBADeclareLogic, AnEmptyMonthOffersOnlyAdding) {
    auto logic = NewLogic();
    EXPECT_EQ(logic->RowCount(), 0);
    EXPECT_FALSE(logic->RowCommandsEnabled());
    EXPECT_FALSE(logic->CheckAllVisible());
    EXPECT_EQ(logic->MouseUp(FQBAHitOf(0, 10, 10, 0, 30, 0, 0), -1), false);
    std::string params;
    EXPECT_TRUE(logic->DetailParams(faAdd, params, 42));
    EXPECT_EQ(Param(params, "Handle"), "42");
    EXPECT_EQ(Param(params, "OWNEREDITTYPE"), "0");
    EXPECT_EQ(Param(params, "UNIQUEDECLAREID"), "");
    EXPECT_EQ(Param(params, "DATASCAN"), "0");
    EXPECT_FALSE(logic->DetailParams(faModify, params, 42));
    EXPECT_FALSE(logic->DetailParams(faView, params, 42));
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"请选择需要修改的数据项。", "请选择需要查看的数据项。"}));
}

TEST_F(FQBADeclareLogic, ClicksCheckOneRowAndBelowTheRowsNone) {
    // Check column 0..30, rows from 0 to 80 (two rows of 40).
    EXPECT_EQ(FQBAHitOf(2, 10, 50, 0, 30, 0, 80), TFQBAHit::CheckColumn);
    EXPECT_EQ(FQBAHitOf(2, 200, 50, 0, 30, 0, 80), TFQBAHit::Row);
    EXPECT_EQ(FQBAHitOf(2, 10, 81, 0, 30, 0, 80), TFQBAHit::BelowRows);
    EXPECT_EQ(FQBAHitOf(0, 10, 50, 0, 30, 0, 80), TFQBAHit::NoRows);

    StoredHead(kFQBA_GQJL, {"P1"});
    StoredHead(kFQBA_ZZGB, {"P2"}, 2, 3);
    auto logic = NewLogic();
    ASSERT_EQ(logic->RowCount(), 2);
    logic->CheckAll(true);
    logic->MouseDown();
    EXPECT_FALSE(logic->MouseUp(TFQBAHit::Row, 1));
    EXPECT_EQ(logic->CheckedRows(), std::vector<int>{1});
    // The filed head cannot be modified.
    EXPECT_FALSE(logic->ModifyEnabled());
    // A toggled box keeps the states as toggled.
    logic->MouseDown();
    logic->BoxToggled(0, true);
    EXPECT_TRUE(logic->MouseUp(TFQBAHit::CheckColumn, 0));
    EXPECT_EQ(logic->CheckedRows(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(logic->ModifyEnabled());
    // A click in the check column beside the box checks that row alone.
    logic->MouseDown();
    EXPECT_FALSE(logic->MouseUp(TFQBAHit::CheckColumn, 1));
    EXPECT_EQ(logic->CheckedRows(), std::vector<int>{1});
    logic->MouseDown();
    EXPECT_FALSE(logic->MouseUp(TFQBAHit::BelowRows, -1));
    EXPECT_TRUE(logic->CheckedRows().empty());
    EXPECT_TRUE(logic->ModifyEnabled());
}

TEST_F(FQBADeclareLogic, TheDetailViewOpensAFiledHeadForViewingOnly) {
    IPtr<IARU_YHBA_FQBADeclareInfo> open = StoredHead(kFQBA_GQJL, {"P1"});
    IPtr<IARU_YHBA_FQBADeclareInfo> filed = StoredHead(kFQBA_ZZGB, {"P2"}, 2, 3);
    auto logic = NewLogic();
    const struct {
        int row;
        TFQBAAction action;
        std::string wysbh, scan;
    } cases[] = {{0, faModify, open->GetWYSBH(), "0"},
                 {0, faView, open->GetWYSBH(), "1"},
                 {1, faModify, filed->GetWYSBH(), "1"},
                 {1, faAdd, "", "0"}};
    for (const auto& c : cases) {
        logic->MouseUp(TFQBAHit::Row, c.row);
        std::string params;
        ASSERT_TRUE(logic->DetailParams(c.action, params, 7));
        EXPECT_EQ(Param(params, "OWNEREDITTYPE"), IntToStr(int(c.action)));
        EXPECT_EQ(Param(params, "UNIQUEDECLAREID"), c.wysbh) << int(c.action);
        EXPECT_EQ(Param(params, "DATASCAN"), c.scan) << int(c.action);
    }
    // A double click without a checked row opens as a new filing.
    logic->CheckAll(false);
    EXPECT_EQ(Param(logic->OpenParams(7), "UNIQUEDECLAREID"), "");
    EXPECT_EQ(Param(logic->OpenParams(7), "OWNEREDITTYPE"), "3");
}

TEST_F(FQBADeclareLogic, AFiledHeadIsNeverDeleted) {
    StoredHead(kFQBA_GQJL, {"P1"}, 2, 3);
    auto logic = NewLogic();
    logic->CheckAll(true);
    Answer({"yes"});
    EXPECT_FALSE(logic->Delete());
    EXPECT_EQ(Shown("AskYesNo"), std::vector<std::string>{"确认要删除这1条信息？"});
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"已申报数据不可删除。"});
    EXPECT_EQ(HeadCount(kFQBA_GQJL), 1);
}

TEST_F(FQBADeclareLogic, DeletingSeveralReportsWhatWasLeft) {
    StoredHead(kFQBA_GQJL, {"P1"});
    IPtr<IARU_YHBA_FQBADeclareInfo> filed = StoredHead(kFQBA_GQJL, {"P2"}, 2, 3);
    StoredHead(kFQBA_ZZGB, {"P1"});
    auto logic = NewLogic();
    logic->CheckAll(true);
    // No keeps everything.
    Answer({"no"});
    EXPECT_FALSE(logic->Delete());
    EXPECT_EQ(logic->RowCount(), 3);
    Answer({"yes"});
    EXPECT_TRUE(logic->Delete());
    EXPECT_EQ(Shown("AskYesNo").back(), "确认要删除这3条信息？");
    const std::string rule(51, '=');
    ASSERT_EQ(Shown("ShowResultDialog").size(), 1u);
    EXPECT_EQ(Shown("ShowResultDialog")[0],
              "删除结果|备案时间：" + FormatDateTime("yyyy-mm-dd hh:nn:ss", filed->GetFQBASJ()) +
                  " 为已申报数据，不可删除。\r\n" + rule + "\r\n共处理[3]条数据，可删除数据共[2]条\r\n" + rule +
                  "\r\n|关闭");
    EXPECT_EQ(HeadCount(kFQBA_GQJL), 1);
    EXPECT_EQ(HeadCount(kFQBA_ZZGB), 0);
    EXPECT_EQ(RowCount(kFQBA_GQJL), 1);
    ASSERT_EQ(logic->RowCount(), 1);
    EXPECT_EQ(logic->Head(0)->GetWYSBH(), filed->GetWYSBH());
}

TEST_F(FQBADeclareLogic, SendingRefusesAbnormalPersonsAndFiledHeads) {
    StoredHead(kFQBA_GQJL, {"P1"});
    IPtr<IARU_YHBA_FQBADeclareInfo> abnormal = StoredHead(kFQBA_GQJL, {"P3", "P2"});
    auto logic = NewLogic();
    EXPECT_FALSE(logic->Send());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"请选择申报的数据。"});
    kvhost::ClearUIRecords();
    logic->CheckAll(true);
    EXPECT_FALSE(logic->Send());
    EXPECT_EQ(Shown("ShowInfo"),
              std::vector<std::string>{"姓名[王五]证件类型[居民身份证]证件号码[110105194912310068]，人员状态为[非正常]，请修改。"});
    EXPECT_TRUE(logic->CheckedRows().empty());
    EXPECT_EQ(install_->Value("SELECT group_concat(SBBZ) FROM ARU_FQBA_GQJLSBB"), "0,0");

    IPtr<IARU_YHBA_FQBADeclareInfo> pending = StoredHead(kFQBA_ZZGB, {"P1"}, 2, 5);
    std::string msg;
    EXPECT_FALSE(logic->CanSend(*pending, msg));
    EXPECT_EQ(msg, "备案时间：" + FormatDateTime("yyyy-mm-dd hh:nn:ss", pending->GetFQBASJ()) +
                       " 为已申报数据，不可再次申报。");
    // Sent before and refused: it may go again.
    IPtr<IARU_YHBA_FQBADeclareInfo> failed = StoredHead(kFQBA_ZZGB, {"P1"}, 0, 4);
    EXPECT_TRUE(logic->CanSend(*failed, msg)) << msg;
}

TEST_F(FQBADeclareLogic, UnverifiedPersonsAreAskedAboutFirst) {
    StoredHead(kFQBA_GQJL, {"P1"});
    auto logic = NewLogic(true);
    logic->CheckAll(true);
    Answer({"no"});
    EXPECT_FALSE(logic->Send());
    ASSERT_EQ(Shown("AskYesNo").size(), 1u);
    EXPECT_EQ(Shown("AskYesNo")[0].rfind("【人员信息采集】中，存在身份信息验证不通过且为正常状态的人员", 0), 0u);
    EXPECT_TRUE(Shown("ShowInfo").empty());
}

TEST_F(FQBADeclareLogic, FeedbackOfANeverSentHeadIsRefused) {
    StoredHead(kFQBA_GQJL, {"P1"}, 0, 4);
    StoredHead(kFQBA_GQJL, {"P2"});
    auto logic = NewLogic();
    logic->CheckAll(true);
    EXPECT_FALSE(logic->Feedback());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"报表状态为[未申报]的报表不允许获取反馈"});
    EXPECT_TRUE(logic->CheckedRows().empty());
}

}  // namespace
}  // namespace kv::test
