#include "f_FJMEditLogic.h"

#include <algorithm>

#include "f_ARU_FJM_LabourKindsIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_FJMEditForm.h"
#include "f_SysUtils.h"
#include "f_TaxItemFindings.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

const char* const kSubItemControls[] = {"cbbEdtSDXM", "cbxEdtSDXM"};
const char* const kProof = "rbSFTGCCYZ";

std::string Log(const TFJMEditKind* kind, const char* method) {
    return "[" + std::string(kind ? kind->Dialog : "TfrmFJMEditBase") + "." + method + "]";
}

// The item of the text, else the text appended and chosen.
void ChooseOrAppend(TEditField& f, const std::string& text) {
    for (const auto& item : f.Items)
        if (item.first == text) {
            f.Text = text;
            return;
        }
    f.Items.emplace_back(text, text);
    f.Text = text;
}

// The text shown for a manager's failure.
std::string ErrorText(IErrorInfo* e) { return e ? e->GetErrorText() : std::string(); }

}  // namespace

TFJMEditLogic::TFJMEditLogic(TFJMEditHost& host, IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* source,
                             int mode)
    : host_(host), manager_(manager), source_(source) {
    mode_ = mode;
}

// ---- opening ----------------------------------------------------------------------------------

bool TFJMEditLogic::Open() {
    try {
        const std::string managerCode = manager_ ? manager_->GetSDXM() : std::string();
        kind_ = FJMEditKindOf(managerCode);
        // The sub-item kinds' managers answer the group ("0400").
        for (const TFJMEditKind& k : FJMEditKinds())
            if (!kind_ && !k.SubItems.empty() && managerCode.size() == 4 && managerCode.substr(2) == "00" &&
                k.SubItems.front().compare(0, 2, managerCode, 0, 2) == 0)
                kind_ = &k;
        if (kind_) code_ = mode_ != 0 && source_ ? source_->GetSDXM()
                           : kind_->SubItemControl.empty() ? managerCode : kind_->Code;
        if (!kind_ || code_.empty() || ItemName(code_).empty()) {
            GetUIService()->ShowInfo(kFJMNoItem);
            return false;
        }
        if (kind_->Rule == TFJMEditRule::Labour) labourDefault_ = kind_->Code;
        bindings_ = FJMBindingsOf(*kind_);
        sdyf_ = GetGlobalSystemBusinessInfo()->GetSDYF();
        if (!CreateTaxItem(code_)) return false;
        BuildForm();
        title_ = FJMEditTitle(mode_, manager_->GetCaption(), ItemName(edited_->GetSDXM()));
        if (mode_ == 0) {
            // The period the manager gave the new row.
            Field("dtpEdtQSRQ")->Text = DateFieldText(edited_->GetQSRQ());
            Field("dtpEdtZZRQ")->Text = DateFieldText(edited_->GetZZRQ());
            FillPersons();
            if (!kind_->SubItemControl.empty()) Field(kind_->SubItemControl)->Text = kFJMChoose;
            SetDataToView();
        } else {
            ShowNsrData();
        }
        ApplyMode();
        SetLive();
        live_ = true;
        TakeSnapshot();
        return true;
    } catch (const std::exception& e) {
        LogError(Log(kind_, "DoFormInit") + e.what());
        GetUIService()->ShowInfo(e.what());
        return false;
    }
}

bool TFJMEditLogic::CreateTaxItem(const std::string& code) {
    IPtr<IARU_FJM_TaxItem> item;
    if (manager_->NewTaxItem(item, code) != 0 || !item) {
        LogError("创建TaxItemManager.NewTaxItem所得项目[" + code + "]对象失败！");
        GetUIService()->ShowInfo(ErrorText(manager_->GetLastError().get()));
        return false;
    }
    edited_ = item;
    if (mode_ != 0 && source_) {
        edited_->AssignFrom(source_.get());
        edited_->SetNsr(source_->GetNsr().get());
    }
    return true;
}

void TFJMEditLogic::BuildForm() {
    for (const TEditPanelDef& p : FJMEditPanels()) AddPanel(p, true);
    for (const std::string& name : Order()) Field(name)->Visible = FJMControlShown(name, *kind_);
    for (const auto& [label, caption] : kind_->Captions) {
        const std::string control = FJMLabelControl(label, *kind_);
        if (TEditField* f = Field(control)) f->Caption = caption;
    }
    // The stock option's tax already paid this year is typed.
    if (kind_->Code == "0109") Field("edtEdtYSBSE")->ReadOnly = false;
    if (kind_->Rule == TFJMEditRule::Termination) {
        limit_ = GetCodeDictService()->GetZHCSCodeDict()->GetDDZGNDPJGZ() * 3;
        Field("lblTips")->Text = FJMTerminationTip(limit_ / 3);
    }
    FillLists();
}

