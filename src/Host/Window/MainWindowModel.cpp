#include "MainWindowModel.h"

#include <QChildEvent>
#include <QWidget>

#include "../Menu/MenuManager.h"
#include "../Platform/Installation.h"
#include "../ShareData/ShareData.h"
#include "HostApi.h"
#include "f_BusinessIntf.h"
#include "f_ShellEntriesIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_VarConstIntf.h"
#include "f_ViewMessages.h"

namespace kvhost {
namespace {

void* LoadedModuleProc(const std::string& module, const std::string& entry) {
    TModuleLoader* loader = CurrentLoader();
    return loader ? loader->FindModuleProc(module, entry) : nullptr;
}

// The control of the area a page entry embeds its page into. It fills the
// area as a view does; when its page goes it goes too and tells the area,
// as a closing view would.
class TPageControl : public QWidget {
public:
    explicit TPageControl(QWidget* area) : QWidget(area) {
        setObjectName("PageControl");
        setAttribute(Qt::WA_DeleteOnClose);
        if (area) setGeometry(area->rect());
    }
    bool HoldsPage() const { return !findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty(); }

protected:
    void childEvent(QChildEvent* e) override {
        QWidget::childEvent(e);
        if (e->type() != QEvent::ChildRemoved || HoldsPage() || closing_) return;
        closing_ = true;
        if (parentWidget()) kv::SendViewMessage(parentWidget(), kv::kMsgViewClosing, kv::caFree, kv::HandleOf(this));
        deleteLater();
    }

private:
    bool closing_ = false;
};

}  // namespace

TMainWindowModel::TMainWindowModel(TProcLookup lookup)
    : lookup_(lookup ? std::move(lookup) : TProcLookup(&LoadedModuleProc)) {}

std::vector<TMenuView> TMainWindowModel::Menus() const {
    std::vector<TMenuView> menus;
    for (const TMenuInfo& m : HostMenus()) {
        TMenuView menu{m.Caption, false, {}};
        for (const TMenuItemInfo& i : m.Items) {
            TMenuItemView item{i.Caption, i.Code, i.Module, i.Entry, i.Visible, false, {}, i.Kind};
            item.Enabled = lookup_(i.Module, i.Entry) != nullptr;
            if (!item.Enabled) item.Why = kv::Format("本功能所在的模块[%s]未安装", {i.Module});
            menu.Visible = menu.Visible || item.Visible;
            menu.Items.push_back(std::move(item));
        }
        menus.push_back(std::move(menu));
    }
    return menus;
}

QWidget* TMainWindowModel::OpenView(const TMenuItemView& item, QWidget* area, std::string& error,
                                    const std::string& params) const {
    if (item.Kind == kPageEntry) {
        auto page = reinterpret_cast<TShellPageProc>(lookup_(item.Module, item.Entry));
        if (!page) {
            error = kv::Format("本功能所在的模块[%s]未安装，无法打开[%s]。", {item.Module, item.Caption});
            return nullptr;
        }
        auto* control = new TPageControl(area);
        page(0, control, 0, 0, 0, 0, 0, 0, 0);
        if (control->HoldsPage()) {
            control->show();
            return control;
        }
        delete control;
        error = kv::Format("打开[%s]失败，详情请查看日志。", {item.Caption});
        return nullptr;
    }
    auto entry = reinterpret_cast<kv::TViewEntryProc>(lookup_(item.Module, item.Entry));
    if (!entry) {
        error = kv::Format("本功能所在的模块[%s]未安装，无法打开[%s]。", {item.Module, item.Caption});
        return nullptr;
    }
    const kv::TWindowHandle handle = entry(area, ViewCodeOf(item.Code).c_str(), params.c_str());
    QWidget* view = kv::WidgetOf(handle);
    if (!view) error = kv::Format("打开[%s]失败，详情请查看日志。", {item.Caption});
    return view;
}

bool TMainWindowModel::RunTool(const TMenuItemView& item, std::string& error) const {
    auto tool = reinterpret_cast<TShellParamsProc>(lookup_(item.Module, item.Entry));
    if (!tool) {
        error = kv::Format("本功能所在的模块[%s]未安装，无法打开[%s]。", {item.Module, item.Caption});
        return false;
    }
    tool(0, 0, nullptr);
    return true;
}

bool TMainWindowModel::FindFunction(const std::string& code, TMenuItemView& item) const {
    for (const TMenuView& menu : Menus())
        for (const TMenuItemView& i : menu.Items)
            if (i.Code == code) return item = i, true;
    for (const TMenuItemInfo& f : HostFunctions())
        if (f.Code == code) {
            item = {f.Caption, f.Code, f.Module, f.Entry, false, lookup_(f.Module, f.Entry) != nullptr, {}, f.Kind};
            return true;
        }
    // A module names a function with its sub-application's code in front
    // ("57300-09-02-16-00"), the menu file with the client's ("M9300-…"):
    // the client's editions are one client.
    const size_t at = code.find("300-");
    if (at == std::string::npos || !IsWithholdingClientApp(code.substr(0, at))) return false;
    const std::string entry = MenuEntryOf(code.substr(at));
    return !entry.empty() && entry != code && FindFunction(entry, item);
}

std::string TMainWindowModel::Title() const {
    std::string title = "个人所得税扣缴客户端";
    try {
        if (kv::IPtr<kv::IKjywrInfo> agent = kv::GetGlobalKjywrInfo())
            if (!agent->GetKJYWRMC().empty()) title += " - " + agent->GetKJYWRMC();
    } catch (const std::exception&) {
    }
    return title;
}

std::string TMainWindowModel::StatusText(const std::string& moduleCaption) const {
    std::vector<std::string> parts;
    try {
        if (kv::IPtr<kv::IKjywrInfo> agent = kv::GetGlobalKjywrInfo())
            if (!agent->GetKJYWRMC().empty()) parts.push_back("扣缴义务人：" + agent->GetKJYWRMC());
        kv::IPtr<kv::ISystemBusinessInfo> months = kv::GetGlobalSystemBusinessInfo();
        if (months && !months->GetSDYF().empty()) parts.push_back("所得月份：" + months->GetSDYF());
    } catch (const std::exception&) {
    }
    if (!moduleCaption.empty()) parts.push_back("当前模块：" + moduleCaption);
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : "    ") + p;
    return text;
}

}  // namespace kvhost

