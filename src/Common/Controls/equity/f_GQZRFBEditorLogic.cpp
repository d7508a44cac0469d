#include "f_GQZRFBEditorLogic.h"

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using E = TGQZRCellEditor;
using K = TGQZRCellKind;

constexpr const char* kPrompt = "－请选择－";
constexpr const char* kYes = "是";
constexpr const char* kNo = "否";
constexpr const char* kPerson = "自然人";
constexpr const char* kOrganisation = "组织";
constexpr const char* kFamily = "直系亲属";
constexpr const char* kNotFamily = "非直系亲属";
constexpr int kNaturalPerson = 1, kOrganisationType = 2;
constexpr int kProvinceColumn = 13, kTypeColumn = 12;

IPtr<IKjywrInfo> Agent() { return GetGlobalKjywrInfo(); }

// A number of the text (0 for one that is none) to the column's decimals.
Currency AmountOf(const std::string& text, int decimals) {
    Currency c;
    if (!Currency::TryParse(Trim(text), c)) c = Currency();
    return c.Round(decimals);
}

bool IsAmountProp(IBusinessObject& o, const std::string& name) {
    return o.GetPropKindByName(name) == int(TBusinessPropKind::Currency);
}

IPtr<IJZDZCodeDict> Places() { return GetCodeDictService()->GetJZDZCodeDict(); }

}  // namespace

const std::vector<TGQZRColumn>& GQZRColumns() {
    static const std::vector<TGQZRColumn> columns = {
        {"XH", "序号", 40, E::None, K::Row, "", 0, 0, true},
        {"XM", "出让方姓名", 100, E::None, K::Person, "XM", 0, 0, false},
        {"NSRSBH", "出让方纳税人识别号", 100, E::None, K::Person, "NSRSBH", 0, 0, false},
        {"ZRHTBH", "*转让合同编号", 100, E::Edit, K::Text, "CRF_ZRHTBH", 0, 20, false},
        {"GQZRFE", "*股权转让份额", 100, E::Edit, K::Amount, "CRF_GQZRFE", 2, 18, true},
        {"ZRGQZQYZGFBZ", "*转让股权占企业总股份比重(%)", 180, E::Edit, K::Amount, "CRF_ZRGQZQYZGFBZ", 4, 18, true},
        {"GQZRHTXYJG", "*股权转让合同(协议)价格", 150, E::Edit, K::Amount, "CRF_GQZRHTXYJG", 2, 18, true},
        {"GQYZ", "*股权原值", 90, E::Edit, K::Amount, "CRF_GQYZ", 2, 18, true},
        {"XGHLSF", "*相关合理税费", 100, E::Edit, K::Amount, "CRF_XGHLSF", 2, 18, true},
        {"SFFQDYNS", "*是否分期、递延纳税", 130, E::Search, K::Yes, "CRF_SFFQDYNS", 0, 0, false},
        {"BABH", "备案编号", 100, E::Edit, K::Text, "CRF_BABH", 0, 0, false},
        {"CRFBZ", "出让方备注", 140, E::Edit, K::Text, "CRF_BZ", 0, 0, false},
        {"SRFLX", "*受让方类型", 100, E::List, K::TransfereeType, "SRF_SRFLX", 0, 0, false},
        {"SRFSZSF", "*受让方所在省份", 150, E::List, K::Province, "SRF_SZSF", 0, 0, false},
        {"KJYWRBM", "*纳税人识别号/社会信用代码", 180, E::Edit, K::Text, "SRF_KJYWRBM", 0, 20, false},
        {"KJYWRMC", "*纳税人姓名/企业名称", 160, E::Edit, K::Text, "SRF_KJYWRMC", 0, 200, false},
        {"YGQCRFGX", "*与股权出让方关系", 120, E::List, K::Relation, "SRF_YGQCRFGX", 0, 0, false},
        {"SRFBZ", "受让方备注", 160, E::Edit, K::Text, "SRF_BZ", 0, 200, false},
    };
    return columns;
}