void TFJMEditLogic::FillLists() {
    if (TEditField* f = Field("cbxSYGS"); f && f->Visible) {
        IPtr<ISYGSCodeDict> formulas = GetCodeDictService()->GetSYGSCodeDict();
        const std::string names[] = {formulas->GetSYGS0Name(), formulas->GetSYGS1Name(), formulas->GetSYGS2Name(),
                                     formulas->GetSYGS3Name(), formulas->GetSYGS4Name(), formulas->GetSYGS5Name(),
                                     formulas->GetSYGS6Name()};
        f->Items = {{kFJMChooseFormula, ""}};
        for (std::size_t i = 0; i < FJMFormulaCodes().size(); ++i) f->Items.emplace_back(names[i], FJMFormulaCodes()[i]);
        f->Text = kFJMChooseFormula;
    }
    if (kind_->Rule == TFJMEditRule::Transfer) SetFieldItems(*Field(kProof), {kFJMProofYes, kFJMProofNo});
}

void TFJMEditLogic::FillPersons() {
    std::vector<TFJMHeaderPerson> persons;
    IPtr<INsrItems> staff = manager_->GetNsrInfos();
    for (int i = 0; staff && i < staff->GetCount(); ++i)
        if (IPtr<INsrItem> p = staff->GetNsrItem(i))
            persons.push_back({p->GetGH(), p->GetXM(), p->GetZZHM(), p->GetNSRID(), p->GetSBFS()});
    choices_ = FJMHeaderChoices(persons);
}

void TFJMEditLogic::ApplyMode() {
    for (const char* name : {"dtpEdtQSRQ", "dtpEdtZZRQ", "edtEdtZZLX"}) Field(name)->Enabled = false;
    if (mode_ != 0) {
        for (const char* name : {"edtGH", "edtXM", "edtZZHM"}) Field(name)->Enabled = false;
        if (!kind_->SubItemControl.empty()) Field(kind_->SubItemControl)->Enabled = false;
    }
    if (kind_->Rule == TFJMEditRule::Interest) {
        saveEnabled_ = FJMSaveAllowed(code_);
        Field("cbbEdtJJBL")->Enabled = mode_ != 2 && FJMReducedRatioEnabled(edited_->GetSDXM());
    }
    if (mode_ == 2)
        for (const std::string& name : Order()) Field(name)->Enabled = false;
}

// ---- record and view --------------------------------------------------------------------------

std::string TFJMEditLogic::HintControl(const std::string& prop) const {
    return FJMHintControl(bindings_, prop, [this](const std::string& name) { return Field(name) != nullptr; });
}

std::vector<std::pair<std::string, std::string>> TFJMEditLogic::LabelHints() const {
    std::vector<std::pair<std::string, std::string>> hints;
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<IFollowHelpCodeDict> help = dicts ? dicts->GetFollowHelpCodeDict() : nullptr;
    if (!help) return hints;
    for (const auto& [prop, control] : bindings_) {
        const TEditField* f = Field(control);
        if (!f || !f->Visible) continue;
        if (std::string hint = help->HintByPropName(UpperCase(prop), manager_->GetSDXM()).Text(); !hint.empty())
            hints.emplace_back(control, std::move(hint));
    }
    return hints;
}

std::string TFJMEditLogic::Text(const std::string& prop) {
    std::string text = manager_->GetTextByPropName(edited_.get(), prop);
    if (text.empty() && edited_->HasProp(prop)) text = edited_->GetPropAsTextByName(prop);
    return text;
}

