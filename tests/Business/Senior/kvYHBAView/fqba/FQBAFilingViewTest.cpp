// The instalment filing list against the loopback simulator: a filing the
// clerk sends is accepted and reads "申报成功" after the feedback.
#include "HostApi.h"
#include "UI/HeadlessUI.h"
#include "YHBAFilingTestEnv.h"
#include "YHBAViewTestEnv.h"
#include "f_FQBADeclareLogic.h"

namespace kv::test {
namespace {

class FQBAFilingView : public YHBAFilingTest {
protected:
    FQBAFilingView() : YHBAFilingTest(taxsim::TYHBAOptions{0}) {}
    void SetUp() override {
        YHBAFilingTest::SetUp();
        GetGlobalSystemBusinessInfo()->SetSDYF("202402");
        GetGlobalSystemBusinessInfo()->SetKJYF("202402");
        StoreYHBAStaff(*install_);
        kvhost::ClearUIRecords();
    }
    void TearDown() override {
        kvhost::ClearUIRecords();
        YHBAFilingTest::TearDown();
    }
    static std::vector<std::string> Shown(const std::string& kind) {
        std::vector<std::string> out;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) out.push_back(r.Text);
        return out;
    }
};

TEST_F(FQBAFilingView, ASentFilingIsAcceptedOnFeedback) {
    IPtr<IARU_YHBA_FQBADeclareInfoMgr> heads = ARU_YHBA_FQBADeclareInfoMgr();
    IPtr<IARU_YHBA_FQBAManager> rows = ARU_YHBA_FQBAManager();
    StoreFQBAHead(*heads, *rows, kFQBA_GQJL, {"P1", "P2"});
    TFQBADeclareHost host = TFQBADeclareHost::Default();
    host.HasUnverifiedPersons = [] { return false; };
    TFQBADeclareLogic logic(heads, rows, host);
    ASSERT_EQ(logic.RowCount(), 1);
    logic.CheckAll(true);
    ASSERT_TRUE(logic.Send());
    EXPECT_EQ(OfficeFilings(), 1);
    EXPECT_EQ(logic.CellText(0, 6), "申报处理中");
    logic.CheckAll(true);
    ASSERT_TRUE(logic.Feedback());
    EXPECT_EQ(logic.CellText(0, 6), "申报成功");
    EXPECT_FALSE(logic.CellText(0, 3).empty()) << "the office's filing number";
    // Filed: not sent twice, but its feedback may be asked again.
    logic.CheckAll(true);
    kvhost::ClearUIRecords();
    EXPECT_FALSE(logic.Send());
    ASSERT_EQ(Shown("ShowInfo").size(), 1u);
    EXPECT_NE(Shown("ShowInfo")[0].find("为已申报数据，不可再次申报。"), std::string::npos);
}

}  // namespace
}  // namespace kv::test
