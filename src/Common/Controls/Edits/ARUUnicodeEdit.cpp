#include "ARUUnicodeEdit.h"

#include <QProxyStyle>

namespace kv {
namespace {

// Gives the edit its own mask character.
class TPasswordStyle : public QProxyStyle {
public:
    QChar Mask;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_LineEdit_PasswordCharacter && !Mask.isNull()) return Mask.unicode();
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

TARUUnicodeEdit::TARUUnicodeEdit(QWidget* parent) : TARUEdit(parent) {}

void TARUUnicodeEdit::SetPasswordChar(char c) {
    passwordChar_ = c;
    ApplyPassword();
}

void TARUUnicodeEdit::SetPasswordCharW(QChar c) {
    passwordCharW_ = c;
    ApplyPassword();
}

QChar TARUUnicodeEdit::EffectivePasswordChar() const {
    const char16_t code = passwordCharW_.unicode();
    const char mapped = code < 256 ? char(code) : '*';
    if (!passwordCharW_.isNull() && mapped == passwordChar_) return passwordCharW_;
    return passwordChar_ ? QChar(uchar(passwordChar_)) : QChar();
}

void TARUUnicodeEdit::ApplyPassword() {
    const QChar mask = EffectivePasswordChar();
    if (mask.isNull()) {
        setEchoMode(QLineEdit::Normal);
        return;
    }
    auto* s = new TPasswordStyle;
    s->Mask = mask;
    s->setParent(this);
    setStyle(s);
    setEchoMode(QLineEdit::Password);
}

}  // namespace kv
