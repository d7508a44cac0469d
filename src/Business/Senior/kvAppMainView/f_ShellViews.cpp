#include "f_ShellViews.h"

#include <QPointer>
#include <QWidget>
#include <atomic>

namespace kv::appmain {
namespace {

struct TMade {
    IRegisterView* Register = nullptr;
    ICompanyMgrView* CompanyMgr = nullptr;
    ISelectCompanyView* SelectCompany = nullptr;
    IAddCompanyDeptView* AddCompanyDept = nullptr;
    ILoginView* Login = nullptr;
    ISelectDeptView* SelectDept = nullptr;
    IOperatorCollectView* OperatorCollect = nullptr;
    IWelcomeView* Welcome = nullptr;
    bool Done = false;
};

TMade g_made;
QPointer<QWidget> g_homePage;
std::atomic<bool> g_switching{false};

template <class T>
T* Make(const std::function<T*()>& maker) {
    return maker ? maker() : nullptr;
}

void MakeOnce() {
    if (g_made.Done) return;
    TShellViewMakers& m = ShellViewMakers();
    g_made.Register = Make(m.Register);
    g_made.CompanyMgr = Make(m.CompanyMgr);
    g_made.SelectCompany = Make(m.SelectCompany);
    g_made.AddCompanyDept = Make(m.AddCompanyDept);
    g_made.Login = Make(m.Login);
    g_made.SelectDept = Make(m.SelectDept);
    g_made.OperatorCollect = Make(m.OperatorCollect);
    g_made.Welcome = Make(m.Welcome);
    g_made.Done = true;
}

}  // namespace

TShellViewMakers& ShellViewMakers() {
    static TShellViewMakers makers;
    return makers;
}

void HandViewsTo(IDKDJCompanyManager& manager) {
    MakeOnce();
    manager.SetRegisterView(g_made.Register);
    manager.SetCompanyMgrView(g_made.CompanyMgr);
    manager.SetSelectCompanyView(g_made.SelectCompany);
    manager.SetAddCompanyDeptView(g_made.AddCompanyDept);
    manager.SetLoginView(g_made.Login);
    manager.SetSelectDeptView(g_made.SelectDept);
    manager.SetOperatorCollectView(g_made.OperatorCollect);
}

void WithdrawViewsFrom(IDKDJCompanyManager& manager) {
    manager.SetRegisterView(nullptr);
    manager.SetCompanyMgrView(nullptr);
    manager.SetSelectCompanyView(nullptr);
    manager.SetAddCompanyDeptView(nullptr);
    manager.SetLoginView(nullptr);
    manager.SetSelectDeptView(nullptr);
    manager.SetOperatorCollectView(nullptr);
    manager.SetWelcomeView(nullptr);
    manager.SetOnLogined(nullptr);
}

// The welcome form goes to the manager after the logined routine, as the
// manager expects them.
IWelcomeView* WelcomeView() {
    MakeOnce();
    return g_made.Welcome;
}

QWidget* HomePage(QWidget* parent) {
    if (!g_homePage && ShellViewMakers().HomePage) g_homePage = ShellViewMakers().HomePage(parent);
    return g_homePage;
}

bool IsCompanySwitching() { return g_switching; }
void SetCompanySwitching(bool switching) { g_switching = switching; }

}  // namespace kv::appmain
