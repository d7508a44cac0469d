// The person editor's form state and rules: layouts and choice lists,
// filling from the record, locks, the change rules and the exit checks.
// The save road is in f_NsrEditLogic_Save.cpp.
#include "f_NsrEditLogic.h"

#include <algorithm>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_SysConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using TChoices = std::vector<std::pair<const char*, const char*>>;

// The fixed choice lists: shown name and stored code.
const TChoices kSex = {{kPleaseChoose, "-1"}, {"男", "1"}, {"女", "2"}};
const TChoices kJobKinds = {{kPleaseChoose, ""},   {"雇员", "10"}, {"保险营销员", "21"},
                            {"证券经纪人", "22"},   {"实习学生（全日制学历教育）", "23"}, {"其他", "29"}};
const TChoices kPositions = {{kPleaseChoose, ""}, {"高层", "1"}, {"普通", "3"}};
const TChoices kYesNo = {{"是", "1"}, {"否", "0"}};
const TChoices kNewHire = {{kPleaseChoose, ""}, {"当年首次入职学生", "01"}, {"当年首次入职其他人员", "99"}};

constexpr const char* kOtherJob = "其他";
constexpr const char* kEmployee = "雇员";
constexpr const char* kChinese = "中文名：";
constexpr const char* kEnglish = "英文名：";
constexpr const char* kChineseTip = "填写外籍人员的中文姓名。";
constexpr const char* kNewHireFrom = "2020-07-01";

bool OneOf(const std::string& v, std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* s) { return v == s; });
}

// A list of CR LF separated lines, blank lines dropped.
std::vector<std::string> Lines(const std::string& list) {
    std::vector<std::string> out;
    for (std::string& line : SplitString(list, '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!Trim(line).empty()) out.push_back(std::move(line));
    }
    return out;
}

void SetChoices(TNsrInput& in, const TChoices& choices) {
    in.Items.clear(), in.Codes.clear();
    for (const auto& [name, code] : choices) in.Items.push_back(name), in.Codes.push_back(code);
}

// "－请选择－" and the names with their codes.
void SetChoices(TNsrInput& in, const std::vector<std::string>& names, const std::vector<std::string>& codes) {
    in.Items = {kPleaseChoose}, in.Codes = {""};
    for (size_t i = 0; i < names.size(); ++i) {
        in.Items.push_back(names[i]);
        in.Codes.push_back(i < codes.size() ? codes[i] : std::string());
    }
}

// The countries' display names and codes, without the ones left out.
void CountryChoices(TNsrInput& in, const std::vector<std::string>& only, const std::vector<std::string>& without) {
    IPtr<IGJDQCodeDict> gj = GetCodeDictService()->GetGJDQCodeDict();
    std::vector<std::string> names, codes;
    const std::vector<std::string> all = Lines(gj->GetCodeList());
    for (const std::string& code : only.empty() ? all : only) {
        if (std::find(without.begin(), without.end(), code) != without.end()) continue;
        names.push_back(gj->GetExtraByCode(code).Text());
        codes.push_back(code);
    }
    SetChoices(in, names, codes);
}

template <class Dict>
void DictChoices(TNsrInput& in, Dict* dict) {
    SetChoices(in, Lines(dict->GetNameList()), Lines(dict->GetCodeList()));
}

std::string ChinaName() { return GetCodeDictService()->GetGJDQCodeDict()->GetChinaName(); }
std::string TaiwanName() { return GetCodeDictService()->GetGJDQCodeDict()->GetTaiwanName(); }

}  // namespace

TNsrEditHost TNsrEditHost::Default() {
    TNsrEditHost h;
    h.Deductions = [] { return GetZXFJKCCategoryManager(); };
    h.WriteLog = [](const std::string& line) { GetGlobalVars()->WriteDKDJLog(line); };
    h.Progress = [] { return GetGlobalUIService()->GetProgressView(); };
    return h;
}

