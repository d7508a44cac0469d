#include "f_EditFormModel.h"

#include <nlohmann/json.hpp>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"

namespace kv {

void TEditFormModel::AddPanel(const TEditPanelDef& panel, bool visible) {
    panels_[panel.Name] = visible;
    captions_[panel.Name] = panel.Caption;
    panelOrder_.push_back(panel.Name);
    for (const TEditFieldDef& d : panel.Fields) {
        TEditField f;
        f.Name = d.Name;
        f.Caption = d.Caption;
        f.Control = d.Control;
        f.ReadOnly = d.ReadOnly;
        f.Enabled = !d.Disabled;
        f.Panel = panel.Name;
        fields_[d.Name] = f;
        order_.push_back(d.Name);
    }
}

TEditField* TEditFormModel::Field(const std::string& name) {
    const auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

const TEditField* TEditFormModel::Field(const std::string& name) const {
    const auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

bool TEditFormModel::PanelVisible(const std::string& panel) const {
    const auto it = panels_.find(panel);
    return it != panels_.end() && it->second;
}

std::string TEditFormModel::PanelCaption(const std::string& panel) const {
    const auto it = captions_.find(panel);
    return it == captions_.end() ? std::string() : it->second;
}

bool TEditFormModel::Shown(const std::string& name) const {
    const TEditField* f = Field(name);
    return f && f->Visible && PanelVisible(f->Panel);
}

void TEditFormModel::SetChoice(TEditField& f, const std::string& text) {
    for (const auto& item : f.Items)
        if (item.first == text) {
            f.Text = text;
            return;
        }
    f.Text = f.Items.empty() ? std::string() : f.Items.front().first;
}

void TEditFormModel::ClearHints() {
    for (auto& [name, f] : fields_) f.Hint.clear();
}

bool TEditFormModel::ShowInputFaults() {
    for (const auto& [field, failure] : faults_)
        if (TEditField* f = Field(field)) f->Hint = failure;
    if (faults_.empty()) return false;
    // The first in the form's order.
    for (const std::string& name : order_)
        if (const auto it = faults_.find(name); it != faults_.end()) {
            GetUIService()->ShowInfo(Field(name)->Caption + it->second);
            break;
        }
    return true;
}

std::string TEditFormModel::InputText() const {
    std::string text;
    for (const std::string& name : order_) {
        const TEditField& f = fields_.at(name);
        if (!Shown(name) || f.Control == TEditControl::Button || f.Control == TEditControl::Help) continue;
        text += f.Text + "\x1f";
    }
    return text;
}

int TEditFormModel::AskSaveChanges() const {
    if (!Changed()) return 255;
    const int answer = GetUIService()->AskThreeButtons("提示消息", "您的数据尚未保存,是否保存?", "保存;不保存;取消");
    return answer >= 1 && answer <= 3 ? answer : 255;
}

bool TEditFormModel::MayLeave(const std::function<bool()>& save) const {
    switch (AskSaveChanges()) {
        case 1: return save();
        case 3: return false;
        default: return true;
    }
}

bool TEditFormModel::CloseQuery() {
    return MayLeave([this] { return DoSave(); });
}

void TEditFormModel::ShowAfresh() {
    ClearInputFaults();
    live_ = false;
    SetDataToView();
    live_ = true;
    TakeSnapshot();
}

void TEditFormModel::MoveStopped(bool forward, const std::string& message) {
    prevEnabled_ = forward;
    nextEnabled_ = !forward;
    GetUIService()->ShowInfo(message);
}

int TEditFormModel::ShowVerifyInfos(const std::string& errorMsg,
                                    const std::function<TEditField*(const std::string& prop)>& fieldOf,
                                    bool confirmHints) {
    if (errorMsg.empty()) {
        GetUIService()->ShowInfo("错误信息不明确，请确认！");
        LogError("后台无有效的组织错误信息");
        return -1;
    }
    const nlohmann::json entries = nlohmann::json::parse(errorMsg, nullptr, false);
    if (!entries.is_array()) return -1;
    const auto textOf = [](const nlohmann::json& e, const char* key) {
        const auto it = e.is_object() ? e.find(key) : e.end();
        if (!e.is_object() || it == e.end()) return std::string();
        return it->is_string() ? it->get<std::string>() : it->dump();
    };
    const std::string confirm = GetBaseFuncs()->BoolToText(true);
    bool errors = false, hints = false;
    for (const nlohmann::json& e : entries) {
        const std::string prop = textOf(e, "PropName"), message = textOf(e, "ErrorMsg");
        if (textOf(e, "Type") != "Hint") {
            errors = true;
            TEditField* f = fieldOf(prop);
            if (!f) LogError(Format("属性[%s]的错误，无法在界面上展示:%s", {prop, message}));
            else if (IsTypedControl(f->Control) || f->Control == TEditControl::Search || f->Control == TEditControl::Combo)
                f->Hint = message;
            else LogError(Format("属性[%s]的错误，是非标准控件，无法在界面上展示:%s", {prop, message}));
            continue;
        }
        if (!errors) hints = true;
        if (confirmHints && textOf(e, "HintConfirm") == confirm) {
            if (!GetUIService()->AskYesNo(message)) return -1;
        } else {
            GetUIService()->ShowInfo(message);
        }
    }
    return hints && !errors ? 0 : -1;
}

}  // namespace kv
