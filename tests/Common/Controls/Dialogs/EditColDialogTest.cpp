// "批量修改": which columns it offers, the value rules of a column, the
// key filter and the checks of OK.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include <QLabel>
#include <QTest>

#include "../Grid/GridTestRows.h"
#include "ARUComboBox.h"
#include "ARUEdit.h"
#include "UI/HeadlessUI.h"
#include "f_FrmEditCol.h"

namespace kv::test {
namespace {

class EditColDialog : public ViewTest {
protected:
    TGridOnHost g;
    TVSTColumn* Col(const std::string& caption, const std::string& field, uint8_t kind, bool imported = true) {
        TVSTColumn* c = g.Column(caption, field);
        c->DataKind = kind;
        c->OptionFlag = !imported;
        return c;
    }
    std::vector<std::string> Captions(const TEditColLogic& logic) {
        std::vector<std::string> out;
        for (const auto& c : logic.Choices()) out.push_back(c.Caption);
        return out;
    }
};

TEST_F(EditColDialog, OnlyImportedNumberAndDateColumnsAreOffered) {
    g.grid->Columns().Add()->Fixed = true;
    Col("姓名", "XM", dkText);
    Col("收入", "SRE", dkNumber);
    Col("所得期间起", "QSRQ", dkDate);
    Col("累计收入", "LJSRE", dkNumber, false);
    Col("减除费用", "BQQTKC.JCFY", dkNumber);
    Col("基本减除", "JCFY", dkNumber);
    Col("养老", "BQQTKC.SYYLBX", dkNumber);
    Col("子女教育", "LJZXFJKC.ZNJYZC", dkNumber);
    Col("隐藏", "YC", dkNumber)->Visible = false;
    TEditColLogic logic;
    logic.Fill(g.grid.get(), {});
    EXPECT_EQ(Captions(logic), (std::vector<std::string>{"－请选择－", "收入", "所得期间起", "子女教育"}));
    logic.Fill(g.grid.get(), {true, true, true});
    EXPECT_EQ(Captions(logic), (std::vector<std::string>{"－请选择－", "收入", "所得期间起", "减除费用", "养老"}));
}

TEST_F(EditColDialog, NoNumberOrDateColumnLeavesOnlyPleaseChooseAndOkRefuses) {
    Col("姓名", "XM", dkText);
    g.grid->BuildColumns();
    TFrm_EditCol dialog;
    dialog.Prepare(g.grid.get(), "批量修改", {}, {});
    EXPECT_EQ(dialog.CBoxCol->count(), 1);
    kvhost::ClearUIRecords();
    dialog.OkClick();
    ASSERT_EQ(kvhost::UIRecords().size(), 1u);
    EXPECT_EQ(kvhost::UIRecords()[0].Text, "请选择需要编辑的列！");
    EXPECT_EQ(dialog.result(), 0) << "stays open";
}

TEST_F(EditColDialog, TheChecksOfOk) {
    struct {
        const char *caption, *value;
        uint8_t op;
        const char* message;
    } const cases[] = {
        {"收入", "0", eoDivide, "除数不能为零，请重新输入！"},
        {"收入", "0", eoMultiply, ""},
        {"收入", "12a", eoAssign, "您输入的数值不符合要求，请重新输入！"},
        {"收入", "12.5", eoAdd, ""},
        {"任职受雇日期", "2019-13-01", eoAssign, "您输入的日期不符合要求，请重新输入！"},
        {"任职受雇日期", "2019-12-01", eoAssign, ""},
        {"任职受雇日期", "20191201", eoAssign, ""},
        {"－请选择－", "1", eoAssign, "请选择需要编辑的列！"},
    };
    for (const auto& c : cases) EXPECT_EQ(TEditColLogic::Check(c.caption, c.value, c.op), c.message) << c.caption << c.value;
}

TEST_F(EditColDialog, AThirdDecimalCannotBeTyped) {
    EXPECT_TRUE(TEditColLogic::KeyAllowed('5', "12.3", 4, false));
    EXPECT_FALSE(TEditColLogic::KeyAllowed('5', "12.34", 5, false));
    EXPECT_TRUE(TEditColLogic::KeyAllowed('5', "12.34", 1, false)) << "before the point";
    EXPECT_FALSE(TEditColLogic::KeyAllowed('-', "", 0, false));
    Col("收入", "SRE", dkNumber);
    g.grid->BuildColumns();
    TFrm_EditCol dialog;
    dialog.Prepare(g.grid.get(), "", {}, {});
    dialog.CBoxCol->setCurrentIndex(1);
    dialog.show();
    dialog.EditValue->setFocus();
    dialog.EditValue->setText("1.25");
    dialog.EditValue->setCursorPosition(4);
    QTest::keyClicks(dialog.EditValue, "7x");
    EXPECT_EQ(dialog.EditValue->text(), "1.25");
}

TEST_F(EditColDialog, AColumnSetsTheOperatorAndValueRules) {
    Col("收入", "SRE", dkNumber);
    Col("任职受雇日期", "RZSGRQ", dkDate);
    Col("减按计税比例", "XDSL", dkNumber);
    Col("减除费用", "BQQTKC.JCFY", dkNumber);
    g.grid->BuildColumns();
    TFrm_EditCol dialog;
    dialog.Prepare(g.grid.get(), "", [](const std::string& field, std::string& items, std::string& related, int& index) {
        if (field != "XDSL") return;
        items = "100%,50%";
        related = "100, 50";
        index = 1;
    }, {true, false, false});
    dialog.CBoxCol->setCurrentIndex(1);
    EXPECT_TRUE(dialog.BtnOperater->menu()) << "any operator";
    EXPECT_EQ(dialog.EditValue->text(), "0");
    dialog.CBoxCol->setCurrentIndex(2);
    EXPECT_FALSE(dialog.BtnOperater->menu());
    EXPECT_EQ(dialog.EditValue->text(), "");
    EXPECT_EQ(dialog.EditValue->maxLength(), 10);
    dialog.CBoxCol->setCurrentIndex(3);
    EXPECT_FALSE(dialog.cbxEditValue->isHidden());
    EXPECT_FALSE(dialog.lbPercent->isHidden());
    EXPECT_EQ(dialog.EditValue->text(), "50");
    dialog.CBoxCol->setCurrentIndex(4);
    EXPECT_EQ(dialog.EditValue->text(), "") << "the caller's list has no value for it";
    TFrm_EditCol plain;
    plain.Prepare(g.grid.get(), "", {}, {true, false, false});
    plain.CBoxCol->setCurrentIndex(4);
    EXPECT_EQ(plain.EditValue->text(), "5000.00") << "the basic deduction of the parameters";
    const TEditColRequest r = plain.Request(g.grid.get());
    EXPECT_EQ(r.ColumnCaption, "减除费用");
    EXPECT_EQ(r.ColumnIndex, 3);
    EXPECT_EQ(r.Operator, eoAssign);
    EXPECT_EQ(r.Scope, esPage);
    EXPECT_EQ(GetEditColOperatorText(eoDivide), "÷");
    EXPECT_EQ(GetEditColOperatorText(9), "");
}

TEST_F(EditColDialog, ShowEditColDlgHandsBackTheRequest) {
    Col("收入", "SRE", dkNumber);
    g.grid->BuildColumns();
    SetKitModalRunner([](QDialog& d) {
        auto& dialog = static_cast<TFrm_EditCol&>(d);
        dialog.CBoxCol->setCurrentIndex(1);
        dialog.SetOperator(eoMultiply);
        dialog.EditValue->setText("1.5");
        dialog.rbAll->setChecked(true);
        dialog.OkClick();
        return d.result();
    });
    TEditColRequest r;
    EXPECT_TRUE(ShowEditColDlg(g.grid.get(), "批量修改", r));
    SetKitModalRunner({});
    EXPECT_EQ(r.ColumnCaption, "收入");
    EXPECT_EQ(r.ColumnIndex, 0);
    EXPECT_EQ(r.Value, "1.5");
    EXPECT_EQ(r.Operator, eoMultiply);
    EXPECT_EQ(r.Scope, esAll);
}

}  // namespace
}  // namespace kv::test