const std::vector<std::string>& TGQZRFBEditorLogic::HeaderProps() {
    static const std::vector<std::string> props = {"BTZQYKJYWRBM", "BTZQYMC", "BTZQYZCZB", "ZRSQYZMJZCJE", "SSZB",
                                                   "ZBGJ", "YYGJ", "WFPLR", "QTZCJE", "YYGDZCDQYZRSJZCGYJZ"};
    return props;
}

TGQZRFBEditorLogic::TGQZRFBEditorLogic(std::shared_ptr<TGQZREquityModule> module, int index)
    : module_(std::move(module)), index_(index) {
    declared_ = module_->IsDeclared();
    snapshot_ = module_->NewItem();
    working_ = module_->NewItem();
}

bool TGQZRFBEditorLogic::PrevEnabled() const { return module_->Items()->GetCount() > 0 && index_ != 0; }

bool TGQZRFBEditorLogic::NextEnabled() const {
    const int n = module_->Items()->GetCount();
    return n > 0 && n != index_ + 1;
}

IPtr<IGQZR_MXItem> TGQZRFBEditorLogic::NewRow(bool agentDeclares) const {
    IPtr<IGQZR_MXItem> row = module_->NewMXItem();
    row->SetKJYWRID(working_->GetKJYWRID());
    row->SetSDYF(working_->GetSDYF());
    row->SetNSRID(working_->GetNSRID());
    row->SetGQZRWYID(working_->GetGQZRWYID());
    if (agentDeclares) ToAgentTransferee(*row);
    return row;
}

void TGQZRFBEditorLogic::ToAgentTransferee(IGQZR_MXItem& row) const {
    IPtr<IKjywrInfo> agent = Agent();
    row.SetSRF_SRFLX(kOrganisationType);
    row.SetSRF_KJYWRBM(agent ? agent->GetKJYWRBM() : "");
    row.SetSRF_KJYWRMC(agent ? agent->GetKJYWRMC() : "");
}

void TGQZRFBEditorLogic::Load() {
    IPtr<IGQZR_ItemsData> items = module_->Items();
    if (index_ < 0 || index_ >= items->GetCount()) return;
    stored_ = items->GetGQZRItem(index_);
    snapshot_->Assign(stored_.get());
    working_->Assign(snapshot_.get());  // the keys the new row takes
    if (snapshot_->GetMXItems()->GetCount() == 0) {
        IPtr<IGQZR_MXItem> row = NewRow(false);
        if (row->GetSRF_SRFLX() == kOrganisationType && snapshot_->GetGQZRGRSDSSBLX() == 0) ToAgentTransferee(*row);
        snapshot_->GetMXItems()->Add(row.get());
    }
    working_->Assign(snapshot_.get());
}

TGQZRHeaderForm TGQZRFBEditorLogic::ReadHeader() const {
    TGQZRHeaderForm f;
    f.Declarer = working_->GetGQZRGRSDSSBLX() != 0 ? 1 : 0;
    for (const std::string& p : HeaderProps()) {
        std::string text = working_->GetPropAsTextByName(p);
        if (IsAmountProp(*working_, p)) text = AmountOf(text, 2).ToString(2);
        f.Texts[p] = text;
    }
    f.GQZRSJ = working_->GetGQZRSJ();
    return f;
}

void TGQZRFBEditorLogic::WriteHeader(const TGQZRHeaderForm& f) {
    working_->SetGQZRGRSDSSBLX(f.Declarer == 0 ? 0 : 1);
    // An empty date is the date whose serial value is 0.
    working_->SetGQZRSJ(f.GQZRSJ);
    TPropError error;
    for (const std::string& p : HeaderProps()) {
        const auto it = f.Texts.find(p);
        if (it == f.Texts.end()) continue;
        const std::string text = IsAmountProp(*working_, p) ? AmountOf(it->second, 2).ToString(2) : it->second;
        working_->TrySetPropAsTextByName(p, text, &error);
    }
}

bool TGQZRFBEditorLogic::HeaderReadOnly(const std::string& prop, const TGQZRHeaderForm& form) const {
    if (declared_) return true;
    return (prop == "BTZQYKJYWRBM" || prop == "BTZQYMC") && form.Declarer == 1;
}

