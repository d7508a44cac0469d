#include "f_FJMFilingServices.h"

#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_MgrIntf.h"
#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_CodeDictIntf.h"
#include "f_PlatformFunctionIntf.h"
#include "f_ServiceSlot.h"
#include "f_SessionFilingServices.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

template <class M>
IPtr<M> Required(IPtr<M> manager, const char* what) {
    if (!manager) throw Exception(std::string("取不到") + what + "。");
    return manager;
}

IPtr<IARU_FJM_CategoryManager> Category() { return Required(GetFJMCategoryManager(), "填写报表模式管理"); }
IPtr<IARU_DeclareManager> Declarations() { return Required(Category()->GetDeclareManager(), "申报管理"); }
IPtr<IProgressView> Progress() {
    IPtr<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : nullptr;
}
std::string ErrorText(const IPtr<IErrorInfo>& e) { return e ? e->GetErrorMsg() : std::string(); }
std::string NameOf(IBaseCodeDict* dict, const std::string& code) {
    return dict && !code.empty() ? dict->GetNameByCode(code).Text() : std::string();
}

class TManagerFilingServices : public TDeclarationFilingServices<TFJMFilingServices> {
protected:
    IPtr<IARU_DeclareManager> Declarations() override { return kv::Declarations(); }

public:
    TManagerFilingServices() : TDeclarationFilingServices(kFJMStateEvent) {}
    bool CanDeclare() override { return Declarations()->CanDeclare(); }

    std::vector<TFJMCategory> TaxItemCategories() override { return FJMViewServices().TaxItemCategories(); }
    TFJMKindFigures KindFigures(const TFJMReport& report) override { return FJMViewServices().KindFigures(report); }
    int PensionCheck(const TFJMReport& report, std::string& message) override {
        IPtr<IARU_FJM_TaxItemManagerLGH> m = Supports<IARU_FJM_TaxItemManagerLGH>(report.Manager.get());
        if (!m) return 0;
        const int result = m->CheckExistSSDYXSYYLJ();
        if (result != 0) message = ErrorText(m->GetLastError());
        return result;
    }
    int BlockedPersons(const TFJMReport& report, const std::string& sdyf,
                       std::vector<TFJMBlockedPerson>& persons) override {
        IPtr<IARU_FJM_TaxItemManager> m = Supports<IARU_FJM_TaxItemManager>(report.Manager.get());
        if (!m) return -1;
        IPtr<INsrItems> list;
        if (m->LoadNsrByOption(list, true, nullptr, nullptr, 5, sdyf) != 0) return -1;
        IPtr<ICodeDictService> dicts = GetCodeDictService();
        IPtr<IZZLXCodeDict> zzlx = dicts->GetZZLXCodeDict();
        IPtr<IRZSGCYLXCodeDict> employment = dicts->GetRZSGCYLXCodeDict();
        for (int i = 0; list && i < list->GetCount(); ++i) {
            IPtr<INsrItem> p = list->GetNsrItem(i);
            if (!p) continue;
            persons.push_back({p->GetXM(), NameOf(zzlx.get(), p->GetZZLX()), p->GetZZHM(),
                               p->GetPropAsTextByName("NSRZT") == "1",
                               NameOf(employment.get(), p->GetPropAsTextByName("RZSGLX"))});
        }
        return 0;
    }

    bool ReliefCanDeclare(std::string& reason) override {
        IPtr<IARU_FJM_JMXXManager> m = Required(ARU_FJM_JMXXManager(), "减免信息管理");
        if (m->GetCanDeclare()) return true;
        reason = ErrorText(m->GetLastError());
        return false;
    }
    int ReliefRecords() override {
        IPtr<IARU_FJM_JMXXManager> m = Required(ARU_FJM_JMXXManager(), "减免信息管理");
        return m->GetJSSummarys()->GetCount() + m->GetMSSummarys()->GetCount() + m->GetSSXDItems()->GetCount();
    }
    bool EquityCanDeclare(std::string& reason) override {
        IPtr<IFJM_GQZRFB_Manager> m = Required(FJM_GQZRFB_Manager(), "股权转让附表管理");
        if (m->GetCanDeclare()) return true;
        reason = ErrorText(m->GetLastError());
        return false;
    }
    int EquityPersons() override {
        IPtr<IFJM_GQZR_Items> items = Required(FJM_GQZRFB_Manager(), "股权转让附表管理")->GetGQZRItems();
        return items ? items->GetPersonCount() : 0;
    }
    bool DonationsCanDeclare(const std::string& sdyf, std::string& reasonFile) override {
        IPtr<IARU_ScheduleManager> m = Required(ARU_ScheduleManager(), "附表管理");
        if (m->CanDeclareSchedule(sdyf, kNonResidentDonations)) return true;
        reasonFile = ErrorText(m->GetLastError());
        return false;
    }
    int DonationRecords(const std::string& sdyf) override {
        TDonationScheduleSummary s;
        Required(ARU_ScheduleManager(), "附表管理")->GetDonationSummary(sdyf, kNonResidentDonations, s);
        return s.Count;
    }

    bool HasDeclareFailData(IStringList* persons) override {
        return Required(GetTaxNsrManager(), "纳税人管理")->HasDeclareFailData(persons, Progress().get());
    }

    int ExportHall(const std::string& target, const std::string& params, std::string& error) override {
        IPtr<IARU_ExportMgr> exports = Required(Category()->GetExportMgr(), "导出管理");
        const int result = exports->ExportHallExcel(target, params, Progress().get());
        if (result != 0) error = ErrorText(exports->GetLastError());
        return result;
    }
    int ExportStandard(const std::string& target, std::string& error) override {
        IPtr<IARU_ExportMgr> exports = Required(Category()->GetExportMgr(), "导出管理");
        const int result = exports->ExportStandardExcel(target, Progress().get());
        if (result != 0) error = ErrorText(exports->GetLastError());
        return result;
    }

    void FunctionOpened(const std::string& code) override {
        NotifyFunctionOpened(GetGlobalPlatformManager().get(), code);
    }
    std::string SubAppCode() override { return FJMViewServices().SubAppCode(); }
};

using TSlot = TServiceSlot<TFJMFilingServices>;

}  // namespace

TFJMFilingServices& FJMFilingServices() { return LastingSlot<TSlot>().Get<TManagerFilingServices>(); }

void SetFJMFilingServices(std::shared_ptr<TFJMFilingServices> services) { LastingSlot<TSlot>().Set(std::move(services)); }

}  // namespace kv
