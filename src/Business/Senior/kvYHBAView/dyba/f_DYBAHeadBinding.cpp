#include "f_DYBAHeadBinding.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using C = TDYBAControl;

// The company part every frame starts with.
#define KV_DYBA_COMPANY                                                        \
    {"edtGS", "公司名称：", C::Edit, 50, -1, true, false, false, "", 0},        \
    {"edtNSRSBH", "纳税人识别号：", C::Edit, 40, -1, true, false, false, "", 0}, \
    {"edtLXR", "联系人：", C::Edit, 40, -1, false, false, false, "", 0},        \
    {"edtLXDH", "联系电话：", C::Edit, int(kDYBAPhoneLength), -1, false, false, true, "", 0}

const std::vector<TDYBAHeadControl> kFSSGS = {
    KV_DYBA_COMPANY,
    {"chkGQJLFSGPQQ", "股票（权）期权", C::Check, 0, -1, false, true, false, "", 1},
    {"chkGQJLFSXZXGP", "限制性股票", C::Check, 0, -1, false, true, false, "", 1},
    {"chkGQJLFSGQJL", "股权奖励", C::Check, 0, -1, false, true, false, "", 1},
    {"edtNSRS", "股权奖励人数：", C::Edit, 40, 0, true, false, false, "0", 1},
    {"edtLYPJRS", "近6个月平均人数：", C::Edit, 9, 0, false, true, false, "0", 1},
    {"cbxBGSSFXZXHY", "本公司是否为限制性行业", C::Combo, 0, -1, false, false, false, "", 2},
    {"edtBDGSMC", "标的公司名称：", C::Edit, 40, -1, false, false, false, "", 2},
    {"cbxBDGSSFXZXHY", "标的公司是否为限制性行业", C::Combo, 0, -1, false, false, false, "", 2},
    {"edtBDGSNSRSBH", "标的公司纳税人识别号：", C::Edit, 20, -1, false, false, true, "", 2},
};
const std::vector<TDYBAHeadControl> kSSGS = {
    KV_DYBA_COMPANY,
    {"edtGPDM", "股票代码：", C::Edit, 20, -1, false, true, true, "", 0},
    {"chkGQJLFSGPQQ", "股票期权", C::Check, 0, -1, false, false, false, "", 1},
    {"chkGQJLFSXZXGP", "限制性股票", C::Check, 0, -1, false, false, false, "", 1},
    {"chkGQJLFSGQJL", "股权奖励", C::Check, 0, -1, false, false, false, "", 1},
};
const std::vector<TDYBAHeadControl> kJSRG = {
    KV_DYBA_COMPANY,
    {"edtJSCGMC", "技术成果名称：", C::Edit, 40, -1, false, true, false, "", 1},
    {"cbxJSCGLX", "技术成果类型：", C::Combo, 0, -1, false, true, false, "", 1},
    {"edtFZBM", "发证部门：", C::Edit, 40, -1, false, true, false, "", 1},
    {"edtJSCGZSBH", "技术成果证书编号：", C::Edit, 40, -1, false, true, false, "", 1},
    {"edtNSRS", "涉及人数：", C::Edit, 40, 0, true, false, false, "0", 2},
    {"edtPGJ", "评估价：", C::Edit, 11, 2, false, true, false, "0.00", 2},
    {"edtJSCGYZ", "技术成果原值：", C::Edit, 11, 2, false, true, false, "0.00", 2},
    {"edtHLSF", "合理税费：", C::Edit, 11, 2, false, true, false, "0.00", 2},
};
const std::vector<TDYBAHeadControl> kNDBGB = {
    KV_DYBA_COMPANY,
    {"chkGQJLFSGPQQ", "股票期权", C::Check, 0, -1, false, false, false, "", 1},
    {"chkGQJLFSXZXGP", "限制性股票", C::Check, 0, -1, false, false, false, "", 1},
    {"chkGQJLFSGQJL", "股权奖励", C::Check, 0, -1, false, false, false, "", 1},
    {"chkGQJLFSJSRG", "技术成果投资入股", C::Check, 0, -1, false, false, false, "", 1},
};
#undef KV_DYBA_COMPANY

const std::vector<std::string> kYesNo = {"否", "是"};
const char* const kTargetCompany[] = {"edtBDGSMC", "edtBDGSNSRSBH", "cbxBGSSFXZXHY", "cbxBDGSSFXZXHY"};

IPtr<IDYBASBLBCodeDict> Categories() {
    IPtr<IDYBASBLBCodeDict> dict = GetCodeDictService()->GetDYBASBLBCodeDict();
    if (!dict) throw Exception("未获取到代码字典[递延纳税申报类型]。");
    return dict;
}

std::vector<std::string> Lines(const std::string& list) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from < list.size()) {
        size_t end = list.find("\r\n", from);
        if (end == std::string::npos) end = list.size();
        out.push_back(list.substr(from, end - from));
        from = end + 2;
    }
    return out;
}

}  // namespace

