// The kit's edit and combo box: input styles, key and paste rules, the
// validation hint, frame colours, drop-down width and item tooltips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "ARUComboBox.h"
#include "ARUEdit.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

struct StyleCase {
    const char* name;
    TInputStyle style;
    int decimals;
    double value;
    const char* shown;
    const char* focused;
};
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }
class EditStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(EditStyle, ShowsTheValue) {
    const StyleCase& c = GetParam();
    TEditValueLogic e;
    e.SetInputStyle(c.style);
    e.SetDecimalLength(c.decimals);
    e.SetValue(c.value);
    EXPECT_EQ(e.Text().toStdString(), c.shown);
    e.Enter();
    EXPECT_EQ(e.Text().toStdString(), c.focused);
    e.Leave();
    EXPECT_EQ(e.Text().toStdString(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, EditStyle,
    ::testing::Values(StyleCase{"Currency", IsCurrency, 2, 1234.5, "￥1234.50", "1234.50"},
                      StyleCase{"Percent", ISPercent, 1, 12.5, "12.5%", "12.5"},
                      StyleCase{"Number", ISNumber, 0, 42, "42", "42"},
                      StyleCase{"FloatNegative", IsFloat, 3, -0.25, "-0.250", "-0.250"},
                      StyleCase{"TextIgnoresTheValue", ISText, 2, 7, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditValue, LeavingReadsTheText) {
    TEditValueLogic e;
    e.SetInputStyle(IsCurrency);
    e.SetDecimalLength(2);
    e.SetValue(5);
    e.Enter();
    e.TextChanged("");
    e.Leave();
    EXPECT_EQ(e.Text().toStdString(), "￥0.00");
    e.Enter();
    e.TextChanged("abc");
    EXPECT_EQ(e.Value(), 0) << "not a number counts as 0";
    e.TextChanged("￥88.125");
    EXPECT_DOUBLE_EQ(e.Value(), 88.125);
    e.Leave();
    EXPECT_EQ(e.Text().toStdString(), "￥88.13");
    e.SetDecimalLength(0);
    EXPECT_EQ(e.Text().toStdString(), "￥88") << "new decimals reformat";
    e.SetInputStyle(ISText);
    EXPECT_TRUE(e.Text().isEmpty());
    e.SetInputStyle(ISPercent);
    e.TextChanged("12.5%");
    EXPECT_DOUBLE_EQ(e.Value(), 12.5);
}

struct KeyCase {
    const char* name;
    TInputStyle style;
    const char* text;
    char typed;
    bool allowed;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
class EditKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EditKeys, Typed) {
    const KeyCase& c = GetParam();
    TEditValueLogic e;
    e.SetInputStyle(c.style);
    e.TextChanged(c.text);
    EXPECT_EQ(e.CharAllowed(QChar(c.typed)), c.allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeys,
    ::testing::Values(KeyCase{"NumberDigit", ISNumber, "1", '5', true},
                      KeyCase{"NumberRefusesMinus", ISNumber, "1", '-', false},
                      KeyCase{"NumberOnePoint", ISNumber, "1", '.', true},
                      KeyCase{"NumberSecondPoint", ISNumber, "1.2", '.', false},
                      KeyCase{"CurrencyLetter", IsCurrency, "", 'a', false},
                      KeyCase{"FloatMinus", IsFloat, "12", '-', true},
                      KeyCase{"FloatSecondMinus", IsFloat, "-12", '-', false},
                      KeyCase{"PercentSign", ISPercent, "", '%', false},
                      KeyCase{"TextAnything", ISText, "x", '-', true}),
    [](const auto& info) { return std::string(info.param.name); });

struct PasteCase {
    const char* name;
    TInputStyle style;
    const char* text;
    const char* clipboard;
    TEditValueLogic::TPaste result;
};
void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }
class EditPaste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(EditPaste, Checked) {
    const PasteCase& c = GetParam();
    TEditValueLogic e;
    e.SetInputStyle(c.style);
    e.TextChanged(c.text);
    EXPECT_EQ(e.PasteCheck(c.clipboard), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Pastes, EditPaste,
    ::testing::Values(PasteCase{"FloatDigits", IsFloat, "", "12.5", TEditValueLogic::paAllow},
                      PasteCase{"FloatLetter", IsFloat, "", "12a", TEditValueLogic::paRefuseAndClear},
                      PasteCase{"FloatTwoMinus", IsFloat, "-1", "-2", TEditValueLogic::paRefuse},
                      PasteCase{"FloatTwoPoints", IsFloat, "1.5", "0.2", TEditValueLogic::paRefuse},
                      PasteCase{"NumberUnchecked", ISNumber, "", "12a", TEditValueLogic::paAllow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CustomedHint, RepaintsOnlyWhenTheHintComesOrGoes) {
    TCustomedHint h;
    EXPECT_TRUE(h.SetText("a")) << "from empty: repaint";
    h.BalloonMade();
    EXPECT_FALSE(h.SetText("b"));
    EXPECT_TRUE(h.Changed()) << "a new text makes a new balloon";
    h.BalloonMade();
    EXPECT_FALSE(h.SetText("B"));
    EXPECT_FALSE(h.Changed()) << "letter case alone changes nothing";
    EXPECT_TRUE(h.IsError());
    EXPECT_TRUE(h.SetType(htNull));
    EXPECT_FALSE(h.Shows());
    EXPECT_FALSE(h.IsError());
    EXPECT_TRUE(h.SetType(htErr));
    EXPECT_TRUE(h.SetText(""));
    EXPECT_FALSE(h.Shows());
}

struct FrameCase {
    const char* name;
    bool enabled, readOnly, error, hot;
    TColor strong, soft;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }
class EditFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(EditFrame, Colours) {
    const FrameCase& c = GetParam();
    const TFramePair pair = FramePairOf(EditFrameState(c.enabled, c.readOnly, c.error, c.hot));
    EXPECT_EQ(pair.Strong, c.strong);
    EXPECT_EQ(pair.Soft, c.soft);
}

INSTANTIATE_TEST_SUITE_P(
    States, EditFrame,
    ::testing::Values(FrameCase{"Normal", true, false, false, false, 0xE8E4E3, 0xF9F8F8},
                      FrameCase{"Hot", true, false, false, true, 0xF48542, 0xFBD3BB},
                      FrameCase{"ErrorWinsOverHot", true, false, true, true, 0x4155FC, 0x9CA6FE},
                      FrameCase{"DisabledError", false, false, true, true, 0xE8E4E3, 0xF9F8F8},
                      FrameCase{"ReadOnlyHot", true, true, false, true, 0xE8E4E3, 0xF9F8F8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComboTooltip, ItemWithItsRelatedText) {
    const QString related = QString::fromUtf8("居民身份证");
    EXPECT_EQ(ComboItemTooltip("201", &related, true, QString::fromUtf8("代码"), QString::fromUtf8("名称")),
              QString::fromUtf8("代码[201]    名称[居民身份证]"));
    EXPECT_EQ(ComboItemTooltip("201", nullptr, true, "a", "b"), "201") << "no related text";
    EXPECT_EQ(ComboItemTooltip("201", &related, false, "a", "b"), "201");
    EXPECT_TRUE(ItemNeedsTooltip(3, 0, 8, 120, 100));
    EXPECT_FALSE(ItemNeedsTooltip(3, 0, 8, 90, 100)) << "fits";
    EXPECT_FALSE(ItemNeedsTooltip(12, 0, 8, 120, 100)) << "scrolled out";
}

class KitEdit : public ViewTest {
protected:
    void Focus(QWidget& w, bool in) {
        QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&w, &e);
    }
    void Key(QWidget& w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(&w, &e);
    }
    QWidget form;
};

TEST_F(KitEdit, CurrencyTextOnEnteringAndLeaving) {
    TARUEdit edit(&form);
    edit.SetInputStyle(IsCurrency);
    edit.SetDecimalLength(2);
    edit.SetValue(1234.5);
    EXPECT_EQ(edit.text().toStdString(), "￥1234.50");
    Focus(edit, true);
    EXPECT_EQ(edit.text().toStdString(), "1234.50");
    edit.clear();
    Focus(edit, false);
    EXPECT_EQ(edit.text().toStdString(), "￥0.00");
    EXPECT_EQ(edit.Value(), 0);
}

TEST_F(KitEdit, APasteWithALetterIsRefusedAndEmptiesTheClipboard) {
    TARUEdit edit(&form);
    edit.SetInputStyle(IsFloat);
    Focus(edit, true);
    QApplication::clipboard()->setText("12a");
    Key(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text().toStdString(), "0");
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    QApplication::clipboard()->setText("12");
    edit.selectAll();
    Key(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text().toStdString(), "12");
}

TEST_F(KitEdit, TypedKeysAreFiltered) {
    TARUEdit edit(&form);
    edit.SetInputStyle(ISNumber);
    Focus(edit, true);
    edit.selectAll();
    Key(edit, Qt::Key_Minus, Qt::NoModifier, "-");
    Key(edit, Qt::Key_A, Qt::NoModifier, "a");
    Key(edit, Qt::Key_7, Qt::NoModifier, "7");
    EXPECT_EQ(edit.text().toStdString(), "7");
    Key(edit, Qt::Key_Backspace);
    EXPECT_TRUE(edit.text().isEmpty());
}

// A money cell: Ctrl+A selects the amount so typing replaces it, and a
// refused key says why.
TEST_F(KitEdit, CtrlASelectsTheAmountAndARefusedKeySaysWhy) {
    TARUEdit edit(&form);
    edit.SetInputStyle(IsFloat);
    Focus(edit, true);
    edit.setText("500");
    edit.setCursorPosition(3);
    Key(edit, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    EXPECT_EQ(edit.selectedText(), QStringLiteral("500"));
    for (const char* digit : {"1", "2", "0", "0", "0"}) Key(edit, digit[0], Qt::NoModifier, digit);
    EXPECT_EQ(edit.text(), QStringLiteral("12000")) << "typed over, not appended";
    const struct {
        int Key;
        const char* Text;
        const char* Why;
    } refused[] = {{Qt::Key_A, "a", "金额只能输入数字。"}, {Qt::Key_Period, ".", ""}, {Qt::Key_Period, ".", "只能有一个小数点。"}};
    for (const auto& r : refused) {
        QStringList said;
        const auto c = QObject::connect(&edit, &TARUEdit::Refused, [&](const QString& why) { said << why; });
        Key(edit, r.Key, Qt::NoModifier, r.Text);
        QObject::disconnect(c);
        EXPECT_EQ(said.join(""), QString::fromUtf8(r.Why)) << r.Text;
    }
    EXPECT_EQ(edit.text(), QStringLiteral("12000."));
}

TEST_F(KitEdit, EnterMovesTheFocusOn) {
    form.show();
    form.activateWindow();
    TARUEdit first(&form), second(&form);
    first.show();
    second.show();
    first.setFocus();
    ProcessPostedEvents();
    if (!first.hasFocus()) GTEST_SKIP() << "the platform gives no focus";
    Key(first, Qt::Key_Return);
    ProcessPostedEvents();
    EXPECT_TRUE(second.hasFocus());
}

TEST_F(KitEdit, AnErrorHintTurnsTheFrameRedAndShowsTheBalloonOnEntry) {
    TARUEdit edit(&form);
    const int before = edit.HintRepaints();
    edit.SetCustomedHintText("a");
    EXPECT_EQ(edit.HintRepaints(), before + 1);
    edit.SetCustomedHintText("b");
    EXPECT_EQ(edit.HintRepaints(), before + 1) << "a new text alone does not repaint";
    EXPECT_TRUE(edit.Hint().Changed());
    EXPECT_EQ(edit.FrameState(), fsErrorFrame);
    Focus(edit, true);
    ASSERT_TRUE(edit.Balloon());
    EXPECT_EQ(edit.Balloon()->Layout().Text(), "b");
    Focus(edit, false);
    EXPECT_FALSE(edit.Balloon());
}

// The balloon goes once the field is filled (its hint cleared while the
// edit keeps the focus) and moves with the edit when the form scrolls.
TEST_F(KitEdit, TheBalloonGoesWithItsHintAndFollowsTheScrolledForm) {
    form.resize(300, 200);
    QScrollArea scroll(&form);
    scroll.setGeometry(0, 0, 300, 200);
    auto* page = new QWidget;
    page->resize(280, 1000);
    TARUEdit edit(page);
    edit.setGeometry(10, 400, 200, 24);
    scroll.setWidget(page);
    form.show();
    scroll.ensureWidgetVisible(&edit);
    ProcessPostedEvents();
    edit.SetCustomedHintText("雇员的手机号码不能为空。");
    Focus(edit, true);
    ASSERT_TRUE(edit.Balloon());
    const QPoint before = edit.Balloon()->pos();
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->value() + 30);
    ProcessPostedEvents();
    ASSERT_TRUE(edit.Balloon());
    EXPECT_EQ(edit.Balloon()->pos(), before - QPoint(0, 30)) << "it follows the edit";
    edit.SetCustomedHintText("");
    EXPECT_FALSE(edit.Balloon()) << "the field filled, the balloon goes though the edit keeps the focus";
    edit.SetCustomedHintText("新的提示");
    Focus(edit, true);
    ASSERT_TRUE(edit.Balloon());
    edit.SetCustomedHintText("另一个提示");
    ASSERT_TRUE(edit.Balloon());
    EXPECT_EQ(edit.Balloon()->Layout().Text(), "另一个提示") << "a balloon on show takes the new hint";
}

TEST_F(KitEdit, ComboBalloonByStyle) {
    TARUComboBox list(&form);
    list.SetCustomedHintText(QString::fromUtf8("请选择证件类型"));
    list.SetFixHint(adTop);
    Focus(list, true);
    ASSERT_TRUE(list.Balloon());
    EXPECT_EQ(list.Balloon()->Layout().OffsetX(), 2);
    EXPECT_EQ(list.Balloon()->Layout().Gap(), 0);
    EXPECT_EQ(list.Balloon()->Layout().Direction(), adTop);
    EXPECT_EQ(list.Balloon()->Followed(), &list) << "shown for the box, it follows it";
    Focus(list, false);
    EXPECT_FALSE(list.Balloon());

    TARUComboBox editable(&form);
    editable.setEditable(true);
    editable.SetCustomedHintText("x");
    Focus(editable, true);
    EXPECT_FALSE(editable.Balloon()) << "an editable box shows it when the mouse enters";
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&editable, &enter);
    ASSERT_TRUE(editable.Balloon());
    EXPECT_EQ(editable.Balloon()->Layout().Direction(), adBottom) << "always above the box";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&editable, &leave);
    EXPECT_FALSE(editable.Balloon());
}

TEST_F(KitEdit, ComboDropDownWidth) {
    TARUComboBox box(&form);
    box.resize(100, 32);
    box.SetAutoCalDropArrayWidth(true);
    EXPECT_EQ(box.DropDownWidth(), 100) << "no items: the width stays";
    box.addItems({"ab", QString::fromUtf8("居民身份证号码"), "abcdef"});
    const int expected = QFontMetrics(box.font()).horizontalAdvance(QString::fromUtf8("居民身份证号码")) +
                         box.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 10;
    EXPECT_EQ(box.DropDownWidth(), expected);
    box.SetActiveHintWhenHidden(true);
    EXPECT_EQ(box.DropDownWidth(), 100) << "the tooltip switches the widening off";
}

TEST_F(KitEdit, ComboTooltipReadsTheRelatedText) {
    TARUComboBox box(&form);
    box.addItems({"201", "208"});
    box.SetRelateItems({QString::fromUtf8("居民身份证")});
    box.SetShowRelateItems(true);
    box.SetItemsHeaderWord("A");
    box.SetRelateItemsHeaderWord("B");
    EXPECT_EQ(box.TooltipOf(0), QString::fromUtf8("A[201]    B[居民身份证]"));
    EXPECT_EQ(box.TooltipOf(1), "208") << "a missing related text";
}

TEST_F(KitEdit, ComboArrowPointsDownWhileClosed) {
    TARUComboBox box(&form);
    box.resize(120, 32);
    const QImage image = box.grab().toImage();
    const int thumb = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &box);
    const int x = 120 - thumb / 2 - 4, tip = 16 + 2;
    auto at = [&](int px, int py) { return FromQColor(image.pixelColor(px, py)); };
    EXPECT_EQ(at(x, tip), 0x333333);
    EXPECT_EQ(at(x - 4, tip - 4), 0x333333) << "the wide end above the tip";
    EXPECT_NE(at(x - 4, tip + 4), 0x333333);
}

TEST_F(KitEdit, ComboWheelKeepsTheSelection) {
    TARUComboBox box(&form);
    box.addItems({"a", "b", "c"});
    box.setCurrentIndex(0);
    QWheelEvent wheel(QPointF(5, 5), box.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&box, &wheel);
    EXPECT_EQ(box.currentIndex(), 0);
}

}  // namespace
}  // namespace kv::test
