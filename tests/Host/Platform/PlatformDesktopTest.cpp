// The user's desktop folder as the XDG user-dirs file names it.
#include <gtest/gtest.h>

#include "Platform/PlatformManager.h"

namespace kv::test {
namespace {

TEST(PlatformDesktop, TheUserDirsFileNamesTheDesktop) {
    struct TCase {
        const char* UserDirs;
        const char* Desktop;
    };
    const TCase cases[] = {
        {"", "/home/clerk/Desktop/"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/桌面\"\n", "/home/clerk/桌面/"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n  XDG_DESKTOP_DIR=\"/data/desk/\"\n", "/data/desk/"},
        {"XDG_DESKTOP_DIR=\"$HOME\"\n", "/home/clerk/"},
        // A relative value is not an XDG value; the default stands.
        {"XDG_DESKTOP_DIR=\"desk\"\n", "/home/clerk/Desktop/"},
    };
    for (const TCase& c : cases) EXPECT_EQ(kvhost::XdgDesktopDir(c.UserDirs, "/home/clerk/"), c.Desktop) << c.UserDirs;
}

}  // namespace
}  // namespace kv::test
