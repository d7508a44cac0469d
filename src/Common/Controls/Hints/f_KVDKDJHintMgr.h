// The field hints of a form: each label (and speed button, picture button
// or picture) gets the explanatory text of the follow-help dictionary as
// its hint, found by a key taken from the control's name or caption and
// turned into a lookup code of pinyin initials.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

namespace kv {

// The key of a control: the upper-case name without its first four
// characters when the name holds the prefix ("lbl_", "btn_", "img_"),
// else the key of the first phrase of the caption table, else the caption.
std::string HintKeyOf(const std::string& name, const std::string& caption, const std::string& prefix);
// The lookup code of a key: each GB2312 character its pinyin initial as a
// capital letter (nothing outside the initial ranges), a double-byte
// character outside GB2312 unchanged, digits, Latin letters and "|" kept,
// other single bytes dropped.
std::string HintLookupCode(const std::string& key);

// A control's dynamic property "kvTag" = 1 keeps it out of ExchangeForm.
inline constexpr const char* kHintTagProperty = "kvTag";

class TKVDKDJHintMgr {
public:
    // (lookup code, source key) -> hint; by default the follow-help dictionary.
    using THintLookup = std::function<std::string(const std::string& code, const std::string& sourceKey)>;

    // Unless keepStandardHint, the application's hints become the drawn hint window.
    explicit TKVDKDJHintMgr(bool keepStandardHint = false, THintLookup lookup = {});
    // Unless kept, the application's hints are switched off.
    ~TKVDKDJHintMgr();
    TKVDKDJHintMgr(const TKVDKDJHintMgr&) = delete;
    TKVDKDJHintMgr& operator=(const TKVDKDJHintMgr&) = delete;

    void ExchangeForm(const std::string& sourceKey, QWidget* form, bool includeTagged = false);
    void ExchangeControl(QWidget* control);

    bool KeepStandardHint() const { return keep_; }
    const std::string& SourceKey() const { return sourceKey_; }

private:
    std::string HintOf(const std::string& code);

    bool keep_;
    THintLookup lookup_;
    std::string sourceKey_;
};

}  // namespace kv
