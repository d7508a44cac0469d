#include "f_FLSDEditLogic.h"

#include <algorithm>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_FLSDEditForm.h"
#include "f_FLSDViewServices.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

namespace {

using D = ISDXMCodeDict;

const char* const kSearchBoxes[] = {"edtGH", "edtXM", "edtZZHM"};

std::string Log(const char* method) { return std::string("[TfrmFLSDEditBase.") + method + "]"; }

IPtr<IZZLXCodeDict> Types() { return GetCodeDictService()->GetZZLXCodeDict(); }

}  // namespace

TFLSDEditLogic::TFLSDEditLogic(TFLSDEditHost& host, TFLSDKindId kind, IARU_FLSD_TaxItemManager* manager,
                               IARU_FLSD_TaxItem* row)
    : host_(host), kind_(FLSDEditKindOf(kind)), manager_(manager), source_(row) {
    code_ = row ? row->GetSDXM() : FLSDCodeOf(kind_.DefaultItem);
    bindings_ = FLSDBindingsOf(kind_);
}

// ---- opening ----------------------------------------------------------------------------

bool TFLSDEditLogic::Execute(int mode) {
    TLogScope trace("TfrmFLSDEditBase.Execute");
    saved_ = false;
    mode_ = mode;
    try {
        if (Trim(code_).empty() || !manager_) {
            GetUIService()->ShowInfo(kFLSDNoItem);
            return false;
        }
        if (!CreateTaxItem(item_)) return false;
        if (mode_ != 0 && source_) {
            item_->AssignFrom(source_.get());
            item_->SetNsr(source_->GetNsr().get());
        }
        sdyf_ = FLSDViewServices().IncomeMonth();
        BuildForm();
        const std::string caption = manager_->GetKindCaption();
        title_ = mode_ == 0 ? caption + " 新增" : mode_ == 1 ? caption + " 编辑" : ItemName(item_->GetSDXM()) + " 浏览";
        FillPersons();
        if (mode_ == 0) {
            Field("dtpEdtQSRQ")->Text = DateFieldText(item_->GetQSRQ());
            Field("dtpEdtZZRQ")->Text = DateFieldText(item_->GetZZRQ());
            SetDataToView();
        } else {
            ShowNsrInfo();
            LockNsrInfo();
        }
        if (kind_.Id == TFLSDKindId::LGH) saveEnabled_ = item_->GetSDXM() != FLSDCodeOf(&D::GetDM0708) || mode_ == 0;
        if (mode_ == 2)
            for (const std::string& name : Order()) Field(name)->Enabled = false;
        SetLive();
        live_ = true;
        TakeSnapshot();
        return true;
    } catch (const std::exception& e) {
        LogError(Log("DoFormInit") + e.what());
        GetUIService()->ShowInfo(e.what());
        return false;
    }
}

bool TFLSDEditLogic::CreateTaxItem(IPtr<IARU_FLSD_TaxItem>& item) {
    IPtr<IARU_FLSD_TaxItem> made;
    if (manager_->NewTaxItem(made) != 0 || !made) {
        LogError(Log("CreateTaxItem") + "创建TaxItemManager.NewTaxItem所得项目[" + code_ + "]对象失败！");
        return false;
    }
    made->SetSDXM(code_);
    item = made;
    return true;
}

IPtr<IARU_FLSD_TaxItem> TFLSDEditLogic::Fresh() {
    IPtr<IARU_FLSD_TaxItem> fresh;
    if (!CreateTaxItem(fresh)) throw Exception("创建TaxItemManager.NewTaxItem所得项目[对象失败！");
    return fresh;
}