TNsrEditLogic::TNsrEditLogic(IPtr<ITaxNsrManager> manager, INsrItem* source, int mode, TNsrEditHost host)
    : mgr_(std::move(manager)), source_(source), mode_(mode), host_(std::move(host)) {
    working_ = mgr_->NewNsrItem();
    if (mode_ != 0 && source_) working_->AssignFrom(source_.get());
    IPtr<INsrQueryCondition> condition = mgr_->GetQueryCondition();
    foreign_ = condition && condition->GetSFWJR() == 1;
    for (const TNsrFieldDef& def : NsrEditFields()) {
        TNsrInput in;
        in.Def = &def;
        in.Name = def.Input;
        in.Prop = NsrFieldProp(def.Input);
        in.Label = foreign_ && def.ForeignLabel ? def.ForeignLabel : def.Label;
        in.Mark = def.Required;
        in.Visible = PanelShown(def.Panel);
        if (def.Kind == TNsrInputKind::Check) in.Text = "0";
        inputs_.push_back(std::move(in));
    }
    Input("edtEdtNSRSBH").Enabled = false;
}

bool TNsrEditLogic::PanelShown(TNsrPanel panel) const {
    switch (panel) {
        case TNsrPanel::Foreign:
        case TNsrPanel::ForeignJob:
        case TNsrPanel::Entry:
            return foreign_;
        case TNsrPanel::Domicile:
            return !foreign_;
        default:
            return true;
    }
}

TNsrInput& TNsrEditLogic::Input(const std::string& name) {
    for (TNsrInput& in : inputs_)
        if (in.Name == name) return in;
    throw Exception("没有输入项" + name);
}

void TNsrEditLogic::Changed() {
    if (OnChanged) OnChanged();
}

void TNsrEditLogic::Open() {
    InitView();
    DoFormControlsInit();
    SetDataToView();
}

void TNsrEditLogic::InitView() {
    KV_TRACE("TfrmNsrEditView.InitView");
    TNsrInput& chineseName = Input("edtEdtWJR_XM");
    chineseName.Enabled = foreign_ && OneOf(working_->GetZZLX(), {"208", "233"});
    IPtr<ISysConfig> config = GetGlobalSysConfig();
    Input("edtEdtLXDH").Mark = config && (config->GetCheckLXDH() || config->GetOnlyCheckGYLXDH());
    SetImgYHZH_YZZT();
}

void TNsrEditLogic::DoFormControlsInit() {
    KV_TRACE("TfrmNsrEditView.DoFormControlsInit");
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    SetChoices(Input("cbbEdtXB"), kSex);
    SetChoices(Input("cbbEdtRZSGLX"), kJobKinds);
    SetChoices(Input("cbbEdtZW"), kPositions);
    SetChoices(Input("cbbEdtSFKCJCFY"), kYesNo);
    SetChoices(Input("cbbEdtRZNDJYQK"), kNewHire);
    DictChoices(Input("cbbEdtXL"), dicts->GetXELICodeDict().get());
    DictChoices(Input("cbbEdtKHYH"), dicts->GetBanksCodeDict().get());
    for (const char* first : {"cbbEdtXB", "cbbEdtRZSGLX", "cbbEdtZW", "cbbEdtXL", "cbbEdtRZNDJYQK", "cbbEdtKHYH"})
        Input(first).Text = Input(first).Items.front();
    Input("cbbEdtSFKCJCFY").Text = "是";
    FillZZLXItems();
    TNsrInput& gj = Input("cbbEdtGJ");
    if (foreign_) {
        CountryChoices(gj, {}, {});
        gj.Text.clear();  // the box's default text says "－请选择－"
    } else {
        gj.Items = {ChinaName()}, gj.Codes = {"156"};
        gj.Text = ChinaName();
    }
    TNsrInput& zzlx = Input("cbbEdtZZLX");
    zzlx.Text = foreign_ ? zzlx.Items.front() : zzlx.Items.back();
    CountryChoices(Input("cbbEdtWJR_CSGJ"), {}, {});
    reasonNames_ = Lines(dicts->GetSSSYCodeDict()->GetNameList());
    Changed();
}

