// The view services of a return over its category facade and managers,
// written once for every return. Facade names the return's interfaces and
// the few calls in which its managers differ:
//   TCategoryManager, TTaxItemManager, TReliefManager, TEquityManager;
//   Category(), InterestManager(), ReliefManager(), EquityManager(): the
//   accessors;
//   InitEquity(manager, progress), Figures(manager): the managers' own calls;
//   ExtraKind(manager): a schedule kind only this return has (or Other);
//   kDonationKind, kDonationLog: the host's donation schedule and its log.
// Base is the return's services interface; what it adds stays the return's.
#pragma once

#include <set>

#include "f_MenuManagerIntf.h"
#include "f_PlatformFunctionIntf.h"
#include "f_ReturnViewServices.h"
#include "f_SubAppInfoIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace returnview {

template <class M>
IPtr<M> Required(IPtr<M> manager, const char* what) {
    if (!manager) throw Exception(std::string("取不到") + what + "。");
    return manager;
}

inline IPtr<IProgressView> Progress() {
    IPtr<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : nullptr;
}

inline std::string ErrorText(const IPtr<IErrorInfo>& e) { return e ? e->GetErrorMsg() : std::string(); }

// The report item's manager, nil for one the facade cannot resolve (the
// donation schedule is the host's).
template <class Item>
IPtr<IBusinessObject> ManagerOf(Item& item) {
    try {
        return item.GetManager();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A schedule manager's month (read again when force): true, or false
// with its reason.
template <class Manager>
bool InitMonth(Manager& manager, const std::string& sdyf, bool force, std::string& error) {
    if (manager.Init(sdyf, force ? "FORCEUPDATE" : "") == 0) return true;
    error = ErrorText(manager.GetLastError());
    return false;
}

// Adds the persons of a list's summaries other than the unfilled (TXZT 1).
template <class List>
void AddFilledPersons(List* list, std::set<std::string>& persons) {
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (auto s = list->GetSummary(i); s && s->GetTXZT() != 1) persons.insert(s->GetNSRID());
}

}  // namespace returnview

template <class Base, class Facade>
class TReturnManagerServices : public Base {
public:
    std::string IncomeMonth() override { return Declarations()->GetSDYF(); }
    IPtr<IARU_DeclareInfo> DeclareRecord() override { return Declarations()->GetDeclareInfo(); }
    bool IsDeclared() override { return Declarations()->IsDeclared(); }

    std::vector<TReturnCategory> TaxItemCategories() override { return CategoriesOf(Category()->GetTaxItemCategories().get()); }
    std::vector<TReturnCategory> ScheduleCategories() override {
        return CategoriesOf(Category()->GetScheduleCategories().get());
    }
    TReturnKindFigures KindFigures(const TReturnReport& report) override {
        IPtr<typename Facade::TTaxItemManager> m = Supports<typename Facade::TTaxItemManager>(report.Manager.get());
        if (!m) {
            TReturnKindFigures none;
            none.Caption = report.Name;
            return none;
        }
        return Facade::Figures(*m);
    }
    int SaveEmptyKind(const TReturnReport& report, const std::string& params, std::string& error) override {
        IPtr<typename Facade::TTaxItemManager> m = Supports<typename Facade::TTaxItemManager>(report.Manager.get());
        if (!m) {
            error = "未找到[" + report.Name + "]相关的税项管理对象！";
            return -1;
        }
        const int result = m->SaveObjects(m->NewTaxItems().get(), params, returnview::Progress().get());
        if (result != 0) error = returnview::ErrorText(m->GetLastError());
        return result;
    }
    int CheckPensionRows(std::string& message) override {
        auto m = returnview::Required(Facade::InterestManager(), "利息股息红利管理");
        const int result = m->CheckExistSSDYXSYYLJ();
        if (result != 0) message = returnview::ErrorText(m->GetLastError());
        return result;
    }

    bool LoadRelief(const std::string& sdyf, bool force, std::string& error) override {
        return returnview::InitMonth(*Relief(), sdyf, force, error);
    }
    bool LoadEquity(std::string& error) override {
        auto m = Equity();
        if (Facade::InitEquity(*m, returnview::Progress().get())) return true;
        error = returnview::ErrorText(m->GetLastError());
        return false;
    }
    TReturnEquityState EquityState() override {
        auto items = Equity()->GetGQZRItems();
        if (!items || items->GetCount() == 0) return {};
        return {items->GetCount(), items->GetPersonCount(), items->GetFillState()};
    }
    TDonationScheduleSummary LoadDonations(const std::string& sdyf) override {
        TDonationScheduleSummary s;
        IPtr<IARU_ScheduleManager> m = returnview::Required(ARU_ScheduleManager(), "附表管理");
        if (m->GetDonationSummary(sdyf, Facade::kDonationKind, s) != 0)
            LogError(Facade::kDonationLog + returnview::ErrorText(m->GetLastError()));
        return s;
    }

    bool CheckCode(const std::string& code) override { return GetGlobalPlatformManager()->CheckCode(code); }
    std::string MenuEntry(const std::string& menuCode) override {
        return returnview::Required(GetMenuManager(), "菜单管理")->GetMenuEntry(menuCode);
    }
    bool RunFunction(const std::string& entry, std::string& params) override {
        return GetGlobalPlatformManager()->CallFunction(0, entry, params);
    }
    void FunctionOpened(const std::string& entry) override { NotifyFunctionOpened(GetGlobalPlatformManager().get(), entry); }
    std::string SubAppCode() override {
        IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
        return app ? app->GetCode() : std::string();
    }

protected:
    static IPtr<typename Facade::TCategoryManager> Category() {
        return returnview::Required(Facade::Category(), "填写报表模式管理");
    }
    static IPtr<IARU_DeclareManager> Declarations() {
        return returnview::Required(Category()->GetDeclareManager(), "申报管理");
    }
    static IPtr<typename Facade::TReliefManager> Relief() {
        return returnview::Required(Facade::ReliefManager(), "减免信息管理");
    }
    static IPtr<typename Facade::TEquityManager> Equity() {
        return returnview::Required(Facade::EquityManager(), "股权转让附表管理");
    }

private:
    static TReturnReportKind KindOf(const std::string& funcCode, IBusinessObject* manager) {
        if (funcCode == kReturnDonationFuncCode) return TReturnReportKind::Donation;
        if (!manager) return TReturnReportKind::Other;
        if (Supports<typename Facade::TTaxItemManager>(manager)) return TReturnReportKind::Income;
        if (Supports<typename Facade::TReliefManager>(manager)) return TReturnReportKind::Relief;
        if (Supports<typename Facade::TEquityManager>(manager)) return TReturnReportKind::Equity;
        return Facade::ExtraKind(manager);
    }

    template <class Categories>
    static std::vector<TReturnCategory> CategoriesOf(Categories* list) {
        std::vector<TReturnCategory> out;
        if (!list) return out;
        for (int i = 0; i < list->GetCount(); ++i) {
            auto c = list->GetCategoryItem(i);
            if (!c) continue;
            TReturnCategory category{c->GetName(), c->GetCode(), {}};
            auto reports = c->GetReportItems();
            for (int j = 0; reports && j < reports->GetCount(); ++j) {
                auto r = reports->GetReportItem(j);
                if (!r) continue;
                IPtr<IBusinessObject> manager = r->GetEnable() ? returnview::ManagerOf(*r) : nullptr;
                category.Reports.push_back(
                    {r->GetName(), r->GetNbFuncCode(), r->GetEnable(), KindOf(r->GetNbFuncCode(), manager.get()), manager});
            }
            out.push_back(std::move(category));
        }
        return out;
    }
};

}  // namespace kv