void TFLSDEditLogic::BuildForm() {
    for (const TEditPanelDef& p : FLSDEditPanelsOf(kind_)) AddPanel(p, true);
    SetPanelCaption("pnlSR", "本期收入及免税收入");
    for (const std::string& name : Order()) Field(name)->Visible = FLSDControlShown(name, kind_);
    for (const char* name : {"dtpEdtQSRQ", "dtpEdtZZRQ", "edtEdtZZLX"}) Field(name)->Enabled = false;
    Field("edtEdtYSBSE")->ReadOnly = true;
    TEditField& items = *Field(kind_.ItemControl);
    items.Items = {{kFLSDChoose, ""}};
    for (const std::string& code : FLSDCodesOf(kind_.Items)) items.Items.emplace_back(ItemName(code), code);
    items.Text = mode_ == 0 ? std::string(kFLSDChoose) : ItemName(item_->GetSDXM());
    if (mode_ != 0) items.Enabled = false;
    if (*kind_.SummaryGroup) {
        IPtr<IHZSBKTXXCodeDict> opened = GetCodeDictService()->GetHZSBKTXXCodeDict();
        summaryOpened_ = opened && opened->IsItemEnabled(kind_.SummaryGroup);
        TEditField& way = *Field("rbSBFS");
        SetFieldItems(way, summaryOpened_ ? std::vector<std::string>{kFLSDDetail, kFLSDSummary}
                                     : std::vector<std::string>{kFLSDDetail});
        way.Text = kFLSDDetail;
        TEditField& hint = *Field("lbl_sumHint");
        hint.Text = kFLSDSummaryHint;
        hint.Visible = !summaryOpened_;
    }
    if (kind_.Id == TFLSDKindId::CCZRSD) SetFieldItems(*Field("rbSFTGCCYZ"), {kFLSDYes, kFLSDNo});
}

void TFLSDEditLogic::FillPersons() {
    gh_.clear(), xm_.clear(), zzhm_.clear();
    IPtr<INsrItems> staff = manager_->GetNsrInfos();
    for (int i = 0; staff && i < staff->GetCount(); ++i) {
        IPtr<INsrItem> p = staff->GetNsrItem(i);
        if (!p) continue;
        const std::string gh = p->GetGH(), xm = p->GetXM(), id = p->GetNSRID();
        if (!gh.empty()) gh_.push_back({Format("%s[%s]", {gh, xm}), id});
        if (!xm.empty()) xm_.push_back({gh.empty() ? xm : Format("%s[%s]", {xm, gh}), id});
        zzhm_.push_back({Format("%s[%s]", {p->GetZZHM(), xm}), id});
    }
}

const std::vector<TFLSDPersonChoice>& TFLSDEditLogic::Choices(const std::string& box) const {
    return box == "edtGH" ? gh_ : box == "edtXM" ? xm_ : zzhm_;
}

std::string TFLSDEditLogic::EmptyText(const std::string& box) const {
    if (summary_) return box == "edtXM" ? kFLSDSummary : "";
    return box == "edtGH" ? "请输入工号" : box == "edtXM" ? "请输入姓名" : "请输入证件号码";
}

void TFLSDEditLogic::ShowNsrInfo() {
    Quiet([&] {
        Field("edtGH")->Text = item_->GetGH();
        Field("edtXM")->Text = item_->GetXM();
        Field("edtZZHM")->Text = item_->GetZZHM();
        Field("edtEdtZZLX")->Text = Types()->GetNameByCode(item_->GetZZLX()).Text();
        Field("dtpEdtQSRQ")->Text = DateFieldText(item_->GetQSRQ());
        Field("dtpEdtZZRQ")->Text = DateFieldText(item_->GetZZRQ());
        if (*kind_.SummaryGroup) {
            summary_ = SameText(item_->GetNSRID(), Types()->GetHZSBKey());
            TEditField& way = *Field("rbSBFS");
            if (summary_) SetFieldItems(way, {kFLSDDetail, kFLSDSummary});
            way.Text = summary_ ? kFLSDSummary : kFLSDDetail;
            way.Enabled = false;
            if (summary_) {
                Field("edtGH")->Text.clear();
                Field("edtZZHM")->Text.clear();
                Field("edtXM")->Text = kFLSDSummary;
                Field("edtEdtZZLX")->Text.clear();
            }
        }
    });
    SetDataToView();
    TakeSnapshot();
}

void TFLSDEditLogic::LockNsrInfo() {
    for (const char* box : kSearchBoxes) Field(box)->Enabled = false;
    Field(kind_.ItemControl)->Enabled = false;
    if (kind_.Id == TFLSDKindId::LGH) EnableReliefFields(mode_ != 2);
}

void TFLSDEditLogic::EnableReliefFields(bool enabled) {
    for (const char* name : {"edtEdtMSSD", "edtEdtJMSE", "edtEdtZYKCJZE"}) Field(name)->Enabled = enabled;
    SetLive();
}

// ---- record and view --------------------------------------------------------------------

