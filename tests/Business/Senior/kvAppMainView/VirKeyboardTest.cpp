// The on-screen keyboard's keys and board, what a key does to an edit, and
// the QR picture of the app's address read back by an independent decoder.
#include <QLineEdit>
#include <cstdio>
#include <filesystem>
#include <set>

#include "ShellTestEnv.h"
#include "f_VirKeyboard.h"
#include "ScratchPath.h"

namespace kv::test {
namespace {

using namespace kv::appmain;

TEST(VirKeyboard, ThreeGroupsShuffledApartAndAnewEachTime) {
    TVirKeyboardLogic k;
    const std::vector<char> first = k.Keys();
    ASSERT_EQ(first.size(), 68u);
    EXPECT_EQ(std::set<char>(first.begin(), first.end()).size(), 68u);
    for (size_t i = 0; i < 68; ++i) {
        const auto c = static_cast<unsigned char>(first[i]);
        if (i < 32) EXPECT_TRUE(std::ispunct(c)) << i;
        else if (i < 58) EXPECT_TRUE(std::islower(c)) << i;
        else EXPECT_TRUE(std::isdigit(c)) << i;
    }
    k.Shuffle();
    EXPECT_NE(k.Keys(), first);
}

TEST(VirKeyboard, TheBoardsCellsAndSpecialKeys) {
    TVirKeyboardLogic k;
    EXPECT_EQ(k.KeyAt(0, 0), k.Keys()[0]);
    EXPECT_EQ(k.KeyAt(13, 2), k.Keys()[41]);
    EXPECT_EQ(k.KeyAt(0, 3), k.Keys()[42]);
    EXPECT_EQ(k.KeyAt(12, 4), k.Keys()[67]);
    EXPECT_EQ(k.KeyAt(14, 0), kKeyBackspace);
    EXPECT_EQ(k.KeyAt(14, 1), kKeySpace);
    EXPECT_EQ(k.KeyAt(14, 2), kKeyCase);
    EXPECT_EQ(k.KeyAt(13, 3), kKeyClose);
    EXPECT_EQ(k.KeyAt(14, 4), kKeyClose);
    EXPECT_EQ(k.KeyAt(15, 0), 0);
    int column = 0, row = 0;
    ASSERT_TRUE(TVirKeyboardLogic::CellAt(470, 40, column, row));
    EXPECT_EQ(k.KeyAt(column, row), kKeySpace);
    ASSERT_TRUE(TVirKeyboardLogic::CellAt(440, 120, column, row));
    EXPECT_EQ(k.KeyAt(column, row), kKeyClose);
}

TEST(VirKeyboard, KeysGoInAtTheCaretAndBackspaceAtTheStartDoesNothing) {
    struct {
        TEditState in;
        char key;
        const char* text;
        int cursor;
    } cases[] = {
        {{"abc", 0, 0, 0}, kKeyBackspace, "abc", 0},
        {{"abc", 2, 2, 0}, kKeyBackspace, "ac", 1},
        {{"abc", 1, 1, 0}, 'x', "axbc", 2},
        {{"abcd", 3, 1, 2}, 'x', "axd", 2},
        {{"abcd", 3, 1, 2}, kKeyBackspace, "ad", 1},
        {{"", 0, 0, 0}, ' ', " ", 1},
    };
    for (const auto& c : cases) {
        const TEditState out = ApplyKey(c.in, c.key);
        EXPECT_EQ(out.Text, c.text) << c.in.Text << "/" << int(c.key);
        EXPECT_EQ(out.Cursor, c.cursor) << c.in.Text << "/" << int(c.key);
    }
}

// The keyboard goes under its edit unless it would cover a button of the
// dialog; then beside the dialog, on whichever side the screen has room.
TEST(VirKeyboard, ItGoesUnderTheEditOnlyWhereItCoversNoButton) {
    const QSize board(kKeyboardWidth, kKeyboardHeader + 165);
    const QRect dialog(600, 200, 442, 540), edit(656, 398, 330, 40), login(656, 528, 330, 42);
    struct Case {
        const char* name;
        std::vector<QRect> keep;
        QRect screen;
        QPoint at;
    } cases[] = {
        {"nothing in the way", {}, QRect(0, 0, 1920, 1080), QPoint(524, 438)},
        {"登录 under the edit", {login}, QRect(0, 0, 1920, 1080), QPoint(1050, 358)},
        {"no room on the right", {login}, QRect(0, 0, 1100, 1080), QPoint(-2, 358)},
        {"no room beside", {login}, QRect(200, 0, 1000, 1400), QPoint(524, 748)},
    };
    for (const Case& c : cases) {
        const QPoint at = KeyboardPlace(edit, dialog, c.keep, board, c.screen);
        EXPECT_EQ(at, c.at) << c.name;
        for (const QRect& b : c.keep) EXPECT_FALSE(QRect(at, board).intersects(b)) << c.name;
    }
}

class VirKeyboardWindow : public ShellTest {};

TEST_F(VirKeyboardWindow, ClicksTypeIntoTheTargetWithTheCaseToggle) {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    edit->setMaxLength(4);
    form.show();
    TvirKeyboardForm* keyboard = GetVirKeyboard();
    keyboard->ShowFor(edit, true);
    EXPECT_TRUE(keyboard->IsKeyboardShown());
    const char letter = keyboard->Logic().KeyAt(0, 3);  // a lower-case letter
    keyboard->ClickCell(0, 3);
    keyboard->ClickCell(14, 2);  // upper case
    keyboard->ClickCell(0, 3);
    const std::string typed{letter, char(std::toupper(letter))};
    EXPECT_EQ(edit->text().toStdString(), typed);
    keyboard->ClickCell(14, 0);
    EXPECT_EQ(edit->text().size(), 1);
    for (int i = 0; i < 6; ++i) keyboard->ClickCell(14, 1);
    EXPECT_EQ(edit->text().size(), 4);  // the edit's limit holds
    keyboard->ClickCell(13, 4);
    EXPECT_FALSE(keyboard->IsKeyboardShown());
    EXPECT_FALSE(keyboard->isVisible()) << "closed, the board leaves the screen";
    keyboard->ShowFor(edit, false);
    EXPECT_TRUE(keyboard->IsKeyboardShown()) << "and comes back at its size";
    FreeVirKeyboard();
}

std::string Decode(const std::string& file) {
    std::string out;
    FILE* p = ::popen(("zbarimg --quiet --raw '" + file + "' 2>/dev/null").c_str(), "r");
    if (!p) return out;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

TEST(RenderQRCode, ABmpOfTheSymbolWithItsMarginThatADecoderReadsBack) {
    const std::string file = kvtest::ScratchPath("qr_test.bmp");
    const std::string text = "https://etax.example.cn/app/download?来源=扣缴端";
    RenderQRCodeToBmp(text, file, 3);
    const std::string bmp = LoadStringFromFile(file);
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    const auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(bmp[at])) | uint32_t(uint8_t(bmp[at + 1])) << 8 | uint32_t(uint8_t(bmp[at + 2])) << 16 |
               uint32_t(uint8_t(bmp[at + 3])) << 24;
    };
    EXPECT_EQ(uint8_t(bmp[28]), 24);  // bits per pixel
    const uint32_t side = u32(18);
    EXPECT_EQ(u32(22), side);
    ASSERT_EQ(side % 3, 0u);
    const uint32_t symbol = side / 3 - 4;
    EXPECT_EQ((symbol - 21) % 4, 0u) << symbol;  // a QR version's width
    EXPECT_EQ(Decode(file), text);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace kv::test
