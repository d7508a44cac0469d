// The inputs of the person editor as one table: the control's name, the
// property it edits, its kind, the panel that holds it, its labels in the
// two layouts, its length limit, its fixed required mark, and how the value
// goes from the staff record to the shown text and back. Filling the form,
// reading it into the record and checking it all walk this table.
#pragma once

#include <string>
#include <vector>

#include "f_TaxNsrIntf.h"

namespace kv {

enum class TNsrInputKind { Edit, Combo, Search, Date, Address, Check, Reasons };

// Where an input sits; the foreign-only and domestic-only panels hide in
// the other layout.
enum class TNsrPanel { Basic, Foreign, Bottom, Contact, Domicile, Job, ForeignJob, Entry, Investment };

struct TNsrFieldDef {
    const char* Input;
    TNsrInputKind Kind;
    TNsrPanel Panel;
    const char* Label;
    const char* ForeignLabel;  // nullptr: the same in both layouts
    int MaxLength;             // 0: no limit
    bool Required;
    // The record's value as text: codes for choices, "yyyy-MM-dd" (or
    // empty) for dates, "1"/"0" for boxes, the patterned number for amounts.
    std::string (*Read)(INsrItem& record);
    // The value back into the record; nullptr for shown-only inputs.
    void (*Write)(INsrItem& record, const std::string& value);
    // Address pickers: the levels offered (4, the bank's province 1).
    int Levels = 0;
};

// Every input in the order the form shows them.
const std::vector<TNsrFieldDef>& NsrEditFields();
// The property an input edits: its name from the seventh character.
std::string NsrFieldProp(const std::string& input);

// Dates as the editor shows and the staff table holds them; the empty text
// for the empty date, the minimum date and dates not after day 0.
std::string NsrDateText(TDateTime date);
// The empty date for an empty or unreadable text.
TDate NsrDateOf(const std::string& text);

// The address picker inputs' properties of each level.
struct TNsrAddressProps {
    const char* Picker;
    const char* Props[4];
};
const std::vector<TNsrAddressProps>& NsrAddressProps();

}  // namespace kv