std::string TFLSDEditLogic::HintControl(const std::string& prop) const {
    for (const auto& [p, control] : bindings_)
        if (SameText(p, prop)) return control;
    for (const std::string prefix : {"edtEdt", "cbbEdt"})
        if (Field(prefix + prop)) return prefix + prop;
    return {};
}

std::string TFLSDEditLogic::Text(const std::string& prop) const {
    std::string text = manager_->GetTextByPropName(item_.get(), prop);
    if (text.empty() && item_->HasProp(prop)) text = item_->GetPropAsTextByName(prop);
    return text;
}

bool TFLSDEditLogic::TaxFree(const std::string& code) const {
    for (const std::string& c : FLSDCodesOf(kind_.TaxFree))
        if (c == code) return true;
    return false;
}

bool TFLSDEditLogic::ItemChoiceShown() const {
    const std::string text = Trim(Field(kind_.ItemControl)->Text);
    return !text.empty() && text != kFLSDChoose;
}

std::string TFLSDEditLogic::ChosenItemCode() const {
    const TEditField& f = *Field(kind_.ItemControl);
    for (const auto& [name, code] : f.Items)
        if (name == Trim(f.Text)) return code;
    return ItemCode(Trim(f.Text));
}

bool TFLSDEditLogic::Voucher() const {
    return item_->HasProp("SFTGCCYZPZ") && Trim(item_->GetPropAsTextByName("SFTGCCYZPZ")) == "1";
}

void TFLSDEditLogic::SetDataToView(const std::string& except) {
    try {
        Quiet([&] {
            for (const auto& [prop, control] : bindings_) {
                TEditField* f = Field(control);
                if (!f || control == except || HasInputFault(control) || f->Control == TEditControl::Search) continue;
                if (f->Control == TEditControl::Combo) WriteCombo(*f, prop);
                else f->Text = Text(prop);
            }
            AfterShowData();
        });
    } catch (const std::exception& e) {
        LogError(Log("DoShowData") + e.what());
    }
}

void TFLSDEditLogic::WriteCombo(TEditField& f, const std::string& prop) {
    std::string list;
    int index = 0;
    if (prop == "SDXM") {
        if (mode_ != 0) SetChoice(f, ItemName(item_->GetSDXM()));
        return;
    }
    if (prop == "SL") {
        if (item_->GetSLList(list, index) == 0 && !list.empty()) SetFieldItems(f, FieldLines(list));
        if (kind_.Id == TFLSDKindId::CCZRSD) {
            SetFieldItems(f, FLSDTransferRates(item_->GetSDXM(), Voucher(), FieldLines(list)));
            if (item_->GetSDXM() == FLSDCodeOf(&D::GetDM0904) && Voucher() && !f.Items.empty()) {
                f.Text = f.Items.front().first;
                return;
            }
        }
        ChooseAmount(f, Text(prop));
        return;
    }
    if (prop == "JJBL") {
        if (IPtr<IARU_FLSD_TaxItemLGH> l = Supports<IARU_FLSD_TaxItemLGH>(item_.get()); l && l->GetJJBLList(list, index) == 0)
            SetFieldItems(f, FieldLines(list));
        ChooseAmount(f, Text(prop));
        const std::string code = ItemChoiceShown() ? ChosenItemCode() : item_->GetSDXM();
        f.Enabled = mode_ != 2 && FLSDReducedRatioItem(code);
        return;
    }
    SetChoice(f, Text(prop));
}

void TFLSDEditLogic::AfterShowData() {
    if (kind_.Id != TFLSDKindId::CCZRSD) return;
    // Only the auction may go without a voucher: the other items offer "是" alone.
    const bool auction = item_->GetSDXM() == FLSDCodeOf(&D::GetDM0904), voucher = Voucher() || !auction;
    TEditField& proof = *Field("rbSFTGCCYZ");
    SetFieldItems(proof, auction ? std::vector<std::string>{kFLSDYes, kFLSDNo} : std::vector<std::string>{kFLSDYes});
    proof.Text = voucher || !auction ? kFLSDYes : kFLSDNo;
    for (const char* name : {"edtEdtCCYZ", "edtEdtYXKCSF", "edtEdtQT"}) Field(name)->Enabled = mode_ != 2 && voucher;
    Field("cbbEdtSL")->Enabled = mode_ != 2 && !voucher;
    Field("edtEdtTZDK")->Enabled = mode_ != 2 && item_->GetSDXM() == FLSDCodeOf(&D::GetDM0905);
    if (mode_ == 2) proof.Enabled = false;
    SetLive();
}