void TFJMEditLogic::SetDataToView(const std::string& except) {
    try {
        Quiet([&] {
            for (const auto& [prop, control] : bindings_) {
                TEditField* f = Field(control);
                if (!f || control == except || HasInputFault(control)) continue;
                if (control == "edtGH" || control == "edtXM" || control == "edtZZHM") continue;
                if (f->Control == TEditControl::Combo) WriteCombo(*f, prop);
                else f->Text = Text(prop);
            }
            if (kind_->Rule == TFJMEditRule::Transfer) WriteProof();
            if (kind_->Rule == TFJMEditRule::Formula) {
                // The income of an offered formula comes from the split.
                Field("edtEdtSRE")->Greyed = IncomeGreyed();
                Field("btnLLMX")->Enabled = IncomeGreyed();
                Field("Label13")->Enabled = mode_ != 2;
            }
        });
    } catch (const std::exception& e) {
        LogError(Log(kind_, "DoShowData") + e.what());
    }
}

void TFJMEditLogic::WriteCombo(TEditField& f, const std::string& prop) {
    const std::string text = Text(prop);
    if (prop == "SDXM") {
        std::vector<std::string> codes = kind_->SubItems;
        if (kind_->Rule == TFJMEditRule::Labour) codes = FJMLabourSubItems(code_, labourDefault_, bool(person_));
        f.Items = {{kFJMChoose, ""}};
        for (const std::string& c : codes) f.Items.emplace_back(ItemName(c), c);
        if (f.Text != kFJMChoose || mode_ != 0) SetChoice(f, ItemName(edited_->GetSDXM()));
        return;
    }
    if (prop == "SYGS") {
        // The stored code chooses its formula; "7", "8" and none the placeholder.
        const std::string code = edited_->HasProp("SYGS") ? Trim(edited_->GetPropAsTextByName("SYGS")) : "";
        f.Text = kFJMChooseFormula;
        for (const auto& item : f.Items)
            if (!code.empty() && (item.second == code || item.first == text)) f.Text = item.first;
        return;
    }
    std::string list;
    int index = 0;
    if (prop == "SL") {
        if (edited_->GetSLList(list, index) == 0) SetFieldItems(f, FieldLines(list));
        if (kind_->Rule == TFJMEditRule::Transfer)
            SetFieldItems(f, FJMTransferRates(code_, Proven(), FieldLines(list)));
        ChooseAmount(f, text);
        return;
    }
    if (prop == "XDSL") {
        if (IPtr<IARU_FJM_TreatyRate> t = Supports<IARU_FJM_TreatyRate>(edited_.get()); t && t->GetXDSLList(list, index) == 0)
            SetFieldItems(f, FieldLines(list));
        std::string shown = text;
        shown.erase(std::remove(shown.begin(), shown.end(), '%'), shown.end());
        ChooseAmount(f, shown);
        return;
    }
    if (prop == "JJBL") {
        if (IPtr<IARU_FJM_TaxItemLGH> l = Supports<IARU_FJM_TaxItemLGH>(edited_.get()); l && l->GetJJBLList(list, index) == 0)
            SetFieldItems(f, FieldLines(list));
        ChooseAmount(f, text);
        return;
    }
    if (prop == "SJGZNXS") {
        IPtr<IARU_FJM_TaxItemJCLDHTYCXBC> t = Supports<IARU_FJM_TaxItemJCLDHTYCXBC>(edited_.get());
        if (!t || t->GetSJGZNXSList(list, index) != 0) {
            GetUIService()->ShowInfo("获取实际工作年限数出错");
            return;
        }
        SetFieldItems(f, SplitString(list, ','));
        const bool some = !t->GetSJGZNXS().IsZero();
        if (some) SetChoice(f, t->GetSJGZNXS().ToString(2));
        else if (index >= 0 && index < int(f.Items.size())) f.Text = f.Items[index].first;
        return;
    }
    // JCFY and the others: the record's text is the choice.
    f.Items.clear();
    ChooseOrAppend(f, text);
}

void TFJMEditLogic::WriteProof() {
    const bool proven = Proven();
    TEditField& proof = *Field(kProof);
    SetFieldItems(proof, FJMTransferNoOffered(code_) ? std::vector<std::string>{kFJMProofYes, kFJMProofNo}
                                                : std::vector<std::string>{kFJMProofYes});
    proof.Text = proven || !FJMTransferNoOffered(code_) ? kFJMProofYes : kFJMProofNo;
    for (const char* name : {"edtEdtCCYZ", "edtEdtYXKCSF", "edtQT"}) Field(name)->Enabled = mode_ != 2 && proven;
    Field("cbbEdtSL")->Enabled = mode_ != 2 && !proven;
    SetLive();
}

bool TFJMEditLogic::Proven() const {
    return edited_->HasProp("SFTGCCYZPZ") && Trim(edited_->GetPropAsTextByName("SFTGCCYZPZ")) == "1";
}