namespace kvhost {

bool TMainWindowModel::WorkInProgress(const std::string& moduleCaption) const {
    if (!moduleCaption.empty()) return true;
    try {
        kv::IPtr<kv::IShareDataInf> state = kv::GetGlobalWorkState();
        return state && state->GetWorkState() == kv::kWorkBusy;
    } catch (const std::exception&) {
        return false;
    }
}

std::string TMainWindowModel::LoginStateText() const {
    int state = kv::kLoginOffline;
    try {
        if (kv::IPtr<kv::IDKDJCompanyManager> companies = kv::GetDKDJCompanyManager()) state = companies->IsOnline();
    } catch (const std::exception&) {
    }
    return state == kv::kLoginOffline ? "登录状态：离线" : "登录状态：在线";
}

bool TMainWindowModel::SwitchLoginMethod() const {
    auto entry = reinterpret_cast<TShellParamsProc>(lookup_(kShellModule, "SwitchLoginMethod"));
    if (!entry) return false;
    entry(0, 0, nullptr);
    return true;
}

bool TMainWindowModel::Relogin() const {
    try {
        kv::IPtr<kv::IDKDJCompanyManager> companies = kv::GetDKDJCompanyManager();
        if (!companies) return false;
        // The session before is closed: nothing goes out with its tokens.
        kv::GetIdentityManager()->ClearIdentity();
        kv::GetSBMMManager()->ClearToken();
        return companies->Login(nullptr);
    } catch (const std::exception& e) {
        kv::LogError(std::string("[TMainWindowModel.Relogin]") + e.what());
        return false;
    }
}

}  // namespace kvhost
