// The field hints: keys from names and captions, lookup codes of pinyin
// initials, which controls get a hint, and the hint window's text layout,
// placement and mode switch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>

#include "ARUSpeedButton.h"
#include "ViewTestSupport.h"
#include "f_KVDKDJHint.h"
#include "f_KVDKDJHintMgr.h"

namespace kv::test {
namespace {

struct KeyCase {
    const char *name, *caption, *prefix, *key;
};

TEST(HintKey, ComesFromTheNameOrTheCaptionTable) {
    const KeyCase cases[] = {
        {"lbl_SRE", "任意标题", "lbl_", "SRE"},
        {"LBL_sre", "", "lbl_", "SRE"},
        {"Label3", "应发工资(元)", "lbl_", "SRE"},
        {"Label5", "基本养老保险费：", "lbl_", "YLBX"},
        {"Label6", "当月工资薪金低于减除费用的差额", "lbl_", "GZXJDYFYKCBZCE"},
        {"Label4", "身份证件号码", "lbl_", "身份证件号码"},
        {"btn_Save", "保存", "btn_", "SAVE"},
        {"btnSave", "保存", "btn_", "保存"},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(HintKeyOf(c.name, c.caption, c.prefix), c.key) << c.name;
}

TEST(HintKey, LookupCodesArePinyinInitialsOfGB2312) {
    EXPECT_EQ(HintLookupCode("身份证件号码"), "SFZJHM");
    EXPECT_EQ(HintLookupCode("SRE"), "SRE");
    // Digits, Latin letters and "|" stay, other single bytes go.
    EXPECT_EQ(HintLookupCode("a1|b-(c) _"), "a1|bc");
    // "啊" opens the first range (1601), "座" closes the last (5589).
    EXPECT_EQ(HintLookupCode("啊座"), "AZ");
    // Second-level GB2312 characters (zone 56 on) give no letter.
    EXPECT_EQ(HintLookupCode("亍丌"), "");
    // Full-width symbols (zone 1-9) give nothing either.
    EXPECT_EQ(HintLookupCode("（元）"), "Y");
    // A GBK character outside GB2312 (first byte below 160) is kept as it is.
    EXPECT_EQ(HintLookupCode("丂A"), "丂A");
}

class HintManager : public ViewTest {
protected:
    std::vector<std::pair<std::string, std::string>> asked_;
    TKVDKDJHintMgr::THintLookup Lookup(std::map<std::string, std::string> hints) {
        return [this, hints](const std::string& code, const std::string& key) {
            asked_.push_back({code, key});
            auto it = hints.find(key.empty() ? code : key + "_" + code);
            if (it == hints.end()) it = hints.find(code);
            return it == hints.end() ? std::string() : it->second;
        };
    }
    void TearDown() override { SetApplicationHintMode(hmStandard); }
};

TEST_F(HintManager, LabelsTakeTheirHintsAndTheHandCursorTaggedOnesOnlyWhenAsked) {
    QWidget form;
    auto* sre = new QLabel("应发工资(元)", &form);
    sre->setObjectName("Label3");
    auto* id = new QLabel("身份证件号码", &form);
    id->setObjectName("Label4");
    auto* none = new QLabel("备注", &form);
    none->setObjectName("Label9");
    auto* tagged = new QLabel("x", &form);
    tagged->setObjectName("lbl_GJ");
    tagged->setProperty(kHintTagProperty, 1);
    TKVDKDJHintMgr mgr(false, Lookup({{"SRE", "收入额"}, {"SFZJHM", "证件号码"}, {"GJ", "国籍"}}));
    EXPECT_EQ(ApplicationHintMode(), hmCustom);
    mgr.ExchangeForm("", &form);
    EXPECT_EQ(sre->toolTip(), "收入额");
    EXPECT_EQ(id->toolTip(), "证件号码");
    EXPECT_TRUE(none->toolTip().isEmpty());
    EXPECT_EQ(none->cursor().shape(), Qt::PointingHandCursor);  // also without a text
    EXPECT_TRUE(tagged->toolTip().isEmpty());
    mgr.ExchangeForm("", &form, true);
    EXPECT_EQ(tagged->toolTip(), "国籍");
}

TEST_F(HintManager, NSGLRYFallsBackToItsPrefixedCode) {
    QWidget form;
    auto* label = new QLabel("", &form);
    label->setObjectName("lbl_GJ");
    TKVDKDJHintMgr mgr(true, [this](const std::string& code, const std::string& key) {
        asked_.push_back({code, key});
        return code == "NSGLRY_GJ" ? std::string("人员国籍") : std::string();
    });
    EXPECT_EQ(ApplicationHintMode(), hmStandard);  // kept
    mgr.ExchangeForm("NSGLRY", &form);
    EXPECT_EQ(label->toolTip(), "人员国籍");
    EXPECT_EQ(asked_, (std::vector<std::pair<std::string, std::string>>{{"GJ", "NSGLRY"}, {"NSGLRY_GJ", "NSGLRY"}}));
    // Another module asks once.
    asked_.clear();
    label->setToolTip({});
    mgr.ExchangeForm("ZCGL", &form);
    EXPECT_EQ(asked_.size(), 1u);
    EXPECT_TRUE(label->toolTip().isEmpty());
}

TEST_F(HintManager, SpeedButtonsAndOtherControls) {
    QWidget form;
    auto* button = new TARUSpeedButton(&form);
    button->setObjectName("btn_Save");
    auto* plain = new QWidget(&form);
    plain->setObjectName("lbl_SRE");
    TKVDKDJHintMgr mgr(true, Lookup({{"SAVE", "保存数据"}, {"SRE", "收入额"}}));
    mgr.ExchangeControl(button);
    mgr.ExchangeControl(plain);
    EXPECT_EQ(button->toolTip(), "保存数据");
    EXPECT_TRUE(plain->toolTip().isEmpty());  // not a hint control
}

TEST_F(HintManager, DestroyingTurnsHintsOffAndTheWindowShowsOnlyWhileCustom) {
    QWidget form;
    form.resize(100, 50);
    auto* label = new QLabel("标题", &form);
    label->setToolTip("一条提示");
    form.show();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    {
        TKVDKDJHintMgr mgr;
        QApplication::sendEvent(label, &help);
        ASSERT_TRUE(ApplicationHintWindow());
        EXPECT_TRUE(ApplicationHintWindow()->isVisible());
        EXPECT_EQ(ApplicationHintWindow()->ShownFor(), label);
    }
    EXPECT_EQ(ApplicationHintMode(), hmOff);
    EXPECT_FALSE(ApplicationHintWindow()->isVisible());
    label->setToolTip("另一条");
    QApplication::sendEvent(label, &help);  // swallowed while off
    EXPECT_FALSE(ApplicationHintWindow()->isVisible());
}

TEST(HintLayout, BytesDecideLinesAndSize) {
    EnsureViewApplication();
    QFont font = HintFont();
    const QFontMetrics fm(font);
    const int h = fm.height(), w = fm.horizontalAdvance("中"), step = h / 10 + h;
    const QString text53 = QString(26, QChar(0x4E2D)) + "a";  // 52 + 1 bytes
    THintTextLayout one = LayoutHintText(text53, fm);
    EXPECT_EQ(one.Lines.size(), 1u);
    EXPECT_EQ(one.Height, h);
    EXPECT_EQ(one.Width, fm.horizontalAdvance(text53));
    const THintTextLayout exact = LayoutHintText(QString(27, QChar(0x4E2D)), fm);
    EXPECT_EQ(exact.Lines.size(), 1u);
    EXPECT_EQ(exact.Width, w * 27 + w / 2);
    EXPECT_EQ(exact.Height, step);
    const QString text55 = QString(27, QChar(0x4E2D)) + "a";
    const THintTextLayout two = LayoutHintText(text55, fm);
    EXPECT_EQ(two.Lines.size(), 2u);
    EXPECT_EQ(two.Height, 2 * step);
    EXPECT_EQ(two.Lines[0] + two.Lines[1], text55);
}

TEST(HintLayout, ALineFeedBreaksAndALetterAIsDrawn) {
    EnsureViewApplication();
    const QFontMetrics fm(HintFont());
    const THintTextLayout l = LayoutHintText("下载APP后\n扫码登录", fm);
    ASSERT_EQ(l.Lines.size(), 2u);
    EXPECT_EQ(l.Lines[0], "下载APP后");
    EXPECT_EQ(l.Width, fm.horizontalAdvance("中") * 27);
    // A double-byte character is never cut: 53 narrow one-byte letters then "中".
    const THintTextLayout cut = LayoutHintText(QString(53, 'i') + "中\n", fm);
    ASSERT_GE(cut.Lines.size(), 2u);
    EXPECT_EQ(cut.Lines[0], QString(53, 'i'));
    EXPECT_EQ(cut.Lines[1], "中");
}

TEST(HintLayout, TheBalloonGoesAboveAtTheDesktopsBottom) {
    const THintPlacement below = PlaceHint(QSize(100, 20), QPoint(500, 300), 1000);
    EXPECT_EQ(below.Window, QRect(435, 300, 130, 59));
    EXPECT_TRUE(below.ArrowOnTop);
    EXPECT_EQ(below.TextTop, 24);
    const THintPlacement above = PlaceHint(QSize(100, 20), QPoint(500, 980), 1000);
    EXPECT_FALSE(above.ArrowOnTop);
    EXPECT_EQ(above.TextTop, 15);
    EXPECT_LT(above.Window.bottom(), 980);
}

TEST(HintLayout, PausesFallBackWhenNotANumber) {
    EXPECT_EQ(HintHidePause(), 600000);
    EXPECT_EQ(HintShowPause(), 100);
    EXPECT_EQ(HintHidePause("x"), 60000);
    EXPECT_EQ(HintShowPause(""), 500);
}

}  // namespace
}  // namespace kv::test
