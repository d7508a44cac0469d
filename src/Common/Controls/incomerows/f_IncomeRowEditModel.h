// What the returns' income-row editors share over the record-editor model:
// the binding table (property, control), the mode, the fields that report
// their changes, quiet updates, the income item's dictionary names and the
// question about unsaved changes on closing; and the fields' helpers the
// kinds fill their lists with.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "f_EditFormModel.h"
#include "f_SysUtils.h"

namespace kv {

class TIncomeRowEditModel : public TEditFormModel {
public:
    int Mode() const { return mode_; }
    bool SaveVisible() const { return mode_ != 2; }
    bool SaveEnabled() const { return saveEnabled_; }
    // 0 unchanged, 1 save, 2 do not save, 3 cancel: a browsed row is never
    // asked about, one that may not be saved is left unsaved.
    int AskSaveOnClose() const;
    // The question answered: false to stay open.
    bool MayClose();

protected:
    // The property a control shows; empty for an unbound control.
    std::string PropOf(const std::string& control) const;
    // f run with the fields' change events off.
    void Quiet(const std::function<void()>& f);
    // The shown, enabled, writable bound edits and lists report their
    // changes (none when browsing).
    void SetLive();
    // The income item dictionary's name of a code and code of a name.
    static std::string ItemName(const std::string& code);
    static std::string ItemCode(const std::string& name);

    // 0 add, 1 edit, 2 browse.
    int mode_ = 0;
    bool saveEnabled_ = true;
    std::vector<std::pair<std::string, std::string>> bindings_;
};

// The trimmed lines of a text that hold something.
std::vector<std::string> FieldLines(const std::string& text);
// A list's entries, each its own code.
void SetFieldItems(TEditField& f, const std::vector<std::string>& texts);
// The entry of the same amount as the text ("20%" chooses "20.00"), else
// the text's own entry, else the first.
void ChooseAmount(TEditField& f, std::string text);
// A date field's text "yyyy-mm-dd"; empty for no date.
std::string DateFieldText(TDate d);

}  // namespace kv
