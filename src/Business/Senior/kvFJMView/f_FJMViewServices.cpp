#include "f_FJMViewServices.h"

#include <set>

#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_MgrIntf.h"
#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_MenuManagerIntf.h"
#include "f_PlatformFunctionIntf.h"
#include "f_ServiceSlot.h"
#include "f_SubAppInfoIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

bool TFJMCategory::Enabled() const {
    for (const TFJMReport& r : Reports)
        if (r.Enabled) return true;
    return false;
}

namespace {

template <class M>
IPtr<M> Required(IPtr<M> manager, const char* what) {
    if (!manager) throw Exception(std::string("取不到") + what + "。");
    return manager;
}

IPtr<IARU_FJM_CategoryManager> Category() { return Required(GetFJMCategoryManager(), "填写报表模式管理"); }
IPtr<IARU_DeclareManager> Declarations() { return Required(Category()->GetDeclareManager(), "申报管理"); }
IPtr<IARU_FJM_JMXXManager> Relief() { return Required(ARU_FJM_JMXXManager(), "减免信息管理"); }
IPtr<IFJM_GQZRFB_Manager> Equity() { return Required(FJM_GQZRFB_Manager(), "股权转让附表管理"); }
IPtr<IProgressView> Progress() {
    IPtr<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : nullptr;
}
std::string ErrorText(const IPtr<IErrorInfo>& e) { return e ? e->GetErrorMsg() : std::string(); }

// The report item's manager, nil for one the facade cannot resolve (the
// donation schedule is the host's).
IPtr<IBusinessObject> ManagerOf(IARU_FJM_ReportItem& item) {
    try {
        return item.GetManager();
    } catch (const std::exception&) {
        return nullptr;
    }
}

TFJMReportKind KindOf(const std::string& funcCode, IBusinessObject* manager) {
    if (funcCode == kFJMDonationFuncCode) return TFJMReportKind::Donation;
    if (!manager) return TFJMReportKind::Other;
    if (Supports<IARU_FJM_TaxItemManager>(manager)) return TFJMReportKind::Income;
    if (Supports<IARU_FJM_JMXXManager>(manager)) return TFJMReportKind::Relief;
    if (Supports<IFJM_GQZRFB_Manager>(manager)) return TFJMReportKind::Equity;
    return TFJMReportKind::Other;
}

std::vector<TFJMCategory> CategoriesOf(IARU_FJM_CategoryItems* list) {
    std::vector<TFJMCategory> out;
    if (!list) return out;
    for (int i = 0; i < list->GetCount(); ++i) {
        IPtr<IARU_FJM_CategoryItem> c = list->GetCategoryItem(i);
        if (!c) continue;
        TFJMCategory category{c->GetName(), c->GetCode(), {}};
        IPtr<IARU_FJM_ReportItems> reports = c->GetReportItems();
        for (int j = 0; reports && j < reports->GetCount(); ++j) {
            IPtr<IARU_FJM_ReportItem> r = reports->GetReportItem(j);
            if (!r) continue;
            IPtr<IBusinessObject> manager = r->GetEnable() ? ManagerOf(*r) : nullptr;
            category.Reports.push_back(
                {r->GetName(), r->GetNbFuncCode(), r->GetEnable(), KindOf(r->GetNbFuncCode(), manager.get()), manager});
        }
        out.push_back(std::move(category));
    }
    return out;
}

template <class List>
void AddPersons(List* list, std::set<std::string>& persons) {
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (auto s = list->GetSummary(i); s && s->GetTXZT() != 1) persons.insert(s->GetNSRID());
}

class TManagerViewServices : public TFJMViewServices {
public:
    std::string IncomeMonth() override { return Declarations()->GetSDYF(); }
    IPtr<IARU_DeclareInfo> DeclareRecord() override { return Declarations()->GetDeclareInfo(); }
    bool IsDeclared() override { return Declarations()->IsDeclared(); }
    void ReInitDeclare() override {
        IPtr<IARU_DeclareManager> d = Declarations();
        d->ReSet();
        d->Init();
    }