void TFLSDEditLogic::ReadCombo(const TEditField& f, const std::string& prop) {
    const std::string text = Trim(f.Text);
    if (text.empty() || text == kFLSDChoose) return;
    std::string failure;
    if (!manager_->TrySetTextByPropName(item_.get(), prop, text, failure)) NoteInputFault(f.Name, failure);
}

void TFLSDEditLogic::SetViewToData() {
    try {
        item_->SetTagValue("SAVETYPE", mode_ != 0 || exists_ ? "UPDATE" : "INSERT");
        ClearInputFaults();
        for (const auto& [prop, control] : bindings_) {
            const TEditField* shown = Field(control);
            if (!shown) continue;
            const TEditField& f = *shown;
            if (!f.Visible || f.ReadOnly || f.Control == TEditControl::Search || f.Control == TEditControl::Label)
                continue;
            if (prop == "SDXM") continue;  // read when it is chosen
            if (f.Control == TEditControl::Combo) {
                if (f.Enabled || prop == "SL") ReadCombo(f, prop);
                continue;
            }
            if (!f.Enabled) continue;
            std::string failure;
            if (!manager_->TrySetTextByPropName(item_.get(), prop, Trim(f.Text), failure)) NoteInputFault(control, failure);
        }
    } catch (const std::exception& e) {
        LogError(Log("SetViewToData") + e.what());
    }
}

// ---- changes ----------------------------------------------------------------------------

void TFLSDEditLogic::FieldChanged(const std::string& control, const std::string& text) {
    TEditField* f = Field(control);
    if (!f) return;
    f->Text = text;
    if (!live_) return;
    TLogScope trace("TfrmFLSDEditBase.DoDataChangeEvent");
    try {
        if (control == kind_.ItemControl) return ItemChosen(text);
        if (control == "rbSBFS") return WayChosen(text);
        if (control == "rbSFTGCCYZ") return VoucherChosen(text);
        if (!f->Live) return;
        if (control == "edtEdtSRE" && kind_.Id == TFLSDKindId::LGH) {
            Currency income, most;
            if (Currency::TryParse(Trim(text), income) && Currency::TryParse(kFLSDIncomeMax, most) && income > most)
                GetUIService()->ShowInfo(FLSDIncomeOverMax());
        }
        if (!ItemChoiceShown()) return;
        // The tax-free items' exemption is the income.
        if (control == "edtEdtSRE" && TaxFree(item_->GetSDXM())) Field("edtEdtMSSD")->Text = text;
        live_ = false;
        SetViewToData();
        item_->SetTagValue("COL_USERCHANGE", PropOf(control));
        if (ProcessDataOnChange()) SetDataToView(control);
    } catch (const std::exception& e) {
        LogError(Log("DoDataChangeEvent") + e.what());
    }
    live_ = true;
}

bool TFLSDEditLogic::ProcessDataOnChange() {
    TLogScope trace("TfrmFLSDEditBase.ProcessDataOnChange");
    Field("edtEdtZYKCJZE")->ReadOnly = false;
    if (item_->CalcTax(item_->GetTag()) == 0) return true;
    GetUIService()->ShowInfo(item_->GetLastError()->GetErrorMsg());
    return false;
}

void TFLSDEditLogic::FieldLeft(const std::string& control) {
    // The lapsed pension item keeps the record's exemption.
    if (mode_ != 2 && kind_.Id == TFLSDKindId::LGH && control == "edtEdtMSSD" &&
        item_->GetSDXM() == FLSDCodeOf(&D::GetDM0708))
        Quiet([&] { Field(control)->Text = Text("MSSD"); });
}

