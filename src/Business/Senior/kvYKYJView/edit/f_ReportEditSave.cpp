// The detail record editor at work: the person picked and the stored row,
// live figures and the rules on leaving fields, the checks, the save,
// unsaved changes and the moves.
#include <nlohmann/json.hpp>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_ReportEditLogic.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

const char* const kIncomeFields[] = {"edtSRE", "edtTQTX_NJJCFY", "edtNJLQ_SRE", "edtNTBC_SRE", "edtSRE_GZXJ"};
const char* const kExemptFields[] = {"edtMSSD",        "edtTQTX_JCFY",   "edtQBJFE",     "edtNJLQ_MSSD",
                                     "edtNTBC_YFTSRE", "edtNTBC_MSSD",   "edtMSSD_GZXJ"};

template <size_t N>
bool OneOf(const std::string& name, const char* const (&names)[N]) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

IPtr<ISDXMCodeDict> Items() { return GetCodeDictService()->GetSDXMCodeDict(); }

std::string ErrorText(const IPtr<IErrorInfo>& e) { return e ? e->GetErrorMsg() : std::string(); }

}  // namespace

// ---- fields -----------------------------------------------------------------------------------

void TReportEditLogic::FieldChanged(const std::string& name, const std::string& text) {
    TEditField* f = Field(name);
    if (!f) return;
    f->Text = text;
    if (name == "cbxSDXM") {
        ItemChosen(text);
        return;
    }
    if (!live_ || !f->Live) return;
    try {
        live_ = false;
        SetViewToData();
        edited_->Calc("");
        SetDataToView(name);
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.edtControlChange]") + e.what());
    }
    live_ = true;
}

bool TReportEditLogic::AcceptsTyping(const std::string& name) const {
    if (name == "edtSRE_GZXJ") return !Field("btnLLMX_GZXJ")->Enabled;
    if (name == "edtSRE_GQJL") return !Field("btnLLMX_GQJL")->Enabled;
    return true;
}

void TReportEditLogic::FieldEntered(const std::string& name) {
    if (OneOf(name, kIncomeFields)) incomeBefore_ = edited_->GetSRE();
}

bool TReportEditLogic::FieldLeft(const std::string& name) {
    try {
        IPtr<ISDXMCodeDict> items = Items();
        const bool incomeChanged = edited_->GetSRE() != incomeBefore_;
        if (OneOf(name, kIncomeFields) && incomeChanged) {
            if (code_ == items->GetDM0500()) {
                if (IPtr<IARU_YKYJ_TaxItemGCSD> a = Supports<IARU_YKYJ_TaxItemGCSD>(edited_.get()))
                    a->SetMSSD(a->GetDefaultMSSD());
            } else if (code_ == items->GetDM0108()) {
                if (IPtr<IARU_YKYJ_TaxItemJCLDHTYCXBC> s = Supports<IARU_YKYJ_TaxItemJCLDHTYCXBC>(edited_.get()))
                    s->SetMSSD(s->CalcMSSD());
            } else if (code_ == items->GetDM0114()) {
                if (IPtr<IARU_YKYJ_TaxItemSSDYXSYYLJ> p = Supports<IARU_YKYJ_TaxItemSSDYXSYYLJ>(edited_.get()))
                    p->SetMSSD(p->CalcMSSD());
            }
            incomeBefore_ = edited_->GetSRE();
            SetDataToView();
        } else if (OneOf(name, kExemptFields)) {
            if (code_ == items->GetDM0500()) {
                // The exempt income never stays below 30 % of income less expenses.
                IPtr<IARU_YKYJ_TaxItemGCSD> a = Supports<IARU_YKYJ_TaxItemGCSD>(edited_.get());
                if (a && a->GetMSSD() < a->GetDefaultMSSD()) {
                    a->SetMSSD(a->GetDefaultMSSD());
                    SetDataToView();
                }
            } else if (code_ == items->GetDM0114()) {
                Field(name)->Text = manager_->GetTextByPropName(edited_.get(), "MSSD");
            }
        } else if (name == "edtTQTX_YearNum") {
            const int years = StrToIntDef(Trim(Field(name)->Text), 0);
            if (years < 1 || years > 99) {
                GetUIService()->ShowWarning("分摊年度数不能小于等于0或大于99");
                host_.Focus(name);
                return false;
            }
            if (IPtr<IARU_YKYJ_TaxItemTQTX> t = Supports<IARU_YKYJ_TaxItemTQTX>(edited_.get())) t->SetYearNum(years);
            YearsRule(true);
        } else if (name == "edtTQTX_QT") {
            SetViewToData();
            YearsRule(false);
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.FieldLeft]") + e.what());
    }
    return true;
}