    std::vector<TFJMCategory> TaxItemCategories() override { return CategoriesOf(Category()->GetTaxItemCategories().get()); }
    std::vector<TFJMCategory> ScheduleCategories() override {
        return CategoriesOf(Category()->GetScheduleCategories().get());
    }
    TFJMKindFigures KindFigures(const TFJMReport& report) override {
        TFJMKindFigures f;
        f.Caption = report.Name;
        IPtr<IARU_FJM_TaxItemManager> m = Supports<IARU_FJM_TaxItemManager>(report.Manager.get());
        if (!m) return f;
        f.Caption = m->GetCaption();
        f.Persons = m->GetTotalRS();
        f.SRE = m->GetTotalSRE(), f.YNSE = m->GetTotalYNSE(), f.YBTSE = m->GetTotalYBTSE();
        f.YINGKJSE = m->GetTotalYINGKJSE(), f.YKJSE = m->GetTotalYKJSE();
        return f;
    }
    int SaveEmptyKind(const TFJMReport& report, const std::string& params, std::string& error) override {
        IPtr<IARU_FJM_TaxItemManager> m = Supports<IARU_FJM_TaxItemManager>(report.Manager.get());
        if (!m) {
            error = "未找到[" + report.Name + "]相关的税项管理对象！";
            return -1;
        }
        const int result = m->SaveObjects(m->NewTaxItems().get(), params, Progress().get());
        if (result != 0) error = ErrorText(m->GetLastError());
        return result;
    }
    int CheckPensionRows(std::string& message) override {
        IPtr<IARU_FJM_TaxItemManagerLGH> m = Required(ARU_FJM_TaxItemManagerLGH(), "利息股息红利管理");
        const int result = m->CheckExistSSDYXSYYLJ();
        if (result != 0) message = ErrorText(m->GetLastError());
        return result;
    }

    bool LoadRelief(const std::string& sdyf, std::string& error) override {
        IPtr<IARU_FJM_JMXXManager> m = Relief();
        if (m->Init(sdyf, "FORCEUPDATE") == 0) return true;
        error = ErrorText(m->GetLastError());
        return false;
    }
    TFJMReliefLists ReliefLists() override {
        IPtr<IARU_FJM_JMXXManager> m = Relief();
        IPtr<IARU_FJM_JMSummarys> js = m->GetJSSummarys(), ms = m->GetMSSummarys();
        IPtr<IARU_FJM_SSXDItems> xd = m->GetSSXDItems();
        std::set<std::string> persons;
        AddPersons(js.get(), persons);
        AddPersons(ms.get(), persons);
        for (int i = 0; xd && i < xd->GetCount(); ++i)
            if (auto t = xd->GetItem(i); t && t->GetTXZT() != 1) persons.insert(t->GetNSRID());
        TFJMReliefLists l;
        l.Reductions = js ? js->GetCount() : 0, l.ReductionState = js ? js->GetTXZT() : 4;
        l.Exemptions = ms ? ms->GetCount() : 0, l.ExemptionState = ms ? ms->GetTXZT() : 4;
        l.Treaties = xd ? xd->GetCount() : 0, l.TreatyState = xd ? xd->GetTXZT() : 4;
        l.Persons = int(persons.size());
        return l;
    }
    bool LoadEquity(std::string& error) override {
        IPtr<IFJM_GQZRFB_Manager> m = Equity();
        if (m->Init("", Progress().get())) return true;
        error = ErrorText(m->GetLastError());
        return false;
    }
    TFJMEquityState EquityState() override {
        IPtr<IFJM_GQZR_Items> items = Equity()->GetGQZRItems();
        if (!items || items->GetCount() == 0) return {};
        return {items->GetCount(), items->GetPersonCount(), items->GetFillState()};
    }
    TDonationScheduleSummary LoadDonations(const std::string& sdyf) override {
        TDonationScheduleSummary s;
        IPtr<IARU_ScheduleManager> m = Required(ARU_ScheduleManager(), "附表管理");
        if (m->GetDonationSummary(sdyf, kNonResidentDonations, s) != 0)
            LogError("[TFrmFJMMgr.LoadDonations]" + ErrorText(m->GetLastError()));
        return s;
    }
    int PendingAuthorExemptions(const std::string& sdyf) override {
        lines_ = nullptr;
        Relief()->GetNeedAutoCreateJMItemsForGCSD(sdyf, lines_);
        return lines_ ? lines_->GetCount() : 0;
    }
    int SaveAuthorExemptions(std::string& error) override {
        IPtr<IARU_FJM_JMXXManager> m = Relief();
        const int result = m->SaveAutoCreateJMItemsForGCSD(lines_.get(), Progress().get());
        if (result == -1) error = ErrorText(m->GetLastError());
        return result;
    }

    bool CheckCode(const std::string& code) override { return GetGlobalPlatformManager()->CheckCode(code); }
    std::string MenuEntry(const std::string& menuCode) override {
        return Required(GetMenuManager(), "菜单管理")->GetMenuEntry(menuCode);
    }
    bool RunFunction(const std::string& entry, std::string& params) override {
        return GetGlobalPlatformManager()->CallFunction(0, entry, params);
    }
    void FunctionOpened(const std::string& entry) override { NotifyFunctionOpened(GetGlobalPlatformManager().get(), entry); }
    std::string SubAppCode() override {
        IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
        return app ? app->GetCode() : std::string();
    }

private:
    IPtr<IARU_FJM_JMItems> lines_;
};

using TSlot = TServiceSlot<TFJMViewServices>;

}  // namespace

TFJMViewServices& FJMViewServices() { return LastingSlot<TSlot>().Get<TManagerViewServices>(); }

void SetFJMViewServices(std::shared_ptr<TFJMViewServices> services) { LastingSlot<TSlot>().Set(std::move(services)); }

}  // namespace kv
