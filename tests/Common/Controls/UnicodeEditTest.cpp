// The Unicode edit's password characters.
#include <gtest/gtest.h>

#include "ARUUnicodeEdit.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

TEST(UnicodeEdit, TheWideCharacterCountsOnlyWhenItMapsToTheOneByteOne) {
    EnsureViewApplication();
    TARUUnicodeEdit edit;
    EXPECT_TRUE(edit.EffectivePasswordChar().isNull());
    EXPECT_EQ(edit.echoMode(), QLineEdit::Normal);
    edit.SetPasswordChar('*');
    edit.SetPasswordCharW(QChar(0x25CF));  // ● maps to "*"
    EXPECT_EQ(edit.EffectivePasswordChar(), QChar(0x25CF));
    EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
    edit.SetPasswordChar('#');
    EXPECT_EQ(edit.EffectivePasswordChar(), QChar('#')) << "the one-byte character wins";
    edit.SetPasswordCharW(QChar('#'));
    EXPECT_EQ(edit.EffectivePasswordChar(), QChar('#'));
    edit.setText(QStringLiteral("密码"));
    EXPECT_EQ(edit.text(), QStringLiteral("密码"));
}

}  // namespace
}  // namespace kv::test
