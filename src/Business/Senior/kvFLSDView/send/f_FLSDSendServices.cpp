#include "f_FLSDSendServices.h"

#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_ARU_FLSD_JZXXIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_ReturnFilingSteps.h"
#include "f_ReturnManagerFilingServices.h"
#include "f_ServiceSlot.h"
#include "f_TaxNsrIntf.h"

namespace kv {
namespace {

using returnview::ErrorText;
using returnview::Required;

struct TFLSDFilingFacade {
    static IPtr<IARU_FLSD_CategoryManager> Category() { return GetFLSDCategoryManager(); }
    static TFLSDViewServices& Views() { return FLSDViewServices(); }
    static constexpr int kDonationKind = kClassifiedDonations;
};

class TManagerFilingServices : public TReturnManagerFilingServices<TFLSDSendServices, TFLSDFilingFacade> {
public:
    // The classified-income return tells no other process of its state.
    TManagerFilingServices() : TReturnManagerFilingServices("") {}
    void SignalStateChanged() override {}
    void ResetFacade() override { Categories()->ReSet(); }

    bool KindCanDeclare(const TFLSDReport& report, std::string& reason) override {
        IPtr<IARU_FLSD_TaxItemManager> m = Supports<IARU_FLSD_TaxItemManager>(report.Manager.get());
        if (!m || m->CanDeclare()) return true;
        reason = ErrorText(m->GetLastError());
        return false;
    }
    int AbnormalRows(const TFLSDReport& report, std::vector<TFLSDAbnormalRow>& rows) override {
        IPtr<IARU_FLSD_TaxItemManager> m = Supports<IARU_FLSD_TaxItemManager>(report.Manager.get());
        if (!m) return 0;
        IPtr<IARU_FLSD_TaxItems> items = m->NewTaxItems();
        if (m->LoadObjects(items, true, nullptr, nullptr, m->NewQueryCondition(0).get(), false) != 0) return -1;
        IPtr<IBaseCodeDict> sdxm = GetCodeDictService()->GetSDXMCodeDict();
        IPtr<ITaxNsrManager> staff = Required(GetTaxNsrManager(), "纳税人管理");
        for (int i = 0; items && i < items->GetCount(); ++i) {
            IPtr<IARU_FLSD_TaxItem> row = items->GetTaxItem(i);
            IPtr<INsrItem> person = row ? staff->GetNsrItemByNsrid(row->GetNSRID()) : nullptr;
            if (person && person->GetNSRZT() == 1)
                rows.push_back({person->GetXM(), person->GetZZHM(), CodeName(sdxm.get(), row->GetSDXM())});
        }
        return 0;
    }

    std::vector<TFLSDCategory> ScheduleCategories() override { return FLSDViewServices().ScheduleCategories(); }
    int InvalidReliefCount() override { return FLSDViewServices().InvalidReliefCount(); }
    int ClearInvalidRelief(IPtr<IErrorInfo>& error) override { return FLSDViewServices().ClearInvalidRelief(error); }
    int ReliefPersons() override { return FLSDViewServices().ReliefLists().Persons; }
    bool ReliefCanDeclare(std::string& unfinished) override {
        IPtr<IARU_FLSD_JMXXManager> m = Required(ARU_FLSD_JMXXManager(), "减免信息管理");
        if (m->GetCanDeclare()) return true;
        unfinished = m->GetUnfinishedText();
        return false;
    }
    int GiftPersons() override { return FLSDViewServices().GiftState().Persons; }
    bool GiftsCanDeclare() override { return Required(ARU_FLSD_JZXXManager(), "捐赠信息管理")->Verify() == 0; }
    int EquityPersons() override { return FLSDViewServices().EquityState().Persons; }
    bool EquityCanDeclare() override { return Required(FLSD_GQZRFB_Manager(), "股权转让附表管理")->GetCanDeclare(); }
    int LoadDonations(const std::string& sdyf, TDonationScheduleSummary& summary, std::string& error) override {
        IPtr<IARU_ScheduleManager> m = Required(ARU_ScheduleManager(), "附表管理");
        const int result = m->GetDonationSummary(sdyf, kClassifiedDonations, summary);
        if (result != 0) error = ErrorText(m->GetLastError());
        return result;
    }
    int CleanDonations(const std::string& sdyf, IPtr<IErrorInfo>& error) override {
        IPtr<IARU_ScheduleManager> m = Required(ARU_ScheduleManager(), "附表管理");
        if (m->CheckAndCleanSchedule(sdyf, kClassifiedDonations)) return 0;
        error = m->GetLastError();
        return error && !error->GetErrorMsg().empty() ? -1 : 1;
    }
};

using TSlot = TServiceSlot<TFLSDSendServices>;

}  // namespace

TFLSDSendServices& FLSDSendServices() { return LastingSlot<TSlot>().Get<TManagerFilingServices>(); }

void SetFLSDSendServices(std::shared_ptr<TFLSDSendServices> services) { LastingSlot<TSlot>().Set(std::move(services)); }

}  // namespace kv
