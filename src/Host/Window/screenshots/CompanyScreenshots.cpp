#include "CompanyScreenshots.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "HostApi.h"
#include "Login/LoginManagers.h"
#include "MainWindow.h"
#include "ScreenshotSteps.h"
#include "f_ShellEntriesIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost {
namespace {

void Invoke(QWidget* w, const char* method, int page) { QMetaObject::invokeMethod(w, method, Q_ARG(int, page)); }

kv::IPtr<kv::IKjywrInfos> Companies() {
    kv::IPtr<kv::IKjywrInfos> list = kv::GetGlobalVars()->NewKjywrInfos();
    if (kv::IPtr<kv::IDKDJCompanyManager> m = kv::GetDKDJCompanyManager())
        if (kv::IPtr<kv::IKjywrInfos> all = m->GetCompanies()) list = all;
    return list;
}

// The demo's companies as the manager lists them: the demo company beside
// two more, one of them filing by departments; registered once.
void EnsureDemoCompanies() {
    kv::IPtr<kv::IDKDJCompanyManager> m = kv::GetDKDJCompanyManager();
    kv::IPtr<kv::IKjywrInfos> all = m ? m->GetCompanies() : nullptr;
    kv::IPtr<kv::IKjywrInfo> demo = kv::GetGlobalKjywrInfo();
    if (!all || all->Count() > 0 || !demo || demo->GetKJYWRBM().empty()) return;
    const struct {
        std::string Number, Fields, Values;
    } companies[] = {
        {demo->GetKJYWRBM(),
         "DJXH=" + demo->GetDJXH() + ";KJYWRMC=" + demo->GetKJYWRMC() + ";ZGSWJG=" + demo->GetZGSWJG() +
             ";ZGSWJGMC=" + demo->GetZGSWJGMC() + ";FRDB=" + demo->GetFRDB(),
         "BZ=演示单位"},
        {"91330201MA2H8SAM1Y", "DJXH=10113302000087654321;KJYWRMC=宁波示范商贸有限公司;ZGSWJGMC=国家税务总局宁波市海曙区税务局",
         "BZ=总部"},
        {"91330203MA2H8YAN2Z",
         "DJXH=10113302000011223344;KJYWRMC=宁波样板制造有限公司;ZGSWJGMC=国家税务总局宁波市江北区税务局;FBMSBBABZ=1",
         "BMBH=101;BMMC=生产部;FBMSBSFQY=1"},
    };
    for (const auto& c : companies) {
        ScriptOnlineAnswer("RegisterCompany", 0, c.Fields);
        kv::IPtr<kv::IRegisterInfo> info = m->NewRegisterInfo();
        info->SetNSRSBH(c.Number);
        if (kv::IPtr<kv::IKjywrInfo> made = m->RegisterCompany(info.get(), nullptr)) m->UpdateCompany(made.get(), c.Values);
    }
}

bool ShootSettingsView(TMainWindow& window, const char* entry, const QString& file, const TSave& save) {
    TModuleLoader* loader = CurrentLoader();
    auto proc = loader ? reinterpret_cast<TShellPageProc>(loader->FindModuleProc("kvAppMainView", entry)) : nullptr;
    if (!proc) return true;
    QWidget* area = window.Area();
    auto* page = new QWidget(area);
    page->setGeometry(area->rect());
    page->show();
    proc(0, page, 0, 0, 0, 0, 0, 0, 0);
    const bool shown = !page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
    SettleEvents();
    const bool ok = !shown || save(window.grab().toImage(), file);
    delete page;
    return ok;
}

// The declaration-password check the tool set's CheckAuth asks for the demo
// company.
bool ShootLoginAuth(const TSave& save) {
    TModuleLoader* loader = CurrentLoader();
    auto check = loader ? reinterpret_cast<TShellParamsProc>(loader->FindModuleProc(kShellModule, "CheckAuth")) : nullptr;
    kv::IPtr<kv::IKjywrInfo> demo = kv::GetGlobalKjywrInfo();
    if (!check || !demo || demo->GetKJYWRBM().empty()) return true;
    std::string text = "KJYWRBM=" + demo->GetKJYWRBM() + ";";
    text.resize(512, '\0');
    TParamBuffer params{text.data(), uint32_t(text.size())};
    TShot auth{"TfrmLoginAuth", {{nullptr, "TfrmLoginAuth.png"}}};
    return ShootModal(auth, [&] { check(0, 0, &params); }, save);
}

// The notice that department filing lapsed, as the tax-information update
// shows it when the authority's answer clears the company's filing; the
// message boxes after it are answered.
bool ShootCancelDepHint(TMainWindow& window, const TSave& save) {
    TModuleLoader* loader = CurrentLoader();
    auto show = loader ? reinterpret_cast<TShellPageProc>(loader->FindModuleProc(kShellModule, "ShowTaxInfoMgr"))
                       : nullptr;
    kv::IPtr<kv::IKjywrInfo> company = kv::GetGlobalKjywrInfo();
    if (!show || !company) return true;
    const int filing = company->GetFBMSBBABZ();
    company->SetFBMSBBABZ(1);
    ScriptOnlineAnswer("SaveCompany", 0, "FBMSBBABZ=0");
    ScriptOnlineAnswer("DownloadRegionRules", 0);
    auto* page = new QWidget(window.Area());
    page->setGeometry(window.Area()->rect());
    page->show();
    show(0, page, 0, 0, 0, 0, 0, 0, 0);
    SettleEvents();
    QAction* download = nullptr;
    for (QAction* a : page->findChildren<QAction*>())
        if (a->text() == QStringLiteral("下载")) download = a;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->done(0);
    });
    answer.start(80);
    TShot hint{"Tfrm_CancelDepHint", {{nullptr, "Tfrm_CancelDepHint.png"}}};
    const bool ok = !download || ShootModal(hint, [&] { download->trigger(); }, save);
    answer.stop();
    ClearOnlineScript();
    company->SetFBMSBBABZ(filing);
    delete page;
    return ok;
}