void TFJMEditLogic::SetProven(bool proven) {
    TPropError e;
    if (edited_->HasProp("SFTGCCYZPZ")) edited_->TrySetPropAsTextByName("SFTGCCYZPZ", proven ? "1" : "0", &e);
}

void TFJMEditLogic::ReadCombo(const TEditField& f, const std::string& prop) {
    const std::string text = Trim(f.Text);
    std::string failure;
    if (prop == "SJGZNXS" && (text == kFJMChoose || text.empty())) {
        manager_->TrySetTextByPropName(edited_.get(), prop, "0", failure);
        return;
    }
    // The formula list's own placeholder clears the formula.
    if (text == kFJMChoose && prop != "SYGS") return;
    if (!manager_->TrySetTextByPropName(edited_.get(), prop, text, failure)) NoteInputFault(f.Name, failure);
}

void TFJMEditLogic::ReadHeadToItem() {
    edited_->SetGH(Trim(Field("edtGH")->Text));
    const std::string type = GetCodeDictService()->GetZZLXCodeDict()->GetCodeByName(Field("edtEdtZZLX")->Text).Text();
    if (!type.empty()) edited_->SetZZLX(type);
    edited_->SetXM(Trim(Field("edtXM")->Text));
    edited_->SetZZHM(Trim(Field("edtZZHM")->Text));
    edited_->SetSDXM(code_);
    edited_->SetSDYF(sdyf_);
    if (Trim(Field("edtGH")->Text).empty() && Trim(Field("edtZZHM")->Text).empty() &&
        Trim(Field("edtXM")->Text).empty())
        person_ = nullptr;
    if (mode_ == 0 && person_) edited_->SetNsr(person_.get());
    SetViewToData();
}

void TFJMEditLogic::SetViewToData() {
    try {
        edited_->SetTagValue("SAVETYPE", mode_ != 0 || exists_ ? "UPDATE" : "INSERT");
        ClearInputFaults();
        for (const auto& [prop, control] : bindings_) {
            const TEditField& f = *Field(control);
            if (!f.Visible || f.ReadOnly || f.Control == TEditControl::Search) continue;
            if (prop == "SDXM") continue;  // the sub-item is read when chosen
            if (f.Control == TEditControl::Combo) {
                if (f.Enabled || prop == "SL") ReadCombo(f, prop);
                continue;
            }
            std::string failure;
            if (!manager_->TrySetTextByPropName(edited_.get(), prop, Trim(f.Text), failure))
                NoteInputFault(control, failure);
        }
    } catch (const std::exception& e) {
        LogError(Log(kind_, "SetViewToData") + e.what());
    }
}

bool TFJMEditLogic::IncomeGreyed() const {
    const TEditField* f = Field("cbxSYGS");
    if (!f || !f->Visible || mode_ == 2) return false;
    for (const auto& item : f->Items)
        if (item.first == f->Text) return FJMIncomeFromSplit(item.second);
    return false;
}

bool TFJMEditLogic::AcceptsTyping(const std::string& control) const {
    return !(control == "edtEdtSRE" && IncomeGreyed());
}

// ---- changes ----------------------------------------------------------------------------------

void TFJMEditLogic::FieldChanged(const std::string& control, const std::string& text) {
    TEditField* f = Field(control);
    if (!f || !live_) {
        if (f) f->Text = text;
        return;
    }
    f->Text = text;
    try {
        if (control == kind_->SubItemControl) return SubItemChosen(text);
        if (control == kProof) return ProofChosen(text);
        if (!f->Live) return;
        if (!kind_->SubItemControl.empty() && kind_->Rule != TFJMEditRule::Incidental &&
            !FJMSubItemChosen(Field(kind_->SubItemControl)->Text))
            return;
        live_ = false;
        KindChangeRule(control, text);
        SetViewToData();
        SetUserChangeProp(PropOf(control));
        if (Recalculate(false)) SetDataToView(control);
        if (control == "cbxSYGS") SetDataToView();
    } catch (const std::exception& e) {
        LogError(Log(kind_, "DoDataChangeEvent") + e.what());
    }
    live_ = true;
}

// The exemption that follows the income as it is typed.
void TFJMEditLogic::KindChangeRule(const std::string& control, const std::string& text) {
    if (control != "edtEdtSRE") return;
    const std::string code = kind_->SubItemControl.empty() ? code_ : ItemCode(Field(kind_->SubItemControl)->Text);
    if (FJMExemptInFull(*kind_, code)) Field("edtEdtMSSD")->Text = text;
}