void TNsrEditLogic::FillZZLXItems() {
    IPtr<IZZLXCodeDict> dict = GetCodeDictService()->GetZZLXCodeDict();
    TNsrInput& in = Input("cbbEdtZZLX");
    std::vector<std::string> names = foreign_ ? Lines(dict->GetOtherZZLXNameList()) : std::vector{dict->GetMC201()};
    std::vector<std::string> codes;
    for (const std::string& name : names) codes.push_back(dict->GetCodeByName(name).Text());
    SetChoices(in, names, codes);
}

std::string TNsrEditLogic::TypeName(const std::string& code) const {
    return GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode(code).Text();
}

std::string TNsrEditLogic::CodeOf(const TNsrInput& in) const {
    const std::string text = Trim(in.Text);
    for (size_t i = 0; i < in.Items.size(); ++i)
        if (in.Items[i] == text) return in.Codes[i];
    if (in.Name == "cbbEdtGJ" || in.Name == "cbbEdtWJR_CSGJ") {
        if (text.empty() || text == kPleaseChoose) return {};
        return GetCodeDictService()->GetGJDQCodeDict()->GetCodeByText(text);
    }
    if (in.Name == "cbbEdtZZLX") return GetCodeDictService()->GetZZLXCodeDict()->GetCodeByName(text).Text();
    return {};
}

std::string TNsrEditLogic::NameOf(const TNsrInput& in, const std::string& code) const {
    for (size_t i = 0; i < in.Codes.size(); ++i)
        if (in.Codes[i] == code && !code.empty()) return in.Items[i];
    if (in.Name == "cbbEdtGJ" || in.Name == "cbbEdtWJR_CSGJ")
        return GetCodeDictService()->GetGJDQCodeDict()->GetExtraByCode(code).Text();
    if (in.Name == "cbbEdtZZLX") return TypeName(code);
    return {};
}

std::string TNsrEditLogic::ZZLXCode() const { return CodeOf(const_cast<TNsrEditLogic*>(this)->Input("cbbEdtZZLX")); }

// A choice by name; the first entry when the name is not offered.
void TNsrEditLogic::Select(const std::string& input, const std::string& name) {
    TNsrInput& in = Input(input);
    const bool offered = std::find(in.Items.begin(), in.Items.end(), name) != in.Items.end();
    in.Text = offered || in.Def->Kind == TNsrInputKind::Search ? name : (in.Items.empty() ? "" : in.Items.front());
}

void TNsrEditLogic::ShowInput(TNsrInput& in) {
    const TNsrFieldDef& def = *in.Def;
    switch (def.Kind) {
        case TNsrInputKind::Edit:
        case TNsrInputKind::Date:
        case TNsrInputKind::Check:
            in.Text = def.Read(*working_);
            break;
        case TNsrInputKind::Combo:
        case TNsrInputKind::Search:
            Select(in.Name, NameOf(in, def.Read(*working_)));
            break;
        case TNsrInputKind::Reasons:
            in.Text = GetCodeDictService()->GetSSSYCodeDict()->NameListByCodeList(def.Read(*working_));
            break;
        case TNsrInputKind::Address: {
            for (const TNsrAddressProps& a : NsrAddressProps()) {
                if (in.Name != a.Picker) continue;
                IPtr<IJZDZCodeDict> dz = GetCodeDictService()->GetJZDZCodeDict();
                std::array<std::string, 4> codes;
                for (int i = 0; i < 4; ++i) codes[size_t(i)] = a.Props[i] ? working_->GetPropAsTextByName(a.Props[i]) : "";
                in.Names[0] = dz->GetProvinceName(codes[0]);
                in.Names[1] = dz->GetCityName(codes[0], codes[1]);
                in.Names[2] = dz->GetCountyName(codes[0], codes[1], codes[2]);
                in.Names[3] = dz->GetStreetName(codes[0], codes[1], codes[2], codes[3]);
            }
            break;
        }
    }
}