bool DYBAFrameKindOf(const std::string& balb, TDYBAFrameKind& kind) {
    IPtr<IDYBASBLBCodeDict> dict = Categories();
    const std::pair<std::string, TDYBAFrameKind> codes[] = {{dict->GetBALB_FSSGS(), TDYBAFrameKind::FSSGS},
                                                            {dict->GetBALB_SSGS(), TDYBAFrameKind::SSGS},
                                                            {dict->GetBALB_JSRG(), TDYBAFrameKind::JSRG},
                                                            {dict->GetBALB_NDBGB(), TDYBAFrameKind::NDBGB}};
    for (const auto& [code, k] : codes)
        if (!balb.empty() && balb == code) return kind = k, true;
    return false;
}

std::string DYBACategoryCode(TDYBAFrameKind kind) {
    IPtr<IDYBASBLBCodeDict> dict = Categories();
    switch (kind) {
        case TDYBAFrameKind::FSSGS: return dict->GetBALB_FSSGS();
        case TDYBAFrameKind::SSGS: return dict->GetBALB_SSGS();
        case TDYBAFrameKind::JSRG: return dict->GetBALB_JSRG();
        case TDYBAFrameKind::NDBGB: return dict->GetBALB_NDBGB();
    }
    return {};
}

bool DYBAKeyPasses(char32_t key) {
    if (key >= 128) return false;
    return key == 3 || key == 8 || key == 13 || key == 22 || key == U'-' || (key >= U'0' && key <= U'9') ||
           (key >= U'A' && key <= U'Z') || (key >= U'a' && key <= U'z');
}

TDYBAHeadBinding::TDYBAHeadBinding(TDYBAFrameKind kind) : kind_(kind) {
    for (const TDYBAHeadControl& c : Controls()) {
        texts_[c.Name] = c.Initial;
        enabled_[c.Name] = !c.ReadOnly;
    }
    if (kind_ == TDYBAFrameKind::FSSGS) combo_["cbxBGSSFXZXHY"] = 0;
    if (kind_ == TDYBAFrameKind::JSRG) {
        IPtr<IDYBAJSCGCodeDict> dict = GetCodeDictService()->GetDYBAJSCGCodeDict();
        if (dict) achievementTypes_ = Lines(dict->GetNameList());
        combo_["cbxJSCGLX"] = achievementTypes_.empty() ? -1 : 0;
    }
}

const std::vector<TDYBAHeadControl>& TDYBAHeadBinding::Controls() const {
    switch (kind_) {
        case TDYBAFrameKind::FSSGS: return kFSSGS;
        case TDYBAFrameKind::SSGS: return kSSGS;
        case TDYBAFrameKind::JSRG: return kJSRG;
        case TDYBAFrameKind::NDBGB: break;
    }
    return kNDBGB;
}

const TDYBAHeadControl* TDYBAHeadBinding::Control(const std::string& name) const {
    for (const TDYBAHeadControl& c : Controls())
        if (name == c.Name) return &c;
    return nullptr;
}

std::string TDYBAHeadBinding::PanelHeading(int panel) const {
    const bool jsrg = kind_ == TDYBAFrameKind::JSRG;
    if (panel == 0) return jsrg ? "被投资单位基本情况：" : "公司基本情况：";
    if (panel == 1) return jsrg ? "技术成果基本情况：" : kind_ == TDYBAFrameKind::FSSGS ? "股权激励基本情况：" : "股权激励方式：";
    if (panel == 2 && jsrg) return "技术成果投资入股情况：";
    return {};
}

int TDYBAHeadBinding::GetFrameHeight() const {
    // Top, middle and bottom panels; the annual report counts no bottom.
    switch (kind_) {
        case TDYBAFrameKind::FSSGS: return 70 + 70 + 100;
        case TDYBAFrameKind::SSGS: return 100 + 40;
        case TDYBAFrameKind::JSRG: return 70 + 70 + 70;
        case TDYBAFrameKind::NDBGB: break;
    }
    return 70 + 40;
}

std::string TDYBAHeadBinding::Text(const std::string& name) const {
    auto it = texts_.find(name);
    return it == texts_.end() ? std::string() : it->second;
}

void TDYBAHeadBinding::SetText(const std::string& name, const std::string& text) { texts_[name] = text; }

bool TDYBAHeadBinding::Checked(const std::string& name) const {
    auto it = checked_.find(name);
    return it != checked_.end() && it->second;
}

void TDYBAHeadBinding::Click(const std::string& name, bool checked) {
    checked_[name] = checked;
    if (kind_ == TDYBAFrameKind::FSSGS && name == "chkGQJLFSGQJL") UpdateTargetCompany();
    if (!MethodEventSuspended && OnGQJLFSClick) OnGQJLFSClick(name);
}

int TDYBAHeadBinding::ComboIndex(const std::string& name) const {
    auto it = combo_.find(name);
    return it == combo_.end() ? -1 : it->second;
}

const std::vector<std::string>& TDYBAHeadBinding::ComboItems(const std::string& name) const {
    return name == "cbxJSCGLX" ? achievementTypes_ : kYesNo;
}

bool TDYBAHeadBinding::Enabled(const std::string& name) const {
    auto it = enabled_.find(name);
    return !readOnlyView_ && it != enabled_.end() && it->second;
}