void TFLSDEditLogic::ItemChosen(const std::string& text) {
    TLogScope trace("TfrmFLSDEditBase.ReadDataFromARUComboBox");
    if (mode_ != 0) return;
    const std::string code = ChosenItemCode();
    if (code.empty()) {
        SetDataToView(kind_.ItemControl);
        return;
    }
    live_ = false;
    const bool taxFreeNow = TaxFree(code) && ItemName(item_->GetSDXM()) != Trim(text);
    if (!SameText(code, item_->GetSDXM()) || exists_) {
        IPtr<IARU_FLSD_TaxItem> fresh = Fresh();
        fresh->SetNsr(item_->GetNsr().get());
        fresh->SetNSRID(item_->GetNSRID());
        fresh->SetZZLX(item_->GetZZLX());
        fresh->SetXM(item_->GetXM());
        fresh->SetZZHM(item_->GetZZHM());
        fresh->SetGH(item_->GetGH());
        fresh->SetSDXM(code);
        fresh->SetSDYF(sdyf_);
        item_ = fresh;
        exists_ = false;
        if (person_) InitTaxItem(item_.get());
    }
    item_->SetSDXM(code);
    code_ = code;
    if (taxFreeNow) item_->SetMSSD(item_->GetSRE());
    if (kind_.Id == TFLSDKindId::LGH) saveEnabled_ = code != FLSDCodeOf(&D::GetDM0708);
    if (kind_.Id == TFLSDKindId::CCZRSD) {
        TPropError e;
        item_->TrySetPropAsTextByName("SFTGCCYZPZ", code == FLSDCodeOf(&D::GetDM0904) ? "0" : "1", &e);
    }
    if (person_ || summary_) {
        item_->SetTagValue("COL_USERCHANGE", "SDXM");
        ProcessDataOnChange();
    }
    SetDataToView(kind_.ItemControl);
    SetLive();
    live_ = true;
}

void TFLSDEditLogic::WayChosen(const std::string& text) {
    TLogScope trace("TfrmFLSDEditBase.rbSummaryClick");
    const bool summary = text == kFLSDSummary;
    if (summary == summary_) return;
    if (summary && !summaryOpened_) {
        Field("rbSBFS")->Text = kFLSDDetail;
        return;
    }
    live_ = false;
    const bool orsd = kind_.Id == TFLSDKindId::ORSD;
    IPtr<IARU_FLSD_TaxItem> fresh = Fresh();
    fresh->SetSDXM(item_->GetSDXM());
    item_ = fresh;
    exists_ = false;
    summary_ = summary;
    if (summary) {
        IPtr<IZZLXCodeDict> types = Types();
        person_ = GetTaxNsrManager()->NewNsrItem();
        person_->SetNSRID(types->GetHZSBKey());
        person_->SetZZLX(types->GetDM50());
        person_->SetZZHM(types->GetHZSBZJHM());
        person_->SetXM(kFLSDSummary);
        Field("edtXM")->Text = kFLSDSummary;
        Field("edtEdtZZLX")->Text = types->GetNameByCode(types->GetDM50()).Text();
        Field("edtZZHM")->Text = person_->GetZZHM();
        Field("edtGH")->Text.clear();
        for (const char* box : kSearchBoxes) Field(box)->Enabled = false;
        Field("edtEdtZYKCJZE")->Enabled = true;
        if (orsd) EnableReliefFields(true);
        ReadNsrInfo();
        item_->SetNsr(person_.get());
        InitTaxItem(item_.get());
        if (item_->CalcTax("") != 0) GetUIService()->ShowInfo(item_->GetLastError()->GetErrorMsg());
    } else {
        person_ = nullptr;
        for (const char* name : {"edtGH", "edtXM", "edtZZHM", "edtEdtZZLX"}) Field(name)->Text.clear();
        for (const char* box : kSearchBoxes) Field(box)->Enabled = true;
        EnableReliefFields(true);
    }
    SetDataToView();
    SetLive();
    live_ = true;
}

void TFLSDEditLogic::VoucherChosen(const std::string& text) {
    const bool voucher = text == kFLSDYes;
    TPropError e;
    item_->TrySetPropAsTextByName("SFTGCCYZPZ", voucher ? "1" : "0", &e);
    std::string failure;
    if (!voucher)
        for (const char* prop : {"CCYZ", "YXKCSF", "QT"}) manager_->TrySetTextByPropName(item_.get(), prop, "0", failure);
    live_ = false;
    SetDataToView();
    SetViewToData();
    item_->SetTagValue("COL_USERCHANGE", "CCYZ");
    if (ItemChoiceShown() && ProcessDataOnChange()) SetDataToView();
    live_ = true;
}

// ---- the person -------------------------------------------------------------------------