void TFJMEditLogic::SetUserChangeProp(const std::string& prop) {
    edited_->SetTagValue("COL_USERCHANGE", prop);
    if (kind_->Rule != TFJMEditRule::Termination) return;
    if (prop == "SRE") {
        const std::string exempt = FJMTerminationExempt(edited_->GetSRE(), limit_);
        std::string failure;
        manager_->TrySetTextByPropName(edited_.get(), "MSSD", exempt, failure);
    } else if (prop == "MSSD" && FJMTerminationExemptTooHigh(edited_->GetMSSD(), limit_)) {
        GetUIService()->ShowInfo(kFJMExemptOverLimit);
    }
}

bool TFJMEditLogic::Recalculate(bool picked) {
    if (edited_->CalcTax(edited_->GetTag()) == 0) return true;
    if (person_) GetUIService()->ShowInfo(picked ? "算税出错" : "算税出错。");
    return false;
}

void TFJMEditLogic::FieldLeft(const std::string& control) {
    try {
        if (mode_ == 2) return;
        const bool pension = kind_->Rule == TFJMEditRule::Pension;
        if (pension && control == "edtEdtSRE") {
            edited_->SetMSSD(FJMPensionExempt(edited_->GetSRE()));
            SetDataToView();
        } else if ((pension || kind_->Rule == TFJMEditRule::Author) && control == "edtEdtMSSD") {
            // The exemption is the record's, whatever was typed.
            Quiet([&] { Field(control)->Text = Text("MSSD"); });
        } else if (kind_->Rule == TFJMEditRule::Interest && control == "edtEdtMSSD" && code_ == "0708") {
            const Currency raised = FJMLapsedPensionExempt(edited_->GetSRE(), edited_->GetMSSD());
            if (raised != edited_->GetMSSD()) {
                edited_->SetMSSD(raised);
                SetDataToView();
            }
        }
    } catch (const std::exception& e) {
        LogError(Log(kind_, "FieldExit") + e.what());
    }
}

void TFJMEditLogic::SubItemChosen(const std::string& text) {
    if (mode_ != 0) return;
    const std::string code = ItemCode(text);
    if (!code.empty() && code != edited_->GetSDXM()) {
        IPtr<IARU_FJM_TaxItem> fresh;
        const std::string asked = kind_->Rule == TFJMEditRule::Transfer ? std::string() : code;
        if (manager_->NewTaxItem(fresh, asked) != 0 || !fresh) {
            LogError("创建TaxItemManager.NewTaxItem所得项目[" + code + "]对象失败！");
            return;
        }
        fresh->SetNsr(edited_->GetNsr().get());
        fresh->SetNSRID(edited_->GetNSRID());
        fresh->SetZZLX(edited_->GetZZLX());
        fresh->SetXM(edited_->GetXM());
        fresh->SetZZHM(edited_->GetZZHM());
        fresh->SetGH(edited_->GetGH());
        fresh->SetSDXM(code);
        fresh->SetSDYF(sdyf_);
        edited_ = fresh;
        if (person_) InitTaxItem(edited_.get());
        edited_->SetSDXM(code);
        if (kind_->Rule == TFJMEditRule::Transfer) {
            SetProven(FJMTransferProofOf(code) == 1);
        }
    }
    if (!code.empty()) code_ = code;
    if (kind_->Rule == TFJMEditRule::Interest) saveEnabled_ = FJMSaveAllowed(code_);
    if (FJMExemptInFull(*kind_, code)) edited_->SetMSSD(edited_->GetSRE());
    if (TEditField* ratio = Field("cbbEdtJJBL")) ratio->Enabled = FJMReducedRatioEnabled(code_);
    if (FJMSubItemChosen(text)) {
        edited_->SetTagValue("COL_USERCHANGE", "SDXM");
        Recalculate(false);
    }
    SetDataToView(kind_->SubItemControl);
    SetLive();
}

void TFJMEditLogic::ProofChosen(const std::string& text) {
    const bool proven = text == kFJMProofYes;
    SetProven(proven);
    std::string failure;
    if (!proven) {
        for (const char* prop : {"CCYZ", "YXKCSF", "QT"}) manager_->TrySetTextByPropName(edited_.get(), prop, "0", failure);
    }
    live_ = false;
    SetDataToView();
    SetViewToData();
    edited_->SetTagValue("COL_USERCHANGE", "CCYZ");
    if (Recalculate(false)) SetDataToView();
    live_ = true;
}