void TNsrEditLogic::SetDataToView() {
    KV_TRACE("TfrmNsrEditView.SetDataToView");
    if (!working_) return;
    filling_ = true;
    SetStatus(working_->GetNSRZT() != 0 ? 1 : 0);
    const std::string zzlx = working_->GetZZLX();
    for (TNsrInput& in : inputs_) {
        if (in.Name == "cbbEdtZZLX" || in.Name == "cbbEdtRZNDJYQK" || in.Name == "cbbEdtSFKCJCFY") continue;
        if (in.Name == "cbbEdtGJ" && !foreign_) continue;
        if (in.Def->Panel == TNsrPanel::Entry && !PanelShown(TNsrPanel::Entry)) continue;
        if (in.Name == "edtEdtWJR_XM" && !PanelShown(TNsrPanel::Foreign)) continue;
        ShowInput(in);
    }
    TNsrInput& type = Input("cbbEdtZZLX");
    if (mode_ != 0 && !zzlx.empty() && NameOf(type, zzlx) != "" &&
        std::find(type.Codes.begin(), type.Codes.end(), zzlx) == type.Codes.end()) {
        type.Items.push_back(TypeName(zzlx));
        type.Codes.push_back(zzlx);
    }
    if (!zzlx.empty()) Select("cbbEdtZZLX", NameOf(type, zzlx));
    ZZLXChanged();
    for (const char* again : {"edtEdtZZHM", "cbbEdtWJR_QTZZLX", "edtEdtWJR_QTZZHM"}) ShowInput(Input(again));
    TNsrInput& birthCountry = Input("cbbEdtWJR_CSGJ");
    if (working_->GetWJR_CSGJ().empty() && zzlx == "227") birthCountry.Text = ChinaName();
    Input("edtEdtCJZH").Enabled = Input("chbEdtSFCJ").Text == "1";
    Input("edtEdtCJZH").Mark = Input("chbEdtSFCJ").Text == "1";
    Input("edtEdtLSZH").Enabled = Input("chbEdtSFLS").Text == "1";
    RZSGLXChanged();
    LockIdentity();
    if (mode_ != 0) CorrectNationality();
    FillGJItems(ZZLXCode());
    if (working_->GetSBZT() == 1) {
        readOnly_ = true;
        for (TNsrInput& in : inputs_) in.Enabled = false;
    }
    Select("cbbEdtSFKCJCFY", working_->GetSFKCJCFY() == 0 ? "否" : "是");
    Select("cbbEdtRZNDJYQK", NameOf(Input("cbbEdtRZNDJYQK"), working_->GetRZNDJYQK()));
    SetImgYHZH_YZZT();
    filling_ = false;
    fillInputText_ = InputText();
    fillStatus_ = status_;
    fillSnapshot_ = Snapshot();
    Changed();
}

void TNsrEditLogic::LockIdentity() {
    TNsrInput &name = Input("edtEdtXM"), &type = Input("cbbEdtZZLX"), &number = Input("edtEdtZZHM"),
              &gj = Input("cbbEdtGJ");
    name.Enabled = type.Enabled = number.Enabled = gj.Enabled = false;
    switch (working_->GetRZZT()) {
        case 0:
            type.Enabled = number.Enabled = name.Enabled = true;
            gj.Enabled = foreign_;
            break;
        case 3:
            name.Enabled = number.Enabled = true;
            break;
        case 4:
            name.Enabled = true;
            break;
        default:
            break;
    }
}

// A stored nationality that the document type does not allow.
void TNsrEditLogic::CorrectNationality() {
    const std::string zzlx = working_->GetZZLX();
    TNsrInput& gj = Input("cbbEdtGJ");
    if (working_->VerifyZzlxGj(zzlx, working_->GetGJ()) != 0) {
        gjCorrected_ = true;
        if (zzlx == "213" || zzlx == "238") {
            gj.Text = TaiwanName();
            working_->SetGJ("158");
        } else if (zzlx == "201") {
            gj.Text = ChinaName();
            working_->SetGJ("156");
        } else {
            gj.Enabled = true;
            gj.Text.clear();
        }
    }
    if (((zzlx == "213" || zzlx == "238") && gj.Text == TaiwanName()) || (zzlx == "201" && gj.Text == ChinaName()))
        gj.Enabled = false;
}