void TFLSDEditLogic::PersonPicked(const std::string& nsrid) {
    TLogScope trace("TfrmFLSDEditBase.edtGHCompleteSelect");
    try {
        IPtr<INsrItems> staff = manager_->GetNsrInfos();
        const int i = staff ? staff->IndexOfNSRID(nsrid) : -1;
        if (i < 0) return;
        person_ = staff->GetNsrItem(i);
        Quiet([&] {
            Field("edtGH")->Text = person_->GetGH();
            Field("edtXM")->Text = person_->GetXM();
            Field("edtZZHM")->Text = person_->GetZZHM();
            Field("edtEdtZZLX")->Text = Types()->GetNameByCode(person_->GetZZLX()).Text();
        });
        if (kind_.Id == TFLSDKindId::LGH) EnableReliefFields(true);
        SetNsrToData(true, true);
    } catch (const std::exception& e) {
        LogError(Log("edtGHCompleteSelect") + e.what());
    }
}

void TFLSDEditLogic::SetNsrToData(bool calc, bool report) {
    live_ = false;
    ReadNsrInfo();
    if (calc && person_) {
        item_->SetNsr(person_.get());
        item_->SetNSRID(person_->GetNSRID());
        InitTaxItem(item_.get());
        if (report && item_->CalcTax(item_->GetTag()) != 0)
            GetUIService()->ShowInfo(item_->GetLastError()->GetErrorMsg());
    }
    // The income item is chosen after the person.
    Field(kind_.ItemControl)->Text = kFLSDChoose;
    SetDataToView();
    live_ = true;
}

void TFLSDEditLogic::ReadNsrInfo() {
    if (!summary_) {
        item_->SetGH(Trim(Field("edtGH")->Text));
        item_->SetXM(Trim(Field("edtXM")->Text));
        item_->SetZZHM(Trim(Field("edtZZHM")->Text));
        const std::string type = Types()->GetCodeByName(Field("edtEdtZZLX")->Text).Text();
        if (!type.empty()) item_->SetZZLX(type);
        if (Trim(Field("edtGH")->Text).empty() && Trim(Field("edtZZHM")->Text).empty() &&
            Trim(Field("edtXM")->Text).empty())
            person_ = nullptr;
    }
    item_->SetSDXM(code_);
    item_->SetSDYF(sdyf_);
    if (mode_ == 0 && person_) item_->SetNsr(person_.get());
    SetViewToData();
}

void TFLSDEditLogic::InitTaxItem(IARU_FLSD_TaxItem* record) {
    TLogScope trace("TfrmFLSDEditBase.InitTaxItem");
    exists_ = false;
    if (manager_->GetCheckRepeatNsr()) {
        bool found = false;
        if (manager_->LoadExistData(record, found) == -1) {
            GetUIService()->ShowError(manager_->GetLastError()->GetErrorMsg());
            return;
        }
        exists_ = found;
    }
    if (exists_) return;
    IPtr<IARU_FLSD_TaxItem> fresh = Fresh();
    IPtr<INsrItem> nsr = record->GetNsr();
    const std::string sdxm = record->GetSDXM();
    fresh->SetNsr(nsr.get());
    record->AssignFrom(fresh.get());
    record->SetNsr(nsr.get());
    record->SetSDXM(sdxm.empty() ? code_ : sdxm);
    record->SetSDYF(sdyf_);
    manager_->UpdateTaxItemBasicData(fresh.get(), record, false);
}

void TFLSDEditLogic::ResetForNext() {
    person_ = nullptr;
    exists_ = false;
    summary_ = false;
    saveEnabled_ = true;
    Quiet([&] {
        for (const char* name : {"edtGH", "edtXM", "edtZZHM", "edtEdtZZLX"}) Field(name)->Text.clear();
        for (const char* box : kSearchBoxes) Field(box)->Enabled = true;
        Field(kind_.ItemControl)->Text = kFLSDChoose;
        if (TEditField* way = Field("rbSBFS"); way && *kind_.SummaryGroup) way->Text = kFLSDDetail;
    });
    ShowAfresh();
}

// ---- checks and saving ------------------------------------------------------------------

bool TFLSDEditLogic::CheckNsrInfo() {
    if (summary_) return true;
    if (!Trim(Field("edtEdtZZLX")->Text).empty()) return true;
    GetUIService()->ShowInfo(kFLSDNoPerson);
    host_.Focus(Field("edtGH")->Enabled ? "edtGH" : "edtXM");
    return false;
}

