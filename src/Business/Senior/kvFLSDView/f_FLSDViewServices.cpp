#include "f_FLSDViewServices.h"

#include <set>

#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_ARU_FLSD_JZXXIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_MenuManagerIntf.h"
#include "f_PlatformFunctionIntf.h"
#include "f_ServiceSlot.h"
#include "f_SubAppInfoIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

bool TFLSDCategory::Enabled() const {
    for (const TFLSDReport& r : Reports)
        if (r.Enabled) return true;
    return false;
}

namespace {

template <class M>
IPtr<M> Required(IPtr<M> manager, const char* what) {
    if (!manager) throw Exception(std::string("取不到") + what + "。");
    return manager;
}

IPtr<IARU_FLSD_CategoryManager> Category() { return Required(GetFLSDCategoryManager(), "填写报表模式管理"); }
IPtr<IARU_DeclareManager> Declarations() { return Required(Category()->GetDeclareManager(), "申报管理"); }
IPtr<IARU_FLSD_JMXXManager> Relief() { return Required(ARU_FLSD_JMXXManager(), "减免信息管理"); }
IPtr<IARU_FLSD_JZXXManager> Gifts() { return Required(ARU_FLSD_JZXXManager(), "捐赠信息管理"); }
IPtr<IFLSD_GQZRFB_Manager> Equity() { return Required(FLSD_GQZRFB_Manager(), "股权转让附表管理"); }
IPtr<IProgressView> Progress() {
    IPtr<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : nullptr;
}
std::string ErrorText(const IPtr<IErrorInfo>& e) { return e ? e->GetErrorMsg() : std::string(); }

// The report item's manager, nil for one the facade cannot resolve (the
// donation schedule is the host's).
IPtr<IBusinessObject> ManagerOf(IARU_FLSD_ReportItem& item) {
    try {
        return item.GetManager();
    } catch (const std::exception&) {
        return nullptr;
    }
}

TFLSDReportKind KindOf(const std::string& funcCode, IBusinessObject* manager) {
    if (funcCode == kFLSDDonationFuncCode) return TFLSDReportKind::Donation;
    if (!manager) return TFLSDReportKind::Other;
    if (Supports<IARU_FLSD_TaxItemManager>(manager)) return TFLSDReportKind::Income;
    if (Supports<IARU_FLSD_JMXXManager>(manager)) return TFLSDReportKind::Relief;
    if (Supports<IFLSD_GQZRFB_Manager>(manager)) return TFLSDReportKind::Equity;
    if (Supports<IARU_FLSD_JZXXManager>(manager)) return TFLSDReportKind::Gifts;
    return TFLSDReportKind::Other;
}

std::vector<TFLSDCategory> CategoriesOf(IARU_FLSD_CategoryItems* list) {
    std::vector<TFLSDCategory> out;
    if (!list) return out;
    for (int i = 0; i < list->GetCount(); ++i) {
        IPtr<IARU_FLSD_CategoryItem> c = list->GetCategoryItem(i);
        if (!c) continue;
        TFLSDCategory category{c->GetName(), c->GetCode(), {}};
        IPtr<IARU_FLSD_ReportItems> reports = c->GetReportItems();
        for (int j = 0; reports && j < reports->GetCount(); ++j) {
            IPtr<IARU_FLSD_ReportItem> r = reports->GetReportItem(j);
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

class TManagerViewServices : public TFLSDViewServices {
public:
    std::string IncomeMonth() override { return Declarations()->GetSDYF(); }
    IPtr<IARU_DeclareInfo> DeclareRecord() override { return Declarations()->GetDeclareInfo(); }
    bool IsDeclared() override { return Declarations()->IsDeclared(); }
    void ReInitDeclare() override { Declarations()->Init(); }

    std::vector<TFLSDCategory> TaxItemCategories() override { return CategoriesOf(Category()->GetTaxItemCategories().get()); }
    std::vector<TFLSDCategory> ScheduleCategories() override {
        return CategoriesOf(Category()->GetScheduleCategories().get());
    }
    TFLSDKindFigures KindFigures(const TFLSDReport& report) override {
        TFLSDKindFigures f;
        f.Caption = report.Name;
        IPtr<IARU_FLSD_TaxItemManager> m = Supports<IARU_FLSD_TaxItemManager>(report.Manager.get());
        if (!m) return f;
        f.Caption = m->GetKindCaption();
        f.Persons = m->GetSumRS();
        f.SRE = m->GetSumSRE(), f.YNSE = m->GetSumYNSE(), f.YBTSE = m->GetSumYBTSE();
        f.YINGKJSE = m->GetSumYINGKJSE(), f.YKJSE = m->GetSumYKJSE();
        return f;
    }
    int SaveEmptyKind(const TFLSDReport& report, const std::string& params, std::string& error) override {
        IPtr<IARU_FLSD_TaxItemManager> m = Supports<IARU_FLSD_TaxItemManager>(report.Manager.get());
        if (!m) {
            error = "未找到[" + report.Name + "]相关的税项管理对象！";
            return -1;
        }
        const int result = m->SaveObjects(m->NewTaxItems().get(), params, Progress().get());
        if (result != 0) error = ErrorText(m->GetLastError());
        return result;
    }
    int CheckPensionRows(std::string& message) override {
        IPtr<IARU_FLSD_TaxItemManagerLGH> m = Required(ARU_FLSD_TaxItemManagerLGH(), "利息股息红利管理");
        const int result = m->CheckExistSSDYXSYYLJ();
        if (result != 0) message = ErrorText(m->GetLastError());
        return result;
    }

    bool LoadRelief(const std::string& sdyf, bool force, std::string& error) override {
        IPtr<IARU_FLSD_JMXXManager> m = Relief();
        if (m->Init(sdyf, force ? "FORCEUPDATE" : "") == 0) return true;
        error = ErrorText(m->GetLastError());
        return false;
    }
    TFLSDReliefLists ReliefLists() override {
        IPtr<IARU_FLSD_JMXXManager> m = Relief();
        IPtr<IARU_FLSD_JMSummarys> js = m->GetJMSummarys(), ms = m->GetMSSummarys();
        std::set<std::string> persons;
        AddPersons(js.get(), persons);
        AddPersons(ms.get(), persons);
        TFLSDReliefLists l;
        l.Reductions = js ? js->GetCount() : 0, l.ReductionState = l.Reductions ? js->GetTXZT() : 4;
        l.Exemptions = ms ? ms->GetCount() : 0, l.ExemptionState = l.Exemptions ? ms->GetTXZT() : 4;
        l.Persons = int(persons.size());
        return l;
    }
    int InvalidReliefCount() override {
        IPtr<IARU_FLSD_JMSummarys> invalid = Relief()->GetInvalidSummarys();
        return invalid ? invalid->GetCount() : 0;
    }
    int ClearInvalidRelief(IPtr<IErrorInfo>& error) override {
        IPtr<IARU_FLSD_JMXXManager> m = Relief();
        IPtr<IARU_FLSD_JMSummarys> invalid = m->GetInvalidSummarys();
        if (!invalid || invalid->GetCount() == 0) return 0;
        const int result = m->SaveObjects(invalid.get(), "SAVETYPE=DELETE;", nullptr);
        if (result != 0) error = m->GetLastError();
        else invalid->Clear();
        return result;
    }
    bool LoadGifts(const std::string& sdyf, bool force, std::string& error) override {
        IPtr<IARU_FLSD_JZXXManager> m = Gifts();
        if (m->Init(sdyf, force ? "FORCEUPDATE" : "") == 0) return true;
        error = ErrorText(m->GetLastError());
        return false;
    }
    TFLSDGiftState GiftState() override {
        IPtr<IARU_FLSD_JZXXSummerys> list = Gifts()->GetJZXXSummerys();
        if (!list || list->GetCount() == 0) return {};
        return {list->GetCount(), list->GetTXZT()};
    }
    bool LoadEquity(std::string& error) override {
        IPtr<IFLSD_GQZRFB_Manager> m = Equity();
        if (m->Init(0, Progress().get())) return true;
        error = ErrorText(m->GetLastError());
        return false;
    }
    TFLSDEquityState EquityState() override {
        IPtr<IGQZR_ItemsData> items = Equity()->GetGQZRItems();
        if (!items || items->GetCount() == 0) return {};
        return {items->GetCount(), items->GetPersonCount(), items->GetFillState()};
    }
    TDonationScheduleSummary LoadDonations(const std::string& sdyf) override {
        TDonationScheduleSummary s;
        IPtr<IARU_ScheduleManager> m = Required(ARU_ScheduleManager(), "附表管理");
        if (m->GetDonationSummary(sdyf, kClassifiedDonations, s) != 0)
            LogError("[TFrmFLSDMgr.LoadScheduleState]" + ErrorText(m->GetLastError()));
        return s;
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
};

using TSlot = TServiceSlot<TFLSDViewServices>;

}  // namespace

TFLSDViewServices& FLSDViewServices() { return LastingSlot<TSlot>().Get<TManagerViewServices>(); }

void SetFLSDViewServices(std::shared_ptr<TFLSDViewServices> services) { LastingSlot<TSlot>().Set(std::move(services)); }

}  // namespace kv