void TNsrEditLogic::FillGJItems(const std::string& c) {
    if (!foreign_) return;
    TNsrInput& gj = Input("cbbEdtGJ");
    if (c == "210" || c == "237")
        CountryChoices(gj, {"344", "446"}, {});
    else if (c == "233" || c == "208")
        CountryChoices(gj, {}, {"156", "158", "344", "446"});
    else
        CountryChoices(gj, {}, {});
}

void TNsrEditLogic::FillOtherZZLX(const std::string& name) {
    IPtr<IZZLXCodeDict> dict = GetCodeDictService()->GetZZLXCodeDict();
    std::vector<std::string> names = Lines(dict->GetPairedZZLXName(name)), codes;
    for (const std::string& n : names) codes.push_back(dict->GetCodeByName(n).Text());
    TNsrInput& other = Input("cbbEdtWJR_QTZZLX");
    SetChoices(other, names, codes);
    other.Text = other.Items.front();
    Input("edtEdtWJR_QTZZHM").Text.clear();
}

void TNsrEditLogic::ZZLXChanged() {
    const std::string c = ZZLXCode();
    Input("cbbEdtXB").Enabled = true;
    Input("dtpEdtCSNY").Enabled = c != "201";
    TNsrInput& gj = Input("cbbEdtGJ");
    if (OneOf(c, {"201", "203", "30", "40", "227"})) {
        gj.Text = ChinaName(), gj.Enabled = false;
    } else if (OneOf(c, {"220", "213", "238"})) {
        gj.Text = TaiwanName(), gj.Enabled = false;
    } else {
        gj.Enabled = true;
        if (c != working_->GetZZLX()) gj.Text.clear();
    }
    FillGJItems(c);
    TNsrInput& chineseName = Input("edtEdtWJR_XM");
    if (OneOf(c, {"208", "233", "239", "240", "241"})) {
        chineseName.Enabled = true, chineseName.Label = kChinese, chineseName.Tip = kChineseTip;
    } else {
        chineseName.Enabled = false, chineseName.Text.clear(), chineseName.Label = kEnglish, chineseName.Tip.clear();
    }
    Input("cbbEdtWJR_CSGJ").Mark = !OneOf(c, {"201", "227"});
    FillOtherZZLX(Input("cbbEdtZZLX").Text);
}

void TNsrEditLogic::RZSGLXChanged() {
    const std::string kind = Input("cbbEdtRZSGLX").Text;
    for (const char* name : {"dtpEdtRZSGRQ", "dtpEdtLZRQ", "edtEdtLXDH", "dtpEdtWJR_SCRJSJ", "dtpEdtWJR_YJLJSJ"})
        Input(name).Mark = false;
    if (kind != kOtherJob) {
        Input("dtpEdtRZSGRQ").Mark = true;
        Input("dtpEdtLZRQ").Mark = status_ == 1;
    }
    if (kind == kEmployee)
        for (const char* name : {"edtEdtLXDH", "dtpEdtWJR_SCRJSJ", "dtpEdtWJR_YJLJSJ"}) Input(name).Mark = true;
    UpdateRZNDJYQK();
}

// The new-hire situation applies to employees, insurance agents and
// brokers hired from July 2020 on.
void TNsrEditLogic::UpdateRZNDJYQK() {
    TNsrInput& newHire = Input("cbbEdtRZNDJYQK");
    const std::string kind = CodeOf(Input("cbbEdtRZSGLX"));
    const std::string hired = Input("dtpEdtRZSGRQ").Text;
    newHire.Enabled = !readOnly_ && OneOf(kind, {"10", "21", "22"}) && !hired.empty() && hired >= kNewHireFrom;
    if (!newHire.Enabled) newHire.Text = newHire.Items.empty() ? "" : newHire.Items.front();
}

