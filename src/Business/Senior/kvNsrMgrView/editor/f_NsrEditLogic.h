// What the person editor shows, checks and saves, without a window: the
// inputs of the field table with their texts, choices, marks, hints and
// locks, the two layouts, the locking by verification state, the
// nationality correction, the rules of the type and employment changes, the
// check of each input on leaving it, the change snapshot and the submission
// state rule, the save with its checks, the immediate submission of a
// corrected identity and the close question.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "f_ARU_ZXFJKC_CategoryMgrIntf.h"
#include "f_NsrEditFields.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// One input's state as the form shows it.
struct TNsrInput {
    const TNsrFieldDef* Def = nullptr;
    std::string Name, Prop;
    std::string Text;                      // the shown text; "1"/"0" for boxes
    std::vector<std::string> Items, Codes;  // choices and their codes
    std::array<std::string, 4> Names;      // address pickers: the chosen names
    std::string Label, Hint, Tip;          // Hint: the validation hint
    bool Enabled = true, Visible = true, Mark = false;
};

// What the editor asks beyond the staff service; each part can be replaced.
struct TNsrEditHost {
    // The special additional deduction service; nil when none is served.
    std::function<IPtr<IARU_ZXFJKC_CategoryManager>()> Deductions;
    // One line of the operation log.
    std::function<void(const std::string&)> WriteLog;
    std::function<IPtr<IProgressView>()> Progress;
    static TNsrEditHost Default();
};

// The bank account's verification icon beside the account number.
struct TNsrBankIcon {
    bool Visible = false;
    int Picture = 0;  // 0 other states, 1 passed, 2 failed
    std::string Hint;
};

// The first level of the address pickers, read off the user-interface thread.
struct TNsrAddressLists {
    std::string Provinces;
};

class TNsrEditLogic {
public:
    // Mode 0 adds (source nil), 1 edits the source.
    TNsrEditLogic(IPtr<ITaxNsrManager> manager, INsrItem* source, int mode, TNsrEditHost host = TNsrEditHost::Default());

    // The show: the layout and the choice lists; then the fill, which the
    // form runs a moment later. Open does both.
    void InitView();
    void DoFormControlsInit();
    void SetDataToView();
    void Open();

    bool Foreign() const { return foreign_; }
    int Mode() const { return mode_; }
    std::string Title() const { return foreign_ ? "境外人员信息" : "境内人员信息"; }
    std::string JobCaption() const { return foreign_ ? "任职受雇和出入境信息" : "任职受雇从业信息"; }
    // Whether a panel shows in this layout.
    bool PanelShown(TNsrPanel panel) const;

    std::vector<TNsrInput>& Inputs() { return inputs_; }
    TNsrInput& Input(const std::string& name);
    INsrItem* Working() const { return working_.get(); }

    // The user typed or chose a text: the change rules of the input run
    // (document type, employment type and position, the two boxes).
    void SetText(const std::string& input, const std::string& text);
    // An address picker's choice: the names of its levels.
    void SetAddress(const std::string& input, const std::array<std::string, 4>& names);
    // The user left the input: its check (and for the number the sex and
    // birth date of a resident card).
    void LeaveInput(const std::string& input);

    int Status() const { return status_; }
    void SetStatus(int status);
    bool ReadOnly() const { return readOnly_; }
    TNsrBankIcon BankIcon() const { return bankIcon_; }

    // The tax reasons' check list.
    const std::vector<std::string>& ReasonNames() const { return reasonNames_; }
    bool ReasonTicked(const std::string& name) const;
    void ToggleReason(const std::string& name);
    void OpenReasons();
    void CloseReasons();
    bool ReasonsOpen() const { return reasonsOpen_; }

    // "保存": true when the person was saved (the dialog closes with 1).
    bool SaveClick();
    // The close question; true when the form may close.
    bool CloseQuery();
    int ModalResult() const { return modalResult_; }
    bool CloseEnabled() const { return closeEnabled_; }
    void SetCloseEnabled(bool enabled) { closeEnabled_ = enabled; }
    bool NationalityCorrected() const { return gjCorrected_; }

    // The concatenated texts of the shown inputs, and with the status.
    std::string InputText() const;
    std::string Snapshot() const { return InputText() + IntToStr(status_); }

    // The address pickers' levels from the address dictionary.
    static TNsrAddressLists LoadAddressLists();
    static std::string Cities(const std::string& province);
    static std::string Counties(const std::string& province, const std::string& city);
    static std::string Streets(const std::string& province, const std::string& city, const std::string& county);

    // The form follows the inputs after a rule changed them.
    std::function<void()> OnChanged;

private:
    void FillChoices();
    void FillZZLXItems();
    void FillGJItems(const std::string& zzlx);
    void FillOtherZZLX(const std::string& name);
    void ZZLXChanged();
    void RZSGLXChanged();
    void UpdateRZNDJYQK();
    void BoxClicked(const std::string& input);
    void LockIdentity();
    void CorrectNationality();
    void SetImgYHZH_YZZT();
    void GetDataFromView();
    void ReadInput(const TNsrInput& in);
    void ShowInput(TNsrInput& in);
    void CheckInput(TNsrInput& in);
    bool DoCheckViewData();
    bool CheckData();
    bool DoSave();
    int DeclareNsr();
    int DealwithZXFJKC(const std::string& params);
    std::string SaveParams() const;
    std::string CodeOf(const TNsrInput& in) const;
    std::string NameOf(const TNsrInput& in, const std::string& code) const;
    std::string ZZLXCode() const;
    std::string TypeName(const std::string& code) const;
    void Select(const std::string& input, const std::string& name);
    void Changed();

    IPtr<ITaxNsrManager> mgr_;
    IPtr<INsrItem> source_, working_;
    int mode_;
    TNsrEditHost host_;
    std::vector<TNsrInput> inputs_;
    std::vector<std::string> reasonNames_;
    TNsrBankIcon bankIcon_;
    std::string fillSnapshot_, fillInputText_, askedSnapshot_;
    int status_ = 0, fillStatus_ = 0, modalResult_ = 0;
    bool foreign_ = false, askOnClose_ = true, gjCorrected_ = false, readOnly_ = false;
    bool closeEnabled_ = true, reasonsOpen_ = false, filling_ = false, asked_ = false;
};

}  // namespace kv
