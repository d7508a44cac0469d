// The detail record editor's opening, layout and the record in its fields.
#include "f_ReportEditLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysConfigIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

const char* const kFormulaLists[] = {"cbxSYGS_GZXJ", "cbxSYGS_GQJL"};

// The fields of a list of lines (each ended by CR LF).
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::string& line : SplitString(StringReplace(text, "\r\n", "\n"), '\n'))
        if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

// "－请选择－" and the names of a dictionary with their codes.
std::vector<std::pair<std::string, std::string>> ChoicesOf(IBaseCodeDict* dict, const char* first) {
    std::vector<std::pair<std::string, std::string>> items{{first, first}};
    if (!dict) return items;
    const std::vector<std::string> names = LinesOf(dict->GetNameList()), codes = LinesOf(dict->GetCodeList());
    for (size_t i = 0; i < names.size() && i < codes.size(); ++i) items.emplace_back(names[i], codes[i]);
    return items;
}

IPtr<ICodeDictService> Dicts() { return GetCodeDictService(); }

IPtr<IYKYJDeclareManager> Declarations() {
    IPtr<IARU_YKYJ_CategoryManager> c = GetYKYJCategoryManager();
    IPtr<IYKYJDeclareManager> d = c ? c->GetDeclareManager() : nullptr;
    if (!d) throw Exception("创建申报管理接口失败！");
    return d;
}

}  // namespace

TReportEditLogic::TReportEditLogic(TReportEditHost& host, IARU_YKYJ_TaxItemManager* manager,
                                   IARU_YKYJ_TaxItem* record, int mode, std::string funcCode)
    : host_(host), manager_(manager), record_(record), mode_(mode), funcCode_(std::move(funcCode)) {
    BuildFields();
}

bool TReportEditLogic::CheckBaseData(IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record, int mode) {
    try {
        if (!manager) return false;
        if (mode == 0) return true;
        if (!record) return false;
        return Dicts()->GetSDXMCodeDict()->IndexOfCode(record->GetSDXM()) != -1;
    } catch (const std::exception& e) {
        LogError(std::string("[CheckBaseData]") + e.what());
        return false;
    }
}

bool TReportEditLogic::Open() {
    if (!CheckBaseData(manager_.get(), record_.get(), mode_)) {
        GetUIService()->ShowInfo("所得项目基础数据有问题：所得项目为空，请联系主管税务机关！");
        return false;
    }
    if (!InitObj()) {
        GetUIService()->ShowInfo("基础数据有问题，请联系主管税务机关！");
        return false;
    }
    return InitForm();
}

void TReportEditLogic::BuildFields() {
    for (const TEditPanelDef& p : EditPanels()) AddPanel(p, p.Name == std::string("pnlNsr"));
}

const std::vector<TEditPerson>& TReportEditLogic::Persons(const std::string& searchField) const {
    static const std::vector<TEditPerson> none;
    const auto it = persons_.find(searchField);
    return it == persons_.end() ? none : it->second;
}

// ---- the record -------------------------------------------------------------------------------

bool TReportEditLogic::InitObj() {
    try {
        exists_ = false;
        if (!EditKindOf(manager_.get(), funcCode_, kind_)) throw Exception("不支持的所得项目管理。");
        if (mode_ != 0) {
            code_ = record_->GetSDXM();
        } else {
            code_ = EditKindCode(kind_);
            choicePending_ = kind_ == TEditKind::GeneralLabour;
        }
        if (!CreateEditTaxItem(code_)) return false;
        sdyf_ = Declarations()->GetSDYF();
        Tips();
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.InitObj]") + e.what());
        return false;
    }
}

bool TReportEditLogic::CreateEditTaxItem(const std::string& code) {
    try {
        IPtr<IARU_YKYJ_TaxItem> item;
        if (manager_->NewTaxItem(item, code) != 0 || !item)
            throw Exception("创建TaxItemManager.NewTaxItem所得项目[" + code + "]对象失败！");
        edited_ = item;
        if (mode_ != 0 && record_) {
            edited_->AssignFrom(record_.get());
            edited_->SetNsr(record_->GetNsr().get());
            historyLoaded_ = true;
        }
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.CreateEditTaxItem]") + e.what());
        return false;
    }
}

std::string TReportEditLogic::CapsTip(Currency fund, Currency annuity) {
    if (fund.IsZero() && annuity.IsZero()) return {};
    std::string text;
    if (!fund.IsZero()) text = Format("公积金可扣除上限为：%s元", {fund.ToString(2)});
    if (!annuity.IsZero()) text += (text.empty() ? "" : "，") + Format("年金可扣除上限为：%s元", {annuity.ToString(2)});
    return "温馨提示：本地区" + text;
}

