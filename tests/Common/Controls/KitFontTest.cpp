// The design's faces map to an installed CJK font that draws every
// character the host's menus show.
#include <gtest/gtest.h>

#include <QFontInfo>

#include "Menu/MenuManager.h"
#include "f_KitFont.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

TEST(KitFont, TheDesignFacesMapToAnInstalledCjkFont) {
    EnsureViewApplication();
    ASSERT_FALSE(KitFontFamily().isEmpty()) << "scripts/bootstrap installs a CJK font";
    EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(kDesignFont))).family(), KitFontFamily());
    EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(kDesignSongFont))).family(), KitFontFamily());
    EXPECT_EQ(KitFont().pixelSize(), 14);
}

TEST(KitFont, CoversEveryCharacterOfTheMenuCaptions) {
    EnsureViewApplication();
    std::string error;
    ASSERT_TRUE(kvhost::LoadMenuFile(std::string(KV_SOURCE_DATA) + "/" + kvhost::kMenuFile, error))
        << error;
    const QFont font = KitFont();
    int captions = 0;
    for (const kvhost::TMenuInfo& menu : kvhost::HostMenus()) {
        EXPECT_TRUE(FontCovers(font, QString::fromStdString(menu.Caption))) << menu.Caption;
        for (const kvhost::TMenuItemInfo& item : menu.Items) {
            EXPECT_TRUE(FontCovers(font, QString::fromStdString(item.Caption))) << item.Caption;
            ++captions;
        }
    }
    EXPECT_GT(captions, 10);
    EXPECT_FALSE(FontCovers(font, QString::fromUcs4(U"\U0001F9FF"))) << "a character no CJK font has";
}

}  // namespace
}  // namespace kv::test
