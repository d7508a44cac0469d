#include "f_ZXFJKCZFDKEditLogic.h"

#include <algorithm>

#include "f_BaseFuncsIntf.h"
#include "f_ZXFJKCKindLists.h"

namespace kv {
namespace {

using C = TLoanCopy;
using I = TLoanInput;

std::string Day(const std::string& text) {
    const std::string day = text.substr(0, 10);
    return day.empty() || day == "0100-01-01" || day == "1899-12-30" ? std::string() : day;
}

std::string RowError(IARU_ZXFJKC_SBZB& zb) {
    IPtr<IErrorInfo> e = zb.GetLastError();
    return e ? e->GetErrorMsg() : std::string();
}

}  // namespace

const std::vector<TLoanField>& ZFDKFields() {
    static const std::vector<TLoanField> fields = {
        {"FWZLDZ_SHENG", "lstFWZLDZ_SHENG", I::VertList, 0, "", C::Address, false},
        {"FWZLDZ_XXDZ", "edtFWZLDZ_XXDZ", I::Edit, 0, "XXDZ", C::Text, false},
        {"FWZSLX", "cbxFWZSLX", I::Combo, 0, "FWZSLX", C::Code, false},
        {"FWZSBH", "edtFWZSBH", I::Edit, 0, "FWZSBH", C::Text, false},
        {"GJJ_DKHTBH", "edtGJJ_DKHTBH", I::Edit, 1, "DKHTBH", C::Text, false},
        {"GJJ_SCHKRQ", "dtpGJJ_SCHKRQ", I::DateEdit, 1, "SCHKRQ", C::Date, false},
        {"GJJ_DKQX", "edtGJJ_DKQX", I::Edit, 1, "DKQX", C::Term, false},
        {"GJJ_JRJGMC", "edtGJJ_JRJGMC", I::Edit, 1, "JRJGMC", C::None, true},
        {"GJJ_KCYXQQ", "dtpGJJ_KCYXQQ", I::DateEdit, 1, "KCYXQQ", C::Date, true},
        {"GJJ_KCYXQZ", "dtpGJJ_KCYXQZ", I::DateEdit, 1, "KCYXQZ", C::Date, true},
        {"SYD_DKHTBH", "edtSYD_DKHTBH", I::Edit, 2, "DKHTBH", C::Text, false},
        {"SYD_SCHKRQ", "dtpSYD_SCHKRQ", I::DateEdit, 2, "SCHKRQ", C::Date, false},
        {"SYD_DKQX", "edtSYD_DKQX", I::Edit, 2, "DKQX", C::Term, false},
        {"SYD_JRJGMC", "edtSYD_JRJGMC", I::Edit, 2, "JRJGMC", C::Text, false},
        {"SYD_KCYXQQ", "dtpSYD_KCYXQQ", I::DateEdit, 2, "KCYXQQ", C::Date, true},
        {"SYD_KCYXQZ", "dtpSYD_KCYXQZ", I::DateEdit, 2, "KCYXQZ", C::Date, true},
    };
    return fields;
}

TZXFJKCZFDKEditLogic::TZXFJKCZFDKEditLogic() : mgr_(GetZXFJKCZFDKZCManager()) {}

IARU_ZXFJKC_ZFDKZCMXB* TZXFJKCZFDKEditLogic::House() const {
    IPtr<IARU_ZXFJKC_SBMXBItems> rows = zb_ ? zb_->GetMXBItems() : nullptr;
    if (!rows || rows->GetCount() == 0) return nullptr;
    return Supports<IARU_ZXFJKC_ZFDKZCMXB>(rows->GetMXB(0)).get();
}

IBusinessObject* TZXFJKCZFDKEditLogic::Target(IARU_ZXFJKC_ZFDKZCMXB& house, int loan) const {
    if (loan == 0) return &house;
    IPtr<IARU_ZXFJKC_DKFSItem> item = loan == 1 ? house.GetGJJLoan() : house.GetSYDLoan();
    return Supports<IBusinessObject>(item.get()).get();
}

void TZXFJKCZFDKEditLogic::Notify() {
    if (OnFormChanged) OnFormChanged();
}

void TZXFJKCZFDKEditLogic::Init(IARU_ZXFJKC_ZRRXXItem* person, int mode) {
    try {
        const bool same =
            zb_ && person && person_.get() == person && zb_->GetNsrItem().get() == person->GetNsrItem().get();
        mode_ = same ? mode_ : mode;
        if (same || !person) return;
        person_ = person;
        // InitChoiceLists, DoInitForm.
        form_ = TLoanForm();
        IPtr<IFWZSLXCodeDict> types = KindDicts()->GetFWZSLXCodeDict();
        form_.CertificateNames = Headed(ListLines(types->GetNameList()), kPleaseChoose);
        certificateCodes_ = Headed(ListLines(types->GetCodeList()), "");
        form_.ReadOnly = mode_ == vmBrowse;
        fillPending_ = true;
        Notify();
    } catch (const std::exception& e) {
        LogError("[Tfrm_ZXFJKCZFDKEdit.Init]" + std::string(e.what()));
    }
}

void TZXFJKCZFDKEditLogic::FillTimerFired() {
    if (!fillPending_) return;
    fillPending_ = false;
    SetDataToView(true);
}

IARU_ZXFJKC_ZFDKZCMXB* TZXFJKCZFDKEditLogic::EnsureHouse() {
    IPtr<IARU_ZXFJKC_SBMXBItems> rows = zb_->GetMXBItems();
    if (rows->GetCount() == 0) {
        IPtr<IARU_ZXFJKC_SBMXB> row = mgr_->NewMXB();
        row->SetNsrId(person_->GetNsrId());
        row->SetKCND(person_->GetKCND());
        row->SetSource("1");
        // A new house starts as the form shows it: the person borrowed, no
        // premarital split, the whole interest deducted.
        if (IPtr<IARU_ZXFJKC_ZFDKZCMXB> house = Supports<IARU_ZXFJKC_ZFDKZCMXB>(row)) {
            house->SetJKR(1);
            house->SetHQST(0);
            house->SetKCBL(Currency(100));
        }
        rows->Add(row.get());
    }
    return House();
}

void TZXFJKCZFDKEditLogic::SetDataToView(bool fresh) {
    try {
        changed_ = false;
        if (fresh) {
            zb_ = Supports<IARU_ZXFJKC_ZFDKZCZB>(mgr_->NewZB());
            if (!zb_) return;
            if (IPtr<IARU_ZXFJKC_ZFDKZCZB> held = person_->GetZFDKZB()) zb_->Assign(held.get());
        }
        zb_->SetNsrItem(person_->GetNsrItem().get());
        zb_->SetKCND(person_->GetKCND());
        IARU_ZXFJKC_ZFDKZCMXB* house = EnsureHouse();
        if (!house) return;
        // The taxpayer's own loan is shown only, whatever the editor's mode.
        if (house->GetSource() == "0") mode_ = vmBrowse;
        form_.ReadOnly = mode_ == vmBrowse;
        if (!house->GetStateText().empty()) form_.State = house->GetStateText();
        form_.Address = AddressNames({house->GetShengDm(), house->GetShiDm(), house->GetQxDm(), house->GetJdDm()});
        for (const TLoanField& f : ZFDKFields()) {
            if (f.Copy == C::Address || f.Copy == C::Code) continue;
            const std::string value = Target(*house, f.Loan)->GetPropAsTextByName(f.Prop);
            form_.Values[f.Tag] = f.Copy == C::Date ? Day(value) : value;
        }
        const std::string type = house->GetFWZSLX();
        form_.Certificate = -1;
        for (size_t i = 1; i < certificateCodes_.size(); ++i)
            if (certificateCodes_[i] == type) form_.Certificate = int(i);
        form_.Borrower = house->GetJKR() == 1;
        form_.Premarital = house->GetHQST() == 1;
        form_.PremaritalYesEnabled = form_.Borrower;
        form_.Updated = Day(house->GetGXSJ());
        form_.Source = mode_ == vmAdd ? std::string("扣缴义务人") : GetCJLYText(house->GetSource());
        Notify();
    } catch (const std::exception& e) {
        LogError("[Tfrm_ZXFJKCZFDKEdit.SetDataToView]" + std::string(e.what()));
    }
}

void TZXFJKCZFDKEditLogic::Set(IBusinessObject& target, const std::string& prop, const std::string& value) {
    if (target.GetPropAsTextByName(prop) == value) return;
    target.SetPropAsTextByName(prop, value);
    changed_ = true;
}

void TZXFJKCZFDKEditLogic::CopyToRecord(const std::string& tag) {
    if (!zb_) return;
    const bool added = zb_->GetMXBItems()->GetCount() == 0;
    IARU_ZXFJKC_ZFDKZCMXB* house = EnsureHouse();
    if (added) changed_ = true;
    if (!house) return;
    for (const TLoanField& f : ZFDKFields()) {
        if (!tag.empty() && tag != f.Tag) continue;
        const auto at = form_.Values.find(f.Tag);
        const std::string text = at == form_.Values.end() ? std::string() : at->second;
        IBusinessObject& target = *Target(*house, f.Loan);
        switch (f.Copy) {
            case C::Text: Set(target, f.Prop, Trim(text)); break;
            case C::Term: Set(target, f.Prop, IntToStr(StrToIntDef(Trim(text), 0))); break;
            case C::Date: Set(target, f.Prop, Trim(text).empty() ? std::string("0100-01-01") : Trim(text)); break;
            case C::Code:
                if (form_.Certificate >= 0 && form_.Certificate < int(certificateCodes_.size()))
                    Set(target, f.Prop, certificateCodes_[form_.Certificate]);
                break;
            case C::Address: {
                const TAddressLevels codes = AddressCodes(form_.Address);
                const char* props[] = {"ShengDm", "ShiDm", "QxDm", "JdDm"};
                for (size_t i = 0; i < codes.size(); ++i) Set(target, props[i], codes[i]);
                break;
            }
            case C::None: break;
        }
    }
}

void TZXFJKCZFDKEditLogic::Verify(const std::string& tag, bool refresh) {
    std::string params;
    GetBaseFuncs()->SetParamValue(params, "VERIFY_PROP", tag);
    CopyToRecord(tag);
    if (zb_->VerifyProp(params) == -1) {
        form_.Hints[tag] = RowError(*zb_);
    } else {
        form_.Hints.erase(tag);
        if (refresh) RefreshKCYXQ(tag);
    }
    Notify();
}

void TZXFJKCZFDKEditLogic::Left(const std::string& tag, const std::string& text) {
    try {
        if (!zb_ || form_.ReadOnly) return;
        const TLoanField* field = nullptr;
        for (const TLoanField& f : ZFDKFields())
            if (tag == f.Tag) field = &f;
        if (!field || field->ReadOnly) return;
        if (field->Input == I::Combo) {
            const auto at = std::find(form_.CertificateNames.begin(), form_.CertificateNames.end(), text);
            if (at != form_.CertificateNames.end()) form_.Certificate = int(at - form_.CertificateNames.begin());
        } else {
            form_.Values[tag] = text;
        }
        Verify(tag, field->Input == I::Edit || field->Input == I::DateEdit);
    } catch (const std::exception& e) {
        LogError("[Tfrm_ZXFJKCZFDKEdit.OnARUEditExit]" + std::string(e.what()));
    }
}

void TZXFJKCZFDKEditLogic::AddressLeft(const TAddressLevels& names) {
    try {
        if (!zb_ || form_.ReadOnly) return;
        form_.Address = names;
        Verify("FWZLDZ_SHENG", false);
    } catch (const std::exception& e) {
        LogError("[Tfrm_ZXFJKCZFDKEdit.OnVertListExit]" + std::string(e.what()));
    }
}

// The record works the validity out of the first repayment and the term.
void TZXFJKCZFDKEditLogic::RefreshKCYXQ(const std::string& tag) {
    IARU_ZXFJKC_ZFDKZCMXB* house = House();
    if (!house) return;
    const std::string loan = tag.substr(0, 4);
    if (loan != "GJJ_" && loan != "SYD_") return;
    IBusinessObject& target = *Target(*house, loan == "GJJ_" ? 1 : 2);
    if (tag.substr(4) == "SCHKRQ") form_.Values[loan + "KCYXQQ"] = Day(target.GetPropAsTextByName("KCYXQQ"));
    if (tag.substr(4) == "DKQX") form_.Values[loan + "KCYXQZ"] = Day(target.GetPropAsTextByName("KCYXQZ"));
}

void TZXFJKCZFDKEditLogic::PremaritalClicked(bool yes) {
    IARU_ZXFJKC_ZFDKZCMXB* house = House();
    if (!house || form_.ReadOnly || (yes && !form_.PremaritalYesEnabled)) return;
    form_.Premarital = yes;
    if (house->GetHQST() != (yes ? 1 : 0)) {
        house->SetHQST(yes ? 1 : 0);
        house->SetKCBL(Currency(yes ? 50 : 100));
        changed_ = true;
    }
    Notify();
}

void TZXFJKCZFDKEditLogic::BorrowerClicked(bool yes) {
    IARU_ZXFJKC_ZFDKZCMXB* house = House();
    if (!house || form_.ReadOnly) return;
    form_.Borrower = yes;
    form_.PremaritalYesEnabled = yes;
    if (house->GetJKR() != (yes ? 1 : 0)) {
        house->SetJKR(yes ? 1 : 0);
        changed_ = true;
    }
    // Not the borrower: no premarital split.
    if (!yes) PremaritalClicked(false);
    Notify();
}

void TZXFJKCZFDKEditLogic::ClearClicked() {
    try {
        if (!zb_ || form_.ReadOnly) return;
        IPtr<IUIService> ui = GetGlobalUIService();
        if (zb_->IsTaxpayerCollected())
            return ui->ShowInfo("该信息由纳税人自行采集，请通知纳税人先自行修改或删除，成功后再通过【下载更新】按钮更新。");
        IPtr<IARU_ZXFJKC_SBMXBItems> rows = zb_->GetMXBItems();
        IPtr<IARU_ZXFJKC_SBMXB> row = rows->GetCount() > 0 ? rows->GetMXB(0) : nullptr;
        if (row && !row->GetSubmitKey().empty()) {
            if (!ui->AskYesNo("该信息已报送成功，删除后需要重新报送方能真正删除。")) return;
            row->SetOpMark(2);
        } else if (IARU_ZXFJKC_ZFDKZCMXB* house = House()) {
            if (!house->HasLoan()) return ui->ShowInfo("无住房贷款信息，无需删除。");
            house->ClearLoan();
        }
        SetDataToView(false);
        changed_ = true;
    } catch (const std::exception& e) {
        LogError("[Tfrm_ZXFJKCZFDKEdit.btnClearClick]" + std::string(e.what()));
    }
}

void TZXFJKCZFDKEditLogic::GetDataFromView() {
    try {
        if (!person_ || !zb_) return;
        IARU_ZXFJKC_ZFDKZCMXB* house = House();
        // A page without loan data passes no housing-loan record.
        person_->SetZFDKZB((house && house->HasLoan()) || changed_ ? zb_.get() : nullptr);
    } catch (const std::exception& e) {
        LogError("[Tfrm_ZXFJKCZFDKEdit.GetDataFromView]" + std::string(e.what()));
    }
}

}  // namespace kv