// ---- the person -------------------------------------------------------------------------------

void TFJMEditLogic::PersonPicked(const std::string& nsrid) {
    try {
        IPtr<INsrItems> staff = manager_->GetNsrInfos();
        const int i = staff ? staff->IndexOfNSRID(nsrid) : -1;
        person_ = i >= 0 ? staff->GetNsrItem(i) : nullptr;
        if (!person_) return;
        Quiet([&] {
            Field("edtGH")->Text = person_->GetGH();
            Field("edtXM")->Text = person_->GetXM();
            Field("edtZZHM")->Text = person_->GetZZHM();
            Field("edtEdtZZLX")->Text = GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode(person_->GetZZLX()).Text();
        });
        ApplyNsr(true);
    } catch (const std::exception& e) {
        LogError(Log(kind_, "edtGHCompleteSelect") + e.what());
    }
}

void TFJMEditLogic::ApplyNsr(bool calc) {
    live_ = false;
    ReadHeadToItem();
    if (person_) {
        edited_->SetNsr(person_.get());
        edited_->SetNSRID(person_->GetNSRID());
        InitTaxItem(edited_.get());
        if (kind_->Rule == TFJMEditRule::Labour) labourDefault_ = FJMLabourDefault(IntToStr(person_->GetRZSGLX()));
        if (calc) Recalculate(true);
    }
    if (!kind_->SubItemControl.empty()) Field(kind_->SubItemControl)->Text = kFJMChoose;
    SetDataToView();
    live_ = true;
}

void TFJMEditLogic::InitTaxItem(IARU_FJM_TaxItem* record) {
    exists_ = false;
    if (manager_->IsNsrUnique() || kind_->OneRowPerPerson) {
        bool found = false;
        if (manager_->LoadExistData(record, found) == -1) {
            GetUIService()->ShowError(ErrorText(manager_->GetLastError().get()));
            return;
        }
        exists_ = found;
    }
    if (exists_) return;
    IPtr<IARU_FJM_TaxItem> fresh;
    const std::string code = kind_->Rule == TFJMEditRule::Lease ? record->GetSDXM() : std::string();
    if (manager_->NewTaxItem(fresh, code) != 0 || !fresh) return;
    fresh->SetNsr(record->GetNsr().get());
    const std::string sdxm = record->GetSDXM();
    record->AssignFrom(fresh.get());
    record->SetNsr(fresh->GetNsr().get());
    record->SetSDXM(sdxm.empty() ? code_ : sdxm);
    IPtr<IARU_FJM_TaxItems> one = manager_->NewTaxItems();
    one->AddTaxItem(record);
    manager_->UpdateTaxItemBasicData(one.get(), "", false);
}

void TFJMEditLogic::ShowNsrData() {
    Quiet([&] {
        Field("edtGH")->Text = edited_->GetGH();
        Field("edtEdtZZLX")->Text = GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode(edited_->GetZZLX()).Text();
        Field("edtXM")->Text = edited_->GetXM();
        Field("edtZZHM")->Text = edited_->GetZZHM();
        Field("dtpEdtQSRQ")->Text = DateFieldText(edited_->GetQSRQ());
        Field("dtpEdtZZRQ")->Text = DateFieldText(edited_->GetZZRQ());
    });
    SetDataToView();
}

void TFJMEditLogic::ResetForNext() {
    person_ = nullptr;
    exists_ = false;
    Quiet([&] {
        for (const char* name : {"edtGH", "edtXM", "edtZZHM", "edtEdtZZLX"}) Field(name)->Text.clear();
        if (!kind_->SubItemControl.empty()) {
            Field(kind_->SubItemControl)->Text = kFJMChoose;
            if (kind_->Rule == TFJMEditRule::Labour) code_ = labourDefault_ = kind_->Code;
        }
    });
    ShowAfresh();
}

// ---- the formula kinds ------------------------------------------------------------------------

