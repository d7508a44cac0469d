// The deferred-tax filing list against the loopback simulator: a filing
// the clerk sends reads "申报成功" after the feedback and is then neither
// sent again nor deleted.
#include "HostApi.h"
#include "UI/HeadlessUI.h"
#include "YHBAFilingTestEnv.h"
#include "YHBAViewTestEnv.h"
#include "f_DYBADeclareLogic.h"

namespace kv::test {
namespace {

class DYBAFilingView : public YHBAFilingTest {
protected:
    DYBAFilingView() : YHBAFilingTest(taxsim::TYHBAOptions{0}) {}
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
    // An FSSGS head with a stock-option row for each person.
    void StoreFiling(std::initializer_list<const char*> persons) {
        IPtr<IARU_YHBA_DYBAManager> manager = ARU_YHBA_DYBAManager();
        IPtr<IARU_YHBA_DYBAItemManager> kind = manager->GetItemManager("DYBA01");
        IPtr<IARU_YHBA_DYBADeclareItem> head;
        kind->NewDeclareInfo(head);
        head->SetPropText("GQJLFSGPQQ", "1");
        head->SetPropText("LYPJRS", "100");
        head->SetLXR("赵会计");
        ASSERT_EQ(manager->SaveObjects(HeadList(*manager, {head}).get(), "SAVETYPE=INSERT;", nullptr), 0);
        IPtr<IARU_YHBA_DYBAItems> rows = manager->NewItems();
        for (const char* nsrid : persons) {
            IPtr<IARU_YHBA_DYBAItem> row;
            kind->NewItem(head.get(), "DYBA0101", row);
            row->SetNSR(YHBAStaff(nsrid).get());
            row->SetPropValue("SYR", "2021-06-10", nullptr);
            rows->AddDYBAItem(row.get());
        }
        ASSERT_EQ(kind->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0);
    }
};

TEST_F(DYBAFilingView, ASentFilingIsAcceptedAndThenKept) {
    StoreFiling({"P1", "P2"});
    TDYBADeclareLogic logic;
    ASSERT_EQ(logic.RowCount(), 1);
    EXPECT_EQ(logic.CellText(0, 2), "非上市公司递延纳税备案表");
    EXPECT_EQ(logic.CellText(0, 5), "2");
    EXPECT_EQ(logic.StateText(0), "未申报");
    std::string params;
    logic.CheckAll(true);
    ASSERT_TRUE(logic.DetailParams(daModify, params, 7));
    EXPECT_NE(params.find("DATASCAN=1;"), std::string::npos);

    logic.CheckAll(true);
    kvhost::ClearUIRecords();
    ASSERT_TRUE(logic.Send());
    EXPECT_EQ(OfficeFilings(), 1);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"递延纳税备案申报发送成功。"}) << "sent, and told so";
    logic.CheckAll(true);
    ASSERT_TRUE(logic.Feedback());
    ASSERT_EQ(logic.StateText(0), "申报成功");
    EXPECT_FALSE(logic.CellText(0, 3).empty()) << "the office's filing number";

    // Filed: only looked at, never sent again nor deleted.
    logic.CheckAll(true);
    ASSERT_TRUE(logic.DetailParams(daModify, params, 7));
    EXPECT_NE(params.find("DATASCAN=2;"), std::string::npos);
    kvhost::ClearUIRecords();
    logic.CheckAll(true);
    EXPECT_FALSE(logic.Send());
    logic.CheckAll(true);
    EXPECT_FALSE(logic.Delete());
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"所选备案已申报成功，不可再次申报。", "所选备案已申报成功，不能删除。"}));
    EXPECT_EQ(OfficeFilings(), 1);
    EXPECT_EQ(install_->Count("ARU_DYBA_FSSGSSBB"), 1);
}

TEST_F(DYBAFilingView, CommandsWithoutACheckedRowSayWhy) {
    StoreFiling({"P1"});
    TDYBADeclareLogic logic;
    std::string params;
    EXPECT_FALSE(logic.DetailParams(daModify, params, 0));
    EXPECT_FALSE(logic.Send());
    EXPECT_FALSE(logic.Delete());
    EXPECT_EQ(Shown("ShowInfo"),
              (std::vector<std::string>{"请选择需要修改的数据项。", "请选择需要申报的数据项。", "请选择需要删除的数据项。"}));
    ASSERT_TRUE(logic.DetailParams(daAdd, params, 0));
    EXPECT_NE(params.find("DATASCAN=0;"), std::string::npos);
    // Deleting an unfiled filing asks and removes it.
    kvhost::QueueUIAnswer("yes");
    logic.CheckAll(true);
    EXPECT_TRUE(logic.Delete());
    EXPECT_EQ(logic.RowCount(), 0);
}

}  // namespace
}  // namespace kv::test
