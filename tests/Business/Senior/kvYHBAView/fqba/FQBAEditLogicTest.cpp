// The instalment row editor's logic: the person search, saving in add and
// modify mode through the detail view's callback, and moving with and
// without keeping a change.
#include "YHBAViewTestEnv.h"
#include "f_FQBAEditLogic.h"

namespace kv::test {
namespace {

class FQBAEditLogic : public YHBAViewTest {
protected:
    IPtr<IARU_YHBA_FQBAItem> NewRow(int kind = kFQBA_GQJL) {
        IPtr<IARU_YHBA_FQBAItem> row;
        rows_->NewItem(kind, row);
        row->SetFQBALB(kind);
        row->SetSDYF("202402");
        return row;
    }
    // A complete award row of the person.
    IPtr<IARU_YHBA_FQBAItem> FilledRow(const char* person) {
        IPtr<IARU_YHBA_FQBAItem> row = NewRow();
        row->SetNSR(Staff(person).get());
        row->SetPropAsTextByName("GQJLSJ", "2024-02-10");
        row->SetPropAsTextByName("CGFS", "1000");
        row->SetPropAsTextByName("CGBL", "0.5");
        row->SetPropAsTextByName("JSJG", "2500");
        row->SetYNSSDE(Amount("100"));
        row->SetPropAsTextByName("JXJNSE_1", "100");
        row->SetPropAsTextByName("JXJNSJ_1", "2025-03-31");
        return row;
    }
    static std::vector<IPtr<INsrItem>> ManyStaff(int n) {
        std::vector<IPtr<INsrItem>> staff;
        for (int i = 1; i <= n; ++i) {
            IPtr<INsrItem> p = Person(Format("N%d", {i}), Format("Zhang%d", {i}), "201", Format("G%03d", {i}));
            staff.push_back(p);
        }
        staff.push_back(Person("X", "李四", "201", ""));
        return staff;
    }
    std::vector<std::pair<IPtr<IARU_YHBA_FQBAItem>, int>> saved_;
    TFQBASaveDetail Recorder(bool stores = true) {
        return [this, stores](IPtr<IARU_YHBA_FQBAItem>& row, int mode) {
            saved_.push_back({row, mode});
            return stores;
        };
    }
};

TEST_F(FQBAEditLogic, TheNameSearchListsAtMostFiftyInAnyCase) {
    TFQBAEditLogic logic(NewRow(), emAdd, false, "", Recorder(), nullptr, ManyStaff(60));
    logic.Show();
    EXPECT_EQ(logic.Title(), "分期备案新增");
    EXPECT_EQ(logic.PeriodStart(), "2024-02-01");
    EXPECT_EQ(logic.PeriodEnd(), "2024-02-29");
    EXPECT_TRUE(logic.ShowsPlaceholder(pfXM));
    logic.EnterField(pfXM);
    EXPECT_EQ(logic.FieldText(pfXM), "");
    logic.FieldChanged(pfXM, "zh");
    ASSERT_EQ(logic.Entries().size(), TFQBAEditLogic::kMaxEntries);
    EXPECT_EQ(logic.Entries()[0].Text, "Zhang1[G001]");
    EXPECT_TRUE(logic.ListVisible());
    logic.SelectNext();
    logic.TakeSelected();
    EXPECT_TRUE(logic.PersonChosen());
    EXPECT_EQ(logic.FieldText(pfGH), "G002");
    EXPECT_EQ(logic.FieldText(pfXM), "Zhang2");
    EXPECT_EQ(logic.IdentityTypeText(), "居民身份证");
    // A person without a work number is listed by name alone, and not by work number.
    logic.FieldChanged(pfXM, "李");
    ASSERT_EQ(logic.Entries().size(), 1u);
    EXPECT_EQ(logic.Entries()[0].Text, "李四");
    EXPECT_FALSE(logic.PersonChosen());
    logic.FieldChanged(pfGH, "");
    EXPECT_EQ(logic.Entries().size(), 50u);
    // Nothing found: the other fields show their placeholders again.
    logic.FieldChanged(pfZZHM, "no such");
    EXPECT_FALSE(logic.ListVisible());
    EXPECT_TRUE(logic.ShowsPlaceholder(pfGH));
    // Clicking elsewhere without a choice puts the placeholder back.
    logic.ClickOutside();
    EXPECT_TRUE(logic.ShowsPlaceholder(pfZZHM));
}

TEST_F(FQBAEditLogic, AddingStoresAndStartsTheNextRow) {
    IPtr<IARU_YHBA_FQBAItem> next = NewRow();
    TFQBASaveDetail save = [&](IPtr<IARU_YHBA_FQBAItem>& row, int mode) {
        saved_.push_back({row, mode});
        row = next;
        return true;
    };
    TFQBAEditLogic logic(FilledRow("P1"), emAdd, false, "MGJG=2.50;", save, nullptr);
    logic.Show();
    // Without a chosen person the row's own check speaks.
    EXPECT_FALSE(logic.Save());
    EXPECT_EQ(Shown("ShowInfo").size(), 1u);
    EXPECT_TRUE(saved_.empty());
    logic.FieldChanged(pfXM, "张三");
    logic.TakeEntry(0);
    logic.Frame().SetText("edtGQJLSJ", "2024-02-10");
    EXPECT_FALSE(logic.Save());
    ASSERT_EQ(saved_.size(), 1u) << (Shown("ShowInfo").empty() ? "" : Shown("ShowInfo").back());
    EXPECT_EQ(saved_[0].second, emAdd);
    EXPECT_EQ(saved_[0].first->GetNSR()->GetXM(), "张三");
    EXPECT_EQ(logic.Row().get(), next.get());
    EXPECT_TRUE(logic.ShowsPlaceholder(pfXM));
    EXPECT_FALSE(logic.PersonChosen());
}

TEST_F(FQBAEditLogic, AFailedStoreKeepsThePerson) {
    TFQBAEditLogic logic(FilledRow("P1"), emAdd, false, "", Recorder(false), nullptr);
    logic.Show();
    logic.FieldChanged(pfXM, "张三");
    logic.TakeEntry(0);
    logic.Frame().SetText("edtGQJLSJ", "2024-02-10");
    logic.Save();
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_TRUE(logic.PersonChosen());
    EXPECT_EQ(logic.FieldText(pfXM), "张三");
}

TEST_F(FQBAEditLogic, AnAbnormalPersonCannotBeSavedInModifyMode) {
    TFQBAEditLogic logic(FilledRow("P3"), emModify, false, "", Recorder(), nullptr);
    logic.Show();
    EXPECT_EQ(logic.Title(), "分期备案修改");
    EXPECT_FALSE(logic.PersonEditable());
    EXPECT_EQ(logic.FieldText(pfXM), "王五");
    logic.Frame().SetText("edtCGFS", "2000");
    EXPECT_FALSE(logic.Save());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"当前纳税人信息不全，系统不能进行保存，请检查！"});
    EXPECT_TRUE(saved_.empty());
}

