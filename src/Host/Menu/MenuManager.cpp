#include "MenuManager.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "../Platform/Installation.h"
#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

struct TMenuState {
    std::mutex mu;
    std::vector<TMenuInfo> menus;
    std::vector<TMenuItemInfo> functions;
    std::function<void()> listener;
};

TMenuState& State() {
    static auto* s = new TMenuState;
    return *s;
}

std::string Text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

TMenuItemInfo ReadItem(const nlohmann::json& i, const std::string& file, const std::string& where) {
    TMenuItemInfo item{Text(i, "caption"), Text(i, "code"), Text(i, "module"), Text(i, "entry"), true,
                       Text(i, "role"), Text(i, "kind")};
    if (!item.Kind.empty() && item.Kind != kPageEntry && item.Kind != kToolEntry)
        throw kv::Exception(kv::Format("菜单文件[%s]中[%s]的菜单项[%s]的调用方式[%s]无法识别",
                                       {file, where, item.Caption, item.Kind}));
    if (item.Entry.empty()) item.Entry = kDefaultViewEntry;
    if (item.Caption.empty() || item.Code.empty())
        throw kv::Exception(kv::Format("菜单文件[%s]中[%s]的菜单项缺少名称或功能代码", {file, where}));
    return item;
}

struct TMenuFile {
    std::vector<TMenuInfo> menus;
    std::vector<TMenuItemInfo> functions;
};

// The menus and functions of the file; raises with the reason when it is no
// menu file.
TMenuFile ReadMenus(const std::string& file) {
    const std::string text = kv::LoadStringFromFile(file);
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("menus") || !doc["menus"].is_array())
        throw kv::Exception(kv::Format("菜单文件[%s]格式错误", {file}));
    TMenuFile read;
    for (const nlohmann::json& m : doc["menus"]) {
        TMenuInfo menu{Text(m, "caption"), {}, Text(m, "code"), Text(m, "role")};
        if (m.contains("items") && m["items"].is_array())
            for (const nlohmann::json& i : m["items"]) menu.Items.push_back(ReadItem(i, file, menu.Caption));
        read.menus.push_back(std::move(menu));
    }
    if (doc.contains("functions") && doc["functions"].is_array())
        for (const nlohmann::json& f : doc["functions"]) read.functions.push_back(ReadItem(f, file, "functions"));
    return read;
}

void Notify() {
    std::function<void()> listener;
    {
        std::lock_guard<std::mutex> g(State().mu);
        listener = State().listener;
    }
    if (listener) listener();
}

void SetVisible(const std::string& funcCode, bool visible) {
    bool changed = false;
    {
        std::lock_guard<std::mutex> g(State().mu);
        for (TMenuInfo& menu : State().menus)
            for (TMenuItemInfo& item : menu.Items)
                if (item.Code == funcCode && item.Visible != visible) {
                    item.Visible = visible;
                    changed = true;
                }
    }
    if (changed) Notify();
}

}  // namespace

std::vector<TMenuInfo> HostMenus() {
    std::lock_guard<std::mutex> g(State().mu);
    return State().menus;
}

std::vector<TMenuItemInfo> HostFunctions() {
    std::lock_guard<std::mutex> g(State().mu);
    return State().functions;
}

std::string MenuEntryOf(const std::string& menuCode) {
    const auto carries = [&](const std::string& code) {
        return !menuCode.empty() && code.size() >= menuCode.size() &&
               code.compare(code.size() - menuCode.size(), menuCode.size(), menuCode) == 0;
    };
    for (const TMenuInfo& menu : HostMenus())
        for (const TMenuItemInfo& item : menu.Items)
            if (carries(item.Code)) return item.Code;
    for (const TMenuItemInfo& function : HostFunctions())
        if (carries(function.Code)) return function.Code;
    return {};
}

bool LoadMenuFile(const std::string& file, std::string& error) {
    try {
        TMenuFile read = ReadMenus(file);
        {
            std::lock_guard<std::mutex> g(State().mu);
            State().menus = std::move(read.menus);
            State().functions = std::move(read.functions);
        }
        Notify();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

void SetMenuListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> g(State().mu);
    State().listener = std::move(listener);
}

std::string ViewCodeOf(const std::string& funcCode) {
    constexpr size_t kViewCode = 11;  // "06-01-00-00"
    return funcCode.size() > kViewCode ? funcCode.substr(funcCode.size() - kViewCode) : funcCode;
}

int TMenuManager::InitMenus(const std::string&) {
    try {
        const std::string root = InstallationFolder();
        if (root.empty()) throw kv::Exception("没有安装目录，无法读取菜单文件");
        std::string error;
        if (!LoadMenuFile(root + kMenuFile, error)) throw kv::Exception(error);
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TMenuManager.InitMenus", e);
        return -1;
    }
}

// The code of the first item (or menu, for menus) of the role.
static bool CodeOfRole(const std::string& role, bool ofMenu, std::string& funcCode) {
    funcCode.clear();
    for (const TMenuInfo& menu : HostMenus()) {
        if (ofMenu) {
            if (menu.Role == role && !menu.Code.empty()) funcCode = menu.Code;
        } else {
            for (const TMenuItemInfo& item : menu.Items)
                if (item.Role == role && funcCode.empty()) funcCode = item.Code;
        }
        if (!funcCode.empty()) return true;
    }
    return false;
}

bool TMenuManager::GetStaffFuncCode(std::string& funcCode) { return CodeOfRole("staff", false, funcCode); }
bool TMenuManager::GetPayTaxFuncCode(std::string& funcCode) { return CodeOfRole("payTax", false, funcCode); }
bool TMenuManager::GetPayMenuCode(std::string& funcCode) { return CodeOfRole("pay", true, funcCode); }
bool TMenuManager::GetReliefFuncCode(std::string& funcCode) { return CodeOfRole("relief", false, funcCode); }
bool TMenuManager::GetZDGSMenuCode(std::string& menuCode) { return CodeOfRole("zdgs", true, menuCode); }
bool TMenuManager::GetZDGSFuncCode(std::string& funcCode) { return CodeOfRole("zdgs", false, funcCode); }

bool TMenuManager::HasMenuCode(const std::string& menuCode) {
    if (menuCode.empty()) return false;
    for (const TMenuInfo& menu : HostMenus())
        if (menu.Code == menuCode) return true;
    return false;
}

std::string TMenuManager::GetMenuEntry(const std::string& menuCode) {
    try {
        return MenuEntryOf(menuCode);
    } catch (const std::exception& e) {
        kv::LogMethodError("TMenuManager.GetMenuEntry", e);
        return {};
    }
}

void TMenuManager::ShowMenu(const std::string& funcCode) { SetVisible(funcCode, true); }
void TMenuManager::HideMenu(const std::string& funcCode) { SetVisible(funcCode, false); }

}  // namespace kvhost
