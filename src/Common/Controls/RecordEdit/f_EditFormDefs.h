// A record editor's form as data: its panels, and in each the fields by the
// names of their controls, with the kind of control each one is.
#pragma once

#include <vector>

namespace kv {

enum class TEditControl {
    Money,    // a number with two decimals
    Whole,    // a whole number
    Text,     // free text
    Combo,    // a list of choices
    Search,   // the person search boxes
    Date,     // the period dates
    Button,   // "请录入明细"
    Label,    // a text of the form
    Help,     // the formula help line with its "帮助" link
};

// Fields typed into: money, whole numbers and texts.
inline bool IsTypedControl(TEditControl c) {
    return c == TEditControl::Money || c == TEditControl::Whole || c == TEditControl::Text;
}

struct TEditFieldDef {
    const char* Name;
    const char* Caption;
    TEditControl Control;
    bool ReadOnly = false;  // shown, never typed into
    bool Disabled = false;  // greyed at design
};

struct TEditPanelDef {
    const char* Name;
    const char* Caption;
    std::vector<TEditFieldDef> Fields;
};

}  // namespace kv