void TFJMEditLogic::FormulaHelp() {
    if (mode_ == 2) return;
    const std::string formula = host_.FormulaWizard();
    if (formula.empty()) return;
    std::string failure;
    manager_->TrySetTextByPropName(edited_.get(), "SYGS", formula, failure);
    edited_->CalcTax("");
    SetDataToView();
    // A formula the list does not offer leaves it on the placeholder.
    if (TEditField* f = Field("cbxSYGS")) {
        bool offered = false;
        for (const auto& item : f->Items) offered = offered || item.first == formula;
        if (!offered) f->Text = kFJMChooseFormula;
    }
}

void TFJMEditLogic::SplitDetails() {
    if (!IncomeGreyed()) return;
    live_ = false;
    SetViewToData();
    if (host_.SplitDetails(manager_.get(), edited_.get())) {
        edited_->SetTagValue("COL_USERCHANGE", "SRE");
        Recalculate(false);
    }
    SetDataToView();
    live_ = true;
}

// ---- checks and saving ------------------------------------------------------------------------

bool TFJMEditLogic::CheckKindData() {
    if (!kind_->SubItemControl.empty() && !FJMSubItemChosen(Trim(Field(kind_->SubItemControl)->Text))) {
        GetUIService()->ShowInfo(kFJMChooseSubItem);
        const TEditField* f = Field(kind_->SubItemControl);
        host_.Focus(f->Enabled ? f->Name : "edtXM");
        return false;
    }
    if (kind_->Rule == TFJMEditRule::Bonus) {
        IPtr<IARU_FJM_TaxItemQNJ> bonus = Supports<IARU_FJM_TaxItemQNJ>(edited_.get());
        if (!bonus) {
            LogError("[TfrmFJMEditBase.CheckData] 所得项目类型转换出错。");
            return false;
        }
        std::string message;
        if (bonus->CheckGzxjExist(message) == -1) {
            GetUIService()->ShowInfo(message);
            return false;
        }
    }
    return true;
}

bool TFJMEditLogic::CheckData() {
    try {
        ClearHints();
        if (ShowInputFaults()) return false;
        if (Trim(Field("edtEdtZZLX")->Text).empty()) {
            GetUIService()->ShowInfo(kFJMNoPerson);
            host_.Focus(Field("edtGH")->Enabled ? "edtGH" : "edtXM");
            return false;
        }
        if (!CheckKindData()) return false;
        if (manager_->VerifyObject(edited_.get(), mode_ != 0 ? "SAVETYPE=UPDATE;" : "SAVETYPE=INSERT;") == 0) return true;
        return DoSetVerifyInfos() == 0;
    } catch (const std::exception& e) {
        LogError(Log(kind_, "CheckData") + e.what());
        return false;
    }
}

int TFJMEditLogic::DoSetVerifyInfos() {
    try {
        return ShowVerifyInfos(
            edited_->GetErrorMsg(),
            [this](const std::string& prop) -> TEditField* {
                const std::string control = HintControl(prop);
                return control.empty() ? nullptr : Field(control);
            },
            false);
    } catch (const std::exception& e) {
        LogError(Log(kind_, "DoSetVerifyInfos") + e.what());
        return -1;
    }
}

bool TFJMEditLogic::DoSave() {
    try {
        if (!saveEnabled_ || mode_ == 2) return false;
        live_ = false;
        ReadHeadToItem();
        live_ = true;
        if (!CheckData()) return false;
        const bool update = mode_ != 0 || exists_;
        const int r = manager_->SaveObject(edited_.get(), update ? "SAVETYPE=UPDATE;" : "SAVETYPE=INSERT;");
        if (r != 0) {
            ShowErrorInfo(mode_ == 0 ? "新增报表" : "修改报表", manager_->GetLastError().get(), "关闭");
            return false;
        }
        saved_ = true;
        IPtr<IARU_FJM_TaxItems> loaded = manager_->GetTaxItems();
        if (edited_->GetTagValue("SAVETYPE") != "INSERT") {
            const int at = loaded ? loaded->IndexOfKey(edited_->GetRecordKey()) : -1;
            if (at >= 0) {
                source_ = loaded->GetTaxItem(at);
                source_->AssignFrom(edited_.get());
            } else if (loaded && !source_) {
                loaded->AddTaxItem(edited_.get());
            }
            if (source_ && at < 0) source_->AssignFrom(edited_.get());
            GetUIService()->ShowInfo("修改成功！");
            if (onSaved_) onSaved_(true);
            if (mode_ == 0) {
                // A picked person's stored row was updated: the next one is new.
                source_ = nullptr;
                CreateTaxItem(code_);
                ResetForNext();
            } else {
                ShowAfresh();
            }
            return true;
        }
        if (loaded) loaded->AddTaxItem(edited_.get());
        GetUIService()->ShowInfo("新增成功！");
        if (onSaved_) onSaved_(false);
        source_ = edited_;
        CreateTaxItem(kind_->SubItemControl.empty() ? code_ : kind_->Code);
        source_ = nullptr;
        ResetForNext();
        return true;
    } catch (const std::exception& e) {
        LogError(Log(kind_, "DoSave") + e.what());
        return false;
    }
}

