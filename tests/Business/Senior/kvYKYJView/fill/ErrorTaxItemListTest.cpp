// The basic-data check result list: its rows and error texts, "清除" with
// the user's answer and the manager's outcome, and the dialog offscreen.
#include <QDialog>
#include <QPushButton>

#include "YKYJFillTestUtil.h"
#include "f_FrmErrorTaxItemList.h"
#include "f_VstGridView.h"

namespace kv::test {
namespace {

constexpr const char* kTwoErrorsAndAHint =
    R"([{"PropName":"ZZLX","RowId":"1","ErrorMsg":"证件类型不允许","Type":"Error"},)"
    R"({"PropName":"CSNY","RowId":"1","ErrorMsg":"请核实年龄","Type":"Hint"},)"
    R"({"PropName":"GJ","RowId":"1","ErrorMsg":"国籍不允许","Type":"Error"}])";

class ErrorTaxItemList : public YKYJFillFixture {
protected:
    void SetUp() override {
        YKYJFillFixture::SetUp();
        items_ = wages_->NewTaxItems();
        items_->AddTaxItem(NewWageRow("000001", "张三", kTwoErrorsAndAHint).get());
        items_->AddTaxItem(NewWageRow("000002", "李四", "[]").get());
    }
    IPtr<IARU_YKYJ_TaxItems> items_;
};

TEST_F(ErrorTaxItemList, ShowsTheErrorsOfARowOneALineWithoutItsHints) {
    EXPECT_EQ(TErrorTaxItemListLogic::ListCaption(wages_.get()), "正常工资薪金") << "the item's name, not the view's";
    TErrorTaxItemListLogic list("正常工资薪金", wages_.get(), items_.get());
    EXPECT_EQ(list.Title(), "正常工资薪金_纳税基础信息校验结果");
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.CellText(0, "ERRORMSG"), "证件类型不允许\r\n国籍不允许");
    EXPECT_EQ(list.CellText(0, "XM"), "张三");
    EXPECT_EQ(list.CellText(1, "ERRORMSG"), "");
    EXPECT_EQ(list.CellText(2, "XM"), "") << "past the rows";
    std::vector<std::string> fields;
    for (const TErrorListColumn& c : TErrorTaxItemListLogic::Columns()) fields.push_back(c.Field);
    EXPECT_EQ(fields, (std::vector<std::string>{"", "GH", "XM", "ZZLX", "ZZHM", "SDXM", "SRE", "ERRORMSG"}));
}

TEST_F(ErrorTaxItemList, ClearDeletesOnlyWhenTheUserAgreesAndClosesOnlyOnSuccess) {
    TErrorTaxItemListLogic list("正常工资薪金", wages_.get(), items_.get());
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(list.Clear());
    EXPECT_TRUE(wages_->Saves.empty()) << "\"no\" deletes nothing";
    EXPECT_EQ(Shown("AskYesNo"), (std::vector<std::string>{"确定清除校验结果数据吗"}));

    kvhost::QueueUIAnswer("yes");
    wages_->Fail("删除失败：数据库忙");
    EXPECT_FALSE(list.Clear()) << "a failed delete keeps the list open";
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"删除失败：数据库忙"}));
    EXPECT_EQ(list.RowCount(), 2);

    kvhost::QueueUIAnswer("yes");
    wages_->Succeed();
    EXPECT_TRUE(list.Clear());
    ASSERT_EQ(wages_->Saves.size(), 2u);
    EXPECT_EQ(wages_->Saves.back(), (TSavedCall{"SAVETYPE=DELETE;", 2}));
}

TEST_F(ErrorTaxItemList, OpensOnlyForRowsShowsThemAndClosesAfterClearing) {
    int opened = 0, result = -1;
    size_t gridRows = 0;
    std::string title;
    SetKitModalRunner([&](QDialog& d) {
        ++opened;
        d.show();
        title = d.windowTitle().toStdString();
        auto& list = dynamic_cast<Tfrm_ErrorTaxItemList&>(d);
        gridRows = list.VST()->Items().size();
        EXPECT_FALSE(list.btnBtnSave->isVisible());
        kvhost::QueueUIAnswer("yes");
        list.btnClear->click();
        result = d.result();
        return result;
    });
    ShowErrorTaxItemList("正常工资薪金", wages_.get(), nullptr);
    IPtr<IARU_YKYJ_TaxItems> empty = wages_->NewTaxItems();
    ShowErrorTaxItemList("正常工资薪金", wages_.get(), empty.get());
    EXPECT_EQ(opened, 0) << "no list, or an empty one, opens nothing";
    ShowErrorTaxItemList("正常工资薪金", wages_.get(), items_.get());
    SetKitModalRunner(nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(title, "正常工资薪金_纳税基础信息校验结果");
    EXPECT_EQ(gridRows, 2u);
    EXPECT_EQ(result, QDialog::Accepted) << "a successful clear closes the list";
    EXPECT_EQ(wages_->Saves, (std::vector<TSavedCall>{{"SAVETYPE=DELETE;", 2}}));
}

}  // namespace
}  // namespace kv::test