void TGQZRFBEditorLogic::ChooseDeclarer(int declarer, TGQZRHeaderForm& form) {
    if (declared_) return;
    IPtr<IKjywrInfo> agent = Agent();
    form.Declarer = declarer == 0 ? 0 : 1;
    const bool enterprise = form.Declarer == 1;
    form.Texts["BTZQYKJYWRBM"] = enterprise && agent ? agent->GetKJYWRBM() : "";
    form.Texts["BTZQYMC"] = enterprise && agent ? agent->GetKJYWRMC() : "";
    working_->SetBTZQYDJXH(enterprise && agent ? agent->GetDJXH() : "");
    for (const std::string& p : HeaderProps())
        if (p != "BTZQYKJYWRBM" && p != "BTZQYMC") form.Texts[p] = "0.00";
    form.GQZRSJ = TDateTime(0);
    working_->SetGQZRGRSDSSBLX(form.Declarer);
    if (enterprise) return;
    IPtr<IGQZR_MXItems> rows = working_->GetMXItems();
    for (int i = 0; i < rows->GetCount(); ++i) {
        IPtr<IGQZR_MXItem> r = rows->GetMXItem(i);
        if (r->GetSRF_SRFLX() == kNaturalPerson) r->SetSRF_SRFLX(kOrganisationType);
        if (agent && r->GetSRF_KJYWRBM() != agent->GetKJYWRBM()) r->SetSRF_KJYWRBM(agent->GetKJYWRBM());
        if (agent && r->GetSRF_KJYWRMC() != agent->GetKJYWRMC()) r->SetSRF_KJYWRMC(agent->GetKJYWRMC());
    }
}

int TGQZRFBEditorLogic::RowCount() const { return working_->GetMXItems()->GetCount(); }

IPtr<IGQZR_MXItem> TGQZRFBEditorLogic::Row(int row) const {
    return row >= 0 && row < RowCount() ? working_->GetMXItems()->GetMXItem(row) : nullptr;
}

std::string TGQZRFBEditorLogic::Cell(int row, int column) const {
    IPtr<IGQZR_MXItem> r = Row(row);
    if (!r || column < 0 || column >= int(GQZRColumns().size())) return "";
    const TGQZRColumn& c = GQZRColumns()[size_t(column)];
    switch (c.Kind) {
        case K::Row: return std::to_string(row + 1);
        case K::Person: return working_->GetNsrItem() ? working_->GetPropAsTextByName(c.Property) : "";
        case K::Amount: return AmountOf(r->GetPropAsTextByName(c.Property), c.Decimals).ToString(c.Decimals);
        case K::Yes: return r->GetCRF_SFFQDYNS() ? kYes : kNo;
        case K::TransfereeType: return r->GetSRF_SRFLX() == kNaturalPerson ? kPerson : kOrganisation;
        case K::Relation: return r->GetSRF_YGQCRFGX() == 1 ? kFamily : kNotFamily;
        case K::Province: {
            const std::string name = r->GetSRF_SZSF().empty() ? "" : Places()->GetProvinceName(r->GetSRF_SZSF());
            return name.empty() ? kPrompt : name;
        }
        case K::Text: return r->GetPropAsTextByName(c.Property);
    }
    return "";
}

bool TGQZRFBEditorLogic::CanEdit(int row, int column) const {
    IPtr<IGQZR_MXItem> r = Row(row);
    if (declared_ || !r || column < kFirstEditable || column >= int(GQZRColumns().size())) return false;
    return !(column == kProvinceColumn && r->GetSRF_SRFLX() == kNaturalPerson);
}

std::vector<std::string> TGQZRFBEditorLogic::Choices(int column) const {
    if (column < 0 || column >= int(GQZRColumns().size())) return {};
    switch (GQZRColumns()[size_t(column)].Kind) {
        case K::Yes: return {kNo, kYes};
        case K::TransfereeType: return {kPerson, kOrganisation};
        case K::Relation: return {kFamily, kNotFamily};
        case K::Province: {
            std::vector<std::string> out = {kPrompt};
            for (const std::string& n : SplitString(Places()->GetProvincesNameList(), '\n'))
                if (!Trim(n).empty()) out.push_back(Trim(n));
            return out;
        }
        default: return {};
    }
}

