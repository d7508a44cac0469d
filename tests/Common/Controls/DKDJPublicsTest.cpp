// The routines the editor dialogs share: the neutral first entry, the
// outcome of a call, the input snapshot, the JSON report and row moves.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QStandardItemModel>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "ARUEdit.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_CommonIntf.h"
#include "f_DKDJPublics.h"
#include "f_VarConstIntf.h"
#include "kvXPDateEdit.h"

namespace kv::test {
namespace {

class DKDJPublics : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        kvhost::ClearUIRecords();
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const auto& r : kvhost::UIRecords()) out.push_back(r.Kind + ":" + r.Text);
        return out;
    }
};

TEST_F(DKDJPublics, PleaseChooseComesFirst) {
    EXPECT_EQ(PrependPleaseChoose("  "), "－请选择－");
    EXPECT_EQ(PrependPleaseChoose("甲\r\n乙"), "－请选择－\r\n甲\r\n乙");
}

TEST_F(DKDJPublics, TheJsonReportCountsAllButHints) {
    EXPECT_EQ(ShowJSONResultMessage("T", R"([{"Type":"Hint","ErrorMsg":"a"},{"Type":"Hint","ErrorMsg":"b"}])", "关闭"), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"ShowInfo:"});
    kvhost::ClearUIRecords();
    EXPECT_EQ(ShowJSONResultMessage("T", R"([{"Type":"Error","ErrorMsg":"收入不能为负"},{"Type":"Hint","ErrorMsg":"b"}])",
                                    ""),
              -1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"ShowInfo:【T】编辑错误:收入不能为负"});
    EXPECT_EQ(ShowJSONResultMessage("T", "", ""), -1);
    EXPECT_EQ(ShowJSONResultMessage("T", "[{", ""), -1) << "no JSON: logged";
}

TEST_F(DKDJPublics, AResultFileIsShownAndDeletedOnlyInsideTheTemporaryFolder) {
    const std::string temp = GetGlobalSubAppInfo()->GetTempPath();
    std::filesystem::create_directories(temp);
    const std::string inside = temp + "result.txt", outside = install_->Root() + "keep.txt";
    for (const std::string& f : {inside, outside}) std::ofstream(f) << "x";
    IPtr<IErrorInfo> e = NewModuleErrorInfo();
    e->SetError(2, inside);
    ShowErrorInfo("标题", e.get(), "关闭");
    EXPECT_FALSE(std::filesystem::exists(inside));
    e->SetError(2, outside);
    ShowErrorInfo("标题", e.get(), "关闭");
    EXPECT_TRUE(std::filesystem::exists(outside)) << "a path elsewhere is never deleted";
    e->SetError(2, temp + "../keep.txt");
    EXPECT_FALSE(IsInModuleTempFolder(temp + "../keep.txt"));
    e->SetError(1, "保存失败");
    ShowErrorInfo("标题", e.get(), "关闭");
    ASSERT_EQ(Shown().size(), 3u);
    EXPECT_EQ(Shown()[0], "ShowResultDialog:标题|x|关闭") << "the file's lines, not its name";
    EXPECT_EQ(Shown()[2], "ShowInfo:保存失败");
}

TEST_F(DKDJPublics, TheInputSnapshotFollowsVisibleInputsOnly) {
    QWidget dialog;
    auto* edit = new TARUEdit(&dialog);
    edit->setText("张三");
    auto* box = new QCheckBox(&dialog);
    auto* date = new QDateEdit(QDate(2019, 2, 1), &dialog);
    auto* label = new QLabel("标签", &dialog);
    label->setObjectName("lbName");
    auto* hidden = new TARUEdit(&dialog);
    hidden->setText("看不见");
    hidden->hide();
    const QString before = GetDialogInputText(&dialog);
    EXPECT_EQ(before, QStringLiteral("张三否20190201标签"));
    box->setChecked(true);
    EXPECT_NE(GetDialogInputText(&dialog), before);
    date->setDate(QDate(2019, 3, 1));
    EXPECT_TRUE(GetDialogInputText(&dialog).contains("20190301"));
}

TEST_F(DKDJPublics, TheInputSnapshotReadsTheKitsDateEditOnce) {
    QWidget dialog;
    auto* date = new TkvXPTrellisDateEdit(&dialog);
    date->SetDate(EncodeDate(2024, 3, 5));
    const QString before = GetDialogInputText(&dialog);
    EXPECT_EQ(before, QStringLiteral("20240305"));
    date->SetText("2024.3.6");
    EXPECT_EQ(GetDialogInputText(&dialog), QStringLiteral("20240306"));
}

TEST_F(DKDJPublics, NextAndPriorRowsStopAtTheEnds) {
    QStandardItemModel model(3, 1);
    QTreeView tree;
    tree.setModel(&model);
    EXPECT_TRUE(SelectNextNode(&tree)) << "no focus: the first row";
    EXPECT_EQ(tree.currentIndex().row(), 0);
    EXPECT_TRUE(SelectNextNode(&tree));
    EXPECT_FALSE(SelectNextNode(&tree)) << "row 2, the last";
    EXPECT_FALSE(SelectNextNode(&tree));
    EXPECT_EQ(tree.currentIndex().row(), 2) << "unchanged";
    EXPECT_TRUE(SelectPrevNode(&tree));
    EXPECT_FALSE(SelectPrevNode(&tree));
    QTreeView empty;
    QStandardItemModel none;
    empty.setModel(&none);
    EXPECT_FALSE(VSTHasFirstNode(&empty));
}

}  // namespace
}  // namespace kv::test
