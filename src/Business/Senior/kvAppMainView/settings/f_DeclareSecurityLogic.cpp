#include "f_DeclareSecurityLogic.h"

#include <filesystem>
#include <limits>
#include <pugixml.hpp>

#include "f_BusinessIntf.h"

namespace kv::appmain {
namespace {

constexpr const char* kWaitSection = "PassWordWait";

}  // namespace

int CryptTypeNumber(const std::string& code) { return StrToIntDef(code, 0); }

std::string CryptTypeCode(int type) {
    std::string code = std::to_string(type);
    return std::string(code.size() < 4 ? 4 - code.size() : 0, '0') + code;
}

TDeclareSecurityLogic::TDeclareSecurityLogic(TSettingsServices& s) : s_(s) {
    const int wait = StrToIntDef(s_.ReadUser(kWaitSection, WaitKey("SBMMWaitSecond"), "0"), 0);
    const TDateTime now = s_.Now();
    const std::string stored = s_.ReadUser(kWaitSection, WaitKey("SBMMLastWrongTime"), "");
    TDateTime last = now;
    if (!stored.empty()) TryStrToDateTime(stored, last, TFormatSettings{});
    const double passed = (now.Value - last.Value) * 86400.0;
    const double left = passed < 0 ? std::numeric_limits<int>::max() : wait - passed;
    if (left < 1) return;
    seconds_ = left > kWaitSeconds ? kWaitSeconds : static_cast<int>(left);
    counting_ = true;
}

std::string TDeclareSecurityLogic::Section() const {
    IPtr<IKjywrInfo> agent = s_.Agent();
    return agent ? agent->GetKJYWRBM() : std::string();
}

std::string TDeclareSecurityLogic::WaitKey(const char* suffix) const { return Section() + suffix; }

bool TDeclareSecurityLogic::LoadTypes(std::string& message) {
    items_.clear();
    selected_ = -1;
    message.clear();
    const std::string file = s_.CryptConfigFile();
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        message = "申报设置文件不存在";
        return false;
    }
    pugi::xml_document doc;
    const auto illegal = [this, &message] {
        items_.clear();
        message = "配置CryptConfig.xml文件非法，请检查！";
        return false;
    };
    if (!doc.load_file(file.c_str())) return illegal();
    for (const pugi::xml_node& child : doc.document_element().children()) {
        if (child.type() != pugi::node_element) continue;  // comments tell nothing
        // Another element is as illegal as broken XML, and is told so.
        if (std::string(child.name()) != "CRYPT") return illegal();
        if (std::string(child.attribute("NAME").value()) == kDeclarePasswordType)
            items_.push_back({child.attribute("NAME").value(), child.attribute("DESC").value()});
    }
    const std::string current = s_.ReadUser(Section(), "cryptType", "");
    if (current != kDeclarePasswordType) s_.SetCryptType(CryptTypeNumber(kDeclarePasswordType), "");
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        if (items_[i].Code == current) selected_ = i;
    if (selected_ < 0 && !items_.empty()) selected_ = 0;
    forced_ = s_.ReadUser(Section(), "qzaqyz", "0") == "1";
    return true;
}

bool TDeclareSecurityLogic::ModifyVisible() const {
    return selected_ >= 0 && items_[selected_].Code == kDeclarePasswordType;
}

void TDeclareSecurityLogic::Save() {
    s_.WriteUser(Section(), "qzaqyz", forced_ ? "1" : "0");
    if (selected_ >= 0 && s_.CryptType() != CryptTypeNumber(items_[selected_].Code))
        s_.SetCryptType(CryptTypeNumber(items_[selected_].Code), "正在保存申报安全类型设置。");
    s_.ShowInfo("申报安全设置保存成功。");
    s_.WriteLog("用户设置申报安全类型为[" + CryptTypeCode(s_.CryptType()) + "]");
}

std::string TDeclareSecurityLogic::CountDownText() const {
    return std::to_string(seconds_ / 60) + "分" + std::to_string(seconds_ % 60) + "秒";
}

bool TDeclareSecurityLogic::Tick() {
    if (!counting_) return false;
    if (--seconds_ > 0) return true;
    counting_ = false;
    seconds_ = kWaitSeconds;
    s_.WriteUser(kWaitSection, WaitKey("SBMMWaitSecond"), "0");
    return false;
}

void TDeclareSecurityLogic::StoreCountDown() {
    if (!counting_) return;
    s_.WriteUser(kWaitSection, WaitKey("SBMMWaitSecond"), std::to_string(seconds_));
    s_.WriteUser(kWaitSection, WaitKey("SBMMLastWrongTime"), FormatDateTime("yyyy-mm-dd hh:nn:ss", s_.Now()));
}

}  // namespace kv::appmain
