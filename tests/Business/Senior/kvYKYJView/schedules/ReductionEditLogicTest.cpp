// The reduction detail editor's logic over a scripted summary copy: the
// default row dropped on save, the row check before adding and saving, the
// matters and properties of the dictionary, the read-only month, the move
// with its question, and the captions by kind.
#include <map>

#include "ScheduleTestUtil.h"
#include "f_ReductionEditLogic.h"

namespace kv::test {
namespace {

class TEditHost : public TReductionEditHost {
public:
    void RowsChanged() override {}
};

class ReductionEditLogic : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        SetReductionEditSourceFactory([this] { return copy_; });
        logic_ = std::make_unique<TReductionEditLogic>(host_);
        copy_->Stored[second_.get()] = {{"M1", "X1", Currency(100), ""}};
    }
    void TearDown() override {
        SetReductionEditSourceFactory({});
        YKYJViewFixture::TearDown();
    }
    void Open(bool editable, bool noNext = false) {
        logic_->Open(first_.get(), editable, noNext, true, [this] { ++saved_; },
                     [this](bool forward, bool& noNext, bool& noPrev) -> IPtr<IInterface> {
                         moves_.push_back(forward);
                         noNext = true;
                         noPrev = false;
                         return second_;
                     });
    }
    void FillFirstRow(const char* amount) {
        logic_->EndEdit(0, 1, "残疾、孤老人员和烈属");
        logic_->EndEdit(0, 2, "残疾人减征");
        logic_->EndEdit(0, 3, amount);
    }

    std::shared_ptr<TScriptedReductionCopy> copy_ = std::make_shared<TScriptedReductionCopy>();
    IPtr<IErrorInfo> first_ = NewModuleErrorInfo(), second_ = NewModuleErrorInfo();
    TEditHost host_;
    std::unique_ptr<TReductionEditLogic> logic_;
    int saved_ = 0;
    std::vector<bool> moves_;
};

TEST_F(ReductionEditLogic, AnUnfilledSummaryShowsOneDefaultRowDroppedOnSave) {
    Open(true);
    ASSERT_EQ(logic_->RowCount(), 1);
    EXPECT_EQ(copy_->Rows[0].Tag, "Defualt");
    EXPECT_FALSE(logic_->Dirty());
    copy_->Verdict = -1;
    copy_->Error->SetError(1, "明细减免事项的汇总减免税额与总减免税额不一致，请检查。");
    EXPECT_FALSE(logic_->Save());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"明细减免事项的汇总减免税额与总减免税额不一致，请检查。"})
        << "the untouched row is dropped, the manager's total check refuses";
    EXPECT_EQ(copy_->Saves, 0);
}

TEST_F(ReductionEditLogic, IncompleteRowsStopTheAddAndTheSave) {
    Open(true);
    logic_->EndEdit(0, 1, "残疾、孤老人员和烈属");
    logic_->EndEdit(0, 2, "残疾人减征");
    EXPECT_TRUE(logic_->Dirty());
    EXPECT_EQ(copy_->Rows[0].Tag, "") << "a changed row is no default row any more";
    logic_->ClickAdd();
    EXPECT_EQ(logic_->RowCount(), 1) << "the amount is 0";
    EXPECT_FALSE(logic_->Save());
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"请先填写完整信息。", "请先填写完整信息。"}));
    logic_->EndEdit(0, 3, "100");
    logic_->ClickAdd();
    EXPECT_EQ(logic_->RowCount(), 2);
    EXPECT_EQ(logic_->CellText(0, 1), "残疾、孤老人员和烈属");
    EXPECT_EQ(logic_->CellText(0, 2), "残疾人减征");
    EXPECT_EQ(logic_->CellText(0, 3), "100.00");
    EXPECT_TRUE(logic_->Save()) << "the new untouched row is dropped";
    EXPECT_EQ(copy_->Stored[first_.get()].size(), 1u);
    EXPECT_EQ(saved_, 1);
    EXPECT_EQ(Shown("ShowInfo").back(), "保存成功。");
}

TEST_F(ReductionEditLogic, ChoicesComeFromTheDictionaryWithPleaseChooseFirst) {
    Open(true);
    EXPECT_EQ(logic_->Choices(0, 1), "－请选择－\r\n残疾、孤老人员和烈属");
    EXPECT_EQ(logic_->Choices(0, 2), "－请选择－") << "no matter chosen: no property";
    logic_->EndEdit(0, 1, "残疾、孤老人员和烈属");
    EXPECT_EQ(logic_->Choices(0, 2), "－请选择－\r\n残疾人减征");
    logic_->EndEdit(0, 1, "－请选择－");
    EXPECT_EQ(copy_->Rows[0].JMSX, "") << "please-choose empties the matter";
}

TEST_F(ReductionEditLogic, AFiledMonthShowsOnly) {
    Open(false);
    EXPECT_EQ(logic_->RowCount(), 0) << "no default row";
    EXPECT_EQ(logic_->Caption(), "减免税额明细查看");
    logic_->ClickAdd();
    logic_->ClickDelete(0);
    EXPECT_EQ(Shown("ShowInfo"),
              (std::vector<std::string>{"本月已经申报，不能进行增加！", "本月已经申报，不能进行删除！"}));
    copy_->JMFS = 1;
    EXPECT_EQ(logic_->Caption(), "免税收入明细查看");
    EXPECT_EQ(logic_->TotalCaption(), "总免税收入：  ");
    EXPECT_EQ(logic_->ColumnCaption(2), "免税性质");
}

TEST_F(ReductionEditLogic, AMoveAsksForUnsavedRowsAndTakesTheNeighboursFlags) {
    Open(true);
    EXPECT_EQ(logic_->Caption(), "减免税额明细编辑");
    EXPECT_FALSE(logic_->PrevEnabled());
    FillFirstRow("100");
    kvhost::QueueUIAnswer("3");
    logic_->Move(true);
    EXPECT_TRUE(moves_.empty()) << "取消 stays";
    kvhost::QueueUIAnswer("2");
    logic_->Move(true);
    EXPECT_EQ(moves_, std::vector<bool>{true});
    EXPECT_EQ(copy_->Saves, 0) << "不保存 drops the rows";
    EXPECT_EQ(copy_->Current, second_.get());
    EXPECT_FALSE(logic_->NextEnabled());
    EXPECT_TRUE(logic_->PrevEnabled());
    EXPECT_EQ(logic_->RowCount(), 1);
    EXPECT_FALSE(logic_->Dirty());
}

}  // namespace
}  // namespace kv::test
