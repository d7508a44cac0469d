// The kit's edit with a wide password character beside the one-byte one
// it inherits the rule of: the wide character counts only when, mapped to
// one byte (a code below 256 stays, any other becomes "*"), it equals the
// one-byte character; otherwise the one-byte character is shown. Qt's
// edits are Unicode already, so texts and selections need nothing more.
#pragma once

#include "ARUEdit.h"

namespace kv {

class TARUUnicodeEdit : public TARUEdit {
    Q_OBJECT
public:
    explicit TARUUnicodeEdit(QWidget* parent = nullptr);

    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char c);
    QChar PasswordCharW() const { return passwordCharW_; }
    void SetPasswordCharW(QChar c);
    // The character the edit masks with; null when it shows the text.
    QChar EffectivePasswordChar() const;

private:
    void ApplyPassword();

    char passwordChar_ = 0;
    QChar passwordCharW_;
};

}  // namespace kv