void TNsrEditLogic::SetStatus(int status) {
    status_ = status;
    Input("dtpEdtLZRQ").Mark = status == 1 && Input("cbbEdtRZSGLX").Text != kOtherJob;
    if (!filling_) Changed();
}

void TNsrEditLogic::BoxClicked(const std::string& input) {
    const bool ticked = Input(input).Text == "1";
    TNsrInput& number = Input(input == "chbEdtSFCJ" ? "edtEdtCJZH" : "edtEdtLSZH");
    number.Enabled = ticked;
    if (!ticked) number.Text.clear();
    if (input == "chbEdtSFCJ") number.Mark = ticked;
}

void TNsrEditLogic::SetText(const std::string& input, const std::string& text) {
    TNsrInput& in = Input(input);
    if (!in.Enabled) return;
    in.Text = text;
    if (input == "cbbEdtZZLX") ZZLXChanged();
    if (input == "cbbEdtRZSGLX" || input == "cbbEdtZW") RZSGLXChanged();
    if (input == "chbEdtSFCJ" || input == "chbEdtSFLS") BoxClicked(input);
    Changed();
}

void TNsrEditLogic::SetAddress(const std::string& input, const std::array<std::string, 4>& names) {
    TNsrInput& in = Input(input);
    if (!in.Enabled) return;
    in.Names = names;
    for (int i = in.Def->Levels; i < 4; ++i) in.Names[size_t(i)].clear();
    Changed();
}

void TNsrEditLogic::SetImgYHZH_YZZT() {
    bankIcon_ = {};
    if (working_->GetYHZH().empty()) return;
    const int state = working_->GetYHZH_YZZT();
    bankIcon_.Visible = true;
    bankIcon_.Picture = state == 2 ? 1 : state == 3 ? 2 : 0;
    bankIcon_.Hint = state == 3 ? "可能不是纳税人本人正确的卡号，或其他原因。此状态不影响扣缴申报业务。"
                                : mgr_->GetRZZTNameByCode(state);
}

void TNsrEditLogic::ReadInput(const TNsrInput& in) {
    const TNsrFieldDef& def = *in.Def;
    switch (def.Kind) {
        case TNsrInputKind::Edit:
            if (def.Write) def.Write(*working_, Trim(in.Text));
            break;
        case TNsrInputKind::Date:
            if (def.Panel != TNsrPanel::Entry || in.Visible) def.Write(*working_, in.Text);
            break;
        case TNsrInputKind::Check:
            def.Write(*working_, in.Text);
            break;
        case TNsrInputKind::Combo:
        case TNsrInputKind::Search: {
            std::string code = CodeOf(in);
            if (in.Name == "cbbEdtRZSGLX" && code.empty()) code = "10";
            def.Write(*working_, code);
            break;
        }
        case TNsrInputKind::Reasons:
            def.Write(*working_, GetCodeDictService()->GetSSSYCodeDict()->CodeListByNameList(in.Text));
            break;
        case TNsrInputKind::Address:
            for (const TNsrAddressProps& a : NsrAddressProps()) {
                if (in.Name != a.Picker) continue;
                IPtr<IJZDZCodeDict> dz = GetCodeDictService()->GetJZDZCodeDict();
                const auto& n = in.Names;
                const std::string codes[4] = {dz->GetProvinceCode(n[0]), dz->GetCityCode(n[0], n[1]),
                                              dz->GetCountyCode(n[0], n[1], n[2]),
                                              dz->GetStreetCode(n[0], n[1], n[2], n[3])};
                for (int i = 0; i < 4; ++i)
                    if (a.Props[i]) working_->SetPropAsTextByName(a.Props[i], codes[i]);
            }
            break;
    }
}

void TNsrEditLogic::GetDataFromView() {
    for (const TNsrInput& in : inputs_) ReadInput(in);
    working_->SetNSRZT(status_);
    if (!(InputText() == fillInputText_ && status_ != fillStatus_)) working_->SetSBZT(0);
}