void TReportEditLogic::Tips() {
    IPtr<IZHCSCodeDict> params = Dicts()->GetZHCSCodeDict();
    const std::string tip = CapsTip(params->GetZYKCGJJBySDYF(sdyf_), params->GetZYKCNJBySDYF(sdyf_));
    Field("lblTips")->Text = tip;
    const Currency wage = params->GetDDZGNDPJGZ();
    TEditField* jcht = Field("lblTipsJCHT");
    jcht->Visible = !wage.IsZero() && kind_ == TEditKind::JCLDHTYCXBC;
    jcht->Text = jcht->Visible ? Format("温馨提示：本地区年平均工资为：%s元", {wage.ToString(2)}) : "";
}

bool TReportEditLogic::InitForm() {
    try {
        static const char* const suffixes[] = {" 新增", " 编辑", " 浏览"};
        title_ = manager_->GetCaption() + suffixes[mode_ == 0 ? 0 : mode_ == -1 ? 2 : 1];
        if (mode_ == 0) FillPersons();
        Field("cbxSDXM")->Items.clear();
        Layout();
        Field("edtQSRQ")->Enabled = Field("edtZZRQ")->Enabled = false;
        ApplyModes();
        bindings_ = EditBindings(kind_);
        SetDataToView();
        SetLive(true);
        TakeSnapshot();
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.InitForm]") + e.what());
        return false;
    }
}

void TReportEditLogic::FillPersons() {
    IPtr<INsrItems> staff = manager_->GetNsrItems();
    for (int i = 0; staff && i < staff->GetCount(); ++i) {
        IPtr<INsrItem> p = staff->GetNsrItem(i);
        if (!p) continue;
        const std::string gh = p->GetGH(), xm = p->GetXM(), key = p->GetXM_PY(), id = p->GetNSRID();
        if (!gh.empty()) persons_["edtGH"].push_back({Format("%s[%s]", {gh, xm}), key, id});
        if (!xm.empty()) persons_["edtXM"].push_back({gh.empty() ? xm : Format("%s[%s]", {xm, gh}), key, id});
        persons_["edtZZHM"].push_back({Format("%s[%s]", {p->GetZZHM(), xm}), key, id});
    }
}

void TReportEditLogic::Layout() {
    const TEditKindDef& def = EditKindDef(kind_);
    for (const std::string& name : PanelOrder()) SetPanelVisible(name, name == "pnlNsr");
    for (const char* p : def.Panels) SetPanelVisible(p, true);
    // Without caps issued the tips panel is not shown empty.
    if (Field("lblTips")->Text.empty()) SetPanelVisible("pnlTips", false);
    for (const char* f : def.Hidden) Field(f)->Visible = false;
    for (const auto& [name, caption] : def.Captions) {
        if (TEditField* f = Field(name)) f->Caption = caption;
        else SetPanelCaption(name, caption);
    }
    FillLists();
    ApplyDeductionRule();
    if (!GetGlobalSysConfig()->GetCanSyylbxUse())
        for (const char* f : {"edtSYYLBX", "edtNJLQ_SYYLBX", "edtSYYLBX3"}) Field(f)->Enabled = false;
}

void TReportEditLogic::FillLists() {
    IPtr<ISDXMCodeDict> items = Dicts()->GetSDXMCodeDict();
    TEditField& sdxm = *Field("cbxSDXM");
    const auto item = [&](const std::string& code) { sdxm.Items.emplace_back(items->GetNameByCode(code).Text(), code); };
    if (kind_ == TEditKind::GeneralLabour) {
        sdxm.Items = {{kChoose, kChoose}};
        item(items->GetDM0401());
        item(items->GetDM0499());
        if (choicePending_) sdxm.Text = kChoose;
    } else if (kind_ == TEditKind::ContinuousLabour) {
        sdxm.Items = {{kChoose, kChoose}};
        item(items->GetDM0402());
        item(items->GetDM0403());
        const bool others = GetGlobalSystemBusinessInfo()->GetSDYF() >= "202007";
        if (others) item(items->GetDM0489());
        Field("lblHint")->Visible = others;
        employmentHook_ = true;
        if (mode_ != 0) sdxm.Enabled = false;
    } else {
        item(code_);
    }
    for (const char* f : {"cbxJCFY", "cbxJCFY1"}) Field(f)->Items = {{"5000.00", "5000.00"}};
    IPtr<ISYGSCodeDict> formulas = Dicts()->GetSYGSCodeDict();
    for (const char* f : kFormulaLists) Field(f)->Items = ChoicesOf(formulas.get(), kChooseFormula);
    Field("cbxSFYCXLQ")->Items = {{kChoose, kChoose}, {"是", "1"}, {"否", "0"}};
    Field("cbxLQFS")->Items = ChoicesOf(Dicts()->GetNJLQFSCodeDict().get(), kChoose);
    Field("cbb_LQYY")->Items = ChoicesOf(Dicts()->GetNJLQYYCodeDict().get(), kChoose);
}