// The early retirement's deduction: the years times the yearly deduction.
void TReportEditLogic::YearsRule(bool refreshJcfy) {
    IPtr<IARU_YKYJ_TaxItemTQTX> t = Supports<IARU_YKYJ_TaxItemTQTX>(edited_.get());
    if (!t) return;
    const Currency jcfy = t->GetNJJCFY() * t->GetYearNum();
    t->SetJCFY(jcfy);
    t->GetBQQTKC()->SetJCFY(jcfy);
    Field("edtTQTX_BQQTKCHJ")->Text = t->GetBQQTKC()->GetBQQTKCHJ().ToString(2);
    if (refreshJcfy) Field("edtTQTX_JCFY")->Text = jcfy.ToString(2);
}

// ---- the person -------------------------------------------------------------------------------

void TReportEditLogic::PersonPicked(const std::string& nsrid) {
    try {
        IPtr<INsrItems> staff = manager_->GetNsrItems();
        const int i = staff ? staff->IndexOfNSRID(nsrid) : -1;
        person_ = i >= 0 ? staff->GetNsrItem(i) : nullptr;
        if (person_) {
            // The boxes show the person picked in any of them.
            Field("edtGH")->Text = person_->GetGH();
            Field("edtXM")->Text = person_->GetXM();
            Field("edtZZHM")->Text = person_->GetZZHM();
            Field("edtZZLX")->Text = GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode(person_->GetZZLX()).Text();
        }
        if (employmentHook_ && mode_ == 0 && person_) ApplyEmploymentRule();
        ApplySelectedNsr();
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.OnNsrCompleteSelect]") + e.what());
    }
}

void TReportEditLogic::ApplyEmploymentRule() {
    IPtr<ISDXMCodeDict> items = Items();
    IPtr<IRZSGCYLXCodeDict> types = GetCodeDictService()->GetRZSGCYLXCodeDict();
    TEditField& list = *Field("cbxSDXM");
    const std::string type = IntToStr(person_->GetRZSGLX());
    const auto choose = [&](const std::string& code) {
        for (const auto& item : list.Items)
            if (item.second == code) list.Text = item.first;
    };
    if ((code_ == items->GetDM0402() || code_ == items->GetDM0403()) &&
        GetGlobalSystemBusinessInfo()->GetSDYF() < "202007") {
        const bool intern = type == types->GetInternStudentCode();
        list.Enabled = intern;
        if (intern) list.Text = kChoose;
        else choose(items->GetDM0402());
        return;
    }
    list.Enabled = false;
    if (type == types->GetInsuranceAgentCode()) choose(items->GetDM0402());
    else if (type == types->GetSecuritiesBrokerCode()) choose(items->GetDM0403());
    else if (type == types->GetInternStudentCode()) choose(items->GetDM0489());
}

void TReportEditLogic::ApplySelectedNsr() {
    ApplyDeductionRule();
    SetViewToData();
    if (!person_) return;
    edited_->SetNsr(person_.get());
    GetHistoryTaxItemData();
}

void TReportEditLogic::ItemChosen(const std::string& text) {
    const std::string code = Items()->GetCodeByName(text).Text();
    if (!code.empty()) code_ = code;
    ApplySelectedNsr();
}

