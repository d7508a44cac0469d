#include "f_ZXFJKCJTCYEditLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"

namespace kv {
namespace {

IPtr<IZZLXCodeDict> Types() {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<IZZLXCodeDict> dict = dicts ? dicts->GetZZLXCodeDict() : nullptr;
    if (!dict) throw Exception("取不到证件类型字典。");
    return dict;
}

IPtr<IGJDQCodeDict> Nations() {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<IGJDQCodeDict> dict = dicts ? dicts->GetGJDQCodeDict() : nullptr;
    if (!dict) throw Exception("取不到国籍或地区字典。");
    return dict;
}

template <class F>
bool Guarded(const char* method, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_ZXFJKCJTCYEdit.") + method + "]" + e.what());
        return false;
    }
}

}  // namespace

TZXFJKCJTCYEditLogic::TZXFJKCJTCYEditLogic() : mgr_(GetZXFJKCJTCYManager()) {}

std::string TZXFJKCJTCYEditLogic::CodeOfType(const std::string& name) const { return Types()->GetCodeByName(name).Text(); }
std::string TZXFJKCJTCYEditLogic::NameOfType(const std::string& code) const {
    return code.empty() ? std::string() : Types()->GetNameByCode(code).Text();
}

void TZXFJKCJTCYEditLogic::Init(IARU_ZXFJKC_ZRRXXItem* person, int mode) {
    Guarded("Init", [&] {
        person_ = person;
        mode_ = mode;
        if (!person || !person->GetNsrItem()) {
            form_ = TSpouseForm();
            return Changed();
        }
        if (spouse_ && spouse_->GetNsrItem().get() == person->GetNsrItem().get()) return;
        DoInitForm();
    });
}

void TZXFJKCJTCYEditLogic::DoInitForm() {
    IPtr<INsrItem> nsr = person_->GetNsrItem();
    spouse_ = mgr_->NewSpouseItem(nsr.get());
    IPtr<IARU_ZXFJKC_NsrJTItem> family = person_->GetJTCYItem();
    if (family && family->GetMembers() && family->GetMembers()->GetCount() > 0)
        spouse_->Assign(family->GetMembers()->GetJTCY(0).get());
    spouse_->SetKCND(person_->GetKCND());
    spouse_->SetNsrItem(nsr.get());

    form_ = TSpouseForm();
    form_.HasSpouse = family && family->GetHasSpouse();
    form_.FieldsEnabled = form_.HasSpouse;
    form_.XM = spouse_->GetXM();
    form_.ZZLXNames.push_back(kPleaseChoose);
    for (const std::string& name : SplitString(StringReplace(Types()->GetNameList(), "\r", ""), '\n'))
        if (!name.empty()) form_.ZZLXNames.push_back(name);
    form_.ZZLXName = NameOfType(spouse_->GetZZLX());
    if (form_.ZZLXName.empty()) form_.ZZLXName = kPleaseChoose;
    form_.ZZHM = spouse_->GetZZHM();
    FillNationality();
    const std::string gjdqName = spouse_->GetGJDQ().empty() ? std::string() : Nations()->GetNameByCode(spouse_->GetGJDQ()).Text();
    if (!gjdqName.empty()) {
        form_.GJDQ = gjdqName;
    } else {
        form_.GJDQ.clear();
        form_.GJDQChoices = GetGJDQMgr().Choices(spouse_->GetZZLX());
        form_.GJDQEnabled = form_.HasSpouse;
    }
    form_.BZ = spouse_->GetBZ();
    FollowRemarkRule();
    form_.YZZT = GetYZZTText(spouse_->GetVerifyState());
    form_.RadiosEnabled = true;
    if (mode_ == vmBrowse || spouse_->GetVerifyState() == 1 || spouse_->GetSource() == "0") {
        form_.RadiosEnabled = form_.FieldsEnabled = form_.GJDQEnabled = form_.RemarkEnabled = false;
    }
    changed_ = false;
    Changed();
}

// The nationality box as the ID type wants it.
void TZXFJKCJTCYEditLogic::FillNationality() {
    const TGJDQMgr::TBoxState box = GetGJDQMgr().ChoicesForIDType(NameOfType(spouse_->GetZZLX()));
    if (box.ChoicesChanged) form_.GJDQChoices = box.Choices;
    form_.GJDQ = box.Text;
    form_.GJDQEnabled = box.Enabled && form_.FieldsEnabled;
}