// The accumulated special deductions of wages: only while the month may be
// amended without touching later months; infant care from 2022.
void TReportEditLogic::ApplyDeductionRule() {
    if (kind_ != TEditKind::GZXJ) return;
    bool enabled = code_ == Dicts()->GetSDXMCodeDict()->GetDM0101();
    if (enabled) {
        IPtr<IYKYJDeclareManager> d = Declarations();
        IPtr<IARU_DeclareInfo> info = d->GetDeclareInfo();
        enabled = !info || info->GetSBLX() != 1 || d->IsDeclaredNextSDYF(info.get()) != 1;
    }
    for (const char* f : {"edtZNJYZCLJ", "edtZFDKLXZCLJ", "edtZFZJZCLJ", "edtSYLRZCLJ", "edtJXJYZCLJ"})
        Field(f)->Enabled = enabled;
    Field("edtYYZHZCLJ")->Enabled = enabled && sdyf_ >= "202201";
}

void TReportEditLogic::ApplyModes() {
    const bool adding = mode_ == 0, viewing = mode_ == -1;
    for (const char* f : {"edtGH", "edtXM", "edtZZHM"}) Field(f)->Enabled = adding;
    if (!adding) Field("cbxSDXM")->Enabled = false;
    saveVisible_ = mode_ != 2;
    saveEnabled_ = !viewing;
    prevVisible_ = nextVisible_ = !adding;
    if (!viewing) return;
    for (const std::string& name : Order()) {
        TEditField& f = *Field(name);
        if (IsTypedControl(f.Control)) f.ReadOnly = true;
        if (f.Control == TEditControl::Combo || f.Control == TEditControl::Date || f.Control == TEditControl::Button ||
            f.Control == TEditControl::Help)
            f.Enabled = false;
    }
}

std::string TReportEditLogic::BoundField(const std::string& path) const {
    for (const auto& [p, field] : bindings_)
        if (SameText(p, path)) return field;
    return {};
}

// A formula list of a person not of a resident identity card; the income it
// fixes (other than the two with domicile) comes from the income details.
void TReportEditLogic::ApplyFormula(const std::string& list, const std::string& button, const std::string& income) {
    TEditField& f = *Field(list);
    const bool resident = edited_->GetZZLX() == Dicts()->GetZZLXCodeDict()->GetDM201();
    if (!resident) {
        f.Enabled = mode_ != -1;
        SetChoice(f, manager_->GetTextByPropName(edited_.get(), "SYGS"));
    } else {
        f.Text = f.Items.empty() ? std::string() : f.Items.front().first;
        f.Enabled = false;
    }
    TEditField& details = *Field(button);
    TEditField& field = *Field(income);
    if (mode_ == 2 || mode_ == -1) {
        details.Enabled = false;
        field.Greyed = false;
        return;
    }
    const std::string formula = resident || f.Text == kChooseFormula ? std::string() : f.Text;
    const bool fixed = !formula.empty() && formula != "公式(5) 满183天的年度连续满六年" && formula != "公式(5) 有住所居民";
    details.Enabled = fixed;
    field.Greyed = fixed;
}

// The column file names only the grid's columns; sums held in the record's
// parts (the subtotal of the special deductions, say) are read from the part.
std::string TReportEditLogic::RecordText(const std::string& path) {
    std::string text = manager_->GetTextByPropName(edited_.get(), path);
    if (text.empty() && path.find('.') != std::string::npos && edited_->HasProp(path))
        text = edited_->GetPropAsTextByName(path);
    return text;
}