void TDYBAHeadBinding::UpdateTargetCompany() {
    const bool on = Checked("chkGQJLFSGQJL");
    for (const char* name : kTargetCompany) enabled_[name] = on;
}

bool TDYBAHeadBinding::Accepts(IARU_YHBA_DYBADeclareItem* head) const {
    switch (kind_) {
        case TDYBAFrameKind::FSSGS: return bool(Supports<IARU_YHBA_DYBAFSSGSDeclareInfo>(head));
        case TDYBAFrameKind::SSGS: return bool(Supports<IARU_YHBA_DYBASSGSDeclareInfo>(head));
        case TDYBAFrameKind::JSRG: return bool(Supports<IARU_YHBA_DYBAJSRGDeclareInfo>(head));
        case TDYBAFrameKind::NDBGB: break;
    }
    return bool(Supports<IARU_YHBA_DYBANDBGBDeclareInfo>(head));
}

// The non-listed frame binds its combo boxes by index, the technology frame
// by the achievement dictionary; the listed and annual frames bind none.
bool TDYBAHeadBinding::Bound(const TDYBAHeadControl& c) const {
    if (!head_ || !head_->HasProp(std::string(c.Name).substr(3))) return false;
    if (c.Kind == C::Combo) return kind_ == TDYBAFrameKind::FSSGS || kind_ == TDYBAFrameKind::JSRG;
    if (c.Kind == C::Check) return kind_ != TDYBAFrameKind::JSRG;
    return true;
}

void TDYBAHeadBinding::SetDeclareInfo(IPtr<IARU_YHBA_DYBADeclareItem> head, bool show) {
    if (IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo()) {
        texts_["edtGS"] = agent->GetKJYWRMC();
        texts_["edtNSRSBH"] = agent->GetKJYWRBM();
    }
    snapshot_.clear();
    if (head) hintKey_ = head->GetBALB() + "_Head";
    head_ = head && Accepts(head.get()) ? std::move(head) : nullptr;
    if (head_) LoadData(show);
}

void TDYBAHeadBinding::LoadData(bool show) {
    std::string msg, field;
    headValid_ = head_->Verify(msg, field, "");
    for (const TDYBAHeadControl& c : Controls()) {
        if (!Bound(c)) continue;
        const std::string prop = std::string(c.Name).substr(3);
        std::string value;
        head_->GetPropText(prop, value);
        snapshot_.emplace_back(prop, value);
        if (show) ShowValue(c, value);
    }
    if (kind_ == TDYBAFrameKind::FSSGS) UpdateTargetCompany();
}

void TDYBAHeadBinding::ShowValue(const TDYBAHeadControl& c, const std::string& value) {
    switch (c.Kind) {
        case C::Edit: texts_[c.Name] = value; break;
        case C::Check: checked_[c.Name] = value == "1"; break;
        case C::Combo:
            if (kind_ == TDYBAFrameKind::FSSGS) {
                const int index = StrToIntDef(value, -1);
                combo_[c.Name] = index >= 0 && index < int(kYesNo.size()) ? index : -1;
            } else {
                // The head reads the type as its name; a code is looked up.
                IPtr<IDYBAJSCGCodeDict> dict = GetCodeDictService()->GetDYBAJSCGCodeDict();
                std::string name = value;
                if (dict && dict->IndexOfName(value) < 0) name = dict->GetNameByCode(value).Text();
                int at = 0;
                for (size_t i = 0; i < achievementTypes_.size(); ++i)
                    if (!name.empty() && achievementTypes_[i] == name) at = int(i);
                combo_[c.Name] = achievementTypes_.empty() ? -1 : at;
            }
            break;
    }
}

std::string TDYBAHeadBinding::ControlValue(const TDYBAHeadControl& c) const {
    switch (c.Kind) {
        case C::Edit: return Trim(Text(c.Name));
        case C::Check: return GetBaseFuncs()->BoolToText(Checked(c.Name));
        case C::Combo: break;
    }
    const int index = ComboIndex(c.Name);
    if (kind_ == TDYBAFrameKind::FSSGS) return IntToStr(index);
    if (index < 0 || index >= int(achievementTypes_.size())) return {};
    IPtr<IDYBAJSCGCodeDict> dict = GetCodeDictService()->GetDYBAJSCGCodeDict();
    return dict ? dict->GetCodeByName(achievementTypes_[size_t(index)]).Text() : std::string();
}

bool TDYBAHeadBinding::IsDataChanged() const {
    if (!head_) return false;
    for (const auto& [prop, value] : snapshot_) {
        std::string now;
        head_->GetPropText(prop, now);
        if (now != value) return true;
    }
    return false;
}

void TDYBAHeadBinding::SaveData() {
    if (!head_) return;
    for (const TDYBAHeadControl& c : Controls())
        if (Bound(c)) head_->SetPropText(std::string(c.Name).substr(3), ControlValue(c));
}

std::string TDYBAHeadBinding::FindEditByProp(const std::string& prop) const {
    const TDYBAHeadControl* c = Control("edt" + prop);
    return c && c->Kind == C::Edit ? c->Name : std::string();
}

}  // namespace kv