void TZXFJKCJTCYEditLogic::FollowRemarkRule() {
    const bool allowed = spouse_->GetZZLX() == "299";
    form_.RemarkRequired = allowed;
    form_.RemarkEnabled = allowed && form_.FieldsEnabled;
}

void TZXFJKCJTCYEditLogic::Check(const std::string& prop) {
    std::string params;
    GetBaseFuncs()->SetParamValue(params, "VERIFY_PROP", prop);
    const int result = spouse_->Verify(params);
    const std::string named = GetBaseFuncs()->GetParamValue(params, "VERIFY_PROP");
    IPtr<IErrorInfo> e = spouse_->GetLastError();
    if (result == -1 && named == prop) form_.Hints[prop] = e ? e->GetErrorMsg() : std::string();
    else form_.Hints.erase(prop);
}

void TZXFJKCJTCYEditLogic::Changed() {
    if (OnFormChanged) OnFormChanged();
}

void TZXFJKCJTCYEditLogic::NameLeft(const std::string& text) {
    Guarded("edtPOXMExit", [&] {
        spouse_->SetXM(Trim(text));
        form_.XM = Trim(text);
        Check("XM");
        Changed();
    });
}

void TZXFJKCJTCYEditLogic::IDTypeChosen(const std::string& name) {
    Guarded("cbxPOZZLXChange", [&] {
        spouse_->SetZZLX(CodeOfType(name));
        form_.ZZLXName = name;
        Check("ZZLX");
        FillNationality();
        spouse_->SetGJDQ(GetGJDQMgr().GetChosenCode(form_.GJDQ));
        changed_ = true;
        FollowRemarkRule();
        if (!form_.RemarkRequired) {
            spouse_->SetBZ("");
            form_.BZ.clear();
        }
        Changed();
    });
}

void TZXFJKCJTCYEditLogic::IDNumberLeft(const std::string& text) {
    Guarded("edtPOZZHMExit", [&] {
        spouse_->SetZZHM(text);
        form_.ZZHM = text;
        Check("ZZHM");
        Changed();
    });
}

void TZXFJKCJTCYEditLogic::NationalityChosen(const std::string& text) {
    const bool ok = Guarded("cbxPOGJCompleteSelect", [&] {
        spouse_->SetGJDQ(GetGJDQMgr().GetChosenCode(text));
        form_.GJDQ = text;
        Check("GJDQ");
    });
    if (ok) changed_ = true;
    Changed();
}

void TZXFJKCJTCYEditLogic::RemarkLeft(const std::string& text) {
    const bool ok = Guarded("edtPOBZExit", [&] {
        spouse_->SetBZ(text);
        form_.BZ = text;
        Check("BZ");
    });
    if (ok) changed_ = true;
    Changed();
}

void TZXFJKCJTCYEditLogic::HasSpouseClicked(bool has) {
    Guarded(has ? "RBtnHasClick" : "RBtnNoClick", [&] {
        form_.HasSpouse = has;
        form_.FieldsEnabled = has;
        if (!has) {
            form_.XM.clear();
            form_.ZZLXName.clear();
            form_.ZZHM.clear();
            form_.GJDQ.clear();
            form_.BZ.clear();
            form_.Hints.clear();
            form_.GJDQEnabled = form_.RemarkEnabled = false;
        } else {
            const TGJDQMgr::TBoxState box = GetGJDQMgr().ChoicesForIDType(NameOfType(spouse_->GetZZLX()));
            form_.GJDQEnabled = box.Enabled;
            FollowRemarkRule();
        }
        changed_ = true;
        Changed();
    });
}

void TZXFJKCJTCYEditLogic::GetDataFromView() {
    Guarded("GetDataFromView", [&] {
        if (!person_ || !spouse_) return;
        if (!person_->GetJTCYItem()) {
            IPtr<IARU_ZXFJKC_NsrJTItem> fresh = mgr_->NewFamilyItem();
            fresh->SetNsrItem(person_->GetNsrItem().get());
            fresh->SetKCND(person_->GetKCND());
            person_->SetJTCYItem(fresh.get());
        }
        IPtr<IARU_ZXFJKC_NsrJTItem> family = person_->GetJTCYItem();
        family->GetMembers()->Clear();
        family->SetHasSpouse(false);
        if (!form_.HasSpouse) return;
        family->SetHasSpouse(true);
        family->GetMembers()->Add(spouse_.get());
    });
}

}  // namespace kv