bool TGQZRFBEditorLogic::SetCell(int row, int column, const std::string& text) {
    IPtr<IGQZR_MXItem> r = Row(row);
    if (!r || !CanEdit(row, column)) return false;
    const TGQZRColumn& c = GQZRColumns()[size_t(column)];
    TPropError error;
    switch (c.Kind) {
        case K::Amount:
            r->TrySetPropAsTextByName(c.Property, AmountOf(text, c.Decimals).ToString(c.Decimals), &error);
            return true;
        case K::Yes: r->SetCRF_SFFQDYNS(text == kYes); return true;
        case K::Relation: r->SetSRF_YGQCRFGX(text == kFamily ? 1 : 2); return true;
        case K::Province: {
            const std::string name = text == kPrompt ? "" : Trim(text);
            r->SetSRF_SZSF(name.empty() ? "" : Places()->GetProvinceCode(name));
            return true;
        }
        case K::TransfereeType: {
            const int type = text == kPerson ? kNaturalPerson : kOrganisationType;
            if (type == r->GetSRF_SRFLX()) return true;
            r->SetSRF_SRFLX(type);
            if (type == kOrganisationType && working_->GetGQZRGRSDSSBLX() == 0) {
                ToAgentTransferee(*r);
            } else {
                r->SetSRF_KJYWRBM("");
                r->SetSRF_KJYWRMC("");
            }
            if (type == kNaturalPerson) r->SetSRF_SZSF("");
            return true;
        }
        case K::Text: {
            const std::string value = c.MaxLength > 0 && text.size() > size_t(c.MaxLength) ? text.substr(0, size_t(c.MaxLength)) : text;
            if (value == r->GetPropAsTextByName(c.Property)) return true;
            r->TrySetPropAsTextByName(c.Property, value, &error);
            return true;
        }
        default: return false;
    }
}

void TGQZRFBEditorLogic::AddRow(const TGQZRHeaderForm& form) {
    try {
        if (declared_) return;
        working_->GetMXItems()->Add(NewRow(form.Declarer == 0).get());
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_GQZRFBEditor.btnAddClick", e);
    }
}

void TGQZRFBEditorLogic::DeleteRow(int row) {
    try {
        if (declared_) return;
        IPtr<IUIService> ui = GetUIService();
        if (!Row(row)) {
            ui->ShowInfo("请先选择要删除的记录。");
            return;
        }
        if (!ui->AskYesNo("是否删除当前数据？")) return;
        working_->GetMXItems()->Delete(row);
        if (RowCount() == 0) {
            IPtr<IGQZR_MXItem> r = NewRow(false);
            if (r->GetSRF_SRFLX() == kOrganisationType && working_->GetGQZRGRSDSSBLX() == 0) ToAgentTransferee(*r);
            working_->GetMXItems()->Add(r.get());
        }
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_GQZRFBEditor.btnDelClick", e);
    }
}

bool TGQZRFBEditorLogic::Save(bool explicitSave, const TGQZRHeaderForm& form) {
    if (declared_ || !stored_) return true;
    WriteHeader(form);
    if (working_->IsEqual(snapshot_.get())) return true;
    IPtr<IUIService> ui = GetUIService();
    if (!explicitSave && !ui->AskYesNo("当前页面数据已更改，是否保存？")) return true;
    std::string message;
    if (!working_->Verify(Format("%s=%s", {"CHECK", "ALL"}), message)) {
        IPtr<IErrorInfo> e = NewModuleErrorInfo();
        e->SetError(1, message);
        ShowErrorInfo("校验结果", e.get(), "关闭");
        return false;
    }
    if (module_->SaveObject(working_.get(), false) != 0) {
        IPtr<IErrorInfo> e = module_->LastError();
        ui->ShowInfo(e ? e->GetErrorText() : std::string());
        return false;
    }
    stored_->Assign(working_.get());
    snapshot_->Assign(working_.get());
    if (explicitSave) ui->ShowInfo("保存成功。");
    return true;
}

bool TGQZRFBEditorLogic::Step(int delta, const TGQZRHeaderForm& form) {
    const int target = index_ + delta;
    if (target < 0 || target >= module_->Items()->GetCount()) return false;
    if (!Save(false, form)) return false;
    index_ = target;
    Load();
    return true;
}

}  // namespace kv