// The department number the home page asks of a company filing by
// departments that has none.
bool ShootSetBMBH(TMainWindow& window, const TSave& save) {
    QWidget* home = window.findChild<QWidget*>("Tfrm_ARUHomePage");
    if (!home) return true;
    TShot ask{"TfrmSetBMBH", {{nullptr, "TfrmSetBMBH.png"}}, false, true};
    return ShootModal(ask, [home] { QMetaObject::invokeMethod(home, "AskDepartment"); }, save);
}

}  // namespace

bool WriteCompanyScreenshots(TMainWindow& window, const TSave& save) {
    const TLentCompanyViews views = LentCompanyViews();
    bool ok = true;
    if (views.Register) {
        TShot wizard{"TFrmRegisteCompany", {}};
        for (int step = 0; step < 4; ++step)
            wizard.Pages.push_back({[step](QWidget* w) { Invoke(w, "ShowStep", step); },
                                    QString("TFrmRegisteCompany_Step%1.png").arg(step + 1)});
        kv::IPtr<kv::IKjywrInfo> company;
        ok = ShootModal(wizard, [&] { views.Register->ShowRegiste(0, company); }, save) && ok;
    }
    EnsureDemoCompanies();
    if (views.CompanyMgr) {
        // The manager, and the new-company dialog opened from it.
        bool added = false;
        TShot manager{"TFrmCompanyMgrView", {{nullptr, "TFrmCompanyMgrView.png"}}};
        QTimer add;
        QObject::connect(&add, &QTimer::timeout, [&] {
            if (QWidget* dialog = ShownWindow("Tfrm_NewCompany_STD")) {
                added = save(dialog->grab().toImage(), "Tfrm_NewCompany_STD.png");
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            }
        });
        add.start(50);
        ok = ShootModal(manager, [&] {
            kv::IPtr<kv::IKjywrInfo> chosen;
            views.CompanyMgr->Select(1, nullptr, chosen, "ShowDelete=1;");
        }, save) && ok;
        bool opened = false;
        QTimer open;
        QObject::connect(&open, &QTimer::timeout, [&] {
            QWidget* w = ShownWindow("TFrmCompanyMgrView");
            if (!w) return;
            if (!opened) {
                opened = true;
                QMetaObject::invokeMethod(w, "DoAddCompany", Qt::QueuedConnection);
            } else if (added && !ShownWindow("Tfrm_NewCompany_STD")) {
                QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
            }
        });
        open.start(60);
        kv::IPtr<kv::IKjywrInfo> chosen;
        views.CompanyMgr->Select(1, nullptr, chosen, "ShowDelete=1;");
        open.stop();
        add.stop();
        ok = ok && added;
    }
    if (views.SelectCompany) {
        kv::IPtr<kv::IKjywrInfos> candidates = Companies();
        TShot pick{"TfrmSelectQYXX", {{nullptr, "TfrmSelectQYXX.png"}}};
        ok = ShootModal(pick, [&] {
            kv::IPtr<kv::IKjywrInfo> chosen;
            views.SelectCompany->Pick(candidates.get(), chosen);
        }, save) && ok;
    }
    if (views.AddCompanyDept) {
        kv::IPtr<kv::IKjywrInfo> company = kv::GetGlobalKjywrInfo();
        TShot dept{"TFrmAddCompanyBMXX", {{nullptr, "TFrmAddCompanyBMXX.png"}}};
        ok = ShootModal(dept, [&] { views.AddCompanyDept->BranchSet(company.get()); }, save) && ok;
    }
    if (views.SelectDept) {
        kv::IPtr<kv::IKjywrInfos> departments = kv::GetGlobalVars()->NewKjywrInfos();
        for (const char* number : {"001", "002", "101"}) {
            kv::IPtr<kv::IKjywrInfo> d = kv::GetGlobalVars()->NewKjywrInfo();
            d->SetBMBH(number);
            d->SetBMMC(std::string("第") + number + "部门");
            departments->Add(d.get());
        }
        TShot choose{"Tfrm_SelectBM", {{nullptr, "Tfrm_SelectBM.png"}}};
        ok = ShootModal(choose, [&] {
            kv::IPtr<kv::IKjywrInfo> chosen;
            views.SelectDept->Select(departments.get(), chosen);
        }, save) && ok;
    }
    if (views.OperatorCollect) {
        // Shown only while no declarer is stored; its save is the only way out.
        bool shown = false;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            QWidget* dialog = ShownWindow("Tfrm_CZYDataCollect");
            if (!dialog || shown) return;
            shown = true;
            ok = save(dialog->grab().toImage(), "Tfrm_CZYDataCollect.png") && ok;
            QMetaObject::invokeMethod(dialog, "done", Qt::QueuedConnection, Q_ARG(int, 0));
        });
        tick.start(50);
        views.OperatorCollect->Collect();
    }
    if (views.Welcome) {
        TShot welcome{"TfrmDkdjWelcome", {{nullptr, "TfrmDkdjWelcome.png"}}, true};
        ok = ShootModal(welcome, [&] { views.Welcome->ShowModal(); }, save) && ok;
    }
    ok = ShootLoginAuth(save) && ok;
    ok = ShootCancelDepHint(window, save) && ok;
    ok = ShootSetBMBH(window, save) && ok;
    ok = ShootSettingsView(window, "ShowTaxInfoMgr", "Tfrm_TaxInfoMgr.png", save) && ok;
    ok = ShootSettingsView(window, "ShowTaxorInfo", "Tfrm_TaxDeclarerInfoMgr.png", save) && ok;
    ok = ShootSettingsView(window, "ShowCompanyInfo", "Tfrm_CompanyInfo.png", save) && ok;
    return ok;
}

}  // namespace kvhost