void TReportEditLogic::GetHistoryTaxItemData() {
    try {
        historyLoaded_ = true;
        bool exists = false;
        if (manager_->LoadExistData(edited_.get(), exists) == -1) {
            GetUIService()->ShowError(ErrorText(manager_->GetLastError()));
            return;
        }
        exists_ = exists;
        if (exists) {
            choicePending_ = false;
            Field("cbxSDXM")->Enabled = false;
        } else {
            IPtr<IARU_YKYJ_TaxItem> fresh;
            if (manager_->NewTaxItem(fresh, edited_->GetSDXM()) != 0 || !fresh) {
                historyLoaded_ = false;
                historyError_ = ErrorText(manager_->GetLastError());
            } else {
                fresh->SetNsr(edited_->GetNsr().get());
                edited_->AssignFrom(fresh.get());
                edited_->SetNsr(fresh->GetNsr().get());
                if (IPtr<IARU_YKYJ_TaxItemGQJL> equity = Supports<IARU_YKYJ_TaxItemGQJL>(edited_.get())) {
                    equity->LoadPreMonthLJSRE();
                    equity->LoadPreMonthYKJSE();
                }
            }
        }
        live_ = false;
        edited_->Calc("");
        SetDataToView();
        live_ = true;
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.GetHistoryTaxItemData]") + e.what());
        live_ = true;
    }
}

void TReportEditLogic::FormulaHelp() {
    try {
        const std::string formula = host_.FormulaWizard();
        if (edited_->GetZZLX() == GetCodeDictService()->GetZZLXCodeDict()->GetDM201() || formula.empty()) return;
        manager_->SetTextByPropName(edited_.get(), "SYGS", formula);
        live_ = false;
        edited_->Calc("");
        SetDataToView();
        live_ = true;
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.Label13Click]") + e.what());
    }
}

void TReportEditLogic::IncomeDetails() {
    try {
        host_.IncomeDetails(manager_.get(), edited_.get());
        live_ = false;
        SetDataToView();
        live_ = true;
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.btnLLMX_GQJLClick]") + e.what());
    }
}

// ---- checks -----------------------------------------------------------------------------------

bool TReportEditLogic::IsWageOrContinuous() const {
    return Supports<IARU_YKYJ_TaxItemManagerGZXJ>(manager_.get()) ||
           Supports<IARU_YKYJ_TaxItemManagerLWBCAccumulate>(manager_.get());
}

std::string TReportEditLogic::SaveParams() const {
    return mode_ != 0 ? "SAVETYPE=UPDATE;" : "SAVETYPE=INSERT;";
}

bool TReportEditLogic::CheckData() {
    try {
        IPtr<IUIService> ui = GetUIService();
        ClearHints();
        if (ShowInputFaults()) return false;
        if (Trim(Field("edtZZLX")->Text).empty()) {
            ui->ShowInfo("纳税人信息不全，系统不能进行保存，请检查！");
            host_.Focus(Field("edtGH")->Enabled ? "edtGH" : "edtXM");
            return false;
        }
        if (Trim(Field("cbxSDXM")->Text) == kChoose) {
            ui->ShowInfo("请选择一个所得项目！");
            host_.Focus("cbxSDXM");
            return false;
        }
        if (!historyLoaded_) {
            ui->ShowInfo(historyError_);
            return false;
        }
        if (!ExtraChecks()) return false;
        std::string params = SaveParams();
        if (manager_->VerifyObject(edited_.get(), params) == 0) return true;
        return DoSetVerifyInfos() == 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.CheckData]") + e.what());
        return false;
    }
}