std::string TNsrEditLogic::InputText() const {
    std::string out;
    for (const TNsrInput& in : inputs_) {
        if (!in.Visible) continue;
        switch (in.Def->Kind) {
            case TNsrInputKind::Check:
                out += in.Text == "1" ? "是" : "否";
                break;
            case TNsrInputKind::Date:
                out += StringReplace(in.Text, "-", "");
                break;
            case TNsrInputKind::Address:
                for (const std::string& n : in.Names) out += n + "/";
                break;
            default:
                out += in.Text;
        }
    }
    return out;
}

void TNsrEditLogic::CheckInput(TNsrInput& in) {
    std::string params;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    funcs->SetParamValue(params, "VERIFY_PROP", in.Prop);
    GetDataFromView();
    if (in.Prop == "YHZH") SetImgYHZH_YZZT();
    if (in.Prop == "ZZHM" && (mode_ == 0 || (source_ && source_->GetZZHM() != working_->GetZZHM()))) {
        funcs->SetParamValue(params, "COL_USERCHANGE", "ZZHM");
        if (working_->GetZZLX() == "201") {
            working_->RefreshData(params);
            Select("cbbEdtXB", NameOf(Input("cbbEdtXB"), IntToStr(working_->GetXB())));
            Input("dtpEdtCSNY").Text = NsrDateText(working_->GetCSNY());
        }
    }
    std::string failed;
    const bool passed = working_->Vieify(failed, params) != -1;
    in.Hint = passed ? "" : working_->GetLastError()->GetErrorMsg();
    if (in.Def->Kind == TNsrInputKind::Reasons && reasonsOpen_) in.Hint.clear();
    if (in.Def->Kind == TNsrInputKind::Search && in.Text == kPleaseChoose) in.Text.clear();
    if (in.Def->Kind == TNsrInputKind::Date) UpdateRZNDJYQK();
}

void TNsrEditLogic::LeaveInput(const std::string& input) {
    try {
        TNsrInput& in = Input(input);
        if (!in.Enabled) return;
        CheckInput(in);
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrEditView.onARUEditExit]") + e.what());
    }
    Changed();
}

bool TNsrEditLogic::ReasonTicked(const std::string& name) const {
    for (const std::string& part : SplitString(const_cast<TNsrEditLogic*>(this)->Input("edtEdtWJR_SSSY").Text, ','))
        if (part == name) return true;
    return false;
}

void TNsrEditLogic::ToggleReason(const std::string& name) {
    const bool ticked = !ReasonTicked(name);
    std::vector<std::string> chosen;
    for (const std::string& n : reasonNames_)
        if (n == name ? ticked : ReasonTicked(n)) chosen.push_back(n);
    Input("edtEdtWJR_SSSY").Text = JoinStrings(chosen, ",");
    Changed();
}

void TNsrEditLogic::OpenReasons() {
    TNsrInput& in = Input("edtEdtWJR_SSSY");
    if (!in.Enabled) return;
    if (in.Text == kPleaseChoose) in.Text.clear();
    reasonsOpen_ = true;
    Changed();
}

void TNsrEditLogic::CloseReasons() {
    if (!reasonsOpen_) return;
    reasonsOpen_ = false;
    TNsrInput& in = Input("edtEdtWJR_SSSY");
    if (in.Text.empty()) in.Text = kPleaseChoose;
    LeaveInput(in.Name);
}

TNsrAddressLists TNsrEditLogic::LoadAddressLists() {
    TNsrAddressLists lists;
    lists.Provinces = GetCodeDictService()->GetJZDZCodeDict()->GetProvincesNameList();
    return lists;
}

std::string TNsrEditLogic::Cities(const std::string& province) {
    return GetCodeDictService()->GetJZDZCodeDict()->GetCitiesNameList(province);
}

std::string TNsrEditLogic::Counties(const std::string& province, const std::string& city) {
    return GetCodeDictService()->GetJZDZCodeDict()->GetCountiesNameList(province, city);
}

std::string TNsrEditLogic::Streets(const std::string& province, const std::string& city, const std::string& county) {
    return GetCodeDictService()->GetJZDZCodeDict()->GetStreetsNameList(province, city, county);
}

}  // namespace kv
