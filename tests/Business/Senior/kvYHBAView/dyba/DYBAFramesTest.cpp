// The deferred-tax head frames' binding without widgets: which head a
// frame takes, the snapshot, check boxes and combo boxes both ways, the
// target company of the equity award and the key filter.
#include "DYBAViewTestEnv.h"
#include "f_DYBAHeadBinding.h"

namespace kv::test {
namespace {

using DYBAFrames = DYBAViewTest;

TEST_F(DYBAFrames, AHeadOfAnotherKindLeavesTheFrameWithoutOne) {
    IPtr<IARU_YHBA_DYBADeclareItem> listed = NewHead("DYBA02", {{"GPDM", "600001"}});
    TDYBAHeadBinding frame(TDYBAFrameKind::FSSGS);
    frame.SetDeclareInfo(listed, true);
    EXPECT_FALSE(frame.Head());
    frame.SetText("edtLXR", "孙出纳");
    frame.SaveData();
    EXPECT_FALSE(frame.IsDataChanged());
    EXPECT_EQ(listed->GetLXR(), "赵会计");
    // The company is the agent's in every case.
    EXPECT_EQ(frame.Text("edtNSRSBH"), kYHBAAgentCode);
}

TEST_F(DYBAFrames, TheSnapshotTellsAChangeAndBoxesReadOne) {
    IPtr<IARU_YHBA_DYBADeclareItem> head =
        NewHead("DYBA01", {{"GQJLFSGPQQ", "1"}, {"GQJLFSGQJL", "1"}, {"LYPJRS", "20"}, {"BDGSSFXZXHY", "1"}});
    TDYBAHeadBinding frame(TDYBAFrameKind::FSSGS);
    frame.SetDeclareInfo(head, true);
    ASSERT_TRUE(frame.Head());
    EXPECT_TRUE(frame.Checked("chkGQJLFSGPQQ"));
    EXPECT_FALSE(frame.Checked("chkGQJLFSXZXGP"));
    EXPECT_EQ(frame.Text("edtLYPJRS"), "20");
    EXPECT_EQ(frame.ComboIndex("cbxBDGSSFXZXHY"), 1);
    frame.SaveData();
    EXPECT_FALSE(frame.IsDataChanged());

    frame.SetText("edtLXR", "  孙出纳 ");
    frame.SetComboIndex("cbxBGSSFXZXHY", 1);
    frame.SaveData();
    EXPECT_TRUE(frame.IsDataChanged());
    EXPECT_EQ(head->GetLXR(), "孙出纳");
    EXPECT_EQ(Supports<IARU_YHBA_DYBAFSSGSDeclareInfo>(head)->GetBGSSFXZXHY(), 1);
    // A new load takes a new snapshot.
    frame.SetDeclareInfo(head, true);
    EXPECT_FALSE(frame.IsDataChanged());

    EXPECT_EQ(frame.FindEditByProp("LXR"), "edtLXR");
    EXPECT_EQ(frame.FindEditByProp("GQJLFS"), "");
    EXPECT_EQ(frame.FindEditByProp("BGSSFXZXHY"), "");
}

TEST_F(DYBAFrames, TheAchievementTypeShowsItsNameAndWritesItsCode) {
    struct TCase {
        const char* Code;
        const char* Shown;
    } cases[] = {{"0", "－请选择－"}, {"9", "－请选择－"}, {"2", "计算机软件著作权"}};
    for (const TCase& c : cases) {
        IPtr<IARU_YHBA_DYBADeclareItem> head = NewHead("DYBA03", {{"JSCGLX", c.Code}});
        TDYBAHeadBinding frame(TDYBAFrameKind::JSRG);
        frame.SetDeclareInfo(head, true);
        const auto& items = frame.ComboItems("cbxJSCGLX");
        ASSERT_EQ(items.size(), 7u);
        EXPECT_EQ(items[size_t(frame.ComboIndex("cbxJSCGLX"))], c.Shown) << c.Code;
    }
    IPtr<IARU_YHBA_DYBADeclareItem> head = NewHead("DYBA03");
    TDYBAHeadBinding frame(TDYBAFrameKind::JSRG);
    frame.SetDeclareInfo(head, true);
    frame.SetComboIndex("cbxJSCGLX", 4);
    frame.SaveData();
    EXPECT_EQ(Supports<IARU_YHBA_DYBAJSRGDeclareInfo>(head)->GetJSCGLX(), 4);
    EXPECT_TRUE(frame.IsDataChanged());
}

TEST_F(DYBAFrames, TheEquityAwardBoxOpensTheTargetCompanyAndTellsTheView) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = NewHead("DYBA01", {{"GQJLFSGQJL", "1"}});
    TDYBAHeadBinding frame(TDYBAFrameKind::FSSGS);
    std::vector<std::string> clicked;
    frame.OnGQJLFSClick = [&](const std::string& box) {
        clicked.push_back(box);
        // The view sees the controls already switched.
        EXPECT_FALSE(frame.Enabled("edtBDGSMC"));
    };
    frame.SetDeclareInfo(head, true);
    for (const char* c : {"edtBDGSMC", "edtBDGSNSRSBH", "cbxBGSSFXZXHY", "cbxBDGSSFXZXHY"}) EXPECT_TRUE(frame.Enabled(c));
    frame.Click("chkGQJLFSGQJL", false);
    for (const char* c : {"edtBDGSMC", "edtBDGSNSRSBH", "cbxBGSSFXZXHY", "cbxBDGSSFXZXHY"}) EXPECT_FALSE(frame.Enabled(c));
    EXPECT_EQ(clicked, std::vector<std::string>{"chkGQJLFSGQJL"});
    frame.MethodEventSuspended = true;
    frame.Click("chkGQJLFSGPQQ", true);
    EXPECT_EQ(clicked.size(), 1u);
    frame.SetReadOnlyView();
    EXPECT_FALSE(frame.Enabled("edtLXR"));
}

TEST_F(DYBAFrames, TheKeyFilterKeepsCodesDigitsAndLettersOnly) {
    const std::pair<char32_t, bool> keys[] = {{U'0', true}, {U'9', true}, {U'a', true}, {U'Z', true}, {U'-', true},
                                              {8, true},    {22, true},   {3, true},    {13, true},   {U'+', false},
                                              {U' ', false}, {U'中', false}, {0xE9, false}};
    for (const auto& [key, passes] : keys) EXPECT_EQ(DYBAKeyPasses(key), passes) << uint32_t(key);
}

}  // namespace
}  // namespace kv::test