TEST_F(FQBAEditLogic, MovingWithNoDiscardsTheChange) {
    IPtr<IARU_YHBA_FQBAItem> first = FilledRow("P1"), second = FilledRow("P2");
    TFQBANavigate navigate = [&](bool next, IPtr<IARU_YHBA_FQBAItem>& row, int& position) {
        row = next ? second : first;
        position = next ? 2 : 0;
    };
    TFQBAEditLogic logic(first, emModify, false, "MGJG=2.50;", Recorder(), navigate);
    logic.Show();
    logic.Frame().SetText("edtCGFS", "7");
    Answer({"no"});
    logic.Move(true);
    EXPECT_EQ(first->GetPropAsTextByName("CGFS"), "1000");
    EXPECT_TRUE(saved_.empty());
    EXPECT_EQ(logic.Row().get(), second.get());
    EXPECT_EQ(logic.FieldText(pfXM), "李四");
    EXPECT_FALSE(logic.NextEnabled());
    EXPECT_TRUE(logic.PrevEnabled());
    // Unchanged and valid: saving says so without storing.
    logic.Save();
    EXPECT_EQ(Shown("ShowInfo").back(), "保存成功。");
    EXPECT_TRUE(saved_.empty());
    // Yes keeps and stores the change before moving.
    logic.Frame().SetText("edtCGFS", "9");
    Answer({"yes"});
    logic.Move(false);
    ASSERT_EQ(saved_.size(), 1u) << Shown("ShowInfo").back();
    EXPECT_EQ(second->GetPropAsTextByName("CGFS"), "9");
    EXPECT_EQ(Supports<IARU_YHBA_FQBAGQJLItem>(second)->GetJSJG(), Amount("22.5"));
    EXPECT_FALSE(logic.PrevEnabled());
}

TEST_F(FQBAEditLogic, ViewingSavesNothing) {
    TFQBAEditLogic logic(FilledRow("P1"), emView, true, "", nullptr, nullptr);
    logic.Show();
    EXPECT_EQ(logic.Title(), "分期备案查看");
    EXPECT_FALSE(logic.SaveEnabled());
    EXPECT_TRUE(logic.Frame().ReadOnly());
    EXPECT_TRUE(logic.Save());
    EXPECT_TRUE(logic.Close());
}

}  // namespace
}  // namespace kv::test
