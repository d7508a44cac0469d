// What the batch change "人员批量修改" offers, checks and hands back,
// without a window: the properties the staff columns offer, the inputs each
// shows, the checks of the new value against the selected persons and the
// property, value and format the staff list then gives the staff service.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "f_TaxNsrIntf.h"

namespace kv {

// A property that can be changed: its name and the column's caption.
struct TPlxgProp {
    std::string PropName, Caption;
};

// What the batch change hands to the staff list: the property, its value
// and the SQL placeholder of the value; a taxpayer status also sets or
// clears the leaving date of the persons changed (an empty date clears).
struct TNsrBatchValue {
    std::string PropName, Value, Format;
    std::optional<TDateTime> LZRQ;
};

class TNsrPlxgLogic {
public:
    static constexpr const char* kTipKey = "RYZTTip";

    TNsrPlxgLogic(IPtr<ITaxNsrManager> manager, IPtr<INsrItems> selected);

    std::string SelectedText() const;
    // The properties offered, in the order of the property box.
    const std::vector<TPlxgProp>& Props() const { return props_; }
    // A property chosen (-1 none): the inputs reset and shown for it.
    void ChooseProp(int index);
    const TPlxgProp* Prop() const;
    // The caption before the value input.
    std::string PropLabel() const;
    bool ShowsJobNumber() const { return Is("GH"); }
    bool ShowsDate() const { return Is("RZSGRQ") || Is("LZRQ"); }
    bool ShowsChoice() const { return Prop() && !ShowsJobNumber() && !ShowsDate(); }
    // The names of the value box.
    const std::vector<std::string>& Choices() const { return choices_; }
    // A value chosen (-1 none); a taxpayer status shows its leaving-date
    // input and the tip on the abnormal status.
    void ChooseValue(int index);
    int ValueIndex() const { return value_; }
    bool ShowsClearLZRQ() const { return showClear_; }
    bool ShowsLZRQ() const { return showLZRQ_; }

    // The inputs; dates kEmptyDate while none is chosen.
    std::string Prefix, StartNumber;
    TDateTime Date{kEmptyDate}, LeavingDate{kEmptyDate};
    bool ClearLZRQ = false;

    // "修改": the checks, then the results; false keeps the dialog open
    // with the reason shown.
    bool Confirm();
    bool CheckData();
    bool SaveData();
    // The input the focus goes to after a refusal.
    const std::string& FocusName() const { return focus_; }
    const TNsrBatchValue& Result() const { return result_; }

    // Shows the text unless the user asked never again (section "NoTip").
    static void ShowTipOnce(const std::string& key, const std::string& text);

private:
    bool Is(const char* name) const { return Prop() && Prop()->PropName == name; }
    bool Refuse(const std::string& text, const char* focus);
    std::string DateLines(const char* fault, bool (*bad)(INsrItem&, TDateTime), TDateTime date) const;
    std::string ChosenValueCode() const;

    IPtr<ITaxNsrManager> mgr_;
    IPtr<INsrItems> selected_;
    std::vector<TPlxgProp> props_;
    std::vector<std::string> choices_;
    int prop_ = -1, value_ = -1;
    bool showClear_ = false, showLZRQ_ = false, hasNormal_ = false;
    std::string focus_;
    std::optional<TDateTime> lzrq_;
    TNsrBatchValue result_;
};

}  // namespace kv
