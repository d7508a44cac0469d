// What the record editors share without their widgets: the fields and
// panels of a form by the names of its controls, the snapshot of its input
// that tells unsaved changes, the question about them, and the findings of
// a record's check shown at its fields.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "f_EditFormDefs.h"

namespace kv {

// A field of the form as the logic holds it.
struct TEditField {
    std::string Name, Caption, Text;
    TEditControl Control = TEditControl::Text;
    bool Visible = true, Enabled = true, ReadOnly = false;
    // The read-only colour of an income that a formula fixes.
    bool Greyed = false;
    // The validation hint shown at the field.
    std::string Hint;
    // The choices of a list: shown text and related code.
    std::vector<std::pair<std::string, std::string>> Items;
    // Live recalculation on change.
    bool Live = false;
    std::string Panel;
};

class TEditFormModel {
public:
    virtual ~TEditFormModel() = default;
    // The edited record in the fields, leaving out the field just changed.
    virtual void SetDataToView(const std::string& except = {}) = 0;
    // True when saved.
    virtual bool DoSave() = 0;
    // The form may close (after the question when changed).
    bool CloseQuery();

    void AddPanel(const TEditPanelDef& panel, bool visible);
    TEditField* Field(const std::string& name);
    const TEditField* Field(const std::string& name) const;
    const std::vector<std::string>& Order() const { return order_; }
    const std::vector<std::string>& PanelOrder() const { return panelOrder_; }
    bool PanelVisible(const std::string& panel) const;
    void SetPanelVisible(const std::string& panel, bool visible) { panels_[panel] = visible; }
    std::string PanelCaption(const std::string& panel) const;
    void SetPanelCaption(const std::string& panel, const std::string& caption) { captions_[panel] = caption; }
    // Shown: the field and its panel.
    bool Shown(const std::string& name) const;
    // Chooses a list's text, else its first entry.
    static void SetChoice(TEditField& f, const std::string& text);
    void ClearHints();
    // A text the record could not take, kept until the next transfer (the
    // field keeps the text meanwhile); the check shows the faults at their
    // fields and tells the first.
    void NoteInputFault(const std::string& field, const std::string& failure) { faults_[field] = failure; }
    bool HasInputFault(const std::string& field) const { return faults_.count(field) > 0; }
    void ClearInputFaults() { faults_.clear(); }
    bool ShowInputFaults();

    // The texts of the shown input fields joined, as the snapshot compares them.
    std::string InputText() const;
    void TakeSnapshot() { snapshot_ = InputText(); }
    bool Changed() const { return InputText() != snapshot_; }
    // "您的数据尚未保存,是否保存?" when changed: 1 save, 2 do not save, 3 cancel;
    // 255 unchanged or closed.
    int AskSaveChanges() const;
    // After the question: true to leave (also after save succeeded).
    bool MayLeave(const std::function<bool()>& save) const;

    // Previous and next: a row that cannot be shown here stops the move
    // with its message, that direction off.
    bool PrevEnabled() const { return prevEnabled_; }
    bool NextEnabled() const { return nextEnabled_; }
    void MoveStopped(bool forward, const std::string& message);
    void Moved(bool atFirst, bool atLast) { prevEnabled_ = !atFirst, nextEnabled_ = !atLast; }
    // The findings of ErrorMsg: errors as hints at the field fieldOf finds
    // (or logged), hints told (confirmHints: a hint that asks for it is a
    // yes/no question, no ends at once). 0 when hints only, -1 otherwise
    // (an empty text is told as unclear).
    static int ShowVerifyInfos(const std::string& errorMsg,
                               const std::function<TEditField*(const std::string& prop)>& fieldOf, bool confirmHints);

protected:
    // The edited record shown again quietly, its input the new snapshot.
    void ShowAfresh();
    // Live recalculation of typed fields; off while the form is filled.
    bool live_ = false;

private:
    std::map<std::string, TEditField> fields_;
    std::vector<std::string> order_, panelOrder_;
    std::map<std::string, bool> panels_;
    std::map<std::string, std::string> captions_;
    std::map<std::string, std::string> faults_;
    std::string snapshot_;
    bool prevEnabled_ = true, nextEnabled_ = true;
};

}  // namespace kv