bool TFLSDEditLogic::CheckKindData() {
    if (ItemChoiceShown()) return true;
    GetUIService()->ShowInfo(kFLSDChooseItem);
    const TEditField* f = Field(kind_.ItemControl);
    host_.Focus(f->Enabled ? f->Name : "edtXM");
    return false;
}

int TFLSDEditLogic::DoSetVerifyInfos() {
    TLogScope trace("TfrmFLSDEditBase.DoSetVerifyInfos");
    try {
        return ShowVerifyInfos(
            item_->GetErrorMsg(),
            [this](const std::string& prop) -> TEditField* {
                const std::string control = HintControl(prop);
                TEditField* f = control.empty() ? nullptr : Field(control);
                if (!f) LogError(Format("属性[%s]的错误，无法在界面上展示:%s", {prop, item_->GetErrorMsg()}));
                return f;
            },
            false);
    } catch (const std::exception& e) {
        LogError(Log("DoSetVerifyInfos") + e.what());
        return -1;
    }
}

bool TFLSDEditLogic::DoSave() {
    TLogScope trace("TfrmFLSDEditBase.DoSave");
    try {
        if (!saveEnabled_ || mode_ == 2) return false;
        Quiet([&] { ReadNsrInfo(); });
        ClearHints();
        if (ShowInputFaults()) return false;
        if (!CheckNsrInfo() || !CheckKindData()) return false;
        std::string caption;
        const int verified =
            manager_->VerifyObject(item_.get(), caption, mode_ != 0 ? "SAVETYPE=UPDATE;" : "SAVETYPE=INSERT;");
        if (verified != 0 && verified != 1 && DoSetVerifyInfos() != 0) return false;
        const bool update = mode_ != 0 || exists_;
        IPtr<IARU_FLSD_TaxItems> one = manager_->NewTaxItems();
        one->AddTaxItem(item_.get());
        if (manager_->SaveObjects(one.get(), update ? "SAVETYPE=UPDATE;" : "SAVETYPE=INSERT;", nullptr) != 0) {
            ShowErrorInfo(mode_ == 0 ? "新增报表" : "修改报表", manager_->GetLastError().get(), "关闭");
            return false;
        }
        saved_ = true;
        IPtr<IARU_FLSD_TaxItems> loaded = manager_->GetTaxItems();
        if (item_->GetTagValue("SAVETYPE") != "INSERT") {
            const int at = loaded ? loaded->IndexOfWYID(item_->GetWYID()) : -1;
            if (at >= 0) {
                source_ = loaded->GetTaxItem(at);
                source_->AssignFrom(item_.get());
                source_->SetNsr(item_->GetNsr().get());
            }
            GetUIService()->ShowInfo("修改成功！");
            if (refresh_) refresh_(1);
            if (mode_ == 0) {
                // A stored row of the person was updated: the next one is new.
                if (!CreateTaxItem(item_)) return true;
                ResetForNext();
            } else {
                TakeSnapshot();
            }
            return true;
        }
        if (loaded) loaded->AddTaxItem(item_.get());
        GetUIService()->ShowInfo("新增成功！");
        if (refresh_) refresh_(0);
        if (CreateTaxItem(item_)) source_ = item_;
        ResetForNext();
        return true;
    } catch (const std::exception& e) {
        LogError(Log("DoSave") + e.what());
        return false;
    }
}

std::vector<std::pair<std::string, std::string>> TFLSDEditLogic::LabelHints() const {
    std::vector<std::pair<std::string, std::string>> hints;
    IPtr<IFollowHelpCodeDict> help = GetCodeDictService()->GetFollowHelpCodeDict();
    if (!help) return hints;
    for (const auto& [prop, control] : bindings_) {
        const TEditField* f = Field(control);
        if (!f || !f->Visible) continue;
        std::string caption = StringReplace(StringReplace(f->Caption, "：", ""), "(%)", "");
        if (std::find(kind_.LabelHints.begin(), kind_.LabelHints.end(), caption) == kind_.LabelHints.end()) continue;
        std::string hint = help->HintByPropName(UpperCase(prop), manager_->GetSDXM() + "FL").Text();
        if (hint.empty()) hint = help->HintByPropName(UpperCase(prop), manager_->GetSDXM()).Text();
        if (!hint.empty()) hints.emplace_back(control, std::move(hint));
    }
    return hints;
}

}  // namespace kv