// The remark the system writes for the basic-deduction confirmation: never
// typed, never removed by the clerk.
bool TReportEditLogic::ExtraChecks() {
    if (!IsWageOrContinuous()) return true;
    const bool before = record_ && record_->GetBZ().find(kRemarkPhrase) != std::string::npos;
    const bool now = edited_->GetBZ().find(kRemarkPhrase) != std::string::npos;
    if (!before && now) {
        GetUIService()->ShowInfo(Format("您填写了“%s”备注，请删除（系统会自动生成该文案，您只需通过【减除费用扣除确认】功能确认名单即可）。",
                                        {std::string(kRemarkPhrase)}));
        return false;
    }
    if (before && !now) {
        GetUIService()->ShowInfo(Format("您删除了“%s”的备注，该文案系统会自动调整，您只需通过【减除费用扣除确认】功能确认名单即可。",
                                        {std::string(kRemarkPhrase)}));
        const std::string field = BoundField("BZ");
        if (TEditField* f = Field(field); f && IsTypedControl(f->Control)) f->Text = edited_->GetBZ() + kRemarkPhrase;
        return false;
    }
    return true;
}

int TReportEditLogic::DoSetVerifyInfos() {
    try {
        return ShowVerifyInfos(
            edited_->GetErrorMsg(),
            [this](const std::string& prop) -> TEditField* {
                const std::string bound = BoundField(prop);
                if (!bound.empty()) return Field(bound);
                if (TEditField* f = Field("edt" + prop)) return f;
                return Field("cbx" + prop);
            },
            true);
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.DoSetVerifyInfos]") + e.what());
        return -1;
    }
}

// ---- saving -----------------------------------------------------------------------------------

bool TReportEditLogic::DoSave() {
    try {
        SetViewToData();
        if (!CheckData()) return false;
        const std::string params = mode_ != 0 || exists_ ? "SAVETYPE=UPDATE;" : "SAVETYPE=INSERT;";
        if (IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = Supports<IARU_YKYJ_TaxItemManagerGZXJ>(manager_.get())) {
            if (wages->CheckZxfjkcChanged(nullptr, edited_.get(), record_.get()) == 1 &&
                !GetUIService()->AskYesNo(ErrorText(wages->GetLastError())))
                return false;
        }
        edited_->SetGXBZ(1);
        IPtr<IARU_YKYJ_TaxItems> one = manager_->NewTaxItems();
        one->AddTaxItem(edited_.get());
        std::string p = params;
        const int result = manager_->SaveObjects(one.get(), p, GetUIService()->GetProgressView().get());
        const bool insert = edited_->GetTagValue("SAVETYPE") == "INSERT";
        if (result != 0) {
            if (mode_ == 0 || mode_ == 1) ShowErrorInfo(mode_ == 0 ? "新增报表" : "修改报表", manager_->GetLastError().get(), "关闭");
            return false;
        }
        savedFlag_ = true;
        if (!insert) {
            if (IPtr<IARU_YKYJ_TaxItem> row = TakeIntoLoaded(manager_->GetTaxItems().get(), edited_.get())) record_ = row;
            GetUIService()->ShowInfo("修改成功！");
            if (saved_) saved_(1);
            TakeSnapshot();
            return true;
        }
        if (IPtr<IARU_YKYJ_TaxItems> loaded = manager_->GetTaxItems()) loaded->AddTaxItem(edited_.get());
        GetUIService()->ShowInfo("新增成功！");
        if (saved_) saved_(0);
        CreateEditTaxItem(code_);
        person_ = nullptr;
        exists_ = false;
        if (choicePending_) Field("cbxSDXM")->Text = kChoose;
        ShowAfresh();
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.DoSave]") + e.what());
        return false;
    }
}

void TReportEditLogic::Move(bool forward) {
    bool atLast = false, atFirst = false;
    IPtr<IARU_YKYJ_TaxItem> row = RowToMoveTo(*this, forward, navigate_, false, atLast, atFirst);
    if (!row) return;
    record_ = row;
    code_ = row->GetSDXM();
    CreateEditTaxItem(code_);
    ShowAfresh();
    Moved(atFirst, atLast);
}

}  // namespace kv