// ---- the income split -------------------------------------------------------------------------

namespace {
const char* const kSplitFields[] = {"JNTS", "JWTS", "JNZF", "JWZF"};
}

bool TFJMSREDetailsLogic::Init() {
    try {
        const std::string code = record_ ? record_->GetSDXM() : std::string();
        IPtr<IARU_FJM_TaxItem> copy;
        if (!manager_ || manager_->NewTaxItem(copy, code) != 0 || !copy)
            throw Exception("创建TaxItemManager.NewTaxItem所得项目[" + code + "]对象失败！");
        copy->AssignFrom(record_.get());
        copy->SetNsr(record_->GetNsr().get());
        copy_ = Supports<IARU_FJM_TaxItemWorkDays>(copy.get());
        if (!copy_) throw Exception("所得项目[" + code + "]没有境内外所得明细。");
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmFJMSREDetailsEdit.Init]") + e.what());
        return false;
    }
}

std::string TFJMSREDetailsLogic::Head(const std::string& name) const {
    if (!copy_) return {};
    if (name == "GH") return copy_->GetGH();
    if (name == "XM") return copy_->GetXM();
    if (name == "ZZHM") return copy_->GetZZHM();
    if (name == "ZZLX") return GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode(copy_->GetZZLX()).Text();
    if (name == "QSRQ" && copy_->GetQSRQ().Value > 1) return FormatDateTime("yyyy.mm.dd", copy_->GetQSRQ());
    if (name == "ZZRQ" && copy_->GetZZRQ().Value > 1) return FormatDateTime("yyyy.mm.dd", copy_->GetZZRQ());
    return {};
}

std::string TFJMSREDetailsLogic::Value(const std::string& name) const {
    if (!copy_) return {};
    if (name == "TS") return copy_->GetGZTS().ToString(2);
    if (name == "SRE") return copy_->GetSRZE().ToString(2);
    if (name == "JNTS") return copy_->GetJNTS().ToString(2);
    if (name == "JWTS") return copy_->GetJWTS().ToString(2);
    if (name == "JNZF") return copy_->GetJNZF().ToString(2);
    if (name == "JWZF") return copy_->GetJWZF().ToString(2);
    return {};
}

bool TFJMSREDetailsLogic::Take(const std::string& name, const std::string& text) {
    if (!copy_) return false;
    hints_.erase(std::remove_if(hints_.begin(), hints_.end(), [&](const auto& h) { return h.first == name; }),
                 hints_.end());
    std::string failure;
    const std::string value = Trim(text).empty() ? "0" : Trim(text);
    if (!manager_->TrySetTextByPropName(copy_.get(), name, value, failure)) {
        hints_.emplace_back(name, failure.empty() ? "请输入数字。" : failure);
        return false;
    }
    copy_->CalcTax("");
    return true;
}

std::string TFJMSREDetailsLogic::Hint(const std::string& name) const {
    for (const auto& [field, hint] : hints_)
        if (field == name) return hint;
    return {};
}

bool TFJMSREDetailsLogic::Save() {
    if (!copy_ || !hints_.empty()) return false;
    if (copy_->Verify("") != 0) {
        const std::string errors = copy_->GetErrorMsg();
        if (errors.empty()) {
            GetUIService()->ShowInfo("错误信息不明确，请确认！");
            LogError("后台无有效的组织错误信息");
        }
        for (const nlohmann::json& e : ReadFindings(errors)) {
            if (!e.is_object() || e.value("Type", std::string()) == "Hint") continue;
            const std::string prop = e.value("PropName", std::string());
            for (const char* f : kSplitFields)
                if (SameText(prop, f)) hints_.emplace_back(f, e.value("ErrorMsg", std::string()));
        }
        if (!hints_.empty()) return false;
    }
    record_->AssignFrom(copy_.get());
    GetUIService()->ShowInfo("修改成功！");
    return true;
}

}  // namespace kv
