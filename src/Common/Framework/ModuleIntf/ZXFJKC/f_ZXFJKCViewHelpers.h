// What the deduction views share without a window: the texts of the
// collection source and the identity check, the choice lists' first entry,
// the list's page size, the nationality choices that fit an ID type and the
// text a date cell stores.
#pragma once

#include <string>
#include <vector>

#include "f_BusinessIntf.h"

#include "f_PleaseChoose.h"

namespace kv {

// "0" 纳税人, "1" 扣缴义务人, anything else empty.
std::string GetCJLYText(const std::string& code);
// 0 未验证, 1 验证通过, 2 验证不通过, anything else empty.
std::string GetYZZTText(int state);
// The list text of a combo box headed by "－请选择－".
std::string AddPleaseChoose(const std::string& listText);
// SysConfig/PageSize of the user settings when not 0, else of the system
// settings (1000 by default), at most 10000; raises when a stored value is
// not a number.
int GetZXFJKCPageSize();
// The page size from the two stored texts (the rule above).
int ZXFJKCPageSize(const std::string& userValue, const std::string& systemValue);

// Whether the nationality code fits the ID-type code (case ignored).
bool IsGJDQAllowed(const std::string& zzlx, const std::string& gjdq);

// The nationality search boxes' choices, by ID type.
class TGJDQMgr {
public:
    // What a box shows for an ID-type name.
    struct TBoxState {
        bool ChoicesChanged = true;  // false: the box keeps its choices
        std::vector<std::string> Choices;
        std::string Text;
        bool Enabled = true;
    };

    // The candidate names of an ID-type code (all for none), the preferred
    // names that are candidates first in their own order; clears them.
    std::vector<std::string> Choices(const std::string& zzlxCode);
    TBoxState ChoicesForIDType(const std::string& zzlxName);
    // The box text's code: the dictionary's code of a name, else its default.
    std::string GetChosenCode(const std::string& text);

    void SetPendingIDTypeName(const std::string& name) { pendingIDTypeName_ = name; }
    // Names separated by commas.
    void SetPreferredNames(const std::string& names) { preferredNames_ = names; }
    // The choices a box opened on a cell gets: for the pending ID type
    // (consumed), else all names.
    TBoxState InitSearchBox(const std::string& cellText);

    static constexpr const char* kHint = "请输入国籍或地区";

private:
    std::string pendingIDTypeName_;
    std::string preferredNames_;
};

TGJDQMgr& GetGJDQMgr();

// The text a date cell stores: "yyyy-mm" becomes the first day of the
// month (mode 0) or its last (mode 1); mode 2 keeps the text; an empty
// text stores the empty date.
std::string DateCellText(const std::string& text, int mode);
// Stores DateCellText into the row's property when it differs; true when
// it did.
bool SetDatePropText(IBusinessObject& row, const std::string& prop, const std::string& text, int mode);

}  // namespace kv