void TReportEditLogic::SetDataToView(const std::string& except) {
    try {
        Field("edtGH")->Text = edited_->GetGH();
        Field("edtXM")->Text = edited_->GetXM();
        Field("edtZZHM")->Text = edited_->GetZZHM();
        Field("edtZZLX")->Text = Dicts()->GetZZLXCodeDict()->GetNameByCode(edited_->GetZZLX()).Text();
        Field("edtQSRQ")->Text = edited_->GetQSRQ().Value > 1 ? FormatDateTime("yyyy-mm-dd", edited_->GetQSRQ()) : "";
        Field("edtZZRQ")->Text = edited_->GetZZRQ().Value > 1 ? FormatDateTime("yyyy-mm-dd", edited_->GetZZRQ()) : "";
        if (!choicePending_) {
            TEditField& sdxm = *Field("cbxSDXM");
            sdxm.Text.clear();
            for (const auto& item : sdxm.Items)
                if (item.second == edited_->GetSDXM()) sdxm.Text = item.first;
        }
        const std::string once = manager_->GetTextByPropName(edited_.get(), "SFYCXLQ");
        for (const auto& [path, name] : bindings_) {
            TEditField& f = *Field(name);
            if (!f.Visible || !PanelVisible(f.Panel) || name == except || HasInputFault(name)) continue;
            if (name == "cbxSYGS_GZXJ") ApplyFormula(name, "btnLLMX_GZXJ", "edtSRE_GZXJ");
            else if (name == "cbxSYGS_GQJL") ApplyFormula(name, "btnLLMX_GQJL", "edtSRE_GQJL");
            else if (f.Control != TEditControl::Combo) f.Text = RecordText(UpperCase(path));
            else SetChoice(f, RecordText(UpperCase(path)));
            if (name == "cbxLQFS") f.Enabled = mode_ != -1 && once != "是";
            if (name == "cbb_LQYY") f.Enabled = mode_ != -1 && once != "否";
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.SetDataToView]") + e.what());
    }
}

std::string TReportEditLogic::ChosenCode() const {
    const TEditField& f = *Field("cbxSDXM");
    for (const auto& item : f.Items)
        if (item.first == f.Text) return item.second == kChoose ? std::string() : item.second;
    return {};
}

void TReportEditLogic::SetViewToData() {
    try {
        IPtr<IZZLXCodeDict> types = Dicts()->GetZZLXCodeDict();
        edited_->SetGH(Field("edtGH")->Text);
        edited_->SetXM(Field("edtXM")->Text);
        edited_->SetZZHM(Field("edtZZHM")->Text);
        const std::string type = types->GetCodeByName(Field("edtZZLX")->Text).Text();
        if (!type.empty()) edited_->SetZZLX(type);
        if (Trim(Field("edtGH")->Text).empty() && Trim(Field("edtZZHM")->Text).empty() &&
            Trim(Field("edtXM")->Text).empty())
            person_ = nullptr;
        edited_->SetTagValue("SAVETYPE", mode_ != 0 || exists_ ? "UPDATE" : "INSERT");
        if (mode_ == 0 && person_) edited_->SetNsr(person_.get());
        IPtr<ISDXMCodeDict> items = Dicts()->GetSDXMCodeDict();
        if (code_ == items->GetDM0402() || code_ == items->GetDM0403()) {
            if (GetGlobalSystemBusinessInfo()->GetSDYF() >= "202007") choicePending_ = false;
            else choicePending_ = person_ && IntToStr(person_->GetRZSGLX()) == Dicts()->GetRZSGCYLXCodeDict()->GetInternStudentCode();
        }
        for (const auto& [name, set] : {std::pair{"edtQSRQ", &IARU_YKYJ_TaxItem::SetQSRQ}, {"edtZZRQ", &IARU_YKYJ_TaxItem::SetZZRQ}}) {
            TDateTime date;
            if (!Field(name)->Text.empty() && GetBaseFuncs()->StrToDate(Field(name)->Text, date)) ((*edited_).*set)(date);
        }
        if (choicePending_ || kind_ == TEditKind::GZXJ || kind_ == TEditKind::GeneralLabour ||
            kind_ == TEditKind::ContinuousLabour)
            edited_->SetSDXM(ChosenCode());
        else
            edited_->SetSDXM(manager_->GetSDXM());
        edited_->SetSDYF(sdyf_);
        edited_->SetGXBZ(1);
        ClearInputFaults();
        for (const auto& [path, name] : bindings_) {
            const TEditField& f = *Field(name);
            if (!f.Visible || !PanelVisible(f.Panel)) continue;
            if (!IsTypedControl(f.Control) && f.Control != TEditControl::Combo) continue;
            std::string failure;
            if (!manager_->TrySetTextByPropName(edited_.get(), UpperCase(path), f.Text, failure))
                NoteInputFault(name, failure);
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.SetViewToData]") + e.what());
    }
}

void TReportEditLogic::SetLive(bool on) {
    live_ = on;
    if (!on) return;
    for (const std::string& name : Order()) Field(name)->Live = false;
    for (const auto& [path, name] : bindings_) {
        TEditField& f = *Field(name);
        f.Live = f.Visible && PanelVisible(f.Panel) && f.Enabled && !f.ReadOnly &&
                 (IsTypedControl(f.Control) || f.Control == TEditControl::Combo);
    }
}

}  // namespace kv
