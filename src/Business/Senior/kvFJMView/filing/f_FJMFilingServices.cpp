#include "f_FJMFilingServices.h"

#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_MgrIntf.h"
#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_PlatformFunctionIntf.h"
#include "f_ReturnFilingSteps.h"
#include "f_ReturnManagerFilingServices.h"
#include "f_ServiceSlot.h"

namespace kv {
namespace {

using returnview::ErrorText;
using returnview::Required;

struct TFJMFilingFacade {
    static IPtr<IARU_FJM_CategoryManager> Category() { return GetFJMCategoryManager(); }
    static TFJMViewServices& Views() { return FJMViewServices(); }
    static constexpr int kDonationKind = kNonResidentDonations;
};

class TManagerFilingServices : public TReturnManagerFilingServices<TFJMFilingServices, TFJMFilingFacade> {
public:
    TManagerFilingServices() : TReturnManagerFilingServices(kFJMStateEvent) {}
    bool CanDeclare() override { return Declarations()->CanDeclare(); }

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
            persons.push_back({p->GetXM(), CodeName(zzlx.get(), p->GetZZLX()), p->GetZZHM(),
                               p->GetPropAsTextByName("NSRZT") == "1",
                               CodeName(employment.get(), p->GetPropAsTextByName("RZSGLX"))});
        }
        return 0;
    }

    bool ReliefCanDeclare(std::string& reason) override {
        IPtr<IARU_FJM_JMXXManager> m = Required(ARU_FJM_JMXXManager(), "减免信息管理");
        if (m->GetCanDeclare()) return true;
        reason = ErrorText(m->GetLastError());
        return false;
    }
    // The persons the schedule holds, as its page counts them: summaries and
    // treaty records not filled in count for nothing.
    int ReliefRecords() override { return TFJMFilingFacade::Views().ReliefLists().Persons; }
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
    int DonationRecords(const std::string& sdyf) override {
        TDonationScheduleSummary s;
        Required(ARU_ScheduleManager(), "附表管理")->GetDonationSummary(sdyf, kNonResidentDonations, s);
        return s.Count;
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
