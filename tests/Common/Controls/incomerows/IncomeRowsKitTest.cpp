// What the income lists and row editors of the returns take from the kit,
// over a small editor and list of its own: the close question of a row
// editor by mode, the fields that recalculate live, the amount and line
// helpers of the kinds' fields, the search panel and the paging bar.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "HostApi.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_IncomeListKit.h"
#include "f_IncomeRowEditModel.h"

namespace kv::test {
namespace {

// An editor of one row: an amount, a text, a list, a date and a label, the
// first three bound to properties, the amount saved by Save's answer.
class TKitRowEditor : public TIncomeRowEditModel {
public:
    explicit TKitRowEditor(int mode) {
        mode_ = mode;
        AddPanel({"pnlMain",
                  "",
                  {{"edtSRE", "收入额", TEditControl::Money},
                   {"edtBZ", "备注", TEditControl::Text},
                   {"cbxSDXM", "所得项目", TEditControl::Combo},
                   {"dtpQSRQ", "起始日期", TEditControl::Date},
                   {"edtYNSE", "应纳税额", TEditControl::Money, true},
                   {"lblTip", "提示", TEditControl::Label}}},
                 true);
        bindings_ = {{"SRE", "edtSRE"}, {"BZ", "edtBZ"}, {"SDXM", "cbxSDXM"}, {"QSRQ", "dtpQSRQ"}, {"YNSE", "edtYNSE"}};
        SetLive();
        TakeSnapshot();
    }
    void SetDataToView(const std::string&) override {}
    bool DoSave() override {
        ++Saves;
        return SaveResult;
    }
    void DisableSave() { saveEnabled_ = false; }
    using TIncomeRowEditModel::PropOf;

    int Saves = 0;
    bool SaveResult = true;
};

class IncomeRowsKit : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        kvhost::ClearUIRecords();
    }
};

TEST_F(IncomeRowsKit, ClosingAnEditorAsksOnlyAboutUnsavedChangesOfARowThatMaySaveThem) {
    struct Case {
        const char* What;
        int Mode;
        bool Changed, SaveOff;
        const char* Answer;
        int Expected;
        bool Closes;
        int Saves;
    };
    for (const Case c : {Case{"unchanged", 0, false, false, "", 0, true, 0},
                         Case{"browsed", 2, true, false, "1", 0, true, 0},
                         Case{"may not save", 1, true, true, "1", 2, true, 0},
                         Case{"saved", 1, true, false, "1", 1, true, 1},
                         Case{"not saved", 0, true, false, "2", 2, true, 0},
                         Case{"cancelled", 1, true, false, "3", 3, false, 0}}) {
        kvhost::ClearUIRecords();
        TKitRowEditor editor(c.Mode);
        if (c.SaveOff) editor.DisableSave();
        if (c.Changed) editor.Field("edtSRE")->Text = "100.00";
        if (*c.Answer) {
            kvhost::QueueUIAnswer(c.Answer);
            kvhost::QueueUIAnswer(c.Answer);
        }
        EXPECT_EQ(editor.AskSaveOnClose(), c.Expected) << c.What;
        EXPECT_EQ(editor.MayClose(), c.Closes) << c.What;
        EXPECT_EQ(editor.Saves, c.Saves) << c.What;
    }
    TKitRowEditor failing(1);
    failing.SaveResult = false;
    failing.Field("edtBZ")->Text = "改";
    kvhost::QueueUIAnswer("1");
    EXPECT_FALSE(failing.MayClose()) << "a failed save keeps the editor open";
}

TEST_F(IncomeRowsKit, OnlyBoundWritableAmountsTextsAndListsRecalculateLiveAndNoneWhileBrowsing) {
    TKitRowEditor editor(1);
    for (const auto& [field, live] : std::vector<std::pair<const char*, bool>>{
             {"edtSRE", true}, {"edtBZ", true}, {"cbxSDXM", true}, {"dtpQSRQ", false}, {"edtYNSE", false},
             {"lblTip", false}})
        EXPECT_EQ(editor.Field(field)->Live, live) << field;
    EXPECT_EQ(editor.PropOf("cbxSDXM"), "SDXM");
    EXPECT_EQ(editor.PropOf("lblTip"), "");
    TKitRowEditor browsed(2);
    for (const std::string& name : browsed.Order()) EXPECT_FALSE(browsed.Field(name)->Live) << name;
    EXPECT_FALSE(browsed.SaveVisible());
}

TEST_F(IncomeRowsKit, TheKindsFieldHelpersChooseByAmountAndKeepOnlyLinesThatHoldSomething) {
    TEditField rate;
    SetFieldItems(rate, {"10.00", "20.00", "30.00"});
    for (const auto& [typed, chosen] : std::vector<std::pair<const char*, const char*>>{
             {"20%", "20.00"}, {"30", "30.00"}, {" 10.0 ", "10.00"}, {"45%", "10.00"}}) {
        ChooseAmount(rate, typed);
        EXPECT_EQ(rate.Text, chosen) << typed;
    }
    EXPECT_EQ(FieldLines("  一 \n\n \t\n二\n"), (std::vector<std::string>{"一", "二"}));
    EXPECT_EQ(DateFieldText(TDate(kEmptyDate)), "");
    EXPECT_EQ(DateFieldText(TDate(45383)), "2024-04-01");
}

TEST_F(IncomeRowsKit, TheSearchPanelRunsWithItsFourTextsAndResetEmptiesThem) {
    QWidget list;
    std::vector<std::string> runs;
    TIncomeListSearch s = NewIncomeListSearch(&list, "pnlSearch", {"", "是", "否"},
                                              [&](const std::string& gh, const std::string& xm,
                                                  const std::string& zzhm, const std::string& yesNo) {
                                                  runs.push_back(gh + "|" + xm + "|" + zzhm + "|" + yesNo);
                                              });
    EXPECT_TRUE(s.Panel->isHidden()) << "hidden until the list opens it";
    s.GH->setText("007");
    s.XM->setText("张三");
    s.ZZHM->setText("110");
    s.SFJCLSGL->setCurrentIndex(1);
    s.Search->click();
    s.Clear->click();
    s.Search->click();
    EXPECT_EQ(runs, (std::vector<std::string>{"007|张三|110|是", "|||"}));
}

TEST_F(IncomeRowsKit, ThePagingBarShowsThePageAndRunsItsButtonsAndTheTypedSize) {
    QWidget list;
    std::vector<std::string> ran;
    TIncomeListPaging p = NewIncomeListPaging(&list, 10, "btnPagePrev", "100",
                                              {[&] { ran.push_back("prev"); }, [&] { ran.push_back("next"); },
                                               [&](const std::string& size) { ran.push_back("size " + size); }});
    list.setLayout(p.Layout);
    p.Show("2/3", "共250条记录", 100, true, true, false);
    EXPECT_EQ(p.Info->text(), "2/3");
    EXPECT_EQ(p.Count->text(), QStringLiteral("共250条记录"));
    EXPECT_TRUE(p.Prev->isEnabled());
    EXPECT_FALSE(p.Next->isEnabled());
    p.Prev->click();
    p.PageSize->setText("50");
    emit p.PageSize->editingFinished();
    p.Show("1/5", "共250条记录", 50, false, false, true);
    p.Next->click();
    EXPECT_EQ(ran, (std::vector<std::string>{"prev", "size 50", "next"}));
    EXPECT_EQ(p.PageSize->text(), "50");
}

}  // namespace
}  // namespace kv::test
